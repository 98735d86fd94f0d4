// Intelligent Mail barcode. The routing and tracking codes become one binary
// number of 102 bits, protected by an 11-bit frame check sequence; the number
// is cut into ten codewords, each codeword becomes a 13-bit character, and
// each bar takes its ascender from one character bit and its descender from
// another.
#include "postal/imb.h"

#include <array>
#include <cstdint>

#include "common/result_writer.h"
#include "common/text_length.h"

namespace {

// The characters of n bars out of 13 (n = 5 for codewords 0..1286, n = 2 for
// 1287..1364), in the order of the standard's tables: ascending, each pattern
// followed by its mirror image, the symmetric patterns from the end of the
// table backwards.
template <std::size_t Length>
constexpr std::array<std::uint16_t, Length> MakeNof13Table(int n) {
    std::array<std::uint16_t, Length> table{};
    std::size_t lower = 0;
    std::size_t upper = Length - 1;
    for (unsigned count = 0; count < 8192; ++count) {
        unsigned bits = 0;
        unsigned reverse = 0;
        for (unsigned b = 0; b < 13; ++b) {
            bits += (count >> b) & 1u;
            reverse |= ((count >> b) & 1u) << (12 - b);
        }
        if (static_cast<int>(bits) != n || reverse < count) continue;
        if (reverse == count) {
            table[upper--] = static_cast<std::uint16_t>(count);
        } else {
            table[lower++] = static_cast<std::uint16_t>(count);
            table[lower++] = static_cast<std::uint16_t>(reverse);
        }
    }
    return table;
}

// Every entry distinct with n bars: the rule filled the table exactly.
template <std::size_t Length>
constexpr bool IsNof13Table(const std::array<std::uint16_t, Length>& table, int n) {
    std::array<bool, 8192> seen{};
    for (const std::uint16_t c : table) {
        int bits = 0;
        for (unsigned b = 0; b < 13; ++b) bits += (c >> b) & 1;
        if (bits != n || c >= 8192 || seen[c]) return false;
        seen[c] = true;
    }
    return true;
}

// C(13,5) = 1287 and C(13,2) = 78 characters: together the 1365 codeword values.
constexpr auto kTable5of13 = MakeNof13Table<1287>(5);
constexpr auto kTable2of13 = MakeNof13Table<78>(2);
static_assert(IsNof13Table(kTable5of13, 5) && IsNof13Table(kTable2of13, 2));
static_assert(kTable5of13[0] == 0x001F && kTable5of13[1] == 0x1F00 && kTable5of13[2] == 0x002F);
// The last entries are the smallest symmetric patterns: bits 4 to 8, then bits 3, 5 to 7 and 9.
static_assert(kTable5of13[1286] == 0x01F0 && kTable5of13[1285] == 0x02E8);
static_assert(kTable2of13[0] == 0x0003 && kTable2of13[1] == 0x1800 && kTable2of13[77] == 0x00A0);

// Bar to character mapping, bars 1 to 65 from the left: the descender's
// character (A..J) and bit, then the ascender's (USPS-B-3200, bar to
// character table).
struct BarSource {
    char descenderChar;
    std::uint8_t descenderBit;
    char ascenderChar;
    std::uint8_t ascenderBit;
};
// clang-format off
constexpr std::array<BarSource, kIMbBarCount> kBarMap = {{
    {'H',  2, 'E',  3}, {'B', 10, 'A',  0}, {'J', 12, 'C',  8}, {'F',  5, 'G', 11}, {'I',  9, 'D',  1},  //  1
    {'A',  1, 'F', 12}, {'C',  5, 'B',  8}, {'E',  4, 'J', 11}, {'G',  3, 'I', 10}, {'D',  9, 'H',  6},  //  6
    {'F', 11, 'B',  4}, {'I',  5, 'C', 12}, {'J', 10, 'A',  2}, {'H',  1, 'G',  7}, {'D',  6, 'E',  9},  // 11
    {'A',  3, 'I',  6}, {'G',  4, 'C',  7}, {'B',  1, 'J',  9}, {'H', 10, 'F',  2}, {'E',  0, 'D',  8},  // 16
    {'G',  2, 'A',  4}, {'I', 11, 'B',  0}, {'J',  8, 'D', 12}, {'C',  6, 'H',  7}, {'F',  1, 'E', 10},  // 21
    {'B', 12, 'G',  9}, {'H',  3, 'I',  0}, {'F',  8, 'J',  7}, {'E',  6, 'C', 10}, {'D',  4, 'A',  5},  // 26
    {'I',  4, 'F',  7}, {'H', 11, 'B',  9}, {'G',  0, 'J',  6}, {'A',  6, 'E',  8}, {'C',  1, 'D',  2},  // 31
    {'F',  9, 'I', 12}, {'E', 11, 'G',  1}, {'J',  5, 'H',  4}, {'D',  3, 'B',  2}, {'A',  7, 'C',  0},  // 36
    {'B',  3, 'E',  1}, {'G', 10, 'D',  5}, {'I',  7, 'J',  4}, {'C', 11, 'F',  6}, {'A',  8, 'H', 12},  // 41
    {'E',  2, 'I',  1}, {'F', 10, 'D',  0}, {'J',  3, 'A',  9}, {'G',  5, 'C',  4}, {'H',  8, 'B',  7},  // 46
    {'F',  0, 'E',  5}, {'C',  3, 'A', 10}, {'G', 12, 'J',  2}, {'D', 11, 'B',  6}, {'I',  8, 'H',  9},  // 51
    {'F',  4, 'A', 11}, {'B',  5, 'C',  2}, {'J',  1, 'E', 12}, {'I',  3, 'G',  6}, {'H',  0, 'D',  7},  // 56
    {'E',  7, 'H',  5}, {'A', 12, 'B', 11}, {'C',  9, 'J',  0}, {'G',  8, 'F',  3}, {'D', 10, 'I',  2},  // 61
}};
// clang-format on
static_assert(kBarMap[0].descenderChar == 'H' && kBarMap[64].ascenderBit == 2);
// The 130 ascenders and descenders use each of the 10 x 13 character bits once.
static_assert([] {
    std::array<int, 130> uses{};
    for (const BarSource& b : kBarMap) {
        ++uses[static_cast<std::size_t>((b.descenderChar - 'A') * 13 + b.descenderBit)];
        ++uses[static_cast<std::size_t>((b.ascenderChar - 'A') * 13 + b.ascenderBit)];
    }
    for (const int u : uses) {
        if (u != 1) return false;
    }
    return true;
}());

constexpr std::size_t kTrackingDigits = 20;
constexpr std::size_t kMaxRoutingDigits = 11;
constexpr std::size_t kTextLimit = 255;
constexpr std::uint16_t kFcsPolynomial = 0x0F35;
constexpr std::uint32_t kCodewordsPerSymbol = 10;

// The binary value, least significant 32-bit word first: 102 bits fit in 4 words.
using Binary = std::array<std::uint32_t, 4>;
// Codewords or characters A to J.
using PerCharacter = std::array<std::uint16_t, kCodewordsPerSymbol>;

// Copies the digits of text into digits, skipping blanks and dashes. The
// count, which may exceed digits' size (those digits are not stored), or -1
// for any other character.
int CollectIMbDigits(const char* text, std::span<std::uint8_t> digits) {
    const std::size_t length = TextLength(text, kTextLimit);
    std::size_t count = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = text[i];
        if (c == ' ' || c == '-') continue;
        if (c < '0' || c > '9') return -1;
        if (count < digits.size()) digits[count] = static_cast<std::uint8_t>(c - '0');
        ++count;
    }
    return static_cast<int>(count);  // at most 255
}

constexpr bool IsRoutingLength(int n) { return n == 0 || n == 5 || n == 9 || n == 11; }

// value = value * factor + addend.
void MultiplyAdd(Binary& value, std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& word : value) {
        const std::uint64_t t = static_cast<std::uint64_t>(word) * factor + carry;
        word = static_cast<std::uint32_t>(t);
        carry = t >> 32;
    }
}

// value = value / Divisor; returns the remainder. A divisor known at compile
// time lets the compiler divide by multiplying.
// The leading zero words are skipped: the value shrinks by 10 bits a division.
template <std::uint32_t Divisor>
std::uint32_t DivideBy(Binary& value) {
    std::size_t words = value.size();
    while (words > 1 && value[words - 1] == 0) --words;
    std::uint64_t remainder = 0;
    for (std::size_t i = words; i-- > 0;) {
        const std::uint64_t t = (remainder << 32) | value[i];
        value[i] = static_cast<std::uint32_t>(t / Divisor);
        remainder = t % Divisor;
    }
    return static_cast<std::uint32_t>(remainder);
}

// Each routing length has its own range of values: none is 0, a ZIP code
// starts at 1, a ZIP+4 code after all ZIP codes, a delivery point code after
// all ZIP+4 codes.
std::uint64_t RoutingValue(std::span<const std::uint8_t> routing) {
    std::uint64_t value = 0;
    for (const std::uint8_t d : routing) value = value * 10 + d;
    if (routing.size() >= 5) value += 1;
    if (routing.size() >= 9) value += 100000;
    if (routing.size() >= 11) value += 1000000000;
    return value;
}

// The second digit of the barcode identifier is 0 to 4: it counts in fives.
// The routing value and the first two digits make the head (below 2^43), the
// last 18 digits the tail (below 10^18): the value is head x 10^18 + tail.
Binary BinaryValue(std::span<const std::uint8_t> routing, std::span<const std::uint8_t, kTrackingDigits> tracking) {
    const std::uint64_t head = (RoutingValue(routing) * 10 + tracking[0]) * 5 + tracking[1];
    std::uint64_t tail = 0;
    for (std::size_t i = 2; i < kTrackingDigits; ++i) tail = tail * 10 + tracking[i];
    constexpr std::uint32_t kBillion = 1000000000;
    Binary value = {static_cast<std::uint32_t>(head), static_cast<std::uint32_t>(head >> 32), 0, 0};
    MultiplyAdd(value, kBillion, static_cast<std::uint32_t>(tail / kBillion));
    MultiplyAdd(value, kBillion, static_cast<std::uint32_t>(tail % kBillion));
    return value;
}

// The CRC-11 register after one more byte, for each byte and register: the
// eight steps of shifting the byte in, most significant bit first.
constexpr std::uint16_t FcsStep(std::uint16_t fcs, std::uint8_t byte, int bits) {
    for (int b = bits - 1; b >= 0; --b) {
        const bool in = ((byte >> b) & 1u) != 0;
        const bool top = (fcs & 0x0400) != 0;
        fcs = static_cast<std::uint16_t>(((fcs << 1) ^ (in != top ? kFcsPolynomial : 0)) & 0x07FF);
    }
    return fcs;
}

// Indexed by the register's top 8 bits XOR the byte: what those eight steps
// add to the register's low 3 bits shifted up.
constexpr std::array<std::uint16_t, 256> kFcsTable = [] {
    std::array<std::uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) table[i] = FcsStep(static_cast<std::uint16_t>(i << 3), 0, 8);
    return table;
}();

// The CRC-11 of the value's 102 bits, most significant first, from the
// all-ones register: the top 6 bits one at a time, then 12 whole bytes.
std::uint16_t FrameCheckSequence(const Binary& value) {
    std::uint16_t fcs = FcsStep(0x07FF, static_cast<std::uint8_t>(value[3] >> 0), 6);
    for (int byte = 11; byte >= 0; --byte) {
        const auto in = static_cast<std::uint8_t>(value[static_cast<std::size_t>(byte / 4)] >> (8 * (byte % 4)));
        fcs = static_cast<std::uint16_t>(((fcs << 8) & 0x07FF) ^ kFcsTable[((fcs >> 3) ^ in) & 0xFF]);
    }
    return fcs;
}

// Codewords A to J: J in base 636, the others in base 1365, A what remains
// (below 659). J is doubled for the orientation bit; A carries the frame
// check sequence's top bit as 659 more.
PerCharacter Codewords(Binary value, std::uint16_t fcs) {
    PerCharacter codewords{};
    codewords[9] = static_cast<std::uint16_t>(DivideBy<636>(value) * 2);
    for (std::size_t i = 8; i >= 1; --i) codewords[i] = static_cast<std::uint16_t>(DivideBy<1365>(value));
    codewords[0] = static_cast<std::uint16_t>(value[0] + ((fcs & 0x0400) != 0 ? 659 : 0));
    return codewords;
}

// Each codeword's character, inverted where its bit of the frame check
// sequence (bits 0 to 9 for characters A to J) is set.
PerCharacter Characters(const PerCharacter& codewords, std::uint16_t fcs) {
    PerCharacter characters{};
    for (std::size_t i = 0; i < kCodewordsPerSymbol; ++i) {
        const std::uint16_t cw = codewords[i];
        std::uint16_t c = cw < kTable5of13.size() ? kTable5of13[cw] : kTable2of13[cw - kTable5of13.size()];
        if (((fcs >> i) & 1u) != 0) c = static_cast<std::uint16_t>(~c & 0x1FFF);
        characters[i] = c;
    }
    return characters;
}

// The bar map as the encoder reads it: character indexes 0 to 9 for A to J,
// and each bit as a mask.
struct BarBits {
    std::uint8_t descenderChar;
    std::uint8_t ascenderChar;
    std::uint16_t descenderMask;
    std::uint16_t ascenderMask;
};
constexpr std::array<BarBits, kIMbBarCount> kBarBits = [] {
    std::array<BarBits, kIMbBarCount> bits{};
    for (std::size_t i = 0; i < kIMbBarCount; ++i) {
        bits[i] = {static_cast<std::uint8_t>(kBarMap[i].descenderChar - 'A'),
                   static_cast<std::uint8_t>(kBarMap[i].ascenderChar - 'A'),
                   static_cast<std::uint16_t>(1u << kBarMap[i].descenderBit),
                   static_cast<std::uint16_t>(1u << kBarMap[i].ascenderBit)};
    }
    return bits;
}();

// A bar's state, ascender + 2 x descender, to its font character.
constexpr std::array<std::uint8_t, 4> kStateChar = {kIMbTracker, kIMbAscender, kIMbDescender, kIMbFull};

std::uint8_t BarChar(const PerCharacter& characters, const BarBits& bar) {
    const unsigned descender = (characters[bar.descenderChar] & bar.descenderMask) != 0 ? 2u : 0u;
    const unsigned ascender = (characters[bar.ascenderChar] & bar.ascenderMask) != 0 ? 1u : 0u;
    return kStateChar[ascender | descender];
}

}  // namespace

void EncodeIMb(const char* tracking, const char* routing, std::span<char> result) {
    ResultWriter out(result);  // the empty string until the bars are written
    std::array<std::uint8_t, kTrackingDigits> trackingDigits{};
    std::array<std::uint8_t, kMaxRoutingDigits> routingDigits{};
    const int trackingCount = CollectIMbDigits(tracking, trackingDigits);
    const int routingCount = CollectIMbDigits(routing, routingDigits);
    if (trackingCount != static_cast<int>(kTrackingDigits) || trackingDigits[1] > 4 || !IsRoutingLength(routingCount)) {
        return;
    }
    const auto routingUsed = std::span(routingDigits).first(static_cast<std::size_t>(routingCount));
    const Binary value = BinaryValue(routingUsed, trackingDigits);
    const std::uint16_t fcs = FrameCheckSequence(value);
    const auto characters = Characters(Codewords(value, fcs), fcs);
    std::array<std::uint8_t, kIMbBarCount> bars{};
    for (std::size_t i = 0; i < kIMbBarCount; ++i) bars[i] = BarChar(characters, kBarBits[i]);
    out.Put(bars);
    out.Finish();
}
