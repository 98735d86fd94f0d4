// MaxiCode: bytes to the 33 x 30 grid of hexagonal modules around the finder.
// Pure functions: they only read their inputs and write the caller's
// codewords and matrix; no heap.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "matrix/module_matrix.h"

// The modes a symbol can be in. Automatic takes mode 2 or 3 for a structured
// carrier message whose postal code fits one of them, and mode 4 for any
// other data.
enum class MaxiCodeMode : std::uint8_t { Automatic, Mode2, Mode3, Mode4, Mode5, Mode6 };

struct MaxiCodeOptions {
    MaxiCodeMode mode = MaxiCodeMode::Automatic;
};

inline constexpr std::size_t kMaxiCodeRows = 33;
inline constexpr std::size_t kMaxiCodeColumns = 30;  // the odd rows use 29, offset by half a module
inline constexpr std::size_t kMaxiCodeCodewords = 144;
inline constexpr std::size_t kMaxiCodePrimaryData = 10;   // and 10 check codewords
inline constexpr std::size_t kMaxiCodeSecondaryStart = 20;
// The secondary message's data codewords: standard error correction (modes
// 2, 3, 4 and 6) and enhanced (mode 5).
inline constexpr std::size_t kMaxiCodeSecondaryData = 84;
inline constexpr std::size_t kMaxiCodeEnhancedSecondaryData = 68;

// The longest data any mode holds: 138 digits in mode 4, fifteen numeric
// shifts of nine digits (6 codewords each) and three digits in code set A,
// the 93 codewords after the mode's. Longer data is refused before any work.
inline constexpr std::size_t kMaxiCodeMaxDataLength = 138;

// The fewest codewords that write data in code sets A to E, starting in A:
// the shifts, latches, locks and numeric shifts of a cheapest path, written
// to out. Returns their count, or 0 when they need more than out.size()
// codewords (empty data gives 0 too). The padding is not written.
std::size_t MaxiCodeSetCodewords(std::span<const std::uint8_t> data, std::span<std::uint8_t> out);
// The same, padded to fill out; still the count before the padding. Sets C
// and D have no pad character: a path ending there latches to A first.
std::size_t FillMaxiCodeSetCodewords(std::span<const std::uint8_t> data, std::span<std::uint8_t> out);

// The data codewords of the symbol of data: the primary message's 10 and the
// secondary message's 84 or 68 from codeword 20 on, padded; the check
// codewords left 0. Gives the mode chosen, or Automatic when the data does
// not fit the mode asked for or any mode.
MaxiCodeMode MaxiCodeDataCodewords(std::span<const std::uint8_t> data, const MaxiCodeOptions& options,
                                   std::array<std::uint8_t, kMaxiCodeCodewords>& codewords);

// The Reed-Solomon check codewords of the primary message (codewords 10..19)
// and the secondary message's two interleaved halves after its data.
void AddMaxiCodeCheckCodewords(MaxiCodeMode mode, std::array<std::uint8_t, kMaxiCodeCodewords>& codewords);

// The modules of the 144 codewords and the orientation modules; the finder's
// area and the odd rows' 30th module light.
void PlaceMaxiCodeModules(const std::array<std::uint8_t, kMaxiCodeCodewords>& codewords, ModuleMatrix& symbol);

// The symbol of data. False, with symbol.width = 0, when the data is empty,
// too long for its mode, or its primary message does not fit the mode asked.
bool EncodeMaxiCode(std::span<const std::uint8_t> data, const MaxiCodeOptions& options, ModuleMatrix& symbol);
