// The PDF417 encoder against a peer. Where the data leaves one way to compact
// it (upper case text, lower case text, long digit runs, runs of high bytes)
// and the columns and level are the same, Zint's module rows must equal ours,
// which checks the compaction, the descriptor and padding, the error
// correction, the row indicators and the patterns at once. On generated data
// of every kind our data never takes more codewords than Zint's.
// Native only: the Windows build has no Zint.
#include <gtest/gtest.h>
#include <zint.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lcg.h"
#include "matrix/pdf417.h"
#include "pdf417_reader.h"

using testing_support::Lcg;
using testing_support::Pdf417Read;
using testing_support::ReadPdf417;

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Symbol {
    std::size_t width = 0;
    std::size_t height = 0;
    std::string modules;  // row by row, '1' for a bar
    bool Dark(std::size_t x, std::size_t y) const { return modules[y * width + x] == '1'; }
};

// Zint: option_1 the level (-1 for its default), option_2 the columns (0 to let it choose).
std::optional<Symbol> ZintPdf417(const Bytes& data, int level, int columns, bool compact) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = compact ? BARCODE_PDF417COMP : BARCODE_PDF417;
    symbol->input_mode = DATA_MODE;
    symbol->option_1 = level;
    symbol->option_2 = columns;
    const int rc = ZBarcode_Encode(symbol, data.data(), static_cast<int>(data.size()));
    std::optional<Symbol> result;
    if (rc < ZINT_ERROR) {
        result.emplace();
        result->width = static_cast<std::size_t>(symbol->width);
        result->height = static_cast<std::size_t>(symbol->rows);
        for (int y = 0; y < symbol->rows; ++y) {
            for (int x = 0; x < symbol->width; ++x) {
                result->modules.push_back(((symbol->encoded_data[y][x >> 3] >> (x & 7)) & 1) != 0 ? '1' : '0');
            }
        }
    }
    ZBarcode_Delete(symbol);
    return result;
}

struct Ours {
    std::unique_ptr<Pdf417Workspace> work = std::make_unique<Pdf417Workspace>();
    std::unique_ptr<ModuleMatrix> matrix = std::make_unique<ModuleMatrix>();

    std::optional<Symbol> Encode(const Bytes& data, int level, int columns, bool compact) {
        Pdf417Options options;
        options.level = static_cast<std::int8_t>(level);
        options.columns = static_cast<std::uint8_t>(columns);
        options.compact = compact;
        if (!EncodePdf417(data, options, *work, *matrix)) return std::nullopt;
        Symbol s{matrix->width, matrix->height, {}};
        for (std::size_t y = 0; y < s.height; ++y) {
            for (std::size_t x = 0; x < s.width; ++x) s.modules.push_back(matrix->Dark(x, y) ? '1' : '0');
        }
        return s;
    }
    std::size_t DataCodewords(const Bytes& data) { return Pdf417DataCodewords(data, *work); }
};

Pdf417Read Read(const Symbol& s, bool compact) {
    return ReadPdf417([&s](std::size_t x, std::size_t y) { return s.Dark(x, y); }, s.width, s.height, compact);
}

// Zint's data codewords: the descriptor's count less itself and the padding.
std::optional<std::size_t> ZintDataCodewords(const Symbol& s, bool compact) {
    const Pdf417Read r = Read(s, compact);
    if (!r.error.empty()) return std::nullopt;
    std::size_t end = r.codewords[0];
    while (end > 1 && r.codewords[end - 1] == 900) --end;
    return end - 1;
}

std::string Printable(const Bytes& data) {
    std::string s;
    for (const std::uint8_t b : data) {
        if (b >= 0x20 && b < 0x7F) {
            s += static_cast<char>(b);
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            s += std::string("\\x") + kHex[b >> 4] + kHex[b & 15];
        }
    }
    return s;
}

Bytes Generated(Lcg& rng, const std::string& alphabet, std::size_t minLength, std::size_t maxLength) {
    const std::size_t n = minLength + rng.Next(static_cast<std::uint32_t>(maxLength - minLength + 1));
    Bytes d;
    for (std::size_t i = 0; i < n; ++i) d.push_back(static_cast<std::uint8_t>(alphabet[rng.Next(static_cast<std::uint32_t>(alphabet.size()))]));
    return d;
}

std::string HighBytes() {
    std::string s;
    for (int b = 0x80; b <= 0xFF; ++b) s += static_cast<char>(b);
    return s;
}

struct Kind {
    const char* what;
    std::string alphabet;
    std::size_t minLength;  // long enough that no other mode could tie
    std::size_t maxLength;
};

TEST(EncodePdf417AgainstZint, DataOfOneWayToCompactHasTheSameModules) {
    const Kind kinds[] = {
        {"upper case and spaces", "ABCDEFGHIJKLMNOPQRSTUVWXYZ ", 1, 300},
        {"lower case and spaces", "abcdefghijklmnopqrstuvwxyz ", 1, 300},
        {"digits", "0123456789", 13, 900},
        {"high bytes", HighBytes(), 2, 400},
    };
    Ours ours;
    Lcg rng{417};
    int compared = 0;
    for (const Kind& kind : kinds) {
        for (int n = 0; n < 150; ++n) {
            const Bytes data = Generated(rng, kind.alphabet, kind.minLength, kind.maxLength);
            const int level = static_cast<int>(rng.Next(9));
            const int columns = 1 + static_cast<int>(rng.Next(30));
            const bool compact = rng.Next(3) == 0;
            const auto peer = ZintPdf417(data, level, columns, compact);
            const auto mine = ours.Encode(data, level, columns, compact);
            if (!peer || !mine || peer->width != mine->width) continue;  // too long, or Zint widened it
            SCOPED_TRACE(testing::Message() << kind.what << " level " << level << " columns " << columns
                                            << (compact ? " compact" : "") << ": " << Printable(data));
            ASSERT_EQ(mine->height, peer->height);
            for (std::size_t y = 0; y < mine->height; ++y) {
                ASSERT_EQ(mine->modules.substr(y * mine->width, mine->width),
                          peer->modules.substr(y * peer->width, peer->width))
                    << "row " << y;
            }
            ++compared;
        }
    }
    EXPECT_GT(compared, 400);  // the comparison must not be skipped wholesale
}

// Random pieces: letters of both cases, digit runs around the numeric
// thresholds, punctuation, controls, high bytes, single bytes among text.
Bytes MixedData(Lcg& rng) {
    const std::string pieces[] = {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz", "0123456789",
                                  ";<>@[\\]_`~!,:-.$/\"|*()?{}'", " \r\n\t&#+%=^", HighBytes(),
                                  std::string("\x00\x01\x02\x1B\x1F\x7F", 6)};
    Bytes d;
    const std::uint32_t count = 1 + rng.Next(10);
    for (std::uint32_t p = 0; p < count; ++p) {
        const std::string& alphabet = pieces[rng.Next(7)];
        const std::uint32_t lengths[] = {1, 2, 4, 8, 15, 30};
        const Bytes piece = Generated(rng, alphabet, 1, lengths[rng.Next(6)]);
        d.insert(d.end(), piece.begin(), piece.end());
    }
    return d;
}

TEST(EncodePdf417AgainstZint, GeneratedDataNeverTakesMoreCodewords) {
    Ours ours;
    Lcg rng{929};
    for (int n = 0; n < 3000; ++n) {
        const Bytes data = MixedData(rng);
        const bool compact = rng.Next(2) == 0;
        const auto peer = ZintPdf417(data, 0, 10, compact);
        if (!peer) continue;
        const auto zintCount = ZintDataCodewords(*peer, compact);
        ASSERT_TRUE(zintCount.has_value()) << Read(*peer, compact).error;
        const std::size_t mine = ours.DataCodewords(data);
        ASSERT_GT(mine, 0u);
        ASSERT_LE(mine, *zintCount) << Printable(data);
        // And the symbol reads back whole with the level and columns asked for.
        const auto symbol = ours.Encode(data, 0, 10, compact);
        ASSERT_TRUE(symbol.has_value());
        const Pdf417Read r = Read(*symbol, compact);
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.columns, 10u);
        EXPECT_EQ(r.level, 0);
    }
}

// Zint's default level for the same count of data codewords, where both
// choose the same columns for the comparison.
TEST(EncodePdf417AgainstZint, DefaultLevelMatchesZints) {
    Ours ours;
    for (const std::size_t pairs : {1, 40, 41, 160, 161, 320, 321, 500}) {
        SCOPED_TRACE(pairs);
        Bytes data;
        for (std::size_t i = 0; i < pairs; ++i) data.insert(data.end(), {'A', 'B'});
        const auto peer = ZintPdf417(data, -1, 10, false);
        const auto mine = ours.Encode(data, -1, 10, false);
        ASSERT_TRUE(peer && mine);
        EXPECT_EQ(Read(*mine, false).level, Read(*peer, false).level);
    }
}

}  // namespace
