// A single-row DataBar symbol as text of the DataBar fonts: each character
// draws 6 modules of the row, so that any row is a short line whatever its
// elements' widths. The last character is filled out with light modules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "databar/databar.h"
#include "matrix/module_matrix.h"

inline constexpr std::size_t kDataBarLineModules = 6;
inline constexpr std::size_t kDataBarLinePatternCount = 64;

// The character of a pattern 0..63 of 6 modules, bit 0 the leftmost and set
// for a dark module: 0x30 + pattern, all printable and none a blank.
constexpr std::uint8_t DataBarLineChar(std::uint8_t pattern) { return static_cast<std::uint8_t>(0x30 + pattern); }

// Writes row 0 of the symbol as that text through a ResultWriter: the empty
// string for an empty symbol or one whose text does not fit the result.
void WriteDataBarLine(const ModuleMatrix& symbol, std::span<char> result);

// Writes a row given as runs of bits (DataBarRowBits) as that text, the same
// characters WriteDataBarLine writes for its modules.
void WriteDataBarLineBits(const DataBarRowBits& row, std::span<char> result);

// Writes a row given as DataBarWideRowBits (Expanded's) as that text, the
// same characters WriteDataBarLine writes for its modules.
void WriteDataBarLineWideBits(const DataBarWideRowBits& row, std::span<char> result);
