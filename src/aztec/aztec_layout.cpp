// Aztec Code's symbols: the size that holds the stream, the Reed-Solomon check
// codewords over the field of its codeword width, the finder, orientation
// marks, mode message, reference grid and the layers' spiral of data.
#include <array>
#include <cstring>
#include <utility>

#include "aztec/aztec.h"

namespace {

// A Galois field GF(2^Bits) as powers of its primitive element and their
// logarithms. The powers run to 2 x (2^Bits - 1), so that a product is
// exp[log a + log b] with no reduction, then zeros as far again as the
// order: log[0] points there, so that a product with 0 needs no test.
template <unsigned Bits>
struct GaloisField {
    static constexpr unsigned kOrder = (1u << Bits) - 1;  // non-zero elements
    static constexpr std::uint16_t kLogZero = 2 * kOrder;
    std::array<std::uint16_t, 3 * kOrder> exp{};
    std::array<std::uint16_t, kOrder + 1> log{};
};

template <unsigned Bits>
constexpr GaloisField<Bits> MakeField(unsigned primePolynomial) {
    GaloisField<Bits> f;
    unsigned x = 1;
    for (unsigned i = 0; i < GaloisField<Bits>::kOrder; ++i) {
        f.exp[i] = f.exp[i + GaloisField<Bits>::kOrder] = static_cast<std::uint16_t>(x);
        f.log[x] = static_cast<std::uint16_t>(i);
        x <<= 1;
        if (x >> Bits) x ^= primePolynomial;
    }
    f.log[0] = GaloisField<Bits>::kLogZero;
    return f;
}

// The fields of the mode message and of the four codeword widths, with
// their prime polynomials:
//   GF(16)   x^4 + x + 1                     mode message
//   GF(64)   x^6 + x + 1                     1-2 layers
//   GF(256)  x^8 + x^5 + x^3 + x^2 + 1       3-8 layers
//   GF(1024) x^10 + x^3 + 1                  9-22 layers
//   GF(4096) x^12 + x^6 + x^5 + x^3 + 1      23-32 layers
constexpr auto kField16 = MakeField<4>(0x13);
constexpr auto kField64 = MakeField<6>(0x43);
constexpr auto kField256 = MakeField<8>(0x12D);
constexpr auto kField1024 = MakeField<10>(0x409);
constexpr auto kField4096 = MakeField<12>(0x1069);
static_assert(kField16.exp[4] == 0x3 && kField16.exp[14] == 0x9 && kField64.exp[6] == 0x3 && kField256.exp[8] == 0x2D &&
              kField1024.exp[10] == 0x9 && kField4096.exp[12] == 0x69);
static_assert(kField4096.exp[kField4096.log[0] + kField4096.kOrder - 1] == 0 && kField64.exp[kField64.log[1]] == 1);

// The generators of every degree the 6- and 8-bit codewords take (below
// their largest symbols' 48 and 240 codewords), degree after degree, each
// the one before times (x - a^n): the coefficients of degree n from x^(n-1)
// down to x^0, the leading 1 implied, at n (n - 1) / 2.
template <unsigned Bits, std::size_t Most>
constexpr std::array<std::uint8_t, Most * (Most - 1) / 2> MakeGenerators(const GaloisField<Bits>& f) {
    std::array<std::uint8_t, Most * (Most - 1) / 2> all{};
    std::array<std::uint16_t, Most> g{};  // all coefficients, x^n first
    g[0] = 1;
    for (std::size_t n = 1; n < Most; ++n) {
        const std::uint16_t root = f.exp[n];
        for (std::size_t t = n; t >= 1; --t) {
            g[t] = static_cast<std::uint16_t>(g[t] ^ f.exp[f.log[g[t - 1]] + f.log[root]]);
        }
        for (std::size_t t = 1; t <= n; ++t) all[n * (n - 1) / 2 + t - 1] = static_cast<std::uint8_t>(g[t]);
    }
    return all;
}
constexpr auto kGenerators64 = MakeGenerators<6, 48>(kField64);
constexpr auto kGenerators256 = MakeGenerators<8, 240>(kField256);
// (x - a)(x - a^2) = x^2 + (a + a^2) x + a^3.
static_assert(kGenerators64[0] == 2 && kGenerators64[1] == 6 && kGenerators64[2] == 8 && kGenerators256[1] == 6 &&
              kGenerators256[2] == 8);

// A field as the division reads it, whatever its width.
struct FieldView {
    const std::uint16_t* exp;
    const std::uint16_t* log;
    unsigned bits;
    unsigned primePolynomial;
};
template <unsigned Bits>
constexpr FieldView ViewOf(const GaloisField<Bits>& f, unsigned primePolynomial) {
    return {f.exp.data(), f.log.data(), Bits, primePolynomial};
}

FieldView FieldOfWidth(unsigned width) {
    switch (width) {
        case 6: return ViewOf(kField64, 0x43);
        case 8: return ViewOf(kField256, 0x12D);
        case 10: return ViewOf(kField1024, 0x409);
        default: return ViewOf(kField4096, 0x1069);
    }
}

// The generator (x - a)(x - a^2)...(x - a^n) a factor at a time: its
// coefficients from x^(n-1) down to x^0 in generator[0 .. n-1], the leading 1
// implied. n is below the field's order in every symbol. After k factors
// only the last k + 1 coefficients can be other than 0.
constexpr void MultiplyFactors(const FieldView& f, std::size_t n, std::uint16_t* generator) {
    for (std::size_t i = 0; i < n; ++i) generator[i] = 0;
    generator[n - 1] = 1;
    for (std::size_t k = 1; k <= n; ++k) {
        for (std::size_t j = k < n ? n - k - 1 : 0; j + 1 < n; ++j) {
            generator[j] = static_cast<std::uint16_t>(f.exp[f.log[generator[j]] + k] ^ generator[j + 1]);
        }
        generator[n - 1] = f.exp[f.log[generator[n - 1]] + k];
    }
}

// The check codewords after the data: the remainder of data(x) x^n by the
// generator, by long division in rest (data + n words): each data word's
// multiple of the generator added to the words after it, the generator held
// as logarithms.
constexpr void DivideByLogs(const FieldView& f, std::uint16_t* words, std::size_t data, std::size_t n,
                  std::uint16_t* generator, std::uint16_t* rest) {
    MultiplyFactors(f, n, generator);
    for (std::size_t i = 0; i < n; ++i) generator[i] = f.log[generator[i]];
    for (std::size_t d = 0; d < data; ++d) rest[d] = words[d];
    for (std::size_t i = 0; i < n; ++i) rest[data + i] = 0;
    for (std::size_t d = 0; d < data; ++d) {
        if (rest[d] == 0) continue;
        const std::uint16_t* product = f.exp + f.log[rest[d]];
        std::uint16_t* to = rest + d + 1;
        for (std::size_t i = 0; i < n; ++i) to[i] = static_cast<std::uint16_t>(to[i] ^ product[generator[i]]);
    }
    for (std::size_t i = 0; i < n; ++i) words[data + i] = rest[data + i];
}

// Eight 16-bit lanes at once: SSE2 is part of every x86-64 processor; other
// builds take four lanes in a 64-bit word, kept apart since no lane's value
// reaches its top bits.
#if defined(__SSE2__)
using Lanes = std::uint16_t __attribute__((vector_size(16)));
constexpr Lanes kLaneOnes = {1, 1, 1, 1, 1, 1, 1, 1};
#else
using Lanes = std::uint64_t;
constexpr Lanes kLaneOnes = 0x0001000100010001u;
#endif
constexpr std::size_t kLanes = sizeof(Lanes) / sizeof(std::uint16_t);
static_assert(kAztecLaneSlack >= kLanes && kAztecLaneSlack % kLanes == 0);

inline Lanes LoadLanes(const std::uint16_t* p) {
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
// Table rows start on whole lanes.
inline Lanes LoadRow(const std::uint16_t* p) {
    Lanes v;
    std::memcpy(&v, __builtin_assume_aligned(p, sizeof(Lanes)), sizeof v);
    return v;
}
inline void StoreLanes(std::uint16_t* p, Lanes v) { std::memcpy(p, &v, sizeof v); }

// A polynomial's multiples by every value of each nibble of a factor, in
// tables of stride words a row (zeros past the polynomial): row 16 p + v is
// v x^(4p) times it. Row 1 holds the polynomial when this is called; the
// rows of single bits are each the one before times x, the others the sums
// of their lowest bit's row and the rest's.
void MakeMultiples(const FieldView& f, std::uint16_t* tables, std::size_t stride) {
    const auto reduce = static_cast<std::uint16_t>(f.primePolynomial);
    auto bitRow = [&](unsigned b) { return tables + (16 * (b / 4) + (1u << (b % 4))) * stride; };
    for (unsigned b = 1; b < f.bits; ++b) {
        const std::uint16_t* before = bitRow(b - 1);
        std::uint16_t* row = bitRow(b);
        for (std::size_t i = 0; i < stride; i += kLanes) {
            const Lanes v = LoadRow(before + i);
            StoreLanes(row + i, (v << 1) ^ (((v >> (f.bits - 1)) & kLaneOnes) * reduce));
        }
    }
    for (std::size_t p = 0; 4 * p < f.bits; ++p) {
        std::uint16_t* nibble = tables + 16 * p * stride;
        const unsigned values = f.bits - 4 * p >= 4 ? 16 : 1u << (f.bits - 4 * p);
        for (std::size_t i = 0; i < stride; i += kLanes) StoreLanes(nibble + i, Lanes{});
        for (unsigned v = 3; v < values; ++v) {
            if ((v & (v - 1)) == 0) continue;
            const std::uint16_t* low = nibble + (v & (0u - v)) * stride;
            const std::uint16_t* high = nibble + (v & (v - 1)) * stride;
            for (std::size_t i = 0; i < stride; i += kLanes) {
                StoreLanes(nibble + v * stride + i, LoadRow(low + i) ^ LoadRow(high + i));
            }
        }
    }
}

// Adds factor times the tables' polynomial to the stride words at to.
// Nibbles: the factor's, 2 for 6 and 8 bits, 3 for 10 and 12.
template <std::size_t Nibbles>
inline void AddMultiple(const std::uint16_t* tables, std::size_t stride, unsigned factor, std::uint16_t* to) {
    const std::uint16_t* r0 = tables + (factor & 15) * stride;
    const std::uint16_t* r1 = tables + (16 + ((factor >> 4) & 15)) * stride;
    if constexpr (Nibbles == 2) {
        for (std::size_t i = 0; i < stride; i += kLanes) {
            StoreLanes(to + i, LoadLanes(to + i) ^ LoadRow(r0 + i) ^ LoadRow(r1 + i));
        }
    } else {
        const std::uint16_t* r2 = tables + (32 + (factor >> 8)) * stride;
        for (std::size_t i = 0; i < stride; i += kLanes) {
            StoreLanes(to + i, LoadLanes(to + i) ^ LoadRow(r0 + i) ^ LoadRow(r1 + i) ^ LoadRow(r2 + i));
        }
    }
}

constexpr std::size_t Stride(std::size_t words) { return (words + kLanes - 1) / kLanes * kLanes; }

// The tables' rows for a field's width: 16 for each whole nibble and as
// many as the last part takes.
constexpr std::size_t MultipleRows(unsigned width) {
    return width <= 8 ? 16 + (std::size_t{1} << (width - 4)) : 32 + (std::size_t{1} << (width - 8));
}

// Generators up to this degree are multiplied out a factor at a time.
constexpr std::size_t kFactorByFactor = 16;

// The generator of degree n from the one of degree h = n / 2, A(x): the
// product of the next h factors is B(x) = a^(h h) A(x / a^h), whose
// coefficient of x^(h - t) is A's times a^(h t); A B then takes h + 1
// multiples of B, and an odd n one factor more. In and out hold all
// coefficients, x^degree first, and room for a row of lanes past them.
template <std::size_t Nibbles>
void MakeGenerator(const FieldView& f, std::size_t n, std::uint16_t* out, std::uint16_t* spare,
                   std::uint16_t* tables) {
    if (n <= kFactorByFactor) {
        out[0] = 1;
        MultiplyFactors(f, n, out + 1);
        return;
    }
    const std::size_t h = n / 2;
    MakeGenerator<Nibbles>(f, h, spare, out, tables);
    const std::size_t stride = Stride(h + 1);
    const unsigned order = (1u << f.bits) - 1;
    std::uint16_t* b = tables + stride;
    for (std::size_t t = 0; t <= h; ++t) b[t] = f.exp[f.log[spare[t]] + (h * t) % order];
    for (std::size_t t = h + 1; t < stride; ++t) b[t] = 0;
    MakeMultiples(f, tables, stride);
    for (std::size_t s = 0; s < h + stride; ++s) out[s] = 0;
    for (std::size_t t = 0; t <= h; ++t) AddMultiple<Nibbles>(tables, stride, spare[t], out + t);
    if (n % 2 != 0) {
        const unsigned root = f.log[f.exp[n]];
        out[n] = 0;
        for (std::size_t s = n; s > 0; --s) {
            out[s] = static_cast<std::uint16_t>(out[s] ^ f.exp[f.log[out[s - 1]] + root]);
        }
    }
}

// The same division with the generator's multiples in tables: each data
// word adds one row per nibble of its factor, lanes at a time.
template <std::size_t Nibbles>
void DivideByTables(const FieldView& f, std::uint16_t* words, std::size_t data, std::size_t n, AztecWorkspace& work) {
    std::uint16_t* tables = work.back.data();
    std::uint16_t* generator = work.generator.data();
    std::uint16_t* rest = work.rest.data();
    const std::size_t stride = Stride(n);
    if (f.bits <= 8) {
        const std::uint8_t* kept = (f.bits == 6 ? kGenerators64.data() : kGenerators256.data()) + n * (n - 1) / 2;
        for (std::size_t i = 0; i < n; ++i) tables[stride + i] = kept[i];
    } else {
        MakeGenerator<Nibbles>(f, n, generator, rest, tables);
        for (std::size_t i = 0; i < n; ++i) tables[stride + i] = generator[i + 1];
    }
    for (std::size_t i = n; i < stride; ++i) tables[stride + i] = 0;
    MakeMultiples(f, tables, stride);
    for (std::size_t d = 0; d < data; ++d) rest[d] = words[d];
    for (std::size_t i = 0; i < stride; ++i) rest[data + i] = 0;
    for (std::size_t d = 0; d < data; ++d) {
        if (rest[d] != 0) AddMultiple<Nibbles>(tables, stride, rest[d], rest + d + 1);
    }
    for (std::size_t i = 0; i < n; ++i) words[data + i] = rest[data + i];
}

// The check codewords of a symbol: by tables where they fit in the room
// the search no longer needs, else by logarithms.
void AppendCheckCodewords(unsigned width, std::uint16_t* words, std::size_t data, std::size_t n, AztecWorkspace& work) {
    const FieldView f = FieldOfWidth(width);
    if (MultipleRows(width) * Stride(n) > work.back.size()) {
        DivideByLogs(f, words, data, n, work.generator.data(), work.rest.data());
    } else if (width <= 8) {
        DivideByTables<2>(f, words, data, n, work);
    } else {
        DivideByTables<3>(f, words, data, n, work);
    }
}

// The mode message: its data nibbles (compact: 2 bits of layers less one and
// 6 of data codewords less one; full range: 5 and 11; a rune: its value),
// then 5 (compact) or 6 (full range) check nibbles over GF(16); 28 or 40 bits.
constexpr std::uint64_t ModeMessageOf(bool compact, std::uint32_t value) {
    const std::size_t dataNibbles = compact ? 2 : 4;
    const std::size_t checkNibbles = compact ? 5 : 6;
    std::array<std::uint16_t, 10> nibbles{};
    for (std::size_t i = 0; i < dataNibbles; ++i) nibbles[i] = (value >> (4 * (dataNibbles - 1 - i))) & 0xF;
    std::array<std::uint16_t, 6> generator{};
    std::array<std::uint16_t, 10> rest{};
    DivideByLogs(ViewOf(kField16, 0x13), nibbles.data(), dataNibbles, checkNibbles, generator.data(), rest.data());
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < dataNibbles + checkNibbles; ++i) bits = bits << 4 | nibbles[i];
    return bits;
}

// Every compact symbol's and rune's mode message, by its 8 bits of value.
constexpr std::array<std::uint32_t, 256> kCompactModeMessages = [] {
    std::array<std::uint32_t, 256> messages{};
    for (std::uint32_t v = 0; v < 256; ++v) messages[v] = static_cast<std::uint32_t>(ModeMessageOf(true, v));
    return messages;
}();

std::uint64_t ModeMessage(bool compact, std::uint32_t value) {
    return compact ? kCompactModeMessages[value & 0xFF] : ModeMessageOf(false, value);
}

// Modules a side of a full-range symbol: the core of 15, two for each
// layer, and the grid lines beyond the core, one every 16 modules out from
// the centre on each side.
constexpr std::size_t FullSize(int layers) {
    const std::size_t half = 7 + 2 * static_cast<std::size_t>(layers);  // without the lines beyond the core
    std::size_t lines = 0;
    while ((half + lines) / 16 > lines) ++lines;  // a line only where layers lie beyond it
    return 2 * (half + lines) + 1;
}
// The standard's table of full-range symbol sizes, at its anchors.
static_assert(FullSize(1) == 19 && FullSize(4) == 31 && FullSize(5) == 37 && FullSize(11) == 61 && FullSize(12) == 67 &&
              FullSize(19) == 95 && FullSize(20) == 101 && FullSize(27) == 131 && FullSize(32) == kAztecMaxSize);

constexpr std::size_t LayerBits(bool compact, int layers) {
    const auto l = static_cast<std::size_t>(layers);
    return ((compact ? 88 : 112) + 16 * l) * l;
}
// The kept generators reach the largest symbols of 6- and 8-bit codewords.
static_assert(LayerBits(false, 2) / 6 == 48 && LayerBits(true, 2) / 6 < 48 && LayerBits(false, 8) / 8 == 240 &&
              LayerBits(true, 4) / 8 < 240);
static_assert(LayerBits(true, 1) == 104 && LayerBits(true, 4) == 608 && LayerBits(false, 32) == kAztecMaxLayerBits);

constexpr unsigned CodewordBits(int layers) { return layers <= 2 ? 6 : layers <= 8 ? 8 : layers <= 22 ? 10 : 12; }

// A compact symbol's mode message counts at most 64 data codewords, a full
// range one 2,048.
constexpr std::size_t kCompactMaxData = 64;

constexpr std::size_t MaxDataCodewords(bool compact, int layers, int level) {
    const std::size_t total = LayerBits(compact, layers) / CodewordBits(layers);
    const std::size_t check = (total * static_cast<std::size_t>(level) + 99) / 100 + 3;
    const std::size_t data = total > check ? total - check : 0;
    return compact && data > kCompactMaxData ? kCompactMaxData : data;
}
static_assert(MaxDataCodewords(true, 1, 23) == 10 && MaxDataCodewords(false, 32, 5) == 1577 &&
              MaxDataCodewords(true, 4, 5) == kCompactMaxData);
static_assert(MaxDataCodewords(false, 32, kAztecMinLevel) * 12 == kAztecMaxStreamBits);

bool OptionsInRange(const AztecOptions& o) {
    if (o.level < kAztecMinLevel || o.level > kAztecMaxLevel) return false;
    if (o.form == AztecForm::Any) return o.layers == 0;
    return o.layers <= (o.form == AztecForm::Compact ? kAztecCompactLayers : kAztecFullLayers);
}

// Places the mode message's bits around the core, first bit at the top left,
// clockwise: 7 a side for compact symbols, 10 for full-range ones (skipping
// the grid line at each side's middle).
void PlaceModeMessage(std::uint64_t bits, bool compact, ModuleMatrix& symbol) {
    const std::size_t c = symbol.width / 2;
    const std::size_t perSide = compact ? 7 : 10;
    const std::size_t r = compact ? 5 : 7;
    const std::size_t total = 4 * perSide;
    for (std::size_t i = 0; i < perSide; ++i) {
        const std::size_t offset = compact ? c - 3 + i : c - 5 + i + i / 5;
        auto bit = [&](std::size_t k) { return ((bits >> (total - 1 - k)) & 1) != 0; };
        symbol.Set(offset, c - r, bit(i));
        symbol.Set(c + r, offset, bit(i + perSide));
        symbol.Set(offset, c + r, bit(3 * perSide - 1 - i));
        symbol.Set(c - r, offset, bit(total - 1 - i));
    }
}

// The full-range finder, 13 x 13 modules about the centre, dark at even
// distances from it; the compact one is its middle 9 x 9.
constexpr std::size_t kFinderRadius = 6;
constexpr std::array<std::array<std::uint8_t, 2 * kFinderRadius + 1>, 2 * kFinderRadius + 1> kFinderRows = [] {
    std::array<std::array<std::uint8_t, 2 * kFinderRadius + 1>, 2 * kFinderRadius + 1> rows{};
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows.size(); ++x) {
            const std::size_t dx = x > kFinderRadius ? x - kFinderRadius : kFinderRadius - x;
            const std::size_t dy = y > kFinderRadius ? y - kFinderRadius : kFinderRadius - y;
            rows[y][x] = (dx > dy ? dx : dy) % 2 == 0 ? 1 : 0;
        }
    }
    return rows;
}();
static_assert(kFinderRows[6][6] == 1 && kFinderRows[5][6] == 0 && kFinderRows[0][0] == 1 && kFinderRows[1][3] == 0);

// The reference grid of a full-range symbol (lines every 16 modules out
// from the centre, dark and light in turn, dark at the centre's parity), then
// the finder's rings over the core (radius 4 compact, 6 full range; dark at
// even distances) and the orientation marks around it: three dark modules at
// the top left corner, two at the top right, one at the bottom right.
void PlaceFixedModules(ModuleMatrix& symbol, bool compact) {
    const std::size_t size = symbol.width;
    const std::size_t c = size / 2;
    if (!compact) {
        for (std::size_t line = c % 16; line < size; line += 16) {
            for (std::size_t q = c % 2; q < size; q += 2) {
                symbol.Set(line, q, true);
                symbol.Set(q, line, true);
            }
        }
    }
    const std::size_t r = compact ? 5 : 7;
    const std::size_t reach = r - 1;  // the finder's radius
    for (std::size_t dy = 0; dy <= 2 * reach; ++dy) {
        std::memcpy(symbol.cells.data() + (c - reach + dy) * size + c - reach,
                    kFinderRows[kFinderRadius - reach + dy].data() + kFinderRadius - reach, 2 * reach + 1);
    }
    for (const auto& [x, y] : {std::pair{c - r, c - r},
                               {c - r + 1, c - r},
                               {c - r, c - r + 1},
                               {c + r, c - r},
                               {c + r, c - r + 1},
                               {c + r, c + r - 1}}) {
        symbol.Set(x, y, true);
    }
}

// Each byte's bits one to a byte, the highest first.
constexpr std::array<std::array<std::uint8_t, 8>, 256> kBitBytes = [] {
    std::array<std::array<std::uint8_t, 8>, 256> bytes{};
    for (std::size_t v = 0; v < 256; ++v) {
        for (std::size_t i = 0; i < 8; ++i) bytes[v][i] = static_cast<std::uint8_t>((v >> (7 - i)) & 1);
    }
    return bytes;
}();
static_assert(kBitBytes[0x80][0] == 1 && kBitBytes[0x80][1] == 0 && kBitBytes[0x01][7] == 1);
static_assert(kAztecMaxLayerBits + 16 <= sizeof(AztecWorkspace::back));

// The spiral of the layers, outermost first: each layer two modules deep,
// its four sides in turn (left going down, bottom going right, right going
// up, top going left), each side's modules in pairs across the layer, the
// outer one first. Coordinates count the layers' modules only: in a
// full-range symbol they skip the grid lines.
void PlaceLayers(ModuleMatrix& symbol, bool compact, int layers, const std::uint16_t* words, std::size_t count,
                 unsigned width, std::uint8_t* bits) {
    const auto l = static_cast<std::size_t>(layers);
    const std::size_t base = (compact ? 11 : 14) + 4 * l;
    std::array<std::uint8_t, kAztecMaxSize> at;      // the column (or row) of each layer coordinate
    std::array<std::ptrdiff_t, kAztecMaxSize> row;  // the cell offset of each layer row
    const std::size_t c = symbol.width / 2;
    for (std::size_t q = 0, p = 0; q < base; ++q, ++p) {
        if (!compact && (p > c ? p - c : c - p) % 16 == 0) ++p;
        at[q] = static_cast<std::uint8_t>(p);
        row[q] = static_cast<std::ptrdiff_t>(p * symbol.width);
    }
    // The bits one to a byte, as the layers take them: zeros where the
    // codewords leave part of the layers (fewer than a codeword), then the
    // codewords, first bit highest, eight bits a copy.
    const std::size_t pad = LayerBits(compact, layers) - count * width;
    std::memset(bits, 0, pad);
    std::uint8_t* to = bits + pad;
    for (std::size_t i = 0; i < count; ++i, to += width) {
        const unsigned high = static_cast<unsigned>(words[i]) << (16 - width);  // first bit at bit 15
        std::memcpy(to, kBitBytes[(high >> 8) & 0xFF].data(), 8);
        std::memcpy(to + 8, kBitBytes[high & 0xFF].data(), 8);
    }
    // Each side's pairs across the layer, the outer module first: the inner one a fixed step away.
    std::uint8_t* cells = symbol.cells.data();
    const std::uint8_t* bit = bits;
    auto place = [&](std::ptrdiff_t outer, std::ptrdiff_t inner) {
        cells[outer] = bit[0];
        cells[outer + inner] = bit[1];
        bit += 2;
    };
    for (std::size_t i = 0; i < l; ++i) {
        const std::size_t side = base - 4 * i - 2;
        const std::size_t lo = 2 * i;
        const std::size_t hi = base - 1 - 2 * i;
        const std::ptrdiff_t right = at[lo + 1] - at[lo];
        for (std::size_t j = 0; j < side; ++j) place(row[lo + j] + at[lo], right);
        const std::ptrdiff_t up = row[hi - 1] - row[hi];
        for (std::size_t j = 0; j < side; ++j) place(row[hi] + at[lo + j], up);
        const std::ptrdiff_t left = at[hi - 1] - at[hi];
        for (std::size_t j = 0; j < side; ++j) place(row[hi - j] + at[hi], left);
        const std::ptrdiff_t down = row[lo + 1] - row[lo];
        for (std::size_t j = 0; j < side; ++j) place(row[lo] + at[hi - j], down);
    }
}

}  // namespace

std::size_t AztecSymbolSize(bool compact, int layers) {
    return compact ? 11 + 4 * static_cast<std::size_t>(layers) : FullSize(layers);
}

std::size_t AztecCodewordCount(bool compact, int layers) { return LayerBits(compact, layers) / CodewordBits(layers); }

unsigned AztecCodewordBits(int layers) { return CodewordBits(layers); }

namespace {

// The smallest symbol the options allow for the stream. Where counted is
// false, a symbol that holds the stream however many codewords are stuffed
// (each takes at least width - 1 of its bits) is taken with its data
// codewords left 0, for the caller to count as it cuts them.
AztecSymbolShape ChooseSymbol(const AztecOptions& options, const AztecWorkspace& work, bool counted) {
    AztecSymbolShape shape;
    if (!OptionsInRange(options) || work.streamBits == 0) return shape;
    for (int form = 0; form < 2; ++form) {
        const bool compact = form == 0;
        if ((compact && options.form == AztecForm::Full) || (!compact && options.form == AztecForm::Compact)) continue;
        const int most = compact ? kAztecCompactLayers : kAztecFullLayers;
        for (int layers = 1; layers <= most; ++layers) {
            if (options.layers != 0 && layers != options.layers) continue;
            const unsigned width = CodewordBits(layers);
            const std::size_t room = MaxDataCodewords(compact, layers, options.level);
            if ((work.streamBits + width - 1) / width > room) continue;  // not even without stuffing
            std::size_t data = 0;
            if (counted || (work.streamBits + width - 2) / (width - 1) > room) {
                data = AztecStuffedCodewords(work, width, {});
                if (data > room) continue;
            }
            shape.compact = compact;
            shape.layers = static_cast<std::uint8_t>(layers);
            shape.dataCodewords = static_cast<std::uint16_t>(data);
            shape.codewords = static_cast<std::uint16_t>(AztecCodewordCount(compact, layers));
            return shape;
        }
    }
    return shape;
}

}  // namespace

AztecSymbolShape AztecChooseSymbol(const AztecOptions& options, const AztecWorkspace& work) {
    return ChooseSymbol(options, work, true);
}

bool EncodeAztec(std::span<const std::uint8_t> data, const AztecOptions& options, AztecWorkspace& work,
                 ModuleMatrix& symbol, AztecSymbolShape& shape) {
    symbol.width = symbol.height = 0;
    shape = AztecSymbolShape{};
    if (!OptionsInRange(options) || data.empty()) return false;
    if (AztecBitStream(data, options.gs1, work) == kAztecTooLong) return false;
    shape = ChooseSymbol(options, work, false);
    if (shape.layers == 0) return false;
    const unsigned width = CodewordBits(shape.layers);
    // Closed within the last codeword: their count is the stream's as it was.
    shape.dataCodewords = static_cast<std::uint16_t>(AztecClosedCodewords(work, width, work.codewords));
    AppendCheckCodewords(width, work.codewords.data(), shape.dataCodewords, shape.codewords - shape.dataCodewords,
                         work);
    const std::size_t size = AztecSymbolSize(shape.compact, shape.layers);
    if (!symbol.Reset(size, size)) return false;
    PlaceFixedModules(symbol, shape.compact);
    const std::uint32_t counts = shape.compact
                                     ? static_cast<std::uint32_t>((shape.layers - 1) << 6 | (shape.dataCodewords - 1))
                                     : static_cast<std::uint32_t>((shape.layers - 1) << 11 | (shape.dataCodewords - 1));
    PlaceModeMessage(ModeMessage(shape.compact, counts), shape.compact, symbol);
    // The search's back words are no longer needed: the layers' bits, one a byte, take their room.
    PlaceLayers(symbol, shape.compact, shape.layers, work.codewords.data(), shape.codewords, width,
                reinterpret_cast<std::uint8_t*>(work.back.data()));
    return true;
}

bool EncodeAztec(std::span<const std::uint8_t> data, const AztecOptions& options, AztecWorkspace& work,
                 ModuleMatrix& symbol) {
    AztecSymbolShape shape;
    return EncodeAztec(data, options, work, symbol, shape);
}

bool EncodeAztecRune(int value, ModuleMatrix& symbol) {
    symbol.width = symbol.height = 0;
    if (value < 0 || value > 255 || !symbol.Reset(11, 11)) return false;
    PlaceFixedModules(symbol, true);
    // A rune's mode message is told from a symbol's by every other bit inverted, the first among them.
    constexpr std::uint64_t kRuneMask = 0xAAAAAAA;
    PlaceModeMessage(ModeMessage(true, static_cast<std::uint32_t>(value)) ^ kRuneMask, true, symbol);
    return true;
}

int AztecRuneValue(std::span<const std::uint8_t> text) {
    if (text.empty() || text.size() > 3) return -1;
    int value = 0;
    for (const std::uint8_t c : text) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value <= 255 ? value : -1;
}
