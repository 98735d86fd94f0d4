// Code 128 in a fixed code set. Code sets A and B share one character rule and
// differ only in the start value; code set C packs two digits per symbol character.
#include "code128/code128_fixed.h"

#include "code128/code128_values.h"
#include "common/result_writer.h"

namespace {
// 0x20 to 0x7F are values 0 to 95, as both sets read 0x20 to 0x5F; every other
// byte c is c + 64 in 8-bit arithmetic, which puts the control characters 0x00
// to 0x1F at 64 to 95, where code set A reads them.
std::uint8_t FixedSetValue(char ch) {
    const auto c = static_cast<std::uint8_t>(ch);
    const auto d = static_cast<std::uint8_t>(c - 32);
    return d <= 95 ? d : static_cast<std::uint8_t>(c + 64);
}

void EncodeCode128AB(std::uint8_t start, std::span<char> result, std::uint16_t length, const char* text) {
    Code128Values values;
    values.Add(start);
    values.AddEach(length, [text](std::uint16_t i) { return FixedSetValue(text[i]); });
    FinishCode128(values, result);
}
}  // namespace

void EncodeCode128A(std::span<char> result, std::uint16_t length, const char* text) {
    EncodeCode128AB(StartA, result, length, text);
}

void EncodeCode128B(std::span<char> result, std::uint16_t length, const char* text) {
    EncodeCode128AB(StartB, result, length, text);
}

void EncodeCode128C(std::span<char> result, std::uint16_t length, const char* text) {
    if (length % 2 != 0) {
        ResultWriter(result).Finish();
        return;
    }
    Code128Values values;
    values.Add(StartC);
    values.AddEach(length / 2, [text](std::uint16_t p) { return Code128PairValue(text[2 * p], text[2 * p + 1]); });
    FinishCode128(values, result);
}
