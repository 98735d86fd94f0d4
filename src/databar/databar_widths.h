// The widths of a DataBar character's odd or even elements from its value:
// the standard's enumeration of every way to split n modules into a fixed
// number of elements, each at most a widest width, in a fixed order.
#pragma once

#include <cstdint>
#include <span>

// Writes widths.size() element widths (each 1 or more, summing to modules,
// none wider than widest) of the value-th combination in the standard's
// order; noNarrow false excludes the combinations with no element of width 1.
// widths.size() is 2 to 8.
void DataBarElementWidths(std::uint32_t value, std::uint8_t modules, std::uint8_t widest, bool noNarrow,
                          std::span<std::uint8_t> widths);
