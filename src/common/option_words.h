// The options text of the formula functions that take one: words separated
// by blanks, tabs or commas, in any order and any case; the empty text means
// the defaults. Each function reads its own words into its own options; what
// every options text shares is here.
#pragma once

#include <cstddef>

#include "common/text_length.h"

// The longest options text read: the host's argument limit. A longer text is
// refused rather than cut, since a cut could leave half a word that reads as another.
inline constexpr std::size_t kMaxOptionsText = 255;

// One word of the options text.
struct OptionWord {
    const char* text;
    std::size_t length;
};

constexpr bool IsOptionBlank(char c) { return c == ' ' || c == '\t'; }
constexpr bool IsOptionSeparator(char c) { return IsOptionBlank(c) || c == ','; }
constexpr char UpperLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether the word is name (upper case), in any case.
template <std::size_t Size>
bool OptionWordIs(OptionWord w, const char (&name)[Size]) {
    if (w.length != Size - 1) return false;
    for (std::size_t i = 0; i < w.length; ++i) {
        if (UpperLetter(w.text[i]) != name[i]) return false;
    }
    return true;
}

// A choice that the text may make once, or again with the same value; the
// conflict error for another value.
template <typename T, typename Error>
Error ChooseOnce(T& field, bool& chosen, T value, Error conflict) {
    if (chosen && field != value) return conflict;
    field = value;
    chosen = true;
    return Error::None;
}

// Calls take(word) for each word of text, in order, until one gives an error
// (Error::None is none). A text of more than kMaxOptionsText characters gives
// tooLong, whatever its words. The text is read as it is split, up to its NUL
// and never past kMaxOptionsText + 1 characters; a null text is the empty one.
template <typename Error, typename Take>
Error ReadOptionWords(const char* text, Error tooLong, Take take) {
    if (text == nullptr) return Error::None;
    std::size_t pos = 0;
    for (;;) {
        while (pos <= kMaxOptionsText && IsOptionSeparator(text[pos])) ++pos;
        const std::size_t start = pos;
        while (pos <= kMaxOptionsText && text[pos] != '\0' && !IsOptionSeparator(text[pos])) ++pos;
        if (pos > kMaxOptionsText) return tooLong;
        if (pos == start) return Error::None;  // the NUL
        const Error error = take(OptionWord{text + start, pos - start});
        if (error != Error::None) return TextLength(text, kMaxOptionsText + 1) > kMaxOptionsText ? tooLong : error;
    }
}
