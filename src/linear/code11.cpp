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

int ValueOf(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    return c == '-' ? 10 : -1;
}

std::uint8_t CheckValue(std::span<const std::uint8_t> values, unsigned maxWeight) {
    unsigned sum = 0;
    unsigned weight = 1;
    for (std::size_t i = values.size(); i-- > 0;) {
        sum += weight * values[i];
        weight = weight == maxWeight ? 1 : weight + 1;
    }
    return static_cast<std::uint8_t>(sum % 11);
}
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

void EncodeCode11(const char* text, const Code11Options& options, std::span<char> result) {
    ResultWriter out(result);
    const std::size_t n = text != nullptr ? TextLength(text, kCode11MaxCharacters + 1) : 0;
    if (n == 0 || n > kCode11MaxCharacters) {
        out.Finish();
        return;
    }
    std::array<std::uint8_t, kCode11MaxCharacters + 2> values;  // the data, C and K
    for (std::size_t i = 0; i < n; ++i) {
        const int v = ValueOf(text[i]);
        if (v < 0) {
            out.Finish();
            return;
        }
        values[i] = static_cast<std::uint8_t>(v);
    }
    Code11Check check = options.check;
    if (check == Code11Check::Default) check = n <= kCode11OneCheckUpTo ? Code11Check::C : Code11Check::CK;
    std::size_t count = n;
    if (check == Code11Check::C || check == Code11Check::CK) {
        values[count] = CheckValue(std::span<const std::uint8_t>(values.data(), count), 10);
        ++count;
    }
    if (check == Code11Check::CK) {
        values[count] = CheckValue(std::span<const std::uint8_t>(values.data(), count), 9);
        ++count;
    }
    std::array<std::uint8_t, kCode11MaxCharacters + 4> font;  // start, the values, stop
    font[0] = Code11Glyphs[kStartStop].code;
    for (std::size_t i = 0; i < count; ++i) font[i + 1] = Code11Glyphs[values[i]].code;
    font[count + 1] = Code11Glyphs[kStartStop].code;
    out.Put(std::span<const std::uint8_t>(font.data(), count + 2));
    out.Finish();
}
