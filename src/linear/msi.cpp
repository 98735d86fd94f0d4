// MSI Plessey. Each bit is a bar and a space, a wide bar and a narrow space
// for a 1 and a narrow bar and a wide space for a 0, so every digit is the
// same width; the font draws a digit's four bits, most significant first, as
// one glyph. Wide elements are 2.5 narrow ones.
#include "linear/msi.h"

#include "common/option_words.h"
#include "common/result_writer.h"
#include "common/text_length.h"
#include "gs1/gs1_digits.h"

namespace {
constexpr char kStartFont = '<';
constexpr char kStopFont = '>';
// The start character is a 1 bit; the stop character a narrow bar, a wide
// space and a narrow bar.
constexpr char kStartWide[] = "10";
constexpr char kStopWide[] = "010";
constexpr int kNarrow = 2;  // modules
constexpr int kWide = 5;

// A digit's elements, bar first, 1 a wide one: each bit, most significant
// first, as "10" (1) or "01" (0).
constexpr std::array<char, 9> DigitElements(unsigned digit) {
    std::array<char, 9> e{};
    for (unsigned bit = 0; bit < 4; ++bit) {
        const bool one = (digit >> (3 - bit) & 1) != 0;
        e[2 * bit] = one ? '1' : '0';
        e[2 * bit + 1] = one ? '0' : '1';
    }
    return e;
}
static_assert(DigitElements(5)[0] == '0' && DigitElements(5)[2] == '1' && DigitElements(8)[7] == '1');

// Up to three check digits: a modulo-11 check value of 10 is two, then one modulo 10.
constexpr std::size_t kDigitBuffer = kMSIMaxDigits + 3;

// The digit sum of each digit doubled, for the modulo-10 check.
constexpr std::array<std::uint8_t, 10> kDoubled = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};
static_assert(kDoubled[5] == 1 && kDoubled[9] == 9);

// The modulo-11 weights by place from the right: 2 to 7, again and again.
constexpr std::array<std::uint8_t, kDigitBuffer> kMod11Weights = [] {
    std::array<std::uint8_t, kDigitBuffer> w{};
    for (std::size_t d = 0; d < w.size(); ++d) w[d] = static_cast<std::uint8_t>(d % 6 + 2);
    return w;
}();
static_assert(kMod11Weights[0] == 2 && kMod11Weights[5] == 7 && kMod11Weights[6] == 2);
}  // namespace

constexpr std::array<BarGlyph, 12> MSIGlyphs = [] {
    std::array<BarGlyph, 12> g{};
    for (unsigned d = 0; d < 10; ++d) {
        g[d] = TwoWidthGlyph(static_cast<std::uint8_t>('0' + d), DigitElements(d).data(), kNarrow, kWide);
    }
    g[10] = TwoWidthGlyph(kStartFont, kStartWide, kNarrow, kWide);
    g[11] = TwoWidthGlyph(kStopFont, kStopWide, kNarrow, kWide);
    return g;
}();
static_assert(GlyphWidth(MSIGlyphs[0]) == 4 * (2 + 5) && MSIGlyphs[11].code == '>');

MSIOptionError ParseMSIOptions(const char* text, MSIOptions& options) {
    options = MSIOptions{};
    bool chosen = false;
    const MSIOptionError error = ReadOptionWords(text, MSIOptionError::TextTooLong, [&](OptionWord w) {
        MSICheck check;
        if (OptionWordIs(w, "MOD10")) {
            check = MSICheck::Mod10;
        } else if (OptionWordIs(w, "MOD1010")) {
            check = MSICheck::Mod1010;
        } else if (OptionWordIs(w, "MOD11")) {
            check = MSICheck::Mod11;
        } else if (OptionWordIs(w, "MOD1110")) {
            check = MSICheck::Mod1110;
        } else if (OptionWordIs(w, "NONE")) {
            check = MSICheck::None;
        } else {
            return MSIOptionError::UnknownWord;
        }
        return ChooseOnce(options.check, chosen, check, MSIOptionError::TwoChecks);
    });
    if (error != MSIOptionError::None) options = MSIOptions{};
    return error;
}

std::uint8_t MSIMod10(std::span<const char> digits) {
    // Two digits a step from the right: the doubled one and the one before it.
    unsigned sum = 0;
    std::size_t i = digits.size();
    for (; i >= 2; i -= 2) {
        sum += kDoubled[static_cast<unsigned>(digits[i - 1] - '0')] + static_cast<unsigned>(digits[i - 2] - '0');
    }
    if (i == 1) sum += kDoubled[static_cast<unsigned>(digits[0] - '0')];
    return static_cast<std::uint8_t>((10 - sum % 10) % 10);
}

std::uint8_t MSIMod11(std::span<const char> digits) {
    unsigned sum = 0;
    const std::size_t n = digits.size();
    for (std::size_t d = 0; d < n; ++d) {
        const unsigned weight = d < kMod11Weights.size() ? kMod11Weights[d] : static_cast<unsigned>(d % 6 + 2);
        sum += weight * static_cast<unsigned>(digits[n - 1 - d] - '0');
    }
    return static_cast<std::uint8_t>((11 - sum % 11) % 11);
}

namespace {
// Appends the check digit or digits to the n digits from d; returns the new count.
std::size_t AppendMod10(char* d, std::size_t n) {
    d[n] = static_cast<char>('0' + MSIMod10(std::span<const char>(d, n)));
    return n + 1;
}

std::size_t AppendMod11(char* d, std::size_t n) {
    const std::uint8_t check = MSIMod11(std::span<const char>(d, n));
    if (check == 10) {
        d[n] = '1';
        d[n + 1] = '0';
        return n + 2;
    }
    d[n] = static_cast<char>('0' + check);
    return n + 1;
}
}  // namespace

// Each digit's glyph is at its own code: the digits are written as they
// are, then the check digits, worked out over a copy that holds them too.
void EncodeMSI(const char* digits, const MSIOptions& options, std::span<char> result) {
    ResultWriter out(result);
    const std::size_t n = digits != nullptr ? TextLength(digits, kMSIMaxDigits + 1) : 0;
    if (n == 0 || n > kMSIMaxDigits) {
        out.Finish();
        return;
    }
    std::array<char, kDigitBuffer> d;
    for (std::size_t i = 0; i < n; ++i) {
        if (!IsDigit(digits[i])) {
            out.Finish();
            return;
        }
        d[i] = digits[i];
    }
    std::size_t count = n;
    switch (options.check) {
        case MSICheck::Mod10: count = AppendMod10(d.data(), count); break;
        case MSICheck::Mod1010: count = AppendMod10(d.data(), AppendMod10(d.data(), count)); break;
        case MSICheck::Mod11: count = AppendMod11(d.data(), count); break;
        case MSICheck::Mod1110: count = AppendMod10(d.data(), AppendMod11(d.data(), count)); break;
        case MSICheck::None: break;
    }
    out.Put(kStartFont);
    out.Put(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(digits), n));
    for (std::size_t i = n; i < count; ++i) out.Put(static_cast<std::uint8_t>(d[i]));
    out.Put(kStopFont);
    out.Finish();
}
