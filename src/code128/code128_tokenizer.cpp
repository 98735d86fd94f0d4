// The escape tokenizer of the automatic Code 128 function. It reports no
// errors: an unreadable character or escape quietly ends the token list.
#include "code128/code128_tokenizer.h"

namespace {
constexpr TokenRead kInvalid = {{0, TokenClass::Invalid}, 0};

// The escapes of two characters that stand for one fixed character.
struct NamedEscape {
    char letter;
    std::uint8_t value;
    TokenClass charClass;
};
constexpr std::array<NamedEscape, 12> kNamedEscapes = {{
    {'"', '"', TokenClass::Punct},
    {'\'', '\'', TokenClass::Punct},
    {'?', '?', TokenClass::Punct},
    {'[', '[', TokenClass::Punct},
    {'\\', '\\', TokenClass::Punct},
    {'a', 0x07, TokenClass::Control},
    {'b', 0x08, TokenClass::Control},
    {'f', 0x0C, TokenClass::Control},
    {'n', 0x0A, TokenClass::Control},
    {'r', 0x0D, TokenClass::Control},
    {'t', 0x09, TokenClass::Control},
    {'v', 0x0B, TokenClass::Control},
}};

// The class of a plain character: fixed ranges, whatever the locale.
constexpr TokenClass ClassOfChar(std::uint8_t c) {
    if (c >= '0' && c <= '9') return TokenClass::Digit;
    if (c >= 'A' && c <= 'Z') return TokenClass::Upper;
    if (c >= 'a' && c <= 'z') return TokenClass::Lower;
    if (c <= 0x1F || c == 0x7F) return TokenClass::Control;
    if (c == ' ') return TokenClass::Space;
    if (c < 0x7F) return TokenClass::Punct;  // what is left of 0x21 to 0x7E
    return TokenClass::Invalid;
}

// The rule above for every byte: the tokenizer classifies every character it reads.
constexpr std::array<TokenClass, 256> kCharClasses = [] {
    std::array<TokenClass, 256> t{};
    for (int c = 0; c < 256; ++c) t[static_cast<std::size_t>(c)] = ClassOfChar(static_cast<std::uint8_t>(c));
    return t;
}();
static_assert(kCharClasses['5'] == TokenClass::Digit && kCharClasses[0x7F] == TokenClass::Control &&
              kCharClasses['~'] == TokenClass::Punct && kCharClasses[0x80] == TokenClass::Invalid);

TokenRead Plain(std::uint8_t c, std::uint8_t used) { return {{c, kCharClasses[c]}, used}; }

// The value of a hexadecimal digit, or -1.
int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// \c1 to \c4 are FNC1 to FNC4; \c0 and \c5 to \c9 cannot be read; any other
// character after \c stands for itself (so \c\ is a plain backslash).
TokenRead ReadFunctionEscape(const char* p, std::uint32_t remaining) {
    if (remaining < 3) return kInvalid;
    const auto d = static_cast<std::uint8_t>(p[2]);
    if (d >= '1' && d <= '4') return {{static_cast<std::uint8_t>(d - '0'), TokenClass::FncEscape}, 3};
    if (d >= '0' && d <= '9') return kInvalid;
    return Plain(d, 3);
}

// \x reads up to two and \u up to four hexadecimal digits, but only when the
// argument has room for all of them; the low byte of the number is the value.
TokenRead ReadHexEscape(const char* p, std::uint32_t remaining, std::uint8_t digits) {
    if (remaining < digits + 2u) return kInvalid;
    std::uint32_t number = 0;
    std::uint8_t read = 0;
    for (; read < digits; ++read) {
        const int digit = HexDigitValue(p[2 + read]);
        if (digit < 0) break;
        number = number * 16 + static_cast<std::uint32_t>(digit);
    }
    return Plain(static_cast<std::uint8_t>(number & 0xFF), static_cast<std::uint8_t>(2 + read));
}
}  // namespace

TokenClass ClassifyChar(std::uint8_t c) { return kCharClasses[c]; }

TokenRead ReadToken(const char* p, std::uint32_t remaining) {
    if (p[0] != '\\') return Plain(static_cast<std::uint8_t>(p[0]), 1);
    if (remaining < 2) return kInvalid;
    const char letter = p[1];
    for (const NamedEscape& e : kNamedEscapes) {
        if (e.letter == letter) return {{e.value, e.charClass}, 2};
    }
    if (letter == 'c') return ReadFunctionEscape(p, remaining);
    if (letter == 'x') return ReadHexEscape(p, remaining, 2);
    if (letter == 'u') return ReadHexEscape(p, remaining, 4);
    return kInvalid;
}

// Most characters of any text are plain ones, read without the escape reader.
// The count stays in a local: a store of a token's byte value may alias the
// list's own count, which the compiler would reload after each.
TokenList Tokenize(const char* text, std::uint8_t length) {
    TokenList list;
    std::uint32_t count = 0;
    std::uint32_t pos = 0;
    while (count < list.items.size() && pos < length && text[pos] != '\0') {
        const auto c = static_cast<std::uint8_t>(text[pos]);
        if (c != '\\') {
            const TokenClass charClass = kCharClasses[c];
            if (charClass == TokenClass::Invalid) break;
            list.items[count].value = c;
            list.items[count].charClass = charClass;
            ++count;
            ++pos;
            continue;
        }
        const TokenRead read = ReadToken(text + pos, length - pos);
        if (read.token.charClass == TokenClass::Invalid) break;
        list.items[count++] = read.token;
        pos += read.used;
    }
    list.count = count;
    return list;
}
