// Code 11. Each character is three bars and two spaces, one or two of them
// wide, and a narrow space parts two characters; the font draws each with
// that space after it. Wide elements are 2.5 narrow ones. C weighs the
// values 1 to 10 from the right, K 1 to 9 over the data and C, each modulo
// 11; the value 10 is the dash.
#include "linear/code11.h"

#include "common/option_words.h"
#include "common/result_writer.h"
#include "common/text_length.h"

namespace {
// The 11 characters by value and the start/stop character: five elements,
// bar first, 1 a wide element.
struct Code11Character {
    char symbol;
    char wide[6];
};
// clang-format off
constexpr std::array<Code11Character, 12> kCode11 = {{
    {'0', "00001"}, {'1', "10001"}, {'2', "01001"}, {'3', "11000"}, {'4', "00101"}, {'5', "10100"},
    {'6', "01100"}, {'7', "00011"}, {'8', "10010"}, {'9', "10000"}, {'-', "00100"},
    {'*', "00110"},
}};
// clang-format on
static_assert(kCode11[0].wide[4] == '1' && kCode11[9].wide[0] == '1' && kCode11[10].symbol == '-' &&
              kCode11[11].wide[2] == '1');
constexpr std::uint8_t kStartStop = 11;
constexpr int kNarrow = 2;  // modules
constexpr int kWide = 5;

// The value of each byte, or -1 for a byte that is no Code 11 character.
constexpr std::array<std::int8_t, 256> kValueOf = [] {
    std::array<std::int8_t, 256> v{};
    v.fill(-1);
    for (std::size_t i = 0; i < kStartStop; ++i) {
        v[static_cast<std::uint8_t>(kCode11[i].symbol)] = static_cast<std::int8_t>(i);
    }
    return v;
}();
static_assert(kValueOf['0'] == 0 && kValueOf['9'] == 9 && kValueOf['-'] == 10 && kValueOf['*'] == -1);

// C weighs the values 1 to 10 from the right, K 1 to 9 over the data and C,
// so the data's last value weighs 2 in K: each value's weights by its place
// from the right.
struct CheckWeights {
    std::array<std::uint8_t, kCode11MaxCharacters> c;
    std::array<std::uint8_t, kCode11MaxCharacters> k;
};
constexpr CheckWeights kWeights = [] {
    CheckWeights w{};
    for (std::size_t d = 0; d < kCode11MaxCharacters; ++d) {
        w.c[d] = static_cast<std::uint8_t>(d % 10 + 1);
        w.k[d] = static_cast<std::uint8_t>((d + 1) % 9 + 1);
    }
    return w;
}();
static_assert(kWeights.c[9] == 10 && kWeights.c[10] == 1 && kWeights.k[0] == 2 && kWeights.k[7] == 9 &&
              kWeights.k[8] == 1);
}  // namespace

constexpr std::array<BarGlyph, 12> Code11Glyphs = [] {
    std::array<BarGlyph, 12> g{};
    for (std::size_t i = 0; i < kCode11.size(); ++i) {
        g[i] = TwoWidthGlyph(static_cast<std::uint8_t>(kCode11[i].symbol), kCode11[i].wide, kNarrow, kWide, kNarrow);
    }
    return g;
}();
static_assert(GlyphWidth(Code11Glyphs[0]) == 4 * 2 + 5 + 2 && Code11Glyphs[kStartStop].code == '*');

Code11OptionError ParseCode11Options(const char* text, Code11Options& options) {
    options = Code11Options{};
    bool chosen = false;
    const Code11OptionError error = ReadOptionWords(text, Code11OptionError::TextTooLong, [&](OptionWord w) {
        Code11Check check;
        if (OptionWordIs(w, "C")) {
            check = Code11Check::C;
        } else if (OptionWordIs(w, "CK")) {
            check = Code11Check::CK;
        } else if (OptionWordIs(w, "NONE")) {
            check = Code11Check::None;
        } else {
            return Code11OptionError::UnknownWord;
        }
        return ChooseOnce(options.check, chosen, check, Code11OptionError::TwoChecks);
    });
    if (error != Code11OptionError::None) options = Code11Options{};
    return error;
}

// Each data character's glyph is at its own code, so the data is written as
// it is; C and K are summed in the pass that checks it.
void EncodeCode11(const char* text, const Code11Options& options, std::span<char> result) {
    ResultWriter out(result);
    const std::size_t n = text != nullptr ? TextLength(text, kCode11MaxCharacters + 1) : 0;
    if (n == 0 || n > kCode11MaxCharacters) {
        out.Finish();
        return;
    }
    unsigned sumC = 0;
    unsigned sumK = 0;
    for (std::size_t d = 0; d < n; ++d) {
        const int v = kValueOf[static_cast<std::uint8_t>(text[n - 1 - d])];
        if (v < 0) {
            out.Finish();
            return;
        }
        sumC += kWeights.c[d] * static_cast<unsigned>(v);
        sumK += kWeights.k[d] * static_cast<unsigned>(v);
    }
    Code11Check check = options.check;
    if (check == Code11Check::Default) check = n <= kCode11OneCheckUpTo ? Code11Check::C : Code11Check::CK;
    out.Put(Code11Glyphs[kStartStop].code);
    out.Put(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text), n));
    if (check == Code11Check::C || check == Code11Check::CK) {
        const unsigned c = sumC % 11;
        out.Put(Code11Glyphs[c].code);
        if (check == Code11Check::CK) out.Put(Code11Glyphs[(sumK + c) % 11].code);
    }
    out.Put(Code11Glyphs[kStartStop].code);
    out.Finish();
}
