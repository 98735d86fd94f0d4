// The AI table against a peer: Zint checks GS1 data against a table of AIs of
// its own. Every AI of ours must be one it takes, with data built from our
// format; every AI of 2 to 4 digits we lack, one it refuses; and data a
// character outside our lengths, a character outside our character set or day
// 00 where we take only dates, data it refuses. Zint 2.11 follows an older
// issue of the General Specifications: where the current issue differs, the
// lists below say how. Native only: the Windows build has no Zint.
#include <gtest/gtest.h>
#include <zint.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "gs1/gs1_ai_table.h"

namespace {

// Zint's error numbers for GS1 data.
constexpr int kZintLength = 259;   // "Invalid data length for AI"
constexpr int kZintUnknown = 260;  // "Invalid AI"
constexpr int kZintLint = 261;     // a character, check digit, date or code list fault

// A run of AIs, first to last by the last digit, with a reason.
struct AiRun {
    const char* first;
    const char* last;
    const char* why;
};
bool InRun(const AiRun& run, std::string_view ai) {
    const std::string_view first = run.first;
    return ai.size() == first.size() && ai >= first && ai <= std::string_view(run.last);
}

// AIs that the General Specifications added after the issue Zint 2.11's
// table follows: Zint refuses them as unknown.
const AiRun kNewerThanZint[] = {
    {"03", "03", "MTO GTIN: the GTIN of a made-to-order trade item"},
    {"4330", "4333", "MAX TEMP F./C., MIN TEMP F./C.: temperatures with an optional minus sign"},
    {"7011", "7011", "TEST BY DATE: a date and an optional time"},
    {"7041", "7041", "UFRGT UNIT TYPE: a freight unit's type"},
    {"716", "716", "NHRN AIC: Italy's national healthcare reimbursement number"},
    {"7241", "7242", "AIDC MEDIA TYPE and VCN (version control number)"},
    {"7250", "7259", "a patient's date of birth, names, sex, address and birth sequence"},
    {"8014", "8014", "MUDI: a medical device's registration identifier, with a check pair"},
    {"8030", "8030", "DIGSIG: a digital signature in set Z"},
};

// Data whose characters come from a code list or a structure that our format
// does not spell (country and currency codes, IBAN, coupons): written over
// the start of the generated data, or given whole.
struct GivenData {
    AiRun run;
    const char* data;
    bool whole;
};
const GivenData kGivenData[] = {
    {{"3910", "3919", "an ISO 4217 currency code first"}, "978", false},
    {{"3930", "3939", "an ISO 4217 currency code first"}, "978", false},
    {{"421", "422", "an ISO 3166 country code first"}, "276", false},
    {{"423", "423", "one to five ISO 3166 country codes"}, "276276276276276", false},
    {{"424", "424", "an ISO 3166 country code"}, "276", false},
    {{"425", "425", "one to five ISO 3166 country codes"}, "276276276276276", false},
    {{"426", "426", "an ISO 3166 country code"}, "276", false},
    {{"4307", "4307", "an ISO 3166 alpha-2 country code"}, "DE", false},
    {{"4317", "4317", "an ISO 3166 alpha-2 country code"}, "DE", false},
    {{"7030", "7039", "an ISO 3166 country code (or 999) first"}, "276", false},
    {{"8007", "8007", "an IBAN, with its modulo-97 check"}, "GB82WEST12345698765432", true},
    {{"8110", "8110", "a North American coupon code, field by field"}, "106141416543213500110000310123196000", true},
    {{"8112", "8112", "a paperless coupon code, field by field"}, "0061414116543213150100", true},
};

// Where Zint takes other lengths than the format, for checks of the data's
// structure beyond the format (a key's leading company prefix, an IBAN's
// check, a coupon's fields): the lengths it takes.
struct ZintLengths {
    AiRun run;
    std::size_t min;
    std::size_t max;
};
const ZintLengths kZintLengths[] = {
    {{"401", "401", "a company prefix: two digits at least"}, 2, 30},
    {{"7023", "7023", "a company prefix: two digits at least"}, 2, 30},
    {{"8004", "8004", "a company prefix: two digits at least"}, 2, 30},
    {{"8010", "8010", "a company prefix: two digits at least"}, 2, 30},
    {{"8007", "8007", "an IBAN: country code, check digits, one more"}, 5, 34},
    {{"8110", "8110", "a coupon's fields, 21 characters at least"}, 21, 70},
    {{"8112", "8112", "a paperless coupon's fields: 21 to 36 characters"}, 21, 36},
};

const AiRun& RunOf(const AiRun& run) { return run; }
const AiRun& RunOf(const GivenData& given) { return given.run; }
const AiRun& RunOf(const ZintLengths& lengths) { return lengths.run; }

// The entry of a list whose run holds ai, or nullptr.
template <typename T, std::size_t N>
const T* Listed(const T (&list)[N], std::string_view ai) {
    const T* found = std::find_if(list, list + N, [&](const T& t) { return InRun(RunOf(t), ai); });
    return found == list + N ? nullptr : found;
}

struct Verdict {
    bool taken;
    int error;  // Zint's error number when refused
    std::string text;
};

Verdict ZintVerdict(std::string_view ai, const std::string& data) {
    const std::string input = "[" + std::string(ai) + "]" + data;
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_GS1_128;
    symbol->input_mode = GS1_MODE;
    symbol->warn_level = WARN_FAIL_ALL;
    const int rc = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(input.data()),
                                   static_cast<int>(input.size()));
    Verdict v{rc == 0, 0, symbol->errtxt};
    if (v.text.starts_with("Error ")) v.error = std::atoi(v.text.c_str() + 6);
    ZBarcode_Delete(symbol);
    return v;
}

std::string Explain(std::string_view ai, const std::string& data, const Verdict& v) {
    return "[" + std::string(ai) + "]" + data + ": " + (v.taken ? "taken" : v.text);
}

// Every AI of a row: its first to its last, by the last digit.
std::vector<std::string> AisOf(const Gs1AiRow& row) {
    std::vector<std::string> ais;
    std::string ai = row.first;
    for (; ai.back() <= row.last[ai.size() - 1]; ++ai.back()) ais.push_back(ai);
    return ais;
}

// The 82 characters of set X in their order, which numbers them for the check pair.
constexpr std::string_view kCset82 =
    "!\"%&'()*+,-./0123456789:;<=>?ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
static_assert(kCset82.size() == 82 && kCset82[13] == '0' && kCset82[81] == 'z');
// The 32 characters a check pair is written in.
constexpr std::string_view kCheckPairCharacters = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
static_assert(kCheckPairCharacters.size() == 32 && kCheckPairCharacters[8] == 'A');

char Mod10CheckDigit(std::string_view digits) {
    int sum = 0;
    int weight = 3;  // the digit before the check digit weighs 3
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        sum += (*it - '0') * weight;
        weight = 4 - weight;
    }
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

// The characters weigh the primes from 2 up, the last before the pair 2; the
// sum modulo 1021 is written as two base-32 characters.
std::string CheckPair(std::string_view data) {
    constexpr int kPrimes[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53, 59, 61, 67, 71, 73, 79, 83};
    int sum = 0;
    for (std::size_t i = 0; i < data.size(); ++i) {
        sum += static_cast<int>(kCset82.find(data[i])) * kPrimes[data.size() - 1 - i];
    }
    sum %= 1021;
    return {kCheckPairCharacters[static_cast<std::size_t>(sum / 32)],
            kCheckPairCharacters[static_cast<std::size_t>(sum % 32)]};
}

// Digits 1 to 9 over and over: in every set, never all zeros nor led by 0
// (which some of Zint's checks refuse), and packed two to a Code 128 symbol
// character, so that the longest data fits one symbol.
std::string Filler(std::size_t length) {
    std::string s;
    for (std::size_t i = 0; i < length; ++i) s += static_cast<char>('1' + i % 9);
    return s;
}

// A value of a component, length characters long, that keeps its rule, and
// one that breaks it (empty for no rule).
std::string ComponentValue(const Gs1Component& c, std::size_t length) {
    switch (c.rule) {
        case Gs1Rule::None: return Filler(length);
        case Gs1Rule::CheckDigit: {
            const std::string s = Filler(length - 1);
            return s + Mod10CheckDigit(s);
        }
        case Gs1Rule::CheckPair: {
            const std::string s = Filler(length - 2);
            return s + CheckPair(s);
        }
        case Gs1Rule::Date: return "261231";
        case Gs1Rule::DateOrDay00: return "261200";
        case Gs1Rule::LongDate: return "20261231";
        case Gs1Rule::LongDateOrDay00: return "20261200";
        case Gs1Rule::HourMinute: return "2359";
        case Gs1Rule::Hour: return "23";
        case Gs1Rule::Minute: return "59";
        case Gs1Rule::PieceOfTotal: return "0203";
        case Gs1Rule::Zero: return "0";
        case Gs1Rule::YesNo: return "1";
        case Gs1Rule::Winding: return "9";
        case Gs1Rule::Hyphen: return "-";
    }
    return {};
}
std::string RuleBreakingValue(const Gs1Component& c, std::size_t length) {
    std::string s = ComponentValue(c, length);
    switch (c.rule) {
        case Gs1Rule::None: return {};
        case Gs1Rule::CheckDigit: s.back() = static_cast<char>('0' + (s.back() - '0' + 1) % 10); return s;
        case Gs1Rule::CheckPair: s.back() = s.back() == '2' ? '3' : '2'; return s;
        case Gs1Rule::Date: return "261200";  // day 00 where only a date is taken
        case Gs1Rule::DateOrDay00: return "261300";
        case Gs1Rule::LongDate: return "20261200";
        case Gs1Rule::LongDateOrDay00: return "20261300";
        case Gs1Rule::HourMinute: return "2360";
        case Gs1Rule::Hour: return "24";
        case Gs1Rule::Minute: return "60";
        case Gs1Rule::PieceOfTotal: return "0302";
        case Gs1Rule::Zero: return "1";
        case Gs1Rule::YesNo: return "2";
        case Gs1Rule::Winding: return "2";
        case Gs1Rule::Hyphen: return "+";
    }
    return {};
}

// A component's place in a value.
struct Part {
    std::size_t start;
    std::size_t length;
    const Gs1Component* component;
};

struct Value {
    std::string data;
    std::vector<Part> parts;
};

// The shortest value (no optional component, each at its least) or the
// longest (every component at its most). A check pair needs two characters.
Value FormatValue(const Gs1Format& format, bool longest) {
    Value v;
    for (std::size_t i = 0; i < format.count; ++i) {
        const Gs1Component& c = format.components[i];
        if (c.optional && !longest) continue;
        std::size_t length = longest ? c.maxLength : c.minLength;
        if (c.rule == Gs1Rule::CheckPair) length = std::max<std::size_t>(length, 2);
        const std::string part = ComponentValue(c, length);
        EXPECT_EQ(part.size(), length) << "a rule's value of another length";
        v.parts.push_back({v.data.size(), part.size(), &c});
        v.data += part;
    }
    return v;
}

// The value Zint is to take: the generated one, made as long as Zint wants,
// with the code list's text written over its start.
std::string ZintReady(std::string_view ai, std::string data) {
    if (const ZintLengths* lengths = Listed(kZintLengths, ai)) {
        if (data.size() < lengths->min) data += Filler(lengths->min - data.size());
    }
    if (const GivenData* given = Listed(kGivenData, ai)) {
        const std::string_view text = given->data;
        if (given->whole) return std::string(text);
        data.replace(0, std::min(text.size(), data.size()), text.substr(0, data.size()));
    }
    return data;
}

TEST(Gs1AiTableAgainstZint, CheckPairOfTheGeneralSpecificationsExample) {
    EXPECT_EQ(CheckPair("1987654Ad4X4bL5ttr2310c"), "2K");
}

TEST(Gs1AiTableAgainstZint, EveryAiTakesDataOfItsFormat) {
    for (std::size_t r = 0; r < Gs1AiRowCount(); ++r) {
        const Gs1AiRow& row = Gs1AiRowAt(r);
        for (const std::string& ai : AisOf(row)) {
            if (const AiRun* newer = Listed(kNewerThanZint, ai)) {
                const Verdict v = ZintVerdict(ai, FormatValue(row.format, false).data);
                EXPECT_EQ(v.error, kZintUnknown) << ai << " (" << newer->why << ") is now known to Zint: " << v.text;
                continue;
            }
            for (const bool longest : {false, true}) {
                const std::string data = ZintReady(ai, FormatValue(row.format, longest).data);
                const Verdict v = ZintVerdict(ai, data);
                EXPECT_TRUE(v.taken) << Explain(ai, data, v);
            }
        }
    }
}

// A character too few or too many for the format, a value that stops inside
// an optional component of fixed length, or one whose last component comes
// twice, is refused for its length.
TEST(Gs1AiTableAgainstZint, DataOfAnotherLengthIsRefused) {
    for (std::size_t r = 0; r < Gs1AiRowCount(); ++r) {
        const Gs1AiRow& row = Gs1AiRowAt(r);
        const Value shortest = FormatValue(row.format, false);
        const Value longest = FormatValue(row.format, true);
        const Gs1Component& lastComponent = row.format.components[row.format.count - 1u];
        for (const std::string& ai : AisOf(row)) {
            if (Listed(kNewerThanZint, ai) != nullptr) continue;
            std::size_t min = shortest.data.size();
            std::size_t max = longest.data.size();
            if (const ZintLengths* lengths = Listed(kZintLengths, ai)) {
                EXPECT_LE(lengths->max, max) << ai << ": Zint takes longer data than the format";
                min = lengths->min;
                max = lengths->max;
            }
            std::vector<std::string> wrong = {longest.data.substr(0, max) + Filler(1)};
            if (min > 1) wrong.push_back(shortest.data.substr(0, min - 1));
            if (lastComponent.minLength == lastComponent.maxLength) {
                // A fixed last component twice shows one more optional one that the format lacks.
                wrong.push_back(longest.data + longest.data.substr(longest.parts.back().start));
                if (lastComponent.optional && lastComponent.maxLength > 1) {
                    wrong.push_back(longest.data.substr(0, longest.data.size() - 1));
                }
            }
            for (const std::string& data : wrong) {
                const Verdict v = ZintVerdict(ai, data);
                EXPECT_EQ(v.error, kZintLength) << Explain(ai, data, v);
            }
        }
    }
}

// In the longest value, the last character of each component without a rule
// becomes one its set takes and one it does not (N: a letter; X: a small
// letter, '#'; Y: '#', a small letter; Z: '_', '.'), and each component with
// a rule a value that breaks it: day 00 where only a date is taken, hour 24,
// a wrong check digit.
TEST(Gs1AiTableAgainstZint, CharactersAndRulesAsZintChecksThem) {
    struct Probe {
        char in;   // 0: none that digits lack
        char out;
    };
    const auto probeOf = [](Gs1Charset set) -> Probe {
        switch (set) {
            case Gs1Charset::Digits: return {0, 'A'};
            case Gs1Charset::Cset82: return {'a', '#'};
            case Gs1Charset::Cset39: return {'#', 'a'};
            case Gs1Charset::Cset64: return {'_', '.'};
        }
        return {};
    };
    for (std::size_t r = 0; r < Gs1AiRowCount(); ++r) {
        const Gs1AiRow& row = Gs1AiRowAt(r);
        const Value longest = FormatValue(row.format, true);
        for (const std::string& ai : AisOf(row)) {
            if (Listed(kNewerThanZint, ai) != nullptr || Listed(kGivenData, ai) != nullptr) continue;
            const std::string base = ZintReady(ai, longest.data);
            for (const Part& part : longest.parts) {
                const Gs1Component& c = *part.component;
                std::string data = base;
                if (c.rule == Gs1Rule::None) {
                    const Probe probe = probeOf(c.charset);
                    if (probe.in != 0) {
                        data[part.start + part.length - 1] = probe.in;
                        const Verdict v = ZintVerdict(ai, data);
                        EXPECT_TRUE(v.taken) << Explain(ai, data, v);
                    }
                    data[part.start + part.length - 1] = probe.out;
                } else {
                    data.replace(part.start, part.length, RuleBreakingValue(c, part.length));
                }
                const Verdict v = ZintVerdict(ai, data);
                EXPECT_EQ(v.error, kZintLint) << Explain(ai, data, v);
            }
        }
    }
}

// The first two digits of an AI fix its length; where no AI of ours has them,
// every length is a candidate.
TEST(Gs1AiTableAgainstZint, EveryAiWeLackIsOneZintRefuses) {
    for (int prefix = 0; prefix < 100; ++prefix) {
        const std::string head = {static_cast<char>('0' + prefix / 10), static_cast<char>('0' + prefix % 10)};
        std::vector<std::size_t> lengths;
        for (std::size_t r = 0; r < Gs1AiRowCount(); ++r) {
            const std::string_view first = Gs1AiRowAt(r).first;
            if (first.starts_with(head) && std::find(lengths.begin(), lengths.end(), first.size()) == lengths.end()) {
                lengths.push_back(first.size());
            }
        }
        if (lengths.empty()) lengths = {2, 3, 4};
        for (const std::size_t length : lengths) {
            const int count = length == 2 ? 1 : length == 3 ? 10 : 100;
            for (int tail = 0; tail < count; ++tail) {
                std::string ai = head;
                if (length >= 3) ai += static_cast<char>('0' + (length == 3 ? tail : tail / 10));
                if (length == 4) ai += static_cast<char>('0' + tail % 10);
                if (FindGs1Ai(ai) != nullptr) continue;
                const Verdict v = ZintVerdict(ai, "1");
                if (ai.size() > 2 && ai[0] == '0') {
                    // Zint reads an AI as a number: "0400" is its 400, and the
                    // "]" left over is refused as data.
                    EXPECT_FALSE(v.taken) << Explain(ai, "1", v);
                } else {
                    EXPECT_EQ(v.error, kZintUnknown) << "Zint knows " << ai << ": " << v.text;
                }
            }
        }
    }
}

}  // namespace
