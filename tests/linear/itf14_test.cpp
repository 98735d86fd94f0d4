// ITF-14: the font strings, the check digit, a decoder that reads the halves
// of each pair back to digits, and the refusals.
#include "linear/itf14.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "host/host_interface.h"

namespace {

std::string Encode(const std::string& text) {
    std::array<char, kResultCapacity> buf{};
    EncodeITF14(text.c_str(), std::span<char>(buf));
    return buf.data();
}

// The 2 of 5 table, 1 a wide element, as the symbology's standard gives it.
const char* const kTwoOfFive[] = {"00110", "10001", "01001", "11000", "00101",
                                  "10100", "01100", "00011", "10010", "01010"};

// Reads a font string back to its digits: each pair's two halves give the
// first digit's bars (elements 1, 3, 5 of the first half and 2, 4 of the
// second) and the second digit's spaces (2, 4 of the first, 1, 3, 5 of the
// second).
std::optional<std::string> Decode(const std::string& s) {
    if (s.size() != 16 || s.front() != '{' || s.back() != '}') return std::nullopt;
    std::string digits;
    for (std::size_t i = 1; i + 1 < s.size(); i += 2) {
        const int h1 = s[i] - 0x21;
        const int h2 = s[i + 1] - 0x41;
        if (h1 < 0 || h1 > 31 || h2 < 0 || h2 > 31) return std::nullopt;
        const auto bit = [](int h, int element) { return (h >> (4 - element) & 1) != 0 ? '1' : '0'; };
        const std::string bars = {bit(h1, 0), bit(h1, 2), bit(h1, 4), bit(h2, 1), bit(h2, 3)};
        const std::string spaces = {bit(h1, 1), bit(h1, 3), bit(h2, 0), bit(h2, 2), bit(h2, 4)};
        for (const std::string& digit : {bars, spaces}) {
            int d = 0;
            while (d < 10 && digit != kTwoOfFive[d]) ++d;
            if (d == 10) return std::nullopt;
            digits += static_cast<char>('0' + d);
        }
    }
    return digits;
}

struct Row {
    const char* what;
    std::string text;
    const char* digits;  // nullptr: the empty string
};
// Check digits by hand, weights 3 and 1 from the right: 1540014128876 gives
// 6*3 + 7 + 8*3 + 8 + 2*3 + 1 + 4*3 + 1 + 0 + 0 + 4*3 + 5 + 1*3 = 97, check 3.
const Row kRows[] = {
    {"13 digits get their check digit", "1540014128876", "15400141288763"},
    {"a 14th digit is replaced", "15400141288760", "15400141288763"},
    {"blanks and tabs are passed over", " 1 54001\t4128876 ", "15400141288763"},
    {"all zeros: check 0", "0000000000000", "00000000000000"},
    {"9999999999999: 7*9*3 + 6*9 = 243, check 7", "9999999999999", "99999999999997"},
    {"12 digits", "154001412887", nullptr},
    {"15 digits", "154001412887630", nullptr},
    {"a dash", "1540014-128876", nullptr},
    {"a letter", "154001412887A", nullptr},
    // Padding: the trailing spaces are passed over eight at a time, and the
    // word that holds the last other character counts the spaces after it.
    {"7 spaces after", "1540014128876" + std::string(7, ' '), "15400141288763"},
    {"8 spaces after", "1540014128876" + std::string(8, ' '), "15400141288763"},
    {"27 spaces after", "1540014128876" + std::string(27, ' '), "15400141288763"},
    {"tabs among the trailing spaces", "1540014128876 \t" + std::string(9, ' ') + "\t", "15400141288763"},
    {"the last digit after 8 spaces", "154001412887" + std::string(8, ' ') + "6" + std::string(16, ' '),
     "15400141288763"},
    {"a letter in the padding", "1540014128876" + std::string(5, ' ') + "x" + std::string(16, ' '), nullptr},
    {"a letter right before 8 spaces", "1540014128876x" + std::string(8, ' '), nullptr},
    {"a 15th digit in the padding", "15400141288763" + std::string(9, ' ') + "1" + std::string(3, ' '), nullptr},
    {"the empty text", "", nullptr},
};

TEST(EncodeITF14, WritesSevenPairsWithTheCheckDigit) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.what);
        const std::string out = Encode(r.text);
        if (r.digits == nullptr) {
            EXPECT_EQ(out, "");
            continue;
        }
        const auto decoded = Decode(out);
        ASSERT_TRUE(decoded.has_value()) << out;
        EXPECT_EQ(*decoded, r.digits);
    }
}

// The pair 00: both digits 00110, so the first half is n n n n w (1, at
// 0x22) and the second w w w n n (28, at 0x5D).
TEST(EncodeITF14, WritesTheHalvesOfEachPair) {
    EXPECT_EQ(Encode("0000000000000"), "{\"]\"]\"]\"]\"]\"]\"]}");
    // 12: 1 is 10001 in the bars, 2 is 01001 in the spaces: w n n w n | n n n w w.
    EXPECT_EQ(Encode("1212121212121").substr(1, 2), std::string(1, static_cast<char>(0x21 + 0b10010)) +
                                                        static_cast<char>(0x41 + 0b00011));
}

TEST(EncodeITF14, ReadsNoFurtherThan255Characters) {
    EXPECT_EQ(Encode(std::string(300, ' ') + "1540014128876"), "");
    EXPECT_EQ(Encode(std::string(240, ' ') + "1540014128876").size(), 16u);
}

}  // namespace
