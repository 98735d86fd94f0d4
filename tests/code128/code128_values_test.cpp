// Code 128 values: the font map, the check value, the pair rule, and the
// refusal of values the font does not draw.
#include "code128/code128_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_call.h"

using testing_support::Hex;

namespace {

TEST(Code128Char, MapsEachRangeOfValues) {
    struct Row {
        std::uint8_t value;
        std::uint8_t font;
    };
    // The font's own placement: 0 is not the space, 94 and up skip 0x7E to 0xC4.
    const Row rows[] = {{0, 0xCE},   {1, 0x21},   {93, 0x7D},  {94, 0xC5},  {102, 0xCD},
                        {103, 0xB5}, {104, 0xB6}, {105, 0xB7}, {106, 0xC4}};
    for (const Row& r : rows) {
        SCOPED_TRACE(int{r.value});
        EXPECT_EQ(Code128Char(r.value), r.font);
    }
}

TEST(Code128Char, NeverGivesTheSpaceTildeDelOrNul) {
    for (int v = 0; v < kCode128ValueCount; ++v) {
        const std::uint8_t c = Code128Char(static_cast<std::uint8_t>(v));
        EXPECT_TRUE(c != 0x00 && c != 0x20 && c != 0x7E && c != 0x7F) << v;
    }
}

struct ChecksumRow {
    const char* what;
    std::vector<std::uint8_t> values;
    std::uint8_t check;
};
// Worked by hand from the standard's rule: start once, then position times value.
const ChecksumRow kChecksums[] = {
    {"Start A alone", {103}, 0},
    {"Start B alone", {104}, 1},
    {"Start C alone", {105}, 2},
    {"Start C and FNC1", {105, 102}, 1},
    {"Start B and Test123", {104, 52, 69, 83, 84, 17, 18, 19}, 72},
    {"Start C, FNC1 and 42098101", {105, 102, 42, 9, 81, 1}, 29},
};

TEST(Code128Checksum, WeighsEachValueByItsPosition) {
    for (const ChecksumRow& r : kChecksums) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(Code128Checksum(r.values.data(), static_cast<std::uint16_t>(r.values.size())), r.check);
    }
}

TEST(Code128PairValue, PacksTwoDigitsAndWrapsOtherCharacters) {
    EXPECT_EQ(Code128PairValue('0', '0'), 0);
    EXPECT_EQ(Code128PairValue('0', '9'), 9);
    EXPECT_EQ(Code128PairValue('9', '8'), 98);
    EXPECT_EQ(Code128PairValue('9', ':'), 100);  // not a digit: the 8-bit rule alone
    EXPECT_EQ(Code128PairValue('A', '0'), 170);  // (17 * 10) has no font character
}

TEST(Code128ToFont, WritesCharactersOrNothing) {
    char out[8];
    const std::uint8_t symbol[] = {104, 0, 106};
    Code128ToFont(out, symbol, 3);
    EXPECT_EQ(Hex(out), "B6 CE C4");
    Code128ToFont(out, symbol, 0);
    EXPECT_EQ(std::string(out), "");
    // 107 is beyond the font: no partial string with an undefined byte.
    const std::uint8_t beyond[] = {104, 33, 107};
    Code128ToFont(out, beyond, 3);
    EXPECT_EQ(std::string(out), "");
    // Seven values and the NUL need eight bytes; four bytes refuse the whole string.
    const std::uint8_t seven[] = {104, 1, 2, 3, 4, 5, 106};
    Code128ToFont(std::span<char>(out, 4), seven, 7);
    EXPECT_EQ(std::string(out), "");
    Code128ToFont(out, seven, 7);
    EXPECT_EQ(Hex(out), "B6 21 22 23 24 25 C4");
}

}  // namespace
