// The Planet code against a peer: Zint draws the symbol in two rows, the tall
// bars' upper parts and every bar, with a bar on every other module; our font
// string is turned into bars through the Planet digit patterns and held
// against those columns. Generated codes of both lengths; the two encoders
// must also refuse the same malformed codes. Native only: the Windows build
// has no Zint.
#include <gtest/gtest.h>
#include <zint.h>

#include <array>
#include <optional>
#include <string>

#include "host/host_interface.h"
#include "lcg.h"
#include "zint_bars.h"
#include "postal/planet.h"

using testing_support::Lcg;
using testing_support::RandomDigits;

namespace {

// Each digit's five bars, 1 tall and 0 short: Postnet's patterns (weights 7,
// 4, 2, 1, 0 on the tall bars, 0 as 7 + 4) with tall and short exchanged.
// clang-format off
constexpr std::array<const char*, 10> kPlanetDigitBars = {
    "00111", "11100", "11010", "11001", "10110", "10101", "10011", "01110", "01101", "01011",
};
// clang-format on

// Zint's bars, 1 tall and 0 short, or nothing when Zint refuses the code.
std::optional<std::string> ZintBars(const std::string& digits) {
    return testing_support::ZintTwoStateBars(BARCODE_PLANET, digits);
}

std::string OurFontString(const std::string& text) {
    std::array<char, kResultCapacity> buf{};
    EncodePlanet(text.c_str(), std::span<char>(buf));
    return buf.data();
}

// Our font string as the font draws it.
std::string BarsOf(const std::string& fontString) {
    std::string bars;
    for (const char c : fontString) {
        if (c == kPlanetFrameBar) {
            bars += '1';
        } else if (c >= '0' && c <= '9') {
            bars += kPlanetDigitBars[static_cast<std::size_t>(c - '0')];
        } else {
            bars += '?';
        }
    }
    return bars;
}

::testing::AssertionResult SameBarsAsZint(const std::string& digits) {
    const std::string ours = OurFontString(digits);
    const auto peer = ZintBars(digits);
    if (ours.empty() || !peer) {
        return ::testing::AssertionFailure() << "no symbol for " << digits << (peer ? " (ours)" : " (Zint's)");
    }
    if (BarsOf(ours) != *peer) {
        return ::testing::AssertionFailure() << digits << "\n ours " << BarsOf(ours) << "\n zint " << *peer;
    }
    return ::testing::AssertionSuccess();
}

TEST(PlanetAgainstZint, GeneratedCodesHaveTheSameBars) {
    Lcg rng{1911};
    for (int n = 0; n < 4000; ++n) {
        const int length = rng.Next(2) == 0 ? 11 : 13;
        std::string digits = RandomDigits(rng, length);
        if (rng.Next(16) == 0) digits = std::string(static_cast<std::size_t>(length), rng.Next(2) == 0 ? '0' : '9');
        ASSERT_TRUE(SameBarsAsZint(digits));
    }
}

// Zint draws Planet codes of any length up to 38 digits and warns of the
// unusual ones, so only the refusals both make are compared: a character
// other than a digit, more digits than Zint takes, and the empty text.
TEST(PlanetAgainstZint, BothRefuseTheSameMalformedCodes) {
    Lcg rng{38};
    for (int n = 0; n < 2000; ++n) {
        std::string digits = RandomDigits(rng, rng.Next(2) == 0 ? 11 : 13);
        const std::uint32_t shape = rng.Next(9);
        if (shape < 4) {
            digits[rng.Next(static_cast<std::uint32_t>(digits.size()))] = static_cast<char>('A' + rng.Next(26));
        } else if (shape < 8) {
            digits = RandomDigits(rng, 39 + static_cast<int>(rng.Next(20)));
        } else {
            digits.clear();
        }
        SCOPED_TRACE(digits);
        EXPECT_FALSE(ZintBars(digits).has_value());
        EXPECT_EQ(OurFontString(digits), "");
    }
}

}  // namespace
