// The module matrix every 2D encoder fills and the block-font layout reads:
// one byte per module (1 dark, 0 light), rows top to bottom, fixed capacity.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The largest symbols of the family, in modules:
//   QR Code version 40:   177 x 177 = 31,329
//   Data Matrix 144x144:  144 x 144 = 20,736
//   PDF417, 30 data columns, 90 rows: (17 start + 17 left indicator + 30 x 17
//   + 17 right indicator + 18 stop) = 579 wide, one module row per symbol row:
//   579 x 90 = 52,110
//   GS1 DataBar Expanded Stacked, 22 symbol characters two to a row: 11 rows
//   of 34 module rows and 10 separators of 3: 404 high, 53 wide
inline constexpr std::size_t kMatrixMaxWidth = 579;
inline constexpr std::size_t kMatrixMaxHeight = 404;
inline constexpr std::size_t kMatrixCapacity = 52110;

struct ModuleMatrix {
    std::size_t width = 0;
    std::size_t height = 0;
    std::array<std::uint8_t, kMatrixCapacity> cells;  // row-major, width x height used

    // Sets the size and clears the used cells to light; false when it does not fit.
    bool Reset(std::size_t w, std::size_t h) {
        if (w == 0 || h == 0 || w > kMatrixMaxWidth || h > kMatrixMaxHeight || w * h > kMatrixCapacity) {
            width = height = 0;
            return false;
        }
        width = w;
        height = h;
        for (std::size_t i = 0; i < w * h; ++i) cells[i] = 0;
        return true;
    }
    bool Dark(std::size_t x, std::size_t y) const { return cells[y * width + x] != 0; }
    void Set(std::size_t x, std::size_t y, bool dark) { cells[y * width + x] = dark ? 1 : 0; }
};
