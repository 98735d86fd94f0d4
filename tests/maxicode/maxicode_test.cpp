// The MaxiCode encoder: the code sets' cheapest paths, the modes the data and
// the options choose and the data they refuse, the primary message of the
// structured carrier modes, the Reed-Solomon codewords checked by syndromes
// computed here in a field of our own, the fixed modules, and the options text.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "lcg.h"
#include "maxicode/maxicode.h"
#include "maxicode/maxicode_options.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ToBytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

std::string Values(std::span<const std::uint8_t> codewords) {
    std::ostringstream out;
    for (std::size_t i = 0; i < codewords.size(); ++i) out << (i ? " " : "") << static_cast<int>(codewords[i]);
    return out.str();
}

std::string SetCodewords(std::string_view data) {
    std::array<std::uint8_t, 93> out{};
    const Bytes bytes = ToBytes(data);
    const std::size_t n = MaxiCodeSetCodewords(bytes, out);
    return Values(std::span<const std::uint8_t>(out.data(), n));
}

struct SetRow {
    const char* what;
    std::string_view data;
    const char* expected;
};
// Worked out by hand from the code set tables.
const SetRow kSetRows[] = {
    {"capitals and digits are code set A", "AZ09 ", "1 26 48 57 32"},
    {"one lower-case letter: a shift, which ties with the latch", "Aa", "1 59 1"},
    {"three lower-case letters: latch B", "abc", "63 1 2 3"},
    {"nine digits: the numeric shift, 123456789 in 30 bits", "123456789", "31 7 22 60 52 21"},
    {"eight digits stay in set A", "12345678", "49 50 51 52 53 54 55 56"},
    {"ten digits: the numeric shift first", "1234567890", "31 7 22 60 52 21 48"},
    {"two digits in set B: the double shift to A", "abcd12", "63 1 2 3 4 56 49 50"},
    {"three capitals in set B: the triple shift", "abcdXYZe", "63 1 2 3 4 57 24 25 26 5"},
    {"one e acute: shift D", "\xE9", "61 9"},
    {"two: two shifts, which tie with the lock", "\xE9\xE9", "61 9 61 9"},
    {"three: shift D and lock D", "\xE9\xE9\xE9", "61 61 9 9 9"},
    {"locked in C, the space and a shift to D", "\xC0\xC0\xC0 \xE0", "60 60 0 0 0 59 61 0"},
    {"a control character: shift E", "A\x01", "1 62 1"},
    {"FS GS RS are in every set but E's own places", "a\x1D" "b", "63 1 29 2"},
    {"the most significant bytes of set E", "\x9F\xB6", "62 36 62 47"},
};

TEST(MaxiCodeSetCodewords, TakesTheCheapestPath) {
    for (const SetRow& r : kSetRows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(SetCodewords(r.data), r.expected);
    }
}

TEST(MaxiCodeSetCodewords, EveryByteHasACodeword) {
    for (unsigned c = 0; c < 256; ++c) {
        const Bytes one = {static_cast<std::uint8_t>(c)};
        std::array<std::uint8_t, 4> out{};
        EXPECT_GE(MaxiCodeSetCodewords(one, out), 1u) << c;
    }
}

// The fewest codewords of any path through the code sets, found forwards by
// trying every step from every set at every position: a byte in the set the
// path is in (1), a shift to another set for one byte (2: A and B shift to
// any other, C, D and E to each other), a latch to A or B (2) or a lock into
// C, D or E (3) with its byte, nine digits in a numeric shift (6), and from
// B a double or triple shift to A (3, 4). The bytes below stand for the
// classes of byte the sets make, each with the sets it is in.
struct ClassByte {
    std::uint8_t byte;
    unsigned sets;  // bit 0 set A ... bit 4 set E
};
constexpr ClassByte kClassBytes[] = {
    {'K', 0x01}, {'5', 0x01}, {'k', 0x02}, {',', 0x03}, {' ', 0x1F}, {0x1D, 0x1F},
    {0xC9, 0x04}, {0xE9, 0x08}, {0x01, 0x10}, {'\r', 0x11},
};
unsigned SetsOf(std::uint8_t byte) {
    for (const ClassByte& c : kClassBytes) {
        if (c.byte == byte) return c.sets;
    }
    return 0;
}
std::size_t ShortestPath(const Bytes& data) {
    constexpr unsigned kFar = 100000;
    constexpr unsigned kShiftsFrom[5] = {0x1E, 0x1D, 0x18, 0x14, 0x0C};
    const std::size_t n = data.size();
    std::vector<std::array<unsigned, 5>> cost(n + 1);
    for (auto& row : cost) row.fill(kFar);
    cost[0][0] = 0;
    const auto relax = [&](std::size_t i, std::size_t s, unsigned c) { cost[i][s] = std::min(cost[i][s], c); };
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned in = SetsOf(data[i]);
        bool nineDigits = i + 9 <= n;
        for (std::size_t k = i; k < i + 9 && k < n; ++k) nineDigits = nineDigits && data[k] >= '0' && data[k] <= '9';
        for (std::size_t s = 0; s < 5; ++s) {
            const unsigned here = cost[i][s];
            if (here == kFar) continue;
            if ((in >> s & 1) != 0) relax(i + 1, s, here + 1);
            if ((in & kShiftsFrom[s]) != 0) relax(i + 1, s, here + 2);
            for (std::size_t t = 0; t < 5; ++t) {
                if (t != s && (in >> t & 1) != 0) relax(i + 1, t, here + (t < 2 ? 2 : 3));
            }
            if (nineDigits) relax(i + 9, s, here + 6);
            if (s == 1 && i + 2 <= n && (in & SetsOf(data[i + 1]) & 1) != 0) {
                relax(i + 2, 1, here + 3);
                if (i + 3 <= n && (SetsOf(data[i + 2]) & 1) != 0) relax(i + 3, 1, here + 4);
            }
        }
    }
    return *std::min_element(cost[n].begin(), cost[n].end());
}

// Data in stretches of one class of byte (digits in longer ones, for the
// numeric shifts), so that bytes of C, D and E come after spaces and digits
// reaching back to bytes of A or B alone, and locks at a space can pay.
TEST(MaxiCodeSetCodewords, IsAsShortAsAnyPath) {
    testing_support::Lcg rng{4711};
    for (int round = 0; round < 3000; ++round) {
        Bytes data;
        const std::size_t length = 1 + rng.Next(kMaxiCodeMaxDataLength);
        while (data.size() < length) {
            const ClassByte& c = kClassBytes[rng.Next(std::size(kClassBytes))];
            const std::size_t stretch = 1 + rng.Next(c.byte == '5' ? 20 : 4);
            for (std::size_t k = 0; k < stretch && data.size() < length; ++k) data.push_back(c.byte);
        }
        std::array<std::uint8_t, 3 * kMaxiCodeMaxDataLength> out{};
        SCOPED_TRACE(::testing::PrintToString(data));
        EXPECT_EQ(MaxiCodeSetCodewords(data, out), ShortestPath(data));
    }
}

const std::string kHeader = "[)>\x1E" "01\x1D" "96";
std::string Carrier(const std::string& postal, const std::string& country = "840", const std::string& service = "001",
                    const std::string& rest = "1Z00004951") {
    return kHeader + postal + "\x1D" + country + "\x1D" + service + "\x1D" + rest;
}

constexpr auto kAuto = MaxiCodeMode::Automatic;
constexpr auto kRefused = MaxiCodeMode::Automatic;

struct ModeRow {
    const char* what;
    std::string data;
    MaxiCodeMode asked;
    MaxiCodeMode expected;  // kRefused: no symbol
};

TEST(MaxiCodeDataCodewords, ChoosesTheModeOrRefuses) {
    const ModeRow rows[] = {
        {"a nine-digit postal code: mode 2", Carrier("152382802"), kAuto, MaxiCodeMode::Mode2},
        {"one digit: mode 2", Carrier("0"), kAuto, MaxiCodeMode::Mode2},
        {"capitals and digits: mode 3", Carrier("B1050"), kAuto, MaxiCodeMode::Mode3},
        {"lower case is taken in capitals", Carrier("b1050"), kAuto, MaxiCodeMode::Mode3},
        {"ten digits fit neither: mode 4", Carrier("1234567890"), kAuto, MaxiCodeMode::Mode4},
        {"seven alphanumerics fit neither: mode 4", Carrier("AB12345"), kAuto, MaxiCodeMode::Mode4},
        {"a postal code with a blank: mode 4", Carrier("B1 050"), kAuto, MaxiCodeMode::Mode4},
        {"an empty postal code: mode 4", Carrier(""), kAuto, MaxiCodeMode::Mode4},
        {"a two-digit country: mode 4", Carrier("152382802", "84"), kAuto, MaxiCodeMode::Mode4},
        {"a class of service with a letter: mode 4", Carrier("152382802", "840", "0A1"), kAuto, MaxiCodeMode::Mode4},
        {"no GS after the class of service: an empty rest", kHeader + "152382802\x1D" "840\x1D" "001", kAuto,
         MaxiCodeMode::Mode2},
        {"the header's year not two digits: mode 4", "[)>\x1E" "01\x1D" "9A152382802\x1D" "840\x1D" "001\x1D", kAuto,
         MaxiCodeMode::Mode4},
        {"plain text: mode 4", "HELLO", kAuto, MaxiCodeMode::Mode4},
        {"MODE3 on digits", Carrier("1234"), MaxiCodeMode::Mode3, MaxiCodeMode::Mode3},
        {"MODE2 on a letter", Carrier("B1050"), MaxiCodeMode::Mode2, kRefused},
        {"MODE2 on ten digits", Carrier("1234567890"), MaxiCodeMode::Mode2, kRefused},
        {"MODE3 on seven characters", Carrier("AB12345"), MaxiCodeMode::Mode3, kRefused},
        {"MODE2 without the header", "152382802", MaxiCodeMode::Mode2, kRefused},
        {"MODE3 without the header", "B1050", MaxiCodeMode::Mode3, kRefused},
        {"MODE4 on a carrier message", Carrier("152382802"), MaxiCodeMode::Mode4, MaxiCodeMode::Mode4},
        {"MODE5 on a carrier message", Carrier("152382802"), MaxiCodeMode::Mode5, MaxiCodeMode::Mode5},
        {"MODE6", "PROGRAM", MaxiCodeMode::Mode6, MaxiCodeMode::Mode6},
        {"empty data", "", kAuto, kRefused},
        {"93 capitals in mode 4", std::string(93, 'A'), kAuto, MaxiCodeMode::Mode4},
        {"94 capitals", std::string(94, 'A'), kAuto, kRefused},
        {"93 capitals in mode 6", std::string(93, 'A'), MaxiCodeMode::Mode6, MaxiCodeMode::Mode6},
        {"77 capitals in mode 5", std::string(77, 'A'), MaxiCodeMode::Mode5, MaxiCodeMode::Mode5},
        {"78 capitals in mode 5", std::string(78, 'A'), MaxiCodeMode::Mode5, kRefused},
        {"138 digits in mode 4", std::string(138, '7'), kAuto, MaxiCodeMode::Mode4},
        {"139 digits", std::string(139, '7'), kAuto, kRefused},
        {"the header and 73 capitals in mode 2", Carrier("1", "840", "001", std::string(73, 'A')), kAuto,
         MaxiCodeMode::Mode2},
        {"74 capitals after the header", Carrier("1", "840", "001", std::string(74, 'A')), kAuto, kRefused},
        {"109 digits after the header", Carrier("1", "840", "001", std::string(109, '5')), kAuto,
         MaxiCodeMode::Mode2},
        {"110 digits after the header", Carrier("1", "840", "001", std::string(110, '5')), kAuto, kRefused},
    };
    for (const ModeRow& r : rows) {
        SCOPED_TRACE(r.what);
        std::array<std::uint8_t, kMaxiCodeCodewords> codewords;
        EXPECT_EQ(MaxiCodeDataCodewords(ToBytes(r.data), MaxiCodeOptions{r.asked}, codewords), r.expected);
        ModuleMatrix matrix;
        EXPECT_EQ(EncodeMaxiCode(ToBytes(r.data), MaxiCodeOptions{r.asked}, matrix), r.expected != kRefused);
        EXPECT_EQ(matrix.width, r.expected != kRefused ? kMaxiCodeColumns : 0u);
    }
}

struct PrimaryRow {
    const char* what;
    std::string data;
    const char* expected;
};

// The 60 bits of the structured carrier primary message, the mode lowest,
// laid out by hand: postal code, its length (mode 2), country, class.
TEST(MaxiCodeDataCodewords, WritesTheCarrierPrimaryMessage) {
    const PrimaryRow rows[] = {
        {"the standard's UPS example: 152382802, 840, 001", Carrier("152382802"), "34 20 45 20 17 18 2 18 7 0"},
        {"a leading zero counts in the length", Carrier("01234", "840", "002"), "34 52 4 0 0 16 1 18 11 0"},
        {"mode 3: B1050 and a blank, 124, 066", Carrier("B1050", "124", "066"), "3 8 28 13 28 44 0 31 8 4"},
    };
    for (const PrimaryRow& r : rows) {
        SCOPED_TRACE(r.what);
        std::array<std::uint8_t, kMaxiCodeCodewords> codewords;
        ASSERT_NE(MaxiCodeDataCodewords(ToBytes(r.data), {}, codewords), kRefused);
        EXPECT_EQ(Values(std::span<const std::uint8_t>(codewords.data(), 10)), r.expected);
    }
}

TEST(MaxiCodeDataCodewords, PutsTheHeaderFirstInTheSecondaryAndPads) {
    std::array<std::uint8_t, kMaxiCodeCodewords> codewords;
    ASSERT_EQ(MaxiCodeDataCodewords(ToBytes(Carrier("152382802", "840", "001", "AB")), {}, codewords),
              MaxiCodeMode::Mode2);
    // [ ) > RS 0 1 GS 9 6, then A B, then the pads.
    EXPECT_EQ(Values(std::span<const std::uint8_t>(codewords.data() + 20, 15)),
              "59 42 41 59 40 30 48 49 29 57 54 1 2 33 33");
    EXPECT_EQ(codewords[103], 33);
    // Mode 4: the mode, the data from codeword 1 and on from codeword 20.
    ASSERT_EQ(MaxiCodeDataCodewords(ToBytes("ABCDEFGHIJK"), {}, codewords), MaxiCodeMode::Mode4);
    EXPECT_EQ(Values(std::span<const std::uint8_t>(codewords.data(), 10)), "4 1 2 3 4 5 6 7 8 9");
    EXPECT_EQ(Values(std::span<const std::uint8_t>(codewords.data() + 20, 3)), "10 11 33");
    // Ending locked in set D: a latch to A before the pads.
    ASSERT_EQ(MaxiCodeDataCodewords(ToBytes("\xE9\xE9\xE9"), {}, codewords), MaxiCodeMode::Mode4);
    EXPECT_EQ(Values(std::span<const std::uint8_t>(codewords.data(), 8)), "4 61 61 9 9 9 58 33");
}

// GF(64) of x^6 + x + 1 by shifts and additions, apart from the encoder's tables.
std::uint8_t Times(std::uint8_t a, std::uint8_t b) {
    unsigned product = 0;
    for (unsigned x = a, y = b; y != 0; y >>= 1) {
        if (y & 1) product ^= x;
        x <<= 1;
        if (x & 64) x ^= 0x43;
    }
    return static_cast<std::uint8_t>(product);
}

// The codeword polynomial, highest term first, at a^1 .. a^n: all zero for a
// Reed-Solomon codeword with n check symbols.
bool SyndromesAreZero(const std::vector<std::uint8_t>& word, std::size_t n) {
    std::uint8_t root = 1;
    for (std::size_t k = 1; k <= n; ++k) {
        root = Times(root, 2);
        std::uint8_t value = 0;
        for (const std::uint8_t c : word) value = static_cast<std::uint8_t>(Times(value, root) ^ c);
        if (value != 0) return false;
    }
    return true;
}

TEST(AddMaxiCodeCheckCodewords, MakesReedSolomonCodewordsOfBothMessages) {
    struct Row {
        std::string data;
        MaxiCodeMode mode;
    };
    const Row rows[] = {
        {Carrier("152382802"), MaxiCodeMode::Mode2},
        {Carrier("B1050"), MaxiCodeMode::Mode3},
        {"Text of mode 4, 0123456789", MaxiCodeMode::Mode4},
        {"ENHANCED", MaxiCodeMode::Mode5},
        {std::string(77, 'Q'), MaxiCodeMode::Mode5},
        {"\xFF\xFE\x01", MaxiCodeMode::Mode6},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.data);
        std::array<std::uint8_t, kMaxiCodeCodewords> codewords;
        ASSERT_EQ(MaxiCodeDataCodewords(ToBytes(r.data), MaxiCodeOptions{r.mode}, codewords), r.mode);
        AddMaxiCodeCheckCodewords(r.mode, codewords);
        EXPECT_TRUE(SyndromesAreZero(std::vector<std::uint8_t>(codewords.begin(), codewords.begin() + 20), 10));
        // The secondary message: two codewords interleaved, its data then its checks.
        const std::size_t data = r.mode == MaxiCodeMode::Mode5 ? 68 : 84;
        const std::size_t check = (124 - data) / 2;
        for (std::size_t half = 0; half < 2; ++half) {
            std::vector<std::uint8_t> word;
            for (std::size_t i = 20 + half; i < kMaxiCodeCodewords; i += 2) word.push_back(codewords[i]);
            ASSERT_EQ(word.size(), data / 2 + check);
            EXPECT_TRUE(SyndromesAreZero(word, check)) << "half " << half;
        }
    }
}

// Random bytes of every length up to past the longest, in every mode, and
// carrier messages whose rest is random: each is a symbol or a refusal, and
// neither writes past a buffer (the sanitizers watch). The codewords of the
// path are never more than the room given.
TEST(EncodeMaxiCode, TakesOrRefusesAnyData) {
    testing_support::Lcg rng{16023};
    const auto next = [&rng](std::uint32_t bound) { return rng.Next(bound); };
    const std::string_view alphabets[] = {"0123456789", "AZaz09 \x1D\x1E", ""};
    for (int round = 0; round < 600; ++round) {
        const std::string_view alphabet = alphabets[round % 3];
        std::string data = round % 5 == 0 ? Carrier(std::to_string(next(1000000))) : "";
        const std::size_t length = next(static_cast<std::uint32_t>(kMaxiCodeMaxDataLength + 8));
        while (data.size() < length) {
            const auto pick = next(alphabet.empty() ? 256u : static_cast<std::uint32_t>(alphabet.size()));
            data += alphabet.empty() ? static_cast<char>(pick) : alphabet[pick];
        }
        const auto mode = static_cast<MaxiCodeMode>(next(6));
        ModuleMatrix matrix;
        const bool made = EncodeMaxiCode(ToBytes(data), MaxiCodeOptions{mode}, matrix);
        EXPECT_EQ(matrix.width, made ? kMaxiCodeColumns : 0u);
        std::array<std::uint8_t, 94> out{};
        const std::size_t room = 1 + next(93);
        const std::size_t n = MaxiCodeSetCodewords(ToBytes(data), std::span<std::uint8_t>(out.data(), room));
        EXPECT_LE(n, room);
        for (std::size_t k = room; k < out.size(); ++k) ASSERT_EQ(out[k], 0) << "written past the room";
    }
}

TEST(EncodeMaxiCode, DrawsTheFixedModules) {
    ModuleMatrix matrix;
    ASSERT_TRUE(EncodeMaxiCode(ToBytes("FIXED"), {}, matrix));
    ASSERT_EQ(matrix.width, 30u);
    ASSERT_EQ(matrix.height, 33u);
    // The orientation modules: dark ones beside the finder and two at the top right, light ones.
    const std::size_t dark[][2] = {{0, 28}, {0, 29}, {9, 10}, {9, 11}, {10, 11}, {15, 7}, {16, 8}, {16, 20},
                                   {17, 20}, {22, 10}, {23, 10}, {22, 17}, {23, 17}};
    for (const auto& rc : dark) EXPECT_TRUE(matrix.Dark(rc[1], rc[0])) << rc[0] << "," << rc[1];
    const std::size_t light[][2] = {{9, 17}, {10, 17}, {10, 18}, {16, 7}, {16, 21}, {22, 11}, {23, 16}};
    for (const auto& rc : light) EXPECT_FALSE(matrix.Dark(rc[1], rc[0])) << rc[0] << "," << rc[1];
    // The finder's area and the odd rows' 30th module are light.
    for (std::size_t y = 13; y <= 19; ++y) {
        for (std::size_t x = 11; x <= 17; ++x) EXPECT_FALSE(matrix.Dark(x, y)) << y << "," << x;
    }
    for (std::size_t y = 1; y < 33; y += 2) EXPECT_FALSE(matrix.Dark(29, y)) << y;
}

struct OptionRow {
    const char* text;
    MaxiCodeOptionError error;
    MaxiCodeMode mode;
};
const OptionRow kOptionRows[] = {
    {"", MaxiCodeOptionError::None, MaxiCodeMode::Automatic},
    {"MODE2", MaxiCodeOptionError::None, MaxiCodeMode::Mode2},
    {"mode3", MaxiCodeOptionError::None, MaxiCodeMode::Mode3},
    {" Mode4 ", MaxiCodeOptionError::None, MaxiCodeMode::Mode4},
    {"MODE5,MODE5", MaxiCodeOptionError::None, MaxiCodeMode::Mode5},
    {"\tMODE6", MaxiCodeOptionError::None, MaxiCodeMode::Mode6},
    {"MODE5 MODE6", MaxiCodeOptionError::TwoModes, MaxiCodeMode::Automatic},
    {"MODE1", MaxiCodeOptionError::UnknownWord, MaxiCodeMode::Automatic},
    {"MODE7", MaxiCodeOptionError::UnknownWord, MaxiCodeMode::Automatic},
    {"MODE", MaxiCodeOptionError::UnknownWord, MaxiCodeMode::Automatic},
    {"MODE22", MaxiCodeOptionError::UnknownWord, MaxiCodeMode::Automatic},
    {"MODE2 X", MaxiCodeOptionError::UnknownWord, MaxiCodeMode::Automatic},
    {"SEC", MaxiCodeOptionError::UnknownWord, MaxiCodeMode::Automatic},
};

TEST(ParseMaxiCodeOptions, ReadsTheModeWords) {
    for (const OptionRow& r : kOptionRows) {
        SCOPED_TRACE(r.text);
        MaxiCodeOptions o;
        EXPECT_EQ(ParseMaxiCodeOptions(r.text, o), r.error);
        EXPECT_EQ(o.mode, r.mode);
    }
    MaxiCodeOptions o;
    EXPECT_EQ(ParseMaxiCodeOptions(nullptr, o), MaxiCodeOptionError::None);
    const std::string tooLong = "MODE2" + std::string(251, ' ');
    EXPECT_EQ(ParseMaxiCodeOptions(tooLong.c_str(), o), MaxiCodeOptionError::TextTooLong);
    const std::string longest = "MODE2" + std::string(250, ' ');
    EXPECT_EQ(ParseMaxiCodeOptions(longest.c_str(), o), MaxiCodeOptionError::None);
}

}  // namespace
