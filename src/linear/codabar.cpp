// Codabar. The font draws each data character at its own code and the start
// and stop characters at the capitals A to D, so a font string reads as the
// symbol's characters: "A1234B". Wide elements are 2.5 narrow ones.
#include "linear/codabar.h"

#include "common/option_words.h"
#include "common/result_writer.h"

namespace {
// The 20 characters of Codabar in the order of their check values, each with
// its seven elements, bar first, 1 a wide element.
struct CodabarCharacter {
    char symbol;
    char wide[8];
};
// clang-format off
constexpr std::array<CodabarCharacter, 20> kCodabar = {{
    {'0', "0000011"}, {'1', "0000110"}, {'2', "0001001"}, {'3', "1100000"}, {'4', "0010010"},
    {'5', "1000010"}, {'6', "0100001"}, {'7', "0100100"}, {'8', "0110000"}, {'9', "1001000"},
    {'-', "0001100"}, {'$', "0011000"}, {':', "1000101"}, {'/', "1010001"}, {'.', "1010100"},
    {'+', "0010101"},
    {'A', "0011010"}, {'B', "0101001"}, {'C', "0001011"}, {'D', "0001110"},
}};
// clang-format on
static_assert(kCodabar[0].wide[5] == '1' && kCodabar[12].symbol == ':' && kCodabar[15].wide[6] == '1' &&
              kCodabar[19].symbol == 'D');

constexpr std::uint8_t kFirstStartStop = 16;  // A
constexpr std::uint8_t kStartA = 16;
constexpr std::uint8_t kStopB = 17;
constexpr int kNarrow = 2;  // modules
constexpr int kWide = 5;

// The value of each byte, or -1 for a byte that is no Codabar character; the
// start and stop letters in either case.
constexpr std::array<std::int8_t, 256> kValueOf = [] {
    std::array<std::int8_t, 256> v{};
    v.fill(-1);
    for (std::size_t i = 0; i < kCodabar.size(); ++i) {
        const auto c = static_cast<std::uint8_t>(kCodabar[i].symbol);
        v[c] = static_cast<std::int8_t>(i);
        if (c >= 'A' && c <= 'D') v[c - 'A' + 'a'] = static_cast<std::int8_t>(i);
    }
    return v;
}();
static_assert(kValueOf['0'] == 0 && kValueOf['+'] == 15 && kValueOf['d'] == 19 && kValueOf['E'] == -1);

int ValueOf(char c) { return kValueOf[static_cast<std::uint8_t>(c)]; }
bool IsStartStop(char c) { return ValueOf(c) >= kFirstStartStop; }

// The same values with the start and stop letters counted apart: what sums
// of them hold above kValueBits is how many letters they summed.
constexpr unsigned kValueBits = 12;
constexpr std::array<std::int16_t, 256> kCountedValueOf = [] {
    std::array<std::int16_t, 256> v{};
    for (std::size_t c = 0; c < v.size(); ++c) {
        const int value = kValueOf[c];
        v[c] = static_cast<std::int16_t>(value >= kFirstStartStop ? value + (1 << kValueBits) : value);
    }
    return v;
}();
static_assert(kCountedValueOf['5'] == 5 && kCountedValueOf['b'] == 17 + (1 << kValueBits) && kCountedValueOf[0] == -1);
static_assert(kCodabarMaxCharacters * 19 < 1 << kValueBits);
}  // namespace

constexpr std::array<BarGlyph, 20> CodabarGlyphs = [] {
    std::array<BarGlyph, 20> g{};
    for (std::size_t i = 0; i < kCodabar.size(); ++i) {
        g[i] = TwoWidthGlyph(static_cast<std::uint8_t>(kCodabar[i].symbol), kCodabar[i].wide, kNarrow, kWide,
                             kNarrow);
    }
    return g;
}();
static_assert(CodabarGlyphs[16].code == 'A' && GlyphWidth(CodabarGlyphs[0]) == 5 * 2 + 2 * 5 + 2);

CodabarOptionError ParseCodabarOptions(const char* text, CodabarOptions& options) {
    options = CodabarOptions{};
    // CHECK alone, the usual text besides the empty one, needs no splitting.
    if (text != nullptr && OptionTextIs(text, "CHECK")) {
        options.check = true;
        return CodabarOptionError::None;
    }
    const CodabarOptionError error = ReadOptionWords(text, CodabarOptionError::TextTooLong, [&](OptionWord w) {
        if (!OptionWordIs(w, "CHECK")) return CodabarOptionError::UnknownWord;
        options.check = true;
        return CodabarOptionError::None;
    });
    if (error != CodabarOptionError::None) options = CodabarOptions{};
    return error;
}

std::uint8_t CodabarCheckValue(std::span<const std::uint8_t> values) {
    unsigned sum = 0;
    for (const std::uint8_t v : values) sum += v;
    return static_cast<std::uint8_t>((16 - sum % 16) % 16);
}

// The data is checked and summed as it is written: the data characters'
// glyphs are at their own codes. When the first character is a start
// character the data's own start and stop are expected and the data is
// written from the string's start, where they stand capitalised; else after A.
void EncodeCodabar(const char* data, const CodabarOptions& options, std::span<char> result) {
    constexpr std::size_t kLongest = kCodabarMaxCharacters + 1;  // and the check character
    std::array<char, kLongest + 1> spare;
    const DirectResult out(result, spare);
    if (data == nullptr) {
        out.Empty();
        return;
    }
    const bool ownStart = IsStartStop(data[0]);
    char* const written = out.Data() + (ownStart ? 0 : 1);
    unsigned counted = 0;  // the values read, and above kValueBits the start and stop letters among them
    std::size_t n = 0;
    for (; n <= kCodabarMaxCharacters; ++n) {
        const int v = kCountedValueOf[static_cast<std::uint8_t>(data[n])];
        if (v < 0) break;
        written[n] = data[n];
        counted += static_cast<unsigned>(v);
    }
    unsigned sum = counted & ((1u << kValueBits) - 1);
    const unsigned startStops = counted >> kValueBits;
    // Too long even with its own start and stop, or a character that is none of Codabar's.
    if (n > kCodabarMaxCharacters || data[n] != '\0') {
        out.Empty();
        return;
    }
    const bool own = ownStart && n >= 3 && startStops == 2 && IsStartStop(data[n - 1]);
    const bool plain = startStops == 0 && n >= 1 && n + 2 <= kCodabarMaxCharacters;
    if (!own && !plain) {
        out.Empty();
        return;
    }
    std::size_t length;  // up to the stop character
    std::uint8_t stop;
    if (own) {
        written[0] = static_cast<char>(CodabarGlyphs[static_cast<std::size_t>(ValueOf(data[0]))].code);
        stop = static_cast<std::uint8_t>(ValueOf(data[n - 1]));
        length = n - 1;
    } else {
        out.Data()[0] = static_cast<char>(CodabarGlyphs[kStartA].code);
        stop = kStopB;
        sum += kStartA + kStopB;
        length = n + 1;
    }
    if (options.check) {
        // The sum modulo 16 stands for all the values: the check makes it a multiple of 16.
        const std::array<std::uint8_t, 1> total = {static_cast<std::uint8_t>(sum % 16)};
        out.Data()[length++] = static_cast<char>(CodabarGlyphs[CodabarCheckValue(total)].code);
    }
    out.Data()[length++] = static_cast<char>(CodabarGlyphs[stop].code);
    out.Finish(length);
}
