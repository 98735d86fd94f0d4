// The bracketed GS1 element string: read field by field, each checked against
// the AI table as it is read and written without its brackets.
#include "gs1/gs1_elements.h"

#include <array>
#include <cstring>
#include <string_view>

#include "gs1/gs1_ai_table.h"

namespace {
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

std::uint8_t PredefinedLength(const char* text, const Gs1Field& field) {
    const auto pair = static_cast<std::size_t>((text[field.aiStart] - '0') * 10 + (text[field.aiStart + 1] - '0'));
    return kGs1PredefinedLength[pair];
}

// Appends bytes to out at written; false when they do not fit.
bool Append(std::span<std::uint8_t> out, std::size_t& written, const char* bytes, std::size_t count) {
    if (count > out.size() - written) return false;
    std::memcpy(out.data() + written, bytes, count);
    written += count;
    return true;
}
}  // namespace

// Reads the field at text[pos]: "(", 2 to 4 digits, ")", data characters up
// to the next "(" or the end.
bool ReadGs1Field(const char* text, std::size_t length, std::size_t pos, Gs1Field& field, Gs1Finding& finding) {
    finding.at = pos;
    if (pos >= length || text[pos] != '(') {
        finding.fault = Gs1Fault::NotAnAi;
        return false;
    }
    field.aiStart = pos + 1;
    std::size_t p = field.aiStart;
    while (p < length && IsDigitChar(text[p])) ++p;
    field.aiLength = p - field.aiStart;
    if (field.aiLength < kMinAiDigits || field.aiLength > kMaxAiDigits || p >= length || text[p] != ')') {
        finding.fault = Gs1Fault::NotAnAi;
        return false;
    }
    finding.aiStart = field.aiStart;
    finding.aiLength = field.aiLength;
    field.dataStart = p + 1;
    p = field.dataStart;
    while (p < length && IsDataChar(text[p])) ++p;
    field.dataLength = p - field.dataStart;
    // Data stops at the next "(" only: any other character it stops at is a fault.
    if (p < length && text[p] != '(') {
        finding.fault = Gs1Fault::Bracket;
        finding.at = p;
        return false;
    }
    if (field.dataLength == 0) {
        finding.fault = Gs1Fault::NoData;
        return false;
    }
    return true;
}

namespace {
// Whether text holds, before field, a field of the same AI with other data.
bool RepeatedWithOtherData(const char* text, const Gs1Field& field) {
    const std::string_view ai(text + field.aiStart, field.aiLength);
    const std::string_view data(text + field.dataStart, field.dataLength);
    Gs1Field earlier{};
    Gs1Finding ignored;
    for (std::size_t pos = 0; pos + 1 < field.aiStart; pos = earlier.dataStart + earlier.dataLength) {
        ReadGs1Field(text, field.aiStart, pos, earlier, ignored);
        if (std::string_view(text + earlier.aiStart, earlier.aiLength) == ai &&
            std::string_view(text + earlier.dataStart, earlier.dataLength) != data) {
            return true;
        }
    }
    return false;
}

// Reads and checks every field; when out is given, writes the element string
// into it too. False, with the first fault in finding, on any fault.
bool ReadElements(const char* text, std::size_t length, Gs1Finding& finding, bool write, std::span<std::uint8_t> out,
                  std::size_t& written) {
    written = 0;
    finding = {};
    if (length == 0) {
        finding.fault = Gs1Fault::Empty;
        return false;
    }
    std::size_t n = 0;
    std::size_t pos = 0;
    Gs1PairWatch pairs;
    // Which rows' AIs were seen: only an AI seen before is looked for again.
    std::array<std::uint64_t, 8> seenRows{};
    const Gs1AiRow* const firstRow = &Gs1AiRowAt(0);
    constexpr char kSeparator[] = {static_cast<char>(kGroupSeparator)};
    do {
        Gs1Field field{};
        if (!ReadGs1Field(text, length, pos, field, finding)) return false;
        pos = field.dataStart + field.dataLength;
        const std::string_view ai(text + field.aiStart, field.aiLength);
        const Gs1AiRow* row = FindGs1Ai(ai);
        if (row == nullptr) {
            FindUnknownGs1Ai(ai, finding);
            return false;
        }
        if (!CheckGs1Value(*row, text, field.dataStart, field.dataLength, finding)) return false;
        const std::ptrdiff_t other = pairs.Note(ai, field.aiStart);
        if (other >= 0) {
            finding.fault = Gs1Fault::ForbiddenPair;
            finding.otherStart = static_cast<std::size_t>(other);
            finding.otherLength = 0;
            while (IsDigitChar(text[finding.otherStart + finding.otherLength])) ++finding.otherLength;
            return false;
        }
        const auto index = static_cast<std::size_t>(row - firstRow);
        static_assert(sizeof seenRows * 8 >= 512);
        std::uint64_t& word = seenRows[index / 64 % seenRows.size()];
        const std::uint64_t bit = std::uint64_t{1} << (index % 64);
        if ((word & bit) != 0 && RepeatedWithOtherData(text, field)) {
            finding.fault = Gs1Fault::Repeated;
            return false;
        }
        word |= bit;
        if (write) {
            const std::uint8_t predefined = PredefinedLength(text, field);
            if (!Append(out, n, text + field.aiStart, field.aiLength) ||
                !Append(out, n, text + field.dataStart, field.dataLength) ||
                (pos < length && predefined == 0 && !Append(out, n, kSeparator, 1))) {
                finding.fault = Gs1Fault::None;
                return false;
            }
        }
    } while (pos < length);
    written = n;
    return true;
}
}  // namespace

bool Gs1ElementString(const char* text, std::size_t length, std::span<std::uint8_t> out, std::size_t& written) {
    if (ReadValidGs1Elements(text, length, nullptr, /*write=*/true, out, written)) return true;
    Gs1Finding finding;
    return ReadElements(text, length, finding, /*write=*/true, out, written);
}

bool CheckGs1Elements(const char* text, std::size_t length, Gs1Finding& finding) {
    std::size_t written = 0;
    return ReadValidGs1Elements(text, length, &finding, /*write=*/false, {}, written) ||
           ReadElements(text, length, finding, /*write=*/false, {}, written);
}
