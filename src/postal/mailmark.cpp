// Royal Mail Mailmark 4-state barcodes C and L. The fields become one number,
// the consolidated data value, which is cut into data numbers of base 30 and
// base 32; Reed-Solomon check numbers over GF(32) follow them. Each number
// becomes a 6-bit extender group of three bars, and the groups are spread
// over the barcode in an order that mixes data and check groups.
#include "postal/mailmark.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "common/result_writer.h"
#include "common/text_length.h"

namespace {

constexpr std::size_t kTextLimit = 255;
constexpr std::size_t kBarsPerGroup = 3;
static_assert(kMailmarkCBarCount == kMailmarkCCharacters * kBarsPerGroup);
static_assert(kMailmarkLBarCount == kMailmarkLCharacters * kBarsPerGroup);

// ---------------------------------------------------------------------------
// Destination postcode plus delivery point suffix.

// The destination formats: the outward and inward codes without their space,
// the suffix (a digit and a letter) and blanks to the right. F is any capital,
// L a capital of the inward code's set, N a digit, S a blank. Each format's
// values follow those of the one before it; value 0 is the international
// designation, so the first format starts at 1.
constexpr std::size_t kDestinationLength = 9;
constexpr std::array<std::string_view, 6> kDestinationFormats = {
    "FNFNLLNLS",  // A9A 9AA
    "FFNNLLNLS",  // AA9 9AA
    "FFNNNLLNL",  // AA99 9AA
    "FFNFNLLNL",  // AA9A 9AA
    "FNNLLNLSS",  // A9 9AA
    "FNNNLLNLS",  // A99 9AA
};
constexpr std::string_view kInternational = "XY11     ";
static_assert(kInternational.size() == kDestinationLength);

// The inward code's letters: the alphabet without C, I, K, M, O and V.
constexpr std::string_view kInwardLetters = "ABDEFGHJLNPQRSTUWXYZ";
static_assert(kInwardLetters.size() == 20);

constexpr std::uint64_t PlaceCount(char place) {
    switch (place) {
        case 'F': return 26;
        case 'L': return kInwardLetters.size();
        case 'N': return 10;
        default: return 1;  // a blank has one value, 0
    }
}

constexpr std::uint64_t FormatValueCount(std::string_view format) {
    std::uint64_t count = 1;
    for (const char place : format) count *= PlaceCount(place);
    return count;
}

// Where each format's values start.
constexpr std::array<std::uint64_t, kDestinationFormats.size()> kFormatStart = [] {
    std::array<std::uint64_t, kDestinationFormats.size()> start{};
    std::uint64_t next = 1;
    for (std::size_t i = 0; i < kDestinationFormats.size(); ++i) {
        start[i] = next;
        next += FormatValueCount(kDestinationFormats[i]);
    }
    return start;
}();
static_assert(kFormatStart[0] == 1 && kFormatStart[1] == 5408000001 && kFormatStart[2] == 10816000001);
static_assert(kFormatStart[3] == 64896000001 && kFormatStart[4] == 205504000001 && kFormatStart[5] == 205712000001);
// One past the last value: 207,792,000,001 destinations, below 2^38.
constexpr std::uint64_t kDestinationValues = kFormatStart[5] + FormatValueCount(kDestinationFormats[5]);
static_assert(kDestinationValues == 207792000001);

// Each character's value in each kind of place, -1 where it does not belong;
// a lower case letter has its capital's value.
struct PlaceValues {
    std::array<std::int8_t, 256> capital{};
    std::array<std::int8_t, 256> inward{};
    std::array<std::int8_t, 256> digit{};
    std::array<std::int8_t, 256> blank{};
};
constexpr PlaceValues kPlaceValues = [] {
    PlaceValues v;
    v.capital.fill(-1);
    v.inward.fill(-1);
    v.digit.fill(-1);
    v.blank.fill(-1);
    for (int c = 'A'; c <= 'Z'; ++c) {
        v.capital[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - 'A');
        v.capital[static_cast<std::size_t>(c - 'A' + 'a')] = static_cast<std::int8_t>(c - 'A');
    }
    for (std::size_t i = 0; i < kInwardLetters.size(); ++i) {
        const auto c = static_cast<unsigned char>(kInwardLetters[i]);
        v.inward[c] = static_cast<std::int8_t>(i);
        v.inward[c - 'A' + 'a'] = static_cast<std::int8_t>(i);
    }
    for (int c = '0'; c <= '9'; ++c) v.digit[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - '0');
    v.blank[' '] = 0;
    return v;
}();

constexpr const std::array<std::int8_t, 256>& PlaceValuesOf(char place) {
    switch (place) {
        case 'F': return kPlaceValues.capital;
        case 'L': return kPlaceValues.inward;
        case 'N': return kPlaceValues.digit;
        default: return kPlaceValues.blank;
    }
}

// Each format's places as they are read: the table of the place's values
// and the place's weight, the product of the later places' counts.
struct FormatPlaces {
    std::array<const std::array<std::int8_t, 256>*, kDestinationLength> values{};
    std::array<std::int64_t, kDestinationLength> weights{};
};
constexpr std::array<FormatPlaces, kDestinationFormats.size()> kFormatPlaces = [] {
    std::array<FormatPlaces, kDestinationFormats.size()> places{};
    for (std::size_t f = 0; f < kDestinationFormats.size(); ++f) {
        std::int64_t weight = 1;
        for (std::size_t i = kDestinationLength; i-- > 0;) {
            places[f].values[i] = &PlaceValuesOf(kDestinationFormats[f][i]);
            places[f].weights[i] = weight;
            weight *= static_cast<std::int64_t>(PlaceCount(kDestinationFormats[f][i]));
        }
    }
    return places;
}();
static_assert(kFormatPlaces[0].weights[0] == 208000000 && kFormatPlaces[4].weights[6] == 1);

// The destination's value in format f, or -1 when it is not of the format.
constexpr std::int64_t ValueInFormat(std::size_t f, std::string_view destination) {
    const FormatPlaces& places = kFormatPlaces[f];
    std::int64_t value = 0;
    int misfit = 0;  // negative when any character does not fit its place
    for (std::size_t i = 0; i < kDestinationLength; ++i) {
        const int v = (*places.values[i])[static_cast<unsigned char>(destination[i])];
        misfit |= v;
        value += v * places.weights[i];
    }
    return misfit < 0 ? -1 : value;
}

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr char Capital(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

constexpr bool IsInternational(std::string_view destination) {
    for (std::size_t i = 0; i < kDestinationLength; ++i) {
        if (Capital(destination[i]) != kInternational[i]) return false;
    }
    return true;
}

// The one format a destination may be of, told by the places where the
// formats differ: a blank eighth (A9 9AA); a blank ninth (A9A 9AA, AA9 9AA or
// A99 9AA, by whether the second and third are digits); else AA99 9AA or
// AA9A 9AA, by the fourth.
constexpr std::size_t CandidateFormat(std::string_view d) {
    if (d[7] == ' ') return 4;
    if (d[8] == ' ') return !IsDigit(d[1]) ? 1 : IsDigit(d[2]) ? 5 : 0;
    return IsDigit(d[3]) ? 2 : 3;
}
// Each format's own shape, a digit for N, a letter for F and L and a blank
// for S, is told as that format: no text of one format is taken for another.
static_assert([] {
    for (std::size_t f = 0; f < kDestinationFormats.size(); ++f) {
        std::array<char, kDestinationLength> shape{};
        for (std::size_t i = 0; i < kDestinationLength; ++i) {
            const char place = kDestinationFormats[f][i];
            shape[i] = place == 'N' ? '0' : place == 'S' ? ' ' : 'A';
        }
        if (CandidateFormat(std::string_view(shape.data(), shape.size())) != f) return false;
    }
    return true;
}());

// The destination's value, or -1 when it is none of the formats.
constexpr std::int64_t DestinationValue(std::string_view destination) {
    if (IsInternational(destination)) return 0;
    const std::size_t f = CandidateFormat(destination);
    const std::int64_t v = ValueInFormat(f, destination);
    return v < 0 ? -1 : static_cast<std::int64_t>(kFormatStart[f]) + v;
}
static_assert(DestinationValue("A0A0AA0A ") == 1 && DestinationValue("Z9Z9ZZ9Z ") == 5408000000);
static_assert(DestinationValue("Z99ZZ9Z  ") == 205712000000 && DestinationValue("Z999ZZ9Z ") == 207792000000);
static_assert(DestinationValue("A1A1CA1A ") == -1 && DestinationValue("         ") == -1);
static_assert(DestinationValue("z999zz9z ") == 207792000000 && DestinationValue("xY11     ") == 0);

// ---------------------------------------------------------------------------
// The fields and the consolidated data value.

// The barcodes' shapes: the supply chain ID's digits; the data numbers of
// base 30, then of base 32, then the check numbers, in the order the
// Reed-Solomon code reads them; and the extender group, counted from the
// left, that holds each of those numbers, data and check numbers mixed
// over the barcode.
struct Shape {
    std::size_t characters;
    std::size_t supplyChainDigits;
    std::uint32_t supplyChainValues;
    std::size_t base30Numbers;
    std::size_t base32Numbers;
    std::size_t checkNumbers;
    std::array<std::uint8_t, kMailmarkLCharacters> groupOfNumber;  // the first `characters` used
};
// clang-format off
constexpr Shape kShapeC = {kMailmarkCCharacters, 2, 100, 9, 7, 6, {
     3,  5,  7, 11, 13, 14, 16, 17, 19,          // base 30
     0,  1,  2,  4,  6,  8,  9,                  // base 32
    10, 12, 15, 18, 20, 21,                      // check
}};
constexpr Shape kShapeL = {kMailmarkLCharacters, 6, 1000000, 11, 8, 7, {
     2,  5,  7,  8, 13, 14, 15, 16, 21, 22, 23,  // base 30
     0,  1,  3,  4,  6,  9, 10, 11,              // base 32
    12, 17, 18, 19, 20, 24, 25,                  // check
}};
// clang-format on
constexpr std::size_t kMaxDataNumbers = 19;
static_assert(kShapeC.base30Numbers + kShapeC.base32Numbers + kShapeC.checkNumbers == kShapeC.characters);
static_assert(kShapeL.base30Numbers + kShapeL.base32Numbers + kShapeL.checkNumbers == kShapeL.characters);
static_assert(kShapeL.base30Numbers + kShapeL.base32Numbers == kMaxDataNumbers);
static_assert(kShapeC.characters == 3 + kShapeC.supplyChainDigits + 8 + kDestinationLength);
static_assert(kShapeL.characters == 3 + kShapeL.supplyChainDigits + 8 + kDestinationLength);

// Each group holds one number.
constexpr bool IsPlacement(const Shape& s) {
    std::array<bool, kMailmarkLCharacters> used{};
    for (std::size_t i = 0; i < s.characters; ++i) {
        const std::uint8_t g = s.groupOfNumber[i];
        if (g >= s.characters || used[g]) return false;
        used[g] = true;
    }
    return true;
}
static_assert(IsPlacement(kShapeC) && IsPlacement(kShapeL));

constexpr std::uint32_t kItemIdValues = 100000000;  // 8 digits
constexpr std::uint32_t kClassValues = 15;          // 0 to 9, A to E
constexpr std::uint32_t kFormatValues = 5;          // 0 to 4
constexpr std::uint32_t kVersionValues = 4;         // versions 1 to 4 take 0 to 3; only 1 is in use

// The largest value, (destinations x item IDs x supply chain IDs x 300) - 1,
// must fit the data numbers: below 30^9 x 32^7 for barcode C, 30^11 x 32^8
// for barcode L (about 6.23e23 of 6.77e23, 6.23e27 of 1.95e28).
constexpr double MaxValue(const Shape& s) {
    return static_cast<double>(kDestinationValues) * kItemIdValues * s.supplyChainValues * kClassValues *
           kFormatValues * kVersionValues;
}
constexpr double Capacity(const Shape& s) {
    double c = 1;
    for (std::size_t i = 0; i < s.base30Numbers; ++i) c *= 30;
    for (std::size_t i = 0; i < s.base32Numbers; ++i) c *= 32;
    return c;
}
static_assert(MaxValue(kShapeC) < Capacity(kShapeC) * 0.99 && MaxValue(kShapeL) < Capacity(kShapeL) * 0.99);

// The consolidated data value, least significant 32-bit word first: below
// 2^93, so three words.
using Number = std::array<std::uint32_t, 3>;

struct Fields {
    std::uint32_t format;
    std::uint32_t version;  // the version ID less 1
    std::uint32_t mailClass;
    std::uint32_t supplyChain;
    std::uint32_t item;
    std::uint64_t destination;
};

// The value of at most 18 digits, or -1 when any is not a digit.
std::int64_t DigitsValue(std::string_view digits) {
    std::uint64_t value = 0;
    bool misfit = false;
    for (const char c : digits) {
        const unsigned d = static_cast<unsigned char>(c) - unsigned{'0'};
        misfit |= d > 9;
        value = value * 10 + d;
    }
    return misfit ? -1 : static_cast<std::int64_t>(value);
}

// Reads the fields of the padded text, lower case as capitals; false for any
// value that Royal Mail's rules do not allow.
template <const Shape& S>
bool ReadFields(std::string_view text, Fields& fields) {
    const char format = text[0];
    const char version = text[1];
    const char mailClass = Capital(text[2]);
    if (format < '0' || format > '4' || version != '1') return false;
    if (mailClass >= '0' && mailClass <= '9') {
        fields.mailClass = static_cast<std::uint32_t>(mailClass - '0');
    } else if (mailClass >= 'A' && mailClass <= 'E') {
        fields.mailClass = static_cast<std::uint32_t>(mailClass - 'A' + 10);
    } else {
        return false;
    }
    const std::int64_t supplyChain = DigitsValue(text.substr(3, S.supplyChainDigits));
    const std::int64_t item = DigitsValue(text.substr(3 + S.supplyChainDigits, 8));
    const std::int64_t destination = DestinationValue(text.substr(S.characters - kDestinationLength));
    if (supplyChain < 0 || item < 0 || destination < 0) return false;
    fields.format = static_cast<std::uint32_t>(format - '0');
    fields.version = static_cast<std::uint32_t>(version - '1');
    fields.supplyChain = static_cast<std::uint32_t>(supplyChain);
    fields.item = static_cast<std::uint32_t>(item);
    fields.destination = static_cast<std::uint64_t>(destination);
    return true;
}

// destination, then item ID, supply chain ID, class, format and version ID,
// each field a digit of its own base. All but the destination make a value
// below item IDs x supply chain IDs x 300 (under 2^55), which fits one word;
// the destination (under 2^38) times that count is taken in 32-bit halves.
template <const Shape& S>
Number ConsolidatedValue(const Fields& f) {
    constexpr std::uint64_t kLowerValues =
        std::uint64_t{kItemIdValues} * S.supplyChainValues * kClassValues * kFormatValues * kVersionValues;
    static_assert(kLowerValues < std::uint64_t{1} << 55 && kDestinationValues < std::uint64_t{1} << 38);
    const std::uint64_t lower =
        ((std::uint64_t{f.item} * S.supplyChainValues + f.supplyChain) * kClassValues + f.mailClass) * kFormatValues *
            kVersionValues +
        f.format * kVersionValues + f.version;
    constexpr std::uint64_t kHalf = 0xFFFFFFFF;
    constexpr std::uint64_t m0 = kLowerValues & kHalf;
    constexpr std::uint64_t m1 = kLowerValues >> 32;
    const std::uint64_t d0 = f.destination & kHalf;
    const std::uint64_t d1 = f.destination >> 32;
    const std::uint64_t p00 = d0 * m0;
    const std::uint64_t p01 = d0 * m1;
    const std::uint64_t p10 = d1 * m0;
    std::uint64_t t = (p00 & kHalf) + (lower & kHalf);
    Number value{};
    value[0] = static_cast<std::uint32_t>(t);
    t = (t >> 32) + (p00 >> 32) + (p01 & kHalf) + (p10 & kHalf) + (lower >> 32);
    value[1] = static_cast<std::uint32_t>(t);
    t = (t >> 32) + (p01 >> 32) + (p10 >> 32) + d1 * m1;
    value[2] = static_cast<std::uint32_t>(t);
    return value;
}

// The data numbers, most significant first: the last base32Numbers in base
// 32, five bits each, the others in base 30. What is above the base-32
// numbers' 35 or 40 bits is below 30^9 or 30^11, under 2^54: one 64-bit word.
using DataNumbers = std::array<std::uint8_t, kMaxDataNumbers>;
template <const Shape& S>
DataNumbers DataNumbersOf(const Number& value) {
    constexpr auto kLowBits = static_cast<unsigned>(5 * S.base32Numbers);
    static_assert(kLowBits > 32 && kLowBits < 64 && S.base30Numbers >= 6);
    std::uint64_t low = value[0] | static_cast<std::uint64_t>(value[1] & ((1u << (kLowBits - 32)) - 1)) << 32;
    const std::uint64_t high = value[1] >> (kLowBits - 32) | static_cast<std::uint64_t>(value[2]) << (64 - kLowBits);
    DataNumbers numbers{};
    for (std::size_t i = S.base30Numbers + S.base32Numbers; i-- > S.base30Numbers;) {
        numbers[i] = static_cast<std::uint8_t>(low & 31);
        low >>= 5;
    }
    // Two chains of 32-bit divisions: the last six base-30 numbers, and the
    // others (below 30^5).
    constexpr std::uint32_t kSixNumbers = 30 * 30 * 30 * 30 * 30 * 30;
    auto last = static_cast<std::uint32_t>(high % kSixNumbers);
    auto first = static_cast<std::uint32_t>(high / kSixNumbers);
    for (std::size_t i = S.base30Numbers; i-- > S.base30Numbers - 6;) {
        numbers[i] = static_cast<std::uint8_t>(last % 30);
        last /= 30;
    }
    for (std::size_t i = S.base30Numbers - 6; i-- > 0;) {
        numbers[i] = static_cast<std::uint8_t>(first % 30);
        first /= 30;
    }
    return numbers;
}

// ---------------------------------------------------------------------------
// Reed-Solomon check numbers over GF(32), field polynomial x^5 + x^2 + 1, the
// generator's roots a^1 to a^n for n check numbers.

constexpr unsigned kFieldPolynomial = 0x25;

struct GaloisField32 {
    std::array<std::uint8_t, 31> exp{};  // exp[i] = a^i
    std::array<std::uint8_t, 32> log{};  // log[exp[i]] = i; log[0] is never read
};
constexpr GaloisField32 kField = [] {
    GaloisField32 f;
    unsigned x = 1;
    for (unsigned i = 0; i < 31; ++i) {
        f.exp[i] = static_cast<std::uint8_t>(x);
        f.log[x] = static_cast<std::uint8_t>(i);
        x <<= 1;
        if ((x & 0x20) != 0) x ^= kFieldPolynomial;
    }
    return f;
}();
static_assert(kField.exp[5] == 0x05 && kField.exp[30] == 0x12 && kField.log[0x12] == 30);

constexpr std::uint8_t FieldMultiply(std::uint8_t a, std::uint8_t b) {
    if (a == 0 || b == 0) return 0;
    return kField.exp[(kField.log[a] + kField.log[b]) % 31];
}

// (x - a^1)(x - a^2)...(x - a^n): the coefficients of x^(n-1) down to x^0
// (the leading 1 implied).
template <std::size_t N>
constexpr std::array<std::uint8_t, N> Generator() {
    std::array<std::uint8_t, N + 1> g{};  // g[i] the coefficient of x^(N-i)
    g[0] = 1;
    for (std::size_t k = 1; k <= N; ++k) {
        const std::uint8_t root = kField.exp[k];
        for (std::size_t i = k; i > 0; --i) g[i] = static_cast<std::uint8_t>(g[i] ^ FieldMultiply(g[i - 1], root));
    }
    std::array<std::uint8_t, N> low{};
    for (std::size_t i = 0; i < N; ++i) low[i] = g[i + 1];
    return low;
}

// The remainder of data(x) x^N divided by the generator for Count data
// numbers, the coefficient of x^(N-1) first, a byte each in one word with
// that coefficient in the highest byte used: the long division, shifting
// each data number in, against which the encoder's table is checked.
template <std::size_t Count, std::size_t N>
constexpr std::uint64_t PackedRemainder(const std::array<std::uint8_t, Count>& data) {
    const auto g = Generator<N>();
    std::array<std::uint8_t, N> r{};
    for (const std::uint8_t d : data) {
        const auto lead = static_cast<std::uint8_t>(d ^ r[0]);
        for (std::size_t j = 0; j + 1 < N; ++j) r[j] = static_cast<std::uint8_t>(r[j + 1] ^ FieldMultiply(lead, g[j]));
        r[N - 1] = FieldMultiply(lead, g[N - 1]);
    }
    std::uint64_t packed = 0;
    for (const std::uint8_t c : r) packed = packed << 8 | c;
    return packed;
}

// The check numbers are linear in the data numbers: the remainder of the
// whole is the exclusive or of the remainders of each data number alone,
// looked up by its place and value, every look-up independent of the others.
// A 1 in the last place leaves x^N, whose remainder is the generator less its
// leading term; each place before it multiplies that by x; a value v
// multiplies it by v.
template <std::size_t Count, std::size_t N>
constexpr std::array<std::array<std::uint64_t, 32>, Count> RemainderOfEachNumber() {
    constexpr auto g = Generator<N>();
    std::array<std::array<std::uint64_t, 32>, Count> table{};
    std::array<std::uint8_t, N> unit = g;
    for (std::size_t place = Count; place-- > 0;) {
        for (unsigned v = 0; v < 32; ++v) {
            for (const std::uint8_t c : unit) {
                table[place][v] = table[place][v] << 8 | FieldMultiply(static_cast<std::uint8_t>(v), c);
            }
        }
        const std::uint8_t lead = unit[0];
        for (std::size_t j = 0; j + 1 < N; ++j) {
            unit[j] = static_cast<std::uint8_t>(unit[j + 1] ^ FieldMultiply(lead, g[j]));
        }
        unit[N - 1] = FieldMultiply(lead, g[N - 1]);
    }
    return table;
}
template <const Shape& S>
constexpr auto kRemainders = RemainderOfEachNumber<S.base30Numbers + S.base32Numbers, S.checkNumbers>();
constexpr const auto& kRemaindersC = kRemainders<kShapeC>;
constexpr const auto& kRemaindersL = kRemainders<kShapeL>;
// x^6 + 17x^5 + 26x^4 + 30x^3 + 27x^2 + 30x + 24 and
// x^7 + 5x^6 + 9x^5 + 5x^4 + 26x^3 + 17x^2 + 25x + 22; the constant term is
// the roots' product, a^21 and a^28. The table agrees with the long division.
static_assert(Generator<6>() == std::array<std::uint8_t, 6>{17, 26, 30, 27, 30, 24});
static_assert(Generator<7>() == std::array<std::uint8_t, 7>{5, 9, 5, 26, 17, 25, 22});
static_assert(kField.exp[21] == 24 && kField.exp[28] == 22);
static_assert(kRemaindersC[15][1] == 0x111A1E1B1E18 && kRemaindersL[18][1] == 0x0509051A111916);
static_assert(kRemaindersC[15][2] >> 40 == FieldMultiply(2, 17) && kRemaindersC[0][0] == 0);
static_assert(kRemaindersL[17][1] == (((kRemaindersL[18][1] << 8) & 0xFFFFFFFFFFFFFF) ^ kRemaindersL[18][5]));
static_assert(kRemaindersC[4][23] == PackedRemainder<16, 6>({0, 0, 0, 0, 23}));
static_assert(kRemaindersL[0][31] == PackedRemainder<19, 7>({31}));

// ---------------------------------------------------------------------------
// Extender groups and bars.

// The 6-bit extender groups. Bits 5, 4 and 3 mark the upper halves of the
// group's three bars, bits 2, 1 and 0 the lower halves. A base-30 data number
// takes a group with an even number of marks (neither none nor all six), a
// base-32 data number or a check number one with an odd number: the numbers
// in ascending order of the groups.
template <std::size_t Count>
constexpr std::array<std::uint8_t, Count> GroupsOfParity(unsigned parity) {
    std::array<std::uint8_t, Count> groups{};
    std::size_t n = 0;
    for (unsigned g = 1; g < 63; ++g) {
        unsigned marks = 0;
        for (unsigned b = 0; b < 6; ++b) marks += (g >> b) & 1u;
        if (marks % 2 == parity && n < Count) groups[n++] = static_cast<std::uint8_t>(g);
    }
    return groups;
}
constexpr auto kEvenGroups = GroupsOfParity<30>(0);
constexpr auto kOddGroups = GroupsOfParity<32>(1);
static_assert(kEvenGroups[0] == 0x03 && kEvenGroups[1] == 0x05 && kEvenGroups[7] == 0x11 && kEvenGroups[29] == 0x3C);
static_assert(kOddGroups[0] == 0x01 && kOddGroups[3] == 0x07 && kOddGroups[16] == 0x20 && kOddGroups[31] == 0x3E);

// A bar's state, ascender + 2 x descender, to its font character.
constexpr std::array<std::uint8_t, 4> kStateChar = {kBarTracker, kBarAscender, kBarDescender, kBarFull};

// Each group's three bars, the first in the lowest byte. Upper halves are
// ascenders in the first, third, fifth... group from the left and descenders
// in the others, which are drawn upside down.
constexpr std::uint32_t GroupBars(unsigned group, bool upsideDown) {
    std::uint32_t bars = 0;
    for (unsigned b = 0; b < kBarsPerGroup; ++b) {
        const unsigned upper = (group >> (5 - b)) & 1u;
        const unsigned lower = (group >> (2 - b)) & 1u;
        const std::uint32_t bar = upsideDown ? kStateChar[lower | upper << 1] : kStateChar[upper | lower << 1];
        bars |= bar << (8 * b);
    }
    return bars;
}
static_assert(GroupBars(0x01, false) == ('D' << 16 | 'T' << 8 | 'T'));  // TTD
static_assert(GroupBars(0x01, true) == ('A' << 16 | 'T' << 8 | 'T'));   // TTA
static_assert(GroupBars(0x24, false) == ('T' << 16 | 'T' << 8 | 'F'));  // FTT
static_assert(GroupBars(0x10, true) == ('T' << 16 | 'D' << 8 | 'T'));   // TDT

// The bars of each number in its place of the barcode: what the number's
// group is and which way up it is drawn, in one look-up. Check numbers take
// odd groups, as base-32 data numbers do.
using ThreeBars = std::array<std::uint8_t, 4>;  // and a byte that the next group's bars overwrite
template <const Shape& S>
constexpr std::array<std::array<ThreeBars, 32>, S.characters> NumberBars() {
    std::array<std::array<ThreeBars, 32>, S.characters> table{};
    for (std::size_t i = 0; i < S.characters; ++i) {
        const bool upsideDown = S.groupOfNumber[i] % 2 == 1;
        for (std::size_t v = 0; v < 32; ++v) {
            const std::uint8_t group = i >= S.base30Numbers ? kOddGroups[v] : v < 30 ? kEvenGroups[v] : 0;
            const std::uint32_t bars = GroupBars(group, upsideDown);
            for (std::size_t b = 0; b < kBarsPerGroup; ++b) table[i][v][b] = static_cast<std::uint8_t>(bars >> (8 * b));
        }
    }
    return table;
}
template <const Shape& S>
constexpr auto kNumberBars = NumberBars<S>();
static_assert(kNumberBars<kShapeC>[15][0] == ThreeBars{'T', 'T', 'A'});  // group 9: upside down
static_assert(kNumberBars<kShapeL>[0][29] == ThreeBars{'F', 'A', 'A'});  // group 2, upright: 0x3C

// The number that each group holds, the groups from the left.
template <const Shape& S>
constexpr auto kNumberOfGroup = [] {
    std::array<std::uint8_t, S.characters> numberOf{};
    for (std::size_t i = 0; i < S.characters; ++i) numberOf[S.groupOfNumber[i]] = static_cast<std::uint8_t>(i);
    return numberOf;
}();
static_assert(kNumberOfGroup<kShapeC>[0] == 9 && kNumberOfGroup<kShapeL>[25] == 25);

// The check numbers after the data numbers, then the groups' bars from the
// left, each group written as four bytes whose last the next group
// overwrites; the array has room for the last group's fourth byte.
template <const Shape& S>
void WriteBars(const DataNumbers& data, ResultWriter& out) {
    constexpr std::size_t kDataCount = S.base30Numbers + S.base32Numbers;
    constexpr std::size_t kChecks = S.checkNumbers;
    std::array<std::uint8_t, S.characters> numbers{};
    std::uint64_t check = 0;
    for (std::size_t i = 0; i < kDataCount; ++i) {
        numbers[i] = data[i];
        check ^= kRemainders<S>[i][data[i]];
    }
    for (std::size_t j = 0; j < kChecks; ++j) {
        numbers[kDataCount + j] = static_cast<std::uint8_t>((check >> (8 * (kChecks - 1 - j))) & 31);
    }
    std::array<std::uint8_t, S.characters * kBarsPerGroup + 1> bars;  // every byte written
    for (std::size_t g = 0; g < S.characters; ++g) {
        const std::size_t i = kNumberOfGroup<S>[g];
        std::memcpy(bars.data() + g * kBarsPerGroup, kNumberBars<S>[i][numbers[i]].data(), sizeof(ThreeBars));
    }
    out.Put(std::span(bars).first(S.characters * kBarsPerGroup));
}

template <const Shape& S>
void EncodeShape(std::string_view text, ResultWriter& out) {
    Fields fields{};
    if (!ReadFields<S>(text, fields)) return;
    WriteBars<S>(DataNumbersOf<S>(ConsolidatedValue<S>(fields)), out);
    out.Finish();
}

}  // namespace

void EncodeMailmark(const char* text, std::span<char> result) {
    ResultWriter out(result);  // the empty string until the bars are written
    const std::size_t length = TextLength(text, kTextLimit);
    if (length > kMailmarkLCharacters) return;
    std::array<char, kMailmarkLCharacters> padded{};
    padded.fill(' ');
    std::memcpy(padded.data(), text, length);
    if (length <= kMailmarkCCharacters) {
        EncodeShape<kShapeC>(std::string_view(padded.data(), kMailmarkCCharacters), out);
    } else {
        EncodeShape<kShapeL>(std::string_view(padded.data(), kMailmarkLCharacters), out);
    }
}
