// Aztec Code's symbols: the size that holds the stream, the Reed-Solomon check
// codewords over the field of its codeword width, the finder, orientation
// marks, mode message, reference grid and the layers' spiral of data.
#include <array>

#include "aztec/aztec.h"

namespace {

// A Galois field GF(2^Bits) as powers of its primitive element and their logarithms.
template <unsigned Bits>
struct GaloisField {
    static constexpr unsigned kOrder = (1u << Bits) - 1;  // non-zero elements
    std::array<std::uint16_t, kOrder + 1> exp{};          // exp[kOrder] = exp[0] = 1
    std::array<std::uint16_t, kOrder + 1> log{};          // log[0] is never read
};

template <unsigned Bits>
constexpr GaloisField<Bits> MakeField(unsigned primePolynomial) {
    GaloisField<Bits> f;
    unsigned x = 1;
    for (unsigned i = 0; i < GaloisField<Bits>::kOrder; ++i) {
        f.exp[i] = static_cast<std::uint16_t>(x);
        f.log[x] = static_cast<std::uint16_t>(i);
        x <<= 1;
        if (x >> Bits) x ^= primePolynomial;
    }
    f.exp[GaloisField<Bits>::kOrder] = 1;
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

// A field as the division reads it, whatever its width.
struct FieldView {
    const std::uint16_t* exp;
    const std::uint16_t* log;
    unsigned order;
};
template <unsigned Bits>
constexpr FieldView ViewOf(const GaloisField<Bits>& f) {
    return {f.exp.data(), f.log.data(), GaloisField<Bits>::kOrder};
}

FieldView FieldOfWidth(unsigned width) {
    switch (width) {
        case 6: return ViewOf(kField64);
        case 8: return ViewOf(kField256);
        case 10: return ViewOf(kField1024);
        default: return ViewOf(kField4096);
    }
}

std::uint16_t Multiply(const FieldView& f, unsigned a, unsigned b) {
    if (a == 0 || b == 0) return 0;
    return f.exp[(f.log[a] + f.log[b]) % f.order];
}

// The generator (x - a)(x - a^2)...(x - a^n): its coefficients from x^(n-1)
// down to x^0 in generator[0 .. n-1], the leading 1 implied.
void MakeGenerator(const FieldView& f, std::size_t n, std::uint16_t* generator) {
    for (std::size_t i = 0; i < n; ++i) generator[i] = 0;
    generator[n - 1] = 1;
    for (std::size_t k = 1; k <= n; ++k) {
        const std::uint16_t root = f.exp[k % f.order];
        for (std::size_t j = 0; j < n; ++j) {
            generator[j] = Multiply(f, generator[j], root);
            if (j + 1 < n) generator[j] ^= generator[j + 1];
        }
    }
}

// The check codewords after the data: the remainder of data(x) x^n by the generator.
void AppendCheckCodewords(const FieldView& f, std::uint16_t* words, std::size_t data, std::size_t n,
                          std::uint16_t* generator) {
    MakeGenerator(f, n, generator);
    std::uint16_t* rest = words + data;
    for (std::size_t i = 0; i < n; ++i) rest[i] = 0;
    // The generator as logarithms, so that each step is an addition and a lookup.
    for (std::size_t i = 0; i < n; ++i) generator[i] = generator[i] == 0 ? 0xFFFF : f.log[generator[i]];
    for (std::size_t d = 0; d < data; ++d) {
        const unsigned factor = words[d] ^ rest[0];
        for (std::size_t i = 0; i + 1 < n; ++i) rest[i] = rest[i + 1];
        rest[n - 1] = 0;
        if (factor == 0) continue;
        const unsigned logFactor = f.log[factor];
        for (std::size_t i = 0; i < n; ++i) {
            if (generator[i] != 0xFFFF) rest[i] ^= f.exp[(logFactor + generator[i]) % f.order];
        }
    }
}

// The mode message: its data nibbles (compact: 2 bits of layers less one and
// 6 of data codewords less one; full range: 5 and 11; a rune: its value),
// then 5 (compact) or 6 (full range) check nibbles over GF(16); 28 or 40 bits.
std::uint64_t ModeMessage(bool compact, std::uint32_t value) {
    const std::size_t dataNibbles = compact ? 2 : 4;
    const std::size_t checkNibbles = compact ? 5 : 6;
    std::array<std::uint16_t, 10> nibbles{};
    for (std::size_t i = 0; i < dataNibbles; ++i) nibbles[i] = (value >> (4 * (dataNibbles - 1 - i))) & 0xF;
    std::array<std::uint16_t, 6> generator{};
    AppendCheckCodewords(ViewOf(kField16), nibbles.data(), dataNibbles, checkNibbles, generator.data());
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < dataNibbles + checkNibbles; ++i) bits = bits << 4 | nibbles[i];
    return bits;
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

// The module of the finder, the orientation marks and the reference grid at
// (x, y) of a symbol of size modules, with its core of radius (compact 5,
// full range 7); -1 where data or the mode message goes.
int FixedModule(std::size_t x, std::size_t y, std::size_t size, std::size_t radius, bool grid) {
    const std::size_t c = size / 2;
    const std::size_t dx = x > c ? x - c : c - x;
    const std::size_t dy = y > c ? y - c : c - y;
    const std::size_t d = dx > dy ? dx : dy;
    if (d < radius) return d % 2 == 0 ? 1 : 0;
    if (d == radius) {
        // Three dark modules at the top left corner, two at the top right, one at the bottom right.
        const std::size_t r = radius;
        if ((x == c - r && y == c - r) || (x == c - r + 1 && y == c - r) || (x == c - r && y == c - r + 1)) return 1;
        if ((x == c + r && y == c - r) || (x == c + r && y == c - r + 1) || (x == c + r && y == c + r - 1)) return 1;
        if (dx == r && dy == r) return 0;
        if (dx == r ? dy == r - 1 : dx == r - 1) return 0;
        if (grid && (dx == 0 || dy == 0)) return 0;
        return -1;
    }
    if (grid && (dx % 16 == 0 || dy % 16 == 0)) return (dx % 16 == 0 ? dy : dx) % 2 == 0 ? 1 : 0;
    return -1;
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

void PlaceFixedModules(ModuleMatrix& symbol, bool compact) {
    const std::size_t size = symbol.width;
    for (std::size_t y = 0; y < size; ++y) {
        for (std::size_t x = 0; x < size; ++x) {
            if (FixedModule(x, y, size, compact ? 5 : 7, !compact) == 1) symbol.Set(x, y, true);
        }
    }
}

// The spiral of the layers, outermost first: each layer two modules deep,
// its four sides in turn (left going down, bottom going right, right going
// up, top going left), each side's modules in pairs across the layer, the
// outer one first. Coordinates count the layers' modules only: in a
// full-range symbol they skip the grid lines.
struct LayerMap {
    std::size_t size;
    std::size_t base;  // modules a side without the grid lines
    bool compact;
    std::size_t Physical(std::size_t q) const {
        if (compact) return q;
        const std::size_t half = base / 2;
        const std::size_t c = size / 2;
        if (q >= half) {
            const std::size_t i = q - half;
            return c + 1 + i + i / 15;
        }
        const std::size_t i = half - 1 - q;
        return c - 1 - i - i / 15;
    }
};

void PlaceLayers(ModuleMatrix& symbol, bool compact, int layers, const std::uint16_t* words, std::size_t count,
                 unsigned width) {
    const auto l = static_cast<std::size_t>(layers);
    const LayerMap map{symbol.width, (compact ? 11 : 14) + 4 * l, compact};
    const std::size_t pad = LayerBits(compact, layers) - count * width;  // zeros before the first codeword
    std::size_t t = 0;                                                   // the bit placed next
    auto next = [&]() {
        const std::size_t k = t++;
        if (k < pad) return false;
        const std::size_t b = k - pad;
        return ((words[b / width] >> (width - 1 - b % width)) & 1) != 0;
    };
    const std::size_t last = map.base - 1;
    for (std::size_t i = 0; i < l; ++i) {
        const std::size_t side = (l - i) * 4 + (compact ? 9 : 12);
        const std::size_t lo = 2 * i;
        const std::size_t hi = last - 2 * i;
        for (std::size_t s = 0; s < 4; ++s) {
            for (std::size_t j = 0; j < side; ++j) {
                for (std::size_t k = 0; k < 2; ++k) {
                    std::size_t x = 0;
                    std::size_t y = 0;
                    switch (s) {
                        case 0: x = lo + k, y = lo + j; break;
                        case 1: x = lo + j, y = hi - k; break;
                        case 2: x = hi - k, y = hi - j; break;
                        default: x = hi - j, y = lo + k; break;
                    }
                    symbol.Set(map.Physical(x), map.Physical(y), next());
                }
            }
        }
    }
}

}  // namespace

std::size_t AztecSymbolSize(bool compact, int layers) {
    return compact ? 11 + 4 * static_cast<std::size_t>(layers) : FullSize(layers);
}

std::size_t AztecCodewordCount(bool compact, int layers) { return LayerBits(compact, layers) / CodewordBits(layers); }

unsigned AztecCodewordBits(int layers) { return CodewordBits(layers); }

AztecSymbolShape AztecChooseSymbol(const AztecOptions& options, const AztecWorkspace& work) {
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
            const std::size_t data = AztecStuffedCodewords(work, width, {});
            if (data > room) continue;
            shape.compact = compact;
            shape.layers = static_cast<std::uint8_t>(layers);
            shape.dataCodewords = static_cast<std::uint16_t>(data);
            shape.codewords = static_cast<std::uint16_t>(AztecCodewordCount(compact, layers));
            return shape;
        }
    }
    return shape;
}

bool EncodeAztec(std::span<const std::uint8_t> data, const AztecOptions& options, AztecWorkspace& work,
                 ModuleMatrix& symbol, AztecSymbolShape& shape) {
    symbol.width = symbol.height = 0;
    shape = AztecSymbolShape{};
    if (!OptionsInRange(options) || data.empty()) return false;
    if (AztecBitStream(data, options.gs1, work) == kAztecTooLong) return false;
    shape = AztecChooseSymbol(options, work);
    if (shape.layers == 0) return false;
    const unsigned width = CodewordBits(shape.layers);
    AztecCloseStream(work, width);  // within the last codeword: their count stays
    AztecStuffedCodewords(work, width, work.codewords);
    AppendCheckCodewords(FieldOfWidth(width), work.codewords.data(), shape.dataCodewords,
                         shape.codewords - shape.dataCodewords, work.generator.data());
    const std::size_t size = AztecSymbolSize(shape.compact, shape.layers);
    if (!symbol.Reset(size, size)) return false;
    PlaceFixedModules(symbol, shape.compact);
    const std::uint32_t counts = shape.compact
                                     ? static_cast<std::uint32_t>((shape.layers - 1) << 6 | (shape.dataCodewords - 1))
                                     : static_cast<std::uint32_t>((shape.layers - 1) << 11 | (shape.dataCodewords - 1));
    PlaceModeMessage(ModeMessage(shape.compact, counts), shape.compact, symbol);
    PlaceLayers(symbol, shape.compact, shape.layers, work.codewords.data(), shape.codewords, width);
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
