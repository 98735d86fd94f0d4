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

constexpr std::size_t kMaxRows = 11;  // 22 characters two to a row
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

// Where a row's finder patterns begin and which way it reads, for its
// separators; LayOutRow sets every field.
struct FinderPlaces {
    std::array<std::size_t, kMaxPairs> at;
    std::size_t count;
    bool reversed;
    std::size_t shift;  // light modules before the left guard's own
};

// A row's modules appended left to right: each piece joins the word being
// filled, and a full word leaves for the row.
class RowWriter {
public:
    explicit RowWriter(DataBarWideRowBits& row) : row_(row) {
        for (std::uint64_t& w : row_.words) w = 0;  // a fixed count: a few wide stores
    }
    // count modules (at most 49), the first at bit 0 of bits, dark where dark
    // is set and complemented where it is not.
    void Append(std::uint64_t bits, std::size_t count, bool dark) {
        if (!dark) bits ^= (std::uint64_t{1} << count) - 1;
        word_ |= bits << fill_;
        fill_ += count;
        if (fill_ >= kWordBits) {
            row_.words[done_++] = word_;
            fill_ -= kWordBits;
            word_ = bits >> (count - fill_);  // the modules that did not fit
        }
    }
    std::size_t At() const { return done_ * kWordBits + fill_; }
    // The last word and the module count into the row.
    void Finish() {
        row_.words[done_] = word_;
        row_.modules = At();
    }

private:
    DataBarWideRowBits& row_;
    std::uint64_t word_ = 0;
    std::size_t fill_ = 0;
    std::size_t done_ = 0;
};

// Pairs [first, last) as a row, read the other way when reversed. In a
// single row pair p begins with a space when p is even; each row keeps its
// pairs' colours and puts a guard of two 1-module elements at each end.
// shifted gives the row one more light module before its left guard. A
// character keeps the colour it begins with (8 elements), a finder pattern
// changes it (5).
void LayOutRow(const DataBarExpandedChars& chars, const std::array<std::uint64_t, kDataBarExpandedMaxChars>& modules,
               std::size_t first, std::size_t last, bool reversed, bool shifted, DataBarWideRowBits& bits,
               FinderPlaces& finders) {
    finders.count = 0;
    finders.reversed = reversed;
    finders.shift = shifted ? 1 : 0;
    RowWriter out(bits);
    bool dark = !shifted && (reversed ? last - 1 : first) % 2 == 1;
    if (shifted) {
        out.Append(0b100, 3, true);
    } else {
        out.Append(0b01, 2, dark);
    }
    // Each pair is put as one piece of up to 49 modules, taken dark first:
    // the finder changes the colour, so the character after it is
    // complemented, and so is the whole pair where it begins light.
    for (std::size_t i = first; i < last; ++i) {
        const std::size_t p = reversed ? first + last - 1 - i : i;
        const bool right = 2 * p + 1 < chars.count;
        const std::uint8_t f = DataBarExpandedFinder(chars.count, p);
        const std::uint64_t finder = kFinderModuleBits[f / 2][(f % 2 == 1) != reversed ? 1 : 0];
        constexpr std::uint64_t kChar = (1u << kCharModules) - 1;
        std::uint64_t pair = 0;
        std::size_t n = 0;
        if (!reversed) {
            pair = (modules[2 * p] & kChar) | finder << kCharModules;
            n = kCharModules + kFinderModules;
            finders.at[finders.count++] = out.At() + kCharModules;
            if (right) {
                pair |= ((modules[2 * p + 1] >> 32) ^ kChar) << n;
                n += kCharModules;
            }
        } else {
            if (right) {
                pair = modules[2 * p + 1] & kChar;
                n = kCharModules;
            }
            finders.at[finders.count++] = out.At() + n;
            pair |= finder << n;
            n += kFinderModules;
            pair |= ((modules[2 * p] >> 32) ^ kChar) << n;
            n += kCharModules;
        }
        out.Append(pair, n, dark);
        dark = !dark;
    }
    out.Append(0b01, 2, dark);
    out.Finish();
}

// The single row: LayOutRow of every pair left to right, without the
// finder patterns' places, which only separators need. Every pair but the
// last has both its characters.
void LayOutSingleRow(const DataBarExpandedChars& chars,
                     const std::array<std::uint64_t, kDataBarExpandedMaxChars>& modules, DataBarWideRowBits& bits) {
    for (std::uint64_t& w : bits.words) w = 0;
    constexpr std::uint64_t kChar = (1u << kCharModules) - 1;
    constexpr std::uint64_t kPair = (std::uint64_t{1} << kPairModules) - 1;
    const std::uint8_t* const finders = DataBarExpandedFinders(chars.count);
    // RowWriter's appending, its state in locals.
    std::uint64_t word = 0b10;  // the left guard: a light module, then a dark one
    std::size_t fill = kGuardModules;
    std::size_t done = 0;
    const auto append = [&](std::uint64_t piece, std::size_t count) {
        word |= piece << fill;
        fill += count;
        if (fill >= kWordBits) {
            bits.words[done++] = word;
            fill -= kWordBits;
            word = piece >> (count - fill);
        }
    };
    // A pair's left character and its finder pattern, 32 modules dark first.
    const auto leftAndFinder = [&](std::size_t p) {
        const std::uint8_t f = finders[p];
        return (modules[2 * p] & kChar) | std::uint64_t{kFinderModuleBits[f / 2][f % 2]} << kCharModules;
    };
    const std::size_t full = chars.count / 2;  // the pairs of two characters
    for (std::size_t p = 0; p < full; ++p) {
        std::uint64_t pair = leftAndFinder(p) | ((modules[2 * p + 1] >> 32) ^ kChar) << (kCharModules + kFinderModules);
        if (p % 2 == 0) pair ^= kPair;  // the even pairs begin light
        append(pair, kPairModules);
    }
    bool dark = full % 2 == 1;
    if (chars.count % 2 == 1) {
        std::uint64_t pair = leftAndFinder(full);
        if (!dark) pair ^= (std::uint64_t{1} << (kCharModules + kFinderModules)) - 1;
        append(pair, kCharModules + kFinderModules);
        dark = !dark;
    }
    append(dark ? 0b01 : 0b10, kGuardModules);
    bits.words[done] = word;
    bits.modules = done * kWordBits + fill;
}

// The 16 modules of a row from x, the first at bit 0.
std::uint32_t Window16(const DataBarWideRowBits& row, std::size_t x) {
    const std::size_t w = x / kWordBits;
    const std::size_t at = x % kWordBits;
    std::uint64_t bits = row.words[w] >> at;
    if (at + 16 > kWordBits) bits |= row.words[w + 1] << (kWordBits - at);
    return static_cast<std::uint32_t>(bits & 0xFFFF);
}

// Clears the modules of a row from x where clear (16 bits, the first at bit 0) is set.
void ClearWindow16(DataBarWideRowBits& row, std::size_t x, std::uint32_t clear) {
    const std::size_t w = x / kWordBits;
    const std::size_t at = x % kWordBits;
    row.words[w] &= ~(std::uint64_t{clear} << at);
    if (at + 16 > kWordBits) row.words[w + 1] &= ~(std::uint64_t{clear} >> (kWordBits - at));
}

constexpr std::uint32_t Reverse16(std::uint32_t x) {
    x = (x >> 1 & 0x5555) | (x & 0x5555) << 1;
    x = (x >> 2 & 0x3333) | (x & 0x3333) << 2;
    x = (x >> 4 & 0x0F0F) | (x & 0x0F0F) << 4;
    return (x >> 8 & 0x00FF) | (x & 0x00FF) << 8;
}
static_assert(Reverse16(0x0001) == 0x8000 && Reverse16(0x00F2) == 0x4F00);

// The separator beside a row: its complement but 4 modules at each end,
// but where a finder pattern's space would give a dark run the run
// alternates, dark first, from the finder's leading side.
void SeparatorOf(const DataBarWideRowBits& bars, const FinderPlaces& finders, DataBarWideRowBits& sep) {
    sep.modules = bars.modules;
    for (std::uint64_t& w : sep.words) w = 0;
    if (bars.modules <= 2 * kSeparatorMargin) return;
    const std::size_t from = finders.shift + kSeparatorMargin;  // in the first word
    const std::size_t to = bars.modules - kSeparatorMargin;
    const std::size_t words = (to + kWordBits - 1) / kWordBits;
    for (std::size_t w = 0; w < words; ++w) sep.words[w] = ~bars.words[w];
    sep.words[0] &= ~((std::uint64_t{1} << from) - 1);
    if (to % kWordBits != 0) sep.words[words - 1] &= (std::uint64_t{1} << (to % kWordBits)) - 1;
    for (std::size_t f = 0; f < finders.count; ++f) {
        // The finder's 15 modules and the one before it as read, as 16 bits
        // in reading order from bit 0. Each light run alternates from its
        // first module, the one before the finder counted: the runs that
        // start on an even bit, found by carrying through them, keep their
        // even bits, the others their odd bits.
        const std::size_t at = finders.reversed ? finders.at[f] : finders.at[f] - 1;
        std::uint32_t dark = Window16(bars, at);
        std::uint32_t seps = Window16(sep, at);
        if (finders.reversed) {
            dark = Reverse16(dark);
            seps = Reverse16(seps);
        }
        const std::uint32_t light = ~dark & 0xFFFF;
        const std::uint32_t starts = light & ~(light << 1);
        const std::uint32_t evenRuns = light & ~(light + (starts & 0x5555));
        seps &= (evenRuns & 0x5555) | (light & ~evenRuns & 0xAAAA) | 1;
        if (finders.reversed) seps = Reverse16(seps);
        ClearWindow16(sep, at, ~seps & 0xFFFF);
    }
}

// Every second module dark from the sixth, but the last 4.
void Checkered(std::size_t width, DataBarWideRowBits& row) {
    row.modules = width;
    for (std::uint64_t& w : row.words) w = 0;
    if (width <= 2 * kSeparatorMargin) return;
    const std::size_t to = width - kSeparatorMargin;
    const std::size_t words = (to + kWordBits - 1) / kWordBits;
    for (std::size_t w = 0; w < words; ++w) row.words[w] = 0xAAAAAAAAAAAAAAAAu;
    row.words[0] &= ~((std::uint64_t{1} << (kSeparatorMargin + 1)) - 1);
    if (to % kWordBits != 0) row.words[words - 1] &= (std::uint64_t{1} << (to % kWordBits)) - 1;
}

// A row's modules as cells of matrix row y, light past the row, eight at a
// time: up to 7 cells past the row are written too, which a later row or the
// matrix's spare capacity takes.
constexpr std::size_t kDrawExcess = 7;
void DrawRow(const DataBarWideRowBits& row, std::size_t y, ModuleMatrix& symbol) {
    std::uint8_t* cells = symbol.cells.data() + y * symbol.width;
    for (std::size_t x = 0; x < symbol.width; x += kWordBits) {
        std::uint64_t word = row.words[x / kWordBits];
        const std::size_t end = symbol.width - x < kWordBits ? symbol.width - x : kWordBits;
        for (std::size_t k = 0; k < end; k += 8, word >>= 8) std::memcpy(cells + x + k, &kCellsOfByte[word & 0xFF], 8);
    }
}

// Expanded Stacked's symbol characters and their modules.
struct StackedChars {
    DataBarExpandedChars chars;
    std::array<std::uint64_t, kDataBarExpandedMaxChars> modules;
    std::size_t perRow = 0;  // pairs
    std::size_t rows = 0;
    std::size_t width = 0;  // modules
};

// False where the string or the row length cannot make a symbol.
bool StackedCharsOf(std::span<const std::uint8_t> elements, std::uint8_t segmentsPerRow, StackedChars& s) {
    if (segmentsPerRow < 2 || segmentsPerRow > kDataBarMaxSegments || segmentsPerRow % 2 != 0) return false;
    if (!DataBarExpandedSymbolCharModules(elements, segmentsPerRow, s.chars, s.modules)) return false;
    const std::size_t pairs = (s.chars.count + 1) / 2;
    s.perRow = segmentsPerRow / 2u;
    s.rows = (pairs + s.perRow - 1) / s.perRow;
    // A symbol of one row is as wide as its row, which may lack a character.
    s.width = s.rows > 1 ? 2 * kGuardModules + s.perRow * kPairModules
                         : 2 * kGuardModules + pairs * kPairModules - (s.chars.count % 2) * kCharModules;
    return true;
}

// The distinct rows top to bottom, each handed to emit(row, module rows
// high): a symbol row, then below each but the last its separator, the
// checkered row and the next row's separator.
template <typename Emit>
void LayOutStacked(const StackedChars& s, Emit&& emit) {
    const std::size_t pairs = (s.chars.count + 1) / 2;
    std::array<DataBarWideRowBits, 2> laidOut;  // this row and the one above it
    std::array<FinderPlaces, 2> finders;
    DataBarWideRowBits between;
    DataBarWideRowBits checkered;
    if (s.rows > 1) Checkered(s.width, checkered);
    for (std::size_t r = 0; r < s.rows; ++r) {
        DataBarWideRowBits& row = laidOut[r % 2];
        const std::size_t first = r * s.perRow;
        const std::size_t last = first + s.perRow < pairs ? first + s.perRow : pairs;
        // With an even number of pairs to a row, every second row reads right
        // to left, but a short last row missing an odd number of pairs reads
        // left to right, one module further right.
        const bool snake = s.perRow % 2 == 0 && r % 2 == 1;
        const bool shortOdd = r + 1 == s.rows && (s.perRow - (last - first)) % 2 == 1;
        LayOutRow(s.chars, s.modules, first, last, snake && !shortOdd, snake && shortOdd, row, finders[r % 2]);
        if (r > 0) {
            SeparatorOf(laidOut[(r + 1) % 2], finders[(r + 1) % 2], between);
            emit(between, 1);
            emit(checkered, 1);
            SeparatorOf(row, finders[r % 2], between);
            emit(between, 1);
        }
        emit(row, kDataBarExpandedRowHeight);
    }
}

bool Refuse(ModuleMatrix& symbol) {
    symbol.width = symbol.height = 0;
    return false;
}

}  // namespace

bool DataBarExpandedRowBits(std::span<const std::uint8_t> elements, DataBarWideRowBits& row) {
    row.modules = 0;
    DataBarExpandedChars chars;
    std::array<std::uint64_t, kDataBarExpandedMaxChars> modules;
    if (!DataBarExpandedSymbolCharModules(elements, 0, chars, modules)) return false;
    LayOutSingleRow(chars, modules, row);
    return true;
}

bool EncodeDataBarExpandedRows(std::span<const std::uint8_t> elements, std::uint8_t segmentsPerRow, ModuleMatrix& rows,
                               DataBarStackedRows& heights) {
    heights.count = 0;
    rows.width = rows.height = 0;
    StackedChars s;
    if (!StackedCharsOf(elements, segmentsPerRow, s)) return false;
    // Every cell of each row is drawn: the matrix is never cleared.
    static_assert(kMatrixCapacity >=
                  (kMaxRows + 3 * (kMaxRows - 1)) * (2 * kGuardModules + 10 * kPairModules) + kDrawExcess);
    rows.width = s.width;
    LayOutStacked(s, [&](const DataBarWideRowBits& row, std::size_t h) {
        DrawRow(row, heights.count, rows);
        heights.heights[heights.count++] = static_cast<std::uint8_t>(h);
    });
    rows.height = heights.count;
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
    StackedChars s;
    if (!StackedCharsOf(elements, segmentsPerRow, s)) return Refuse(symbol);
    // Every cell of each module row is drawn: the matrix is never cleared. Two
    // rows of ten pairs are the most modules.
    static_assert(kMatrixCapacity >= (2 * kGuardModules + 10 * kPairModules) *
                                          (2 * kDataBarExpandedRowHeight + kSeparatorRows) + kDrawExcess);
    symbol.width = s.width;
    LayOutStacked(s, [&](const DataBarWideRowBits& row, std::size_t h) {
        for (std::size_t i = 0; i < h; ++i) DrawRow(row, symbol.height++, symbol);
    });
    return true;
}
