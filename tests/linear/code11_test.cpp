// Code 11: the font strings under each check option and by length, the
// check characters against hand computation, the refusals, and the options.
#include "linear/code11.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "host/host_interface.h"

namespace {

std::string Encode(const std::string& text, Code11Check check = Code11Check::Default) {
    Code11Options options;
    options.check = check;
    std::array<char, kResultCapacity> buf{};
    EncodeCode11(text.c_str(), options, std::span<char>(buf));
    return buf.data();
}

struct Row {
    const char* what;
    std::string text;
    Code11Check check;
    // A null pointer stands for the text itself between two asterisks, which holds only for a row
    // with Code11Check::None.
    const char* expected;  // "" for the empty string
};
// Check characters worked by hand. 123-45: C = (5*1 + 4*2 + 10*3 + 3*4 + 2*5 +
// 1*6) % 11 = 71 % 11 = 5; K = (5*1 + 5*2 + 4*3 + 10*4 + 3*5 + 2*6 + 1*7) % 11 =
// 101 % 11 = 2.
const Row kRows[] = {
    {"C alone for up to 10 characters", "123-45", Code11Check::Default, "*123-455*"},
    {"C and K", "123-45", Code11Check::CK, "*123-4552*"},
    {"C", "123-45", Code11Check::C, "*123-455*"},
    {"no check character", "123-45", Code11Check::None, "*123-45*"},
    {"a check value of 10 is the dash: - is 10, K (10*1 + 10*2) % 11 = 8", "-", Code11Check::CK, "*--8*"},
    {"C 0: 19 is 9*1 + 1*2 = 11", "19", Code11Check::C, "*190*"},
    {"10 characters: C alone, 0*1 + 9*2 + 8*3 + ... + 1*10 = 210, 210 % 11 = 1", "1234567890",
     Code11Check::Default, "*12345678901*"},
    {"11 characters: C and K; C's weights 1 to 10 and 1 again: 1*1 + 0*2 + 9*3 + ... + 2*10 + 1*1 = 246, "
     "C 4; K's over the 12, 1 to 9 and 1 to 3: 252, K 10, the dash",
     "12345678901", Code11Check::Default, "*123456789014-*"},
    {"a letter", "12A", Code11Check::None, ""},
    {"a blank", "1 2", Code11Check::None, ""},
    {"the empty text", "", Code11Check::None, ""},
    {"121 characters", std::string(121, '-'), Code11Check::None, nullptr},
    {"122 characters", std::string(122, '-'), Code11Check::None, ""},
};

TEST(EncodeCode11, WritesDataAndCheckCharacters) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.what);
        if (r.expected != nullptr) {
            EXPECT_EQ(Encode(r.text, r.check), r.expected);
        } else {
            EXPECT_EQ(Encode(r.text, r.check), "*" + r.text + "*");
        }
    }
}

// Takes only digits and the dash. Check characters are written with the same 11 symbols, so it
// reads data and check characters alike.
int Value(char c) { return c == '-' ? 10 : c - '0'; }

int CheckOf(std::string_view s, int maxWeight) {
    int sum = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The index counts from the right end, and the remainder is taken before the 1 is added,
        // so weights run from 1 to maxWeight and start again: with maxWeight 9, the tenth
        // character from the right has i = 9 and weighs 1.
        sum += (1 + static_cast<int>(i) % maxWeight) * Value(s[s.size() - 1 - i]);
    }
    return sum % 11;
}

// The text grows by one character each pass, so every length from 1 to 121 is tried and both
// weight cycles start again several times. The second pass has 05: C is 5, K is (5*1 + 5*2 + 0*3)
// % 11 = 4, and the result is *0554*.
TEST(EncodeCode11, CheckCharactersAgreeWithAnIndependentSum) {
    std::string text;
    for (int n = 0; n < 121; ++n) {
        text += "0123456789-"[(n * 5 + n / 4) % 11];
        const std::string out = Encode(text, Code11Check::CK);
        // The four extra characters are two asterisks, C and K. The assertion also stops the test
        // on an empty result, which the substr and the indexing below could not take.
        ASSERT_EQ(out.size(), text.size() + 4);
        const std::string_view symbol = std::string_view(out).substr(1, out.size() - 2);
        EXPECT_EQ(Value(symbol[symbol.size() - 2]), CheckOf(text, 10)) << out;
        // K is summed over the data and C together, with weights up to 9, whereas C above covers
        // the data alone with weights up to 10.
        EXPECT_EQ(Value(symbol.back()), CheckOf(symbol.substr(0, symbol.size() - 1), 9)) << out;
    }
}

struct OptionRow {
    const char* text;
    Code11OptionError error;
    Code11Check check;
};
// The same word twice is accepted, while two different checks are an error. K is no word by
// itself, so C,K fails as unknown and does not count as CK.
const OptionRow kOptions[] = {
    {"", Code11OptionError::None, Code11Check::Default},
    {"c", Code11OptionError::None, Code11Check::C},
    {"Ck", Code11OptionError::None, Code11Check::CK},
    {"NONE, NONE", Code11OptionError::None, Code11Check::None},
    {"C CK", Code11OptionError::TwoChecks, Code11Check::Default},
    {"K", Code11OptionError::UnknownWord, Code11Check::Default},
    {"C,K", Code11OptionError::UnknownWord, Code11Check::Default},
};

TEST(ParseCode11Options, ReadsOneCheck) {
    for (const OptionRow& r : kOptions) {
        SCOPED_TRACE(r.text);
        Code11Options options;
        // Starts from None so that the Default expected for the empty text and after errors must
        // be set by the parser and cannot be left over from construction.
        options.check = Code11Check::None;
        EXPECT_EQ(ParseCode11Options(r.text, options), r.error);
        EXPECT_EQ(options.check, r.check);
    }
    Code11Options options;
    // The 256 letters without a separator would also be one unknown word, so this shows that the
    // length error takes precedence.
    EXPECT_EQ(ParseCode11Options(std::string(256, 'C').c_str(), options), Code11OptionError::TextTooLong);
}

}  // namespace
