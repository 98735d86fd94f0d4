// The MaxiCode encoder against a peer, Zint. Where the data leaves no choice
// of code sets (capitals and digits in code set A, runs of nine digits in
// numeric shifts, the structured carrier messages' fixed fields), the 33 x 30
// modules must be equal: that checks the primary message's layout, the
// padding, both Reed-Solomon messages and the placement at once. Where Zint
// encodes data in a mode, we must too. Native only: the Windows build has no Zint.
#include <gtest/gtest.h>
#include <zint.h>

#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "lcg.h"
#include "maxicode/maxicode.h"

using testing_support::Lcg;
using testing_support::RandomDigits;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ToBytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

// Zint's modules row by row, '1' dark; mode 2 or 3 takes the primary message
// (postal code, country, class of service) apart from the secondary and puts
// the transport header [)> RS 01 GS yy before it from scmvv.
std::optional<std::string> ZintMaxiCode(int mode, const Bytes& secondary, const std::string& primary = "",
                                        int scmvv = -1) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_MAXICODE;
    symbol->input_mode = DATA_MODE;
    symbol->option_1 = mode;
    if (scmvv >= 0) symbol->option_2 = scmvv + 1;
    for (std::size_t k = 0; k < primary.size() && k < sizeof symbol->primary - 1; ++k) symbol->primary[k] = primary[k];
    const int rc = ZBarcode_Encode(symbol, secondary.data(), static_cast<int>(secondary.size()));
    std::optional<std::string> result;
    if (rc < ZINT_ERROR) {
        result.emplace();
        for (int y = 0; y < symbol->rows; ++y) {
            for (int x = 0; x < symbol->width; ++x) {
                result->push_back((symbol->encoded_data[y][x >> 3] >> (x & 7)) & 1 ? '1' : '0');
            }
        }
    }
    ZBarcode_Delete(symbol);
    return result;
}

std::optional<std::string> OurMaxiCode(const Bytes& data, MaxiCodeMode mode) {
    ModuleMatrix matrix;
    if (!EncodeMaxiCode(data, MaxiCodeOptions{mode}, matrix)) return std::nullopt;
    std::string modules;
    for (std::size_t y = 0; y < matrix.height; ++y) {
        for (std::size_t x = 0; x < matrix.width; ++x) modules.push_back(matrix.Dark(x, y) ? '1' : '0');
    }
    return modules;
}

::testing::AssertionResult SameModules(const std::optional<std::string>& ours, const std::optional<std::string>& peer) {
    if (!ours || !peer) return ::testing::AssertionFailure() << (ours ? "Zint" : "we") << " refused";
    if (ours->size() != peer->size()) {
        return ::testing::AssertionFailure() << ours->size() << " modules, Zint's " << peer->size();
    }
    std::string diff;
    int count = 0;
    for (std::size_t i = 0; i < ours->size(); ++i) {
        if ((*ours)[i] != (*peer)[i]) {
            ++count;
            if (count <= 12) diff += " (" + std::to_string(i / 30) + "," + std::to_string(i % 30) + ")";
        }
    }
    if (count == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << count << " modules differ:" << diff;
}

std::string Printable(const Bytes& data) {
    std::string s;
    for (const std::uint8_t c : data) {
        if (c >= 0x20 && c < 0x7F) {
            s += static_cast<char>(c);
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            s += "\\x";
            s += kHex[c >> 4];
            s += kHex[c & 15];
        }
    }
    return s;
}

std::string RandomFrom(Lcg& rng, std::string_view alphabet, std::size_t count) {
    std::string s;
    for (std::size_t i = 0; i < count; ++i) s += alphabet[rng.Next(static_cast<std::uint32_t>(alphabet.size()))];
    return s;
}

constexpr std::string_view kCapitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kCapitalsDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// A structured carrier message as a label gives it, and its parts as Zint takes them.
struct Carrier {
    Bytes data;
    std::string primary;
    int year;
    Bytes rest;
};
Carrier MakeCarrier(const std::string& postal, const std::string& country, const std::string& service, int year,
                    const std::string& rest) {
    Carrier c;
    const std::string yy = {static_cast<char>('0' + year / 10), static_cast<char>('0' + year % 10)};
    c.data = ToBytes("[)>\x1E" "01\x1D" + yy + postal + "\x1D" + country + "\x1D" + service + "\x1D" + rest);
    c.primary = postal + country + service;
    c.year = year;
    c.rest = ToBytes(rest);
    return c;
}

// Capitals and digits are code set A; a run of digits goes into numeric
// shifts from its start, nine at a time; both encoders take that path.
TEST(MaxiCodeAgainstZint, FixedEncodationsInModes4To6) {
    Lcg rng{20261225};
    for (int round = 0; round < 60; ++round) {
        const int mode = 4 + round % 3;
        const std::size_t longest = mode == 5 ? 77 : 93;
        Bytes data;
        switch (round % 4) {
            case 0:
                data = ToBytes(RandomFrom(rng, kCapitals, 1 + rng.Next(static_cast<std::uint32_t>(longest))));
                break;
            case 1: data = ToBytes(RandomFrom(rng, kCapitalsDigits, 1 + rng.Next(8))); break;
            case 2: data = ToBytes(RandomDigits(rng, static_cast<int>(1 + rng.Next(120)))); break;
            default: data = ToBytes(RandomFrom(rng, kCapitals, longest)); break;
        }
        SCOPED_TRACE("mode " + std::to_string(mode) + " \"" + Printable(data) + "\"");
        const auto peer = ZintMaxiCode(mode, data);
        const auto ours = OurMaxiCode(data, static_cast<MaxiCodeMode>(mode - 1));
        if (!peer) {
            EXPECT_FALSE(ours) << "Zint refused";
            continue;
        }
        EXPECT_TRUE(SameModules(ours, peer));
    }
}

// UPS-style messages: numeric postal codes of 1 to 9 digits in mode 2,
// alphanumeric ones of 1 to 6 in mode 3, and a rest of capitals and digits.
TEST(MaxiCodeAgainstZint, StructuredCarrierMessagesInModes2And3) {
    Lcg rng{16023};
    for (int round = 0; round < 80; ++round) {
        const bool numeric = round % 2 == 0;
        const std::string postal = numeric ? RandomDigits(rng, static_cast<int>(1 + rng.Next(9)))
                                           : RandomFrom(rng, kCapitalsDigits, 1 + rng.Next(6));
        const std::string rest = "1Z" + RandomFrom(rng, kCapitalsDigits, rng.Next(60));
        const int year = static_cast<int>(rng.Next(100));
        const Carrier c = MakeCarrier(postal, RandomDigits(rng, 3), RandomDigits(rng, 3), year, rest);
        SCOPED_TRACE("\"" + Printable(c.data) + "\"");
        const bool allDigits = postal.find_first_not_of("0123456789") == std::string::npos;
        const int mode = allDigits ? 2 : 3;
        const auto peer = ZintMaxiCode(mode, c.rest, c.primary, c.year);
        ASSERT_TRUE(peer) << "Zint refused";
        EXPECT_TRUE(SameModules(OurMaxiCode(c.data, MaxiCodeMode::Automatic), peer));
        EXPECT_TRUE(SameModules(OurMaxiCode(c.data, allDigits ? MaxiCodeMode::Mode2 : MaxiCodeMode::Mode3), peer));
    }
}

// A UPS label's message: the tracking number, the carrier and the address in
// fields of capitals and digits separated by GS, closed by RS and EOT, whose
// one shift to set E is the only way to write it.
TEST(MaxiCodeAgainstZint, UpsLabelMessage) {
    const std::string rest = "1Z00004951\x1DUPSN\x1D" "06X610\x1D" "159\x1D" "1234567\x1D" "1/1\x1D\x1DY\x1D"
                             "634 ALPHA DR\x1DPITTSBURGH\x1DPA\x1E\x04";
    for (const char* postal : {"152382802", "15238", "B1050"}) {
        SCOPED_TRACE(postal);
        const Carrier c = MakeCarrier(postal, "840", "001", 96, rest);
        const bool numeric = postal[0] != 'B';
        EXPECT_TRUE(SameModules(OurMaxiCode(c.data, MaxiCodeMode::Automatic),
                                ZintMaxiCode(numeric ? 2 : 3, c.rest, c.primary, c.year)));
    }
}

// Mixed data, where the two encoders may choose different paths through the
// code sets: every length Zint takes in a mode we must take too, since our
// path is the cheapest. Alphabets that need shifts and locks: lower case with
// capitals and digits, punctuation of set B, Latin-1 letters of sets C and D,
// control characters of set E.
TEST(MaxiCodeAgainstZint, NeverRefusesWhatZintEncodes) {
    const std::string alphabets[] = {
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJ0123456789 ",
        "aB1;<=>?[]{}|~!@ ,./:",
        "\xC0\xC9\xD6\xDC\xE0\xE9\xF6\xFC" "aeiouAEIOU \xB5\xAA",
        "\x01\x02\x09\x0A\x0D\x1B\x1C\x1D" "AB12\x95\xA0",
        "1234567890123456789abcABC\xE9",
    };
    Lcg rng{57};
    int longerThanZint = 0;
    for (const std::string& alphabet : alphabets) {
        for (int round = 0; round < 6; ++round) {
            const Bytes full = ToBytes(RandomFrom(rng, alphabet, kMaxiCodeMaxDataLength));
            for (const int mode : {4, 5, 6}) {
                std::size_t zintLongest = 0;
                std::size_t ourLongest = 0;
                for (std::size_t n = 1; n <= full.size(); ++n) {
                    const Bytes data(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
                    if (ZintMaxiCode(mode, data)) zintLongest = n;
                    if (OurMaxiCode(data, static_cast<MaxiCodeMode>(mode - 1))) ourLongest = n;
                }
                SCOPED_TRACE("mode " + std::to_string(mode) + " \"" + Printable(full) + "\"");
                EXPECT_GE(ourLongest, zintLongest);
                if (ourLongest > zintLongest) ++longerThanZint;
            }
        }
    }
    // The rest of a structured carrier message, after a postal code of each mode.
    for (const std::string& alphabet : alphabets) {
        for (const char* postal : {"152382802", "B1050"}) {
            const std::string rest = RandomFrom(rng, alphabet, 100);
            std::size_t zintLongest = 0;
            std::size_t ourLongest = 0;
            for (std::size_t n = 0; n <= rest.size(); ++n) {
                const Carrier c = MakeCarrier(postal, "840", "001", 96, rest.substr(0, n));
                if (ZintMaxiCode(postal[0] == 'B' ? 3 : 2, c.rest, c.primary, c.year)) zintLongest = n;
                if (OurMaxiCode(c.data, MaxiCodeMode::Automatic)) ourLongest = n;
            }
            SCOPED_TRACE(std::string(postal) + " \"" + Printable(ToBytes(rest)) + "\"");
            EXPECT_GE(ourLongest, zintLongest);
            if (ourLongest > zintLongest) ++longerThanZint;
        }
    }
    std::printf("longer than Zint's in %d of %zu cases\n", longerThanZint, std::size(alphabets) * (6 * 3 + 2));
}

}  // namespace
