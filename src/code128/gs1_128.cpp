// GS1-128, SSCC and Ship-To postal code. FNC1 directly after Start C marks the
// symbol as GS1-128; it occurs once, and none stands between Application Identifiers.
#include "code128/gs1_128.h"

#include <array>

#include "code128/code128_values.h"
#include "common/result_writer.h"
#include "common/text_length.h"
#include "gs1/gs1_digits.h"

namespace {
constexpr std::uint16_t kSSCCDigits = 17;

// "00", 17 digits, the check digit and a NUL.
constexpr std::size_t kSSCCStringSize = 2 + kSSCCDigits + 1 + 1;

// A Ship-To text this long or longer is refused before its digits are counted.
constexpr std::size_t kShipToTextLimit = 29;

// "420", then room for what FilterDigits may copy (48 digits) and its NUL.
constexpr std::size_t kShipToDigitsSize = 3 + kMaxFilteredDigits + 1;

// Start C, FNC1, at most 7 pairs ("420" and 11 ZIP digits), check, stop.
constexpr std::size_t kShipToMaxValues = 2 + 7 + 2;

bool IsZipDigitCount(std::int32_t n) { return n == 5 || n == 9 || n == 11; }

void WriteEmpty(std::span<char> result) { ResultWriter(result).Finish(); }
}  // namespace

void EncodeUCC128(std::uint16_t length, std::span<char> result, const char* text) {
    if (length % 2 != 0) {
        WriteEmpty(result);
        return;
    }
    Code128Values values;
    values.Add(StartC);
    values.Add(Fnc1);
    values.AddEach(length / 2, [text](std::uint16_t p) { return Code128PairValue(text[2 * p], text[2 * p + 1]); });
    FinishCode128(values, result);
}

// The scan stops at the seventeenth digit: what follows it is never read.
void EncodeSSCC(const char* text, std::span<char> result) {
    std::array<char, kSSCCStringSize> digits = {'0', '0'};
    std::uint16_t found = 0;
    for (const char* p = text; p != nullptr && *p != '\0' && found < kSSCCDigits; ++p) {
        if (IsDigit(*p)) digits[2 + found++] = *p;
    }
    if (found < kSSCCDigits) {
        WriteEmpty(result);
        return;
    }
    // The NUL after the 17 digits ends them for the check digit, which then takes its place.
    digits[2 + kSSCCDigits] = '\0';
    digits[2 + kSSCCDigits] = static_cast<char>('0' + GS1CheckDigit(digits.data() + 2));
    EncodeUCC128(2 + kSSCCDigits + 1, result, digits.data());
}

void EncodeShipToPostal(const char* text, std::span<char> result) {
    if (text == nullptr || TextLength(text, kShipToTextLimit) >= kShipToTextLimit) {
        WriteEmpty(result);
        return;
    }
    std::array<char, kShipToDigitsSize> digits = {'4', '2', '0'};
    const std::int32_t zipDigits = FilterDigits(text, digits.data() + 3);
    if (!IsZipDigitCount(zipDigits)) {
        WriteEmpty(result);
        return;
    }
    const auto pairs = static_cast<std::uint16_t>((3 + zipDigits) / 2);
    std::array<std::uint8_t, kShipToMaxValues> values = {StartC, Fnc1};
    for (std::uint16_t p = 0; p < pairs; ++p) values[2 + p] = Code128PairValue(digits[2 * p], digits[2 * p + 1]);
    values[2 + pairs] = Code128Checksum(values.data(), static_cast<std::uint16_t>(pairs + 2));
    values[3 + pairs] = Stop;
    Code128ToFont(result, values.data(), static_cast<std::uint16_t>(pairs + 4));
}
