// USPS Planet code. The font draws each digit "0" to "9" at its own code as
// the digit's five Planet bars, and kPlanetFrameBar as the full frame bar at
// either end, so the font string is the frame bar, the digits, the check digit
// and the frame bar.
#include "postal/planet.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "common/result_writer.h"
#include "common/text_length.h"

namespace {

constexpr std::size_t kTextLimit = 255;
constexpr std::size_t kMaxDigits = 13;
// The longest symbol: two frame bars, 13 digits and the check digit.
constexpr std::size_t kMaxSymbolLength = 2 + kMaxDigits + 1;

constexpr bool IsPlanetLength(int n) { return n == 11 || n == 13; }

// Copies the digits of text into digits, skipping blanks and dashes. The
// count, which may exceed digits' size (those digits are not stored), or -1
// for any other character.
int CollectPlanetDigits(const char* text, std::span<std::uint8_t> digits) {
    const std::size_t length = TextLength(text, kTextLimit);
    std::size_t count = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = text[i];
        if (c == ' ' || c == '-') continue;
        if (c < '0' || c > '9') return -1;
        if (count < digits.size()) digits[count] = static_cast<std::uint8_t>(c - '0');
        ++count;
    }
    return static_cast<int>(count);  // at most 255
}

// The digit that brings the sum of all digits to a multiple of ten.
std::uint8_t PlanetCheckDigit(std::uint32_t digitSum) {
    return static_cast<std::uint8_t>((10 - digitSum % 10) % 10);
}

}  // namespace

void EncodePlanet(const char* text, std::span<char> result) {
    ResultWriter out(result);  // the empty string until the symbol is written
    std::array<std::uint8_t, kMaxDigits> digits{};
    const int count = CollectPlanetDigits(text, digits);
    if (!IsPlanetLength(count)) return;
    // Assembled first, then written in one run; the digits are summed as they are copied.
    std::array<std::uint8_t, kMaxSymbolLength> symbol{};
    std::size_t length = 0;
    std::uint32_t digitSum = 0;
    symbol[length++] = static_cast<std::uint8_t>(kPlanetFrameBar);
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        symbol[length++] = static_cast<std::uint8_t>('0' + digits[i]);
        digitSum += digits[i];
    }
    symbol[length++] = static_cast<std::uint8_t>('0' + PlanetCheckDigit(digitSum));
    symbol[length++] = static_cast<std::uint8_t>(kPlanetFrameBar);
    out.Put(std::span<const std::uint8_t>(symbol.data(), length));
    out.Finish();
}
