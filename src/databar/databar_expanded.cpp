// GS1 DataBar Expanded and Expanded Stacked: the symbol characters in pairs
// around finder patterns, between guards; stacked, a few pairs to a row,
// the rows snaking and three separator rows between each two.
#include "databar/databar.h"

#include <cstring>

#include "databar/databar_expanded_bits.h"

namespace {

// The finder patterns' five element widths, left to right as pattern 1
// (A1, B1, ...) prints them; pattern 2 prints them reversed.
// clang-format off
constexpr std::array<std::array<std::uint8_t, 5>, 6> kFinderWidths = {{
    {1, 8, 4, 1, 1},  // A
    {3, 6, 4, 1, 1},  // B
    {3, 4, 6, 1, 1},  // C
    {3, 2, 8, 1, 1},  // D
    {2, 6, 5, 1, 1},  // E
    {2, 2, 9, 1, 1},  // F
}};
// clang-format on
static_assert(kFinderWidths[0][1] == 8 && kFinderWidths[5][2] == 9);

constexpr std::size_t kCharModules = 17;
constexpr std::size_t kFinderModules = 15;
constexpr std::size_t kPairModules = 2 * kCharModules + kFinderModules;
constexpr std::size_t kGuardModules = 2;
constexpr std::size_t kMaxPairs = kDataBarExpandedMaxChars / 2;
constexpr std::size_t kSeparatorMargin = 4;  // light modules at each end of a separator row
constexpr std::size_t kSeparatorRows = 3;
constexpr std::size_t kWordBits = 64;
static_assert(kGuardModules * 2 + kMaxPairs * kPairModules - kCharModules <= 9 * kWordBits);

// Each finder pattern's 15 modules, its first element dark and its first
// module at bit 0: [f][0] as pattern 1 prints it, [f][1] reversed.
constexpr auto kFinderModuleBits = [] {
    std::array<std::array<std::uint16_t, 2>, 6> t{};
    for (std::size_t f = 0; f < kFinderWidths.size(); ++f) {
        for (std::size_t way = 0; way < 2; ++way) {
            std::uint32_t bits = 0;
            std::size_t x = 0;
            for (std::size_t i = 0; i < 5; ++i) {
                const std::uint32_t w = kFinderWidths[f][way == 0 ? i : 4 - i];
                if (i % 2 == 0) bits |= ((1u << w) - 1) << x;
                x += w;
            }
            t[f][way] = static_cast<std::uint16_t>(bits);
        }
    }
    return t;
}();
static_assert(kFinderModuleBits[0][0] == 0b1'0'1111'00000000'1 && kFinderModuleBits[0][1] == 0b1'00000000'1111'0'1);

// Expanded Stacked as its distinct module rows: each symbol row, and below
// each but the last its separator, the checkered row, and the next row's
// separator.
constexpr std::size_t kMaxRows = 11;  // 22 characters two to a row
struct StackedRows {
    std::array<DataBarWideRowBits, kMaxRows> rows;
    std::array<DataBarWideRowBits, 2 * (kMaxRows - 1)> separators;  // below row r: 2r, 2r + 1
    DataBarWideRowBits checkered;
    std::size_t count = 0;
    std::size_t width = 0;  // modules

    std::size_t Height() const { return count * kDataBarExpandedRowHeight + (count - 1) * kSeparatorRows; }
    // Module row y (below the height) of the symbol.
    const DataBarWideRowBits& ModuleRow(std::size_t y) const {
        constexpr std::size_t kPitch = kDataBarExpandedRowHeight + kSeparatorRows;
        const std::size_t r = y / kPitch;
        const std::size_t k = y % kPitch;
        if (k < kDataBarExpandedRowHeight) return rows[r];
        if (k == kDataBarExpandedRowHeight + 1) return checkered;
        return separators[2 * r + (k == kDataBarExpandedRowHeight ? 0 : 1)];
    }
};
static_assert(kMaxRows + 3 * (kMaxRows - 1) <= kDataBarMaxStackedRows);

// Each byte's 8 modules as cells, bit i the cell at i.
constexpr auto kCellsOfByte = [] {
    std::array<std::uint64_t, 256> t{};
    for (std::size_t b = 0; b < 256; ++b) {
        for (std::size_t i = 0; i < 8; ++i) t[b] |= std::uint64_t{(b >> i) & 1u} << (8 * i);
    }
    return t;
}();
static_assert(kCellsOfByte[0x01] == 1 && kCellsOfByte[0x80] == std::uint64_t{1} << 56);

// A row as it is laid out: its bits, and where its finder patterns begin,
// for the separators.
struct RowLayout {
    DataBarWideRowBits bits;
    std::array<std::size_t, kMaxPairs> finderAt{};
    std::size_t finders = 0;
    bool reversed = false;
    std::size_t shift = 0;  // light modules before the left guard's own
};

// Appends count modules (at most 17), the first at bit 0 of bits, dark
// where dark is set and complemented where it is not.
void Append(DataBarWideRowBits& row, std::uint64_t bits, std::size_t count, bool dark) {
    if (!dark) bits ^= (std::uint64_t{1} << count) - 1;
    const std::size_t x = row.modules;
    const std::size_t at = x % kWordBits;
    row.words[x / kWordBits] |= bits << at;
    if (at + count > kWordBits) row.words[x / kWordBits + 1] |= bits >> (kWordBits - at);
    row.modules += count;
}

bool Bit(const DataBarWideRowBits& row, std::size_t x) {
    return (row.words[x / kWordBits] >> (x % kWordBits) & 1) != 0;
}

// Pairs [first, last) as a row, read the other way when reversed. In a
// single row pair p begins with a space when p is even; each row keeps its
// pairs' colours and puts a guard of two 1-module elements at each end.
// shifted gives the row one more light module before its left guard. A
// character keeps the colour it begins with (8 elements), a finder pattern
// changes it (5).
void LayOutRow(const DataBarExpandedChars& chars, const std::array<std::uint64_t, kDataBarExpandedMaxChars>& modules,
               std::size_t first, std::size_t last, bool reversed, bool shifted, RowLayout& row) {
    row = RowLayout{};
    row.reversed = reversed;
    row.shift = shifted ? 1 : 0;
    bool dark = !shifted && (reversed ? last - 1 : first) % 2 == 1;
    if (shifted) {
        Append(row.bits, 0b100, 3, true);
    } else {
        Append(row.bits, 0b01, 2, dark);
    }
    const auto finder = [&](std::size_t p, bool flip) {
        const std::uint8_t f = DataBarExpandedFinder(chars.count, p);
        row.finderAt[row.finders++] = row.bits.modules;
        Append(row.bits, kFinderModuleBits[f / 2][(f % 2 == 1) != flip ? 1 : 0], kFinderModules, dark);
        dark = !dark;
    };
    for (std::size_t i = first; i < last; ++i) {
        const std::size_t p = reversed ? first + last - 1 - i : i;
        const bool right = 2 * p + 1 < chars.count;
        if (!reversed) {
            Append(row.bits, modules[2 * p] & 0x1FFFF, kCharModules, dark);
            finder(p, false);
            if (right) Append(row.bits, modules[2 * p + 1] >> 32, kCharModules, dark);
        } else {
            if (right) Append(row.bits, modules[2 * p + 1] & 0x1FFFF, kCharModules, dark);
            finder(p, true);
            Append(row.bits, modules[2 * p] >> 32, kCharModules, dark);
        }
    }
    Append(row.bits, 0b01, 2, dark);
}

// Bits [from, to) of word w set.
std::uint64_t RangeMask(std::size_t w, std::size_t from, std::size_t to) {
    const std::size_t lo = w * kWordBits;
    if (to <= lo || from >= lo + kWordBits) return 0;
    const std::size_t a = from > lo ? from - lo : 0;
    const std::size_t b = to < lo + kWordBits ? to - lo : kWordBits;
    const std::uint64_t below = b == kWordBits ? ~std::uint64_t{0} : (std::uint64_t{1} << b) - 1;
    return below & ~((std::uint64_t{1} << a) - 1);
}

// The separator beside a row: its complement but 4 modules at each end,
// but where a finder pattern's space would give a dark run the run
// alternates, dark first, from the finder's leading side.
void SeparatorOf(const RowLayout& row, DataBarWideRowBits& sep) {
    sep = DataBarWideRowBits{};
    sep.modules = row.bits.modules;
    if (row.bits.modules <= 2 * kSeparatorMargin) return;
    const std::size_t from = row.shift + kSeparatorMargin;
    const std::size_t to = row.bits.modules - kSeparatorMargin;
    for (std::size_t w = 0; w < sep.words.size(); ++w) sep.words[w] = ~row.bits.words[w] & RangeMask(w, from, to);
    for (std::size_t f = 0; f < row.finders; ++f) {
        const std::size_t start = row.finderAt[f];
        for (std::size_t i = 0; i < kFinderModules; ++i) {
            const std::size_t at = row.reversed ? start + kFinderModules - 1 - i : start + i;
            const std::size_t prev = row.reversed ? at + 1 : at - 1;
            if (!Bit(row.bits, prev) && !Bit(row.bits, at) && Bit(sep, prev)) {
                sep.words[at / kWordBits] &= ~(std::uint64_t{1} << (at % kWordBits));
            }
        }
    }
}

// Every second module dark from the sixth, but the last 4.
void Checkered(std::size_t width, DataBarWideRowBits& row) {
    row = DataBarWideRowBits{};
    row.modules = width;
    if (width <= 2 * kSeparatorMargin) return;
    for (std::size_t w = 0; w < row.words.size(); ++w) {
        row.words[w] = 0xAAAAAAAAAAAAAAAAu & RangeMask(w, kSeparatorMargin + 1, width - kSeparatorMargin);
    }
}

// A row's modules as cells of matrix row y, light past the row, eight at a
// time: up to 7 cells past the row are written too, which a later row or the
// matrix's spare capacity takes.
void DrawRow(const DataBarWideRowBits& row, std::size_t y, ModuleMatrix& symbol) {
    std::uint8_t* const cells = symbol.cells.data() + y * symbol.width;
    for (std::size_t x = 0; x < symbol.width; x += 8) {
        const auto byte = static_cast<std::uint8_t>(row.words[x / kWordBits] >> (x % kWordBits));
        std::memcpy(cells + x, &kCellsOfByte[byte], 8);
    }
}

// Expanded Stacked's rows and separators; false, with count 0, where the
// string or the row length cannot make a symbol.
bool LayOutStacked(std::span<const std::uint8_t> elements, std::uint8_t segmentsPerRow, StackedRows& symbol) {
    symbol.count = symbol.width = 0;
    if (segmentsPerRow < 2 || segmentsPerRow > kDataBarMaxSegments || segmentsPerRow % 2 != 0) return false;
    DataBarExpandedChars chars;
    if (!DataBarExpandedSymbolChars(elements, segmentsPerRow, chars)) return false;
    std::array<std::uint64_t, kDataBarExpandedMaxChars> modules;
    DataBarExpandedCharModules(chars, modules);
    const std::size_t pairs = (chars.count + 1) / 2;
    const std::size_t perRow = segmentsPerRow / 2u;
    const std::size_t rows = (pairs + perRow - 1) / perRow;
    std::array<RowLayout, 2> laidOut;  // this row and the one above it
    for (std::size_t r = 0; r < rows; ++r) {
        RowLayout& row = laidOut[r % 2];
        const std::size_t first = r * perRow;
        const std::size_t last = first + perRow < pairs ? first + perRow : pairs;
        // With an even number of pairs to a row, every second row reads right
        // to left, but a short last row missing an odd number of pairs reads
        // left to right, one module further right.
        const bool snake = perRow % 2 == 0 && r % 2 == 1;
        const bool shortOdd = r + 1 == rows && (perRow - (last - first)) % 2 == 1;
        LayOutRow(chars, modules, first, last, snake && !shortOdd, snake && shortOdd, row);
        symbol.rows[r] = row.bits;
        if (r > 0) {
            SeparatorOf(laidOut[(r + 1) % 2], symbol.separators[2 * (r - 1)]);
            SeparatorOf(row, symbol.separators[2 * (r - 1) + 1]);
        }
    }
    symbol.count = rows;
    symbol.width = rows == 1 ? symbol.rows[0].modules : 2 * kGuardModules + perRow * kPairModules;
    Checkered(symbol.width, symbol.checkered);
    return true;
}

bool Refuse(ModuleMatrix& symbol) {
    symbol.width = symbol.height = 0;
    return false;
}

}  // namespace

bool DataBarExpandedRowBits(std::span<const std::uint8_t> elements, DataBarWideRowBits& row) {
    row = DataBarWideRowBits{};
    DataBarExpandedChars chars;
    if (!DataBarExpandedSymbolChars(elements, 0, chars)) return false;
    std::array<std::uint64_t, kDataBarExpandedMaxChars> modules;
    DataBarExpandedCharModules(chars, modules);
    RowLayout layout;
    LayOutRow(chars, modules, 0, (chars.count + 1) / 2, false, false, layout);
    row = layout.bits;
    return true;
}

bool EncodeDataBarExpandedRows(std::span<const std::uint8_t> elements, std::uint8_t segmentsPerRow, ModuleMatrix& rows,
                               DataBarStackedRows& heights) {
    heights.count = 0;
    rows.width = rows.height = 0;
    StackedRows laidOut;
    if (!LayOutStacked(elements, segmentsPerRow, laidOut)) return false;
    // The matrix is sized without clearing it: every cell of each row is drawn.
    static_assert(kMatrixCapacity >= (kMaxRows + 3 * (kMaxRows - 1)) * (2 * kGuardModules + 10 * kPairModules) + 8);
    rows.width = laidOut.width;
    rows.height = laidOut.count + 3 * (laidOut.count - 1);
    const auto add = [&](const DataBarWideRowBits& row, std::size_t height) {
        DrawRow(row, heights.count, rows);
        heights.heights[heights.count++] = static_cast<std::uint8_t>(height);
    };
    for (std::size_t r = 0; r < laidOut.count; ++r) {
        if (r > 0) {
            add(laidOut.separators[2 * (r - 1)], 1);
            add(laidOut.checkered, 1);
            add(laidOut.separators[2 * (r - 1) + 1], 1);
        }
        add(laidOut.rows[r], kDataBarExpandedRowHeight);
    }
    return true;
}

bool EncodeDataBarExpanded(std::span<const std::uint8_t> elements, std::uint8_t segmentsPerRow, ModuleMatrix& symbol) {
    symbol.width = symbol.height = 0;
    if (segmentsPerRow == 0) {
        DataBarWideRowBits row;
        if (!DataBarExpandedRowBits(elements, row) || !symbol.Reset(row.modules, 1)) return Refuse(symbol);
        DrawRow(row, 0, symbol);
        return true;
    }
    static_assert(kMatrixMaxWidth >= 2 * kGuardModules + kMaxPairs * kPairModules - kCharModules);
    static_assert(kMatrixMaxHeight >= kMaxRows * kDataBarExpandedRowHeight + (kMaxRows - 1) * kSeparatorRows);
    StackedRows rows;
    if (!LayOutStacked(elements, segmentsPerRow, rows)) return Refuse(symbol);
    if (!symbol.Reset(rows.width, rows.Height())) return Refuse(symbol);
    for (std::size_t y = 0; y < symbol.height; ++y) DrawRow(rows.ModuleRow(y), y, symbol);
    return true;
}
