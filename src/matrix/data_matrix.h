// Data Matrix ECC 200, GS1 DataMatrix included: bytes to a module matrix.
// Pure functions: they only read their inputs and write the caller's
// workspace and matrix; no heap.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "matrix/module_matrix.h"
#include "matrix/symbol_options.h"

// The most bytes a symbol holds: 3,116 digits, two to each of the 1,558 data
// codewords of 144x144. Longer data is refused before any work is done.
inline constexpr std::size_t kDataMatrixMaxDataLength = 3116;
inline constexpr std::size_t kDataMatrixMaxDataCodewords = 1558;  // 144x144
inline constexpr std::size_t kDataMatrixMaxCodewords = 2178;      // 144x144: 1,558 data + 10 x 62 error correction
inline constexpr std::size_t kDataMatrixMaxMapping = 132 * 132;   // 144x144: 36 data regions of 22 x 22

// The encodation states of the cheapest-path search: ASCII; C40, Text and
// X12 with 0, 1 or 2 values of an unfinished triple; EDIFACT with 0 to 3
// values of an unfinished group of four; Base 256.
inline constexpr std::size_t kDataMatrixStates = 15;

// Every large buffer of one encoding, about 190 KB; the caller keeps one and
// may reuse it for the next symbol.
struct DataMatrixWorkspace {
    // The cheapest codeword count found to each state after each number of
    // bytes, and the step it came by: (3,116 + 1) x 15 = 46,755 entries.
    std::array<std::uint16_t, (kDataMatrixMaxDataLength + 1) * kDataMatrixStates> cost;
    std::array<std::uint8_t, (kDataMatrixMaxDataLength + 1) * kDataMatrixStates> link;
    // The length of the Base 256 run that ends in the Base 256 state there.
    std::array<std::uint16_t, kDataMatrixMaxDataLength + 1> base256Run;
    // The cheapest path, last step first: one step per byte or digit pair,
    // and at most two switches (unlatch, latch) before each: 3 x 3,117.
    std::array<std::uint8_t, 3 * (kDataMatrixMaxDataLength + 1)> path;
    // Data codewords, padding included, then the interleaved error correction.
    std::array<std::uint8_t, kDataMatrixMaxCodewords> codewords;
    std::array<std::uint8_t, kDataMatrixMaxMapping> mapping;  // the data regions side by side
    std::size_t sizeIndex = 0;       // the symbol chosen: 0..23 squares, 24..29 rectangles
    std::size_t encodedLength = 0;   // data codewords before padding
    std::size_t dataCodewords = 0;   // the symbol's data capacity
};

// The 24 square sizes 10x10 to 144x144 then the 6 rectangles 8x18 to 16x48.
inline constexpr std::size_t kDataMatrixSizeCount = 30;
struct DataMatrixSize {
    std::uint8_t rows;
    std::uint8_t columns;
};
DataMatrixSize DataMatrixSizeAt(std::size_t index);

// The data codewords of data, padding included, for the smallest symbol
// that options allow and that holds it (options.rows x options.columns when
// both are set): a cheapest mix of ASCII, C40, Text, X12, EDIFACT and Base
// 256. In GS1 mode FNC1 comes first and each 0x1D of the data becomes FNC1.
// Leaves them in work.codewords, the symbol in work.sizeIndex; returns their
// count, 0 when no allowed symbol holds the data.
std::size_t DataMatrixDataCodewords(std::span<const std::uint8_t> data, const DataMatrixOptions& options,
                                    DataMatrixWorkspace& work);

// The symbol of data. False, with symbol.width = 0, when it does not fit the
// largest symbol of the shape or the exact size asked for, or when
// rows x columns is not one of the 30 sizes. options.utf8 is not read: the
// data is already converted.
bool EncodeDataMatrix(std::span<const std::uint8_t> data, const DataMatrixOptions& options,
                      DataMatrixWorkspace& work, ModuleMatrix& symbol);
