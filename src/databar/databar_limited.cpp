// GS1 DataBar Limited: the GTIN's 13 digits, below 2 x 10^12, as one number
// split into two data characters of 7 bars and 7 spaces each; between them a
// check character whose pattern is chosen by the mod-89 sum of their widths.
#include "databar/databar_limited.h"

#include <cstddef>
#include <cstdint>
#include <span>

#include "databar/databar_widths.h"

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
// Each group's odd combinations times its even ones reach the next group's first value.
static_assert(kGroups[0].first + 6538u * kGroups[0].evenCombinations == kGroups[1].first);
static_assert(kGroups[1].first + 875u * kGroups[1].evenCombinations == kGroups[2].first);
static_assert(kGroups[3].first + 2415u * kGroups[3].evenCombinations == kGroups[4].first);
static_assert(kGroups[6].first + 1u * kGroups[6].evenCombinations == kCharacterValues);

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
    std::array<std::uint8_t, 7> odd{};
    std::array<std::uint8_t, 7> even{};
    DataBarElementWidths(rest / group.evenCombinations, group.oddModules, group.oddWidest, true, odd);
    DataBarElementWidths(rest % group.evenCombinations, group.evenModules, group.evenWidest, false, even);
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
    for (std::size_t e = 0; e < elements.size(); ++e) {
        for (std::size_t end = x + elements[e]; x < end; ++x) symbol.Set(x, 0, e % 2 == 1);  // spaces first
    }
    return true;
}
