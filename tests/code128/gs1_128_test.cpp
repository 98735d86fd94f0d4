// GS1-128, SSCC and Ship-To postal code through their entry points.
#include "code128/gs1_128.h"

#include <gtest/gtest.h>

#include <string>

#include "u25brivel/exports.h"
#include "host_call.h"

using testing_support::CallEntry;
using testing_support::Hex;

namespace {

// Checks the three GS1 encoders, whose symbols open with Start C and FNC1 (B7 CD), against worked
// font strings. The general encoder takes its digits as given, the SSCC one puts 00 in front and
// appends a check digit, and the Ship-To one puts 420 in front of the postal code. That last
// relation is also tested by building the same symbol through the general encoder. Refused texts
// give an empty string with status 0.
struct Row {
    const char* what;
    EntryPoint entry;
    // "\xFF" "abc" is written in two parts because a, b and c are hex digits and would otherwise
    // join the escape.
    std::string input;
    // For the SSCC 01234567891234567 the digits at odd places sum to 36 and the others to 37; 3*36
    // + 37 = 145, so the check digit is 5 and the last pair is 75, drawn as 0x6B. The symbol's own
    // check character, 0x4B, follows it.
    const char* expectedHex;
};
// Worked from the check rule with the FNC1 at position 1; check digits by the
// GS1 modulo-10 rule. "" is the empty string.
const Row kRows[] = {
    {"UCC/EAN-128: AI 01 with a GTIN-14", fncUCC128, "012345678912345670", "B7 CD 21 37 4D 63 79 2C 42 58 66 23 C4"},
    {"UCC/EAN-128: empty argument", fncUCC128, "", "B7 CD 21 C4"},
    {"UCC/EAN-128: 00", fncUCC128, "00", "B7 CD CE 21 C4"},
    {"UCC/EAN-128: odd length", fncUCC128, "12345", ""},
    {"UCC/EAN-128: a pair of value 107 or more", fncUCC128, "12AB", ""},
    {"SSCC: 17 digits, check digit 5", fncUCC128SSCC, "01234567891234567", "B7 CD CE 21 37 4D 63 79 2C 42 58 6B 4B C4"},
    {"SSCC: dashes and blanks are passed over", fncUCC128SSCC, "0 1234567-891234-567",
     "B7 CD CE 21 37 4D 63 79 2C 42 58 6B 4B C4"},
    {"SSCC: an eighteenth digit is not read", fncUCC128SSCC, "012345678912345679",
     "B7 CD CE 21 37 4D 63 79 2C 42 58 6B 4B C4"},
    {"SSCC: nor anything after it", fncUCC128SSCC, "01234567891234567\xFF" "abc",
     "B7 CD CE 21 37 4D 63 79 2C 42 58 6B 4B C4"},
    {"SSCC: 16 digits", fncUCC128SSCC, "0123456789123456", ""},
    {"SSCC: 17 zeros", fncUCC128SSCC, "00000000000000000", "B7 CD CE CE CE CE CE CE CE CE CE CE 21 C4"},
    {"Ship-To: 5 digits", fncUCC128SSCCPost, "98101", "B7 CD 4A 29 71 21 3D C4"},
    {"Ship-To: ZIP+4 with a dash", fncUCC128SSCCPost, "98101-1234", "B7 CD 4A 29 71 21 2C 42 3E C4"},
    {"Ship-To: 11 digits", fncUCC128SSCCPost, "98101123456", "B7 CD 4A 29 71 21 2C 42 58 62 C4"},
    {"Ship-To: 6 digits", fncUCC128SSCCPost, "981011", ""},
    {"Ship-To: no digits", fncUCC128SSCCPost, "", ""},
    {"Ship-To: 28 characters holding 5 digits", fncUCC128SSCCPost, "98101" + std::string(23, ' '),
     "B7 CD 4A 29 71 21 3D C4"},
    {"Ship-To: 29 characters holding the same digits", fncUCC128SSCCPost, "98101" + std::string(24, ' '), ""},
};

TEST(GS1_128, WritesFontStrings) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.what);
        const auto out = CallEntry(r.entry, {r.input});
        EXPECT_EQ(out.status, 0);
        EXPECT_EQ(Hex(out.result), r.expectedHex);
        EXPECT_TRUE(out.guardsIntact);
    }
}

TEST(GS1_128, ShipToIsTheSymbolOfAI420AndTheDigits) {
    // Code set C needs an even count: the three digits of 420 with 5, 9 or 11 more make 8, 12 or
    // 14. A six-digit code would leave an odd 9.
    for (const char* zip : {"98101", "981011234", "98101123456", "00000", "99999999999"}) {
        SCOPED_TRACE(zip);
        EXPECT_EQ(Hex(CallEntry(fncUCC128SSCCPost, {zip}).result),
                  Hex(CallEntry(fncUCC128, {std::string("420") + zip}).result));
    }
}

TEST(GS1_128, LongArguments) {
    // 254 digits: 127 pairs and 4 more characters; 300 reach the encoder as 255, an odd count.
    EXPECT_EQ(CallEntry(fncUCC128, {std::string(254, '1')}).result.size(), 131u);
    EXPECT_EQ(CallEntry(fncUCC128, {std::string(300, '1')}).result, "");
    // Only the first 17 digits count, so this is a normal symbol and no refusal: start, FNC1, ten
    // pairs, check and stop make 14 characters.
    EXPECT_EQ(CallEntry(fncUCC128SSCC, {std::string(300, '1')}).result.size(), 14u);
}

TEST(GS1_128, NeedAnArgumentAndIgnoreASecond) {
    for (EntryPoint entry : {fncUCC128, fncUCC128SSCC, fncUCC128SSCCPost}) {
        const auto none = CallEntry(entry, {});
        EXPECT_EQ(none.status, 6);
        EXPECT_TRUE(none.bufferUntouched && none.slotUnchanged);
    }
    // The second argument is not taken as the four digits of a ZIP+4: the symbol is that of 98101
    // alone, without the pairs 12 and 34 (2C 42).
    EXPECT_EQ(Hex(CallEntry(fncUCC128SSCCPost, {"98101", "1234"}).result), "B7 CD 4A 29 71 21 3D C4");
}

TEST(EncodeSSCC, AbsentTextGivesTheEmptyString) {
    // The buffer starts as "x", so an empty string afterwards proves that the call wrote the
    // terminator.
    char result[kResultCapacity] = "x";
    EncodeSSCC(nullptr, result);
    EXPECT_EQ(std::string(result), "");
}

}  // namespace
