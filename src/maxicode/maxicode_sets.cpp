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

// The first step of a cheapest path on from one position in one set as one
// number: its cost from bit 8 up, then the step, then the set its character
// is written in. The smallest is the cheapest step and, among equals, the
// first in the order of Step and of the sets.
using StepKey = std::uint32_t;
constexpr StepKey MakeStepKey(unsigned cost, Step step, std::size_t set) {
    return cost << 8 | static_cast<std::uint32_t>(step) << 4 | static_cast<std::uint32_t>(set);
}
constexpr StepKey kNoStep = 0xFFFFFFFF;
constexpr unsigned CostOf(StepKey key) { return key >> 8; }
constexpr Step StepOf(StepKey key) { return static_cast<Step>(key >> 4 & 15); }
constexpr std::size_t SetOf(StepKey key) { return key & 15; }
// A step of the given cost before the path of key.
constexpr StepKey Before(StepKey key, unsigned cost, Step step, std::size_t set) {
    return (key & ~StepKey{0xFF}) + MakeStepKey(cost, step, set);
}
static_assert(Before(MakeStepKey(7, Step::Switch, 4), 2, Step::Shift, 1) == MakeStepKey(9, Step::Shift, 1));
// The cheapest of some steps, compared one pair at a time.
template <typename... Keys>
constexpr StepKey Cheapest(StepKey first, Keys... rest) {
    ((first = std::min(first, static_cast<StepKey>(rest))), ...);
    return first;
}

struct PathTable {
    // key[i][s]: the cheapest way to write data[i..] from set s; row n costs nothing and has no step.
    StepKey key[kMaxiCodeMaxDataLength + 1][kSets];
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

// The bytes by the sets they are in: those of A alone (capitals, digits),
// of B alone (lower case), of A and B (, . / :), and of every set (the space,
// FS, GS and RS). Any other byte is in C, D or E.
constexpr unsigned kOnlyA = 1u << kA;
constexpr unsigned kOnlyB = 1u << kB;
constexpr unsigned kAAndB = 1u << kA | 1u << kB;
constexpr unsigned kInEvery = kEverySet;

// The cheapest step from each set at position i of a byte in the sets in,
// every step tried; the table holds the steps of every later position. For
// the bytes of C, D and E.
void FillAnyPosition(const PathTable& table, std::size_t i, unsigned in, unsigned digitRun, unsigned setARun,
                     StepKey* now) {
    const StepKey* after = table.key[i + 1];
    // The character written in a set it changes to, and the path on from
    // there: the cheapest such step, and the cheapest to another set, for the
    // set that is itself the first's.
    StepKey first = kNoStep;
    StepKey second = kNoStep;
    for (unsigned sets = in; sets != 0; sets &= sets - 1) {
        const auto t = static_cast<std::size_t>(std::countr_zero(sets));
        const StepKey key = Before(after[t], kSwitchCost[t], Step::Switch, t);
        second = std::min(second, std::max(first, key));
        first = std::min(first, key);
    }
    for (std::size_t s = 0; s < kSets; ++s) {
        StepKey best = SetOf(first) == s ? second : first;
        if (digitRun >= 9) best = std::min(best, Before(table.key[i + 9][s], 6, Step::Numeric, s));
        if ((in >> s & 1) != 0) best = std::min(best, Before(after[s], 1, Step::Same, s));
        const unsigned shifts = in & kShiftsFrom[s];
        if (shifts != 0) {
            best = std::min(best, Before(after[s], 2, Step::Shift, static_cast<std::size_t>(std::countr_zero(shifts))));
        }
        if (s == kB && setARun >= 2) {
            best = std::min(best, Before(table.key[i + 2][kB], 3, Step::TwoShiftA, kA));
            if (setARun >= 3) best = std::min(best, Before(table.key[i + 3][kB], 4, Step::ThreeShiftA, kA));
        }
        now[s] = best;
    }
}

// The locks from any set into C, D and E at a byte of every set: the
// cheapest of them.
StepKey CheapestUpperLock(const StepKey* after) {
    return Cheapest(Before(after[kC], 3, Step::Switch, kC), Before(after[kD], 3, Step::Switch, kD),
                     Before(after[kE], 3, Step::Switch, kE));
}

// The steps from C, D and E at a byte of A, of B or of both, or of every
// set: a latch out to A or B, a numeric shift, or at a byte of every set the
// byte itself or a lock into another of them.
void FillUpperColumns(const PathTable& table, std::size_t i, unsigned sets, unsigned digitRun, StepKey* now) {
    const StepKey* after = table.key[i + 1];
    const StepKey toA = Before(after[kA], 2, Step::Switch, kA);
    const StepKey toB = Before(after[kB], 2, Step::Switch, kB);
    if (sets == kInEvery) {
        const StepKey toAOrB = std::min(toA, toB);
        const StepKey toC = Before(after[kC], 3, Step::Switch, kC);
        const StepKey toD = Before(after[kD], 3, Step::Switch, kD);
        const StepKey toE = Before(after[kE], 3, Step::Switch, kE);
        now[kC] = Cheapest(Before(after[kC], 1, Step::Same, kC), toAOrB, toD, toE);
        now[kD] = Cheapest(Before(after[kD], 1, Step::Same, kD), toAOrB, toC, toE);
        now[kE] = Cheapest(Before(after[kE], 1, Step::Same, kE), toAOrB, toC, toD);
        return;
    }
    const StepKey out = sets == kOnlyA ? toA : sets == kOnlyB ? toB : std::min(toA, toB);
    for (std::size_t s = kC; s < kSets; ++s) now[s] = out;
    if (digitRun >= 9) {
        const StepKey* nine = table.key[i + 9];
        for (std::size_t s = kC; s < kSets; ++s) now[s] = std::min(now[s], Before(nine[s], 6, Step::Numeric, s));
    }
}

// Where the columns of C, D and E stand as the table is filled from the end
// back (see FillPathTable).
struct UpperColumns {
    std::size_t breaker;  // the nearest breaker after the position being filled; the data's length for none
    bool filled;          // whether the columns are filled from the position after it to the breaker
};

// The steps at i and back to the start of its run of digits, every one of
// them with nine digits or more from it; gives the run's first position.
// From A a numeric shift: the digits are A's alone, so a path from A stays
// there to their end, where nine of them cost six, no more than nine steps of
// the digit in A. From B the cheapest of a shift, a double or triple shift, a
// numeric shift and the latch to A; from C, D and E (where filled) a numeric
// shift or the latch.
template <bool kFilled>
std::size_t FillNineDigits(std::span<const std::uint8_t> data, std::size_t i, PathTable& table) {
    for (;; --i) {
        const StepKey* after = table.key[i + 1];
        const StepKey* nine = table.key[i + 9];
        StepKey* now = table.key[i];
        const StepKey toA = Before(after[kA], 2, Step::Switch, kA);
        now[kA] = Before(nine[kA], 6, Step::Numeric, kA);
        // The shift last: it waits on the step just made.
        now[kB] = Cheapest(Before(nine[kB], 6, Step::Numeric, kB), Before(table.key[i + 2][kB], 3, Step::TwoShiftA, kA),
                           Before(table.key[i + 3][kB], 4, Step::ThreeShiftA, kA), toA,
                           Before(after[kB], 2, Step::Shift, kA));
        if constexpr (kFilled) {
            for (std::size_t s = kC; s < kSets; ++s) now[s] = std::min(toA, Before(nine[s], 6, Step::Numeric, s));
        }
        if (i == 0 || !IsDigit(data[i - 1])) return i;
    }
}

// The steps from A and B at a byte of A alone with fewer than nine digits
// from it: from A the byte; from B a shift, a double or triple shift (aRun:
// how many characters of A start here, at most 3) or the latch to A. Gives
// the latch.
inline StepKey FillByteOfA(PathTable& table, std::size_t i, unsigned aRun) {
    const StepKey* after = table.key[i + 1];
    StepKey* now = table.key[i];
    const StepKey toA = Before(after[kA], 2, Step::Switch, kA);
    StepKey b = toA;
    if (aRun >= 2) {
        b = std::min(b, Before(table.key[i + 2][kB], 3, Step::TwoShiftA, kA));
        if (aRun >= 3) b = std::min(b, Before(table.key[i + 3][kB], 4, Step::ThreeShiftA, kA));
    }
    now[kA] = Before(after[kA], 1, Step::Same, kA);
    now[kB] = std::min(b, Before(after[kB], 2, Step::Shift, kA));  // last: it waits on the step just made
    return toA;
}

// The steps at end - 1 and back over its run of letters (bytes of A alone
// but digits); gives the run's first position. aRun: how many characters of
// A (at most 3) start at end, then at the run's first position.
std::size_t FillLettersOfA(std::span<const std::uint8_t> data, std::size_t end, unsigned& aRun, PathTable& table) {
    unsigned run = aRun;
    std::size_t i = end;
    do {
        --i;
        run = RunAfter(run, 3);
        FillByteOfA(table, i, run);
    } while (i > 0 && kSetsOf[data[i - 1]] == kOnlyA && !IsDigit(data[i - 1]));
    aRun = run;
    return i;
}

// The steps at end - 1 and back over its run of digits; gives the run's first
// position. From C, D and E (where filled) the latch to A; from nine digits
// on, FillNineDigits.
std::size_t FillDigitsOfA(std::span<const std::uint8_t> data, std::size_t end, unsigned& aRun, bool filled,
                          PathTable& table) {
    unsigned run = aRun;
    std::size_t i = end;
    for (unsigned digits = 1;; ++digits) {
        --i;
        run = RunAfter(run, 3);
        if (digits == 9) {
            i = filled ? FillNineDigits<true>(data, i, table) : FillNineDigits<false>(data, i, table);
            run = 3;
            break;
        }
        const StepKey toA = FillByteOfA(table, i, run);
        if (filled) {
            for (std::size_t s = kC; s < kSets; ++s) table.key[i][s] = toA;
        }
        if (i == 0 || !IsDigit(data[i - 1])) break;
    }
    aRun = run;
    return i;
}

// The steps at end - 1 and back over its run of bytes of A alone (capitals,
// digits); gives the run's first position. setARun: how many characters of A
// (at most 3) start at end, then at the run's first position. Letters are
// breakers; digits are not.
std::size_t FillRunOfA(std::span<const std::uint8_t> data, std::size_t end, unsigned& setARun, UpperColumns& upper,
                       PathTable& table) {
    std::size_t i = end;
    do {
        if (IsDigit(data[i - 1])) {
            i = FillDigitsOfA(data, i, setARun, upper.filled, table);
        } else {
            i = FillLettersOfA(data, i, setARun, table);
            upper = {i, false};
        }
    } while (i > 0 && kSetsOf[data[i - 1]] == kOnlyA);
    return i;
}

// The steps at end - 1 and back over its run of bytes of B alone (lower
// case); gives the run's first position. From A a shift or the latch to B.
std::size_t FillRunOfB(std::span<const std::uint8_t> data, std::size_t end, PathTable& table) {
    std::size_t i = end;
    do {
        --i;
        const StepKey* after = table.key[i + 1];
        StepKey* now = table.key[i];
        now[kA] = std::min(Before(after[kA], 2, Step::Shift, kB), Before(after[kB], 2, Step::Switch, kB));
        now[kB] = Before(after[kB], 1, Step::Same, kB);
    } while (i > 0 && kSetsOf[data[i - 1]] == kOnlyB);
    return i;
}

// The cheapest way on from each position in each set, from the end back.
// Ties go to the first step in the order of Step, and among sets to the
// first: so a numeric shift is taken as early as it can be, and a character
// stays in the set it is in. Where a set holds a byte of A, of B or of every
// set, its own character costs less than a shift to another's (and, in B, no
// more than a double or triple shift to A, which the order puts after it).
//
// The columns of C, D and E are filled only where a byte of theirs may be
// reached from them. A path in one of them that meets a byte of A or B alone
// (not a digit) must latch out there; until then, from A every step costs as
// much or less (a byte of every set, a numeric shift, a shift or lock into
// another of them, the latch). So where such a byte (a breaker) comes before
// any byte of C, D or E, a lock into them at a byte of every set costs more
// than a latch to A or the byte in A, and their columns are not read. At a
// byte of theirs the columns are filled back to the nearest breaker, whose
// own steps into them read only A and B.
void FillPathTable(std::span<const std::uint8_t> data, PathTable& table) {
    const std::size_t n = data.size();
    for (StepKey& key : table.key[n]) key = 0;
    unsigned setARun = 0;  // how many characters of A (at most 3) start at i
    UpperColumns upper{n, false};
    for (std::size_t i = n; i > 0;) {
        const unsigned sets = kSetsOf[data[i - 1]];
        if (sets == kOnlyA) {
            i = FillRunOfA(data, i, setARun, upper, table);
            continue;
        }
        if (sets == kOnlyB) {
            i = FillRunOfB(data, i, table);
            setARun = 0;
            upper = {i, false};
            continue;
        }
        --i;
        setARun = (sets & 1u << kA) != 0 ? RunAfter(setARun, 3) : 0;
        const StepKey* after = table.key[i + 1];
        StepKey* now = table.key[i];
        if (sets == kAAndB || sets == kInEvery) {
            now[kA] = std::min(Before(after[kA], 1, Step::Same, kA), Before(after[kB], 2, Step::Switch, kB));
            now[kB] = std::min(Before(after[kB], 1, Step::Same, kB), Before(after[kA], 2, Step::Switch, kA));
            if (sets == kAAndB) {
                upper = {i, false};
            } else if (upper.filled) {
                const StepKey lock = CheapestUpperLock(after);
                now[kA] = std::min(now[kA], lock);
                now[kB] = std::min(now[kB], lock);
                FillUpperColumns(table, i, sets, 0, now);
            }
            continue;
        }
        if (!upper.filled) {
            unsigned digitRun = 0;
            for (std::size_t k = upper.breaker < n ? upper.breaker + 1 : n; k-- > i + 1;) {
                digitRun = IsDigit(data[k]) ? RunAfter(digitRun, 9) : 0;
                FillUpperColumns(table, k, kSetsOf[data[k]], digitRun, table.key[k]);
            }
            upper.filled = true;
        }
        FillAnyPosition(table, i, sets, 0, setARun, now);
    }
}

// The five codewords of nine digits: their value in 30 bits, the most
// significant first; the value made three digits at a time.
constexpr std::uint32_t ThreeDigits(const std::uint8_t* d) { return d[0] * 100u + d[1] * 10u + d[2] - '0' * 111u; }
void PutNumeric(const std::uint8_t* digits, std::uint8_t* out) {
    const std::uint32_t value = (ThreeDigits(digits) * 1000 + ThreeDigits(digits + 3)) * 1000 + ThreeDigits(digits + 6);
    out[0] = static_cast<std::uint8_t>(value >> 24 & 63);
    out[1] = static_cast<std::uint8_t>(value >> 18 & 63);
    out[2] = static_cast<std::uint8_t>(value >> 12 & 63);
    out[3] = static_cast<std::uint8_t>(value >> 6 & 63);
    out[4] = static_cast<std::uint8_t>(value & 63);
}

// Writes the codewords of the step at position i in set s and moves i and s
// past it; gives their count.
std::size_t PutStep(std::span<const std::uint8_t> data, StepKey key, std::size_t& i, std::size_t& s,
                    std::uint8_t* out) {
    const std::uint8_t byte = data[i];
    const std::size_t t = SetOf(key);
    const Step step = StepOf(key);
    switch (step) {
        case Step::Numeric:
            out[0] = kNumericShift;
            PutNumeric(data.data() + i, out + 1);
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
            const std::size_t count = step == Step::TwoShiftA ? 2 : 3;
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

// The characters from i on that the path writes in set s itself, each its
// value there; gives the position after them. Row n's steps are none of
// them: the run stops there.
std::size_t PutSameRun(std::span<const std::uint8_t> data, const PathTable& table, std::size_t i, std::size_t s,
                       std::uint8_t*& out) {
    const std::uint8_t* values = kByteValues.in[s];
    const StepKey* key = &table.key[i][s];
    const std::uint8_t* byte = data.data() + i;
    std::uint8_t* at = out;
    for (; StepOf(*key) == Step::Same; key += kSets) *at++ = values[*byte++];
    out = at;
    return static_cast<std::size_t>(byte - data.data());
}

std::size_t WritePath(std::span<const std::uint8_t> data, const PathTable& table, std::uint8_t* out,
                      std::size_t& finalSet) {
    std::size_t i = 0;
    std::size_t s = kA;
    std::uint8_t* const start = out;
    while ((i = PutSameRun(data, table, i, s, out)) < data.size()) out += PutStep(data, table.key[i][s], i, s, out);
    finalSet = s;
    return static_cast<std::size_t>(out - start);
}

// The codewords of data from set A, 0 when more than out.size(); the set
// the path ends in goes to finalSet.
std::size_t SetCodewords(std::span<const std::uint8_t> data, std::span<std::uint8_t> out, std::size_t& finalSet) {
    finalSet = kA;
    if (data.empty() || data.size() > kMaxiCodeMaxDataLength) return 0;
    PathTable table;
    FillPathTable(data, table);
    if (CostOf(table.key[0][kA]) > out.size()) return 0;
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
