// GS1 DataBar Expanded and Expanded Stacked: the symbol characters in pairs
// around finder patterns, between guards; stacked, a few pairs to a row,
// the rows snaking and three separator rows between each two.
#include "databar/databar.h"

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
    row = {};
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
    std::size_t dataModules = 0;
    for (std::size_t i = dataStart; i < n - 2; ++i) dataModules += row.widths[i];
    const std::size_t guard = row.widths[0] + row.widths[1];
    for (std::size_t j = 0; j < last - first; ++j) {
        const std::size_t at = j * kPairModules + kCharModules;
        row.finderAt[row.finders++] = guard + (reversed ? dataModules - at - kFinderModules : at);
    }
    row.modules = guard + dataModules + 2;
}

void DrawRow(const Row& row, std::size_t y, std::size_t height, ModuleMatrix& symbol) {
    std::size_t x = 0;
    bool dark = row.darkFirst;
    for (std::size_t i = 0; i < row.elements; ++i) {
        for (std::size_t w = 0; w < row.widths[i]; ++w, ++x) {
            for (std::size_t r = 0; r < height; ++r) symbol.Set(x, y + r, dark);
        }
        dark = !dark;
    }
}

// The separator beside a row: its complement but 4 modules at each end,
// but where a finder pattern's space would give a dark run the run
// alternates, dark first, from the finder's leading side.
void DrawSeparator(const Row& row, std::size_t rowY, std::size_t y, ModuleMatrix& symbol) {
    if (row.modules <= 2 * kSeparatorMargin) return;
    for (std::size_t x = row.shift + kSeparatorMargin; x < row.modules - kSeparatorMargin; ++x) {
        symbol.Set(x, y, !symbol.Dark(x, rowY));
    }
    for (std::size_t f = 0; f < row.finders; ++f) {
        const std::size_t start = row.finderAt[f];
        for (std::size_t i = 0; i < kFinderModules; ++i) {
            const std::size_t x = row.reversed ? start + kFinderModules - 1 - i : start + i;
            const std::size_t prev = row.reversed ? x + 1 : x - 1;
            if (!symbol.Dark(prev, rowY) && !symbol.Dark(x, rowY) && symbol.Dark(prev, y)) symbol.Set(x, y, false);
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

    Row row;
    if (rows == 1) {
        LayOutRow(chars, 0, pairs, false, false, row);
        if (!symbol.Reset(row.modules, stacked ? kDataBarExpandedRowHeight : 1)) return Refuse(symbol);
        DrawRow(row, 0, symbol.height, symbol);
        return true;
    }
    const std::size_t width = 2 * kGuardModules + perRow * kPairModules;
    const std::size_t height = rows * kDataBarExpandedRowHeight + (rows - 1) * kSeparatorRows;
    if (!symbol.Reset(width, height)) return Refuse(symbol);
    Row above;
    for (std::size_t r = 0; r < rows; ++r) {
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
            DrawSeparator(above, aboveY + kDataBarExpandedRowHeight - 1, y - 3, symbol);
            DrawCheckered(width, y - 2, symbol);
            DrawSeparator(row, y, y - 1, symbol);
        }
        above = row;
    }
    return true;
}
