// Codabar: the font strings with and without the check character, the start
// and stop characters, the refusals, and the options.
#include "linear/codabar.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "host/host_interface.h"

namespace {

// Runs the encoder into a zeroed buffer and returns what stands before the first NUL, so a refusal
// comes back as the empty string that the rows compare with. The data goes over as a C string, so
// a NUL inside it would end the input there.
std::string Encode(const std::string& data, bool check = false) {
    CodabarOptions options;
    options.check = check;
    std::array<char, kResultCapacity> buf{};
    EncodeCodabar(data.c_str(), options, std::span<char>(buf));
    return buf.data();
}

struct Row {
    const char* what;
    std::string data;
    bool check;
    // A null pointer marks a row at the length limit, for which the test checks only the length of
    // the result.
    const char* expected;  // "" for the empty string
};
// Check characters worked by hand: the values of start, data and stop
// summed, and what brings them to a multiple of 16.
const Row kRows[] = {
    {"digits get A and B", "1234", false, "A1234B"},
    {"the data's own start and stop, lower case written as capitals", "c1234d", false, "C1234D"},
    {"every symbol", "D-$:/.+A", false, "D-$:/.+A"},
    {"A1234B: 16+1+2+3+4+17 = 43, check 5", "A1234B", true, "A12345B"},
    {"A40156B: 16+4+0+1+5+6+17 = 49, check 15 (+)", "A40156B", true, "A40156+B"},
    {"C-D: 18+10+19 = 47, check 1", "C-D", true, "C-1D"},
    {"A7B: 40, check 8", "A7B", true, "A78B"},
    {"A+B: 48, a multiple of 16 already, check 0", "A+B", true, "A+0B"},
    {"B0B: 34, check 14 (.)", "B0B", true, "B0.B"},
    {"one data character", "5", false, "A5B"},
    {"start and stop without data", "AB", false, ""},
    {"a lone letter", "A", false, ""},
    {"a start letter at one end only", "A123", false, ""},
    {"a stop letter at one end only", "123d", false, ""},
    {"a letter inside", "A1B2B", false, ""},
    {"E is no Codabar character", "E12E", false, ""},
    {"a blank", "12 34", false, ""},
    {"the empty text", "", false, ""},
    {"58 digits with A and B: 60 characters", std::string(58, '1'), false, nullptr},
    {"59 digits with A and B: 61 characters", std::string(59, '1'), false, ""},
    {"60 characters of the data's own", "A" + std::string(58, '9') + "D", true, nullptr},
    {"61 characters of the data's own", "A" + std::string(59, '9') + "D", false, ""},
};

TEST(EncodeCodabar, WritesStartDataCheckAndStop) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.what);
        const std::string out = Encode(r.data, r.check);
        if (r.expected != nullptr) {
            EXPECT_EQ(out, r.expected);
        } else {
            // Both rows that get here have 60 characters with start and stop: 58 digits plus the
            // added A and B, or the data's own A, 58 nines and D. The check character comes on top
            // of the limit, so the second gives 61.
            EXPECT_EQ(out.size(), 60u + (r.check ? 1 : 0));
        }
    }
}

// The values as the standard's table orders them, apart from the encoder's.
int Value(char c) {
    // The position is the value: - is 10, + is 15, A to D are 16 to 19. Lower case letters are not
    // in the table, so this suits the encoder's output, not its raw input.
    constexpr std::string_view kOrder = "0123456789-$:/.+ABCD";
    return static_cast<int>(kOrder.find(c));
}

TEST(EncodeCodabar, CheckCharacterMakesTheSumAMultipleOf16) {
    const std::string symbols = "0123456789-$:/.+";
    for (int n = 0; n < 200; ++n) {
        std::string data(1, "ABCD"[n % 4]);
        // Gives 1 to 17 data characters. The step 13 has no factor in common with 16, so the first
        // 16 characters of a text all differ and a 17th repeats the first.
        for (int i = 0; i <= n % 17; ++i) data += symbols[static_cast<std::size_t>(n * 7 + i * 13) % symbols.size()];
        // The start letter changes with each n and the stop letter with every fourth, so 16 passes
        // in a row meet every pair; n = 6 gives C and B.
        data += "ABCD"[(n / 4) % 4];
        const std::string out = Encode(data, true);
        ASSERT_EQ(out.size(), data.size() + 1) << data;
        // Everything before the stop letter must come through unchanged, which leaves the check
        // character its place between data and stop.
        EXPECT_EQ(out.substr(0, data.size() - 1), data.substr(0, data.size() - 1));
        int sum = 0;
        for (const char c : out) sum += Value(c);
        EXPECT_EQ(sum % 16, 0) << out;
    }
}

TEST(EncodeCodabar, ReadsNoFurtherThan255Characters) {
    const std::string longText = "A" + std::string(300, '1') + "B";
    EXPECT_EQ(Encode(longText), "");
    std::array<char, kResultCapacity> buf;
    // Filled with x so that the NUL at the front must come from the encoder; a zeroed buffer would
    // pass even if nothing were written.
    buf.fill('x');
    EncodeCodabar(nullptr, CodabarOptions{}, std::span<char>(buf));
    EXPECT_EQ(buf[0], '\0');
}

struct OptionRow {
    const char* text;
    CodabarOptionError error;
    bool check;
};
const OptionRow kOptions[] = {
    {"", CodabarOptionError::None, false},
    {"CHECK", CodabarOptionError::None, true},
    {" check ,Check", CodabarOptionError::None, true},
    {"CHK", CodabarOptionError::UnknownWord, false},
    {"CHECK MOD16", CodabarOptionError::UnknownWord, false},
};

TEST(ParseCodabarOptions, ReadsCheck) {
    for (const OptionRow& r : kOptions) {
        SCOPED_TRACE(r.text);
        CodabarOptions options;
        EXPECT_EQ(ParseCodabarOptions(r.text, options), r.error);
        // Compared after errors too: in CHECK MOD16 a valid word stands before the unknown one,
        // and the option must still read false.
        EXPECT_EQ(options.check, r.check);
    }
    CodabarOptions options;
    // Blanks hold no word, so only the length can bring the error.
    EXPECT_EQ(ParseCodabarOptions(std::string(256, ' ').c_str(), options), CodabarOptionError::TextTooLong);
    EXPECT_EQ(ParseCodabarOptions(nullptr, options), CodabarOptionError::None);
}

}  // namespace
