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
// from the right, C's in the low half and K's in the high, so that one
// product sums both (neither sum reaches the high half).
constexpr std::array<std::uint64_t, kCode11MaxCharacters> kWeights = [] {
    std::array<std::uint64_t, kCode11MaxCharacters> w{};
    for (std::size_t d = 0; d < kCode11MaxCharacters; ++d) {
        w[d] = (d % 10 + 1) | static_cast<std::uint64_t>((d + 1) % 9 + 1) << 32;
    }
    return w;
}();
static_assert(kWeights[9] == (10 | 2ull << 32) && kWeights[10] == (1 | 3ull << 32) && kWeights[7] >> 32 == 9 &&
              kWeights[8] >> 32 == 1);
static_assert(kCode11MaxCharacters * 10 * 10 < 1ull << 32);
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
// it is read; C and K are summed in that pass, the length known first.
void EncodeCode11(const char* text, const Code11Options& options, std::span<char> result) {
    constexpr std::size_t kLongest = 1 + kCode11MaxCharacters + 2 + 1;  // start, data, C and K, stop
    std::array<char, kLongest + 1> spare;
    const DirectResult out(result, spare);
    const std::size_t n = text != nullptr ? TextLength(text, kCode11MaxCharacters + 1) : 0;
    if (n == 0 || n > kCode11MaxCharacters) {
        out.Empty();
        return;
    }
    char* const data = out.Data() + 1;
    std::uint64_t sums = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int v = kValueOf[static_cast<std::uint8_t>(text[i])];
        if (v < 0) {
            out.Empty();
            return;
        }
        data[i] = text[i];
        sums += kWeights[n - 1 - i] * static_cast<unsigned>(v);
    }
    Code11Check check = options.check;
    if (check == Code11Check::Default) check = n <= kCode11OneCheckUpTo ? Code11Check::C : Code11Check::CK;
    const char startStop = static_cast<char>(Code11Glyphs[kStartStop].code);
    out.Data()[0] = startStop;
    std::size_t length = 1 + n;
    if (check == Code11Check::C || check == Code11Check::CK) {
        const auto c = static_cast<unsigned>(sums & 0xFFFFFFFF) % 11;
        out.Data()[length++] = static_cast<char>(Code11Glyphs[c].code);
        if (check == Code11Check::CK) {
            out.Data()[length++] = static_cast<char>(Code11Glyphs[(static_cast<unsigned>(sums >> 32) + c) % 11].code);
        }
    }
    out.Data()[length++] = startStop;
    out.Finish(length);
}
