// GS1 DataBar Limited, the GTIN form for GTINs whose first digit is 0 or 1:
// one row of two data characters around a check character.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "databar/databar.h"
#include "matrix/module_matrix.h"

// Guards of 2 modules each, two data characters of 26 and a check character
// of 18: 74 modules of elements, then 5 light modules after the right guard,
// the width a 2D component printed above the row is laid out against.
inline constexpr std::size_t kDataBarLimitedWidth = 79;

// The 13 digits' row as two runs of bits (DataBarRowBits); false, with no
// modules, when the first digit is above 1 or a digit above 9.
bool DataBarLimitedRowBits(const std::array<std::uint8_t, 13>& digits, DataBarRowBits& row);

// The same row of the 13 digits read as one number; false, with no modules,
// for a value of 2 x 10^12 or more.
bool DataBarLimitedRowBitsOfValue(std::uint64_t value, DataBarRowBits& row);

// The 13 digits (the GTIN before its check digit) as one row of
// kDataBarLimitedWidth modules; false, with symbol.width 0, when the first
// digit is above 1 or a digit above 9.
bool EncodeDataBarLimited(const std::array<std::uint8_t, 13>& digits, ModuleMatrix& symbol);
