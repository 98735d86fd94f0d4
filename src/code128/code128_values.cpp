// Code 128 (ISO/IEC 15417) values as this library's font draws them: one font
// character per value, with the check value of the standard.
#include "code128/code128_values.h"

#include "common/result_writer.h"

namespace {
// The font draws value 0 at 0xCE rather than at the space, and values 94 to
// 106 above 0x7E, so no Code 128 font string holds 0x20, 0x7E or 0x7F.
constexpr std::array<std::uint8_t, kCode128ValueCount> kFontMap = [] {
    std::array<std::uint8_t, kCode128ValueCount> m{};
    m[0] = 0xCE;
    for (int v = 1; v <= 93; ++v) m[v] = static_cast<std::uint8_t>(v + 0x20);
    for (int v = 94; v <= 102; ++v) m[v] = static_cast<std::uint8_t>(v + 0x67);
    for (int v = 103; v <= 105; ++v) m[v] = static_cast<std::uint8_t>(v + 0x4E);
    m[106] = 0xC4;
    return m;
}();
static_assert(kFontMap[1] == 0x21 && kFontMap[93] == 0x7D && kFontMap[94] == 0xC5 && kFontMap[Fnc1] == 0xCD &&
              kFontMap[StartA] == 0xB5 && kFontMap[StartC] == 0xB7 && kFontMap[Stop] == 0xC4);
}  // namespace

std::uint8_t Code128Char(std::uint8_t value) { return kFontMap[value]; }

std::uint8_t Code128Checksum(const std::uint8_t* values, std::uint16_t count) {
    std::uint32_t sum = values[0];  // below 10^7 for 513 values: no wrap
    for (std::uint16_t p = 1; p < count; ++p) sum += static_cast<std::uint32_t>(p) * values[p];
    return static_cast<std::uint8_t>(sum % 103);
}

// The characters are mapped into a local array and written in one run: one
// pass over the values, one capacity check.
void Code128ToFont(std::span<char> out, const std::uint8_t* values, std::uint16_t count) {
    ResultWriter writer(out);
    std::array<std::uint8_t, kMaxCode128Values> chars;  // only the first count are read
    if (count > chars.size()) return;  // the writer left the empty string
    for (std::uint16_t i = 0; i < count; ++i) {
        // A byte the font does not define would print as no bar pattern at all.
        if (values[i] >= kCode128ValueCount) return;
        chars[i] = Code128Char(values[i]);
    }
    writer.Put(std::span<const std::uint8_t>(chars.data(), count));
    writer.Finish();
}

void FinishCode128(Code128Values& values, std::span<char> result) {
    if (!values.overflow) {
        values.Add(Code128Checksum(values.items.data(), values.count));
        values.Add(Stop);
    }
    if (values.overflow) {
        ResultWriter(result).Finish();
        return;
    }
    Code128ToFont(result, values.items.data(), values.count);
}
