// The checks of an element string's data against the AI table, the pairs the
// General Specifications forbid, and the line of English that says what is
// wrong.
#include "gs1/gs1_validate.h"

#include <array>
#include <bit>
#include <cstring>
#include <iterator>

#include "gs1/gs1_digits.h"
#include "gs1/gs1_elements.h"

namespace {
// The characters of each charset, in the order of their values: the 82-
// character set in code order is also the value table of the check pair.
constexpr std::string_view kCset82 =
    "!\"%&'()*+,-./0123456789:;<=>?ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kCset39 = "#-/0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kCset64 = "-0123456789=ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
static_assert(kCset82.size() == 82 && kCset39.size() == 39 && kCset64.size() == 65);

// Each byte's value in the 82-character set, or -1; and whether it is in the
// 39- and 64-character sets.
constexpr std::array<std::int8_t, 256> kCset82Value = [] {
    std::array<std::int8_t, 256> t{};
    for (auto& v : t) v = -1;
    for (std::size_t i = 0; i < kCset82.size(); ++i) {
        t[static_cast<std::uint8_t>(kCset82[i])] = static_cast<std::int8_t>(i);
    }
    return t;
}();
constexpr std::array<bool, 256> SetOf(std::string_view chars) {
    std::array<bool, 256> t{};
    for (const char c : chars) t[static_cast<std::uint8_t>(c)] = true;
    return t;
}
// Indexed by Gs1Charset, then by byte.
constexpr std::array<std::array<bool, 256>, 4> kInCharset = {
    SetOf("0123456789"), SetOf(kCset82), SetOf(kCset39), SetOf(kCset64)};
static_assert(kInCharset[0]['7'] && !kInCharset[0]['A'] && kInCharset[1]['('] && !kInCharset[1][' '] &&
              kInCharset[2]['#'] && !kInCharset[2]['a'] && kInCharset[3]['='] && !kInCharset[3]['+']);
static_assert(kCset82Value['!'] == 0 && kCset82Value['0'] == 13 && kCset82Value['A'] == 29 &&
              kCset82Value['z'] == 81 && kCset82Value[' '] == -1 && kCset82Value['~'] == -1);

// The check pair of an alphanumeric key: the values of the characters before
// it weighted by the primes from the rightmost character, which weighs 2; the
// sum modulo 1021 in two characters of the 32-character set.
constexpr std::array<std::uint8_t, 23> kCheckPairWeights = {2,  3,  5,  7,  11, 13, 17, 19, 23, 29, 31, 37,
                                                            41, 43, 47, 53, 59, 61, 67, 71, 73, 79, 83};
constexpr std::string_view kCheckPairChars = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
static_assert(kCheckPairChars.size() == 32);

// The pairs of AIs that may not stand in one element string. "n" stands for
// any last digit of a decimal-point AI.
struct ForbiddenPair {
    std::string_view first;
    std::string_view second;
};
constexpr ForbiddenPair kForbiddenPairs[] = {
    {"01", "02"},      // a trade item is not its own contents
    {"01", "37"},      // a count of contents goes with (02)
    {"01", "255"},     // a coupon is not a trade item
    {"01", "8006"},    // one piece of an ITIP is not the whole trade item
    {"02", "8006"},
    {"37", "8006"},
    {"21", "235"},     // a serial number or the third party's extension, not both
    {"390n", "391n"},  // one amount payable
    {"392n", "393n"},  // one price
    {"420", "421"},    // one ship-to postal code
    {"422", "426"},    // a full process in one country, or its parts
    {"423", "426"},
    {"424", "426"},
    {"425", "426"},
    {"8017", "8018"},  // a service relation's provider or recipient
};

// By the first two digits of an AI, the forbidden pairs it may stand in, one
// bit each: an AI is held against those alone.
constexpr std::array<std::uint16_t, 100> kPairsOfPrefix = [] {
    std::array<std::uint16_t, 100> t{};
    for (std::size_t p = 0; p < std::size(kForbiddenPairs); ++p) {
        for (const std::string_view ai : {kForbiddenPairs[p].first, kForbiddenPairs[p].second}) {
            t[static_cast<std::size_t>((ai[0] - '0') * 10 + (ai[1] - '0'))] |= static_cast<std::uint16_t>(1u << p);
        }
    }
    return t;
}();
static_assert(2 * std::size(kForbiddenPairs) <= 32);

// By a two-digit AI, the sides of the forbidden pairs it is, bit 2p for the
// first of pair p and 2p + 1 for the second: no pattern of two digits has an
// "n", so the AI alone tells them.
constexpr std::array<std::uint32_t, 100> kSidesOfTwoDigitAi = [] {
    std::array<std::uint32_t, 100> t{};
    for (std::size_t p = 0; p < std::size(kForbiddenPairs); ++p) {
        for (std::size_t side = 0; side < 2; ++side) {
            const std::string_view ai = side == 0 ? kForbiddenPairs[p].first : kForbiddenPairs[p].second;
            if (ai.size() == 2) t[static_cast<std::size_t>((ai[0] - '0') * 10 + (ai[1] - '0'))] |= 1u << (2 * p + side);
        }
    }
    return t;
}();
static_assert(kSidesOfTwoDigitAi[1] == 0x55 && kSidesOfTwoDigitAi[2] == 0x102 && kSidesOfTwoDigitAi[37] == 0x408 &&
              kSidesOfTwoDigitAi[10] == 0);
static_assert(kPairsOfPrefix[1] == 0xF && kPairsOfPrefix[80] != 0 && kPairsOfPrefix[10] == 0 &&
              kPairsOfPrefix[17] == 0);

bool MatchesPattern(std::string_view pattern, std::string_view ai) {
    if (pattern.size() != ai.size()) return false;
    for (std::size_t i = 0; i < ai.size(); ++i) {
        if (pattern[i] != ai[i] && pattern[i] != 'n') return false;
    }
    return true;
}

unsigned DigitsValue(const char* digits, std::size_t count) {
    unsigned v = 0;
    for (std::size_t i = 0; i < count; ++i) v = v * 10 + static_cast<unsigned>(digits[i] - '0');
    return v;
}

bool IsLeapYear(unsigned year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

unsigned DaysInMonth(unsigned year, unsigned month) {
    constexpr std::array<std::uint8_t, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// A date of yearDigits year digits, then the month and the day. A two-digit
// year lies in a window of a century around today's, so only its leap years
// matter: those of 2000 to 2099, every fourth.
bool CheckDate(const char* digits, std::size_t yearDigits, bool day00, Gs1Finding& f) {
    const unsigned year = yearDigits == 2 ? 2000 + DigitsValue(digits, 2) : DigitsValue(digits, 4);
    const unsigned month = DigitsValue(digits + yearDigits, 2);
    const unsigned day = DigitsValue(digits + yearDigits + 2, 2);
    if (month < 1 || month > 12) {
        f.got = 1;
        f.want = month;
    } else if ((day == 0 && !day00) || day > DaysInMonth(year, month)) {
        f.got = 2;
        f.want = day;
    } else {
        return true;
    }
    f.fault = Gs1Fault::NotDate;
    return false;
}

bool CheckTime(const char* digits, bool hour, bool minute, Gs1Finding& f) {
    if (hour && DigitsValue(digits, 2) > 23) {
        f.got = 1;
        f.want = DigitsValue(digits, 2);
    } else if (minute && DigitsValue(digits + (hour ? 2 : 0), 2) > 59) {
        f.got = 2;
        f.want = DigitsValue(digits + (hour ? 2 : 0), 2);
    } else {
        return true;
    }
    f.fault = Gs1Fault::NotTime;
    return false;
}

std::uint32_t CharPair(char first, char second) {
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(first)) << 8 | static_cast<std::uint8_t>(second);
}

bool CheckPairHolds(const char* chars, std::size_t length, Gs1Finding& f) {
    if (length < 3) {  // the pair and at least one character
        f.fault = Gs1Fault::Length;
        f.got = static_cast<std::uint32_t>(length);
        f.want = 3;
        f.wantMax = 0;
        return false;
    }
    unsigned sum = 0;
    const std::size_t data = length - 2;
    for (std::size_t i = 0; i < data; ++i) {
        sum += static_cast<unsigned>(kCset82Value[static_cast<std::uint8_t>(chars[i])]) *
               kCheckPairWeights[(data - 1 - i) % kCheckPairWeights.size()];
    }
    sum %= 1021;
    const char first = kCheckPairChars[sum >> 5];
    const char second = kCheckPairChars[sum & 31];
    if (chars[data] == first && chars[data + 1] == second) return true;
    f.fault = Gs1Fault::CheckPair;
    f.got = CharPair(chars[data], chars[data + 1]);
    f.want = CharPair(first, second);
    return false;
}

// The rule of one component, whose characters are already known to be in its set.
bool CheckRule(Gs1Rule rule, const char* part, std::size_t length, Gs1Finding& f) {
    switch (rule) {
        case Gs1Rule::None: return true;
        case Gs1Rule::CheckDigit: {
            char body[32] = {};
            const std::size_t n = length - 1 < sizeof body - 1 ? length - 1 : sizeof body - 1;
            for (std::size_t i = 0; i < n; ++i) body[i] = part[i];
            const unsigned want = GS1CheckDigit(body);
            const auto got = static_cast<unsigned>(part[length - 1] - '0');
            if (got == want) return true;
            f.fault = Gs1Fault::CheckDigit;
            f.got = got;
            f.want = want;
            return false;
        }
        case Gs1Rule::CheckPair: return CheckPairHolds(part, length, f);
        case Gs1Rule::Date: return CheckDate(part, 2, false, f);
        case Gs1Rule::DateOrDay00: return CheckDate(part, 2, true, f);
        case Gs1Rule::LongDate: return CheckDate(part, 4, false, f);
        case Gs1Rule::LongDateOrDay00: return CheckDate(part, 4, true, f);
        case Gs1Rule::HourMinute: return CheckTime(part, true, true, f);
        case Gs1Rule::Hour: return CheckTime(part, true, false, f);
        case Gs1Rule::Minute: return CheckTime(part, false, true, f);
        case Gs1Rule::PieceOfTotal: {
            const unsigned piece = DigitsValue(part, 2);
            const unsigned total = DigitsValue(part + 2, 2);
            if (piece >= 1 && piece <= total) return true;
            f.fault = Gs1Fault::NotPieceOfTotal;
            f.got = piece;
            f.want = total;
            return false;
        }
        case Gs1Rule::Zero:
            if (part[0] == '0') return true;
            f.fault = Gs1Fault::NotZero;
            return false;
        case Gs1Rule::YesNo:
            if (part[0] == '0' || part[0] == '1') return true;
            f.fault = Gs1Fault::NotYesNo;
            return false;
        case Gs1Rule::Winding:
            if (part[0] == '0' || part[0] == '1' || part[0] == '9') return true;
            f.fault = Gs1Fault::NotWinding;
            return false;
        case Gs1Rule::Hyphen:
            if (part[0] == '-') return true;
            f.fault = Gs1Fault::NotHyphen;
            return false;
    }
    return true;
}

// Each byte's charsets, bit c for Gs1Charset c, where the bracket syntax
// lets it stand in data too (no bracket, separator or NUL).
constexpr std::array<std::uint8_t, 256> kDataCharsets = [] {
    std::array<std::uint8_t, 256> t{};
    for (std::size_t b = 0; b < t.size(); ++b) {
        if (b == '(' || b == ')' || b == 0 || b == 0x1D) continue;
        for (std::size_t c = 0; c < kInCharset.size(); ++c) {
            if (kInCharset[c][b]) t[b] |= static_cast<std::uint8_t>(1u << c);
        }
    }
    return t;
}();
static_assert(kDataCharsets['7'] == 0xF && kDataCharsets['a'] == 0b1010 && kDataCharsets['#'] == 0b100 &&
              kDataCharsets['('] == 0 && kDataCharsets['='] == 0b1010 && kDataCharsets[' '] == 0);

// Whether the 8 characters from p are all digits: a byte below '0' sets its
// top bit once '0' is taken away, one above '9' once 0x46 is added, and the
// lowest byte that is not a digit is never hidden by a carry from below.
bool EightDigitChars(std::uint64_t w) {
    return (((w - 0x3030303030303030u) | (w + 0x4646464646464646u)) & 0x8080808080808080u) == 0;
}

std::uint64_t Word(const char* p) {
    std::uint64_t w = 0;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Whether text[from, to) are all digits, eight at a time; the last few
// from the word that ends with them, the bytes before them taken as '0'.
bool AllDigitChars(const char* text, std::size_t from, std::size_t to) {
    std::size_t k = from;
    for (; k + 8 <= to; k += 8) {
        if (!EightDigitChars(Word(text + k))) return false;
    }
    if (k == to) return true;
    if (to >= 8) {
        const std::uint64_t before = ~std::uint64_t{0} >> (8 * (to - k));  // the bytes before text[k]
        return EightDigitChars((Word(text + to - 8) & ~before) | (0x3030303030303030u & before));
    }
    for (; k < to; ++k) {
        if (text[k] < '0' || text[k] > '9') return false;
    }
    return true;
}

// The sum of a word's bytes at the places keep marks (0x00FF00FF00FF00FF for
// the even places), each below 64.
unsigned LaneSum(std::uint64_t digits, std::uint64_t keep) {
    return static_cast<unsigned>(((digits & keep) * 0x0001000100010001u) >> 48 & 0xFFFF);
}

// The check digit's rule as GS1CheckDigit applies it to the digits before
// the last (no more than its first 20 count): the last of them weighs 3,
// the one before it 1, and so on. Eight digits a word from the end, where
// the odd places weigh 3, then the first few from a word that begins with
// them; every digit is known to be one, and the check digit follows them.
bool CheckDigitHolds(const char* digits, std::size_t length) {
    constexpr std::size_t kMaxCounted = 20;
    constexpr std::uint64_t kEven = 0x00FF00FF00FF00FFu;
    constexpr std::uint64_t kZeros = 0x3030303030303030u;
    const std::size_t counted = length - 1 < kMaxCounted ? length - 1 : kMaxCounted;
    unsigned sum = 0;
    std::size_t end = counted;
    for (; end >= 8; end -= 8) {
        const std::uint64_t w = Word(digits + end - 8) - kZeros;
        sum += 3 * LaneSum(w >> 8, kEven) + LaneSum(w, kEven);
    }
    if (end > 0 && counted >= 7) {
        // The word from the first digit reaches no further than the check digit.
        const std::uint64_t w = (Word(digits) - kZeros) & (~std::uint64_t{0} >> (8 * (8 - end)));
        const bool evenWeighs3 = (end - 1) % 2 == 0;
        sum += evenWeighs3 ? 3 * LaneSum(w, kEven) + LaneSum(w >> 8, kEven)
                           : LaneSum(w, kEven) + 3 * LaneSum(w >> 8, kEven);
    } else {
        for (std::size_t i = 0; i < end; ++i) {
            sum += static_cast<unsigned>(digits[i] - '0') * ((end - 1 - i) % 2 == 0 ? 3u : 1u);
        }
    }
    return (10 - sum % 10) % 10 == static_cast<unsigned>(digits[length - 1] - '0');
}

constexpr std::array<Gs1Fault, 4> kCharsetFaults = {Gs1Fault::NotDigit, Gs1Fault::NotInCset82, Gs1Fault::NotInCset39,
                                                    Gs1Fault::NotInCset64};

}  // namespace

bool CheckGs1Value(const Gs1AiRow& row, const char* text, std::size_t valueStart, std::size_t valueLength,
                   Gs1Finding& finding) {
    const Gs1Format& format = row.format;
    const std::size_t shortest = format.shortest;
    const std::size_t longest = format.longest;
    // Every component but a variable one takes its fixed length, and a
    // variable one comes last, so the components fall in place one by one.
    std::size_t pos = valueStart;
    const std::size_t end = valueStart + valueLength;
    bool lengthFits = valueLength >= shortest && valueLength <= longest;
    for (std::size_t i = 0; i < format.count && lengthFits; ++i) {
        const Gs1Component& c = format.components[i];
        const std::size_t left = end - pos;
        if (left == 0 && c.optional) break;
        if (left < c.minLength) {
            lengthFits = false;
            break;
        }
        const std::size_t take = left < c.maxLength ? left : c.maxLength;
        const std::array<bool, 256>& allowed = kInCharset[static_cast<std::size_t>(c.charset)];
        for (std::size_t k = pos; k < pos + take; ++k) {
            if (!allowed[static_cast<std::uint8_t>(text[k])]) {
                finding.fault = kCharsetFaults[static_cast<std::size_t>(c.charset)];
                finding.at = k;
                finding.partLength = 1;
                return false;
            }
        }
        if (!CheckRule(c.rule, text + pos, take, finding)) {
            finding.at = pos;
            finding.partLength = take;
            return false;
        }
        pos += take;
    }
    if (lengthFits && pos == end) return true;
    finding.fault = Gs1Fault::Length;
    finding.at = valueStart;
    finding.partLength = valueLength;
    finding.got = static_cast<std::uint32_t>(valueLength);
    finding.want = static_cast<std::uint32_t>(shortest);
    finding.wantMax = static_cast<std::uint32_t>(longest);
    return false;
}

namespace {
// The length of the field data at text[valueStart], which runs to the next
// "(" or to the end of text[0, length), where it is a valid value of the
// row's format; 0 where it is not, or where only ReadGs1Field and
// CheckGs1Value can tell (a format of several components). A single
// component needs no placing: the data's run of the component's
// characters must end where the field does and fit its length. A fixed run
// of digits, the most common value, is checked eight at a time.
std::size_t ReadValidGs1Value(const Gs1AiRow& row, const char* text, std::size_t valueStart, std::size_t length) {
    const Gs1Format& format = row.format;
    const Gs1Component& c = format.components[0];
    if (format.count != 1 || c.optional || valueStart >= length) return 0;
    std::size_t end = valueStart;
    if (c.charset == Gs1Charset::Digits && c.minLength == c.maxLength) {
        end = valueStart + c.maxLength;
        if (end > length || !AllDigitChars(text, valueStart, end)) return 0;
    } else {
        const auto charset = static_cast<std::uint8_t>(1u << static_cast<unsigned>(c.charset));
        const std::size_t limit = length - valueStart > c.maxLength ? valueStart + c.maxLength + 1 : length;
        while (end < limit && (kDataCharsets[static_cast<std::uint8_t>(text[end])] & charset) != 0) ++end;
    }
    const std::size_t n = end - valueStart;
    if ((end < length && text[end] != '(') || n < c.minLength || n > c.maxLength) return 0;
    if (c.rule == Gs1Rule::None) return n;
    if (c.rule == Gs1Rule::CheckDigit) return CheckDigitHolds(text + valueStart, n) ? n : 0;
    Gs1Finding ignored;
    return CheckRule(c.rule, text + valueStart, n, ignored) ? n : 0;
}

constexpr std::size_t kMinAiDigits = 2;
constexpr std::size_t kMaxAiDigits = 4;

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

}  // namespace

// Each field read once, its data checked as it is read and copied in whole
// words.
bool ReadValidGs1Elements(const char* text, std::size_t length, Gs1Finding* finding, bool write,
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
        if (aiStart + kMinAiDigits + 1 >= length || !IsDigit(text[aiStart]) || !IsDigit(text[aiStart + 1])) {
            return false;
        }
        std::size_t number = static_cast<std::size_t>((text[aiStart] - '0') * 10 + (text[aiStart + 1] - '0'));
        std::size_t p = aiStart + kMinAiDigits;
        while (text[p] != ')') {
            if (p - aiStart == kMaxAiDigits || p + 2 >= length || !IsDigit(text[p])) return false;
            number = number * 10 + static_cast<std::size_t>(text[p++] - '0');
        }
        aiLength = p - aiStart;
        const std::size_t padded = number * kPadding[aiLength];
        const std::size_t prefix = padded / 100;  // the first two digits
        const Gs1AiRow* const row = FindGs1AiByNumber(padded, aiLength);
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
        // Most AIs stand in no forbidden pair: the watch is not called for them.
        if (kPairsOfPrefix[prefix] != 0 && pairs.Note(std::string_view(text + aiStart, aiLength), aiStart) >= 0) {
            return false;
        }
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
            if (pos < length && kGs1PredefinedLength[prefix] == 0) to[n++] = kGroupSeparator;
        }
    } while (pos < length);
    // As the careful reading leaves it: the last field's place.
    if (finding != nullptr) {
        *finding = {};
        finding->at = fieldStart;
        finding->aiStart = aiStart;
        finding->aiLength = aiLength;
    }
    written = n;
    return true;
}

void FindUnknownGs1Ai(std::string_view ai, Gs1Finding& finding) {
    finding.fault = Gs1Fault::UnknownAi;
    if (ai.size() != 4) return;
    for (std::size_t i = 0; i < Gs1AiRowCount(); ++i) {
        const Gs1AiRow& row = Gs1AiRowAt(i);
        const std::string_view first = row.first;
        if ((row.flags & kGs1DecimalPoint) != 0 && first.size() == 4 && first.substr(0, 3) == ai.substr(0, 3)) {
            finding.fault = Gs1Fault::DecimalPlaces;
            finding.got = static_cast<std::uint32_t>(ai[3] - '0');
            finding.want = static_cast<std::uint32_t>(row.last[3] - '0');
            return;
        }
    }
}

std::ptrdiff_t Gs1PairWatch::Note(std::string_view ai, std::size_t aiStart) {
    std::ptrdiff_t conflict = -1;
    const auto prefix = static_cast<std::size_t>((ai[0] - '0') * 10 + (ai[1] - '0'));
    unsigned pairs = kPairsOfPrefix[prefix];
    if (pairs == 0) return conflict;
    if (ai.size() == 2) {
        // All its sides at once: a two-digit AI is one side of each of its
        // pairs, so the lowest partner seen is that of the first pair the
        // loop below would find.
        constexpr std::uint32_t kFirsts = 0x55555555;
        const std::uint32_t sides = kSidesOfTwoDigitAi[prefix];
        const std::uint32_t partners = (sides & kFirsts) << 1 | (sides >> 1 & kFirsts);
        const std::uint32_t conflicts = partners & seen_;
        if (conflicts != 0) conflict = static_cast<std::ptrdiff_t>(seenAt_[std::countr_zero(conflicts)]);
        for (std::uint32_t fresh = sides & ~seen_; fresh != 0; fresh &= fresh - 1) {
            seenAt_[std::countr_zero(fresh)] = aiStart;
        }
        seen_ |= sides;
        return conflict;
    }
    for (; pairs != 0; pairs &= pairs - 1) {
        const auto p = static_cast<std::size_t>(std::countr_zero(pairs));
        const bool isFirst = MatchesPattern(kForbiddenPairs[p].first, ai);
        const bool isSecond = MatchesPattern(kForbiddenPairs[p].second, ai);
        if (!isFirst && !isSecond) continue;
        const std::size_t mine = 2 * p + (isFirst ? 0 : 1);
        const std::size_t partner = 2 * p + (isFirst ? 1 : 0);
        if ((seen_ >> partner & 1u) != 0 && conflict < 0) conflict = static_cast<std::ptrdiff_t>(seenAt_[partner]);
        if ((seen_ >> mine & 1u) == 0) {
            seen_ |= 1u << mine;
            seenAt_[mine] = aiStart;
        }
    }
    return conflict;
}

namespace {
void PutNumber(ResultWriter& out, std::uint32_t n, int width = 1) {
    char digits[12] = {};
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0 || count < width);
    while (count > 0) out.Put(static_cast<std::uint8_t>(digits[--count]));
}

void PutRun(ResultWriter& out, const char* text, std::size_t start, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) out.Put(static_cast<std::uint8_t>(text[start + i]));
}

// A character as a report shows it: in quotes when it prints, else its code.
void PutCharacter(ResultWriter& out, std::uint8_t c) {
    if (c >= 0x21 && c <= 0x7E) {
        out.Put('\'');
        out.Put(c);
        out.Put('\'');
        return;
    }
    if (c == ' ') {
        out.Put("a blank");
        return;
    }
    constexpr char kHex[] = "0123456789ABCDEF";
    out.Put("the byte 0x");
    out.Put(static_cast<std::uint8_t>(kHex[c >> 4]));
    out.Put(static_cast<std::uint8_t>(kHex[c & 15]));
}

void PutLengthFault(ResultWriter& out, const Gs1Finding& f) {
    PutNumber(out, f.got);
    out.Put(f.got == 1 ? " character" : " characters");
    if (f.want == f.wantMax) {
        out.Put(" where ");
        PutNumber(out, f.want);
        out.Put(" are required");
    } else if (f.got > f.wantMax) {
        out.Put(" where at most ");
        PutNumber(out, f.wantMax);
        out.Put(" are allowed");
    } else if (f.got < f.want) {
        out.Put(" where at least ");
        PutNumber(out, f.want);
        out.Put(" are required");
    } else {
        out.Put(", a length this AI does not take");
    }
}
}  // namespace

void WriteGs1FindingText(const char* text, const Gs1Finding& f, ResultWriter& out) {
    if (f.fault == Gs1Fault::Empty) {
        out.Put("The element string is empty");
        return;
    }
    if (f.fault == Gs1Fault::NotAnAi) {
        out.Put("Character ");
        PutNumber(out, static_cast<std::uint32_t>(f.at + 1));
        out.Put(" should begin an AI: 2 to 4 digits in brackets, such as (01)");
        return;
    }
    out.Put("AI (");
    PutRun(out, text, f.aiStart, f.aiLength);
    out.Put("): ");
    switch (f.fault) {
        case Gs1Fault::None:
        case Gs1Fault::Empty:
        case Gs1Fault::NotAnAi: break;
        case Gs1Fault::NoData: out.Put("no data follows it"); break;
        case Gs1Fault::Bracket:
            PutCharacter(out, static_cast<std::uint8_t>(text[f.at]));
            out.Put(" cannot stand in the data");
            break;
        case Gs1Fault::UnknownAi: out.Put("not an Application Identifier of the GS1 General Specifications"); break;
        case Gs1Fault::DecimalPlaces:
            PutNumber(out, f.got);
            out.Put(" decimal places where at most ");
            PutNumber(out, f.want);
            out.Put(" are allowed");
            break;
        case Gs1Fault::Length: PutLengthFault(out, f); break;
        case Gs1Fault::NotDigit:
        case Gs1Fault::NotInCset82:
        case Gs1Fault::NotInCset39:
        case Gs1Fault::NotInCset64:
            PutCharacter(out, static_cast<std::uint8_t>(text[f.at]));
            out.Put(" at character ");
            PutNumber(out, static_cast<std::uint32_t>(f.at - (f.aiStart + f.aiLength + 1) + 1));
            out.Put(f.fault == Gs1Fault::NotDigit      ? " is not a digit"
                    : f.fault == Gs1Fault::NotInCset82 ? " is not in the GS1 character set"
                    : f.fault == Gs1Fault::NotInCset39 ? " is not a digit, a capital, '#', '-' or '/'"
                                                       : " is not a base 64 character");
            break;
        case Gs1Fault::CheckDigit:
            out.Put("the check digit is ");
            PutNumber(out, f.got);
            out.Put(", it should be ");
            PutNumber(out, f.want);
            break;
        case Gs1Fault::CheckPair:
            out.Put("the check characters are ");
            out.Put(static_cast<std::uint8_t>(f.got >> 8));
            out.Put(static_cast<std::uint8_t>(f.got & 0xFF));
            out.Put(", they should be ");
            out.Put(static_cast<std::uint8_t>(f.want >> 8));
            out.Put(static_cast<std::uint8_t>(f.want & 0xFF));
            break;
        case Gs1Fault::NotDate:
        case Gs1Fault::NotTime:
            PutRun(out, text, f.at, f.partLength);
            out.Put(f.fault == Gs1Fault::NotDate ? " is not a date (" : " is not a time (");
            if (f.fault == Gs1Fault::NotDate) {
                out.Put(f.got == 1 ? "month " : "day ");
            } else {
                out.Put(f.got == 1 ? "hour " : "minute ");
            }
            PutNumber(out, f.want, 2);
            out.Put(")");
            break;
        case Gs1Fault::NotPieceOfTotal:
            PutRun(out, text, f.at, f.partLength);
            out.Put(" is not a piece of a total (piece ");
            PutNumber(out, f.got);
            out.Put(" of ");
            PutNumber(out, f.want);
            out.Put(")");
            break;
        case Gs1Fault::NotZero:
            out.Put("the digit at character ");
            PutNumber(out, static_cast<std::uint32_t>(f.at - (f.aiStart + f.aiLength + 1) + 1));
            out.Put(" must be 0");
            break;
        case Gs1Fault::NotYesNo:
            PutRun(out, text, f.at, f.partLength);
            out.Put(" is neither 0 nor 1");
            break;
        case Gs1Fault::NotWinding:
            out.Put("the winding direction ");
            PutRun(out, text, f.at, f.partLength);
            out.Put(" is none of 0, 1 and 9");
            break;
        case Gs1Fault::NotHyphen:
            PutCharacter(out, static_cast<std::uint8_t>(text[f.at]));
            out.Put(" should be '-', the sign of a temperature below zero");
            break;
        case Gs1Fault::ForbiddenPair:
            out.Put("may not stand with AI (");
            PutRun(out, text, f.otherStart, f.otherLength);
            out.Put(")");
            break;
        case Gs1Fault::Repeated: out.Put("given twice with different data"); break;
    }
}

void WriteGs1Check(const char* text, std::size_t length, std::span<char> result) {
    ResultWriter out(result);
    Gs1Finding finding;
    if (!CheckGs1Elements(text, length, finding)) WriteGs1FindingText(text, finding, out);
    out.Finish();
}
