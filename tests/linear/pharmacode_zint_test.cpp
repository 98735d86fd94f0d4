// Pharmacode against a peer, which no reader here decodes: numbers across
// the whole range, drawn glyph by glyph through the font's table and held
// module for module against Zint's symbol (both draw bars of 1 and 3 modules
// and spaces of 2); both must refuse the numbers just outside it. Native
// only: the Windows build has no Zint.
#include <gtest/gtest.h>

#include <string>

#include "linear/pharmacode.h"
#include "zint_linear.h"

using testing_support::EncodeToString;
using testing_support::FontModules;
using testing_support::WithoutQuietZones;
using testing_support::ZintModules;

namespace {

TEST(PharmacodeAgainstZint, NumbersHaveTheSameModules) {
    for (std::uint32_t n = kPharmacodeMin; n <= kPharmacodeMax; n += n < 3000 ? 1 : 41) {
        const std::string number = std::to_string(n);
        const auto drawn = FontModules(EncodeToString(EncodePharmacode, number), PharmacodeGlyphs);
        const auto peer = ZintModules(BARCODE_PHARMA, number);
        ASSERT_TRUE(drawn.has_value() && peer.has_value()) << n;
        ASSERT_EQ(WithoutQuietZones(*drawn), WithoutQuietZones(*peer)) << n;
    }
}

TEST(PharmacodeAgainstZint, BothRefuseNumbersOutsideTheRange) {
    for (const char* number : {"2", "131071", "1"}) {
        SCOPED_TRACE(number);
        EXPECT_FALSE(ZintModules(BARCODE_PHARMA, number).has_value());
        EXPECT_EQ(EncodeToString(EncodePharmacode, number), "");
    }
}

}  // namespace
