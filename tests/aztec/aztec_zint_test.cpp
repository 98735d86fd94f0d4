// The Aztec Code encoder against a peer. Where the data leaves no choice of
// modes (digits only, capitals only) and the size is pinned, the two symbols
// must be equal module for module, which checks the stream, the stuffing, the
// check codewords, the mode message and the placement at once. Elsewhere our
// bit stream must be no longer than Zint's, read back from its symbol, and
// hold in Zint's size no more data codewords. Runes equal Zint's.
// Native only: the Windows build has no Zint.
#include <gtest/gtest.h>
#include <zint.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "aztec/aztec.h"
#include "aztec_reader.h"
#include "lcg.h"

using testing_support::Lcg;

namespace {

using Bytes = std::vector<std::uint8_t>;
using aztec_reader::Grid;

// Zint: option_1 its level 1..4 (0 its default), option_2 the size, 1-4
// compact and 5-36 full range with 1-32 layers (0 to let it choose).
std::optional<Grid> ZintAztec(const Bytes& data, int symbology, int secure, int version, bool gs1) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = symbology;
    symbol->input_mode = gs1 ? GS1_MODE : DATA_MODE;
    symbol->option_1 = secure;
    symbol->option_2 = version;
    const int rc = ZBarcode_Encode(symbol, data.data(), static_cast<int>(data.size()));
    std::optional<Grid> result;
    if (rc < ZINT_ERROR && symbol->rows == symbol->width) {
        result.emplace();
        result->size = symbol->width;
        for (int y = 0; y < symbol->rows; ++y) {
            for (int x = 0; x < symbol->width; ++x) {
                result->dark.push_back(static_cast<std::uint8_t>((symbol->encoded_data[y][x >> 3] >> (x & 7)) & 1));
            }
        }
    }
    ZBarcode_Delete(symbol);
    return result;
}

Grid GridOf(const ModuleMatrix& m) {
    Grid g;
    g.size = static_cast<int>(m.width);
    for (std::size_t y = 0; y < m.height; ++y) {
        for (std::size_t x = 0; x < m.width; ++x) g.dark.push_back(m.Dark(x, y) ? 1 : 0);
    }
    return g;
}

struct Ours {
    std::unique_ptr<AztecWorkspace> work = std::make_unique<AztecWorkspace>();
    std::unique_ptr<ModuleMatrix> matrix = std::make_unique<ModuleMatrix>();
    AztecSymbolShape shape;
    bool Encode(const Bytes& data, const AztecOptions& o) { return EncodeAztec(data, o, *work, *matrix, shape); }
};

std::string Printable(const Bytes& data) {
    std::string s;
    for (const std::uint8_t c : data) s += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '.';
    return s.size() > 60 ? s.substr(0, 60) + "..." : s;
}

::testing::AssertionResult SameGrid(const Grid& ours, const Grid& peer) {
    if (ours.size != peer.size) return ::testing::AssertionFailure() << "size " << ours.size << " vs " << peer.size;
    for (std::size_t i = 0; i < ours.dark.size(); ++i) {
        if (ours.dark[i] != peer.dark[i]) {
            return ::testing::AssertionFailure() << "first difference at x " << i % static_cast<std::size_t>(ours.size)
                                                 << " y " << i / static_cast<std::size_t>(ours.size);
        }
    }
    return ::testing::AssertionSuccess();
}

Bytes RandomOf(Lcg& rng, const char* set, int length) {
    const std::string s(set);
    Bytes data;
    for (int i = 0; i < length; ++i)
        data.push_back(static_cast<std::uint8_t>(s[rng.Next(static_cast<std::uint32_t>(s.size()))]));
    return data;
}

TEST(AztecAgainstZint, SameModulesWhereTheDataLeavesNoChoice) {
    Lcg rng{25};
    int compared = 0;
    for (const char* set : {"0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ "}) {
        for (int v = 1; v <= 36; ++v) {
            const bool compact = v <= 4;
            const int layers = compact ? v : v - 4;
            // Data that fills about a third to nine tenths of the size.
            const auto capacityBits = AztecCodewordCount(compact, layers) * AztecCodewordBits(layers);
            const int perChar = set[0] == '0' ? 4 : 5;
            for (int fill : {35, 60, 85}) {
                int length = static_cast<int>(capacityBits * static_cast<std::size_t>(fill) / 100) / perChar;
                if (compact)
                    length = std::min(length, 64 * static_cast<int>(AztecCodewordBits(layers) - 1) / perChar - 2);
                const Bytes data = RandomOf(rng, set, std::max(length, 1));
                SCOPED_TRACE(Printable(data) + " version " + std::to_string(v));
                AztecOptions o;
                o.level = kAztecMinLevel;
                o.form = compact ? AztecForm::Compact : AztecForm::Full;
                o.layers = static_cast<std::uint8_t>(layers);
                Ours ours;
                // Where the last codeword would end in ten ones after Upper, ours closes with a
                // D/L that Zint leaves out: those symbols differ in that codeword.
                AztecBitStream(data, false, *ours.work);
                const bool closed = AztecPaddingOnes(*ours.work, AztecCodewordBits(layers)) >= 10;
                if (!ours.Encode(data, o)) continue;  // more than the lowest level leaves room for
                const auto peer = ZintAztec(data, BARCODE_AZTEC, 0, v, false);
                ASSERT_TRUE(peer.has_value());
                if (closed) {
                    EXPECT_FALSE(SameGrid(GridOf(*ours.matrix), *peer));
                    EXPECT_EQ(aztec_reader::Read(GridOf(*ours.matrix)).text, data);
                    continue;
                }
                EXPECT_TRUE(SameGrid(GridOf(*ours.matrix), *peer));
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 250);
}

// Left to choose, both take the same size for digits and capitals, and then
// the same modules, except where Zint's level keeps fewer check codewords
// than 23 % of the symbol's, rounded up, and 3: there ours is larger.
TEST(AztecAgainstZint, SameModulesAtTheDefaultSize) {
    Lcg rng{23};
    Ours ours;
    for (const char* set : {"0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}) {
        for (int length = 1; length < 1600; length += 1 + length / 16) {
            const Bytes data = RandomOf(rng, set, length);
            SCOPED_TRACE(Printable(data));
            ASSERT_TRUE(ours.Encode(data, AztecOptions{}));
            const auto peer = ZintAztec(data, BARCODE_AZTEC, 0, 0, false);
            ASSERT_TRUE(peer.has_value());
            const Grid mine = GridOf(*ours.matrix);
            if (mine.size == peer->size) {
                EXPECT_TRUE(SameGrid(mine, *peer));
                continue;
            }
            EXPECT_GT(mine.size, peer->size);
            const auto theirs = aztec_reader::Read(*peer);
            ASSERT_EQ(theirs.fault, "");
            EXPECT_LT(theirs.codewords - theirs.dataCodewords, (theirs.codewords * 23 + 99) / 100 + 3);
        }
    }
}

// Generated data of each kind: one mode's characters, text that mixes them,
// punctuation runs and pairs, digits among words, controls, binary bytes,
// Latin-1 and bytes of every value.
Bytes DataOfKind(Lcg& rng, int kind, int length) {
    static const char* const kSets[] = {
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ ",
        "abcdefghijklmnopqrstuvwxyz ",
        "@\\^_`|~\x7F\x01\x02\x0D\x1B\x1F ",
        "!\"#$%&'()*+,-./:;<=>?[]{}",
        "0123456789,. ",
    };
    static const char* const kWords[] = {"Ticket", "GATE",   "B12",        "seat 14C", ". ",    ", ",
                                         ": ",     "\r\n",   "2026-12-25", "Zürich",   "@home", "a-b",
                                         "#7",     "$19.95", "~",          "PNR:",     "ÉTÉ"};
    Bytes data;
    while (static_cast<int>(data.size()) < length) {
        if (kind < 5) {
            const std::string set(kSets[kind]);
            data.push_back(static_cast<std::uint8_t>(set[rng.Next(static_cast<std::uint32_t>(set.size()))]));
        } else if (kind == 5) {
            const std::string w(kWords[rng.Next(17)]);
            data.insert(data.end(), w.begin(), w.end());
            if (rng.Next(3) == 0) data.push_back(' ');
        } else if (kind == 6) {
            data.push_back(static_cast<std::uint8_t>(rng.Next(256)));
        } else if (kind == 7) {
            data.push_back(static_cast<std::uint8_t>(rng.Next(4) == 0 ? 0xC0 + rng.Next(64) : 'a' + rng.Next(26)));
        } else {
            // Runs of one kind after another, each a few characters long.
            const int run = 1 + static_cast<int>(rng.Next(12));
            const Bytes part = DataOfKind(rng, static_cast<int>(rng.Next(8)), run);
            data.insert(data.end(), part.begin(), part.end());
        }
    }
    data.resize(static_cast<std::size_t>(length));
    return data;
}

// Zint's symbol of data read back: its text, its size and its stream's length.
TEST(AztecAgainstZint, BitStreamNeverLonger) {
    Lcg rng{2478};
    Ours ours;
    for (int kind = 0; kind < 9; ++kind) {
        for (int length : {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233, 377, 610, 987, 1597}) {
            const Bytes data = DataOfKind(rng, kind, length);
            SCOPED_TRACE("kind " + std::to_string(kind) + ": " + Printable(data));
            const auto peer = ZintAztec(data, BARCODE_AZTEC, 0, 0, false);
            if (!peer) continue;  // longer than Zint takes
            const auto theirs = aztec_reader::Read(*peer);
            // Zint 2.11 counts more than 64 data codewords into 4 compact layers, which no reader can take.
            if (!theirs.fault.empty() && theirs.compact && peer->size == 27) continue;
            ASSERT_EQ(theirs.fault, "");
            ASSERT_EQ(theirs.text, data);
            const std::uint32_t bits = AztecBitStream(data, false, *ours.work);
            EXPECT_LE(bits, theirs.streamBits);
            // In Zint's size ours takes no more data codewords.
            const auto ourData = AztecStuffedCodewords(*ours.work, AztecCodewordBits(theirs.layers), {});
            EXPECT_LE(ourData, static_cast<std::size_t>(theirs.dataCodewords));
            // And ours reads back as the data.
            AztecOptions o;
            ASSERT_TRUE(ours.Encode(data, o));
            const auto mine = aztec_reader::Read(GridOf(*ours.matrix));
            ASSERT_EQ(mine.fault, "");
            EXPECT_EQ(mine.text, data);
            EXPECT_EQ(mine.streamBits, bits);
        }
    }
}

// GS1 element strings as Zint takes them (AIs in square brackets) and as our
// encoder does (0x1D after each field of no predefined length but the last).
TEST(AztecAgainstZint, Gs1StreamNeverLonger) {
    struct Row {
        const char* zint;
        const char* ours;
    };
    const Row rows[] = {
        {"[01]09501101530003", "0109501101530003"},
        {"[01]09501101530003[17]250101[10]AB12",
         "010950110153000317250101"
         "10AB12"},
        {"[10]AB12[21]XYZ-9/8",
         "10AB12\x1D"
         "21XYZ-9/8"},
        {"[00]095011015300000001[3103]001250[400]PO-4711",
         "00095011015300000001"
         "3103001250"
         "400PO-4711"},
        {"[21]abc123[22]x.y:z[240]REF 1[91]internal",
         "21abc123\x1D"
         "22x.y:z\x1D"
         "240REF 1\x1D"
         "91internal"},
    };
    Ours ours;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.zint);
        const std::string z(r.zint);
        const auto peer = ZintAztec(Bytes(z.begin(), z.end()), BARCODE_AZTEC, 0, 0, true);
        ASSERT_TRUE(peer.has_value());
        const auto theirs = aztec_reader::Read(*peer);
        ASSERT_EQ(theirs.fault, "");
        const std::string o(r.ours);
        const Bytes data(o.begin(), o.end());
        EXPECT_TRUE(theirs.fnc1First);
        EXPECT_EQ(theirs.text, data);
        const std::uint32_t bits = AztecBitStream(data, true, *ours.work);
        EXPECT_LE(bits, theirs.streamBits);
        AztecOptions options;
        options.gs1 = true;
        ASSERT_TRUE(ours.Encode(data, options));
        const auto mine = aztec_reader::Read(GridOf(*ours.matrix));
        ASSERT_EQ(mine.fault, "");
        EXPECT_TRUE(mine.fnc1First);
        EXPECT_EQ(mine.text, data);
    }
}

TEST(AztecRuneAgainstZint, SameModulesForEveryValue) {
    auto matrix = std::make_unique<ModuleMatrix>();
    for (int value = 0; value <= 255; ++value) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(EncodeAztecRune(value, *matrix));
        const std::string text = std::to_string(value);
        const auto peer = ZintAztec(Bytes(text.begin(), text.end()), BARCODE_AZRUNE, 0, 0, false);
        ASSERT_TRUE(peer.has_value());
        EXPECT_TRUE(SameGrid(GridOf(*matrix), *peer));
        const auto reading = aztec_reader::Read(*peer);
        EXPECT_TRUE(reading.rune);
        EXPECT_EQ(reading.runeValue, value);
    }
}

}  // namespace
