// Six modules to a character: the widest single row, Expanded's 22 symbol
// characters (543 modules), is 91 characters.
#include "databar/databar_line.h"

#include <cstring>

#include "common/result_writer.h"

namespace {
// Cells are bytes of 0 or 1: eight of them read as one word (the first the
// lowest byte) and multiplied by this gather into the top byte, cell i at bit i.
constexpr std::uint64_t kGatherCells = 0x0102040810204080;
constexpr std::uint8_t kPatternMask = (1u << kDataBarLineModules) - 1;

std::uint8_t PatternAt(const std::uint8_t* cells) {
    std::uint64_t word = 0;
    std::memcpy(&word, cells, sizeof word);
    return static_cast<std::uint8_t>(((word & 0x0101010101010101) * kGatherCells) >> 56) & kPatternMask;
}
}  // namespace

void WriteDataBarLine(const ModuleMatrix& symbol, std::span<char> result) {
    ResultWriter out(result);
    if (symbol.width == 0 || symbol.height == 0) {
        out.Finish();
        return;
    }
    constexpr std::size_t kMaxChars = (kMatrixMaxWidth + kDataBarLineModules - 1) / kDataBarLineModules;
    std::array<std::uint8_t, kMaxChars> line;
    std::size_t n = 0;
    std::size_t x = 0;
    // Whole words of the row first; the last characters from a copy of the
    // row's end, filled out with light modules.
    for (; x + sizeof(std::uint64_t) <= symbol.width; x += kDataBarLineModules) {
        line[n++] = DataBarLineChar(PatternAt(symbol.cells.data() + x));
    }
    std::array<std::uint8_t, 2 * sizeof(std::uint64_t)> end{};
    std::memcpy(end.data(), symbol.cells.data() + x, symbol.width - x);  // fewer than 8 modules
    for (std::size_t e = 0; x < symbol.width; x += kDataBarLineModules, e += kDataBarLineModules) {
        line[n++] = DataBarLineChar(PatternAt(end.data() + e));
    }
    out.Put(std::span<const std::uint8_t>(line.data(), n));
    out.Finish();
}
