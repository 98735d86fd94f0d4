// QR Code model 2: the shortest segmentation over numeric, alphanumeric and
// byte modes, the smallest version that holds it, error correction blocks,
// function patterns, data placement and the mask of the lowest penalty.
#include "matrix/qr_code.h"

#include <cstring>
#include <type_traits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "matrix/reed_solomon.h"

namespace {

struct EccShape {
    std::uint8_t perBlock;  // error correction codewords of each block
    std::uint8_t blocks;    // blocks, short ones and long ones together
};

// The error correction characteristics of QR Code, by version and level (L,
// M, Q, H). The standard's table lists each block's total and data
// codewords; both follow from these two and the version's codeword count,
// the long blocks holding one data codeword more than the short ones.
// clang-format off
constexpr std::array<std::array<EccShape, 4>, 41> kEccShapes = {{
    {{{ 0,  0}, { 0,  0}, { 0,  0}, { 0,  0}}},  //  0: no such version
    {{{ 7,  1}, {10,  1}, {13,  1}, {17,  1}}},  //  1
    {{{10,  1}, {16,  1}, {22,  1}, {28,  1}}},  //  2
    {{{15,  1}, {26,  1}, {18,  2}, {22,  2}}},  //  3
    {{{20,  1}, {18,  2}, {26,  2}, {16,  4}}},  //  4
    {{{26,  1}, {24,  2}, {18,  4}, {22,  4}}},  //  5
    {{{18,  2}, {16,  4}, {24,  4}, {28,  4}}},  //  6
    {{{20,  2}, {18,  4}, {18,  6}, {26,  5}}},  //  7
    {{{24,  2}, {22,  4}, {22,  6}, {26,  6}}},  //  8
    {{{30,  2}, {22,  5}, {20,  8}, {24,  8}}},  //  9
    {{{18,  4}, {26,  5}, {24,  8}, {28,  8}}},  // 10
    {{{20,  4}, {30,  5}, {28,  8}, {24, 11}}},  // 11
    {{{24,  4}, {22,  8}, {26, 10}, {28, 11}}},  // 12
    {{{26,  4}, {22,  9}, {24, 12}, {22, 16}}},  // 13
    {{{30,  4}, {24,  9}, {20, 16}, {24, 16}}},  // 14
    {{{22,  6}, {24, 10}, {30, 12}, {24, 18}}},  // 15
    {{{24,  6}, {28, 10}, {24, 17}, {30, 16}}},  // 16
    {{{28,  6}, {28, 11}, {28, 16}, {28, 19}}},  // 17
    {{{30,  6}, {26, 13}, {28, 18}, {28, 21}}},  // 18
    {{{28,  7}, {26, 14}, {26, 21}, {26, 25}}},  // 19
    {{{28,  8}, {26, 16}, {30, 20}, {28, 25}}},  // 20
    {{{28,  8}, {26, 17}, {28, 23}, {30, 25}}},  // 21
    {{{28,  9}, {28, 17}, {30, 23}, {24, 34}}},  // 22
    {{{30,  9}, {28, 18}, {30, 25}, {30, 30}}},  // 23
    {{{30, 10}, {28, 20}, {30, 27}, {30, 32}}},  // 24
    {{{26, 12}, {28, 21}, {30, 29}, {30, 35}}},  // 25
    {{{28, 12}, {28, 23}, {28, 34}, {30, 37}}},  // 26
    {{{30, 12}, {28, 25}, {30, 34}, {30, 40}}},  // 27
    {{{30, 13}, {28, 26}, {30, 35}, {30, 42}}},  // 28
    {{{30, 14}, {28, 28}, {30, 38}, {30, 45}}},  // 29
    {{{30, 15}, {28, 29}, {30, 40}, {30, 48}}},  // 30
    {{{30, 16}, {28, 31}, {30, 43}, {30, 51}}},  // 31
    {{{30, 17}, {28, 33}, {30, 45}, {30, 54}}},  // 32
    {{{30, 18}, {28, 35}, {30, 48}, {30, 57}}},  // 33
    {{{30, 19}, {28, 37}, {30, 51}, {30, 60}}},  // 34
    {{{30, 19}, {28, 38}, {30, 53}, {30, 63}}},  // 35
    {{{30, 20}, {28, 40}, {30, 56}, {30, 66}}},  // 36
    {{{30, 21}, {28, 43}, {30, 59}, {30, 70}}},  // 37
    {{{30, 22}, {28, 45}, {30, 62}, {30, 74}}},  // 38
    {{{30, 24}, {28, 47}, {30, 65}, {30, 77}}},  // 39
    {{{30, 25}, {28, 49}, {30, 68}, {30, 81}}},  // 40
}};
// clang-format on

// The row and column coordinates of the alignment patterns' centres, by
// version (the standard's annex on their positions); 0 ends a list.
// clang-format off
constexpr std::array<std::array<std::uint8_t, 7>, 41> kAlignmentCenters = {{
    {}, {},                            //  0, 1: none
    {  6,  18},                        //  2
    {  6,  22},                        //  3
    {  6,  26},                        //  4
    {  6,  30},                        //  5
    {  6,  34},                        //  6
    {  6,  22,  38},                   //  7
    {  6,  24,  42},                   //  8
    {  6,  26,  46},                   //  9
    {  6,  28,  50},                   // 10
    {  6,  30,  54},                   // 11
    {  6,  32,  58},                   // 12
    {  6,  34,  62},                   // 13
    {  6,  26,  46,  66},              // 14
    {  6,  26,  48,  70},              // 15
    {  6,  26,  50,  74},              // 16
    {  6,  30,  54,  78},              // 17
    {  6,  30,  56,  82},              // 18
    {  6,  30,  58,  86},              // 19
    {  6,  34,  62,  90},              // 20
    {  6,  28,  50,  72,  94},         // 21
    {  6,  26,  50,  74,  98},         // 22
    {  6,  30,  54,  78, 102},         // 23
    {  6,  28,  54,  80, 106},         // 24
    {  6,  32,  58,  84, 110},         // 25
    {  6,  30,  58,  86, 114},         // 26
    {  6,  34,  62,  90, 118},         // 27
    {  6,  26,  50,  74,  98, 122},    // 28
    {  6,  30,  54,  78, 102, 126},    // 29
    {  6,  26,  52,  78, 104, 130},    // 30
    {  6,  30,  56,  82, 108, 134},    // 31
    {  6,  34,  60,  86, 112, 138},    // 32
    {  6,  30,  58,  86, 114, 142},    // 33
    {  6,  34,  62,  90, 118, 146},    // 34
    {  6,  30,  54,  78, 102, 126, 150},  // 35
    {  6,  24,  50,  76, 102, 128, 154},  // 36
    {  6,  28,  54,  80, 106, 132, 158},  // 37
    {  6,  32,  58,  84, 110, 136, 162},  // 38
    {  6,  26,  54,  82, 110, 138, 166},  // 39
    {  6,  30,  58,  86, 114, 142, 170},  // 40
}};
// clang-format on
static_assert(kAlignmentCenters[2][1] == 18 && kAlignmentCenters[7][2] == 38 && kAlignmentCenters[40][6] == 170);

// The alphanumeric character set: the value of each character is its place.
constexpr char kAlphanumericSet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
static_assert(sizeof kAlphanumericSet == 45 + 1);
constexpr std::uint8_t kNotAlphanumeric = 0xFF;
constexpr std::array<std::uint8_t, 256> kAlphanumericValue = [] {
    std::array<std::uint8_t, 256> v{};
    for (auto& e : v) e = kNotAlphanumeric;
    for (std::uint8_t i = 0; i < 45; ++i) v[static_cast<std::uint8_t>(kAlphanumericSet[i])] = i;
    return v;
}();
static_assert(kAlphanumericValue['0'] == 0 && kAlphanumericValue['A'] == 10 && kAlphanumericValue[' '] == 36 &&
              kAlphanumericValue['%'] == 38 && kAlphanumericValue[':'] == 44 && kAlphanumericValue['a'] == 0xFF);

constexpr std::uint8_t kGroupSeparator = 0x1D;
constexpr std::uint8_t kPercentValue = 38;

// Mode indicators, and the character count widths of the three version
// ranges 1-9, 10-26 and 27-40, in the order of QrMode.
constexpr std::array<std::uint32_t, 3> kModeIndicator = {0b0001, 0b0010, 0b0100};
constexpr std::uint32_t kFnc1FirstIndicator = 0b0101;
constexpr std::array<std::array<unsigned, 3>, 3> kCountBits = {{{10, 9, 8}, {12, 11, 16}, {14, 13, 16}}};

// The format information's two level bits, in the order of QrLevel.
constexpr std::array<std::uint32_t, 4> kLevelBits = {0b01, 0b00, 0b11, 0b10};

constexpr int kMinVersion = 1;
constexpr int kMaxVersion = 40;

int RangeOf(int version) { return version <= 9 ? 0 : version <= 26 ? 1 : 2; }

// The modules left for data once the function patterns are placed: all of
// them less the finders with their separators and format areas (3 x 64 + 31),
// the timing patterns less their crossings with other patterns, the
// alignment patterns (25 modules each, 5 shared with timing on the ones in
// row or column 6) and, from version 7, the two version areas (2 x 18).
constexpr std::uint32_t RawDataModules(int version) {
    const auto v = static_cast<std::uint32_t>(version);
    std::uint32_t n = (16 * v + 128) * v + 64;
    if (v >= 2) {
        const std::uint32_t a = v / 7 + 2;  // alignment centres per row or column
        n -= (25 * a - 10) * a - 55;
        if (v >= 7) n -= 36;
    }
    return n;
}
// Data modules of versions 1, 7 and 40 from the standard's table of symbol
// characters, and the remainder bits of 7 for versions 2 to 6.
static_assert(RawDataModules(1) == 208 && RawDataModules(7) == 1568 && RawDataModules(40) == 29648 &&
              RawDataModules(2) % 8 == 7 && RawDataModules(14) % 8 == 3 && RawDataModules(21) % 8 == 4);

constexpr std::uint32_t TotalCodewords(int version) { return RawDataModules(version) / 8; }

constexpr std::uint32_t DataCodewords(int version, QrLevel level) {
    const EccShape s = kEccShapes[static_cast<std::size_t>(version)][static_cast<std::size_t>(level)];
    return TotalCodewords(version) - std::uint32_t{s.perBlock} * s.blocks;
}
static_assert(DataCodewords(1, QrLevel::H) == 9 && DataCodewords(5, QrLevel::Q) == 62 &&
              DataCodewords(40, QrLevel::L) == kQrMaxDataCodewords && TotalCodewords(40) == kQrMaxCodewords);
// Every block holds data, at most 30 error correction codewords, and fewer
// error correction codewords than the levels above it.
static_assert([] {
    for (int v = kMinVersion; v <= kMaxVersion; ++v) {
        for (std::size_t l = 0; l < 4; ++l) {
            const EccShape s = kEccShapes[static_cast<std::size_t>(v)][l];
            if (s.perBlock > 30 || TotalCodewords(v) / s.blocks <= s.perBlock) return false;
            if (l > 0 && DataCodewords(v, static_cast<QrLevel>(l)) >= DataCodewords(v, static_cast<QrLevel>(l - 1))) {
                return false;
            }
        }
    }
    return true;
}());

// The 15 format bits of a level and mask: five data bits, ten bits of the
// BCH (15,5) code with generator 0x537, masked with 0x5412.
constexpr std::uint32_t FormatBits(QrLevel level, int mask) {
    const std::uint32_t data = (kLevelBits[static_cast<std::size_t>(level)] << 3) | static_cast<std::uint32_t>(mask);
    std::uint32_t rem = data;
    for (int i = 0; i < 10; ++i) rem = (rem << 1) ^ ((rem >> 9) * 0x537);
    return ((data << 10) | (rem & 0x3FF)) ^ 0x5412;
}
// Anchors from the standard's table of valid format information sequences.
static_assert(FormatBits(QrLevel::M, 0) == 0x5412 && FormatBits(QrLevel::L, 0) == 0x77C4 &&
              FormatBits(QrLevel::H, 7) == 0x083B && FormatBits(QrLevel::Q, 5) == 0x2183);

// The 18 version bits: six data bits, twelve of the BCH (18,6) code with
// generator 0x1F25.
constexpr std::uint32_t VersionBits(int version) {
    const auto v = static_cast<std::uint32_t>(version);
    std::uint32_t rem = v;
    for (int i = 0; i < 12; ++i) rem = (rem << 1) ^ ((rem >> 11) * 0x1F25);
    return (v << 12) | (rem & 0xFFF);
}
// Anchors from the standard's table of version information bit streams.
static_assert(VersionBits(7) == 0x07C94 && VersionBits(21) == 0x15683 && VersionBits(40) == 0x28C69);

// The eight data mask conditions at row i, column j: a module is inverted
// where its condition holds.
constexpr bool MaskInverts(int mask, int i, int j) {
    switch (mask) {
        case 0: return (i + j) % 2 == 0;
        case 1: return i % 2 == 0;
        case 2: return j % 3 == 0;
        case 3: return (i + j) % 3 == 0;
        case 4: return (i / 2 + j / 3) % 2 == 0;
        case 5: return (i * j) % 2 + (i * j) % 3 == 0;
        case 6: return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
        default: return ((i + j) % 2 + (i * j) % 3) % 2 == 0;
    }
}

// Each mask's rows as bits, for row numbers modulo 12: every condition
// repeats after 2, 3, 4 or 6 rows. 8 x 12 x 24 = 2,304 bytes.
constexpr std::size_t kMaskRowPeriod = 12;
constexpr std::array<std::array<QrBitRow, kMaskRowPeriod>, 8> kMaskRows = [] {
    std::array<std::array<QrBitRow, kMaskRowPeriod>, 8> rows{};
    for (int m = 0; m < 8; ++m) {
        for (int i = 0; i < static_cast<int>(kMaskRowPeriod); ++i) {
            for (int b = static_cast<int>(kQrBitPad); b < 192; ++b) {
                if (MaskInverts(m, i, b - static_cast<int>(kQrBitPad))) {
                    rows[static_cast<std::size_t>(m)][static_cast<std::size_t>(i)][static_cast<std::size_t>(b / 64)] |=
                        std::uint64_t{1} << (b % 64);
                }
            }
        }
    }
    return rows;
}();
static_assert((kMaskRows[0][0][0] >> kQrBitPad & 0xF) == 0b0101 && (kMaskRows[2][5][0] >> kQrBitPad & 0x3F) == 0b001001);

// ---- Bit rows -------------------------------------------------------------

// A row of modules as the penalty reads it: W words of bits, W as few as hold
// the symbol and its light padding (1 up to version 9, 2 up to version 26, 3
// beyond), so that a small symbol costs one word a row. A word is a
// std::uint64_t, the row of one symbol, or on x86-64 a LanePair, the rows of
// two symbols (one mask's in each lane) scored at once.
template <class Word, std::size_t W>
using Row = std::array<Word, W>;
template <std::size_t W>
using Bits = Row<std::uint64_t, W>;

#if defined(__SSE2__)
// SSE2 is part of every x86-64 processor: no dispatch; other builds score one
// mask at a time.
using LanePair = std::uint64_t __attribute__((vector_size(16)));
#endif

template <class Word, std::size_t W>
Row<Word, W> operator&(const Row<Word, W>& a, const Row<Word, W>& b) {
    Row<Word, W> r;
    for (std::size_t k = 0; k < W; ++k) r[k] = a[k] & b[k];
    return r;
}
template <class Word, std::size_t W>
Row<Word, W> operator|(const Row<Word, W>& a, const Row<Word, W>& b) {
    Row<Word, W> r;
    for (std::size_t k = 0; k < W; ++k) r[k] = a[k] | b[k];
    return r;
}
template <class Word, std::size_t W>
Row<Word, W> operator^(const Row<Word, W>& a, const Row<Word, W>& b) {
    Row<Word, W> r;
    for (std::size_t k = 0; k < W; ++k) r[k] = a[k] ^ b[k];
    return r;
}
template <class Word, std::size_t W>
Row<Word, W> operator~(const Row<Word, W>& a) {
    Row<Word, W> r;
    for (std::size_t k = 0; k < W; ++k) r[k] = ~a[k];
    return r;
}

// Bit x of the result is bit x + k of r (the module k columns to the right); 0 < k < 64.
template <class Word, std::size_t W>
Row<Word, W> Right(const Row<Word, W>& r, unsigned k) {
    Row<Word, W> out;
    for (std::size_t i = 0; i < W; ++i) {
        out[i] = r[i] >> k;
        if (i + 1 < W) out[i] |= r[i + 1] << (64 - k);
    }
    return out;
}
// Bit x of the result is bit x - k of r (the module k columns to the left); 0 < k < 64.
template <class Word, std::size_t W>
Row<Word, W> Left(const Row<Word, W>& r, unsigned k) {
    Row<Word, W> out;
    for (std::size_t i = 0; i < W; ++i) {
        out[i] = r[i] << k;
        if (i > 0) out[i] |= r[i - 1] >> (64 - k);
    }
    return out;
}

// The set bits of a word, by pairs, nibbles and bytes: std::popcount is a
// library call on processors without the instruction, which the DLLs assume
// nowhere, and the penalty counts bits millions of times a second.
constexpr std::uint32_t CountBits(std::uint64_t v) {
    v = v - ((v >> 1) & 0x5555555555555555u);
    v = (v & 0x3333333333333333u) + ((v >> 2) & 0x3333333333333333u);
    v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<std::uint32_t>((v * 0x0101010101010101u) >> 56);
}
static_assert(CountBits(0) == 0 && CountBits(~std::uint64_t{0}) == 64 && CountBits(0x8000000000000001u) == 2);

template <std::size_t W>
bool Any(const Bits<W>& r) {
    std::uint64_t any = 0;
    for (std::size_t k = 0; k < W; ++k) any |= r[k];
    return any != 0;
}

template <std::size_t W>
std::uint32_t Count(const Bits<W>& r) {
    std::uint32_t n = 0;
    for (std::size_t k = 0; k < W; ++k) n += CountBits(r[k]);
    return n;
}

#if defined(__SSE2__)
// The set bits of each lane, in that lane.
LanePair LaneCounts(LanePair v) {
    const LanePair m1 = {0x5555555555555555u, 0x5555555555555555u};
    const LanePair m2 = {0x3333333333333333u, 0x3333333333333333u};
    const LanePair m4 = {0x0F0F0F0F0F0F0F0Fu, 0x0F0F0F0F0F0F0F0Fu};
    v = v - ((v >> 1) & m1);
    v = (v & m2) + ((v >> 2) & m2);
    v = (v + (v >> 4)) & m4;
    return reinterpret_cast<LanePair>(_mm_sad_epu8(reinterpret_cast<__m128i>(v), _mm_setzero_si128()));
}

// Whether either lane has a bit set.
template <std::size_t W>
bool Any(const Row<LanePair, W>& r) {
    LanePair any = r[0];
    for (std::size_t k = 1; k < W; ++k) any |= r[k];
    return (any[0] | any[1]) != 0;
}

// Each lane's count, in that lane.
template <std::size_t W>
LanePair Count(const Row<LanePair, W>& r) {
    LanePair n = LaneCounts(r[0]);
    for (std::size_t k = 1; k < W; ++k) n += LaneCounts(r[k]);
    return n;
}
#endif

// The bits of columns first .. first + count - 1, a word at a time.
QrBitRow ColumnSpan(std::size_t first, std::size_t count) {
    QrBitRow r{};
    const std::size_t from = first + kQrBitPad;
    const std::size_t to = from + count;  // one past the last bit
    for (std::size_t k = 0; k < r.size(); ++k) {
        const std::size_t lo = k * 64;
        const std::size_t begin = from > lo ? from - lo : 0;
        const std::size_t end = to < lo + 64 ? (to > lo ? to - lo : 0) : 64;
        if (end <= begin) continue;
        const std::uint64_t upTo = end == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << end) - 1;
        r[k] = upTo & ~((std::uint64_t{1} << begin) - 1);
    }
    return r;
}

// The first W words of r, in every lane of a word.
template <class Word, std::size_t W>
Row<Word, W> Take(const QrBitRow& r) {
    Row<Word, W> out;
    for (std::size_t k = 0; k < W; ++k) {
        if constexpr (std::is_same_v<Word, std::uint64_t>) {
            out[k] = r[k];
        } else {
            out[k] = Word{r[k], r[k]};
        }
    }
    return out;
}

template <std::size_t W>
Bits<W> RowAt(const QrBitMatrix& m, std::size_t paddedY) {
    return Take<std::uint64_t, W>(m.rows[paddedY]);
}

// ---- Penalty --------------------------------------------------------------

// A run of L >= 5 alike modules holds L - 4 places where five alike start and
// scores L - 2: the places, and 2 for each first place of a run.
template <class Word, std::size_t W>
auto RunScore(const Row<Word, W>& fiveAlike) -> decltype(Count(fiveAlike)) {
    if (!Any(fiveAlike)) return decltype(Count(fiveAlike)){};
    return Count(fiveAlike) + 2 * Count(fiveAlike & ~Left(fiveAlike, 1));
}

// Bit x: dark, light, dark, dark, dark, light, dark from module x on.
template <class Word, std::size_t W>
Row<Word, W> FinderCore(const Row<Word, W>& r0, const Row<Word, W>& r1, const Row<Word, W>& r2,
                        const Row<Word, W>& r3, const Row<Word, W>& r4, const Row<Word, W>& r5,
                        const Row<Word, W>& r6) {
    return r0 & ~r1 & r2 & r3 & r4 & ~r5 & r6;
}

// What the four rules count, of one symbol (Count a std::uint32_t) or in each
// lane of two (a LanePair).
template <class Count>
struct RuleCounts {
    Count runs{};     // already the runs' score
    Count blocks{};   // 2 x 2 blocks of one colour
    Count finders{};  // finder-like patterns
    Count dark{};     // dark modules
};

// 10 for each whole 5% that dark modules stray from half.
std::uint32_t BalanceScore(std::uint32_t dark, std::uint32_t total) {
    const std::uint32_t twentyDark = 20 * dark;
    const std::uint32_t off = twentyDark > 10 * total ? twentyDark - 10 * total : 10 * total - twentyDark;
    return 10 * (off / total);
}

// The four rules in two passes: one along the rows, which also counts the
// 2 x 2 blocks (with the row above) and the dark modules, and one down the
// columns, all columns of a row at once.
//   runs:        five or more alike in a row or column: 3, and 1 per module past five
//   blocks:      each 2 x 2 block of one colour: 3
//   finder-like: 1011101 with four light modules before or after it: 40 each;
//                the area around the symbol is light, and a pattern light on
//                both sides counts twice
//   balance:     10 for each whole 5% that dark modules stray from half
//
// rowAt(y) is the row at padded row number y (kQrBitPad light rows above and
// below the symbol). After each pass, stopAt(counts) may end the counting:
// the counts so far then stand.
template <class Word, std::size_t W, class RowAt, class StopAt>
auto CountPenaltyRules(const RowAt& rowAt, std::size_t width, std::size_t height, const StopAt& stopAt) {
    using Line = Row<Word, W>;
    RuleCounts<decltype(Count(Line{}))> c;
    const Line columns = Take<Word, W>(ColumnSpan(0, width));
    const Line pairs = Take<Word, W>(ColumnSpan(0, width - 1));  // x and x + 1 both in the symbol
    Line above{};
    Line sameRightAbove{};
    for (std::size_t y = kQrBitPad; y < kQrBitPad + height; ++y) {
        const Line& r = rowAt(y);
        const Line r1 = Right(r, 1);
        const Line r2 = Right(r, 2);
        const Line r3 = Right(r, 3);
        const Line sameRight = ~(r ^ r1) & pairs;
        c.runs += RunScore(sameRight & Right(sameRight, 1) & Right(sameRight, 2) & Right(sameRight, 3));
        if (y > kQrBitPad) c.blocks += Count(sameRight & sameRightAbove & ~(r ^ above));
        // A finder-like core is rare: its light sides are looked at only where there is one.
        const Line core = FinderCore(r, r1, r2, r3, Right(r, 4), Right(r, 5), Right(r, 6));
        if (Any(core)) {
            const Line light4 = ~(r | r1 | r2 | r3);
            c.finders += Count(core & Left(light4, 4)) + Count(core & Right(light4, 7));
        }
        c.dark += Count(r);
        above = r;
        sameRightAbove = sameRight;
    }
    if (stopAt(c)) return c;
    // Down the columns: bit x of sameBelow[k] says rows y + k and y + k + 1
    // agree in column x; finder-like patterns over the padding rows too.
    std::array<Line, 4> sameBelow{};
    Line previous{};
    for (std::size_t y = 0; y + 1 < height; ++y) {
        sameBelow[y % 4] = ~(rowAt(kQrBitPad + y) ^ rowAt(kQrBitPad + y + 1)) & columns;
        if (y < 3) continue;
        const Line five = sameBelow[0] & sameBelow[1] & sameBelow[2] & sameBelow[3];
        if (Any(five)) c.runs += Count(five) + 2 * Count(five & ~previous);
        previous = five;
    }
    if (stopAt(c)) return c;
    const auto light4At = [&rowAt](std::size_t y) { return ~(rowAt(y) | rowAt(y + 1) | rowAt(y + 2) | rowAt(y + 3)); };
    for (std::size_t y = kQrBitPad; y + 7 <= kQrBitPad + height; ++y) {
        const Line core = FinderCore(rowAt(y), rowAt(y + 1), rowAt(y + 2), rowAt(y + 3), rowAt(y + 4), rowAt(y + 5),
                                     rowAt(y + 6));
        if (Any(core)) c.finders += Count(core & light4At(y - 4)) + Count(core & light4At(y + 7));
    }
    return c;
}

// The scores of one symbol. With a bound, the passes stop once the scores
// so far reach it: the symbol then scores at least bound, its further scores
// left out.
template <std::size_t W>
QrPenalties PenaltiesOf(const QrBitMatrix& m, std::uint32_t bound) {
    const auto total = static_cast<std::uint32_t>(m.width * m.height);
    const auto scores = [total](const RuleCounts<std::uint32_t>& c) {
        return QrPenalties{c.runs, 3 * c.blocks, 40 * c.finders, BalanceScore(c.dark, total)};
    };
    return scores(CountPenaltyRules<std::uint64_t, W>(
        [&m](std::size_t y) { return RowAt<W>(m, y); }, m.width, m.height,
        [&scores, bound](const RuleCounts<std::uint32_t>& c) { return scores(c).Total() >= bound; }));
}

#if defined(__SSE2__)
// ---- Two masks at once ------------------------------------------------------

template <std::size_t W>
using PairRow = Row<LanePair, W>;

// The rows of the two symbols with kQrBitPad light rows above and below:
// as many as a square symbol of W words a row has at most, its width and
// padding 64 W bits at most.
template <std::size_t W>
constexpr std::size_t kPairedRowCount = W < 3 ? 64 * W : kQrMaxSize + 2 * kQrBitPad;

template <std::size_t W>
struct PairedRows {
    std::size_t width = 0;
    std::size_t height = 0;
    std::array<PairRow<W>, kPairedRowCount<W>> rows;
};

// The total score of the symbol in each lane.
template <std::size_t W>
std::array<std::uint32_t, 2> PairedPenaltyTotals(const PairedRows<W>& m) {
    const RuleCounts<LanePair> c = CountPenaltyRules<LanePair, W>(
        [&m](std::size_t y) -> const PairRow<W>& { return m.rows[y]; }, m.width, m.height,
        [](const RuleCounts<LanePair>&) { return false; });
    const auto total = static_cast<std::uint32_t>(m.width * m.height);
    std::array<std::uint32_t, 2> totals{};
    for (std::size_t lane = 0; lane < 2; ++lane) {
        totals[lane] = static_cast<std::uint32_t>(c.runs[lane]) + 3 * static_cast<std::uint32_t>(c.blocks[lane]) +
                       40 * static_cast<std::uint32_t>(c.finders[lane]) +
                       BalanceScore(static_cast<std::uint32_t>(c.dark[lane]), total);
    }
    return totals;
}
#endif

// ---- Segmentation ---------------------------------------------------------

// The segmentation's states: the mode of the segment a character ends, and how
// many characters of the segment are left over from its groups (three digits
// for ten bits, two alphanumeric characters for eleven). The bits each
// further character adds are then exact integers:
//   numeric 0 -> 1 -> 2 -> 0 left over:  4, 3, 3  (4, 7, 10 bits for 1, 2, 3 digits)
//   alphanumeric 0 -> 1 -> 0 left over:  6, 5     (6, 11 bits for 1, 2 characters)
//   byte:                                8
// so that the shortest stream over these six states is the exact optimum.
// Two adjacent segments of one mode are never shorter than one, so a new
// segment only starts on a change of mode.
enum State : std::uint8_t { Numeric0, Numeric1, Numeric2, Alpha0, Alpha1, Byte, kStates, kStart = kStates };
constexpr std::array<QrMode, kStates> kStateMode = {QrMode::Numeric, QrMode::Numeric, QrMode::Numeric,
                                                    QrMode::Alphanumeric, QrMode::Alphanumeric, QrMode::Byte};
constexpr std::uint32_t kNoStream = 0x7FFFFFFF;  // above any real length, and twice it does not wrap

struct Step {
    std::uint32_t bits = kNoStream;
    std::uint8_t from = kStart;
};

void OfferContinue(const std::array<std::uint32_t, kStates>& cost, std::uint8_t fromState, std::uint32_t add,
                   Step& to) {
    if (cost[fromState] + add < to.bits) to = {cost[fromState] + add, fromState};
}

// The steps into each state for one character.
// The cheapest way to reach state `to` by a new segment: from the best state
// of another mode (`from`), or at the start of the data ({0, kStart}).
void OfferFrom(const Step& from, std::uint32_t add, Step& to) {
    if (from.bits + add < to.bits) to = {from.bits + add, from.from};
}

// The steps into each state for one character. A new segment's best
// predecessor, for each mode: the first state of the lowest cost among the
// other modes' states (each mode's states are consecutive, in the order of
// QrMode, so that the first of two modes' bests wins a tie); at the start,
// the start.
std::array<Step, kStates> Steps(const std::array<std::uint32_t, kStates>& cost, bool first, std::uint8_t c,
                                bool gs1, int range) {
    std::array<Step, kStates> next{};
    const auto& width = kCountBits[static_cast<std::size_t>(range)];
    Step toNumeric{0, kStart};
    Step toAlpha{0, kStart};
    Step toByte{0, kStart};
    if (!first) {
        Step numeric{cost[Numeric0], Numeric0};
        if (cost[Numeric1] < numeric.bits) numeric = {cost[Numeric1], Numeric1};
        if (cost[Numeric2] < numeric.bits) numeric = {cost[Numeric2], Numeric2};
        Step alpha{cost[Alpha0], Alpha0};
        if (cost[Alpha1] < alpha.bits) alpha = {cost[Alpha1], Alpha1};
        const Step byte{cost[Byte], Byte};
        toNumeric = alpha.bits <= byte.bits ? alpha : byte;
        toAlpha = numeric.bits <= byte.bits ? numeric : byte;
        toByte = numeric.bits <= alpha.bits ? numeric : alpha;
    }
    if (c >= '0' && c <= '9') {
        OfferContinue(cost, Numeric0, 4, next[Numeric1]);
        OfferContinue(cost, Numeric1, 3, next[Numeric2]);
        OfferContinue(cost, Numeric2, 3, next[Numeric0]);
        OfferFrom(toNumeric, 4 + width[0] + 4, next[Numeric1]);
    }
    if (gs1 && c == '%') {  // written twice: a pair, with nothing more left over
        OfferContinue(cost, Alpha0, 11, next[Alpha0]);
        OfferContinue(cost, Alpha1, 11, next[Alpha1]);
        OfferFrom(toAlpha, 4 + width[1] + 11, next[Alpha0]);
    } else if (kAlphanumericValue[c] != kNotAlphanumeric || (gs1 && c == kGroupSeparator)) {
        OfferContinue(cost, Alpha0, 6, next[Alpha1]);
        OfferContinue(cost, Alpha1, 5, next[Alpha0]);
        OfferFrom(toAlpha, 4 + width[1] + 6, next[Alpha1]);
    }
    OfferContinue(cost, Byte, 8, next[Byte]);
    OfferFrom(toByte, 4 + width[2] + 8, next[Byte]);
    return next;
}

// The characters a segment counts: in GS1 mode an alphanumeric '%' is written "%%".
std::uint32_t CountedCharacters(std::span<const std::uint8_t> run, QrMode mode, bool gs1) {
    std::uint32_t n = static_cast<std::uint32_t>(run.size());
    if (mode == QrMode::Alphanumeric && gs1) {
        for (const std::uint8_t c : run) n += c == '%' ? 1 : 0;
    }
    return n;
}

// The length of the run of characters of one mode from position i.
std::size_t RunLength(const QrWorkspace& work, std::size_t i, std::size_t n) {
    std::size_t j = i + 1;
    while (j < n && work.modes[j] == work.modes[i]) ++j;
    return j - i;
}

// Walks the steps back from the best final state, leaving each character's mode.
void TraceModes(QrWorkspace& work, std::size_t n, std::uint8_t last) {
    std::uint8_t state = last;
    for (std::size_t i = n; i-- > 0;) {
        work.modes[i] = kStateMode[state];
        state = work.from[i][state];
    }
}

// ---- Bit stream -----------------------------------------------------------

// Writes bits most significant first into a zeroed buffer whose room was
// checked before: whole bytes as they fill, the last part byte by Finish.
struct BitWriter {
    std::span<std::uint8_t> out;
    std::uint32_t length = 0;
    std::uint64_t pending = 0;  // the bits not yet written, in its low pendingBits bits
    unsigned pendingBits = 0;
    std::size_t next = 0;       // the byte they go to
    void Put(std::uint32_t value, unsigned bits) {
        pending = (pending << bits) | (value & ((std::uint32_t{1} << bits) - 1));
        pendingBits += bits;
        length += bits;
        while (pendingBits >= 8) {
            pendingBits -= 8;
            out[next++] = static_cast<std::uint8_t>(pending >> pendingBits);
        }
    }
    void Finish() {
        if (pendingBits > 0) out[next] = static_cast<std::uint8_t>(pending << (8 - pendingBits));
    }
};

void NumericSegment(std::span<const std::uint8_t> run, BitWriter& w) {
    std::size_t i = 0;
    for (; i + 3 <= run.size(); i += 3) {
        w.Put(static_cast<std::uint32_t>((run[i] - '0') * 100 + (run[i + 1] - '0') * 10 + (run[i + 2] - '0')), 10);
    }
    if (run.size() - i == 2) w.Put(static_cast<std::uint32_t>((run[i] - '0') * 10 + (run[i + 1] - '0')), 7);
    if (run.size() - i == 1) w.Put(static_cast<std::uint32_t>(run[i] - '0'), 4);
}

// In GS1 mode the separator is written '%' and a '%' of the data "%%".
void AlphanumericSegment(std::span<const std::uint8_t> run, bool gs1, BitWriter& w) {
    std::uint32_t pending = 0;
    bool hasPending = false;
    const auto add = [&](std::uint32_t value) {
        if (hasPending) w.Put(pending * 45 + value, 11);
        else pending = value;
        hasPending = !hasPending;
    };
    for (const std::uint8_t c : run) {
        if (gs1 && c == kGroupSeparator) add(kPercentValue);
        else {
            add(kAlphanumericValue[c]);
            if (gs1 && c == '%') add(kPercentValue);
        }
    }
    if (hasPending) w.Put(pending, 6);
}

void ByteSegment(std::span<const std::uint8_t> run, BitWriter& w) {
    for (const std::uint8_t c : run) w.Put(c, 8);
}

// The data codewords of version at level: the segments of work.modes, the
// terminator, zero bits to the codeword boundary and the pad codewords 0xEC
// and 0x11 in turn. The stream was checked to fit.
void DataCodewordsOf(std::span<const std::uint8_t> data, bool gs1, int version, QrLevel level, QrWorkspace& work) {
    const std::uint32_t capacity = DataCodewords(version, level);
    for (std::uint32_t i = 0; i < capacity; ++i) work.data[i] = 0;
    BitWriter w{std::span<std::uint8_t>(work.data.data(), capacity)};
    if (gs1) w.Put(kFnc1FirstIndicator, 4);
    const auto& width = kCountBits[static_cast<std::size_t>(RangeOf(version))];
    for (std::size_t i = 0; i < data.size();) {
        const std::span<const std::uint8_t> run = data.subspan(i, RunLength(work, i, data.size()));
        const QrMode mode = work.modes[i];
        w.Put(kModeIndicator[static_cast<std::size_t>(mode)], 4);
        w.Put(CountedCharacters(run, mode, gs1), width[static_cast<std::size_t>(mode)]);
        if (mode == QrMode::Numeric) NumericSegment(run, w);
        else if (mode == QrMode::Alphanumeric) AlphanumericSegment(run, gs1, w);
        else ByteSegment(run, w);
        i += run.size();
    }
    w.Finish();
    const std::uint32_t terminator = capacity * 8 - w.length < 4 ? capacity * 8 - w.length : 4;
    const std::uint32_t used = (w.length + terminator + 7) / 8;
    for (std::uint32_t i = used; i < capacity; ++i) work.data[i] = (i - used) % 2 == 0 ? 0xEC : 0x11;
}

// ---- Blocks ---------------------------------------------------------------

// The generator of every error correction length up to the longest block's
// 30, roots a^0 .. a^(n-1), worked out at compile time: row n is the degree n.
constexpr std::size_t kQrMaxBlockEcc = 30;
constexpr auto kQrGenerators = [] {
    std::array<std::array<std::uint8_t, kQrMaxBlockEcc>, kQrMaxBlockEcc + 1> generators{};
    for (std::size_t n = 1; n <= kQrMaxBlockEcc; ++n) {
        ReedSolomonGenerator(kQrField, n, 0, std::span<std::uint8_t>(generators[n].data(), n));
    }
    return generators;
}();
// The standard's degree 7, as powers of a: x^7 + a^87 x^6 + a^229 x^5 + a^146 x^4
// + a^149 x^3 + a^238 x^2 + a^102 x + a^21.
static_assert(kQrField.log[kQrGenerators[7][0]] == 87 && kQrField.log[kQrGenerators[7][1]] == 229 &&
              kQrField.log[kQrGenerators[7][6]] == 21);

// The error correction lengths QR Code's blocks use.
constexpr std::array<std::uint8_t, 13> kQrEccLengths = {7, 10, 13, 15, 16, 17, 18, 20, 22, 24, 26, 28, 30};
static_assert([] {
    for (int v = kMinVersion; v <= kMaxVersion; ++v) {
        for (std::size_t l = 0; l < 4; ++l) {
            bool listed = false;
            for (const std::uint8_t n : kQrEccLengths) listed = listed || n == kEccShapes[static_cast<std::size_t>(v)][l].perBlock;
            if (!listed) return false;
        }
    }
    return true;
}());

// A remainder of up to 30 codewords as four words, codeword i in bits
// 8 (i % 8) .. 8 (i % 8) + 7 of word i / 8; the places past the generator's
// degree stay zero.
using RemainderWords = std::array<std::uint64_t, 4>;
static_assert(kQrMaxBlockEcc <= 8 * 4);

// The generator times every field element, by halves: multiplication
// distributes over the exclusive or, so f x g = (f & 15) x g ^ (f & 240) x g.
// For each length of kQrEccLengths: [0][x] = x g, [1][x] = 16 x g. 13 KB.
struct GeneratorMultiples {
    std::array<std::array<RemainderWords, 16>, 2> byHalf{};
};
constexpr auto kQrGeneratorMultiples = [] {
    std::array<GeneratorMultiples, kQrEccLengths.size()> multiples{};
    for (std::size_t k = 0; k < kQrEccLengths.size(); ++k) {
        const std::size_t n = kQrEccLengths[k];
        for (unsigned half = 0; half < 2; ++half) {
            for (unsigned x = 0; x < 16; ++x) {
                RemainderWords& w = multiples[k].byHalf[half][x];
                for (std::size_t i = 0; i < n; ++i) {
                    const std::uint8_t p =
                        FieldMultiply(kQrField, static_cast<std::uint8_t>(x << (4 * half)), kQrGenerators[n][i]);
                    w[i / 8] |= static_cast<std::uint64_t>(p) << (8 * (i % 8));
                }
            }
        }
    }
    return multiples;
}();

const GeneratorMultiples& MultiplesOf(std::size_t eccLength) {
    std::size_t k = 0;
    while (k + 1 < kQrEccLengths.size() && kQrEccLengths[k] != eccLength) ++k;
    return kQrGeneratorMultiples[k];
}

// ReedSolomonRemainder over QR Code's field, a whole remainder at a time:
// each data codeword shifts it by one codeword and adds the generator times
// the codeword that left it, from two lookups.
void QrBlockRemainder(std::span<const std::uint8_t> block, const GeneratorMultiples& g, std::size_t eccLength,
                      std::span<std::uint8_t> ecc) {
    RemainderWords w{};
    for (const std::uint8_t d : block) {
        const unsigned factor = (d ^ static_cast<unsigned>(w[0])) & 0xFF;
        const RemainderWords& low = g.byHalf[0][factor & 15];
        const RemainderWords& high = g.byHalf[1][factor >> 4];
        w[0] = (w[0] >> 8 | w[1] << 56) ^ low[0] ^ high[0];
        w[1] = (w[1] >> 8 | w[2] << 56) ^ low[1] ^ high[1];
        w[2] = (w[2] >> 8 | w[3] << 56) ^ low[2] ^ high[2];
        w[3] = (w[3] >> 8) ^ low[3] ^ high[3];
    }
    for (std::size_t i = 0; i < eccLength; ++i) ecc[i] = static_cast<std::uint8_t>(w[i / 8] >> (8 * (i % 8)));
}

// The data codewords split into blocks, short ones first, each followed by its
// error correction codewords, and interleaved: the first codeword of every
// block, then the second, ...; the long blocks' last data codewords after the
// short ones' are exhausted; then the error correction codewords likewise.
void InterleavedCodewords(int version, QrLevel level, QrWorkspace& work) {
    const EccShape shape = kEccShapes[static_cast<std::size_t>(version)][static_cast<std::size_t>(level)];
    const std::size_t blocks = shape.blocks;
    const std::size_t eccLength = shape.perBlock;
    const std::size_t dataTotal = DataCodewords(version, level);
    const std::size_t shortLength = dataTotal / blocks;
    const std::size_t shortBlocks = blocks - dataTotal % blocks;
    const GeneratorMultiples& multiples = MultiplesOf(eccLength);
    std::array<std::uint8_t, kQrMaxBlockEcc> ecc;
    std::size_t offset = 0;
    for (std::size_t b = 0; b < blocks; ++b) {
        const std::size_t length = shortLength + (b < shortBlocks ? 0 : 1);
        const std::span<const std::uint8_t> block(work.data.data() + offset, length);
        for (std::size_t j = 0; j < shortLength; ++j) work.codewords[j * blocks + b] = block[j];
        if (length > shortLength) work.codewords[shortLength * blocks + b - shortBlocks] = block[shortLength];
        QrBlockRemainder(block, multiples, eccLength, std::span<std::uint8_t>(ecc.data(), eccLength));
        for (std::size_t j = 0; j < eccLength; ++j) work.codewords[dataTotal + j * blocks + b] = ecc[j];
        offset += length;
    }
}

// ---- Function patterns and data -------------------------------------------

void SetFunction(QrWorkspace& work, std::size_t x, std::size_t y, bool dark) {
    work.dataArea.Set(x, y, false);
    work.base.Set(x, y, dark);
}

// Bits first .. first + width - 1 of a row set as pattern's (width <= 9),
// the rest zero; they may straddle two words.
QrBitRow PatternAt(std::size_t first, std::uint64_t pattern) {
    QrBitRow r{};
    const std::size_t word = first / 64;
    const unsigned shift = first % 64;
    r[word] = pattern << shift;
    if (shift > 0 && word + 1 < r.size()) r[word + 1] = pattern >> (64 - shift);
    return r;
}

// Rows of function modules written at once: the columns of span become
// function modules, dark where dark says.
void SetFunctionRow(QrWorkspace& work, std::size_t y, const QrBitRow& span, const QrBitRow& dark) {
    const std::size_t row = kQrBitPad + y;
    for (std::size_t k = 0; k < span.size(); ++k) {
        work.dataArea.rows[row][k] &= ~span[k];
        work.base.rows[row][k] = (work.base.rows[row][k] & ~span[k]) | dark[k];
    }
}

// A finder pattern's nine rows with their separator, by distance from its
// centre row, columns cx - 4 .. cx + 4: rings at distances 0 and 1 dark, 2
// light, 3 dark, 4 light.
constexpr std::array<std::uint64_t, 5> kFinderRows = {0b010111010, 0b010111010, 0b010000010, 0b011111110, 0};
static_assert([] {
    for (int dy = 0; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            const int ax = dx < 0 ? -dx : dx;
            const int ring = ax > dy ? ax : dy;
            const bool dark = ring != 2 && ring != 4;
            if ((((kFinderRows[static_cast<std::size_t>(dy)] >> (dx + 4)) & 1) != 0) != dark) return false;
        }
    }
    return true;
}());

// A finder pattern centred at (cx, cy) with its light separator, clipped at
// the edges; row by row.
void FinderPattern(QrWorkspace& work, int cx, int cy, int size) {
    const int left = cx - 4 < 0 ? 0 : cx - 4;
    const int right = cx + 4 >= size ? size - 1 : cx + 4;
    const QrBitRow span = ColumnSpan(static_cast<std::size_t>(left), static_cast<std::size_t>(right - left + 1));
    for (int dy = -4; dy <= 4; ++dy) {
        const int y = cy + dy;
        if (y < 0 || y >= size) continue;
        // Column cx - 4 is bit cx - 4 + kQrBitPad, at least 3; the pattern is light at both ends.
        QrBitRow dark = PatternAt(static_cast<std::size_t>(cx - 4) + kQrBitPad,
                                  kFinderRows[static_cast<std::size_t>(dy < 0 ? -dy : dy)]);
        for (std::size_t k = 0; k < span.size(); ++k) dark[k] &= span[k];
        SetFunctionRow(work, static_cast<std::size_t>(y), span, dark);
    }
}

// An alignment pattern's five rows, by distance from its centre row: rings at
// distances 0 and 2 dark, 1 light.
constexpr std::array<std::uint64_t, 3> kAlignmentRows = {0b10101, 0b10001, 0b11111};

void AlignmentPattern(QrWorkspace& work, int cx, int cy) {
    const std::size_t first = static_cast<std::size_t>(cx - 2) + kQrBitPad;
    const QrBitRow span = PatternAt(first, 0b11111);
    for (int dy = -2; dy <= 2; ++dy) {
        const QrBitRow dark = PatternAt(first, kAlignmentRows[static_cast<std::size_t>(dy < 0 ? -dy : dy)]);
        SetFunctionRow(work, static_cast<std::size_t>(cy + dy), span, dark);
    }
}

// Every centre pair but the three that fall on the finder patterns.
void AlignmentPatterns(QrWorkspace& work, int version) {
    const auto& centres = kAlignmentCenters[static_cast<std::size_t>(version)];
    std::size_t n = 0;
    while (n < centres.size() && centres[n] != 0) ++n;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            if ((i == 0 && j == 0) || (i == 0 && j == n - 1) || (i == n - 1 && j == 0)) continue;
            AlignmentPattern(work, centres[i], centres[j]);
        }
    }
}

// The 15 format bits, both copies; their modules are function modules.
// Row 8 holds bits 14 .. 9 in columns 0 .. 5, bit 8 in column 7, bit 7 in
// column 8 and bits 7 .. 0 in the last eight columns; column 8 holds bits
// 0 .. 5 in rows 0 .. 5, bit 6 in row 7 and bits 8 .. 14 in the last seven rows.
struct FormatLayout {
    std::uint32_t bits = 0;
    std::uint64_t firstColumns = 0;  // row 8, columns 0 .. 8, in the first word
    std::uint64_t lastColumns = 0;   // row 8, the last eight columns, the first of them lowest
};

constexpr FormatLayout LayoutOf(std::uint32_t bits) {
    FormatLayout f;
    f.bits = bits;
    const auto bit = [bits](unsigned i) { return static_cast<std::uint64_t>((bits >> i) & 1); };
    f.firstColumns = bit(8) << (7 + kQrBitPad) | bit(7) << (8 + kQrBitPad);
    for (unsigned i = 9; i < 15; ++i) f.firstColumns |= bit(i) << (14 - i + kQrBitPad);
    for (unsigned j = 0; j < 8; ++j) f.lastColumns |= bit(7 - j) << j;
    return f;
}

void FormatArea(QrBitMatrix& m, const FormatLayout& f) {
    const std::size_t size = m.width;
    static_assert(8 + kQrBitPad < 64);
    constexpr std::uint64_t kFirstColumns = std::uint64_t{0b110111111} << kQrBitPad;
    const QrBitRow lastPositions = PatternAt(size - 8 + kQrBitPad, 0xFF);
    const QrBitRow lastValues = PatternAt(size - 8 + kQrBitPad, f.lastColumns);
    QrBitRow& row8 = m.rows[kQrBitPad + 8];
    row8[0] = (row8[0] & ~kFirstColumns) | f.firstColumns;
    for (std::size_t k = 0; k < row8.size(); ++k) row8[k] = (row8[k] & ~lastPositions[k]) | lastValues[k];
    constexpr unsigned kColumn8 = 8 + kQrBitPad;
    constexpr std::uint64_t kColumn8Bit = std::uint64_t{1} << kColumn8;
    const std::uint64_t bits = f.bits;
    // Bit i of the format goes to bit kColumn8 of its row's first word.
#pragma GCC unroll 8
    for (unsigned i = 0; i < 6; ++i) {
        std::uint64_t& word = m.rows[kQrBitPad + i][0];
        word = (word & ~kColumn8Bit) | ((bits << kColumn8 >> i) & kColumn8Bit);
    }
    std::uint64_t& row7 = m.rows[kQrBitPad + 7][0];
    row7 = (row7 & ~kColumn8Bit) | ((bits << kColumn8 >> 6) & kColumn8Bit);
    QrBitRow* last = m.rows.data() + kQrBitPad + size - 15;
#pragma GCC unroll 8
    for (unsigned i = 8; i < 15; ++i) {
        std::uint64_t& word = last[i][0];
        word = (word & ~kColumn8Bit) | ((bits << kColumn8 >> i) & kColumn8Bit);
    }
}

// The 18 version bits in the 6 x 3 blocks beside the upper right and lower left finders.
void VersionAreas(QrWorkspace& work, int version) {
    const std::uint32_t bits = VersionBits(version);
    const std::size_t size = QrSymbolSize(version);
    for (std::size_t i = 0; i < 18; ++i) {
        const bool dark = ((bits >> i) & 1) != 0;
        SetFunction(work, size - 11 + i % 3, i / 3, dark);
        SetFunction(work, i / 3, size - 11 + i % 3, dark);
    }
}

void FunctionPatterns(QrWorkspace& work, int version) {
    const std::size_t size = QrSymbolSize(version);
    for (QrBitMatrix* m : {&work.dataArea, &work.base, &work.trial}) {
        m->width = m->height = size;
        // Only the symbol's rows and their light padding are ever read.
        for (std::size_t y = 0; y < size + 2 * kQrBitPad; ++y) m->rows[y] = {};
    }
    const QrBitRow columns = ColumnSpan(0, size);
    for (std::size_t y = 0; y < size; ++y) work.dataArea.rows[kQrBitPad + y] = columns;
    for (std::size_t i = 0; i < size; ++i) {
        SetFunction(work, 6, i, i % 2 == 0);
        SetFunction(work, i, 6, i % 2 == 0);
    }
    const int s = static_cast<int>(size);
    FinderPattern(work, 3, 3, s);
    FinderPattern(work, s - 4, 3, s);
    FinderPattern(work, 3, s - 4, s);
    AlignmentPatterns(work, version);
    FormatArea(work.dataArea, FormatLayout{});  // reserved: the mask's format bits go in later
    FormatArea(work.base, FormatLayout{});
    SetFunction(work, 8, size - 8, true);  // the dark module
    if (version >= 7) VersionAreas(work, version);
}

// The codewords' bits, most significant first, up and down two-module columns
// from the right, skipping the timing column; remainder bits stay light.
void PlaceCodewords(QrWorkspace& work, int version) {
    const std::size_t size = QrSymbolSize(version);
    const std::size_t total = TotalCodewords(version);
    std::size_t next = 0;        // the next codeword
    std::uint64_t stream = 0;    // the bits still to place, the next one highest; zeros past the last codeword
    unsigned held = 0;           // how many of them are codewords' bits; very many once all are in
    constexpr unsigned kAllIn = 1u << 30;
    // By the two modules of a row in a column pair (bit 1 the right one, bit
    // 0 the left): how many bits they take, and where the first one goes.
    constexpr std::array<unsigned, 4> kTaken = {0, 1, 1, 2};
    constexpr std::array<unsigned, 4> kRaise = {0, 0, 1, 0};
    for (std::size_t pair = 0; pair < (size - 1) / 2; ++pair) {
        // Column pairs (size - 2, size - 1), ..., (7, 8), then (4, 5), ..., (0, 1);
        // in each the right column first.
        const std::size_t right = size - 1 - 2 * pair - (size - 1 - 2 * pair <= 6 ? 1 : 0);
        const std::size_t b = right + kQrBitPad;
        const std::size_t wordLeft = (b - 1) / 64;
        const unsigned shiftLeft = (b - 1) % 64;
        const std::size_t wordRight = b / 64;
        const unsigned shiftRight = b % 64;
        const bool upward = pair % 2 == 0;
        const QrBitRow* area = work.dataArea.rows.data() + kQrBitPad + (upward ? size - 1 : 0);
        QrBitRow* row = work.base.rows.data() + kQrBitPad + (upward ? size - 1 : 0);
        const std::ptrdiff_t stride = upward ? -1 : 1;
        for (std::size_t step = 0; step < size; ++step, area += stride, row += stride) {
            if (held < 2) {
                while (held <= 56 && next < total) {
                    stream |= static_cast<std::uint64_t>(work.codewords[next++]) << (56 - held);
                    held += 8;
                }
                if (next >= total) held = kAllIn;
            }
            // A data module of base is light until its bit is placed.
            if (wordLeft == wordRight) {
                const unsigned modules = static_cast<unsigned>(((*area)[wordLeft] >> shiftLeft) & 3);
                const unsigned n = kTaken[modules];
                const std::uint64_t bits = (stream >> 62) >> (2 - n);
                stream <<= n;
                held -= n;
                (*row)[wordLeft] |= (bits << kRaise[modules]) << shiftLeft;
            } else {
                if (((*area)[wordRight] >> shiftRight) & 1) {
                    (*row)[wordRight] |= (stream >> 63) << shiftRight;
                    stream <<= 1;
                    --held;
                }
                if (held < 1) {  // the straddling pair may need a refill between its modules
                    while (held <= 56 && next < total) {
                        stream |= static_cast<std::uint64_t>(work.codewords[next++]) << (56 - held);
                        held += 8;
                    }
                    if (next >= total) held = kAllIn;
                }
                if (((*area)[wordLeft] >> shiftLeft) & 1) {
                    (*row)[wordLeft] |= (stream >> 63) << shiftLeft;
                    stream <<= 1;
                    --held;
                }
            }
        }
    }
}

// The format bits of every level and mask, laid out.
constexpr auto kFormatLayouts = [] {
    std::array<std::array<FormatLayout, 8>, 4> layouts{};
    for (std::size_t l = 0; l < 4; ++l) {
        for (int m = 0; m < 8; ++m) layouts[l][static_cast<std::size_t>(m)] = LayoutOf(FormatBits(static_cast<QrLevel>(l), m));
    }
    return layouts;
}();

// The symbol with one mask applied to its data modules, and that mask's format bits.
void ApplyMask(QrWorkspace& work, QrLevel level, int mask) {
    const std::size_t size = work.base.width;
    const auto& pattern = kMaskRows[static_cast<std::size_t>(mask)];
    for (std::size_t y = 0; y < size; ++y) {
        work.trial.rows[kQrBitPad + y] =
            work.base.rows[kQrBitPad + y] ^ (pattern[y % kMaskRowPeriod] & work.dataArea.rows[kQrBitPad + y]);
    }
    FormatArea(work.trial, kFormatLayouts[static_cast<std::size_t>(level)][static_cast<std::size_t>(mask)]);
}

constexpr std::uint32_t kNoBound = 0xFFFFFFFF;

// The penalty scores, or once they reach bound some of them, at least bound in all.
QrPenalties BoundedPenaltyScores(const QrBitMatrix& matrix, std::uint32_t bound) {
    if (matrix.width == 0 || matrix.height == 0 || matrix.width > kQrMaxSize || matrix.height > kQrMaxSize) return {};
    // The words that hold the row and its light padding on both sides.
    switch ((matrix.width + 2 * kQrBitPad + 63) / 64) {
        case 1: return PenaltiesOf<1>(matrix, bound);
        case 2: return PenaltiesOf<2>(matrix, bound);
        default: return PenaltiesOf<3>(matrix, bound);
    }
}

#if defined(__SSE2__)
// FormatArea in one lane of paired rows whose format modules are light.
template <std::size_t W>
void AddFormatBits(PairedRows<W>& m, std::size_t lane, const FormatLayout& f) {
    const std::size_t size = m.width;
    PairRow<W>& row8 = m.rows[kQrBitPad + 8];
    row8[0][lane] |= f.firstColumns;
    const QrBitRow lastValues = PatternAt(size - 8 + kQrBitPad, f.lastColumns);
    for (std::size_t k = 0; k < W; ++k) row8[k][lane] |= lastValues[k];
    constexpr unsigned kColumn8 = 8 + kQrBitPad;
    constexpr std::uint64_t kColumn8Bit = std::uint64_t{1} << kColumn8;
    const std::uint64_t bits = f.bits;
    for (unsigned i = 0; i < 6; ++i) m.rows[kQrBitPad + i][0][lane] |= (bits << kColumn8 >> i) & kColumn8Bit;
    m.rows[kQrBitPad + 7][0][lane] |= (bits << kColumn8 >> 6) & kColumn8Bit;
    for (unsigned i = 8; i < 15; ++i) {
        m.rows[kQrBitPad + size - 15 + i][0][lane] |= (bits << kColumn8 >> i) & kColumn8Bit;
    }
}

// Two masks at a time, in the order 0 .. 7: the first of the lowest wins.
template <std::size_t W>
int PairedLowestPenaltyMask(QrWorkspace& work, QrLevel level) {
    int best = 0;
    std::uint32_t bestScore = 0xFFFFFFFF;
    PairedRows<W> pair;  // 64 x 16, 128 x 32 or 185 x 48 bytes
    pair.width = pair.height = work.base.width;
    const std::size_t size = pair.width;
    for (std::size_t y = 0; y < kQrBitPad; ++y) pair.rows[y] = pair.rows[kQrBitPad + size + y] = PairRow<W>{};
    for (int mask = 0; mask < 8; mask += 2) {
        // ApplyMask in both lanes: the format modules are light in base and
        // no data modules, so that their bits need only be added.
        const auto& patternA = kMaskRows[static_cast<std::size_t>(mask)];
        const auto& patternB = kMaskRows[static_cast<std::size_t>(mask) + 1];
        for (std::size_t y = 0; y < size; ++y) {
            const QrBitRow& base = work.base.rows[kQrBitPad + y];
            const QrBitRow& area = work.dataArea.rows[kQrBitPad + y];
            const QrBitRow& a = patternA[y % kMaskRowPeriod];
            const QrBitRow& b = patternB[y % kMaskRowPeriod];
            for (std::size_t k = 0; k < W; ++k) {
                pair.rows[kQrBitPad + y][k] =
                    LanePair{base[k], base[k]} ^ (LanePair{a[k], b[k]} & LanePair{area[k], area[k]});
            }
        }
        for (std::size_t lane = 0; lane < 2; ++lane) {
            const FormatLayout& f =
                kFormatLayouts[static_cast<std::size_t>(level)][static_cast<std::size_t>(mask) + lane];
            AddFormatBits(pair, lane, f);
        }
        const std::array<std::uint32_t, 2> scores = PairedPenaltyTotals(pair);
        for (std::size_t lane = 0; lane < 2; ++lane) {
            if (scores[lane] < bestScore) {
                bestScore = scores[lane];
                best = mask + static_cast<int>(lane);
            }
        }
    }
    return best;
}
#endif

int LowestPenaltyMask(QrWorkspace& work, QrLevel level) {
    int best = 0;
    std::uint32_t bestScore = 0xFFFFFFFF;
#if defined(__SSE2__)
    switch ((work.base.width + 2 * kQrBitPad + 63) / 64) {
        case 1: return PairedLowestPenaltyMask<1>(work, level);
        case 2: return PairedLowestPenaltyMask<2>(work, level);
        default: return PairedLowestPenaltyMask<3>(work, level);
    }
#endif
    for (int mask = 0; mask < 8; ++mask) {
        ApplyMask(work, level, mask);
        // A mask scoring as much as the best so far loses to it: its score need not be finished.
        const std::uint32_t score = BoundedPenaltyScores(work.trial, bestScore).Total();
        if (score < bestScore) {
            bestScore = score;
            best = mask;
        }
    }
    return best;
}

// The eight cells of each byte of a row, its lowest bit first.
constexpr auto kByteCells = [] {
    std::array<std::array<std::uint8_t, 8>, 256> cells{};
    for (std::size_t v = 0; v < 256; ++v) {
        for (std::size_t k = 0; k < 8; ++k) cells[v][k] = static_cast<std::uint8_t>((v >> k) & 1);
    }
    return cells;
}();

bool OptionsInRange(const QrOptions& options) {
    return options.minVersion >= kMinVersion && options.minVersion <= kMaxVersion &&
           static_cast<std::size_t>(options.level) < kLevelBits.size();
}

}  // namespace

std::size_t QrSymbolSize(int version) { return 17 + 4 * static_cast<std::size_t>(version); }

std::uint32_t QrDataCapacityBits(int version, QrLevel level) {
    if (version < kMinVersion || version > kMaxVersion || static_cast<std::size_t>(level) >= 4) return 0;
    return DataCodewords(version, level) * 8;
}

std::uint32_t QrSegmentationBits(std::span<const std::uint8_t> data, bool gs1, int version, QrWorkspace& work) {
    if (data.size() > kQrMaxDataLength || version < kMinVersion || version > kMaxVersion) return kQrTooLong;
    const int range = RangeOf(version);
    const std::uint32_t fnc1 = gs1 ? 4 : 0;
    if (data.empty()) return fnc1;
    std::array<std::uint32_t, kStates> cost;  // before the first character no state is reached
    cost.fill(kNoStream);
    for (std::size_t i = 0; i < data.size(); ++i) {
        const std::array<Step, kStates> next = Steps(cost, i == 0, data[i], gs1, range);
#pragma GCC unroll 6
        for (std::uint8_t s = 0; s < kStates; ++s) {
            cost[s] = next[s].bits;
            work.from[i][s] = next[s].from;
        }
    }
    std::uint8_t last = 0;
    for (std::uint8_t s = 1; s < kStates; ++s) last = cost[s] < cost[last] ? s : last;
    TraceModes(work, data.size(), last);
    // Within the capacity of a range no count overflows its field; only data
    // too long for the range's largest version gets here.
    const auto& width = kCountBits[static_cast<std::size_t>(range)];
    for (std::size_t i = 0; i < data.size();) {
        const std::size_t n = RunLength(work, i, data.size());
        const QrMode mode = work.modes[i];
        if (CountedCharacters(data.subspan(i, n), mode, gs1) >> width[static_cast<std::size_t>(mode)] != 0) {
            return kQrTooLong;
        }
        i += n;
    }
    return fnc1 + cost[last];
}

bool QrDataCodewords(std::span<const std::uint8_t> data, bool gs1, int version, QrLevel level, QrWorkspace& work) {
    const std::uint32_t bits = QrSegmentationBits(data, gs1, version, work);
    if (bits == kQrTooLong || bits > QrDataCapacityBits(version, level)) return false;
    DataCodewordsOf(data, gs1, version, level, work);
    return true;
}

int QrChooseVersion(std::span<const std::uint8_t> data, const QrOptions& options, QrWorkspace& work) {
    if (!OptionsInRange(options)) return 0;
    constexpr std::array<int, 3> kRangeEnd = {9, 26, 40};
    // No stream is shorter than each character alone in its cheapest mode
    // (in sixths of a bit: a digit 10/3, an alphanumeric character 11/2, any
    // other 8): a range whose largest version holds fewer bits is passed
    // over without its segmentation. The last range is always segmented, so
    // that work.modes is what it would be.
    std::uint64_t sixths = 0;
    const int firstRange = RangeOf(options.minVersion);
    // Only data that might not fit the first range is looked at.
    if (firstRange < 2 &&
        48 * std::uint64_t{data.size()} > 6 * std::uint64_t{QrDataCapacityBits(kRangeEnd[static_cast<std::size_t>(firstRange)], options.level)}) {
        for (const std::uint8_t c : data) {
            sixths += c >= '0' && c <= '9' ? 20
                      : kAlphanumericValue[c] != kNotAlphanumeric || (options.gs1 && c == kGroupSeparator) ? 33
                                                                                                           : 48;
        }
    }
    for (int range = RangeOf(options.minVersion); range < 3; ++range) {
        if (range < 2 && sixths > 6 * std::uint64_t{QrDataCapacityBits(kRangeEnd[static_cast<std::size_t>(range)], options.level)}) {
            continue;
        }
        const int first = range == RangeOf(options.minVersion) ? options.minVersion : kRangeEnd[range - 1] + 1;
        const std::uint32_t bits = QrSegmentationBits(data, options.gs1, first, work);
        if (bits == kQrTooLong) continue;
        for (int v = first; v <= kRangeEnd[static_cast<std::size_t>(range)]; ++v) {
            if (bits <= QrDataCapacityBits(v, options.level)) return v;
        }
    }
    return 0;
}

QrPenalties QrPenaltyScores(const QrBitMatrix& matrix) { return BoundedPenaltyScores(matrix, kNoBound); }

QrPenalties QrPenaltyScores(const ModuleMatrix& matrix) {
    if (matrix.width > kQrMaxSize || matrix.height > kQrMaxSize) return {};
    QrBitMatrix bits{};  // 4,440 bytes, light
    bits.width = matrix.width;
    bits.height = matrix.height;
    for (std::size_t y = 0; y < matrix.height; ++y) {
        for (std::size_t x = 0; x < matrix.width; ++x) bits.Set(x, y, matrix.Dark(x, y));
    }
    return QrPenaltyScores(bits);
}

bool EncodeQrCodeWithMask(std::span<const std::uint8_t> data, const QrOptions& options, int mask,
                          QrWorkspace& work, ModuleMatrix& symbol) {
    symbol.width = symbol.height = 0;
    if (mask < -1 || mask > 7 || data.size() > kQrMaxDataLength) return false;
    const int version = QrChooseVersion(data, options, work);
    if (version == 0) return false;
    DataCodewordsOf(data, options.gs1, version, options.level, work);
    InterleavedCodewords(version, options.level, work);
    FunctionPatterns(work, version);
    PlaceCodewords(work, version);
    ApplyMask(work, options.level, mask >= 0 ? mask : LowestPenaltyMask(work, options.level));
    const std::size_t size = QrSymbolSize(version);
    if (!symbol.Reset(size, size)) return false;
    // Eight modules at a time: a byte of a row's bits becomes eight cells.
    // A row's last eight may run past it, into the next row (written after
    // it) or, for the last row, into the unused cells: at most 7 past 177 x
    // 177, within the matrix's capacity.
    static_assert(kQrMaxSize * kQrMaxSize + 7 <= kMatrixCapacity);
    for (std::size_t y = 0; y < size; ++y) {
        const QrBitRow& row = work.trial.rows[kQrBitPad + y];
        std::uint8_t* cells = symbol.cells.data() + y * size;
        for (std::size_t x = 0; x < size; x += 8) {
            // Bits b .. b + 7 lie within the row's three words: b + 7 <= 176 + 4 + 7 < 192.
            const std::size_t b = x + kQrBitPad;
            const std::size_t word = b / 64;
            const unsigned shift = b % 64;
            std::uint64_t bits = row[word] >> shift;
            if (shift > 56) bits |= row[word + 1] << (64 - shift);
            std::memcpy(cells + x, kByteCells[bits & 0xFF].data(), 8);
        }
    }
    return true;
}

bool EncodeQrCode(std::span<const std::uint8_t> data, const QrOptions& options, QrWorkspace& work,
                  ModuleMatrix& symbol) {
    return EncodeQrCodeWithMask(data, options, -1, work, symbol);
}
