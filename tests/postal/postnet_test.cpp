// Postnet: the font strings of the three code lengths, the refusals, the check
// digit against the rule that all digits sum to a multiple of ten, and the
// NUL-cleared head of the result buffer.
#include "postal/postnet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "u25brivel/exports.h"
#include "host_call.h"

using testing_support::CallEntry;
using testing_support::Hex;

namespace {

struct Row {
    const char* what;
    std::string input;
    const char* expectedHex;  // "" for the empty string
};
// Check digits worked out by hand: the digit that brings the sum to a multiple of ten.
const Row kRows[] = {
    {"ZIP code: digit sum 24, check digit 6", "98052", "73 39 38 30 35 32 36 73"},
    {"ZIP+4: the dash is skipped, digit sum 34, check digit 6", "98052-1234",
     "73 39 38 30 35 32 31 32 33 34 36 73"},
    {"delivery point code: check digit 4", "12345678901", "73 31 32 33 34 35 36 37 38 39 30 31 34 73"},
    {"digit sum 0: check digit 0, not 10", "00000", "73 30 30 30 30 30 30 73"},
    {"digit sum 10: check digit 0", "55000", "73 35 35 30 30 30 30 73"},
    {"letters and blanks around a ZIP code are skipped", "WA 98052", "73 39 38 30 35 32 36 73"},
    {"high codes are skipped", "\xE9" "98052\xFF", "73 39 38 30 35 32 36 73"},
    {"four digits", "1234", ""},
    {"six digits", "123456", ""},
    {"seven digits", "1234567", ""},
    {"eight digits", "12345678", ""},
    {"ten digits", "1234567890", ""},
    {"twelve digits", "123456789012", ""},
    {"twenty digits", "12345678901234567890", ""},
    {"no digits", "ZIPCODE", ""},
    {"the empty text", "", ""},
};

TEST(EncodePostnet, WritesFrameBarsDigitsAndCheckDigit) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.what);
        const auto out = CallEntry(fncPostnet, {r.input});
        EXPECT_EQ(out.status, 0);
        EXPECT_EQ(Hex(out.result), r.expectedHex);
    }
}

TEST(EncodePostnet, AllDigitsOfTheSymbolSumToAMultipleOfTen) {
    for (const char* zip : {"10001", "90210", "99999", "606011234", "000010000", "20500000101", "98765432109"}) {
        SCOPED_TRACE(zip);
        const std::string s = CallEntry(fncPostnet, {zip}).result;
        ASSERT_EQ(s.size(), std::string(zip).size() + 3);
        EXPECT_EQ(s.front(), 's');
        EXPECT_EQ(s.back(), 's');
        EXPECT_EQ(s.substr(1, s.size() - 3), zip);
        int sum = 0;
        for (const char c : s.substr(1, s.size() - 2)) sum += c - '0';
        EXPECT_EQ(sum % 10, 0);
    }
}

// The first 15 bytes, room for the longest symbol and its NUL, are NUL
// wherever the symbol does not reach; the bytes after them stay as they were.
TEST(EncodePostnet, ClearsTheHeadOfTheResultBuffer) {
    for (const char* input : {"", "1234", "98052", "98052-1234", "12345678901", "123456789012"}) {
        SCOPED_TRACE(input);
        std::vector<char> buffer(kResultCapacity, '\xA5');
        EncodePostnet(input, buffer);
        const std::size_t filled = std::string(buffer.data()).size();
        for (std::size_t i = filled; i < 15; ++i) EXPECT_EQ(buffer[i], '\0') << i;
        EXPECT_EQ(buffer[15], '\xA5');
    }
}

}  // namespace
