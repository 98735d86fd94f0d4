// USPS Planet code. The font draws each digit "0" to "9" at its own code as
// the digit's five Planet bars, and kPlanetFrameBar as the full frame bar at
// either end, so the font string is the frame bar, the digits, the check digit
// and the frame bar.
#include "postal/planet.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "common/result_writer.h"

namespace {

constexpr std::size_t kTextLimit = 255;
constexpr std::size_t kMaxDigits = 13;
// The longest symbol: two frame bars, 13 digits and the check digit.
constexpr std::size_t kMaxSymbolLength = 2 + kMaxDigits + 1;

constexpr bool IsPlanetLength(std::size_t n) { return n == 11 || n == 13; }

// The digit that brings the sum of all digits to a multiple of ten.
std::uint8_t PlanetCheckDigit(std::uint32_t digitSum) {
    return static_cast<std::uint8_t>((10 - digitSum % 10) % 10);
}

}  // namespace

void EncodePlanet(const char* text, std::span<char> result) {
    ResultWriter out(result);  // the empty string until the symbol is written
    // The digits go straight into the symbol after its first frame bar, summed
    // as they are copied; blanks and dashes are skipped, a 14th digit ends it.
    // The text is read up to its NUL, at most kTextLimit bytes.
    std::array<std::uint8_t, kMaxSymbolLength> symbol;
    std::size_t count = 0;
    std::uint32_t digitSum = 0;
    for (std::size_t i = 0; i < kTextLimit && text[i] != '\0'; ++i) {
        const char c = text[i];
        if (c == ' ' || c == '-') continue;
        const auto digit = static_cast<std::uint8_t>(c - '0');
        if (digit > 9 || count == kMaxDigits) return;
        symbol[1 + count++] = static_cast<std::uint8_t>(c);
        digitSum += digit;
    }
    if (!IsPlanetLength(count)) return;
    symbol[0] = static_cast<std::uint8_t>(kPlanetFrameBar);
    symbol[1 + count] = static_cast<std::uint8_t>('0' + PlanetCheckDigit(digitSum));
    symbol[2 + count] = static_cast<std::uint8_t>(kPlanetFrameBar);
    out.Put(std::span<const std::uint8_t>(symbol.data(), count + 3));
    out.Finish();
}
