// 2 of 5 and Interleaved 2 of 5. The 2 of 5 font draws each digit at its own
// code between "<" and ">"; the Interleaved 2 of 5 font draws a whole digit
// pair (one digit in the bars, the other in the spaces) as one character.
#include "linear/two_of_five.h"

#include <cassert>

#include "common/result_writer.h"
#include "gs1/gs1_digits.h"

namespace {
constexpr std::uint8_t k2of5Start = '<';
constexpr std::uint8_t k2of5Stop = '>';
constexpr std::uint8_t kI2of5Start = 0xAB;
constexpr std::uint8_t kI2of5Stop = 0xAC;

// At most 63 digits are encoded: 32 pairs once an odd count gets its leading zero.
constexpr std::int32_t kMaxI2of5Digits = 63;
// The leading zero, 63 digits and the NUL.
constexpr std::size_t kDigitBufferSize = 1 + kMaxI2of5Digits + 1;
constexpr std::size_t kMaxPairs = (kMaxI2of5Digits + 1) / 2;
}  // namespace

// The font skips the codes 0x7B to 0xB5 and 0xB8 to 0xC3, so the last ten
// pairs sit above them.
constexpr std::array<std::uint8_t, 100> I2of5Map = [] {
    std::array<std::uint8_t, 100> m{};
    for (int v = 0; v <= 89; ++v) m[v] = static_cast<std::uint8_t>(v + 0x21);
    for (int v = 90; v <= 91; ++v) m[v] = static_cast<std::uint8_t>(v + 0x5C);
    for (int v = 92; v <= 99; ++v) m[v] = static_cast<std::uint8_t>(v + 0x68);
    return m;
}();
static_assert(I2of5Map[0] == 0x21 && I2of5Map[12] == 0x2D && I2of5Map[89] == 0x7A && I2of5Map[90] == 0xB6 &&
              I2of5Map[91] == 0xB7 && I2of5Map[92] == 0xC4 && I2of5Map[99] == 0xCB);

void Encode2of5(const char* text, std::span<char> result) {
    ResultWriter out(result);
    out.Put(k2of5Start);
    if (text != nullptr) out.Put(text);
    out.Put(k2of5Stop);
    out.Finish();
}

std::int32_t CollectDigits(const char* text, std::span<char> dest, std::int32_t maxCount) {
    if (text == nullptr || dest.empty()) return 0;
    const auto room = static_cast<std::int32_t>(dest.size() - 1);
    const std::int32_t limit = maxCount < room ? maxCount : room;
    std::int32_t n = 0;
    for (const char* p = text; *p != '\0' && n < limit; ++p) {
        if (IsDigit(*p)) dest[static_cast<std::size_t>(n++)] = *p;
    }
    dest[static_cast<std::size_t>(n)] = '\0';
    return n;
}

std::uint16_t I2of5PairValues(const char* digits, std::span<std::uint8_t> values) {
    std::uint16_t pairs = 0;
    for (const char* p = digits; p[0] != '\0' && p[1] != '\0' && pairs < values.size(); p += 2) {
        const auto tens = static_cast<std::uint8_t>(p[0] - '0');
        const auto ones = static_cast<std::uint8_t>(p[1] - '0');
        values[pairs++] = static_cast<std::uint8_t>(tens * 10 + ones);
    }
    return pairs;
}

std::uint8_t I2of5Char(std::uint8_t pairValue) {
    assert(pairValue < I2of5Map.size());
    return I2of5Map[pairValue];
}

// The digits go in from the buffer's second byte, so that an odd count can take
// its leading zero in the first without moving them.
void EncodeI2of5(const char* text, std::span<char> result) {
    ResultWriter out(result);
    std::array<char, kDigitBufferSize> digits;  // CollectDigits ends them with a NUL
    const std::int32_t n = CollectDigits(text, std::span(digits).subspan(1), kMaxI2of5Digits);
    if (n == 0) {
        out.Finish();
        return;
    }
    const char* pairsFrom = &digits[1];
    if (n % 2 != 0) {
        digits[0] = '0';
        pairsFrom = &digits[0];
    }
    std::array<std::uint8_t, kMaxPairs> values;  // the first pairs are written, and only they are read
    const std::uint16_t pairs = I2of5PairValues(pairsFrom, values);
    // Assembled first, then written in one run.
    std::array<std::uint8_t, kMaxPairs + 2> symbol;  // start, the pairs, stop
    symbol[0] = kI2of5Start;
    for (std::uint16_t i = 0; i < pairs; ++i) symbol[1u + i] = I2of5Char(values[i]);
    symbol[1u + pairs] = kI2of5Stop;
    out.Put(std::span<const std::uint8_t>(symbol.data(), pairs + 2u));
    out.Finish();
}
