// Codabar: digits and six symbols between a start and a stop character, each
// one of A to D, with an optional modulo-16 check character.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "linear/bar_glyphs.h"

// The longest symbol read: 60 characters, start and stop included.
inline constexpr std::size_t kCodabarMaxCharacters = 60;

// The font's glyphs: the 16 data characters at their own codes and the start
// and stop characters A to D at the capitals; each character carries the
// narrow space that follows it in a symbol.
extern const std::array<BarGlyph, 20> CodabarGlyphs;

struct CodabarOptions {
    bool check = false;  // CHECK: the modulo-16 check character before the stop character
};

enum class CodabarOptionError : std::uint8_t {
    None,
    TextTooLong,  // more than 255 characters
    UnknownWord,  // anything but CHECK
};

// Reads the options text: CHECK, in any case, or nothing; the same word
// twice is harmless. On an error options hold the defaults.
CodabarOptionError ParseCodabarOptions(const char* text, CodabarOptions& options);

// Writes the start character, the data, the check character when asked for
// and the stop character, each as its own font character (the start and stop
// characters as capitals). The start and stop characters are the data's own
// when its first and last characters are both one of A to D in either case,
// else A and B. The data between them must be at least one of the digits and
// "-$:/.+"; anything else (a letter A to D at one end only or inside, a
// symbol longer than 60 characters with its start and stop) gives the empty
// string. The text is read up to its NUL and at most 255 bytes.
void EncodeCodabar(const char* data, const CodabarOptions& options, std::span<char> result);

// The modulo-16 check character's value: the values of every character of
// the symbol (digits 0 to 9, "-$:/.+" 10 to 15, A to D 16 to 19), start and
// stop included, summed, and what brings the sum to a multiple of 16.
std::uint8_t CodabarCheckValue(std::span<const std::uint8_t> values);
