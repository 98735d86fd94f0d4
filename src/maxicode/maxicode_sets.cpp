// MaxiCode's code sets A to E: the cheapest path of shifts, latches, locks and
// numeric shifts through them, found backwards from the end of the data.
#include "maxicode/maxicode.h"

#include <algorithm>
#include <bit>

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

// The sets each byte is in, a bit for each.
constexpr std::array<std::uint8_t, 256> kSetsOf = [] {
    std::array<std::uint8_t, 256> sets{};
    for (std::size_t c = 0; c < 256; ++c) {
        for (std::size_t s = 0; s < kSets; ++s) {
            if (kByteValues.in[s][c] != kAbsent) sets[c] = static_cast<std::uint8_t>(sets[c] | 1u << s);
        }
    }
    return sets;
}();
constexpr unsigned kEverySet = 0x1F;
static_assert(kSetsOf[' '] == kEverySet && kSetsOf['A'] == 0x01 && kSetsOf[':'] == 0x03 && kSetsOf[0x1C] == 0x1F);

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

// The steps of the cheapest path. A shift writes one character of another
// set and stays; a latch (to A or B) or a lock (into C, D or E) writes one
// and stays there; set B's double and triple shifts write two or three of A.
enum class Step : std::uint8_t { Numeric, Same, Shift, TwoShiftA, ThreeShiftA, Switch };

// The first step of a cheapest path on from one position in one set, and
// the set the step's character is written in.
struct Link {
    Step step;
    std::uint8_t set;
};

constexpr std::uint16_t kUnreachable = 0xFFFF;

struct PathTable {
    // cost[i][s]: the fewest codewords that write data[i..] from set s.
    std::uint16_t cost[kMaxiCodeMaxDataLength + 1][kSets];
    Link link[kMaxiCodeMaxDataLength][kSets];
};

// A run of at most limit after one of run.
constexpr unsigned RunAfter(unsigned run, unsigned limit) { return run < limit ? run + 1 : limit; }

// The sets each set has a shift to, a bit for each.
constexpr std::array<std::uint8_t, kSets> kShiftsFrom = [] {
    std::array<std::uint8_t, kSets> shifts{};
    for (std::size_t s = 0; s < kSets; ++s) {
        for (std::size_t t = 0; t < kSets; ++t) {
            if (kShiftTo[s][t] != kAbsent) shifts[s] = static_cast<std::uint8_t>(shifts[s] | 1u << t);
        }
    }
    return shifts;
}();
static_assert(kShiftsFrom[kA] == 0x1E && kShiftsFrom[kB] == 0x1D && kShiftsFrom[kC] == 0x18);

// What a character costs that changes the set for good: every set latches to
// A and B, and a lock into C, D or E is a shift and the lock.
constexpr unsigned kSwitchCost[kSets] = {2, 2, 3, 3, 3};

// A step as one number, its cost highest, then the step, then the set of its
// character: the smallest is the cheapest step and, among equals, the first
// in the order of Step and of the sets.
constexpr std::uint32_t StepKey(unsigned cost, Step step, std::size_t set) {
    return cost << 8 | static_cast<std::uint32_t>(step) << 4 | static_cast<std::uint32_t>(set);
}
constexpr std::uint32_t kNoStep = 0xFFFFFFFF;

// The cheapest way on from each position in each set, from the end back.
// Ties go to the first step in the order of Step, and among sets to the
// first: so a numeric shift is taken as early as it can be, and a character
// stays in the set it is in.
void FillPathTable(std::span<const std::uint8_t> data, PathTable& table) {
    const std::size_t n = data.size();
    // Sets C, D and E are worth entering only for a character of their own:
    // the characters every set has cost less where the path already is.
    unsigned active = 1u << kA | 1u << kB;
    for (const std::uint8_t c : data) active |= kSetsOf[c] != kEverySet ? kSetsOf[c] : 0u;
    for (std::size_t s = 0; s < kSets; ++s) table.cost[n][s] = (active >> s & 1) != 0 ? 0 : kUnreachable;
    // How many digits, and how many characters of set A, start here (no more
    // than 9 and 3 are ever asked).
    unsigned digitRun = 0;
    unsigned setARun = 0;
    for (std::size_t i = n; i-- > 0;) {
        const std::uint16_t* after = table.cost[i + 1];
        const unsigned in = kSetsOf[data[i]] & active;
        digitRun = IsDigit(data[i]) ? RunAfter(digitRun, 9) : 0;
        setARun = (in & 1u << kA) != 0 ? RunAfter(setARun, 3) : 0;
        // The character written in a set it changes to, and the path on from
        // there: the cheapest such step, and the cheapest to another set, for
        // the set that is itself the first's.
        std::uint32_t first = kNoStep;
        std::uint32_t second = kNoStep;
        for (unsigned sets = in; sets != 0; sets &= sets - 1) {
            const auto t = static_cast<std::size_t>(std::countr_zero(sets));
            const std::uint32_t key = StepKey(kSwitchCost[t] + after[t], Step::Switch, t);
            second = std::min(second, std::max(first, key));
            first = std::min(first, key);
        }
        for (std::size_t s = 0; s < kSets; ++s) {
            if ((active >> s & 1) == 0) {
                table.cost[i][s] = kUnreachable;
                continue;
            }
            std::uint32_t best = (first & 15) == s ? second : first;
            if (digitRun >= 9) best = std::min(best, StepKey(6u + table.cost[i + 9][s], Step::Numeric, s));
            best = std::min(best, (in >> s & 1) != 0 ? StepKey(1u + after[s], Step::Same, s) : kNoStep);
            const unsigned shifts = in & kShiftsFrom[s];
            const auto shiftSet = static_cast<std::size_t>(std::countr_zero(shifts | 1u << kSets));
            best = std::min(best, shifts != 0 ? StepKey(2u + after[s], Step::Shift, shiftSet) : kNoStep);
            if (s == kB && setARun >= 2) {
                best = std::min(best, StepKey(3u + table.cost[i + 2][kB], Step::TwoShiftA, kA));
                if (setARun >= 3) {
                    best = std::min(best, StepKey(4u + table.cost[i + 3][kB], Step::ThreeShiftA, kA));
                }
            }
            table.cost[i][s] = static_cast<std::uint16_t>(best >> 8);
            table.link[i][s] = Link{static_cast<Step>(best >> 4 & 15), static_cast<std::uint8_t>(best & 15)};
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

// Writes the codewords of the step at position i in set s and moves i and s
// past it; gives their count.
std::size_t PutStep(std::span<const std::uint8_t> data, Link link, std::size_t& i, std::size_t& s,
                    std::uint8_t* out) {
    const std::uint8_t byte = data[i];
    const std::size_t t = link.set;
    switch (link.step) {
        case Step::Numeric:
            out[0] = kNumericShift;
            PutNumeric(data.subspan(i, 9), out + 1);
            i += 9;
            return 6;
        case Step::Same:
            out[0] = kByteValues.in[s][byte];
            ++i;
            return 1;
        case Step::Shift:
            out[0] = kShiftTo[s][t];
            out[1] = kByteValues.in[t][byte];
            ++i;
            return 2;
        case Step::TwoShiftA:
        case Step::ThreeShiftA: {
            const std::size_t count = link.step == Step::TwoShiftA ? 2 : 3;
            out[0] = count == 2 ? kTwoShiftA : kThreeShiftA;
            for (std::size_t k = 0; k < count; ++k) out[1 + k] = kByteValues.in[kA][data[i + k]];
            i += count;
            return 1 + count;
        }
        case Step::Switch: break;
    }
    std::size_t length = 0;
    if (t < kC) {
        out[length++] = kLatchTo[s][t];
    } else {
        out[length++] = kShiftTo[s][t];
        out[length++] = kShiftTo[s][t];
    }
    out[length++] = kByteValues.in[t][byte];
    ++i;
    s = t;
    return length;
}

std::size_t WritePath(std::span<const std::uint8_t> data, const PathTable& table, std::uint8_t* out,
                      std::size_t& finalSet) {
    std::size_t i = 0;
    std::size_t s = kA;
    std::size_t length = 0;
    while (i < data.size()) length += PutStep(data, table.link[i][s], i, s, out + length);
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

}  // namespace

std::size_t MaxiCodeSetCodewords(std::span<const std::uint8_t> data, std::span<std::uint8_t> out) {
    std::size_t finalSet = kA;
    return SetCodewords(data, out, finalSet);
}

std::size_t FillMaxiCodeSetCodewords(std::span<const std::uint8_t> data, std::span<std::uint8_t> out) {
    std::size_t finalSet = kA;
    const std::size_t length = SetCodewords(data, out, finalSet);
    if (length != 0) Pad(out, length, finalSet);
    return length;
}
