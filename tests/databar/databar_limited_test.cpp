// DataBar Limited: the rows of the GTIN its figures use and of the lowest and
// highest GTINs (as Zint draws them), the range it takes, and the check
// character worked out from the data characters' widths apart from the
// encoder: one check pattern for each of the 89 check values.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "databar/databar_limited.h"
#include "lcg.h"

using testing_support::Lcg;
using testing_support::RandomDigits;

namespace {

std::array<std::uint8_t, 13> Digits(const std::string& text) {
    std::array<std::uint8_t, 13> digits{};
    for (std::size_t i = 0; i < 13; ++i) digits[i] = static_cast<std::uint8_t>(text[i] - '0');
    return digits;
}

ModuleMatrix& Symbol() {
    static ModuleMatrix symbol;  // too large for the stack of every test
    return symbol;
}

std::string RowText(const ModuleMatrix& symbol) {
    std::string row;
    for (std::size_t x = 0; x < symbol.width; ++x) row += symbol.Dark(x, 0) ? '1' : '0';
    return row;
}

struct PinnedCase {
    const char* what;
    const char* gtin;
    const char* row;
};

const PinnedCase kPinned[] = {
    {"the figures' GTIN (01)15012345678907, as Zint 2.11 draws it", "1501234567890",
     "0100011001100011011010100111010010101101001101001001011000110111001100110100000"},
    {"the lowest GTIN (Zint 2.11)", "0000000000000",
     "0101010101010000001000000111010111010100100101010101010100000010000001110100000"},
    {"the highest GTIN (Zint 2.11)", "1999999999999",
     "0100111100110110101101111101010101101011000101010000101110001101011110010100000"},
};

TEST(EncodeDataBarLimited, DrawsThePinnedRows) {
    for (const PinnedCase& c : kPinned) {
        SCOPED_TRACE(c.what);
        ModuleMatrix& symbol = Symbol();
        ASSERT_TRUE(EncodeDataBarLimited(Digits(c.gtin), symbol));
        EXPECT_EQ(symbol.width, kDataBarLimitedWidth);
        EXPECT_EQ(symbol.height, 1u);
        EXPECT_EQ(RowText(symbol), c.row);
    }
}

TEST(EncodeDataBarLimited, RefusesAGtinAbove1999999999999) {
    const char* const kRefused[] = {"2000000000000", "9999999999999", "2501234567890"};
    for (const char* gtin : kRefused) {
        ModuleMatrix& symbol = Symbol();
        ASSERT_TRUE(EncodeDataBarLimited(Digits("1999999999999"), symbol));
        EXPECT_FALSE(EncodeDataBarLimited(Digits(gtin), symbol)) << gtin;
        EXPECT_EQ(symbol.width, 0u) << gtin;
    }
    std::array<std::uint8_t, 13> digits = Digits("1501234567890");
    digits[12] = 10;
    EXPECT_FALSE(EncodeDataBarLimited(digits, Symbol()));
}

// The row as printed: guard (2 elements), left character (14), check
// character (14), right character (14), guard, then the trailing light
// modules. The data characters' 28 elements weigh 3^k mod 89 left to right;
// their sum mod 89 is the check value, and the check pattern must follow
// from it alone and differ from every other value's.
TEST(EncodeDataBarLimited, CheckPatternFollowsFromTheDataWidths) {
    Lcg rng{89};
    std::map<std::uint32_t, std::vector<int>> patterns;
    std::set<std::vector<int>> distinct;
    for (int n = 0; n < 3000; ++n) {
        std::string gtin(1, n % 2 == 0 ? '0' : '1');  // Limited's indicator digit
        gtin += RandomDigits(rng, 12);
        ModuleMatrix& symbol = Symbol();
        ASSERT_TRUE(EncodeDataBarLimited(Digits(gtin), symbol)) << gtin;
        std::vector<int> w;
        for (std::size_t x = 0; x < symbol.width; ++x) {
            if (x == 0 || symbol.Dark(x, 0) != symbol.Dark(x - 1, 0)) w.push_back(0);
            ++w.back();
        }
        ASSERT_EQ(w.size(), 47u) << gtin;  // the last, light, element runs into the trailing light modules
        EXPECT_EQ(w[46], 5) << gtin;
        std::uint32_t sum = 0;
        std::uint32_t weight = 1;
        for (std::size_t i = 0; i < 28; ++i) {
            sum += weight * static_cast<std::uint32_t>(w[i < 14 ? 2 + i : 30 + i - 14]);
            weight = weight * 3 % 89;
        }
        const std::vector<int> check(w.begin() + 16, w.begin() + 30);
        int modules = 0;
        for (const int e : check) modules += e;
        EXPECT_EQ(modules, 18) << gtin;
        const auto [it, added] = patterns.emplace(sum % 89, check);
        EXPECT_EQ(it->second, check) << gtin << ": another pattern for check value " << sum % 89;
        if (added) distinct.insert(check);
    }
    EXPECT_EQ(patterns.size(), 89u);
    EXPECT_EQ(distinct.size(), 89u);
}

}  // namespace
