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

// The eight characters of 48 modules whose leftmost is bit 47, character k
// in byte k: the halves, quarters and eighths of the bits moved into 32-, 16-
// and 8-bit lanes, the first part into the lower lane; then each byte's six
// bits reversed (its halves swapped, then the ends of each half), so that
// its leftmost module is bit 0, as DataBarLineChar takes it.
constexpr std::uint64_t EightChars(std::uint64_t bits) {
    std::uint64_t t = (bits >> 24 & 0xFFFFFF) | (bits & 0xFFFFFF) << 32;
    t = (t >> 12 & 0x00000FFF00000FFFu) | (t & 0x00000FFF00000FFFu) << 16;
    t = (t >> 6 & 0x003F003F003F003Fu) | (t & 0x003F003F003F003Fu) << 8;
    t = (t >> 3 & 0x0707070707070707u) | (t & 0x0707070707070707u) << 3;
    t = (t & 0x1212121212121212u) | (t >> 2 & 0x0909090909090909u) | (t & 0x0909090909090909u) << 2;
    static_assert(DataBarLineChar(0) == 0x30 && DataBarLineChar(63) == 0x30 + 63);
    return t + 0x3030303030303030u;
}
static_assert(EightChars(std::uint64_t{0b100000} << 42) == 0x3030303030303031u &&
              EightChars(0b000011) == 0x6030303030303030u);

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

void WriteDataBarLineBits(const DataBarRowBits& row, std::span<char> result) {
    ResultWriter out(result);
    // The second run filled out with light modules to 48. Each run's
    // characters are one word, copied at a length known here: Omnidirectional's
    // second run makes 8 characters and Limited's 6 (a copy of a length known
    // only at run time would be a call).
    const std::size_t last = row.modules[1] < kDataBarRunModules ? row.modules[1] : kDataBarRunModules;
    const std::uint64_t first = EightChars(row.runs[0]);
    const std::uint64_t second = EightChars(row.runs[1] << (kDataBarRunModules - last));
    std::array<std::uint8_t, 2 * sizeof first> chars;
    std::memcpy(chars.data(), &first, sizeof first);
    std::memcpy(chars.data() + sizeof first, &second, sizeof second);
    out.Put(std::span<const std::uint8_t>(chars.data(), 8));
    const std::size_t count = (last + kDataBarLineModules - 1) / kDataBarLineModules;
    if (count == 8) {
        out.Put(std::span<const std::uint8_t>(chars.data() + 8, 8));
    } else if (count == 6) {
        out.Put(std::span<const std::uint8_t>(chars.data() + 8, 6));
    } else {
        out.Put(std::span<const std::uint8_t>(chars.data() + 8, count));
    }
    out.Finish();
}

namespace {
// Eight characters from each 48 modules: the halves, quarters and eighths
// of the 48 bits spread into 32-, 16- and 8-bit lanes, each byte then a
// pattern with its leftmost module at bit 0, as DataBarLineChar takes it.
constexpr std::uint64_t SpreadChars(std::uint64_t t) {
    t = (t & 0xFFFFFF) | (t << 8 & 0x00FFFFFF00000000u);
    t = (t & 0x00000FFF00000FFFu) | (t << 4 & 0x0FFF00000FFF0000u);
    t = (t & 0x003F003F003F003Fu) | (t << 2 & 0x3F003F003F003F00u);
    return t + 0x3030303030303030u;
}
static_assert(SpreadChars(0b000001) == 0x3030303030303031u &&
              SpreadChars(std::uint64_t{0b100000} << 42) == 0x5030303030303030u);
}  // namespace

// Three words are four groups of 48 modules, at shifts known here.
void WriteDataBarLineWideBits(const DataBarWideRowBits& row, std::span<char> result) {
    ResultWriter out(result);
    constexpr std::size_t kWordBits = 64;
    constexpr std::size_t kBlockModules = 3 * kWordBits;
    static_assert(std::tuple_size_v<decltype(row.words)> % 3 == 0);
    const std::size_t modules = row.modules < row.words.size() * kWordBits ? row.modules : 0;
    std::array<std::uint8_t, std::tuple_size_v<decltype(row.words)> / 3 * 32> line;
    for (std::size_t x = 0, w = 0, n = 0; x < modules; x += kBlockModules, w += 3, n += 32) {
        const std::uint64_t a = row.words[w];
        const std::uint64_t b = row.words[w + 1];
        const std::uint64_t c = row.words[w + 2];
        const std::array<std::uint64_t, 4> groups = {SpreadChars(a), SpreadChars(a >> 48 | b << 16),
                                                     SpreadChars(b >> 32 | c << 32), SpreadChars(c >> 16)};
        std::memcpy(line.data() + n, groups.data(), sizeof groups);
    }
    const std::size_t chars = (modules + kDataBarLineModules - 1) / kDataBarLineModules;
    if (chars > 0) out.Put(std::span<const std::uint8_t>(line.data(), chars));
    out.Finish();
}
