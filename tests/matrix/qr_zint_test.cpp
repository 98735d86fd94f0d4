// The QR Code encoder against a peer. Where Zint's choices can be pinned to
// ours (the same version, level and mask, and data that both write as one
// segment of one mode) the two module matrices must be equal module for
// module, which checks the bit stream, the blocks, the placement, the masks
// and the format and version information at once. Elsewhere our symbol must
// be no larger than Zint's for the same data and level.
// Native only: the Windows build has no Zint.
#include <gtest/gtest.h>
#include <zint.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lcg.h"
#include "matrix/qr_code.h"

using testing_support::Lcg;

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Symbol {
    int size = 0;
    std::string modules;  // row by row, '1' for dark
};

// Zint: option_1 is the level 1..4 for L..H, option_2 the version (0 to let
// it choose) and option_3 (mask + 1) << 8 pins the mask.
std::optional<Symbol> ZintQr(const Bytes& data, QrLevel level, int version, int mask, bool gs1) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_QRCODE;
    symbol->input_mode = gs1 ? GS1_MODE : DATA_MODE;
    symbol->option_1 = static_cast<int>(level) + 1;
    symbol->option_2 = version;
    symbol->option_3 = mask >= 0 ? (mask + 1) << 8 : 0;
    const int rc = ZBarcode_Encode(symbol, data.data(), static_cast<int>(data.size()));
    std::optional<Symbol> result;
    if (rc == 0 && symbol->rows == symbol->width) {
        result.emplace();
        result->size = symbol->width;
        for (int y = 0; y < symbol->rows; ++y) {
            for (int x = 0; x < symbol->width; ++x) {
                const bool dark = (symbol->encoded_data[y][x >> 3] >> (x & 7)) & 1;
                result->modules.push_back(dark ? '1' : '0');
            }
        }
    }
    ZBarcode_Delete(symbol);
    return result;
}

std::optional<Symbol> OurQr(const Bytes& data, QrLevel level, int minVersion, int mask, bool gs1) {
    auto work = std::make_unique<QrWorkspace>();
    auto matrix = std::make_unique<ModuleMatrix>();
    QrOptions options;
    options.level = level;
    options.minVersion = static_cast<std::uint8_t>(minVersion);
    options.gs1 = gs1;
    if (!EncodeQrCodeWithMask(data, options, mask, *work, *matrix)) return std::nullopt;
    Symbol s;
    s.size = static_cast<int>(matrix->width);
    for (std::size_t y = 0; y < matrix->height; ++y) {
        for (std::size_t x = 0; x < matrix->width; ++x) s.modules.push_back(matrix->Dark(x, y) ? '1' : '0');
    }
    return s;
}

std::string Printable(const Bytes& data) {
    std::string s;
    for (const std::uint8_t c : data) s += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '.';
    return s.size() > 60 ? s.substr(0, 60) + "..." : s;
}

::testing::AssertionResult SameModules(const Bytes& data, QrLevel level, int version, int mask,
                                       const Bytes& zintData, bool gs1) {
    const auto ours = OurQr(data, level, version, mask, gs1);
    const auto peer = ZintQr(zintData, level, version, mask, gs1);
    if (!ours || !peer) {
        return ::testing::AssertionFailure() << (ours ? "Zint" : "we") << " made no symbol of \"" << Printable(data)
                                             << "\", version " << version;
    }
    if (ours->size != peer->size) return ::testing::AssertionFailure() << "size " << ours->size << " vs " << peer->size;
    for (std::size_t i = 0; i < ours->modules.size(); ++i) {
        if (ours->modules[i] != peer->modules[i]) {
            return ::testing::AssertionFailure() << "\"" << Printable(data) << "\" version " << version << " level "
                                                 << static_cast<int>(level) << " mask " << mask
                                                 << ": first difference at x " << i % static_cast<std::size_t>(ours->size)
                                                 << " y " << i / static_cast<std::size_t>(ours->size);
        }
    }
    return ::testing::AssertionSuccess();
}

// Character count widths and the segment length rule of the standard: the
// most characters of one mode a version holds at a level.
int MostCharacters(QrMode mode, int version, QrLevel level) {
    const int range = version <= 9 ? 0 : version <= 26 ? 1 : 2;
    constexpr int kCount[3][3] = {{10, 9, 8}, {12, 11, 16}, {14, 13, 16}};
    const int bits = static_cast<int>(QrDataCapacityBits(version, level)) - 4 - kCount[range][static_cast<int>(mode)];
    switch (mode) {
        case QrMode::Numeric: return bits / 10 * 3 + (bits % 10 >= 7 ? 2 : bits % 10 >= 4 ? 1 : 0);
        case QrMode::Alphanumeric: return bits / 11 * 2 + (bits % 11 >= 6 ? 1 : 0);
        default: return bits / 8;
    }
}

// One mode's characters: digits; upper case letters and the alphanumeric
// punctuation, but no digits (a run of them might be worth a numeric
// segment); bytes that are neither digits nor alphanumeric.
Bytes OneModeData(Lcg& rng, QrMode mode, int length) {
    static constexpr char kAlpha[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
    Bytes data;
    for (int i = 0; i < length; ++i) {
        if (mode == QrMode::Numeric) data.push_back(static_cast<std::uint8_t>('0' + rng.Next(10)));
        else if (mode == QrMode::Alphanumeric) data.push_back(static_cast<std::uint8_t>(kAlpha[rng.Next(35)]));
        else data.push_back(static_cast<std::uint8_t>(rng.Next(2) ? 'a' + rng.Next(26) : 0x80 + rng.Next(128)));
    }
    return data;
}

TEST(QrCodeAgainstZint, EveryVersionLevelModeAndMaskHasTheSameModules) {
    Lcg rng{2024};
    int mask = 0;
    for (int version = 1; version <= 40; ++version) {
        for (const QrLevel level : {QrLevel::L, QrLevel::M, QrLevel::Q, QrLevel::H}) {
            for (const QrMode mode : {QrMode::Numeric, QrMode::Alphanumeric, QrMode::Byte}) {
                // Full, or filled to a random point, so that the pad codewords show too.
                const int most = MostCharacters(mode, version, level);
                const int length = rng.Next(3) == 0 ? most : 1 + static_cast<int>(rng.Next(static_cast<std::uint32_t>(most)));
                const Bytes data = OneModeData(rng, mode, length);
                EXPECT_TRUE(SameModules(data, level, version, mask, data, false));
                mask = (mask + 1) % 8;
            }
        }
    }
}

TEST(QrCodeAgainstZint, WorkedCasesHaveTheSameModules) {
    struct Case {
        const char* data;
        QrLevel level;
        int version;
    };
    const Case cases[] = {
        {"HELLO WORLD", QrLevel::Q, 1}, {"01234567", QrLevel::M, 1},
        {"A", QrLevel::H, 1},           {"0", QrLevel::H, 7},        {"hello, world", QrLevel::L, 40},
    };
    for (const Case& c : cases) {
        const Bytes data(c.data, c.data + std::char_traits<char>::length(c.data));
        for (int mask = 0; mask < 8; ++mask) EXPECT_TRUE(SameModules(data, c.level, c.version, mask, data, false));
    }
}

// GS1 element strings that both write in one mode: fixed-length fields of
// digits (one numeric segment), and alphanumeric fields whose separators are
// written '%' (Zint reads the AIs in brackets; we are given the element
// string with 0x1D after each variable-length field that is not last).
TEST(QrCodeAgainstZint, Gs1ElementStringsHaveTheSameModules) {
    struct Case {
        const char* zint;
        const char* ours;
    };
    const Case cases[] = {
        {"[01]09501101530003", "0109501101530003"},
        {"[01]09501101530003[17]250101", "010950110153000317250101"},
        {"[10]ABC[21]XYZ", "10ABC\x1D" "21XYZ"},
        {"[10]ABC-1/2[21]A:B.C", "10ABC-1/2\x1D" "21A:B.C"},
    };
    for (const Case& c : cases) {
        const Bytes zint(c.zint, c.zint + std::char_traits<char>::length(c.zint));
        const Bytes ours(c.ours, c.ours + std::char_traits<char>::length(c.ours));
        for (int mask = 0; mask < 8; mask += 3) {
            EXPECT_TRUE(SameModules(ours, QrLevel::M, 2, mask, zint, true)) << c.zint;
        }
    }
}

// Data of every kind mixed: runs of digits in text, alphanumeric runs in bytes.
Bytes MixedData(Lcg& rng, int length) {
    static constexpr char kKinds[][12] = {"0123456789", "ABCXYZ $%:", "abcxyz!?@", "\x80\xC4\xE9\xFF"};
    Bytes data;
    while (static_cast<int>(data.size()) < length) {
        const char* kind = kKinds[rng.Next(4)];
        const auto kindLength = static_cast<std::uint32_t>(std::char_traits<char>::length(kind));
        for (std::uint32_t run = 1 + rng.Next(20); run > 0 && static_cast<int>(data.size()) < length; --run) {
            data.push_back(static_cast<std::uint8_t>(kind[rng.Next(kindLength)]));
        }
    }
    return data;
}

TEST(QrCodeAgainstZint, MixedDataIsNoLargerThanZints) {
    Lcg rng{99};
    for (int n = 0; n < 400; ++n) {
        const QrLevel level = static_cast<QrLevel>(rng.Next(4));
        const Bytes data = MixedData(rng, 1 + static_cast<int>(rng.Next(n < 300 ? 200 : 1000)));
        const auto ours = OurQr(data, level, 1, -1, false);
        const auto peer = ZintQr(data, level, 0, -1, false);
        ASSERT_TRUE(peer.has_value());
        ASSERT_TRUE(ours.has_value()) << Printable(data);
        EXPECT_LE(ours->size, peer->size) << Printable(data);
    }
}

}  // namespace
