// MaxiCode: the modes, the primary message of the structured carrier modes,
// the Reed-Solomon codewords over GF(64), and the placement of the 144
// codewords around the finder.
#include "maxicode/maxicode.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// The module placement: which bit of which codeword each module of the
// 33 x 30 grid carries, and the orientation modules around the finder.
constexpr std::int16_t kLight = -1;  // the finder's area, light orientation modules, odd rows' 30th
constexpr std::int16_t kDark = -2;   // dark orientation modules
constexpr std::int16_t kBand = -3;   // in the central table: a module of the outer bands

constexpr std::size_t kRows = kMaxiCodeRows;
constexpr std::size_t kColumns = kMaxiCodeColumns;
constexpr std::size_t kBits = kMaxiCodeCodewords * 6;

// The central region, rows 9 to 23 and columns 6 to 21: the primary message's
// 120 bits wound around the finder, and the orientation modules, as the
// standard's module sequence places them. Bit 6k + j is bit j (0 the most
// significant) of codeword k.
constexpr std::int16_t L = kLight;
constexpr std::int16_t D = kDark;
constexpr std::int16_t B = kBand;
constexpr std::size_t kCentreTop = 9;
constexpr std::size_t kCentreLeft = 6;
// clang-format off
constexpr std::int16_t kCentre[15][16] = {
    {  B,   B, 79, 78,  D,  D, 13, 12, 37, 36,  2,  L, 44, 43, 109, 108},  //  9
    {  B,   B, 81, 80, 40,  D, 15, 14, 39, 38,  3,  L,  L, 45, 111, 110},
    {  B,   B, 83, 82, 41,  L,  L,  L,  L,  L,  5,  4, 47, 46, 113, 112},
    {103, 102, 55, 54, 16,  L,  L,  L,  L,  L,  L,  L, 20, 19,  85,  84},  // 12
    {105, 104, 57, 56,  L,  L,  L,  L,  L,  L,  L,  L, 22, 21,  87,  86},
    {107, 106, 59, 58,  L,  L,  L,  L,  L,  L,  L,  L,  L, 23,  89,  88},
    { 48,   D, 30,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  0,  53,  52},  // 15
    { 49,   L,  D,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,   D,   L},
    { 51,  50, 31,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  1,   D,  42},
    { 97,  96, 61, 60,  L,  L,  L,  L,  L,  L,  L,  L,  L, 26,  91,  90},  // 18
    { 99,  98, 63, 62,  L,  L,  L,  L,  L,  L,  L,  L, 28, 27,  93,  92},
    {101, 100, 65, 64, 17,  L,  L,  L,  L,  L,  L,  L, 18, 29,  95,  94},
    {  B,   B, 73, 72, 32,  L,  L,  L,  L,  L,  L, 10, 67, 66, 115, 114},  // 21
    {  B,   B, 75, 74,  D,  L,  7,  6, 35, 34, 11,  D, 69, 68, 117, 116},
    {  B,   B, 77, 76,  D, 33,  9,  8, 25, 24,  L,  D, 71, 70, 119, 118},
};
// clang-format on

// The outer bands: eleven bands of three rows over columns 0 to 27, each
// codeword two columns by three rows, the bands written alternately left to
// right and right to left from codeword 20 on. The bands of rows 9 to 23 go
// round the central region: four codewords on the left in the first and the
// last of them, three in the others, and three on the right.
constexpr std::size_t kBands = 11;
constexpr std::size_t kBandCodewordsAcross = 14;
constexpr bool IsBandColumnPair(std::size_t band, std::size_t pair) {
    if (band < 3 || band > 7) return true;
    const std::size_t left = band == 3 || band == 7 ? 4 : 3;
    return pair < left || pair >= 11;
}

// The map built from the bands, the right-hand strip and the central table.
using Map = std::array<std::int16_t, kRows * kColumns>;
constexpr Map MakeMap() {
    Map m{};
    for (std::int16_t& v : m) v = kLight;
    int codeword = 20;
    for (std::size_t band = 0; band < kBands; ++band) {
        for (std::size_t k = 0; k < kBandCodewordsAcross; ++k) {
            const std::size_t pair = band % 2 == 0 ? k : kBandCodewordsAcross - 1 - k;
            if (!IsBandColumnPair(band, pair)) continue;
            // Two bits to a row, the first row the most significant, the right column before the left.
            for (std::size_t r = 0; r < 3; ++r) {
                const std::size_t row = band * 3 + r;
                m[row * kColumns + 2 * pair + 1] = static_cast<std::int16_t>(codeword * 6 + static_cast<int>(2 * r));
                m[row * kColumns + 2 * pair] = static_cast<std::int16_t>(codeword * 6 + static_cast<int>(2 * r + 1));
            }
            ++codeword;
        }
    }
    // Codewords 136 to 143 down the two right-hand columns from row 1: the
    // odd rows' one module, the even rows' 30th then 29th.
    int bit = codeword * 6;
    for (std::size_t row = 1; row < kRows; ++row) {
        if (row % 2 == 0) m[row * kColumns + 29] = static_cast<std::int16_t>(bit++);
        m[row * kColumns + 28] = static_cast<std::int16_t>(bit++);
    }
    m[28] = kDark;
    m[29] = kDark;
    for (std::size_t r = 0; r < 15; ++r) {
        for (std::size_t c = 0; c < 16; ++c) {
            if (kCentre[r][c] != kBand) m[(kCentreTop + r) * kColumns + kCentreLeft + c] = kCentre[r][c];
        }
    }
    return m;
}
constexpr Map kMap = MakeMap();

// Every bit of the 144 codewords in exactly one module.
constexpr bool EveryBitOnce() {
    std::array<std::uint8_t, kBits> seen{};
    for (const std::int16_t v : kMap) {
        if (v >= 0) {
            if (static_cast<std::size_t>(v) >= kBits || seen[static_cast<std::size_t>(v)] != 0) return false;
            seen[static_cast<std::size_t>(v)] = 1;
        }
    }
    for (const std::uint8_t s : seen) {
        if (s == 0) return false;
    }
    return true;
}
static_assert(EveryBitOnce());

// The placement as writes: a codeword whose six bits lie as the bands lay
// them (two modules a row over three rows, the right module first) is three
// pairs of modules; two bits so paired elsewhere are one pair; any other bit
// is a module of its own. The fixed modules come from a copy of their own.
enum class Placed : std::uint8_t { Fixed, BlockCorner, InBlock, Pair, InPair, Bit };

// Whether the module at i starts a pair, bits 2r + 1 and 2r of one codeword
// from left to right.
constexpr bool StartsPair(const Map& m, std::size_t i) {
    return m[i] >= 0 && m[i] % 2 == 1 && i % kColumns + 1 < kColumns && m[i + 1] == m[i] - 1;
}
constexpr std::array<Placed, kRows * kColumns> ClassifyModules() {
    std::array<Placed, kRows * kColumns> placed{};
    for (std::size_t i = 0; i < kMap.size(); ++i) {
        if (kMap[i] < 0 || placed[i] != Placed::Fixed) continue;
        placed[i] = Placed::Bit;
        if (kMap[i] % 6 == 1 && i + 2 * kColumns < kMap.size() && StartsPair(kMap, i) &&
            StartsPair(kMap, i + kColumns) && StartsPair(kMap, i + 2 * kColumns) &&
            kMap[i + kColumns] == kMap[i] + 2 && kMap[i + 2 * kColumns] == kMap[i] + 4) {
            placed[i] = Placed::BlockCorner;
            const std::size_t below = i + kColumns;
            for (const std::size_t at : {i + 1, below, below + 1, below + kColumns, below + kColumns + 1}) {
                placed[at] = Placed::InBlock;
            }
        } else if (StartsPair(kMap, i)) {
            placed[i] = Placed::Pair;
            placed[i + 1] = Placed::InPair;
        }
    }
    return placed;
}
constexpr std::array<Placed, kRows * kColumns> kPlaced = ClassifyModules();
constexpr std::size_t CountPlaced(Placed what) {
    std::size_t n = 0;
    for (const Placed p : kPlaced) n += p == what ? 1 : 0;
    return n;
}

struct BlockWrite {
    std::uint16_t at;  // the top left module
    std::uint8_t codeword;
};
struct PairWrite {
    std::uint16_t at;
    std::uint8_t codeword;
    std::uint8_t row;  // bits 2 row + 1 and 2 row
};
struct BitWrite {
    std::uint16_t at;
    std::uint8_t codeword;
    std::uint8_t shift;
};
struct Placement {
    std::array<BlockWrite, CountPlaced(Placed::BlockCorner)> blocks;
    std::array<PairWrite, CountPlaced(Placed::Pair)> pairs;
    std::array<BitWrite, CountPlaced(Placed::Bit)> bits;
    std::array<std::uint8_t, kRows * kColumns> fixed;  // the dark orientation modules 1, all else 0
};
constexpr Placement MakePlacement() {
    Placement p{};
    std::size_t blocks = 0;
    std::size_t pairs = 0;
    std::size_t bits = 0;
    for (std::size_t i = 0; i < kMap.size(); ++i) {
        const std::int16_t v = kMap[i];
        p.fixed[i] = v == kDark ? 1 : 0;
        const auto at = static_cast<std::uint16_t>(i);
        const auto codeword = static_cast<std::uint8_t>(v / 6);
        switch (kPlaced[i]) {
            case Placed::BlockCorner: p.blocks[blocks++] = {at, codeword}; break;
            case Placed::Pair: p.pairs[pairs++] = {at, codeword, static_cast<std::uint8_t>(v % 6 / 2)}; break;
            case Placed::Bit: p.bits[bits++] = {at, codeword, static_cast<std::uint8_t>(5 - v % 6)}; break;
            default: break;
        }
    }
    return p;
}
constexpr Placement kPlacement = MakePlacement();
// The outer bands' 116 codewords are all blocks; every bit is placed once.
static_assert(kPlacement.blocks.size() >= 116 && kPlacement.blocks[0].at == 0 && kPlacement.blocks[0].codeword == 20);
static_assert(6 * kPlacement.blocks.size() + 2 * kPlacement.pairs.size() + kPlacement.bits.size() == kBits);
static_assert(kPlacement.fixed[28] == 1 && kPlacement.fixed[29] == 1 && kPlacement.fixed[30] == 0);
static_assert(kMap[0] == 121 && kMap[1] == 120 && kMap[1 * kColumns + 28] == 816 && kMap[32 * kColumns + 28] == 863);
static_assert(kMap[9 * kColumns + 0] == 409 && kMap[21 * kColumns + 7] == 540 && kMap[27 * kColumns + 27] == 648);

// Each codeword's three pairs of modules, its bits 1 and 0, 3 and 2, 5 and 4
// (0 the most significant), left to right.
using ModulePair = std::array<std::uint8_t, 2>;
constexpr std::array<std::array<ModulePair, 3>, 64> kPairModules = [] {
    std::array<std::array<ModulePair, 3>, 64> pairs{};
    for (unsigned v = 0; v < 64; ++v) {
        for (unsigned r = 0; r < 3; ++r) {
            const unsigned left = v >> (4 - 2 * r) & 1;
            const unsigned right = v >> (5 - 2 * r) & 1;
            pairs[v][r] = {static_cast<std::uint8_t>(left), static_cast<std::uint8_t>(right)};
        }
    }
    return pairs;
}();
static_assert(kPairModules[0x20][0] == ModulePair{0, 1} && kPairModules[0x01][2] == ModulePair{1, 0});

using Codewords = std::array<std::uint8_t, kMaxiCodeCodewords>;
inline void PlaceBlock(const Codewords& codewords, BlockWrite b, std::uint8_t* cells) {
    const std::array<ModulePair, 3>& rows = kPairModules[codewords[b.codeword] & 63];
    std::memcpy(cells + b.at, rows[0].data(), 2);
    std::memcpy(cells + b.at + kColumns, rows[1].data(), 2);
    std::memcpy(cells + b.at + 2 * kColumns, rows[2].data(), 2);
}
inline void PlacePair(const Codewords& codewords, PairWrite p, std::uint8_t* cells) {
    std::memcpy(cells + p.at, kPairModules[codewords[p.codeword] & 63][p.row].data(), 2);
}
inline void PlaceBit(const Codewords& codewords, BitWrite b, std::uint8_t* cells) {
    cells[b.at] = static_cast<std::uint8_t>(codewords[b.codeword] >> b.shift & 1);
}

constexpr bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// The structured carrier message: the transport header [)> RS 01 GS and two
// digits, then the postal code, the country code and the class of service,
// separated by GS; whatever follows the next GS is the rest of the secondary
// message.
constexpr std::uint8_t kGs = 0x1D;
constexpr std::uint8_t kHeader[] = {'[', ')', '>', 0x1E, '0', '1', kGs};
constexpr std::size_t kHeaderLength = sizeof kHeader + 2;  // and the two digits of the format's year

struct CarrierMessage {
    std::span<const std::uint8_t> postal;
    std::uint32_t country = 0;
    std::uint32_t service = 0;
    std::span<const std::uint8_t> rest;
};

// The field from data[at] up to the next GS or the end; at moves past the GS.
std::span<const std::uint8_t> NextField(std::span<const std::uint8_t> data, std::size_t& at, bool& endedByGs) {
    const std::size_t from = at;
    while (at < data.size() && data[at] != kGs) ++at;
    const std::span<const std::uint8_t> field = data.subspan(from, at - from);
    endedByGs = at < data.size();
    if (endedByGs) ++at;
    return field;
}

bool ThreeDigits(std::span<const std::uint8_t> field, std::uint32_t& value) {
    if (field.size() != 3) return false;
    value = 0;
    for (const std::uint8_t c : field) {
        if (!IsDigit(c)) return false;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return true;
}

bool ReadCarrierMessage(std::span<const std::uint8_t> data, CarrierMessage& m) {
    if (data.size() < kHeaderLength) return false;
    for (std::size_t k = 0; k < sizeof kHeader; ++k) {
        if (data[k] != kHeader[k]) return false;
    }
    if (!IsDigit(data[sizeof kHeader]) || !IsDigit(data[sizeof kHeader + 1])) return false;
    std::size_t at = kHeaderLength;
    bool gs = false;
    m.postal = NextField(data, at, gs);
    if (!gs) return false;
    const std::span<const std::uint8_t> country = NextField(data, at, gs);
    if (!gs || !ThreeDigits(country, m.country)) return false;
    if (!ThreeDigits(NextField(data, at, gs), m.service)) return false;
    m.rest = data.subspan(at);
    return true;
}

bool IsMode2PostalCode(std::span<const std::uint8_t> postal) {
    if (postal.empty() || postal.size() > 9) return false;
    for (const std::uint8_t c : postal) {
        if (!IsDigit(c)) return false;
    }
    return true;
}

constexpr std::uint8_t UpperCase(std::uint8_t c) {
    return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 32) : c;
}

// A capital, a digit or the blank in code set A.
constexpr std::uint8_t SetAValue(std::uint8_t c) {
    if (c >= 'A' && c <= 'Z') return static_cast<std::uint8_t>(c - 'A' + 1);
    return IsDigit(c) ? static_cast<std::uint8_t>(c - '0' + 48) : 32;
}

bool IsMode3PostalCode(std::span<const std::uint8_t> postal) {
    if (postal.empty() || postal.size() > 6) return false;
    for (const std::uint8_t c : postal) {
        const std::uint8_t u = UpperCase(c);
        if (!IsDigit(u) && !(u >= 'A' && u <= 'Z')) return false;
    }
    return true;
}

// The primary message of modes 2 and 3 is one 60-bit number written six bits
// to a codeword, the lowest first: the mode in bits 0-3, the postal code in
// bits 4-39 (mode 2: its value in 30 bits and its length in 6; mode 3: six
// code set A characters, the first highest), the country code in bits 40-49
// and the class of service in bits 50-59.
void PutCarrierPrimary(MaxiCodeMode mode, const CarrierMessage& m, std::uint8_t* out) {
    std::uint64_t postal = 0;
    if (mode == MaxiCodeMode::Mode2) {
        for (const std::uint8_t c : m.postal) postal = postal * 10 + static_cast<std::uint64_t>(c - '0');
        postal |= static_cast<std::uint64_t>(m.postal.size()) << 30;
    } else {
        for (std::size_t k = 0; k < 6; ++k) {
            const std::uint8_t c = k < m.postal.size() ? UpperCase(m.postal[k]) : ' ';
            postal = postal << 6 | SetAValue(c);
        }
    }
    const std::uint64_t modeValue = mode == MaxiCodeMode::Mode2 ? 2 : 3;
    const std::uint64_t bits = modeValue | postal << 4 | static_cast<std::uint64_t>(m.country) << 40 |
                               static_cast<std::uint64_t>(m.service) << 50;
    for (std::size_t k = 0; k < kMaxiCodePrimaryData; ++k) out[k] = static_cast<std::uint8_t>(bits >> (6 * k) & 63);
}

// The mode data takes: the one asked for when the data fits its primary
// message, Automatic when it does not.
MaxiCodeMode ChooseMode(std::span<const std::uint8_t> data, MaxiCodeMode asked, CarrierMessage& m) {
    const bool carrier = ReadCarrierMessage(data, m);
    switch (asked) {
        case MaxiCodeMode::Automatic:
            if (carrier && IsMode2PostalCode(m.postal)) return MaxiCodeMode::Mode2;
            if (carrier && IsMode3PostalCode(m.postal)) return MaxiCodeMode::Mode3;
            return MaxiCodeMode::Mode4;
        case MaxiCodeMode::Mode2: return carrier && IsMode2PostalCode(m.postal) ? asked : MaxiCodeMode::Automatic;
        case MaxiCodeMode::Mode3: return carrier && IsMode3PostalCode(m.postal) ? asked : MaxiCodeMode::Automatic;
        default: return asked;
    }
}

// GF(64) of x^6 + x + 1, the Reed-Solomon field of both messages; the
// generators' roots are a^1 to a^n.
struct Field64 {
    std::uint8_t exp[126];  // twice over, so that a product needs no reduction
    std::uint8_t log[64];
};
constexpr Field64 MakeField64() {
    Field64 f{};
    unsigned x = 1;
    for (unsigned i = 0; i < 63; ++i) {
        f.exp[i] = f.exp[i + 63] = static_cast<std::uint8_t>(x);
        f.log[x] = static_cast<std::uint8_t>(i);
        x <<= 1;
        if (x & 64) x ^= 0x43;
    }
    return f;
}
constexpr Field64 kField = MakeField64();
static_assert(kField.exp[6] == 0x03 && kField.exp[62] == 0x21 && kField.log[2] == 1);

constexpr std::uint8_t Multiply(std::uint8_t a, std::uint8_t b) {
    return a == 0 || b == 0 ? 0 : kField.exp[kField.log[a] + kField.log[b]];
}

// The generators of degree 10 (the primary message), 20 (each half of the
// standard secondary) and 28 (each half of the enhanced), coefficients from
// x^(n-1) down to x^0 after the leading 1.
constexpr std::size_t kMaxCheck = 28;
struct Generator {
    std::size_t degree;
    std::uint8_t coefficient[kMaxCheck];
};
constexpr Generator MakeGenerator(std::size_t degree) {
    Generator g{};
    g.degree = degree;
    g.coefficient[degree - 1] = 1;  // the product so far, the polynomial 1, low coefficient last
    for (std::size_t k = 1; k <= degree; ++k) {
        const std::uint8_t root = kField.exp[k];
        for (std::size_t j = 0; j < degree; ++j) {
            g.coefficient[j] = Multiply(g.coefficient[j], root);
            if (j + 1 < degree) g.coefficient[j] ^= g.coefficient[j + 1];
        }
    }
    return g;
}
constexpr Generator kPrimaryGenerator = MakeGenerator(10);
constexpr Generator kStandardGenerator = MakeGenerator(20);
constexpr Generator kEnhancedGenerator = MakeGenerator(28);
// The constant term is the product of the roots, a^(1 + 2 + ... + n).
static_assert(kPrimaryGenerator.coefficient[9] == kField.exp[55] &&
              kStandardGenerator.coefficient[19] == kField.exp[210 % 63] &&
              kEnhancedGenerator.coefficient[27] == kField.exp[406 % 63]);

// Each factor's products by a generator's coefficients, eight to a 64-bit
// word, the first coefficient in the lowest byte, and the same a term lower
// (the first product dropped). A step of the division shifts the remainder
// down a term and exclusive-ors one row of products into it, eight terms at
// a time; two steps shift it down two terms and take the first factor's
// products a term lower and the second's as they are.
template <std::size_t N>
using Terms = std::array<std::uint64_t, (N + 7) / 8>;
template <std::size_t N>
struct alignas(64) ProductRow {  // a power of two apart: the row is found by a shift
    Terms<N> products;
    Terms<N> lower;
};
template <std::size_t N>
using ProductRows = std::array<ProductRow<N>, 64>;
template <std::size_t N>
constexpr ProductRows<N> MakeProductRows(const Generator& g) {
    ProductRows<N> rows{};
    for (unsigned f = 0; f < 64; ++f) {
        for (std::size_t j = 0; j < N; ++j) {
            const std::uint64_t product = Multiply(static_cast<std::uint8_t>(f), g.coefficient[j]);
            rows[f].products[j / 8] |= product << (8 * (j % 8));
            if (j > 0) rows[f].lower[(j - 1) / 8] |= product << (8 * ((j - 1) % 8));
        }
    }
    return rows;
}
constexpr ProductRows<10> kPrimaryRows = MakeProductRows<10>(kPrimaryGenerator);
constexpr ProductRows<20> kStandardRows = MakeProductRows<20>(kStandardGenerator);
constexpr ProductRows<28> kEnhancedRows = MakeProductRows<28>(kEnhancedGenerator);
static_assert((kPrimaryRows[1].products[1] >> 8 & 0xFF) == kPrimaryGenerator.coefficient[9] &&
              (kPrimaryRows[1].lower[1] & 0xFF) == kPrimaryGenerator.coefficient[9] &&
              (kStandardRows[2].products[0] & 0xFF) == Multiply(2, kStandardGenerator.coefficient[0]) &&
              kEnhancedRows[0].products[0] == 0 && kPrimaryRows[63].products[1] >> 16 == 0 &&
              kStandardRows[63].products[2] >> 32 == 0 && kEnhancedRows[63].lower[3] >> 24 == 0);

// The remainder of the division so far, its highest term in the lowest byte.
template <std::size_t N>
using Remainder = Terms<N>;

// One step of the division of data(x) x^N by the generator: the next data
// codeword in.
template <std::size_t N>
inline Remainder<N> DivideStep(const ProductRows<N>& rows, std::uint8_t data, const Remainder<N>& rest) {
    const Terms<N>& products = rows[(data ^ rest[0]) & 63].products;
    Remainder<N> next;
    for (std::size_t w = 0; w + 1 < rest.size(); ++w) next[w] = (rest[w] >> 8 | rest[w + 1] << 56) ^ products[w];
    next.back() = rest.back() >> 8 ^ products.back();
    return next;
}

// Two steps: the next two data codewords in. The second factor is its
// codeword and the remainder's second term after the first step.
template <std::size_t N>
inline Remainder<N> DivideTwoSteps(const ProductRows<N>& rows, std::uint8_t first, std::uint8_t second,
                                   const Remainder<N>& rest) {
    const ProductRow<N>& one = rows[(first ^ rest[0]) & 63];
    const Terms<N>& two = rows[(second ^ rest[0] >> 8 ^ one.products[0]) & 63].products;
    Remainder<N> next;
    for (std::size_t w = 0; w + 1 < rest.size(); ++w) {
        next[w] = (rest[w] >> 16 | rest[w + 1] << 48) ^ one.lower[w] ^ two[w];
    }
    next.back() = rest.back() >> 16 ^ one.lower.back() ^ two.back();
    return next;
}

// The terms of a remainder, the highest first, kStride apart; each spelled
// out at compile time, a shift of its word.
template <std::size_t N, std::size_t kStride>
void PutRemainder(const Remainder<N>& rest, std::uint8_t* out) {
    [&]<std::size_t... j>(std::index_sequence<j...>) {
        ((out[j * kStride] = static_cast<std::uint8_t>(rest[j / 8] >> (8 * (j % 8)))), ...);
    }(std::make_index_sequence<N>());
}

// The remainder of data(x) x^N by the generator, the highest term first.
template <std::size_t N>
void CheckCodewords(const ProductRows<N>& rows, const std::uint8_t* data, std::size_t count, std::uint8_t* check) {
    Remainder<N> rest{};
    std::size_t k = 0;
    for (; k + 1 < count; k += 2) rest = DivideTwoSteps<N>(rows, data[k], data[k + 1], rest);
    if (k < count) rest = DivideStep<N>(rows, data[k], rest);
    PutRemainder<N, 1>(rest, check);
}

// The two halves of the secondary message, its even data codewords (counting
// from 0) and its odd ones, each with N check codewords, interleaved. The
// halves are divided side by side: neither waits for the other's step. Both
// standard and enhanced messages hold an even number of codewords in each
// half.
template <std::size_t N>
void AddSecondaryCheckCodewords(const ProductRows<N>& rows, std::size_t data, std::uint8_t* secondary) {
    Remainder<N> even{};
    Remainder<N> odd{};
    for (std::size_t k = 0; k < data; k += 4) {
        even = DivideTwoSteps<N>(rows, secondary[k], secondary[k + 2], even);
        odd = DivideTwoSteps<N>(rows, secondary[k + 1], secondary[k + 3], odd);
    }
    PutRemainder<N, 2>(even, secondary + data);
    PutRemainder<N, 2>(odd, secondary + data + 1);
}
static_assert(kMaxiCodeSecondaryData % 4 == 0 && kMaxiCodeEnhancedSecondaryData % 4 == 0);

}  // namespace

MaxiCodeMode MaxiCodeDataCodewords(std::span<const std::uint8_t> data, const MaxiCodeOptions& options,
                                   std::array<std::uint8_t, kMaxiCodeCodewords>& codewords) {
    codewords.fill(0);
    if (data.empty() || data.size() > kMaxiCodeMaxDataLength) return MaxiCodeMode::Automatic;
    CarrierMessage m;
    const MaxiCodeMode mode = ChooseMode(data, options.mode, m);
    if (mode == MaxiCodeMode::Automatic) return mode;
    const std::span<std::uint8_t> all(codewords);
    if (mode == MaxiCodeMode::Mode2 || mode == MaxiCodeMode::Mode3) {
        // The secondary message: the header, then the fields after the class of service.
        std::uint8_t secondary[kHeaderLength + kMaxiCodeMaxDataLength];
        std::size_t n = 0;
        for (std::size_t k = 0; k < kHeaderLength; ++k) secondary[n++] = data[k];
        for (const std::uint8_t c : m.rest) secondary[n++] = c;
        const std::span<std::uint8_t> out = all.subspan(kMaxiCodeSecondaryStart, kMaxiCodeSecondaryData);
        if (FillMaxiCodeSetCodewords(std::span<const std::uint8_t>(secondary, n), out) == 0) {
            return MaxiCodeMode::Automatic;
        }
        PutCarrierPrimary(mode, m, codewords.data());
        return mode;
    }
    // Modes 4 to 6: the mode, then one stream of data over the primary
    // message's nine codewords and the secondary's.
    const std::size_t secondary = mode == MaxiCodeMode::Mode5 ? kMaxiCodeEnhancedSecondaryData : kMaxiCodeSecondaryData;
    std::uint8_t stream[kMaxiCodePrimaryData - 1 + kMaxiCodeSecondaryData];
    const std::span<std::uint8_t> out(stream, kMaxiCodePrimaryData - 1 + secondary);
    if (FillMaxiCodeSetCodewords(data, out) == 0) return MaxiCodeMode::Automatic;
    codewords[0] = mode == MaxiCodeMode::Mode4 ? 4 : mode == MaxiCodeMode::Mode5 ? 5 : 6;
    const std::span<const std::uint8_t> primary = out.first(kMaxiCodePrimaryData - 1);
    std::copy(primary.begin(), primary.end(), codewords.begin() + 1);
    const std::span<const std::uint8_t> rest = out.subspan(kMaxiCodePrimaryData - 1);
    std::copy(rest.begin(), rest.end(), codewords.begin() + kMaxiCodeSecondaryStart);
    return mode;
}

void AddMaxiCodeCheckCodewords(MaxiCodeMode mode, std::array<std::uint8_t, kMaxiCodeCodewords>& codewords) {
    CheckCodewords<10>(kPrimaryRows, codewords.data(), kMaxiCodePrimaryData, codewords.data() + kMaxiCodePrimaryData);
    std::uint8_t* secondary = codewords.data() + kMaxiCodeSecondaryStart;
    if (mode == MaxiCodeMode::Mode5) {
        AddSecondaryCheckCodewords<28>(kEnhancedRows, kMaxiCodeEnhancedSecondaryData, secondary);
    } else {
        AddSecondaryCheckCodewords<20>(kStandardRows, kMaxiCodeSecondaryData, secondary);
    }
}

void PlaceMaxiCodeModules(const std::array<std::uint8_t, kMaxiCodeCodewords>& codewords, ModuleMatrix& symbol) {
    symbol.width = kMaxiCodeColumns;
    symbol.height = kMaxiCodeRows;
    std::uint8_t* cells = symbol.cells.data();
    std::copy(kPlacement.fixed.begin(), kPlacement.fixed.end(), cells);
    // Each write spelled out at compile time: the table's offsets and codeword
    // numbers become constants of the code rather than loads.
    [&]<std::size_t... k>(std::index_sequence<k...>) {
        (PlaceBlock(codewords, kPlacement.blocks[k], cells), ...);
    }(std::make_index_sequence<kPlacement.blocks.size()>());
    [&]<std::size_t... k>(std::index_sequence<k...>) {
        (PlacePair(codewords, kPlacement.pairs[k], cells), ...);
    }(std::make_index_sequence<kPlacement.pairs.size()>());
    [&]<std::size_t... k>(std::index_sequence<k...>) {
        (PlaceBit(codewords, kPlacement.bits[k], cells), ...);
    }(std::make_index_sequence<kPlacement.bits.size()>());
}

bool EncodeMaxiCode(std::span<const std::uint8_t> data, const MaxiCodeOptions& options, ModuleMatrix& symbol) {
    symbol.width = symbol.height = 0;
    std::array<std::uint8_t, kMaxiCodeCodewords> codewords;
    const MaxiCodeMode mode = MaxiCodeDataCodewords(data, options, codewords);
    if (mode == MaxiCodeMode::Automatic) return false;
    AddMaxiCodeCheckCodewords(mode, codewords);
    PlaceMaxiCodeModules(codewords, symbol);
    return true;
}
