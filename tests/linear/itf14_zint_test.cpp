// ITF-14 against a peer: generated GTINs, drawn glyph by glyph through the
// font's table and held element for element against Zint's symbol, which
// takes the 13 digits without the check digit. Native only: the Windows
// build has no Zint.
#include <gtest/gtest.h>

#include <string>

#include "lcg.h"
#include "linear/itf14.h"
#include "zint_linear.h"

using testing_support::EncodeToString;
using testing_support::FontModules;
using testing_support::Lcg;
using testing_support::NarrowWide;
using testing_support::RandomDigits;
using testing_support::ZintModules;

namespace {

TEST(ITF14AgainstZint, GeneratedDigitsHaveTheSameElements) {
    Lcg rng{14};
    for (int n = 0; n < 3000; ++n) {
        // The lowest and the highest, then random ones, with and without a 14th digit.
        const std::string digits = n < 2 ? std::string(13, "09"[n]) : RandomDigits(rng, 13);
        const std::string ours = EncodeToString(EncodeITF14, n % 2 == 0 ? digits : digits + "0");
        const auto drawn = FontModules(ours, ITF14Glyphs);
        ASSERT_TRUE(drawn.has_value() && !drawn->empty()) << digits;
        const auto peer = ZintModules(BARCODE_ITF14, digits);
        ASSERT_TRUE(peer.has_value()) << digits;
        ASSERT_EQ(NarrowWide(*drawn), NarrowWide(*peer)) << digits;
    }
}

}  // namespace
