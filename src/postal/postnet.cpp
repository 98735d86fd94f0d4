// Postnet. The font draws each digit "0" to "9" at its own code as the digit's
// five bars, and "s" as the frame bar at either end.
#include "postal/postnet.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "common/result_writer.h"
#include "linear/two_of_five.h"

namespace {
constexpr std::uint8_t kFrameBar = 's';

// One digit past the longest code, so that a text with too many digits is told
// apart from a delivery point code.
constexpr std::int32_t kMaxCollected = 12;
// The longest symbol: two frame bars, 11 digits and the check digit, and its NUL.
constexpr std::size_t kClearedBytes = 2 + 11 + 1 + 1;

constexpr bool IsPostnetLength(std::int32_t n) { return n == 5 || n == 9 || n == 11; }

// The digit that brings the sum of all digits to a multiple of ten.
std::uint8_t PostnetCheckDigit(std::uint32_t digitSum) {
    return static_cast<std::uint8_t>((10 - digitSum % 10) % 10);
}
}  // namespace

void EncodePostnet(const char* text, std::span<char> result) {
    std::fill_n(result.begin(), std::min(kClearedBytes, result.size()), '\0');
    std::array<char, kMaxCollected + 1> digits{};
    const std::int32_t count = CollectDigits(text, digits, kMaxCollected);
    if (!IsPostnetLength(count)) return;
    // Assembled first, then written in one run; the digits are summed as they are copied.
    std::array<std::uint8_t, kClearedBytes - 1> symbol;  // all but the NUL
    std::size_t length = 0;
    std::uint32_t digitSum = 0;
    symbol[length++] = kFrameBar;
    for (std::int32_t i = 0; i < count; ++i) {
        symbol[length++] = static_cast<std::uint8_t>(digits[i]);
        digitSum += static_cast<std::uint32_t>(digits[i] - '0');
    }
    symbol[length++] = static_cast<std::uint8_t>('0' + PostnetCheckDigit(digitSum));
    symbol[length++] = kFrameBar;
    ResultWriter out(result);
    out.Put(std::span<const std::uint8_t>(symbol.data(), length));
    out.Finish();
}
