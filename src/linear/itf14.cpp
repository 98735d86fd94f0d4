// ITF-14. Wide elements are 2.5 narrow ones, the middle of the 2.25 to 3
// that GS1 asks of ITF-14; each quiet zone is ten narrow elements wide and
// lies inside the bearer bars, so that a layout cannot leave it out.
#include "linear/itf14.h"

#include <cstring>

#include "common/result_writer.h"
#include "common/text_length.h"
#include "gs1/gs1_digits.h"

namespace {
// The five elements of each digit, 1 a wide one (the 2 of 5 table).
constexpr std::array<char[6], 10> kTwoOfFive = {
    "00110", "10001", "01001", "11000", "00101", "10100", "01100", "00011", "10010", "01010",
};
static_assert(kTwoOfFive[0][2] == '1' && kTwoOfFive[7][4] == '1' && kTwoOfFive[9][3] == '1');

constexpr std::uint8_t kFirstHalves = 0x21;
constexpr std::uint8_t kSecondHalves = 0x41;
constexpr std::uint8_t kStartFont = '{';
constexpr std::uint8_t kStopFont = '}';
// Start: narrow bar, narrow space, narrow bar, narrow space; stop: wide bar,
// narrow space, narrow bar.
constexpr char kStartWide[] = "0000";
constexpr char kStopWide[] = "100";
constexpr int kNarrow = 2;  // modules
constexpr int kWide = 5;
constexpr std::size_t kDigits = 14;
constexpr std::size_t kMaxText = 255;

// The five elements of half h, the first element the highest of its five bits.
constexpr std::array<char, 6> HalfElements(unsigned h) {
    std::array<char, 6> e{};
    for (unsigned i = 0; i < 5; ++i) e[i] = (h >> (4 - i) & 1) != 0 ? '1' : '0';
    return e;
}

constexpr unsigned Bit(char wide) { return wide == '1' ? 1 : 0; }

// Whether a half occurs in some pair: no digit has three wide elements
// among its first three or its last three.
constexpr bool HalfOccurs(unsigned h, bool second) {
    bool first3 = false;  // the digit in the half's three elements
    bool other2 = false;  // the digit in its two
    for (const char* wide : kTwoOfFive) {
        const unsigned from3 = second ? 2 : 0;
        const unsigned from2 = second ? 3 : 0;
        const unsigned three = Bit(wide[from3]) << 2 | Bit(wide[from3 + 1]) << 1 | Bit(wide[from3 + 2]);
        const unsigned two = Bit(wide[from2]) << 1 | Bit(wide[from2 + 1]);
        // The three elements are the half's first, third and fifth; the two its second and fourth.
        first3 = first3 || three == ((h >> 2 & 4) | (h >> 1 & 2) | (h & 1));
        other2 = other2 || two == ((h >> 2 & 2) | (h >> 1 & 1));
    }
    return first3 && other2;
}

constexpr std::size_t kHalves = [] {
    std::size_t n = 0;
    for (unsigned h = 0; h < 32; ++h) n += (HalfOccurs(h, false) ? 1 : 0) + (HalfOccurs(h, true) ? 1 : 0);
    return n;
}();
static_assert(kHalves == 56 && !HalfOccurs(0b10101, false) && HalfOccurs(0b00001, false));
}  // namespace

constexpr std::array<BarGlyph, kITF14GlyphCount> ITF14Glyphs = [] {
    std::array<BarGlyph, kITF14GlyphCount> g{};
    std::size_t n = 0;
    for (unsigned h = 0; h < 32; ++h) {
        if (HalfOccurs(h, false)) {
            g[n++] = TwoWidthGlyph(static_cast<std::uint8_t>(kFirstHalves + h), HalfElements(h).data(), kNarrow, kWide);
        }
    }
    for (unsigned h = 0; h < 32; ++h) {
        if (HalfOccurs(h, true)) {
            g[n++] = TwoWidthGlyph(static_cast<std::uint8_t>(kSecondHalves + h), HalfElements(h).data(), kNarrow,
                                   kWide, 0, 0, false);
        }
    }
    g[n++] = TwoWidthGlyph(kStartFont, kStartWide, kNarrow, kWide, 0, kITF14QuietModules);
    g[n++] = TwoWidthGlyph(kStopFont, kStopWide, kNarrow, kWide, kITF14QuietModules);
    return g;
}();
static_assert(kHalves + 2 == kITF14GlyphCount && ITF14Glyphs[0].code == 0x21 && GlyphWidth(ITF14Glyphs[1]) == 13);
static_assert(GlyphWidth(ITF14Glyphs[56]) == 28 && GlyphWidth(ITF14Glyphs[57]) == 29);

namespace {
// The two font characters of each digit pair, indexed by ten times its first
// digit and its second: the first half holds the first digit's bars 1, 2, 3
// and the second's spaces 1, 2; the second half the rest.
constexpr std::array<std::array<std::uint8_t, 2>, 100> kPairFont = [] {
    std::array<std::array<std::uint8_t, 2>, 100> t{};
    for (std::size_t p = 0; p < 100; ++p) {
        const char* a = kTwoOfFive[p / 10];
        const char* b = kTwoOfFive[p % 10];
        const unsigned first = Bit(a[0]) << 4 | Bit(b[0]) << 3 | Bit(a[1]) << 2 | Bit(b[1]) << 1 | Bit(a[2]);
        const unsigned second = Bit(b[2]) << 4 | Bit(a[3]) << 3 | Bit(b[3]) << 2 | Bit(a[4]) << 1 | Bit(b[4]);
        t[p] = {static_cast<std::uint8_t>(kFirstHalves + first), static_cast<std::uint8_t>(kSecondHalves + second)};
    }
    return t;
}();
static_assert(kPairFont[0][0] == kFirstHalves + 0b00001 && kPairFont[0][1] == kSecondHalves + 0b11100 &&
              kPairFont[19][0] == kFirstHalves + 0b10010);

// What each byte of the text is: a digit's value, a blank or another.
constexpr std::uint8_t kBlank = 10;
constexpr std::uint8_t kOther = 11;
constexpr std::array<std::uint8_t, 256> kByteKind = [] {
    std::array<std::uint8_t, 256> k{};
    k.fill(kOther);
    for (unsigned d = 0; d < 10; ++d) k['0' + d] = static_cast<std::uint8_t>(d);
    k[' '] = kBlank;
    k['\t'] = kBlank;
    return k;
}();
static_assert(kByteKind['7'] == 7 && kByteKind['\t'] == kBlank && kByteKind['a'] == kOther && kByteKind[0] == kOther);

// The length of text[0, n) without its trailing blanks. Texts are often padded
// with spaces, which are passed over eight at a time.
std::size_t WithoutTrailingBlanks(const char* text, std::size_t n) {
    constexpr std::uint64_t kEightSpaces = 0x2020202020202020;
    for (std::uint64_t word; n >= 8; n -= 8) {
        std::memcpy(&word, text + n - 8, 8);
        if (word != kEightSpaces) break;
    }
    while (n > 0 && kByteKind[static_cast<std::uint8_t>(text[n - 1])] == kBlank) --n;
    return n;
}
}  // namespace

// The check digit is summed as the digits are read: weight 3 on the first of
// the 13 and every other one after it, 1 on the rest.
void EncodeITF14(const char* text, std::span<char> result) {
    constexpr std::size_t kLongest = 1 + kDigits + 1;  // start, two font characters a pair, stop
    std::array<char, kLongest + 1> spare;
    const DirectResult out(result, spare);
    const std::size_t length = text != nullptr ? TextLength(text, kMaxText + 1) : 0;
    if (length > kMaxText) {
        out.Empty();
        return;
    }
    const std::size_t n = WithoutTrailingBlanks(text, length);
    std::array<std::uint8_t, kDigits> digits{};
    std::size_t count = 0;
    unsigned sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t d = kByteKind[static_cast<std::uint8_t>(text[i])];
        if (d == kBlank) continue;
        if (d > 9 || count == kDigits) {
            out.Empty();
            return;
        }
        sum += count % 2 == 0 ? 3u * d : d;
        digits[count++] = d;
    }
    if (count < kDigits - 1) {
        out.Empty();
        return;
    }
    if (count == kDigits) sum -= digits[kDigits - 1];  // the 14th, replaced, weighs 1
    digits[kDigits - 1] = static_cast<std::uint8_t>((10 - sum % 10) % 10);
    char* const pairs = out.Data() + 1;
    for (std::size_t p = 0; p < kDigits; p += 2) {
        std::memcpy(pairs + p, kPairFont[10u * digits[p] + digits[p + 1]].data(), 2);
    }
    out.Data()[0] = static_cast<char>(kStartFont);
    out.Data()[kLongest - 1] = static_cast<char>(kStopFont);
    out.Finish(kLongest);
}
