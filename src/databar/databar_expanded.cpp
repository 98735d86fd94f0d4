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
constexpr std::size_t kPairElements = 21;  // a character, a finder pattern, a character
constexpr std::size_t kPairModules = 2 * kCharModules + kFinderModules;
constexpr std::size_t kGuardModules = 2;
constexpr std::size_t kMaxPairs = kDataBarExpandedMaxChars / 2;
constexpr std::size_t kSeparatorMargin = 4;  // light modules at each end of a separator row
constexpr std::size_t kSeparatorRows = 3;

// One row of the symbol: its elements' widths left to right, the colour of
// the first, where its finder patterns begin and which way it reads.
struct Row {
    std::array<std::uint8_t, 2 * kGuardModules + kMaxPairs * kPairElements> widths{};
    std::size_t elements = 0;
    bool darkFirst = false;
    bool reversed = false;
    std::size_t shift = 0;  // light modules before the left guard's own
    std::array<std::size_t, kMaxPairs> finderAt{};
    std::size_t finders = 0;
    std::size_t modules = 0;
};

// The elements of pair p in reading order: the left character from its
// outer element in, the finder, the right character from the finder out.
std::size_t PairElements(const DataBarExpandedChars& chars, std::size_t p, std::uint8_t* out) {
    std::array<std::uint8_t, 8> w{};
    DataBarExpandedCharWidths(chars.values[2 * p], w);
    std::size_t n = 0;
    for (const std::uint8_t x : w) out[n++] = x;
    const std::uint8_t finder = DataBarExpandedFinder(chars.count, p);
    const auto& f = kFinderWidths[finder / 2];
    for (std::size_t i = 0; i < 5; ++i) out[n++] = f[finder % 2 == 0 ? i : 4 - i];
    if (2 * p + 1 < chars.count) {
        DataBarExpandedCharWidths(chars.values[2 * p + 1], w);
        for (std::size_t i = 8; i-- > 0;) out[n++] = w[i];
    }
    return n;
}

// Pairs [first, last) as a row, read the other way when reversed. In a
// single row pair p begins with a space when p is even; each row keeps its
// pairs' colours and puts a guard of two 1-module elements at each end.
// shifted gives the row one more light module before its left guard.
void LayOutRow(const DataBarExpandedChars& chars, std::size_t first, std::size_t last, bool reversed, bool shifted,
               Row& row) {
    row.finders = 0;
    row.reversed = reversed;
    row.shift = shifted ? 1 : 0;
    std::size_t n = 0;
    row.widths[n++] = shifted ? 2 : 1;
    row.widths[n++] = 1;
    const std::size_t dataStart = n;
    for (std::size_t p = first; p < last; ++p) n += PairElements(chars, p, row.widths.data() + n);
    if (reversed) {
        for (std::size_t a = dataStart, b = n - 1; a < b; ++a, --b) {
            const std::uint8_t t = row.widths[a];
            row.widths[a] = row.widths[b];
            row.widths[b] = t;
        }
    }
    row.widths[n++] = 1;
    row.widths[n++] = 1;
    row.elements = n;
    const std::size_t colourPair = reversed ? last - 1 : first;
    row.darkFirst = colourPair % 2 == 1;
    if (shifted) row.darkFirst = false;
    // Each finder pattern follows its pair's left character as read.
    const std::size_t pairs = last - first;
    const bool half = 2 * last > chars.count;  // the last pair lacks its right character
    const std::size_t dataModules = pairs * kPairModules - (half ? kCharModules : 0);
    const std::size_t guard = row.widths[0] + row.widths[1];
    for (std::size_t j = 0; j < pairs; ++j) {
        const std::size_t at = j * kPairModules + kCharModules;
        row.finderAt[row.finders++] = guard + (reversed ? dataModules - at - kFinderModules : at);
    }
    row.modules = guard + dataModules + 2;
}

// The row's modules in matrix row y, then copied to the rows below it. Each
// element is written as 9 modules (the widest), the next overwriting the
// excess; the excess of the last is cleared.
void DrawRow(const Row& row, std::size_t y, std::size_t height, ModuleMatrix& symbol) {
    // The largest symbol, two rows of ten pairs, leaves room for the excess.
    static_assert(kMatrixCapacity >= (2 * kGuardModules + 10 * kPairModules) * (2 * kDataBarExpandedRowHeight + 3) + 9);
    std::uint8_t* const first = symbol.cells.data() + y * symbol.width;
    std::size_t x = 0;
    std::uint64_t colour = row.darkFirst ? 0x0101010101010101u : 0;
    for (std::size_t i = 0; i < row.elements; ++i) {
        std::memcpy(first + x, &colour, 8);
        first[x + 8] = static_cast<std::uint8_t>(colour);
        x += row.widths[i];
        colour ^= 0x0101010101010101u;
    }
    std::memset(first + x, 0, symbol.width - x);
    // Copied in doubling blocks: a few long copies rather than 33 short ones.
    const std::size_t rowBytes = symbol.width;
    for (std::size_t done = 1; done < height;) {
        const std::size_t block = done < height - done ? done : height - done;
        std::memcpy(first + done * rowBytes, first, block * rowBytes);
        done += block;
    }
}

// The separator beside a row: its complement but 4 modules at each end,
// but where a finder pattern's space would give a dark run the run
// alternates, dark first, from the finder's leading side.
void DrawSeparator(const Row& row, std::size_t rowY, std::size_t y, ModuleMatrix& symbol) {
    if (row.modules <= 2 * kSeparatorMargin) return;
    const std::uint8_t* const bars = symbol.cells.data() + rowY * symbol.width;
    std::uint8_t* const sep = symbol.cells.data() + y * symbol.width;
    // The complement eight modules at a time, then the rest one by one.
    std::size_t x = row.shift + kSeparatorMargin;
    const std::size_t end = row.modules - kSeparatorMargin;
    for (; x + 8 <= end; x += 8) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, bars + x, 8);
        eight ^= 0x0101010101010101u;
        std::memcpy(sep + x, &eight, 8);
    }
    for (; x < end; ++x) sep[x] = bars[x] ^ 1;
    for (std::size_t f = 0; f < row.finders; ++f) {
        const std::size_t start = row.finderAt[f];
        for (std::size_t i = 0; i < kFinderModules; ++i) {
            const std::size_t at = row.reversed ? start + kFinderModules - 1 - i : start + i;
            const std::size_t prev = row.reversed ? at + 1 : at - 1;
            if (bars[prev] == 0 && bars[at] == 0 && sep[prev] != 0) sep[at] = 0;
        }
    }
}

void DrawCheckered(std::size_t width, std::size_t y, ModuleMatrix& symbol) {
    for (std::size_t x = kSeparatorMargin + 1; x < width - kSeparatorMargin; x += 2) symbol.Set(x, y, true);
}

bool Refuse(ModuleMatrix& symbol) {
    symbol.width = symbol.height = 0;
    return false;
}

}  // namespace

bool EncodeDataBarExpanded(std::span<const std::uint8_t> elements, std::uint8_t segmentsPerRow, ModuleMatrix& symbol) {
    symbol.width = symbol.height = 0;
    const bool stacked = segmentsPerRow != 0;
    if (stacked && (segmentsPerRow < 2 || segmentsPerRow > kDataBarMaxSegments || segmentsPerRow % 2 != 0)) {
        return Refuse(symbol);
    }
    DataBarExpandedChars chars;
    if (!DataBarExpandedSymbolChars(elements, segmentsPerRow, chars)) return Refuse(symbol);
    const std::size_t pairs = (chars.count + 1) / 2;
    const std::size_t perRow = stacked ? segmentsPerRow / 2u : kMaxPairs;
    const std::size_t rows = (pairs + perRow - 1) / perRow;

    if (rows == 1) {
        Row row;
        LayOutRow(chars, 0, pairs, false, false, row);
        if (!symbol.Reset(row.modules, stacked ? kDataBarExpandedRowHeight : 1)) return Refuse(symbol);
        DrawRow(row, 0, symbol.height, symbol);
        return true;
    }
    const std::size_t width = 2 * kGuardModules + perRow * kPairModules;
    const std::size_t height = rows * kDataBarExpandedRowHeight + (rows - 1) * kSeparatorRows;
    // Symbol rows are drawn whole and separator rows cleared before they are
    // drawn, so the matrix is sized without clearing it first; a symbol of
    // 22 characters in rows of 20 is the largest and fits.
    static_assert((2 * kGuardModules + 10 * kPairModules) * (2 * kDataBarExpandedRowHeight + kSeparatorRows) <=
                  kMatrixCapacity);
    if (width > kMatrixMaxWidth || height > kMatrixMaxHeight) return Refuse(symbol);
    symbol.width = width;
    symbol.height = height;
    std::array<Row, 2> laidOut;  // this row and the one above it
    for (std::size_t r = 0; r < rows; ++r) {
        Row& row = laidOut[r % 2];
        const Row& above = laidOut[(r + 1) % 2];
        const std::size_t first = r * perRow;
        const std::size_t last = first + perRow < pairs ? first + perRow : pairs;
        // With an even number of pairs to a row, every second row reads right
        // to left, but a short last row missing an odd number of pairs reads
        // left to right, one module further right.
        const bool snake = perRow % 2 == 0 && r % 2 == 1;
        const bool shortOdd = r + 1 == rows && (perRow - (last - first)) % 2 == 1;
        const bool reversed = snake && !shortOdd;
        LayOutRow(chars, first, last, reversed, snake && shortOdd, row);
        const std::size_t y = r * (kDataBarExpandedRowHeight + kSeparatorRows);
        DrawRow(row, y, kDataBarExpandedRowHeight, symbol);
        if (r > 0) {
            const std::size_t aboveY = y - kSeparatorRows - kDataBarExpandedRowHeight;
            std::memset(symbol.cells.data() + (y - kSeparatorRows) * width, 0, kSeparatorRows * width);
            DrawSeparator(above, aboveY + kDataBarExpandedRowHeight - 1, y - 3, symbol);
            DrawCheckered(width, y - 2, symbol);
            DrawSeparator(row, y, y - 1, symbol);
        }
    }
    return true;
}
