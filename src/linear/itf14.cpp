// ITF-14. Wide elements are 2.5 narrow ones, the middle of the 2.25 to 3
// that GS1 asks of ITF-14; each quiet zone is ten narrow elements wide and
// lies inside the bearer bars, so that a layout cannot leave it out.
#include "linear/itf14.h"

#include <bit>
#include <cstring>

#include "common/result_writer.h"
#include "common/text_length.h"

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

// The trailing spaces are read eight bytes at a time: byte k of a word is
// the text's character k.
static_assert(std::endian::native == std::endian::little, "byte k of a word is the text's character k");
constexpr std::uint64_t kEightSpaces = 0x2020202020202020;

// The length of text[0, n) without its trailing spaces, which pad many
// texts: passed over eight at a time, and the last few counted in the last
// word that has anything else. A trailing tab stays, for the reader to pass over.
std::size_t WithoutTrailingSpaces(const char* text, std::size_t n) {
    for (; n >= 8; n -= 8) {
        std::uint64_t word;
        std::memcpy(&word, text + n - 8, 8);
        const std::uint64_t others = word ^ kEightSpaces;  // a zero byte for each space
        // The last bytes of the text are the word's highest.
        if (others != 0) return n - static_cast<std::size_t>(std::countl_zero(others) / 8);
    }
    while (n > 0 && text[n - 1] == ' ') --n;
    return n;
}

// Gathers the digits of text[0, n) into digits, passing over blanks; false for
// any other character.
bool GatherDigits(const char* text, std::size_t n, std::uint8_t* digits, std::size_t& count) {
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t d = kByteKind[static_cast<std::uint8_t>(text[i])];
        if (d > 9) {
            if (d == kBlank) continue;
            return false;
        }
        digits[count++] = d;
    }
    return true;
}

// A pair's part of the check digit's sum, indexed by ten times its first digit
// and its second: the first weighs 3 and the second 1.
constexpr std::array<std::uint8_t, 100> kPairWeight = [] {
    std::array<std::uint8_t, 100> w{};
    for (unsigned p = 0; p < 100; ++p) w[p] = static_cast<std::uint8_t>(3 * (p / 10) + p % 10);
    return w;
}();
static_assert(kPairWeight[0] == 0 && kPairWeight[19] == 12 && kPairWeight[99] == 36);

// The check digit of each sum the 13 digits can make: what brings it to a multiple of 10.
constexpr std::size_t kMaxSum = 6 * 36 + 3 * 9;
constexpr std::array<std::uint8_t, kMaxSum + 1> kCheckOf = [] {
    std::array<std::uint8_t, kMaxSum + 1> c{};
    for (std::size_t sum = 0; sum <= kMaxSum; ++sum) c[sum] = static_cast<std::uint8_t>((10 - sum % 10) % 10);
    return c;
}();
static_assert(kCheckOf[0] == 0 && kCheckOf[97] == 3 && kCheckOf[kMaxSum] == 7);
}  // namespace

// The 13 or 14 digits are gathered first, blanks passed over; the check digit
// is summed as the pairs are written, weight 3 on the first digit of each and
// 1 on the second, and makes the second digit of the last pair.
void EncodeITF14(const char* text, std::span<char> result) {
    constexpr std::size_t kLongest = 1 + kDigits + 1;  // start, two font characters a pair, stop
    std::array<char, kLongest + 1> spare;
    const DirectResult out(result, spare);
    const std::size_t length = text != nullptr ? TextLength(text, kMaxText + 1) : 0;
    if (length > kMaxText) {
        out.Empty();
        return;
    }
    const std::size_t n = WithoutTrailingSpaces(text, length);
    std::array<std::uint8_t, kMaxText> digits;  // as many as the text may hold: counted once, at the end
    std::size_t count = 0;
    if (!GatherDigits(text, n, digits.data(), count) || count < kDigits - 1 || count > kDigits) {
        out.Empty();
        return;
    }
    char* const pairs = out.Data() + 1;
    unsigned sum = 0;
#pragma GCC unroll 6
    for (std::size_t p = 0; p + 2 < kDigits; p += 2) {
        const unsigned pair = 10u * digits[p] + digits[p + 1];
        sum += kPairWeight[pair];
        std::memcpy(pairs + p, kPairFont[pair].data(), 2);
    }
    // The 13th digit and the check digit, which replaces any 14th.
    const unsigned last = digits[kDigits - 2];
    sum += 3 * last;
    const unsigned check = kCheckOf[sum];
    std::memcpy(pairs + kDigits - 2, kPairFont[10 * last + check].data(), 2);
    out.Data()[0] = static_cast<char>(kStartFont);
    out.Data()[kLongest - 1] = static_cast<char>(kStopFont);
    out.Finish(kLongest);
}
