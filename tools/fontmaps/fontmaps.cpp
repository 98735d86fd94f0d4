// Prints the character maps of the barcode fonts as JSON: which character
// code stands for which symbol element. The font build draws one glyph per
// entry, so the fonts follow the library's own tables and cannot drift from
// the encoders. Where the library keeps a character inside an encoder (start,
// stop and frame characters), the encoder itself is asked for it.
//
// With --samples it also prints font strings that the encoders write for a few
// inputs, for tests that hold the fonts' bars against another encoder's.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <string_view>

#include "code128/code128_auto.h"
#include "code128/code128_fixed.h"
#include "code128/code128_values.h"
#include "code128/gs1_128.h"
#include "databar/databar.h"
#include "databar/databar_line.h"
#include "linear/code11.h"
#include "linear/code39.h"
#include "linear/code93.h"
#include "linear/codabar.h"
#include "linear/itf14.h"
#include "linear/msi.h"
#include "linear/pharmacode.h"
#include "postal/auspost.h"
#include "postal/four_state.h"
#include "postal/imb.h"
#include "postal/mailmark.h"
#include "postal/planet.h"
#include "postal/postnet.h"
#include "postal/rm4scc.h"
#include "linear/two_of_five.h"
#include "matrix/block_layout.h"
#include "maxicode/maxicode.h"
#include "maxicode/maxicode_text.h"
#include "upcean/ean13_upca.h"
#include "upcean/ean8.h"
#include "upcean/upce.h"
#include "upcean/upcean_font.h"

namespace {

using Result = std::array<char, 520>;

// Writes entries of one font's list, a comma before every entry but the first.
class EntryList {
public:
    explicit EntryList(const char* font) { std::printf("  \"%s\": [", font); }
    ~EntryList() { std::printf("\n  ]"); }
    EntryList(const EntryList&) = delete;
    EntryList& operator=(const EntryList&) = delete;

    // element is a JSON fragment of the entry's other members.
    void Add(std::uint8_t code, const char* element) {
        std::printf("%s\n    {\"code\": %u, %s}", first_ ? "" : ",", code, element);
        first_ = false;
    }
    void AddDigit(std::uint8_t code, const char* role, unsigned digit, const char* set = nullptr) {
        std::array<char, 96> element{};
        if (set != nullptr) {
            std::snprintf(element.data(), element.size(), "\"role\": \"%s\", \"set\": \"%s\", \"digit\": %u", role,
                          set, digit);
        } else {
            std::snprintf(element.data(), element.size(), "\"role\": \"%s\", \"digit\": %u", role, digit);
        }
        Add(code, element.data());
    }

private:
    bool first_ = true;
};

std::uint8_t Byte(char c) { return static_cast<std::uint8_t>(c); }

void PrintCode128() {
    EntryList list("code128");
    for (unsigned v = 0; v < kCode128ValueCount; ++v) {
        std::array<char, 48> element{};
        std::snprintf(element.data(), element.size(), "\"role\": \"value\", \"value\": %u", v);
        list.Add(Code128Char(static_cast<std::uint8_t>(v)), element.data());
    }
}

void PrintUpcEan() {
    EntryList list("upcean");
    for (unsigned d = 0; d < 10; ++d) {
        list.AddDigit(kLeftChars[d], "left", d, "A");
        list.AddDigit(kLeftChars[d + 10], "left", d, "B");
        list.AddDigit(RightChar(static_cast<char>('0' + d)), "right", d, "C");
        list.AddDigit(kUPCANumberSystemChars[d], "upca_number_system", d, "A");
        list.AddDigit(kUPCACheckChars[d], "upca_check", d, "C");
        list.AddDigit(kReadableDigits[d], "readable", d);
        list.AddDigit(kEAN13LeadingDigits[d], "ean13_leading", d);
        list.AddDigit(kAddOnChars[d], "addon", d, "A");
        list.AddDigit(kAddOnChars[d + 10], "addon", d, "B");
    }
    list.Add(kLeftGuard, "\"role\": \"left_guard\"");
    list.Add(kCentreGuard, "\"role\": \"centre_guard\"");
    list.Add(kRightGuard, "\"role\": \"right_guard\"");
    list.Add(kUPCEGuard, "\"role\": \"upce_guard\"");
    list.Add(kLeadIn, "\"role\": \"lead_in\"");
    // Stands in for the readable number-system digit 3.
    list.AddDigit(kUPCALeadThree, "readable", 3);
    list.Add(kAddOnGuard, "\"role\": \"addon_guard\"");
    list.Add(kAddOnDelineator, "\"role\": \"addon_delineator\"");
}

// The Code 39 font draws each Code 39 character at the single character that
// Code39Table gives for it; the Full ASCII table writes only those characters.
void PrintCode39() {
    EntryList list("code39");
    for (std::size_t c = 0; c < Code39Table.size(); ++c) {
        const Code39Entry& e = Code39Table[c];
        if (e[0] == '\0') continue;
        std::array<char, 48> element{};
        std::snprintf(element.data(), element.size(), "\"role\": \"char\", \"char\": %zu", c);
        list.Add(Byte(e[0]), element.data());
    }
    Result r{};
    EncodeCode39("", 0, Code39Table, r);
    list.Add(Byte(r[0]), "\"role\": \"start_stop\"");
}

void PrintI2of5() {
    EntryList list("i2of5");
    for (unsigned v = 0; v < I2of5Map.size(); ++v) {
        std::array<char, 48> element{};
        std::snprintf(element.data(), element.size(), "\"role\": \"pair\", \"value\": %u", v);
        list.Add(I2of5Map[v], element.data());
    }
    Result r{};
    EncodeI2of5("00", r);  // start, one pair, stop
    list.Add(Byte(r[0]), "\"role\": \"start\"");
    list.Add(Byte(r[2]), "\"role\": \"stop\"");
}

void Print2of5() {
    EntryList list("2of5");
    Result r{};
    Encode2of5("0123456789", r);  // start, the ten digits, stop
    for (unsigned d = 0; d < 10; ++d) list.AddDigit(Byte(r[1 + d]), "digit", d);
    list.Add(Byte(r[0]), "\"role\": \"start\"");
    list.Add(Byte(r[11]), "\"role\": \"stop\"");
}

void PrintPostnet() {
    EntryList list("postnet");
    Result r{};
    for (unsigned d = 0; d < 10; ++d) {
        std::array<char, 6> zip = {static_cast<char>('0' + d), '0', '0', '0', '0', '\0'};
        EncodePostnet(zip.data(), r);  // frame, the five digits, check, frame
        list.AddDigit(Byte(r[1]), "digit", d);
    }
    list.Add(Byte(r[0]), "\"role\": \"frame\"");
}

// The Intelligent Mail font draws each of the four bar states at its own character.
void PrintIMb() {
    EntryList list("imb");
    list.Add(Byte(kIMbFull), "\"role\": \"bar\", \"bar\": \"full\"");
    list.Add(Byte(kIMbAscender), "\"role\": \"bar\", \"bar\": \"ascender\"");
    list.Add(Byte(kIMbDescender), "\"role\": \"bar\", \"bar\": \"descender\"");
    list.Add(Byte(kIMbTracker), "\"role\": \"bar\", \"bar\": \"tracker\"");
}

// The Planet font draws each digit at its own code, as the encoder writes it,
// and the frame bar at either end.
void PrintPlanet() {
    EntryList list("planet");
    for (unsigned d = 0; d < 10; ++d) list.AddDigit(Byte(static_cast<char>('0' + d)), "digit", d);
    list.Add(Byte(kPlanetFrameBar), "\"role\": \"frame\"");
}

// The Royal Mail font (RM4SCC, KIX and Mailmark) and the Australia Post font
// draw the four bar states that their encoders share.
void PrintFourState(const char* font) {
    EntryList list(font);
    list.Add(Byte(kBarFull), "\"role\": \"bar\", \"bar\": \"full\"");
    list.Add(Byte(kBarAscender), "\"role\": \"bar\", \"bar\": \"ascender\"");
    list.Add(Byte(kBarDescender), "\"role\": \"bar\", \"bar\": \"descender\"");
    list.Add(Byte(kBarTracker), "\"role\": \"bar\", \"bar\": \"tracker\"");
}

// The 2D block font draws each pattern of 2 x 3 modules at the character the
// block layout writes for it.
void PrintBlock2D() {
    EntryList list("block2d");
    for (unsigned p = 0; p < kBlockPatternCount; ++p) {
        std::array<char, 48> element{};
        std::snprintf(element.data(), element.size(), "\"role\": \"block\", \"pattern\": %u", p);
        list.Add(BlockChar(static_cast<std::uint8_t>(p)), element.data());
    }
}

// The MaxiCode font: each character's dark modules of its three, the odd
// rows' indent, and the ring slices with the row and first column of their
// cell and which of its modules lie outside the finder's area.
void PrintMaxiCode() {
    EntryList list("maxicode");
    const auto bits = [](std::uint8_t b) {
        std::array<char, kMaxiCodeCellModules + 1> s{};
        for (std::size_t i = 0; i < kMaxiCodeCellModules; ++i) s[i] = (b >> i & 1) != 0 ? '1' : '0';
        return s;
    };
    for (unsigned code = 0x21; code <= 0x7E; ++code) {
        const MaxiCodeGlyph g = MaxiCodeGlyphOf(static_cast<std::uint8_t>(code));
        std::array<char, 96> element{};
        switch (g.kind) {
        case MaxiCodeGlyphKind::None:
            continue;
        case MaxiCodeGlyphKind::Indent:
            std::snprintf(element.data(), element.size(), "\"role\": \"indent\"");
            break;
        case MaxiCodeGlyphKind::Modules:
            std::snprintf(element.data(), element.size(), "\"role\": \"modules\", \"dark\": \"%s\"",
                          bits(g.dark).data());
            break;
        case MaxiCodeGlyphKind::Ring:
            std::snprintf(element.data(), element.size(),
                          "\"role\": \"ring\", \"row\": %u, \"column\": %u, \"dark\": \"%s\", \"free\": \"%s\"",
                          unsigned{g.row}, unsigned{g.column}, bits(g.dark).data(), bits(g.free).data());
            break;
        }
        list.Add(static_cast<std::uint8_t>(code), element.data());
    }
}

// The two DataBar fonts draw the same characters, each 6 modules of the row,
// at their own bar heights (Truncated's are shorter).
void PrintDataBar(const char* font) {
    EntryList list(font);
    for (unsigned p = 0; p < kDataBarLinePatternCount; ++p) {
        std::array<char, 48> element{};
        std::snprintf(element.data(), element.size(), "\"role\": \"modules\", \"pattern\": %u", p);
        list.Add(DataBarLineChar(static_cast<std::uint8_t>(p)), element.data());
    }
}

// The linear fonts whose glyphs the library holds as modules: each
// character's dark and light modules, drawn as they stand.
void PrintBarGlyphs(const char* font, std::span<const BarGlyph> glyphs) {
    EntryList list(font);
    for (const BarGlyph& g : glyphs) {
        std::array<char, 80> element{};
        std::snprintf(element.data(), element.size(), "\"role\": \"modules\", \"modules\": \"%s\"", g.modules.data());
        list.Add(g.code, element.data());
    }
}

// Bytes as a JSON list of their codes.
void PrintCodes(std::string_view bytes) {
    std::printf("[");
    for (std::size_t i = 0; i < bytes.size(); ++i) std::printf("%s%u", i == 0 ? "" : ", ", Byte(bytes[i]));
    std::printf("]");
}

class SampleList {
public:
    explicit SampleList(const char* key = "samples") { std::printf("  \"%s\": [", key); }
    ~SampleList() { std::printf("\n  ]"); }
    SampleList(const SampleList&) = delete;
    SampleList& operator=(const SampleList&) = delete;

    // data as the other encoder is to be given it; addOn empty for none.
    void Add(const char* font, const char* symbology, std::string_view data, std::string_view addOn, const Result& r) {
        std::printf("%s\n    {\"font\": \"%s\", \"symbology\": \"%s\", \"data\": ", first_ ? "" : ",", font, symbology);
        PrintCodes(data);
        std::printf(", \"addon\": ");
        PrintCodes(addOn);
        std::printf(", \"string\": ");
        PrintCodes(std::string_view(r.data()));
        std::printf("}");
        first_ = false;
    }

private:
    bool first_ = true;
};

// "000102...9899": the hundred digit pairs in order.
constexpr std::array<char, 201> kAllPairs = [] {
    std::array<char, 201> d{};
    for (int v = 0; v < 100; ++v) {
        d[static_cast<std::size_t>(2 * v)] = static_cast<char>('0' + v / 10);
        d[static_cast<std::size_t>(2 * v + 1)] = static_cast<char>('0' + v % 10);
    }
    return d;
}();

void AddCode128Samples(SampleList& list) {
    Result r{};
    // Values 0 to 94 of code set B, and the hundred pairs of code set C, in
    // symbols short enough for the other encoder.
    std::array<char, 96> printable{};
    for (std::size_t i = 0; i < 95; ++i) printable[i] = static_cast<char>(0x20 + i);
    for (std::uint16_t from = 0; from < 95; from += 32) {
        const auto n = static_cast<std::uint16_t>(std::min(32, 95 - from));
        EncodeCode128B(r, n, printable.data() + from);
        list.Add("code128", "code128b", std::string_view(printable.data() + from, n), "", r);
    }
    for (std::size_t from = 0; from < 200; from += 50) {
        std::array<char, 51> digits{};
        std::memcpy(digits.data(), kAllPairs.data() + from, 50);
        EncodeCode128Auto(r, 50, digits.data());
        list.Add("code128", "code128", digits.data(), "", r);
    }
    // FNC1 after Start C: a GS1-128 symbol, its data as the other encoder reads it.
    EncodeUCC128(16, r, "0112345678901231");
    list.Add("code128", "gs1_128", "[01]12345678901231", "", r);
    // Switches to each code set, a shift, and DEL (value 95 of code set B).
    for (const char* text : {"\x01" "AB\x02" "1234", "a1234b", "ab\x01" "cd", "1234\x01" "A", "\x7F" "a"}) {
        EncodeCode128Auto(r, static_cast<std::uint8_t>(std::strlen(text)), text);
        list.Add("code128", "code128", text, "", r);
    }
}

// True when the UPC-E number (number system and six digits) is the one that
// zero suppression makes of the UPC-A number it stands for: the other encoder
// refuses the rest.
bool Canonical(const char* number) {
    std::array<char, kUPCADataSize> upcA{};
    ExpandUPCE(number + 1, upcA);
    std::array<char, 13> withCheck{};
    std::memcpy(withCheck.data(), upcA.data(), 11);
    withCheck[11] = static_cast<char>('0' + GS1CheckDigit(upcA.data()));
    std::array<char, kUPCENumberSize> upcE{};
    CompressUPCE(withCheck.data(), upcE);
    return std::memcmp(upcE.data(), number, 7) == 0;
}

// Leading digits 0 to 9 give every EAN-13 parity row, over left halves that
// hold every digit; UPC-E numbers are taken
// until every check digit, and so every UPC-E parity row, has appeared.
void AddUpcEanSamples(SampleList& list) {
    Result r{};
    for (const char* number : {"590123412345", "589567812345"}) {
        for (char lead = '0'; lead <= '9'; ++lead) {
            std::array<char, 13> digits{};
            std::memcpy(digits.data(), number, 12);
            digits[0] = lead;
            MakeEAN13(digits.data(), r);
            list.Add("upcean", "ean13", digits.data(), "", r);
        }
    }
    // UPC-A numbers with add-ons, kept while they bring a character not yet
    // drawn: every number-system and check character, every add-on character.
    std::array<bool, 256> drawn{};
    for (unsigned i = 0; i < 400; ++i) {
        std::array<char, 12> number{};
        std::snprintf(number.data(), number.size(), "%011llu", (i * 7919ULL * 104729ULL + 3) % 100000000000ULL);
        std::array<char, 6> addOn{};
        if (i % 2 == 0) {
            std::snprintf(addOn.data(), addOn.size(), "%02u", (i * 37) % 100);
        } else {
            std::snprintf(addOn.data(), addOn.size(), "%05u", (i * 7919) % 100000);
        }
        MakeUPCA(number.data(), addOn.data(), r);
        bool fresh = false;
        for (std::size_t k = 0; r[k] != '\0'; ++k) {
            fresh = fresh || !drawn[Byte(r[k])];
            drawn[Byte(r[k])] = true;
        }
        if (fresh) list.Add("upcean", "upca", number.data(), addOn.data(), r);
    }
    MakeEAN8("9638507", r);
    list.Add("upcean", "ean8", "9638507", "", r);
    std::array<bool, 10> seen{};
    for (unsigned n = 123450, found = 0; found < 10; n += 7) {
        std::array<char, 8> number{};
        std::snprintf(number.data(), number.size(), "0%06u", n % 1000000);
        if (!Canonical(number.data())) continue;
        MakeUPCE(number.data(), r);
        const auto check = static_cast<std::size_t>(
            std::find(kReadableDigits.begin(), kReadableDigits.end(), Byte(r[10])) - kReadableDigits.begin());
        if (check >= 10 || seen[check]) continue;
        seen[check] = true;
        ++found;
        list.Add("upcean", "upce", number.data(), "", r);
    }
}

void AddLinearSamples(SampleList& list) {
    Result r{};
    constexpr std::string_view kCode39 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
    EncodeCode39(kCode39.data(), static_cast<std::uint16_t>(kCode39.size()), Code39Table, r);
    list.Add("code39", "code39", kCode39, "", r);
    // The hundred pairs in four symbols: at most 63 digits go into one.
    for (std::size_t from = 0; from < 200; from += 62) {
        std::array<char, 63> digits{};
        const std::size_t n = std::min<std::size_t>(62, 200 - from);
        std::memcpy(digits.data(), kAllPairs.data() + from, n);
        EncodeI2of5(digits.data(), r);
        list.Add("i2of5", "i2of5", digits.data(), "", r);
    }
    Encode2of5("0123456789", r);
    list.Add("2of5", "2of5", "0123456789", "", r);
    EncodePostnet("12345678901", r);
    list.Add("postnet", "postnet", "12345678901", "", r);
    // All four bar states; the other encoder takes the two codes joined by a dash.
    EncodeIMb("01234567094987654321", "01234567891", r);
    list.Add("imb", "imb", "01234567094987654321-01234567891", "", r);
}

// Every digit of Planet in both lengths; every character of the Royal Mail
// table in RM4SCC and KIX; both Mailmark barcodes; each Australia Post form,
// the customer barcodes with both tables. The other encoder is given the
// same text (Australia Post: it picks the table by the text's length, so the
// texts are those whose table both encoders pick).
void AddFourStateSamples(SampleList& list) {
    Result r{};
    for (const char* text : {"01234567890", "9876543210123"}) {
        EncodePlanet(text, r);
        list.Add("planet", "planet", text, "", r);
    }
    for (const char* text : {"0123456789ABCDEFGH", "IJKLMNOPQRSTUVWXYZ", "SN34RD1A"}) {
        EncodeRM4SCC(text, r);
        list.Add("rm4scc", "rm4scc", text, "", r);
        EncodeKIX(text, r);
        list.Add("rm4scc", "kix", text, "", r);
    }
    for (const char* text : {"21B2254800659JW5O9QA6Y", "11210012341234567AB19XY1A"}) {
        EncodeMailmark(text, r);
        list.Add("rm4scc", "mailmark", text, "", r);
    }
    struct AusPostSample {
        const char* symbology;
        const char* text;
        AusPostForm form;
    };
    constexpr std::array<AusPostSample, 8> kAusPost = {{
        {"auspost", "56439111", AusPostForm::Customer},
        {"auspost", "56439111ABA 9", AusPostForm::Customer},
        {"auspost", "3975003212345678", AusPostForm::Customer},
        {"auspost", "39987520ab#12 Z9 Q", AusPostForm::Customer},
        {"auspost", "32211324123456789012345", AusPostForm::Customer},
        {"auspost_reply", "12345678", AusPostForm::ReplyPaid},
        {"auspost_routing", "34567890", AusPostForm::Routing},
        {"auspost_redirect", "98765432", AusPostForm::Redirection},
    }};
    for (const AusPostSample& s : kAusPost) {
        AusPostOptions options;
        options.form = s.form;
        EncodeAusPost(s.text, options, r);
        list.Add("auspost", s.symbology, s.text, "", r);
    }
}

// The GTIN forms of DataBar that stand in one row, as the DataBar fonts draw
// them; the other encoder takes the GTIN without its check digit. Truncated
// has Omnidirectional's row, and Limited GTINs start with 0 or 1. They stand
// in a list of their own: their elements run to 9 modules, wider than the
// preview's drawing of the other samples takes.
void AddDataBarSamples(SampleList& list) {
    struct DataBarSample {
        const char* font;
        const char* symbology;
        const char* gtin;
        DataBarForm form;
    };
    constexpr std::array<DataBarSample, 8> kDataBar = {{
        {"databar", "databar_omni", "0950110153000", DataBarForm::Omni},
        {"databar", "databar_omni", "0000000000000", DataBarForm::Omni},
        {"databar", "databar_omni", "9999999999999", DataBarForm::Omni},
        {"databar_truncated", "databar_truncated", "2001234567890", DataBarForm::Truncated},
        {"databar_truncated", "databar_truncated", "0000000000017", DataBarForm::Truncated},
        {"databar", "databar_limited", "1501234567890", DataBarForm::Limited},
        {"databar", "databar_limited", "0000000000000", DataBarForm::Limited},
        {"databar", "databar_limited", "1999999999999", DataBarForm::Limited},
    }};
    ModuleMatrix symbol;
    Result r{};
    for (const DataBarSample& s : kDataBar) {
        std::array<std::uint8_t, 13> digits{};
        r[0] = '\0';
        if (DataBarGtinDigits(s.gtin, digits) && EncodeDataBarGtin(digits, s.form, symbol)) WriteDataBarLine(symbol, r);
        list.Add(s.font, s.symbology, s.gtin, "", r);
    }
}

// Codabar, Code 93, MSI, Code 11, ITF-14 and Pharmacode, each symbology
// named with the options the other encoder is given, and between them every
// glyph. They stand in a list of their own: their wide elements are 2.5
// narrow ones, 5 modules, and ITF-14's glyphs carry bearer bars.
void AddTwoWidthSamples(SampleList& list) {
    Result r{};
    for (const char* data : {"A0123456789B", "C-$:/.+D", "D40156D"}) {
        EncodeCodabar(data, CodabarOptions{}, r);
        list.Add("codabar", "codabar", data, "", r);
    }
    CodabarOptions check;
    check.check = true;
    EncodeCodabar("A40156B", check, r);
    list.Add("codabar", "codabar_check", "A40156B", "", r);
    for (const char* text : {"TEST93", "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%"}) {
        EncodeCode93(text, r);
        list.Add("code93", "code93", text, "", r);
    }
    // The four shifts: ($) before a control character, (%) before ESC and
    // "{", (/) before "!", (+) before lower case.
    EncodeCode93Ascii("Code\x01\x1B{!93", r);
    list.Add("code93", "code93", "Code\x01\x1B{!93", "", r);
    struct MSISample {
        const char* symbology;
        const char* digits;
        MSICheck check;
    };
    for (const MSISample& s : {MSISample{"msi_mod10", "0123456789", MSICheck::Mod10},
                               MSISample{"msi_mod11", "6", MSICheck::Mod11},
                               MSISample{"msi_mod1110", "31415926", MSICheck::Mod1110},
                               MSISample{"msi", "9876543210", MSICheck::None}}) {
        MSIOptions options;
        options.check = s.check;
        EncodeMSI(s.digits, options, r);
        list.Add("msi", s.symbology, s.digits, "", r);
    }
    for (const char* text : {"0123456789-", "123-45"}) {
        EncodeCode11(text, Code11Options{}, r);
        list.Add("code11", std::strlen(text) > kCode11OneCheckUpTo ? "code11_ck" : "code11_c", text, "", r);
    }
    // GTINs taken while they bring a half not yet drawn, until every glyph is.
    std::array<bool, 256> drawn{};
    std::size_t left = ITF14Glyphs.size();
    for (unsigned i = 0; left > 0 && i < 2000; ++i) {
        std::array<char, 14> gtin{};
        std::snprintf(gtin.data(), gtin.size(), "%013llu", (i * 7919ULL * 104729ULL + 17 * i) % 10000000000000ULL);
        EncodeITF14(gtin.data(), r);
        bool fresh = false;
        for (std::size_t k = 0; r[k] != '\0'; ++k) {
            if (!drawn[Byte(r[k])]) {
                fresh = true;
                --left;
            }
            drawn[Byte(r[k])] = true;
        }
        if (fresh) list.Add("itf14", "itf14", gtin.data(), "", r);
    }
    for (const char* number : {"3", "6", "91", "131070"}) {
        EncodePharmacode(number, r);
        list.Add("pharmacode", "pharmacode", number, "", r);
    }
}

// MaxiCode in modes 4 and 5 on capitals, digits and blanks, which code set
// A alone holds (no run of nine digits): one way to encode them, the same
// modules from either encoder.
void AddMaxiCodeSamples(SampleList& list) {
    struct Sample {
        const char* symbology;
        const char* data;
        MaxiCodeMode mode;
    };
    for (const Sample& s : {Sample{"maxicode_mode4", "BRIVEL MAXICODE 1234", MaxiCodeMode::Mode4},
                            Sample{"maxicode_mode4", "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123 4567",
                                   MaxiCodeMode::Mode4},
                            Sample{"maxicode_mode5", "ENHANCED 99", MaxiCodeMode::Mode5}}) {
        Result r{};
        ModuleMatrix m;
        const std::string_view data(s.data);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data());
        if (EncodeMaxiCode(std::span<const std::uint8_t>(bytes, data.size()), MaxiCodeOptions{s.mode}, m)) {
            WriteMaxiCodePart(m, 1, r);
        }
        list.Add("maxicode", s.symbology, data, "", r);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool samples = argc > 1 && std::strcmp(argv[1], "--samples") == 0;
    std::printf("{\n");
    PrintCode128();
    std::printf(",\n");
    PrintUpcEan();
    std::printf(",\n");
    PrintCode39();
    std::printf(",\n");
    PrintI2of5();
    std::printf(",\n");
    Print2of5();
    std::printf(",\n");
    PrintPostnet();
    std::printf(",\n");
    PrintIMb();
    std::printf(",\n");
    PrintPlanet();
    std::printf(",\n");
    PrintFourState("rm4scc");
    std::printf(",\n");
    PrintFourState("auspost");
    std::printf(",\n");
    PrintBlock2D();
    std::printf(",\n");
    PrintDataBar("databar");
    std::printf(",\n");
    PrintDataBar("databar_truncated");
    std::printf(",\n");
    PrintBarGlyphs("codabar", CodabarGlyphs);
    std::printf(",\n");
    PrintBarGlyphs("code93", Code93Glyphs);
    std::printf(",\n");
    PrintBarGlyphs("msi", MSIGlyphs);
    std::printf(",\n");
    PrintBarGlyphs("code11", Code11Glyphs);
    std::printf(",\n");
    PrintBarGlyphs("itf14", ITF14Glyphs);
    std::printf(",\n");
    PrintBarGlyphs("pharmacode", PharmacodeGlyphs);
    std::printf(",\n");
    PrintMaxiCode();
    if (samples) {
        std::printf(",\n");
        {
            SampleList list;
            AddCode128Samples(list);
            AddUpcEanSamples(list);
            AddLinearSamples(list);
            AddFourStateSamples(list);
        }
        std::printf(",\n");
        {
            SampleList list("databar_samples");
            AddDataBarSamples(list);
        }
        std::printf(",\n");
        {
            SampleList list("two_width_samples");
            AddTwoWidthSamples(list);
        }
        std::printf(",\n");
        SampleList list("maxicode_samples");
        AddMaxiCodeSamples(list);
    }
    std::printf("\n}\n");
    return 0;
}
