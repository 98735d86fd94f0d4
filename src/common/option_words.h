// The options text of the formula functions that take one: words separated
// by blanks, tabs or commas, in any order and any case; the empty text means
// the defaults. Each function reads its own words into its own options; what
// every options text shares is here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "common/text_length.h"

// The longest options text read: the host's argument limit. A longer text is
// refused rather than cut, since a cut could leave half a word that reads as another.
inline constexpr std::size_t kMaxOptionsText = 255;

// The longest word a name is matched against, in bytes of its key.
inline constexpr std::size_t kMaxKeyedWord = 8;

// One word of the options text: where it stands, and its letters in upper
// case packed into a key, the first letter highest (0 for a word longer than
// kMaxKeyedWord, which no name is).
struct OptionWord {
    const char* text;
    std::size_t length;
    std::uint64_t key;
};

constexpr bool IsOptionBlank(char c) { return c == ' ' || c == '\t'; }
constexpr bool IsOptionSeparator(char c) { return IsOptionBlank(c) || c == ','; }
constexpr char UpperLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char LowerLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The key of a name written in upper case.
template <std::size_t Size>
constexpr std::uint64_t OptionKey(const char (&name)[Size]) {
    static_assert(Size - 1 <= kMaxKeyedWord, "a name is at most kMaxKeyedWord letters");
    std::uint64_t key = 0;
    for (std::size_t i = 0; i + 1 < Size; ++i) key = key << 8 | static_cast<std::uint8_t>(name[i]);
    return key;
}

// Whether the word is name (upper case), in any case.
template <std::size_t Size>
constexpr bool OptionWordIs(OptionWord w, const char (&name)[Size]) {
    return w.length == Size - 1 && w.key == OptionKey(name);
}

// Whether the whole text is name (upper case) in any case, with nothing
// about it: the options text of a function with one word, recognised without
// splitting it. The text is read no further than its first difference.
template <std::size_t Size>
constexpr bool OptionTextIs(const char* text, const char (&name)[Size]) {
    for (std::size_t i = 0; i + 1 < Size; ++i) {
        if (text[i] != name[i] && text[i] != LowerLetter(name[i])) return false;
    }
    return text[Size - 1] == '\0';
}

// Numbers in options are read no further than this: any larger is out of every range.
inline constexpr std::uint32_t kOptionNumberCeiling = 1000;

constexpr bool IsOptionDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the digits text[from, to) as a number, held at kOptionNumberCeiling
// so it cannot wrap; false when the run is empty or holds anything but digits.
constexpr bool ReadOptionNumber(const char* text, std::size_t from, std::size_t to, std::uint32_t& number) {
    if (from >= to) return false;
    number = 0;
    for (std::size_t i = from; i < to; ++i) {
        if (!IsOptionDigit(text[i])) return false;
        number = number * 10 + static_cast<std::uint32_t>(text[i] - '0');
        if (number > kOptionNumberCeiling) number = kOptionNumberCeiling;
    }
    return true;
}

// "V12" with letter 'V' gives 12: the letter in any case, then only digits.
constexpr bool ReadLetterNumber(OptionWord w, char letter, std::uint32_t& number) {
    return w.length >= 2 && UpperLetter(w.text[0]) == letter && ReadOptionNumber(w.text, 1, w.length, number);
}

// What each byte is to the splitter: 0 the end (NUL), 1 a separator, else
// 0x100 and the byte in upper case, part of a word.
inline constexpr std::array<std::uint16_t, 256> kOptionBytes = [] {
    std::array<std::uint16_t, 256> kinds{};
    for (unsigned c = 1; c < 256; ++c) {
        const char b = static_cast<char>(c);
        const auto upper = static_cast<std::uint8_t>(UpperLetter(b));
        kinds[c] = IsOptionSeparator(b) ? 1 : static_cast<std::uint16_t>(0x100 | upper);
    }
    return kinds;
}();
inline constexpr std::uint16_t kOptionSeparator = 1;
inline constexpr std::uint16_t kOptionWordByte = 0x100;
static_assert(kOptionBytes[0] == 0 && kOptionBytes[','] == kOptionSeparator && kOptionBytes['e'] == (0x100 | 'E'));

constexpr std::uint16_t OptionByteOf(const char* text, std::size_t pos) {
    return kOptionBytes[static_cast<std::uint8_t>(text[pos])];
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
        while (pos <= kMaxOptionsText && OptionByteOf(text, pos) == kOptionSeparator) ++pos;
        const std::size_t start = pos;
        std::uint64_t key = 0;
        std::uint16_t b = 0;  // the byte after the word: its end
        while (pos <= kMaxOptionsText && (b = OptionByteOf(text, pos)) >= kOptionWordByte) {
            key = key << 8 | (b & 0xFF);
            ++pos;
        }
        if (pos > kMaxOptionsText) return tooLong;
        if (pos == start) return Error::None;  // the NUL
        const std::size_t length = pos - start;
        const Error error = take(OptionWord{text + start, length, length <= kMaxKeyedWord ? key : 0});
        if (error != Error::None) return TextLength(text, kMaxOptionsText + 1) > kMaxOptionsText ? tooLong : error;
        if (b == 0) return Error::None;  // the word ended at the NUL
    }
}

// Reads text into options, which start from their defaults, with
// take(word, options, choices) for each word; Choices records which choices
// the words have made. On an error options hold the defaults again.
template <typename Options, typename Choices, typename Error, typename Take>
Error ParseOptionWords(const char* text, Options& options, Error tooLong, Take take) {
    options = Options{};
    Choices chosen;
    const Error error = ReadOptionWords(text, tooLong, [&](OptionWord w) { return take(w, options, chosen); });
    if (error != Error::None) options = Options{};
    return error;
}
