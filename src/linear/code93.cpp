// Code 93. Each symbol character is 9 modules of three bars and three spaces
// (the stop character adds a termination bar), so the font draws it at one
// module per module; both check characters are always there, C over the
// data and K over the data and C, each modulo 47.
#include "linear/code93.h"

#include <cstring>

#include "common/result_writer.h"

namespace {
// The 47 symbol characters by value, their elements' widths in modules, bar
// first, and the font character of each: values 0 to 42 are the data
// characters, 43 to 46 the shifts ($), (%), (/) and (+).
struct Code93Character {
    char font;
    char widths[7];
};
// clang-format off
constexpr std::array<Code93Character, 47> kCode93 = {{
    {'0', "131112"}, {'1', "111213"}, {'2', "111312"}, {'3', "111411"}, {'4', "121113"},  //  0
    {'5', "121212"}, {'6', "121311"}, {'7', "111114"}, {'8', "131211"}, {'9', "141111"},  //  5
    {'A', "211113"}, {'B', "211212"}, {'C', "211311"}, {'D', "221112"}, {'E', "221211"},  // 10
    {'F', "231111"}, {'G', "112113"}, {'H', "112212"}, {'I', "112311"}, {'J', "122112"},  // 15
    {'K', "132111"}, {'L', "111123"}, {'M', "111222"}, {'N', "111321"}, {'O', "121122"},  // 20
    {'P', "131121"}, {'Q', "212112"}, {'R', "212211"}, {'S', "211122"}, {'T', "211221"},  // 25
    {'U', "221121"}, {'V', "222111"}, {'W', "112122"}, {'X', "112221"}, {'Y', "122121"},  // 30
    {'Z', "123111"}, {'-', "121131"}, {'.', "311112"}, {'_', "311211"}, {'$', "321111"},  // 35
    {'/', "112131"}, {'+', "113121"}, {'%', "211131"}, {'a', "121221"}, {'b', "312111"},  // 40
    {'c', "311121"}, {'d', "122211"},                                                     // 45
}};
// clang-format on
static_assert(kCode93[0].widths[1] == '3' && kCode93[38].font == '_' && kCode93[43].font == 'a' &&
              kCode93[46].widths[3] == '2');
constexpr char kStartFont = '{';
constexpr char kStopFont = '}';
constexpr char kStartStopWidths[] = "111141";
constexpr char kStopWidths[] = "1111411";  // the termination bar ends the symbol

// The value of each font character, -1 for none.
constexpr std::array<std::int8_t, 128> kValueOfFont = [] {
    std::array<std::int8_t, 128> v{};
    v.fill(-1);
    for (std::size_t i = 0; i < kCode93.size(); ++i) {
        v[static_cast<std::uint8_t>(kCode93[i].font)] = static_cast<std::int8_t>(i);
    }
    return v;
}();
static_assert(kValueOfFont['0'] == 0 && kValueOfFont['%'] == 42 && kValueOfFont['d'] == 46 && kValueOfFont[' '] == -1);

// One input character as one or two font characters; an empty entry for none.
using Code93Entry = std::array<char, 2>;
constexpr Code93Entry One(char c) { return {c, '\0'}; }
constexpr Code93Entry Two(char shift, char c) { return {shift, c}; }

// The Full ASCII table of the symbology, each symbol character written as
// its font character: a ($), b (%), c (/), d (+), "_" the space.
// clang-format off
constexpr std::array<Code93Entry, 128> kFullAscii = {{
    // 0x00: NUL, SOH .. BEL
    Two('b','U'), Two('a','A'), Two('a','B'), Two('a','C'), Two('a','D'), Two('a','E'), Two('a','F'), Two('a','G'),
    // 0x08: BS .. SI
    Two('a','H'), Two('a','I'), Two('a','J'), Two('a','K'), Two('a','L'), Two('a','M'), Two('a','N'), Two('a','O'),
    // 0x10: DLE .. ETB
    Two('a','P'), Two('a','Q'), Two('a','R'), Two('a','S'), Two('a','T'), Two('a','U'), Two('a','V'), Two('a','W'),
    // 0x18: CAN .. US
    Two('a','X'), Two('a','Y'), Two('a','Z'), Two('b','A'), Two('b','B'), Two('b','C'), Two('b','D'), Two('b','E'),
    // 0x20: space ! " # $ % & '
    One('_'),     Two('c','A'), Two('c','B'), Two('c','C'), One('$'),     One('%'),     Two('c','F'), Two('c','G'),
    // 0x28: ( ) * + , - . /
    Two('c','H'), Two('c','I'), Two('c','J'), One('+'),     Two('c','L'), One('-'),     One('.'),     One('/'),
    // 0x30: 0 .. 7
    One('0'),     One('1'),     One('2'),     One('3'),     One('4'),     One('5'),     One('6'),     One('7'),
    // 0x38: 8 9 : ; < = > ?
    One('8'),     One('9'),     Two('c','Z'), Two('b','F'), Two('b','G'), Two('b','H'), Two('b','I'), Two('b','J'),
    // 0x40: @ A .. G
    Two('b','V'), One('A'),     One('B'),     One('C'),     One('D'),     One('E'),     One('F'),     One('G'),
    // 0x48: H .. O
    One('H'),     One('I'),     One('J'),     One('K'),     One('L'),     One('M'),     One('N'),     One('O'),
    // 0x50: P .. W
    One('P'),     One('Q'),     One('R'),     One('S'),     One('T'),     One('U'),     One('V'),     One('W'),
    // 0x58: X Y Z [ \ ] ^ _
    One('X'),     One('Y'),     One('Z'),     Two('b','K'), Two('b','L'), Two('b','M'), Two('b','N'), Two('b','O'),
    // 0x60: ` a .. g
    Two('b','W'), Two('d','A'), Two('d','B'), Two('d','C'), Two('d','D'), Two('d','E'), Two('d','F'), Two('d','G'),
    // 0x68: h .. o
    Two('d','H'), Two('d','I'), Two('d','J'), Two('d','K'), Two('d','L'), Two('d','M'), Two('d','N'), Two('d','O'),
    // 0x70: p .. w
    Two('d','P'), Two('d','Q'), Two('d','R'), Two('d','S'), Two('d','T'), Two('d','U'), Two('d','V'), Two('d','W'),
    // 0x78: x y z { | } ~ DEL
    Two('d','X'), Two('d','Y'), Two('d','Z'), Two('b','P'), Two('b','Q'), Two('b','R'), Two('b','S'), Two('b','T'),
}};
// clang-format on
static_assert(kFullAscii[0x09][1] == 'I' && kFullAscii['$'][1] == '\0' && kFullAscii[','][1] == 'L' &&
              kFullAscii[0x7F][0] == 'b' && kFullAscii['a'][0] == 'd');

// The 43 data characters as they are typed, the space as itself.
constexpr std::array<Code93Entry, 128> kPlain = [] {
    std::array<Code93Entry, 128> t{};
    for (std::size_t c = 0; c < 128; ++c) {
        if (kFullAscii[c][1] == '\0') t[c] = kFullAscii[c];
    }
    return t;
}();
static_assert(kPlain[' '][0] == '_' && kPlain['a'][0] == '\0' && kPlain['%'][0] == '%' && kPlain[','][0] == '\0');

// Each input byte's symbol characters: their values and font characters,
// one or two, and how many (0 for a byte the table lacks, and for the NUL,
// which ends the text).
struct Code93Values {
    std::array<std::uint8_t, 2> values;
    std::array<char, 2> fonts;
    std::uint8_t count;
};

constexpr std::array<Code93Values, 256> ValuesOf(const std::array<Code93Entry, 128>& table) {
    std::array<Code93Values, 256> t{};
    for (std::size_t c = 1; c < table.size(); ++c) {
        for (std::size_t k = 0; k < 2 && table[c][k] != '\0'; ++k) {
            t[c].values[k] = static_cast<std::uint8_t>(kValueOfFont[static_cast<std::uint8_t>(table[c][k])]);
            t[c].fonts[k] = table[c][k];
            ++t[c].count;
        }
    }
    return t;
}
constexpr std::array<Code93Values, 256> kPlainValues = ValuesOf(kPlain);
constexpr std::array<Code93Values, 256> kFullAsciiValues = ValuesOf(kFullAscii);
static_assert(kPlainValues[' '].count == 1 && kPlainValues[' '].values[0] == 38 && kPlainValues[' '].fonts[0] == '_' &&
              kPlainValues['a'].count == 0 && kFullAsciiValues['a'].count == 2 &&
              kFullAsciiValues['a'].values[0] == 46 && kFullAsciiValues['a'].values[1] == 10 &&
              kFullAsciiValues['a'].fonts[0] == 'd' && kFullAsciiValues[0x80].count == 0 &&
              kFullAsciiValues[0].count == 0);

// The data's symbol characters, C and K.
constexpr std::size_t kMaxValues = kCode93MaxCharacters + 2;
// Start, the data's symbol characters, C, K and stop.
constexpr std::size_t kLongest = kMaxValues + 2;

// C weighs the values 1 to 20 from the right, again and again; K 1 to 15
// over the data and C, so the data's last value weighs 2 in K. Each value's
// weights by its place from the right, C's in the low half and K's in the
// high, so that one product sums both (neither sum reaches the high half).
constexpr std::array<std::uint64_t, kCode93MaxCharacters> kWeights = [] {
    std::array<std::uint64_t, kCode93MaxCharacters> w{};
    for (std::size_t d = 0; d < kCode93MaxCharacters; ++d) {
        w[d] = (d % 20 + 1) | static_cast<std::uint64_t>((d + 1) % 15 + 1) << 32;
    }
    return w;
}();
static_assert(kWeights[19] == (20 | 6ull << 32) && kWeights[20] == (1 | 7ull << 32) && kWeights[0] >> 32 == 2 &&
              kWeights[13] >> 32 == 15 && kWeights[14] >> 32 == 1);
static_assert(kCode93MaxCharacters * 20 * 46 < 1ull << 32);

// The font characters are written as the text is read, the values kept for
// the checks, which weigh them by their place from the right.
void Encode(const char* text, const std::array<Code93Values, 256>& table, std::span<char> result) {
    std::array<char, kLongest + 1> spare;
    const DirectResult out(result, spare);
    if (text == nullptr) {
        out.Empty();
        return;
    }
    char* const fonts = out.Data() + 1;
    std::array<std::uint8_t, kMaxValues + 1> values;  // a pair may pass the most by one before it is refused
    std::size_t count = 0;
    std::size_t i = 0;
    // Each character adds one symbol character or two, so the text is read no
    // further than one past the most.
    for (;; ++i) {
        const Code93Values& entry = table[static_cast<std::uint8_t>(text[i])];
        if (entry.count == 0) break;
        std::memcpy(values.data() + count, entry.values.data(), 2);
        std::memcpy(fonts + count, entry.fonts.data(), 2);
        count += entry.count;
        if (count > kCode93MaxCharacters) {
            out.Empty();
            return;
        }
    }
    if (count == 0 || text[i] != '\0') {
        out.Empty();
        return;
    }
    std::uint64_t sums = 0;
    for (std::size_t d = 0; d < count; ++d) sums += kWeights[d] * values[count - 1 - d];
    const auto c = static_cast<unsigned>(sums & 0xFFFFFFFF) % 47;
    const auto k = (static_cast<unsigned>(sums >> 32) + c) % 47;
    out.Data()[0] = kStartFont;
    fonts[count] = kCode93[c].font;
    fonts[count + 1] = kCode93[k].font;
    fonts[count + 2] = kStopFont;
    out.Finish(count + 4);
}
}  // namespace

constexpr std::array<BarGlyph, 49> Code93Glyphs = [] {
    std::array<BarGlyph, 49> g{};
    for (std::size_t i = 0; i < kCode93.size(); ++i) {
        g[i] = WidthsGlyph(static_cast<std::uint8_t>(kCode93[i].font), kCode93[i].widths);
    }
    g[47] = WidthsGlyph(kStartFont, kStartStopWidths);
    g[48] = WidthsGlyph(kStopFont, kStopWidths);
    return g;
}();
static_assert(GlyphWidth(Code93Glyphs[0]) == 9 && GlyphWidth(Code93Glyphs[48]) == 10 && Code93Glyphs[47].code == '{');

void EncodeCode93(const char* text, std::span<char> result) { Encode(text, kPlainValues, result); }

void EncodeCode93Ascii(const char* text, std::span<char> result) { Encode(text, kFullAsciiValues, result); }
