// The module placement of MaxiCode: which bit of which codeword each module
// of the 33 x 30 grid carries, and the orientation modules around the finder.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace maxicode_map {

inline constexpr std::int16_t kLight = -1;  // the finder's area, light orientation modules, odd rows' 30th
inline constexpr std::int16_t kDark = -2;   // dark orientation modules
inline constexpr std::int16_t kBand = -3;   // in the central table: a module of the outer bands

inline constexpr std::size_t kRows = 33;
inline constexpr std::size_t kColumns = 30;
inline constexpr std::size_t kBits = 144 * 6;

// The central region, rows 9 to 23 and columns 6 to 21: the primary message's
// 120 bits wound around the finder, and the orientation modules, as the
// standard's module sequence places them. Bit 6k + j is bit j (0 the most
// significant) of codeword k.
constexpr std::int16_t L = kLight;
constexpr std::int16_t D = kDark;
constexpr std::int16_t B = kBand;
inline constexpr std::size_t kCentreTop = 9;
inline constexpr std::size_t kCentreLeft = 6;
// clang-format off
inline constexpr std::int16_t kCentre[15][16] = {
    {  B,   B, 79, 78,  D,  D, 13, 12, 37, 36,  2,  L, 44, 43, 109, 108},  //  9
    {  B,   B, 81, 80, 40,  D, 15, 14, 39, 38,  3,  L,  L, 45, 111, 110},
    {  B,   B, 83, 82, 41,  L,  L,  L,  L,  L,  5,  4, 47, 46, 113, 112},
    {103, 102, 55, 54, 16,  L,  L,  L,  L,  L,  L,  L, 20, 19,  85,  84},  // 12
    {105, 104, 57, 56,  L,  L,  L,  L,  L,  L,  L,  L, 22, 21,  87,  86},
    {107, 106, 59, 58,  L,  L,  L,  L,  L,  L,  L,  L,  L, 23,  89,  88},
    { 48,   D, 30,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  0,  53,  52},  // 15
    { 49,   L,  D,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,   D,   L},
    { 51,  50, 31,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  1,   D,  42},
    { 97,  96, 61, 60,  L,  L,  L,  L,  L,  L,  L,  L,  L, 26,  91,  90},  // 18
    { 99,  98, 63, 62,  L,  L,  L,  L,  L,  L,  L,  L, 28, 27,  93,  92},
    {101, 100, 65, 64, 17,  L,  L,  L,  L,  L,  L,  L, 18, 29,  95,  94},
    {  B,   B, 73, 72, 32,  L,  L,  L,  L,  L,  L, 10, 67, 66, 115, 114},  // 21
    {  B,   B, 75, 74,  D,  L,  7,  6, 35, 34, 11,  D, 69, 68, 117, 116},
    {  B,   B, 77, 76,  D, 33,  9,  8, 25, 24,  L,  D, 71, 70, 119, 118},
};
// clang-format on

// The outer bands: eleven bands of three rows over columns 0 to 27, each
// codeword two columns by three rows, the bands written alternately left to
// right and right to left from codeword 20 on. The bands of rows 9 to 23 go
// round the central region: four codewords on the left in the first and the
// last of them, three in the others, and three on the right.
inline constexpr std::size_t kBands = 11;
inline constexpr std::size_t kBandCodewordsAcross = 14;
constexpr bool IsBandColumnPair(std::size_t band, std::size_t pair) {
    if (band < 3 || band > 7) return true;
    const std::size_t left = band == 3 || band == 7 ? 4 : 3;
    return pair < left || pair >= 11;
}

// The map built from the bands, the right-hand strip and the central table.
using Map = std::array<std::int16_t, kRows * kColumns>;
constexpr Map MakeMap() {
    Map m{};
    for (std::int16_t& v : m) v = kLight;
    int codeword = 20;
    for (std::size_t band = 0; band < kBands; ++band) {
        for (std::size_t k = 0; k < kBandCodewordsAcross; ++k) {
            const std::size_t pair = band % 2 == 0 ? k : kBandCodewordsAcross - 1 - k;
            if (!IsBandColumnPair(band, pair)) continue;
            // Within a codeword the bits run down the rows, the right column first.
            for (std::size_t r = 0; r < 3; ++r) {
                const std::size_t row = band * 3 + r;
                m[row * kColumns + 2 * pair + 1] = static_cast<std::int16_t>(codeword * 6 + static_cast<int>(2 * r));
                m[row * kColumns + 2 * pair] = static_cast<std::int16_t>(codeword * 6 + static_cast<int>(2 * r + 1));
            }
            ++codeword;
        }
    }
    // Codewords 136 to 143 down the two right-hand columns from row 1: the
    // odd rows' one module, the even rows' 30th then 29th.
    int bit = codeword * 6;
    for (std::size_t row = 1; row < kRows; ++row) {
        if (row % 2 == 0) m[row * kColumns + 29] = static_cast<std::int16_t>(bit++);
        m[row * kColumns + 28] = static_cast<std::int16_t>(bit++);
    }
    m[28] = kDark;
    m[29] = kDark;
    for (std::size_t r = 0; r < 15; ++r) {
        for (std::size_t c = 0; c < 16; ++c) {
            if (kCentre[r][c] != kBand) m[(kCentreTop + r) * kColumns + kCentreLeft + c] = kCentre[r][c];
        }
    }
    return m;
}
inline constexpr Map kMap = MakeMap();

// Every bit of the 144 codewords in exactly one module.
constexpr bool EveryBitOnce() {
    std::array<std::uint8_t, kBits> seen{};
    for (const std::int16_t v : kMap) {
        if (v >= 0) {
            if (static_cast<std::size_t>(v) >= kBits || seen[static_cast<std::size_t>(v)] != 0) return false;
            seen[static_cast<std::size_t>(v)] = 1;
        }
    }
    for (const std::uint8_t s : seen) {
        if (s == 0) return false;
    }
    return true;
}
static_assert(EveryBitOnce());
static_assert(kMap[0] == 121 && kMap[1] == 120 && kMap[1 * kColumns + 28] == 816 && kMap[32 * kColumns + 28] == 863);
static_assert(kMap[9 * kColumns + 0] == 409 && kMap[21 * kColumns + 7] == 540 && kMap[27 * kColumns + 27] == 648);

}  // namespace maxicode_map
