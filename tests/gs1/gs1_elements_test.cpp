// GS1 element strings: brackets removed, a group separator after each field
// of variable length but the last, and every syntax fault refused.
#include "gs1/gs1_elements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string ElementString(const std::string& text, std::size_t capacity, bool& ok) {
    std::vector<std::uint8_t> out(capacity + 8, 0xA5);
    std::size_t written = 99;
    ok = Gs1ElementString(text.data(), text.size(), std::span<std::uint8_t>(out.data(), capacity), written);
    for (std::size_t i = capacity; i < out.size(); ++i) EXPECT_EQ(out[i], 0xA5) << "written past the capacity";
    if (!ok) {
        EXPECT_EQ(written, 0u);
    }
    return std::string(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(ok ? written : 0));
}

struct Row {
    const char* what;
    std::string text;
    const char* expected;  // nullptr: refused
};
// The lengths of predefined fields from the GS1 table of element strings
// with predefined length; the rest worked out by hand.
const Row kRows[] = {
    {"GTIN, expiry date, batch: the first two fixed, the last ends the string",
     "(01)09501101530003(17)261231(10)AB12", "0109501101530003" "17261231" "10AB12"},
    {"batch first: a separator ends it", "(10)AB12(01)09501101530003", "10AB12\x1D" "0109501101530003"},
    {"two variable fields and a fixed one between", "(21)X1(11)260101(240)P-7",
     "21X1\x1D" "11260101" "240P-7"},
    {"a single variable field", "(400)PO-123/4", "400PO-123/4"},
    {"a blank is not in the GS1 character set", "(400)PO 123/4", nullptr},
    {"SSCC, 18 digits", "(00)106141411234567897", "00106141411234567897"},
    {"a net weight: four-digit AI 3103, six digits", "(3103)000189(21)S", "3103000189" "21S"},
    {"AI 41 ship to, thirteen digits", "(410)9501101530003(8020)R1", "4109501101530003" "8020R1"},
    {"AI 20 variant, two digits", "(20)05(90)A", "2005" "90A"},
    {"AI 04 is predefined at 18 characters but no AI", "(04)1234567890123456(90)A", nullptr},
    {"a GTIN of letters", "(01)ABCDEFGHIJKLMN", nullptr},
    {"AI 10 and 21 are not in the table: separators", "(10)1(21)2(22)3", "101\x1D" "212\x1D" "223"},
    {"an AI given twice with the same data", "(10)A(10)A", "10A\x1D" "10A"},
    {"the empty text", "", nullptr},
    {"no brackets", "0109501101530003", nullptr},
    {"text before the first AI", "X(10)AB", nullptr},
    {"an AI of one digit", "(1)AB", nullptr},
    {"an AI of five digits", "(12345)AB", nullptr},
    {"a letter in the AI", "(1A)AB", nullptr},
    {"an empty AI", "()AB", nullptr},
    {"an AI without its closing bracket", "(10AB", nullptr},
    {"an AI without data", "(10)(21)AB", nullptr},
    {"an AI without data at the end", "(10)AB(21)", nullptr},
    {"a closing bracket in the data", "(10)A)B", nullptr},
    {"a group separator in the data", "(10)A\x1D" "B", nullptr},
    {"a NUL in the data", std::string("(10)A\0B", 7), nullptr},
    {"an opening bracket alone at the end", "(10)AB(", nullptr},
    {"a GTIN one digit short", "(01)0950110153000(10)AB", nullptr},
    {"a GTIN one digit long", "(01)095011015300031", nullptr},
    {"a date of five digits", "(17)26123(10)AB", nullptr},
};

TEST(Gs1ElementString, RemovesBracketsAndSeparatesVariableFields) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.what);
        bool ok = false;
        const std::string got = ElementString(r.text, 100, ok);
        EXPECT_EQ(ok, r.expected != nullptr);
        if (r.expected != nullptr) {
            EXPECT_EQ(got, r.expected);
        }
    }
}

// The string fits a buffer exactly its length and no smaller, and is never
// longer than the text, so a buffer of the text's length always holds it.
TEST(Gs1ElementString, FitsExactlyAndNoFurther) {
    for (const char* text : {"(10)AB(21)CD(01)09501101530003", "(10)A(21)B(22)C", "(01)09501101530003"}) {
        SCOPED_TRACE(text);
        const std::string t = text;
        bool ok = false;
        const std::string whole = ElementString(t, t.size(), ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(ElementString(t, whole.size(), ok), whole);
        EXPECT_TRUE(ok);
        ElementString(t, whole.size() - 1, ok);
        EXPECT_FALSE(ok);
    }
    bool ok = true;
    ElementString("(10)A", 0, ok);
    EXPECT_FALSE(ok);
}

// Only length characters are read: a valid text followed by more brackets
// reads as the valid part.
TEST(Gs1ElementString, ReadsOnlyTheGivenLength) {
    const std::string text = "(10)AB(21";
    std::vector<std::uint8_t> out(16);
    std::size_t written = 0;
    ASSERT_TRUE(Gs1ElementString(text.data(), 6, out, written));
    EXPECT_EQ(std::string(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(written)), "10AB");
}

}  // namespace
