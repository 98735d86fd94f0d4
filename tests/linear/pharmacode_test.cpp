// Pharmacode: the bars of worked numbers, the range's ends, a decoder that
// reads the bars back to the number, and what is refused.
#include "linear/pharmacode.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "host/host_interface.h"

namespace {

std::string Encode(const std::string& text) {
    std::array<char, kResultCapacity> buf{};
    EncodePharmacode(text.c_str(), std::span<char>(buf));
    return buf.data();
}

struct Row {
    const char* what;
    std::string text;
    const char* bars;  // "" for the empty string
};
// Bars by hand: the bar k places from the right (from 0) is worth 2^k if
// narrow and 2^(k+1) if wide, so 4 = 2 + 2 is a narrow bar and a wide one
// and 91 = 32 + 32 + 16 + 8 + 2 + 1.
const Row kRows[] = {
    {"3, the least: two narrow bars", "3", "nn"},
    {"4: narrow, wide", "4", "nw"},
    {"5: wide, narrow", "5", "wn"},
    {"6: wide, wide", "6", "ww"},
    {"7: three narrow bars", "7", "nnn"},
    {"131070, the most: 16 wide bars", "131070", "wwwwwwwwwwwwwwww"},
    {"131069", "131069", "wwwwwwwwwwwwwwwn"},
    {"65535: 16 narrow bars", "65535", "nnnnnnnnnnnnnnnn"},
    {"leading zeros and blanks about it", " \t0091 ", "nwwwnn"},
    {"2 is below the range", "2", ""},
    {"131071 is above it", "131071", ""},
    {"a long number far above it", "99999999999999999999", ""},
    {"a sign", "+100", ""},
    {"a blank inside", "1 00", ""},
    {"a decimal point", "100.0", ""},
    {"only blanks", "  ", ""},
    {"the empty text", "", ""},
};

TEST(EncodePharmacode, WritesTheBarsOfTheNumber) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(Encode(r.text), r.bars);
    }
    EXPECT_EQ(Encode(std::string(254, ' ') + "3"), "nn");
    EXPECT_EQ(Encode(std::string(255, ' ') + "3"), "");
}

// The number of a symbol: the bar k places from the right (from 0) is worth
// 2^k if narrow and 2^(k+1) if wide.
std::uint32_t Decode(const std::string& bars) {
    std::uint32_t n = 0;
    for (std::size_t k = 0; k < bars.size(); ++k) {
        n += (bars[bars.size() - 1 - k] == 'w' ? 2u : 1u) << k;
    }
    return n;
}

TEST(EncodePharmacode, DecodesBackToEveryNumber) {
    for (std::uint32_t n = kPharmacodeMin; n <= kPharmacodeMax; n += n < 5000 ? 1 : 97) {
        const std::string bars = Encode(std::to_string(n));
        ASSERT_EQ(Decode(bars), n) << bars;
    }
}

}  // namespace
