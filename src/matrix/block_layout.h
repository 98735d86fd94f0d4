// A 2D symbol as text of the block font: each character draws a block of 2
// modules wide by 3 high, each line of text one row of blocks. Lines end in
// CR LF (none after the last) and all have the same length; the last block
// column and row are filled out with light modules. The text is delivered in
// parts of at most 510 characters, the host's result buffer less its NUL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "matrix/module_matrix.h"

inline constexpr std::size_t kBlockWidth = 2;   // modules
inline constexpr std::size_t kBlockHeight = 3;  // modules
inline constexpr std::size_t kBlockPatternCount = 64;
inline constexpr std::size_t kBlockPartLength = 510;

// The character of a block pattern 0..63, whose bits are its dark modules:
// bit 0 top left, 1 top right, 2 middle left, 3 middle right, 4 bottom left,
// 5 bottom right. Pattern p is 0x30 + p: all 64 are printable and none is a blank.
std::uint8_t BlockChar(std::uint8_t pattern);

// rowRepeat is the number of module rows that one row of the matrix stands
// for: 1 for QR Code and Data Matrix, 3 for PDF417, whose matrix holds one
// row per symbol row and whose rows are 3 modules high. An empty matrix or a
// rowRepeat of 0 gives the empty text.

// The length of the whole text: lines x (characters per line) + 2 per line break.
std::size_t BlockTextLength(const ModuleMatrix& matrix, std::uint8_t rowRepeat);

// The number of parts that hold the whole text: 0 for the empty text.
std::uint32_t BlockPartCount(const ModuleMatrix& matrix, std::uint8_t rowRepeat);

// Writes part (from 1) of the text, characters [(part - 1) x 510, part x 510),
// into result through a ResultWriter; a part 0 or past the last gives the
// empty string, as does a result buffer shorter than the part and its NUL.
void WriteBlockPart(const ModuleMatrix& matrix, std::uint8_t rowRepeat, std::uint32_t part, std::span<char> result);

// As WriteBlockPart, for a matrix whose row i stands for heights[i] module
// rows: a stacked symbol's rows and separators, each held once. A line of
// blocks drawn from the same matrix rows as the line before is its copy.
void WriteBlockPartOfRows(const ModuleMatrix& matrix, std::span<const std::uint8_t> heights, std::uint32_t part,
                          std::span<char> result);

// As WriteBlockPartOfRows, for at most 8 distinct rows of at most 64
// modules held as bits: module x of row i is bit width - 1 - x of rows[i],
// dark when set. A width of 0 or above 64, or more rows, gives the empty text.
inline constexpr std::size_t kMaxBitRowModules = 64;
inline constexpr std::size_t kMaxBitRows = 8;
void WriteBlockPartOfBitRows(std::span<const std::uint64_t> rows, std::size_t width,
                             std::span<const std::uint8_t> heights, std::uint32_t part, std::span<char> result);
