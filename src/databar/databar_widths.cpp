// The combinations are counted, not listed: for each element in turn its
// width grows from 1 while the value still exceeds the count of combinations
// the rest can make after that width.
#include "databar/databar_widths.h"

#include <array>
#include <cstddef>

namespace {
// n choose r for n up to 17 (the widest group, 17 modules): Pascal's triangle.
constexpr std::size_t kMaxModules = 18;
constexpr auto kChoose = [] {
    std::array<std::array<std::uint32_t, kMaxModules>, kMaxModules> c{};
    for (std::size_t n = 0; n < kMaxModules; ++n) {
        c[n][0] = 1;
        for (std::size_t r = 1; r <= n; ++r) c[n][r] = c[n - 1][r - 1] + c[n - 1][r];
    }
    return c;
}();
static_assert(kChoose[17][8] == 24310 && kChoose[4][2] == 6);

std::int32_t Choose(int n, int r) {
    if (n < 0 || r < 0 || r > n) return 0;
    return static_cast<std::int32_t>(kChoose[static_cast<std::size_t>(n)][static_cast<std::size_t>(r)]);
}
}  // namespace

void DataBarElementWidths(std::uint32_t value, std::uint8_t modules, std::uint8_t widest, bool noNarrow,
                          std::span<std::uint8_t> widths) {
    const int elements = static_cast<int>(widths.size());
    std::int32_t val = static_cast<std::int32_t>(value);
    int n = modules;
    bool narrowBefore = false;  // an element before this one has width 1
    for (int bar = 0; bar < elements - 1; ++bar) {
        int width = 1;
        std::int32_t subVal = 0;
        for (;;) {
            const int rest = elements - bar - 1;  // elements after this one
            subVal = Choose(n - width - 1, rest - 1);
            // With no narrow element so far, the combinations whose rest has
            // none either are excluded when noNarrow is false.
            if (!noNarrow && !narrowBefore && width > 1 && n - width - rest >= rest) {
                subVal -= Choose(n - width - rest - 1, rest - 1);
            }
            if (rest > 1) {
                std::int32_t tooWide = 0;
                for (int m = n - width - (rest - 1); m > widest; --m) tooWide += Choose(n - width - m - 1, rest - 2);
                subVal -= tooWide * rest;
            } else if (n - width > widest) {
                --subVal;
            }
            val -= subVal;
            if (val < 0) break;
            ++width;
        }
        val += subVal;
        n -= width;
        widths[static_cast<std::size_t>(bar)] = static_cast<std::uint8_t>(width);
        narrowBefore = narrowBefore || width == 1;
    }
    widths[static_cast<std::size_t>(elements - 1)] = static_cast<std::uint8_t>(n);
}
