// DataBar Expanded and Expanded Stacked against Zint. Zint's symbol is read
// back into its symbol character values (elements, pairs, rows); ours may
// never take more, and where it takes as many the values and the module
// rows must be the same, runs of equal rows of our matrix collapsed since
// Zint keeps each row once. Native only: the Windows build has no Zint.
#include <gtest/gtest.h>
#include <zint.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "databar/databar.h"
#include "databar/databar_expanded_bits.h"
#include "databar/databar_widths.h"
#include "element_string.h"
#include "gs1/gs1_elements.h"
#include "lcg.h"

using testing_support::Lcg;
using testing_support::RandomDigits;

using testing_support::Elements;

namespace {

using Rows = std::vector<std::string>;

std::optional<Rows> ZintRows(const std::string& text, std::uint8_t segments) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = segments == 0 ? BARCODE_DBAR_EXP : BARCODE_DBAR_EXPSTK;
    symbol->input_mode = GS1_MODE | GS1PARENS_MODE;
    if (segments != 0) symbol->option_2 = segments / 2;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::optional<Rows> rows;
    if (ZBarcode_Encode(symbol, bytes, static_cast<int>(text.size())) < ZINT_ERROR) {
        rows.emplace();
        for (int r = 0; r < symbol->rows; ++r) {
            std::string row;
            for (int x = 0; x < symbol->width; ++x) {
                row += ((symbol->encoded_data[r][x >> 3] >> (x & 7)) & 1) != 0 ? '1' : '0';
            }
            rows->push_back(row);
        }
    }
    ZBarcode_Delete(symbol);
    return rows;
}

Rows OurRows(const std::vector<std::uint8_t>& elements, std::uint8_t segments) {
    static ModuleMatrix symbol;  // too large for the stack of every test
    Rows rows;
    if (!EncodeDataBarExpanded(elements, segments, symbol)) return rows;
    for (std::size_t y = 0; y < symbol.height; ++y) {
        std::string row;
        for (std::size_t x = 0; x < symbol.width; ++x) row += symbol.Dark(x, y) ? '1' : '0';
        if (rows.empty() || rows.back() != row) rows.push_back(row);
    }
    return rows;
}

// The index of widths among the combinations DataBarElementWidths counts,
// or -1.
int CombinationOf(const std::array<std::uint8_t, 4>& widths, std::uint8_t modules, std::uint8_t widest,
                  bool noNarrow) {
    for (std::uint32_t v = 0; v < 210; ++v) {
        std::array<std::uint8_t, 4> w{};
        DataBarElementWidths(v, modules, widest, noNarrow, w);
        if (w == widths) return static_cast<int>(v);
    }
    return -1;
}

struct Group {
    int first, oddModules, evenModules, oddWidest, evenWidest, evenCount, oddCount;
};
constexpr Group kGroups[] = {
    {0, 12, 5, 7, 2, 4, 87}, {348, 10, 7, 5, 4, 20, 52}, {1388, 8, 9, 4, 5, 52, 30},
    {2948, 6, 11, 3, 6, 104, 10}, {3988, 4, 13, 1, 8, 204, 1},
};

// A character's value from its eight widths (outer element first), or -1.
int CharValue(const int* e) {
    std::array<std::uint8_t, 4> odd{};
    std::array<std::uint8_t, 4> even{};
    int oddSum = 0;
    for (int i = 0; i < 4; ++i) {
        odd[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(e[2 * i]);
        even[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(e[2 * i + 1]);
        oddSum += e[2 * i];
    }
    for (const Group& g : kGroups) {
        if (g.oddModules != oddSum) continue;
        const int vo = CombinationOf(odd, static_cast<std::uint8_t>(g.oddModules),
                                     static_cast<std::uint8_t>(g.oddWidest), false);
        const int ve = CombinationOf(even, static_cast<std::uint8_t>(g.evenModules),
                                     static_cast<std::uint8_t>(g.evenWidest), true);
        if (vo < 0 || ve < 0 || vo >= g.oddCount || ve >= g.evenCount) return -1;
        return g.first + vo * g.evenCount + ve;
    }
    return -1;
}

constexpr int kFinders[6][5] = {{1, 8, 4, 1, 1}, {3, 6, 4, 1, 1}, {3, 4, 6, 1, 1},
                                {3, 2, 8, 1, 1}, {2, 6, 5, 1, 1}, {2, 2, 9, 1, 1}};

bool IsFinder(const int* e) {
    for (const auto& f : kFinders) {
        bool forward = true;
        bool backward = true;
        for (int i = 0; i < 5; ++i) {
            forward = forward && e[i] == f[i];
            backward = backward && e[i] == f[4 - i];
        }
        if (forward || backward) return true;
    }
    return false;
}

// The values of one symbol row's data elements in reading order, appended;
// false when they are not pairs of characters around finder patterns.
bool ReadPairs(const std::vector<int>& e, std::vector<int>& values) {
    for (std::size_t p = 0; p < e.size(); p += 21) {
        const int left = CharValue(&e[p]);
        if (left < 0 || p + 13 > e.size() || !IsFinder(&e[p + 8])) return false;
        values.push_back(left);
        if (p + 13 == e.size()) break;
        int right[8];
        for (int i = 0; i < 8; ++i) right[i] = e[p + 20 - static_cast<std::size_t>(i)];
        const int v = CharValue(right);
        if (v < 0) return false;
        values.push_back(v);
    }
    return true;
}

// A symbol row's data elements, guards dropped: the first two runs, and at
// the right end one or two runs, whichever leaves whole pairs or a pair
// missing its right character.
std::vector<int> DataElements(std::string row) {
    while (!row.empty() && row.back() == '0') row.pop_back();
    std::vector<int> runs;
    for (std::size_t i = 0; i < row.size();) {
        std::size_t j = i;
        while (j < row.size() && row[j] == row[i]) ++j;
        runs.push_back(static_cast<int>(j - i));
        i = j;
    }
    if (runs.size() < 4) return {};
    for (std::size_t drop = 1; drop <= 2; ++drop) {
        const std::size_t n = runs.size() - 2 - drop;
        if (n % 21 == 0 || n % 21 == 13) return {runs.begin() + 2, runs.end() - static_cast<std::ptrdiff_t>(drop)};
    }
    return {};
}

// The symbol character values of a symbol's rows (symbol rows every fourth
// when stacked). With an even number of pairs to a row, every second row
// reads right to left, but for a short last row missing an odd number.
std::vector<int> SymbolValues(const Rows& rows, std::uint8_t segments) {
    std::vector<int> values;
    const std::size_t perRow = segments / 2u;
    for (std::size_t r = 0; r < rows.size(); r += 4) {
        std::vector<int> e = DataElements(rows[r]);
        const std::size_t pairs = (e.size() + 20) / 21;
        const bool last = r + 4 >= rows.size();
        if (perRow % 2 == 0 && r / 4 % 2 == 1 && !(last && (perRow - pairs) % 2 == 1)) {
            std::reverse(e.begin(), e.end());
        }
        if (!ReadPairs(e, values)) return {};
    }
    return values;
}

// The encodation method a stream opens with, after the linkage bit.
DataBarExpandedMethod MethodOf(int firstData) {
    const auto bit = [&](int i) { return (firstData >> (10 - i)) & 1; };
    if (bit(0) == 1) return DataBarExpandedMethod::Gtin;
    if (bit(1) == 0) return DataBarExpandedMethod::General;
    if (bit(2) == 0) return bit(3) == 0 ? DataBarExpandedMethod::Weight3103 : DataBarExpandedMethod::Weight320x;
    if (bit(3) == 1) return DataBarExpandedMethod::WeightDate;
    return bit(4) == 0 ? DataBarExpandedMethod::Price392x : DataBarExpandedMethod::Price393x;
}

std::string Pick(Lcg& rng, std::string_view set, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += set[rng.Next(static_cast<std::uint32_t>(set.size()))];
    return s;
}

std::string Gtin(Lcg& rng, bool indicatorNine) {
    std::string g = (indicatorNine ? "9" : RandomDigits(rng, 1)) + RandomDigits(rng, 12);
    int sum = 0;
    for (std::size_t i = 0; i < 13; ++i) sum += (g[i] - '0') * (i % 2 == 0 ? 3 : 1);
    return "(01)" + g + static_cast<char>('0' + (10 - sum % 10) % 10);
}

std::string Date(Lcg& rng) {
    char d[7];
    std::snprintf(d, sizeof d, "%02u%02u%02u", rng.Next(100), 1 + rng.Next(12), rng.Next(29));
    return d;
}

constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kCapitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kAlphanumeric = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ*,-./";
constexpr std::string_view kIso = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!\"%&'()*+,-./:;<=>?_";

// A field of runs of digits, capitals, alphanumerics and ISO/IEC 646
// characters, at most length long.
std::string MixedField(Lcg& rng, int length) {
    std::string s;
    while (static_cast<int>(s.size()) < length) {
        const int run = 1 + static_cast<int>(rng.Next(7));
        const std::string_view sets[] = {kDigits, kDigits, kCapitals, kAlphanumeric, kIso};
        s += Pick(rng, sets[rng.Next(5)], run);
    }
    s.resize(static_cast<std::size_t>(length));
    return s;
}

std::string Weight(Lcg& rng, const char* ai, std::uint32_t below) {
    char w[7];
    std::snprintf(w, sizeof w, "%06u", rng.Next(below) % 1000000);
    return std::string("(") + ai + ")" + w;
}

// Data for each method and mode: the GTIN alone or before other fields,
// the weight, date and price forms, each now and then just past its limit,
// mixed general-purpose fields, long runs of digits and capitals.
std::string GeneratedData(Lcg& rng) {
    const char* const dates[] = {"(11)", "(13)", "(15)", "(17)"};
    const char* const weights[] = {"3100", "3101", "3102", "3103", "3104", "3105", "3200", "3202", "3203", "3209"};
    switch (rng.Next(12)) {
        case 0: return Gtin(rng, rng.Next(2) == 0);
        case 1: return Gtin(rng, rng.Next(2) == 0) + "(10)" + MixedField(rng, 1 + static_cast<int>(rng.Next(20)));
        case 2: return Gtin(rng, true) + Weight(rng, "3103", rng.Next(2) == 0 ? 32768 : 40000);
        case 3:
            return Gtin(rng, true) + Weight(rng, rng.Next(2) == 0 ? "3202" : "3203", rng.Next(2) == 0 ? 10000 : 25000);
        case 4: {
            const std::uint32_t below = rng.Next(4) == 0 ? 200000 : 100000;
            std::string s = Gtin(rng, rng.Next(8) != 0) + Weight(rng, weights[rng.Next(10)], below);
            if (rng.Next(4) != 0) s += dates[rng.Next(4)] + Date(rng);
            return s;
        }
        case 5: {
            std::string s = Gtin(rng, rng.Next(8) != 0) + "(392" + static_cast<char>('0' + rng.Next(4)) + ")" +
                            RandomDigits(rng, 1 + static_cast<int>(rng.Next(15)));
            if (rng.Next(2) == 0) s += "(21)" + MixedField(rng, 1 + static_cast<int>(rng.Next(12)));
            return s;
        }
        case 6: {
            std::string s = Gtin(rng, rng.Next(8) != 0) + "(393" + static_cast<char>('0' + rng.Next(4)) + ")" +
                            RandomDigits(rng, 4 + static_cast<int>(rng.Next(12)));
            if (rng.Next(2) == 0) s += "(10)" + MixedField(rng, 1 + static_cast<int>(rng.Next(12)));
            return s;
        }
        case 7: return Gtin(rng, false) + "(21)" + MixedField(rng, 20) + "(10)" +
                       MixedField(rng, 1 + static_cast<int>(rng.Next(10)));
        case 8: return "(10)" + MixedField(rng, 1 + static_cast<int>(rng.Next(20))) + "(21)" +
                       MixedField(rng, 1 + static_cast<int>(rng.Next(20)));
        case 9: return Gtin(rng, false) + "(99)" + RandomDigits(rng, 1 + static_cast<int>(rng.Next(60)));
        case 10: return "(99)" + Pick(rng, rng.Next(2) == 0 ? kCapitals : kIso, 1 + static_cast<int>(rng.Next(41)));
        default: return "(99)" + MixedField(rng, 1 + static_cast<int>(rng.Next(60)));
    }
}

const char* MethodName(DataBarExpandedMethod m) {
    constexpr const char* kNames[] = {"00", "1", "0100", "0101", "01100", "01101", "0111xxx"};
    return kNames[static_cast<int>(m)];
}

TEST(DataBarExpandedAgainstZint, NeverMoreCharactersAndTheSameRowsWhenAsLong) {
    Lcg rng{2011};
    int compared = 0;
    int sameValues = 0;
    int zintLonger = 0;
    for (int n = 0; n < 6000; ++n) {
        const std::string text = GeneratedData(rng);
        const std::uint8_t segments = static_cast<std::uint8_t>(2 * (n % 12));  // 0: one row
        const auto peer = ZintRows(text, segments);
        if (!peer) continue;  // Zint refuses what its own checks fault (an AI's length, a date)
        const std::vector<std::uint8_t> elements = Elements(text);
        DataBarExpandedChars chars;
        const bool fits = DataBarExpandedSymbolChars(elements, segments, chars);
        const std::vector<int> theirs = SymbolValues(*peer, segments);
        SCOPED_TRACE(text + " segments " + std::to_string(segments));
        ASSERT_FALSE(theirs.empty()) << "Zint's symbol not read";
        if (!fits) {
            ADD_FAILURE() << "refused; Zint takes " << theirs.size() << " characters";
            continue;
        }
        ++compared;
        ASSERT_LE(chars.count, theirs.size());
        const auto count = static_cast<std::ptrdiff_t>(chars.count);
        const std::vector<int> ours(chars.values.begin(), chars.values.begin() + count);
        const Rows ourRows = OurRows(elements, segments);
        ASSERT_EQ(SymbolValues(ourRows, segments), ours) << "our symbol read back";
        if (chars.count == theirs.size()) {
            // As long as Zint's: the same characters, the same modules.
            ++sameValues;
            EXPECT_EQ(ours, theirs);
            EXPECT_EQ(ourRows, *peer);
        } else if (++zintLonger <= 8) {
            std::printf("  Zint longer, %zu against %zu: %s (segments %d), methods %s / %s\n", theirs.size(),
                        chars.count, text.c_str(), segments, MethodName(MethodOf(theirs[1])), MethodName(chars.method));
        }
    }
    std::printf("  %d compared: %d as long as Zint's and the same, %d shorter\n", compared, sameValues, zintLonger);
    EXPECT_GT(sameValues, compared / 2) << "most symbols are held against Zint's module by module";
}

}  // namespace
