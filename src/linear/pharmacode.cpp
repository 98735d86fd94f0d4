// Pharmacode. The number is read from its right end: an odd number gives a
// narrow bar and is then (n - 1) / 2, an even one a wide bar and (n - 2) / 2,
// until nothing is left. Bars are 1 and 3 modules, the spaces 2: a narrow
// bar of 0.5 mm, a wide one of 1.5 mm and spaces of 1 mm at one size.
#include "linear/pharmacode.h"

#include <bit>
#include <cstring>

#include "common/result_writer.h"
#include "gs1/gs1_digits.h"

namespace {
constexpr std::uint8_t kNarrowFont = 'n';
constexpr std::uint8_t kWideFont = 'w';
constexpr std::size_t kMaxText = 255;
// 131070 = 2^17 - 2 is 16 wide bars, the most.
constexpr std::size_t kMaxBars = 16;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The number of the text with blanks about it, or 0 for none (or one beyond
// the range; digits are counted no higher than a value past it). Like every
// text it is read up to its NUL, and a text longer than kMaxText is none.
std::uint32_t ReadNumber(const char* text) {
    std::size_t i = 0;
    while (i <= kMaxText && IsBlank(text[i])) ++i;
    const std::size_t from = i;
    std::uint32_t value = 0;
    for (; i <= kMaxText && IsDigit(text[i]); ++i) {
        value = value * 10 + static_cast<std::uint32_t>(text[i] - '0');
        if (value > kPharmacodeMax) value = kPharmacodeMax + 1;
    }
    const std::size_t to = i;
    while (i <= kMaxText && IsBlank(text[i])) ++i;
    return i <= kMaxText && text[i] == '\0' && to > from ? value : 0;
}

// Eight bars at a time: the font characters of each byte's bits, the highest first.
constexpr std::array<std::array<char, 8>, 256> kEightBars = [] {
    std::array<std::array<char, 8>, 256> t{};
    for (unsigned b = 0; b < 256; ++b) {
        for (unsigned i = 0; i < 8; ++i) t[b][i] = static_cast<char>((b >> (7 - i) & 1) != 0 ? kWideFont : kNarrowFont);
    }
    return t;
}();
static_assert(kEightBars[0x80][0] == 'w' && kEightBars[0x80][1] == 'n' && kEightBars[0x01][7] == 'w');
}  // namespace

constexpr std::array<BarGlyph, 2> PharmacodeGlyphs = {
    WidthsGlyph(kNarrowFont, "12"),
    WidthsGlyph(kWideFont, "32"),
};
static_assert(GlyphWidth(PharmacodeGlyphs[0]) == 3 && GlyphWidth(PharmacodeGlyphs[1]) == 5);

// The rule read the other way: n + 1 in binary, its leading 1 left out, is
// the bars from the left, a 0 bit a narrow bar and a 1 bit a wide one. The
// bars' bits, the first the highest of 16, are written eight at a time and
// the string is ended after the last.
void EncodePharmacode(const char* text, std::span<char> result) {
    std::array<char, kMaxBars + 1> spare;
    const DirectResult out(result, spare);
    const std::uint32_t value = text != nullptr ? ReadNumber(text) : 0;
    if (value < kPharmacodeMin || value > kPharmacodeMax) {
        out.Empty();
        return;
    }
    const std::uint32_t bits = value + 1;
    const auto count = static_cast<std::size_t>(std::bit_width(bits) - 1);
    static_assert(std::bit_width(kPharmacodeMax + 1) - 1 == kMaxBars);
    const std::uint32_t bars = bits << (kMaxBars - count);
    std::memcpy(out.Data(), kEightBars[bars >> 8 & 0xFF].data(), 8);
    std::memcpy(out.Data() + 8, kEightBars[bars & 0xFF].data(), 8);
    out.Finish(count);
}
