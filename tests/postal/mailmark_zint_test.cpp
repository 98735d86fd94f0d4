// Mailmark against a peer: Zint draws the barcode in three rows (ascenders,
// trackers, descenders) with a bar on every other module, so each of our bars
// is held against its column there. Generated texts of both barcodes reach
// every format, class and destination format, the ends of each field's range,
// lower case and dropped trailing blanks; the two encoders must also refuse
// the same malformed texts. Native only: the Windows build has no Zint.
#include <gtest/gtest.h>
#include <zint.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "host/host_interface.h"
#include "lcg.h"
#include "zint_bars.h"
#include "postal/mailmark.h"

using testing_support::Lcg;
using testing_support::RandomDigits;

namespace {

// Zint's bars as our characters, or nothing when Zint refuses the text.
std::optional<std::string> ZintBars(const std::string& text) {
    return testing_support::ZintFourStateBars(BARCODE_MAILMARK, text);
}

std::string OurBars(const std::string& text) {
    std::array<char, kResultCapacity> buf{};
    EncodeMailmark(text.c_str(), std::span<char>(buf));
    return buf.data();
}

::testing::AssertionResult SameBarsAsZint(const std::string& text) {
    const std::string ours = OurBars(text);
    const auto peer = ZintBars(text);
    if (ours.empty() || !peer) {
        const char* refused = !peer ? (ours.empty() ? "both" : "Zint") : "ours";
        return ::testing::AssertionFailure() << "no barcode for '" << text << "' (refused by " << refused << ")";
    }
    if (ours != *peer) {
        return ::testing::AssertionFailure() << "'" << text << "'\n ours " << ours << "\n zint " << *peer;
    }
    return ::testing::AssertionSuccess();
}

constexpr std::string_view kClasses = "0123456789ABCDE";
constexpr std::string_view kCapitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kInwardLetters = "ABDEFGHJLNPQRSTUWXYZ";
constexpr std::string_view kDigits = "0123456789";

// The destination formats (F any capital, L an inward code letter, N a digit,
// S a blank), in the order of their values.
constexpr std::array<std::string_view, 6> kDestinationFormats = {
    "FNFNLLNLS", "FFNNLLNLS", "FFNNNLLNL", "FFNFNLLNL", "FNNLLNLSS", "FNNNLLNLS",
};

std::string_view PlaceCharacters(char place) {
    switch (place) {
        case 'F': return kCapitals;
        case 'L': return kInwardLetters;
        case 'N': return kDigits;
        default: return " ";
    }
}

// Each place's first or last character now and then: the ends of the format's range.
char PlaceCharacter(Lcg& rng, std::string_view from, std::uint32_t ends) {
    switch (ends) {
        case 1: return from.front();
        case 2: return from.back();
        default: return from[rng.Next(static_cast<std::uint32_t>(from.size()))];
    }
}

bool FitsADestinationFormat(std::string_view d) {
    if (d == "XY11     ") return true;
    for (const std::string_view format : kDestinationFormats) {
        bool fits = true;
        for (std::size_t i = 0; i < format.size(); ++i) {
            fits = fits && PlaceCharacters(format[i]).find(d[i]) != std::string_view::npos;
        }
        if (fits) return true;
    }
    return false;
}

std::string GeneratedDestination(Lcg& rng) {
    const std::uint32_t format = rng.Next(kDestinationFormats.size() + 1);
    if (format == kDestinationFormats.size()) return "XY11     ";
    const std::uint32_t ends = rng.Next(8);
    std::string d;
    for (const char place : kDestinationFormats[format]) d += PlaceCharacter(rng, PlaceCharacters(place), ends);
    return d;
}

// Mostly random digits, sometimes all zeros or all nines.
std::string GeneratedDigits(Lcg& rng, std::size_t count) {
    switch (rng.Next(8)) {
        case 0: return std::string(count, '0');
        case 1: return std::string(count, '9');
        default: return RandomDigits(rng, static_cast<int>(count));
    }
}

// A valid text of barcode C or L, in capitals and without dropped blanks.
std::string GeneratedText(Lcg& rng, bool barcodeL) {
    std::string t;
    t += static_cast<char>('0' + rng.Next(5));
    t += '1';
    t += kClasses[rng.Next(static_cast<std::uint32_t>(kClasses.size()))];
    t += GeneratedDigits(rng, barcodeL ? 6 : 2);
    t += GeneratedDigits(rng, 8);
    return t + GeneratedDestination(rng);
}

TEST(MailmarkAgainstZint, GeneratedTextsHaveTheSameBars) {
    Lcg rng{1121};
    for (int n = 0; n < 6000; ++n) {
        const bool barcodeL = rng.Next(2) == 0;
        std::string text = GeneratedText(rng, barcodeL);
        switch (rng.Next(6)) {
            case 0:  // lower case
                for (char& c : text) {
                    if (c >= 'A' && c <= 'Z' && rng.Next(2) == 0) c = static_cast<char>(c - 'A' + 'a');
                }
                break;
            case 1:  // trailing blanks dropped, as a report field may, while the length still tells C from L
                while (text.back() == ' ' && text.size() > (barcodeL ? kMailmarkCCharacters + 1 : 0)) text.pop_back();
                break;
            default: break;
        }
        ASSERT_TRUE(SameBarsAsZint(text));
    }
}

// One refused shape on an otherwise valid text. Version IDs 2 to 4 are left
// out: Zint draws them, Royal Mail's rules know only version 1.
std::string Malformed(Lcg& rng, std::string t, bool barcodeL) {
    const std::size_t supplyChain = barcodeL ? 6 : 2;
    const std::size_t destination = t.size() - 9;
    constexpr std::string_view kOthers = "!-./:@[`{\t\x7F\xA3\xE9";
    const auto any = [&rng](std::string_view from) { return from[rng.Next(static_cast<std::uint32_t>(from.size()))]; };
    switch (rng.Next(10)) {
        case 0: t[0] = any("56789AZ "); break;
        case 1: t[1] = any("056789AZ "); break;
        case 2: t[2] = any("FGXZ -"); break;
        case 3: t[3 + rng.Next(static_cast<std::uint32_t>(supplyChain))] = any("AZ -"); break;
        case 4: t[3 + supplyChain + rng.Next(8)] = any("AZ -"); break;
        case 5: {  // destination characters changed until it fits no format
            std::string d = t.substr(destination);
            while (FitsADestinationFormat(d)) d[rng.Next(9)] = any("019AZCIKMOV ");
            t.replace(destination, 9, d);
            break;
        }
        case 6: t.replace(destination, 9, "         "); break;
        case 7: t.insert(t.begin() + static_cast<std::ptrdiff_t>(rng.Next(static_cast<std::uint32_t>(t.size()))),
                         any("0A ")); break;
        case 8: t[rng.Next(static_cast<std::uint32_t>(t.size()))] = any(kOthers); break;
        default: t += t; break;  // too long for either barcode
    }
    return t;
}

TEST(MailmarkAgainstZint, BothRefuseTheSameMalformedTexts) {
    Lcg rng{4121};
    for (int n = 0; n < 3000; ++n) {
        const bool barcodeL = rng.Next(2) == 0;
        const std::string good = GeneratedText(rng, barcodeL);
        const std::string text = Malformed(rng, good, barcodeL);
        if (text == good) continue;
        SCOPED_TRACE("'" + text + "'");
        EXPECT_FALSE(ZintBars(text).has_value());
        EXPECT_EQ(OurBars(text), "");
    }
}

}  // namespace
