// Code 11: digits and the dash between start and stop characters, with one
// or two modulo-11 check characters, C and K.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "linear/bar_glyphs.h"

// The most data characters a symbol holds, check characters apart.
inline constexpr std::size_t kCode11MaxCharacters = 121;
// Up to this many data characters get C alone by default, more C and K.
inline constexpr std::size_t kCode11OneCheckUpTo = 10;

// The font's glyphs: the digits and the dash at their own codes and the
// start/stop character at "*", each with the narrow space that follows it.
extern const std::array<BarGlyph, 12> Code11Glyphs;

enum class Code11Check : std::uint8_t {
    Default,  // C for up to 10 data characters, C and K beyond
    C,        // C
    CK,       // CK
    None,     // NONE
};

struct Code11Options {
    Code11Check check = Code11Check::Default;
};

enum class Code11OptionError : std::uint8_t {
    None,
    TextTooLong,  // more than 255 characters
    UnknownWord,  // none of C, CK, NONE
    TwoChecks,    // two different ones of them
};

// Reads the options text: one of C, CK and NONE in any case, or nothing; the
// same word twice is harmless. On an error options hold the defaults.
Code11OptionError ParseCode11Options(const char* text, Code11Options& options);

// Writes "*", the data, the check characters the options ask for and "*".
// Anything but 1 to 121 digits and dashes gives the empty string. The text is
// read no further than its 122nd character.
void EncodeCode11(const char* text, const Code11Options& options, std::span<char> result);
