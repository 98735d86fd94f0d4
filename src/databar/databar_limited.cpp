// GS1 DataBar Limited: the GTIN's 13 digits, below 2 x 10^12, as one number
// split into two data characters of 7 bars and 7 spaces each; between them a
// check character whose pattern is chosen by the mod-89 sum of their widths.
#include "databar/databar_limited.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// Each group's odd then even combinations, in value order, each in 6 bytes:
// where its elements end and their share of the check sum. Bits 5i..5i+4,
// for i up to 5, hold for an odd combination (the spaces) the modules of
// spaces up to and including space i, for an even one (the bars) those of
// bars up to and including bar i; the seventh element's end is the group's
// modules. Bar i of a character then starts at the odd sum at i and the even
// one at i - 1 (0 before bar 0), and ends at the two sums at i, each below
// 32. Bits 30..36 and 37..43 hold the elements' widths weighed for the left
// and for the right character, mod 89. 53,608 combinations of 6 bytes.
constexpr std::size_t kLaneBits = 5;
constexpr std::uint64_t kLaneMask = (1u << kLaneBits) - 1;
constexpr std::size_t kStoredLanes = 6;
constexpr std::uint64_t kStoredLaneBits = (std::uint64_t{1} << (kLaneBits * kStoredLanes)) - 1;
constexpr std::size_t kLeftWeighed = 30;
constexpr std::size_t kRightWeighed = 37;
constexpr std::uint64_t kWeighedMask = 0x7F;
constexpr std::size_t kEntryBytes = 6;

// The widths listed first, less 1 in 3 bits each, the first lowest: the
// listing alone stays within the compiler's budget for one evaluation, and
// the words are made from it in another.
using PackedWidths = std::array<std::uint8_t, 3>;

constexpr PackedWidths PackWidths(const std::array<std::uint8_t, 7>& w) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 7; ++i) bits |= static_cast<std::uint32_t>(w[i] - 1) << (3 * i);
    return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
            static_cast<std::uint8_t>(bits >> 16)};
}

template <bool Odd>
constexpr std::uint64_t CombinationWord(const PackedWidths& packed) {
    const std::uint32_t widths = packed[0] | static_cast<std::uint32_t>(packed[1]) << 8 |
                                 static_cast<std::uint32_t>(packed[2]) << 16;
    std::uint64_t word = 0;
    std::uint32_t modules = 0;
    std::uint32_t left = 0;
    std::uint32_t right = 0;
    for (std::size_t i = 0; i < 7; ++i) {
        const std::uint32_t w = (widths >> (3 * i) & 7) + 1;
        modules += w;
        if (i < kStoredLanes) word |= std::uint64_t{modules} << (kLaneBits * i);
        const std::size_t element = 2 * i + (Odd ? 0 : 1);
        left += kCheckWeights[element] * w;
        right += kCheckWeights[kElements + element] * w;
    }
    return word | std::uint64_t{left % 89} << kLeftWeighed | std::uint64_t{right % 89} << kRightWeighed;
}

// A listing's words, each in its 6 bytes, the lowest first; each listing in
// an evaluation of its own.
using CombinationEntry = std::array<std::uint8_t, kEntryBytes>;
template <bool Odd, const auto& Listing>
inline constexpr auto kCombinationWords = [] {
    std::array<CombinationEntry, Listing.size()> entries{};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::uint64_t word = CombinationWord<Odd>(Listing[i]);
        for (std::size_t b = 0; b < kEntryBytes; ++b) entries[i][b] = static_cast<std::uint8_t>(word >> (8 * b));
    }
    return entries;
}();

template <std::size_t G>
constexpr const auto& OddTable() {
    return kCombinationWords<true, kDataBarWidthTable<7, OddSet(kGroups[G]), &PackWidths>>;
}
template <std::size_t G>
constexpr const auto& EvenTable() {
    return kCombinationWords<false, kDataBarWidthTable<7, EvenSet(kGroups[G]), &PackWidths>>;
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
constexpr std::array<CombinationEntry, kWidthTableSize> WidthTable(std::index_sequence<G...>) {
    std::array<CombinationEntry, kWidthTableSize> table{};
    std::size_t n = 0;
    const auto append = [&](const auto& part) {
        for (const CombinationEntry& e : part) table[n++] = e;
    };
    ((append(OddTable<G>()), append(EvenTable<G>())), ...);
    return table;
}
constexpr auto kWidthTable = WidthTable(std::make_index_sequence<kGroups.size()>());
// An entry read as its low 4 bytes and its high 2, each straight into a
// register.
static_assert(std::endian::native == std::endian::little, "an entry's bytes are read lowest first");
std::uint64_t EntryWord(const CombinationEntry& entry) {
    std::uint32_t low = 0;
    std::uint16_t high = 0;
    std::memcpy(&low, entry.data(), sizeof low);
    std::memcpy(&high, entry.data() + sizeof low, sizeof high);
    return low | std::uint64_t{high} << 32;
}
// Anchors: the lowest odd combination of group 1, (1,1,1,1,1,6,6), ends its
// spaces at 1, 2, 3, 4, 5 and 11; the highest even one of group 7,
// (8,6,1,1,1,1,1), its bars at 8, 14, 15, 16, 17 and 18.
constexpr std::uint64_t Lanes(const std::array<std::uint64_t, kStoredLanes>& v) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < v.size(); ++i) word |= v[i] << (kLaneBits * i);
    return word;
}
constexpr std::uint64_t LanesOf(const CombinationEntry& e) {
    std::uint64_t word = 0;
    for (std::size_t b = 0; b < kEntryBytes; ++b) word |= std::uint64_t{e[b]} << (8 * b);
    return word & kStoredLaneBits;
}
static_assert(LanesOf(kWidthTable[0]) == Lanes({1, 2, 3, 4, 5, 11}));
static_assert(LanesOf(kWidthTable[kWidthTableSize - 1]) == Lanes({8, 14, 15, 16, 17, 18}));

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
// at most 2^15 (the most, 16,632, is below it) and every quotient's dividend
// below 2^21, m = ceil(2^36 / d) gives floor(n / d) as n x m >> 36, one shift
// for every group.
constexpr std::uint32_t kReciprocalShift = 21 + 15;
constexpr auto kReciprocals = [] {
    std::array<std::uint64_t, kGroups.size()> r{};
    for (std::size_t g = 0; g < kGroups.size(); ++g) {
        const std::uint64_t d = kGroups[g].evenCombinations;
        r[g] = ((std::uint64_t{1} << kReciprocalShift) + d - 1) / d;
    }
    return r;
}();
static_assert(kCharacterValues <= 1u << 21 && kGroups[6].evenCombinations <= 1u << 15);
static_assert((637000ull - 1) * kReciprocals[1] >> kReciprocalShift == 636999 / 728 &&
              (2013571ull - 1996939 - 1) * kReciprocals[6] >> kReciprocalShift == (2013571 - 1996939 - 1) / 16632);

// A data character's modules (26, a space first, the leftmost the highest
// bit), and its widths weighed for its place in the check sum, mod 89.
struct Character {
    std::uint32_t modules;
    std::uint32_t weighted;
};

// Modules n to the character's end dark, the rest light: a bar from module s
// up to module e is kDarkFrom[s] - kDarkFrom[e].
constexpr auto kDarkFrom = [] {
    std::array<std::uint32_t, kCharacterModules + 1> bits{};
    for (std::size_t n = 0; n < bits.size(); ++n) bits[n] = (std::uint32_t{1} << (kCharacterModules - n)) - 1;
    return bits;
}();
static_assert(kDarkFrom[0] == (1u << 26) - 1 && kDarkFrom[25] == 1 && kDarkFrom[26] == 0);

// The group of a value: the count of groups after the first that it reaches,
// each compared apart from the others.
template <std::size_t... I>
constexpr std::size_t GroupOf(std::uint32_t value, std::index_sequence<I...>) {
    return ((value >= kGroups[I + 1].first ? std::size_t{1} : 0) + ...);
}

// The bars of a character from where each starts and ends, all seven looked
// up apart from each other.
template <std::size_t... I>
constexpr std::uint32_t BarsOf(std::uint64_t starts, std::uint64_t ends, std::index_sequence<I...>) {
    return (kDarkFrom[starts >> (kLaneBits * I) & kLaneMask] + ...) -
           (kDarkFrom[ends >> (kLaneBits * I) & kLaneMask] + ...);
}

// The left character's weights sit in its combinations' bits 30..36, the
// right one's in bits 37..43. Inlined, so that the two characters are worked
// out side by side.
[[gnu::always_inline]] inline Character DataCharacter(std::uint32_t value, std::size_t weighedAt) {
    const std::size_t g = GroupOf(value, std::make_index_sequence<kGroups.size() - 1>());
    const CharacterGroup& group = kGroups[g];
    const std::uint32_t rest = value - group.first;
    const auto oddValue = static_cast<std::uint32_t>(rest * kReciprocals[g] >> kReciprocalShift);
    const std::uint32_t evenValue = rest - oddValue * group.evenCombinations;
    const std::uint64_t odd = EntryWord(kWidthTable[kOffsets[g].odd + oddValue]);
    const std::uint64_t even = EntryWord(kWidthTable[kOffsets[g].even + evenValue]);
    // Where every bar starts and ends, in lanes at once: no bar waits on the
    // one before it. The seventh lanes are the group's modules.
    constexpr std::size_t kLastLane = kLaneBits * kStoredLanes;
    const std::uint64_t spaces = (odd & kStoredLaneBits) | std::uint64_t{group.oddModules} << kLastLane;
    const std::uint64_t bars = (even & kStoredLaneBits) | std::uint64_t{group.evenModules} << kLastLane;
    const std::uint32_t bits = BarsOf(spaces + (bars << kLaneBits), spaces + bars, std::make_index_sequence<7>());
    const auto weighted =
        static_cast<std::uint32_t>((odd >> weighedAt & kWeighedMask) + (even >> weighedAt & kWeighedMask));
    return {bits, weighted};
}

// The check character's modules by the sum of the two characters' weighed
// widths, each pair of combinations' share below 2 x 89.
constexpr auto kCheckBitsOfSum = [] {
    std::array<std::uint32_t, 4 * 88 + 1> bits{};
    for (std::size_t sum = 0; sum < bits.size(); ++sum) bits[sum] = kCheckBits[sum % 89];
    return bits;
}();
static_assert(kCheckBitsOfSum[89] == kCheckBits[0] && kCheckBitsOfSum[4 * 88] == kCheckBits[85]);

}  // namespace

constexpr std::size_t kFirstModules = 2 + 26 + 18;

bool DataBarLimitedRowBitsOfValue(std::uint64_t value, DataBarRowBits& row) {
    if (value > kHighestValue) {
        row = {};
        return false;
    }
    const Character left = DataCharacter(static_cast<std::uint32_t>(value / kCharacterValues), kLeftWeighed);
    const Character right = DataCharacter(static_cast<std::uint32_t>(value % kCharacterValues), kRightWeighed);
    const std::uint32_t check = kCheckBitsOfSum[left.weighted + right.weighted];
    // Guard (a space, a bar), left character, check character; right
    // character, guard, the trailing light modules: 46 modules and 33, of
    // which the first 2 of the right character join the first run.
    const std::uint64_t first = (std::uint64_t{0b01} << 26 | left.modules) << 18 | check;
    const std::uint64_t second = (std::uint64_t{right.modules} << 2 | 0b01) << kTrailingLight;
    constexpr std::size_t kSecondModules = kDataBarLimitedWidth - kFirstModules;
    constexpr std::size_t kMoved = kDataBarRunModules - kFirstModules;
    row.runs = {first << kMoved | second >> (kSecondModules - kMoved),
                second & ((std::uint64_t{1} << (kSecondModules - kMoved)) - 1)};
    row.modules = {kDataBarRunModules, kSecondModules - kMoved};
    return true;
}

bool DataBarLimitedRowBits(const std::array<std::uint8_t, 13>& digits, DataBarRowBits& row) {
    row = {};
    std::uint64_t value = 0;
    for (const std::uint8_t d : digits) {
        if (d > 9) return false;
        value = value * 10 + d;
    }
    return DataBarLimitedRowBitsOfValue(value, row);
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
