// MSI Plessey: the font strings under each check option, the check digits
// against hand computation, the refusals, and the options.
#include "linear/msi.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "host/host_interface.h"

namespace {

// The buffer starts zeroed and the result is read up to its first NUL, so a refusal shows up as an
// empty string that the rows can compare directly.
std::string Encode(const std::string& digits, MSICheck check) {
    MSIOptions options;
    options.check = check;
    std::array<char, kResultCapacity> buf{};
    EncodeMSI(digits.c_str(), options, std::span<char>(buf));
    return buf.data();
}

struct Row {
    const char* what;
    std::string digits;
    MSICheck check;
    // A nullptr marks a row whose expected string is too long to spell out; the test then builds
    // it from digits and check.
    const char* expected;  // "" for the empty string
};
// Check digits worked by hand. Modulo 10: 1234567 doubles 7, 5, 3, 1 (14, 10,
// 6, 2: digit sums 5, 1, 6, 2) and adds 6, 4, 2: 26, check 4. Modulo 11:
// 1234567 weighs 7*2 + 6*3 + 5*4 + 4*5 + 3*6 + 2*7 + 1*2 = 106, check 4.
const Row kRows[] = {
    {"modulo 10 by default", "1234567", MSICheck::Mod10, "<12345674>"},
    {"modulo 10 twice: 12345674 doubles 4, 6, 4, 2 (8, 3, 8, 4) and adds 7, 5, 3, 1: 39, check 1", "1234567",
     MSICheck::Mod1010, "<123456741>"},
    {"modulo 11", "1234567", MSICheck::Mod11, "<12345674>"},
    {"modulo 11 then 10", "1234567", MSICheck::Mod1110, "<123456741>"},
    {"no check digit", "1234567", MSICheck::None, "<1234567>"},
    {"80: 0*2 + 8*3 = 24, 11 - 2 = 9", "80", MSICheck::Mod11, "<809>"},
    {"a modulo-11 check value of 10 is written 10: 6 weighs 12, 11 - 12 % 11 = 10", "6", MSICheck::Mod11,
     "<610>"},
    {"then modulo 10 over 610: doubles 0, 6 (0, 12: 0, 3) and adds 1: 4, check 6", "6", MSICheck::Mod1110,
     "<6106>"},
    {"0 weighs 0: modulo-11 check 0", "0", MSICheck::Mod11, "<00>"},
    {"modulo 10 of 0 is 0", "0", MSICheck::Mod10, "<00>"},
    {"a blank", "12 34", MSICheck::Mod10, ""},
    {"a letter", "12A", MSICheck::None, ""},
    {"the empty text", "", MSICheck::None, ""},
    {"65 digits", std::string(65, '9'), MSICheck::None, nullptr},
    {"66 digits", std::string(66, '9'), MSICheck::None, ""},
    {"the longest string: 65 digits, a modulo-11 check of 10 and a modulo-10 digit (Luhn sum by hand: 565, "
     "check 5)", "003" + std::string(62, '9'), MSICheck::Mod1110, nullptr},
};

TEST(EncodeMSI, WritesDigitsAndCheckDigits) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.what);
        const std::string out = Encode(r.digits, r.check);
        // The null test has to come first, since comparing a std::string with a null pointer is
        // undefined.
        if (r.expected != nullptr) {
            EXPECT_EQ(out, r.expected);
        } else if (r.check == MSICheck::None) {
            EXPECT_EQ(out, "<" + r.digits + ">");
        } else {
            // Only the longest row gets here: its modulo-11 value of 10 is written as two
            // characters, then the modulo-10 digit 5 follows, hence 105.
            EXPECT_EQ(out, "<" + r.digits + "105>");
        }
    }
}

// The Luhn sum of digits and check is a multiple of 10; the weighted sum of
// digits and modulo-11 check (10 counted as the value 10) of 11.
TEST(EncodeMSI, CheckDigitsCloseTheirSums) {
    // One digit is appended per round, so each length from 1 to 65 is tried, and each text is a
    // prefix of the next: 0, 07, 074, 0742.
    std::string digits;
    for (int n = 0; n < 65; ++n) {
        digits += static_cast<char>('0' + (n * 7 + n / 3) % 10);
        const std::string mod10 = Encode(digits, MSICheck::Mod10);
        int luhn = 0;
        // Walks from the right: size - 2 - i steps over the closing >, and the bound stops before
        // the opening <. The check digit is at i = 0 and counts once; the odd places are doubled.
        for (std::size_t i = 0; i + 2 < mod10.size(); ++i) {
            const int d = mod10[mod10.size() - 2 - i] - '0';
            // A doubled digit adds the sum of its own digits: 7 gives 14, which adds 1 + 4 = 5.
            luhn += i % 2 == 1 ? (2 * d) / 10 + (2 * d) % 10 : d;
        }
        EXPECT_EQ(luhn % 10, 0) << mod10;
        const std::string mod11 = Encode(digits, MSICheck::Mod11);
        // What remains after removing <, the digits and > is the check, one or two characters
        // long: <610> for the digit 6 leaves 10.
        const std::string check = mod11.substr(1 + digits.size(), mod11.size() - digits.size() - 2);
        int sum = std::stoi(check);
        for (std::size_t i = 0; i < digits.size(); ++i) {
            // Weights run 2 to 7 from the rightmost digit and then start again at 2. For 80 that
            // is 0*2 + 8*3 = 24, and the check 9 brings it to 33.
            sum += (2 + static_cast<int>(i % 6)) * (digits[digits.size() - 1 - i] - '0');
        }
        EXPECT_EQ(sum % 11, 0) << mod11;
    }
}

struct OptionRow {
    const char* text;
    MSIOptionError error;
    // The value expected after the call, on errors too: a refused text leaves Mod10, not the words
    // read before the error.
    MSICheck check;
};
// Case, outer blanks and a repeated word make no difference, while two different checks conflict,
// even when one is NONE.
const OptionRow kOptions[] = {
    {"", MSIOptionError::None, MSICheck::Mod10},
    {"mod1010", MSIOptionError::None, MSICheck::Mod1010},
    {"MOD11", MSIOptionError::None, MSICheck::Mod11},
    {" Mod1110 ", MSIOptionError::None, MSICheck::Mod1110},
    {"NONE,none", MSIOptionError::None, MSICheck::None},
    {"MOD10 MOD11", MSIOptionError::TwoChecks, MSICheck::Mod10},
    {"NONE MOD10", MSIOptionError::TwoChecks, MSICheck::Mod10},
    {"MOD 10", MSIOptionError::UnknownWord, MSICheck::Mod10},
    {"MOD11 CHECK", MSIOptionError::UnknownWord, MSICheck::Mod10},
};

TEST(ParseMSIOptions, ReadsOneCheck) {
    for (const OptionRow& r : kOptions) {
        SCOPED_TRACE(r.text);
        MSIOptions options;
        // Starts from a value other than the default, so a row expecting Mod10 passes only if the
        // parser itself sets it.
        options.check = MSICheck::None;
        EXPECT_EQ(ParseMSIOptions(r.text, options), r.error);
        EXPECT_EQ(options.check, r.check);
    }
    MSIOptions options;
    // 250 blanks and the six characters of the word and its trailing blank make 256, refused for
    // length although the word is valid.
    EXPECT_EQ(ParseMSIOptions((std::string(250, ' ') + "MOD11 ").c_str(), options), MSIOptionError::TextTooLong);
}

}  // namespace
