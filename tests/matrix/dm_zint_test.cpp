// The Data Matrix encoder against a peer. Zint's encodation is minimal too,
// so for the same data and shape our symbol must never be larger than its.
// Where both write the data in ASCII alone, the codewords are fixed by the
// data and the size, so the module matrices must be equal module for module:
// that checks the padding, the interleaved blocks, the Reed-Solomon codewords,
// the placement and the finder and alignment patterns at once.
// Native only: the Windows build has no Zint.
#include <gtest/gtest.h>
#include <zint.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lcg.h"
#include "matrix/data_matrix.h"

using testing_support::Lcg;
using testing_support::RandomDigits;

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Symbol {
    int rows = 0;
    int columns = 0;
    std::string modules;  // row by row, '1' for dark
};

// Zint: option_2 pins the size (1..24 the squares, 25..30 the rectangles, in
// the order of our size index + 1); option_3 DM_SQUARE keeps its automatic
// choice to squares. GS1 data goes in with its AIs in brackets.
std::optional<Symbol> ZintDataMatrix(const Bytes& data, int size, bool squareOnly, bool gs1) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_DATAMATRIX;
    symbol->input_mode = gs1 ? GS1_MODE | GS1NOCHECK_MODE : DATA_MODE;
    symbol->option_2 = size;
    symbol->option_3 = squareOnly ? DM_SQUARE : 0;
    const int rc = ZBarcode_Encode(symbol, data.data(), static_cast<int>(data.size()));
    std::optional<Symbol> result;
    if (rc == 0) {
        result.emplace();
        result->rows = symbol->rows;
        result->columns = symbol->width;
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

struct Ours {
    Symbol symbol;
    std::size_t sizeIndex = 0;
    bool asciiOnly = false;
};

std::optional<Ours> OurDataMatrix(const Bytes& data, const DataMatrixOptions& options) {
    auto work = std::make_unique<DataMatrixWorkspace>();
    auto matrix = std::make_unique<ModuleMatrix>();
    if (!EncodeDataMatrix(data, options, *work, *matrix)) return std::nullopt;
    Ours ours;
    ours.symbol.rows = static_cast<int>(matrix->height);
    ours.symbol.columns = static_cast<int>(matrix->width);
    for (std::size_t y = 0; y < matrix->height; ++y) {
        for (std::size_t x = 0; x < matrix->width; ++x) ours.symbol.modules.push_back(matrix->Dark(x, y) ? '1' : '0');
    }
    ours.sizeIndex = work->sizeIndex;
    // No latch codeword: every other ASCII codeword is below 230 or FNC1 and
    // the upper shift, whose following codeword is below 129.
    ours.asciiOnly = true;
    for (std::size_t i = 0; i < work->encodedLength; ++i) {
        const std::uint8_t c = work->codewords[i];
        if (c == 230 || c == 231 || c == 238 || c == 239 || c == 240) ours.asciiOnly = false;
        if (c == 235) ++i;
    }
    return ours;
}

std::string Printable(const Bytes& data) {
    std::string s;
    for (const std::uint8_t c : data) {
        if (c >= 0x20 && c < 0x7F) s += static_cast<char>(c);
        else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            s += "\\x";
            s += kHex[c >> 4];
            s += kHex[c & 15];
        }
    }
    return s.size() > 200 ? s.substr(0, 200) + "..." : s;
}

// The order in which a shape tries the sizes: squares by size; rectangles,
// then squares.
std::size_t Rank(std::size_t sizeIndex, DataMatrixShape shape) {
    if (shape == DataMatrixShape::Square) return sizeIndex;
    return sizeIndex >= 24 ? sizeIndex - 24 : sizeIndex + 6;
}

// Zint's smallest symbol of the shape, as its size index: for squares its
// own choice; for rectangles the first size of the rectangle order it can
// encode the data in.
std::optional<std::size_t> ZintSizeIndex(const Bytes& data, DataMatrixShape shape, bool gs1,
                                         std::optional<Symbol>& symbol) {
    if (shape == DataMatrixShape::Square) {
        symbol = ZintDataMatrix(data, 0, true, gs1);
        if (!symbol) return std::nullopt;
        for (std::size_t k = 0; k < kDataMatrixSizeCount; ++k) {
            if (DataMatrixSizeAt(k).rows == symbol->rows && DataMatrixSizeAt(k).columns == symbol->columns) return k;
        }
        return std::nullopt;
    }
    for (std::size_t rank = 0; rank < kDataMatrixSizeCount; ++rank) {
        const std::size_t k = rank < 6 ? rank + 24 : rank - 6;
        symbol = ZintDataMatrix(data, static_cast<int>(k) + 1, false, gs1);
        if (symbol) return k;
    }
    return std::nullopt;
}

::testing::AssertionResult SameModules(const Symbol& ours, const Symbol& peer, const Bytes& data) {
    if (ours.rows != peer.rows || ours.columns != peer.columns) {
        return ::testing::AssertionFailure() << "ours " << ours.rows << "x" << ours.columns << ", Zint's " << peer.rows
                                             << "x" << peer.columns << " for \"" << Printable(data) << "\"";
    }
    for (std::size_t i = 0; i < ours.modules.size(); ++i) {
        if (ours.modules[i] != peer.modules[i]) {
            return ::testing::AssertionFailure() << "first different module at row " << i / static_cast<std::size_t>(ours.columns)
                                                 << ", column " << i % static_cast<std::size_t>(ours.columns) << " of "
                                                 << ours.rows << "x" << ours.columns << " for \"" << Printable(data) << "\"";
        }
    }
    return ::testing::AssertionSuccess();
}

// ours is the same data as zintData, which for GS1 has its AIs in brackets.
::testing::AssertionResult NoLargerThanZint(const Bytes& data, const Bytes& zintData, DataMatrixShape shape,
                                            bool gs1, bool expectSameModules) {
    DataMatrixOptions options;
    options.shape = shape;
    options.gs1 = gs1;
    const auto ours = OurDataMatrix(data, options);
    std::optional<Symbol> peerSymbol;
    const auto peer = ZintSizeIndex(zintData, shape, gs1, peerSymbol);
    if (!peer) return ::testing::AssertionSuccess();
    if (!ours) return ::testing::AssertionFailure() << "only Zint encodes \"" << Printable(data) << "\"";
    if (Rank(ours->sizeIndex, shape) > Rank(*peer, shape)) {
        return ::testing::AssertionFailure() << "ours " << ours->symbol.rows << "x" << ours->symbol.columns
                                             << " is larger than Zint's " << peerSymbol->rows << "x"
                                             << peerSymbol->columns << " for \"" << Printable(data) << "\"";
    }
    if (expectSameModules) {
        if (!ours->asciiOnly) return ::testing::AssertionFailure() << "not ASCII alone: \"" << Printable(data) << "\"";
        if (ours->sizeIndex != *peer) return ::testing::AssertionFailure() << "smaller than Zint's: \"" << Printable(data) << "\"";
        return SameModules(ours->symbol, *peerSymbol, data);
    }
    return ::testing::AssertionSuccess();
}

Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// 2 x capacity digits fill each size exactly in ASCII digit pairs: every size,
// its blocks (two to ten of them from 52x52) and its placement, against Zint.
TEST(DataMatrixAgainstZint, DigitsThatFillEachSizeHaveTheSameModules) {
    Lcg rng{20240};
    const int capacities[kDataMatrixSizeCount] = {3,   5,   8,   12,  18,  22,  30,  36,   44,   62,
                                                  86,  114, 144, 174, 204, 280, 368, 456,  576,  696,
                                                  816, 1050, 1304, 1558, 5,  10,  16,  22,  32,  49};
    for (std::size_t k = 0; k < kDataMatrixSizeCount; ++k) {
        const DataMatrixSize size = DataMatrixSizeAt(k);
        SCOPED_TRACE(std::to_string(size.rows) + "x" + std::to_string(size.columns));
        const Bytes data = ToBytes(RandomDigits(rng, 2 * capacities[k]));
        DataMatrixOptions options;
        options.rows = size.rows;
        options.columns = size.columns;
        const auto ours = OurDataMatrix(data, options);
        const auto peer = ZintDataMatrix(data, static_cast<int>(k) + 1, false, false);
        ASSERT_TRUE(ours && peer);
        EXPECT_TRUE(SameModules(ours->symbol, *peer, data));
        // One digit pair more does not fit.
        EXPECT_FALSE(OurDataMatrix(ToBytes(RandomDigits(rng, 2 * capacities[k] + 2)), options));
    }
}

// Shorter ASCII data in every size: the pad codewords and their 253-state
// randomising, against Zint.
TEST(DataMatrixAgainstZint, PaddedAsciiDataHasTheSameModulesInEverySize) {
    Lcg rng{777};
    for (std::size_t k = 0; k < kDataMatrixSizeCount; ++k) {
        const DataMatrixSize size = DataMatrixSizeAt(k);
        SCOPED_TRACE(std::to_string(size.rows) + "x" + std::to_string(size.columns));
        const Bytes data = ToBytes("a" + RandomDigits(rng, 1 + static_cast<int>(rng.Next(3))));
        DataMatrixOptions options;
        options.rows = size.rows;
        options.columns = size.columns;
        const auto ours = OurDataMatrix(data, options);
        const auto peer = ZintDataMatrix(data, static_cast<int>(k) + 1, false, false);
        ASSERT_TRUE(ours && peer);
        ASSERT_TRUE(ours->asciiOnly);
        EXPECT_TRUE(SameModules(ours->symbol, *peer, data));
    }
}

// Data of random pieces: runs for each encodation (digits, upper case and
// digits for C40, lower case for Text, X12's set, EDIFACT's punctuation,
// bytes above 127 for Base 256) and single characters of every kind between.
Bytes GeneratedData(Lcg& rng, std::uint32_t maxPieces) {
    static constexpr std::string_view kX12 = "\r*> 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr std::string_view kEdifact = "!\"#$%&'()*+,-./:;<=>?@[\\]^ 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    Bytes s;
    const std::uint32_t pieces = 1 + rng.Next(maxPieces);
    for (std::uint32_t p = 0; p < pieces; ++p) {
        const std::uint32_t kind = rng.Next(8);
        const std::uint32_t n = kind == 7 ? 1 : 1 + rng.Next(kind == 0 ? 12 : 9);
        for (std::uint32_t k = 0; k < n; ++k) {
            std::uint32_t c = 0;
            switch (kind) {
                case 0: c = '0' + rng.Next(10); break;
                case 1: c = rng.Next(3) == 0 ? '0' + rng.Next(10) : 'A' + rng.Next(26); break;
                case 2: c = rng.Next(5) == 0 ? ' ' : 'a' + rng.Next(26); break;
                case 3: c = static_cast<std::uint8_t>(kX12[rng.Next(static_cast<std::uint32_t>(kX12.size()))]); break;
                case 4: c = static_cast<std::uint8_t>(kEdifact[rng.Next(static_cast<std::uint32_t>(kEdifact.size()))]); break;
                case 5: c = 128 + rng.Next(128); break;
                case 6: c = rng.Next(256); break;
                default: c = rng.Next(128); break;
            }
            s.push_back(static_cast<std::uint8_t>(c));
        }
    }
    return s;
}

TEST(DataMatrixAgainstZint, GeneratedDataIsNeverLarger) {
    Lcg rng{4711};
    for (int n = 0; n < 20000; ++n) {
        const Bytes data = GeneratedData(rng, n < 15000 ? 8 : 60);
        const DataMatrixShape shape = n % 4 == 3 ? DataMatrixShape::Rectangle : DataMatrixShape::Square;
        ASSERT_TRUE(NoLargerThanZint(data, data, shape, false, false));
    }
}

// Single characters of every kind, each followed by a digit pair: ASCII is
// the only cheapest encodation (any other mode spends more on each piece than
// its latch could win back), so Zint's codewords are ours.
TEST(DataMatrixAgainstZint, AsciiDataHasTheSameModules) {
    Lcg rng{2718};
    for (int n = 0; n < 3000; ++n) {
        Bytes data;
        const std::uint32_t pieces = 1 + rng.Next(n < 2500 ? 20 : 400);
        for (std::uint32_t p = 0; p < pieces; ++p) {
            data.push_back(static_cast<std::uint8_t>(rng.Next(4) == 0 ? 128 + rng.Next(128) : rng.Next(128)));
            const std::string pair = RandomDigits(rng, 2);
            data.insert(data.end(), pair.begin(), pair.end());
        }
        const DataMatrixShape shape = n % 4 == 3 ? DataMatrixShape::Rectangle : DataMatrixShape::Square;
        ASSERT_TRUE(NoLargerThanZint(data, data, shape, false, true));
    }
}

TEST(DataMatrixAgainstZint, LongDataIsNeverLarger) {
    Lcg rng{99};
    for (int n = 0; n < 60; ++n) {
        Bytes data;
        while (data.size() < 300 + 20 * static_cast<std::size_t>(n)) {
            const Bytes piece = GeneratedData(rng, 40);
            data.insert(data.end(), piece.begin(), piece.end());
        }
        ASSERT_TRUE(NoLargerThanZint(data, data, DataMatrixShape::Square, false, false));
    }
}

// Base 256 runs around the second length codeword (250 bytes and more).
TEST(DataMatrixAgainstZint, LongBinaryRunsAreNeverLarger) {
    Lcg rng{31337};
    for (const std::size_t length : {240u, 248u, 249u, 250u, 251u, 300u, 499u, 500u, 1000u, 1554u, 1555u, 1556u}) {
        for (const std::string& prefix : {std::string(), std::string("AB12"), std::string("0123456789")}) {
            Bytes data = ToBytes(prefix);
            for (std::size_t k = 0; k < length; ++k) data.push_back(static_cast<std::uint8_t>(128 + rng.Next(128)));
            ASSERT_TRUE(NoLargerThanZint(data, data, DataMatrixShape::Square, false, false)) << length;
        }
    }
}

// GS1 element strings: fixed-length AIs (01, 11, 17) need no separator;
// after a variable-length field (10, 21, 240, 400) that is not last comes
// 0x1D for us, FNC1 for Zint.
TEST(DataMatrixAgainstZint, GeneratedGs1DataIsNeverLarger) {
    static constexpr std::string_view kFieldSet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-./";
    struct Ai {
        const char* digits;
        int fixedLength;  // 0 when variable
        int maxLength;
    };
    static constexpr Ai kAis[] = {{"01", 14, 14}, {"11", 6, 6}, {"17", 6, 6}, {"10", 0, 20},
                                  {"21", 0, 20}, {"240", 0, 30}, {"400", 0, 30}};
    Lcg rng{1857};
    for (int n = 0; n < 5000; ++n) {
        std::string ours;
        std::string peer;
        const std::uint32_t fields = 1 + rng.Next(4);
        for (std::uint32_t f = 0; f < fields; ++f) {
            const Ai& ai = kAis[rng.Next(7)];
            std::string value;
            if (ai.fixedLength > 0) {
                value = RandomDigits(rng, ai.fixedLength);
            } else {
                const bool digitsOnly = rng.Next(2) == 0;
                const std::uint32_t length = 1 + rng.Next(static_cast<std::uint32_t>(ai.maxLength));
                for (std::uint32_t k = 0; k < length; ++k) {
                    value += digitsOnly ? static_cast<char>('0' + rng.Next(10))
                                        : kFieldSet[rng.Next(static_cast<std::uint32_t>(kFieldSet.size()))];
                }
            }
            ours += std::string(ai.digits) + value;
            if (ai.fixedLength == 0 && f + 1 < fields) ours += '\x1D';
            peer += "[" + std::string(ai.digits) + "]" + value;
        }
        // Digits and separators alone are ASCII's.
        const bool digitsOnly = ours.find_first_not_of("0123456789\x1D") == std::string::npos;
        const DataMatrixShape shape = n % 3 == 2 ? DataMatrixShape::Rectangle : DataMatrixShape::Square;
        ASSERT_TRUE(NoLargerThanZint(ToBytes(ours), ToBytes(peer), shape, true, digitsOnly));
    }
}

}  // namespace
