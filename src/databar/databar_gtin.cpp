// GS1 DataBar's GTIN forms: the 13 digits as one number, split into a left
// and a right pair of data characters around two finder patterns that carry
// the mod-79 check. The stacked forms cut the row after the left pair.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <utility>

#include "databar/databar.h"
#include "databar/databar_limited.h"
#include "databar/databar_row_bits.h"
#include "databar/databar_width_list.h"

namespace {

constexpr std::size_t kMaxTextBytes = 255;            // a longer text is refused, unread past these
constexpr std::size_t kGtinDigits = 13;               // the GTIN less its check digit
constexpr std::uint64_t kGtinValues = 10000000000000;  // 10^13, the values of 13 digits
constexpr std::uint32_t kPairValues = 4537077;        // the values a pair of data characters takes
constexpr std::uint32_t kInsideValues = 1597;         // the values an inside character takes
constexpr std::size_t kCharacterElements = 8;         // 4 odd and 4 even, alternating
constexpr std::size_t kFinderElements = 5;

// The data characters' groups by value: the first value of the group, the
// modules and widest element of the odd and of the even elements, and the
// count of combinations that splits the value between them (an outside
// character's value is odd value x even combinations + even value, an inside
// character's even value x odd combinations + odd value).
struct CharacterGroup {
    std::uint16_t first;
    std::uint8_t oddModules, evenModules, oddWidest, evenWidest;
    std::uint8_t combinations;
};
// clang-format off
constexpr std::array<CharacterGroup, 5> kOutsideGroups = {{
    {0,    12, 4,  8, 1, 1},
    {161,  10, 6,  6, 3, 10},
    {961,  8,  8,  4, 5, 34},
    {2015, 6,  10, 3, 6, 70},
    {2715, 4,  12, 1, 8, 126},
}};
constexpr std::array<CharacterGroup, 4> kInsideGroups = {{
    {0,    5,  10, 2, 7, 4},
    {336,  7,  8,  4, 5, 20},
    {1036, 9,  6,  6, 3, 48},
    {1516, 11, 4,  8, 1, 81},
}};
// clang-format on
static_assert(kOutsideGroups[1].first + 80 * kOutsideGroups[1].combinations == kOutsideGroups[2].first);
static_assert(kOutsideGroups[4].first + 1 * kOutsideGroups[4].combinations == 2841);
static_assert(kInsideGroups[0].first + 84 * kInsideGroups[0].combinations == kInsideGroups[1].first);
static_assert(kInsideGroups[3].first + 1 * kInsideGroups[3].combinations == kInsideValues);

// The nine finder patterns by value, their elements left to right as the
// left finder prints them; the right finder prints them reversed.
// clang-format off
constexpr std::uint8_t kFinders[9][kFinderElements] = {
    {3, 8, 2, 1, 1}, {3, 5, 5, 1, 1}, {3, 3, 7, 1, 1}, {3, 1, 9, 1, 1}, {2, 7, 4, 1, 1},
    {2, 5, 6, 1, 1}, {2, 3, 8, 1, 1}, {1, 5, 7, 1, 1}, {1, 3, 9, 1, 1},
};
// clang-format on
static_assert(kFinders[0][1] == 8 && kFinders[4][0] == 2 && kFinders[8][2] == 9);

// The check sum's weights, 3^k mod 79 for the elements of data characters 1
// to 4 in turn, each character's elements in its own order (characters 2 and
// 3 print reversed).
constexpr std::array<std::array<std::uint8_t, kCharacterElements>, 4> kCheckWeights = [] {
    std::array<std::array<std::uint8_t, kCharacterElements>, 4> w{};
    std::uint32_t power = 1;
    for (auto& character : w) {
        for (std::uint8_t& weight : character) {
            weight = static_cast<std::uint8_t>(power);
            power = power * 3 % 79;
        }
    }
    return w;
}();
static_assert(kCheckWeights[0][4] == 2 && kCheckWeights[1][0] == 4 && kCheckWeights[2][7] == 74 &&
              kCheckWeights[3][7] == 59);

// Row layout: guard, character 1, left finder, character 2 reversed (the left
// half); character 4, right finder reversed, character 3 reversed, guard (the
// right half). The stacked forms put the halves one over the other, each
// with a guard added where the row is cut.
constexpr std::size_t kHalfModules = 48;
constexpr std::size_t kStackedModules = kHalfModules + 2;
static_assert(kStackedModules == kDataBarStackedGtinWidth);
constexpr std::size_t kTopFinderColumn = 2 + 16;
constexpr std::size_t kBottomFinderColumn = 2 + 15;
constexpr std::size_t kFinderModules = 15;
constexpr std::size_t kSeparatorMargin = 4;  // light modules at each end of a separator row

// The row as bits, its leftmost module the highest bit of each half.
struct Row {
    std::uint64_t left;
    std::uint64_t right;
    std::uint8_t leftFinder, rightFinder;  // the finders' values
};

// A character's 8 widths as one word, element i in bits 4i..4i+3: the odd
// elements' table entries fill the even nibbles, the even elements' the odd
// ones, so that a character is one entry of each or'ed together.
constexpr std::uint32_t PackOdd(const std::array<std::uint8_t, 4>& w) {
    return w[0] | static_cast<std::uint32_t>(w[1]) << 8 | static_cast<std::uint32_t>(w[2]) << 16 |
           static_cast<std::uint32_t>(w[3]) << 24;
}
constexpr std::uint32_t PackEven(const std::array<std::uint8_t, 4>& w) { return PackOdd(w) << 4; }

template <bool Outside>
constexpr const auto& GroupsOf() {
    if constexpr (Outside) {
        return kOutsideGroups;
    } else {
        return kInsideGroups;
    }
}

// Writes every value's word of group G: its odd elements' combination and
// its even elements' (an outside character's odd elements may all be wider
// than 1 and its even ones have one of width 1; an inside character's the
// other way round). Each group's odd combinations times its even ones reach
// the next group's first value; two inside groups use only the lowest of
// their odd combinations (48 of the 52 of 9 modules, 81 of the 100 of 11).
template <bool Outside, std::size_t G, std::size_t Values>
constexpr void FillGroupWords(std::array<std::uint32_t, Values>& words) {
    constexpr auto& groups = GroupsOf<Outside>();
    constexpr CharacterGroup g = groups[G];
    constexpr std::uint32_t next = G + 1 < groups.size() ? groups[G + 1].first : Values;
    constexpr auto& odd = kDataBarWidthTable<4, DataBarWidthSet{g.oddModules, g.oddWidest, Outside}, &PackOdd>;
    constexpr auto& even = kDataBarWidthTable<4, DataBarWidthSet{g.evenModules, g.evenWidest, !Outside}, &PackEven>;
    constexpr std::size_t split = Outside ? even.size() : odd.size();
    constexpr std::size_t other = Outside ? odd.size() : even.size();
    static_assert(split >= g.combinations && g.first + other * g.combinations == next);
    for (std::uint32_t rest = 0; rest < next - g.first; ++rest) {
        const std::uint32_t oddValue = Outside ? rest / g.combinations : rest % g.combinations;
        const std::uint32_t evenValue = Outside ? rest % g.combinations : rest / g.combinations;
        words[g.first + rest] = odd[oddValue] | even[evenValue];
    }
}

// Every outside (16 modules) or inside (15) character's 8 element widths by
// value, as words.
template <bool Outside, std::size_t Values, std::size_t... G>
constexpr std::array<std::uint32_t, Values> CharacterWords(std::index_sequence<G...>) {
    std::array<std::uint32_t, Values> words{};
    (FillGroupWords<Outside, G>(words), ...);
    return words;
}
constexpr auto kOutsideWords = CharacterWords<true, 2841>(std::make_index_sequence<kOutsideGroups.size()>());
constexpr auto kInsideWords = CharacterWords<false, kInsideValues>(std::make_index_sequence<kInsideGroups.size()>());
// Anchors: the first outside character, odd (1,1,2,8) and even (1,1,1,1);
// the first inside one, odd (1,1,1,2) and even (1,1,1,7).
static_assert(kOutsideWords[0] == 0x18121111 && kInsideWords[0] == 0x72111111);

// The sum of a character's widths, each times its weight.
constexpr std::uint32_t WeightedWidths(std::uint32_t word, const std::array<std::uint8_t, kCharacterElements>& w) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < kCharacterElements; ++i) sum += w[i] * (word >> (4 * i) & 15);
    return sum;
}

// n modules of bits read right to left.
constexpr std::uint32_t Reversed(std::uint32_t bits, std::size_t n) {
    std::uint32_t reversed = 0;
    for (std::size_t m = 0; m < n; ++m) reversed = reversed << 1 | (bits >> m & 1);
    return reversed;
}

// A character value's modules, its first element a space, the leftmost
// module the highest bit; the same right to left; and its widths weighed
// for each of its two places (characters 1 and 3, or 2 and 4), mod 79.
struct CharacterEntry {
    std::uint16_t modules;
    std::uint16_t reversed;
    std::array<std::uint8_t, 2> weighted;
};

template <std::size_t Values>
constexpr std::array<CharacterEntry, Values> CharacterEntries(const std::array<std::uint32_t, Values>& words,
                                                              std::size_t modules, std::size_t firstPlace) {
    std::array<CharacterEntry, Values> entries{};
    for (std::size_t v = 0; v < Values; ++v) {
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < kCharacterElements; ++i) {
            bits = AppendElement(bits, words[v] >> (4 * i) & 15, i % 2 == 1);
        }
        entries[v].modules = static_cast<std::uint16_t>(bits);
        entries[v].reversed = static_cast<std::uint16_t>(Reversed(static_cast<std::uint32_t>(bits), modules));
        for (std::size_t p = 0; p < 2; ++p) {
            const std::uint32_t sum = WeightedWidths(words[v], kCheckWeights[firstPlace + 2 * p]);
            entries[v].weighted[p] = static_cast<std::uint8_t>(sum % 79);
        }
    }
    return entries;
}
constexpr auto kOutsideEntries = CharacterEntries(kOutsideWords, 16, 0);
constexpr auto kInsideEntries = CharacterEntries(kInsideWords, 15, 1);
// Anchors: outside value 0, widths 1 1 1 1 2 1 8 1; inside value 0, widths 1 1 1 1 1 1 2 7.
static_assert(kOutsideEntries[0].modules == 0b0'1'0'1'00'1'00000000'1);
static_assert(kInsideEntries[0].modules == 0b0'1'0'1'0'1'00'1111111);

// The finders' modules, the left finder's (a space first) and the right
// finder's, reversed and a bar first.
constexpr auto kFinderBits = [] {
    std::array<std::array<std::uint16_t, 2>, 9> bits{};
    for (std::size_t f = 0; f < 9; ++f) {
        std::uint64_t b = 0;
        for (std::size_t i = 0; i < kFinderElements; ++i) b = AppendElement(b, kFinders[f][i], i % 2 == 1);
        bits[f][0] = static_cast<std::uint16_t>(b);
        bits[f][1] = static_cast<std::uint16_t>(~Reversed(static_cast<std::uint32_t>(b), kFinderModules) & 0x7FFF);
    }
    return bits;
}();
static_assert(kFinderBits[0][0] == 0b000111111110010 && kFinderBits[0][1] == 0b101100000000111);

// A division by kInsideValues as a multiplication: with 1597 at most 2^11
// and every dividend, a pair's value, below 2^23, m = ceil(2^34 / 1597) gives
// floor(n / 1597) as n x m >> 34.
constexpr std::uint64_t kInsideReciprocal = ((std::uint64_t{1} << 34) + kInsideValues - 1) / kInsideValues;
constexpr std::uint32_t OutsideValueOf(std::uint32_t pair) {
    return static_cast<std::uint32_t>(pair * kInsideReciprocal >> 34);
}
static_assert(kPairValues <= 1u << 23 && OutsideValueOf(kPairValues - 1) == (kPairValues - 1) / kInsideValues &&
              OutsideValueOf(kInsideValues - 1) == 0 && OutsideValueOf(kInsideValues) == 1);

// The finders by the sum of the four characters' weighed widths (each below
// 79): the check is the sum mod 79, whose values 8 and 72 have no pair of
// finders and are skipped; the left finder is the check / 9, the right one
// the check mod 9, each with its modules.
struct FinderPair {
    std::uint16_t leftBits, rightBits;
    std::uint8_t left, right;
};
constexpr auto kFindersOfSum = [] {
    std::array<FinderPair, 4 * 78 + 1> finders{};
    for (std::size_t sum = 0; sum < finders.size(); ++sum) {
        std::size_t check = sum % 79;
        if (check >= 8) ++check;
        if (check >= 72) ++check;
        finders[sum] = {kFinderBits[check / 9][0], kFinderBits[check % 9][1], static_cast<std::uint8_t>(check / 9),
                        static_cast<std::uint8_t>(check % 9)};
    }
    return finders;
}();
static_assert(kFindersOfSum[7].right == 7 && kFindersOfSum[8].right == 0 && kFindersOfSum[8].left == 1 &&
              kFindersOfSum[78].left == 8 && kFindersOfSum[78].right == 8 && kFindersOfSum[79].left == 0);

// The row of the 13 digits' value: the data characters, the check and its
// finders. A space-first character printed reversed or bar first is its
// modules' complement. Inlined, so that the row stays in registers.
[[gnu::always_inline]] inline Row RowBits(std::uint64_t value) {
    const auto left = static_cast<std::uint32_t>(value / kPairValues);
    const auto right = static_cast<std::uint32_t>(value % kPairValues);
    const std::uint32_t outsideLeft = OutsideValueOf(left);
    const std::uint32_t outsideRight = OutsideValueOf(right);
    const CharacterEntry& c1 = kOutsideEntries[outsideLeft];
    const CharacterEntry& c2 = kInsideEntries[left - outsideLeft * kInsideValues];
    const CharacterEntry& c3 = kOutsideEntries[outsideRight];
    const CharacterEntry& c4 = kInsideEntries[right - outsideRight * kInsideValues];
    const FinderPair& finders = kFindersOfSum[c1.weighted[0] + c2.weighted[0] + c3.weighted[1] + c4.weighted[1]];
    Row row{};
    row.left = std::uint64_t{0b01} << 46 | std::uint64_t{c1.modules} << 30 | std::uint64_t{finders.leftBits} << 15 |
               c2.reversed;
    row.right = std::uint64_t{~c4.modules & 0x7FFFu} << 33 | std::uint64_t{finders.rightBits} << 18 |
                std::uint64_t{~c3.reversed & 0xFFFFu} << 2 | 0b01;
    row.leftFinder = finders.left;
    row.rightFinder = finders.right;
    return row;
}

// The upper and lower rows of a stacked form: the left half and a guard (a
// bar, a space), a guard (a bar, a space) and the right half.
constexpr std::uint64_t UpperRow(const Row& row) { return row.left << 2 | 0b10; }
constexpr std::uint64_t LowerRow(const Row& row) { return std::uint64_t{0b10} << kHalfModules | row.right; }

constexpr bool ModuleOf(std::uint64_t rowBits, std::size_t x) { return (rowBits >> (kStackedModules - 1 - x)) & 1; }
constexpr std::uint64_t BitOf(std::size_t x) { return std::uint64_t{1} << (kStackedModules - 1 - x); }

constexpr std::uint64_t kStackedRowMask = (std::uint64_t{1} << kStackedModules) - 1;
// A separator's modules within its margins.
constexpr std::uint64_t kSeparatorInner = kStackedRowMask >> (2 * kSeparatorMargin) << kSeparatorMargin;
// Dark on every odd module.
constexpr std::uint64_t kAlternating = [] {
    std::uint64_t bits = 0;
    for (std::size_t x = 1; x < kStackedModules; x += 2) bits |= BitOf(x);
    return bits;
}();

// Stacked's separator: dark where the rows above and below are both light,
// light where both are dark, and where they differ the opposite of the
// module to its left, so that no run in it is long. The rule runs from the
// second module, the first light, and the margins are made light after it.
// Over a run where the rows differ the separator is the alternating pattern
// flipped or not, as at the module before the run; that flip is known where
// the rows agree (and at the first module) and is spread rightwards over
// each run in doubling steps.
constexpr std::uint64_t StackedSeparator(std::uint64_t upper, std::uint64_t lower) {
    std::uint64_t known = (~(upper ^ lower) & kStackedRowMask) | BitOf(0);
    std::uint64_t flip = (~upper ^ kAlternating) & known & ~BitOf(0);
    for (std::size_t step = 1; step < kStackedModules; step *= 2) {
        flip |= (flip >> step) & ~known;
        known |= known >> step;
    }
    return (kAlternating ^ flip) & kSeparatorInner;
}

// Stacked Omnidirectional's separator beside a row: the row's complement
// within the margins, except beside the finder, where each run of its light
// modules faces alternating dark and light modules, a dark one first. The
// finder's part depends on the finder alone: a table by value.
constexpr std::uint16_t FinderSeparator(std::uint16_t finder) {
    std::uint16_t separator = 0;
    bool next = true;
    for (std::size_t m = 0; m < kFinderModules; ++m) {
        const bool dark = (finder >> (kFinderModules - 1 - m)) & 1;
        separator = static_cast<std::uint16_t>(separator << 1 | (!dark && next));
        next = dark || !next;
    }
    return separator;
}
// The upper row's by its left finder, the lower row's by its right finder.
// The lower finder of value 3 (bar 1, space 1, bar 9, space 1, bar 3 as
// printed) has its dark module beside the narrow space moved to the right,
// over the 3-module bar's first module.
constexpr auto kFinderSeparators = [] {
    std::array<std::array<std::uint16_t, 2>, 9> bits{};
    for (std::size_t f = 0; f < 9; ++f) {
        bits[f][0] = FinderSeparator(kFinderBits[f][0]);
        bits[f][1] = FinderSeparator(kFinderBits[f][1]);
    }
    constexpr std::size_t narrowSpace = 1 + 1 + 9;
    bits[3][1] = static_cast<std::uint16_t>((bits[3][1] & ~(1u << (kFinderModules - 1 - narrowSpace))) |
                                            1u << (kFinderModules - 2 - narrowSpace));
    return bits;
}();
static_assert(kFinderSeparators[4][0] == 0b10'0000000'1010'0'1 && kFinderSeparators[3][1] == 0b0'1'000000000'0'100);

constexpr std::uint64_t RowSeparator(std::uint64_t rowBits, std::size_t finderColumn, std::uint16_t finderPart) {
    const std::size_t shift = kStackedModules - finderColumn - kFinderModules;
    const std::uint64_t finderMask = std::uint64_t{0x7FFF} << shift;
    return (~rowBits & kSeparatorInner & ~finderMask) | std::uint64_t{finderPart} << shift;
}

// The separators' middle row: dark and light modules alternating, light at the margins.
constexpr std::uint64_t kCheckeredRow = kAlternating & kSeparatorInner & ~BitOf(kSeparatorMargin);

void StackedRows(const Row& row, DataBarStackedRowBits& rows) {
    rows.rows[0] = UpperRow(row);
    rows.rows[2] = LowerRow(row);
    rows.rows[1] = StackedSeparator(rows.rows[0], rows.rows[2]);
    rows.heights = {kDataBarStackedTopHeight, 1, kDataBarStackedBottomHeight};
    rows.count = 3;
}

void StackedOmniRows(const Row& row, DataBarStackedRowBits& rows) {
    rows.rows = {UpperRow(row), RowSeparator(UpperRow(row), kTopFinderColumn, kFinderSeparators[row.leftFinder][0]),
                 kCheckeredRow, RowSeparator(LowerRow(row), kBottomFinderColumn, kFinderSeparators[row.rightFinder][1]),
                 LowerRow(row)};
    rows.heights = {kDataBarStackedOmniHeight, 1, 1, 1, kDataBarStackedOmniHeight};
    rows.count = 5;
}

std::optional<std::uint64_t> ValueOf(const std::array<std::uint8_t, 13>& digits) {
    std::uint64_t value = 0;
    for (const std::uint8_t d : digits) {
        if (d > 9) return std::nullopt;
        value = value * 10 + d;
    }
    return value;
}

}  // namespace

bool DataBarGtinValue(const char* text, std::uint64_t& value) {
    // Every byte read stands below kMaxTextBytes: a blank or a digit there is
    // a text too long. An optional "(01)" first, blanks before and within it
    // skipped, then digits and blanks to the NUL.
    value = 0;
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (text[i] == ' ') {
            if (++i == kMaxTextBytes) return false;
        }
        return true;
    };
    if (!skipBlanks()) return false;
    if (text[i] == '(') {
        for (const char c : {'0', '1', ')'}) {
            ++i;
            if (!skipBlanks() || text[i] != c) return false;
        }
        ++i;
    }
    // Fewer than 13 digits read as a number are the same number with zeros
    // on the left; a 14th, the check digit, is the encoder's own. The digits
    // up to the first other byte first, in a loop that tests nothing else.
    std::uint64_t v = 0;
    std::size_t n = 0;
    const std::size_t run = kMaxTextBytes - i < kGtinDigits ? kMaxTextBytes - i : kGtinDigits;  // i below 255
    for (std::uint8_t d = 0; n < run && (d = static_cast<std::uint8_t>(text[i] - '0')) <= 9; ++n, ++i) {
        v = v * 10 + d;
    }
    for (;; ++i) {
        const char c = text[i];
        const auto d = static_cast<std::uint8_t>(c - '0');
        if (c == '\0') break;
        if (i >= kMaxTextBytes) return false;
        if (d <= 9) {
            if (n == kGtinDigits + 1) return false;
            v = n < kGtinDigits ? v * 10 + d : v;
            ++n;
        } else if (c != ' ') {
            return false;
        }
    }
    if (n == 0) return false;
    value = v;
    return true;
}

bool DataBarGtinDigits(const char* text, std::array<std::uint8_t, 13>& digits) {
    std::uint64_t value = 0;
    if (!DataBarGtinValue(text, value)) return false;
    for (std::size_t i = digits.size(); i-- > 0; value /= 10) digits[i] = static_cast<std::uint8_t>(value % 10);
    return true;
}

bool DataBarGtinRowBitsOfValue(std::uint64_t value, DataBarForm form, DataBarRowBits& row) {
    if (form == DataBarForm::Limited) return DataBarLimitedRowBitsOfValue(value, row);
    if (value >= kGtinValues || (form != DataBarForm::Omni && form != DataBarForm::Truncated)) {
        row = {};
        return false;
    }
    const Row bits = RowBits(value);
    row.runs = {bits.left, bits.right};
    row.modules = {kHalfModules, kHalfModules};
    return true;
}

bool DataBarGtinRowBits(const std::array<std::uint8_t, 13>& digits, DataBarForm form, DataBarRowBits& row) {
    row = {};
    const std::optional<std::uint64_t> value = ValueOf(digits);
    return value && DataBarGtinRowBitsOfValue(*value, form, row);
}

bool DataBarGtinStackedRowBits(std::uint64_t value, DataBarForm form, DataBarStackedRowBits& rows) {
    rows = {};
    if (value >= kGtinValues || (form != DataBarForm::Stacked && form != DataBarForm::StackedOmni)) return false;
    const Row row = RowBits(value);
    if (form == DataBarForm::Stacked) {
        StackedRows(row, rows);
    } else {
        StackedOmniRows(row, rows);
    }
    return true;
}

bool EncodeDataBarGtinRows(const std::array<std::uint8_t, 13>& digits, DataBarForm form, ModuleMatrix& rows,
                           DataBarStackedRows& heights) {
    rows.width = rows.height = 0;
    heights.count = 0;
    const std::optional<std::uint64_t> value = ValueOf(digits);
    DataBarStackedRowBits bits;
    if (!value || !DataBarGtinStackedRowBits(*value, form, bits)) return false;
    // Every row is written top to bottom, so the matrix is sized without
    // being cleared, and the modules WriteModules writes past a row's end
    // land on the next row before it is written.
    static_assert(5 * kStackedModules + 7 <= kMatrixCapacity);
    rows.width = kStackedModules;
    rows.height = bits.count;
    for (std::size_t i = 0; i < bits.count; ++i) {
        WriteModules(bits.rows[i], kStackedModules, rows.cells.data() + i * kStackedModules);
        heights.heights[i] = bits.heights[i];
    }
    heights.count = bits.count;
    return true;
}

void ExpandDataBarRows(const DataBarStackedRows& heights, ModuleMatrix& symbol) {
    std::size_t total = 0;
    for (std::size_t i = 0; i < heights.count; ++i) total += heights.heights[i];
    if (total > kMatrixMaxHeight || total * symbol.width > kMatrixCapacity) return;
    // From the last row up: a row's module rows start at or below the row
    // itself, over rows already written out.
    const std::size_t width = symbol.width;
    std::size_t end = total;
    for (std::size_t i = heights.count; i-- > 0;) {
        const std::size_t start = end - heights.heights[i];
        for (std::size_t y = end; y-- > start;) {
            std::memmove(symbol.cells.data() + y * width, symbol.cells.data() + i * width, width);
        }
        end = start;
    }
    symbol.height = total;
}

bool EncodeDataBarGtin(const std::array<std::uint8_t, 13>& digits, DataBarForm form, ModuleMatrix& symbol) {
    symbol.width = symbol.height = 0;
    if (form == DataBarForm::Limited) return EncodeDataBarLimited(digits, symbol);
    if (form == DataBarForm::Stacked || form == DataBarForm::StackedOmni) {
        DataBarStackedRows heights;
        if (!EncodeDataBarGtinRows(digits, form, symbol, heights)) return false;
        ExpandDataBarRows(heights, symbol);
        return true;
    }
    if (form != DataBarForm::Omni && form != DataBarForm::Truncated) return false;
    const std::optional<std::uint64_t> value = ValueOf(digits);
    if (!value) return false;
    const Row row = RowBits(*value);
    symbol.width = 2 * kHalfModules;
    symbol.height = 1;
    WriteModules(row.left, kHalfModules, symbol.cells.data());
    WriteModules(row.right, kHalfModules, symbol.cells.data() + kHalfModules);
    return true;
}
