// Code 39 and Code 39 Full ASCII: the font strings, their shortened results,
// a decoder that reads Full ASCII back, and the host's buffer capacity.
#include "linear/code39.h"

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
    const char* plainHex;      // BarcodeC39
    const char* fullAsciiHex;  // BarcodeC39ASCII
};
// Expectations worked out by hand from the Code 39 character set and the Full
// ASCII table of the symbology's standard.
const Row kRows[] = {
    {"letters and digits", "ABC1234", "2A 41 42 43 31 32 33 34 2A", "2A 41 42 43 31 32 33 34 2A"},
    {"empty text: start and stop", "", "2A 2A", "2A 2A"},
    {"the space is drawn at _", "A B", "2A 41 5F 42 2A", "2A 41 5F 42 2A"},
    {"the six symbols stand for themselves", "-.$/+%", "2A 2D 2E 24 2F 2B 25 2A", "2A 2D 2E 2F 44 2F 4F 2F 4B 2F 45 2A"},
    {"lower case stops plain Code 39 at once", "abc", "2A", "2A 2B 41 2B 42 2B 43 2A"},
    {"* is the start/stop, not data", "A*B", "2A 41", "2A 41 2F 4A 42 2A"},
    {"encoding stops at the first bad character, before the digit", "AB-c1", "2A 41 42 2D",
     "2A 41 42 2D 2B 43 31 2A"},
    {"TAB", "\t", "2A", "2A 24 49 2A"},
    {"NUL cannot be in a host string; SOH is $A", "\x01", "2A", "2A 24 41 2A"},
    {"DEL", "\x7F", "2A", "2A 25 54 2A"},
    {"codes from 0x80 on stop both", "A\x80" "B", "2A 41", "2A 41"},
    {"0xFF stops both", "\xFF", "2A", "2A"},
    {"[ \\ ] ^ _ ` { } ~", "[\\]^_`{}~", "2A", "2A 25 4B 25 4C 25 4D 25 4E 25 4F 25 57 25 50 25 52 25 53 2A"},
    {"@ and :", "@:", "2A", "2A 25 56 2F 5A 2A"},
};

TEST(EncodeCode39, WritesFontStringsOfBothTables) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.what);
        const auto plain = CallEntry(fncC39, {r.input});
        EXPECT_EQ(plain.status, 0);
        EXPECT_EQ(Hex(plain.result), r.plainHex);
        const auto full = CallEntry(fncC39ASCII, {r.input});
        EXPECT_EQ(full.status, 0);
        EXPECT_EQ(Hex(full.result), r.fullAsciiHex);
        EXPECT_TRUE(plain.guardsIntact && full.guardsIntact);
    }
}

TEST(EncodeCode39, ReadsExactlyTheGivenLength) {
    char result[kResultCapacity];
    EncodeCode39("ABCDEF", 3, Code39Table, result);
    EXPECT_EQ(std::string(result), "*ABC*");
    // A NUL inside the length is a character like any other, and plain Code 39 cannot encode it.
    EncodeCode39("A\0B", 3, Code39Table, result);
    EXPECT_EQ(std::string(result), "*A");
    EncodeCode39("A\0B", 3, Code39FullAsciiTable, result);
    EXPECT_EQ(std::string(result), "*A%UB*");
}

TEST(EncodeCode39, PlainTableHoldsExactlyThe43Characters) {
    const std::string_view data = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-.$/+% ";
    for (int c = 0; c < 256; ++c) {
        SCOPED_TRACE(c);
        const std::string one(1, static_cast<char>(c));
        char result[kResultCapacity];
        EncodeCode39(one.data(), 1, Code39Table, result);
        const bool encodable = c != 0 && data.find(static_cast<char>(c)) != std::string_view::npos;
        std::string expected = "*";
        if (encodable) {
            expected += c == ' ' ? '_' : static_cast<char>(c);
            expected += '*';
        }
        EXPECT_EQ(std::string(result), expected);
    }
}

// Reads a Code 39 font string back by the Full ASCII rules of the standard:
// $A..$Z are 1..26, %A..%E 27..31, /A..// the punctuation, +A..+Z lower case.
std::optional<std::string> DecodeFullAscii(std::string_view s) {
    if (s.size() < 2 || s.front() != '*' || s.back() != '*') return std::nullopt;
    s = s.substr(1, s.size() - 2);
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '_') { out += ' '; continue; }
        if (c != '$' && c != '%' && c != '/' && c != '+') { out += c; continue; }
        if (i + 1 == s.size()) return std::nullopt;
        const char l = s[++i];
        const int k = l - 'A';
        switch (c) {
            case '$': out += static_cast<char>(1 + k); break;
            case '+': out += static_cast<char>('a' + k); break;
            case '/': out += l == 'Z' ? ':' : static_cast<char>('!' + k); break;
            case '%':
                if (l <= 'E') out += static_cast<char>(27 + k);
                else if (l <= 'J') out += static_cast<char>(';' + (l - 'F'));
                else if (l <= 'O') out += static_cast<char>('[' + (l - 'K'));
                else if (l <= 'T') out += static_cast<char>('{' + (l - 'P'));
                else if (l == 'U') out += '\0';
                else if (l == 'V') out += '@';
                else if (l == 'W') out += '`';
                else return std::nullopt;
                break;
        }
    }
    return out;
}

TEST(EncodeCode39, FullAsciiDecodesBackToEveryAsciiCharacter) {
    std::string all;
    for (int c = 0; c < 128; ++c) all += static_cast<char>(c);
    // Two halves, so that neither result is near the buffer's capacity.
    for (const std::string& half : {all.substr(0, 64), all.substr(64)}) {
        char result[kResultCapacity];
        EncodeCode39(half.data(), static_cast<std::uint16_t>(half.size()), Code39FullAsciiTable, result);
        const auto decoded = DecodeFullAscii(result);
        ASSERT_TRUE(decoded.has_value()) << result;
        EXPECT_EQ(Hex(*decoded), Hex(half));
    }
}

// The host's buffer holds 510 characters and the NUL: a longer symbol becomes
// the empty string, never a truncated one; a shortened one that fits stays.
struct LongRow {
    const char* what;
    EntryPoint entry;
    std::string input;
    std::size_t expectedLength;  // 0: the empty string
};
const LongRow kLong[] = {
    {"300 capitals: the first 255 and the stop", fncC39, std::string(300, 'A'), 257},
    {"255 two-character letters need 512 characters", fncC39ASCII, std::string(255, 'a'), 0},
    {"254 lower case and a digit need 511", fncC39ASCII, std::string(254, 'a') + "1", 0},
    {"253 lower case and two digits fill the 510 exactly", fncC39ASCII, std::string(253, 'a') + "12", 510},
    {"254 lower case and a bad character: shortened to 509, which fits", fncC39ASCII,
     std::string(254, 'a') + "\x80", 509},
    {"254 lower case cut off at the 255th character", fncC39ASCII, std::string(254, 'a') + "1" + "b", 0},
};

TEST(EncodeCode39, NeverWritesPastTheHostsBuffer) {
    for (const LongRow& r : kLong) {
        SCOPED_TRACE(r.what);
        const auto out = CallEntry(r.entry, {r.input});
        EXPECT_EQ(out.status, 0);
        EXPECT_TRUE(out.terminated);
        EXPECT_TRUE(out.guardsIntact);
        EXPECT_EQ(out.result.size(), r.expectedLength);
        if (r.expectedLength > 0) {
            EXPECT_EQ(out.result.front(), '*');
        }
    }
}

TEST(FncC39, IgnoresASecondParameter) {
    EXPECT_EQ(CallEntry(fncC39, {"AB", "CD"}).result, "*AB*");
    EXPECT_EQ(CallEntry(fncC39ASCII, {"ab", "CD"}).result, "*+A+B*");
}

}  // namespace
