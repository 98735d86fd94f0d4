// The block-font layout of a module matrix. A part starts at its own line and
// column of the text, so no part needs the whole text before it.
#include "matrix/block_layout.h"

#include <array>
#include <bit>
#include <cstring>

#include "common/result_writer.h"

namespace {
// The font draws pattern p at 0x30 + p: '0' is the all-light block and
// 0x30..0x6F are printable ASCII, so no host or code page changes them.
constexpr std::array<std::uint8_t, kBlockPatternCount> kBlockChars = [] {
    std::array<std::uint8_t, kBlockPatternCount> t{};
    for (std::size_t p = 0; p < t.size(); ++p) t[p] = static_cast<std::uint8_t>(0x30 + p);
    return t;
}();
static_assert(kBlockChars[0] == '0' && kBlockChars[15] == '?' && kBlockChars[16] == '@' && kBlockChars[63] == 'o');

// The longest text: PDF417 with 30 data columns and 90 rows, 579 modules
// wide: 90 lines of 290 characters and 89 line breaks = 26,278 characters,
// 52 parts. QR Code version 40 (177 x 177) gives 59 lines of 89: 5,367.
struct Layout {
    std::size_t lineLength = 0;  // characters, without the line break
    std::size_t lines = 0;
    std::size_t length = 0;  // the whole text
};

Layout LayoutOfSize(std::size_t width, std::size_t moduleRows) {
    Layout l;
    if (width == 0 || moduleRows == 0) return l;
    l.lineLength = (width + kBlockWidth - 1) / kBlockWidth;
    l.lines = (moduleRows + kBlockHeight - 1) / kBlockHeight;
    l.length = l.lines * l.lineLength + (l.lines - 1) * 2;
    return l;
}

Layout LayoutOf(const ModuleMatrix& m, std::uint8_t rowRepeat) {
    if (m.height == 0 || rowRepeat == 0) return {};
    return LayoutOfSize(m.width, m.height * rowRepeat);  // at most 404 x 255: no wrap
}

// A light row, for the module rows of the last line that lie past the matrix.
constexpr std::array<std::uint8_t, kMatrixMaxWidth> kLightRow{};

// The matrix rows that the three module rows of a line of blocks draw (row y
// of the drawing is matrix row y / rowRepeat), light past the matrix.
struct LineRows {
    std::array<const std::uint8_t*, kBlockHeight> row{};
};

LineRows RowsOfLine(const ModuleMatrix& m, std::uint8_t rowRepeat, std::size_t line) {
    LineRows rows;
    for (std::size_t r = 0; r < kBlockHeight; ++r) {
        const std::size_t y = (line * kBlockHeight + r) / rowRepeat;
        rows.row[r] = y < m.height ? m.cells.data() + y * m.width : kLightRow.data();
    }
    return rows;
}

unsigned DarkBit(const std::uint8_t* row, std::size_t x) { return row[x] != 0 ? 1u : 0u; }

// Bit r x 2 + c of the pattern is the module in row r, column c of the block
// whose left column is x; both columns lie in the matrix.
[[gnu::always_inline]] inline std::uint8_t BlockPattern(const LineRows& rows, std::size_t x) {
    static_assert(kBlockWidth == 2 && kBlockHeight == 3);
    const std::uint8_t* top = rows.row[0];
    const std::uint8_t* middle = rows.row[1];
    const std::uint8_t* bottom = rows.row[2];
    return static_cast<std::uint8_t>(DarkBit(top, x) | DarkBit(top, x + 1) << 1 | DarkBit(middle, x) << 2 |
                                     DarkBit(middle, x + 1) << 3 | DarkBit(bottom, x) << 4 |
                                     DarkBit(bottom, x + 1) << 5);
}

// Eight modules of a row from its column x as bit 0 of eight bytes (byte k
// the module x + k): any cell that is not 0 is dark.
static_assert(std::endian::native == std::endian::little, "byte k of a word is the cell at k");
[[gnu::always_inline]] inline std::uint64_t DarkBytes(const std::uint8_t* row, std::size_t x) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    std::uint64_t w;
    std::memcpy(&w, row + x, sizeof w);
    return ((((w & kLow7) + kLow7) | w) >> 7) & 0x0101010101010101ull;
}

// The patterns of the four blocks whose left columns are x, x + 2, x + 4 and
// x + 6, in bytes 0, 2, 4 and 6: each byte's left module at bit 0 and its
// right one, the next byte's, at bit 1; the three rows two bits apart.
[[gnu::always_inline]] inline std::uint64_t FourBlockPatterns(const LineRows& rows, std::size_t x) {
    const auto pairs = [](std::uint64_t d) { return (d | d >> 7) & 0x0003000300030003ull; };
    // One matrix row for all three (PDF417's rows): its pairs times 1 + 4 + 16.
    if (rows.row[0] == rows.row[2]) return pairs(DarkBytes(rows.row[0], x)) * 21;
    return pairs(DarkBytes(rows.row[0], x)) | pairs(DarkBytes(rows.row[1], x)) << 2 |
           pairs(DarkBytes(rows.row[2], x)) << 4;
}

// The characters of the four patterns in bytes 0, 2, 4 and 6, side by side
// in the four bytes of a word: 0x30 + p each (kBlockChars).
[[gnu::always_inline]] inline std::uint32_t FourBlockChars(std::uint64_t patterns) {
    static_assert(kBlockChars[0] == 0x30 && kBlockChars[63] == 0x30 + 63);
    std::uint64_t w = patterns + 0x0030003000300030ull;
    w = (w | w >> 8) & 0x0000FFFF0000FFFFull;
    return static_cast<std::uint32_t>(w | w >> 16);
}

// The last block of a line of odd width: its right column is light.
std::uint8_t HalfBlockPattern(const LineRows& rows, std::size_t x) {
    unsigned pattern = 0;
    for (std::size_t r = 0; r < kBlockHeight; ++r) pattern |= DarkBit(rows.row[r], x) << (r * kBlockWidth);
    return static_cast<std::uint8_t>(pattern);
}
}  // namespace

std::uint8_t BlockChar(std::uint8_t pattern) { return kBlockChars[pattern % kBlockPatternCount]; }

std::size_t BlockTextLength(const ModuleMatrix& matrix, std::uint8_t rowRepeat) {
    return LayoutOf(matrix, rowRepeat).length;
}

std::uint32_t BlockPartCount(const ModuleMatrix& matrix, std::uint8_t rowRepeat) {
    const std::size_t length = BlockTextLength(matrix, rowRepeat);
    return static_cast<std::uint32_t>((length + kBlockPartLength - 1) / kBlockPartLength);  // at most 52
}

namespace {
// The lines of a matrix whose rows repeat rowRepeat times each: no line is
// drawn from the same rows as the one before.
class RepeatedLines {
public:
    RepeatedLines(const ModuleMatrix& m, std::uint8_t rowRepeat) : m_(m), rowRepeat_(rowRepeat) {}
    LineRows Rows(std::size_t line) const { return RowsOfLine(m_, rowRepeat_, line); }
    std::size_t Repeats(std::size_t /*line*/) const { return 0; }

private:
    const ModuleMatrix& m_;
    std::uint8_t rowRepeat_;
};

// The lines of a matrix whose row i stands for heights[i] module rows, asked
// for in order: a line within one row repeats until that row's last line.
class StackedLines {
public:
    StackedLines(const ModuleMatrix& m, std::span<const std::uint8_t> heights) : m_(m) {
        rows_ = heights.size() < m.height ? heights.size() : m.height;
        std::size_t end = 0;
        for (std::size_t r = 0; r < rows_; ++r) ends_[r] = static_cast<std::uint16_t>(end += heights[r]);
    }
    std::size_t ModuleRows() const { return rows_ > 0 ? ends_[rows_ - 1] : 0; }
    LineRows Rows(std::size_t line) {
        LineRows rows;
        first_ = RowAt(line * kBlockHeight);
        rows.row[0] = Cells(first_);
        rows.row[1] = Cells(RowAt(line * kBlockHeight + 1));
        last_ = RowAt(line * kBlockHeight + 2);
        rows.row[2] = Cells(last_);
        return rows;
    }
    // The lines after the one Rows gave last that are drawn from its rows.
    std::size_t Repeats(std::size_t line) const {
        if (first_ != last_ || first_ >= rows_) return 0;
        return (ends_[first_] - (line + 1) * kBlockHeight) / kBlockHeight;
    }

private:
    std::size_t RowAt(std::size_t y) {
        while (row_ < rows_ && ends_[row_] <= y) ++row_;
        return row_;
    }
    const std::uint8_t* Cells(std::size_t r) const {
        return r < rows_ ? m_.cells.data() + r * m_.width : kLightRow.data();
    }

    const ModuleMatrix& m_;
    std::array<std::uint16_t, kMatrixMaxHeight> ends_;  // the module row after each matrix row's last
    std::size_t rows_ = 0;
    std::size_t row_ = 0;  // where RowAt stood last: module rows are asked for in order
    std::size_t first_ = 0;
    std::size_t last_ = 0;
};

// The part is assembled first and written in one run: one capacity check.
// Character i of the whole text is column i % (lineLength + 2) of line
// i / (lineLength + 2): a block, or the CR or LF that ends its line. A line
// written whole, its line break too, is copied for each line after it drawn
// from the same rows, as far as the part holds them whole.
template <typename Lines>
void WritePart(const ModuleMatrix& matrix, const Layout& l, Lines& lines, std::uint32_t part, std::span<char> result) {
    ResultWriter writer(result);
    const std::size_t parts = (l.length + kBlockPartLength - 1) / kBlockPartLength;
    if (part == 0 || part > parts) return;  // the writer left the empty string
    const std::size_t from = (part - 1) * kBlockPartLength;  // below l.length: no wrap
    const std::size_t count = l.length - from < kBlockPartLength ? l.length - from : kBlockPartLength;
    std::array<std::uint8_t, kBlockPartLength> chars;  // only the first count are written and read
    const std::size_t stride = l.lineLength + 2;
    const std::size_t wholeBlocks = matrix.width / kBlockWidth;  // the rest, if any, is a half block
    std::size_t line = from / stride;
    std::size_t column = from % stride;
    std::size_t k = 0;
    while (k < count) {
        const LineRows rows = lines.Rows(line);
        const std::size_t at = column == 0 ? k : count;
        // Four blocks at a time from eight columns that lie in the row.
        for (; column + 4 <= wholeBlocks && k + 4 <= count; column += 4, k += 4) {
            const std::uint32_t four = FourBlockChars(FourBlockPatterns(rows, column * kBlockWidth));
            std::memcpy(chars.data() + k, &four, sizeof four);
        }
        for (; column < wholeBlocks && k < count; ++column) {
            chars[k++] = kBlockChars[BlockPattern(rows, column * kBlockWidth)];
        }
        if (column < l.lineLength && k < count) {
            chars[k++] = kBlockChars[HalfBlockPattern(rows, column++ * kBlockWidth)];
        }
        // The line break; a part may end between its CR and its LF.
        if (column == l.lineLength && k < count) {
            chars[k++] = '\r';
            ++column;
        }
        if (column == l.lineLength + 1 && k < count) chars[k++] = '\n';
        if (at != count && k == at + stride) {
            std::size_t copies = lines.Repeats(line);
            if (copies > (count - k) / stride) copies = (count - k) / stride;
            for (std::size_t c = 0; c < copies; ++c, k += stride) {
                std::memcpy(chars.data() + k, chars.data() + at, stride);
            }
            line += copies;
        }
        ++line;
        column = 0;
    }
    writer.Put(std::span<const std::uint8_t>(chars.data(), count));
    writer.Finish();
}

}  // namespace

void WriteBlockPart(const ModuleMatrix& matrix, std::uint8_t rowRepeat, std::uint32_t part, std::span<char> result) {
    RepeatedLines lines(matrix, rowRepeat);
    WritePart(matrix, LayoutOf(matrix, rowRepeat), lines, part, result);
}

void WriteBlockPartOfRows(const ModuleMatrix& matrix, std::span<const std::uint8_t> heights, std::uint32_t part,
                          std::span<char> result) {
    StackedLines lines(matrix, heights);
    WritePart(matrix, LayoutOfSize(matrix.width, lines.ModuleRows()), lines, part, result);
}

namespace {
// Four blocks' module pairs from 8 modules of a row, its leftmost the highest
// bit: block j in byte j, its left module at bit 0 and its right one at bit 1,
// as the pattern's top row has them.
constexpr auto kPairsOfByte = [] {
    std::array<std::uint32_t, 256> pairs{};
    for (std::size_t b = 0; b < pairs.size(); ++b) {
        for (std::size_t j = 0; j < 4; ++j) {
            const auto left = static_cast<std::uint32_t>((b >> (7 - 2 * j)) & 1);
            const auto right = static_cast<std::uint32_t>((b >> (6 - 2 * j)) & 1);
            pairs[b] |= (left | right << 1) << (8 * j);
        }
    }
    return pairs;
}();
static_assert(kPairsOfByte[0x80] == 0x01 && kPairsOfByte[0x40] == 0x02 && kPairsOfByte[0x01] == 0x02000000);

// Each row's module pairs as the bytes of four words, eight blocks a word,
// so that a line's characters are its three rows' words put together, eight
// at a time: the top row's pairs, the middle one's two bits up and the
// bottom one's four.
constexpr std::size_t kBitLineWords = kMaxBitRowModules / (8 * kBlockWidth);
using RowPairs = std::array<std::uint64_t, kBitLineWords>;

// The pairs of a row whose module 0 is bit 63.
RowPairs PairsOfRow(std::uint64_t bits) {
    RowPairs pairs;
    for (std::uint64_t& word : pairs) {
        const auto high = static_cast<std::size_t>(bits >> 56);
        const auto low = static_cast<std::size_t>(bits >> 48 & 0xFF);
        word = kPairsOfByte[high] | std::uint64_t{kPairsOfByte[low]} << 32;
        bits <<= 16;
    }
    return pairs;
}

// A line's characters from its rows' pairs: whole words of them, the last
// filled out with light blocks past the line's end.
RowPairs LineWords(const RowPairs& top, const RowPairs& middle, const RowPairs& bottom) {
    static_assert(kBlockChars[0] == 0x30 && kBlockChars[63] == 0x30 + 63);
    RowPairs words;
    for (std::size_t w = 0; w < words.size(); ++w) {
        words[w] = (top[w] | middle[w] << 2 | bottom[w] << 4) + 0x3030303030303030u;
    }
    return words;
}

// Writes a line's words, all four, and then its CR LF over them: kLineRoom
// bytes at most.
constexpr std::size_t kLineRoom = sizeof(RowPairs) + 2;
void PutLine(const RowPairs& words, std::size_t lineLength, std::uint8_t* out) {
    std::memcpy(out, words.data(), sizeof words);
    out[lineLength] = '\r';
    out[lineLength + 1] = '\n';
}
}  // namespace

void WriteBlockPartOfBitRows(std::span<const std::uint64_t> rows, std::size_t width,
                             std::span<const std::uint8_t> heights, std::uint32_t part, std::span<char> result) {
    ResultWriter writer(result);
    const std::size_t count = rows.size() < heights.size() ? rows.size() : heights.size();
    std::size_t moduleRows = 0;
    for (std::size_t r = 0; r < count; ++r) moduleRows += heights[r];
    const bool fits = width <= kMaxBitRowModules && count <= kMaxBitRows;
    const Layout l = LayoutOfSize(fits ? width : 0, moduleRows);
    const std::size_t parts = (l.length + kBlockPartLength - 1) / kBlockPartLength;
    if (part == 0 || part > parts) return;  // the writer left the empty string
    const std::size_t from = (part - 1) * kBlockPartLength;
    const std::size_t length = l.length - from < kBlockPartLength ? l.length - from : kBlockPartLength;
    const std::size_t stride = l.lineLength + 2;
    // Each row's pairs once, and a light row's after them for the module
    // rows past the last.
    std::array<RowPairs, kMaxBitRows + 1> pairs;
    for (std::size_t r = 0; r < count; ++r) pairs[r] = PairsOfRow(rows[r] << (kMaxBitRowModules - width));
    pairs[count] = RowPairs{};
    // The row a module row is drawn from, asked for in order: count for the
    // light rows past the last.
    std::size_t row = 0;
    std::size_t rowEnd = heights[0];
    const auto rowAt = [&](std::size_t y) {
        while (row < count && rowEnd <= y) {
            if (++row < count) rowEnd += heights[row];
        }
        return row;
    };
    std::array<std::uint8_t, kBlockPartLength + kLineRoom> chars;  // only the first length are read
    std::size_t line = from / stride;
    std::size_t k = 0;
    // A part that starts within a line: that line written aside and copied
    // from its column.
    if (const std::size_t column = from % stride; column != 0) {
        const std::size_t y = line * kBlockHeight;
        const std::size_t top = rowAt(y);
        const std::size_t middle = rowAt(y + 1);
        std::array<std::uint8_t, 2 * kLineRoom> text{};
        PutLine(LineWords(pairs[top], pairs[middle], pairs[rowAt(y + 2)]), l.lineLength, text.data());
        std::memcpy(chars.data(), text.data() + column, kLineRoom);  // column below kLineRoom
        k = stride - column;
        ++line;
    }
    // Then whole lines in place, a line drawn from one row written again for
    // each line after it within that row.
    while (k < length) {
        const std::size_t y = line * kBlockHeight;
        const std::size_t top = rowAt(y);
        const std::size_t middle = rowAt(y + 1);
        const std::size_t bottom = rowAt(y + 2);
        const RowPairs words = LineWords(pairs[top], pairs[middle], pairs[bottom]);
        std::size_t lines = 1;
        if (top == bottom) lines += top < count ? (rowEnd - y - kBlockHeight) / kBlockHeight : length;
        for (; lines > 0 && k < length; --lines, ++line, k += stride) PutLine(words, l.lineLength, chars.data() + k);
    }
    writer.Put(std::span<const std::uint8_t>(chars.data(), length));
    writer.Finish();
}
