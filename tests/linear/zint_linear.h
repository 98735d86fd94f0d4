// Linear symbols drawn by Zint and by our fonts, both as rows of modules, and
// those rows as their elements, for the tests that hold our bars against a
// peer's. Zint draws wide elements two or three modules wide where our fonts
// draw them 2.5 narrow ones, so two-width symbols compare narrow for narrow
// and wide for wide.
#pragma once

#include <zint.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "host/host_interface.h"
#include "linear/bar_glyphs.h"

namespace testing_support {

// Zint's first row of modules of data, '1' dark; nothing when Zint refuses
// the data. Options 1 and 2 as Zint's symbol takes them (0 leaves them).
inline std::optional<std::string> ZintModules(int symbology, std::string_view data, int option1 = 0,
                                              int option2 = 0) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = symbology;
    if (option1 != 0) symbol->option_1 = option1;
    if (option2 != 0) symbol->option_2 = option2;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    const int rc = ZBarcode_Encode(symbol, bytes, static_cast<int>(data.size()));
    std::optional<std::string> modules;
    if (rc < ZINT_ERROR) {
        modules.emplace();
        for (int x = 0; x < symbol->width; ++x) {
            modules->push_back(((symbol->encoded_data[0][x >> 3] >> (x & 7)) & 1) != 0 ? '1' : '0');
        }
    }
    ZBarcode_Delete(symbol);
    return modules;
}

// Our font string drawn glyph by glyph through the font's own table; nothing
// when a character has no glyph.
inline std::optional<std::string> FontModules(std::string_view fontString, std::span<const BarGlyph> glyphs) {
    std::string modules;
    for (const char c : fontString) {
        const BarGlyph* found = nullptr;
        for (const BarGlyph& g : glyphs) {
            if (g.code == static_cast<std::uint8_t>(c)) found = &g;
        }
        if (found == nullptr) return std::nullopt;
        modules += found->modules.data();
    }
    return modules;
}

// The dark modules and what lies between them: the light modules before the
// first bar and after the last are quiet zone.
inline std::string_view WithoutQuietZones(std::string_view modules) {
    const std::size_t first = modules.find('1');
    if (first == std::string_view::npos) return {};
    return modules.substr(first, modules.rfind('1') - first + 1);
}

// The elements between the quiet zones as "n" and "w": an element is wide when
// it is at least twice as wide as the narrowest.
inline std::string NarrowWide(std::string_view modules) {
    modules = WithoutQuietZones(modules);
    std::string runs;
    std::size_t narrowest = modules.size();
    for (std::size_t i = 0, j = 0; i < modules.size(); i = j) {
        for (j = i; j < modules.size() && modules[j] == modules[i];) ++j;
        narrowest = j - i < narrowest ? j - i : narrowest;
    }
    for (std::size_t i = 0, j = 0; i < modules.size(); i = j) {
        for (j = i; j < modules.size() && modules[j] == modules[i];) ++j;
        runs.push_back(j - i >= 2 * narrowest ? 'w' : 'n');
    }
    return runs;
}

inline std::string EncodeToString(void (*encode)(const char*, std::span<char>), const std::string& data) {
    std::array<char, kResultCapacity> buf{};
    encode(data.c_str(), std::span<char>(buf));
    return buf.data();
}

}  // namespace testing_support
