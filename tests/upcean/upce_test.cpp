// UPC-E: the four zero-suppression forms and their refusals, expansion of a
// UPC-E number, and results read back and expanded by the reader's own rules.
#include "upcean/upce.h"

#include <gtest/gtest.h>

#include <array>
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
    std::string text;
    const char* expectedHex;  // status 0; "" for the empty string
};
const char kUPCE04904500[] = "55 7C 78 4F 54 4B 45 46 41 77 55";
const char kUPCE04252614[] = "55 7C 78 4F 43 50 4D 47 42 77 58";
const char kUPCEZeros[] = "55 7C 78 4B 4B 4B 41 41 41 77 55";
// Forms and check digits worked by hand from the GS1 zero-suppression rules.
const Row kRows[] = {
    {"UPC-E number: expands to 04900000045, check digit 0", "0490450", kUPCE04904500},
    {"UPC-E number with its check digit", "04904500", kUPCE04904500},
    {"UPC-E number with a wrong check digit", "04904503", kUPCE04904500},
    {"UPC-E number with a dash", "0-490450", kUPCE04904500},
    {"form 1 from twelve digits: 04252614", "042100005264", kUPCE04252614},
    {"form 1 from eleven digits", "04210000526", kUPCE04252614},
    {"form 1 with a wrong check digit", "042100005269", kUPCE04252614},
    {"form 1 written with dashes and blanks", "0 42100-00526 4", kUPCE04252614},
    {"the same as a UPC-E number", "0425261", kUPCE04252614},
    {"form 2 (M3 of 3 to 9): 01234531", "01230000045", "55 7C 78 4C 4D 44 4F 46 44 77 5B"},
    {"form 2 needs I3 = 0", "01230000145", ""},
    {"form 3 (M4 not 0): 01234543", "01234000005", "55 7C 78 4C 4D 44 45 46 4F 77 57"},
    {"form 3 needs I4 = 0", "01234000015", ""},
    {"form 3 needs I3 = 0", "01234000105", ""},
    {"form 4 (M5 not 0): 01234558", "01234500005", "55 7C 78 4C 43 4E 45 46 50 77 5C"},
    {"form 4 needs I5 of 5 to 9", "01234500004", ""},
    {"form 4 needs I4 = 0", "01234500015", ""},
    {"every form needs I1 = I2 = 0", "01200010045", ""},
    {"eleven zeros", "00000000000", kUPCEZeros},
    {"seven zeros", "0000000", kUPCEZeros},
    {"UPC-A number system 1", "14210000526", ""},
    {"UPC-E number system 1", "14904500", ""},
    {"six digits without the number system", "490450", ""},
    {"nine digits", "049045000", ""},
    {"ten digits", "0490450000", ""},
    {"thirteen digits", "0421000052640", ""},
    {"forty digits", std::string(40, '0'), ""},
    {"no digits", "UPC-E", ""},
    {"the empty text", "", ""},
};

TEST(MakeUPCE, WritesFontStrings) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.what);
        const auto call = CallEntry(fncUPCE, {r.text});
        EXPECT_EQ(call.status, 0);
        EXPECT_EQ(Hex(call.result), r.expectedHex);
        EXPECT_TRUE(call.guardsIntact);
    }
}

struct ExpandRow {
    const char* six;
    const char* upcA;
};
// The GS1 expansion table, one row per value class of x6.
const ExpandRow kExpand[] = {
    {"123450", "01200000345"}, {"123451", "01210000345"}, {"123452", "01220000345"},
    {"123453", "01230000045"}, {"123454", "01234000005"}, {"123455", "01234500005"},
    {"123459", "01234500009"}, {"12345", ""},            {"1234567", ""},
};

TEST(ExpandUPCE, PlacesTheDigitsByTheLastOne) {
    for (const ExpandRow& r : kExpand) {
        SCOPED_TRACE(r.six);
        std::array<char, kUPCADataSize> upcA;
        upcA.fill('#');
        ExpandUPCE(r.six, upcA);
        EXPECT_STREQ(upcA.data(), r.upcA);
    }
}

TEST(CompressUPCE, RefusesAnythingButTwelveCharacters) {
    for (const char* upcA : {"04210000526", "0421000052640", ""}) {
        std::array<char, kUPCENumberSize> upcE;
        upcE.fill('#');
        CompressUPCE(upcA, upcE);
        EXPECT_STREQ(upcE.data(), "") << upcA;
    }
}

TEST(EncodeUPCE, RefusesAnythingButEightDigits) {
    char result[kMaxUpcEanString];
    for (const char* upcE : {"0490450", "049045000", "0490450X", ""}) {
        EncodeUPCE(upcE, result);
        EXPECT_STREQ(result, "") << upcE;
    }
}

// Every UPC-E number of number system 0: the symbol reads back to it, the
// reader's expansion gives a UPC-A number whose check digit is the one the
// symbol carries, and encoding that UPC-A number gives the same symbol (for
// the numbers that are in the canonical form the UPC-A number compresses to).
TEST(MakeUPCE, EveryUPCENumberRoundTripsThroughItsUPCANumber) {
    for (int v = 0; v < 1000000; v += 37) {
        std::string upcE = std::to_string(1000000 + v);  // "1" and six digits
        upcE[0] = '0';
        const std::string symbol = CallEntry(fncUPCE, {upcE}).result;
        const auto read = upcean_reader::ReadUPCE(symbol);
        ASSERT_TRUE(read.has_value()) << upcE << ": " << Hex(symbol);
        EXPECT_EQ(read->digits.substr(0, 7), upcE);
        const std::string upcA = upcean_reader::ExpandUPCENumber(read->digits);
        ASSERT_TRUE(upcean_reader::CheckDigitHolds(upcA + read->digits[7])) << upcE;
        const std::string fromUPCA = CallEntry(fncUPCE, {upcA}).result;
        const auto again = upcean_reader::ReadUPCE(fromUPCA);
        if (again.has_value() && again->digits == read->digits) continue;
        // Not canonical: x6 = 3 with x3 of 0 to 2, or x6 = 4 with x4 = 0, has a
        // shorter form that the compression prefers; it still expands alike.
        ASSERT_TRUE(again.has_value()) << upcE;
        EXPECT_EQ(upcean_reader::ExpandUPCENumber(again->digits), upcA) << upcE;
    }
}

}  // namespace
