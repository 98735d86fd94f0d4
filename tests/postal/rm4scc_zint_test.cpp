// RM4SCC and KIX against a peer: Zint draws each symbol in three rows
// (ascenders, trackers, descenders) with a bar on every other module, so each
// of our bars is held against its column there. Generated texts of every
// length up to the longest, in capitals, digits and some lower case; the two
// encoders must also refuse the same malformed texts. Native only: the
// Windows build has no Zint.
#include <gtest/gtest.h>
#include <zint.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "host/host_interface.h"
#include "lcg.h"
#include "zint_bars.h"
#include "postal/rm4scc.h"

using testing_support::Lcg;

namespace {

using Encoder = void (*)(const char*, std::span<char>);

struct Symbology {
    const char* name;
    int zintSymbology;
    Encoder encode;
    std::size_t maxCharacters;
};
const Symbology kRM4SCC = {"RM4SCC", BARCODE_RM4SCC, EncodeRM4SCC, kRM4SCCMaxCharacters};
const Symbology kKIX = {"KIX", BARCODE_KIX, EncodeKIX, kKIXMaxCharacters};

// Zint's bars as our characters, or nothing when Zint refuses the text.
std::optional<std::string> ZintBars(const Symbology& s, const std::string& text) {
    return testing_support::ZintFourStateBars(s.zintSymbology, text);
}

std::string OurBars(const Symbology& s, const std::string& text) {
    std::array<char, kResultCapacity> buf{};
    s.encode(text.c_str(), std::span<char>(buf));
    return buf.data();
}

::testing::AssertionResult SameBarsAsZint(const Symbology& s, const std::string& text) {
    const std::string ours = OurBars(s, text);
    const auto peer = ZintBars(s, text);
    if (ours.empty() || !peer) {
        return ::testing::AssertionFailure()
               << s.name << ": no symbol for " << text << (peer ? " (ours)" : " (Zint's)");
    }
    if (ours != *peer) {
        return ::testing::AssertionFailure() << s.name << " " << text << "\n ours " << ours << "\n zint " << *peer;
    }
    return ::testing::AssertionSuccess();
}

constexpr std::string_view kCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// count characters of the 36, one in eight of the letters in lower case.
std::string GeneratedText(Lcg& rng, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        char c = kCharacters[rng.Next(static_cast<std::uint32_t>(kCharacters.size()))];
        if (c >= 'A' && rng.Next(8) == 0) c = static_cast<char>(c - 'A' + 'a');
        text += c;
    }
    return text;
}

// Lengths from 1 to the longest, the short postcode lengths more often.
void CompareGeneratedTexts(const Symbology& s, std::uint32_t seed) {
    Lcg rng{seed};
    for (int n = 0; n < 3000; ++n) {
        const std::size_t length = 1 + rng.Next(rng.Next(2) == 0 ? 12 : static_cast<std::uint32_t>(s.maxCharacters));
        ASSERT_TRUE(SameBarsAsZint(s, GeneratedText(rng, length)));
    }
}

TEST(RM4SCCAgainstZint, GeneratedTextsHaveTheSameBars) { CompareGeneratedTexts(kRM4SCC, 4); }

TEST(KIXAgainstZint, GeneratedTextsHaveTheSameBars) { CompareGeneratedTexts(kKIX, 90); }

// Each refused shape alone: a character outside the 36 (printable or not) in
// an otherwise good text, a text longer than the longest, the empty text.
void CompareRefusals(const Symbology& s, std::uint32_t seed) {
    constexpr std::string_view kOthers = " -./:@[`{~!#&*+,\t\x7F\xA3\xC9\xFF";
    Lcg rng{seed};
    for (int n = 0; n < 2000; ++n) {
        std::string text = GeneratedText(rng, 1 + rng.Next(static_cast<std::uint32_t>(s.maxCharacters)));
        const std::uint32_t shape = rng.Next(9);
        if (shape < 5) {
            text[rng.Next(static_cast<std::uint32_t>(text.size()))] =
                kOthers[rng.Next(static_cast<std::uint32_t>(kOthers.size()))];
        } else if (shape < 8) {
            text = GeneratedText(rng, s.maxCharacters + 1 + rng.Next(20));
        } else {
            text.clear();
        }
        SCOPED_TRACE(std::string(s.name) + " " + text);
        EXPECT_FALSE(ZintBars(s, text).has_value());
        EXPECT_EQ(OurBars(s, text), "");
    }
}

TEST(RM4SCCAgainstZint, BothRefuseTheSameMalformedTexts) { CompareRefusals(kRM4SCC, 51); }

TEST(KIXAgainstZint, BothRefuseTheSameMalformedTexts) { CompareRefusals(kKIX, 19); }

}  // namespace
