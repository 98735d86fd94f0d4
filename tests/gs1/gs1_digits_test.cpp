// The GS1 check digit, the digit filter and the digit test that the UPC/EAN
// and GS1-128 encoders share.
#include "gs1/gs1_digits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "gs1_check_digit.h"
#include "lcg.h"

namespace {

struct CheckRow {
    const char* what;
    std::string data;
    int expected;
};
// Weights alternate 3, 1 from the right: 590123412345 sums to 83, so 7 completes it to 90. In the
// first row of 21 characters, reading them all would give the leading 1 the weight 3 and the
// result 7; the expected 9 shows that the weights are counted from the 20th character.
const CheckRow kCheckRows[] = {
    {"UPC-A 01234512345: the sum is a multiple of 10", "01234512345", 0},
    {"EAN-13 590123412345 (GS1 example number)", "590123412345", 7},
    {"EAN-8 9638507", "9638507", 4},
    {"17 digits, as the SSCC weighs them", "01234567891234567", 5},
    {"the empty text", "", 0},
    {"one digit weighs 3: 3 x 3 = 9", "3", 1},
    {"twenty digits: the first weighs 1", "10000000000000000000", 9},
    {"a 21st character is not read", "100000000000000000000", 9},
    {"a 21st character is not read, whatever it is", std::string(20, '0') + "7", 0},
};

TEST(GS1CheckDigit, ComputesTheModulo10CheckDigit) {
    for (const CheckRow& r : kCheckRows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(GS1CheckDigit(r.data.c_str()), r.expected);
    }
}

// Against the rule read the other way round: with its check digit appended,
// every number's weighted sum ends in 0.
TEST(GS1CheckDigit, CompletesEveryLengthToAValidNumber) {
    testing_support::Lcg rng{12345};
    // It stops at 20 because GS1CheckDigit reads no further.
    for (int length = 1; length <= 20; ++length) {
        for (int n = 0; n < 50; ++n) {
            const std::string data = testing_support::RandomDigits(rng, length);
            const std::string complete = data + static_cast<char>('0' + GS1CheckDigit(data.c_str()));
            ASSERT_TRUE(testing_support::Gs1CheckDigitHolds(complete)) << complete;
        }
    }
}

struct FilterRow {
    const char* what;
    std::string text;
    std::string expected;
};
// The literal with the high bytes is written in pieces because a hex escape takes in all hex
// digits that follow it: "\xB22" would be one escape.
const FilterRow kFilterRows[] = {
    {"a ZIP+4 code loses its dash", "98101-1234", "981011234"},
    {"blanks, letters and an ISBN's X are passed over", " 0-306 40615-X ", "030640615"},
    {"a text without digits", "abc", ""},
    {"the empty text", "", ""},
    {"bytes from 0x80 on are no digits", "1\xB2" "2\xB9" "3", "123"},
    {"60 digits: the first 48", std::string(30, '1') + std::string(30, '2'),
     std::string(30, '1') + std::string(18, '2')},
    {"exactly 48", std::string(48, '7'), std::string(48, '7')},
};

TEST(FilterDigits, CopiesTheDigitsAndCountsThem) {
    for (const FilterRow& r : kFilterRows) {
        SCOPED_TRACE(r.what);
        // Room for 48 digits, the terminator and one guard byte, which must still be '#' after the
        // call.
        char dest[kMaxFilteredDigits + 2];
        std::fill(std::begin(dest), std::end(dest), '#');
        const std::int32_t n = FilterDigits(r.text.c_str(), dest);
        // The count is of digits copied, not of digits found: the text of 60 gives 48.
        EXPECT_EQ(n, static_cast<std::int32_t>(r.expected.size()));
        EXPECT_EQ(std::string(dest), r.expected);
        EXPECT_EQ(dest[kMaxFilteredDigits + 1], '#');  // 49 bytes at most
    }
}

TEST(FilterDigits, AbsentTextOrDestinationGivesZeroAndWritesNothing) {
    char dest[4] = "###";
    EXPECT_EQ(FilterDigits(nullptr, dest), 0);
    // Not even a terminator is written for an absent text, whereas the empty text in the rows
    // above leaves an empty string.
    EXPECT_EQ(std::string(dest), "###");
    EXPECT_EQ(FilterDigits("123", nullptr), 0);
}

TEST(AllDigits, AcceptsOnlyTextsOfDigits) {
    // The empty text passes and the null pointer does not, so a caller that needs at least one
    // digit has to check the length itself.
    EXPECT_EQ(AllDigits(""), 1);
    EXPECT_EQ(AllDigits("0123456789"), 1);
    EXPECT_EQ(AllDigits(nullptr), 0);
    EXPECT_EQ(AllDigits("1 2"), 0);
    EXPECT_EQ(AllDigits("12x"), 0);
    EXPECT_EQ(AllDigits("\xB3"), 0);  // superscript three in Latin-1 is no digit
}

}  // namespace
