// Australia Post customer barcodes against a peer: Zint draws the symbol in
// three rows (ascenders, trackers, descenders) with a bar on every other
// module, so each of our bars is held against its column there. Generated
// data reaches every form and both customer information tables at the
// lengths Zint takes (5 or 10 C characters, 8 or 15 digits); the two encoders
// must also refuse the same malformed data. Native only: the Windows build
// has no Zint.
#include <gtest/gtest.h>
#include <zint.h>

#include <array>
#include <optional>
#include <string>

#include "host/host_interface.h"
#include "lcg.h"
#include "zint_bars.h"
#include "postal/auspost.h"

using testing_support::Lcg;
using testing_support::RandomDigits;

namespace {

// The C table's 64 characters.
constexpr std::string_view kCCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 #";

struct Form {
    const char* name;
    int symbology;
    const char* options;
    int infoLength;
    bool infoIsC;
    std::size_t bars;
};

const Form kForms[] = {
    {"Standard Customer", BARCODE_AUSPOST, "", 0, false, kAusPostShortBarCount},
    {"Customer 2, N", BARCODE_AUSPOST, "N", 8, false, kAusPostCustomer2BarCount},
    {"Customer 2, C", BARCODE_AUSPOST, "C", 5, true, kAusPostCustomer2BarCount},
    {"Customer 3, N", BARCODE_AUSPOST, "", 15, false, kAusPostCustomer3BarCount},
    {"Customer 3, C", BARCODE_AUSPOST, "C", 10, true, kAusPostCustomer3BarCount},
    {"Reply Paid", BARCODE_AUSREPLY, "REPLY", 0, false, kAusPostShortBarCount},
    {"Routing", BARCODE_AUSROUTE, "ROUTING", 0, false, kAusPostShortBarCount},
    {"Redirection", BARCODE_AUSREDIRECT, "REDIRECT", 0, false, kAusPostShortBarCount},
};

// Zint's bars as our characters, or nothing when Zint refuses the data.
std::optional<std::string> ZintBars(int symbology, const std::string& data) {
    return testing_support::ZintFourStateBars(symbology, data);
}

std::string OurBars(const std::string& data, const char* optionsText) {
    AusPostOptions options;
    EXPECT_EQ(ParseAusPostOptions(optionsText, options), AusPostOptionError::None);
    std::array<char, kResultCapacity> buf{};
    EncodeAusPost(data.c_str(), options, std::span<char>(buf));
    return buf.data();
}

std::string RandomC(Lcg& rng, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += kCCharacters[rng.Next(static_cast<std::uint32_t>(kCCharacters.size()))];
    return s;
}

// A DPID and customer information that fill the form, mostly random, now and
// then all zeros or all nines (the lowest and highest symbols of the N table).
std::string GeneratedData(Lcg& rng, const Form& form) {
    const int length = 8 + form.infoLength;
    switch (rng.Next(10)) {
        case 0: return std::string(static_cast<std::size_t>(length), '0');
        case 1: return std::string(static_cast<std::size_t>(length), '9');
        default: return RandomDigits(rng, 8) + (form.infoIsC ? RandomC(rng, form.infoLength)
                                                              : RandomDigits(rng, form.infoLength));
    }
}

TEST(AusPostAgainstZint, GeneratedDataHasTheSameBars) {
    Lcg rng{61};
    for (const Form& form : kForms) {
        SCOPED_TRACE(form.name);
        for (int n = 0; n < 1500; ++n) {
            const std::string data = GeneratedData(rng, form);
            const std::string ours = OurBars(data, form.options);
            const auto peer = ZintBars(form.symbology, data);
            ASSERT_TRUE(peer.has_value()) << data;
            ASSERT_EQ(ours.size(), form.bars) << data;
            ASSERT_EQ(ours, *peer) << data;
        }
    }
}

constexpr std::string_view kOutsideC = "!\"$%&'()*+-./:;<=>?@[\\]^_`{|}~\t\x80\xE9";

char Pick(Lcg& rng, std::string_view set) { return set[rng.Next(static_cast<std::uint32_t>(set.size()))]; }

// One flaw that both must refuse, in otherwise valid data of the form: a
// letter or a character outside the C table in the DPID; customer
// information one character longer than barcode 3 holds, one digit too few for the Standard
// Customer barcode, customer information after a Reply Paid, Routing or
// Redirection DPID; a character the customer information's table lacks.
// Shorter customer information and shorter DPIDs for the 37-bar forms are
// left out: Zint refuses the first and pads the second with zeros.
std::string Malformed(Lcg& rng, const Form& form, std::string data) {
    const auto infoAt = [&] { return 8 + rng.Next(static_cast<std::uint32_t>(form.infoLength)); };
    const std::string_view kLetters = kCCharacters.substr(0, 52);
    switch (rng.Next(3)) {
        case 0: data[rng.Next(8)] = Pick(rng, rng.Next(2) == 0 ? kLetters : kOutsideC); break;
        case 1:
            if (form.infoLength > 0) {
                const int extra = (form.infoIsC ? 11 : 16) - form.infoLength;
                data += form.infoIsC ? RandomC(rng, extra) : RandomDigits(rng, extra);
            } else if (form.symbology == BARCODE_AUSPOST) {
                data.pop_back();
            } else {
                data += rng.Next(2) == 0 ? RandomDigits(rng, 1 + static_cast<int>(rng.Next(9))) : RandomC(rng, 1);
            }
            break;
        default:
            if (form.infoLength == 0) {
                data[rng.Next(8)] = Pick(rng, kOutsideC);
            } else {
                data[infoAt()] = Pick(rng, form.infoIsC ? kOutsideC : kLetters);
            }
            break;
    }
    return data;
}

TEST(AusPostAgainstZint, BothRefuseTheSameMalformedData) {
    Lcg rng{404};
    for (int n = 0; n < 3000; ++n) {
        const Form& form = kForms[rng.Next(static_cast<std::uint32_t>(std::size(kForms)))];
        const std::string data = Malformed(rng, form, GeneratedData(rng, form));
        SCOPED_TRACE(std::string(form.name) + ": " + data);
        EXPECT_FALSE(ZintBars(form.symbology, data).has_value());
        EXPECT_EQ(OurBars(data, form.options), "");
    }
}

}  // namespace
