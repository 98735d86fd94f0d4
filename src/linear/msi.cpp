// MSI Plessey. Each bit is a bar and a space, a wide bar and a narrow space
// for a 1 and a narrow bar and a wide space for a 0, so every digit is the
// same width; the font draws a digit's four bits, most significant first, as
// one glyph. Wide elements are 2.5 narrow ones.
#include "linear/msi.h"

#include "common/option_words.h"
#include "common/result_writer.h"
#include "common/text_length.h"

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

// The modulo-10 check: from the rightmost digit, every other digit doubled
// and the digits of the products and of the others summed; the check digit
// brings the sum to a multiple of 10. The digit sum of each digit doubled:
constexpr std::array<std::uint8_t, 10> kDoubled = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};
static_assert(kDoubled[5] == 1 && kDoubled[9] == 9);

// The modulo-11 check value, 0 to 10: the digits weighted 2, 3, ... 7, 2, ...
// from the rightmost, and what brings the sum to a multiple of 11. The
// weights by place from the right:
constexpr std::array<std::uint8_t, kMSIMaxDigits> kMod11Weights = [] {
    std::array<std::uint8_t, kMSIMaxDigits> w{};
    for (std::size_t d = 0; d < w.size(); ++d) w[d] = static_cast<std::uint8_t>(d % 6 + 2);
    return w;
}();
static_assert(kMod11Weights[0] == 2 && kMod11Weights[5] == 7 && kMod11Weights[6] == 2);

// What a digit adds to the checks' sums by its place from the right, three
// sums in 16-bit lanes, so that one addition a digit makes them all: the
// modulo-10 sum (the digit doubled at places 0, 2, ...), the same sum with
// every place one further (once one check digit follows the data), and the
// modulo-11 sum. Indexed by ten times the place and the digit.
constexpr unsigned kLaneMod10 = 0;
constexpr unsigned kLaneMod10Shifted = 16;
constexpr unsigned kLaneMod11 = 32;
constexpr std::array<std::uint64_t, 10 * kMSIMaxDigits> kPlaceSums = [] {
    std::array<std::uint64_t, 10 * kMSIMaxDigits> t{};
    for (std::size_t place = 0; place < kMSIMaxDigits; ++place) {
        for (unsigned digit = 0; digit < 10; ++digit) {
            const std::uint64_t doubled = kDoubled[digit];
            t[10 * place + digit] = (place % 2 == 0 ? doubled : digit) << kLaneMod10 |
                                    (place % 2 == 0 ? digit : doubled) << kLaneMod10Shifted |
                                    static_cast<std::uint64_t>(kMod11Weights[place] * digit) << kLaneMod11;
        }
    }
    return t;
}();
static_assert(kPlaceSums[7] == (5 | 7 << 16 | 14ull << 32) && kPlaceSums[17] == (7 | 5 << 16 | 21ull << 32));
// No lane's sum reaches the next: the largest is the modulo-11 one.
static_assert(kMSIMaxDigits * 7 * 9 < 1 << 16);

unsigned Lane(std::uint64_t sums, unsigned lane) { return static_cast<unsigned>(sums >> lane & 0xFFFF); }

// The modulo-10 check digit of each sum the data and the check digits before
// it can make: what brings the sum to a multiple of 10.
constexpr std::size_t kMaxMod10Sum = (kMSIMaxDigits + 2) * 9;
constexpr std::array<char, kMaxMod10Sum + 1> kMod10Digit = [] {
    std::array<char, kMaxMod10Sum + 1> c{};
    for (std::size_t sum = 0; sum <= kMaxMod10Sum; ++sum) c[sum] = static_cast<char>('0' + (10 - sum % 10) % 10);
    return c;
}();
static_assert(kMod10Digit[0] == '0' && kMod10Digit[26] == '4' && kMod10Digit[kMaxMod10Sum] == '7');

char Mod10Digit(unsigned sum) { return kMod10Digit[sum]; }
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

// Each digit's glyph is at its own code: the digits are written as they are
// read, and what each adds to the checks' sums is looked up by its place from
// the right, the text's length known first. A check digit after the data
// moves the data one place further from the right; a second moves it back
// to its places.
void EncodeMSI(const char* digits, const MSIOptions& options, std::span<char> result) {
    constexpr std::size_t kLongest = 1 + kMSIMaxDigits + 3 + 1;  // start, digits, checks, stop
    std::array<char, kLongest + 1> spare;
    const DirectResult out(result, spare);
    const std::size_t n = digits != nullptr ? TextLength(digits, kMSIMaxDigits + 1) : 0;
    if (n == 0 || n > kMSIMaxDigits) {
        out.Empty();
        return;
    }
    char* const d = out.Data() + 1;  // the digits and check digits, after the start character
    std::uint64_t sums = 0;
    const std::uint64_t* place = kPlaceSums.data() + 10 * (n - 1);
    for (std::size_t i = 0; i < n; ++i, place -= 10) {
        const auto digit = static_cast<unsigned>(static_cast<unsigned char>(digits[i]) - '0');
        if (digit > 9) {
            out.Empty();
            return;
        }
        d[i] = digits[i];
        sums += place[digit];
    }
    std::size_t count = n;
    if (options.check == MSICheck::Mod10 || options.check == MSICheck::Mod1010) {
        const char first = Mod10Digit(Lane(sums, kLaneMod10));
        d[count++] = first;
        if (options.check == MSICheck::Mod1010) {
            d[count++] = Mod10Digit(Lane(sums, kLaneMod10Shifted) + kDoubled[static_cast<unsigned>(first - '0')]);
        }
    } else if (options.check == MSICheck::Mod11 || options.check == MSICheck::Mod1110) {
        const unsigned check = (11 - Lane(sums, kLaneMod11) % 11) % 11;
        // A value of 10 is the two digits 10: the data two places further, the 1 at place 1 and the 0 doubled.
        const unsigned mod10 =
            check == 10 ? Lane(sums, kLaneMod10) + 1 : Lane(sums, kLaneMod10Shifted) + kDoubled[check];
        if (check == 10) {
            d[count++] = '1';
            d[count++] = '0';
        } else {
            d[count++] = static_cast<char>('0' + check);
        }
        if (options.check == MSICheck::Mod1110) d[count++] = Mod10Digit(mod10);
    }
    out.Data()[0] = kStartFont;
    d[count] = kStopFont;
    out.Finish(count + 2);
}
