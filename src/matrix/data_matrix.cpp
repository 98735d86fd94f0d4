// Data Matrix ECC 200: the cheapest encodation of the data as codewords, the
// padding, the interleaved Reed-Solomon blocks, and the placement of the
// codewords in the data regions between their finder and alignment patterns.
#include "matrix/data_matrix.h"

#include <cstring>
#include <limits>
#include <string_view>

#include "matrix/reed_solomon.h"

namespace {

// The ECC 200 symbol attributes of ISO/IEC 16022: the symbol size, the size
// of one data region (without its finder and alignment modules), the data
// codewords, and the error correction of each interleaved block.
struct SymbolAttributes {
    std::uint8_t rows;
    std::uint8_t columns;
    std::uint8_t regionRows;
    std::uint8_t regionColumns;
    std::uint16_t dataCodewords;
    std::uint8_t eccPerBlock;
    std::uint8_t blocks;
};
// clang-format off
constexpr std::array<SymbolAttributes, kDataMatrixSizeCount> kSymbols = {{
    // rows cols  region    data ecc/block blocks
    {  10,  10,   8,  8,      3,  5,  1},  //  0
    {  12,  12,  10, 10,      5,  7,  1},
    {  14,  14,  12, 12,      8, 10,  1},
    {  16,  16,  14, 14,     12, 12,  1},
    {  18,  18,  16, 16,     18, 14,  1},
    {  20,  20,  18, 18,     22, 18,  1},  //  5
    {  22,  22,  20, 20,     30, 20,  1},
    {  24,  24,  22, 22,     36, 24,  1},
    {  26,  26,  24, 24,     44, 28,  1},
    {  32,  32,  14, 14,     62, 36,  1},
    {  36,  36,  16, 16,     86, 42,  1},  // 10
    {  40,  40,  18, 18,    114, 48,  1},
    {  44,  44,  20, 20,    144, 56,  1},
    {  48,  48,  22, 22,    174, 68,  1},
    {  52,  52,  24, 24,    204, 42,  2},
    {  64,  64,  14, 14,    280, 56,  2},  // 15
    {  72,  72,  16, 16,    368, 36,  4},
    {  80,  80,  18, 18,    456, 48,  4},
    {  88,  88,  20, 20,    576, 56,  4},
    {  96,  96,  22, 22,    696, 68,  4},
    { 104, 104,  24, 24,    816, 56,  6},  // 20
    { 120, 120,  18, 18,   1050, 68,  6},
    { 132, 132,  20, 20,   1304, 62,  8},
    { 144, 144,  22, 22,   1558, 62, 10},
    {   8,  18,   6, 16,      5,  7,  1},
    {   8,  32,   6, 14,     10, 11,  1},  // 25
    {  12,  26,  10, 24,     16, 14,  1},
    {  12,  36,  10, 16,     22, 18,  1},
    {  16,  36,  14, 16,     32, 24,  1},
    {  16,  48,  14, 22,     49, 28,  1},
}};
// clang-format on
constexpr std::size_t kFirstRectangle = 24;
constexpr std::size_t kMaxBlockData = 175;  // 120x120: 1,050 / 6

// Every region tiles the symbol; the codewords fill the mapping matrix, but
// for the four modules of the fixed corner pattern in some sizes.
constexpr bool WellFormed(const SymbolAttributes& s) {
    const unsigned mapping = (s.rows / (s.regionRows + 2u)) * s.regionRows * (s.columns / (s.regionColumns + 2u)) *
                             s.regionColumns;
    const unsigned bits = (s.dataCodewords + s.eccPerBlock * s.blocks) * 8u;
    return s.rows % (s.regionRows + 2) == 0 && s.columns % (s.regionColumns + 2) == 0 &&
           (bits == mapping || bits + 4 == mapping) && (s.dataCodewords + s.blocks - 1u) / s.blocks <= kMaxBlockData &&
           s.eccPerBlock <= kMaxEccLength && mapping <= kDataMatrixMaxMapping;
}
static_assert([] {
    for (const SymbolAttributes& s : kSymbols) {
        if (!WellFormed(s)) return false;
    }
    return true;
}());
static_assert(kSymbols[0].dataCodewords == 3 && kSymbols[23].dataCodewords == kDataMatrixMaxDataCodewords &&
              kSymbols[23].dataCodewords + 10 * kSymbols[23].eccPerBlock == kDataMatrixMaxCodewords &&
              kSymbols[kFirstRectangle].columns == 18 && kSymbols[29].dataCodewords == 49);

// ASCII codewords.
constexpr unsigned kPad = 129;
constexpr unsigned kDigitPairBase = 130;  // 130 + 00 .. 130 + 99
constexpr unsigned kLatchC40 = 230;
constexpr unsigned kLatchBase256 = 231;
constexpr unsigned kFnc1 = 232;
constexpr unsigned kUpperShift = 235;
constexpr unsigned kLatchX12 = 238;
constexpr unsigned kLatchText = 239;
constexpr unsigned kLatchEdifact = 240;
constexpr unsigned kUnlatch = 254;  // C40, Text and X12 back to ASCII
constexpr unsigned kEdifactUnlatch = 31;

// A character of the C40 or Text set: its shift (0 for the basic set, 1 to 3
// for Shift 1 to 3) and its value. Shift 2 holds the punctuation, FNC1 (27)
// and the upper shift (30); Shift 3 of C40 the lower case, of Text the upper.
struct C40Char {
    std::uint8_t shift;
    std::uint8_t value;
};
constexpr std::string_view kShift2Set = "!\"#$%&'()*+,-./:;<=>?@[\\]^_";
constexpr std::uint8_t kShift2Fnc1 = 27;
constexpr std::uint8_t kShift2UpperShift = 30;
static_assert(kShift2Set.size() == 27 && kShift2Set[15] == ':' && kShift2Set[22] == '[');

constexpr std::array<C40Char, 128> MakeC40Set(bool text) {
    std::array<C40Char, 128> set{};
    for (unsigned c = 0; c < 32; ++c) set[c] = {1, static_cast<std::uint8_t>(c)};
    set[' '] = {0, 3};
    for (unsigned c = '0'; c <= '9'; ++c) set[c] = {0, static_cast<std::uint8_t>(c - '0' + 4)};
    for (unsigned c = 'A'; c <= 'Z'; ++c) {
        set[c] = text ? C40Char{3, static_cast<std::uint8_t>(c - 'A' + 1)} : C40Char{0, static_cast<std::uint8_t>(c - 'A' + 14)};
    }
    for (unsigned c = 'a'; c <= 'z'; ++c) {
        set[c] = text ? C40Char{0, static_cast<std::uint8_t>(c - 'a' + 14)} : C40Char{3, static_cast<std::uint8_t>(c - 'a' + 1)};
    }
    for (std::size_t i = 0; i < kShift2Set.size(); ++i) set[static_cast<std::uint8_t>(kShift2Set[i])] = {2, static_cast<std::uint8_t>(i)};
    set['`'] = {3, 0};
    for (unsigned c = '{'; c <= 127; ++c) set[c] = {3, static_cast<std::uint8_t>(c - '{' + 27)};
    return set;
}
constexpr std::array<C40Char, 128> kC40Set = MakeC40Set(false);
constexpr std::array<C40Char, 128> kTextSet = MakeC40Set(true);
static_assert(kC40Set['A'].shift == 0 && kC40Set['A'].value == 14 && kC40Set['z'].shift == 3 && kC40Set['z'].value == 26);
static_assert(kTextSet['a'].shift == 0 && kTextSet['a'].value == 14 && kTextSet['Z'].shift == 3 && kTextSet['Z'].value == 26);
static_assert(kC40Set['_'].shift == 2 && kC40Set['_'].value == 26 && kC40Set[127].value == 31 && kC40Set[0x1D].value == 29);

// X12: carriage return, "*", ">", space, digits and upper case, values 0..39.
constexpr std::string_view kX12Set = "\r*> 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
static_assert(kX12Set.size() == 40 && kX12Set[4] == '0' && kX12Set[14] == 'A');
constexpr std::uint8_t kNotInSet = 0xFF;
constexpr std::array<std::uint8_t, 256> kX12Values = [] {
    std::array<std::uint8_t, 256> v{};
    for (auto& x : v) x = kNotInSet;
    for (std::size_t i = 0; i < kX12Set.size(); ++i) v[static_cast<std::uint8_t>(kX12Set[i])] = static_cast<std::uint8_t>(i);
    return v;
}();

// EDIFACT: the bytes 32 to 94, each as its low six bits.
constexpr bool IsEdifact(std::uint8_t c) { return c >= 32 && c <= 94; }
constexpr bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// The states of the search (see kDataMatrixStates): the first of each mode,
// plus the values of its unfinished triple or group.
constexpr std::uint8_t kAscii = 0;
constexpr std::uint8_t kC40 = 1;
constexpr std::uint8_t kText = 4;
constexpr std::uint8_t kX12 = 7;
constexpr std::uint8_t kEdifact = 10;
constexpr std::uint8_t kBase256 = 14;
static_assert(kBase256 + 1 == kDataMatrixStates);
constexpr std::array<std::uint8_t, kDataMatrixStates> kModeOf = {kAscii, kC40, kC40, kC40, kText, kText, kText, kX12,
                                                                   kX12, kX12, kEdifact, kEdifact, kEdifact, kEdifact, kBase256};
constexpr std::uint8_t ModeOf(std::uint8_t state) { return kModeOf[state]; }

constexpr std::uint16_t kUnreached = 0xFFFF;
constexpr std::uint8_t kNoLink = 0xFF;
// A link is the previous state in the low four bits and the bytes the step
// took above them: 0 for a latch or unlatch, 1, or 2 for an ASCII digit pair.
constexpr std::uint8_t Link(std::uint8_t from, std::size_t bytes) { return static_cast<std::uint8_t>(from | (bytes << 4)); }
constexpr std::uint8_t LinkState(std::uint8_t link) { return link & 0x0F; }
constexpr std::size_t LinkBytes(std::uint8_t link) { return link >> 4; }

// A Base 256 run of 250 bytes or more takes a second length codeword.
constexpr std::uint16_t kBase256LongRun = 250;
// EDIFACT codewords a value adds to a group holding phase values: the four
// values of a group pack into three codewords.
constexpr std::array<unsigned, 4> kEdifactValueCost = {1, 1, 1, 0};

// The C40 or Text values of byte c: an upper shift for bytes above 127, a
// shift for the characters outside the basic set. Up to four.
constexpr std::size_t C40Values(std::uint8_t c, bool fnc1, const std::array<C40Char, 128>& set, std::array<std::uint8_t, 4>& v) {
    std::size_t n = 0;
    if (fnc1) {
        v[n++] = 1;
        v[n++] = kShift2Fnc1;
        return n;
    }
    if (c >= 128) {
        v[n++] = 1;
        v[n++] = kShift2UpperShift;
        c = static_cast<std::uint8_t>(c - 128);
    }
    if (set[c].shift != 0) v[n++] = static_cast<std::uint8_t>(set[c].shift - 1);
    v[n++] = set[c].value;
    return n;
}

std::size_t Index(std::size_t position, std::uint8_t state) { return position * kDataMatrixStates + state; }

// What one byte costs in each mode: ASCII codewords, C40 and Text values,
// and whether X12, EDIFACT and Base 256 take it. Entry 256 is FNC1 (0x1D in
// GS1 mode), which only ASCII, C40 and Text carry.
struct ByteCosts {
    std::uint8_t ascii;
    std::uint8_t c40Values;
    std::uint8_t textValues;
    bool digit;
    bool x12;
    bool edifact;
    bool base256;
};
constexpr std::size_t kFnc1Byte = 256;
constexpr std::array<ByteCosts, 257> kByteCosts = [] {
    std::array<ByteCosts, 257> t{};
    for (unsigned c = 0; c < 256; ++c) {
        const auto b = static_cast<std::uint8_t>(c);
        std::array<std::uint8_t, 4> v{};
        t[c].ascii = c >= 128 ? 2 : 1;
        t[c].c40Values = static_cast<std::uint8_t>(C40Values(b, false, kC40Set, v));
        t[c].textValues = static_cast<std::uint8_t>(C40Values(b, false, kTextSet, v));
        t[c].digit = IsDigit(b);
        t[c].x12 = kX12Values[c] != kNotInSet;
        t[c].edifact = IsEdifact(b);
        t[c].base256 = true;
    }
    std::array<std::uint8_t, 4> v{};
    t[kFnc1Byte] = {1, static_cast<std::uint8_t>(C40Values(0x1D, true, kC40Set, v)),
                    static_cast<std::uint8_t>(C40Values(0x1D, true, kTextSet, v)), false, false, false, false};
    return t;
}();
static_assert(kByteCosts['a'].c40Values == 2 && kByteCosts['a'].textValues == 1 && kByteCosts[0xE1].c40Values == 4 &&
              kByteCosts[kFnc1Byte].c40Values == 2 && !kByteCosts[kFnc1Byte].base256);

// A C40 or Text step from a triple holding phase values that adds values
// more: the phase it leaves and the codewords it pays, two for each triple
// it opens.
struct TripleStep {
    std::uint8_t phase;
    std::uint8_t cost;
};
constexpr std::array<std::array<TripleStep, 5>, 3> kTripleSteps = [] {
    std::array<std::array<TripleStep, 5>, 3> t{};
    for (unsigned p = 0; p < 3; ++p) {
        for (unsigned values = 1; values <= 4; ++values) {
            const unsigned triples = (p + values + 2) / 3 - (p > 0 ? 1u : 0u);
            t[p][values] = {static_cast<std::uint8_t>((p + values) % 3), static_cast<std::uint8_t>(2 * triples)};
        }
    }
    return t;
}();
static_assert(kTripleSteps[0][1].cost == 2 && kTripleSteps[2][1].cost == 0 && kTripleSteps[2][2].cost == 2 &&
              kTripleSteps[1][4].phase == 2 && kTripleSteps[1][4].cost == 2);

// The latches and unlatches at one position, in place on its row of states:
// out of C40, Text and X12 only after a whole triple; out of EDIFACT by its
// unlatch value; Base 256 ends by its length. Every other mode is entered
// from ASCII. Between paths of one cost the first found stays, but for a
// Base 256 latch: its run of 0 leaves a cheaper future than a run that has
// not yet paid its second length codeword.
void SwitchAt(std::uint16_t* cost, std::uint8_t* link, std::uint16_t& base256Run) {
    // An unreached state (0xFFFF) plus a codeword never beats a reached one.
    unsigned ascii = cost[kAscii];
    std::uint8_t asciiLink = link[kAscii];
    const auto unlatch = [cost, &ascii, &asciiLink](std::uint8_t from, unsigned add) {
        const unsigned c = cost[from] + add;
        if (c < ascii) {
            ascii = c;
            asciiLink = Link(from, 0);
        }
    };
    unlatch(kC40, 1);
    unlatch(kText, 1);
    unlatch(kX12, 1);
    for (std::uint8_t p = 0; p < 4; ++p) unlatch(static_cast<std::uint8_t>(kEdifact + p), kEdifactValueCost[p]);
    unlatch(kBase256, 0);
    if (ascii == kUnreached) return;
    cost[kAscii] = static_cast<std::uint16_t>(ascii);
    link[kAscii] = asciiLink;
    for (const std::uint8_t s : {kC40, kText, kX12, kEdifact}) {
        if (ascii + 1 < cost[s]) {
            cost[s] = static_cast<std::uint16_t>(ascii + 1);
            link[s] = Link(kAscii, 0);
        }
    }
    const unsigned latch = ascii + 2;  // the latch and a one-codeword length
    if (latch < cost[kBase256] || (latch == cost[kBase256] && base256Run < kBase256LongRun)) {
        cost[kBase256] = static_cast<std::uint16_t>(latch);
        link[kBase256] = Link(kAscii, 0);
        base256Run = 0;
    }
}

// The cheapest codeword count to every state after every prefix of the data,
// starting in ASCII (after the FNC1 of GS1). Each position's row is written
// whole from the one before it, then the latches and unlatches amend it in
// place: but for ASCII, a state is reached by a byte only from its own
// mode's states one byte back. Between ASCII paths of one cost the later
// step wins, so that a run of digits pairs from its first digit.
void CheapestPaths(std::span<const std::uint8_t> data, bool gs1, DataMatrixWorkspace& w) {
    const std::size_t n = data.size();
    std::uint16_t* at = w.cost.data();
    std::uint8_t* linkAt = w.link.data();
    for (std::size_t s = 0; s < kDataMatrixStates; ++s) at[s] = kUnreached;
    at[kAscii] = gs1 ? 1 : 0;
    linkAt[kAscii] = kNoLink;
    unsigned pair = kUnreached;  // ASCII one byte on, by a digit pair from one byte back
    for (std::size_t i = 0; i < n; ++i, at += kDataMatrixStates, linkAt += kDataMatrixStates) {
        SwitchAt(at, linkAt, w.base256Run[i]);
        std::uint16_t* next = at + kDataMatrixStates;
        std::uint8_t* linkNext = linkAt + kDataMatrixStates;
        const ByteCosts b = kByteCosts[gs1 && data[i] == 0x1D ? kFnc1Byte : data[i]];

        next[kAscii] = static_cast<std::uint16_t>(pair);
        linkNext[kAscii] = Link(kAscii, 2);
        pair = kUnreached;
        const unsigned ascii = at[kAscii];
        if (ascii != kUnreached) {
            if (b.digit && i + 1 < n && IsDigit(data[i + 1])) pair = ascii + 1;
            if (ascii + b.ascii <= next[kAscii]) {
                next[kAscii] = static_cast<std::uint16_t>(ascii + b.ascii);
                linkNext[kAscii] = Link(kAscii, 1);
            }
        }

        // Each state of a mode is reached from exactly one of its states one
        // byte back, so every entry of the row is written once.
        const auto step = [at, next, linkNext](std::size_t from, std::size_t to, unsigned add) {
            const unsigned c = at[from];
            next[to] = static_cast<std::uint16_t>(c == kUnreached ? kUnreached : c + add);
            linkNext[to] = Link(static_cast<std::uint8_t>(from), 1);
        };
        const auto triples = [&step](std::size_t mode, std::size_t values) {
            step(mode, mode + kTripleSteps[0][values].phase, kTripleSteps[0][values].cost);
            step(mode + 1, mode + kTripleSteps[1][values].phase, kTripleSteps[1][values].cost);
            step(mode + 2, mode + kTripleSteps[2][values].phase, kTripleSteps[2][values].cost);
        };
        triples(kC40, b.c40Values);
        triples(kText, b.textValues);
        if (b.x12) {
            step(kX12, kX12 + 1, 2);
            step(kX12 + 1, kX12 + 2, 0);
            step(kX12 + 2, kX12, 0);
        } else {
            next[kX12] = next[kX12 + 1] = next[kX12 + 2] = kUnreached;
        }
        if (b.edifact) {
            step(kEdifact, kEdifact + 1, kEdifactValueCost[0]);
            step(kEdifact + 1, kEdifact + 2, kEdifactValueCost[1]);
            step(kEdifact + 2, kEdifact + 3, kEdifactValueCost[2]);
            step(kEdifact + 3, kEdifact, kEdifactValueCost[3]);
        } else {
            next[kEdifact] = next[kEdifact + 1] = next[kEdifact + 2] = next[kEdifact + 3] = kUnreached;
        }

        next[kBase256] = kUnreached;
        if (b.base256 && at[kBase256] != kUnreached) {
            const auto run = static_cast<std::uint16_t>(w.base256Run[i] + 1);
            next[kBase256] = static_cast<std::uint16_t>(at[kBase256] + (run == kBase256LongRun ? 2u : 1u));
            linkNext[kBase256] = Link(kBase256, 1);
            w.base256Run[i + 1] = run;
        }
    }
}

// The ASCII codewords of the last bytes of the data, digit pairs first.
unsigned AsciiCodewords(std::span<const std::uint8_t> tail, bool gs1) {
    unsigned n = 0;
    for (std::size_t i = 0; i < tail.size(); ++i) {
        if (i + 1 < tail.size() && IsDigit(tail[i]) && IsDigit(tail[i + 1])) ++i;
        else if (tail[i] >= 128 && !(gs1 && tail[i] == 0x1D)) ++n;
        ++n;
    }
    return n;
}

// How the encodation ends: in which state after how many bytes, whether the
// rest of the data follows in ASCII without an unlatch (the symbol ends
// first), whether the last Base 256 run takes the length 0 ("to the end of
// the symbol"), and the capacity that needs.
struct Ending {
    std::size_t position = 0;
    std::uint8_t state = kAscii;
    bool asciiTail = false;
    bool base256ToEnd = false;
    unsigned need = kUnreached;
};

// The capacity the encodation needs when the data ends in state at cost:
// C40 and Text finish a triple of two values with a Shift 1 pad, and C40,
// Text and X12 unlatch unless the symbol is full. EDIFACT unlatches unless
// one or two codewords are left, which the reader takes as ASCII; so an
// unlatch that ends a group's second codeword needs one more after it.
unsigned NeedAtEnd(std::uint8_t state, unsigned cost, unsigned capacity) {
    if (state == kAscii || state == kBase256) return cost;
    if (state == kC40 || state == kText || state == kX12 || state == kC40 + 2 || state == kText + 2) {
        return cost >= capacity ? cost : cost + 1;
    }
    if (state == kEdifact) return cost + 2 >= capacity ? cost : cost + 1;
    if (state == kEdifact + 1) return cost + 2;
    if (state == kEdifact + 2) return cost + 1;
    if (state == kEdifact + 3) return cost;
    return kUnreached;  // a triple of one value, or of X12 values, cannot end the data
}

void Consider(Ending& best, const Ending& e, unsigned capacity) {
    if (e.need <= capacity && e.need < best.need) best = e;
}

// The cheapest way to end the data in a symbol of capacity data codewords;
// false when none fits.
bool CheapestEnding(std::span<const std::uint8_t> data, bool gs1, const DataMatrixWorkspace& w, unsigned capacity,
                    Ending& best) {
    const std::size_t n = data.size();
    best = Ending{};
    for (std::uint8_t s = 0; s < kDataMatrixStates; ++s) {
        const unsigned cost = w.cost[Index(n, s)];
        if (cost == kUnreached) continue;
        Consider(best, {n, s, false, false, NeedAtEnd(s, cost, capacity)}, capacity);
        if (s == kBase256 && w.base256Run[n] >= kBase256LongRun && cost - 1 == capacity) {
            Consider(best, {n, s, false, true, capacity}, capacity);
        }
    }
    // A last codeword after C40, Text or X12, or the last two after EDIFACT,
    // are read as ASCII: the unlatch is implied.
    for (std::size_t i = n; i-- > 0;) {
        const unsigned tail = AsciiCodewords(data.subspan(i), gs1);
        if (tail > 2) break;
        for (const std::uint8_t s : {kC40, kText, kX12, kEdifact}) {
            const unsigned cost = w.cost[Index(i, s)];
            if (cost == kUnreached || cost > capacity) continue;
            const unsigned room = s == kEdifact ? 2 : 1;
            if (capacity - cost <= room && tail <= capacity - cost) Consider(best, {i, s, true, false, cost + tail}, capacity);
        }
    }
    return best.need <= capacity;
}

// Codewords into the symbol's data capacity, never past it.
class CodewordWriter {
public:
    explicit CodewordWriter(std::span<std::uint8_t> out) : out_(out) {}
    void Put(unsigned v) {
        if (count_ < out_.size()) out_[count_++] = static_cast<std::uint8_t>(v);
        else full_ = true;
    }
    std::size_t Count() const { return count_; }
    std::size_t Room() const { return out_.size() - count_; }
    bool Full() const { return full_; }

private:
    std::span<std::uint8_t> out_;
    std::size_t count_ = 0;
    bool full_ = false;
};

// The 255-state algorithm that spreads Base 256 bytes, at their 1-based
// codeword position.
unsigned Randomize255(unsigned value, std::size_t position) {
    const unsigned r = static_cast<unsigned>((149 * position) % 255) + 1;
    return (value + r) & 0xFF;
}
// The 253-state algorithm of the pad codewords after the first.
unsigned Randomize253(std::size_t position) {
    const unsigned v = kPad + static_cast<unsigned>((149 * position) % 253) + 1;
    return v <= 254 ? v : v - 254;
}

// The values of an unfinished C40, Text or X12 triple, or the bits of an
// unfinished EDIFACT codeword, between steps of the path.
struct Packer {
    std::array<std::uint8_t, 6> values{};
    std::size_t pending = 0;
    std::uint32_t bits = 0;
    unsigned bitCount = 0;
    unsigned edifactValues = 0;
};

void PutTriples(Packer& p, CodewordWriter& out) {
    std::size_t k = 0;
    for (; k + 3 <= p.pending; k += 3) {
        const unsigned v = 1600u * p.values[k] + 40u * p.values[k + 1] + p.values[k + 2] + 1;
        out.Put(v >> 8);
        out.Put(v & 0xFF);
    }
    for (std::size_t j = k; j < p.pending; ++j) p.values[j - k] = p.values[j];
    p.pending -= k;
}

void PutEdifact(Packer& p, CodewordWriter& out, unsigned value) {
    p.bits = (p.bits << 6) | (value & 0x3F);
    p.bitCount += 6;
    p.edifactValues = (p.edifactValues + 1) % 4;
    if (p.bitCount >= 8) {
        p.bitCount -= 8;
        out.Put((p.bits >> p.bitCount) & 0xFF);
    }
}

// The unlatch value, and the unused bits of its codeword left zero.
void UnlatchEdifact(Packer& p, CodewordWriter& out) {
    PutEdifact(p, out, kEdifactUnlatch);
    if (p.bitCount > 0) out.Put((p.bits << (8 - p.bitCount)) & 0xFF);
    p = Packer{};
}

void PutAscii(std::span<const std::uint8_t> bytes, bool gs1, CodewordWriter& out) {
    if (bytes.size() == 2) {
        out.Put(kDigitPairBase + 10u * (bytes[0] - '0') + (bytes[1] - '0'));
    } else if (gs1 && bytes[0] == 0x1D) {
        out.Put(kFnc1);
    } else if (bytes[0] >= 128) {
        out.Put(kUpperShift);
        out.Put(bytes[0] - 128u + 1);
    } else {
        out.Put(bytes[0] + 1u);
    }
}

void PutBase256Length(std::size_t run, bool toEnd, CodewordWriter& out) {
    if (toEnd) {
        out.Put(Randomize255(0, out.Count() + 1));
    } else if (run < kBase256LongRun) {
        out.Put(Randomize255(static_cast<unsigned>(run), out.Count() + 1));
    } else {
        out.Put(Randomize255(static_cast<unsigned>(run / 250 + 249), out.Count() + 1));
        out.Put(Randomize255(static_cast<unsigned>(run % 250), out.Count() + 1));
    }
}

void Latch(std::uint8_t mode, CodewordWriter& out) {
    switch (mode) {
        case kC40: out.Put(kLatchC40); break;
        case kText: out.Put(kLatchText); break;
        case kX12: out.Put(kLatchX12); break;
        case kEdifact: out.Put(kLatchEdifact); break;
        default: out.Put(kLatchBase256); break;
    }
}

// The bytes of one step in its mode.
void PutStep(std::span<const std::uint8_t> bytes, std::uint8_t mode, bool gs1, Packer& p, CodewordWriter& out) {
    const bool fnc1 = gs1 && bytes[0] == 0x1D;
    if (mode == kAscii) {
        PutAscii(bytes, gs1, out);
    } else if (mode == kC40 || mode == kText) {
        std::array<std::uint8_t, 4> v;
        const std::size_t n = C40Values(bytes[0], fnc1, mode == kText ? kTextSet : kC40Set, v);
        for (std::size_t k = 0; k < n; ++k) p.values[p.pending++] = v[k];
        PutTriples(p, out);
    } else if (mode == kX12) {
        p.values[p.pending++] = kX12Values[bytes[0]];
        PutTriples(p, out);
    } else if (mode == kEdifact) {
        PutEdifact(p, out, bytes[0]);
    } else {
        out.Put(Randomize255(bytes[0], out.Count() + 1));
    }
}

// The path to the ending, last step first, in w.path; its number of steps.
std::size_t TracePath(DataMatrixWorkspace& w, const Ending& e) {
    std::size_t steps = 0;
    std::size_t position = e.position;
    std::uint8_t state = e.state;
    for (std::uint8_t link = w.link[Index(position, state)]; link != kNoLink; link = w.link[Index(position, state)]) {
        w.path[steps++] = Link(state, LinkBytes(link));
        position -= LinkBytes(link);
        state = LinkState(link);
    }
    return steps;
}

// The bytes of the Base 256 run that starts at path step k (last step first).
std::size_t Base256RunAt(const DataMatrixWorkspace& w, std::size_t k) {
    std::size_t run = 0;
    while (k-- > 0 && LinkState(w.path[k]) == kBase256 && LinkBytes(w.path[k]) > 0) ++run;
    return run;
}

// The end of the data in its last mode (see NeedAtEnd), then the padding.
void FinishData(std::uint8_t mode, Packer& p, CodewordWriter& out) {
    if ((mode == kC40 || mode == kText) && p.pending == 2) {
        p.values[p.pending++] = 0;  // Shift 1 as a pad
        PutTriples(p, out);
    }
    if ((mode == kC40 || mode == kText || mode == kX12) && out.Room() > 0) out.Put(kUnlatch);
    if (mode == kEdifact && (p.edifactValues > 0 || out.Room() > 2)) UnlatchEdifact(p, out);
}

void PutPadding(CodewordWriter& out) {
    if (out.Room() > 0) out.Put(kPad);
    while (out.Room() > 0) out.Put(Randomize253(out.Count() + 1));
}

// The data codewords along the cheapest path to the ending; false if they
// overrun the capacity, which a consistent search never lets happen.
bool WriteCodewords(std::span<const std::uint8_t> data, bool gs1, DataMatrixWorkspace& w, const Ending& e,
                    std::span<std::uint8_t> capacity) {
    CodewordWriter out(capacity);
    if (gs1) out.Put(kFnc1);
    Packer p;
    std::uint8_t mode = kAscii;
    std::size_t position = 0;
    for (std::size_t k = TracePath(w, e); k-- > 0;) {
        const std::uint8_t next = ModeOf(LinkState(w.path[k]));
        const std::size_t bytes = LinkBytes(w.path[k]);
        if (bytes == 0 && next == kAscii) {
            if (mode == kEdifact) UnlatchEdifact(p, out);
            else if (mode != kBase256) out.Put(kUnlatch);
        } else if (bytes == 0) {
            Latch(next, out);
            if (next == kBase256) {
                const std::size_t run = Base256RunAt(w, k);
                PutBase256Length(run, e.base256ToEnd && position + run == data.size(), out);
            }
        } else {
            PutStep(data.subspan(position, bytes), next, gs1, p, out);
            position += bytes;
        }
        mode = next;
    }
    if (e.asciiTail) {
        for (std::size_t i = position; i < data.size(); ++i) {
            const bool pair = i + 1 < data.size() && IsDigit(data[i]) && IsDigit(data[i + 1]);
            PutAscii(data.subspan(i, pair ? 2 : 1), gs1, out);
            if (pair) ++i;
        }
    } else {
        FinishData(mode, p, out);
    }
    w.encodedLength = out.Count();
    PutPadding(out);
    return !out.Full();
}

// The sizes to try, smallest first: the one asked for, the squares, or the
// rectangles then the squares. count 0 when rows x columns is no size.
struct Candidates {
    std::size_t first = 0;
    std::size_t count = 0;
    std::size_t thenFirst = 0;
    std::size_t thenCount = 0;
};

Candidates CandidateSizes(const DataMatrixOptions& options) {
    if (options.rows != 0 || options.columns != 0) {
        for (std::size_t k = 0; k < kSymbols.size(); ++k) {
            if (kSymbols[k].rows == options.rows && kSymbols[k].columns == options.columns) return {k, 1, 0, 0};
        }
        return {};
    }
    if (options.shape == DataMatrixShape::Rectangle) return {kFirstRectangle, kSymbols.size() - kFirstRectangle, 0, kFirstRectangle};
    return {0, kFirstRectangle, 0, 0};
}

// Each size's generator polynomial, its coefficients as logarithms: the
// Reed-Solomon step is then one addition and one lookup per coefficient.
using GeneratorLogs = std::array<std::uint8_t, kMaxEccLength>;
constexpr std::array<GeneratorLogs, kDataMatrixSizeCount> kGeneratorLogs = [] {
    std::array<GeneratorLogs, kDataMatrixSizeCount> t{};
    for (std::size_t k = 0; k < kSymbols.size(); ++k) {
        std::array<std::uint8_t, kMaxEccLength> generator{};
        ReedSolomonGenerator(kDataMatrixField, kSymbols[k].eccPerBlock, 1, generator);
        for (std::size_t i = 0; i < kSymbols[k].eccPerBlock; ++i) t[k][i] = kDataMatrixField.log[generator[i]];
    }
    return t;
}();
// No generator has a zero coefficient, whose logarithm the step would misread.
static_assert([] {
    for (const SymbolAttributes& s : kSymbols) {
        std::array<std::uint8_t, kMaxEccLength> generator{};
        ReedSolomonGenerator(kDataMatrixField, s.eccPerBlock, 1, generator);
        for (std::size_t i = 0; i < s.eccPerBlock; ++i) {
            if (generator[i] == 0) return false;
        }
    }
    return true;
}());

// The error correction of one block, whose data codewords are every
// stride-th from first: the remainder of its polynomial times x^n divided
// by the generator. The remainder slides one cell along the buffer for each
// data codeword instead of being shifted; it ends after the last.
using RemainderBuffer = std::array<std::uint8_t, kMaxBlockData + kMaxEccLength>;
const std::uint8_t* BlockRemainder(std::span<const std::uint8_t> data, std::size_t first, std::size_t stride,
                                   const GeneratorLogs& logGenerator, std::size_t n, RemainderBuffer& r) {
    const std::size_t count = (data.size() - first + stride - 1) / stride;
    for (std::size_t i = 0; i < count + n; ++i) r[i] = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint8_t factor = data[first + k * stride] ^ r[k];
        if (factor == 0) continue;
        // factor x a^g is a^(log factor + g); the table runs to 2 x 254.
        const std::uint8_t* product = kDataMatrixField.expOfSum.data() + kDataMatrixField.log[factor];
        std::uint8_t* ecc = r.data() + k + 1;
        std::size_t i = 0;
        for (; i + 4 <= n; i += 4) {  // four coefficients a pass
            ecc[i] ^= product[logGenerator[i]];
            ecc[i + 1] ^= product[logGenerator[i + 1]];
            ecc[i + 2] ^= product[logGenerator[i + 2]];
            ecc[i + 3] ^= product[logGenerator[i + 3]];
        }
        for (; i < n; ++i) ecc[i] ^= product[logGenerator[i]];
    }
    return r.data() + count;
}

// Interleaving: data codeword i belongs to block i mod blocks, and the
// error correction codewords of the blocks alternate the same way, the
// shorter blocks' first. Only 144x144 has shorter blocks: its last two hold
// 155 data codewords, the other eight 156.
void AddErrorCorrection(std::size_t sizeIndex, std::span<std::uint8_t> codewords) {
    const SymbolAttributes& s = kSymbols[sizeIndex];
    const std::size_t shorterBlocks = (s.blocks - s.dataCodewords % s.blocks) % s.blocks;
    const std::span<const std::uint8_t> data = codewords.first(s.dataCodewords);
    for (std::size_t b = 0; b < s.blocks; ++b) {
        RemainderBuffer buffer;
        const std::uint8_t* ecc = BlockRemainder(data, b, s.blocks, kGeneratorLogs[sizeIndex], s.eccPerBlock, buffer);
        const std::size_t slot = (b + shorterBlocks) % s.blocks;
        for (std::size_t j = 0; j < s.eccPerBlock; ++j) codewords[s.dataCodewords + j * s.blocks + slot] = ecc[j];
    }
}

// The mapping matrix: all data regions side by side, without their finder
// and alignment patterns. A cell is 0 while free, else 2 (light) or 3 (dark).
struct Mapping {
    std::span<std::uint8_t> cells;
    int rows;
    int columns;
    std::span<const std::uint8_t> codewords;
};

// The cells of each codeword value, bit 1 (the most significant) first.
constexpr std::array<std::array<std::uint8_t, 8>, 256> kCodewordCells = [] {
    std::array<std::array<std::uint8_t, 8>, 256> t{};
    for (unsigned v = 0; v < 256; ++v) {
        for (unsigned bit = 0; bit < 8; ++bit) t[v][bit] = static_cast<std::uint8_t>(2 | ((v >> (7 - bit)) & 1));
    }
    return t;
}();

// Bit 1 is the most significant bit of the codeword. Positions off the top or
// the left edge wrap round to the opposite side.
void PlaceBit(Mapping& m, int row, int column, std::size_t codeword, int bit) {
    if (row < 0) {
        row += m.rows;
        column += 4 - ((m.rows + 4) % 8);
    }
    if (column < 0) {
        column += m.columns;
        row += 4 - ((m.columns + 4) % 8);
    }
    const std::size_t cell = static_cast<std::size_t>(row * m.columns + column);
    m.cells[cell] = kCodewordCells[m.codewords[codeword]][static_cast<std::size_t>(bit - 1)];
}

// The usual shape of a codeword (below) at the top or left edge, some of its
// modules wrapped round.
[[gnu::noinline]] void PlaceUtahAtEdge(Mapping& m, int row, int column, std::size_t codeword) {
    PlaceBit(m, row - 2, column - 2, codeword, 1);
    PlaceBit(m, row - 2, column - 1, codeword, 2);
    PlaceBit(m, row - 1, column - 2, codeword, 3);
    PlaceBit(m, row - 1, column - 1, codeword, 4);
    PlaceBit(m, row - 1, column, codeword, 5);
    PlaceBit(m, row, column - 2, codeword, 6);
    PlaceBit(m, row, column - 1, codeword, 7);
    PlaceBit(m, row, column, codeword, 8);
}

// The usual shape of a codeword: eight modules in an L of 3 rows, its last
// bit at (row, column).
void PlaceUtah(Mapping& m, int row, int column, std::size_t codeword) {
    if (row < 2 || column < 2) {
        PlaceUtahAtEdge(m, row, column, codeword);
        return;
    }
    const std::array<std::uint8_t, 8>& cells = kCodewordCells[m.codewords[codeword]];
    const std::size_t stride = static_cast<std::size_t>(m.columns);
    std::uint8_t* top = m.cells.data() + static_cast<std::size_t>(row - 2) * stride + static_cast<std::size_t>(column - 2);
    std::memcpy(top, cells.data(), 2);                   // bits 1 and 2
    std::memcpy(top + stride, cells.data() + 2, 3);      // 3 to 5
    std::memcpy(top + 2 * stride, cells.data() + 5, 3);  // 6 to 8
}

// The four corner shapes, each as its eight (row, column) modules from bit 1;
// a negative coordinate counts from the far edge (-1 is the last).
struct CornerShape {
    std::array<std::array<int, 2>, 8> modules;
};
// clang-format off
constexpr std::array<CornerShape, 4> kCorners = {{
    {{{{-1, 0}, {-1, 1}, {-1, 2}, {0, -2}, {0, -1}, {1, -1}, {2, -1}, {3, -1}}}},
    {{{{-3, 0}, {-2, 0}, {-1, 0}, {0, -4}, {0, -3}, {0, -2}, {0, -1}, {1, -1}}}},
    {{{{-3, 0}, {-2, 0}, {-1, 0}, {0, -2}, {0, -1}, {1, -1}, {2, -1}, {3, -1}}}},
    {{{{-1, 0}, {-1, -1}, {0, -3}, {0, -2}, {0, -1}, {1, -3}, {1, -2}, {1, -1}}}},
}};
// clang-format on

void PlaceCorner(Mapping& m, const CornerShape& shape, std::size_t codeword) {
    for (int k = 0; k < 8; ++k) {
        const auto [r, c] = shape.modules[static_cast<std::size_t>(k)];
        PlaceBit(m, r < 0 ? m.rows + r : r, c < 0 ? m.columns + c : c, codeword, k + 1);
    }
}

bool IsFree(const Mapping& m, int row, int column) {
    return m.cells[static_cast<std::size_t>(row * m.columns + column)] == 0;
}

// The placement: codewords in diagonal sweeps up-right then down-left, two
// rows and columns at a time, with the corner shapes where a sweep starts at
// the edge in the sizes that need them.
void PlaceCodewords(Mapping& m) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(m.rows * m.columns); ++i) m.cells[i] = 0;
    std::size_t codeword = 0;
    int row = 4;
    int column = 0;
    do {
        if (row == m.rows && column == 0) PlaceCorner(m, kCorners[0], codeword++);
        if (row == m.rows - 2 && column == 0 && m.columns % 4 != 0) PlaceCorner(m, kCorners[1], codeword++);
        if (row == m.rows - 2 && column == 0 && m.columns % 8 == 4) PlaceCorner(m, kCorners[2], codeword++);
        if (row == m.rows + 4 && column == 2 && m.columns % 8 == 0) PlaceCorner(m, kCorners[3], codeword++);
        do {
            if (row < m.rows && column >= 0 && IsFree(m, row, column)) PlaceUtah(m, row, column, codeword++);
            row -= 2;
            column += 2;
        } while (row >= 0 && column < m.columns);
        row += 1;
        column += 3;
        do {
            if (row >= 0 && column < m.columns && IsFree(m, row, column)) PlaceUtah(m, row, column, codeword++);
            row += 2;
            column -= 2;
        } while (row < m.rows && column >= 0);
        row += 3;
        column += 1;
    } while (row < m.rows || column < m.columns);
    // The fixed pattern of the sizes whose codewords leave the corner free.
    if (IsFree(m, m.rows - 1, m.columns - 1)) {
        const auto at = [&m](int r, int c) -> std::uint8_t& { return m.cells[static_cast<std::size_t>(r * m.columns + c)]; };
        at(m.rows - 1, m.columns - 1) = 3;
        at(m.rows - 2, m.columns - 2) = 3;
        at(m.rows - 1, m.columns - 2) = 2;
        at(m.rows - 2, m.columns - 1) = 2;
    }
}

// Each data region with its finder (solid left and bottom edges) and its
// alignment (alternating top and right edges, dark where they meet the
// solid ones), a row of the symbol at a time. Every region is an even
// number of modules wide, so the top edges alternate with the symbol's
// columns; a mapping cell is dark in its low bit. A symbol's sides, 8-bit
// counts, are always within the matrix's 579 x 404; its area must fit the cells.
static_assert([] {
    for (const SymbolAttributes& s : kSymbols) {
        if (s.regionColumns % 2 != 0 || s.regionColumns < 8) return false;
        if (std::size_t{s.columns} * s.rows > kMatrixCapacity) return false;
    }
    return true;
}());
static_assert(std::numeric_limits<decltype(SymbolAttributes::columns)>::max() <= kMatrixMaxWidth &&
              std::numeric_limits<decltype(SymbolAttributes::rows)>::max() <= kMatrixMaxHeight);

void DrawSymbol(const SymbolAttributes& s, const Mapping& m, ModuleMatrix& symbol) {
    const std::size_t blockRows = s.regionRows + 2u;
    const std::size_t regionsAcross = s.columns / (s.regionColumns + 2u);
    std::uint8_t* out = symbol.cells.data();
    const std::uint8_t* mapping = m.cells.data();
    for (std::size_t y = 0, ry = 0; y < s.rows; ++y, out += s.columns) {
        if (ry == 0) {
            for (std::size_t x = 0; x < s.columns; ++x) out[x] = x % 2 == 0 ? 1 : 0;
        } else if (ry == blockRows - 1) {
            for (std::size_t x = 0; x < s.columns; ++x) out[x] = 1;
        } else {
            const std::uint8_t right = ry % 2 == 1 ? 1 : 0;
            std::uint8_t* o = out;
            for (std::size_t r = 0; r < regionsAcross; ++r) {
                *o++ = 1;
                // Eight cells a word; every region is at least eight wide, so
                // the last word may overlap the one before it.
                for (std::size_t c = 0;; c += 8) {
                    if (c + 8 > s.regionColumns) c = s.regionColumns - 8u;
                    std::uint64_t cells;
                    std::memcpy(&cells, mapping + c, sizeof cells);
                    cells &= 0x0101010101010101u;
                    std::memcpy(o + c, &cells, sizeof cells);
                    if (c + 8 == s.regionColumns) break;
                }
                o += s.regionColumns;
                mapping += s.regionColumns;
                *o++ = right;
            }
        }
        ry = ry + 1 == blockRows ? 0 : ry + 1;
    }
}

}  // namespace

DataMatrixSize DataMatrixSizeAt(std::size_t index) {
    if (index >= kSymbols.size()) return {0, 0};
    return {kSymbols[index].rows, kSymbols[index].columns};
}

std::size_t DataMatrixDataCodewords(std::span<const std::uint8_t> data, const DataMatrixOptions& options,
                                    DataMatrixWorkspace& work) {
    work.dataCodewords = 0;
    work.encodedLength = 0;
    if (data.size() > kDataMatrixMaxDataLength) return 0;
    const Candidates sizes = CandidateSizes(options);
    if (sizes.count == 0) return 0;
    CheapestPaths(data, options.gs1, work);
    // No ending needs less than the cheapest state at the end of the data
    // less one: an ASCII tail after C40, Text, X12 or EDIFACT saves at most
    // the unlatch, and a Base 256 run to the end of the symbol its length.
    unsigned fewest = kUnreached;
    const std::uint16_t* atEnd = &work.cost[Index(data.size(), kAscii)];
    for (std::size_t s = 0; s < kDataMatrixStates; ++s) fewest = atEnd[s] < fewest ? atEnd[s] : fewest;
    for (std::size_t k = 0; k < sizes.count + sizes.thenCount; ++k) {
        const std::size_t index = k < sizes.count ? sizes.first + k : sizes.thenFirst + (k - sizes.count);
        const unsigned capacity = kSymbols[index].dataCodewords;
        if (capacity + 1 < fewest) continue;
        Ending ending;
        if (!CheapestEnding(data, options.gs1, work, capacity, ending)) continue;
        if (!WriteCodewords(data, options.gs1, work, ending, std::span<std::uint8_t>(work.codewords.data(), capacity))) {
            return 0;
        }
        work.sizeIndex = index;
        work.dataCodewords = capacity;
        return capacity;
    }
    return 0;
}

bool EncodeDataMatrix(std::span<const std::uint8_t> data, const DataMatrixOptions& options,
                      DataMatrixWorkspace& work, ModuleMatrix& symbol) {
    symbol.width = symbol.height = 0;
    if (DataMatrixDataCodewords(data, options, work) == 0) return false;
    const SymbolAttributes& s = kSymbols[work.sizeIndex];
    const std::size_t total = s.dataCodewords + std::size_t{s.eccPerBlock} * s.blocks;
    AddErrorCorrection(work.sizeIndex, std::span<std::uint8_t>(work.codewords.data(), total));
    Mapping m{work.mapping, (s.rows / (s.regionRows + 2)) * s.regionRows,
              (s.columns / (s.regionColumns + 2)) * s.regionColumns,
              std::span<const std::uint8_t>(work.codewords.data(), total)};
    PlaceCodewords(m);
    // Every size fits the matrix, and the drawing sets each of its modules.
    symbol.width = s.columns;
    symbol.height = s.rows;
    DrawSymbol(s, m, symbol);
    return true;
}
