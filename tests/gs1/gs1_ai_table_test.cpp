// The table of Application Identifiers: AIs pinned to the General
// Specifications' table (keys, dates, decimal runs, optional parts, company
// internal AIs), the lookup at a run's edges and for AIs no one defines, and
// what must hold of every row.
#include "gs1/gs1_ai_table.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr Gs1Charset N = Gs1Charset::Digits;
constexpr Gs1Charset X = Gs1Charset::Cset82;
constexpr Gs1Charset Y = Gs1Charset::Cset39;
constexpr Gs1Charset Z = Gs1Charset::Cset64;
constexpr bool kOptional = true;

struct Pinned {
    const char* ai;
    bool decimal;
    std::vector<Gs1Component> components;
};

// From the General Specifications' AI table, component by component.
const Pinned kPinned[] = {
    {"00", false, {{N, 18, 18, Gs1Rule::CheckDigit}}},  // SSCC
    {"01", false, {{N, 14, 14, Gs1Rule::CheckDigit}}},  // GTIN
    {"03", false, {{N, 14, 14, Gs1Rule::CheckDigit}}},  // MTO GTIN
    {"10", false, {{X, 1, 20}}},                        // BATCH/LOT
    {"11", false, {{N, 6, 6, Gs1Rule::DateOrDay00}}},   // PROD DATE: day 00 allowed
    {"17", false, {{N, 6, 6, Gs1Rule::DateOrDay00}}},   // USE BY OR EXPIRY
    {"20", false, {{N, 2, 2}}},                         // VARIANT
    {"235", false, {{X, 1, 28}}},                       // TPX
    {"253", false, {{N, 13, 13, Gs1Rule::CheckDigit}, {X, 1, 17, Gs1Rule::None, kOptional}}},  // GDTI
    {"255", false, {{N, 13, 13, Gs1Rule::CheckDigit}, {N, 1, 12, Gs1Rule::None, kOptional}}},  // GCN
    {"3100", true, {{N, 6, 6}}},   // NET WEIGHT (kg), the run's first
    {"3105", true, {{N, 6, 6}}},   // and its last
    {"3695", true, {{N, 6, 6}}},   // VOLUME (yd3), log: the last measure
    {"37", false, {{N, 1, 8}}},    // COUNT
    {"3909", true, {{N, 1, 15}}},  // AMOUNT: nine decimals at most
    {"3919", true, {{N, 3, 3}, {N, 1, 15}}},  // AMOUNT with its ISO currency code
    {"3943", true, {{N, 4, 4}}},              // PRCNT OFF: three decimals at most
    {"3955", true, {{N, 6, 6}}},              // PRICE/UoM
    {"402", false, {{N, 17, 17, Gs1Rule::CheckDigit}}},  // GSIN
    {"417", false, {{N, 13, 13, Gs1Rule::CheckDigit}}},  // PARTY GLN
    {"423", false, {{N, 3, 3}, {N, 1, 12, Gs1Rule::None, kOptional}}},  // up to five country codes
    {"4307", false, {{X, 2, 2}}},                                        // SHIP TO COUNTRY
    {"4309", false, {{N, 10, 10}, {N, 10, 10}}},                         // SHIP TO GEO
    {"4321", false, {{N, 1, 1, Gs1Rule::YesNo}}},                        // DANGEROUS GOODS
    {"4324", false, {{N, 6, 6, Gs1Rule::DateOrDay00}, {N, 4, 4, Gs1Rule::HourMinute}}},  // NBEF DEL DT.
    {"4326", false, {{N, 6, 6, Gs1Rule::Date}}},                                          // REL DATE
    {"4330", false, {{N, 6, 6}, {X, 1, 1, Gs1Rule::Hyphen, kOptional}}},                  // MAX TEMP F.
    {"7003", false, {{N, 6, 6, Gs1Rule::Date}, {N, 4, 4, Gs1Rule::HourMinute}}},          // EXPIRY TIME
    {"7007", false, {{N, 6, 6, Gs1Rule::Date}, {N, 6, 6, Gs1Rule::Date, kOptional}}},     // HARVEST DATE
    {"7011", false, {{N, 6, 6, Gs1Rule::Date}, {N, 4, 4, Gs1Rule::HourMinute, kOptional}}},  // TEST BY DATE
    {"7039", false, {{N, 3, 3}, {X, 1, 27}}},                   // PROCESSOR # 9
    {"7040", false, {{N, 1, 1}, {X, 3, 3}}},                    // UIC+EXT
    {"7251", false, {{N, 8, 8, Gs1Rule::LongDate}, {N, 4, 4, Gs1Rule::HourMinute}}},  // DOB TIME
    {"8001", false, {{N, 4, 4}, {N, 5, 5}, {N, 3, 3}, {N, 1, 1, Gs1Rule::Winding}, {N, 1, 1}}},  // DIMENSIONS
    {"8003", false, {{N, 1, 1, Gs1Rule::Zero}, {N, 13, 13, Gs1Rule::CheckDigit},
                     {X, 1, 16, Gs1Rule::None, kOptional}}},  // GRAI
    {"8006", false, {{N, 14, 14, Gs1Rule::CheckDigit}, {N, 4, 4, Gs1Rule::PieceOfTotal}}},  // ITIP
    {"8008", false, {{N, 6, 6, Gs1Rule::Date}, {N, 2, 2, Gs1Rule::Hour},
                     {N, 2, 2, Gs1Rule::Minute, kOptional}, {N, 2, 2, Gs1Rule::Minute, kOptional}}},  // PROD TIME
    {"8010", false, {{Y, 1, 30}}},                        // CPID
    {"8013", false, {{X, 1, 25, Gs1Rule::CheckPair}}},   // GMN
    {"8030", false, {{Z, 1, 90}}},                        // DIGSIG
    {"90", false, {{X, 1, 30}}},                          // INTERNAL, mutually agreed
    {"91", false, {{X, 1, 90}}},                          // INTERNAL, the company's own
    {"99", false, {{X, 1, 90}}},
};

// A component as the General Specifications write it, as "[N..12]" or "N6,yymmd0".
std::string Describe(const Gs1Component& c) {
    constexpr const char* kSets[] = {"N", "X", "Y", "Z"};
    constexpr const char* kRules[] = {"",   ",csum", ",csumalpha", ",yymmdd", ",yymmd0", ",yyyymmdd", ",yyyymmd0",
                                      ",hhmi", ",hh", ",mi", ",pieceoftotal", ",zero", ",yesno", ",winding", ",hyphen"};
    static_assert(std::size(kRules) == static_cast<std::size_t>(Gs1Rule::Hyphen) + 1);
    // A variable length runs from 1, since the notation has no other.
    const std::string length = (c.minLength == c.maxLength ? "" : c.minLength == 1 ? ".." : "?..") +
                               std::to_string(c.maxLength);
    const std::string text = kSets[static_cast<int>(c.charset)] + length + kRules[static_cast<int>(c.rule)];
    return c.optional ? "[" + text + "]" : text;
}

TEST(FindGs1Ai, GivesTheFormatOfThePublishedTable) {
    for (const Pinned& p : kPinned) {
        SCOPED_TRACE(p.ai);
        const Gs1AiRow* row = FindGs1Ai(p.ai);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ((row->flags & kGs1DecimalPoint) != 0, p.decimal);
        ASSERT_EQ(row->format.count, p.components.size());
        for (std::size_t i = 0; i < p.components.size(); ++i) {
            EXPECT_EQ(Describe(row->format.components[i]), Describe(p.components[i])) << "component " << i;
        }
    }
}

// Reserved, retired, beyond a decimal run, a run's 3-digit head, or not an AI at all.
TEST(FindGs1Ai, RefusesAisNoOneDefines) {
    for (const char* ai : {"04", "05", "14", "18", "19", "23", "26", "3106", "3696", "3944", "3956", "3960", "310",
                           "404", "418", "428", "4327", "4334", "7012", "7024", "717", "7243", "8015", "8021", "8027",
                           "8113", "8201", "9999", "999", "0", "", "31000", "1A", "9"}) {
        EXPECT_EQ(FindGs1Ai(ai), nullptr) << ai;
    }
}

// Each row's AIs: found at every digit of its run, and the digits just outside
// the run belong to no row or another.
TEST(FindGs1Ai, FindsEveryAiOfARunAndNoneBeyondIt) {
    for (std::size_t r = 0; r < Gs1AiRowCount(); ++r) {
        const Gs1AiRow& row = Gs1AiRowAt(r);
        std::string ai = row.first;
        SCOPED_TRACE(ai);
        for (char d = row.first[ai.size() - 1]; d <= row.last[ai.size() - 1]; ++d) {
            ai.back() = d;
            EXPECT_EQ(FindGs1Ai(ai), &row) << ai;
        }
        for (const char outside : {static_cast<char>(row.first[ai.size() - 1] - 1),
                                   static_cast<char>(row.last[ai.size() - 1] + 1)}) {
            if (outside < '0' || outside > '9') continue;
            ai.back() = outside;
            EXPECT_NE(FindGs1Ai(ai), &row) << ai;
        }
    }
}

// The first two digits of an AI fix its length, so a reader can split data
// that has no separators.
TEST(Gs1AiTable, TwoDigitsFixTheLength) {
    std::map<std::string, std::size_t> lengthOf;
    for (std::size_t r = 0; r < Gs1AiRowCount(); ++r) {
        const std::string_view first = Gs1AiRowAt(r).first;
        const auto [it, fresh] = lengthOf.emplace(std::string(first.substr(0, 2)), first.size());
        EXPECT_EQ(it->second, first.size()) << first;
    }
}

// The decimal point AIs are exactly the measures 310n-369n and the amounts
// 390n-395n.
TEST(Gs1AiTable, DecimalPointOnMeasuresAndAmountsOnly) {
    for (std::size_t r = 0; r < Gs1AiRowCount(); ++r) {
        const Gs1AiRow& row = Gs1AiRowAt(r);
        const std::string_view ai = row.first;
        const bool measure = ai.size() == 4 && ai[0] == '3' && ai[1] >= '1' && ai[1] <= '6';
        const bool amount = ai.size() == 4 && ai.starts_with("39") && ai[2] <= '5';
        EXPECT_EQ((row.flags & kGs1DecimalPoint) != 0, measure || amount) << ai;
        if (measure) {
            EXPECT_TRUE(row.first[3] == '0' && row.last[3] == '5') << ai << ": a measure has 0 to 5 decimals";
        }
    }
}

// A rule reads a component of one character set and length: "N4,yymmdd" or
// "X14,csum" would be a slip in the table.
TEST(Gs1AiTable, EveryRuleHasTheComponentItReads) {
    struct Shape {
        Gs1Rule rule;
        Gs1Charset charset;
        int length;  // 0: variable
    };
    constexpr Shape kShapes[] = {
        {Gs1Rule::Date, N, 6},       {Gs1Rule::DateOrDay00, N, 6},     {Gs1Rule::LongDate, N, 8},
        {Gs1Rule::LongDateOrDay00, N, 8}, {Gs1Rule::HourMinute, N, 4}, {Gs1Rule::Hour, N, 2},
        {Gs1Rule::Minute, N, 2},     {Gs1Rule::PieceOfTotal, N, 4},    {Gs1Rule::Zero, N, 1},
        {Gs1Rule::YesNo, N, 1},      {Gs1Rule::Winding, N, 1},         {Gs1Rule::Hyphen, X, 1},
        {Gs1Rule::CheckPair, X, 0},
    };
    for (std::size_t r = 0; r < Gs1AiRowCount(); ++r) {
        const Gs1AiRow& row = Gs1AiRowAt(r);
        std::size_t total = 0;
        for (std::size_t i = 0; i < row.format.count; ++i) {
            const Gs1Component& c = row.format.components[i];
            total += c.maxLength;
            SCOPED_TRACE(std::string(row.first) + " component " + std::to_string(i));
            if (c.rule == Gs1Rule::CheckDigit) {
                EXPECT_TRUE(c.charset == N && c.minLength == c.maxLength && c.maxLength >= 2);
            }
            for (const Shape& s : kShapes) {
                if (s.rule != c.rule) continue;
                EXPECT_EQ(c.charset, s.charset);
                if (s.length != 0) {
                    EXPECT_TRUE(c.minLength == s.length && c.maxLength == s.length);
                } else {
                    EXPECT_LT(c.minLength, c.maxLength);
                }
            }
        }
        EXPECT_LE(total, 90u) << row.first << ": no AI's data is longer than 90 characters";
    }
}

}  // namespace
