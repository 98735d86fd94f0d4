// MaxiCode's font text: each line read back through the characters' glyphs
// gives its row of the matrix, the rows across the finder use its ring
// slices where the rings lie and nowhere else, and the text comes in one
// part that a short buffer refuses whole.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <numbers>
#include <string>
#include <vector>

#include "lcg.h"
#include "maxicode/maxicode.h"
#include "maxicode/maxicode_text.h"

using testing_support::Lcg;
using testing_support::RandomDigits;

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr double kRowPitch = 0.8660254;
constexpr double kFinderX = 14.5;  // the centre of module 14 of row 16
constexpr double kFinderY = 16 * kRowPitch;
constexpr double kFinderRadius = 4.5;

std::string Text(const ModuleMatrix& m, std::uint32_t part = 1) {
    std::array<char, 520> out{};
    WriteMaxiCodePart(m, part, out);
    return out.data();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
        lines.push_back(text.substr(at, end - at));
    }
    lines.push_back(text.substr(at));
    return lines;
}

// Symbols of every mode with varied data, so that every data module is dark
// in some of them and light in others.
std::vector<ModuleMatrix> Symbols() {
    Lcg rng{26};
    std::vector<ModuleMatrix> symbols;
    const std::string header = "[)>\x1E" "01\x1D" "96";
    const auto add = [&](const std::string& data, MaxiCodeMode mode) {
        const Bytes bytes(data.begin(), data.end());
        symbols.emplace_back();
        EXPECT_TRUE(EncodeMaxiCode(bytes, MaxiCodeOptions{mode}, symbols.back())) << data;
    };
    add(header + "152382802\x1D" "840\x1D" "001\x1D" "1Z00004951\x1DUPSN\x1D" "06X610", MaxiCodeMode::Automatic);
    add(header + "B1050\x1D" "124\x1D" "066\x1D" "1ZTEST", MaxiCodeMode::Automatic);
    add("ENHANCED ERROR CORRECTION", MaxiCodeMode::Mode5);
    for (int round = 0; round < 40; ++round) {
        std::string bytes;
        const std::size_t length = 1 + rng.Next(40);
        while (bytes.size() < length) bytes += static_cast<char>(rng.Next(256));
        add(bytes, MaxiCodeMode::Mode4);
        add(RandomDigits(rng, 1 + static_cast<int>(rng.Next(138))), MaxiCodeMode::Mode4);
        // The primary message of the carrier modes fills the codewords that
        // mode 4's indicator keeps at 0.
        add(header + RandomDigits(rng, 9) + "\x1D" + RandomDigits(rng, 3) + "\x1D" + RandomDigits(rng, 3) + "\x1D",
            MaxiCodeMode::Mode2);
    }
    return symbols;
}

// The modules a line's characters draw, and for each cell the ring row and
// column its character stands in (none for a plain cell).
struct DrawnLine {
    std::vector<bool> dark;
    std::vector<int> ringRow;
    std::vector<int> ringColumn;
    bool indent = false;
    bool valid = true;
};

DrawnLine Draw(const std::string& line) {
    DrawnLine d;
    std::size_t i = 0;
    if (!line.empty() && MaxiCodeGlyphOf(static_cast<std::uint8_t>(line[0])).kind == MaxiCodeGlyphKind::Indent) {
        d.indent = true;
        ++i;
    }
    for (; i < line.size(); ++i) {
        const MaxiCodeGlyph g = MaxiCodeGlyphOf(static_cast<std::uint8_t>(line[i]));
        if (g.kind != MaxiCodeGlyphKind::Modules && g.kind != MaxiCodeGlyphKind::Ring) d.valid = false;
        for (std::size_t m = 0; m < kMaxiCodeCellModules; ++m) d.dark.push_back((g.dark >> m & 1) != 0);
        d.ringRow.push_back(g.kind == MaxiCodeGlyphKind::Ring ? g.row : -1);
        d.ringColumn.push_back(g.kind == MaxiCodeGlyphKind::Ring ? g.column : -1);
    }
    return d;
}

// Whether the disk of the outer ring meets the box of cell k of row r.
bool CellMeetsRings(std::size_t r, std::size_t k) {
    const double x0 = 3.0 * static_cast<double>(k) + (r % 2 == 1 ? 0.5 : 0.0);
    const double y = static_cast<double>(r) * kRowPitch;
    const double dx = std::fmax(x0 - kFinderX, std::fmax(0.0, kFinderX - (x0 + 3.0)));
    const double dy = std::fmax(std::fabs(y - kFinderY) - kRowPitch / 2, 0.0);
    return dx * dx + dy * dy < kFinderRadius * kFinderRadius;
}

TEST(MaxiCodeText, EveryLineDrawsItsRowAndTheRingsWhereTheyLie) {
    for (const ModuleMatrix& m : Symbols()) {
        const std::string text = Text(m);
        ASSERT_EQ(text.size(), kMaxiCodeTextLength);
        const std::vector<std::string> lines = Lines(text);
        ASSERT_EQ(lines.size(), kMaxiCodeRows);
        for (std::size_t r = 0; r < kMaxiCodeRows; ++r) {
            SCOPED_TRACE("row " + std::to_string(r));
            const bool odd = r % 2 == 1;
            const DrawnLine d = Draw(lines[r]);
            ASSERT_TRUE(d.valid) << lines[r];
            EXPECT_EQ(d.indent, odd);
            ASSERT_EQ(d.dark.size(), kMaxiCodeLineCells * kMaxiCodeCellModules);
            for (std::size_t x = 0; x < kMaxiCodeColumns; ++x) {
                // The odd rows' 30th module is no module: always drawn light.
                const bool expected = !(odd && x == kMaxiCodeColumns - 1) && m.Dark(x, r);
                EXPECT_EQ(d.dark[x], expected) << "column " << x;
            }
            for (std::size_t k = 0; k < kMaxiCodeLineCells; ++k) {
                const bool ring = CellMeetsRings(r, k);
                EXPECT_EQ(d.ringRow[k], ring ? static_cast<int>(r) : -1) << "cell " << k;
                EXPECT_EQ(d.ringColumn[k], ring ? static_cast<int>(3 * k) : -1) << "cell " << k;
            }
        }
    }
}

// The hexagon of the module in row r, column c: 0.866 across its flats, 1 from
// apex to apex; the distance from the finder's centre to its nearest point.
double HexagonDistance(std::size_t r, std::size_t c) {
    const double cx = static_cast<double>(c) + (r % 2 == 1 ? 1.0 : 0.5);
    const double cy = static_cast<double>(r) * kRowPitch;
    double best = 1e9;
    for (int i = 0; i < 6; ++i) {
        const double a0 = (90.0 + 60.0 * i) * std::numbers::pi / 180.0;
        const double a1 = a0 + 60.0 * std::numbers::pi / 180.0;
        const double x0 = cx + 0.5 * std::cos(a0), y0 = cy + 0.5 * std::sin(a0);
        const double x1 = cx + 0.5 * std::cos(a1), y1 = cy + 0.5 * std::sin(a1);
        const double ex = x1 - x0, ey = y1 - y0;
        double t = ((kFinderX - x0) * ex + (kFinderY - y0) * ey) / (ex * ex + ey * ey);
        t = std::fmin(1.0, std::fmax(0.0, t));
        best = std::fmin(best, std::hypot(x0 + t * ex - kFinderX, y0 + t * ey - kFinderY));
    }
    return best;
}

// A ring cell's free modules are those the encoder ever makes dark: a data
// module taken for the finder's area would never be drawn, and a module of
// the area drawn over the rings would be a stray speck. None of the free
// ones' hexagons meets the rings.
TEST(MaxiCodeText, RingCellsDrawEveryDataModuleAndNoneOverTheRings) {
    std::array<std::array<bool, kMaxiCodeColumns>, kMaxiCodeRows> everDark{};
    for (const ModuleMatrix& m : Symbols()) {
        for (std::size_t r = 0; r < kMaxiCodeRows; ++r) {
            for (std::size_t x = 0; x < kMaxiCodeColumns; ++x) everDark[r][x] = everDark[r][x] || m.Dark(x, r);
        }
    }
    int ringCells = 0;
    for (int code = 0x21; code <= 0x7E; ++code) {
        const MaxiCodeGlyph g = MaxiCodeGlyphOf(static_cast<std::uint8_t>(code));
        if (g.kind != MaxiCodeGlyphKind::Ring) continue;
        SCOPED_TRACE(testing::Message() << "character " << static_cast<char>(code));
        if (g.dark == 0) ++ringCells;
        for (std::size_t i = 0; i < kMaxiCodeCellModules; ++i) {
            const std::size_t x = g.column + i;
            const bool free = (g.free >> i & 1) != 0;
            EXPECT_EQ(free, everDark[g.row][x]) << "row " << int{g.row} << " column " << x;
            if (free) {
                EXPECT_GT(HexagonDistance(g.row, x), kFinderRadius) << "row " << int{g.row} << " column " << x;
            }
        }
    }
    int expectedCells = 0;
    for (std::size_t r = 0; r < kMaxiCodeRows; ++r) {
        for (std::size_t k = 0; k < kMaxiCodeLineCells; ++k) expectedCells += CellMeetsRings(r, k) ? 1 : 0;
    }
    EXPECT_EQ(ringCells, expectedCells);
}

TEST(MaxiCodeText, CharactersOutsideTheFontDrawNothing) {
    for (const int code : {0x00, 0x20, 0x22, 0x2F, 0x7F, 0x80, 0xFF}) {
        EXPECT_EQ(MaxiCodeGlyphOf(static_cast<std::uint8_t>(code)).kind, MaxiCodeGlyphKind::None) << code;
    }
}

TEST(MaxiCodeText, OnePartAndTheEmptyString) {
    ModuleMatrix m;
    const Bytes data = {'M', 'A', 'X', 'I'};
    ASSERT_TRUE(EncodeMaxiCode(data, MaxiCodeOptions{}, m));
    const std::string whole = Text(m, 1);
    EXPECT_EQ(whole.size(), kMaxiCodeTextLength);
    EXPECT_NE(whole.substr(whole.size() - 2), "\r\n");
    EXPECT_EQ(Text(m, 0), "");
    EXPECT_EQ(Text(m, 2), "");
    EXPECT_EQ(Text(m, 0xFFFFFFFFu), "");
    ModuleMatrix empty;
    EXPECT_EQ(Text(empty, 1), "");
    ModuleMatrix other;
    ASSERT_TRUE(other.Reset(30, 30));
    EXPECT_EQ(Text(other, 1), "");
}

// The text and its NUL need 411 bytes: one fewer gives the empty string and
// nothing is written past the buffer.
TEST(MaxiCodeText, AShortBufferGetsTheEmptyString) {
    ModuleMatrix m;
    const Bytes data = {'1', '2', '3'};
    ASSERT_TRUE(EncodeMaxiCode(data, MaxiCodeOptions{}, m));
    const std::string whole = Text(m);
    struct Row {
        std::size_t size;
        bool fits;
    };
    for (const Row& row : {Row{kMaxiCodeTextLength + 1, true}, Row{kMaxiCodeTextLength, false}, Row{1, false}}) {
        std::vector<char> buffer(row.size + 8, 'x');
        WriteMaxiCodePart(m, 1, std::span<char>(buffer.data(), row.size));
        EXPECT_EQ(std::string(buffer.data()), row.fits ? whole : "") << row.size;
        for (std::size_t i = row.size; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], 'x') << row.size;
    }
}

}  // namespace
