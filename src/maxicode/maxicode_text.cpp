// MaxiCode as text of its hexagon font. A character stands for three modules
// of a row; in the rows that cross the finder, a cell that meets the rings
// has a character of its own for each pattern of its modules outside them.
#include "maxicode/maxicode_text.h"

#include <array>
#include <bit>
#include <cstring>

#include "common/result_writer.h"
#include "maxicode/maxicode.h"

namespace {

// The finder: three dark rings about the centre of module 14 of row 16, the
// outer one's diameter 9 modules. Lengths in modules, the rows 0.866 apart.
constexpr double kRowPitch = 0.86602540378;  // sqrt(3) / 2: hexagons that touch
constexpr double kFinderX = 14.5;
constexpr std::size_t kFinderRow = 16;
constexpr double kFinderRadius = 4.5;

// The rows that cross the finder, and in each the modules the finder's area
// keeps light: the first and the last column of the run of them.
constexpr std::size_t kFirstRingRow = 11;
constexpr std::size_t kRingRows = 11;
struct LightRun {
    std::uint8_t first;
    std::uint8_t last;
};
constexpr std::array<LightRun, kRingRows> kFinderArea = {{
    {11, 15}, {11, 17}, {10, 17}, {10, 18}, {9, 18}, {9, 19}, {9, 18}, {10, 18}, {10, 17}, {11, 17}, {11, 16},
}};
static_assert(kFirstRingRow + kRingRows / 2 == kFinderRow);

constexpr double Clamp(double v, double lo, double hi) { return v < lo ? lo : v > hi ? hi : v; }

// Whether the outer ring's disk meets the box of cell k of row r: three
// modules wide from the row's start (half a module in for the odd rows),
// one row pitch high.
constexpr bool CellMeetsFinder(std::size_t r, std::size_t k) {
    const double x0 = static_cast<double>(kMaxiCodeCellModules * k) + (r % 2 == 1 ? 0.5 : 0.0);
    const double x1 = x0 + static_cast<double>(kMaxiCodeCellModules);
    const double y = (static_cast<double>(r) - static_cast<double>(kFinderRow)) * kRowPitch;
    const double dx = Clamp(kFinderX, x0, x1) - kFinderX;
    const double dy = Clamp(0.0, y - kRowPitch / 2, y + kRowPitch / 2);
    return dx * dx + dy * dy < kFinderRadius * kFinderRadius;
}

// The modules of cell k of ring row r outside the finder's area, bit i module i.
constexpr std::uint8_t FreeModules(std::size_t r, std::size_t k) {
    const LightRun run = kFinderArea[r - kFirstRingRow];
    std::uint8_t free = 0;
    for (std::size_t i = 0; i < kMaxiCodeCellModules; ++i) {
        const std::size_t column = kMaxiCodeCellModules * k + i;
        if (column < run.first || column > run.last) free = static_cast<std::uint8_t>(free | 1u << i);
    }
    return free;
}

constexpr unsigned Patterns(std::uint8_t free) { return 1u << std::popcount(free); }

// The characters: '!' the indent, '0' + p the plain cells (bit i of p
// module i), and from '8' on the ring cells, row by row, each cell's
// patterns of its free modules in order (their dark bits packed, the
// leftmost lowest).
constexpr std::uint8_t kIndentChar = '!';
constexpr std::uint8_t kFirstModulesChar = '0';
constexpr std::uint8_t kFirstRingChar = '8';
constexpr std::uint8_t kNoRing = 0;

// The first character of each ring row's cells, or kNoRing for a cell away
// from the rings.
using RingChars = std::array<std::array<std::uint8_t, kMaxiCodeLineCells>, kRingRows>;
constexpr RingChars kRingChars = [] {
    RingChars t{};
    unsigned next = kFirstRingChar;
    for (std::size_t r = 0; r < kRingRows; ++r) {
        for (std::size_t k = 0; k < kMaxiCodeLineCells; ++k) {
            if (!CellMeetsFinder(kFirstRingRow + r, k)) continue;
            t[r][k] = static_cast<std::uint8_t>(next);
            next += Patterns(FreeModules(kFirstRingRow + r, k));
        }
    }
    return t;
}();
// The last ring cell, the right one of row 21's three, has one free module
// and so two characters, the last of them '~'.
constexpr std::size_t kRingCharCount = 71;
static_assert(kRingChars[0][3] == '8' && kRingChars[0][4] == '8' + 4 && kRingChars[0][6] == kNoRing);
static_assert(kRingChars[5][2] == kNoRing && kRingChars[5][3] != kNoRing && kRingChars[5][6] != kNoRing);
static_assert(kRingChars[10][5] + Patterns(FreeModules(21, 5)) == kFirstRingChar + kRingCharCount);
static_assert(kFirstRingChar + kRingCharCount - 1 == '~');

// The index of the dark ones among the free modules, packed.
constexpr std::uint8_t PackedPattern(unsigned dark, std::uint8_t free) {
    unsigned packed = 0;
    unsigned bit = 0;
    for (std::size_t i = 0; i < kMaxiCodeCellModules; ++i) {
        if ((free >> i & 1) == 0) continue;
        packed |= (dark >> i & 1) << bit++;
    }
    return static_cast<std::uint8_t>(packed);
}

// The character of every cell of every row for each pattern of its three
// modules (bit i module i): '0' + the pattern away from the rings, the ring
// cell's own character for the pattern of its free modules in the rows that
// cross them. The odd rows' 30th module is no module: it never counts.
constexpr std::size_t kCellPatterns = 1u << kMaxiCodeCellModules;
using CellChars = std::array<std::array<std::array<std::uint8_t, kCellPatterns>, kMaxiCodeLineCells>, kMaxiCodeRows>;
constexpr CellChars kCellChars = [] {
    CellChars t{};
    for (std::size_t r = 0; r < kMaxiCodeRows; ++r) {
        const bool ringRow = r >= kFirstRingRow && r < kFirstRingRow + kRingRows;
        for (std::size_t k = 0; k < kMaxiCodeLineCells; ++k) {
            const std::uint8_t ring = ringRow ? kRingChars[r - kFirstRingRow][k] : kNoRing;
            for (unsigned dark = 0; dark < kCellPatterns; ++dark) {
                const bool lastOfOddRow = r % 2 == 1 && k == kMaxiCodeLineCells - 1;
                const unsigned modules = lastOfOddRow ? dark & 3u : dark;
                t[r][k][dark] = ring == kNoRing
                                    ? static_cast<std::uint8_t>(kFirstModulesChar + modules)
                                    : static_cast<std::uint8_t>(ring + PackedPattern(modules, FreeModules(r, k)));
            }
        }
    }
    return t;
}();
static_assert(kCellChars[0][0][5] == '5' && kCellChars[1][9][7] == '3' && kCellChars[11][3][0] == '8');
static_assert(kMaxiCodeLineCells * kMaxiCodeCellModules == kMaxiCodeColumns);

bool IsSymbolSize(const ModuleMatrix& m) { return m.width == kMaxiCodeColumns && m.height == kMaxiCodeRows; }

// The patterns of two cells' six modules from cell (1 dark, 0 light), bit i
// module i: the eight bytes from it read as one little-endian word (the last
// two are the next cell's, the next row's or, after the last row, the
// matrix's unused capacity, and masked off), the modules' low bits gathered
// into the top byte by one multiplication whose other products fall below.
static_assert(std::endian::native == std::endian::little);
static_assert(kMaxiCodeLineCells % 2 == 0);
static_assert(kMaxiCodeRows * kMaxiCodeColumns + 2 <= kMatrixCapacity);
unsigned PairPattern(const std::uint8_t* cell) {
    std::uint64_t word;
    std::memcpy(&word, cell, sizeof word);
    return static_cast<unsigned>(((word & 0x0000010101010101u) * 0x0102040810204080u) >> 56);
}

// The whole text of a symbol, row by row, a table lookup a cell.
void WriteText(const ModuleMatrix& m, std::array<std::uint8_t, kMaxiCodeTextLength>& text) {
    std::uint8_t* out = text.data();
    const std::uint8_t* row = m.cells.data();
    for (std::size_t r = 0; r < kMaxiCodeRows; ++r, row += kMaxiCodeColumns) {
        if (r > 0) {
            *out++ = '\r';
            *out++ = '\n';
        }
        if (r % 2 == 1) *out++ = kIndentChar;
        const auto& chars = kCellChars[r];
        for (std::size_t k = 0; k < kMaxiCodeLineCells; k += 2) {
            const unsigned pair = PairPattern(row + kMaxiCodeCellModules * k);
            *out++ = chars[k][pair & 7u];
            *out++ = chars[k + 1][pair >> kMaxiCodeCellModules];
        }
    }
}
}  // namespace

void WriteMaxiCodePart(const ModuleMatrix& symbol, std::uint32_t part, std::span<char> result) {
    ResultWriter writer(result);
    if (!IsSymbolSize(symbol) || part == 0) return;  // the writer left the empty string
    const std::size_t from = static_cast<std::size_t>(part - 1) * kMaxiCodePartLength;
    if (from >= kMaxiCodeTextLength) return;
    std::array<std::uint8_t, kMaxiCodeTextLength> text;
    WriteText(symbol, text);
    const std::size_t rest = kMaxiCodeTextLength - from;
    const std::size_t count = rest < kMaxiCodePartLength ? rest : kMaxiCodePartLength;
    writer.Put(std::span<const std::uint8_t>(text.data() + from, count));
    writer.Finish();
}

MaxiCodeGlyph MaxiCodeGlyphOf(std::uint8_t code) {
    MaxiCodeGlyph g;
    if (code == kIndentChar) {
        g.kind = MaxiCodeGlyphKind::Indent;
    } else if (code >= kFirstModulesChar && code < kFirstModulesChar + (1u << kMaxiCodeCellModules)) {
        g.kind = MaxiCodeGlyphKind::Modules;
        g.dark = static_cast<std::uint8_t>(code - kFirstModulesChar);
    } else if (code >= kFirstRingChar && code < kFirstRingChar + kRingCharCount) {
        // The ring cell whose characters hold code: the last that starts at or before it.
        for (std::size_t r = 0; r < kRingRows; ++r) {
            for (std::size_t k = 0; k < kMaxiCodeLineCells; ++k) {
                const std::uint8_t first = kRingChars[r][k];
                if (first == kNoRing || first > code) continue;
                const std::uint8_t free = FreeModules(kFirstRingRow + r, k);
                if (code >= first + Patterns(free)) continue;
                g.kind = MaxiCodeGlyphKind::Ring;
                g.row = static_cast<std::uint8_t>(kFirstRingRow + r);
                g.column = static_cast<std::uint8_t>(kMaxiCodeCellModules * k);
                g.free = free;
                // Unpack the pattern index onto the free modules.
                unsigned index = code - first;
                for (std::size_t i = 0; i < kMaxiCodeCellModules; ++i) {
                    if ((free >> i & 1) == 0) continue;
                    g.dark = static_cast<std::uint8_t>(g.dark | (index & 1) << i);
                    index >>= 1;
                }
            }
        }
    }
    return g;
}
