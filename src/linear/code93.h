// Code 93 and Code 93 Full ASCII: the 47 symbol characters, the two check
// characters C and K, and the four shift characters that reach every ASCII
// character.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "linear/bar_glyphs.h"

// The most data a symbol holds: 107 symbol characters, a shift and its letter
// counting two; with start, C, K and stop 111 font characters.
inline constexpr std::size_t kCode93MaxCharacters = 107;

// The font's glyphs: the 43 data characters at their own codes (the space at
// "_"), the shift characters ($), (%), (/) and (+) at "a" to "d", the start
// character at "{" and the stop character, with its termination bar, at "}".
extern const std::array<BarGlyph, 49> Code93Glyphs;

// Writes "{", the font character of each character of text, C, K and "}".
// Every character must be one of the 43 (digits, capitals, space and
// "-.$/+%"), and there must be 1 to 107 of them; else the empty string. The
// text is read no further than its 108th character.
void EncodeCode93(const char* text, std::span<char> result);

// As EncodeCode93, each character 0x01 to 0x7F taken through the Full ASCII
// table: one symbol character, or a shift character and a letter (lower case
// as (+) and the capital, controls as ($), ...). A character above 0x7F gives
// the empty string, and so does data of more than 107 symbol characters.
void EncodeCode93Ascii(const char* text, std::span<char> result);
