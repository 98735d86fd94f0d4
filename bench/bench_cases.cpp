// Typical inputs come first for each function (the entries list sample among
// them); then, where Zint refuses our worst case, the longest Zint takes, and
// the worst case: 255 characters, or the longest text the function accepts.
#include "bench_cases.h"

#include <zint.h>

#include "u25brivel/exports.h"
#include "u25brivelx/exports.h"
#include "gs1/gs1_digits.h"

namespace {
// n characters of pattern, repeated.
std::string Repeat(const std::string& pattern, std::size_t n) {
    std::string s;
    while (s.size() < n) s += pattern;
    s.resize(n);
    return s;
}

// text, then blanks up to n characters: the digit filters read all of them.
std::string PadTo(const std::string& text, std::size_t n) { return text + std::string(n - text.size(), ' '); }

// "[00]", the 17 digits and their check digit.
std::string ZintSSCC(const std::string& digits17) {
    return "[00]" + digits17 + static_cast<char>('0' + GS1CheckDigit(digits17.c_str()));
}

constexpr int kGS1 = GS1_MODE | GS1NOCHECK_MODE;  // Zint checks no AI rules: the same digits as ours
// A case whose function answers well-formed input with the empty string.
BenchCase AnswersEmpty(BenchCase c) {
    c.emptyIsAnswer = true;
    return c;
}

}  // namespace

std::vector<BenchCase> BenchCases() {
    const std::string upper57 = Repeat("PART-0042/A7 ", 57);
    const std::string upper255 = Repeat("PART-0042/A7 ", 255);
    const std::string mixed57 = Repeat("Order 4711-b, ", 57);
    const std::string mixed255 = Repeat("Order 4711-b, ", 255);
    const std::string digits63 = Repeat("1234567890", 63);
    const std::string auto255 = Repeat("Ab12345\\t", 255);
    const std::string auto57 = Repeat("Ab12345\\t", 57);
    const std::string zintAuto57 = Repeat("Ab12345\t", 51);  // the same 51 characters, escapes read
    const std::string sscc = "01234567891234567";
    const std::string url = "https://www.example.com/p/4711";
    const std::string kDataBarFourAis = "(01)09501101530003(3103)001234(15)261231(10)AB-123";
    const std::string kDataBarCoupon = "(8110)106141416543213500110000310123196000";
    const std::string text80 = Repeat("Invoice 2026-4711, Brivel Software; ", 80);
    std::string bytes250;  // every byte but NUL, in a fixed order
    for (int i = 0; i < 250; ++i) bytes250 += static_cast<char>(1 + (i * 97) % 255);
    const auto dm = [](const char* what, const std::string& data, const char* options, int zintMode,
                       const std::string& zintData, const std::string& dmtxData) {
        BenchCase c{"BarcodeDataMatrix", what, fncDataMatrix, {data, options, "1"}, BARCODE_DATAMATRIX, zintMode, zintData};
        c.dmtxData = dmtxData;
        return c;
    };
    const auto pdf = [](const char* what, const std::string& data, int columns, int level) {
        const std::string options = "C" + std::to_string(columns) + " E" + std::to_string(level);
        BenchCase c{"BarcodePDF417", what, fncPDF417, {data, options, "1"}, BARCODE_PDF417, DATA_MODE, data};
        c.zintOption2 = columns;
        c.zintLevel = level;
        return c;
    };

    std::string bytes1000;
    for (int i = 0; i < 1000; ++i) bytes1000 += static_cast<char>(1 + (i * 97) % 255);
    // Aztec Code at one size for both, the size Zint picks at its default level: Zint's option_2 counts
    // the compact sizes 1-4 and the full-range ones from 5.
    const auto aztec = [](const char* what, const std::string& data, bool compact, int layers, bool gs1,
                          const std::string& zintData) {
        const std::string options = (compact ? "C" : "F") + std::to_string(layers) + (gs1 ? " GS1" : "");
        BenchCase c{"BarcodeAztec", what, fncAztec, {data, options, "1"}, BARCODE_AZTEC,
                    gs1 ? GS1_MODE | GS1PARENS_MODE : DATA_MODE, zintData};
        c.zintOption2 = compact ? layers : layers + 4;
        return c;
    };
    // MaxiCode: a structured carrier message is ours whole; Zint takes its primary message apart, the
    // header's year in option_2 and the fields after the third GS as the data.
    const auto carrier = [](const char* what, const std::string& postal, const std::string& country,
                            const std::string& service, int year, const std::string& rest, int mode) {
        const std::string yy = {static_cast<char>('0' + year / 10), static_cast<char>('0' + year % 10)};
        const std::string data = "[)>\x1E" "01\x1D" + yy + postal + "\x1D" + country + "\x1D" + service + "\x1D" + rest;
        BenchCase c{"BarcodeMaxiCode", what, fncMaxiCode, {data, "", "1"}, BARCODE_MAXICODE, DATA_MODE, rest};
        c.zintOption1 = mode;
        c.zintOption2 = year + 1;
        c.zintPrimary = postal + country + service;
        return c;
    };
    const auto maxi = [](const char* what, const std::string& data) {
        BenchCase c{"BarcodeMaxiCode", what, fncMaxiCode, {data, "", "1"}, BARCODE_MAXICODE, DATA_MODE, data};
        c.zintOption1 = 4;
        return c;
    };
    const std::string ticket = "TKT 4711-0815 LONDON KX>EDINBURGH 25DEC26 09:30 COACH C SEAT 42A ADULT";
    const std::string kGS1FourAis = "(01)09501101530003(17)261231(10)AB12(21)S4711";
    const std::string upsRest = "1Z00004951\x1DUPSN\x1D" "06X610\x1D" "159\x1D" "1234567\x1D" "1/1\x1D\x1DY\x1D"
                                "634 ALPHA DR\x1DPITTSBURGH\x1DPA\x1E\x04";

    return {
        // Code 39 and Code 39 Full ASCII.
        {"BarcodeC39", "ABC1234", fncC39, {"ABC1234"}, BARCODE_CODE39, DATA_MODE, "ABC1234"},
        {"BarcodeC39", "CODE 39-$/+%.", fncC39, {"CODE 39-$/+%."}, BARCODE_CODE39, DATA_MODE, "CODE 39-$/+%."},
        {"BarcodeC39", "85 chars", fncC39, {Repeat("ABC-123 ", 85)}, BARCODE_CODE39, DATA_MODE, Repeat("ABC-123 ", 85)},
        {"BarcodeC39", "255 chars", fncC39, {Repeat("ABC-123 ", 255)}, BARCODE_CODE39, DATA_MODE, Repeat("ABC-123 ", 255)},
        {"BarcodeC39ASCII", "ABC1234", fncC39ASCII, {"ABC1234"}, BARCODE_EXCODE39, DATA_MODE, "ABC1234"},
        {"BarcodeC39ASCII", "Hello, World!", fncC39ASCII, {"Hello, World!"}, BARCODE_EXCODE39, DATA_MODE, "Hello, World!"},
        {"BarcodeC39ASCII", "60 chars aB1", fncC39ASCII, {Repeat("aB1", 60)}, BARCODE_EXCODE39, DATA_MODE, Repeat("aB1", 60)},
        {"BarcodeC39ASCII", "255 chars aB1", fncC39ASCII, {Repeat("aB1", 255)}, BARCODE_EXCODE39, DATA_MODE, Repeat("aB1", 255)},

        // 2 of 5, Interleaved 2 of 5, Postnet.
        {"Barcode2of5", "12345678", fnc2of5, {"12345678"}, BARCODE_C25IND, DATA_MODE, "12345678"},
        {"Barcode2of5", "45 digits", fnc2of5, {Repeat("1234567890", 45)}, BARCODE_C25IND, DATA_MODE, Repeat("1234567890", 45)},
        {"Barcode2of5", "255 digits", fnc2of5, {Repeat("1234567890", 255)}, BARCODE_C25IND, DATA_MODE, Repeat("1234567890", 255)},
        {"BarcodeI2of5", "124578235689", fncI2of5, {"124578235689"}, BARCODE_C25INTER, DATA_MODE, "124578235689"},
        {"BarcodeI2of5", "63 digits", fncI2of5, {digits63}, BARCODE_C25INTER, DATA_MODE, digits63},
        {"BarcodeI2of5", "192 blanks, 63 digits", fncI2of5, {std::string(192, ' ') + digits63}, BARCODE_C25INTER, DATA_MODE, digits63, true},
        {"BarcodePostnet", "12345", fncPostnet, {"12345"}, BARCODE_POSTNET, DATA_MODE, "12345"},
        {"BarcodePostnet", "12345-6789", fncPostnet, {"12345-6789"}, BARCODE_POSTNET, DATA_MODE, "123456789"},
        {"BarcodePostnet", "11 digits in 255 chars", fncPostnet, {PadTo("12345-6789-01", 255)}, BARCODE_POSTNET, DATA_MODE, "12345678901", true},

        // Code 128 in a fixed code set.
        {"BarcodeC128A", "TEST", fncC128A, {"TEST"}, BARCODE_CODE128, DATA_MODE, "TEST"},
        {"BarcodeC128A", "PART-0042/A7", fncC128A, {"PART-0042/A7"}, BARCODE_CODE128, DATA_MODE, "PART-0042/A7"},
        {"BarcodeC128A", "57 chars", fncC128A, {upper57}, BARCODE_CODE128, DATA_MODE, upper57},
        {"BarcodeC128A", "255 chars", fncC128A, {upper255}, BARCODE_CODE128, DATA_MODE, upper255},
        {"BarcodeC128B", "Test123", fncC128B, {"Test123"}, BARCODE_CODE128B, DATA_MODE, "Test123"},
        {"BarcodeC128B", "Order 4711-b", fncC128B, {"Order 4711-b"}, BARCODE_CODE128B, DATA_MODE, "Order 4711-b"},
        {"BarcodeC128B", "57 chars", fncC128B, {mixed57}, BARCODE_CODE128B, DATA_MODE, mixed57},
        {"BarcodeC128B", "255 chars", fncC128B, {mixed255}, BARCODE_CODE128B, DATA_MODE, mixed255},
        {"BarcodeC128C", "098102", fncC128C, {"098102"}, BARCODE_CODE128, DATA_MODE, "098102"},
        {"BarcodeC128C", "14 digits", fncC128C, {"12345678901234"}, BARCODE_CODE128, DATA_MODE, "12345678901234"},
        {"BarcodeC128C", "116 digits", fncC128C, {Repeat("1234567890", 116)}, BARCODE_CODE128, DATA_MODE, Repeat("1234567890", 116)},
        {"BarcodeC128C", "254 digits", fncC128C, {Repeat("1234567890", 254)}, BARCODE_CODE128, DATA_MODE, Repeat("1234567890", 254)},

        // Code 128 with automatic code sets.
        {"BarcodeC128Auto", "Test123", fncC128Auto, {"Test123"}, BARCODE_CODE128, DATA_MODE, "Test123"},
        {"BarcodeC128Auto", "ABC1234567DEF", fncC128Auto, {"ABC1234567DEF"}, BARCODE_CODE128, DATA_MODE, "ABC1234567DEF"},
        {"BarcodeC128Auto", "\\r\\nabc", fncC128Auto, {"\\r\\nabc"}, BARCODE_CODE128, DATA_MODE, "\r\nabc"},
        {"BarcodeC128Auto", "\\c1012345678912345670", fncC128Auto, {"\\c1012345678912345670"}, BARCODE_GS1_128, kGS1, "[01]2345678912345670"},
        {"BarcodeC128Auto", "57 chars Ab12345\\t", fncC128Auto, {auto57}, BARCODE_CODE128, DATA_MODE, zintAuto57},
        {"BarcodeC128Auto", "255 chars Ab12345\\t", fncC128Auto, {auto255}, BARCODE_CODE128, DATA_MODE, Repeat("Ab12345\t", 227)},
        {"BarcodeC128Auto", "255 chars mixed", fncC128Auto, {mixed255}, BARCODE_CODE128, DATA_MODE, mixed255},

        // GS1-128, SSCC, Ship-To postal code.
        {"BarcodeUCC128", "012345678912345670", fncUCC128, {"012345678912345670"}, BARCODE_GS1_128, kGS1, "[01]2345678912345670"},
        {"BarcodeUCC128", "48 digits", fncUCC128, {Repeat("0123456789", 48)}, BARCODE_GS1_128, kGS1, "[01]" + Repeat("23456789", 46)},
        {"BarcodeUCC128", "254 digits", fncUCC128, {Repeat("0123456789", 254)}, BARCODE_GS1_128, kGS1, "[01]" + Repeat("23456789", 252)},
        {"BarcodeUCC128SSCC", "01234567891234567", fncUCC128SSCC, {sscc}, BARCODE_GS1_128, GS1_MODE, ZintSSCC(sscc)},
        {"BarcodeUCC128SSCC", "238 dashes, 17 digits", fncUCC128SSCC, {std::string(238, '-') + sscc}, BARCODE_GS1_128, GS1_MODE, ZintSSCC(sscc), true},
        {"BarcodeUCC128SSCCPost", "12345", fncUCC128SSCCPost, {"12345"}, BARCODE_GS1_128, GS1_MODE, "[420]12345"},
        {"BarcodeUCC128SSCCPost", "12345-6789", fncUCC128SSCCPost, {"12345-6789"}, BARCODE_GS1_128, GS1_MODE, "[420]123456789"},
        {"BarcodeUCC128SSCCPost", "11 digits in 28 chars", fncUCC128SSCCPost, {PadTo("12345-6789-01", 28)}, BARCODE_GS1_128, GS1_MODE, "[420]12345678901", true},

        // UPC/EAN.
        {"BarcodeEAN8", "1234567", fncEAN8, {"1234567"}, BARCODE_EANX, DATA_MODE, "1234567"},
        {"BarcodeEAN8", "12345670", fncEAN8, {"12345670"}, BARCODE_EANX, DATA_MODE, "1234567"},
        {"BarcodeEAN13", "123456789012", fncEAN13, {"123456789012"}, BARCODE_EANX, DATA_MODE, "123456789012"},
        // The second argument of BarcodeEAN13 is not read: an EAN-13 symbol carries no add-on.
        {"BarcodeEAN13", "5901234123457, 12345", fncEAN13, {"5901234123457", "12345"}, BARCODE_EANX, DATA_MODE, "590123412345"},
        {"BarcodeUPCA", "01234512345", fncUPCA, {"01234512345"}, BARCODE_UPCA, DATA_MODE, "01234512345"},
        {"BarcodeUPCA", "01234512345, add-on 12", fncUPCA, {"01234512345", "12"}, BARCODE_UPCA, DATA_MODE, "01234512345+12"},
        {"BarcodeUPCA", "32 chars, add-on 12345", fncUPCA, {PadTo("0-12345-12345-5", 32), "12345"}, BARCODE_UPCA, DATA_MODE, "01234512345+12345", true},
        {"BarcodeSplitUPCA", "0, 12345, 67890", fncUPCA_Split, {"0", "12345", "67890"}, BARCODE_UPCA, DATA_MODE, "06789012345"},
        {"BarcodeUPCE", "0490450", fncUPCE, {"0490450"}, BARCODE_UPCE, DATA_MODE, "0490450"},
        {"BarcodeUPCE", "04210000526", fncUPCE, {"04210000526"}, BARCODE_UPCE, DATA_MODE, "0425261"},
        {"BarcodeUPCE", "12 digits in 255 chars", fncUPCE, {PadTo("0-42100-00526-4", 255)}, BARCODE_UPCE, DATA_MODE, "0425261", true},
        {"BarcodeBookland", "0306406152", fncISBN, {"0306406152", ""}, BARCODE_ISBNX, DATA_MODE, "0306406152"},
        // Bookland and ISSN count the characters of their arguments, not the digits.
        {"BarcodeBookland", "0306406152, add-on 51299", fncISBN, {"0306406152", "51299"}, BARCODE_ISBNX, DATA_MODE, "0306406152+51299"},
        {"BarcodeISSN", "03178471, add-on 00", fncISSN, {"03178471", "00"}, BARCODE_EANX, DATA_MODE, "977031784700+00"},
        {"BarcodeISSN", "0317847112, add-on 12", fncISSN, {"0317847112", "12"}, BARCODE_EANX, DATA_MODE, "977031784712+12"},

        // The companion's Intelligent Mail barcode, each routing length.
        {"BarcodeIMb", "20 digits", fncIMb, {"01234567094987654321", ""}, BARCODE_USPS_IMAIL, DATA_MODE, "01234567094987654321"},
        {"BarcodeIMb", "20 digits, ZIP", fncIMb, {"01234567094987654321", "01234"}, BARCODE_USPS_IMAIL, DATA_MODE, "01234567094987654321-01234"},
        {"BarcodeIMb", "20 digits, ZIP+4", fncIMb, {"01234567094987654321", "012345678"}, BARCODE_USPS_IMAIL, DATA_MODE, "01234567094987654321-012345678"},
        {"BarcodeIMb", "20 digits, 11-digit routing", fncIMb, {"01234567094987654321", "01234567891"}, BARCODE_USPS_IMAIL, DATA_MODE, "01234567094987654321-01234567891"},

        // The companion's other postal symbols, each form and length.
        {"BarcodePlanet", "11 digits", fncPlanet, {"40123432343"}, BARCODE_PLANET, DATA_MODE, "40123432343"},
        {"BarcodePlanet", "13 digits", fncPlanet, {"4012343234343"}, BARCODE_PLANET, DATA_MODE, "4012343234343"},
        {"BarcodeRM4SCC", "postcode and DPS", fncRM4SCC, {"SN34RD1A"}, BARCODE_RM4SCC, DATA_MODE, "SN34RD1A"},
        {"BarcodeRM4SCC", "50 characters", fncRM4SCC, {Repeat("BX11LT1A9Z", 50)}, BARCODE_RM4SCC, DATA_MODE, Repeat("BX11LT1A9Z", 50)},
        {"BarcodeKIX", "postcode and house number", fncKIX, {"2500GG30250"}, BARCODE_KIX, DATA_MODE, "2500GG30250"},
        {"BarcodeKIX", "18 characters", fncKIX, {"1231FZ13XHS9876543"}, BARCODE_KIX, DATA_MODE, "1231FZ13XHS9876543"},
        {"BarcodeMailmark", "barcode C", fncMailmark, {"1108036083778EC1A1BB1A"}, BARCODE_MAILMARK, DATA_MODE, "1108036083778EC1A1BB1A"},
        {"BarcodeMailmark", "barcode L", fncMailmark, {"11210012341234567AB19XY1A "}, BARCODE_MAILMARK, DATA_MODE, "11210012341234567AB19XY1A "},
        {"BarcodeAusPost", "standard customer", fncAusPost, {"56439111", ""}, BARCODE_AUSPOST, DATA_MODE, "56439111"},
        {"BarcodeAusPost", "customer 2, C table", fncAusPost, {"39987520ABA 9", "C"}, BARCODE_AUSPOST, DATA_MODE, "39987520ABA 9"},
        {"BarcodeAusPost", "customer 3, N table", fncAusPost, {"32211324123456789012345", "N"}, BARCODE_AUSPOST, DATA_MODE, "32211324123456789012345"},
        {"BarcodeAusPost", "reply paid", fncAusPost, {"12345678", "REPLY"}, BARCODE_AUSREPLY, DATA_MODE, "12345678"},

        // GS1 DataBar: a GTIN in the Omnidirectional, Limited and both stacked forms (Truncated is
        // Omnidirectional's row), an Expanded string of four AIs, and a North American coupon code in
        // Expanded Stacked (four segments a row, Zint's two columns).
        {"BarcodeDataBar", "Omnidirectional GTIN", fncDataBar, {"0950110153000", "", "1"}, BARCODE_DBAR_OMN, DATA_MODE, "0950110153000"},
        {"BarcodeDataBar", "Limited GTIN", fncDataBar, {"1501234567890", "LIMITED", "1"}, BARCODE_DBAR_LTD, DATA_MODE, "1501234567890"},
        {"BarcodeDataBar", "Stacked GTIN", fncDataBar, {"0950110153000", "STACKED", "1"}, BARCODE_DBAR_STK, DATA_MODE, "0950110153000"},
        {"BarcodeDataBar", "Stacked Omnidirectional GTIN", fncDataBar, {"0950110153000", "STACKEDOMNI", "1"}, BARCODE_DBAR_OMNSTK,
         DATA_MODE, "0950110153000"},
        {"BarcodeDataBar", "Expanded, four AIs", fncDataBar, {kDataBarFourAis, "EXPANDED", "1"}, BARCODE_DBAR_EXP,
         GS1_MODE | GS1PARENS_MODE, kDataBarFourAis},
        {"BarcodeDataBar", "Expanded Stacked coupon", fncDataBar, {kDataBarCoupon, "EXPANDEDSTACKED", "1"},
         BARCODE_DBAR_EXPSTK, GS1_MODE | GS1PARENS_MODE, kDataBarCoupon, false, 0, -1, 2, -1, ""},

        // The companion's QR Code beside Zint and libqrencode at the same level,
        // each making the whole symbol; ours writes its first part.
        {"BarcodeQR", "short URL, M", fncQR, {url, "M", "1"}, BARCODE_QRCODE, DATA_MODE, url, false, 2, 1},
        {"BarcodeQR", "short URL, H", fncQR, {url, "H", "1"}, BARCODE_QRCODE, DATA_MODE, url, false, 4, 3},
        {"BarcodeQR", "80 chars, M", fncQR, {text80, "M", "1"}, BARCODE_QRCODE, DATA_MODE, text80, false, 2, 1},
        {"BarcodeQR", "80 chars, H", fncQR, {text80, "H", "1"}, BARCODE_QRCODE, DATA_MODE, text80, false, 4, 3},
        {"BarcodeQR", "250 bytes, M", fncQR, {bytes250, "M", "1"}, BARCODE_QRCODE, DATA_MODE, bytes250, false, 2, 1},
        {"BarcodeQR", "250 bytes, H", fncQR, {bytes250, "H", "1"}, BARCODE_QRCODE, DATA_MODE, bytes250, false, 4, 3},

        // Data Matrix beside Zint and libdmtx (its smallest-symbol scheme), each making the whole symbol.
        dm("short URL", url, "", DATA_MODE, url, url),
        dm("GS1 string of four AIs", "(01)09501101530003(17)261231(10)AB12(21)S4711", "GS1", GS1_MODE,
           "[01]09501101530003[17]261231[10]AB12[21]S4711", "\x1d" "01095011015300031726123110AB12\x1d" "21S4711"),
        dm("250 bytes", bytes250, "", DATA_MODE, bytes250, bytes250),

        // PDF417 beside Zint at the same columns and level.
        pdf("short text", "Shipment 4711, 12 parcels", 3, 2),
        pdf("80 chars", text80, 4, 3),
        pdf("250 bytes", bytes250, 8, 4),

        // Aztec Code beside Zint at the same size, each making the whole symbol; ours writes its first part.
        aztec("ticket text", ticket, true, 4, false, ticket),
        aztec("150 mixed chars", Repeat("Invoice 2026-4711, Brivel Software; ", 150), false, 6, false,
              Repeat("Invoice 2026-4711, Brivel Software; ", 150)),
        aztec("200 digits", Repeat("1234567890", 200), false, 6, false, Repeat("1234567890", 200)),
        aztec("GS1 string of four AIs", kGS1FourAis, true, 3, true, kGS1FourAis),
        aztec("250 bytes", bytes250, false, 13, false, bytes250),
        aztec("1000 bytes", bytes1000, false, 29, false, bytes1000),

        // MaxiCode beside Zint in the same mode: a UPS label's message with a numeric and an alphanumeric
        // postal code, plain text, and the most digits a symbol holds.
        carrier("UPS label, mode 2", "152382802", "840", "001", 96, upsRest, 2),
        carrier("UPS label, mode 3", "B1050", "056", "999", 96, upsRest, 3),
        maxi("mode 4 text", "Fragile: handle with care. Order 4711-b, 12 parcels, Brivel Software."),
        maxi("138 digits", Repeat("1234567890", 138)),

        // The GS1 text functions. Zint makes no Digital Link URI and has no check alone: its GS1-128
        // of the same element string, which checks the same AIs before it encodes them, stands beside them.
        AnswersEmpty({"GS1Check", "four AIs, valid", fncGS1Check, {kDataBarFourAis}, BARCODE_GS1_128,
                      GS1_MODE | GS1PARENS_MODE, kDataBarFourAis}),
        {"GS1DigitalLink", "four AIs", fncGS1DigitalLink, {kDataBarFourAis, ""}, BARCODE_GS1_128,
         GS1_MODE | GS1PARENS_MODE, kDataBarFourAis},

        // The companion's one-dimensional symbols, each beside Zint with the same check characters: Zint's
        // option_2 asks for Codabar's check (1), MSI's method (1 modulo 10, 4 modulo 11 and 10) and Code 11's
        // C alone (1; 0 is C and K). Zint's Code 93 is always Full ASCII; its Codabar is given the start and
        // stop characters ours adds.
        {"BarcodeCodabar", "A40156B, CHECK", fncCodabar, {"A40156B", "CHECK"}, BARCODE_CODABAR, DATA_MODE, "A40156B",
         false, 0, -1, 1},
        {"BarcodeCodabar", "58 digits", fncCodabar, {Repeat("0123456789", 58), ""}, BARCODE_CODABAR, DATA_MODE,
         "A" + Repeat("0123456789", 58) + "B"},
        {"BarcodeCode93", "TEST93", fncCode93, {"TEST93"}, BARCODE_CODE93, DATA_MODE, "TEST93"},
        {"BarcodeCode93", "107 chars", fncCode93, {Repeat("CODE-93 ", 107)}, BARCODE_CODE93, DATA_MODE,
         Repeat("CODE-93 ", 107)},
        {"BarcodeCode93ASCII", "Code 93", fncCode93ASCII, {"Code 93"}, BARCODE_CODE93, DATA_MODE, "Code 93"},
        {"BarcodeCode93ASCII", "53 lower case and a digit", fncCode93ASCII, {std::string(53, 'a') + "1"},
         BARCODE_CODE93, DATA_MODE, std::string(53, 'a') + "1"},
        {"BarcodeMSI", "1234567", fncMSI, {"1234567", ""}, BARCODE_MSI_PLESSEY, DATA_MODE, "1234567", false, 0, -1, 1},
        {"BarcodeMSI", "65 digits, MOD1110", fncMSI, {Repeat("1234567890", 65), "MOD1110"}, BARCODE_MSI_PLESSEY,
         DATA_MODE, Repeat("1234567890", 65), false, 0, -1, 4},
        {"BarcodeCode11", "123-45", fncCode11, {"123-45", ""}, BARCODE_CODE11, DATA_MODE, "123-45", false, 0, -1, 1},
        {"BarcodeCode11", "121 chars, CK", fncCode11, {Repeat("123-45", 121), "CK"}, BARCODE_CODE11, DATA_MODE,
         Repeat("123-45", 121)},
        {"BarcodeITF14", "1540014128876", fncITF14, {"1540014128876"}, BARCODE_ITF14, DATA_MODE, "1540014128876"},
        {"BarcodeITF14", "13 digits in blanks", fncITF14, {PadTo(" 1 540 014 128 876", 40)}, BARCODE_ITF14, DATA_MODE,
         "1540014128876", true},
        {"BarcodePharmacode", "91", fncPharmacode, {"91"}, BARCODE_PHARMA, DATA_MODE, "91"},
        {"BarcodePharmacode", "131070", fncPharmacode, {"131070"}, BARCODE_PHARMA, DATA_MODE, "131070"},
    };
}
