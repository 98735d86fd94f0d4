// The block-font layout: hand-drawn matrices read block by block, the module
// of each pattern bit, PDF417's tripled rows, and long texts cut into parts
// that join back into the whole.
#include "matrix/block_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kBuffer = 511;  // the host's result buffer
constexpr std::size_t kGuard = 16;

// A matrix drawn as rows of 'X' (dark) and '.' (light).
std::unique_ptr<ModuleMatrix> Drawn(const std::vector<std::string>& rows) {
    auto m = std::make_unique<ModuleMatrix>();
    EXPECT_TRUE(m->Reset(rows[0].size(), rows.size()));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) m->Set(x, y, rows[y][x] == 'X');
    }
    return m;
}

// A matrix of the given size whose module (x, y) is dark when dark(x, y).
template <typename Dark>
std::unique_ptr<ModuleMatrix> Filled(std::size_t w, std::size_t h, Dark dark) {
    auto m = std::make_unique<ModuleMatrix>();
    EXPECT_TRUE(m->Reset(w, h));
    for (std::size_t y = 0; y < h; ++y) {
        for (std::size_t x = 0; x < w; ++x) m->Set(x, y, dark(x, y));
    }
    return m;
}

// One part as the host receives it; nothing may land past the buffer.
std::string Part(const ModuleMatrix& m, std::uint8_t rowRepeat, std::uint32_t part, std::size_t capacity = kBuffer) {
    std::vector<char> buffer(capacity + kGuard, '\xA5');
    WriteBlockPart(m, rowRepeat, part, std::span<char>(buffer.data(), capacity));
    for (std::size_t i = capacity; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], '\xA5') << "written past the buffer";
    return std::string(buffer.data());
}

// Parts 1, 2, ... joined, as the report's formula joins them.
std::string Joined(const ModuleMatrix& m, std::uint8_t rowRepeat) {
    std::string text;
    for (std::uint32_t p = 1; p <= BlockPartCount(m, rowRepeat); ++p) text += Part(m, rowRepeat, p);
    return text;
}

struct Row {
    const char* what;
    std::vector<std::string> matrix;
    std::uint8_t rowRepeat;
    const char* expected;
};
// Patterns added up by hand: top left 1, top right 2, middle left 4, middle
// right 8, bottom left 16, bottom right 32, then 0x30 added.
const Row kRows[] = {
    {"one light module", {"."}, 1, "0"},
    {"one dark module: the top left of its block", {"X"}, 1, "1"},
    {"top right", {".X", "..", ".."}, 1, "2"},
    {"middle left", {"..", "X.", ".."}, 1, "4"},
    {"middle right", {"..", ".X", ".."}, 1, "8"},
    {"bottom left", {"..", "..", "X."}, 1, "@"},
    {"bottom right", {"..", "..", ".X"}, 1, "P"},
    {"a full block", {"XX", "XX", "XX"}, 1, "o"},
    {"3 x 4: the third column and the last rows filled out light",
     {"X.X", ".XX", "X..", "XXX"}, 1, "I5\r\n31"},  // 1+8+16, 1+4; 1+2, 1
    {"rows of 5, two lines, the last column half light",
     {"XX.X.", ".XX.X", "X...X", ".....", "X.X.X", "....."}, 1, "K6D\r\n444"},  // 1+2+8+16, 2+4, 4+16; 4, 4, 4
    {"PDF417: each row three modules high is one line",
     {"XX.X.", ".XX.X"}, 3, "oZ0\r\nZEE"},  // 63, 2+8+32, 0; 42, 1+4+16, 21
    {"a row repeated twice: the second line takes the rest of the second row",
     {"X.", ".X"}, 2, "U\r\n2"},  // rows X. X. .X: 1+4+32; .X: 2
    {"a line of five blocks: four read together, then one",
     {"X..XXX.X.X", ".X.X..XX..", "XX....X..X"}, 1, "i:3NR"},  // 1+8+48, 2+8, 3, 2+12+16, 2+32
    {"PDF417 rows of five blocks", {"X..XXX.X.X", ".X.X..XX.."}, 3, "EZoZZ\r\nZZ0o0"},  // 21, 42, 63, 42, 42; ...
};

TEST(WriteBlockPart, DrawsEachBlockOfTwoByThreeModules) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.what);
        const auto m = Drawn(r.matrix);
        EXPECT_EQ(Part(*m, r.rowRepeat, 1), r.expected);
        EXPECT_EQ(BlockTextLength(*m, r.rowRepeat), std::string(r.expected).size());
        EXPECT_EQ(BlockPartCount(*m, r.rowRepeat), 1u);
        EXPECT_EQ(Part(*m, r.rowRepeat, 2), "");
    }
}

TEST(WriteBlockPart, AnyCellThatIsNotZeroIsDark) {
    auto m = std::make_unique<ModuleMatrix>();
    ASSERT_TRUE(m->Reset(10, 3));
    for (std::size_t i = 0; i < 30; ++i) m->cells[i] = static_cast<std::uint8_t>(i % 2 == 0 ? 0x80 : 0x02);
    EXPECT_EQ(Part(*m, 1, 1), "ooooo");
}

TEST(WriteBlockPart, EmptyMatrixOrNoRowsGivesTheEmptyText) {
    ModuleMatrix empty;
    const auto one = Drawn({"X"});
    for (const auto& [m, rowRepeat] : {std::pair{&empty, 1}, std::pair{one.get(), 0}}) {
        EXPECT_EQ(BlockTextLength(*m, static_cast<std::uint8_t>(rowRepeat)), 0u);
        EXPECT_EQ(BlockPartCount(*m, static_cast<std::uint8_t>(rowRepeat)), 0u);
        EXPECT_EQ(Part(*m, static_cast<std::uint8_t>(rowRepeat), 1), "");
    }
}

// The whole text worked out line by line from the matrix, the way a reader
// would draw it: the parts must join into exactly this.
std::string WholeText(const ModuleMatrix& m, std::size_t rowRepeat) {
    const std::size_t rows = m.height * rowRepeat;
    auto dark = [&](std::size_t x, std::size_t y) { return x < m.width && y < rows && m.Dark(x, y / rowRepeat); };
    std::string text;
    for (std::size_t y = 0; y < rows; y += 3) {
        if (y > 0) text += "\r\n";
        for (std::size_t x = 0; x < m.width; x += 2) {
            int p = 0;
            for (int bit = 0; bit < 6; ++bit) p |= dark(x + bit % 2, y + bit / 2) ? 1 << bit : 0;
            text += static_cast<char>('0' + p);
        }
    }
    return text;
}

struct Size {
    const char* what;
    std::size_t width;
    std::size_t height;
    std::uint8_t rowRepeat;
    std::size_t length;  // worked out by hand: lines x (line + 2) - 2
    std::uint32_t parts;
};
const Size kSizes[] = {
    {"QR Code version 1", 21, 21, 1, 7 * 13 - 2, 1},
    {"a part ends on the CR, the next begins with its LF", 141, 23, 1, 8 * 73 - 2, 2},
    {"509 characters: one part", 141, 21, 1, 7 * 73 - 2, 1},
    {"QR Code version 40", 177, 177, 1, 59 * 91 - 2, 11},
    {"Data Matrix 144 x 144", 144, 144, 1, 48 * 74 - 2, 7},
    {"the widest PDF417, 90 rows", 579, 90, 3, 90 * 292 - 2, 52},
};

TEST(WriteBlockPart, PartsJoinIntoTheWholeText) {
    for (const Size& s : kSizes) {
        SCOPED_TRACE(s.what);
        const auto m = Filled(s.width, s.height, [](std::size_t x, std::size_t y) { return (x * 7 + y * 3 + x * y) % 5 < 2; });
        EXPECT_EQ(BlockTextLength(*m, s.rowRepeat), s.length);
        ASSERT_EQ(BlockPartCount(*m, s.rowRepeat), s.parts);
        const std::string whole = WholeText(*m, s.rowRepeat);
        ASSERT_EQ(whole.size(), s.length);
        EXPECT_EQ(Joined(*m, s.rowRepeat), whole);
        for (std::uint32_t p = 1; p < s.parts; ++p) EXPECT_EQ(Part(*m, s.rowRepeat, p).size(), kBlockPartLength) << p;
        EXPECT_EQ(Part(*m, s.rowRepeat, s.parts + 1), "");
        EXPECT_EQ(Part(*m, s.rowRepeat, 0), "");
        EXPECT_EQ(Part(*m, s.rowRepeat, 0xFFFFFFFFu), "");
    }
}

TEST(WriteBlockPart, APartBreaksBetweenCrAndLf) {
    const auto m = Filled(141, 23, [](std::size_t x, std::size_t y) { return (x + y) % 2 == 0; });
    const std::string first = Part(*m, 1, 1);
    const std::string second = Part(*m, 1, 2);
    ASSERT_EQ(first.size(), 510u);
    EXPECT_EQ(first.back(), '\r');
    EXPECT_EQ(second.front(), '\n');
    EXPECT_EQ(second.size(), 8u * 73 - 2 - 510);
}

// Every line the same length, CR LF between lines and none after the last,
// only the 64 block characters besides them.
TEST(WriteBlockPart, LinesAreEvenAndPrintable) {
    const auto m = Filled(579, 90, [](std::size_t x, std::size_t y) { return (x / 3 + y) % 3 == 0; });
    const std::string text = Joined(*m, 3);
    std::size_t start = 0;
    std::size_t lines = 0;
    for (;;) {
        const std::size_t end = text.find("\r\n", start);
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        EXPECT_EQ(line.size(), 290u);
        for (const char c : line) EXPECT_TRUE(c >= 0x30 && c <= 0x6F) << static_cast<int>(c);
        ++lines;
        if (end == std::string::npos) break;
        start = end + 2;
    }
    EXPECT_EQ(lines, 90u);
    EXPECT_NE(text.back(), '\n');
}

// A buffer too short for the part gives the empty string, never a cut part.
TEST(WriteBlockPart, ABufferTooShortGivesTheEmptyString) {
    const auto m = Filled(177, 177, [](std::size_t x, std::size_t) { return x % 2 == 0; });
    EXPECT_EQ(Part(*m, 1, 1, 510), "");
    EXPECT_EQ(Part(*m, 1, 1, 511).size(), 510u);
    EXPECT_EQ(Part(*m, 1, 11, 100), "");
}

}  // namespace

namespace {

// A matrix of distinct rows, each standing for its height of module rows,
// gives the text of the matrix with every row written out that many times:
// heights of 1 to 40 (the repeated lines are copies), widths odd and even,
// every part.
TEST(WriteBlockPartOfRows, IsTheTextOfTheRowsWrittenOutAtTheirHeights) {
    std::uint32_t seed = 2025;
    const auto next = [&](std::uint32_t bound) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % bound;
    };
    for (int round = 0; round < 200; ++round) {
        const std::size_t width = 1 + next(120);
        const std::size_t rows = 1 + next(12);
        std::vector<std::uint8_t> heights(rows);
        std::size_t moduleRows = 0;
        for (auto& h : heights) {
            h = static_cast<std::uint8_t>(round % 3 == 0 ? 1 + next(3) : 1 + next(40));
            moduleRows += h;
        }
        auto distinct = Filled(width, rows, [&](std::size_t, std::size_t) { return next(2) == 0; });
        auto full = std::make_unique<ModuleMatrix>();
        ASSERT_TRUE(full->Reset(width, moduleRows));
        for (std::size_t y = 0, to = 0; y < rows; ++y) {
            for (std::size_t h = 0; h < heights[y]; ++h, ++to) {
                for (std::size_t x = 0; x < width; ++x) full->Set(x, to, distinct->Dark(x, y));
            }
        }
        const std::uint32_t parts = BlockPartCount(*full, 1);
        for (std::uint32_t p = 0; p <= parts + 1; ++p) {
            std::vector<char> buffer(kBuffer + kGuard, '\xA5');
            WriteBlockPartOfRows(*distinct, heights, p, std::span<char>(buffer.data(), kBuffer));
            for (std::size_t i = kBuffer; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], '\xA5');
            ASSERT_EQ(std::string(buffer.data()), Part(*full, 1, p)) << "round " << round << " part " << p;
        }
    }
}

}  // namespace

namespace {

// Rows held as bits give the text of the same rows held as a matrix: widths
// 1 to 64, up to 8 rows of heights 1 to 40, every part, and a part that
// starts within a line; more rows or a wider row give the empty text.
TEST(WriteBlockPartOfBitRows, IsTheTextOfTheSameRowsInAMatrix) {
    std::uint32_t seed = 77;
    const auto next = [&](std::uint32_t bound) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % bound;
    };
    for (int round = 0; round < 300; ++round) {
        const std::size_t width = 1 + next(kMaxBitRowModules);
        const std::size_t rows = 1 + next(kMaxBitRows);
        std::vector<std::uint8_t> heights(rows);
        for (auto& h : heights) h = static_cast<std::uint8_t>(round % 3 == 0 ? 1 + next(3) : 1 + next(40));
        std::vector<std::uint64_t> bits(rows);
        auto distinct = Filled(width, rows, [&](std::size_t x, std::size_t y) {
            const bool dark = next(2) == 0;
            if (dark) bits[y] |= std::uint64_t{1} << (width - 1 - x);
            return dark;
        });
        std::size_t moduleRows = 0;
        for (const auto h : heights) moduleRows += h;
        const std::uint32_t parts = static_cast<std::uint32_t>(
            ((width + 1) / 2 * ((moduleRows + 2) / 3) + 2 * ((moduleRows + 2) / 3 - 1) + 509) / 510);
        for (std::uint32_t p = 0; p <= parts + 1; ++p) {
            std::vector<char> expected(kBuffer, '\0');
            WriteBlockPartOfRows(*distinct, heights, p, std::span<char>(expected.data(), kBuffer));
            std::vector<char> buffer(kBuffer + kGuard, '\xA5');
            WriteBlockPartOfBitRows(bits, width, heights, p, std::span<char>(buffer.data(), kBuffer));
            for (std::size_t i = kBuffer; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], '\xA5');
            ASSERT_EQ(std::string(buffer.data()), std::string(expected.data())) << "round " << round << " part " << p;
        }
    }
    std::array<char, kBuffer> buffer{};
    const std::vector<std::uint64_t> nine(kMaxBitRows + 1, 1);
    const std::vector<std::uint8_t> ones(kMaxBitRows + 1, 1);
    WriteBlockPartOfBitRows(nine, 8, ones, 1, buffer);
    EXPECT_STREQ(buffer.data(), "");
    WriteBlockPartOfBitRows(std::span(nine).first(1), kMaxBitRowModules + 1, ones, 1, buffer);
    EXPECT_STREQ(buffer.data(), "");
}

}  // namespace
