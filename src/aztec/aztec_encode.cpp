// Aztec Code's bit stream: the cheapest path over the five character modes,
// their latches and shifts, and binary shift runs, then cut into codewords
// with the complementary bits that keep a codeword from being all ones or zeros.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "aztec/aztec.h"

namespace {

enum Mode : std::uint8_t { kUpper, kLower, kMixed, kPunct, kDigit };
constexpr std::size_t kModes = 5;
constexpr std::array<unsigned, kModes> kModeBits = {5, 5, 5, 5, 4};

constexpr std::uint8_t kNone = 0xFF;
constexpr std::uint8_t kGroupSeparator = 0x1D;

// The character sets of the modes: the code of each byte in each mode, kNone
// where the mode lacks it. Upper and Lower hold the space and the letters;
// Mixed the space, the controls 1-13 and 27-31, @ \ ^ _ ` | ~ and DEL; Punct
// CR and the punctuation (its codes 2-5 are the pairs below); Digit the
// space, the digits, the comma and the full stop.
constexpr char kPunctSet[] = "!\"#$%&'()*+,-./:;<=>?[]{}";  // codes 6..30
static_assert(sizeof kPunctSet == 25 + 1);
constexpr char kMixedSigns[] = "@\\^_`|~\x7F";  // codes 20..27
static_assert(sizeof kMixedSigns == 8 + 1);

constexpr std::array<std::array<std::uint8_t, 256>, kModes> kCodes = [] {
    std::array<std::array<std::uint8_t, 256>, kModes> c{};
    for (auto& mode : c) mode.fill(kNone);
    for (const std::size_t m : {kUpper, kLower, kMixed, kDigit}) c[m][' '] = 1;
    for (unsigned i = 0; i < 26; ++i) {
        c[kUpper]['A' + i] = static_cast<std::uint8_t>(2 + i);
        c[kLower]['a' + i] = static_cast<std::uint8_t>(2 + i);
    }
    for (unsigned i = 1; i <= 13; ++i) c[kMixed][i] = static_cast<std::uint8_t>(1 + i);
    for (unsigned i = 27; i <= 31; ++i) c[kMixed][i] = static_cast<std::uint8_t>(i - 12);
    for (unsigned i = 0; i < 8; ++i) {
        c[kMixed][static_cast<std::uint8_t>(kMixedSigns[i])] = static_cast<std::uint8_t>(20 + i);
    }
    c[kPunct]['\r'] = 1;
    for (unsigned i = 0; i < 25; ++i) {
        c[kPunct][static_cast<std::uint8_t>(kPunctSet[i])] = static_cast<std::uint8_t>(6 + i);
    }
    for (unsigned i = 0; i < 10; ++i) c[kDigit]['0' + i] = static_cast<std::uint8_t>(2 + i);
    c[kDigit][','] = 12;
    c[kDigit]['.'] = 13;
    return c;
}();
static_assert(kCodes[kUpper]['Z'] == 27 && kCodes[kLower]['a'] == 2 && kCodes[kMixed][0x1D] == 17 &&
              kCodes[kMixed]['@'] == 20 && kCodes[kMixed][0x7F] == 27 && kCodes[kPunct]['!'] == 6 &&
              kCodes[kPunct]['}'] == 30 && kCodes[kDigit]['9'] == 11 && kCodes[kDigit]['.'] == 13 &&
              kCodes[kMixed][0] == kNone && kCodes[kPunct][' '] == kNone);

// The Punct codes of two characters in one: CR LF, ". ", ", " and ": ".
constexpr std::uint8_t PairCode(std::uint8_t first, std::uint8_t second) {
    if (first == '\r' && second == '\n') return 2;
    if (second != ' ') return kNone;
    return first == '.' ? 3 : first == ',' ? 4 : first == ':' ? 5 : kNone;
}

// The shift and latch codes.
constexpr unsigned kPunctShift = 0;   // P/S in Upper, Lower, Mixed and Digit
constexpr unsigned kFlagCode = 0;     // FLG(n) in Punct, n in the next 3 bits: FLG(0) is FNC1
constexpr unsigned kUpperShift = 28;  // U/S in Lower
constexpr unsigned kDigitUpperShift = 15;
constexpr unsigned kBinaryShift = 31;  // B/S in Upper, Lower and Mixed

// The shortest latch from each mode to each other: its codes, each in the
// width of the mode it is read in (Lower's way to Upper goes through Digit,
// whose U/L is a 4-bit code).
struct LatchCode {
    std::uint8_t code;
    std::uint8_t bits;
};
struct Latch {
    std::uint8_t count;
    std::array<LatchCode, 3> codes;
    std::uint8_t bits;
};
// clang-format off
constexpr std::array<std::array<Latch, kModes>, kModes> kLatches = {{
    // to Upper                  Lower                        Mixed
    // Punct                                Digit
    {{{0, {}, 0},                {1, {{{28, 5}}}, 5},          {1, {{{29, 5}}}, 5},
      {2, {{{29, 5}, {30, 5}}}, 10},        {1, {{{30, 5}}}, 5}}},                          // from Upper
    {{{2, {{{30, 5}, {14, 4}}}, 9}, {0, {}, 0},                 {1, {{{29, 5}}}, 5},
      {2, {{{29, 5}, {30, 5}}}, 10},        {1, {{{30, 5}}}, 5}}},                          // from Lower
    {{{1, {{{29, 5}}}, 5},       {1, {{{28, 5}}}, 5},          {0, {}, 0},
      {1, {{{30, 5}}}, 5},                  {2, {{{29, 5}, {30, 5}}}, 10}}},                // from Mixed
    {{{1, {{{31, 5}}}, 5},       {2, {{{31, 5}, {28, 5}}}, 10}, {2, {{{31, 5}, {29, 5}}}, 10},
      {0, {}, 0},                           {2, {{{31, 5}, {30, 5}}}, 10}}},                // from Punct
    {{{1, {{{14, 4}}}, 4},       {2, {{{14, 4}, {28, 5}}}, 9},  {2, {{{14, 4}, {29, 5}}}, 9},
      {3, {{{14, 4}, {29, 5}, {30, 5}}}, 14}, {0, {}, 0}}},                                 // from Digit
}};
// clang-format on
// Every latch is the cheapest way between its modes, through any other, and
// its codes add up to its bits.
static_assert([] {
    for (std::size_t a = 0; a < kModes; ++a) {
        for (std::size_t b = 0; b < kModes; ++b) {
            unsigned sum = 0;
            for (std::size_t i = 0; i < kLatches[a][b].count; ++i) sum += kLatches[a][b].codes[i].bits;
            if (sum != kLatches[a][b].bits) return false;
            for (std::size_t via = 0; via < kModes; ++via) {
                if (kLatches[a][via].bits + kLatches[via][b].bits < kLatches[a][b].bits) return false;
            }
        }
    }
    return kLatches[kLower][kUpper].codes[1].code == 14 && kLatches[kDigit][kPunct].codes[2].code == 30;
}());

// Beyond any stream's cost, and small enough that two of them and a latch,
// eight times over, stay within 32 bits.
constexpr std::uint32_t kInfinite = 1u << 24;

// A binary shift run: 5 bits of B/S, a 5-bit count up to 31 bytes, or 0 and
// an 11-bit count up to 2,078, and 8 bits a byte.
constexpr std::uint32_t kShortRunBits = 10;
constexpr std::uint32_t kLongRunBits = 21;
constexpr std::size_t kShortRun = 31;
// The shortest long run that may cost less than short ones: two short runs
// of 62 bytes take 20 bits besides the bytes, a long one 21.
constexpr std::size_t kLongFloorRun = 63;
constexpr std::uint32_t kLongRunFloorBits = kLongRunBits + 8 * kLongFloorRun;
static_assert(2 * kShortRunBits < kLongRunBits && 3 * kShortRunBits > kLongRunBits);
// The costs of the last positions, enough for the short runs and the pairs.
constexpr std::size_t kCostRing = 32;
static_assert(kCostRing > kShortRun && kAztecRunWindow >= kAztecMaxBinaryRun - kShortRun);

// back[]: the step's length in the low 12 bits, bit 12 for a binary run, the
// latched-from mode in bits 13-15.
constexpr std::uint16_t kBinaryStep = 0x1000;
constexpr std::uint16_t kLengthMask = 0x0FFF;
constexpr unsigned kLatchShift = 13;
static_assert(kAztecMaxBinaryRun <= kLengthMask && kAztecMaxDataLength + 1 < (1u << kLatchShift));

// What one character adds in each mode, unless latched away first: its
// code, or a shift (U/S from Lower and Digit, P/S from all but Punct) and the
// code; kInfinite where neither reaches it (binary shift is apart). FNC1 is
// FLG(0): Punct's code 0 and 3 bits of 0.
constexpr std::array<std::array<std::uint32_t, kModes>, 256> kCharacterBits = [] {
    std::array<std::array<std::uint32_t, kModes>, 256> bits{};
    for (std::size_t c = 0; c < 256; ++c) {
        for (std::size_t m = 0; m < kModes; ++m) {
            std::uint32_t b = kInfinite;
            if (kCodes[m][c] != kNone) {
                b = kModeBits[m];
            } else if ((m == kLower || m == kDigit) && kCodes[kUpper][c] != kNone) {
                b = kModeBits[m] + 5;
            } else if (m != kPunct && kCodes[kPunct][c] != kNone) {
                b = kModeBits[m] + 5;
            }
            bits[c][m] = b;
        }
    }
    return bits;
}();
constexpr std::array<std::uint32_t, kModes> kFlagBits = {5 + 8, 5 + 8, 5 + 8, 8, 4 + 8};
static_assert(kCharacterBits['a'][kUpper] == kInfinite && kCharacterBits['a'][kLower] == 5 &&
              kCharacterBits['A'][kDigit] == 9 && kCharacterBits['!'][kMixed] == 10 &&
              kCharacterBits['.'][kDigit] == 4);

// The symbol characters the search reads: FNC1 first in GS1 mode, then the data.
struct Symbols {
    std::span<const std::uint8_t> data;
    bool gs1;
    std::size_t Size() const { return data.size() + (gs1 ? 1 : 0); }
    std::uint8_t operator[](std::size_t k) const { return gs1 ? (k == 0 ? kGroupSeparator : data[k - 1]) : data[k]; }
    bool IsFlag(std::size_t k) const { return gs1 && (*this)[k] == kGroupSeparator; }
};

// The run starts of one mode that may still begin the cheapest run ending
// here: starts increasing and their costs, less 8 bits a byte, increasing
// too, so that the front is the cheapest start still in reach (the latest of
// equal ones). A ring of a power of two entries over the caller's array,
// each a start in its top 14 bits and its value, biased to be positive, in
// the 18 below; the costs are read from the mode's ring of costs. Starts
// join only when a run is looked for: those that would have joined before
// and fallen out of reach could only have pushed out starts out of reach
// themselves.
struct StartQueue {
    static constexpr unsigned kValueBits = 18;
    static constexpr std::int32_t kBias = 1 << 17;  // values lie within 65,536 of 0
    const std::uint16_t* costs;                      // the mode's costs, kAztecCostHistory positions deep
    std::uint32_t* entries;
    std::size_t mask;
    std::size_t head = 0;
    std::size_t tail = 0;
    std::size_t next = 0;  // the first start not yet joined
    static std::size_t StartOf(std::uint32_t e) { return e >> kValueBits; }
    static std::int32_t ValueOf(std::uint32_t e) {
        return static_cast<std::int32_t>(e & ((1u << kValueBits) - 1)) - kBias;
    }
    // Joins the starts up to last, from first on, once those before first are gone.
    void Join(std::size_t first, std::size_t last) {
        while (tail > head && StartOf(entries[head & mask]) < first) ++head;
        for (std::size_t at = std::max(next, first); at <= last; ++at) {
            const std::int32_t v =
                static_cast<std::int32_t>(costs[at % kAztecCostHistory]) - 8 * static_cast<std::int32_t>(at);
            while (tail > head && ValueOf(entries[(tail - 1) & mask]) >= v) --tail;
            entries[tail & mask] = static_cast<std::uint32_t>(at << kValueBits) | static_cast<std::uint32_t>(v + kBias);
            ++tail;
        }
        next = std::max(next, last + 1);
    }
    // The cheapest start from first on, or false when none is left.
    bool Front(std::size_t first, std::size_t& at, std::int32_t& v) {
        while (tail > head && StartOf(entries[head & mask]) < first) ++head;
        if (tail == head) return false;
        at = StartOf(entries[head & mask]);
        v = ValueOf(entries[head & mask]);
        return true;
    }
};
// Starts fit their bits; a value, a cost below 65,536 less 8 bits for each
// of up to 7,568 positions, lies within 65,536 of 0.
static_assert(kAztecMaxDataLength + 2 < (1u << (32 - StartQueue::kValueBits)) &&
              8 * (kAztecMaxDataLength + 2) < 65536 && 2 * StartQueue::kBias <= (1 << StartQueue::kValueBits) &&
              StartQueue::kBias >= 65536);
static_assert(kAztecCostHistory > kAztecMaxBinaryRun);

// Bits into the caller's bytes, first bit highest, through a 64-bit
// accumulator that gives them out 32 at a time; nothing past the capacity.
// Flush() writes what is left.
struct BitWriter {
    std::span<std::uint8_t> bytes;
    std::uint32_t count = 0;  // bits written, the accumulator's included
    std::uint32_t capacity = 0;
    std::uint64_t held = 0;
    unsigned heldBits = 0;
    void Put(unsigned value, unsigned width) {
        if (count + width > capacity) return;
        held = held << width | value;
        heldBits += width;
        count += width;
        if (heldBits >= 32) {
            heldBits -= 32;
            const auto word = static_cast<std::uint32_t>(held >> heldBits);
            std::uint8_t* at = bytes.data() + (count - heldBits) / 8 - 4;
            at[0] = static_cast<std::uint8_t>(word >> 24);
            at[1] = static_cast<std::uint8_t>(word >> 16);
            at[2] = static_cast<std::uint8_t>(word >> 8);
            at[3] = static_cast<std::uint8_t>(word);
        }
    }
    // Continues a stream of count bits already in bytes.
    void Resume() {
        heldBits = count % 8;
        held = heldBits > 0 ? bytes[count / 8] >> (8 - heldBits) : 0;
    }
    // Writes what is held and clears the eight bytes after it, which readers of the stream may fetch.
    void Flush() {
        std::size_t at = (count - heldBits) / 8;
        for (; heldBits >= 8; heldBits -= 8) bytes[at++] = static_cast<std::uint8_t>(held >> (heldBits - 8));
        if (heldBits > 0) bytes[at++] = static_cast<std::uint8_t>(held << (8 - heldBits));
        heldBits = 0;
        for (std::size_t i = at; i < at + 8; ++i) bytes[i] = 0;
    }
};

// The latches as keys for one minimum: eight times the bits and a rank that
// prefers staying in the mode reached (0) and then the lower mode (1 + its
// number), so that the least key is the cheapest way in and ties keep the
// mode.
constexpr std::array<std::array<std::uint32_t, kModes>, kModes> kLatchKeys = [] {
    std::array<std::array<std::uint32_t, kModes>, kModes> keys{};
    for (std::size_t m = 0; m < kModes; ++m) {
        for (std::size_t to = 0; to < kModes; ++to) {
            keys[m][to] = m == to ? 0 : kLatches[m][to].bits * 8 + static_cast<std::uint32_t>(m) + 1;
        }
    }
    return keys;
}();
static_assert(kLatchKeys[kLower][kUpper] == 9 * 8 + 2 && kLatchKeys[kDigit][kPunct] == 14 * 8 + 5);

// Costs in the search are eight times the bits, which leaves room below
// them for the latch keys' ranks. The back word of a one-character step
// into each mode from the mode a rank names.
constexpr std::array<std::array<std::uint16_t, 8>, kModes> kRankBack = [] {
    std::array<std::array<std::uint16_t, 8>, kModes> back{};
    for (std::size_t to = 0; to < kModes; ++to) {
        back[to][0] = static_cast<std::uint16_t>(to << kLatchShift | 1);
        for (std::size_t r = 1; r <= kModes; ++r) back[to][r] = static_cast<std::uint16_t>((r - 1) << kLatchShift | 1);
    }
    return back;
}();

// The cost (eightfold) of each mode after a latch from the cheapest
// arrival, and its back word for a one-character step.
struct Latched {
    std::array<std::uint32_t, kModes> cost;
    std::array<std::uint16_t, kModes> back;
};
inline Latched LatchFrom(const std::array<std::uint32_t, kModes>& arrive) {
    Latched l;
#pragma GCC unroll 5
    for (std::size_t to = 0; to < kModes; ++to) {
        std::uint32_t key = arrive[to];
#pragma GCC unroll 5
        for (std::size_t m = 0; m < kModes; ++m) {
            const std::uint32_t k = arrive[m] + kLatchKeys[m][to];
            key = k < key ? k : key;
        }
        l.cost[to] = key & ~7u;
        l.back[to] = kRankBack[to][key & 7];
    }
    return l;
}

// What each character adds, eightfold.
constexpr std::array<std::array<std::uint32_t, kModes>, 256> kCharacterEights = [] {
    std::array<std::array<std::uint32_t, kModes>, 256> eights{};
    for (std::size_t c = 0; c < 256; ++c) {
        for (std::size_t m = 0; m < kModes; ++m) eights[c][m] = 8 * kCharacterBits[c][m];
    }
    return eights;
}();
constexpr std::array<std::uint32_t, kModes> kFlagEights = {8 * kFlagBits[0], 8 * kFlagBits[1], 8 * kFlagBits[2],
                                                            8 * kFlagBits[3], 8 * kFlagBits[4]};
// A pair's Punct code in each mode, eightfold: P/S first but in Punct.
constexpr std::array<std::uint32_t, kModes> kPairEights = {8 * 10, 8 * 10, 8 * 10, 8 * 5, 8 * 9};

// The characters that add the same in every mode, as one class: the first of them.
constexpr std::array<std::uint8_t, 256> kCharacterClass = [] {
    std::array<std::uint8_t, 256> classes{};
    for (std::size_t c = 0; c < 256; ++c) {
        std::size_t first = 0;
        while (kCharacterEights[first] != kCharacterEights[c]) ++first;
        classes[c] = static_cast<std::uint8_t>(first);
    }
    return classes;
}();
static_assert(kCharacterClass['q'] == 'a' && kCharacterClass['Q'] == 'A' && kCharacterClass['7'] == '0' &&
              kCharacterClass[0xE9] == 0);

// The costs of a position less the first, in 12 bits each (a cost in bits
// and 2,048): a key to what the next character does, which depends on them
// and on its class alone. kNoKey where they are too far apart.
constexpr std::uint64_t kNoKey = std::uint64_t{1} << 63;
inline std::uint64_t CostKey(const std::array<std::uint32_t, kModes>& cost) {
    std::uint64_t key = 0;
    std::uint32_t outside = 0;
    for (std::size_t m = 1; m < kModes; ++m) {
        const auto d = static_cast<std::uint32_t>((static_cast<std::int32_t>(cost[m] - cost[0]) >> 3) + 2048);
        outside |= d;
        key |= std::uint64_t{d} << (12 * (m - 1));
    }
    return outside < 4096 ? key : kNoKey;
}

// The latches after the costs and characters seen lately, by their key and
// the character's class: the costs they give less the first cost before,
// their back words and the key after them.
struct LatchMemo {
    static constexpr unsigned kSlotBits = 6;
    static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
    std::array<std::uint64_t, kSlots> key;
    std::array<std::array<std::uint32_t, kModes>, kSlots> cost;
    std::array<std::array<std::uint16_t, kModes>, kSlots> back;
    std::array<std::uint64_t, kSlots> next;
    static std::size_t Slot(std::uint64_t k) {
        return static_cast<std::size_t>((k * 0x9E3779B97F4A7C15u) >> (64 - kSlotBits));
    }
};

// The cheapest run ending at j from the queue's starts in [first, last], of
// runBits besides its bytes: its cost (eightfold) becomes least, and
// arrive and step where it is the cheaper. True when it is.
[[gnu::noinline]] bool CheapestRun(StartQueue& runs, std::size_t first, std::size_t last, std::size_t j,
                                   std::uint32_t runBits, std::uint32_t& least, std::uint32_t& arrive,
                                   std::uint16_t& step) {
    least = 8 * kInfinite;
    runs.Join(first, last);
    std::size_t at = 0;
    std::int32_t value = 0;
    if (!runs.Front(first, at, value)) return false;
    const std::uint32_t eights = 8 * (static_cast<std::uint32_t>(value + 8 * static_cast<std::int32_t>(j)) + runBits);
    least = eights;
    if (eights >= arrive) return false;
    arrive = eights;
    step = static_cast<std::uint16_t>(kBinaryStep | (j - at));
    return true;
}

// The cost of each mode at every position and the step that reached it.
// Runs are looked for only where they may change a cost or a latch: a short
// run ending here in mode m costs 18 bits more than m did a position back
// (B/S, its count and a byte) or 8 more than a short run ending there; a
// long one of up to 62 bytes costs more than two short ones, and one of 63
// or more costs 525 bits more than m did 63 positions back, or 8 more than a
// long one ending a position back. Where such a floor is above the cheapest
// way into m without runs, runs of its kind leave everything as it is.
std::uint32_t SearchCheapest(const Symbols& s, AztecWorkspace& work, std::uint8_t& lastMode) {
    const std::size_t n = s.Size();
    std::array<std::array<std::uint32_t, kModes>, kCostRing> cost;  // eightfold
    // In GS1 mode the symbol opens with P/S FLG(0), no latch before it.
    for (std::size_t m = 0; m < kModes; ++m) {
        cost[0][m] = 8 * (s.gs1 && m != kUpper ? kInfinite : kLatches[kUpper][m].bits);
        work.back[m] = static_cast<std::uint16_t>(kUpper << kLatchShift);
    }
    // Short runs may start up to 31 positions back, long ones up to 2,078.
    std::array<std::array<std::uint32_t, kCostRing>, 3> shortStart;
    std::array<StartQueue, 3> shortRuns{};
    std::array<StartQueue, 3> longRuns{};
    for (std::size_t m = 0; m < 3; ++m) {
        work.modeCost[m][0] = static_cast<std::uint16_t>(cost[0][m] / 8);
        shortRuns[m] = StartQueue{work.modeCost[m].data(), shortStart[m].data(), kCostRing - 1};
        longRuns[m] = StartQueue{work.modeCost[m].data(), work.runStart[m].data(), kAztecRunWindow - 1};
    }
    static_assert((kCostRing & (kCostRing - 1)) == 0 && (kAztecRunWindow & (kAztecRunWindow - 1)) == 0);
    std::size_t runFloor = 0;  // no run starts before this: it would hold an FNC1
    // The floors of short and long runs ending here, in each mode, eightfold.
    constexpr std::uint32_t kNoRun = 8 * kInfinite;
    std::array<std::uint32_t, 3> shortLeast = {kNoRun, kNoRun, kNoRun};
    std::array<std::uint32_t, 3> longLeast = {kNoRun, kNoRun, kNoRun};
    LatchMemo memo;
    memo.key.fill(kNoKey);
    std::uint64_t costKey = CostKey(cost[0]);
    for (std::size_t j = 1; j <= n; ++j) {
        const std::uint8_t c = s[j - 1];
        const bool flag = s.gs1 && c == kGroupSeparator;
        if (flag) {
            runFloor = j;
            shortLeast = longLeast = {kNoRun, kNoRun, kNoRun};
        }
        const auto& before = cost[(j - 1) % kCostRing];
        std::array<std::uint32_t, kModes> arrive;
        std::array<std::uint16_t, kModes> step = {1, 1, 1, 1, 1};
        const auto& added = flag ? kFlagEights : kCharacterEights[c];
        bool arrived = false;  // arrive holds the costs of arriving by this character
        auto arriveAll = [&] {
            if (arrived) return;
#pragma GCC unroll 5
            for (std::size_t m = 0; m < kModes; ++m) arrive[m] = before[m] + added[m];
            arrived = true;
        };
        bool stepped = false;  // a step other than one character's
        const bool pair = j >= 2 && !flag && (c == ' ' || c == '\n') && PairCode(s[j - 2], c) != kNone;
        if (pair) {
            arriveAll();
            stepped = true;
            const auto& two = cost[(j - 2) % kCostRing];
            for (std::size_t m = 0; m < kModes; ++m) {
                const std::uint32_t eights = two[m] + kPairEights[m];
                if (eights < arrive[m]) {
                    arrive[m] = eights;
                    step[m] = 2;
                }
            }
        }
        Latched latched;
        std::uint64_t nextKey = kNoKey;
        if (flag || pair || costKey == kNoKey) {
            arriveAll();
            latched = LatchFrom(arrive);
            nextKey = CostKey(latched.cost);
        } else {
            const std::uint64_t k = costKey | std::uint64_t{kCharacterClass[c]} << 48;
            const std::size_t slot = LatchMemo::Slot(k);
            if (memo.key[slot] == k) {
#pragma GCC unroll 5
                for (std::size_t m = 0; m < kModes; ++m) latched.cost[m] = before[0] + memo.cost[slot][m];
                latched.back = memo.back[slot];
                nextKey = memo.next[slot];
            } else {
                arriveAll();
                latched = LatchFrom(arrive);
                nextKey = CostKey(latched.cost);
                memo.key[slot] = k;
                for (std::size_t m = 0; m < kModes; ++m) memo.cost[slot][m] = latched.cost[m] - before[0];
                memo.back[slot] = latched.back;
                memo.next[slot] = nextKey;
            }
        }
        if (!flag) {
            bool ran = false;
            const bool longReach = j >= kLongFloorRun + runFloor;
#pragma GCC unroll 3
            for (std::size_t m = 0; m < 3; ++m) {
                shortLeast[m] = std::min(before[m] + 8 * (kShortRunBits + 8), shortLeast[m] + 8 * 8);
                if (longReach) {
                    const std::uint32_t from63 = work.modeCost[m][(j - kLongFloorRun) % kAztecCostHistory];
                    longLeast[m] = std::min(8 * (from63 + kLongRunFloorBits), longLeast[m] + 8 * 8);
                }
                if (shortLeast[m] <= latched.cost[m]) [[unlikely]] {
                    arriveAll();
                    const std::size_t first = std::max(j > kShortRun ? j - kShortRun : 0, runFloor);
                    ran |= CheapestRun(shortRuns[m], first, j - 1, j, kShortRunBits, shortLeast[m], arrive[m], step[m]);
                }
                if (j > kShortRun && longLeast[m] <= latched.cost[m]) [[unlikely]] {
                    arriveAll();
                    const std::size_t first = std::max(j > kAztecMaxBinaryRun ? j - kAztecMaxBinaryRun : 0, runFloor);
                    ran |= CheapestRun(longRuns[m], first, j - kShortRun - 1, j, kLongRunBits, longLeast[m], arrive[m],
                                       step[m]);
                }
            }
            if (ran) {
                latched = LatchFrom(arrive);
                nextKey = CostKey(latched.cost);
            }
            stepped = stepped || ran;
        }
        costKey = nextKey;
        cost[j % kCostRing] = latched.cost;
#pragma GCC unroll 3
        for (std::size_t m = 0; m < 3; ++m) {
            work.modeCost[m][j % kAztecCostHistory] = static_cast<std::uint16_t>(latched.cost[m] / 8);
        }
        std::uint16_t* back = work.back.data() + j * kModes;
        if (stepped) {
            for (std::size_t m = 0; m < kModes; ++m) {
                back[m] = static_cast<std::uint16_t>((latched.back[m] & ~(kBinaryStep | kLengthMask)) | step[m]);
            }
        } else {
            for (std::size_t m = 0; m < kModes; ++m) back[m] = latched.back[m];
        }
    }
    const auto& last = cost[n % kCostRing];
    lastMode = 0;
    for (std::uint8_t m = 1; m < kModes; ++m) lastMode = last[m] < last[lastMode] ? m : lastMode;
    return last[lastMode] / 8;
}

// Each character's code in each mode, a shift before it where the mode
// lacks it (U/S from Lower and Digit, else P/S), as one value of bits.
struct CharacterCode {
    std::uint16_t value;
    std::uint8_t bits;
};
constexpr std::array<std::array<CharacterCode, 256>, kModes> kCharacterCodes = [] {
    std::array<std::array<CharacterCode, 256>, kModes> codes{};
    for (std::size_t m = 0; m < kModes; ++m) {
        const unsigned width = kModeBits[m];
        for (std::size_t c = 0; c < 256; ++c) {
            CharacterCode& code = codes[m][c];
            if (kCodes[m][c] != kNone) {
                code = {kCodes[m][c], static_cast<std::uint8_t>(width)};
            } else if ((m == kLower || m == kDigit) && kCodes[kUpper][c] != kNone) {
                const unsigned shift = m == kLower ? kUpperShift : kDigitUpperShift;
                code = {static_cast<std::uint16_t>(shift << 5 | kCodes[kUpper][c]),
                        static_cast<std::uint8_t>(width + 5)};
            } else if (m != kPunct && kCodes[kPunct][c] != kNone) {
                code = {static_cast<std::uint16_t>(kPunctShift << 5 | kCodes[kPunct][c]),
                        static_cast<std::uint8_t>(width + 5)};
            }
        }
    }
    return codes;
}();
static_assert(kCharacterCodes[kLower]['A'].value == (28 << 5 | 2) && kCharacterCodes[kDigit]['!'].bits == 9 &&
              kCharacterCodes[kUpper]['Z'].value == 27 && kCharacterCodes[kMixed]['.'].value == 19);

void PutLatch(BitWriter& w, std::size_t from, std::size_t to) {
    const Latch& l = kLatches[from][to];
    for (std::size_t i = 0; i < l.count; ++i) w.Put(l.codes[i].code, l.codes[i].bits);
}

// Bits into the caller's bytes from the stream's end back to its start, the
// stream's length known beforehand: each value goes before those written,
// through a 64-bit accumulator that gives out the last 32 bits at a time.
// The end is first padded with zeros to a whole byte.
struct BackWriter {
    std::uint8_t* bytes;
    std::uint32_t end;  // where the bits held end, a whole byte
    std::uint64_t held = 0;
    unsigned heldBits = 0;
    BackWriter(std::uint8_t* b, std::uint32_t count) : bytes(b), end((count + 7) / 8 * 8), heldBits(end - count) {}
    void Put(unsigned value, unsigned width) {
        held |= std::uint64_t{value} << heldBits;
        heldBits += width;
        if (heldBits >= 32) {
            end -= 32;
            std::uint8_t* at = bytes + end / 8;
            at[0] = static_cast<std::uint8_t>(held >> 24);
            at[1] = static_cast<std::uint8_t>(held >> 16);
            at[2] = static_cast<std::uint8_t>(held >> 8);
            at[3] = static_cast<std::uint8_t>(held);
            held >>= 32;
            heldBits -= 32;
        }
    }
    // Writes the bytes held: the stream's start is a whole byte too.
    void Finish() {
        for (; heldBits >= 8; heldBits -= 8, held >>= 8) {
            end -= 8;
            bytes[end / 8] = static_cast<std::uint8_t>(held);
        }
    }
};

void PutLatchBack(BackWriter& w, std::size_t from, std::size_t to) {
    const Latch& l = kLatches[from][to];
    for (std::size_t i = l.count; i-- > 0;) w.Put(l.codes[i].code, l.codes[i].bits);
}

// One step of the path, read in mode m, last bits first: the symbol
// characters [start, end).
void PutStepBack(BackWriter& w, const Symbols& s, std::size_t start, std::size_t end, std::size_t m, bool binary) {
    const unsigned width = kModeBits[m];
    if (binary) {
        const auto length = static_cast<unsigned>(end - start);
        for (std::size_t k = end; k-- > start;) w.Put(s[k], 8);
        if (length <= kShortRun) {
            w.Put(length, 5);
        } else {
            w.Put(length - static_cast<unsigned>(kShortRun), 11);
            w.Put(0, 5);
        }
        w.Put(kBinaryShift, 5);
        return;
    }
    if (end - start == 2) {
        w.Put(PairCode(s[start], s[start + 1]), 5);
    } else if (s.IsFlag(start)) {
        w.Put(0, 3);
        w.Put(kFlagCode, 5);
    } else {
        const CharacterCode& code = kCharacterCodes[m][s[start]];
        w.Put(code.value, code.bits);
        return;
    }
    if (m != kPunct) w.Put(kPunctShift, width);
}

}  // namespace

std::uint32_t AztecBitStream(std::span<const std::uint8_t> data, bool gs1, AztecWorkspace& work) {
    work.streamBits = 0;
    if (data.size() > kAztecMaxDataLength) return kAztecTooLong;
    const Symbols s{data, gs1};
    std::uint8_t last = 0;
    const std::uint32_t total = SearchCheapest(s, work, last);
    if (total > kAztecMaxStreamBits) return kAztecTooLong;
    // The path back from the end, its bits written as it is walked: each
    // step's latch after it, then the step.
    BackWriter w(work.bits.data(), total);
    std::size_t mode = last;
    for (std::size_t j = s.Size(); j > 0;) {
        const std::size_t from = work.back[j * kModes + mode] >> kLatchShift;
        const std::uint16_t step = work.back[j * kModes + from];
        const std::size_t start = j - (step & kLengthMask);
        if (from != mode) PutLatchBack(w, from, mode);
        PutStepBack(w, s, start, j, from, (step & kBinaryStep) != 0);
        mode = from;
        j = start;
    }
    PutLatchBack(w, kUpper, mode);
    w.Finish();
    // Readers of the stream may fetch the eight bytes after it.
    for (std::size_t i = (total + 7) / 8; i < (total + 7) / 8 + 8; ++i) work.bits[i] = 0;
    work.streamBits = total;
    work.lastMode = last;
    return total;
}

namespace {

// The bits [pos, pos + count) of the stream, count at most 12: the stream's
// bytes have room for the eight read from pos's.
unsigned BitsAt(const AztecWorkspace& work, std::uint32_t pos, unsigned count) {
    std::uint64_t window = 0;
    std::memcpy(&window, work.bits.data() + pos / 8, sizeof window);
    if constexpr (std::endian::native == std::endian::little) window = __builtin_bswap64(window);
    return static_cast<unsigned>((window << (pos % 8)) >> (64 - count));
}

// Cuts the stream into codewords (into out, as far as it holds them) and
// counts them; the ones filling the last one in padding.
std::size_t Stuff(const AztecWorkspace& work, unsigned width, std::span<std::uint16_t> out, unsigned& padding) {
    const std::uint32_t n = work.streamBits;
    const unsigned ones = (1u << (width - 1)) - 1;  // width - 1 ones
    std::size_t count = 0;
    std::uint32_t pos = 0;
    padding = 0;
    while (pos + width <= n) {
        // A whole codeword's bits are there: the first width - 1 decide whether the last is the stream's.
        unsigned word = BitsAt(work, pos, width);
        const unsigned head = word >> 1;
        if (head == 0 || head == ones) {
            word = head << 1 | (head == 0 ? 1u : 0u);  // the complementary bit; the stream's next bit waits
            pos += width - 1;
        } else {
            pos += width;
        }
        if (count < out.size()) out[count] = static_cast<std::uint16_t>(word);
        ++count;
    }
    if (pos < n) {
        unsigned word = 0;
        if (n - pos < width - 1) {
            // The stream ends: ones fill the word; all ones would read as data, so its last bit is 0.
            const unsigned taken = n - pos;
            word = BitsAt(work, pos, taken) << (width - 1 - taken) | (ones >> taken);
            padding = width - 1 - taken + (word == ones ? 0 : 1);
            word = word << 1 | (word == ones ? 0u : 1u);
        } else {
            word = BitsAt(work, pos, width - 1);
            if (word == 0 || word == ones) {
                word = word << 1 | (word == 0 ? 1u : 0u);
            } else {
                word = word << 1 | 1u;
                padding = 1;
            }
        }
        if (count < out.size()) out[count] = static_cast<std::uint16_t>(word);
        ++count;
    }
    return count;
}

// Closes a stream whose last codeword is filled with padding ones, when they are enough to read as a binary run.
bool CloseStream(AztecWorkspace& work, unsigned padding) {
    constexpr unsigned kBinaryCountOnes = 10;  // B/S and a 5-bit count of 31
    if (work.lastMode > kMixed || padding < kBinaryCountOnes) return false;
    BitWriter w{work.bits, work.streamBits, kAztecMaxStreamBits};
    w.Resume();
    // Upper's and Lower's D/L and Mixed's P/L are each 11110.
    const Mode to = work.lastMode == kMixed ? kPunct : kDigit;
    PutLatch(w, work.lastMode, to);
    w.Flush();
    work.streamBits = w.count;
    work.lastMode = to;
    return true;
}

}  // namespace

std::size_t AztecStuffedCodewords(const AztecWorkspace& work, unsigned width, std::span<std::uint16_t> out) {
    unsigned padding = 0;
    return Stuff(work, width, out, padding);
}

unsigned AztecPaddingOnes(const AztecWorkspace& work, unsigned width) {
    unsigned padding = 0;
    Stuff(work, width, {}, padding);
    return padding;
}

bool AztecCloseStream(AztecWorkspace& work, unsigned width) {
    return CloseStream(work, AztecPaddingOnes(work, width));
}

std::size_t AztecClosedCodewords(AztecWorkspace& work, unsigned width, std::span<std::uint16_t> out) {
    unsigned padding = 0;
    const std::size_t count = Stuff(work, width, out, padding);
    return CloseStream(work, padding) ? Stuff(work, width, out, padding) : count;
}
