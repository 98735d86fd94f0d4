// PDF417 and compact PDF417: data bytes to the fewest codewords the three
// compaction modes allow, error correction over GF(929), and the module rows
// of the symbol. Pure functions: they only read their inputs and write
// caller-owned buffers; no heap.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "matrix/module_matrix.h"
#include "matrix/symbol_options.h"

// The most codewords in a symbol, error correction included.
inline constexpr std::size_t kPdf417MaxCodewords = 928;
// The most data codewords after the length descriptor: 928 less the
// descriptor and the two codewords of level 0.
inline constexpr std::size_t kPdf417MaxDataCodewords = 925;
// The most bytes any data can take: digits, the densest, fill those 925
// codewords as a numeric latch, 61 groups of 44 digits in 15 codewords each
// and 26 digits in the last 9: 61 x 44 + 26 = 2710. Longer data is refused at once.
inline constexpr std::size_t kPdf417MaxDataBytes = 2710;
// The most error correction codewords: level 8.
inline constexpr std::size_t kPdf417MaxEccCodewords = 512;

// The states the compaction search tells apart at each position: the four
// text sub-modes, each after an even or an odd count of text values; byte
// compaction after a count of bytes mod 6; the end of a numeric run.
inline constexpr std::size_t kPdf417States = 15;

// The working buffers of one encoding, about 64 KB: the caller places them
// (not necessarily on a small stack).
struct Pdf417Workspace {
    // The cheapest step into each state at each position 0..n; of the byte
    // states only the count of one, the others follow from the count before.
    std::array<std::array<std::uint8_t, kPdf417States>, kPdf417MaxDataBytes + 1> steps;  // 2711 x 15 bytes
    // The cheapest numeric run ending at each position: its cost, where it
    // starts and the state it leaves there.
    std::array<std::uint32_t, kPdf417MaxDataBytes + 1> numericCost;
    std::array<std::uint16_t, kPdf417MaxDataBytes + 1> numericStart;
    std::array<std::uint8_t, kPdf417MaxDataBytes + 1> numericFrom;
    std::array<std::uint8_t, kPdf417MaxDataBytes> plan;  // how each byte is encoded
    std::array<std::uint16_t, kPdf417MaxDataCodewords> data;  // the compacted data
    std::array<std::uint16_t, kPdf417MaxCodewords> symbol;    // descriptor, data, padding, error correction
};

// The data as the fewest codewords of text, byte and numeric compaction,
// written to work.data; the length descriptor is not among them. Returns
// their count; 0 when data is empty or takes more than kPdf417MaxDataCodewords.
std::size_t Pdf417DataCodewords(std::span<const std::uint8_t> data, Pdf417Workspace& work);

// The 2^(level+1) error correction codewords of data (descriptor, data and
// padding), highest power first; ecc.size() gives the level. False when
// ecc.size() is not a power of two from 2 to 512.
bool Pdf417ErrorCorrection(std::span<const std::uint16_t> data, std::span<std::uint16_t> ecc);

// The symbol: one module row per symbol row (the layout draws each three
// modules high), 17 x (columns + 4) + 1 modules wide, or 17 x (columns + 2) + 1
// for the compact form. False, with symbol.width 0, when the data is empty or
// does not fit 3 to 90 rows of the given (or any) 1 to 30 columns within 928
// codewords, or when an option is out of range. options.utf8 is not read here.
bool EncodePdf417(std::span<const std::uint8_t> data, const Pdf417Options& options, Pdf417Workspace& work,
                  ModuleMatrix& symbol);
