// Code 128 in fixed code sets A, B and C, through their entry points.
#include "code128/code128_fixed.h"

#include <gtest/gtest.h>

#include <string>

#include "u25brivel/exports.h"
#include "host_call.h"

using testing_support::CallEntry;
using testing_support::Hex;

namespace {

// Drives the three fixed-set encoders with a table of worked texts and compares the font bytes
// they return as hex. The tests after the table cover what a row cannot show: the cut of a long
// argument at 255 characters, a missing or surplus argument, and the length handed directly to
// EncodeCode128C. A text that cannot be encoded is no error to the caller: the status stays 0 and
// the string is empty.
struct Row {
    const char* what;
    EntryPoint entry;
    // A literal such as "\xBF" "A" is split in two because a hex escape takes as many hex digits
    // as follow it, and A is one.
    std::string input;
    // Start, data, check and stop characters. TEST in set A has the values 52, 37, 51, 52, so 103
    // + 52 + 2*37 + 3*51 + 4*52 = 590, and 590 mod 103 = 75, drawn as 0x6B.
    const char* expectedHex;
};
// Worked examples of the values, check rule and font map; "" is the empty string.
const Row kRows[] = {
    {"A: upper case", fncC128A, "TEST", "B5 54 45 53 54 6B C4"},
    {"B: mixed text", fncC128B, "Test123", "B6 54 65 73 74 31 32 33 68 C4"},
    {"C: three pairs", fncC128C, "098102", "B7 29 71 22 6C C4"},
    {"A: empty text, check = start mod 103", fncC128A, "", "B5 CE C4"},
    {"B: empty text", fncC128B, "", "B6 21 C4"},
    {"C: empty text", fncC128C, "", "B7 22 C4"},
    {"C: odd length is refused", fncC128C, "12345", ""},
    {"A: lower case becomes the values of control characters 1 to 3", fncC128A, "abc", "B5 61 62 63 79 C4"},
    {"B: control character 0x01 becomes value 65 (read as a)", fncC128B, "\x01", "B6 61 62 C4"},
    {"A: 0xE9 is value 41, like I", fncC128A, "\xE9", "B5 49 49 C4"},
    {"B: 0xE9 is value 41, like I", fncC128B, "\xE9", "B6 49 4A C4"},
    {"B: DEL is value 95", fncC128B, "\x7F", "B6 C6 C7 C4"},
    {"B: 0x80 has no font character: refused", fncC128B, "A\x80", ""},
    {"A: 0xBF has no font character: refused", fncC128A, "\xBF" "A", ""},
    {"B: 0xC0 is value 0 again", fncC128B, "\xC0", "B6 CE 21 C4"},
    {"C: 9 and colon give 100, the CodeB character", fncC128C, "9:", "B7 CB CD C4"},
    {"C: a pair of value 107 or more is refused", fncC128C, "12A0", ""},
    {"C: 00 is value 0, font character 0xCE", fncC128C, "00", "B7 CE 22 C4"},
};

TEST(FixedCodeSets, WriteFontStrings) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.what);
        const auto out = CallEntry(r.entry, {r.input});
        EXPECT_EQ(out.status, 0);
        EXPECT_EQ(Hex(out.result), r.expectedHex);
        EXPECT_TRUE(out.guardsIntact);
    }
}

TEST(FixedCodeSets, EncodeTheFirst255CharactersOfALongArgument) {
    const std::string longText(300, '1');
    for (EntryPoint entry : {fncC128A, fncC128B}) {
        const auto out = CallEntry(entry, {longText});
        // 255 data characters plus start, check and stop.
        ASSERT_EQ(out.result.size(), 258u);
        EXPECT_EQ(out.result.substr(1, 255), std::string(255, '\x31'));
        EXPECT_EQ(out.result.back(), '\xC4');
    }
    // 255 characters reach code set C, an odd count.
    EXPECT_EQ(CallEntry(fncC128C, {longText}).result, "");
    // 254 digits make 127 pairs, and with start, check and stop 130 characters.
    EXPECT_EQ(CallEntry(fncC128C, {std::string(254, '1')}).result.size(), 130u);
}

TEST(FixedCodeSets, NeedAnArgumentAndIgnoreASecond) {
    for (EntryPoint entry : {fncC128A, fncC128B, fncC128C}) {
        const auto none = CallEntry(entry, {});
        // Unlike a refused text, a missing argument changes the status and leaves the buffer and
        // slot as they were.
        EXPECT_EQ(none.status, 6);
        EXPECT_TRUE(none.bufferUntouched && none.slotUnchanged);
        EXPECT_EQ(CallEntry(entry, {"12", "3"}).result, CallEntry(entry, {"12"}).result);
    }
}

TEST(EncodeCode128C, ReadsExactlyTheGivenLength) {
    char result[kResultCapacity];
    // Only 12 may be read: value 12 is 0x2C, and the check is (105 + 12) mod 103 = 14, drawn as
    // 0x2E.
    EncodeCode128C(result, 2, "1234");
    EXPECT_EQ(Hex(result), "B7 2C 2E C4");
}

}  // namespace
