// The escape tokenizer on its own: token values and classes, and every way
// the list ends.
#include "code128/code128_tokenizer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Turns token lists into readable text, so that one table can state both the value and the class
// of each expected token. The table runs through TokenizeString and Describe; the later tests call
// Tokenize, ReadToken and ClassifyChar directly for what the text form hides: reading past the
// given length, a full list, the characters a token uses, and the class of every byte value. The
// list ends at the first token that cannot be read and keeps those before it, so an empty expected
// text means that the first one already failed.
const char* ClassName(TokenClass c) {
    switch (c) {
        case TokenClass::Digit: return "Digit";
        case TokenClass::Upper: return "Upper";
        case TokenClass::Lower: return "Lower";
        case TokenClass::Control: return "Control";
        case TokenClass::Punct: return "Punct";
        case TokenClass::Space: return "Space";
        case TokenClass::FncEscape: return "Fnc";
        case TokenClass::Invalid: return "Invalid";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new class lacks a case.
    return "?";
}

// "41 Upper, 42 Upper"
std::string Describe(const TokenList& list) {
    std::string s;
    for (std::uint32_t i = 0; i < list.count; ++i) {
        // The longest entry, such as ", 7F Control", needs 12 characters and the NUL.
        char one[24];
        std::snprintf(one, sizeof one, "%s%02X %s", i == 0 ? "" : ", ", list.items[i].value,
                      ClassName(list.items[i].charClass));
        s += one;
    }
    return s;
}

TokenList TokenizeString(const std::string& text) {
    // The length is eight bits wide: a text of 256 characters would be passed as length 0, so rows
    // must stay at 255 or below.
    return Tokenize(text.c_str(), static_cast<std::uint8_t>(text.size()));
}

struct Row {
    const char* what;
    // Two levels of escapes meet here: "\\x41" is four characters for the tokenizer to decode,
    // while "\x7F" is a single byte that it gets as it stands.
    std::string input;
    const char* tokens;
};
// Escapes differ in how they fail. "\x4G" reads one digit and leaves the G, but "\x4" at the end
// of the text is refused, because \x needs room for two digits even when it uses fewer. In "\c\n"
// the \c takes the second backslash, so the n is a plain letter.
const Row kRows[] = {
    {"plain letters", "AB", "41 Upper, 42 Upper"},
    {"lower, digit, space", "a1 ", "61 Lower, 31 Digit, 20 Space"},
    {"punctuation from every range", "!/:@[`{~",
     "21 Punct, 2F Punct, 3A Punct, 40 Punct, 5B Punct, 60 Punct, 7B Punct, 7E Punct"},
    {"DEL is a control character", "\x7F", "7F Control"},
    {"\\c1 is FNC1", "\\c1", "01 Fnc"},
    {"\\c4 is FNC4", "\\c4", "04 Fnc"},
    {"\\c5 cannot be read", "\\c5", ""},
    {"\\c0 cannot be read", "\\c0", ""},
    {"\\c then a letter: the letter itself", "\\cA", "41 Upper"},
    {"\\c then a backslash: a plain backslash, no escape", "\\c\\n", "5C Punct, 6E Lower"},
    {"\\c then 0x80: cannot be read", "\\c\x80", ""},
    {"\\x41 uses four characters", "\\x41B", "41 Upper, 42 Upper"},
    {"\\x with one hex digit", "\\x4G", "04 Control, 47 Upper"},
    {"\\x with no hex digit is NUL", "\\xG1", "00 Control, 47 Upper, 31 Digit"},
    {"\\x lacking room for its second digit ends the list", "A\\x4", "41 Upper"},
    {"\\u lacking room ends the list", "\\u004", ""},
    {"\\u0041", "\\u0041", "41 Upper"},
    {"\\u keeps the low byte", "\\u1234", "34 Digit"},
    {"\\u reads four digits at most", "\\u00411", "41 Upper, 31 Digit"},
    {"lower-case hex digits", "\\x7f", "7F Control"},
    {"\\x00", "\\x00", "00 Control"},
    {"a hex value of 0x80 or above ends the list", "\\xE9", ""},
    {"0xE9 ends the list", "AB\xE9" "C", "41 Upper, 42 Upper"},
    {"named controls", "\\a\\b\\f\\n\\r\\t\\v",
     "07 Control, 08 Control, 0C Control, 0A Control, 0D Control, 09 Control, 0B Control"},
    {"quoted punctuation", "\\\"\\'\\?\\[\\\\", "22 Punct, 27 Punct, 3F Punct, 5B Punct, 5C Punct"},
    {"a lone backslash at the end", "A\\", "41 Upper"},
    {"\\c at the end", "A\\c", "41 Upper"},
    {"an unknown escape letter", "\\q", ""},
    {"escape letters are case-sensitive", "\\X41", ""},
    {"a digit is no escape letter", "\\9", ""},
    {"the list keeps what came before", "A\\qB", "41 Upper"},
    {"empty text", "", ""},
};

TEST(Tokenize, GivesValuesAndClasses) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(Describe(TokenizeString(r.input)), r.tokens);
    }
}

TEST(Tokenize, ReadsNoFurtherThanTheLength) {
    // The text goes on, but only the first three characters belong to the argument.
    EXPECT_EQ(Describe(Tokenize("AB\\x41", 3)), "41 Upper, 42 Upper");
    EXPECT_EQ(Describe(Tokenize("\\c1", 2)), "");
    // The 1 is there in memory but outside the length, so this must end like a text that stops
    // after \x4.
    EXPECT_EQ(Describe(Tokenize("\\x41", 3)), "");
}

TEST(Tokenize, Holds255Tokens) {
    // 255 is the longest length the parameter can carry, and plain letters give one token per
    // character, so no text yields more tokens.
    const TokenList list = TokenizeString(std::string(255, 'z'));
    EXPECT_EQ(list.count, 255u);
    EXPECT_EQ(list.items[254].value, 'z');
}

TEST(ReadToken, CountsTheCharactersEachTokenUses) {
    struct Used {
        const char* text;
        std::uint8_t used;
    };
    const Used rows[] = {{"A", 1},      {"\\n", 2},     {"\\c1", 3},   {"\\cA", 3},
                         {"\\x41", 4},  {"\\x4G", 3},   {"\\xGG", 2},  {"\\u0041", 6}};
    for (const Used& r : rows) {
        SCOPED_TRACE(r.text);
        const std::string s = r.text;
        const TokenRead read = ReadToken(s.c_str(), static_cast<std::uint32_t>(s.size()));
        EXPECT_NE(read.token.charClass, TokenClass::Invalid);
        EXPECT_EQ(read.used, r.used);
    }
}

TEST(ClassifyChar, CoversEveryByte) {
    // The counter is an int because an eight-bit one would wrap to 0 and never reach 256.
    for (int c = 0; c < 256; ++c) {
        const TokenClass k = ClassifyChar(static_cast<std::uint8_t>(c));
        const bool invalid = c >= 0x80;
        EXPECT_EQ(k == TokenClass::Invalid, invalid) << c;
        // FNC1 and the control character 0x01 share the value 01, so only the class tells them
        // apart; a raw byte must never get the class of a function character.
        EXPECT_NE(k, TokenClass::FncEscape) << c;
    }
}

}  // namespace
