// Reads Aztec symbols' module grids, sampled from the drawings of the scan
// proof, with the tests' own reader: the mode message's and every codeword's
// check, which a scanner's error correction would hide, and the data.
//   aztec_grid_read < grids
// Each grid is a line with its size N, then N lines of '0' and '1', dark '1'.
// Answers one line per grid, tab-separated: the fault ("ok" when it reads),
// compact (0 or 1), layers, data codewords, codewords, the rune's value (-1
// for none), FNC1 first (0 or 1), the data in hex.
#include <cstdio>
#include <iostream>
#include <string>

#include "aztec_reader.h"

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.empty()) continue;
        aztec_reader::Grid grid;
        grid.size = std::stoi(line);
        bool whole = grid.size > 0;
        for (int y = 0; y < grid.size && whole; ++y) {
            whole = static_cast<bool>(std::getline(std::cin, line)) && static_cast<int>(line.size()) >= grid.size;
            for (int x = 0; x < grid.size && whole; ++x) grid.dark.push_back(line[static_cast<std::size_t>(x)] == '1');
        }
        if (!whole) {
            std::printf("grid\t0\t0\t0\t0\t-1\t0\t\n");
            continue;
        }
        const aztec_reader::Reading r = aztec_reader::Read(grid);
        std::string hex;
        for (const std::uint8_t b : r.text) {
            static constexpr char kHex[] = "0123456789abcdef";
            hex += kHex[b >> 4];
            hex += kHex[b & 15];
        }
        std::string fault = r.fault.empty() ? "ok" : r.fault;
        for (char& c : fault) c = c == '\t' ? ' ' : c;
        std::printf("%s\t%d\t%d\t%d\t%d\t%d\t%d\t%s\n", fault.c_str(), r.compact ? 1 : 0, r.layers, r.dataCodewords,
                    r.codewords, r.rune ? r.runeValue : -1, r.fnc1First ? 1 : 0, hex.c_str());
    }
    return 0;
}
