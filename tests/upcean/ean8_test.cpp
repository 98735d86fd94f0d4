// EAN-8 through its entry point, and results read back to their digits.
#include "upcean/ean8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "u25brivel/exports.h"
#include "host_call.h"
#include "upcean/upcean_font.h"
#include "upcean_reader.h"

using testing_support::CallEntry;
using testing_support::Hex;

namespace {

struct Row {
    const char* what;
    std::vector<std::string> params;
    const char* expectedHex;  // status 0; "" for the empty string
};
const char kEAN96385074[] = "78 4A 47 44 49 79 35 30 37 34 7A";
const Row kRows[] = {
    {"seven digits, check digit 4 (GS1 example)", {"9638507"}, kEAN96385074},
    {"a correct eighth digit is replaced", {"96385074"}, kEAN96385074},
    {"a wrong eighth digit is replaced", {"96385070"}, kEAN96385074},
    {"an eighth character is dropped unread", {"9638507X"}, kEAN96385074},
    {"a second argument is never read", {"9638507", "12"}, kEAN96385074},
    {"computed and supplied check digit agree", {"55123457"}, "78 46 46 42 43 79 33 34 35 37 7A"},
    {"seven zeros", {"0000000"}, "78 41 41 41 41 79 30 30 30 30 7A"},
    {"six digits", {"963850"}, ""},
    {"nine digits", {"963850741"}, ""},
    {"a dash among the first seven", {"96-38507"}, ""},
    {"a blank among the first seven", {"963 507"}, ""},
    {"the empty text", {""}, ""},
};

TEST(MakeEAN8, WritesFontStrings) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.what);
        // A refused text still returns status 0, so only the empty result tells it from an encoded
        // one.
        const auto call = CallEntry(fncEAN8, r.params);
        EXPECT_EQ(call.status, 0);
        EXPECT_EQ(Hex(call.result), r.expectedHex);
        EXPECT_TRUE(call.guardsIntact);
    }
}

TEST(MakeEAN8, ResultsReadBackToTheirDigitsWithValidCheckDigits) {
    // 7919 ends in 9, so the last data digit changes at each step.
    for (unsigned n = 0; n < 10000000; n += 7919) {
        // Adding 10000000 and dropping the leading 1 keeps the zeros in front: 7919 becomes
        // "0007919".
        const std::string data = std::to_string(10000000 + n).substr(1);
        const auto read = upcean_reader::ReadEAN8(CallEntry(fncEAN8, {data}).result);
        // Must be an ASSERT, as the lines below dereference read.
        ASSERT_TRUE(read.has_value()) << data;
        EXPECT_EQ(read->digits.substr(0, 7), data);
        EXPECT_TRUE(upcean_reader::CheckDigitHolds(read->digits)) << read->digits;
    }
}

// Unlike the entry point, which completes "9638507", EncodeEAN8 needs the check digit already in
// place.
TEST(EncodeEAN8, RefusesAnythingButEightDigits) {
    // Left uninitialised: a refusal has to write the terminator itself.
    char result[kMaxUpcEanString];
    for (const char* digits : {"9638507", "963850741", "9638507X", ""}) {
        SCOPED_TRACE(digits);
        EncodeEAN8(digits, result);
        EXPECT_STREQ(result, "");
    }
}

}  // namespace
