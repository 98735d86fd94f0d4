// USPS Planet code. The font draws each digit "0" to "9" at its own code as
// the digit's five Planet bars, and kPlanetFrameBar as the full frame bar at
// either end, so the font string is the frame bar, the digits, the check digit
// and the frame bar.
#include "postal/planet.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/result_writer.h"
#include "common/text_length.h"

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

// Eight bytes at a time, a word's first byte lowest: whether they are all
// digits, and their digits' sum. A byte below '0' borrows in the subtraction,
// one above '9' carries into bit 7 in the addition; the lowest byte that is
// no digit is seen either way, since no byte below it borrows or carries.
static_assert(std::endian::native == std::endian::little);
constexpr std::uint64_t kEachByte = 0x0101010101010101;
constexpr bool AllDigits(std::uint64_t word) {
    return (((word - 0x30 * kEachByte) | (word + 0x46 * kEachByte)) & (0x80 * kEachByte)) == 0;
}
// The sum of eight digit values (at most 72) in the top byte of the product.
constexpr std::uint32_t DigitSum(std::uint64_t digits) {
    return static_cast<std::uint32_t>((digits * kEachByte) >> 56);
}
static_assert(AllDigits(0x3930313233343536) && !AllDigits(0x3930312F33343536) && !AllDigits(0x39303A3233343536));
static_assert(!AllDigits(0x39303132333435C6) && DigitSum(0x0909090909090909) == 72);

// Text of 11 or 13 digits alone, the usual data, read as two words that
// overlap and written to digits the same way: their count, and their sum in
// digitSum; 0 when the text is anything else.
std::size_t CopyDigitsAlone(const char* text, std::uint8_t* digits, std::uint32_t& digitSum) {
    const std::size_t n = TextLength(text, kMaxDigits + 1);
    if (!IsPlanetLength(n)) return 0;
    std::uint64_t low = 0;
    std::uint64_t high = 0;  // the last eight digits; the first 16 - n of them are in low too
    std::memcpy(&low, text, sizeof low);
    std::memcpy(&high, text + n - sizeof high, sizeof high);
    if (!AllDigits(low) || !AllDigits(high)) return 0;
    std::memcpy(digits, &low, sizeof low);
    std::memcpy(digits + n - sizeof high, &high, sizeof high);
    const std::uint64_t overlap = 8 * (16 - n);
    const std::uint64_t highDigits = ((high - 0x30 * kEachByte) >> overlap) << overlap;
    digitSum = DigitSum(low - 0x30 * kEachByte) + DigitSum(highDigits);
    return n;
}

}  // namespace

void EncodePlanet(const char* text, std::span<char> result) {
    ResultWriter out(result);  // the empty string until the symbol is written
    // The digits go straight into the symbol after its first frame bar, summed
    // as they are copied: digits alone eight at a time, else one by one, where
    // blanks and dashes are skipped and a 14th digit ends it. The text is read
    // up to its NUL, at most kTextLimit bytes.
    std::array<std::uint8_t, kMaxSymbolLength> symbol;
    std::uint32_t digitSum = 0;
    std::size_t count = CopyDigitsAlone(text, symbol.data() + 1, digitSum);
    if (count == 0) {
        for (std::size_t i = 0; i < kTextLimit && text[i] != '\0'; ++i) {
            const char c = text[i];
            if (c == ' ' || c == '-') continue;
            const auto digit = static_cast<std::uint8_t>(c - '0');
            if (digit > 9 || count == kMaxDigits) return;
            symbol[1 + count++] = static_cast<std::uint8_t>(c);
            digitSum += digit;
        }
        if (!IsPlanetLength(count)) return;
    }
    symbol[0] = static_cast<std::uint8_t>(kPlanetFrameBar);
    symbol[1 + count] = static_cast<std::uint8_t>('0' + PlanetCheckDigit(digitSum));
    symbol[2 + count] = static_cast<std::uint8_t>(kPlanetFrameBar);
    out.Put(std::span<const std::uint8_t>(symbol.data(), count + 3));
    out.Finish();
}
