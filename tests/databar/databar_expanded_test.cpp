// DataBar Expanded and Expanded Stacked: the symbol characters of worked
// examples, a decoder of our own that turns the characters back into the
// element string (methods, compressed fields, the three general-purpose
// modes, padding), and the data the symbol refuses.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "databar/databar.h"
#include "databar/databar_expanded_bits.h"
#include "databar/databar_line.h"
#include "databar/databar_widths.h"
#include "element_string.h"
#include "gs1/gs1_elements.h"
#include "host/host_interface.h"
#include "lcg.h"
#include "matrix/block_layout.h"

using testing_support::Lcg;
using testing_support::RandomDigits;

using testing_support::Elements;

namespace {

// Joins the values in decimal with single spaces and none at the end, so that a whole symbol
// compares as one string and a failure prints both sequences.
std::string Values(const DataBarExpandedChars& chars) {
    std::string s;
    for (std::size_t i = 0; i < chars.count; ++i) {
        if (i > 0) s += ' ';
        s += std::to_string(chars.values[i]);
    }
    return s;
}

// With segments 0 the symbol is one row, Expanded; any other number is the row length of Expanded
// Stacked, counted in symbol characters with the check character among them.
struct Example {
    const char* what;
    const char* text;
    std::uint8_t segments;
    const char* values;  // the check character first
};
// Symbol character values of the standards' examples and of one example of
// each method, each confirmed against Zint's symbol.
const Example kExamples[] = {
    {"GS1 General Specifications: (01), weight 320x, best before (15), method 0111101",
     "(01)98898765432106(3202)012345(15)991231", 0, "913 989 3702 3207 3282 829 1945 1535"},
    {"(01) and (3103) up to 32767: method 0100, no variable length field", "(01)90012345678908(3103)001750", 0,
     "484 512 629 1135 3024 1750"},
    {"(01) and (3202) up to 9999: method 0101", "(01)90614141000015(3202)000150", 0, "522 647 2767 200 8 150"},
    {"(3203): the weight plus 10000 in method 0101", "(01)98898765432106(3203)012345", 0,
     "491 751 950 1086 1685 1865"},
    {"(3103) past 32767: method 0111000, no date (38400)", "(01)90012345678908(3103)045678", 0,
     "1000 896 78 2701 3962 1350 1257 1536"},
    {"(3102) and a production date (11): method 0111000", "(01)90012345678908(3102)001750(11)100312", 0,
     "895 896 78 2701 3962 788 352 3916"},
    {"(01) and (392x): method 01100, the price in numeric mode", "(01)90012345678908(3922)795", 0,
     "718 800 78 2701 3962 2804 2306"},
    {"(01) and (393x): method 01101, the currency in 10 bits", "(01)90012345678908(3932)9781234", 0,
     "964 832 78 2701 3962 3026 683 1032"},
    {"(01) alone: method 1, 48 bits fill four data characters", "(01)00012345678905", 0,
     "325 1536 78 2701 3962"},
    {"(01) then a batch: digits in pairs, a latch, capitals, a last digit", "(01)00012345678905(10)ABC123", 0,
     "1199 1536 78 2701 3962 609 67 280 3714"},
    {"the shortest data: padded to four symbol characters", "(10)1", 0, "158 19 928 1057"},
    {"ISO/IEC 646 lower case and the space", "99abc def", 0, "643 372 37 2743 1855 749 3774"},
    {"an FNC1 in numeric mode between two variable fields", "(10)12(21)AB", 0, "405 275 702 13 66"},
    {"stacked six to a row: seven characters take an eighth, no row of one", "99abc def", 6,
     "870 116 37 2743 1855 749 3774 1057"},
};

// A refused example ends the test, since its values would mean nothing, while a wrong value only
// fails its own example and the loop goes on.
TEST(DataBarExpandedSymbolChars, WorkedExamples) {
    for (const Example& e : kExamples) {
        SCOPED_TRACE(e.what);
        DataBarExpandedChars chars;
        ASSERT_TRUE(DataBarExpandedSymbolChars(Elements(e.text), e.segments, chars));
        EXPECT_EQ(Values(chars), e.values);
    }
}

// Every character value's widths against the standard's enumeration of
// each subset's odd and even combinations.
TEST(DataBarExpandedCharWidths, AgreeWithTheEnumerationForEveryValue) {
    // A subset covers the values from first up to the next subset's first. Each of its odd
    // combinations pairs with evenCount even ones, and the odd and even modules add up to the 17
    // of a character.
    struct Subset {
        std::uint16_t first, evenCount;
        std::uint8_t oddModules, evenModules, oddWidest, evenWidest;
    };
    constexpr Subset kSubsets[] = {
        {0, 4, 12, 5, 7, 2}, {348, 20, 10, 7, 5, 4}, {1388, 52, 8, 9, 4, 5}, {2948, 104, 6, 11, 3, 6},
        {3988, 204, 4, 13, 1, 8},
    };
    // The range runs past the 4096 values of 12 data bits because the check character uses the
    // same widths and can be larger.
    for (std::uint32_t v = 0; v < 4192; ++v) {
        // Searches down from the last subset; the first one starts at 0, so the loop ends before g
        // could wrap. Value 1000 stops at the subset from 348: 652 / 20 gives odd combination 32,
        // and 652 % 20 gives even combination 12.
        std::size_t g = 4;
        while (v < kSubsets[g].first) --g;
        const Subset& s = kSubsets[g];
        std::array<std::uint8_t, 4> odd{};
        std::array<std::uint8_t, 4> even{};
        DataBarElementWidths((v - s.first) / s.evenCount, s.oddModules, s.oddWidest, false, odd);
        DataBarElementWidths((v - s.first) % s.evenCount, s.evenModules, s.evenWidest, true, even);
        std::array<std::uint8_t, 8> widths{};
        DataBarExpandedCharWidths(static_cast<std::uint16_t>(v), widths);
        // The eight widths alternate, starting with an odd element, so the odd ones sit at indexes
        // 0, 2, 4 and 6.
        for (std::size_t i = 0; i < 4; ++i) {
            ASSERT_EQ(widths[2 * i], odd[i]) << "value " << v << " odd element " << i;
            ASSERT_EQ(widths[2 * i + 1], even[i]) << "value " << v << " even element " << i;
        }
    }
}

// The smallest symbol, (10)1, module by module (confirmed against Zint):
// left guard, check character, A1, a character, then the second pair, A2,
// right guard.
TEST(EncodeDataBarExpanded, DrawsTheShortestSymbol) {
    static ModuleMatrix symbol;
    ASSERT_TRUE(EncodeDataBarExpanded(Elements("(10)1"), 0, symbol));
    // The picture has 102 modules: two guards of 2, four characters of 17 and two finder patterns
    // of 15.
    std::string row;
    for (std::size_t x = 0; x < symbol.width; ++x) row += symbol.Dark(x, 0) ? '1' : '.';
    EXPECT_EQ(symbol.height, 1u);
    EXPECT_EQ(row,
              ".1..1.11.....1....1.11111111....1.1...1.......1.11.11.11111.1.11....1.1111........1.1.11111....1.111.1");
}

// ---- A decoder of the bit stream, written from the encodation rules ----

struct Bits {
    // One bit per entry, in reading order; at is the next bit to read. Peek and Take do not check
    // the end, so the caller must ask Left() first wherever the stream may run out.
    std::vector<int> bits;
    std::size_t at = 0;
    std::size_t Left() const { return bits.size() - at; }
    std::uint32_t Peek(std::size_t n) const {
        // The first bit read becomes the highest of the value: 1, 0, 1 gives 5.
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < n; ++i) v = v << 1 | static_cast<std::uint32_t>(bits[at + i]);
        return v;
    }
    std::uint32_t Take(std::size_t n) {
        const std::uint32_t v = Peek(n);
        at += n;
        return v;
    }
};

std::string Padded(std::uint32_t v, int digits) {
    // Adds zeros on the left but never cuts: 1750 to six digits gives 001750, while a value that
    // is already longer comes back whole.
    std::string s = std::to_string(v);
    while (static_cast<int>(s.size()) < digits) s = "0" + s;
    return s;
}

std::string WithCheckDigit(const std::string& thirteen) {
    // Weights 3 and 1 alternate from the left. For 9001234567890 the sum is 112, so the digit is
    // 10 - 2 = 8; the outer % 10 turns a 10 into 0 when the sum ends in 0. The argument must have
    // at least 13 digits.
    int sum = 0;
    for (std::size_t i = 0; i < 13; ++i) sum += (thirteen[i] - '0') * (i % 2 == 0 ? 3 : 1);
    return thirteen + static_cast<char>('0' + (10 - sum % 10) % 10);
}

std::string GtinTwelve(Bits& b) {
    // Takes 40 bits, three digits from every ten. Padding each group keeps its leading zeros: 012
    // is stored as 12.
    std::string s;
    for (int g = 0; g < 4; ++g) s += Padded(b.Take(10), 3);
    return s;
}

// General-purpose data to the end of the stream; false on a value no mode has.
bool DecodeGeneral(Bits& b, std::string& out) {
    // Numeric is the mode every general-purpose field starts in, without a latch. Each turn of the
    // loop reads one latch or one code, and the latches must be tested before the codes of the
    // mode.
    enum { Numeric, Alpha, Iso } mode = Numeric;
    const std::string kAlphaPunct = "*,-./";
    const std::string kIsoPunct = "!\"%&'()*+,-./:;<=>?_ ";
    for (;;) {
        if (mode == Numeric) {
            if (b.Left() < 7) {
                // A last lone digit in four bits, or the padding.
                if (b.Left() >= 4) {
                    // The digit is stored plus one, so that 0 remains for padding: 0001 is the
                    // digit 0 and 1010 the digit 9. Up to two bits left after it are dropped.
                    const std::uint32_t v = b.Take(4);
                    if (v >= 1 && v <= 10) out += static_cast<char>('0' + v - 1);
                }
                break;
            }
            // Pairs start at 8, 0001000 in seven bits, so four zero bits can only be the latch.
            // This test also keeps the subtraction of 8 below from wrapping.
            if (b.Peek(4) == 0) {
                b.Take(4);
                mode = Alpha;
                continue;
            }
            // A pair is 11 * d1 + d2 + 8, with 10 standing for FNC1. The digits 12 are 21, and 21
            // - 8 = 13 splits into 1 and 2. Two FNC1 would need 128, which seven bits cannot hold.
            const std::uint32_t v = b.Take(7) - 8;
            const std::uint32_t d1 = v / 11;
            const std::uint32_t d2 = v % 11;
            if (d1 > 10) return false;
            out += d1 == 10 ? '\x1D' : static_cast<char>('0' + d1);
            out += d2 == 10 ? '\x1D' : static_cast<char>('0' + d2);
            continue;
        }
        // Three zero bits lead back to numeric from both other modes. With fewer than three left,
        // the test for five bits below ends the loop.
        if (b.Left() >= 3 && b.Peek(3) == 0) {
            b.Take(3);
            mode = Numeric;
            continue;
        }
        if (b.Left() < 5) break;
        const std::uint32_t v5 = b.Peek(5);
        // 00100 switches between the two letter modes. Repeated as padding it only flips the mode
        // back and forth and adds nothing to the text.
        if (v5 == 4) {
            b.Take(5);
            mode = mode == Alpha ? Iso : Alpha;
            continue;
        }
        // Digits and FNC1 have the same five-bit codes in both letter modes: 5 is the digit 0, 14
        // the digit 9. FNC1 also puts the reader back into numeric mode without a latch.
        if (v5 >= 5 && v5 <= 15) {
            b.Take(5);
            out += v5 == 15 ? '\x1D' : static_cast<char>('0' + v5 - 5);
            if (v5 == 15) mode = Numeric;
            continue;
        }
        if (mode == Alpha) {
            if (b.Left() < 6) break;
            // The five-bit codes and latches are gone by now, so the value is at least 32 and only
            // 63 is left to refuse.
            const std::uint32_t v = b.Take(6);
            if (v >= 32 && v <= 57) {
                out += static_cast<char>('A' + v - 32);
            } else if (v >= 58 && v <= 62) {
                out += kAlphaPunct[v - 58];
            } else {
                return false;
            }
            continue;
        }
        if (b.Left() < 7) break;
        // Letters take seven bits and punctuation eight, so the seven are only looked at first.
        // Values from 116 are the start of an eight-bit code, and 116 * 2 = 232 is where the
        // punctuation begins.
        const std::uint32_t v7 = b.Peek(7);
        if (v7 >= 64 && v7 <= 89) {
            b.Take(7);
            out += static_cast<char>('A' + v7 - 64);
        } else if (v7 >= 90 && v7 <= 115) {
            b.Take(7);
            out += static_cast<char>('a' + v7 - 90);
        } else {
            if (b.Left() < 8) break;
            const std::uint32_t v8 = b.Take(8);
            if (v8 < 232 || v8 > 252) return false;
            out += kIsoPunct[v8 - 232];
        }
    }
    // The FNC1 that pairs a last lone digit is no data.
    if (!out.empty() && out.back() == '\x1D') out.pop_back();
    return true;
}

// The element string of a symbol's characters, or "?" and why.
std::string Decode(const DataBarExpandedChars& chars) {
    // The check character at index 0 carries no data and is skipped; the others give 12 bits each,
    // highest first.
    Bits b;
    for (std::size_t c = 1; c < chars.count; ++c) {
        for (int i = 11; i >= 0; --i) b.bits.push_back((chars.values[c] >> i) & 1);
    }
    if (b.Take(1) != 0) return "? linkage flag";
    std::string out;
    // Two of the method groups hold everything in fixed fields and clear both flags: they have no
    // variable length field to check and no general-purpose data to read.
    bool general = true;
    bool variableLength = true;
    std::uint32_t vls = 0;
    // The method is a prefix code, and each condition takes one more bit when the ones before it
    // failed. The order of the branches is therefore the order of the bits and cannot be changed.
    if (b.Take(1) == 1) {  // 1: (01), then general-purpose data
        // Only this method stores the indicator digit. With the linkage flag, 1 + 1 + 2 + 4 + 40
        // bits make 48, exactly four characters.
        vls = b.Take(2);
        const std::string indicator = std::to_string(b.Take(4));
        out = "01" + WithCheckDigit(indicator + GtinTwelve(b));
    } else if (b.Take(1) == 0) {  // 00
        vls = b.Take(2);
    } else if (b.Take(1) == 0) {  // 010x
        variableLength = general = false;
        // This bit tells (3103) from (3202) and (3203). The GTIN's leading 9 and its check digit
        // are not stored, so both are put back here.
        const bool kilograms = b.Take(1) == 0;
        out = "01" + WithCheckDigit("9" + GtinTwelve(b));
        const std::uint32_t w = b.Take(15);
        if (kilograms) {
            out += "3103" + Padded(w, 6);
        } else {
            // Both pound forms share the 15 bits: below 10000 the value is (3202) as it stands,
            // and from there (3203) plus 10000. 22345 is read as (3203)012345.
            out += w < 10000 ? "3202" + Padded(w, 6) : "3203" + Padded(w - 10000, 6);
        }
    } else if (b.Take(1) == 0) {  // 0110x
        const bool currency = b.Take(1) == 1;
        vls = b.Take(2);
        out = "01" + WithCheckDigit("9" + GtinTwelve(b));
        // The last digit of the identifier has two bits, so only 0 to 3 can occur in these
        // methods.
        out += std::string(currency ? "393" : "392") + std::to_string(b.Take(2));
        if (currency) out += Padded(b.Take(10), 3);
    } else {  // 0111xyz
        variableLength = general = false;
        // The date identifier is 2 * dateAi + 1 after a 1: the values 0 to 3 stand for (11), (13),
        // (15) and (17).
        const std::uint32_t dateAi = b.Take(2);
        const bool kilograms = b.Take(1) == 0;
        out = "01" + WithCheckDigit("9" + GtinTwelve(b));
        const std::uint32_t w = b.Take(20);
        // The last digit of the identifier is packed above the weight: (3202)012345 is stored as
        // 212345, which gives 2 and, padded to six digits, 012345.
        out += std::string(kilograms ? "310" : "320") + std::to_string(w / 100000) + Padded(w % 100000, 6);
        // A date is (year * 12 + month - 1) * 32 + day, and 384 is 12 * 32. 991231 gives 38016 +
        // 352 + 31 = 38399, so 38400 is the first value no date can have and means that there is
        // none.
        const std::uint32_t date = b.Take(16);
        if (date != 38400) {
            out += "1" + std::to_string(2 * dateAi + 1) + Padded(date / 384, 2) + Padded(date % 384 / 32 + 1, 2) +
                   Padded(date % 32, 2);
        }
    }
    if (variableLength) {
        // The high bit is set for an odd number of characters and the low bit for more than 14,
        // the check character counted in both: 9 characters give 2, and 22 give 1.
        const std::uint32_t expected = (chars.count % 2 == 1 ? 2u : 0u) | (chars.count > 14 ? 1u : 0u);
        if (vls != expected) return "? variable length field";
    }
    // The fixed methods need no look at the rest, because their fields end on a character
    // boundary: 60 bits are five characters, and 84 bits are seven.
    if (general && !DecodeGeneral(b, out)) return "? general-purpose value";
    return out;
}

// ---- Generated element strings ----

std::string Pick(Lcg& rng, std::string_view set, int count) {
    // Draws with repetition, so a set may be shorter than the count asked for.
    std::string s;
    for (int i = 0; i < count; ++i) s += set[rng.Next(static_cast<std::uint32_t>(set.size()))];
    return s;
}

// The check digit is right, since a wrong one is refused. An indicator of 9 opens the way to the
// methods that leave it out.
std::string Gtin(Lcg& rng, bool indicatorNine) {
    return WithCheckDigit((indicatorNine ? "9" : RandomDigits(rng, 1)) + RandomDigits(rng, 12));
}

// Each set contains the one before it and holds what one decoder mode can express, FNC1 aside. A
// character outside kIso would be refused by the encoder.
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kAlphanumeric = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ*,-./";
constexpr std::string_view kIso =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!\"%&'()*+,-./:;<=>?_ ";

// A field of runs from the three modes' sets, FNC1 now and then.
std::string Field(Lcg& rng, int length) {
    // The length must be at least 1, as the last character is looked at below.
    std::string s;
    while (static_cast<int>(s.size()) < length) {
        // Digits stand twice, so about half the runs are digits and the numeric mode and its
        // latches get their share.
        const std::string_view sets[] = {kDigits, kDigits, kAlphanumeric, kIso};
        s += Pick(rng, sets[rng.Next(4)], 1 + static_cast<int>(rng.Next(8)));
        if (rng.Next(6) == 0) s += '\x1D';
    }
    // The last run may overshoot the length; the cut can leave an FNC1 at the end.
    s.resize(static_cast<std::size_t>(length));
    if (s.back() == '\x1D') s.back() = 'Z';  // FNC1 only ever stands between fields
    return s;
}

// Day 00 is among the dates on purpose of range: the five bits of the packed day hold 0 to 31.
std::string Date(Lcg& rng) {
    return Padded(rng.Next(100), 2) + Padded(1 + rng.Next(12), 2) + Padded(rng.Next(32), 2);
}

// Element strings written directly, so that any character and FNC1 can
// stand anywhere: every method, fields at and past their limits.
std::string Generated(Lcg& rng) {
    const char* const weights[] = {"3100", "3103", "3105", "3109", "3200", "3202", "3203", "3204"};
    // Cases 6 and 7 both fall to the default, so a quarter of the strings are free fields with no
    // leading identifier.
    switch (rng.Next(8)) {
        case 0: return "01" + Gtin(rng, rng.Next(2) == 0);
        case 1: return "01" + Gtin(rng, rng.Next(2) == 0) + Field(rng, 1 + static_cast<int>(rng.Next(50)));
        case 2: {
            // Three weights in four stay below 40000, on both sides of the limits 9999 and 32767
            // where the method changes; the rest use all six digits. One GTIN in six has a random
            // indicator, which mostly rules the short methods out.
            std::string s = "01" + Gtin(rng, rng.Next(6) != 0) + weights[rng.Next(8)] +
                            Padded(rng.Next(4) == 0 ? rng.Next(1000000) : rng.Next(40000), 6);
            if (rng.Next(3) != 0) s += "1" + std::to_string(1 + 2 * rng.Next(4)) + Date(rng);
            return s;
        }
        case 3:
            // A last digit of 4 does not fit the two bits of the price method, so such a string
            // has to come back through general-purpose data. The "\x1D" stands apart from "21", or
            // the escape would take in the digits.
            return "01" + Gtin(rng, rng.Next(6) != 0) + "392" + std::to_string(rng.Next(5)) +
                   RandomDigits(rng, 1 + static_cast<int>(rng.Next(15))) +
                   (rng.Next(2) == 0 ? "" : "\x1D" "21" + Field(rng, 1 + static_cast<int>(rng.Next(20))));
        case 4:
            return "01" + Gtin(rng, rng.Next(6) != 0) + "393" + std::to_string(rng.Next(5)) +
                   RandomDigits(rng, 3 + static_cast<int>(rng.Next(16))) +
                   (rng.Next(2) == 0 ? "" : "\x1D" "10" + Field(rng, 1 + static_cast<int>(rng.Next(20))));
        case 5: return "99" + Pick(rng, rng.Next(2) == 0 ? kDigits : kIso, 1 + static_cast<int>(rng.Next(75)));
        default: return Field(rng, 1 + static_cast<int>(rng.Next(75)));
    }
}

TEST(DataBarExpandedSymbolChars, GeneratedStringsDecodeToThemselves) {
    // The fixed seed gives the same strings on every run, so a failure can be repeated.
    Lcg rng{24724};
    int encoded = 0;
    for (int n = 0; n < 20000; ++n) {
        const std::string s = Generated(rng);
        const std::vector<std::uint8_t> elements(s.begin(), s.end());
        // Steps through 0, 2, 4 up to 22: the single row and every even row length up to the 22
        // characters of the longest symbol.
        const std::uint8_t segments = static_cast<std::uint8_t>(2 * (n % 12));
        DataBarExpandedChars chars;
        if (!DataBarExpandedSymbolChars(elements, segments, chars)) {
            EXPECT_EQ(chars.count, 0u);
            continue;  // too long: the refusals below pin where the limit falls
        }
        ++encoded;
        SCOPED_TRACE(s + " segments " + std::to_string(segments));
        ASSERT_GE(chars.count, kDataBarExpandedMinChars);
        ASSERT_LE(chars.count, kDataBarExpandedMaxChars);
        if (segments != 0) {
            EXPECT_NE(chars.count % segments, 1u) << "a last row of one character";
        }
        // Data characters are 12 bits, so they stay below 4096; only the check character may use
        // the rest of the range.
        for (std::size_t i = 0; i < chars.count; ++i) ASSERT_LT(chars.values[i], i == 0 ? 4192 : 4096);
        // The check character is 211 * (count - 4) plus a remainder below 211: 1199 / 211 = 5
        // belongs to nine characters.
        EXPECT_EQ(chars.values[0] / 211, chars.count - 4) << "the check character's count of characters";
        ASSERT_EQ(Decode(chars), s);
        // The same characters with their modules looked up on the way.
        DataBarExpandedChars withModules;
        // One array is filled during encoding and the other from the finished values; both ways
        // must give the same modules.
        std::array<std::uint64_t, kDataBarExpandedMaxChars> modules{};
        std::array<std::uint64_t, kDataBarExpandedMaxChars> apart{};
        ASSERT_TRUE(DataBarExpandedSymbolCharModules(elements, segments, withModules, modules));
        ASSERT_EQ(withModules.count, chars.count);
        DataBarExpandedCharModules(chars, apart);
        for (std::size_t i = 0; i < chars.count; ++i) {
            ASSERT_EQ(withModules.values[i], chars.values[i]) << i;
            ASSERT_EQ(modules[i], apart[i]) << i;
        }
    }
    // Without this floor the test would still pass if the encoder refused nearly everything.
    EXPECT_GT(encoded, 15000);
}

// The standard's capacity: (01) and 58 more digits, or (99) and 39 capitals
// fill 22 characters; one digit or capital more does not fit.
TEST(DataBarExpandedSymbolChars, FillsTwentyTwoCharactersAndNoMore) {
    struct Case {
        const char* what;
        std::string elements;
        bool fits;
    };
    // 21 data characters give 252 bits. After the 48 of the (01) method, 58 digits take 29 * 7 =
    // 203 and end at 251; a 59th needs four more. For (99), 5 + 7 + 4 bits precede the capitals,
    // and 39 * 6 more end at 250.
    const std::string gtin = "01" + WithCheckDigit("0950110153000");
    const Case cases[] = {
        {"(01) and 58 digits", gtin + std::string(58, '7'), true},
        {"(01) and 59 digits", gtin + std::string(59, '7'), false},
        {"(99) and 39 capitals", "99" + std::string(39, 'Q'), true},
        {"(99) and 40 capitals", "99" + std::string(40, 'Q'), false},
        {"(99) and 68 digits", "99" + std::string(68, '3'), true},
        {"(99) and 69 digits: the last 4-bit digit would end past the symbol", "99" + std::string(69, '3'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataBarExpandedChars chars;
        const std::vector<std::uint8_t> e(c.elements.begin(), c.elements.end());
        EXPECT_EQ(DataBarExpandedSymbolChars(e, 0, chars), c.fits);
        if (c.fits) {
            EXPECT_EQ(chars.count, 22u);
            EXPECT_EQ(Decode(chars), c.elements);
        }
    }
}

// The elements are a std::string because one case holds a NUL: built from the bare literal, it
// would end before that byte and be accepted as good data.
struct Refusal {
    const char* what;
    std::string elements;
    std::uint8_t segments;
};

TEST(EncodeDataBarExpanded, Refuses) {
    // The right check digit here is 3, so the cases below that write the same GTIN ending in 4 are
    // wrong only in that digit.
    const std::string gtin = "01" + WithCheckDigit("0950110153000");
    const Refusal refusals[] = {
        {"empty", "", 0},
        {"'#' is outside the ISO/IEC 646 subset", "10AB#1", 0},
        {"'@' likewise", "21a@b", 0},
        {"a byte from 0x80", "21\xE9", 0},
        {"a control other than 0x1D", "10A\tB", 0},
        {"NUL", std::string("10A\0B", 5), 0},
        // Found as the data is written: after a GTIN, in both forms of a
        // price, and as the last byte after a run of digits.
        {"'#' after a GTIN", gtin + "10A#", 0},
        {"'#' in a price after a GTIN of indicator 9", "01" + WithCheckDigit("9950110153000") + "392212#", 0},
        {"'~' after twenty digits", "10" + std::string(20, '1') + "~", 0},
        {"a wrong (01) check digit: the reader would print another GTIN", "0109501101530004", 0},
        {"a wrong check digit before more data", "0109501101530004" "10AB", 0},
        {"23 symbol characters", gtin + std::string(59, '7'), 0},
        {"longer than any string that fits", std::string(81, '1'), 0},
        {"an odd number of segments", "10AB", 3},
        {"one segment", "10AB", 1},
        {"24 segments", "10AB", 24},
    };
    static ModuleMatrix symbol;
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        // A size left over from before shows that the refusal itself clears the matrix, and not
        // that it was empty all along.
        symbol.width = symbol.height = 7;
        const std::vector<std::uint8_t> e(r.elements.begin(), r.elements.end());
        EXPECT_FALSE(EncodeDataBarExpanded(e, r.segments, symbol));
        EXPECT_EQ(symbol.width, 0u);
        EXPECT_EQ(symbol.height, 0u);
    }
}

// Stacked: rows of 34 module rows, 3 separator rows between them; a symbol
// of one row has none, and the longest fits the matrix.
TEST(EncodeDataBarExpanded, StackedRowsAndSeparators) {
    struct Case {
        const char* what;
        std::string elements;
        std::uint8_t segments;
        std::size_t width;
        std::size_t height;
    };
    // A row is 4 guard modules, 17 for each character and 15 for each pair's finder pattern: two
    // characters give 4 + 34 + 15 = 53, twenty give 494. At 20 to a row the remaining two
    // characters form a second, shorter row, and the width stays that of the full one.
    const Case cases[] = {
        {"one row of the data: no separators", "101", 4, 102, 34},
        {"22 characters two to a row: 11 rows", "99" + std::string(39, 'Q'), 2, 53, 11 * 34 + 10 * 3},
        {"22 characters, 22 to a row: one row", "99" + std::string(39, 'Q'), 22, 543, 34},
        {"22 characters, 20 to a row: two rows", "99" + std::string(39, 'Q'), 20, 494, 2 * 34 + 3},
        {"Expanded: one module row", "99" + std::string(39, 'Q'), 0, 543, 1},
    };
    static ModuleMatrix symbol;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> e(c.elements.begin(), c.elements.end());
        ASSERT_TRUE(EncodeDataBarExpanded(e, c.segments, symbol));
        EXPECT_EQ(symbol.width, c.width);
        EXPECT_EQ(symbol.height, c.height);
    }
}

// The text the entry point writes without the whole matrix, Expanded's line
// from its row's bits and Expanded Stacked's parts from its distinct rows,
// against the text of the matrix of every module row.
TEST(EncodeDataBarExpanded, TextWithoutTheMatrixEqualsTheMatrixText) {
    static ModuleMatrix symbol;
    static ModuleMatrix rows;
    Lcg rng{5318};
    for (int n = 0; n < 2000; ++n) {
        const std::string s = Generated(rng);
        const std::vector<std::uint8_t> e(s.begin(), s.end());
        const std::uint8_t segments = static_cast<std::uint8_t>(2 * (n % 12));
        SCOPED_TRACE(s + " segments " + std::to_string(segments));
        // The full matrix is the reference: the shorter ways must accept and refuse the same
        // strings.
        const bool fits = EncodeDataBarExpanded(e, segments, symbol);
        std::array<char, kResultCapacity> ours{};
        std::array<char, kResultCapacity> full{};
        if (segments == 0) {
            DataBarWideRowBits row;
            ASSERT_EQ(DataBarExpandedRowBits(e, row), fits);
            // This holds for refused strings too, and the two texts below are then compared as
            // well; the stacked branch skips them instead.
            EXPECT_EQ(row.modules, symbol.width);
            WriteDataBarLineWideBits(row, ours);
            WriteDataBarLine(symbol, full);
            ASSERT_STREQ(ours.data(), full.data());
            continue;
        }
        DataBarStackedRows heights;
        ASSERT_EQ(EncodeDataBarExpandedRows(e, segments, rows, heights), fits);
        if (!fits) continue;
        // Only the first count heights belong to this symbol; rows holds each distinct row once,
        // and its height says how often it repeats.
        const std::span<const std::uint8_t> h(heights.heights.data(), heights.count);
        // Runs one part past the last, so that both writers must also agree on what they give
        // beyond the end.
        for (std::uint32_t part = 1; part <= BlockPartCount(symbol, 1) + 1; ++part) {
            WriteBlockPartOfRows(rows, h, part, ours);
            WriteBlockPart(symbol, 1, part, full);
            ASSERT_STREQ(ours.data(), full.data()) << "part " << part;
        }
    }
}

}  // namespace
