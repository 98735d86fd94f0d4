// The bracketed GS1 element string: read field by field, each checked against
// the AI table as it is read and written without its brackets.
#include "gs1/gs1_elements.h"

#include <array>
#include <cstring>
#include <string_view>

#include "gs1/gs1_ai_table.h"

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

std::uint8_t PredefinedLength(const char* text, const Gs1Field& field) {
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

namespace {
// An AI's digits' value times this is its value padded to four digits.
constexpr std::array<std::size_t, kMaxAiDigits + 1> kPadding = {0, 0, 100, 10, 1};

// Copies count bytes in words of eight, four or two, the last word of
// each size again over the bytes already copied where it does not fit.
void CopyBytes(std::uint8_t* to, const char* from, std::size_t count) {
    if (count >= 8) {
        for (std::size_t i = 0; i + 8 <= count; i += 8) std::memcpy(to + i, from + i, 8);
        std::memcpy(to + count - 8, from + count - 8, 8);
    } else if (count >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + count - 4, from + count - 4, 4);
    } else if (count >= 2) {
        std::memcpy(to, from, 2);
        std::memcpy(to + count - 2, from + count - 2, 2);
    } else if (count == 1) {
        to[0] = static_cast<std::uint8_t>(from[0]);
    }
}

// ReadElements for the string that holds: each field read once, its data
// checked as it is read and copied in whole words. False, with the
// finding and out not to be relied on, at anything it does not take on
// trust: a fault, an AI given twice, an out shorter than the text.
// ReadElements then reads the string with care and finds the fault, if any.
bool ReadElementsAtOnce(const char* text, std::size_t length, Gs1Finding& finding, bool write,
                        std::span<std::uint8_t> out, std::size_t& written) {
    if (length == 0 || (write && out.size() < length)) return false;
    // The output never runs ahead of the text (each field loses its
    // brackets and gains at most a separator), so every write lands in out.
    std::uint8_t* const to = write ? out.data() : nullptr;
    std::size_t n = 0;
    std::size_t pos = 0;
    std::size_t fieldStart = 0;
    std::size_t aiStart = 0;
    std::size_t aiLength = 0;
    Gs1PairWatch pairs;
    std::array<std::uint64_t, 8> seenRows{};
    const Gs1AiRow* const firstRow = &Gs1AiRowAt(0);
    do {
        fieldStart = pos;
        if (text[pos] != '(') return false;
        aiStart = pos + 1;
        // Two digits, then ")" or a third digit, and so on to four; the
        // data's first character stands before the end.
        if (aiStart + kMinAiDigits + 1 >= length || !IsDigitChar(text[aiStart]) || !IsDigitChar(text[aiStart + 1])) {
            return false;
        }
        std::size_t number = static_cast<std::size_t>((text[aiStart] - '0') * 10 + (text[aiStart + 1] - '0'));
        std::size_t p = aiStart + kMinAiDigits;
        while (text[p] != ')') {
            if (p - aiStart == kMaxAiDigits || p + 2 >= length || !IsDigitChar(text[p])) return false;
            number = number * 10 + static_cast<std::size_t>(text[p++] - '0');
        }
        aiLength = p - aiStart;
        const Gs1AiRow* const row = FindGs1AiByNumber(number * kPadding[aiLength], aiLength);
        if (row == nullptr) return false;
        const std::size_t dataStart = p + 1;
        std::size_t dataLength = ReadValidGs1Value(*row, text, dataStart, length);
        if (dataLength == 0) {
            Gs1Field field{};
            Gs1Finding ignored;
            if (!ReadGs1Field(text, length, fieldStart, field, ignored) ||
                !CheckGs1Value(*row, text, field.dataStart, field.dataLength, ignored)) {
                return false;
            }
            dataLength = field.dataLength;
        }
        pos = dataStart + dataLength;
        if (pairs.Note(std::string_view(text + aiStart, aiLength), aiStart) >= 0) return false;
        const auto index = static_cast<std::size_t>(row - firstRow);
        std::uint64_t& word = seenRows[index / 64 % seenRows.size()];
        const std::uint64_t bit = std::uint64_t{1} << (index % 64);
        if ((word & bit) != 0) return false;
        word |= bit;
        if (write) {
            std::memcpy(to + n, text + aiStart, 4);  // the AI and what follows, within the field
            n += aiLength;
            CopyBytes(to + n, text + dataStart, dataLength);
            n += dataLength;
            if (pos < length && kPredefinedLength[number * kPadding[aiLength] / 100] == 0) to[n++] = kGroupSeparator;
        }
    } while (pos < length);
    // As the careful reading leaves it: the last field's place.
    finding = {};
    finding.at = fieldStart;
    finding.aiStart = aiStart;
    finding.aiLength = aiLength;
    written = n;
    return true;
}
}  // namespace

bool Gs1ElementString(const char* text, std::size_t length, std::span<std::uint8_t> out, std::size_t& written) {
    Gs1Finding finding;
    return ReadElementsAtOnce(text, length, finding, /*write=*/true, out, written) ||
           ReadElements(text, length, finding, /*write=*/true, out, written);
}

bool CheckGs1Elements(const char* text, std::size_t length, Gs1Finding& finding) {
    std::size_t written = 0;
    return ReadElementsAtOnce(text, length, finding, /*write=*/false, {}, written) ||
           ReadElements(text, length, finding, /*write=*/false, {}, written);
}
