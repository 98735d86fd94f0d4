// Postnet. The font draws each digit "0" to "9" at its own code as the digit's
// five bars, and "s" as the frame bar at either end.
#include "linear/postnet.h"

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
std::uint8_t PostnetCheckDigit(const char* digits) {
    std::uint32_t sum = 0;
    for (const char* p = digits; *p != '\0'; ++p) sum += static_cast<std::uint32_t>(*p - '0');
    return static_cast<std::uint8_t>((10 - sum % 10) % 10);
}
}  // namespace

void EncodePostnet(const char* text, std::span<char> result) {
    std::fill_n(result.begin(), std::min(kClearedBytes, result.size()), '\0');
    std::array<char, kMaxCollected + 1> digits{};
    if (!IsPostnetLength(CollectDigits(text, digits, kMaxCollected))) return;
    ResultWriter out(result);
    out.Put(kFrameBar);
    out.Put(digits.data());
    out.Put(static_cast<std::uint8_t>('0' + PostnetCheckDigit(digits.data())));
    out.Put(kFrameBar);
    out.Finish();
}
