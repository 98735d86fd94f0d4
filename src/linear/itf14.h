// ITF-14: the 14 digits of a GTIN-14 in Interleaved 2 of 5, the last its
// check digit, framed by bearer bars above and below.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "linear/bar_glyphs.h"

// The font's glyphs. A digit pair is ten elements, the first digit's five
// bars interleaved with the second's five spaces, and is drawn as two
// glyphs of five elements each: its first half (bar, space, bar, space, bar)
// at 0x21 + h and its second half (space, bar, space, bar, space) at
// 0x41 + h, h the halves' wide elements as bits, the first element highest.
// The start character "{" and the stop character "}" carry the quiet zones
// before and after the symbol. Every glyph draws the bearer bars over its
// width. Only the 56 halves that some pair has are drawn.
inline constexpr std::size_t kITF14GlyphCount = 58;
extern const std::array<BarGlyph, kITF14GlyphCount> ITF14Glyphs;

// The light modules of each quiet zone: ten narrow elements.
inline constexpr int kITF14QuietModules = 20;

// Writes "{", two font characters for each of the 7 digit pairs and "}".
// The text holds 13 digits, to which the check digit is added, or 14, whose
// last is replaced by the check digit; blanks and tabs anywhere are passed
// over. Any other character or count gives the empty string. The text is
// read up to its NUL and at most 255 bytes.
void EncodeITF14(const char* text, std::span<char> result);
