// QR Code: the four penalty rules on hand-worked matrices and against a
// module-by-module count; the segmentation against hand-worked lengths and an
// exhaustive search; data codewords of the standard's worked examples; the
// capacity of every version and level and its edges; GS1 mode; the format
// and version information against the standard's tables; the refusals.
#include "matrix/qr_code.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lcg.h"

using testing_support::Lcg;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the characters by iterator, so an embedded 0x1D or a byte above 0x7F reaches the encoder
// as one unchanged byte.
Bytes ToBytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

// Takes its width from rows[0], so the list needs at least one row and no row may be longer than
// the first. Any character other than '1' sets a light module.
std::unique_ptr<ModuleMatrix> MatrixOf(const std::vector<std::string>& rows) {
    auto m = std::make_unique<ModuleMatrix>();
    m->Reset(rows[0].size(), rows.size());
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) m->Set(x, y, rows[y][x] == '1');
    }
    return m;
}

// Turns a pattern into rows of one character each: "11111" becomes a matrix 1 wide and 5 high. The
// same pattern can then be scored vertically, which catches a rule that looks along rows alone.
std::vector<std::string> Column(std::string_view s) {
    std::vector<std::string> rows;
    for (const char c : s) rows.emplace_back(1, c);
    return rows;
}

// ---- Penalty rules --------------------------------------------------------

struct PenaltyRow {
    // Shown by SCOPED_TRACE when a row fails, since the loop over the table gives no other hint of
    // which row it was.
    const char* what;
    std::vector<std::string> rows;
    // A pointer to the one QrPenalties field that this row checks. The other scores of the same
    // matrix are not compared: "11111" is listed for its runs of 3, though being fully dark it
    // also has a balance penalty.
    std::uint32_t QrPenalties::*rule;
    std::uint32_t expected;
};

// Worked by hand; the area around a matrix is light.
const PenaltyRow kPenaltyRows[] = {
    {"runs: five dark in a row: 3", {"11111"}, &QrPenalties::runs, 3},
    {"runs: six: 3 + 1", {"111111"}, &QrPenalties::runs, 4},
    {"runs: ten: 3 + 5", {"1111111111"}, &QrPenalties::runs, 8},
    {"runs: five dark then five light: 3 + 3", {"1111100000"}, &QrPenalties::runs, 6},
    {"runs: a light module between two runs of four: 0", {"111101111"}, &QrPenalties::runs, 0},
    {"runs: five inside the row, light at both ends: 3", {"0111110"}, &QrPenalties::runs, 3},
    {"runs: five dark in a column: 3", Column("11111"), &QrPenalties::runs, 3},
    {"runs: 5 x 5 dark: five rows and five columns of 3", {"11111", "11111", "11111", "11111", "11111"},
     &QrPenalties::runs, 30},
    {"blocks: one 2 x 2 dark block: 3", {"11", "11"}, &QrPenalties::blocks, 3},
    {"blocks: 3 x 3 dark holds four overlapping blocks: 12", {"111", "111", "111"}, &QrPenalties::blocks, 12},
    {"blocks: light blocks count too: two in 2 x 3", {"000", "000"}, &QrPenalties::blocks, 6},
    {"blocks: a checkerboard has none", {"10", "01"}, &QrPenalties::blocks, 0},
    {"blocks: the blocks at the top left and bottom right only", {"110", "111", "011"}, &QrPenalties::blocks, 6},
    {"finder: light before inside, dark after: 40", {"000010111011"}, &QrPenalties::finderLike, 40},
    {"finder: light before inside, after it the light outside: both windows, 80", {"00001011101"},
     &QrPenalties::finderLike, 80},
    {"finder: at the left edge the light outside counts: 40", {"10111011"}, &QrPenalties::finderLike, 40},
    {"finder: alone, light outside on both sides: 80", {"1011101"}, &QrPenalties::finderLike, 80},
    {"finder: dark before, three light then dark after: 0", {"110111010001"}, &QrPenalties::finderLike, 0},
    {"finder: in a column: 40", Column("000010111011"), &QrPenalties::finderLike, 40},
    {"balance: half dark: 0", {"10"}, &QrPenalties::balance, 0},
    {"balance: 75% dark, five whole steps of 5%: 50", {"11", "10"}, &QrPenalties::balance, 50},
    {"balance: all dark: 100", {"1"}, &QrPenalties::balance, 100},
    {"balance: all light: 100", {"0"}, &QrPenalties::balance, 100},
    {"balance: 11 of 20 dark is 55%, one whole step: 10", {"10101010101010101011"}, &QrPenalties::balance, 10},
    {"balance: 9 of 20 dark is 45%: 10", {"10101010101010101000"}, &QrPenalties::balance, 10},
    {"balance: 21 of 40 dark is 52.5%, no whole step: 0", {"10101010101010101011", "10101010101010101010"},
     &QrPenalties::balance, 0},
};

TEST(QrPenaltyScores, EachRuleScoresHandWorkedMatrices) {
    for (const PenaltyRow& r : kPenaltyRows) {
        SCOPED_TRACE(r.what);
        // The .* applies the row's member pointer to the returned scores, so one loop serves the
        // four rules.
        EXPECT_EQ(QrPenaltyScores(*MatrixOf(r.rows)).*r.rule, r.expected);
    }
}

// The rules counted module by module, for the bit-parallel counts to agree with.
struct Grid {
    // Signed sizes, because the finder search asks for coordinates below zero.
    int w;
    int h;
    const ModuleMatrix* m;
    // Treats whatever lies outside the matrix as light. The bounds are tested before the casts, so
    // a negative coordinate never turns into a huge unsigned index.
    bool Dark(int x, int y) const {
        return x >= 0 && y >= 0 && x < w && y < h && m->Dark(static_cast<std::size_t>(x), static_cast<std::size_t>(y));
    }
};

// Scores the runs of equal modules along rows, or along columns when rows is false. In
// "1111100000" the change at b = 5 closes the dark run with 5 - 2 = 3, and the extra step at b =
// 10 closes the light run with another 3, 6 in total.
std::uint32_t LineRuns(const Grid& g, bool rows) {
    std::uint32_t score = 0;
    const int lines = rows ? g.h : g.w;
    const int length = rows ? g.w : g.h;
    for (int a = 0; a < lines; ++a) {
        int run = 0;
        // Goes one step past the last module, so that a run reaching the end of the line is closed
        // and scored like one that ends at a colour change.
        for (int b = 0; b <= length; ++b) {
            const auto at = [&](int i) { return rows ? g.Dark(i, a) : g.Dark(a, i); };
            // The test of b against length has to come first. Past the end Dark() answers light,
            // and a light run at the end of the line would otherwise be extended instead of
            // closed.
            if (b < length && (b == 0 || at(b) == at(b - 1))) {
                ++run;
                continue;
            }
            // Five modules give 3 and each further one adds 1, hence run - 2: six give 4, ten give
            // 8.
            if (run >= 5) score += static_cast<std::uint32_t>(run - 2);
            // The module at b has already begun the next run, so counting restarts at 1 and not at
            // 0.
            run = 1;
        }
    }
    return score;
}

// Slides an 11-module window along each line and counts both orders of the pattern, with the four
// light modules before or after it. "1011101" alone matches twice: the window at b = -4 takes its
// light modules from outside on the left, the one at b = 0 from outside on the right, which makes
// 80.
std::uint32_t LineFinders(const Grid& g, bool rows) {
    std::uint32_t found = 0;
    const int lines = rows ? g.h : g.w;
    const int length = rows ? g.w : g.h;
    for (int a = 0; a < lines; ++a) {
        // Starts at -10, where the window still touches module 0 with its last position, and ends
        // at the last module. Windows further out would see light modules alone and could not
        // match.
        for (int b = -10; b < length; ++b) {
            for (const std::string_view p : {"00001011101", "10111010000"}) {
                // The inner loop stops at the first difference. Both patterns are tried at each
                // position, so overlapping finds are counted separately.
                bool match = true;
                for (int k = 0; k < 11 && match; ++k) {
                    match = (rows ? g.Dark(b + k, a) : g.Dark(a, b + k)) == (p[static_cast<std::size_t>(k)] == '1');
                }
                found += match ? 1 : 0;
            }
        }
    }
    return 40 * found;
}

// The reference scores: plain loops over Dark(), with no word-wide tricks, so that a disagreement
// can be followed by hand. The matrix must not be empty, because the dark share is divided by its
// area.
QrPenalties ModuleByModule(const ModuleMatrix& m) {
    const Grid g{static_cast<int>(m.width), static_cast<int>(m.height), &m};
    QrPenalties p;
    // Rows and columns are scored apart and added, so a module can count in both: a 5 x 5 dark
    // square gives 15 + 15 = 30.
    p.runs = LineRuns(g, true) + LineRuns(g, false);
    int dark = 0;
    for (int y = 0; y < g.h; ++y) {
        for (int x = 0; x < g.w; ++x) {
            dark += g.Dark(x, y) ? 1 : 0;
            // Each block is counted at its upper left module, so overlapping blocks count
            // separately: 3 x 3 dark modules have four such corners, 12 points. The bounds are
            // needed because light modules at the right or bottom edge would otherwise pair with
            // the light outside.
            if (x + 1 < g.w && y + 1 < g.h && g.Dark(x, y) == g.Dark(x + 1, y) && g.Dark(x, y) == g.Dark(x, y + 1) &&
                g.Dark(x, y) == g.Dark(x + 1, y + 1)) {
                p.blocks += 3;
            }
        }
    }
    p.finderLike = LineFinders(g, true) + LineFinders(g, false);
    const double percent = 100.0 * dark / (g.w * g.h);
    // The cast drops the fraction before the multiplication, so just whole steps of 5% score. 11
    // of 20 dark is 55%, one step, 10 points; 21 of 40 is 52.5%, half a step, 0 points. The
    // absolute value makes too light and too dark cost the same.
    p.balance = 10 * static_cast<std::uint32_t>(std::abs(percent - 50.0) / 5.0);
    return p;
}

::testing::AssertionResult SameScores(const ModuleMatrix& m) {
    const QrPenalties fast = QrPenaltyScores(m);
    const QrPenalties slow = ModuleByModule(m);
    // The four scores are compared one by one and not as a total, in which two errors could cancel
    // out.
    if (fast.runs == slow.runs && fast.blocks == slow.blocks && fast.finderLike == slow.finderLike &&
        fast.balance == slow.balance) {
        return ::testing::AssertionSuccess();
    }
    // Each pair in the message is the score of QrPenaltyScores first and the module-by-module
    // count second.
    return ::testing::AssertionFailure() << m.width << " x " << m.height << ": runs " << fast.runs << "/" << slow.runs
                                         << " blocks " << fast.blocks << "/" << slow.blocks << " finder "
                                         << fast.finderLike << "/" << slow.finderLike << " balance " << fast.balance
                                         << "/" << slow.balance;
}

// Sizes on either side of the 64-bit word boundaries of a row, and densities
// that make long runs and finder-like patterns common.
TEST(QrPenaltyScores, AgreeWithAModuleByModuleCountOnRandomMatrices) {
    Lcg rng{7};
    auto m = std::make_unique<ModuleMatrix>();
    // With the four light modules that a finder pattern may take from beyond the edge, widths 60
    // and 124 come to 64 and 128. 177 is the side of version 40, 17 + 4 x 40.
    for (const std::size_t size : {1, 2, 5, 11, 21, 59, 60, 61, 64, 123, 124, 125, 177}) {
        // The chance of a dark module in eighths: 1 gives mostly light lines, 7 mostly dark ones,
        // and 4 an even mix.
        for (const std::uint32_t darkIn8 : {1, 4, 7}) {
            // Heights are drawn from 1 to 177, so most matrices are not square and a mix-up of
            // width and height shows. The widest size is kept square, like the largest symbol.
            const std::size_t height = size == 177 ? 177 : 1 + rng.Next(177);
            m->Reset(size, height);
            for (std::size_t y = 0; y < height; ++y) {
                for (std::size_t x = 0; x < size; ++x) m->Set(x, y, rng.Next(8) < darkIn8);
            }
            EXPECT_TRUE(SameScores(*m));
        }
    }
}

TEST(QrPenaltyScores, AgreeWithAModuleByModuleCountOnSymbols) {
    auto work = std::make_unique<QrWorkspace>();
    auto m = std::make_unique<ModuleMatrix>();
    QrOptions options;
    for (const int version : {1, 7, 20, 40}) {
        // The text is short enough for version 1, so the smallest version allowed is also the one
        // used. The four versions give sides of 21, 45, 97 and 177 modules.
        options.minVersion = static_cast<std::uint8_t>(version);
        for (int mask = 0; mask < 8; ++mask) {
            ASSERT_TRUE(EncodeQrCodeWithMask(ToBytes("PENALTY"), options, mask, *work, *m));
            EXPECT_TRUE(SameScores(*m)) << "version " << version << " mask " << mask;
        }
    }
}

// Encodes the text with each mask in turn, scores the finished symbols through QrPenaltyScores,
// and expects the free choice to give the same modules as the best of them. It checks the choice,
// while the scores themselves rest on the penalty tests above.
TEST(EncodeQrCode, ChoosesTheMaskOfTheLowestPenalty) {
    auto work = std::make_unique<QrWorkspace>();
    auto m = std::make_unique<ModuleMatrix>();
    for (const char* text : {"HELLO WORLD", "https://example.com/a?b=1", "00000000000000000000000000000000"}) {
        QrOptions options;
        std::uint32_t lowest = 0xFFFFFFFF;
        std::string best;
        for (int mask = 0; mask < 8; ++mask) {
            ASSERT_TRUE(EncodeQrCodeWithMask(ToBytes(text), options, mask, *work, *m));
            const std::uint32_t score = QrPenaltyScores(*m).Total();
            // A strict comparison: of two masks with equal scores the lower number stays, and the
            // encoder must settle a tie the same way to pass.
            if (score < lowest) {
                lowest = score;
                // The modules are copied because the next call overwrites *m. The used part is the
                // first width x height cells, and the comparison below takes the same range.
                best.assign(m->cells.begin(), m->cells.begin() + static_cast<std::ptrdiff_t>(m->width * m->height));
            }
        }
        ASSERT_TRUE(EncodeQrCode(ToBytes(text), options, *work, *m));
        EXPECT_EQ(std::string(m->cells.begin(), m->cells.begin() + static_cast<std::ptrdiff_t>(m->width * m->height)),
                  best)
            << text;
    }
}

// ---- Segmentation ---------------------------------------------------------

struct SegmentRow {
    // One input with its expected stream length and, where the best segmentation is unique, the
    // mode of each character.
    const char* what;
    std::string_view data;
    int version;
    bool gs1;
    std::uint32_t bits;
    const char* modes;  // N, A, B per character; nullptr where two segmentations tie
};

// Versions 1-9 count numeric characters in 10 bits, alphanumeric in 9 and
// bytes in 8; versions 10-26 in 12, 11 and 16. A segment takes a 4-bit mode
// indicator, its count, and 10 bits per 3 digits (4 or 7 for the last 1 or
// 2), 11 per 2 alphanumeric characters (6 for the last one), 8 per byte.
const SegmentRow kSegmentRows[] = {
    {"the standard's example: 4 + 9 + 5 x 11 + 6", "HELLO WORLD", 1, false, 74, "AAAAAAAAAAA"},
    {"the standard's example: 4 + 10 + 10 + 10 + 7", "01234567", 1, false, 41, "NNNNNNNN"},
    {"one digit in bytes stays a byte: 36, not 20 + 18 + 20", "a1b", 1, false, 36, "BBB"},
    {"nine digits in bytes: 28 + 44 + 28, not 116 all bytes", "ab123456789cd", 1, false, 100, "BBNNNNNNNNNBB"},
    {"six digits in bytes: 28 + 34 + 28, not 92 all bytes", "ab123456cd", 1, false, 90, "BBNNNNNNBB"},
    {"six digits in bytes, versions 10-26: 100 all bytes, not 36 + 36 + 36", "ab123456cd", 10, false, 100,
     "BBBBBBBBBB"},
    {"nine digits in bytes, versions 27-40: 36 + 48 + 36", "ab123456789cd", 27, false, 120, "BBNNNNNNNNNBB"},
    {"six digits in text stay alphanumeric: 79, not 30 + 34 + 30", "ABC123456DEF", 1, false, 79, "AAAAAAAAAAAA"},
    {"sixteen digits in text: 19 + 68 + 19, not 112", "A1234567890123456B", 1, false, 106,
     "ANNNNNNNNNNNNNNNNA"},
    {"seven digits and a letter: 57 either way", "1234567A", 1, false, 57, nullptr},
    {"ten alphanumeric after a byte: 20 + 68, not 100 all bytes", "aABCDEFGHIJ", 1, false, 88, "BAAAAAAAAAA"},
    {"five alphanumeric between bytes stay bytes: 68, not 20 + 41 + 20", "aABCDEb", 1, false, 68, "BBBBBBB"},
    {"no data: no segment", "", 1, false, 0, ""},
    {"GS1: FNC1 indicator and sixteen digits: 4 + 68", "0109501101530003", 1, true, 72, "NNNNNNNNNNNNNNNN"},
    {"GS1: '%' is written \"%%\", six values: 4 + 4 + 9 + 33", "10A%B", 1, true, 50, "AAAAA"},
    {"without GS1 the same '%' is one value: 4 + 9 + 22 + 6", "10A%B", 1, false, 41, "AAAAA"},
    {"GS1: the separator is alphanumeric '%': 4 + 4 + 9 + 44 + 6", "10AB\x1D" "21CD", 1, true, 67, "AAAAAAAAA"},
    {"GS1: the separator in bytes: 4 + 4 + 8 + 72", "10ab\x1D" "21cd", 1, true, 88, "BBBBBBBBB"},
    {"without GS1 the separator is a byte, and so are the short runs around it: 68, not 24 + 20 + 35",
     "AB\x1D" "CDEF", 1, false, 68, "BBBBBBB"},
};

// Writes the modes as letters by indexing "NAB" with the enum value, so it relies on the order
// numeric, alphanumeric, byte. It reads what the last segmentation left in the workspace and must
// be called before the workspace is used again.
std::string ModesOf(const QrWorkspace& work, std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += "NAB"[static_cast<int>(work.modes[i])];
    return s;
}

TEST(QrSegmentationBits, IsTheShortestStream) {
    auto work = std::make_unique<QrWorkspace>();
    for (const SegmentRow& r : kSegmentRows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(QrSegmentationBits(ToBytes(r.data), r.gs1, r.version, *work), r.bits);
        // A null pointer skips the comparison, while the empty string of the "no data" row is
        // still compared, with the empty result for zero characters.
        if (r.modes) {
            EXPECT_EQ(ModesOf(*work, r.data.size()), r.modes);
        }
    }
}

// The length of one mode assignment, each run of a mode one segment, by the
// rule of the standard written out afresh.
std::uint32_t AssignmentBits(const Bytes& data, const std::string& modes, int range, bool gs1) {
    // Count field widths, indexed first by range (0 for versions 1-9, 1 for 10-26, 2 for 27-40)
    // and then by mode in the order numeric, alphanumeric, byte.
    constexpr std::uint32_t kCount[3][3] = {{10, 9, 8}, {12, 11, 16}, {14, 13, 16}};
    // The FNC1 mode indicator stands once in front of the first segment and has no count field,
    // hence 4 bits.
    std::uint32_t bits = gs1 ? 4 : 0;
    for (std::size_t i = 0; i < data.size();) {
        std::size_t j = i;
        std::uint32_t n = 0;
        // Counts the values written, not the input bytes: in GS1 mode a '%' in an alphanumeric
        // segment is doubled, while the separator 0x1D takes one value. "10A%B" has five bytes but
        // n = 6.
        for (; j < data.size() && modes[j] == modes[i]; ++j) n += gs1 && modes[j] == 'A' && data[j] == '%' ? 2 : 1;
        const int m = modes[i] == 'N' ? 0 : modes[i] == 'A' ? 1 : 2;
        // Full groups first, then the rest: 8 digits are 2 x 10 + 7 = 27 bits, 5 alphanumeric
        // values 2 x 11 + 6 = 28.
        const std::uint32_t dataBits = m == 0 ? n / 3 * 10 + (n % 3 == 0 ? 0 : n % 3 == 1 ? 4 : 7)
                                       : m == 1 ? n / 2 * 11 + n % 2 * 6
                                                : n * 8;
        bits += 4 + kCount[range][m] + dataBits;
        // Continues at the first character of another mode. Neighbours of the same mode are
        // therefore never split into two segments.
        i = j;
    }
    return bits;
}

// Tells whether a mode can write a character. Byte mode takes any value; 0x1D is alphanumeric in
// GS1 mode alone, where it is written as '%'.
bool Allowed(std::uint8_t c, char mode, bool gs1) {
    if (mode == 'N') return c >= '0' && c <= '9';
    if (mode == 'A') {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || std::string_view(" $%*+-./:").find(static_cast<char>(c)) != std::string_view::npos ||
               (gs1 && c == 0x1D);
    }
    return true;
}

// Every assignment of modes to characters, 3^n of them.
std::uint32_t ShortestByExhaustion(const Bytes& data, int range, bool gs1) {
    std::uint32_t best = 0xFFFFFFFF;
    std::size_t combinations = 1;
    // Three choices per character, so the work grows quickly: nine characters already make 19,683
    // assignments. Callers must keep the data short.
    for (std::size_t i = 0; i < data.size(); ++i) combinations *= 3;
    for (std::size_t k = 0; k < combinations; ++k) {
        std::string modes;
        bool allowed = true;
        // Reads k as a number in base 3, lowest digit first, one digit per character. For three
        // characters k = 5 has the digits 2, 1, 0 and gives "BAN".
        for (std::size_t i = 0, code = k; i < data.size(); ++i, code /= 3) {
            modes += "NAB"[code % 3];
            allowed = allowed && Allowed(data[i], modes.back(), gs1);
        }
        // The assignment of bytes throughout is always allowed, so best ends up with a real length
        // whatever the data.
        if (allowed) best = std::min(best, AssignmentBits(data, modes, range, gs1));
    }
    return best;
}

TEST(QrSegmentationBits, EqualsAnExhaustiveSearchAndItsModesGiveThatLength) {
    Lcg rng{31};
    auto work = std::make_unique<QrWorkspace>();
    // 14 of the 23 characters are digits, as 0 to 3 are listed twice, which makes digit runs long
    // enough to compete with the other modes. The rest brings in '%', the separator and bytes that
    // fit no other mode.
    constexpr char kAlphabet[] = "0123456789" "0123" "AZ $%" "ab\xE9\x1D";
    for (int n = 0; n < 1500; ++n) {
        Bytes data;
        // The length, 1 to 9, is drawn once in the loop's initialiser, and then one character per
        // round.
        for (std::uint32_t len = 1 + rng.Next(9); len > 0; --len) {
            data.push_back(static_cast<std::uint8_t>(kAlphabet[rng.Next(sizeof kAlphabet - 1)]));
        }
        const bool gs1 = rng.Next(2) == 0;
        // The first version of each count width range. It must stay in step with range below,
        // which picks the same widths in AssignmentBits.
        const int version = n % 3 == 0 ? 1 : n % 3 == 1 ? 10 : 27;
        const int range = n % 3;
        const std::uint32_t bits = QrSegmentationBits(data, gs1, version, *work);
        // Two separate claims: the returned length is the shortest possible, and the modes left in
        // the workspace add up to just that length. The second would catch a wrong trace back
        // through a search whose length is right.
        ASSERT_EQ(bits, ShortestByExhaustion(data, range, gs1)) << n;
        ASSERT_EQ(bits, AssignmentBits(data, ModesOf(*work, data.size()), range, gs1)) << n;
    }
}

TEST(QrSegmentationBits, RefusesCountsTheirFieldCannotHold) {
    auto work = std::make_unique<QrWorkspace>();
    const Bytes bytes(256, 'a');  // one more than 8 count bits hold
    EXPECT_EQ(QrSegmentationBits(bytes, false, 9, *work), kQrTooLong);
    // Version 10 counts bytes in 16 bits, so the same data passes: 4 + 16 + 2,048 = 2,068 bits.
    EXPECT_EQ(QrSegmentationBits(bytes, false, 10, *work), 4u + 16 + 256 * 8);
    // One digit over the length limit is refused even in version 40, whose numeric count field is
    // 14 bits wide.
    EXPECT_EQ(QrSegmentationBits(Bytes(kQrMaxDataLength + 1, '1'), false, 40, *work), kQrTooLong);
}

// ---- Data codewords -------------------------------------------------------

struct CodewordRow {
    const char* what;
    std::string_view data;
    int version;
    QrLevel level;
    bool gs1;
    // The full set of data codewords for the version and level, pad included: 16 for 1-M, 9 for
    // 1-H, 19 for 1-L.
    Bytes expected;
};

// In the first row the segment takes 41 bits; the terminator makes 45 and zero bits fill up to 48,
// six codewords. The ten left of 1-M's sixteen are 0xEC and 0x11 in turn, starting with 0xEC.
const CodewordRow kCodewordRows[] = {
    {"the standard's numeric example, 1-M", "01234567", 1, QrLevel::M, false,
     {0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11}},
    {"the widely published alphanumeric example, 1-M", "HELLO WORLD", 1, QrLevel::M, false,
     {32, 91, 11, 120, 209, 114, 220, 77, 67, 64, 236, 17, 236, 17, 236, 17}},
    // 0101 | 0010 000000011 | "A%" 10 x 45 + 38 = 488: 00111101000 | "B" 001011 | 0000 00
    {"GS1: FNC1, then the separator as '%' in an alphanumeric segment, 1-H", "A\x1D" "B", 1, QrLevel::H, true,
     {0x52, 0x01, 0x9E, 0x82, 0xC0, 0xEC, 0x11, 0xEC, 0x11}},
    // 0101 | 0100 00000011 | 01100001 00011101 01100010 | 0000 0000
    {"GS1: the separator as 0x1D in a byte segment, 1-H", "a\x1D" "b", 1, QrLevel::H, true,
     {0x54, 0x03, 0x61, 0x1D, 0x62, 0x00, 0xEC, 0x11, 0xEC}},
    // 0100 00010001, 17 bytes, and the terminator 0000 fill the 152 bits exactly
    {"1-L full with 17 bytes: the terminator, no pad", "abcdefghijklmnopq", 1, QrLevel::L, false,
     {0x41, 0x16, 0x16, 0x26, 0x36, 0x46, 0x56, 0x66, 0x76, 0x86, 0x96, 0xA6, 0xB6, 0xC6, 0xD6, 0xE6, 0xF7, 0x07,
      0x10}},
};

TEST(QrDataCodewords, WritesSegmentsTerminatorAndPad) {
    auto work = std::make_unique<QrWorkspace>();
    for (const CodewordRow& r : kCodewordRows) {
        SCOPED_TRACE(r.what);
        // ASSERT and not EXPECT, since after a refusal the workspace holds no codewords worth
        // comparing.
        ASSERT_TRUE(QrDataCodewords(ToBytes(r.data), r.gs1, r.version, r.level, *work));
        EXPECT_EQ(Bytes(work->data.begin(), work->data.begin() + static_cast<std::ptrdiff_t>(r.expected.size())),
                  r.expected);
    }
    // Eighteen bytes need 4 + 8 + 144 = 156 bits, more than the 152 of 1-L, so one byte beyond the
    // full row above is refused.
    EXPECT_FALSE(QrDataCodewords(ToBytes("abcdefghijklmnopqr"), false, 1, QrLevel::L, *work));
}

// ---- Capacity -------------------------------------------------------------

// The data bits of every version at L, M, Q and H: the standard's table of
// symbol characters and data capacity.
// clang-format off
constexpr std::uint32_t kDataBits[41][4] = {
    {0, 0, 0, 0},
    {152, 128, 104, 72}, {272, 224, 176, 128}, {440, 352, 272, 208}, {640, 512, 384, 288},
    {864, 688, 496, 368}, {1088, 864, 608, 480}, {1248, 992, 704, 528}, {1552, 1232, 880, 688},
    {1856, 1456, 1056, 800}, {2192, 1728, 1232, 976}, {2592, 2032, 1440, 1120}, {2960, 2320, 1648, 1264},
    {3424, 2672, 1952, 1440}, {3688, 2920, 2088, 1576}, {4184, 3320, 2360, 1784}, {4712, 3624, 2600, 2024},
    {5176, 4056, 2936, 2264}, {5768, 4504, 3176, 2504}, {6360, 5016, 3560, 2728}, {6888, 5352, 3880, 3080},
    {7456, 5712, 4096, 3248}, {8048, 6256, 4544, 3536}, {8752, 6880, 4912, 3712}, {9392, 7312, 5312, 4112},
    {10208, 8000, 5744, 4304}, {10960, 8496, 6032, 4768}, {11744, 9024, 6464, 5024}, {12248, 9544, 6968, 5288},
    {13048, 10136, 7288, 5608}, {13880, 10984, 7880, 5960}, {14744, 11640, 8264, 6344}, {15640, 12328, 8920, 6760},
    {16568, 13048, 9368, 7208}, {17528, 13800, 9848, 7688}, {18448, 14496, 10288, 7888}, {19472, 15312, 10832, 8432},
    {20528, 15936, 11408, 8768}, {21616, 16816, 12016, 9136}, {22496, 17728, 12656, 9776}, {23648, 18672, 13328, 10208},
};
// clang-format on
constexpr QrLevel kLevels[] = {QrLevel::L, QrLevel::M, QrLevel::Q, QrLevel::H};

TEST(QrDataCapacityBits, MatchesTheStandardsTableForEveryVersionAndLevel) {
    // Row 0 of the table is a filler, so that a version indexes its own row without an offset.
    for (int v = 1; v <= 40; ++v) {
        for (int l = 0; l < 4; ++l) EXPECT_EQ(QrDataCapacityBits(v, kLevels[l]), kDataBits[v][l]) << v << "-" << l;
    }
    // Versions on either side of 1 to 40 have capacity 0, not a value read from beyond a table.
    EXPECT_EQ(QrDataCapacityBits(0, QrLevel::L), 0u);
    EXPECT_EQ(QrDataCapacityBits(41, QrLevel::L), 0u);
}

// The most bytes a version holds: a byte segment takes 4 + 8 (versions 1-9) or
// 4 + 16 bits before its data.
std::size_t MostBytes(int version, int level) {
    // The division drops bits that make no whole byte: 10-M has (1728 - 4 - 16) / 8 = 213.5, so
    // 213. The version must be 1 to 40, as the subtraction is unsigned and would wrap on row 0.
    return (kDataBits[version][level] - 4 - (version <= 9 ? 8 : 16)) / 8;
}

// Reverses side = 17 + 4 x version: 45 modules are version 7. It needs a finished symbol, because
// the width of 0 left by a refusal would wrap below zero.
int VersionOf(const ModuleMatrix& m) { return static_cast<int>((m.width - 17) / 4); }

TEST(EncodeQrCode, TheLongestDataOfEachVersionFitsItAndOneMoreByteTakesTheNext) {
    EXPECT_EQ(MostBytes(1, 0), 17u);  // the standard's byte capacities
    EXPECT_EQ(MostBytes(1, 3), 7u);
    EXPECT_EQ(MostBytes(10, 1), 213u);
    EXPECT_EQ(MostBytes(40, 0), 2953u);
    EXPECT_EQ(MostBytes(40, 3), 1273u);
    auto work = std::make_unique<QrWorkspace>();
    auto m = std::make_unique<ModuleMatrix>();
    for (int l = 0; l < 4; ++l) {
        QrOptions options;
        options.level = kLevels[l];
        for (int v = 1; v <= 40; ++v) {
            SCOPED_TRACE(::testing::Message() << "version " << v << " level " << l);
            // 'q' is neither a digit nor alphanumeric, so the data stays one byte segment and
            // MostBytes gives its exact limit.
            ASSERT_TRUE(EncodeQrCode(Bytes(MostBytes(v, l), 'q'), options, *work, *m));
            EXPECT_EQ(VersionOf(*m), v);
            EXPECT_EQ(m->width, 17u + 4u * static_cast<unsigned>(v));
            EXPECT_EQ(m->height, m->width);
            const bool fits = EncodeQrCode(Bytes(MostBytes(v, l) + 1, 'q'), options, *work, *m);
            EXPECT_EQ(fits, v < 40);
            // VersionOf is called only when a symbol was made. At version 40 there is no next
            // version, so the extra byte must be refused and both sides are 0.
            EXPECT_EQ(fits ? VersionOf(*m) : 0, v < 40 ? v + 1 : 0);
        }
    }
}

TEST(EncodeQrCode, TheLongestDigitsAndAlphanumericsOfVersion40L) {
    auto work = std::make_unique<QrWorkspace>();
    auto m = std::make_unique<ModuleMatrix>();
    QrOptions options;
    options.level = QrLevel::L;
    // 7,089 digits take 4 + 14 + 2,363 x 10 = 23,648 bits, all that 40-L has, with nothing left
    // for a terminator. One digit more needs another 4 bits.
    EXPECT_TRUE(EncodeQrCode(Bytes(7089, '7'), options, *work, *m));
    EXPECT_EQ(m->width, 177u);
    EXPECT_FALSE(EncodeQrCode(Bytes(7090, '7'), options, *work, *m));
    // 4,296 characters take 4 + 13 + 2,148 x 11 = 23,645 bits. The 3 bits left cannot hold the 6
    // of one more character.
    EXPECT_TRUE(EncodeQrCode(Bytes(4296, 'Q'), options, *work, *m));
    EXPECT_FALSE(EncodeQrCode(Bytes(4297, 'Q'), options, *work, *m));
    options.level = QrLevel::H;
    EXPECT_TRUE(EncodeQrCode(Bytes(3057, '7'), options, *work, *m));  // the standard's numeric capacity of 40-H
    EXPECT_FALSE(EncodeQrCode(Bytes(3058, '7'), options, *work, *m));
}

TEST(EncodeQrCode, KeepsToTheSmallestVersionAsked) {
    auto work = std::make_unique<QrWorkspace>();
    auto m = std::make_unique<ModuleMatrix>();
    QrOptions options;
    options.level = QrLevel::L;
    // The first and last versions of the three count width ranges, where a slip in choosing the
    // range would show.
    for (const int v : {1, 9, 10, 26, 27, 40}) {
        options.minVersion = static_cast<std::uint8_t>(v);
        ASSERT_TRUE(EncodeQrCode(ToBytes("A"), options, *work, *m));
        EXPECT_EQ(VersionOf(*m), v);
    }
    // 230 bytes fill 9-L with 8 count bits; 231 need version 10 and its 16.
    options.minVersion = 9;
    ASSERT_TRUE(EncodeQrCode(Bytes(230, 'q'), options, *work, *m));
    EXPECT_EQ(VersionOf(*m), 9);
    ASSERT_TRUE(EncodeQrCode(Bytes(231, 'q'), options, *work, *m));
    EXPECT_EQ(VersionOf(*m), 10);
}

TEST(EncodeQrCode, RefusesOptionsOutOfRangeAndLeavesNoSymbol) {
    auto work = std::make_unique<QrWorkspace>();
    auto m = std::make_unique<ModuleMatrix>();
    struct Case {
        const char* what;
        QrOptions options;
        // -1 leaves the choice of mask to the encoder and is valid, so the rows using it are
        // refused for another reason. -2 and 8 lie just outside the accepted values.
        int mask;
        std::size_t length;
    };
    QrOptions version0;
    version0.minVersion = 0;
    QrOptions version41;
    version41.minVersion = 41;
    QrOptions badLevel;
    // The levels run from 0 to 3, so 4 is the first value past them.
    badLevel.level = static_cast<QrLevel>(4);
    // Each row breaks one rule and keeps the others. The last depends on the default level: 40-M
    // holds 2,331 bytes, one fewer than asked, while 40-L would hold 2,953.
    const Case cases[] = {
        {"version 0", version0, -1, 5},          {"version 41", version41, -1, 5},
        {"level out of range", badLevel, -1, 5}, {"mask 8", QrOptions{}, 8, 5},
        {"mask -2", QrOptions{}, -2, 5},         {"longer than 7,089", QrOptions{}, -1, 7090},
        {"more bytes than 40-M holds", QrOptions{}, -1, 2332},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from a size that is not zero, so that the zeros below show the refusal itself
        // cleared the matrix, not that it was empty before.
        m->width = m->height = 99;
        EXPECT_FALSE(EncodeQrCodeWithMask(Bytes(c.length, 'q'), c.options, c.mask, *work, *m));
        EXPECT_EQ(m->width, 0u);
        EXPECT_EQ(m->height, 0u);
    }
}

// ---- Format and version information --------------------------------------

// The standard's table of valid format information sequences, levels M, L, H, Q.
constexpr std::uint32_t kFormatInfo[4][8] = {
    {0x5412, 0x5125, 0x5E7C, 0x5B4B, 0x45F9, 0x40CE, 0x4F97, 0x4AA0},
    {0x77C4, 0x72F3, 0x7DAA, 0x789D, 0x662F, 0x6318, 0x6C41, 0x6976},
    {0x1689, 0x13BE, 0x1CE7, 0x19D0, 0x0762, 0x0255, 0x0D0C, 0x083B},
    {0x355F, 0x3068, 0x3F31, 0x3A06, 0x24B4, 0x2183, 0x2EDA, 0x2BED},
};
// Must keep the order of the rows of kFormatInfo, since one index is used for both. That order
// follows the two level bits of the format information, 00 to 11, and not the order of error
// correction strength.
constexpr QrLevel kFormatLevels[] = {QrLevel::M, QrLevel::L, QrLevel::H, QrLevel::Q};

// The standard's table of version information bit streams, versions 7 to 40.
constexpr std::uint32_t kVersionInfo[34] = {
    0x07C94, 0x085BC, 0x09A99, 0x0A4D3, 0x0BBF6, 0x0C762, 0x0D847, 0x0E60D, 0x0F928, 0x10B78, 0x1145D, 0x12A17,
    0x13532, 0x149A6, 0x15683, 0x168C9, 0x177EC, 0x18EC4, 0x191E1, 0x1AFAB, 0x1B08E, 0x1CC1A, 0x1D33F, 0x1ED75,
    0x1F250, 0x209D5, 0x216F0, 0x228BA, 0x2379F, 0x24B0B, 0x2542E, 0x26A64, 0x27541, 0x28C69,
};

// Bits 14 (first) to 0 around the upper left finder: down column 8 from row
// 0, skipping the timing row, then along row 8 leftwards. The second copy:
// up column 8 from the bottom, then along row 8 from column size - 8.
std::uint32_t FormatCopies(const ModuleMatrix& m, std::uint32_t& second) {
    std::uint32_t first = 0;
    const std::size_t n = m.width;
    for (std::size_t x = 0; x <= 8; ++x) {
        if (x != 6) first = first << 1 | (m.Dark(x, 8) ? 1 : 0);
    }
    // Starts at y = 7, as the corner module (8, 8) was read by the loop above. Testing before the
    // decrement lets the unsigned y reach 0 without wrapping.
    for (std::size_t y = 8; y-- > 0;) {
        if (y != 6) first = first << 1 | (m.Dark(8, y) ? 1 : 0);
    }
    second = 0;
    // Seven modules, from y = n - 1 up to n - 7. The next one up, y = n - 8, is the dark module
    // and carries no format bit; the test below checks it separately.
    for (std::size_t y = n - 1; y >= n - 7; --y) second = second << 1 | (m.Dark(8, y) ? 1 : 0);
    for (std::size_t x = n - 8; x < n; ++x) second = second << 1 | (m.Dark(x, 8) ? 1 : 0);
    return first;
}

TEST(EncodeQrCode, WritesTheStandardsFormatInformationTwice) {
    auto work = std::make_unique<QrWorkspace>();
    auto m = std::make_unique<ModuleMatrix>();
    for (int l = 0; l < 4; ++l) {
        for (int mask = 0; mask < 8; ++mask) {
            QrOptions options;
            options.level = kFormatLevels[l];
            ASSERT_TRUE(EncodeQrCodeWithMask(ToBytes("FORMAT"), options, mask, *work, *m));
            std::uint32_t second = 0;
            // This call also fills second, so it has to come before the comparison of the second
            // copy.
            EXPECT_EQ(FormatCopies(*m, second), kFormatInfo[l][mask]) << l << " " << mask;
            EXPECT_EQ(second, kFormatInfo[l][mask]) << l << " " << mask;
            EXPECT_TRUE(m->Dark(8, m->width - 8)) << "the dark module";
        }
    }
}

// Bit 17 first: the lower left block read row by row from its bottom right,
// the upper right block column by column likewise.
TEST(EncodeQrCode, WritesTheStandardsVersionInformationFromVersion7) {
    auto work = std::make_unique<QrWorkspace>();
    auto m = std::make_unique<ModuleMatrix>();
    for (int v = 7; v <= 40; ++v) {
        QrOptions options;
        options.minVersion = static_cast<std::uint8_t>(v);
        // A single digit fits any version, so minVersion decides the size. The mask is left free
        // because masking does not touch the version information.
        ASSERT_TRUE(EncodeQrCode(ToBytes("1"), options, *work, *m));
        const std::size_t n = m->width;
        std::uint32_t lowerLeft = 0;
        std::uint32_t upperRight = 0;
        // Runs i from 17 down to 0, so bit 17 is shifted in first. In version 7 (n = 45) the lower
        // left block starts at x = 5 with y = 36, 35, 34, then goes on to x = 4; swapping x and y
        // gives the upper right block.
        for (std::size_t i = 18; i-- > 0;) {
            lowerLeft = lowerLeft << 1 | (m->Dark(i / 3, n - 11 + i % 3) ? 1 : 0);
            upperRight = upperRight << 1 | (m->Dark(n - 11 + i % 3, i / 3) ? 1 : 0);
        }
        // The table starts at version 7, the first that carries this information, hence the
        // offset.
        EXPECT_EQ(lowerLeft, kVersionInfo[v - 7]) << v;
        EXPECT_EQ(upperRight, kVersionInfo[v - 7]) << v;
    }
}

}  // namespace
