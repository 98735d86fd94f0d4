// The GS1 modulo-10 check digit, the digit filter and the digit test.
#include "upcean/gs1_digits.h"

#include <array>

namespace {
// Read from the end: the rightmost data digit weighs 3, the one before it 1.
constexpr std::array<std::uint8_t, 20> kCheckWeights = {1, 3, 1, 3, 1, 3, 1, 3, 1, 3,
                                                        1, 3, 1, 3, 1, 3, 1, 3, 1, 3};
}  // namespace

std::uint8_t GS1CheckDigit(const char* text) {
    std::size_t length = 0;
    while (length < kCheckWeights.size() && text[length] != '\0') ++length;
    unsigned sum = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const std::size_t weight = kCheckWeights.size() - length + i;
        sum += static_cast<unsigned>(text[i] - '0') * kCheckWeights[weight];
    }
    return static_cast<std::uint8_t>((10 - sum % 10) % 10);
}

std::int32_t FilterDigits(const char* text, char* dest) {
    if (text == nullptr || dest == nullptr) return 0;
    std::int32_t n = 0;
    for (; *text != '\0' && n < kMaxFilteredDigits; ++text) {
        if (IsDigit(*text)) dest[n++] = *text;
    }
    dest[n] = '\0';
    return n;
}

int AllDigits(const char* text) {
    if (text == nullptr) return 0;
    for (; *text != '\0'; ++text) {
        if (!IsDigit(*text)) return 0;
    }
    return 1;
}
