// Mailmark barcodes C and L: the bars of examples of every format, class and
// destination format, the refusals of each field, lower case and dropped
// trailing blanks, the bounds of the text read and of the result buffer
// written, and the Reed-Solomon check numbers and fields read back from the
// bars by a decoder of the test's own.
#include "postal/mailmark.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/host_interface.h"

namespace {

std::string Encode(const std::string& text) {
    std::array<char, kResultCapacity> buf{};
    EncodeMailmark(text.c_str(), std::span<char>(buf));
    return buf.data();
}

struct Row {
    const char* what;
    std::string text;
    const char* expected;
};

// Barcode C and L in turn through the 15 classes, the 5 formats and the 7
// destination formats (each row names its postcode's shape), with random
// IDs, then the lowest and highest values. Every expectation drawn by Zint
// 2.11 (zint -b 121 -d TEXT --dump, read bar by bar).
const Row kSymbols[] = {
    {"C, format 0, class 0, A9A 9AA",
     "0105260181590W1A1AA1A ",
     "AFFFFDDADTAAADDFAAFTDAFAAADDTTADADATADAFFTFTFDDDFADDDFAFFFDAFDFTDF"},
    {"L, format 1, class 1, AA9 9AA",
     "11183016613186091CR26XH2B ",
     "DTFDADTDDFTDTAFTFTADDTDAAFATTDFFATTATAFADTAAFFTFDFDDDDTAFTDTATTFDDAFATFFTFADDD"},
    {"C, format 2, class 2, AA99 9AA",
     "2123909960308DN551PT3D",
     "AFFATTADAAATFTDTFFTFDTFFAFFTTDFDTFAAAADDTDDFADFTDFATDAFDTATDFAFFTA"},
    {"L, format 3, class 3, AA9A 9AA",
     "31324628194821993EC1A1BB9Z",
     "TFATATTDAFAFTDFTAAFATDATADTAFFDAADTFDADFTFDATTAADFAFFADFTFATFFATDDAAFFTTFDTFAF"},
    {"C, format 4, class 4, A9 9AA",
     "4145181909378M11AE0A  ",
     "DFFTDTDDADDFDDDAFADDDDFAATFTTDFTAFTTADDTFFFADDFTATAADTAADATADADFAF"},
    {"L, format 0, class 5, A99 9AA",
     "01565797543231948B338TH5H ",
     "ATFDTTDATTDFFTDDTATDTADTTFTFAFDTFDDATFDTFTAAFADTDAFAFFFTDTDFAAATTFDDFADFDFTTFA"},
    {"C, format 1, class 6, international",
     "1167574911862XY11     ",
     "TFATTATFATAAFTDTAAFDFTAATTATTAADATAATFDTAATDDTTATDDAATFFAATDTAFTDT"},
    {"L, format 2, class 7, A9A 9AA",
     "21752760189555979W1A1AA1A ",
     "TTDDTFTDDTTADTTAAFAADTDDDTAAFTTTDTTAADDTAAAFATFFFDAFFDTFAFTDATFFFTATAFDAATTDFF"},
    {"C, format 3, class 8, AA9 9AA",
     "3187114710497CR26XH2B ",
     "FTDAFFAFFTAAATTDDTATFDFAAADDTTADAAATDTTTDDAATDAATFFAFATTDTTFTAFFDT"},
    {"L, format 4, class 9, AA99 9AA",
     "41946507529170342DN551PT3D",
     "FAFTFATDDTAFFFDFDAFDFTADTAATFATTATDTFFDAFDTADDFDTFTTATTFAAFTDTFDTAAATFADTTAFAT"},
    {"C, format 0, class A, AA9A 9AA",
     "01A3667127684EC1A1BB9Z",
     "FDFDFFDADTDDATTFTTADDATDAFFDDATAFDAFDFTDTAFDADDADFDDFDDFFDTDDTFTDT"},
    {"L, format 1, class B, A9 9AA",
     "11B26846563212233M11AE0A  ",
     "TTDAADDATTDTAFTDTAAFFTAADDFFDTFATTDFTAFATAADTTFFTTFTTDAAAAFFFTATDDDDTFDADAAFTD"},
    {"C, format 2, class C, A99 9AA",
     "21C0792440268B338TH5H ",
     "TFAFTADFTDDFTDFTDDDTFDAFFFDTDFDTFFTFDTFAFDFADAAAFFTTAAAFFDDTFFAAAD"},
    {"L, format 3, class D, international",
     "31D59952890786666XY11     ",
     "FFADFFTDDFATFAFTAATFATAATDDFDTFDFDTTFDTTAATDDTAATDDFTAFFDAAAFTDDDFATDDAFTFAFFA"},
    {"C, format 4, class E, A9A 9AA",
     "41E1760313721W1A1AA1A ",
     "TDTDADDAATAAFATFAAFATAFADTFTTDADADATTDFFFTFTFADDFADDDFTFAFFTTDFDTF"},
    {"C, value 0: format 0, class 0, zero IDs, international",
     "0100000000000XY11     ",
     "TTDTTATTDTAATTDTAATTDTAATTDTTATTDTAATTDTAATDDTTATDDTAATTDTAATTDTTA"},
    {"C, the highest: format 4, class E, all nines, the last A99 9AA",
     "41E9999999999Z999ZZ9Z ",
     "TTADTTDTTDDFFAFDTDDFTFTTFFADDDDFFTAAFFDTDAAAFTDFFTTDTDTATAFDAFFDAA"},
    {"L, the highest: format 4, class E, all nines, the last A99 9AA",
     "41E99999999999999Z999ZZ9Z ",
     "FFATTDDATDFTATFFAATDFATADATFFDFFADDDAFTDAFTADAFDFFTTTAFTATTDFDTAFADATDDTDDDATF"},
    {"L, the first A9A 9AA",
     "01000000000000000A0A0AA0A ",
     "FATDFFTDDAADATFTAADTFTAATDDTTATTDTTAFFATAATDDTAADTDAAAFTADTFAAATAADATAFDDTTAFT"},
};

TEST(EncodeMailmark, WritesTheBarsOfEachClassFormatAndDestination) {
    for (const Row& r : kSymbols) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(Encode(r.text), r.expected);
    }
}

std::string Lowered(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Lower case is read as capitals, and missing trailing blanks as blanks, as
// long as what is left of a barcode L is longer than a barcode C.
TEST(EncodeMailmark, TakesLowerCaseAndDroppedTrailingBlanks) {
    for (const Row& r : kSymbols) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(Encode(Lowered(r.text)), r.expected);
        std::string trimmed = r.text;
        while (trimmed.back() == ' ') trimmed.pop_back();
        if (r.text.size() == kMailmarkCCharacters || trimmed.size() > kMailmarkCCharacters) {
            EXPECT_EQ(Encode(trimmed), r.expected) << trimmed;
        }
    }
}

// Each field's values that Royal Mail's rules do not allow, on the texts
// "1100000000000XY11     " (C) and "41038422416563762EF61AH8T " (L).
const Row kRefusals[] = {
    {"format 5", "5100000000000XY11", ""},
    {"format 9", "91038422416563762EF61AH8T ", ""},
    {"format A", "A100000000000XY11", ""},
    {"format blank", " 100000000000XY11", ""},
    {"version 0", "1000000000000XY11", ""},
    {"version 2 (Zint draws versions 2 to 4)", "1200000000000XY11", ""},
    {"version 3", "43038422416563762EF61AH8T ", ""},
    {"version 4", "1400000000000XY11", ""},
    {"version A", "1A00000000000XY11", ""},
    {"class F", "11F0000000000XY11", ""},
    {"class f", "41f38422416563762EF61AH8T ", ""},
    {"class Z", "11Z0000000000XY11", ""},
    {"class blank", "11 0000000000XY11", ""},
    {"a letter in the supply chain ID of C", "1100A00000000XY11", ""},
    {"a blank in the supply chain ID of L", "41038 22416563762EF61AH8T ", ""},
    {"a letter O in the item ID of C", "110000000O000XY11", ""},
    {"a dash in the item ID of L", "4103842241656-762EF61AH8T ", ""},
    {"destination of nine blanks", "1100000000000", ""},
    {"destination of nine blanks in L", "41038422416563762         ", ""},
    {"XY12", "1100000000000XY12", ""},
    {"XY1 without its last 1", "1100000000000XY1", ""},
    {"XY11 after a blank", "1100000000000 XY11", ""},
    {"XY11 with more after it", "1100000000000XY11    A", ""},
    {"the postcode's space kept", "1100000000000W1A 1AA1A", ""},
    {"no delivery point suffix", "1100000000000W1A1AA", ""},
    {"a suffix of a digit alone", "1100000000000W1A1AA1", ""},
    {"A9 9AA with a suffix of a digit alone", "1100000000000M11AE0", ""},
    {"a suffix of two letters", "1100000000000W1A1AAAA", ""},
    {"a suffix of two digits", "1100000000000W1A1AA11", ""},
    {"a suffix after a blank", "1100000000000W1A1AA 1A", ""},
    {"AA99 9AA without its suffix's letter", "1100000000000DN551PT3", ""},
    {"suffix letter C", "1100000000000W1A1AA1C", ""},
    {"suffix letter V", "41038422416563762EF61AH8V ", ""},
    {"inward code letter I", "1100000000000W1A1IA1A", ""},
    {"inward code letter O", "1100000000000DN551PO3D", ""},
    {"inward code letter K", "1100000000000EC1A1BK9Z", ""},
    {"inward code letter M", "1100000000000M11AM0A", ""},
    {"a letter for the inward code's digit", "1100000000000W1AAAA1A", ""},
    {"a digit for the postcode's first letter", "110000000000011A1AA1A", ""},
    {"a letter O for the outward code's digit", "1100000000000WOA1AA1A", ""},
    {"a blank for a letter of the outward code", "1100000000000W1 1AA1A", ""},
    {"L's international form without its blanks reads as C", "41038422416563762XY11", ""},
    {"a C with one character more reads as L", "1100000000000W1A1AA1A A", ""},
    {"the empty text", "", ""},
    {"27 characters", "41038422416563762EF61AH8T  ", ""},
    {"a tab for a blank", "1100000000000XY11\t", ""},
    {"a high code", "1100000000000XY\xC9" "1", ""},
    {"a code above Z", "1100000000000X[11", ""},
    {"a code below A", "1100000000000X@11", ""},
};

TEST(EncodeMailmark, RefusesWhatRoyalMailsRulesRefuse) {
    for (const Row& r : kRefusals) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(Encode(r.text), "");
    }
}

// The text is read up to its NUL and no further than its 255th byte: 255
// characters without a NUL are too many, and the sanitizer sees any read past
// them.
TEST(EncodeMailmark, ReadsAtMost255Bytes) {
    std::vector<char> text(255, ' ');
    const std::string_view c = kSymbols[0].text;
    std::copy(c.begin(), c.end(), text.begin());
    std::array<char, kResultCapacity> buf{};
    EncodeMailmark(text.data(), std::span<char>(buf));
    EXPECT_STREQ(buf.data(), "");
}

// 66 or 78 bars and the NUL: one byte fewer gives the empty string, and
// nothing past the span is written.
TEST(EncodeMailmark, NeverWritesPastTheResultBuffer) {
    for (const Row& r : {kSymbols[0], kSymbols[1]}) {
        const std::size_t bars = std::string_view(r.expected).size();
        for (const std::size_t size : {std::size_t{1}, std::size_t{2}, bars, bars + 1}) {
            SCOPED_TRACE(r.what + (" in " + std::to_string(size) + " bytes"));
            std::vector<char> buffer(size + 8, '\xA5');
            EncodeMailmark(r.text.c_str(), std::span<char>(buffer.data(), size));
            EXPECT_STREQ(buffer.data(), size > bars ? r.expected : "");
            for (std::size_t i = size; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], '\xA5') << i;
        }
    }
}

// A decoder of the test's own. The bars come in groups of three; a group's
// six bits are its bars' upper halves, then their lower halves, the upper half
// being the ascender in the first, third... group and the descender in the
// others. The groups hold, in the order of the tables below, the data numbers
// (base-30 numbers in groups with an even count of marks, base-32 numbers in
// groups with an odd count, each numbered in ascending order of the groups)
// and then the Reed-Solomon check numbers (also odd groups), which make the
// codeword vanish at a^1 to a^n in GF(32) with x^5 + x^2 + 1.
struct Layout {
    std::size_t base30;
    std::size_t base32;
    std::size_t check;
    std::uint64_t supplyChainValues;
    std::vector<int> groupOfNumber;
};
const Layout kLayoutC = {9, 7, 6, 100, {3, 5, 7, 11, 13, 14, 16, 17, 19, 0, 1, 2, 4, 6, 8, 9, 10, 12, 15, 18, 20, 21}};
const Layout kLayoutL = {11, 8, 7, 1000000, {2,  5,  7,  8,  13, 14, 15, 16, 21, 22, 23, 0,  1,
                                             3,  4,  6,  9,  10, 11, 12, 17, 18, 19, 20, 24, 25}};

int Marks(int group) {
    int n = 0;
    for (int b = 0; b < 6; ++b) n += (group >> b) & 1;
    return n;
}

// The group's number among the groups of its parity; -1 for a group of the
// wrong parity or the groups of no marks or all six.
int GroupNumber(int group, bool even) {
    if (group == 0 || group == 63 || (Marks(group) % 2 == 0) != even) return -1;
    int number = 0;
    for (int g = 1; g < group; ++g) number += (Marks(g) % 2 == 0) == even ? 1 : 0;
    return number;
}

// Multiplication in GF(32) by shifts and additions, reduced by x^5 + x^2 + 1.
int GfMultiply(int a, int b) {
    int product = 0;
    for (; b != 0; b >>= 1) {
        if ((b & 1) != 0) product ^= a;
        a <<= 1;
        if ((a & 0x20) != 0) a ^= 0x25;
    }
    return product;
}

struct Decoded {
    std::vector<int> numbers;  // data numbers, then check numbers; empty when a group is malformed
    std::vector<int> syndromes;
};

Decoded Decode(std::string_view bars, const Layout& layout) {
    std::vector<int> groups;
    for (std::size_t g = 0; g * 3 < bars.size(); ++g) {
        int upper = 0;
        int lower = 0;
        for (std::size_t b = 0; b < 3; ++b) {
            const char bar = bars[g * 3 + b];
            const bool ascender = bar == 'F' || bar == 'A';
            const bool descender = bar == 'F' || bar == 'D';
            upper = upper << 1 | ((g % 2 == 0 ? ascender : descender) ? 1 : 0);
            lower = lower << 1 | ((g % 2 == 0 ? descender : ascender) ? 1 : 0);
        }
        groups.push_back(upper << 3 | lower);
    }
    Decoded d;
    for (std::size_t i = 0; i < layout.groupOfNumber.size(); ++i) {
        const int n = GroupNumber(groups[static_cast<std::size_t>(layout.groupOfNumber[i])], i < layout.base30);
        if (n < 0) return {};
        d.numbers.push_back(n);
    }
    // The codeword's value at a^k, its first number the highest power (Horner).
    int root = 1;
    for (std::size_t k = 1; k <= layout.check; ++k) {
        root = GfMultiply(root, 2);
        int value = 0;
        for (const int n : d.numbers) value = GfMultiply(value, root) ^ n;
        d.syndromes.push_back(value);
    }
    return d;
}

// The data numbers' value modulo m: the fields at its low end.
std::uint64_t ValueModulo(const Decoded& d, const Layout& layout, std::uint64_t m) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < layout.base30 + layout.base32; ++i) {
        value = (value * (i < layout.base30 ? 30 : 32) + static_cast<std::uint64_t>(d.numbers[i])) % m;
    }
    return value;
}

std::uint64_t DigitsValue(std::string_view digits) {
    std::uint64_t value = 0;
    for (const char c : digits) value = value * 10 + static_cast<std::uint64_t>(c - '0');
    return value;
}

TEST(EncodeMailmark, CheckNumbersAndFieldsReadBackFromTheBars) {
    for (const Row& r : kSymbols) {
        SCOPED_TRACE(r.what);
        const std::string bars = Encode(r.text);
        const bool barcodeL = r.text.size() == kMailmarkLCharacters;
        const Layout& layout = barcodeL ? kLayoutL : kLayoutC;
        const Decoded d = Decode(bars, layout);
        ASSERT_EQ(d.numbers.size(), layout.groupOfNumber.size()) << bars;
        EXPECT_EQ(d.syndromes, std::vector<int>(layout.check, 0));
        // version ID, format, class, supply chain ID and item ID from the value's low end
        const std::uint64_t s = layout.supplyChainValues;
        const std::uint64_t low = ValueModulo(d, layout, 300 * s * 100000000);
        const std::string_view t = r.text;
        const std::size_t digits = barcodeL ? 6 : 2;
        EXPECT_EQ(low % 4, 0u);  // version 1
        EXPECT_EQ(low / 4 % 5, static_cast<std::uint64_t>(t[0] - '0'));
        EXPECT_EQ(low / 20 % 15, std::string_view("0123456789ABCDE").find(t[2]));
        EXPECT_EQ(low / 300 % s, DigitsValue(t.substr(3, digits)));
        EXPECT_EQ(low / 300 / s, DigitsValue(t.substr(3 + digits, 8)));
    }
}

}  // namespace
