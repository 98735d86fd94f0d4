// The glyphs of the linear bar fonts as modules: each font character's dark
// and light modules, built at compile time from the symbology's table of
// elements, so that the font and the tests that read a font string back
// draw from the same table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The most modules a glyph may have; the widest, ITF-14's stop with its quiet
// zone, has 29.
inline constexpr std::size_t kMaxGlyphModules = 31;

// A font character and its modules left to right, '1' dark and '0' light,
// ending at a NUL.
struct BarGlyph {
    std::uint8_t code;
    std::array<char, kMaxGlyphModules + 1> modules;
};

// Appends count modules of the given kind (1 dark) at modules[at]; returns
// where the next run goes.
constexpr std::size_t AppendRun(std::array<char, kMaxGlyphModules + 1>& modules, std::size_t at, int dark,
                                int count) {
    for (int i = 0; i < count; ++i) modules[at++] = dark != 0 ? '1' : '0';
    modules[at] = '\0';
    return at;
}

// The glyph of elements written as the standards of the two-width
// symbologies write them ('1' a wide element, '0' a narrow one), the first a
// bar unless barFirst is false, at the font's narrow and wide widths, with
// trailing light modules after the last element (an inter-character gap or
// a quiet zone) and leading ones before the first.
constexpr BarGlyph TwoWidthGlyph(std::uint8_t code, const char* wide, int narrowModules, int wideModules,
                                 int trailingLight = 0, int leadingLight = 0, bool barFirst = true) {
    BarGlyph g{code, {}};
    std::size_t at = AppendRun(g.modules, 0, 0, leadingLight);
    int dark = barFirst ? 1 : 0;
    for (const char* w = wide; *w != '\0'; ++w, dark ^= 1) {
        at = AppendRun(g.modules, at, dark, *w == '1' ? wideModules : narrowModules);
    }
    AppendRun(g.modules, at, 0, trailingLight);
    return g;
}

// The glyph of elements written as widths in modules ("131112"), bar first.
constexpr BarGlyph WidthsGlyph(std::uint8_t code, const char* widths) {
    BarGlyph g{code, {}};
    std::size_t at = 0;
    int dark = 1;
    for (const char* w = widths; *w != '\0'; ++w, dark ^= 1) at = AppendRun(g.modules, at, dark, *w - '0');
    return g;
}

constexpr std::size_t GlyphWidth(const BarGlyph& g) {
    std::size_t n = 0;
    while (g.modules[n] != '\0') ++n;
    return n;
}
