// MSI Plessey: digits, each four bits of a wide and a narrow element, with a
// modulo-10 or modulo-11 check digit, both, two modulo-10 ones, or none.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "linear/bar_glyphs.h"

// The most digits a symbol holds, check digits apart.
inline constexpr std::size_t kMSIMaxDigits = 65;

// The font's glyphs: each digit at its own code, the start character at "<"
// and the stop character at ">".
extern const std::array<BarGlyph, 12> MSIGlyphs;

enum class MSICheck : std::uint8_t {
    Mod10,      // MOD10: one modulo-10 check digit
    Mod1010,    // MOD1010: a second modulo-10 digit over the data and the first
    Mod11,      // MOD11: weights 2 to 7 from the right; a check value of 10 is the two digits 10
    Mod1110,    // MOD1110: the modulo-11 check, then a modulo-10 digit over the data and it
    None,       // NONE
};

struct MSIOptions {
    MSICheck check = MSICheck::Mod10;
};

enum class MSIOptionError : std::uint8_t {
    None,
    TextTooLong,  // more than 255 characters
    UnknownWord,  // none of MOD10, MOD1010, MOD11, MOD1110, NONE
    TwoChecks,    // two different ones of them
};

// Reads the options text: one of MOD10, MOD1010, MOD11, MOD1110 and NONE in
// any case, or nothing (MOD10); the same word twice is harmless. On an error
// options hold the defaults.
MSIOptionError ParseMSIOptions(const char* text, MSIOptions& options);

// Writes "<", the digits, the check digits the options ask for and ">".
// Anything but 1 to 65 digits gives the empty string. The text is read no
// further than its 66th character.
void EncodeMSI(const char* digits, const MSIOptions& options, std::span<char> result);
