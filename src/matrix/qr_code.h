// QR Code (model 2): bytes to a module matrix. Pure functions: they only read
// their inputs and write the caller's workspace and matrix; no heap.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "matrix/module_matrix.h"
#include "matrix/symbol_options.h"

// The most characters a symbol holds: 7,089 digits in version 40-L. Longer
// data is refused before any work is done.
inline constexpr std::size_t kQrMaxDataLength = 7089;
inline constexpr std::size_t kQrMaxCodewords = 3706;      // version 40: 29,648 data modules / 8
inline constexpr std::size_t kQrMaxDataCodewords = 2956;  // version 40-L
inline constexpr std::size_t kQrMaxSize = 177;            // version 40: 17 + 4 x 40 modules

enum class QrMode : std::uint8_t { Numeric, Alphanumeric, Byte };

// One row of modules as bits: the module in column x is bit x + kQrBitPad,
// so that the light modules around the symbol read as zero bits on either
// side. 4 + 177 + 4 = 185 bits fit three words.
inline constexpr std::size_t kQrBitPad = 4;
using QrBitRow = std::array<std::uint64_t, 3>;

// A symbol as bit rows, with kQrBitPad light rows above and below it:
// 177 + 8 = 185 rows of 24 bytes, 4,440 bytes. Not cleared when made (write
// QrBitMatrix m{} for a light one): an encoding clears the rows it reads.
struct QrBitMatrix {
    std::size_t width;
    std::size_t height;
    std::array<QrBitRow, kQrMaxSize + 2 * kQrBitPad> rows;

    bool Dark(std::size_t x, std::size_t y) const {
        const std::size_t b = x + kQrBitPad;
        return (rows[y + kQrBitPad][b / 64] >> (b % 64)) & 1;
    }
    void Set(std::size_t x, std::size_t y, bool dark) {
        const std::size_t b = x + kQrBitPad;
        std::uint64_t& word = rows[y + kQrBitPad][b / 64];
        const std::uint64_t bit = std::uint64_t{1} << (b % 64);
        word = dark ? (word | bit) : (word & ~bit);
    }
};

// Every large buffer of one encoding, about 73 KB; the caller keeps one (on
// its stack, say) and may reuse it for the next symbol.
struct QrWorkspace {
    // The segmentation's previous state of each character in each of its six
    // states: 7,089 x 6 = 42,534 bytes.
    std::array<std::array<std::uint8_t, 6>, kQrMaxDataLength> from;
    std::array<QrMode, kQrMaxDataLength> modes;               // 7,089: the mode of each character
    std::array<std::uint8_t, kQrMaxDataCodewords> data;       // 2,956: version 40-L
    std::array<std::uint8_t, kQrMaxCodewords> codewords;      // 3,706: interleaved, version 40
    QrBitMatrix dataArea;  // the modules that carry data: not function patterns
    QrBitMatrix base;      // function patterns and unmasked data
    QrBitMatrix trial;     // one mask applied, with its format information
};

// The four penalty scores of a masked symbol, one per rule.
struct QrPenalties {
    std::uint32_t runs = 0;        // five or more alike in a row or column: 3, and 1 per module past five
    std::uint32_t blocks = 0;      // each 2 x 2 block of one colour: 3
    std::uint32_t finderLike = 0;  // 1011101 with four light modules before or after it: 40
    std::uint32_t balance = 0;     // 10 for each whole 5% that dark modules stray from half
    std::uint32_t Total() const { return runs + blocks + finderLike + balance; }
};

// 17 + 4 x version modules a side.
std::size_t QrSymbolSize(int version);

// The data bits (data codewords x 8) of a version at a level.
std::uint32_t QrDataCapacityBits(int version, QrLevel level);

// The length of the shortest bit stream of data in numeric, alphanumeric and
// byte segments, with the character count widths of version's range (1-9,
// 10-26, 27-40): mode indicators, counts and data, and in GS1 mode the FNC1
// indicator; no terminator. Leaves the mode of each character in
// work.modes. kQrTooLong when a segment would overflow its count field or
// the data is longer than kQrMaxDataLength.
inline constexpr std::uint32_t kQrTooLong = 0xFFFFFFFF;
std::uint32_t QrSegmentationBits(std::span<const std::uint8_t> data, bool gs1, int version, QrWorkspace& work);

// The data codewords of data in version at level, in work.data: the shortest
// segmentation, the terminator, and pad codewords. False when they do not fit.
bool QrDataCodewords(std::span<const std::uint8_t> data, bool gs1, int version, QrLevel level, QrWorkspace& work);

// The smallest version, not below options.minVersion, that holds data at
// options.level; 0 when none does. Leaves that version's segmentation in
// work.modes.
int QrChooseVersion(std::span<const std::uint8_t> data, const QrOptions& options, QrWorkspace& work);

// The penalty scores of the symbol in matrix (up to 177 x 177 modules; larger
// matrices score zero). The light area around the symbol counts as light.
QrPenalties QrPenaltyScores(const QrBitMatrix& matrix);
QrPenalties QrPenaltyScores(const ModuleMatrix& matrix);

// The symbol of data at the smallest version that holds it, with mask
// (0..7) or, for -1, the mask of the lowest penalty. False, with
// symbol.width = 0, when the data does not fit version 40 at the level or
// the options are out of range. options.utf8 is not read: the data is
// already converted.
bool EncodeQrCodeWithMask(std::span<const std::uint8_t> data, const QrOptions& options, int mask,
                          QrWorkspace& work, ModuleMatrix& symbol);

bool EncodeQrCode(std::span<const std::uint8_t> data, const QrOptions& options, QrWorkspace& work,
                  ModuleMatrix& symbol);
