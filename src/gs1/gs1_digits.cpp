// The GS1 modulo-10 check digit, the digit filter and the digit test.
#include "gs1/gs1_digits.h"

#include <cstddef>

namespace {
// Only the first this many characters count.
constexpr std::size_t kMaxCheckedDigits = 20;

unsigned PlaceValue(char c) { return static_cast<unsigned>(c - '0'); }
}  // namespace

// The weights run from the end (the rightmost digit weighs 3, the one before
// it 1), so one pass sums the digits at even and at odd places apart, two
// places a step, and the length, known at the end, says which sum weighs 3.
std::uint8_t GS1CheckDigit(const char* text) {
    unsigned evenPlaces = 0;
    unsigned oddPlaces = 0;
    std::size_t length = 0;
    while (length < kMaxCheckedDigits && text[length] != '\0') {
        evenPlaces += PlaceValue(text[length++]);
        if (text[length] == '\0') break;  // length is odd here, so below the even limit
        oddPlaces += PlaceValue(text[length++]);
    }
    const unsigned sum = length % 2 != 0 ? 3 * evenPlaces + oddPlaces : evenPlaces + 3 * oddPlaces;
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
