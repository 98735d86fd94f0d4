// MSI Plessey against a peer, which no reader here decodes: generated digits
// of every length under each check option, drawn glyph by glyph through the
// font's table and held element for element against Zint's symbol (option 2:
// none for no check digit, 1 modulo 10, 2 modulo 10 twice, 3 modulo 11, 4
// modulo 11 then 10). Native only: the Windows build has no Zint.
#include <gtest/gtest.h>

#include <string>

#include "lcg.h"
#include "linear/msi.h"
#include "zint_linear.h"

using testing_support::FontModules;
using testing_support::Lcg;
using testing_support::NarrowWide;
using testing_support::RandomDigits;
using testing_support::ZintModules;

namespace {

struct Check {
    MSICheck ours;
    int zint;
};
constexpr Check kChecks[] = {
    {MSICheck::None, 0}, {MSICheck::Mod10, 1}, {MSICheck::Mod1010, 2}, {MSICheck::Mod11, 3}, {MSICheck::Mod1110, 4},
};

TEST(MSIAgainstZint, GeneratedDigitsHaveTheSameElements) {
    Lcg rng{1010};
    int tens = 0;  // symbols whose modulo-11 check value is 10
    for (const Check& check : kChecks) {
        SCOPED_TRACE(check.zint);
        MSIOptions options;
        options.check = check.ours;
        for (int n = 0; n < 1500; ++n) {
            const std::string digits = RandomDigits(rng, 1 + static_cast<int>(rng.Next(kMSIMaxDigits)));
            std::array<char, kResultCapacity> buf{};
            EncodeMSI(digits.c_str(), options, std::span<char>(buf));
            const std::string ours = buf.data();
            tens += ours.size() == digits.size() + 4 && check.ours == MSICheck::Mod11;
            const auto drawn = FontModules(ours, MSIGlyphs);
            ASSERT_TRUE(drawn.has_value()) << digits;
            const auto peer = ZintModules(BARCODE_MSI_PLESSEY, digits, 0, check.zint);
            ASSERT_TRUE(peer.has_value()) << digits;
            ASSERT_EQ(NarrowWide(*drawn), NarrowWide(*peer)) << digits << " as " << ours;
        }
    }
    EXPECT_GT(tens, 50);  // the two-digit check is among them
}

TEST(MSIAgainstZint, BothRefuseTooManyDigitsAndOtherCharacters) {
    for (const std::string& digits : {std::string(66, '1'), std::string("12A4"), std::string("12-34")}) {
        SCOPED_TRACE(digits);
        EXPECT_FALSE(ZintModules(BARCODE_MSI_PLESSEY, digits).has_value());
        std::array<char, kResultCapacity> buf{};
        EncodeMSI(digits.c_str(), MSIOptions{}, std::span<char>(buf));
        EXPECT_STREQ(buf.data(), "");
    }
}

}  // namespace
