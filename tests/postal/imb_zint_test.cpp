// The Intelligent Mail barcode against a peer: Zint draws the symbol in three
// rows (ascenders, trackers, descenders) with a bar on every other module, so
// each of our 65 bars is held against its column there. Generated codes reach
// every routing length and every codeword range; the two encoders must also
// refuse the same malformed codes. Native only: the Windows build has no Zint.
#include <gtest/gtest.h>
#include <zint.h>

#include <array>
#include <optional>
#include <string>

#include "host/host_interface.h"
#include "lcg.h"
#include "zint_bars.h"
#include "postal/imb.h"

using testing_support::Lcg;
using testing_support::RandomDigits;

namespace {

// Zint's bars as our characters, or nothing when Zint refuses the code.
std::optional<std::string> ZintBars(const std::string& tracking, const std::string& routing) {
    const std::string data = routing.empty() ? tracking : tracking + "-" + routing;
    auto bars = testing_support::ZintFourStateBars(BARCODE_USPS_IMAIL, data);
    if (bars && bars->size() != kIMbBarCount) bars.reset();
    return bars;
}

std::string OurBars(const std::string& tracking, const std::string& routing) {
    std::array<char, kResultCapacity> buf{};
    EncodeIMb(tracking.c_str(), routing.c_str(), std::span<char>(buf));
    return buf.data();
}

::testing::AssertionResult SameBarsAsZint(const std::string& tracking, const std::string& routing) {
    const std::string ours = OurBars(tracking, routing);
    const auto peer = ZintBars(tracking, routing);
    if (ours.empty() || !peer) {
        return ::testing::AssertionFailure()
               << "no symbol for " << tracking << "-" << routing << (peer ? " (ours)" : " (Zint's)");
    }
    if (ours != *peer) {
        return ::testing::AssertionFailure() << tracking << "-" << routing << "\n ours " << ours << "\n zint " << *peer;
    }
    return ::testing::AssertionSuccess();
}

// A barcode identifier of 00 to 94 and 18 more digits.
std::string GeneratedTracking(Lcg& rng) {
    std::string t = RandomDigits(rng, 1);
    t += static_cast<char>('0' + rng.Next(5));
    return t + RandomDigits(rng, 18);
}

// Mostly random digits, sometimes all zeros or all nines, which meet the ends
// of each routing length's range and the largest codeword A.
std::string GeneratedDigits(Lcg& rng, int count) {
    switch (rng.Next(8)) {
        case 0: return std::string(static_cast<std::size_t>(count), '0');
        case 1: return std::string(static_cast<std::size_t>(count), '9');
        default: return RandomDigits(rng, count);
    }
}

TEST(IMbAgainstZint, GeneratedCodesHaveTheSameBars) {
    constexpr std::array<int, 4> kRoutingLengths = {0, 5, 9, 11};
    Lcg rng{2024};
    for (int n = 0; n < 20000; ++n) {
        std::string tracking = GeneratedTracking(rng);
        if (rng.Next(8) == 0) tracking = tracking.substr(0, 2) + GeneratedDigits(rng, 18);
        const std::string routing = GeneratedDigits(rng, kRoutingLengths[rng.Next(4)]);
        ASSERT_TRUE(SameBarsAsZint(tracking, routing));
    }
}

// Each refused shape alone, on otherwise valid generated codes.
TEST(IMbAgainstZint, BothRefuseTheSameMalformedCodes) {
    Lcg rng{77};
    for (int n = 0; n < 2000; ++n) {
        std::string tracking = GeneratedTracking(rng);
        std::string routing = RandomDigits(rng, 5);
        switch (rng.Next(4)) {
            case 0: tracking = RandomDigits(rng, static_cast<int>(rng.Next(2) == 0 ? 19 : 21)); break;
            case 1: tracking[1] = static_cast<char>('5' + rng.Next(5)); break;
            case 2: {
                constexpr std::array<int, 8> kBadLengths = {1, 2, 3, 4, 6, 7, 8, 10};
                routing = RandomDigits(rng, rng.Next(9) == 0 ? 12 : kBadLengths[rng.Next(8)]);
                break;
            }
            default: tracking[rng.Next(20)] = static_cast<char>('A' + rng.Next(26)); break;
        }
        SCOPED_TRACE(tracking + "-" + routing);
        EXPECT_FALSE(ZintBars(tracking, routing).has_value());
        EXPECT_EQ(OurBars(tracking, routing), "");
    }
}

}  // namespace
