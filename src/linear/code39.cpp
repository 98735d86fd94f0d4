// Code 39 (ISO/IEC 16388). The font draws each Code 39 character at the code of
// the ASCII character it stands for, the space at "_" and start/stop at "*", so
// a Code 39 font string reads as text: "*", the data, "*". No check character.
#include "linear/code39.h"

#include "common/result_writer.h"

namespace {
constexpr Code39Entry kEmpty = {};

constexpr Code39Entry One(char c) { return {c, '\0', '\0', '\0'}; }
constexpr Code39Entry Two(char a, char b) { return {a, b, '\0', '\0'}; }

constexpr bool IsCode39Data(int c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '-' || c == '.' || c == '$' || c == '/' ||
           c == '+' || c == '%';
}
}  // namespace

// Digits, capitals and "-.$/+%" stand for themselves; the space is drawn at "_".
constexpr std::array<Code39Entry, 91> Code39Table = [] {
    std::array<Code39Entry, 91> t{};
    for (int c = 0; c < 91; ++c) t[c] = IsCode39Data(c) ? One(static_cast<char>(c)) : kEmpty;
    t[' '] = One('_');
    return t;
}();
static_assert(Code39Table['*'][0] == '\0' && Code39Table['A'][0] == 'A' && Code39Table[' '][0] == '_');

// The Full ASCII table of the Code 39 standard, with each Code 39 character
// written as its font character (the space as "_").
// clang-format off
constexpr std::array<Code39Entry, 128> Code39FullAsciiTable = {{
    // 0x00: NUL, SOH .. BS
    Two('%','U'), Two('$','A'), Two('$','B'), Two('$','C'), Two('$','D'), Two('$','E'), Two('$','F'), Two('$','G'),
    // 0x08: BS .. SI
    Two('$','H'), Two('$','I'), Two('$','J'), Two('$','K'), Two('$','L'), Two('$','M'), Two('$','N'), Two('$','O'),
    // 0x10: DLE .. ETB
    Two('$','P'), Two('$','Q'), Two('$','R'), Two('$','S'), Two('$','T'), Two('$','U'), Two('$','V'), Two('$','W'),
    // 0x18: CAN .. US
    Two('$','X'), Two('$','Y'), Two('$','Z'), Two('%','A'), Two('%','B'), Two('%','C'), Two('%','D'), Two('%','E'),
    // 0x20: space ! " # $ % & '
    One('_'),     Two('/','A'), Two('/','B'), Two('/','C'), Two('/','D'), Two('/','E'), Two('/','F'), Two('/','G'),
    // 0x28: ( ) * + , - . /
    Two('/','H'), Two('/','I'), Two('/','J'), Two('/','K'), Two('/','L'), One('-'),     One('.'),     Two('/','O'),
    // 0x30: 0 .. 7
    One('0'),     One('1'),     One('2'),     One('3'),     One('4'),     One('5'),     One('6'),     One('7'),
    // 0x38: 8 9 : ; < = > ?
    One('8'),     One('9'),     Two('/','Z'), Two('%','F'), Two('%','G'), Two('%','H'), Two('%','I'), Two('%','J'),
    // 0x40: @ A .. G
    Two('%','V'), One('A'),     One('B'),     One('C'),     One('D'),     One('E'),     One('F'),     One('G'),
    // 0x48: H .. O
    One('H'),     One('I'),     One('J'),     One('K'),     One('L'),     One('M'),     One('N'),     One('O'),
    // 0x50: P .. W
    One('P'),     One('Q'),     One('R'),     One('S'),     One('T'),     One('U'),     One('V'),     One('W'),
    // 0x58: X Y Z [ \ ] ^ _
    One('X'),     One('Y'),     One('Z'),     Two('%','K'), Two('%','L'), Two('%','M'), Two('%','N'), Two('%','O'),
    // 0x60: ` a .. g
    Two('%','W'), Two('+','A'), Two('+','B'), Two('+','C'), Two('+','D'), Two('+','E'), Two('+','F'), Two('+','G'),
    // 0x68: h .. o
    Two('+','H'), Two('+','I'), Two('+','J'), Two('+','K'), Two('+','L'), Two('+','M'), Two('+','N'), Two('+','O'),
    // 0x70: p .. w
    Two('+','P'), Two('+','Q'), Two('+','R'), Two('+','S'), Two('+','T'), Two('+','U'), Two('+','V'), Two('+','W'),
    // 0x78: x y z { | } ~ DEL
    Two('+','X'), Two('+','Y'), Two('+','Z'), Two('%','P'), Two('%','Q'), Two('%','R'), Two('%','S'), Two('%','T'),
}};
// clang-format on
static_assert(Code39FullAsciiTable[0x09][1] == 'I' && Code39FullAsciiTable['!'][1] == 'A' &&
              Code39FullAsciiTable[','][1] == 'L' && Code39FullAsciiTable[0x7F][1] == 'T');

void EncodeCode39(const char* text, std::uint16_t length, std::span<const Code39Entry> table,
                  std::span<char> result) {
    ResultWriter out(result);
    out.Put('*');
    for (std::uint16_t i = 0; i < length; ++i) {
        const auto c = static_cast<std::uint8_t>(text[i]);
        if (c >= table.size() || table[c][0] == '\0') {
            out.Finish();  // the shortened result: no closing "*"
            return;
        }
        out.Put(table[c].data());
    }
    out.Put('*');
    out.Finish();
}
