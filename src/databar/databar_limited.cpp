// GS1 DataBar Limited: the GTIN's 13 digits, below 2 x 10^12, as one number
// split into two data characters of 7 bars and 7 spaces each; between them a
// check character whose pattern is chosen by the mod-89 sum of their widths.
#include "databar/databar_limited.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "databar/databar_row_bits.h"
#include "databar/databar_width_list.h"

namespace {

constexpr std::size_t kElements = 14;           // each character's elements, odd and even alternating
constexpr std::uint32_t kCharacterModules = 26;
constexpr std::uint32_t kCharacterValues = 2013571;  // the values one data character takes
constexpr std::uint64_t kHighestValue = 1999999999999;
constexpr std::size_t kElementModules = 2 + 26 + 18 + 26 + 2;  // guards, characters and check character
constexpr std::size_t kTrailingLight = 5;
static_assert(kDataBarLimitedWidth == kElementModules + kTrailingLight);

// The data character groups by value: the first value of the group, the
// modules and widest element of the odd and of the even elements, and the
// count of even combinations (a value is odd value x that count + even value).
struct CharacterGroup {
    std::uint32_t first;
    std::uint8_t oddModules, evenModules, oddWidest, evenWidest;
    std::uint16_t evenCombinations;
};
// clang-format off
constexpr std::array<CharacterGroup, 7> kGroups = {{
    {0,       17, 9,  6, 3, 28},
    {183064,  13, 13, 5, 4, 728},
    {820064,  9,  17, 3, 6, 6454},
    {1000776, 15, 11, 5, 4, 203},
    {1491021, 11, 15, 4, 5, 2408},
    {1979845, 19, 7,  8, 1, 1},
    {1996939, 7,  19, 1, 8, 16632},
}};
// clang-format on

// Odd elements may all be wider than 1; even elements have one of width 1.
constexpr DataBarWidthSet OddSet(const CharacterGroup& g) { return {g.oddModules, g.oddWidest, true}; }
constexpr DataBarWidthSet EvenSet(const CharacterGroup& g) { return {g.evenModules, g.evenWidest, false}; }

// Each group's odd then even combinations, in value order, the seven widths
// less 1 in 3 bits each, the first lowest: 53,608 combinations of 3 bytes.
using PackedWidths = std::array<std::uint8_t, 3>;

constexpr PackedWidths PackWidths(const std::array<std::uint8_t, 7>& w) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 7; ++i) bits |= static_cast<std::uint32_t>(w[i] - 1) << (3 * i);
    return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
            static_cast<std::uint8_t>(bits >> 16)};
}

constexpr std::uint32_t WidthBits(const PackedWidths& packed) {
    return packed[0] | static_cast<std::uint32_t>(packed[1]) << 8 | static_cast<std::uint32_t>(packed[2]) << 16;
}
constexpr std::uint32_t WidthOf(std::uint32_t widthBits, std::size_t i) { return (widthBits >> (3 * i) & 7) + 1; }

template <std::size_t G>
constexpr const auto& OddTable() {
    return kDataBarWidthTable<7, OddSet(kGroups[G]), &PackWidths>;
}
template <std::size_t G>
constexpr const auto& EvenTable() {
    return kDataBarWidthTable<7, EvenSet(kGroups[G]), &PackWidths>;
}

// Where each group's odd and even combinations start in the table.
struct GroupOffsets {
    std::uint32_t odd, even;
};

template <std::size_t... G>
constexpr std::array<GroupOffsets, sizeof...(G)> Offsets(std::index_sequence<G...>) {
    std::array<GroupOffsets, sizeof...(G)> offsets{};
    std::uint32_t n = 0;
    const auto place = [&](std::size_t g, std::size_t oddCount, std::size_t evenCount) {
        offsets[g] = {n, static_cast<std::uint32_t>(n + oddCount)};
        n += static_cast<std::uint32_t>(oddCount + evenCount);
    };
    (place(G, OddTable<G>().size(), EvenTable<G>().size()), ...);
    return offsets;
}
constexpr auto kOffsets = Offsets(std::make_index_sequence<kGroups.size()>());
constexpr std::size_t kWidthTableSize = kOffsets.back().even + EvenTable<kGroups.size() - 1>().size();
static_assert(kWidthTableSize == 53608);

// Each group's odd combinations times its even ones reach the next group's first value.
template <std::size_t... G>
constexpr bool GroupsFollowOn(std::index_sequence<G...>) {
    const auto follows = [](std::size_t g, std::size_t oddCount, std::size_t evenCount) {
        const std::uint32_t next = g + 1 < kGroups.size() ? kGroups[g + 1].first : kCharacterValues;
        return evenCount == kGroups[g].evenCombinations && kGroups[g].first + oddCount * evenCount == next;
    };
    return (follows(G, OddTable<G>().size(), EvenTable<G>().size()) && ...);
}
static_assert(GroupsFollowOn(std::make_index_sequence<kGroups.size()>()));

// The groups' tables one after the other, at kOffsets.
template <std::size_t... G>
constexpr std::array<PackedWidths, kWidthTableSize> WidthTable(std::index_sequence<G...>) {
    std::array<PackedWidths, kWidthTableSize> table{};
    std::size_t n = 0;
    const auto append = [&](const auto& part) {
        for (const PackedWidths& w : part) table[n++] = w;
    };
    ((append(OddTable<G>()), append(EvenTable<G>())), ...);
    return table;
}
constexpr auto kWidthTable = WidthTable(std::make_index_sequence<kGroups.size()>());
// Anchors: the lowest odd combination of group 1, (1,1,1,1,1,6,6), and the
// highest even one of group 7, (8,6,1,1,1,1,1).
static_assert(WidthBits(kWidthTable[0]) == 0b101'101'000'000'000'000'000);
static_assert(WidthBits(kWidthTable[kWidthTableSize - 1]) == 0b000'000'000'000'000'101'111);

// The check sum's weights, 3^k mod 89 for the left character's elements then
// the right's, in the order they are printed.
constexpr std::array<std::uint8_t, 2 * kElements> kCheckWeights = [] {
    std::array<std::uint8_t, 2 * kElements> w{};
    std::uint32_t power = 1;
    for (std::uint8_t& weight : w) {
        weight = static_cast<std::uint8_t>(power);
        power = power * 3 % 89;
    }
    return w;
}();
static_assert(kCheckWeights[4] == 81 && kCheckWeights[13] == 66 && kCheckWeights[14] == 20 &&
              kCheckWeights[27] == 74);

// The 89 check character patterns by check value: 14 element widths, 18
// modules, the first a space.
// clang-format off
constexpr std::uint8_t kCheckPatterns[89][kElements] = {
    {1,1,1,1,1,1,1,1,1,1,3,3,1,1}, {1,1,1,1,1,1,1,1,1,2,3,2,1,1}, {1,1,1,1,1,1,1,1,1,3,3,1,1,1},      // 0
    {1,1,1,1,1,1,1,2,1,1,3,2,1,1}, {1,1,1,1,1,1,1,2,1,2,3,1,1,1}, {1,1,1,1,1,1,1,3,1,1,3,1,1,1},      // 3
    {1,1,1,1,1,2,1,1,1,1,3,2,1,1}, {1,1,1,1,1,2,1,1,1,2,3,1,1,1}, {1,1,1,1,1,2,1,2,1,1,3,1,1,1},      // 6
    {1,1,1,1,1,3,1,1,1,1,3,1,1,1}, {1,1,1,2,1,1,1,1,1,1,3,2,1,1}, {1,1,1,2,1,1,1,1,1,2,3,1,1,1},      // 9
    {1,1,1,2,1,1,1,2,1,1,3,1,1,1}, {1,1,1,2,1,2,1,1,1,1,3,1,1,1}, {1,1,1,3,1,1,1,1,1,1,3,1,1,1},      // 12
    {1,2,1,1,1,1,1,1,1,1,3,2,1,1}, {1,2,1,1,1,1,1,1,1,2,3,1,1,1}, {1,2,1,1,1,1,1,2,1,1,3,1,1,1},      // 15
    {1,2,1,1,1,2,1,1,1,1,3,1,1,1}, {1,2,1,2,1,1,1,1,1,1,3,1,1,1}, {1,3,1,1,1,1,1,1,1,1,3,1,1,1},      // 18
    {1,1,1,1,1,1,1,1,2,1,2,3,1,1}, {1,1,1,1,1,1,1,1,2,2,2,2,1,1}, {1,1,1,1,1,1,1,1,2,3,2,1,1,1},      // 21
    {1,1,1,1,1,1,1,2,2,1,2,2,1,1}, {1,1,1,1,1,1,1,2,2,2,2,1,1,1}, {1,1,1,1,1,1,1,3,2,1,2,1,1,1},      // 24
    {1,1,1,1,1,2,1,1,2,1,2,2,1,1}, {1,1,1,1,1,2,1,1,2,2,2,1,1,1}, {1,1,1,1,1,2,1,2,2,1,2,1,1,1},      // 27
    {1,1,1,1,1,3,1,1,2,1,2,1,1,1}, {1,1,1,2,1,1,1,1,2,1,2,2,1,1}, {1,1,1,2,1,1,1,1,2,2,2,1,1,1},      // 30
    {1,1,1,2,1,1,1,2,2,1,2,1,1,1}, {1,1,1,2,1,2,1,1,2,1,2,1,1,1}, {1,1,1,3,1,1,1,1,2,1,2,1,1,1},      // 33
    {1,2,1,1,1,1,1,1,2,1,2,2,1,1}, {1,2,1,1,1,1,1,1,2,2,2,1,1,1}, {1,2,1,1,1,1,1,2,2,1,2,1,1,1},      // 36
    {1,2,1,1,1,2,1,1,2,1,2,1,1,1}, {1,2,1,2,1,1,1,1,2,1,2,1,1,1}, {1,3,1,1,1,1,1,1,2,1,2,1,1,1},      // 39
    {1,1,1,1,1,1,1,1,3,1,1,3,1,1}, {1,1,1,1,1,1,1,1,3,2,1,2,1,1}, {1,1,1,1,1,1,1,2,3,1,1,2,1,1},      // 42
    {1,1,1,2,1,1,1,1,3,1,1,2,1,1}, {1,2,1,1,1,1,1,1,3,1,1,2,1,1}, {1,1,1,1,1,1,2,1,1,1,2,3,1,1},      // 45
    {1,1,1,1,1,1,2,1,1,2,2,2,1,1}, {1,1,1,1,1,1,2,1,1,3,2,1,1,1}, {1,1,1,1,1,1,2,2,1,1,2,2,1,1},      // 48
    {1,1,1,2,1,1,2,1,1,1,2,2,1,1}, {1,1,1,2,1,1,2,1,1,2,2,1,1,1}, {1,1,1,2,1,1,2,2,1,1,2,1,1,1},      // 51
    {1,1,1,2,1,2,2,1,1,1,2,1,1,1}, {1,1,1,3,1,1,2,1,1,1,2,1,1,1}, {1,2,1,1,1,1,2,1,1,1,2,2,1,1},      // 54
    {1,2,1,1,1,1,2,1,1,2,2,1,1,1}, {1,2,1,2,1,1,2,1,1,1,2,1,1,1}, {1,1,1,1,2,1,1,1,1,1,2,3,1,1},      // 57
    {1,1,1,1,2,1,1,1,1,2,2,2,1,1}, {1,1,1,1,2,1,1,1,1,3,2,1,1,1}, {1,1,1,1,2,1,1,2,1,1,2,2,1,1},      // 60
    {1,1,1,1,2,1,1,2,1,2,2,1,1,1}, {1,1,1,1,2,2,1,1,1,1,2,2,1,1}, {1,2,1,1,2,1,1,1,1,1,2,2,1,1},      // 63
    {1,2,1,1,2,1,1,1,1,2,2,1,1,1}, {1,2,1,1,2,1,1,2,1,1,2,1,1,1}, {1,2,1,1,2,2,1,1,1,1,2,1,1,1},      // 66
    {1,2,1,2,2,1,1,1,1,1,2,1,1,1}, {1,3,1,1,2,1,1,1,1,1,2,1,1,1}, {1,1,2,1,1,1,1,1,1,1,2,3,1,1},      // 69
    {1,1,2,1,1,1,1,1,1,2,2,2,1,1}, {1,1,2,1,1,1,1,1,1,3,2,1,1,1}, {1,1,2,1,1,1,1,2,1,1,2,2,1,1},      // 72
    {1,1,2,1,1,1,1,2,1,2,2,1,1,1}, {1,1,2,1,1,1,1,3,1,1,2,1,1,1}, {1,1,2,1,1,2,1,1,1,1,2,2,1,1},      // 75
    {1,1,2,1,1,2,1,1,1,2,2,1,1,1}, {1,1,2,2,1,1,1,1,1,1,2,2,1,1}, {2,1,1,1,1,1,1,1,1,2,2,2,1,1},      // 78
    {2,1,1,1,1,1,1,1,1,3,2,1,1,1}, {2,1,1,1,1,1,1,2,1,1,2,2,1,1}, {2,1,1,1,1,1,1,2,1,2,2,1,1,1},      // 81
    {2,1,1,1,1,1,1,3,1,1,2,1,1,1}, {2,1,1,1,1,2,1,1,1,2,2,1,1,1}, {2,1,1,1,1,2,1,2,1,1,2,1,1,1},      // 84
    {2,1,1,2,1,1,1,1,1,2,2,1,1,1}, {2,1,1,1,1,1,1,1,2,2,1,2,1,1},                                     // 87
};
// clang-format on
static_assert(sizeof(kCheckPatterns) == 89 * kElements);
static_assert(kCheckPatterns[0][10] == 3 && kCheckPatterns[21][8] == 2 && kCheckPatterns[88][0] == 2 &&
              kCheckPatterns[88][8] == 2);

// The check patterns' modules, the leftmost the highest bit.
constexpr auto kCheckBits = [] {
    std::array<std::uint32_t, 89> bits{};
    for (std::size_t c = 0; c < 89; ++c) {
        std::uint64_t b = 0;
        for (std::size_t i = 0; i < kElements; ++i) b = AppendElement(b, kCheckPatterns[c][i], i % 2 == 1);
        bits[c] = static_cast<std::uint32_t>(b);
    }
    return bits;
}();
static_assert(kCheckBits[0] == 0b0'1'0'1'0'1'0'1'0'1'000'111'0'1);

// A division by each group's even combinations as a multiplication: with d
// at most 2^l and every quotient's dividend below 2^21, m = ceil(2^(21+l) / d)
// gives floor(n / d) as n x m >> (21 + l).
struct Reciprocal {
    std::uint64_t multiplier;
    std::uint32_t shift;
};
constexpr auto kReciprocals = [] {
    std::array<Reciprocal, kGroups.size()> r{};
    for (std::size_t g = 0; g < kGroups.size(); ++g) {
        const std::uint64_t d = kGroups[g].evenCombinations;
        std::uint32_t l = 0;
        while ((std::uint64_t{1} << l) < d) ++l;
        r[g].shift = 21 + l;
        r[g].multiplier = ((std::uint64_t{1} << r[g].shift) + d - 1) / d;
    }
    return r;
}();
static_assert(kCharacterValues <= 1u << 21);
static_assert((637000ull - 1) * kReciprocals[1].multiplier >> kReciprocals[1].shift == 636999 / 728);

// A data character's modules (26, a space first, the leftmost the highest
// bit), and its widths weighed for its place in the check sum.
struct Character {
    std::uint32_t modules;
    std::uint32_t weighted;
};

Character DataCharacter(std::uint32_t value, const std::uint8_t* weights) {
    std::size_t g = 0;
    for (std::size_t i = 1; i < kGroups.size(); ++i) g += value >= kGroups[i].first ? 1 : 0;
    const CharacterGroup& group = kGroups[g];
    const std::uint32_t rest = value - group.first;
    const auto oddValue = static_cast<std::uint32_t>(rest * kReciprocals[g].multiplier >> kReciprocals[g].shift);
    const std::uint32_t evenValue = rest - oddValue * group.evenCombinations;
    const std::uint32_t odd = WidthBits(kWidthTable[kOffsets[g].odd + oddValue]);
    const std::uint32_t even = WidthBits(kWidthTable[kOffsets[g].even + evenValue]);
    // Each bar's run is placed by the modules left after it, so that no
    // element waits on the bits of the one before.
    std::uint32_t bits = 0;
    std::uint32_t after = kCharacterModules;
    std::uint32_t weighted = 0;
    for (std::size_t i = 0; i < 7; ++i) {
        const std::uint32_t space = WidthOf(odd, i);
        const std::uint32_t bar = WidthOf(even, i);
        after -= space + bar;
        bits |= ((1u << bar) - 1) << after;
        weighted += weights[2 * i] * space + weights[2 * i + 1] * bar;
    }
    return {bits, weighted};
}

}  // namespace

constexpr std::size_t kFirstModules = 2 + 26 + 18;

bool DataBarLimitedRowBits(const std::array<std::uint8_t, 13>& digits, DataBarRowBits& row) {
    row = {};
    std::uint64_t value = 0;
    for (const std::uint8_t d : digits) {
        if (d > 9) return false;
        value = value * 10 + d;
    }
    if (value > kHighestValue) return false;

    const Character left = DataCharacter(static_cast<std::uint32_t>(value / kCharacterValues), kCheckWeights.data());
    const Character right =
        DataCharacter(static_cast<std::uint32_t>(value % kCharacterValues), kCheckWeights.data() + kElements);
    const std::uint32_t check = kCheckBits[(left.weighted + right.weighted) % 89];  // at most 28 x 88 x 8
    // Guard (a space, a bar), left character, check character; right
    // character, guard, the trailing light modules.
    const std::uint64_t first = (std::uint64_t{0b01} << 26 | left.modules) << 18 | check;
    const std::uint64_t second = (std::uint64_t{right.modules} << 2 | 0b01) << kTrailingLight;
    row.runs = {first, second};
    row.modules = {kFirstModules, kDataBarLimitedWidth - kFirstModules};
    return true;
}

bool EncodeDataBarLimited(const std::array<std::uint8_t, 13>& digits, ModuleMatrix& symbol) {
    symbol.width = symbol.height = 0;
    DataBarRowBits row;
    if (!DataBarLimitedRowBits(digits, row)) return false;
    // The matrix is written whole, and the modules WriteModules writes past
    // the row's end stay within its cells.
    static_assert(kDataBarLimitedWidth + 7 <= kMatrixCapacity);
    symbol.width = kDataBarLimitedWidth;
    symbol.height = 1;
    WriteModules(row.runs[0], row.modules[0], symbol.cells.data());
    WriteModules(row.runs[1], row.modules[1], symbol.cells.data() + row.modules[0]);
    return true;
}
