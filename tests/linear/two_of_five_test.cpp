// 2 of 5 and Interleaved 2 of 5: the font strings, a decoder that reads the
// interleaved pairs back to digits, and the host's buffer capacity.
#include "linear/two_of_five.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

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

// Worked examples of the pair map: 00 is 0x21, 89 is 0x7A, 90 and 91 are 0xB6
// and 0xB7, 92 to 99 are 0xC4 to 0xCB.
const Row kInterleaved[] = {
    {"six pairs", "124578235689", "AB 2D 4E 6F 38 59 7A AC"},
    {"an odd count is read with a leading zero: 0123", "123", "AB 22 38 AC"},
    {"one digit is read as 07", "7", "AB 28 AC"},
    {"the dash is skipped", "12-34", "AB 2D 43 AC"},
    {"letters, blanks and high codes between digits are skipped", "A1 b2\xE9" "3", "AB 22 38 AC"},
    {"90 and 99 sit above the gap in the font", "9099", "AB B6 CB AC"},
    {"91 and 92 on either side of the second gap", "9192", "AB B7 C4 AC"},
    {"00 is the first font character", "00", "AB 21 AC"},
    {"no digits: the empty string", "ABC", ""},
    {"the empty text: the empty string", "", ""},
};

TEST(EncodeI2of5, WritesOneCharacterPerDigitPair) {
    for (const Row& r : kInterleaved) {
        SCOPED_TRACE(r.what);
        const auto out = CallEntry(fncI2of5, {r.input});
        EXPECT_EQ(out.status, 0);
        EXPECT_EQ(Hex(out.result), r.expectedHex);
    }
}

// Reads an Interleaved 2 of 5 font string back to its digits, by the pair
// ranges of the font rather than through the encoder's table.
std::optional<std::string> DecodeI2of5(std::string_view s) {
    if (s.size() < 2 || s.front() != '\xAB' || s.back() != '\xAC') return std::nullopt;
    std::string digits;
    for (const char ch : s.substr(1, s.size() - 2)) {
        const int c = static_cast<unsigned char>(ch);
        int v = -1;
        if (c >= 0x21 && c <= 0x7A) v = c - 0x21;
        if (c == 0xB6 || c == 0xB7) v = c - 0xB6 + 90;
        if (c >= 0xC4 && c <= 0xCB) v = c - 0xC4 + 92;
        if (v < 0) return std::nullopt;
        digits += static_cast<char>('0' + v / 10);
        digits += static_cast<char>('0' + v % 10);
    }
    return digits;
}

TEST(EncodeI2of5, DecodesBackToEveryPair) {
    std::string all;
    for (int v = 0; v < 100; ++v) all += std::to_string(100 + v).substr(1);
    // 31 pairs at a time, below the 63-digit limit.
    for (std::size_t from = 0; from < all.size(); from += 62) {
        const std::string chunk = all.substr(from, 62);
        const auto decoded = DecodeI2of5(CallEntry(fncI2of5, {chunk}).result);
        ASSERT_TRUE(decoded.has_value()) << from;
        EXPECT_EQ(*decoded, chunk);
    }
}

struct LengthRow {
    const char* what;
    std::string input;
    std::string digits;  // what the symbol must read back as
};
const LengthRow kLengths[] = {
    {"62 digits: 31 pairs", std::string(62, '5'), std::string(62, '5')},
    {"63 digits: the leading zero makes 32 pairs", std::string(63, '5'), "0" + std::string(63, '5')},
    {"64 digits: only the first 63, with a leading zero", std::string(63, '5') + "9", "0" + std::string(63, '5')},
    {"seventy digits: only the first 63", std::string(63, '1') + "2345678", "0" + std::string(63, '1')},
    {"300 characters, digits after the 255th still count", std::string(250, 'x') + std::string(50, '4'),
     std::string(50, '4')},
};

TEST(EncodeI2of5, EncodesAtMost63Digits) {
    for (const LengthRow& r : kLengths) {
        SCOPED_TRACE(r.what);
        const auto out = CallEntry(fncI2of5, {r.input});
        const auto decoded = DecodeI2of5(out.result);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, r.digits);
        EXPECT_LE(out.result.size(), 34u);
    }
}

const Row kPlain[] = {
    {"digits between < and >", "12345", "3C 31 32 33 34 35 3E"},
    {"the empty text: start and stop", "", "3C 3E"},
    {"letters and punctuation are copied unchanged", "AB-1", "3C 41 42 2D 31 3E"},
    {"high codes are copied unchanged", "\xE9\xFF", "3C E9 FF 3E"},
};

TEST(Encode2of5, CopiesTheTextBetweenStartAndStop) {
    for (const Row& r : kPlain) {
        SCOPED_TRACE(r.what);
        const auto out = CallEntry(fnc2of5, {r.input});
        EXPECT_EQ(out.status, 0);
        EXPECT_EQ(Hex(out.result), r.expectedHex);
    }
}

// The text is not cut at 255 characters: the host's 510 characters bound it.
struct LongRow {
    const char* what;
    std::size_t textLength;
    std::size_t expectedLength;  // 0: the empty string
};
const LongRow kLong[] = {
    {"300 characters, past the 255 of the argument count", 300, 302},
    {"508 characters fill the 510 exactly", 508, 510},
    {"509 characters would need 511: the empty string", 509, 0},
    {"5000 characters: the empty string", 5000, 0},
};

TEST(Encode2of5, IsBoundedByTheHostsBufferAlone) {
    for (const LongRow& r : kLong) {
        SCOPED_TRACE(r.what);
        const std::string text(r.textLength, '7');
        const auto out = CallEntry(fnc2of5, {text});
        EXPECT_EQ(out.status, 0);
        EXPECT_TRUE(out.terminated);
        EXPECT_TRUE(out.guardsIntact);
        EXPECT_EQ(out.result.size(), r.expectedLength);
        if (r.expectedLength > 0) {
            EXPECT_EQ(out.result.front(), '<');
            EXPECT_EQ(out.result.substr(1, text.size()), text);
            EXPECT_EQ(out.result.back(), '>');
        }
    }
}

TEST(CollectDigits, StopsAtTheCountOrTheRoomOfItsBuffer) {
    char dest[8];
    EXPECT_EQ(CollectDigits("a1b2c3d4", dest, 3), 3);
    EXPECT_STREQ(dest, "123");
    // Room for seven digits and the NUL, whatever the count asks for.
    EXPECT_EQ(CollectDigits("1234567890", dest, 63), 7);
    EXPECT_STREQ(dest, "1234567");
    EXPECT_EQ(CollectDigits("12", dest, 0), 0);
    EXPECT_STREQ(dest, "");
    EXPECT_EQ(CollectDigits(nullptr, dest, 5), 0);
    EXPECT_EQ(CollectDigits("123", {}, 5), 0);
}

TEST(I2of5PairValues, ReadsWholePairsWithinItsOutput) {
    std::uint8_t values[2] = {};
    EXPECT_EQ(I2of5PairValues("0799", values), 2);
    EXPECT_EQ(values[0], 7);
    EXPECT_EQ(values[1], 99);
    // A lone last digit is no pair; pairs beyond the output are not read.
    EXPECT_EQ(I2of5PairValues("123", values), 1);
    EXPECT_EQ(I2of5PairValues("123456", values), 2);
}

}  // namespace
