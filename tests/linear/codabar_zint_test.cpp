// Codabar against a peer: generated data of every length, every start and
// stop letter, with and without the check character, drawn glyph by glyph
// through the font's table and held element for element against Zint's
// symbol; both must also refuse the same malformed data. Zint takes the data
// with its start and stop letters and adds the check character with option 2
// set to 1. Native only: the Windows build has no Zint.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "lcg.h"
#include "linear/codabar.h"
#include "zint_linear.h"

using testing_support::FontModules;
using testing_support::Lcg;
using testing_support::NarrowWide;
using testing_support::ZintModules;

namespace {

constexpr std::string_view kData = "0123456789-$:/.+";
constexpr std::string_view kStartStop = "ABCDabcd";

std::string Ours(const std::string& data, bool check) {
    CodabarOptions options;
    options.check = check;
    std::array<char, kResultCapacity> buf{};
    EncodeCodabar(data.c_str(), options, std::span<char>(buf));
    return buf.data();
}

char Pick(Lcg& rng, std::string_view set) { return set[rng.Next(static_cast<std::uint32_t>(set.size()))]; }

TEST(CodabarAgainstZint, GeneratedDataHasTheSameElements) {
    Lcg rng{93};
    for (int n = 0; n < 3000; ++n) {
        const auto length = 1 + rng.Next(static_cast<std::uint32_t>(kCodabarMaxCharacters - 2));
        std::string data;
        for (std::uint32_t i = 0; i < length; ++i) data += Pick(rng, kData);
        const bool own = rng.Next(3) != 0;
        const std::string withStartStop = own ? Pick(rng, kStartStop) + data + Pick(rng, kStartStop) : "A" + data + "B";
        const bool check = rng.Next(2) == 0;
        const std::string ours = Ours(own ? withStartStop : data, check);
        ASSERT_FALSE(ours.empty()) << withStartStop;
        const auto drawn = FontModules(ours, CodabarGlyphs);
        ASSERT_TRUE(drawn.has_value()) << ours;
        const auto peer = ZintModules(BARCODE_CODABAR, withStartStop, 0, check ? 1 : 0);
        ASSERT_TRUE(peer.has_value()) << withStartStop;
        ASSERT_EQ(NarrowWide(*drawn), NarrowWide(*peer)) << withStartStop << (check ? " with check" : "");
    }
}

// A letter inside the data, a character outside the set, or no data between
// start and stop.
TEST(CodabarAgainstZint, BothRefuseTheSameMalformedData) {
    Lcg rng{16};
    for (int n = 0; n < 500; ++n) {
        std::string data = "A";
        for (std::uint32_t i = 0, length = 2 + rng.Next(20); i < length; ++i) data += Pick(rng, kData);
        data += "B";
        switch (rng.Next(3)) {
            case 0: data[1 + rng.Next(static_cast<std::uint32_t>(data.size() - 2))] = Pick(rng, "ABCD"); break;
            case 1: data[1 + rng.Next(static_cast<std::uint32_t>(data.size() - 2))] = Pick(rng, "EFZ ,!*%#"); break;
            default: data = data.substr(0, 1) + data.back(); break;
        }
        SCOPED_TRACE(data);
        EXPECT_FALSE(ZintModules(BARCODE_CODABAR, data).has_value());
        EXPECT_EQ(Ours(data, false), "");
    }
}

}  // namespace
