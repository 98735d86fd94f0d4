// Reads PDF417 module rows back into codewords for the tests: each 17-module
// symbol character is looked up in the pattern table of its row's cluster.
// Checks the start and stop patterns and the row indicators, and recovers
// the rows, columns and level they carry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "matrix/pdf417_patterns.h"

namespace testing_support {

struct Pdf417Read {
    std::string error;  // empty when the symbol read back whole
    std::size_t rows = 0;
    std::size_t columns = 0;
    int level = -1;
    std::vector<std::uint16_t> codewords;  // row by row, the indicators left out
};

// Reads the symbol with width x height modules, one module row per symbol row.
inline Pdf417Read ReadPdf417(const std::function<bool(std::size_t, std::size_t)>& dark, std::size_t width,
                             std::size_t height, bool compact) {
    std::map<std::uint32_t, std::uint16_t> inverse[3];
    for (std::size_t c = 0; c < 3; ++c) {
        for (std::uint16_t cw = 0; cw < kPdf417CodewordCount; ++cw) inverse[c][kPdf417Patterns[c][cw]] = cw;
    }
    auto bits = [&](std::size_t x, std::size_t y, std::size_t n) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < n; ++i) v = v << 1 | (dark(x + i, y) ? 1u : 0u);
        return v;
    };
    Pdf417Read r;
    const std::size_t overhead = compact ? 2 * 17 + 1 : 4 * 17 + 1;
    if (height < 3 || width < overhead + 17 || (width - overhead) % 17 != 0) {
        r.error = "size " + std::to_string(width) + "x" + std::to_string(height);
        return r;
    }
    const std::size_t columns = (width - overhead) / 17;
    // The indicators carry three fields, each plus 30 x (row / 3): (rows - 1) / 3,
    // columns - 1, and level x 3 + (rows - 1) % 3; the left indicator fields
    // 0, 2, 1 in clusters 0, 3, 6, the right one fields 1, 0, 2.
    constexpr std::size_t kLeftField[3] = {0, 2, 1};
    constexpr std::size_t kRightField[3] = {1, 0, 2};
    std::vector<std::vector<std::uint16_t>> characters(height);
    for (std::size_t y = 0; y < height; ++y) {
        const std::size_t cluster = y % 3;
        const std::string at = "row " + std::to_string(y) + ": ";
        if (bits(0, y, 17) != 0x1fea8) r.error += at + "start pattern\n";
        if (compact ? !dark(width - 1, y) || dark(width - 2, y) : bits(width - 18, y, 18) != 0x3fa29) {
            r.error += at + "stop pattern\n";
        }
        for (std::size_t k = 0; k < columns + (compact ? 1 : 2); ++k) {
            const auto found = inverse[cluster].find(bits(17 + 17 * k, y, 17));
            if (found == inverse[cluster].end()) {
                r.error += at + "no codeword of cluster " + std::to_string(3 * cluster) + " at " + std::to_string(k) + "\n";
            }
            characters[y].push_back(found == inverse[cluster].end() ? 0 : found->second);
        }
    }
    std::size_t fields[3] = {};
    for (std::size_t y = 0; y < 3; ++y) fields[kLeftField[y]] = characters[y].front();
    for (std::size_t y = 0; y < height; ++y) {
        const std::vector<std::uint16_t>& row = characters[y];
        const std::size_t group = 30 * (y / 3);
        const std::string at = "row " + std::to_string(y) + ": ";
        if (row.front() != group + fields[kLeftField[y % 3]]) r.error += at + "left indicator " + std::to_string(row.front()) + "\n";
        if (!compact && row.back() != group + fields[kRightField[y % 3]]) {
            r.error += at + "right indicator " + std::to_string(row.back()) + "\n";
        }
        r.codewords.insert(r.codewords.end(), row.begin() + 1, row.begin() + 1 + static_cast<std::ptrdiff_t>(columns));
    }
    r.rows = 3 * fields[0] + fields[2] % 3 + 1;
    r.columns = fields[1] + 1;
    r.level = static_cast<int>(fields[2] / 3);
    if (r.rows != height) r.error += "indicators give " + std::to_string(r.rows) + " rows\n";
    if (r.columns != columns) r.error += "indicators give " + std::to_string(r.columns) + " columns\n";
    return r;
}

// The value of the codewords, highest power first, at x = 3^power over GF(929):
// zero at powers 1 to 2^(level+1) when the error correction is consistent.
inline std::uint32_t Pdf417Syndrome(const std::vector<std::uint16_t>& codewords, unsigned power) {
    std::uint32_t x = 1;
    for (unsigned i = 0; i < power; ++i) x = x * 3 % 929;
    std::uint32_t v = 0;
    for (const std::uint16_t c : codewords) v = (v * x + c) % 929;
    return v;
}

}  // namespace testing_support
