// GS1 DataBar Expanded's bit stream: a linkage bit, the encodation method,
// compressed fields, then general-purpose data in numeric, alphanumeric and
// ISO/IEC 646 modes, chosen by a shortest-path search over the positions.
#include "databar/databar_expanded_bits.h"

#include <cstring>

#include "gs1/gs1_elements.h"

namespace {

// The data characters' subsets: each value's odd and even elements, with
// the modules, widest element and combination counts of each.
struct CharGroup {
    std::uint16_t first;  // the subset's lowest value
    std::uint8_t oddModules;
    std::uint8_t evenModules;
    std::uint8_t oddWidest;
    std::uint8_t evenWidest;
    std::uint16_t oddCombinations;
    std::uint16_t evenCombinations;
};
constexpr std::array<CharGroup, 5> kCharGroups = {{
    {0, 12, 5, 7, 2, 87, 4},
    {348, 10, 7, 5, 4, 52, 20},
    {1388, 8, 9, 4, 5, 30, 52},
    {2948, 6, 11, 3, 6, 10, 104},
    {3988, 4, 13, 1, 8, 1, 204},
}};
constexpr std::uint16_t kCharValues = 4192;
static_assert(kCharGroups[1].first == 87 * 4 && kCharGroups[4].first + kCharGroups[4].evenCombinations == kCharValues);

// The ways to split modules into four elements none wider than widest, in
// the standard's order (lexicographic, first element most significant);
// without noNarrow only those with an element of width 1. A subset takes
// the first of them, as many as its combination count.
struct WidthList {
    std::array<std::array<std::uint8_t, 4>, 204> widths{};
    std::size_t count = 0;
};
constexpr WidthList ListWidths(int modules, int widest, bool noNarrow) {
    WidthList list;
    for (int a = 1; a <= widest; ++a) {
        for (int b = 1; b <= widest; ++b) {
            for (int c = 1; c <= widest; ++c) {
                const int d = modules - a - b - c;
                if (d < 1 || d > widest) continue;
                if (!noNarrow && a != 1 && b != 1 && c != 1 && d != 1) continue;
                list.widths[list.count++] = {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b),
                                             static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(d)};
            }
        }
    }
    return list;
}

// The eight widths of every character value, 4 bits each, element 1 in the
// low bits: odd elements from the odd subset, even from the even.
constexpr auto kCharWidths = [] {
    std::array<std::uint32_t, kCharValues> t{};
    for (const CharGroup& g : kCharGroups) {
        const WidthList odd = ListWidths(g.oddModules, g.oddWidest, false);
        const WidthList even = ListWidths(g.evenModules, g.evenWidest, true);
        for (std::size_t o = 0; o < g.oddCombinations && o < odd.count; ++o) {
            for (std::size_t e = 0; e < g.evenCombinations && e < even.count; ++e) {
                std::uint32_t packed = 0;
                for (std::size_t i = 0; i < 4; ++i) {
                    packed |= std::uint32_t{odd.widths[o][i]} << (8 * i);
                    packed |= std::uint32_t{even.widths[e][i]} << (8 * i + 4);
                }
                t[g.first + o * g.evenCombinations + e] = packed;
            }
        }
    }
    return t;
}();
static_assert([] {
    for (const CharGroup& g : kCharGroups) {
        if (ListWidths(g.oddModules, g.oddWidest, false).count < g.oddCombinations ||
            ListWidths(g.evenModules, g.evenWidest, true).count < g.evenCombinations) {
            return false;
        }
    }
    return true;
}());
// Value 0: odd 1 1 3 7, even 1 1 1 2; value 4191: odd 1 1 1 1, even 8 3 1 1.
static_assert(kCharWidths[0] == 0x27131111 && kCharWidths[4191] == 0x11113181);

// The 17 modules of every character value, its first element dark and the
// first module at bit 0: read from the outer element in (bits 0..16), and
// from the element beside its finder pattern out (bits 32..48).
constexpr auto kCharModules = [] {
    std::array<std::uint64_t, kCharValues> t{};
    for (std::size_t v = 0; v < kCharValues; ++v) {
        std::uint32_t outward = 0;
        std::uint32_t inward = 0;
        std::size_t x = 0;
        for (std::size_t j = 0; j < 8; ++j) {
            const std::uint32_t w = kCharWidths[v] >> (4 * j) & 0xF;
            if (j % 2 == 0) outward |= ((1u << w) - 1) << x;  // odd elements, counted from 1, are dark
            x += w;
        }
        for (std::size_t b = 0; b < 17; ++b) inward |= (outward >> b & 1u) << (16 - b);
        // Read from the inside the last element, a light one, comes first: complemented, it is dark first.
        t[v] = outward | std::uint64_t{inward ^ 0x1FFFFu} << 32;
    }
    return t;
}();
// Value 0: odd 1 1 3 7, even 1 1 1 2, so 1 1 1 1 3 1 7 2 from the outside.
static_assert((kCharModules[0] & 0x1FFFF) == 0b00'1111111'0'111'0'1'0'1 &&
              kCharModules[0] >> 32 == 0b0'1'0'1'000'1'0000000'11);

// The finder patterns A to F of each symbol length, in pair order: 0 A1,
// 1 A2, 2 B1, 3 B2 ... 11 F2; a row per two symbol characters, 3-4 first.
// clang-format off
constexpr std::uint8_t A1 = 0, A2 = 1, B1 = 2, B2 = 3, C1 = 4, C2 = 5, D1 = 6, D2 = 7, E1 = 8, E2 = 9, F1 = 10, F2 = 11;
constexpr std::array<std::array<std::uint8_t, 11>, 10> kFinderSequences = {{
    {A1, A2},
    {A1, B2, B1},
    {A1, C2, B1, D2},
    {A1, E2, B1, D2, C1},
    {A1, E2, B1, D2, D1, F2},
    {A1, E2, B1, D2, E1, F2, F1},
    {A1, A2, B1, B2, C1, C2, D1, D2},
    {A1, A2, B1, B2, C1, C2, D1, E2, E1},
    {A1, A2, B1, B2, C1, C2, D1, E2, F1, F2},
    {A1, A2, B1, B2, C1, D2, D1, E2, E1, F2, F1},
}};
// clang-format on
static_assert(kFinderSequences[3][4] == C1 && kFinderSequences[9][10] == F1 && kFinderSequences[6][7] == D2);

// The check character's element weights: 3^k mod 211, eight to a row, a row
// for each side of each finder pattern (A1's left side is the check
// character's own and has none).
constexpr std::size_t kWeightRows = 2 * kDataBarExpandedFinderCount - 1;
constexpr auto kWeights = [] {
    std::array<std::uint8_t, kWeightRows * 8> w{};
    std::uint32_t power = 1;
    for (std::uint8_t& x : w) {
        x = static_cast<std::uint8_t>(power);
        power = power * 3 % 211;
    }
    return w;
}();
static_assert(kWeights[5] == 32 && kWeights[8] == 20 && kWeights[183] == 89);

// A row's weights are the first row's times 3^(8 row), so each value's
// widths weighted by the first row, mod 211, serve every row.
constexpr auto kFirstRowSums = [] {
    std::array<std::uint8_t, kCharValues> t{};
    for (std::size_t v = 0; v < kCharValues; ++v) {
        std::uint32_t sum = 0;
        for (std::size_t j = 0; j < 8; ++j) sum += (kCharWidths[v] >> (4 * j) & 0xF) * std::uint32_t{kWeights[j]};
        t[v] = static_cast<std::uint8_t>(sum % 211);
    }
    return t;
}();

// What a byte of the element string is in general-purpose data, and its
// code in the alphanumeric and ISO/IEC 646 modes (bits 0: not encodable).
enum class CharKind : std::uint8_t { Invalid, Digit, Fnc1, Other };
struct CharCode {
    CharKind kind;
    std::uint8_t alphaBits;
    std::uint8_t alphaValue;
    std::uint8_t isoBits;
    std::uint8_t isoValue;
};
constexpr char kAlphaPunctuation[] = "*,-./";                 // 58..62 in 6 bits
constexpr char kIsoPunctuation[] = "!\"%&'()*+,-./:;<=>?_ ";  // 232..252 in 8 bits
constexpr auto kCharCodes = [] {
    std::array<CharCode, 256> t{};
    for (int d = 0; d < 10; ++d) {
        const auto v = static_cast<std::uint8_t>(5 + d);
        t[static_cast<std::size_t>('0' + d)] = {CharKind::Digit, 5, v, 5, v};
    }
    t[kGroupSeparator] = {CharKind::Fnc1, 5, 15, 5, 15};
    for (int c = 0; c < 26; ++c) {
        t[static_cast<std::size_t>('A' + c)] = {CharKind::Other, 6, static_cast<std::uint8_t>(32 + c), 7,
                                                static_cast<std::uint8_t>(64 + c)};
        t[static_cast<std::size_t>('a' + c)] = {CharKind::Other, 0, 0, 7, static_cast<std::uint8_t>(90 + c)};
    }
    for (int i = 0; kIsoPunctuation[i] != '\0'; ++i) {
        const auto value = static_cast<std::uint8_t>(232 + i);
        t[static_cast<std::uint8_t>(kIsoPunctuation[i])] = {CharKind::Other, 0, 0, 8, value};
    }
    for (int i = 0; kAlphaPunctuation[i] != '\0'; ++i) {
        CharCode& code = t[static_cast<std::uint8_t>(kAlphaPunctuation[i])];
        code.alphaBits = 6;
        code.alphaValue = static_cast<std::uint8_t>(58 + i);
    }
    return t;
}();
static_assert(kCharCodes['Z'].alphaValue == 57 && kCharCodes['z'].isoValue == 115 && kCharCodes[' '].isoValue == 252);
static_assert(kCharCodes['/'].alphaValue == 62 && kCharCodes['/'].isoValue == 244 && kCharCodes['#'].isoBits == 0);
static_assert(kCharCodes['a'].alphaBits == 0 && kCharCodes[0x80].isoBits == 0);
static_assert(kCharCodes[kGroupSeparator].kind == CharKind::Fnc1);

// General-purpose modes and the latches between them: numeric to
// alphanumeric 0000, alphanumeric to ISO/IEC 646 and back 00100, either to
// numeric 000. An FNC1 in alphanumeric or ISO/IEC 646 mode returns to numeric.
enum Mode : std::uint8_t { kNumeric, kAlpha, kIso, kModes };
struct Latch {
    Mode from;
    Mode to;
    std::uint8_t bits;
    std::uint8_t value;
};
// In this order one pass finds the shortest chain of latches at a position.
constexpr std::array<Latch, 5> kLatches = {{
    {kNumeric, kAlpha, 4, 0}, {kIso, kAlpha, 5, 4}, {kAlpha, kIso, 5, 4}, {kAlpha, kNumeric, 3, 0},
    {kIso, kNumeric, 3, 0},
}};

static_assert(kLatches[0].bits == 4 && kLatches[1].bits == 5 && kLatches[2].bits == 5 && kLatches[3].bits == 3 &&
              kLatches[4].bits == 3);

constexpr std::uint8_t kNumericPairBits = 7;
constexpr std::uint8_t kFinalDigitBits = 4;  // a lone last digit, when at most 6 bits are left
constexpr std::uint8_t kFnc1Value = 10;      // FNC1 in a numeric pair
constexpr std::size_t kMinBits = (kDataBarExpandedMinChars - 1) * kDataBarExpandedCharBits;

// The shortest encoding of general-purpose data g[0, i) that leaves the
// encoder in each mode, as one key: the bits, then the latches (fewer
// first), then the latches' positions (later first), so that of two ways
// as short the search keeps the one a mode-by-mode encoder takes.
using Key = std::uint32_t;
constexpr unsigned kBitsShift = 20;
constexpr unsigned kLatchShift = 14;
constexpr Key kLatchedAtZero = (1u << kLatchShift) - 1;  // above 80 positions times 63 latches; 64 latches
                                                         // alone take more bits than a symbol holds
constexpr Key kUnreached = 0xF0000000;                   // any key from it stays at or above it
constexpr Key BitsKey(std::uint32_t bits) { return bits << kBitsShift; }
constexpr std::size_t KeyBits(Key k) { return k >> kBitsShift; }
constexpr Key LatchKey(std::uint32_t bits, std::size_t pos) {
    return BitsKey(bits) + (1u << kLatchShift) - static_cast<Key>(pos);
}

struct PlanRow {
    std::array<Key, kModes> key;
    std::array<std::uint8_t, kModes> step;  // the mode it came from, and the characters consumed times 4
};
struct GeneralPlan {
    std::array<PlanRow, kDataBarExpandedMaxElements + 1> rows;
    std::size_t length = 0;
};

inline void Relax(PlanRow& row, Mode to, Key key, Mode from, std::uint8_t consumed) {
    if (key < row.key[to]) {
        row.key[to] = key;
        row.step[to] = static_cast<std::uint8_t>(from | consumed << 2);
    }
}

bool NumericPart(std::uint8_t c) {
    return kCharCodes[c].kind == CharKind::Digit || kCharCodes[c].kind == CharKind::Fnc1;
}

void PlanGeneral(std::span<const std::uint8_t> g, GeneralPlan& plan) {
    const std::size_t n = g.size();
    plan.length = n;
    for (std::size_t i = 0; i <= n; ++i) plan.rows[i].key = {kUnreached, kUnreached, kUnreached};
    plan.rows[0].key[kNumeric] = kLatchedAtZero;
    for (std::size_t i = 0; i <= n; ++i) {
        PlanRow& here = plan.rows[i];
        // kLatches, unrolled in its order.
        Relax(here, kAlpha, here.key[kNumeric] + LatchKey(4, i), kNumeric, 0);
        Relax(here, kAlpha, here.key[kIso] + LatchKey(5, i), kIso, 0);
        Relax(here, kIso, here.key[kAlpha] + LatchKey(5, i), kAlpha, 0);
        Relax(here, kNumeric, here.key[kAlpha] + LatchKey(3, i), kAlpha, 0);
        Relax(here, kNumeric, here.key[kIso] + LatchKey(3, i), kIso, 0);
        if (i == n) break;
        const CharCode& code = kCharCodes[g[i]];
        const Key numeric = here.key[kNumeric] + BitsKey(kNumericPairBits);
        if (i + 1 < n && NumericPart(g[i]) && NumericPart(g[i + 1]) &&
            !(code.kind == CharKind::Fnc1 && kCharCodes[g[i + 1]].kind == CharKind::Fnc1)) {
            Relax(plan.rows[i + 2], kNumeric, numeric, kNumeric, 2);
        } else if (i + 1 == n && code.kind == CharKind::Digit) {
            Relax(plan.rows[n], kNumeric, numeric, kNumeric, 1);  // a last lone digit takes FNC1 as its pair
        }
        const bool fnc1 = code.kind == CharKind::Fnc1;
        if (code.alphaBits != 0) {
            Relax(plan.rows[i + 1], fnc1 ? kNumeric : kAlpha, here.key[kAlpha] + BitsKey(code.alphaBits), kAlpha, 1);
        }
        Relax(plan.rows[i + 1], fnc1 ? kNumeric : kIso, here.key[kIso] + BitsKey(code.isoBits), kIso, 1);
    }
}

// The bits a stream of bits takes once padded: whole data characters, at
// least three, and in a stacked symbol never a last row of one character.
std::size_t PaddedBits(std::size_t bits, std::uint8_t segmentsPerRow) {
    std::size_t padded = (bits + kDataBarExpandedCharBits - 1) / kDataBarExpandedCharBits * kDataBarExpandedCharBits;
    if (padded < kMinBits) padded = kMinBits;
    const std::size_t chars = padded / kDataBarExpandedCharBits + 1;
    if (segmentsPerRow != 0 && chars % segmentsPerRow == 1) padded += kDataBarExpandedCharBits;
    return padded;
}

// How the general-purpose data ends: the bits before padding, the padded
// size, and whether a lone last digit takes the short 4-bit field.
struct GeneralEnd {
    std::size_t padded = 0;
    Key key = kUnreached;
    bool shortDigit = false;
    Mode mode = kNumeric;
};

GeneralEnd EndOfGeneral(const GeneralPlan& plan, std::span<const std::uint8_t> g, std::size_t headerBits,
                        std::uint8_t segmentsPerRow) {
    GeneralEnd best{};
    best.padded = kDataBarExpandedMaxBits + kDataBarExpandedCharBits;  // more than fits
    const PlanRow& last = plan.rows[plan.length];
    for (std::uint8_t m = 0; m < kModes; ++m) {
        if (last.key[m] >= kUnreached) continue;
        const std::size_t padded = PaddedBits(headerBits + KeyBits(last.key[m]), segmentsPerRow);
        // A latch at the very end only costs bits.
        if (padded < best.padded || (padded == best.padded && last.key[m] < best.key)) {
            best = {padded, last.key[m], false, static_cast<Mode>(m)};
        }
    }
    // The 4-bit digit reads as one only where fewer than 7 bits are left.
    if (plan.length > 0 && kCharCodes[g[plan.length - 1]].kind == CharKind::Digit) {
        const Key before = plan.rows[plan.length - 1].key[kNumeric];
        if (before < kUnreached) {
            const std::size_t start = headerBits + KeyBits(before);
            const Key key = before + BitsKey(kFinalDigitBits);
            const std::size_t padded = PaddedBits(start + kFinalDigitBits, segmentsPerRow);
            const bool shorter = padded < best.padded || (padded == best.padded && key <= best.key);
            if (padded - start < kNumericPairBits && shorter) {
                best = {padded, key, true, kNumeric};
            }
        }
    }
    return best;
}

// The stream as bits, most significant first: bit i of the stream is bit
// 63 - i % 64 of word i / 64, once Finish has stored the last bits. Bits
// past the capacity, which only a string too long for the symbol reaches,
// are counted but not kept.
constexpr std::size_t kStreamCapacity = 256;
static_assert(kStreamCapacity >= kDataBarExpandedMaxBits);
struct BitStream {
    std::array<std::uint64_t, kStreamCapacity / 64 + 1> words{};
    std::size_t size = 0;  // bits written

    // value's low count bits (nothing above them), count at most 32.
    void Put(std::uint32_t value, std::size_t count) {
        size += count;
        if (fill_ + count < 64) {
            held_ = held_ << count | value;
            fill_ += count;
            return;
        }
        const std::size_t rest = fill_ + count - 64;  // fill_ is above 31
        if (done_ < words.size()) words[done_] = held_ << (64 - fill_) | std::uint64_t{value} >> rest;
        ++done_;
        held_ = value & ((1u << rest) - 1);
        fill_ = rest;
    }
    // Stores the bits not yet a whole word; Put no more after it.
    void Finish() {
        if (fill_ == 0) return;
        if (done_ < words.size()) words[done_] = held_ << (64 - fill_);
        ++done_;
        held_ = 0;
        fill_ = 0;
    }
    // After Finish: replaces count bits, written as 0, at position at.
    void Set(std::size_t at, std::uint32_t value, std::size_t count) {
        if (count == 0 || at + count > kStreamCapacity) return;
        const std::uint64_t high = std::uint64_t{value} << (64 - count);
        const std::size_t w = at / 64;
        const std::size_t shift = at % 64;
        words[w] |= high >> shift;
        if (shift + count > 64) words[w + 1] |= high << (64 - shift);
    }

private:
    std::uint64_t held_ = 0;  // the bits after the whole words, the last lowest
    std::size_t fill_ = 0;    // below 64
    std::size_t done_ = 0;    // whole words
};

std::uint8_t NumericValue(std::uint8_t c) {
    return kCharCodes[c].kind == CharKind::Fnc1 ? kFnc1Value : static_cast<std::uint8_t>(c - '0');
}

void PutGeneral(const GeneralPlan& plan, const GeneralEnd& end, std::span<const std::uint8_t> g, BitStream& out) {
    // The path back from the end, then forward.
    struct Step {
        std::uint8_t pos;
        Mode from;
        Mode to;
        std::uint8_t consumed;
    };
    std::array<Step, 3 * (kDataBarExpandedMaxElements + 1)> steps;  // at most two latches a position
    std::size_t count = 0;
    std::size_t pos = end.shortDigit ? plan.length - 1 : plan.length;
    Mode mode = end.mode;
    // Nothing reaches the start, position 0 in numeric mode, but the start itself.
    while (pos > 0 || mode != kNumeric) {
        const std::uint8_t step = plan.rows[pos].step[mode];
        const auto from = static_cast<Mode>(step & 3);
        const auto consumed = static_cast<std::uint8_t>(step >> 2);
        pos -= consumed;
        steps[count++] = {static_cast<std::uint8_t>(pos), from, mode, consumed};
        mode = from;
    }
    while (count-- > 0) {
        const Step& s = steps[count];
        if (s.consumed == 0) {
            for (const Latch& l : kLatches) {
                if (l.from == s.from && l.to == s.to) out.Put(l.value, l.bits);
            }
        } else if (s.from == kNumeric) {
            const std::uint8_t second = s.consumed == 2 ? NumericValue(g[s.pos + 1u]) : kFnc1Value;
            out.Put(11u * NumericValue(g[s.pos]) + second + 8u, kNumericPairBits);
        } else {
            const CharCode& code = kCharCodes[g[s.pos]];
            if (s.from == kAlpha) {
                out.Put(code.alphaValue, code.alphaBits);
            } else {
                out.Put(code.isoValue, code.isoBits);
            }
        }
    }
    if (end.shortDigit) out.Put(static_cast<std::uint32_t>(g[plan.length - 1] - '0' + 1), kFinalDigitBits);
}

// Whether the 8 bytes from p are all digits: a byte below '0' sets its
// top bit once '0' is taken away, one above '9' once 0x46 is added, and the
// lowest byte that is not a digit is never hidden by a carry from below.
bool EightDigits(const std::uint8_t* p) {
    std::uint64_t w = 0;
    std::memcpy(&w, p, sizeof w);
    return ((w - 0x3030303030303030u) | (w + 0x4646464646464646u)) & 0x8080808080808080u ? false : true;
}

// The four numeric pairs of 8 digits, 7 bits each, the first the highest:
// each pair's value 11 x first + second + 8 worked out in a 16-bit lane.
std::uint32_t FourDigitPairs(const std::uint8_t* p) {
    std::uint64_t w = 0;
    std::memcpy(&w, p, sizeof w);
    w -= 0x3030303030303030u;
    const std::uint64_t lanes = (w & 0x00FF00FF00FF00FFu) * 11 + (w >> 8 & 0x00FF00FF00FF00FFu) + 0x0008000800080008u;
    return static_cast<std::uint32_t>((lanes & 0x7F) << 21 | (lanes >> 16 & 0x7F) << 14 | (lanes >> 32 & 0x7F) << 7 |
                                      (lanes >> 48 & 0x7F));
}

// The mode-by-mode rules most encoders follow, kept where they give no
// more data characters than the search: alphanumeric latches to numeric
// before six numeric characters or four or more that end the data, to
// ISO/IEC 646 before a character only that mode has; ISO/IEC 646 latches to
// numeric before four numeric characters when the next ten hold no
// character only it has, and to alphanumeric when the next ten (or the
// five or more left) are all alphanumeric characters.
struct BitCount {
    std::size_t size = 0;
    void Put(std::uint32_t, std::size_t count) { size += count; }
};

bool IsDigitByte(std::uint8_t c) { return static_cast<std::uint8_t>(c - '0') < 10; }

bool AlphaOnlyRun(std::span<const std::uint8_t> g, std::size_t at, std::size_t count) {
    for (std::size_t i = at; i < at + count; ++i) {
        if (kCharCodes[g[i]].alphaBits == 0) return false;
    }
    return true;
}

bool NumericRun(std::span<const std::uint8_t> g, std::size_t at, std::size_t count) {
    for (std::size_t i = at; i < at + count; ++i) {
        if (!NumericPart(g[i])) return false;
    }
    return true;
}

// A bound the search can never beat: a digit or FNC1 takes at least 3.5
// bits, a character alphanumeric mode has at least 6 and any other its
// ISO/IEC 646 bits; leaving numeric mode takes a 4-bit latch, and reaching
// ISO/IEC 646 mode 5 bits more. Each byte's least half bits, and whether
// it needs the alphanumeric or ISO/IEC 646 mode:
constexpr std::uint8_t kNeedsAlpha = 0x20;
constexpr std::uint8_t kNeedsIso = 0x40;
constexpr std::uint8_t kNotEncodable = 0x80;  // no mode has it: the string cannot be encoded
constexpr auto kLeastHalfBits = [] {
    std::array<std::uint8_t, 256> t{};
    for (std::size_t c = 0; c < t.size(); ++c) {
        const CharCode& code = kCharCodes[c];
        if (code.kind == CharKind::Digit || code.kind == CharKind::Fnc1) {
            t[c] = kNumericPairBits;
        } else if (code.alphaBits != 0) {
            t[c] = static_cast<std::uint8_t>(2 * code.alphaBits | kNeedsAlpha);
        } else {
            t[c] = static_cast<std::uint8_t>(2 * code.isoBits | kNeedsAlpha | kNeedsIso |
                                             (code.isoBits == 0 ? kNotEncodable : 0));
        }
    }
    return t;
}();
static_assert(kLeastHalfBits['7'] == 7 && kLeastHalfBits['A'] == (12 | kNeedsAlpha) &&
              kLeastHalfBits['a'] == (14 | kNeedsAlpha | kNeedsIso) && 2 * 8 < kNeedsAlpha);

// The bound, summed as PutModeByMode writes the characters: each once.
struct LeastBound {
    std::size_t halfBits = 0;
    std::uint8_t needs = 0;
    void Add(std::uint8_t c) {
        halfBits += kLeastHalfBits[c] & (kNeedsAlpha - 1);
        needs |= kLeastHalfBits[c];
    }
    std::size_t Bits() const {
        const std::size_t latches = ((needs & kNeedsAlpha) != 0 ? 2 * 4 : 0) + ((needs & kNeedsIso) != 0 ? 2 * 5 : 0);
        return (halfBits + latches + 1) / 2;
    }
};

// Writes g mode by mode after headerBits of header, and sums the bound of
// its bits in least; returns the mode it ends in. A last lone digit takes
// 4 bits only where 7 would need one more data character.
template <typename Out>
Mode PutModeByMode(std::span<const std::uint8_t> g, std::size_t headerBits, std::uint8_t segmentsPerRow, Out& out,
                   LeastBound& least) {
    const std::size_t n = g.size();
    const std::size_t start = out.size - headerBits;  // out holds the header, or counts from 0
    Mode mode = kNumeric;
    for (std::size_t i = 0; i < n;) {
        const CharCode& code = kCharCodes[g[i]];
        const std::size_t left = n - i;
        const std::size_t ahead = left < 10 ? left : 10;
        if (mode == kNumeric && left >= 8 && EightDigits(g.data() + i)) {
            // Runs of digits, eight at a time while they last.
            do {
                out.Put(FourDigitPairs(g.data() + i), 4 * kNumericPairBits);
                least.halfBits += 8 * kNumericPairBits;
                i += 8;
            } while (n - i >= 8 && EightDigits(g.data() + i));
        } else if (mode == kNumeric && left >= 2 && IsDigitByte(g[i]) && IsDigitByte(g[i + 1])) {
            std::uint32_t pairs = 0;
            std::size_t count = 0;
            for (; count < 4 && i + 1 < n && IsDigitByte(g[i]) && IsDigitByte(g[i + 1]); ++count, i += 2) {
                pairs = pairs << kNumericPairBits | (11u * (g[i] - '0') + (g[i + 1] - '0') + 8u);
            }
            out.Put(pairs, count * kNumericPairBits);
            least.halfBits += 2 * count * kNumericPairBits;
        } else if (mode == kNumeric) {
            if (left >= 2 && NumericPart(g[i]) && NumericPart(g[i + 1]) &&
                !(code.kind == CharKind::Fnc1 && kCharCodes[g[i + 1]].kind == CharKind::Fnc1)) {
                out.Put(11u * NumericValue(g[i]) + NumericValue(g[i + 1]) + 8u, kNumericPairBits);
                least.halfBits += 2 * kNumericPairBits;
                i += 2;
            } else if (left == 1 && code.kind == CharKind::Digit) {
                const std::size_t at = out.size - start;
                const std::size_t shortEnd = PaddedBits(at + kFinalDigitBits, segmentsPerRow);
                if (shortEnd < PaddedBits(at + kNumericPairBits, segmentsPerRow)) {
                    out.Put(static_cast<std::uint32_t>(g[i] - '0' + 1), kFinalDigitBits);
                } else {
                    out.Put(11u * NumericValue(g[i]) + kFnc1Value + 8u, kNumericPairBits);
                }
                least.halfBits += kNumericPairBits;
                i += 1;
            } else {
                out.Put(0, 4);
                mode = kAlpha;
            }
        } else if (code.kind == CharKind::Fnc1) {
            out.Put(15, 5);
            mode = kNumeric;
            least.halfBits += kNumericPairBits;
            ++i;
        } else if (mode == kAlpha) {
            if (code.alphaBits == 0) {
                out.Put(0b00100, 5);
                mode = kIso;
            } else if ((left >= 6 && NumericRun(g, i, 6)) || (left >= 4 && NumericRun(g, i, left))) {
                out.Put(0, 3);
                mode = kNumeric;
            } else {
                out.Put(code.alphaValue, code.alphaBits);
                least.Add(g[i++]);
                // No latch can come before an FNC1, a character only ISO/IEC 646
                // mode has, or a digit with four or more characters left: the
                // characters up to one, one after another.
                for (; i < n; ++i) {
                    const CharCode& next = kCharCodes[g[i]];
                    const bool digitAhead = next.kind == CharKind::Digit && n - i >= 4;
                    if (next.alphaBits == 0 || next.kind == CharKind::Fnc1 || digitAhead) break;
                    out.Put(next.alphaValue, next.alphaBits);
                    least.Add(g[i]);
                }
            }
        } else if (left >= 4 && NumericRun(g, i, 4) && AlphaOnlyRun(g, i, ahead)) {
            out.Put(0, 3);
            mode = kNumeric;
        } else if (ahead >= 5 && AlphaOnlyRun(g, i, ahead)) {
            out.Put(0b00100, 5);
            mode = kAlpha;
        } else {
            out.Put(code.isoValue, code.isoBits);
            least.Add(g[i++]);
        }
    }
    return mode;
}

// Padding: in numeric mode first a latch to alphanumeric, then 00100 over
// and over, cut where the last data character ends.
void PutPadding(Mode mode, std::size_t padded, BitStream& out) {
    if (mode == kNumeric && out.size < padded) out.Put(0, padded - out.size < 4 ? padded - out.size : 4);
    while (out.size < padded) {
        const std::size_t left = padded - out.size;
        if (left >= 5) {
            out.Put(0b00100, 5);
        } else {
            out.Put(0b00100 >> (5 - left), left);
        }
    }
}

// The variable length field: odd symbol character count, more than 14.
std::uint32_t VariableLengthBits(std::size_t padded) {
    const std::size_t chars = padded / kDataBarExpandedCharBits + 1;
    return (chars % 2 == 1 ? 2u : 0u) | (chars > 14 ? 1u : 0u);
}

bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

std::uint32_t Digits(std::span<const std::uint8_t> e, std::size_t at, std::size_t count) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < count; ++i) v = v * 10 + static_cast<std::uint32_t>(e[at + i] - '0');
    return v;
}

bool AllDigits(std::span<const std::uint8_t> e, std::size_t at, std::size_t count) {
    if (at + count > e.size()) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!IsDigit(e[at + i])) return false;
    }
    return true;
}

// The (01) and its 14 digits open the string: indices 2..15.
constexpr std::size_t kGtinEnd = 16;

// The first 13 digits from two words, the second without the two digits
// the first holds and without the check digit: the digits at even places
// weigh 3 in both, and no byte of their sum passes 18.
bool GtinCheckDigitRight(std::span<const std::uint8_t> e) {
    constexpr std::uint64_t kZeros = 0x3030303030303030u;
    constexpr std::uint64_t kEven = 0x00FF00FF00FF00FFu;
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    std::memcpy(&first, e.data() + 2, sizeof first);
    std::memcpy(&second, e.data() + kGtinEnd - 8, sizeof second);
    const std::uint64_t digits = (first - kZeros) + ((second - kZeros) & 0x00FFFFFFFFFF0000u);
    const auto lanes = [](std::uint64_t w) {
        return static_cast<std::uint32_t>((w & kEven) * 0x0001000100010001u >> 48);
    };
    const std::uint32_t sum = 3 * lanes(digits) + lanes(digits >> 8);
    return (10 - sum % 10) % 10 == static_cast<std::uint32_t>(e[15] - '0');
}

// The GTIN's digits 2 to 13 in four groups of three, 10 bits each.
void PutGtinTwelve(std::span<const std::uint8_t> e, BitStream& out) {
    const auto group = [&](std::size_t at) {
        return 100u * (e[at] - '0') + 10u * (e[at + 1] - '0') + (e[at + 2] - '0');
    };
    out.Put(group(3) << 10 | group(6), 20);
    out.Put(group(9) << 10 | group(12), 20);
}

// The fixed-length forms after a GTIN of indicator 9: the method, its
// fields, and 0 bits when the rest of the string fits none of them.
struct FixedForm {
    DataBarExpandedMethod method = DataBarExpandedMethod::Gtin;
    std::uint32_t methodValue = 0;
    std::size_t methodBits = 0;
    std::uint32_t weight = 0;
    std::size_t weightBits = 0;
    std::uint32_t date = 0;
    std::size_t dateBits = 0;
    std::size_t Bits() const { return 1 + methodBits + 40 + weightBits + dateBits; }
};

constexpr std::uint32_t kNoDate = 38400;

FixedForm FixedFormOf(std::span<const std::uint8_t> e) {
    const std::span<const std::uint8_t> rest = e.subspan(kGtinEnd);
    FixedForm f{};
    const bool weightField = rest.size() >= 10 && rest[0] == '3' && (rest[1] == '1' || rest[1] == '2') &&
                             rest[2] == '0' && AllDigits(rest, 3, 7);
    if (!weightField) return f;
    const std::uint32_t weight = Digits(rest, 4, 6);
    const bool kilograms = rest[1] == '1';
    const std::uint8_t decimals = static_cast<std::uint8_t>(rest[3] - '0');
    if (rest.size() == 10) {
        if (kilograms && decimals == 3 && weight <= 32767) {
            return {DataBarExpandedMethod::Weight3103, 0b0100, 4, weight, 15, 0, 0};
        }
        if (!kilograms && decimals == 2 && weight <= 9999) {
            return {DataBarExpandedMethod::Weight320x, 0b0101, 4, weight, 15, 0, 0};
        }
        if (!kilograms && decimals == 3 && weight <= 22767) {
            return {DataBarExpandedMethod::Weight320x, 0b0101, 4, weight + 10000, 15, 0, 0};
        }
    }
    if (weight > 99999) return f;
    std::uint32_t dateKind = 0;
    std::uint32_t date = kNoDate;
    if (rest.size() == 18) {
        const std::uint8_t kind = rest[11];
        const bool dateAi = rest[10] == '1' && (kind == '1' || kind == '3' || kind == '5' || kind == '7');
        if (!dateAi || !AllDigits(rest, 12, 6)) return f;
        const std::uint32_t month = Digits(rest, 14, 2);
        const std::uint32_t day = Digits(rest, 16, 2);
        if (month < 1 || month > 12 || day > 31) return f;
        dateKind = static_cast<std::uint32_t>(rest[11] - '1') / 2;
        date = Digits(rest, 12, 2) * 384 + (month - 1) * 32 + day;
    } else if (rest.size() != 10) {
        return f;
    }
    const std::uint32_t methodValue = 0b0111000 + dateKind * 2 + (kilograms ? 0 : 1);
    return {DataBarExpandedMethod::WeightDate, methodValue, 7, decimals * 100000u + weight, 20, date, 16};
}

// A method with general-purpose data after its header.
struct GeneralForm {
    DataBarExpandedMethod method;
    std::size_t headerBits;
    std::size_t dataStart;
};

// Returns where the variable length field is.
std::size_t PutHeader(const GeneralForm& form, std::span<const std::uint8_t> e, std::uint32_t vls, BitStream& out) {
    out.Put(0, 1);  // no composite component
    std::size_t vlsAt = 0;
    switch (form.method) {
        case DataBarExpandedMethod::General:
            out.Put(0b00, 2);
            vlsAt = out.size;
            out.Put(vls, 2);
            break;
        case DataBarExpandedMethod::Gtin:
            out.Put(1, 1);
            vlsAt = out.size;
            out.Put(vls, 2);
            out.Put(static_cast<std::uint32_t>(e[2] - '0'), 4);
            PutGtinTwelve(e, out);
            break;
        case DataBarExpandedMethod::Price392x:
            out.Put(0b01100, 5);
            vlsAt = out.size;
            out.Put(vls, 2);
            PutGtinTwelve(e, out);
            out.Put(static_cast<std::uint32_t>(e[kGtinEnd + 3] - '0'), 2);
            break;
        default:  // Price393x
            out.Put(0b01101, 5);
            vlsAt = out.size;
            out.Put(vls, 2);
            PutGtinTwelve(e, out);
            out.Put(static_cast<std::uint32_t>(e[kGtinEnd + 3] - '0'), 2);
            out.Put(Digits(e, kGtinEnd + 4, 3), 10);
            break;
    }
    return vlsAt;
}

// The general-purpose forms the string can take: every string the general
// method; one that opens with a GTIN method 1, and the price forms when the
// indicator is 9 and a price follows the GTIN.
std::size_t GeneralForms(std::span<const std::uint8_t> e, bool gtin, std::array<GeneralForm, 2>& forms) {
    if (!gtin) {
        forms[0] = {DataBarExpandedMethod::General, 5, 0};
        return 1;
    }
    forms[0] = {DataBarExpandedMethod::Gtin, 48, kGtinEnd};
    if (e[2] != '9' || e.size() < kGtinEnd + 4 || e[kGtinEnd] != '3' || e[kGtinEnd + 1] != '9') return 1;
    const std::uint8_t decimals = e[kGtinEnd + 3];
    if (decimals < '0' || decimals > '3') return 1;
    if (e[kGtinEnd + 2] == '2') {
        forms[1] = {DataBarExpandedMethod::Price392x, 50, kGtinEnd + 4};
        return 2;
    }
    if (e[kGtinEnd + 2] == '3' && AllDigits(e, kGtinEnd + 4, 3)) {
        forms[1] = {DataBarExpandedMethod::Price393x, 60, kGtinEnd + 7};
        return 2;
    }
    return 1;
}

// Writes the one form mode by mode, the variable length field filled in
// once the length is known, and pads it when it fits, where the bound shows
// no search can do better: returns the padded size, or 0, with the stream
// left empty, where a search may do better.
std::size_t PutModeByModeIfShortest(std::span<const std::uint8_t> e, const GeneralForm& form,
                                    std::uint8_t segmentsPerRow, BitStream& stream, bool& encodable) {
    const auto g = e.subspan(form.dataStart);
    const std::size_t vlsAt = PutHeader(form, e, 0, stream);
    LeastBound least;
    const Mode mode = PutModeByMode(g, form.headerBits, segmentsPerRow, stream, least);
    encodable = (least.needs & kNotEncodable) == 0;
    const std::size_t padded = PaddedBits(stream.size, segmentsPerRow);
    if (padded != PaddedBits(form.headerBits + least.Bits(), segmentsPerRow)) {
        stream = BitStream{};
        return 0;
    }
    if (padded <= kDataBarExpandedMaxBits) PutPadding(mode, padded, stream);
    stream.Finish();
    stream.Set(vlsAt, VariableLengthBits(padded), 2);
    return padded;
}

// Each data character's weight (its row's first weight) for each symbol
// length: [pairs - 2][p], 0 for the check character.
constexpr auto kCheckWeights = [] {
    std::array<std::array<std::uint8_t, kDataBarExpandedMaxChars>, kFinderSequences.size()> t{};
    for (std::size_t length = 0; length < t.size(); ++length) {
        for (std::size_t p = 1; p < 2 * (length + 2) && p < kDataBarExpandedMaxChars; ++p) {
            t[length][p] = kWeights[8 * (2 * kFinderSequences[length][p / 2] + p % 2 - 1)];
        }
    }
    return t;
}();
static_assert(kCheckWeights[0][1] == kWeights[0] && kCheckWeights[9][21] == kWeights[8 * (2 * F1 + 1 - 1)]);

// The data characters of the padded stream, and the check character: the
// weighted sum of the data characters' widths, each weighted by the side of
// the finder pattern it stands on, mod 211, and 211 for each symbol
// character past the fourth. Where modules is given, each character's
// modules as DataBarExpandedCharModules gives them, as its value is read.
void CharValues(BitStream& stream, DataBarExpandedChars& chars, std::uint64_t* modules) {
    stream.Finish();
    chars.count = stream.size / kDataBarExpandedCharBits + 1;
    const auto& weights = kCheckWeights[(chars.count + 1) / 2 - 2];
    // The stream read in order from a window of its bits, the unread ones
    // at the top and zeros below them.
    std::uint64_t window = stream.words[0];
    std::size_t unread = 64;
    std::size_t next = 1;
    std::uint32_t sum = 0;
    for (std::size_t c = 1; c < chars.count; ++c) {
        auto value = static_cast<std::uint16_t>(window >> (64 - kDataBarExpandedCharBits));
        if (unread >= kDataBarExpandedCharBits) {
            window <<= kDataBarExpandedCharBits;
            unread -= kDataBarExpandedCharBits;
        } else {
            const std::uint64_t word = stream.words[next++];
            const std::size_t rest = kDataBarExpandedCharBits - unread;  // 1 to 12
            value = static_cast<std::uint16_t>(value | word >> (64 - rest));
            window = word << rest;
            unread = 64 - rest;
        }
        chars.values[c] = value;
        if (modules != nullptr) modules[c] = kCharModules[value];  // 12 bits: below kCharValues
        sum += std::uint32_t{kFirstRowSums[value]} * weights[c];
    }
    chars.values[0] = static_cast<std::uint16_t>(211 * (chars.count - kDataBarExpandedMinChars) + sum % 211);
    static_assert(211 * (kDataBarExpandedMaxChars - kDataBarExpandedMinChars) + 210 < kCharValues);
    if (modules != nullptr) modules[0] = kCharModules[chars.values[0]];
}

bool Refuse(DataBarExpandedChars& chars) {
    chars.count = 0;
    return false;
}

}  // namespace

void DataBarExpandedCharWidths(std::uint16_t value, std::array<std::uint8_t, 8>& widths) {
    const std::uint32_t packed = kCharWidths[value < kCharValues ? value : 0];
    for (std::size_t i = 0; i < 8; ++i) widths[i] = static_cast<std::uint8_t>(packed >> (4 * i) & 0xF);
}

void DataBarExpandedCharModules(const DataBarExpandedChars& chars,
                                std::array<std::uint64_t, kDataBarExpandedMaxChars>& modules) {
    for (std::size_t c = 0; c < chars.count; ++c) {
        modules[c] = kCharModules[chars.values[c] < kCharValues ? chars.values[c] : 0];
    }
}

std::uint8_t DataBarExpandedFinder(std::size_t count, std::size_t pair) {
    return kFinderSequences[(count + 1) / 2 - 2][pair];
}

const std::uint8_t* DataBarExpandedFinders(std::size_t count) { return kFinderSequences[(count + 1) / 2 - 2].data(); }

namespace {
bool SymbolChars(std::span<const std::uint8_t> elements, std::uint8_t segmentsPerRow, DataBarExpandedChars& chars,
                 std::uint64_t* modules) {
    chars.count = 0;
    if (elements.empty() || elements.size() > kDataBarExpandedMaxElements) return Refuse(chars);
    // Whether every byte can be encoded is learnt as the first form is
    // written mode by mode: the GTIN before it, or a fixed form, is digits.
    // Its 14 digits in two words that overlap.
    const bool gtin = elements.size() >= kGtinEnd && elements[0] == '0' && elements[1] == '1' &&
                      EightDigits(elements.data() + 2) && EightDigits(elements.data() + kGtinEnd - 8);
    // Every method but the general one leaves the check digit to the reader.
    if (gtin && !GtinCheckDigitRight(elements)) return Refuse(chars);

    BitStream stream;
    // A fixed form is never longer than method 1 with its fields as digits.
    const FixedForm fixed = gtin && elements[2] == '9' ? FixedFormOf(elements) : FixedForm{};
    if (fixed.methodBits != 0) {
        const std::size_t padded = PaddedBits(fixed.Bits(), segmentsPerRow);
        stream.Put(0, 1);
        stream.Put(fixed.methodValue, fixed.methodBits);
        PutGtinTwelve(elements, stream);
        stream.Put(fixed.weight, fixed.weightBits);
        stream.Put(fixed.date, fixed.dateBits);
        PutPadding(kAlpha, padded, stream);
        chars.method = fixed.method;
    } else {
        std::array<GeneralForm, 2> forms{};
        const std::size_t formCount = GeneralForms(elements, gtin, forms);
        bool encodable = true;
        const std::size_t padded =
            formCount == 1 ? PutModeByModeIfShortest(elements, forms[0], segmentsPerRow, stream, encodable) : 0;
        if (!encodable) return Refuse(chars);
        if (padded != 0) {
            if (padded > kDataBarExpandedMaxBits) return Refuse(chars);
            CharValues(stream, chars, modules);
            chars.method = forms[0].method;
            return true;
        }
        std::array<GeneralPlan, 2> plans;
        std::array<GeneralEnd, 2> ends{};
        std::array<std::size_t, 2> modeByMode{};  // padded
        std::size_t best = 0;
        for (std::size_t f = 0; f < formCount; ++f) {
            const auto g = elements.subspan(forms[f].dataStart);
            const std::size_t header = forms[f].headerBits;
            BitCount count{header};
            LeastBound least;
            PutModeByMode(g, header, segmentsPerRow, count, least);
            if ((least.needs & kNotEncodable) != 0) return Refuse(chars);
            modeByMode[f] = PaddedBits(count.size, segmentsPerRow);
            // Most strings are done here: mode by mode is as short as the bound.
            if (PaddedBits(header + least.Bits(), segmentsPerRow) == modeByMode[f]) {
                ends[f].padded = modeByMode[f];
            } else {
                PlanGeneral(g, plans[f]);
                ends[f] = EndOfGeneral(plans[f], g, header, segmentsPerRow);
            }
            // The later, more compressed form wins a tie.
            if (ends[f].padded <= ends[best].padded) best = f;
        }
        const GeneralEnd& end = ends[best];
        if (end.padded > kDataBarExpandedMaxBits) return Refuse(chars);
        const auto g = elements.subspan(forms[best].dataStart);
        PutHeader(forms[best], elements, VariableLengthBits(end.padded), stream);
        if (modeByMode[best] == end.padded) {
            LeastBound least;
            PutPadding(PutModeByMode(g, forms[best].headerBits, segmentsPerRow, stream, least), end.padded, stream);
        } else {
            PutGeneral(plans[best], end, g, stream);
            PutPadding(end.mode, end.padded, stream);
        }
        chars.method = forms[best].method;
    }
    CharValues(stream, chars, modules);
    return true;
}
}  // namespace

bool DataBarExpandedSymbolChars(std::span<const std::uint8_t> elements, std::uint8_t segmentsPerRow,
                                DataBarExpandedChars& chars) {
    return SymbolChars(elements, segmentsPerRow, chars, nullptr);
}

bool DataBarExpandedSymbolCharModules(std::span<const std::uint8_t> elements, std::uint8_t segmentsPerRow,
                                      DataBarExpandedChars& chars,
                                      std::array<std::uint64_t, kDataBarExpandedMaxChars>& modules) {
    return SymbolChars(elements, segmentsPerRow, chars, modules.data());
}
