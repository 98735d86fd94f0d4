// MaxiCode: the cheapest path through code sets A to E, the primary message
// of the structured carrier modes, the Reed-Solomon codewords over GF(64),
// and the placement of the 144 codewords around the finder.
#include "maxicode/maxicode.h"

#include "maxicode/maxicode_map.h"

namespace {

// The code sets A to E, value by value: a byte, or one of the non-data
// characters below. FS, GS and RS stand at 28 to 30 in sets A to D, the
// numeric shift at 31 in every set.
constexpr std::uint16_t kEci = 0x100;
constexpr std::uint16_t kNs = 0x101;     // numeric shift: nine digits in the next five codewords
constexpr std::uint16_t kPad = 0x102;
constexpr std::uint16_t kShift = 0x103;  // a shift, latch, lock or the 2 and 3 shifts of set B
constexpr std::uint16_t S = kShift;
constexpr std::uint16_t P = kPad;
// clang-format off
constexpr std::uint16_t kCodeSets[5][64] = {
    {  // A
        '\r', 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O',
        'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', kEci, 0x1C, 0x1D, 0x1E, kNs,
        ' ', P, '"', '#', '$', '%', '&', '\'', '(', ')', '*', '+', ',', '-', '.', '/',
        '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', ':', S, S, S, S, S,
    },
    {  // B
        '`', 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o',
        'p', 'q', 'r', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z', kEci, 0x1C, 0x1D, 0x1E, kNs,
        '{', P, '}', '~', 0x7F, ';', '<', '=', '>', '?', '[', '\\', ']', '^', '_', ' ',
        ',', '.', '/', ':', '@', '!', '|', P, S, S, P, S, S, S, S, S,
    },
    {  // C
        0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF,
        0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, kEci, 0x1C, 0x1D, 0x1E, kNs,
        0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xAA, 0xAC, 0xB1, 0xB2, 0xB3, 0xB5, 0xB9, 0xBA, 0xBC, 0xBD, 0xBE,
        0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, S, ' ', S, S, S, S,
    },
    {  // D
        0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF,
        0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, kEci, 0x1C, 0x1D, 0x1E, kNs,
        0xFB, 0xFC, 0xFD, 0xFE, 0xFF, 0xA1, 0xA8, 0xAB, 0xAF, 0xB0, 0xB4, 0xB7, 0xB8, 0xBB, 0xBF, 0x8A,
        0x8B, 0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x91, 0x92, 0x93, 0x94, S, ' ', S, S, S, S,
    },
    {  // E
        0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F,
        0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, kEci, P, P, 0x1B, kNs,
        0x1C, 0x1D, 0x1E, 0x1F, 0x9F, 0xA0, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA9, 0xAD, 0xAE, 0xB6,
        0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0x9B, 0x9C, 0x9D, 0x9E, S, ' ', S, S, S, S,
    },
};
// clang-format on
static_assert(kCodeSets[0][26] == 'Z' && kCodeSets[0][48] == '0' && kCodeSets[1][47] == ' ' &&
              kCodeSets[2][47] == 0xBE && kCodeSets[3][47] == 0x8A && kCodeSets[4][47] == 0xB6);

enum Set : std::uint8_t { kA, kB, kC, kD, kE, kSets };

constexpr std::uint8_t kAbsent = 0xFF;

// Each byte's value in each set, kAbsent where the set lacks it.
struct ByteValues {
    std::uint8_t in[kSets][256];
};
constexpr ByteValues MakeByteValues() {
    ByteValues v{};
    for (auto& set : v.in) {
        for (std::uint8_t& x : set) x = kAbsent;
    }
    for (std::size_t s = 0; s < kSets; ++s) {
        for (std::size_t value = 0; value < 64; ++value) {
            const std::uint16_t c = kCodeSets[s][value];
            if (c < 0x100 && v.in[s][c] == kAbsent) v.in[s][c] = static_cast<std::uint8_t>(value);
        }
    }
    return v;
}
constexpr ByteValues kByteValues = MakeByteValues();
// Every byte is in some set; the space in all of them.
static_assert([] {
    for (std::size_t c = 0; c < 256; ++c) {
        bool found = false;
        for (std::size_t s = 0; s < kSets; ++s) found = found || kByteValues.in[s][c] != kAbsent;
        if (!found) return false;
    }
    return true;
}());
static_assert(kByteValues.in[kA][' '] == 32 && kByteValues.in[kB][' '] == 47 && kByteValues.in[kE][' '] == 59 &&
              kByteValues.in[kD][0xFF] == 36 && kByteValues.in[kE][0x1C] == 32 && kByteValues.in[kA][0x1D] == 29);

// The switching codewords, written in the set being left. A shift takes one
// character of the other set; a lock into C, D or E is that set's shift
// followed by its own lock value, which is the same number (60, 61, 62).
constexpr std::uint8_t kShiftTo[kSets][kSets] = {
    // to A     B        C   D   E
    {kAbsent, 59, 60, 61, 62},       // from A
    {59, kAbsent, 60, 61, 62},       // from B
    {kAbsent, kAbsent, kAbsent, 61, 62},
    {kAbsent, kAbsent, 60, kAbsent, 62},
    {kAbsent, kAbsent, 60, 61, kAbsent},
};
constexpr std::uint8_t kLatchTo[kSets][2] = {{kAbsent, 63}, {63, kAbsent}, {58, 63}, {58, 63}, {58, 63}};
constexpr std::uint8_t kTwoShiftA = 56;
constexpr std::uint8_t kThreeShiftA = 57;
constexpr std::uint8_t kNumericShift = 31;
constexpr std::uint8_t kPadValue = 33;  // in sets A and B
constexpr std::uint8_t kLatchA = 58;    // from C, D and E

constexpr bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// The steps of the cheapest path, each from one set to one after it.
enum class Step : std::uint8_t { Numeric, Same, Shift, Latch, Lock, TwoShiftA, ThreeShiftA };

constexpr std::uint16_t kUnreachable = 0xFFFF;

struct PathTable {
    // cost[i][s]: the fewest codewords that write data[i..] from set s.
    std::uint16_t cost[kMaxiCodeMaxDataLength + 1][kSets];
};

bool NineDigitsAt(std::span<const std::uint8_t> data, std::size_t i) {
    if (i + 9 > data.size()) return false;
    for (std::size_t k = i; k < i + 9; ++k) {
        if (!IsDigit(data[k])) return false;
    }
    return true;
}

bool InA(std::span<const std::uint8_t> data, std::size_t from, std::size_t count) {
    if (from + count > data.size()) return false;
    for (std::size_t k = from; k < from + count; ++k) {
        if (kByteValues.in[kA][data[k]] == kAbsent) return false;
    }
    return true;
}

// Calls take(step, codewords, next position, next set, target set) for every
// step that data allows at position i in set s.
template <typename Take>
void ForEachStep(std::span<const std::uint8_t> data, std::size_t i, std::size_t s, Take take) {
    if (NineDigitsAt(data, i)) take(Step::Numeric, 6, i + 9, s, s);
    const std::uint8_t c = data[i];
    if (kByteValues.in[s][c] != kAbsent) take(Step::Same, 1, i + 1, s, s);
    if (s == kB) {
        if (InA(data, i, 2)) take(Step::TwoShiftA, 3, i + 2, s, kA);
        if (InA(data, i, 3)) take(Step::ThreeShiftA, 4, i + 3, s, kA);
    }
    for (std::size_t t = 0; t < kSets; ++t) {
        if (t == s || kByteValues.in[t][c] == kAbsent) continue;
        if (kShiftTo[s][t] != kAbsent) take(Step::Shift, 2, i + 1, s, t);
        if (t < kC && kLatchTo[s][t] != kAbsent) take(Step::Latch, 2, i + 1, t, t);
        if (t >= kC) take(Step::Lock, 3, i + 1, t, t);
    }
}

void FillPathTable(std::span<const std::uint8_t> data, PathTable& table) {
    const std::size_t n = data.size();
    for (std::size_t s = 0; s < kSets; ++s) table.cost[n][s] = 0;
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t s = 0; s < kSets; ++s) {
            std::uint16_t best = kUnreachable;
            ForEachStep(data, i, s, [&](Step, unsigned cost, std::size_t next, std::size_t nextSet, std::size_t) {
                const unsigned total = cost + table.cost[next][nextSet];
                if (total < best) best = static_cast<std::uint16_t>(total);
            });
            table.cost[i][s] = best;
        }
    }
}

// The five codewords of nine digits: their value in 30 bits, the most
// significant first.
void PutNumeric(std::span<const std::uint8_t> digits, std::uint8_t* out) {
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < 9; ++k) value = value * 10 + static_cast<std::uint32_t>(digits[k] - '0');
    for (std::size_t k = 0; k < 5; ++k) out[k] = static_cast<std::uint8_t>(value >> (24 - 6 * k) & 63);
}

// Writes the steps of the cheapest path. Ties go to the first step found, so
// a numeric shift is taken as early as it can be.
std::size_t WritePath(std::span<const std::uint8_t> data, const PathTable& table, std::uint8_t* out,
                      std::size_t& finalSet) {
    std::size_t i = 0;
    std::size_t s = kA;
    std::size_t length = 0;
    while (i < data.size()) {
        bool done = false;
        ForEachStep(data, i, s,
                    [&](Step step, unsigned cost, std::size_t next, std::size_t nextSet, std::size_t target) {
                        if (done || cost + table.cost[next][nextSet] != table.cost[i][s]) return;
                        done = true;
                        const std::uint8_t c = data[i];
                        switch (step) {
                            case Step::Numeric:
                                out[length++] = kNumericShift;
                                PutNumeric(data.subspan(i, 9), out + length);
                                length += 5;
                                break;
                            case Step::Same: out[length++] = kByteValues.in[s][c]; break;
                            case Step::Shift:
                                out[length++] = kShiftTo[s][target];
                                out[length++] = kByteValues.in[target][c];
                                break;
                            case Step::Latch:
                                out[length++] = kLatchTo[s][target];
                                out[length++] = kByteValues.in[target][c];
                                break;
                            case Step::Lock:
                                out[length++] = kShiftTo[s][target];
                                out[length++] = kShiftTo[s][target];
                                out[length++] = kByteValues.in[target][c];
                                break;
                            case Step::TwoShiftA:
                            case Step::ThreeShiftA: {
                                const std::size_t count = step == Step::TwoShiftA ? 2 : 3;
                                out[length++] = count == 2 ? kTwoShiftA : kThreeShiftA;
                                for (std::size_t k = 0; k < count; ++k) out[length++] = kByteValues.in[kA][data[i + k]];
                                break;
                            }
                        }
                        i = next;
                        s = nextSet;
                    });
    }
    finalSet = s;
    return length;
}

// The codewords of data from set A, 0 when more than out.size(); the set
// the path ends in goes to finalSet.
std::size_t SetCodewords(std::span<const std::uint8_t> data, std::span<std::uint8_t> out, std::size_t& finalSet) {
    finalSet = kA;
    if (data.empty() || data.size() > kMaxiCodeMaxDataLength) return 0;
    PathTable table;
    FillPathTable(data, table);
    if (table.cost[0][kA] > out.size()) return 0;
    return WritePath(data, table, out.data(), finalSet);
}

// Pads out[length..] to its end with the pad character; C and D have none,
// so a path ending there latches back to A first (out has room for it
// whenever it has room for any padding). E's pads are 28 and 29, but the
// latch costs no more and every reader takes it.
void Pad(std::span<std::uint8_t> out, std::size_t length, std::size_t finalSet) {
    if (length < out.size() && finalSet >= kC) out[length++] = kLatchA;
    for (; length < out.size(); ++length) out[length] = kPadValue;
}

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
    if (!gs || !ThreeDigits(NextField(data, at, gs), m.country) || !gs) return false;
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
            postal = postal << 6 | kByteValues.in[kA][c];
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

// The remainder of data(x) x^n by the generator, the highest term first;
// data is read every step codewords from first.
void CheckCodewords(const Generator& g, const std::uint8_t* first, std::size_t count, std::size_t step,
                    std::uint8_t* check) {
    std::uint8_t rest[kMaxCheck + 1] = {};
    const std::size_t n = g.degree;
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint8_t factor = first[k * step] ^ rest[0];
        for (std::size_t j = 0; j < n; ++j) rest[j] = rest[j + 1] ^ Multiply(factor, g.coefficient[j]);
    }
    for (std::size_t j = 0; j < n; ++j) check[j] = rest[j];
}

}  // namespace

std::size_t MaxiCodeSetCodewords(std::span<const std::uint8_t> data, std::span<std::uint8_t> out) {
    std::size_t finalSet = kA;
    return SetCodewords(data, out, finalSet);
}

MaxiCodeMode MaxiCodeDataCodewords(std::span<const std::uint8_t> data, const MaxiCodeOptions& options,
                                   std::array<std::uint8_t, kMaxiCodeCodewords>& codewords) {
    codewords.fill(0);
    if (data.empty() || data.size() > kMaxiCodeMaxDataLength) return MaxiCodeMode::Automatic;
    CarrierMessage m;
    const MaxiCodeMode mode = ChooseMode(data, options.mode, m);
    if (mode == MaxiCodeMode::Automatic) return mode;
    const std::span<std::uint8_t> all(codewords);
    std::size_t finalSet = kA;
    if (mode == MaxiCodeMode::Mode2 || mode == MaxiCodeMode::Mode3) {
        // The secondary message: the header, then the fields after the class of service.
        std::uint8_t secondary[kHeaderLength + kMaxiCodeMaxDataLength];
        std::size_t n = 0;
        for (std::size_t k = 0; k < kHeaderLength; ++k) secondary[n++] = data[k];
        for (const std::uint8_t c : m.rest) secondary[n++] = c;
        const std::span<std::uint8_t> out = all.subspan(kMaxiCodeSecondaryStart, kMaxiCodeSecondaryData);
        const std::size_t length = SetCodewords(std::span<const std::uint8_t>(secondary, n), out, finalSet);
        if (length == 0) return MaxiCodeMode::Automatic;
        Pad(out, length, finalSet);
        PutCarrierPrimary(mode, m, codewords.data());
        return mode;
    }
    // Modes 4 to 6: the mode, then one stream of data over the primary
    // message's nine codewords and the secondary's.
    const std::size_t secondary = mode == MaxiCodeMode::Mode5 ? kMaxiCodeEnhancedSecondaryData : kMaxiCodeSecondaryData;
    std::uint8_t stream[kMaxiCodePrimaryData - 1 + kMaxiCodeSecondaryData];
    const std::span<std::uint8_t> out(stream, kMaxiCodePrimaryData - 1 + secondary);
    const std::size_t length = SetCodewords(data, out, finalSet);
    if (length == 0) return MaxiCodeMode::Automatic;
    Pad(out, length, finalSet);
    codewords[0] = mode == MaxiCodeMode::Mode4 ? 4 : mode == MaxiCodeMode::Mode5 ? 5 : 6;
    for (std::size_t k = 0; k < out.size(); ++k) {
        codewords[k < kMaxiCodePrimaryData - 1 ? k + 1 : k - (kMaxiCodePrimaryData - 1) + kMaxiCodeSecondaryStart] =
            out[k];
    }
    return mode;
}

// The secondary message's check codewords interleave: those of its even
// data codewords (counting from 0) first, then those of its odd ones.
void AddMaxiCodeCheckCodewords(MaxiCodeMode mode, std::array<std::uint8_t, kMaxiCodeCodewords>& codewords) {
    CheckCodewords(kPrimaryGenerator, codewords.data(), kMaxiCodePrimaryData, 1, codewords.data() + 10);
    const bool enhanced = mode == MaxiCodeMode::Mode5;
    const std::size_t data = enhanced ? kMaxiCodeEnhancedSecondaryData : kMaxiCodeSecondaryData;
    const Generator& g = enhanced ? kEnhancedGenerator : kStandardGenerator;
    const std::uint8_t* secondary = codewords.data() + kMaxiCodeSecondaryStart;
    std::uint8_t even[kMaxCheck];
    std::uint8_t odd[kMaxCheck];
    CheckCodewords(g, secondary, data / 2, 2, even);
    CheckCodewords(g, secondary + 1, data / 2, 2, odd);
    std::uint8_t* check = codewords.data() + kMaxiCodeSecondaryStart + data;
    for (std::size_t j = 0; j < g.degree; ++j) {
        check[2 * j] = even[j];
        check[2 * j + 1] = odd[j];
    }
}

void PlaceMaxiCodeModules(const std::array<std::uint8_t, kMaxiCodeCodewords>& codewords, ModuleMatrix& symbol) {
    symbol.Reset(kMaxiCodeColumns, kMaxiCodeRows);
    for (std::size_t i = 0; i < maxicode_map::kMap.size(); ++i) {
        const std::int16_t bit = maxicode_map::kMap[i];
        bool dark = bit == maxicode_map::kDark;
        if (bit >= 0) {
            const auto b = static_cast<std::size_t>(bit);
            dark = (codewords[b / 6] >> (5 - b % 6) & 1) != 0;
        }
        symbol.cells[i] = dark ? 1 : 0;
    }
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
