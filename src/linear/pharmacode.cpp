// Pharmacode. The number is read from its right end: an odd number gives a
// narrow bar and is then (n - 1) / 2, an even one a wide bar and (n - 2) / 2,
// until nothing is left. Bars are 1 and 3 modules, the spaces 2: a narrow
// bar of 0.5 mm, a wide one of 1.5 mm and spaces of 1 mm at one size.
#include "linear/pharmacode.h"

#include <bit>

#include "common/result_writer.h"
#include "common/text_length.h"
#include "gs1/gs1_digits.h"

namespace {
constexpr std::uint8_t kNarrowFont = 'n';
constexpr std::uint8_t kWideFont = 'w';
constexpr std::size_t kMaxText = 255;
// 131070 = 2^17 - 2 is 16 wide bars, the most.
constexpr std::size_t kMaxBars = 16;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The number of text[0, n) with blanks about it, or 0 for none (or one
// beyond the range; digits are counted no higher than a value past it).
std::uint32_t ReadNumber(const char* text, std::size_t n) {
    std::size_t i = 0;
    while (i < n && IsBlank(text[i])) ++i;
    const std::size_t from = i;
    std::uint32_t value = 0;
    for (; i < n && IsDigit(text[i]); ++i) {
        value = value * 10 + static_cast<std::uint32_t>(text[i] - '0');
        if (value > kPharmacodeMax) value = kPharmacodeMax + 1;
    }
    const std::size_t to = i;
    while (i < n && IsBlank(text[i])) ++i;
    return i == n && to > from ? value : 0;
}
}  // namespace

constexpr std::array<BarGlyph, 2> PharmacodeGlyphs = {
    WidthsGlyph(kNarrowFont, "12"),
    WidthsGlyph(kWideFont, "32"),
};
static_assert(GlyphWidth(PharmacodeGlyphs[0]) == 3 && GlyphWidth(PharmacodeGlyphs[1]) == 5);

// The rule read the other way: n + 1 in binary, its leading 1 left out, is
// the bars from the left, a 0 bit a narrow bar and a 1 bit a wide one.
void EncodePharmacode(const char* text, std::span<char> result) {
    ResultWriter out(result);
    const std::size_t n = text != nullptr ? TextLength(text, kMaxText + 1) : 0;
    const std::uint32_t value = n <= kMaxText ? ReadNumber(text, n) : 0;
    if (value < kPharmacodeMin || value > kPharmacodeMax) {
        out.Finish();
        return;
    }
    const std::uint32_t bits = value + 1;
    const auto count = static_cast<std::size_t>(std::bit_width(bits) - 1);
    static_assert(std::bit_width(kPharmacodeMax + 1) - 1 == kMaxBars);
    for (std::size_t i = count; i-- > 0;) out.Put((bits >> i & 1) != 0 ? kWideFont : kNarrowFont);
    out.Finish();
}
