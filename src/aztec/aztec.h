// Aztec Code (compact symbols of 1-4 layers, full-range symbols of 1-32) and
// Aztec Runes: bytes to a module matrix. Pure functions: they only read their
// inputs and write the caller's workspace and matrix; no heap.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "matrix/module_matrix.h"

// Which symbols may be chosen: any (the smallest, compact where one fits),
// compact only or full range only.
enum class AztecForm : std::uint8_t { Any, Compact, Full };

struct AztecOptions {
    std::uint8_t level = 23;  // 5..95: at least level % of the codewords, rounded up, plus 3 check
    AztecForm form = AztecForm::Any;
    std::uint8_t layers = 0;  // with Compact (1..4) or Full (1..32): exactly so many layers; 0 = smallest
    bool gs1 = false;         // FNC1 first; 0x1D in the data separates fields and becomes FNC1
    bool utf8 = false;        // convert the host's ANSI text to UTF-8 first (read by the caller)
    bool rune = false;        // an Aztec Rune: the data is a number 0..255 (read by the caller)
};

inline constexpr int kAztecMinLevel = 5;
inline constexpr int kAztecMaxLevel = 95;
inline constexpr int kAztecCompactLayers = 4;
inline constexpr int kAztecFullLayers = 32;

// The largest symbol: 32 full-range layers, (112 + 16 x 32) x 32 = 19,968
// bits of 1,664 codewords of 12 bits, 151 modules a side with its grid lines.
inline constexpr std::size_t kAztecMaxSize = 151;
inline constexpr std::size_t kAztecMaxCodewords = 1664;
inline constexpr std::size_t kAztecMaxLayerBits = 19968;
static_assert(kAztecMaxSize <= kMatrixMaxWidth && kAztecMaxSize <= kMatrixMaxHeight &&
              kAztecMaxSize * kAztecMaxSize <= kMatrixCapacity);

// The longest data read. At the lowest level the largest symbol keeps 1,664
// less 84 + 3 check codewords for data, 1,577 x 12 = 18,924 bits; nothing
// costs less than two punctuation pairs in 5 bits, after a 10-bit latch:
// (18,924 - 10) x 2 / 5 = 7,565 characters. Longer data is refused at once.
inline constexpr std::size_t kAztecMaxDataLength = 7566;
inline constexpr std::size_t kAztecMaxStreamBits = 1577 * 12;

// A binary shift run holds up to 31 bytes with a 5-bit count, up to 2,078
// with the long count (0, then the length less 31 in 11 bits).
inline constexpr std::size_t kAztecMaxBinaryRun = 2078;
// Run starts held for the long count: at most 2,078 - 31 at once.
inline constexpr std::size_t kAztecRunWindow = 2048;
// The costs kept of the binary-capable modes, a ring as deep as the longest
// run reaches back: 2,078 positions and the current one.
inline constexpr std::size_t kAztecCostHistory = 4096;

// Words the check codewords' division may write past the last codeword, a
// whole vector of lanes being written at once.
inline constexpr std::size_t kAztecLaneSlack = 8;

// Every large buffer of one encoding, about 137 KB; the caller keeps one and
// may reuse it for the next symbol.
struct AztecWorkspace {
    // The search: for each position (the data, and FNC1 first in GS1 mode) and
    // each of the five modes, how the cheapest stream got there: the length of
    // the last step (12 bits), whether it was a binary run, and the mode latched
    // from. (7,566 + 2) x 5 x 2 = 75,680 bytes. Once the stream is written, the
    // check codewords' division keeps its tables of the generator's multiples
    // here, and then the layers their bits, one a byte.
    alignas(16) std::array<std::uint16_t, (kAztecMaxDataLength + 2) * 5> back;
    // The cheapest cost of Upper, Lower and Mixed at each recent position (no
    // stream reaches 65,536 bits), and the long run starts of each whose
    // cost, less 8 bits a byte, may still be the least, with that value: a
    // ring per mode.
    std::array<std::array<std::uint16_t, kAztecCostHistory>, 3> modeCost;
    std::array<std::array<std::uint32_t, kAztecRunWindow>, 3> runStart;
    std::array<std::uint8_t, kAztecMaxStreamBits / 8 + 16> bits;  // the bit stream, first bit highest
    std::array<std::uint16_t, kAztecMaxCodewords> codewords;     // data, then check codewords
    // The check codewords' generator, and the long division's words (data
    // then check); both with room for a row of lanes past them.
    std::array<std::uint16_t, kAztecMaxCodewords + 1 + kAztecLaneSlack> generator;
    std::array<std::uint16_t, kAztecMaxCodewords + kAztecLaneSlack> rest;
    std::uint32_t streamBits = 0;
    std::uint8_t lastMode = 0;  // the mode latched at the stream's end: 0 Upper, 1 Lower, 2 Mixed, 3 Punct, 4 Digit
};

// The symbol an encoding chose.
struct AztecSymbolShape {
    bool compact = false;
    std::uint8_t layers = 0;  // 0: none holds the data
    std::uint16_t dataCodewords = 0;
    std::uint16_t codewords = 0;  // data and check
};

// Modules a side: compact 11 + 4 x layers; full range 15 + 4 x layers and
// the reference grid's lines beyond the core, every 16 modules from the centre.
std::size_t AztecSymbolSize(bool compact, int layers);
// The codewords of a size, and their width in bits (6, 8, 10 or 12).
std::size_t AztecCodewordCount(bool compact, int layers);
unsigned AztecCodewordBits(int layers);

// The shortest bit stream of data over the Upper, Lower, Mixed, Punct and
// Digit modes and binary shift, in work.bits, and its length; FNC1 first and
// for each 0x1D when gs1. kAztecTooLong when the data is longer than
// kAztecMaxDataLength or the stream longer than kAztecMaxStreamBits.
inline constexpr std::uint32_t kAztecTooLong = 0xFFFFFFFF;
std::uint32_t AztecBitStream(std::span<const std::uint8_t> data, bool gs1, AztecWorkspace& work);

// The data codewords of the bit stream in work.bits cut into words of width
// bits, with a complementary bit after every width - 1 equal ones or zeros
// and the last word filled with ones: their count, stored in out when it is
// not empty (and holds them).
std::size_t AztecStuffedCodewords(const AztecWorkspace& work, unsigned width, std::span<std::uint16_t> out);

// The ones after the stream in its last codeword of width bits.
unsigned AztecPaddingOnes(const AztecWorkspace& work, unsigned width);

// Ten or more ones after a stream that ends in Upper, Lower or Mixed read as
// B/S with a count of 31, and some readers then give 31 bytes of nothing: a
// latch to Digit (from Mixed to Punct) closes such a stream, in the same
// codeword, and leaves too few ones for more than a shift or latch. True
// when it was added.
bool AztecCloseStream(AztecWorkspace& work, unsigned width);

// The data codewords of width bits of the stream in work.bits, closed first
// as AztecCloseStream closes it, in out: their count.
std::size_t AztecClosedCodewords(AztecWorkspace& work, unsigned width, std::span<std::uint16_t> out);

// The smallest symbol options allow that holds the stream in work.bits at
// options.level; layers 0 when none does.
AztecSymbolShape AztecChooseSymbol(const AztecOptions& options, const AztecWorkspace& work);

// The symbol of data. False, with symbol.width = 0, when it is empty, no
// symbol the options allow holds it, or the options are out of range.
// options.utf8 and options.rune are not read.
bool EncodeAztec(std::span<const std::uint8_t> data, const AztecOptions& options, AztecWorkspace& work,
                 ModuleMatrix& symbol);
// The same, with the shape chosen.
bool EncodeAztec(std::span<const std::uint8_t> data, const AztecOptions& options, AztecWorkspace& work,
                 ModuleMatrix& symbol, AztecSymbolShape& shape);

// An Aztec Rune of value 0..255: the compact core, 11 x 11, its mode message
// the value. False, with symbol.width = 0, for another value.
bool EncodeAztecRune(int value, ModuleMatrix& symbol);

// The rune's value of text: a decimal number 0..255, nothing else; -1 for any other text.
int AztecRuneValue(std::span<const std::uint8_t> text);
