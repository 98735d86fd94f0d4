// The GS1 Application Identifiers and the format of each one's data, as the
// GS1 General Specifications list them. A row covers one AI or a run of AIs
// that share a format (3100 to 3105: net weight in kg, 0 to 5 decimals), and
// spells the format as the General Specifications do: "N14,csum" is 14 digits
// whose last is the check digit, "X..20" 1 to 20 characters of the
// 82-character set, "[N..12]" an optional part. Rows are read at compile time
// into components, so a misspelt format does not build.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

// The characters a component takes.
enum class Gs1Charset : std::uint8_t {
    Digits,   // N: 0-9
    Cset82,   // X: the 82 characters of ISO/IEC 646 the General Specifications allow
    Cset39,   // Y: digits, capitals, '#', '-' and '/'
    Cset64,   // Z: the URI-safe base 64 alphabet and '='
};

// A rule on a component's value beyond its characters and length.
enum class Gs1Rule : std::uint8_t {
    None,
    CheckDigit,     // csum: the last digit is the modulo-10 check digit of those before it
    CheckPair,      // csumalpha: the last two characters are the check pair of those before them
    Date,           // yymmdd: a date
    DateOrDay00,    // yymmd0: a date whose day may be 00 (the last day of the month)
    LongDate,       // yyyymmdd
    LongDateOrDay00,  // yyyymmd0
    HourMinute,     // hhmi: 00-23 then 00-59
    Hour,           // hh: 00-23
    Minute,         // mi: 00-59 (minutes or seconds)
    PieceOfTotal,   // pieceoftotal: two digits of piece, two of total, 1 <= piece <= total
    Zero,           // zero: the digit 0
    YesNo,          // yesno: 0 or 1
    Winding,        // winding: 0, 1 or 9
    Hyphen,         // hyphen: the character '-' (a temperature's minus sign)
};

struct Gs1Component {
    Gs1Charset charset = Gs1Charset::Digits;
    std::uint8_t minLength = 0;
    std::uint8_t maxLength = 0;
    Gs1Rule rule = Gs1Rule::None;
    bool optional = false;
};

inline constexpr std::size_t kMaxGs1Components = 5;

// The components of one row's format, in order.
struct Gs1Format {
    std::array<Gs1Component, kMaxGs1Components> components{};
    std::uint8_t count = 0;
    std::uint8_t shortest = 0;  // the lengths of the data the format takes: its required parts
    std::uint8_t longest = 0;   // and all of them at their longest
};

namespace gs1_format_detail {
// Not constexpr: reached while a format is read at compile time, it stops the
// build with the fault named in the compiler's message.
inline void MalformedGs1Format(const char* /*fault*/) {}

constexpr bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

consteval std::size_t ReadNumber(std::string_view s, std::size_t& pos) {
    std::size_t n = 0;
    if (pos >= s.size() || !IsDigitChar(s[pos])) MalformedGs1Format("a length is missing");
    while (pos < s.size() && IsDigitChar(s[pos])) n = n * 10 + static_cast<std::size_t>(s[pos++] - '0');
    return n;
}

consteval Gs1Rule RuleNamed(std::string_view name) {
    constexpr std::pair<std::string_view, Gs1Rule> kRules[] = {
        {"csum", Gs1Rule::CheckDigit},    {"csumalpha", Gs1Rule::CheckPair},
        {"yymmdd", Gs1Rule::Date},        {"yymmd0", Gs1Rule::DateOrDay00},
        {"yyyymmdd", Gs1Rule::LongDate},  {"yyyymmd0", Gs1Rule::LongDateOrDay00},
        {"hhmi", Gs1Rule::HourMinute},    {"hh", Gs1Rule::Hour},
        {"mi", Gs1Rule::Minute},          {"pieceoftotal", Gs1Rule::PieceOfTotal},
        {"zero", Gs1Rule::Zero},          {"yesno", Gs1Rule::YesNo},
        {"winding", Gs1Rule::Winding},    {"hyphen", Gs1Rule::Hyphen},
    };
    for (const auto& [n, rule] : kRules) {
        if (n == name) return rule;
    }
    MalformedGs1Format("an unknown rule");
    return Gs1Rule::None;
}

// One component: "[", a charset letter, "n" or "..n", ",rule", "]".
consteval Gs1Component ReadComponent(std::string_view s) {
    Gs1Component c{};
    std::size_t pos = 0;
    if (!s.empty() && s.front() == '[') {
        if (s.back() != ']') MalformedGs1Format("an unclosed [");
        c.optional = true;
        s = s.substr(1, s.size() - 2);
    }
    if (s.empty()) MalformedGs1Format("an empty component");
    switch (s[pos++]) {
        case 'N': c.charset = Gs1Charset::Digits; break;
        case 'X': c.charset = Gs1Charset::Cset82; break;
        case 'Y': c.charset = Gs1Charset::Cset39; break;
        case 'Z': c.charset = Gs1Charset::Cset64; break;
        default: MalformedGs1Format("an unknown charset"); break;
    }
    if (s.substr(pos, 2) == "..") {
        pos += 2;
        c.minLength = 1;
        c.maxLength = static_cast<std::uint8_t>(ReadNumber(s, pos));
    } else {
        c.minLength = c.maxLength = static_cast<std::uint8_t>(ReadNumber(s, pos));
    }
    if (c.maxLength == 0 || c.maxLength > 90) MalformedGs1Format("a length out of range");
    if (pos < s.size()) {
        if (s[pos] != ',') MalformedGs1Format("junk after a length");
        c.rule = RuleNamed(s.substr(pos + 1));
    }
    return c;
}
}  // namespace gs1_format_detail

// The components of a format text such as "N14,csum [X..16]".
consteval Gs1Format ParseGs1Format(std::string_view text) {
    Gs1Format format{};
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find(' ', pos);
        const std::string_view word = text.substr(pos, end == std::string_view::npos ? text.size() - pos : end - pos);
        if (format.count == kMaxGs1Components) gs1_format_detail::MalformedGs1Format("too many components");
        format.components[format.count++] = gs1_format_detail::ReadComponent(word);
        pos = end == std::string_view::npos ? text.size() : end + 1;
    }
    if (format.count == 0) gs1_format_detail::MalformedGs1Format("an empty format");
    std::size_t shortest = 0;
    std::size_t longest = 0;
    for (std::size_t i = 0; i < format.count; ++i) {
        if (!format.components[i].optional) shortest += format.components[i].minLength;
        longest += format.components[i].maxLength;
    }
    format.shortest = static_cast<std::uint8_t>(shortest);
    format.longest = static_cast<std::uint8_t>(longest);
    return format;
}

// Flags of a row.
inline constexpr std::uint8_t kGs1DecimalPoint = 1;  // the AI's last digit places the decimal point

// One row: the AIs first to last (equal lengths, differing in the last digit
// only) and their format.
struct Gs1AiRow {
    char first[5];
    char last[5];
    std::uint8_t flags;
    Gs1Format format;
};

// The row of ai (its digits, 2 to 4), or nullptr for an AI the General
// Specifications do not define.
const Gs1AiRow* FindGs1Ai(std::string_view ai);

// The same row for a reader that has read the AI's digits already: their
// value padded with zeros to four digits ("01" is 100, "235" 2350) and
// their count, 2 to 4.
const Gs1AiRow* FindGs1AiByNumber(std::size_t padded, std::size_t digits);

// Every row, in AI order.
std::size_t Gs1AiRowCount();
const Gs1AiRow& Gs1AiRowAt(std::size_t index);
