// The checks of an element string's data: every AI known, its data in the
// AI's format, its check digits and dates, no forbidden pair, no AI repeated
// with other data; and the line that tells a report designer what is wrong.
#include "gs1/gs1_validate.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "gs1/gs1_elements.h"

namespace {

std::string CheckLine(const std::string& text) {
    std::array<char, 511> result{};
    WriteGs1Check(text.data(), text.size(), result);
    return result.data();
}

struct CheckRow {
    const char* what;
    std::string text;
    const char* line;  // "" when valid
};
// Keys with check digits worked by hand; the GMN's check pair is the General
// Specifications' own example.
const CheckRow kCheckRows[] = {
    {"GTIN, expiry, batch", "(01)09501101530003(17)261231(10)AB-123", ""},
    {"SSCC", "(00)106141411234567897", ""},
    {"GLN ship to, 13 digits", "(410)9501101530003", ""},
    {"GMN with its check pair", "(8013)1987654Ad4X4bL5ttr2310c2K", ""},
    {"GRAI: a leading zero, a GTIN-13, a serial", "(8003)0950110153000311AB", ""},
    {"GDTI without its serial part", "(253)9501101530003", ""},
    {"ITIP: piece 2 of 3", "(8006)095011015300030203", ""},
    {"a day 00 where the standard allows it", "(17)260200", ""},
    {"29 February of a leap year", "(15)240229", ""},
    {"a date of birth, four-digit year", "(7250)20000229", ""},
    {"a temperature below zero", "(4330)001234-", ""},
    {"the same AI twice with the same data", "(10)A(21)1(10)A", ""},
    {"a GTIN beside a GIAI", "(8004)95011015300012345(01)09501101530003", ""},
    {"two decimal places of a variable amount", "(3922)1250", ""},
    // Fixed runs of digits are read eight at a time, the last few from a
    // word that reaches back over the brackets; short texts a byte at a time.
    {"a variant alone, shorter than a word", "(20)05", ""},
    {"a weight's digits straight after its bracket", "(3103)000189", ""},
    {"a batch of 20 characters, then another field", "(10)ABCDEFGHIJKLMNOPQRST(21)1", ""},
    {"a GDTI's digits and its serial", "(253)9501101530003ABC", ""},

    {"the empty text", "", "The element string is empty"},
    {"no bracket", "0109501101530003", "Character 1 should begin an AI: 2 to 4 digits in brackets, such as (01)"},
    {"a bracket with nothing after it", "(01)09501101530003(",
     "Character 19 should begin an AI: 2 to 4 digits in brackets, such as (01)"},
    {"an AI with no data", "(10)(21)A", "AI (10): no data follows it"},
    {"a closing bracket in the data", "(10)A)B", "AI (10): ')' cannot stand in the data"},
    {"an unknown AI", "(05)1", "AI (05): not an Application Identifier of the GS1 General Specifications"},
    {"net weight with six decimals", "(3106)000100", "AI (3106): 6 decimal places where at most 5 are allowed"},
    {"a month 13", "(17)261341", "AI (17): 261341 is not a date (month 13)"},
    {"29 February of a common year", "(11)250229", "AI (11): 250229 is not a date (day 29)"},
    {"day 00 where it is not allowed", "(7006)260100", "AI (7006): 260100 is not a date (day 00)"},
    {"the hour of an expiry time", "(7003)2612312561", "AI (7003): 2561 is not a time (hour 25)"},
    {"the minutes of a production time", "(8008)2612312361", "AI (8008): 61 is not a time (minute 61)"},
    {"a GTIN's check digit", "(01)09501101530004", "AI (01): the check digit is 4, it should be 3"},
    {"an ITIP's GTIN check digit", "(8006)095011015300040102", "AI (8006): the check digit is 4, it should be 3"},
    {"an ITIP piece beyond the total", "(8006)095011015300030302",
     "AI (8006): 0302 is not a piece of a total (piece 3 of 2)"},
    {"the GMN's check pair", "(8013)1987654Ad4X4bL5ttr2310c2L",
     "AI (8013): the check characters are 2L, they should be 2K"},
    {"a GTIN one digit short", "(01)0950110153000", "AI (01): 13 characters where 14 are required"},
    {"a batch of 21 characters", "(10)ABCDEFGHIJKLMNOPQRSTU", "AI (10): 21 characters where at most 20 are allowed"},
    {"a harvest date of nine digits", "(7007)260101261", "AI (7007): 9 characters, a length this AI does not take"},
    {"a letter in a GTIN", "(01)0950110153000A", "AI (01): 'A' at character 14 is not a digit"},
    {"a letter in a short text", "(20)0A", "AI (20): 'A' at character 2 is not a digit"},
    {"a letter in a weight after a GTIN", "(01)09501101530003(3103)00A234",
     "AI (3103): 'A' at character 3 is not a digit"},
    {"a colon, the byte after '9'", "(3103)00018:", "AI (3103): ':' at character 6 is not a digit"},
    {"a slash, the byte before '0'", "(15)26/231", "AI (15): '/' at character 3 is not a digit"},
    {"an SSCC's check digit", "(00)106141411234567896", "AI (00): the check digit is 6, it should be 7"},
    {"a GTIN one digit long", "(01)095011015300031", "AI (01): 15 characters where 14 are required"},
    {"a weight one digit long", "(3103)0001890", "AI (3103): 7 characters where 6 are required"},
    {"a date one digit long before another field", "(15)2612311(10)A", "AI (15): 7 characters where 6 are required"},
    {"a blank in a batch", "(10)AB 12", "AI (10): a blank at character 3 is not in the GS1 character set"},
    {"a tilde in a batch", "(10)A~B", "AI (10): '~' at character 2 is not in the GS1 character set"},
    {"a Latin-1 letter", "(21)\xE9", "AI (21): the byte 0xE9 at character 1 is not in the GS1 character set"},
    {"lower case in a CPID", "(8010)a1", "AI (8010): 'a' at character 1 is not a digit, a capital, '#', '-' or '/'"},
    {"a GRAI without its leading zero", "(8003)1950110153000311AB", "AI (8003): the digit at character 1 must be 0"},
    {"a yes-or-no of 2", "(4321)2", "AI (4321): 2 is neither 0 nor 1"},
    {"a roll's winding direction", "(8001)12345678901251", "AI (8001): the winding direction 5 is none of 0, 1 and 9"},
    {"a temperature's sign", "(4330)001234+", "AI (4330): '+' should be '-', the sign of a temperature below zero"},
    {"GTIN with its contents", "(01)09501101530003(02)09501101530003", "AI (02): may not stand with AI (01)"},
    {"GTIN with a count", "(01)09501101530003(37)1", "AI (37): may not stand with AI (01)"},
    {"a GCN with a GTIN, in either order", "(255)9501101530003(01)09501101530003",
     "AI (01): may not stand with AI (255)"},
    {"GTIN with an ITIP", "(01)09501101530003(8006)095011015300030102", "AI (8006): may not stand with AI (01)"},
    {"GSRN of the provider and of the recipient", "(8017)095011015300000003(8018)095011015300000003",
     "AI (8018): may not stand with AI (8017)"},
    {"two amounts payable", "(3902)100(3912)978100", "AI (3912): may not stand with AI (3902)"},
    {"a serial number and a third party's extension", "(01)09501101530003(21)A(235)B",
     "AI (235): may not stand with AI (21)"},
    {"a batch given twice", "(10)A(10)B", "AI (10): given twice with different data"},
    {"the first fault is named", "(17)261341(01)09501101530004", "AI (17): 261341 is not a date (month 13)"},
};

TEST(Gs1Check, NamesTheFirstFault) {
    for (const CheckRow& r : kCheckRows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(CheckLine(r.text), r.line);
        // The element string is written exactly when it checks.
        std::array<std::uint8_t, 200> out{};
        std::size_t written = 0;
        EXPECT_EQ(Gs1ElementString(r.text.data(), r.text.size(), out, written), std::string(r.line).empty());
    }
}

// Every row's format must fit the predefined lengths that decide where the
// group separator goes: a fixed-length AI of a predefined pair is exactly
// that long, or the symbol's reader would cut its data elsewhere.
TEST(Gs1AiTable, AgreesWithThePredefinedLengths) {
    for (std::size_t i = 0; i < Gs1AiRowCount(); ++i) {
        const Gs1AiRow& row = Gs1AiRowAt(i);
        std::string text = std::string("(") + row.first + ")";
        // A value of the longest length the format takes, of digits: the
        // separator's place depends only on the AI.
        std::size_t longest = 0;
        std::size_t shortest = 0;
        for (std::size_t c = 0; c < row.format.count; ++c) {
            longest += row.format.components[c].maxLength;
            if (!row.format.components[c].optional) shortest += row.format.components[c].minLength;
        }
        const int pair = (row.first[0] - '0') * 10 + (row.first[1] - '0');
        const bool predefined = pair <= 4 || (pair >= 11 && pair <= 20) || (pair >= 31 && pair <= 36) || pair == 41;
        SCOPED_TRACE(row.first);
        if (predefined) {
            EXPECT_EQ(shortest, longest) << "a predefined-length AI of variable length";
        }
    }
}

}  // namespace
