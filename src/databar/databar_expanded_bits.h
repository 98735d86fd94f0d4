// GS1 DataBar Expanded's encodation: an element string as a bit stream cut
// into 12-bit data characters, the check character over their widths, and
// the finder patterns that pair them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr std::size_t kDataBarExpandedMinChars = 4;   // symbol characters, the check character included
inline constexpr std::size_t kDataBarExpandedMaxChars = 22;
inline constexpr std::size_t kDataBarExpandedCharBits = 12;  // bits of the stream in each data character
inline constexpr std::size_t kDataBarExpandedMaxBits = (kDataBarExpandedMaxChars - 1) * kDataBarExpandedCharBits;
// The longest element string that can fit: (01) and 14 digits, (393x) and a
// currency in 60 bits, then 192 bits of digit pairs at 3.5 bits a digit:
// 23 + 54 characters, and one more digit in a last 4-bit field.
inline constexpr std::size_t kDataBarExpandedMaxElements = 80;
inline constexpr std::size_t kDataBarExpandedFinderCount = 12;  // A1, A2, B1, B2, ... F2: a pattern, then reversed

// How the stream begins: general-purpose data alone, or the (01) and the
// fields after it packed in binary first.
enum class DataBarExpandedMethod : std::uint8_t {
    General,     // 00
    Gtin,        // 1: (01), then any data
    Weight3103,  // 0100: (01)(3103), up to 32767
    Weight320x,  // 0101: (01)(3202) up to 9999 or (3203) up to 22767
    Price392x,   // 01100: (01)(392x), the price in general-purpose data
    Price393x,   // 01101: (01)(393x), the currency in binary, the price after
    WeightDate,  // 0111000..0111111: (01)(310x or 320x) up to 99999, optionally (11/13/15/17)
};

// The symbol characters in their order: the check character, then the data
// characters, each 0..4191.
struct DataBarExpandedChars {
    std::array<std::uint16_t, kDataBarExpandedMaxChars> values{};
    std::size_t count = 0;
    DataBarExpandedMethod method = DataBarExpandedMethod::General;
};

// The eight element widths of a character value, from the outer element to
// the one beside its finder pattern: the odd elements 1, 3, 5, 7 and the
// even elements 2, 4, 6, 8.
void DataBarExpandedCharWidths(std::uint16_t value, std::array<std::uint8_t, 8>& widths);

// The 17 modules of each symbol character, its first element taken dark
// and its first module at bit 0: read from the outer element in (bits
// 0..16), and from the element beside its finder pattern out (bits 32..48).
void DataBarExpandedCharModules(const DataBarExpandedChars& chars,
                                std::array<std::uint64_t, kDataBarExpandedMaxChars>& modules);

// The finder pattern (0 A1, 1 A2, ... 11 F2) of pair pair in a symbol of
// count symbol characters.
std::uint8_t DataBarExpandedFinder(std::size_t count, std::size_t pair);

// The finder patterns of every pair of a symbol of count symbol characters,
// in pair order: DataBarExpandedFinder(count, pair) for each pair.
const std::uint8_t* DataBarExpandedFinders(std::size_t count);

// The symbol characters of an element string with the fewest data
// characters. segmentsPerRow 0 for one row, else the row length of a stacked
// symbol, whose last row must hold two characters or more (a padding
// character is added when it would hold one). False, with count 0, when the
// string cannot be encoded (see EncodeDataBarExpanded).
bool DataBarExpandedSymbolChars(std::span<const std::uint8_t> elements, std::uint8_t segmentsPerRow,
                                DataBarExpandedChars& chars);

// DataBarExpandedSymbolChars and DataBarExpandedCharModules in one pass: each
// character's modules looked up as its value is read.
bool DataBarExpandedSymbolCharModules(std::span<const std::uint8_t> elements, std::uint8_t segmentsPerRow,
                                      DataBarExpandedChars& chars,
                                      std::array<std::uint64_t, kDataBarExpandedMaxChars>& modules);
