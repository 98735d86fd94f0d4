// Code 93 and Code 93 Full ASCII: the font strings with their two check
// characters, the refusals, and a decoder that reads Full ASCII back.
#include "linear/code93.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "host/host_interface.h"

namespace {

using Encoder = void (*)(const char*, std::span<char>);

std::string Encode(Encoder encode, const std::string& text) {
    std::array<char, kResultCapacity> buf{};
    encode(text.c_str(), std::span<char>(buf));
    return buf.data();
}

struct Row {
    const char* what;
    std::string text;
    const char* plain;      // EncodeCode93; "" for the empty string
    const char* fullAscii;  // EncodeCode93Ascii
};
// Check characters worked by hand: C weighs the values 1, 2, ... 20 from the
// right, K 1 to 15 over the data and C, each sum modulo 47.
const Row kRows[] = {
    {"the symbology's worked example TEST93: C is +, K is 6", "TEST93", "{TEST93+6}", "{TEST93+6}"},
    {"the space at _: A B gives C 117 % 47 = 23 (N), K 199 % 47 = 11 (B)", "A B", "{A_BNB}", "{A_BNB}"},
    {"lower case as (+) and the capital: (+)A gives C 8, K 25 (P)", "a", "", "{dA8P}"},
    {"$ % / + are data characters, not shifts, in both", "$%/+", nullptr, nullptr},
    {"a character above 0x7F", "A\xE9", "", ""},
    {"a control character", "\t", "", nullptr},
    {"the empty text", "", "", ""},
};

TEST(EncodeCode93, WritesDataAndBothCheckCharacters) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.what);
        if (r.plain != nullptr) {
            EXPECT_EQ(Encode(EncodeCode93, r.text), r.plain);
        }
        if (r.fullAscii != nullptr) {
            EXPECT_EQ(Encode(EncodeCode93Ascii, r.text), r.fullAscii);
        }
    }
    EXPECT_EQ(Encode(EncodeCode93, "$%/+").substr(0, 5), "{$%/+");
    EXPECT_EQ(Encode(EncodeCode93Ascii, "$%/+"), Encode(EncodeCode93, "$%/+"));
    EXPECT_EQ(Encode(EncodeCode93Ascii, "\t").substr(0, 3), "{aI");
}

// The symbol characters in the order of their values, as the font writes them.
constexpr std::string_view kValues = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-._$/+%abcd";

int CheckOf(std::string_view symbolChars, int maxWeight) {
    int sum = 0;
    int weight = 1;
    for (std::size_t i = symbolChars.size(); i-- > 0;) {
        sum += weight * static_cast<int>(kValues.find(symbolChars[i]));
        weight = weight == maxWeight ? 1 : weight + 1;
    }
    return sum % 47;
}

// Texts long enough for both weights to start again, and check values that
// fall on the shift characters.
TEST(EncodeCode93, CheckCharactersAgreeWithAnIndependentSum) {
    std::string text;
    for (int n = 0; n < 107; ++n) {
        text += "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%"[static_cast<std::size_t>(n * 31 + n / 7) % 43];
        const std::string out = Encode(EncodeCode93, text);
        ASSERT_EQ(out.size(), text.size() + 4) << text;
        const std::string_view symbol = std::string_view(out).substr(1, out.size() - 2);
        const std::string_view data = symbol.substr(0, symbol.size() - 2);
        EXPECT_EQ(kValues[static_cast<std::size_t>(CheckOf(data, 20))], symbol[symbol.size() - 2]) << text;
        EXPECT_EQ(kValues[static_cast<std::size_t>(CheckOf(symbol.substr(0, symbol.size() - 1), 15))],
                  symbol.back()) << text;
    }
}

struct LengthRow {
    const char* what;
    Encoder encode;
    std::string text;
    std::size_t length;  // 0: the empty string
};
const LengthRow kLengths[] = {
    {"107 data characters", EncodeCode93, std::string(107, 'A'), 111},
    {"108 data characters", EncodeCode93, std::string(108, 'A'), 0},
    {"53 lower case and a digit: 107 symbol characters", EncodeCode93Ascii, std::string(53, 'a') + "1", 111},
    {"54 lower case: 108 symbol characters", EncodeCode93Ascii, std::string(54, 'a'), 0},
    {"a long text is read no further than its 108th character", EncodeCode93Ascii, std::string(1000, 'A'), 0},
};

TEST(EncodeCode93, HoldsAtMost107SymbolCharacters) {
    for (const LengthRow& r : kLengths) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(Encode(r.encode, r.text).size(), r.length);
    }
    std::array<char, kResultCapacity> buf;
    buf.fill('x');
    EncodeCode93(nullptr, std::span<char>(buf));
    EXPECT_EQ(buf[0], '\0');
}

// Reads a Full ASCII font string back by the symbology's table: ($)A..($)Z
// are 1..26, (%)A..(%)E 27..31, (/)A..(/)Z the punctuation, (+)A..(+)Z lower case.
std::optional<std::string> DecodeFullAscii(std::string_view s) {
    if (s.size() < 4 || s.front() != '{' || s.back() != '}') return std::nullopt;
    s = s.substr(1, s.size() - 4);  // without start, C, K and stop
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '_') { out += ' '; continue; }
        if (c < 'a' || c > 'd') { out += c; continue; }
        if (i + 1 == s.size()) return std::nullopt;
        const char l = s[++i];
        const int k = l - 'A';
        switch (c) {
            case 'a': out += static_cast<char>(1 + k); break;
            case 'd': out += static_cast<char>('a' + k); break;
            case 'c': out += l == 'Z' ? ':' : static_cast<char>('!' + k); break;
            default:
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

TEST(EncodeCode93Ascii, DecodesBackToEveryAsciiCharacter) {
    std::string all;
    for (int c = 1; c < 128; ++c) all += static_cast<char>(c);
    for (std::size_t from = 0; from < all.size(); from += 50) {
        const std::string part = all.substr(from, 50);
        const auto decoded = DecodeFullAscii(Encode(EncodeCode93Ascii, part));
        ASSERT_TRUE(decoded.has_value()) << from;
        EXPECT_EQ(*decoded, part);
    }
}

}  // namespace
