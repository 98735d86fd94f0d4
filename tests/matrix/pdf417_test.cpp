// PDF417: the codewords of each compaction mode and of the switches between
// them, worked out by hand from the modes' rules; the error correction of a
// hand-divided example; and the drawn symbol read back through the clusters'
// pattern tables: start and stop, row indicators, length descriptor, padding
// and error correction whose syndromes are zero, at every level and at the
// limits of rows, columns and codewords.
#include "matrix/pdf417.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pdf417_reader.h"

using testing_support::Pdf417Read;
using testing_support::Pdf417Syndrome;
using testing_support::ReadPdf417;

namespace {

using Codewords = std::vector<std::uint16_t>;

std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The buffers are large; one of each per test, on the heap.
struct Encoder {
    std::unique_ptr<Pdf417Workspace> work = std::make_unique<Pdf417Workspace>();
    std::unique_ptr<ModuleMatrix> symbol = std::make_unique<ModuleMatrix>();

    Codewords DataCodewords(const std::string& data) {
        const std::size_t n = Pdf417DataCodewords(Bytes(data), *work);
        return Codewords(work->data.begin(), work->data.begin() + static_cast<std::ptrdiff_t>(n));
    }
    bool Encode(const std::string& data, const Pdf417Options& options) {
        return EncodePdf417(Bytes(data), options, *work, *symbol);
    }
    Pdf417Read Read(bool compact) const {
        const ModuleMatrix& m = *symbol;
        return ReadPdf417([&m](std::size_t x, std::size_t y) { return m.Dark(x, y); }, m.width, m.height, compact);
    }
};

std::string Repeat(const std::string& s, std::size_t n) {
    std::string r;
    for (std::size_t i = 0; i < n; ++i) r += s;
    return r;
}

struct CompactionRow {
    const char* what;
    std::string data;
    Codewords expected;
};
// Text values pair into codewords 30 x a + b, an odd last value padded with
// 29; numeric groups are "1" and up to 44 digits in base 900; six bytes are
// a 48-bit number in base 900.
const CompactionRow kCompactionRows[] = {
    {"alpha pair: 30 x 0 + 1", "AB", {1}},
    {"odd alpha count padded with 29", "ABC", {1, 2 * 30 + 29}},
    {"ll latches to lower: ll a, b c", "abc", {27 * 30 + 0, 1 * 30 + 2}},
    {"as shifts one upper case letter within lower", "aBc", {27 * 30 + 0, 27 * 30 + 1, 2 * 30 + 29}},
    {"ps shifts one punctuation mark", "A!B", {0 * 30 + 29, 10 * 30 + 1}},
    {"ml pl latches to punctuation for a run of it", "A!!!", {0 * 30 + 28, 25 * 30 + 10, 10 * 30 + 10}},
    {"digits among letters stay in mixed", "PDF417", {15 * 30 + 3, 5 * 30 + 28, 4 * 30 + 1, 7 * 30 + 29}},
    {"numeric: the standard's example 000213298174000", "000213298174000", {902, 1, 624, 434, 632, 282, 200}},
    {"44 digits take one group of 15 codewords", Repeat("9", 44),
     {902, 874, 223, 532, 264, 888, 236, 358, 185, 93, 795, 72, 289, 146, 822, 199}},
    {"the 45th digit starts a group of its own: 17", Repeat("9", 44) + "7",
     {902, 874, 223, 532, 264, 888, 236, 358, 185, 93, 795, 72, 289, 146, 822, 199, 17}},
    {"six bytes: 924 and five codewords", "\x80\x81\x82\x83\x84\x85", {924, 215, 318, 502, 193, 33}},
    {"seven bytes: 901, five codewords and one byte", "\x80\x81\x82\x83\x84\x85\x86", {901, 215, 318, 502, 193, 33, 134}},
    {"two bytes: 901 and a codeword each", std::string("\xFF\x00" "A", 3), {901, 255, 0, 65}},
    {"one byte among text: 913 shifts it, text goes on", "AB\x80" "CD", {1, 913, 128, 2 * 30 + 3}},
    {"numeric run between text: 902 there, 900 back to alpha",
     "ABC12345678901234567890DEF",
     {1, 2 * 30 + 29, 902, 211, 358, 354, 304, 269, 753, 190, 900, 3 * 30 + 4, 5 * 30 + 29}},
};

TEST(Pdf417DataCodewords, CompactsEachModeAndSwitchesWhereItPays) {
    Encoder e;
    for (const CompactionRow& r : kCompactionRows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(e.DataCodewords(r.data), r.expected);
    }
}

TEST(Pdf417DataCodewords, RefusesEmptyDataAndDataBeyondTheLongestSymbol) {
    Encoder e;
    EXPECT_TRUE(e.DataCodewords("").empty());
    // 2710 digits fill 925 codewords exactly; one more digit does not fit.
    EXPECT_EQ(e.DataCodewords(Repeat("7", 2710)).size(), 925u);
    EXPECT_TRUE(e.DataCodewords(Repeat("7", 2711)).empty());
    // 1108 bytes take 901, 184 groups of five codewords and four single bytes:
    // 925; a fifth single byte does not fit.
    const std::string groups = Repeat("\xC8\xC9\xCA\xCB\xCC\xCD", 184);
    EXPECT_EQ(e.DataCodewords(groups + "\xC8\xC9\xCA\xCB").size(), 925u);
    EXPECT_TRUE(e.DataCodewords(groups + "\xC8\xC9\xCA\xCB\xCC").empty());
}

TEST(Pdf417ErrorCorrection, Level0OfAHandDividedExample) {
    // (2x + 1) x^2 divided by (x - 3)(x - 9) = x^2 - 12x + 27 leaves 246x - 675;
    // negated, mod 929: 683, 675.
    const std::uint16_t data[] = {2, 1};
    std::uint16_t ecc[2];
    ASSERT_TRUE(Pdf417ErrorCorrection(data, ecc));
    EXPECT_EQ(ecc[0], 683);
    EXPECT_EQ(ecc[1], 675);
}

// Longer data than any symbol holds (1,500 codewords) still leaves a
// remainder whose syndromes are zero, at the lowest and the highest level.
TEST(Pdf417ErrorCorrection, DataLongerThanASymbolDividesExactly) {
    for (const std::size_t k : {std::size_t{2}, std::size_t{512}}) {
        SCOPED_TRACE(k);
        std::vector<std::uint16_t> codewords(1500);
        for (std::size_t i = 0; i < codewords.size(); ++i) codewords[i] = static_cast<std::uint16_t>(i * 37 % 929);
        std::vector<std::uint16_t> ecc(k);
        ASSERT_TRUE(Pdf417ErrorCorrection(codewords, ecc));
        codewords.insert(codewords.end(), ecc.begin(), ecc.end());
        for (unsigned power = 1; power <= k; ++power) ASSERT_EQ(Pdf417Syndrome(codewords, power), 0u) << power;
    }
}

TEST(Pdf417ErrorCorrection, RefusesCountsThatAreNoLevel) {
    const std::uint16_t data[] = {1, 2, 3};
    std::uint16_t ecc[513];
    for (const std::size_t n : {0, 1, 3, 6, 513}) {
        EXPECT_FALSE(Pdf417ErrorCorrection(data, std::span<std::uint16_t>(ecc, n))) << n;
    }
}

// The symbol read back whole: its codewords begin with the length descriptor
// and the data's codewords, padding with 900 follows up to the descriptor's
// count, and the rest are error correction with every syndrome zero.
::testing::AssertionResult ReadsBackConsistently(Encoder& e, const std::string& data, const Pdf417Options& options) {
    const Codewords expectedData = e.DataCodewords(data);
    if (!e.Encode(data, options)) return ::testing::AssertionFailure() << "not encoded";
    const Pdf417Read r = e.Read(options.compact);
    if (!r.error.empty()) return ::testing::AssertionFailure() << r.error;
    const std::size_t ecc = std::size_t{2} << r.level;
    const std::size_t descriptor = r.rows * r.columns - ecc;
    if (r.codewords[0] != descriptor) return ::testing::AssertionFailure() << "descriptor " << r.codewords[0];
    for (std::size_t i = 0; i < expectedData.size(); ++i) {
        if (r.codewords[i + 1] != expectedData[i]) return ::testing::AssertionFailure() << "data codeword " << i;
    }
    for (std::size_t i = expectedData.size() + 1; i < descriptor; ++i) {
        if (r.codewords[i] != 900) return ::testing::AssertionFailure() << "padding at " << i;
    }
    for (unsigned k = 1; k <= ecc; ++k) {
        if (Pdf417Syndrome(r.codewords, k) != 0) return ::testing::AssertionFailure() << "syndrome " << k;
    }
    if (e.symbol->width != 17 * (r.columns + (options.compact ? 2 : 4)) + 1) {
        return ::testing::AssertionFailure() << "width " << e.symbol->width;
    }
    return ::testing::AssertionSuccess();
}

TEST(EncodePdf417, EveryLevelCarriesItsErrorCorrection) {
    Encoder e;
    for (std::int8_t level = 0; level <= 8; ++level) {
        for (const bool compact : {false, true}) {
            SCOPED_TRACE(testing::Message() << "level " << int{level} << (compact ? " compact" : ""));
            Pdf417Options options;
            options.level = level;
            options.columns = 12;
            options.compact = compact;
            EXPECT_TRUE(ReadsBackConsistently(e, "PDF417 level test 0123456789", options));
            EXPECT_EQ(e.Read(compact).level, level);
        }
    }
}

TEST(EncodePdf417, ReadsBackForDataOfEveryMode) {
    Encoder e;
    for (const CompactionRow& r : kCompactionRows) {
        for (const int columns : {0, 1, 5, 30}) {
            SCOPED_TRACE(testing::Message() << r.what << ", columns " << columns);
            Pdf417Options options;
            options.columns = static_cast<std::uint8_t>(columns);
            EXPECT_TRUE(ReadsBackConsistently(e, r.data, options));
        }
    }
}

struct LevelRow {
    const char* what;
    std::size_t pairs;  // "AB" pairs, one codeword each, after the descriptor
    int level;
};
// The recommendation counts the data codewords without the descriptor.
const LevelRow kDefaultLevels[] = {
    {"40 data codewords: level 2", 40, 2},     {"41: level 3", 41, 3},   {"160: level 3", 160, 3},
    {"161: level 4", 161, 4},                  {"320: level 4", 320, 4}, {"321: level 5", 321, 5},
    {"863: level 5 fills all 928", 863, 5},    {"864 leave room for level 4 only", 864, 4},
    {"896 leave room for level 3 only", 896, 3}, {"925 leave room for level 0 only", 925, 0},
};

TEST(EncodePdf417, DefaultLevelFollowsTheRecommendation) {
    Encoder e;
    for (const LevelRow& r : kDefaultLevels) {
        SCOPED_TRACE(r.what);
        ASSERT_TRUE(e.Encode(Repeat("AB", r.pairs), Pdf417Options{}));
        const Pdf417Read read = e.Read(false);
        EXPECT_EQ(read.error, "");
        EXPECT_EQ(read.level, r.level);
    }
}

struct LimitRow {
    const char* what;
    std::size_t pairs;
    std::uint8_t columns;
    std::int8_t level;
    std::size_t rows;  // 0: refused
};
const LimitRow kLimits[] = {
    {"four codewords in two columns still take three rows", 1, 2, 0, 3},
    {"90 rows of one column", 87, 1, 0, 90},
    {"91 rows of one column are refused", 88, 1, 0, 0},
    {"30 columns: 30 rows make 900 codewords", 897, 30, 0, 30},
    {"30 columns: 31 rows would make 930 > 928", 898, 30, 0, 0},
    {"29 columns x 32 rows: all 928 codewords", 925, 29, 0, 32},
    {"level 8 takes 512 codewords of 928", 415, 16, 8, 58},
    {"level 8 leaves no room for 416 more", 416, 16, 8, 0},
};

TEST(EncodePdf417, KeepsWithinRowColumnAndCodewordLimits) {
    Encoder e;
    for (const LimitRow& r : kLimits) {
        SCOPED_TRACE(r.what);
        Pdf417Options options;
        options.columns = r.columns;
        options.level = r.level;
        const std::string data = Repeat("AB", r.pairs);
        if (r.rows == 0) {
            e.symbol->width = 7;
            EXPECT_FALSE(e.Encode(data, options));
            EXPECT_EQ(e.symbol->width, 0u);
            continue;
        }
        EXPECT_TRUE(ReadsBackConsistently(e, data, options));
        EXPECT_EQ(e.symbol->height, r.rows);
    }
}

TEST(EncodePdf417, RefusesOptionsOutOfRangeAndEmptyData) {
    Encoder e;
    Pdf417Options wide;
    wide.columns = 31;
    Pdf417Options high;
    high.level = 9;
    Pdf417Options low;
    low.level = -2;
    for (const Pdf417Options& options : {wide, high, low}) {
        e.symbol->width = 7;
        EXPECT_FALSE(e.Encode("ABC", options));
        EXPECT_EQ(e.symbol->width, 0u);
    }
    EXPECT_FALSE(e.Encode("", Pdf417Options{}));
    EXPECT_FALSE(e.Encode(Repeat("1", 2711), Pdf417Options{}));
}

TEST(EncodePdf417, LongestDataFitsWithTheDefaults) {
    Encoder e;
    // 2710 digits: 925 data codewords, the descriptor and level 0 make 928.
    EXPECT_TRUE(ReadsBackConsistently(e, Repeat("31415926", 338) + "535897", Pdf417Options{}));
    EXPECT_EQ(e.Read(false).level, 0);
}

// Without a column count the symbol, each row drawn three modules high, is
// about as wide as it is high once there is data enough to shape it.
TEST(EncodePdf417, DefaultColumnsKeepTheSymbolNearSquare) {
    Encoder e;
    for (const std::size_t pairs : {100, 300, 600, 900}) {
        for (const bool compact : {false, true}) {
            SCOPED_TRACE(testing::Message() << pairs << (compact ? " compact" : ""));
            Pdf417Options options;
            options.compact = compact;
            ASSERT_TRUE(ReadsBackConsistently(e, Repeat("AB", pairs), options));
            const double ratio = 3.0 * static_cast<double>(e.symbol->height) / static_cast<double>(e.symbol->width);
            EXPECT_GT(ratio, 0.7);
            EXPECT_LT(ratio, 1.4);
        }
    }
}

}  // namespace
