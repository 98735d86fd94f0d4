// DataBar's GTIN forms: the GTIN text's reading, the rows of the GTIN the
// symbology's figures use (as Zint draws them), the finders' check worked
// out from the row's element widths apart from the encoder, and the width
// lists the encoders' tables are built from.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "databar/databar.h"
#include "databar/databar_width_list.h"
#include "databar/databar_widths.h"
#include "lcg.h"

using testing_support::Lcg;
using testing_support::RandomDigits;

namespace {

struct ParseCase {
    const char* what;
    std::string text;
    bool ok;
    const char* digits;  // the 13 digits when ok
};

const ParseCase kParseCases[] = {
    {"13 digits", "2001234567890", true, "2001234567890"},
    {"14 digits: the check digit is dropped, not compared", "20012345678909", true, "2001234567890"},
    {"a wrong 14th digit is dropped all the same", "20012345678901", true, "2001234567890"},
    {"(01) before 14 digits", "(01)20012345678909", true, "2001234567890"},
    {"(01) before 13 digits", "(01)2001234567890", true, "2001234567890"},
    {"blanks anywhere, inside (01) too", " ( 0 1 ) 2001 2345 6789 09 ", true, "2001234567890"},
    {"one digit, zeros added on the left", "7", true, "0000000000007"},
    {"12 digits", "123456789012", true, "0123456789012"},
    {"all zeros", "0000000000000", true, "0000000000000"},
    {"empty", "", false, ""},
    {"blanks only", "   ", false, ""},
    {"(01) alone", "(01)", false, ""},
    {"15 digits", "200123456789090", false, ""},
    {"(01) and 15 digits", "(01)200123456789090", false, ""},
    {"a letter", "200123456789A", false, ""},
    {"a tab is not a blank", "2001234\t567890", false, ""},
    {"another AI", "(02)20012345678909", false, ""},
    {"(01) not at the start", "2001(01)234567890", false, ""},
    {"(01) without its parenthesis", "0120012345678909", false, ""},
    {"a second (01)", "(01)(01)2001234567890", false, ""},
};

TEST(DataBarGtinDigits, ReadsTheGtinOrRefusesTheText) {
    for (const ParseCase& c : kParseCases) {
        SCOPED_TRACE(c.what);
        std::array<std::uint8_t, 13> digits{};
        ASSERT_EQ(DataBarGtinDigits(c.text.c_str(), digits), c.ok) << c.text;
        if (!c.ok) continue;
        std::string got;
        for (const std::uint8_t d : digits) got += static_cast<char>('0' + d);
        EXPECT_EQ(got, c.digits);
    }
}

// Blanks count towards the 255 bytes read: a GTIN after 300 of them is
// refused, and a text of 256 bytes with no NUL is refused without reading
// past them (AddressSanitizer would report it).
TEST(DataBarGtinDigits, ReadsAtMost256Bytes) {
    std::array<std::uint8_t, 13> digits{};
    EXPECT_TRUE(DataBarGtinDigits((std::string(240, ' ') + "2001234567890").c_str(), digits));
    EXPECT_FALSE(DataBarGtinDigits((std::string(300, ' ') + "2001234567890").c_str(), digits));
    const std::vector<char> unterminated(256, ' ');
    EXPECT_FALSE(DataBarGtinDigits(unterminated.data(), digits));
}

std::array<std::uint8_t, 13> Digits(const std::string& text) {
    std::array<std::uint8_t, 13> digits{};
    EXPECT_TRUE(DataBarGtinDigits(text.c_str(), digits)) << text;
    return digits;
}

ModuleMatrix& Symbol() {
    static ModuleMatrix symbol;  // too large for the stack of every test
    return symbol;
}

// The matrix's rows, each written once with the count of equal rows it stands for.
std::vector<std::string> CollapsedRows(const ModuleMatrix& symbol) {
    std::vector<std::string> rows;
    std::string last;
    std::size_t run = 0;
    for (std::size_t y = 0; y <= symbol.height; ++y) {
        std::string row;
        for (std::size_t x = 0; y < symbol.height && x < symbol.width; ++x) row += symbol.Dark(x, y) ? '1' : '0';
        if (y > 0 && (y == symbol.height || row != last)) {
            rows.push_back(std::to_string(run) + " " + last);
            run = 0;
        }
        last = row;
        ++run;
    }
    return rows;
}

struct PinnedCase {
    const char* what;
    const char* gtin;
    DataBarForm form;
    std::vector<std::string> rows;  // "height modules"
};

const PinnedCase kPinned[] = {
    {"Omnidirectional of the figures' GTIN (01)20012345678909, as Zint 2.11 draws it", "20012345678909",
     DataBarForm::Omni,
     {"1 010100011101000001001111111000010100110110111110110000010010100101100000000111000110110110001101"}},
    {"Truncated: the same row", "20012345678909", DataBarForm::Truncated,
     {"1 010100011101000001001111111000010100110110111110110000010010100101100000000111000110110110001101"}},
    {"Stacked: the left pair over the right, one separator row between (Zint 2.11)", "20012345678909",
     DataBarForm::Stacked,
     {"5 01010001110100000100111111100001010011011011111010", "1 00001110101011011010010101011010101001001001010000",
      "7 10110000010010100101100000000111000110110110001101"}},
    {"Stacked Omnidirectional: two 33-row rows, three separator rows (Zint 2.11)", "20012345678909",
     DataBarForm::StackedOmni,
     {"33 01010001110100000100111111100001010011011011111010", "1 00001110001011111010000000010100101100100100000000",
      "1 00000101010101010101010101010101010101010101010000", "1 00001111101101011010010101010000111001001001110000",
      "33 10110000010010100101100000000111000110110110001101"}},
    {"Stacked Omnidirectional, lower finder of value 3: its separator's dark module moves right (Zint 2.11)",
     "0000000000000", DataBarForm::StackedOmni,
     {"33 01010100100000000100011111111001011111110010101010", "1 00001011011111111010100000000100100000001101010000",
      "1 00000101010101010101010101010101010101010101010000", "1 00000101001111111010000000000100100000000100100000",
      "33 10101010110000000101111111110111011111111011010101"}},
};

TEST(EncodeDataBarGtin, DrawsThePinnedRows) {
    for (const PinnedCase& c : kPinned) {
        SCOPED_TRACE(c.what);
        ModuleMatrix& symbol = Symbol();
        ASSERT_TRUE(EncodeDataBarGtin(Digits(c.gtin), c.form, symbol));
        EXPECT_EQ(CollapsedRows(symbol), c.rows);
    }
}

// The nine finder patterns by value, as the left finder prints them.
constexpr std::uint8_t kFinders[9][5] = {
    {3, 8, 2, 1, 1}, {3, 5, 5, 1, 1}, {3, 3, 7, 1, 1}, {3, 1, 9, 1, 1}, {2, 7, 4, 1, 1},
    {2, 5, 6, 1, 1}, {2, 3, 8, 1, 1}, {1, 5, 7, 1, 1}, {1, 3, 9, 1, 1},
};

std::vector<int> ElementWidths(const ModuleMatrix& symbol) {
    std::vector<int> widths;
    for (std::size_t x = 0; x < symbol.width; ++x) {
        if (x == 0 || symbol.Dark(x, 0) != symbol.Dark(x - 1, 0)) widths.push_back(0);
        ++widths.back();
    }
    return widths;
}

// The row read as printed: guard, character 1, left finder, character 2 and
// character 4, right finder, character 3, guard. Character c's elements
// weigh 3^(8(c-1) + i) mod 79, i counted from the character's outer end for
// characters 1 and 3 and from the finder for 2 and 4, so 2 and 3 read right
// to left. The sum mod 79, 8 and 72 skipped, is 9 x left finder + right
// finder, the right finder printed reversed.
TEST(EncodeDataBarGtin, FindersCarryTheCheckOfTheDataWidths) {
    Lcg rng{79};
    for (int n = 0; n < 2000; ++n) {
        const std::string gtin = RandomDigits(rng, 13);
        ModuleMatrix& symbol = Symbol();
        ASSERT_TRUE(EncodeDataBarGtin(Digits(gtin), DataBarForm::Omni, symbol));
        const std::vector<int> w = ElementWidths(symbol);
        ASSERT_EQ(w.size(), 46u) << gtin;
        struct Character {
            std::size_t first;  // its first printed element
            bool reversed;
        };
        constexpr Character kCharacters[4] = {{2, false}, {15, true}, {36, true}, {23, false}};
        std::uint32_t sum = 0;
        std::uint32_t weight = 1;
        for (const Character& c : kCharacters) {
            for (std::size_t i = 0; i < 8; ++i) {
                sum += weight * static_cast<std::uint32_t>(w[c.first + (c.reversed ? 7 - i : i)]);
                weight = weight * 3 % 79;
            }
        }
        std::uint32_t check = sum % 79;
        check += check >= 8 ? 1 : 0;
        check += check >= 72 ? 1 : 0;
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(w[10 + i], kFinders[check / 9][i]) << gtin << " left finder";
            EXPECT_EQ(w[35 - i], kFinders[check % 9][i]) << gtin << " right finder";
        }
    }
}

// The encoders' tables list each set's combinations at compile time; their
// order must be the one DataBarElementWidths counts, for every set of the
// GTIN forms' characters (4 elements: Omnidirectional, 7: Limited).
template <std::size_t K>
void ExpectListedAsCounted(DataBarWidthSet set) {
    std::uint32_t value = 0;
    ListDataBarWidths<K>(set, [&](const std::array<std::uint8_t, K>& listed) {
        std::array<std::uint8_t, K> counted{};
        DataBarElementWidths(value, set.modules, set.widest, set.noNarrow, counted);
        EXPECT_EQ(listed, counted) << "modules " << int{set.modules} << " widest " << int{set.widest} << " noNarrow "
                                   << set.noNarrow << " value " << value;
        ++value;
    });
}

TEST(ListDataBarWidths, ListsInTheOrderDataBarElementWidthsCounts) {
    constexpr DataBarWidthSet kFourElements[] = {
        {12, 8, true}, {10, 6, true}, {8, 4, true},  {6, 3, true},  {4, 1, true},  {4, 1, false},
        {6, 3, false}, {8, 5, false}, {10, 6, false}, {12, 8, false}, {5, 2, false}, {7, 4, false},
        {9, 6, false}, {11, 8, false}, {10, 7, true}, {8, 5, true},
    };
    constexpr DataBarWidthSet kSevenElements[] = {
        {17, 6, true}, {13, 5, true}, {9, 3, true},  {15, 5, true},  {11, 4, true},  {19, 8, true}, {7, 1, true},
        {9, 3, false}, {13, 4, false}, {17, 6, false}, {11, 4, false}, {15, 5, false}, {7, 1, false}, {19, 8, false},
    };
    for (const DataBarWidthSet& set : kFourElements) ExpectListedAsCounted<4>(set);
    for (const DataBarWidthSet& set : kSevenElements) ExpectListedAsCounted<7>(set);
}

TEST(EncodeDataBarGtin, RefusesWithAnEmptySymbol) {
    struct Case {
        const char* what;
        std::array<std::uint8_t, 13> digits;
        DataBarForm form;
    };
    const Case kCases[] = {
        {"Expanded carries no GTIN", Digits("2001234567890"), DataBarForm::Expanded},
        {"Expanded Stacked carries no GTIN", Digits("2001234567890"), DataBarForm::ExpandedStacked},
        {"a digit above 9", {2, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, DataBarForm::Omni},
        {"Limited of a GTIN whose first digit is 2", Digits("2001234567890"), DataBarForm::Limited},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ModuleMatrix& symbol = Symbol();
        ASSERT_TRUE(EncodeDataBarGtin(Digits("1"), DataBarForm::StackedOmni, symbol));
        EXPECT_FALSE(EncodeDataBarGtin(c.digits, c.form, symbol));
        EXPECT_EQ(symbol.width, 0u);
        EXPECT_EQ(symbol.height, 0u);
    }
}

}  // namespace
