// Pharmacode, one track: a whole number from 3 to 131070 as 2 to 16 narrow
// and wide bars, no digits, start, stop or check.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "linear/bar_glyphs.h"

inline constexpr std::uint32_t kPharmacodeMin = 3;
inline constexpr std::uint32_t kPharmacodeMax = 131070;

// The font's glyphs: a narrow bar at "n" and a wide bar at "w", each with
// the space that follows it.
extern const std::array<BarGlyph, 2> PharmacodeGlyphs;

// Writes one font character per bar, left to right. The text is the number
// in decimal digits, blanks and tabs before and after it allowed; anything
// else, or a number outside 3 to 131070, gives the empty string. The text
// is read up to its NUL and at most 255 bytes.
void EncodePharmacode(const char* text, std::span<char> result);
