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

// The character of 6 modules whose leftmost is the highest bit.
constexpr auto kCharOfHighFirst = [] {
    std::array<std::uint8_t, kDataBarLinePatternCount> chars{};
    for (std::uint8_t p = 0; p < kDataBarLinePatternCount; ++p) {
        std::uint8_t reversed = 0;
        for (std::size_t i = 0; i < kDataBarLineModules; ++i) {
            reversed = static_cast<std::uint8_t>(reversed | ((p >> i) & 1u) << (kDataBarLineModules - 1 - i));
        }
        chars[p] = DataBarLineChar(reversed);
    }
    return chars;
}();
static_assert(kCharOfHighFirst[0b100000] == DataBarLineChar(1) &&
              kCharOfHighFirst[0b000011] == DataBarLineChar(0b110000));

// The two characters of 12 modules whose leftmost is the highest bit.
constexpr auto kCharPairs = [] {
    std::array<std::array<std::uint8_t, 2>, 1u << (2 * kDataBarLineModules)> pairs{};
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        pairs[p] = {kCharOfHighFirst[p >> kDataBarLineModules], kCharOfHighFirst[p & kPatternMask]};
    }
    return pairs;
}();
static_assert(kCharPairs[0xFFF][0] == DataBarLineChar(63) && kCharPairs[0x801][1] == DataBarLineChar(0b100000));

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
    // Each run joins the modules left over from the one before; whole pairs
    // of characters leave from the top, 12 modules a look-up, then a single
    // one. At most 11 left over and 52 a run: within a word.
    std::array<std::uint8_t, 2 * 58 / kDataBarLineModules + 2> line;
    std::uint8_t* at = line.data();
    std::uint64_t bits = 0;
    std::size_t held = 0;
    const auto runs = row.runs;  // copies: the characters' stores may not reread them
    const auto modules = row.modules;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        bits = bits << modules[r] | (runs[r] & ((std::uint64_t{1} << modules[r]) - 1));
        held += modules[r];
        for (; held >= 2 * kDataBarLineModules; held -= 2 * kDataBarLineModules, at += 2) {
            std::memcpy(at, kCharPairs[(bits >> (held - 2 * kDataBarLineModules)) & 0xFFF].data(), 2);
        }
    }
    if (held >= kDataBarLineModules) {
        held -= kDataBarLineModules;
        *at++ = kCharOfHighFirst[(bits >> held) & kPatternMask];
    }
    if (held > 0) *at++ = kCharOfHighFirst[(bits << (kDataBarLineModules - held)) & kPatternMask];
    out.Put(std::span<const std::uint8_t>(line.data(), static_cast<std::size_t>(at - line.data())));
    out.Finish();
}

// Eight characters from each 48 modules: the halves, quarters and eighths
// of the 48 bits spread into 32-, 16- and 8-bit lanes, each byte then a
// pattern with its leftmost module at bit 0, as DataBarLineChar takes it.
void WriteDataBarLineWideBits(const DataBarWideRowBits& row, std::span<char> result) {
    ResultWriter out(result);
    constexpr std::size_t kGroupModules = 8 * kDataBarLineModules;
    constexpr std::size_t kWordBits = 64;
    static_assert(DataBarLineChar(0) == 0x30 && DataBarLineChar(63) == 0x30 + 63);
    const std::size_t modules = row.modules < row.words.size() * kWordBits ? row.modules : 0;
    std::array<std::uint8_t, (9 * kWordBits + kGroupModules - 1) / kGroupModules * 8> line;
    for (std::size_t x = 0, n = 0; x < modules; x += kGroupModules, n += 8) {
        const std::size_t w = x / kWordBits;
        const std::size_t at = x % kWordBits;
        std::uint64_t t = row.words[w] >> at;
        if (at + kGroupModules > kWordBits && w + 1 < row.words.size()) t |= row.words[w + 1] << (kWordBits - at);
        t = (t & 0xFFFFFF) | (t << 8 & 0x00FFFFFF00000000u);
        t = (t & 0x00000FFF00000FFFu) | (t << 4 & 0x0FFF00000FFF0000u);
        t = (t & 0x003F003F003F003Fu) | (t << 2 & 0x3F003F003F003F00u);
        t += 0x3030303030303030u;
        std::memcpy(line.data() + n, &t, sizeof t);
    }
    const std::size_t chars = (modules + kDataBarLineModules - 1) / kDataBarLineModules;
    if (chars > 0) out.Put(std::span<const std::uint8_t>(line.data(), chars));
    out.Finish();
}
