// The block-font layout of a module matrix. Each character of a part is
// worked out from its line and column, so no part needs the whole text.
#include "matrix/block_layout.h"

#include <array>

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

Layout LayoutOf(const ModuleMatrix& m, std::uint8_t rowRepeat) {
    Layout l;
    if (m.width == 0 || m.height == 0 || rowRepeat == 0) return l;
    const std::size_t moduleRows = m.height * rowRepeat;  // at most 177 x 255: no wrap
    l.lineLength = (m.width + kBlockWidth - 1) / kBlockWidth;
    l.lines = (moduleRows + kBlockHeight - 1) / kBlockHeight;
    l.length = l.lines * l.lineLength + (l.lines - 1) * 2;
    return l;
}

// The module at column x of module row y of the drawn symbol; light past the matrix.
bool DarkAt(const ModuleMatrix& m, std::uint8_t rowRepeat, std::size_t x, std::size_t y) {
    const std::size_t row = y / rowRepeat;
    return x < m.width && row < m.height && m.Dark(x, row);
}

std::uint8_t BlockPattern(const ModuleMatrix& m, std::uint8_t rowRepeat, std::size_t column, std::size_t line) {
    std::uint8_t pattern = 0;
    for (std::size_t r = 0; r < kBlockHeight; ++r) {
        for (std::size_t c = 0; c < kBlockWidth; ++c) {
            if (DarkAt(m, rowRepeat, column * kBlockWidth + c, line * kBlockHeight + r)) {
                pattern = static_cast<std::uint8_t>(pattern | 1u << (r * kBlockWidth + c));
            }
        }
    }
    return pattern;
}

// Character i of the whole text: a block, or the CR or LF that ends its line.
std::uint8_t CharAt(const ModuleMatrix& m, std::uint8_t rowRepeat, const Layout& l, std::size_t i) {
    const std::size_t stride = l.lineLength + 2;
    const std::size_t line = i / stride;
    const std::size_t column = i % stride;
    if (column == l.lineLength) return '\r';
    if (column == l.lineLength + 1) return '\n';
    return kBlockChars[BlockPattern(m, rowRepeat, column, line)];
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

// The part is assembled first and written in one run: one capacity check.
void WriteBlockPart(const ModuleMatrix& matrix, std::uint8_t rowRepeat, std::uint32_t part, std::span<char> result) {
    ResultWriter writer(result);
    const Layout l = LayoutOf(matrix, rowRepeat);
    const std::size_t parts = (l.length + kBlockPartLength - 1) / kBlockPartLength;
    if (part == 0 || part > parts) return;  // the writer left the empty string
    const std::size_t from = (part - 1) * kBlockPartLength;  // below l.length: no wrap
    const std::size_t count = l.length - from < kBlockPartLength ? l.length - from : kBlockPartLength;
    std::array<std::uint8_t, kBlockPartLength> chars;  // only the first count are written and read
    for (std::size_t k = 0; k < count; ++k) chars[k] = CharAt(matrix, rowRepeat, l, from + k);
    writer.Put(std::span<const std::uint8_t>(chars.data(), count));
    writer.Finish();
}
