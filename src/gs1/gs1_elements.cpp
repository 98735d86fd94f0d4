// The bracketed GS1 element string of QR Code and Data Matrix.
#include "gs1/gs1_elements.h"

#include <array>
#include <cstring>

namespace {
// Element strings whose length the first two digits of the AI fix, and that
// length, AI included (GS1 General Specifications, the table of element
// strings with predefined length using AIs). 0 for every other pair.
constexpr std::array<std::uint8_t, 100> kPredefinedLength = [] {
    std::array<std::uint8_t, 100> t{};
    t[0] = 20;  // SSCC
    t[1] = t[2] = t[3] = 16;
    t[4] = 18;
    for (int ai = 11; ai <= 19; ++ai) t[static_cast<std::size_t>(ai)] = 8;  // dates
    t[20] = 4;
    for (int ai = 31; ai <= 36; ++ai) t[static_cast<std::size_t>(ai)] = 10;  // measures
    t[41] = 16;
    return t;
}();
static_assert(kPredefinedLength[0] == 20 && kPredefinedLength[1] == 16 && kPredefinedLength[17] == 8 &&
              kPredefinedLength[20] == 4 && kPredefinedLength[36] == 10 && kPredefinedLength[41] == 16 &&
              kPredefinedLength[10] == 0 && kPredefinedLength[21] == 0 && kPredefinedLength[37] == 0);

constexpr std::size_t kMinAiDigits = 2;
constexpr std::size_t kMaxAiDigits = 4;

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

// Every byte but the brackets, the separator and NUL may be data.
constexpr std::array<bool, 256> kDataBytes = [] {
    std::array<bool, 256> t{};
    for (std::size_t b = 0; b < t.size(); ++b) t[b] = b != '(' && b != ')' && b != 0 && b != kGroupSeparator;
    return t;
}();
static_assert(kDataBytes['A'] && !kDataBytes['('] && !kDataBytes[0x1D] && kDataBytes[0xFF]);

bool IsDataChar(char c) { return kDataBytes[static_cast<std::uint8_t>(c)]; }

// One field as the text holds it: the AI's digits and the data after them.
struct Field {
    std::size_t aiStart;
    std::size_t aiLength;
    std::size_t dataStart;
    std::size_t dataLength;
};

// Reads the field at text[pos]: "(", 2 to 4 digits, ")", data characters up
// to the next "(" or the end; false when the field is malformed.
bool ReadField(const char* text, std::size_t length, std::size_t pos, Field& field) {
    if (pos >= length || text[pos] != '(') return false;
    field.aiStart = pos + 1;
    std::size_t p = field.aiStart;
    while (p < length && IsDigitChar(text[p])) ++p;
    field.aiLength = p - field.aiStart;
    if (field.aiLength < kMinAiDigits || field.aiLength > kMaxAiDigits || p >= length || text[p] != ')') return false;
    field.dataStart = p + 1;
    p = field.dataStart;
    while (p < length && IsDataChar(text[p])) ++p;
    field.dataLength = p - field.dataStart;
    // Data stops at the next "(" only: any other character it stops at is a fault.
    return field.dataLength > 0 && (p == length || text[p] == '(');
}

std::uint8_t PredefinedLength(const char* text, const Field& field) {
    const auto pair = static_cast<std::size_t>((text[field.aiStart] - '0') * 10 + (text[field.aiStart + 1] - '0'));
    return kPredefinedLength[pair];
}

// Appends bytes to out at written; false when they do not fit.
bool Append(std::span<std::uint8_t> out, std::size_t& written, const char* bytes, std::size_t count) {
    if (count > out.size() - written) return false;
    std::memcpy(out.data() + written, bytes, count);
    written += count;
    return true;
}
}  // namespace

bool Gs1ElementString(const char* text, std::size_t length, std::span<std::uint8_t> out, std::size_t& written) {
    written = 0;
    std::size_t n = 0;
    std::size_t pos = 0;
    constexpr char kSeparator[] = {static_cast<char>(kGroupSeparator)};
    do {
        Field field{};
        if (!ReadField(text, length, pos, field)) return false;
        pos = field.dataStart + field.dataLength;
        const std::uint8_t predefined = PredefinedLength(text, field);
        if (predefined != 0 && field.aiLength + field.dataLength != predefined) return false;
        if (!Append(out, n, text + field.aiStart, field.aiLength) ||
            !Append(out, n, text + field.dataStart, field.dataLength)) {
            return false;
        }
        if (pos < length && predefined == 0 && !Append(out, n, kSeparator, 1)) return false;
    } while (pos < length);
    written = n;
    return true;
}
