// MaxiCode as text of the "Brivel MaxiCode" font: one line per row of
// hexagons, each character three modules of its row; the characters of the
// rows that cross the finder draw its rings too, each the slice in its cell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "matrix/module_matrix.h"

// Every symbol's text is 33 lines: the even rows' 10 characters, the odd
// rows' indent and 10 (their last character's third module is the light
// 30th), 32 line breaks of CR LF: 410 characters, one part. A matrix of
// any other size than MaxiCode's 30 x 33 gives the empty string.
inline constexpr std::size_t kMaxiCodeCellModules = 3;
inline constexpr std::size_t kMaxiCodeLineCells = 10;
inline constexpr std::size_t kMaxiCodeTextLength = 410;
inline constexpr std::size_t kMaxiCodePartLength = 510;

// The part'th piece (from 1) of the text of symbol in "Brivel MaxiCode": one line per module row, CR LF
// between lines; the empty string for a symbol of width 0 or a part beyond the last.
void WriteMaxiCodePart(const ModuleMatrix& symbol, std::uint32_t part, std::span<char> result);

// What a character of the font draws, for the font build: the hexagons of
// the dark ones of its three modules (bit i module i, from the left), the
// odd rows' indent of half a module, or the slice of the finder's rings in
// the cell of a row that crosses them, with the modules of that cell that
// lie outside the finder's area (free; bit i module i).
enum class MaxiCodeGlyphKind : std::uint8_t { None, Modules, Indent, Ring };
struct MaxiCodeGlyph {
    MaxiCodeGlyphKind kind = MaxiCodeGlyphKind::None;
    std::uint8_t dark = 0;
    std::uint8_t row = 0;     // a ring slice's symbol row
    std::uint8_t column = 0;  // a ring slice's first module column
    std::uint8_t free = 0;
};
MaxiCodeGlyph MaxiCodeGlyphOf(std::uint8_t code);
