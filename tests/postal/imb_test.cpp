// Intelligent Mail barcode: the bars of the standard's worked examples and of
// the extreme codes, the refusals, the skipped blanks and dashes, and the
// bounds of the texts read and of the result buffer written.
#include "postal/imb.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "host/host_interface.h"

namespace {

std::string Encode(const std::string& tracking, const std::string& routing) {
    std::array<char, kResultCapacity> buf{};
    EncodeIMb(tracking.c_str(), routing.c_str(), std::span<char>(buf));
    return buf.data();
}

struct Row {
    const char* what;
    std::string tracking;
    std::string routing;
    const char* expected;  // "" for the empty string
};

// The examples of the standard's appendix, one for each routing length, and
// the lowest and highest codes; each expectation also drawn by Zint 2.11
// (zint -b 85 -d TRACKING-ROUTING --dump, read bar by bar).
const Row kSymbols[] = {
    {"worked example, no routing code", "01234567094987654321", "",
     "ATTFATTDTTADTAATTDTDTATTDAFDDFADFDFTFFFFFTATFAAAATDFFTDAADFTFDTDT"},
    {"worked example, ZIP code", "01234567094987654321", "01234",
     "DTTAFADDTTFTDTFTFDTDDADADAFADFATDDFTAAAFDTTADFAAATDFDTDFADDDTDFFT"},
    {"worked example, ZIP+4 code", "01234567094987654321", "012345678",
     "ADFTTAFDTTTTFATTADTAAATFTFTATDAAAFDDADATATDTDTTDFDTDATADADTDFFTFA"},
    {"worked example, delivery point code", "01234567094987654321", "01234567891",
     "AADTFFDFTDADTAADAATFDTDDAAADDTDTTDAFADADDDTFFFDDTTTADFAAADFTDAADA"},
    {"lowest code: all zeros, no routing code (Zint)", "00000000000000000000", "",
     "ATDFAATFTAFTFATTTFDDAADATAAFTDFDADFDTDFAFDTAFFFTFDTDDTATATFTADTDA"},
    {"highest code: identifier 94, all nines, delivery point 99999999999 (Zint)", "94999999999999999999",
     "99999999999", "TDFAADDFAFDFFTADFATDAADDFDFTAFATFAFTTATDTFDDFAAFTTFADAAFTFTADFTTD"},
    {"blanks and dashes are skipped in both texts", "01 234 567-094-987654321", " 01234-5678 91",
     "AADTFFDFTDADTAADAATFDTDDAAADDTDTTDAFADADDDTFFFDDTTTADFAAADFTDAADA"},
    {"a routing code of blanks and dashes alone is no routing code", "01234567094987654321", " - ",
     "ATTFATTDTTADTAATTDTDTATTDAFDDFADFDFTFFFFFTATFAAAATDFFTDAADFTFDTDT"},
};

TEST(EncodeIMb, WritesTheBarsOfEachRoutingLength) {
    for (const Row& r : kSymbols) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(Encode(r.tracking, r.routing), r.expected);
    }
}

const Row kRefusals[] = {
    {"19 tracking digits", "0123456709498765432", "", ""},
    {"21 tracking digits", "012345670949876543210", "", ""},
    {"the empty tracking code", "", "01234", ""},
    {"second digit 5", "05234567094987654321", "", ""},
    {"second digit 9", "09234567094987654321", "01234", ""},
    {"routing code of 1 digit", "01234567094987654321", "0", ""},
    {"routing code of 4 digits", "01234567094987654321", "0123", ""},
    {"routing code of 6 digits", "01234567094987654321", "012345", ""},
    {"routing code of 8 digits", "01234567094987654321", "01234567", ""},
    {"routing code of 10 digits", "01234567094987654321", "0123456789", ""},
    {"routing code of 12 digits", "01234567094987654321", "012345678912", ""},
    {"a letter in the tracking code", "0123456709498765432A", "", ""},
    {"a letter in the routing code", "01234567094987654321", "0123A", ""},
    {"a letter beside 20 good digits", "01234567094987654321X", "", ""},
    {"a point in the routing code", "01234567094987654321", "01234.5678", ""},
    {"a tab is not a blank", "01234567094987654321", "01234\t", ""},
    {"a high code", "01234567094987654321", "\xE9" "01234", ""},
};

TEST(EncodeIMb, RefusesWhatItCannotEncode) {
    for (const Row& r : kRefusals) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(Encode(r.tracking, r.routing), "");
    }
}

// A text is read up to its NUL and no further than its 255th byte: the
// tracking code's last digits past that byte are not there.
TEST(EncodeIMb, ReadsAtMost255BytesOfEachText) {
    const std::string digits = "01234567094987654321";
    EXPECT_EQ(Encode(std::string(235, ' ') + digits, ""), kSymbols[0].expected);
    EXPECT_EQ(Encode(std::string(236, ' ') + digits, ""), "");
    // No NUL within the 255 bytes: the sanitizer sees any read past them.
    std::vector<char> tracking(235, ' ');
    tracking.insert(tracking.end(), digits.begin(), digits.end());
    std::vector<char> routing(255, '-');
    std::array<char, kResultCapacity> buf{};
    EncodeIMb(tracking.data(), routing.data(), std::span<char>(buf));
    EXPECT_STREQ(buf.data(), kSymbols[0].expected);
}

// 65 bars and the NUL need 66 bytes: one fewer gives the empty string, and
// nothing past the span is written.
TEST(EncodeIMb, NeverWritesPastTheResultBuffer) {
    for (const std::size_t size : {std::size_t{1}, std::size_t{2}, kIMbBarCount, kIMbBarCount + 1}) {
        SCOPED_TRACE(size);
        std::vector<char> buffer(size + 8, '\xA5');
        EncodeIMb("01234567094987654321", "01234567891", std::span<char>(buffer.data(), size));
        EXPECT_STREQ(buffer.data(), size > kIMbBarCount ? kSymbols[3].expected : "");
        for (std::size_t i = size; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], '\xA5') << i;
    }
}

}  // namespace
