// PDF417 (ISO/IEC 15438) and compact PDF417. The data is compacted by a
// shortest-path search over positions and compaction states, so that no mix
// of text, byte and numeric compaction, latches and shifts takes fewer
// codewords; costs are counted in half codewords, the size of a text value.
#include "matrix/pdf417.h"

#include <cstring>
#include <utility>

#include "matrix/pdf417_patterns.h"

namespace {

constexpr std::uint16_t kLatchText = 900;
constexpr std::uint16_t kLatchByte = 901;
constexpr std::uint16_t kLatchNumeric = 902;
constexpr std::uint16_t kShiftByte = 913;
constexpr std::uint16_t kLatchByteSix = 924;  // byte compaction of a multiple of 6 bytes
constexpr std::uint16_t kPadding = 900;

constexpr std::size_t kMinRows = 3;
constexpr std::size_t kMaxRows = 90;
constexpr std::size_t kMaxColumns = 30;

// Text compaction: the values 0 to 29 of the four sub-modes (ISO/IEC 15438,
// the table of text compaction sub-modes). Negative entries are the latches
// and shifts: ll, ml, al, pl latch to lower, mixed, alpha, punctuation; ps
// and as shift one value to punctuation and alpha.
enum SubMode : std::uint8_t { kAlpha, kLower, kMixed, kPunct };
constexpr int kLl = -1, kMl = -2, kAl = -3, kPl = -4, kPs = -5, kAs = -6;
// clang-format off
constexpr std::array<std::array<int, 4>, 30> kTextSubModes = {{
    // Alpha Lower Mixed Punct
    {'A',  'a',  '0',  ';'},   //  0
    {'B',  'b',  '1',  '<'},
    {'C',  'c',  '2',  '>'},
    {'D',  'd',  '3',  '@'},
    {'E',  'e',  '4',  '['},
    {'F',  'f',  '5',  '\\'},  //  5
    {'G',  'g',  '6',  ']'},
    {'H',  'h',  '7',  '_'},
    {'I',  'i',  '8',  '`'},
    {'J',  'j',  '9',  '~'},
    {'K',  'k',  '&',  '!'},   // 10
    {'L',  'l',  '\r', '\r'},
    {'M',  'm',  '\t', '\t'},
    {'N',  'n',  ',',  ','},
    {'O',  'o',  ':',  ':'},
    {'P',  'p',  '#',  '\n'},  // 15
    {'Q',  'q',  '-',  '-'},
    {'R',  'r',  '.',  '.'},
    {'S',  's',  '$',  '$'},
    {'T',  't',  '/',  '/'},
    {'U',  'u',  '+',  '"'},   // 20
    {'V',  'v',  '%',  '|'},
    {'W',  'w',  '*',  '*'},
    {'X',  'x',  '=',  '('},
    {'Y',  'y',  '^',  ')'},
    {'Z',  'z',  kPl,  '?'},   // 25
    {' ',  ' ',  ' ',  '{'},
    {kLl,  kAs,  kLl,  '}'},
    {kMl,  kMl,  kAl,  '\''},
    {kPs,  kPs,  kPs,  kAl},
}};
// clang-format on
constexpr int kPadValue = 29;  // ps, or al in punctuation: either completes a codeword harmlessly

// The value of each byte in each sub-mode, -1 where the sub-mode lacks it.
constexpr std::array<std::array<std::int8_t, 4>, 256> kTextValue = [] {
    std::array<std::array<std::int8_t, 4>, 256> v{};
    for (auto& row : v) row = {-1, -1, -1, -1};
    for (std::size_t value = 0; value < kTextSubModes.size(); ++value) {
        for (std::size_t sub = 0; sub < 4; ++sub) {
            const int c = kTextSubModes[value][sub];
            if (c >= 0) v[static_cast<std::size_t>(c)][sub] = static_cast<std::int8_t>(value);
        }
    }
    return v;
}();
static_assert(kTextValue['A'][kAlpha] == 0 && kTextValue[' '][kMixed] == 26 && kTextValue['^'][kMixed] == 24 &&
              kTextValue['\n'][kPunct] == 15 && kTextValue['\''][kPunct] == 28 && kTextValue['a'][kAlpha] == -1);

// The shortest latch from one sub-mode to another, as the values it takes.
struct Latch {
    std::uint8_t length;
    std::array<std::uint8_t, 2> values;
};
constexpr std::array<std::array<Latch, 4>, 4> kLatches = {{
    // to Alpha       Lower            Mixed            Punct
    {{{0, {}}, {1, {27}}, {1, {28}}, {2, {28, 25}}}},       // from Alpha: ll, ml, ml pl
    {{{2, {28, 28}}, {0, {}}, {1, {28}}, {2, {28, 25}}}},   // from Lower: ml al, ml, ml pl
    {{{1, {28}}, {1, {27}}, {0, {}}, {1, {25}}}},           // from Mixed: al, ll, pl
    {{{1, {29}}, {2, {29, 27}}, {2, {29, 28}}, {0, {}}}},   // from Punct: al, al ll, al ml
}};
constexpr std::uint8_t kPsValue = 29;
constexpr std::uint8_t kAsValue = 27;

// The generator polynomials of the error correction, (x - 3)(x - 3^2)...(x - 3^k)
// over GF(929) for k = 2, 4, ..., 512, the coefficients of each from x^0 to
// x^(k-1) at offset k - 2 (the leading 1 is implied), as the standard's table
// of error correction coefficients lists them.
constexpr std::uint32_t kPrime = 929;
constexpr std::array<std::uint16_t, 1022> kEccCoefficients = [] {
    std::array<std::uint16_t, 1022> all{};
    for (std::size_t k = 2; k <= 512; k *= 2) {
        std::array<std::uint32_t, 513> g{};
        g[0] = 1;
        std::uint32_t root = 1;
        for (std::size_t degree = 0; degree < k; ++degree) {
            root = root * 3 % kPrime;
            for (std::size_t j = degree + 1; j > 0; --j) g[j] = (g[j - 1] + kPrime - root * g[j] % kPrime) % kPrime;
            g[0] = (kPrime - root * g[0] % kPrime) % kPrime;
        }
        for (std::size_t j = 0; j < k; ++j) all[k - 2 + j] = static_cast<std::uint16_t>(g[j]);
    }
    return all;
}();
static_assert(kEccCoefficients[0] == 27 && kEccCoefficients[1] == 917);                                 // level 0
static_assert(kEccCoefficients[2] == 522 && kEccCoefficients[5] == 809);                                // level 1
static_assert(kEccCoefficients[6] == 237 && kEccCoefficients[13] == 379);                               // level 2
static_assert(kEccCoefficients[510] == 352 && kEccCoefficients[511] == 77 && kEccCoefficients[1021] == 263);  // level 8

// The start pattern, 17 modules, and the stop pattern, 18.
constexpr std::uint32_t kStartPattern = 0x1fea8;
constexpr std::uint32_t kStopPattern = 0x3fa29;

// The eight modules of each byte of a pattern, the most significant bit first.
constexpr std::array<std::array<std::uint8_t, 8>, 256> kByteModules = [] {
    std::array<std::array<std::uint8_t, 8>, 256> t{};
    for (std::size_t b = 0; b < t.size(); ++b) {
        for (std::size_t m = 0; m < 8; ++m) t[b][m] = static_cast<std::uint8_t>(b >> (7 - m) & 1u);
    }
    return t;
}();
static_assert(kByteModules[0x80][0] == 1 && kByteModules[0x80][1] == 0 && kByteModules[0x01][7] == 1);

// ---- The compaction search ----

// States 0 to 7: text in a sub-mode after an even (s x 2) or odd (s x 2 + 1)
// count of values; 8 to 13: byte compaction after a count of bytes mod 6;
// 14: the end of a numeric run.
constexpr std::uint8_t kByteState = 8;
constexpr std::uint8_t kNumericEnd = 14;
constexpr std::uint8_t TextState(int sub, int parity) { return static_cast<std::uint8_t>(sub * 2 + parity); }

// A step holds its kind in its low three bits and the state it came from above them.
constexpr std::uint8_t kStepValue = 0;      // a text value, after the latch to its sub-mode
constexpr std::uint8_t kStepShift = 1;      // ps or as and a value, the sub-mode kept
constexpr std::uint8_t kStepByteShift = 2;  // 913 and the byte
constexpr std::uint8_t kStepEnterText = 3;  // 900 at the same position
constexpr std::uint8_t kStepByte = 4;       // a byte in byte compaction
constexpr std::uint8_t Step(std::uint8_t kind, std::uint32_t from) { return static_cast<std::uint8_t>(from << 3 | kind); }

// The plan of each data byte: a value in sub-mode p (0..3), a shift to the
// sub-mode p - 4 (4..7), a byte shift, byte compaction, numeric compaction.
constexpr std::uint8_t kPlanValue = 0;
constexpr std::uint8_t kPlanShift = 4;
constexpr std::uint8_t kPlanByteShift = 8;
constexpr std::uint8_t kPlanByte = 9;
constexpr std::uint8_t kPlanNumeric = 10;

// Costs stay far below 2^16 (at most a few half codewords a byte); a state
// not reached holds kUnreached or more: what steps from it add, at most 5
// a byte, keeps every sum below 2^21. The search holds each cost times
// kScale, so that the step or the state a key orders by fits below it and
// a key is a sum, never a shift: below 2^28 and within 32 bits.
constexpr std::uint32_t kUnreached = 1u << 20;
constexpr std::uint32_t kScale = 128;
constexpr std::uint32_t kUnreachedScaled = kUnreached * kScale;
using Costs = std::array<std::uint32_t, kPdf417States>;
using StepRow = std::array<std::uint8_t, kPdf417States>;

constexpr bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

constexpr std::uint32_t Least(std::uint32_t a, std::uint32_t b) { return b < a ? b : a; }

// a when pick, else b, by masks: a choice that depends on costs is no branch
// to mispredict.
constexpr std::uint32_t Choose(bool pick, std::uint32_t a, std::uint32_t b) {
    const std::uint32_t mask = 0u - static_cast<std::uint32_t>(pick);
    return (a & mask) | (b & ~mask);
}

// The sub-modes that have a value for each byte, one bit per sub-mode: the
// text steps of a byte depend on nothing else.
constexpr std::array<std::uint8_t, 256> kSubModeMask = [] {
    std::array<std::uint8_t, 256> m{};
    for (std::size_t c = 0; c < m.size(); ++c) {
        for (std::size_t sub = 0; sub < 4; ++sub) {
            if (kTextValue[c][sub] >= 0) m[c] = static_cast<std::uint8_t>(m[c] | 1u << sub);
        }
    }
    return m;
}();
// Upper case, lower case, the digits and the rest of mixed, the blank,
// what mixed and punctuation share, punctuation alone, no text value: no
// byte has another set.
constexpr std::uint8_t kMaskAlpha = 1, kMaskLower = 2, kMaskMixed = 4, kMaskBlank = 7, kMaskMixedPunct = 12,
                       kMaskPunct = 8, kMaskNone = 0;
static_assert([] {
    for (const std::uint8_t m : kSubModeMask) {
        if (m != kMaskAlpha && m != kMaskLower && m != kMaskMixed && m != kMaskBlank && m != kMaskMixedPunct &&
            m != kMaskPunct && m != kMaskNone) {
            return false;
        }
    }
    return true;
}());
static_assert(kSubModeMask['A'] == kMaskAlpha && kSubModeMask['a'] == kMaskLower && kSubModeMask['0'] == kMaskMixed &&
              kSubModeMask[' '] == kMaskBlank && kSubModeMask[','] == kMaskMixedPunct && kSubModeMask['!'] == kMaskPunct);

// A boundary key orders the states a latch may leave by the cost with a
// pending text value padded, then the unpadded before the padded (on a tie
// the padded state wins: a shift spent only to avoid the pad gains nothing,
// and a reader expects the plain form), then the state: the scaled cost at
// plus kBoundary[s], and the cheapest is the least key.
constexpr std::array<std::uint32_t, kPdf417States> kBoundary = [] {
    std::array<std::uint32_t, kPdf417States> k{};
    for (std::uint32_t s = 0; s < kPdf417States; ++s) {
        const std::uint32_t pad = s < kByteState ? s % 2u : 0u;
        k[s] = pad * kScale | (1u - pad) << 4 | s;
    }
    return k;
}();
constexpr std::uint32_t BoundaryCost(std::uint32_t key) { return key / kScale; }
constexpr std::uint32_t BoundaryScaled(std::uint32_t key) { return key & ~(kScale - 1); }
constexpr std::uint8_t BoundaryState(std::uint32_t key) { return static_cast<std::uint8_t>(key & 15u); }

// The least boundary key of states First..Last - 1, in a tree of pairs.
template <std::size_t First, std::size_t Last>
std::uint32_t LeastBoundary(const Costs& at) {
    if constexpr (Last - First == 1) {
        return at[First] + kBoundary[First];
    } else {
        constexpr std::size_t kMiddle = First + (Last - First) / 2;
        return Least(LeastBoundary<First, kMiddle>(at), LeastBoundary<kMiddle, Last>(at));
    }
}

// The text steps of a byte from text state f into text state t, for each
// set of sub-modes the byte has a value in: the scaled cost plus the step, where
// the step (f x 8 + its kind) sits below the cost, so that the cheapest step
// into t, of equals the one from the lowest state f, is the least of
// at[f] + kTextSteps[mask][f][t]; kNoStep where there is none. From
// each state the byte goes as a value in each sub-mode that has it (after
// the shortest latch), shifted, or after 913; of two ways from one state
// into one target the cheaper, of equals that order.
constexpr std::uint32_t kNoStep = 0xFFFFFFFF;
using TextStepTable = std::array<std::array<std::array<std::uint32_t, kByteState>, kByteState>, 16>;
constexpr TextStepTable kTextSteps = [] {
    TextStepTable table{};
    for (std::uint32_t mask = 0; mask < 16; ++mask) {
        for (std::uint32_t f = 0; f < kByteState; ++f) {
            std::array<std::uint32_t, kByteState> cost{};
            std::array<std::uint8_t, kByteState> kind{};
            cost.fill(kNoStep);
            const auto offer = [&](std::uint32_t t, std::uint32_t c, std::uint8_t k) {
                if (c < cost[t]) {
                    cost[t] = c;
                    kind[t] = k;
                }
            };
            const std::uint32_t sub = f / 2;
            const std::uint32_t parity = f % 2;
            for (std::uint32_t to = 0; to < 4; ++to) {
                if ((mask >> to & 1u) == 0) continue;
                const std::uint32_t n = kLatches[sub][to].length + 1u;
                offer(TextState(static_cast<int>(to), static_cast<int>((parity + n) % 2)), n, kStepValue);
            }
            const bool shiftable = (mask >> kPunct & 1u) != 0 || (sub == kLower && (mask >> kAlpha & 1u) != 0);
            if (sub != kPunct && shiftable) offer(f, 2, kStepShift);
            // The pad that completes a codeword before 913 is al in punctuation.
            const std::uint32_t after = parity == 1 && sub == kPunct ? std::uint32_t{kAlpha} : sub;
            offer(TextState(static_cast<int>(after), 0), parity + 4, kStepByteShift);
            for (std::uint32_t t = 0; t < kByteState; ++t) {
                table[mask][f][t] = cost[t] == kNoStep ? kNoStep : cost[t] * kScale | Step(kind[t], f);
            }
        }
    }
    return table;
}();
static_assert(kTextSteps[kMaskAlpha][0][1] == (1u * kScale | Step(kStepValue, 0)));  // 'A' in alpha: one value
static_assert(kTextSteps[kMaskAlpha][2][2] == (2u * kScale | Step(kStepShift, 2)));  // 'A' in lower: as shifts it

constexpr bool AnyTextStep(std::uint8_t mask, std::size_t to, std::size_t first, std::size_t last) {
    for (std::size_t f = first; f < last; ++f) {
        if (kTextSteps[mask][f][to] != kNoStep) return true;
    }
    return false;
}

// The cheapest text step of a byte of the given mask into text state T from
// the states First..Last - 1, as the scaled cost plus the step, in a tree of pairs; the
// steps that do not exist are left out when compiled.
template <std::uint8_t Mask, std::size_t T, std::size_t First = 0, std::size_t Last = kByteState>
std::uint32_t CheapestTextStep(const Costs& at) {
    if constexpr (Last - First == 1) {
        return at[First] + kTextSteps[Mask][First][T];
    } else {
        constexpr std::size_t kMiddle = First + (Last - First) / 2;
        if constexpr (!AnyTextStep(Mask, T, First, kMiddle)) {
            return CheapestTextStep<Mask, T, kMiddle, Last>(at);
        } else if constexpr (!AnyTextStep(Mask, T, kMiddle, Last)) {
            return CheapestTextStep<Mask, T, First, kMiddle>(at);
        } else {
            return Least(CheapestTextStep<Mask, T, First, kMiddle>(at), CheapestTextStep<Mask, T, kMiddle, Last>(at));
        }
    }
}

template <std::uint8_t Mask, std::size_t T>
void TextStepInto(const Costs& at, Costs& next, StepRow& steps) {
    if constexpr (AnyTextStep(Mask, T, 0, kByteState)) {
        const std::uint32_t best = CheapestTextStep<Mask, T>(at);
        next[T] = best & ~(kScale - 1);
        steps[T] = static_cast<std::uint8_t>(best & (kScale - 1));
    } else {
        next[T] = kUnreachedScaled;
    }
}

template <std::uint8_t Mask, std::size_t... T>
void TextStepsOf(const Costs& at, Costs& next, StepRow& steps, std::index_sequence<T...> /*to*/) {
    (TextStepInto<Mask, T>(at, next, steps), ...);
}

// Byte c from each text state into each text state.
void TextSteps(const Costs& at, std::uint8_t c, Costs& next, StepRow& steps) {
    constexpr auto kTo = std::make_index_sequence<kByteState>{};
    switch (kSubModeMask[c]) {
        case kMaskAlpha: return TextStepsOf<kMaskAlpha>(at, next, steps, kTo);
        case kMaskLower: return TextStepsOf<kMaskLower>(at, next, steps, kTo);
        case kMaskMixed: return TextStepsOf<kMaskMixed>(at, next, steps, kTo);
        case kMaskBlank: return TextStepsOf<kMaskBlank>(at, next, steps, kTo);
        case kMaskMixedPunct: return TextStepsOf<kMaskMixedPunct>(at, next, steps, kTo);
        case kMaskPunct: return TextStepsOf<kMaskPunct>(at, next, steps, kTo);
        default: return TextStepsOf<kMaskNone>(at, next, steps, kTo);
    }
}

// Codewords of numeric compaction for a run of n digits: 15 for each 44,
// and n / 3 + 1 for the rest (a leading 1 and the digits in base 900).
constexpr std::uint32_t NumericCodewords(std::size_t n) {
    const std::size_t rest = n % 44;
    return static_cast<std::uint32_t>(15 * (n / 44) + (rest == 0 ? 0 : rest / 3 + 1));
}
static_assert(NumericCodewords(1) == 1 && NumericCodewords(3) == 2 && NumericCodewords(44) == 15 &&
              NumericCodewords(45) == 16);

// The sixth byte of a group costs nothing: six bytes take five codewords, as
// five single bytes do. The latch 901 (or 924) counts one byte. Only the
// step into a count of one is stored: every other byte state is reached
// from the count before it alone (ByteStep).
void ByteSteps(const Costs& at, std::uint32_t latchKey, Costs& next, StepRow& steps) {
    next[kByteState] = at[kByteState + 5];
    for (std::uint8_t count = 2; count < 6; ++count) next[kByteState + count] = at[kByteState + count - 1] + 2 * kScale;
    const std::uint32_t counted = at[kByteState] + 2 * kScale;
    const std::uint32_t latched = BoundaryScaled(latchKey) + 4 * kScale;
    const bool better = latched < counted;
    next[kByteState + 1] = Least(counted, latched);
    steps[kByteState + 1] = Step(kStepByte, Choose(better, BoundaryState(latchKey), kByteState));
}

// The step into byte state s (not the count of one) from the count before it.
constexpr std::uint8_t ByteStep(std::uint8_t s) { return Step(kStepByte, kByteState + (s - kByteState + 5u) % 6u); }

// Every numeric run that starts at position i, from the cheapest state there.
void NumericRuns(std::span<const std::uint8_t> data, std::size_t i, std::uint32_t latchKey, Pdf417Workspace& work) {
    const std::uint32_t latch = BoundaryCost(latchKey);
    if (latch >= kUnreached) return;
    for (std::size_t end = i + 1; end <= data.size() && IsDigit(data[end - 1]); ++end) {
        const std::uint32_t cost = latch + 2 + 2 * NumericCodewords(end - i);
        if (cost < work.numericCost[end]) {
            work.numericCost[end] = cost;
            work.numericStart[end] = static_cast<std::uint16_t>(i);
            work.numericFrom[end] = BoundaryState(latchKey);
        }
    }
}

struct Cheapest {
    std::uint32_t cost;
    std::uint8_t state;
};

// The least cost of the whole data and the state it ends in; the steps that
// reach it are left in work. A symbol begins in text compaction, alpha.
Cheapest SearchCompaction(std::span<const std::uint8_t> data, Pdf417Workspace& work) {
    const std::size_t n = data.size();
    for (std::size_t i = 0; i <= n; ++i) work.numericCost[i] = kUnreached;
    // The costs at i and at i + 1 take turns in two arrays, never copied:
    // each is written and read a cost at a time.
    std::array<Costs, 2> costs;
    costs[0].fill(kUnreachedScaled);
    costs[0][TextState(kAlpha, 0)] = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Costs& at = costs[i % 2];
        Costs& next = costs[(i + 1) % 2];
        at[kNumericEnd] = work.numericCost[i] * kScale;
        // The count of one, which the latch of the step before sets, joins last.
        const std::uint32_t latchedKey = LeastBoundary<kByteState + 1, kByteState + 2>(at);
        const std::uint32_t otherByteKey =
            Least(LeastBoundary<kByteState, kByteState + 1>(at), LeastBoundary<kByteState + 2, kNumericEnd>(at));
        const std::uint32_t byteKey = Least(otherByteKey, latchedKey);
        const std::uint32_t numericKey = LeastBoundary<kNumericEnd, kPdf417States>(at);
        // 900 from byte or numeric compaction enters text in alpha.
        const std::uint32_t enterKey = Least(Least(otherByteKey, numericKey), latchedKey);
        const std::uint32_t entered = BoundaryScaled(enterKey) + 2 * kScale;
        // The text states' key before the entry and the entry's own, taken
        // side by side: the entry lowers at[0] alone.
        const std::uint32_t textKey = Least(LeastBoundary<0, kByteState>(at), entered + kBoundary[0]);
        const bool enter = entered < at[0];
        at[0] = Least(at[0], entered);
        work.steps[i][0] = static_cast<std::uint8_t>(
            Choose(enter, Step(kStepEnterText, BoundaryState(enterKey)), work.steps[i][0]));
        TextSteps(at, data[i], next, work.steps[i + 1]);
        ByteSteps(at, Least(textKey, numericKey), next, work.steps[i + 1]);
        if (IsDigit(data[i])) NumericRuns(data, i, Least(textKey, byteKey), work);
    }
    Costs& at = costs[n % 2];
    at[kNumericEnd] = work.numericCost[n] * kScale;
    const std::uint32_t endKey = LeastBoundary<0, kPdf417States>(at);
    return {BoundaryCost(endKey), BoundaryState(endKey)};
}

// Follows the steps back from the end and writes how each byte is encoded.
void TracePlan(std::span<const std::uint8_t> data, std::uint8_t endState, Pdf417Workspace& work) {
    std::size_t pos = data.size();
    std::uint8_t state = endState;
    while (pos > 0) {
        if (state == kNumericEnd) {
            const std::size_t start = work.numericStart[pos];
            for (std::size_t k = start; k < pos; ++k) work.plan[k] = kPlanNumeric;
            state = work.numericFrom[pos];
            pos = start;
            continue;
        }
        const bool stored = state < kByteState || state == kByteState + 1;
        const std::uint8_t step = stored ? work.steps[pos][state] : ByteStep(state);
        const std::uint8_t from = step >> 3;
        const std::uint8_t kind = step & 7u;
        if (kind == kStepEnterText) {
            state = from;
            continue;
        }
        const std::uint8_t c = data[pos - 1];
        if (kind == kStepValue) work.plan[pos - 1] = static_cast<std::uint8_t>(kPlanValue + state / 2);
        if (kind == kStepShift) work.plan[pos - 1] = kTextValue[c][kPunct] >= 0 ? kPlanShift + kPunct : kPlanShift + kAlpha;
        if (kind == kStepByteShift) work.plan[pos - 1] = kPlanByteShift;
        if (kind == kStepByte) work.plan[pos - 1] = kPlanByte;
        state = from;
        --pos;
    }
}

// ---- Writing the codewords of the plan ----

// Codewords written one at a time, never past the buffer's end.
struct CodewordWriter {
    std::span<std::uint16_t> out;
    std::size_t count = 0;
    bool full = false;
    void Put(std::uint16_t codeword) {
        if (count < out.size()) {
            out[count++] = codeword;
        } else {
            full = true;
        }
    }
};

// Text values pair into codewords, 30 x first + second.
struct TextMode {
    bool active = true;  // a symbol begins in text compaction
    std::uint8_t sub = kAlpha;
    int pending = -1;  // the first value of an unfinished codeword
};

void PutTextValue(CodewordWriter& out, TextMode& text, int value) {
    if (text.pending < 0) {
        text.pending = value;
        return;
    }
    out.Put(static_cast<std::uint16_t>(30 * text.pending + value));
    text.pending = -1;
}

void FinishTextCodeword(CodewordWriter& out, TextMode& text) {
    if (text.pending < 0) return;
    PutTextValue(out, text, kPadValue);
    if (text.sub == kPunct) text.sub = kAlpha;
}

void PutTextByte(CodewordWriter& out, TextMode& text, std::uint8_t plan, std::uint8_t c) {
    if (!text.active) {
        out.Put(kLatchText);
        text = TextMode{};
    }
    if (plan == kPlanByteShift) {
        FinishTextCodeword(out, text);
        out.Put(kShiftByte);
        out.Put(c);
        return;
    }
    if (plan >= kPlanShift) {
        const std::uint8_t to = static_cast<std::uint8_t>(plan - kPlanShift);
        PutTextValue(out, text, to == kPunct ? kPsValue : kAsValue);
        PutTextValue(out, text, kTextValue[c][to]);
        return;
    }
    const Latch& latch = kLatches[text.sub][plan];
    for (std::size_t k = 0; k < latch.length; ++k) PutTextValue(out, text, latch.values[k]);
    text.sub = plan;
    PutTextValue(out, text, kTextValue[c][plan]);
}

// Six bytes as a number in base 256 become five codewords in base 900; the
// bytes of a last, shorter group one codeword each.
void PutByteRun(CodewordWriter& out, std::span<const std::uint8_t> bytes) {
    out.Put(bytes.size() % 6 == 0 ? kLatchByteSix : kLatchByte);
    std::size_t i = 0;
    for (; i + 6 <= bytes.size(); i += 6) {
        std::uint64_t value = 0;  // below 2^48
        for (std::size_t k = 0; k < 6; ++k) value = value << 8 | bytes[i + k];
        std::array<std::uint16_t, 5> group;
        for (std::size_t k = 5; k > 0; --k) {
            group[k - 1] = static_cast<std::uint16_t>(value % 900);
            value /= 900;
        }
        for (const std::uint16_t g : group) out.Put(g);
    }
    for (; i < bytes.size(); ++i) out.Put(bytes[i]);
}

// Up to 44 digits behind a leading 1, as a number in base 900, most
// significant codeword first: below 2 x 10^44 < 900^15, so 15 at most.
void PutNumericGroup(CodewordWriter& out, std::span<const std::uint8_t> digits) {
    std::array<std::uint8_t, 45> decimal;  // the leading 1 and 44 digits
    const std::size_t length = digits.size() + 1;
    decimal[0] = 1;
    for (std::size_t k = 0; k < digits.size(); ++k) decimal[k + 1] = static_cast<std::uint8_t>(digits[k] - '0');
    std::array<std::uint16_t, 15> base900;
    std::size_t count = 0;
    for (std::size_t first = 0; first < length && count < base900.size();) {
        std::uint32_t rest = 0;
        for (std::size_t k = first; k < length; ++k) {
            const std::uint32_t v = rest * 10 + decimal[k];
            decimal[k] = static_cast<std::uint8_t>(v / 900);
            rest = v % 900;
        }
        base900[count++] = static_cast<std::uint16_t>(rest);
        while (first < length && decimal[first] == 0) ++first;
    }
    for (std::size_t k = count; k > 0; --k) out.Put(base900[k - 1]);
}

void PutNumericRun(CodewordWriter& out, std::span<const std::uint8_t> digits) {
    out.Put(kLatchNumeric);
    for (std::size_t i = 0; i < digits.size(); i += 44) {
        PutNumericGroup(out, digits.subspan(i, digits.size() - i < 44 ? digits.size() - i : 44));
    }
}

std::size_t PlanRunEnd(const Pdf417Workspace& work, std::size_t begin, std::size_t end, std::uint8_t plan) {
    std::size_t i = begin;
    while (i < end && work.plan[i] == plan) ++i;
    return i;
}

std::size_t WritePlan(std::span<const std::uint8_t> data, Pdf417Workspace& work) {
    CodewordWriter out{work.data};
    TextMode text;
    for (std::size_t i = 0; i < data.size();) {
        const std::uint8_t plan = work.plan[i];
        if (plan == kPlanByte || plan == kPlanNumeric) {
            const std::size_t end = PlanRunEnd(work, i, data.size(), plan);
            FinishTextCodeword(out, text);
            text.active = false;
            if (plan == kPlanByte) PutByteRun(out, data.subspan(i, end - i));
            if (plan == kPlanNumeric) PutNumericRun(out, data.subspan(i, end - i));
            i = end;
            continue;
        }
        PutTextByte(out, text, plan, data[i]);
        ++i;
    }
    FinishTextCodeword(out, text);
    return out.full ? 0 : out.count;
}

// ---- The symbol ----

struct Layout {
    std::size_t rows;
    std::size_t columns;
    int level;
};

// The standard's recommendation for the count of data codewords, the length
// descriptor not counted.
int RecommendedLevel(std::size_t dataCodewords) {
    if (dataCodewords <= 40) return 2;
    if (dataCodewords <= 160) return 3;
    if (dataCodewords <= 320) return 4;
    return 5;
}

constexpr std::size_t EccCount(int level) { return std::size_t{2} << level; }

// The recommended level, or the highest below it that leaves room for the
// data when the data is too long for it (more than 863 codewords).
int ChooseLevel(std::size_t dataCodewords, std::int8_t requested) {
    if (requested >= 0) return requested;
    int level = RecommendedLevel(dataCodewords);
    while (level > 0 && 1 + dataCodewords + EccCount(level) > kPdf417MaxCodewords) --level;
    return level;
}

std::size_t RowsFor(std::size_t total, std::size_t columns) {
    const std::size_t rows = (total + columns - 1) / columns;
    return rows < kMinRows ? kMinRows : rows;
}

std::size_t SymbolWidth(std::size_t columns, bool compact) { return 17 * (columns + (compact ? 2 : 4)) + 1; }

// Without a column count: the columns that bring the width closest to the
// height, each row drawn three modules high; of equals, the fewer codewords,
// then the fewer columns. 0 when no column count holds total codewords.
std::size_t DefaultColumns(std::size_t total, bool compact) {
    std::size_t best = 0;
    std::size_t bestDifference = 0;
    std::size_t bestCells = 0;
    for (std::size_t columns = 1; columns <= kMaxColumns; ++columns) {
        const std::size_t rows = RowsFor(total, columns);
        if (rows > kMaxRows || rows * columns > kPdf417MaxCodewords) continue;
        const std::size_t width = SymbolWidth(columns, compact);
        const std::size_t difference = width > 3 * rows ? width - 3 * rows : 3 * rows - width;
        if (best == 0 || difference < bestDifference || (difference == bestDifference && rows * columns < bestCells)) {
            best = columns;
            bestDifference = difference;
            bestCells = rows * columns;
        }
    }
    return best;
}

bool ChooseLayout(std::size_t dataCodewords, const Pdf417Options& options, Layout& layout) {
    layout.level = ChooseLevel(dataCodewords, options.level);
    const std::size_t total = 1 + dataCodewords + EccCount(layout.level);
    if (total > kPdf417MaxCodewords) return false;
    layout.columns = options.columns != 0 ? options.columns : DefaultColumns(total, options.compact);
    if (layout.columns == 0) return false;
    layout.rows = RowsFor(total, layout.columns);
    return layout.rows <= kMaxRows && layout.rows * layout.columns <= kPdf417MaxCodewords;
}

// The length descriptor counts itself, the data and the padding.
void AssembleCodewords(std::size_t count, const Layout& layout, Pdf417Workspace& work) {
    const std::size_t ecc = EccCount(layout.level);
    const std::size_t descriptor = layout.rows * layout.columns - ecc;
    work.symbol[0] = static_cast<std::uint16_t>(descriptor);
    for (std::size_t i = 0; i < count; ++i) work.symbol[i + 1] = work.data[i];
    for (std::size_t i = count + 1; i < descriptor; ++i) work.symbol[i] = kPadding;
    Pdf417ErrorCorrection(std::span<const std::uint16_t>(work.symbol.data(), descriptor),
                          std::span<std::uint16_t>(work.symbol.data() + descriptor, ecc));
}

// The row indicators: each row's cluster tells which of the row count, the
// column count and the level (with the row count mod 3) the left and right
// indicators carry, beside the row's group of three.
std::uint16_t LeftIndicator(std::size_t row, const Layout& layout) {
    const std::size_t group = 30 * (row / 3);
    switch (row % 3) {
        case 0: return static_cast<std::uint16_t>(group + (layout.rows - 1) / 3);
        case 1: return static_cast<std::uint16_t>(group + 3 * static_cast<std::size_t>(layout.level) + (layout.rows - 1) % 3);
        default: return static_cast<std::uint16_t>(group + layout.columns - 1);
    }
}

std::uint16_t RightIndicator(std::size_t row, const Layout& layout) {
    const std::size_t group = 30 * (row / 3);
    switch (row % 3) {
        case 0: return static_cast<std::uint16_t>(group + layout.columns - 1);
        case 1: return static_cast<std::uint16_t>(group + (layout.rows - 1) / 3);
        default: return static_cast<std::uint16_t>(group + 3 * static_cast<std::size_t>(layout.level) + (layout.rows - 1) % 3);
    }
}

// Draws the 17 modules of a pattern from x, the most significant bit first; returns the next x.
std::uint8_t* PutPattern(std::uint8_t* x, std::uint32_t pattern) {
    *x = static_cast<std::uint8_t>(pattern >> 16 & 1u);
    std::memcpy(x + 1, kByteModules[pattern >> 8 & 0xFFu].data(), 8);
    std::memcpy(x + 9, kByteModules[pattern & 0xFFu].data(), 8);
    return x + 17;
}

void DrawRow(const Pdf417Workspace& work, const Layout& layout, bool compact, std::size_t row, ModuleMatrix& symbol) {
    const auto& patterns = kPdf417Patterns[row % 3];
    std::uint8_t* x = symbol.cells.data() + row * symbol.width;
    x = PutPattern(x, kStartPattern);
    x = PutPattern(x, patterns[LeftIndicator(row, layout)]);
    const std::uint16_t* codewords = work.symbol.data() + row * layout.columns;
    for (std::size_t c = 0; c < layout.columns; ++c) x = PutPattern(x, patterns[codewords[c]]);
    if (compact) {
        *x = 1;  // the stop of the compact form: one bar module
        return;
    }
    x = PutPattern(x, patterns[RightIndicator(row, layout)]);
    // The stop pattern's 18 modules: its first, then 17.
    *x = static_cast<std::uint8_t>(kStopPattern >> 17 & 1u);
    PutPattern(x + 1, kStopPattern & 0x1FFFFu);
}

// place[m] += t x coefficients[m] for m below k, a power of two: from 8 on,
// in runs of eight that the compiler can do side by side.
void AddMultiple(std::uint32_t* place, const std::uint32_t* coefficients, std::size_t k, std::uint32_t t) {
    if (k < 8) {
        for (std::size_t m = 0; m < k; ++m) place[m] += t * coefficients[m];
        return;
    }
    for (std::size_t m = 0; m < k; m += 8) {
        for (std::size_t j = 0; j < 8; ++j) place[m + j] += t * coefficients[m + j];
    }
}

}  // namespace

std::size_t Pdf417DataCodewords(std::span<const std::uint8_t> data, Pdf417Workspace& work) {
    if (data.empty() || data.size() > kPdf417MaxDataBytes) return 0;
    const Cheapest end = SearchCompaction(data, work);
    if (end.cost / 2 > kPdf417MaxDataCodewords) return 0;
    TracePlan(data, end.state, work);
    return WritePlan(data, work);
}

// The remainder of data(x) x^k divided by the generator, negated, so that
// the data followed by it is a multiple of the generator. The division runs
// along a window of sums that slides one place per data codeword: the place
// it leaves gives the quotient digit t, and the k places after it take t
// times the negated coefficients. A place gathers at most k products below
// 929 x 929 before it is left, 512 x 928 x 928 < 2^32, so the sums are reduced
// mod 929 only where they are read. Longer data than a symbol holds moves the
// live places back to the front of the window when it runs out.
bool Pdf417ErrorCorrection(std::span<const std::uint16_t> data, std::span<std::uint16_t> ecc) {
    const std::size_t k = ecc.size();
    if (k < 2 || k > kPdf417MaxEccCodewords || (k & (k - 1)) != 0) return false;
    std::array<std::uint32_t, kPdf417MaxEccCodewords> negated;  // of x^(k-1) first
    for (std::size_t m = 0; m < k; ++m) negated[m] = (kPrime - kEccCoefficients[k - 2 + (k - 1 - m)]) % kPrime;
    std::array<std::uint32_t, kPdf417MaxCodewords + kPdf417MaxEccCodewords> window;
    const std::size_t used = data.size() + k < window.size() ? data.size() + k : window.size();
    for (std::size_t m = 0; m < used; ++m) window[m] = 0;
    std::size_t first = 0;  // the place the next codeword leaves
    // That place's sum, kept aside as well: the next digit waits only for
    // its own product, not for the whole run of k.
    std::uint32_t head = 0;
    for (const std::uint16_t d : data) {
        if (first + 1 + k > window.size()) {
            for (std::size_t m = 0; m < k; ++m) window[m] = window[first + m];
            for (std::size_t m = k; m < window.size(); ++m) window[m] = 0;
            first = 0;
        }
        const std::uint32_t t = (d + head) % kPrime;
        std::uint32_t* place = window.data() + first + 1;
        head = place[0] + t * negated[0];
        AddMultiple(place, negated.data(), k, t);
        ++first;
    }
    for (std::size_t j = 0; j < k; ++j) ecc[j] = static_cast<std::uint16_t>((kPrime - window[first + j] % kPrime) % kPrime);
    return true;
}

bool EncodePdf417(std::span<const std::uint8_t> data, const Pdf417Options& options, Pdf417Workspace& work,
                  ModuleMatrix& symbol) {
    symbol.width = 0;
    symbol.height = 0;
    if (options.columns > kMaxColumns || options.level < -1 || options.level > 8) return false;
    const std::size_t count = Pdf417DataCodewords(data, work);
    Layout layout{};
    if (count == 0 || !ChooseLayout(count, options, layout)) return false;
    AssembleCodewords(count, layout, work);
    if (!symbol.Reset(SymbolWidth(layout.columns, options.compact), layout.rows)) return false;
    for (std::size_t row = 0; row < layout.rows; ++row) DrawRow(work, layout, options.compact, row, symbol);
    return true;
}
