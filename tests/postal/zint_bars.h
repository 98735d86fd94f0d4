// Zint's drawing of a postal symbol read back as its bars, for the tests that
// hold our bars against a peer's. Zint draws the four-state symbols in three
// rows (ascenders, trackers, descenders) and the two-state ones in two (the
// tall parts, then every bar's foot), with a bar on every other module.
#pragma once

#include <zint.h>

#include <optional>
#include <string>

#include "postal/four_state.h"

namespace testing_support {

inline bool ZintModuleSet(const zint_symbol* symbol, int row, int x) {
    return ((symbol->encoded_data[row][x >> 3] >> (x & 7)) & 1) != 0;
}

// Zint's symbol of data in its rows of modules, read by read(symbol), or
// nothing when Zint refuses the data or draws other than rows rows.
template <typename Read>
std::optional<std::string> ZintSymbol(int symbology, const std::string& data, int rows, Read read) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = symbology;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    const int rc = ZBarcode_Encode(symbol, bytes, static_cast<int>(data.size()));
    std::optional<std::string> bars;
    if (rc < ZINT_ERROR && symbol->rows == rows) bars = read(symbol);
    ZBarcode_Delete(symbol);
    return bars;
}

// The four-state bars as our characters, kBarFull to kBarTracker; a bar
// without its tracker reads "?", which no encoder writes.
inline std::optional<std::string> ZintFourStateBars(int symbology, const std::string& data) {
    return ZintSymbol(symbology, data, 3, [](const zint_symbol* symbol) {
        std::string bars;
        for (int x = 0; x < symbol->width; x += 2) {
            const bool ascender = ZintModuleSet(symbol, 0, x);
            const bool descender = ZintModuleSet(symbol, 2, x);
            if (!ZintModuleSet(symbol, 1, x)) bars.push_back('?');
            bars.push_back(ascender ? (descender ? kBarFull : kBarAscender)
                                    : (descender ? kBarDescender : kBarTracker));
        }
        return bars;
    });
}

// The two-state bars, "1" tall and "0" short; a bar that does not reach the
// bottom row reads "?".
inline std::optional<std::string> ZintTwoStateBars(int symbology, const std::string& data) {
    return ZintSymbol(symbology, data, 2, [](const zint_symbol* symbol) {
        std::string bars;
        for (int x = 0; x < symbol->width; x += 2) {
            if (!ZintModuleSet(symbol, 1, x)) bars.push_back('?');
            bars.push_back(ZintModuleSet(symbol, 0, x) ? '1' : '0');
        }
        return bars;
    });
}

}  // namespace testing_support
