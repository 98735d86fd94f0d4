// Two- and five-digit add-ons and the step that appends one to a symbol.
#include "upcean/addons.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "host_call.h"
#include "upcean_reader.h"

using testing_support::Hex;

namespace {

std::string Encoded(void (*encode)(const char*, std::span<char>), const std::string& addOn) {
    std::array<char, 16> dest;
    dest.fill('#');
    encode(addOn.c_str(), dest);
    return std::string(dest.data());
}

struct Row {
    const char* what;
    const char* addOn;
    const char* expectedHex;
};
// Number sets from the GS1 add-on tables, worked by hand.
const Row kTwoDigit[] = {
    {"12: 12 mod 4 = 0, sets A A", "12", "76 22 3A 23"},
    {"07: 7 mod 4 = 3, sets B B", "07", "76 2B 3A 3D"},
    {"34: 34 mod 4 = 2, sets B A", "34", "76 2E 3A 25"},
    {"99: 99 mod 4 = 3, set B of 9 is 0x5E", "99", "76 5E 3A 5E"},
    {"00: sets A A", "00", "76 21 3A 21"},
    {"not two digits: nothing", "1x", ""},
};
const Row kFiveDigit[] = {
    {"52495: checksum 141, sets B A B A A", "52495", "76 3B 3A 23 3A 2F 3A 2A 3A 26"},
    {"00000: checksum 0, sets B B A A A", "00000", "76 2B 3A 2B 3A 21 3A 21 3A 21"},
    {"51995: checksum 147, sets A B A B A", "51995", "76 26 3A 2C 3A 2A 3A 5E 3A 26"},
    {"not five digits: nothing", "5249", ""},
};

TEST(EncodeAddOn2, WritesGuardDigitsAndDelineator) {
    for (const Row& r : kTwoDigit) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(Hex(Encoded(EncodeAddOn2, r.addOn)), r.expectedHex);
    }
}

TEST(EncodeAddOn5, WritesGuardDigitsAndDelineators) {
    for (const Row& r : kFiveDigit) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(Hex(Encoded(EncodeAddOn5, r.addOn)), r.expectedHex);
    }
}

// Every two-digit add-on and a spread of five-digit ones read back to their
// digits through the reader's own maps and parity tables.
TEST(EncodeAddOn, EveryAddOnReadsBackWithItsParity) {
    for (int v = 0; v < 100; ++v) {
        const std::string digits = {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
        EXPECT_EQ(upcean_reader::ReadAddOn(Encoded(EncodeAddOn2, digits)), digits);
    }
    for (int v = 0; v < 100000; v += 97) {
        std::string digits = std::to_string(100000 + v).substr(1);
        EXPECT_EQ(upcean_reader::ReadAddOn(Encoded(EncodeAddOn5, digits)), digits);
    }
}

struct AppendRow {
    const char* what;
    const char* addOn;  // nullptr: absent
    const char* expectedTail;
};
const AppendRow kAppend[] = {
    {"absent", nullptr, ""},
    {"empty", "", ""},
    {"two digits", "12", "v\x22:\x23"},
    {"five digits", "52495", "v;:#:/:*:&"},
    {"a non-digit", "1x", ""},
    {"a blank in five", "1 345", ""},
    {"one digit", "1", ""},
    {"three digits", "123", ""},
    {"four digits", "1234", ""},
    {"six digits", "123456", ""},
};

TEST(AppendAddOn, AppendsOnlyTwoOrFiveDigits) {
    for (const AppendRow& r : kAppend) {
        SCOPED_TRACE(r.what);
        std::array<char, 32> result{};
        const std::string symbol = "\xCB|x";
        std::copy(symbol.begin(), symbol.end(), result.begin());
        AppendAddOn(result, r.addOn);
        EXPECT_EQ(Hex(result.data()), Hex(symbol + r.expectedTail));
    }
}

TEST(AppendAddOn, NeverMakesAnAddOnAloneOrWritesPastTheBuffer) {
    std::array<char, 8> result{};
    AppendAddOn(result, "12");
    EXPECT_EQ(std::string(result.data()), "");  // a refused symbol stays refused
    // Five characters and an add-on of ten do not fit in 8: the symbol stays as it is.
    std::array<char, 9> small = {'A', 'B', 'C', 'D', 'E', '\0', '#', '#', '#'};
    AppendAddOn(std::span<char>(small).first(8), "52495");
    EXPECT_EQ(std::string(small.data()), "ABCDE");
    EXPECT_EQ(small[8], '#');
}

}  // namespace
