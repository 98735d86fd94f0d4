// The escape syntax of the automatic Code 128 function: a backslash starts a
// named control character, a hexadecimal code, quoted punctuation or one of the
// function characters FNC1 to FNC4. The text becomes a list of tokens, each a
// value and a character class; whatever cannot be read ends the list.
#pragma once

#include <array>
#include <cstdint>

enum class TokenClass : std::int32_t {
    Digit = 1,
    Upper = 2,
    Lower = 3,
    Control = 4,
    Punct = 5,
    Space = 6,
    FncEscape = 7,  // only \c1 to \c4 make it
    Invalid = -1,   // ends the list; never part of it
};

struct Token {
    std::uint8_t value;  // the character code, or 1 to 4 for FNC1 to FNC4
    TokenClass charClass;
};

// One token read from the text and the number of characters it used (1 to 6).
struct TokenRead {
    Token token;
    std::uint8_t used;
};

// The argument reaches the tokenizer with at most 255 characters, and every
// token uses at least one of them.
inline constexpr std::uint16_t kMaxTokens = 255;

// Only the first count items are ever read: the list is not zero-filled.
struct TokenList {
    std::array<Token, kMaxTokens> items;
    std::uint32_t count = 0;
};

// The class of a plain character: fixed ranges, whatever the locale.
TokenClass ClassifyChar(std::uint8_t c);

// The token at p; remaining counts the characters from p to the argument's end
// (at least 1), and nothing beyond them is read.
TokenRead ReadToken(const char* p, std::uint32_t remaining);

// The tokens of the first length characters of text, up to the first token
// that cannot be read.
TokenList Tokenize(const char* text, std::uint8_t length);
