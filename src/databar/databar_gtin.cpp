// GS1 DataBar's GTIN forms: the 13 digits as one number, split into a left
// and a right pair of data characters around two finder patterns that carry
// the mod-79 check. The stacked forms cut the row after the left pair.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "databar/databar.h"
#include "databar/databar_limited.h"
#include "databar/databar_widths.h"

namespace {

constexpr std::size_t kMaxTextBytes = 255;        // a longer text is refused unread
constexpr std::uint32_t kPairValues = 4537077;    // the values a pair of data characters takes
constexpr std::uint32_t kInsideValues = 1597;     // the values an inside character takes
constexpr std::size_t kCharacterElements = 8;     // 4 odd and 4 even, alternating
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
// pair); character 4, right finder reversed, character 3 reversed, guard.
constexpr std::size_t kLeftHalfElements = 2 + kCharacterElements + kFinderElements + kCharacterElements;
constexpr std::size_t kRowElements = 2 * kLeftHalfElements;
constexpr std::size_t kRowModules = 96;
constexpr std::size_t kStackedModules = 50;  // each row of a stacked form: a half with a guard added
constexpr std::size_t kTopFinderColumn = 2 + 16;
constexpr std::size_t kBottomFinderColumn = 2 + 15;
constexpr std::size_t kFinderModules = 15;
constexpr std::size_t kSeparatorMargin = 4;  // light modules at each end of a separator row

using Elements = std::array<std::uint8_t, kRowElements>;

struct Row {
    Elements elements;
    std::uint8_t rightFinder;  // the value of the right finder
};

template <std::size_t N>
std::size_t GroupOf(const std::array<CharacterGroup, N>& groups, std::uint32_t value) {
    std::size_t g = N - 1;
    while (value < groups[g].first) --g;
    return g;
}

// The 8 element widths of an outside (16 modules) or inside (15) character.
void DataCharacterWidths(std::uint32_t value, bool outside, std::span<std::uint8_t, kCharacterElements> widths) {
    const CharacterGroup& group = outside ? kOutsideGroups[GroupOf(kOutsideGroups, value)]
                                          : kInsideGroups[GroupOf(kInsideGroups, value)];
    const std::uint32_t rest = value - group.first;
    const std::uint32_t oddValue = outside ? rest / group.combinations : rest % group.combinations;
    const std::uint32_t evenValue = outside ? rest % group.combinations : rest / group.combinations;
    std::array<std::uint8_t, 4> odd{};
    std::array<std::uint8_t, 4> even{};
    DataBarElementWidths(oddValue, group.oddModules, group.oddWidest, outside, odd);
    DataBarElementWidths(evenValue, group.evenModules, group.evenWidest, !outside, even);
    for (std::size_t i = 0; i < 4; ++i) {
        widths[2 * i] = odd[i];
        widths[2 * i + 1] = even[i];
    }
}

// The 46 element widths of the whole row, a space first.
Row RowElements(std::uint64_t value) {
    const auto left = static_cast<std::uint32_t>(value / kPairValues);
    const auto right = static_cast<std::uint32_t>(value % kPairValues);
    const std::array<std::uint32_t, 4> values = {left / kInsideValues, left % kInsideValues, right / kInsideValues,
                                                 right % kInsideValues};
    std::array<std::array<std::uint8_t, kCharacterElements>, 4> chars{};
    std::uint32_t sum = 0;  // at most 32 x 78 x 9: no wrap
    for (std::size_t c = 0; c < 4; ++c) {
        DataCharacterWidths(values[c], c % 2 == 0, chars[c]);
        for (std::size_t i = 0; i < kCharacterElements; ++i) sum += kCheckWeights[c][i] * chars[c][i];
    }
    // Check values 8 and 72 have no pair of finders: the sum skips them.
    std::uint32_t check = sum % 79;
    if (check >= 8) ++check;
    if (check >= 72) ++check;
    const std::uint8_t* leftFinder = kFinders[check / 9];
    const std::uint8_t* rightFinder = kFinders[check % 9];

    Row row{};
    Elements& e = row.elements;
    row.rightFinder = static_cast<std::uint8_t>(check % 9);
    std::size_t n = 0;
    const auto put = [&](std::uint8_t w) { e[n++] = w; };
    put(1), put(1);
    for (std::size_t i = 0; i < kCharacterElements; ++i) put(chars[0][i]);
    for (std::size_t i = 0; i < kFinderElements; ++i) put(leftFinder[i]);
    for (std::size_t i = kCharacterElements; i-- > 0;) put(chars[1][i]);
    for (std::size_t i = 0; i < kCharacterElements; ++i) put(chars[3][i]);
    for (std::size_t i = kFinderElements; i-- > 0;) put(rightFinder[i]);
    for (std::size_t i = kCharacterElements; i-- > 0;) put(chars[2][i]);
    put(1), put(1);
    return row;
}

// Paints elements into row y from column 0, alternating from the given colour.
void PaintRow(std::span<const std::uint8_t> elements, bool firstDark, std::size_t y, ModuleMatrix& symbol) {
    std::size_t x = 0;
    bool dark = firstDark;
    for (const std::uint8_t w : elements) {
        for (std::size_t end = x + w; x < end; ++x) symbol.Set(x, y, dark);
        dark = !dark;
    }
}

void CopyRow(std::size_t from, std::size_t to, ModuleMatrix& symbol) {
    for (std::size_t x = 0; x < symbol.width; ++x) symbol.Set(x, to, symbol.Dark(x, from));
}

// The two halves as the rows of a stacked form, 50 modules each: the upper
// row is the left pair and a guard, the lower a guard and the right pair, so
// that each keeps the colours it has in the single row.
void PaintHalves(const Elements& e, std::size_t upper, std::size_t lower, ModuleMatrix& symbol) {
    std::array<std::uint8_t, kLeftHalfElements + 2> half{};
    for (std::size_t i = 0; i < kLeftHalfElements; ++i) half[i] = e[i];
    half[kLeftHalfElements] = half[kLeftHalfElements + 1] = 1;
    PaintRow(half, false, upper, symbol);
    half[0] = half[1] = 1;
    for (std::size_t i = 0; i < kLeftHalfElements; ++i) half[2 + i] = e[kLeftHalfElements + i];
    PaintRow(half, true, lower, symbol);
}

// Stacked's separator: dark where the rows above and below are both light,
// light where both are dark, and where they differ the opposite of the
// module to its left, so that no run in it is long. The rule runs from the
// second module, the first light, and the margins are made light after it.
void PaintStackedSeparator(std::size_t above, std::size_t y, std::size_t below, ModuleMatrix& symbol) {
    for (std::size_t x = 1; x < symbol.width - kSeparatorMargin; ++x) {
        const bool up = symbol.Dark(x, above);
        symbol.Set(x, y, up == symbol.Dark(x, below) ? !up : !symbol.Dark(x - 1, y));
    }
    for (std::size_t x = 0; x < kSeparatorMargin; ++x) symbol.Set(x, y, false);
}

// Stacked Omnidirectional's separator beside a row: the row's complement,
// except beside the finder, where each run of its light modules faces
// alternating dark and light modules, a dark one first.
void PaintRowSeparator(std::size_t row, std::size_t y, std::size_t finderColumn, ModuleMatrix& symbol) {
    for (std::size_t x = kSeparatorMargin; x < symbol.width - kSeparatorMargin; ++x) {
        symbol.Set(x, y, !symbol.Dark(x, row));
    }
    bool next = true;
    for (std::size_t x = finderColumn; x < finderColumn + kFinderModules; ++x) {
        if (symbol.Dark(x, row)) {
            next = true;
        } else {
            symbol.Set(x, y, next);
            next = !next;
        }
    }
}

// The separators' middle row: dark and light modules alternating, light at the margins.
void PaintCheckeredRow(std::size_t y, ModuleMatrix& symbol) {
    for (std::size_t x = kSeparatorMargin + 1; x < symbol.width - kSeparatorMargin; x += 2) symbol.Set(x, y, true);
}

void EncodeStacked(const Elements& e, ModuleMatrix& symbol) {
    constexpr std::size_t upper = 0;
    constexpr std::size_t separator = kDataBarStackedTopHeight;
    constexpr std::size_t lower = separator + 1;
    symbol.Reset(kStackedModules, lower + kDataBarStackedBottomHeight);
    PaintHalves(e, upper, lower, symbol);
    PaintStackedSeparator(upper, separator, lower, symbol);
    for (std::size_t y = upper + 1; y < separator; ++y) CopyRow(upper, y, symbol);
    for (std::size_t y = lower + 1; y < symbol.height; ++y) CopyRow(lower, y, symbol);
}

void EncodeStackedOmni(const Row& row, ModuleMatrix& symbol) {
    constexpr std::size_t upper = 0;
    constexpr std::size_t separator = kDataBarStackedOmniHeight;
    constexpr std::size_t lower = separator + 3;
    symbol.Reset(kStackedModules, lower + kDataBarStackedOmniHeight);
    PaintHalves(row.elements, upper, lower, symbol);
    PaintRowSeparator(upper, separator, kTopFinderColumn, symbol);
    PaintCheckeredRow(separator + 1, symbol);
    PaintRowSeparator(lower, separator + 2, kBottomFinderColumn, symbol);
    // The lower finder of value 3 (bar 1, space 1, bar 9, space 1, bar 3 as
    // printed): its dark separator module moves from over the narrow space
    // to over the 3-module bar's first module.
    if (row.rightFinder == 3) {
        constexpr std::size_t narrowSpace = kBottomFinderColumn + 1 + 1 + 9;
        symbol.Set(narrowSpace, separator + 2, false);
        symbol.Set(narrowSpace + 1, separator + 2, true);
    }
    for (std::size_t y = upper + 1; y < separator; ++y) CopyRow(upper, y, symbol);
    for (std::size_t y = lower + 1; y < symbol.height; ++y) CopyRow(lower, y, symbol);
}

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool DataBarGtinDigits(const char* text, std::array<std::uint8_t, 13>& digits) {
    // "(01)" and 14 digits at most: anything longer is refused.
    constexpr std::size_t kMaxKept = 4 + 14;
    std::array<char, kMaxKept> kept{};
    std::size_t n = 0;
    std::size_t read = 0;
    for (; text[read] != '\0'; ++read) {
        if (read == kMaxTextBytes) return false;
        if (text[read] == ' ') continue;
        if (n == kMaxKept) return false;
        kept[n++] = text[read];
    }
    std::size_t start = 0;
    if (n >= 4 && kept[0] == '(' && kept[1] == '0' && kept[2] == '1' && kept[3] == ')') start = 4;
    const std::size_t count = n - start;
    if (count == 0 || count > 14) return false;
    for (std::size_t i = start; i < n; ++i) {
        if (!IsDigit(kept[i])) return false;
    }
    const std::size_t used = count == 14 ? 13 : count;  // the 14th, the check digit, is the encoder's own
    digits.fill(0);
    for (std::size_t i = 0; i < used; ++i) digits[13 - used + i] = static_cast<std::uint8_t>(kept[start + i] - '0');
    return true;
}

bool EncodeDataBarGtin(const std::array<std::uint8_t, 13>& digits, DataBarForm form, ModuleMatrix& symbol) {
    symbol.width = symbol.height = 0;
    if (form == DataBarForm::Limited) return EncodeDataBarLimited(digits, symbol);
    if (form != DataBarForm::Omni && form != DataBarForm::Truncated && form != DataBarForm::Stacked &&
        form != DataBarForm::StackedOmni) {
        return false;
    }
    std::uint64_t value = 0;
    for (const std::uint8_t d : digits) {
        if (d > 9) return false;
        value = value * 10 + d;
    }
    const Row row = RowElements(value);
    switch (form) {
        case DataBarForm::Stacked: EncodeStacked(row.elements, symbol); break;
        case DataBarForm::StackedOmni: EncodeStackedOmni(row, symbol); break;
        default:
            symbol.Reset(kRowModules, 1);
            PaintRow(row.elements, false, 0, symbol);
            break;
    }
    return true;
}
