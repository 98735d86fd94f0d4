// GS1 DataBar Limited: the GTIN's 13 digits, below 2 x 10^12, as one number
// split into two data characters of 7 bars and 7 spaces each; between them a
// check character whose pattern is chosen by the mod-89 sum of their widths.
#include "databar/databar_limited.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>

#include "databar/databar_width_list.h"

namespace {

constexpr std::size_t kElements = 14;           // each character's elements, odd and even alternating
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

// Each group's odd then even combinations, in value order, the first six
// widths less 1 in 3 bits each (the seventh is what the modules leave):
// 53,608 combinations of 3 bytes.
using PackedWidths = std::array<std::uint8_t, 3>;

constexpr PackedWidths PackWidths(const std::array<std::uint8_t, 7>& w) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 6; ++i) bits |= static_cast<std::uint32_t>(w[i] - 1) << (3 * i);
    return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
            static_cast<std::uint8_t>(bits >> 16)};
}

constexpr std::array<std::uint8_t, 7> UnpackWidths(const PackedWidths& packed, std::uint8_t modules) {
    const std::uint32_t bits = packed[0] | static_cast<std::uint32_t>(packed[1]) << 8 |
                               static_cast<std::uint32_t>(packed[2]) << 16;
    std::array<std::uint8_t, 7> widths{};
    std::uint8_t left = modules;
    for (std::size_t i = 0; i < 6; ++i) {
        widths[i] = static_cast<std::uint8_t>(((bits >> (3 * i)) & 7) + 1);
        left = static_cast<std::uint8_t>(left - widths[i]);
    }
    widths[6] = left;
    return widths;
}

struct GroupTables {
    const PackedWidths* odd;
    const PackedWidths* even;
    std::size_t oddCount, evenCount;
};

template <std::size_t G>
constexpr GroupTables TablesOf() {
    constexpr auto& odd = kDataBarWidthTable<7, OddSet(kGroups[G]), &PackWidths>;
    constexpr auto& even = kDataBarWidthTable<7, EvenSet(kGroups[G]), &PackWidths>;
    return {odd.data(), even.data(), odd.size(), even.size()};
}

template <std::size_t... G>
constexpr std::array<GroupTables, sizeof...(G)> AllTables(std::index_sequence<G...>) {
    return {TablesOf<G>()...};
}

constexpr auto kTables = AllTables(std::make_index_sequence<kGroups.size()>());

// Each group's odd combinations times its even ones reach the next group's first value.
constexpr bool GroupsFollowOn() {
    std::size_t total = 0;
    for (std::size_t g = 0; g < kGroups.size(); ++g) {
        const std::uint32_t next = g + 1 < kGroups.size() ? kGroups[g + 1].first : kCharacterValues;
        if (kTables[g].evenCount != kGroups[g].evenCombinations) return false;
        if (kGroups[g].first + kTables[g].oddCount * kTables[g].evenCount != next) return false;
        total += kTables[g].oddCount + kTables[g].evenCount;
    }
    return total == 53608;
}
static_assert(GroupsFollowOn());
// Anchors: the lowest odd combination of group 1 and the highest even one of group 7.
static_assert(UnpackWidths(kTables[0].odd[0], 17) == std::array<std::uint8_t, 7>{1, 1, 1, 1, 1, 6, 6});
static_assert(UnpackWidths(kTables[6].even[16631], 19) == std::array<std::uint8_t, 7>{8, 6, 1, 1, 1, 1, 1});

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

// The 14 element widths of a data character's value, odd elements first.
void DataCharacterWidths(std::uint32_t value, std::span<std::uint8_t, kElements> widths) {
    std::size_t g = kGroups.size() - 1;
    while (value < kGroups[g].first) --g;
    const CharacterGroup& group = kGroups[g];
    const std::uint32_t rest = value - group.first;
    const std::uint32_t oddValue = rest / group.evenCombinations;
    const std::uint32_t evenValue = rest % group.evenCombinations;
    const auto odd = UnpackWidths(kTables[g].odd[oddValue], group.oddModules);
    const auto even = UnpackWidths(kTables[g].even[evenValue], group.evenModules);
    for (std::size_t i = 0; i < 7; ++i) {
        widths[2 * i] = odd[i];
        widths[2 * i + 1] = even[i];
    }
}

}  // namespace

bool EncodeDataBarLimited(const std::array<std::uint8_t, 13>& digits, ModuleMatrix& symbol) {
    symbol.width = symbol.height = 0;
    std::uint64_t value = 0;
    for (const std::uint8_t d : digits) {
        if (d > 9) return false;
        value = value * 10 + d;
    }
    if (value > kHighestValue) return false;

    // Guard, left character, check character, right character, guard.
    std::array<std::uint8_t, 2 + 3 * kElements + 2> elements{};
    elements[0] = elements[1] = 1;
    const std::span<std::uint8_t, kElements> left(elements.data() + 2, kElements);
    const std::span<std::uint8_t, kElements> check(elements.data() + 2 + kElements, kElements);
    const std::span<std::uint8_t, kElements> right(elements.data() + 2 + 2 * kElements, kElements);
    DataCharacterWidths(static_cast<std::uint32_t>(value / kCharacterValues), left);
    DataCharacterWidths(static_cast<std::uint32_t>(value % kCharacterValues), right);
    std::uint32_t sum = 0;  // at most 28 x 88 x 8: no wrap
    for (std::size_t i = 0; i < kElements; ++i) {
        sum += kCheckWeights[i] * left[i] + kCheckWeights[kElements + i] * right[i];
    }
    const std::uint8_t* pattern = kCheckPatterns[sum % 89];
    for (std::size_t i = 0; i < kElements; ++i) check[i] = pattern[i];
    elements[elements.size() - 2] = elements[elements.size() - 1] = 1;

    symbol.Reset(kDataBarLimitedWidth, 1);
    std::size_t x = 0;
    for (std::size_t e = 0; e < elements.size(); x += elements[e], ++e) {
        if (e % 2 == 1) std::memset(&symbol.cells[x], 1, elements[e]);  // a space first
    }
    return true;
}
