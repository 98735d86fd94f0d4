// The table of GS1 Application Identifiers: every AI of the GS1 General
// Specifications with the format of its data, in AI order. AIs are prefix
// free (the first two digits fix an AI's length), so the rows sort as text.
#include "gs1/gs1_ai_table.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {
consteval Gs1AiRow Row(std::string_view first, std::string_view last, std::uint8_t flags, std::string_view format) {
    Gs1AiRow row{};
    if (first.size() != last.size() || first.size() < 2 || first.size() > 4 ||
        first.substr(0, first.size() - 1) != last.substr(0, last.size() - 1) || first > last) {
        gs1_format_detail::MalformedGs1Format("a malformed run of AIs");
    }
    std::copy(first.begin(), first.end(), row.first);
    std::copy(last.begin(), last.end(), row.last);
    row.flags = flags;
    row.format = ParseGs1Format(format);
    return row;
}
consteval Gs1AiRow Row(std::string_view ai, std::string_view format) { return Row(ai, ai, 0, format); }

// clang-format off
constexpr Gs1AiRow kAiRows[] = {
    Row("00",   "N18,csum"),                           // SSCC
    Row("01",   "N14,csum"),                           // GTIN
    Row("02",   "N14,csum"),                           // CONTENT: GTIN of the trade items contained
    Row("03",   "N14,csum"),                           // MTO GTIN: made-to-order trade item
    Row("10",   "X..20"),                              // BATCH/LOT
    Row("11",   "N6,yymmd0"),                          // PROD DATE
    Row("12",   "N6,yymmd0"),                          // DUE DATE
    Row("13",   "N6,yymmd0"),                          // PACK DATE
    Row("15",   "N6,yymmd0"),                          // BEST BEFORE or BEST BY
    Row("16",   "N6,yymmd0"),                          // SELL BY
    Row("17",   "N6,yymmd0"),                          // USE BY OR EXPIRY
    Row("20",   "N2"),                                 // VARIANT
    Row("21",   "X..20"),                              // SERIAL
    Row("22",   "X..20"),                              // CPV: consumer product variant
    Row("235",  "X..28"),                              // TPX: third-party controlled, serialised extension of GTIN
    Row("240",  "X..30"),                              // ADDITIONAL ID
    Row("241",  "X..30"),                              // CUST. PART No.
    Row("242",  "N..6"),                               // MTO VARIANT
    Row("243",  "X..20"),                              // PCN: packaging component number
    Row("250",  "X..30"),                              // SECONDARY SERIAL
    Row("251",  "X..30"),                              // REF. TO SOURCE
    Row("253",  "N13,csum [X..17]"),                   // GDTI
    Row("254",  "X..20"),                              // GLN EXTENSION COMPONENT
    Row("255",  "N13,csum [N..12]"),                   // GCN
    Row("30",   "N..8"),                               // VAR. COUNT
    Row("3100", "3105", kGs1DecimalPoint, "N6"),       // NET WEIGHT (kg)
    Row("3110", "3115", kGs1DecimalPoint, "N6"),       // LENGTH (m)
    Row("3120", "3125", kGs1DecimalPoint, "N6"),       // WIDTH (m)
    Row("3130", "3135", kGs1DecimalPoint, "N6"),       // HEIGHT (m)
    Row("3140", "3145", kGs1DecimalPoint, "N6"),       // AREA (m2)
    Row("3150", "3155", kGs1DecimalPoint, "N6"),       // NET VOLUME (l)
    Row("3160", "3165", kGs1DecimalPoint, "N6"),       // NET VOLUME (m3)
    Row("3200", "3205", kGs1DecimalPoint, "N6"),       // NET WEIGHT (lb)
    Row("3210", "3215", kGs1DecimalPoint, "N6"),       // LENGTH (in)
    Row("3220", "3225", kGs1DecimalPoint, "N6"),       // LENGTH (ft)
    Row("3230", "3235", kGs1DecimalPoint, "N6"),       // LENGTH (yd)
    Row("3240", "3245", kGs1DecimalPoint, "N6"),       // WIDTH (in)
    Row("3250", "3255", kGs1DecimalPoint, "N6"),       // WIDTH (ft)
    Row("3260", "3265", kGs1DecimalPoint, "N6"),       // WIDTH (yd)
    Row("3270", "3275", kGs1DecimalPoint, "N6"),       // HEIGHT (in)
    Row("3280", "3285", kGs1DecimalPoint, "N6"),       // HEIGHT (ft)
    Row("3290", "3295", kGs1DecimalPoint, "N6"),       // HEIGHT (yd)
    Row("3300", "3305", kGs1DecimalPoint, "N6"),       // GROSS WEIGHT (kg)
    Row("3310", "3315", kGs1DecimalPoint, "N6"),       // LENGTH (m), log
    Row("3320", "3325", kGs1DecimalPoint, "N6"),       // WIDTH (m), log
    Row("3330", "3335", kGs1DecimalPoint, "N6"),       // HEIGHT (m), log
    Row("3340", "3345", kGs1DecimalPoint, "N6"),       // AREA (m2), log
    Row("3350", "3355", kGs1DecimalPoint, "N6"),       // VOLUME (l), log
    Row("3360", "3365", kGs1DecimalPoint, "N6"),       // VOLUME (m3), log
    Row("3370", "3375", kGs1DecimalPoint, "N6"),       // KG PER m2
    Row("3400", "3405", kGs1DecimalPoint, "N6"),       // GROSS WEIGHT (lb)
    Row("3410", "3415", kGs1DecimalPoint, "N6"),       // LENGTH (in), log
    Row("3420", "3425", kGs1DecimalPoint, "N6"),       // LENGTH (ft), log
    Row("3430", "3435", kGs1DecimalPoint, "N6"),       // LENGTH (yd), log
    Row("3440", "3445", kGs1DecimalPoint, "N6"),       // WIDTH (in), log
    Row("3450", "3455", kGs1DecimalPoint, "N6"),       // WIDTH (ft), log
    Row("3460", "3465", kGs1DecimalPoint, "N6"),       // WIDTH (yd), log
    Row("3470", "3475", kGs1DecimalPoint, "N6"),       // HEIGHT (in), log
    Row("3480", "3485", kGs1DecimalPoint, "N6"),       // HEIGHT (ft), log
    Row("3490", "3495", kGs1DecimalPoint, "N6"),       // HEIGHT (yd), log
    Row("3500", "3505", kGs1DecimalPoint, "N6"),       // AREA (in2)
    Row("3510", "3515", kGs1DecimalPoint, "N6"),       // AREA (ft2)
    Row("3520", "3525", kGs1DecimalPoint, "N6"),       // AREA (yd2)
    Row("3530", "3535", kGs1DecimalPoint, "N6"),       // AREA (in2), log
    Row("3540", "3545", kGs1DecimalPoint, "N6"),       // AREA (ft2), log
    Row("3550", "3555", kGs1DecimalPoint, "N6"),       // AREA (yd2), log
    Row("3560", "3565", kGs1DecimalPoint, "N6"),       // NET WEIGHT (troy oz)
    Row("3570", "3575", kGs1DecimalPoint, "N6"),       // NET VOLUME (oz)
    Row("3600", "3605", kGs1DecimalPoint, "N6"),       // NET VOLUME (qt)
    Row("3610", "3615", kGs1DecimalPoint, "N6"),       // NET VOLUME (gal.)
    Row("3620", "3625", kGs1DecimalPoint, "N6"),       // VOLUME (qt), log
    Row("3630", "3635", kGs1DecimalPoint, "N6"),       // VOLUME (gal.), log
    Row("3640", "3645", kGs1DecimalPoint, "N6"),       // VOLUME (in3)
    Row("3650", "3655", kGs1DecimalPoint, "N6"),       // VOLUME (ft3)
    Row("3660", "3665", kGs1DecimalPoint, "N6"),       // VOLUME (yd3)
    Row("3670", "3675", kGs1DecimalPoint, "N6"),       // VOLUME (in3), log
    Row("3680", "3685", kGs1DecimalPoint, "N6"),       // VOLUME (ft3), log
    Row("3690", "3695", kGs1DecimalPoint, "N6"),       // VOLUME (yd3), log
    Row("37",   "N..8"),                               // COUNT: of the trade items contained
    Row("3900", "3909", kGs1DecimalPoint, "N..15"),    // AMOUNT: payable or coupon value, local currency
    Row("3910", "3919", kGs1DecimalPoint, "N3 N..15"), // AMOUNT: ISO currency code, then the amount
    Row("3920", "3929", kGs1DecimalPoint, "N..15"),    // PRICE: payable, variable measure, one monetary area
    Row("3930", "3939", kGs1DecimalPoint, "N3 N..15"), // PRICE: ISO currency code, then the price
    Row("3940", "3943", kGs1DecimalPoint, "N4"),       // PRCNT OFF: a coupon's discount
    Row("3950", "3955", kGs1DecimalPoint, "N6"),       // PRICE/UoM: amount payable per unit of measure
    Row("400",  "X..30"),                              // ORDER NUMBER: the customer's purchase order
    Row("401",  "X..30"),                              // GINC
    Row("402",  "N17,csum"),                           // GSIN
    Row("403",  "X..30"),                              // ROUTE
    Row("410",  "N13,csum"),                           // SHIP TO LOC: a GLN
    Row("411",  "N13,csum"),                           // BILL TO: a GLN
    Row("412",  "N13,csum"),                           // PURCHASE FROM: a GLN
    Row("413",  "N13,csum"),                           // SHIP FOR LOC: a GLN
    Row("414",  "N13,csum"),                           // LOC No.: a GLN
    Row("415",  "N13,csum"),                           // PAY TO: a GLN
    Row("416",  "N13,csum"),                           // PROD/SERV LOC: a GLN
    Row("417",  "N13,csum"),                           // PARTY: a GLN
    Row("420",  "X..20"),                              // SHIP TO POST: postal code, one postal authority
    Row("421",  "N3 X..9"),                            // SHIP TO POST: ISO country code, then postal code
    Row("422",  "N3"),                                 // ORIGIN: ISO country code
    Row("423",  "N3 [N..12]"),                         // COUNTRY - INITIAL PROCESS.: 1 to 5 country codes
    Row("424",  "N3"),                                 // COUNTRY - PROCESS.
    Row("425",  "N3 [N..12]"),                         // COUNTRY - DISASSEMBLY: 1 to 5 country codes
    Row("426",  "N3"),                                 // COUNTRY - FULL PROCESS
    Row("427",  "X..3"),                               // ORIGIN SUBDIVISION
    Row("4300", "X..35"),                              // SHIP TO COMP
    Row("4301", "X..35"),                              // SHIP TO NAME
    Row("4302", "X..70"),                              // SHIP TO ADD1
    Row("4303", "X..70"),                              // SHIP TO ADD2
    Row("4304", "X..70"),                              // SHIP TO SUB
    Row("4305", "X..70"),                              // SHIP TO LOC
    Row("4306", "X..70"),                              // SHIP TO REG
    Row("4307", "X2"),                                 // SHIP TO COUNTRY: ISO alpha-2 country code
    Row("4308", "X..30"),                              // SHIP TO PHONE
    Row("4309", "N10 N10"),                            // SHIP TO GEO: latitude, longitude
    Row("4310", "X..35"),                              // RTN TO COMP
    Row("4311", "X..35"),                              // RTN TO NAME
    Row("4312", "X..70"),                              // RTN TO ADD1
    Row("4313", "X..70"),                              // RTN TO ADD2
    Row("4314", "X..70"),                              // RTN TO SUB
    Row("4315", "X..70"),                              // RTN TO LOC
    Row("4316", "X..70"),                              // RTN TO REG
    Row("4317", "X2"),                                 // RTN TO COUNTRY: ISO alpha-2 country code
    Row("4318", "X..20"),                              // RTN TO POST
    Row("4319", "X..30"),                              // RTN TO PHONE
    Row("4320", "X..35"),                              // SRV DESCRIPTION
    Row("4321", "N1,yesno"),                           // DANGEROUS GOODS
    Row("4322", "N1,yesno"),                           // AUTH LEAVE
    Row("4323", "N1,yesno"),                           // SIG REQUIRED
    Row("4324", "N6,yymmd0 N4,hhmi"),                  // NBEF DEL DT.
    Row("4325", "N6,yymmd0 N4,hhmi"),                  // NAFT DEL DT.
    Row("4326", "N6,yymmdd"),                          // REL DATE
    Row("4330", "N6 [X1,hyphen]"),                     // MAX TEMP F.
    Row("4331", "N6 [X1,hyphen]"),                     // MAX TEMP C.
    Row("4332", "N6 [X1,hyphen]"),                     // MIN TEMP F.
    Row("4333", "N6 [X1,hyphen]"),                     // MIN TEMP C.
    Row("7001", "N13"),                                // NSN: NATO stock number
    Row("7002", "X..30"),                              // MEAT CUT
    Row("7003", "N6,yymmdd N4,hhmi"),                  // EXPIRY TIME
    Row("7004", "N..4"),                               // ACTIVE POTENCY
    Row("7005", "X..12"),                              // CATCH AREA
    Row("7006", "N6,yymmdd"),                          // FIRST FREEZE DATE
    Row("7007", "N6,yymmdd [N6,yymmdd]"),              // HARVEST DATE: a day, or the first and the last
    Row("7008", "X..3"),                               // AQUATIC SPECIES
    Row("7009", "X..10"),                              // FISHING GEAR TYPE
    Row("7010", "X..2"),                               // PROD METHOD
    Row("7011", "N6,yymmdd [N4,hhmi]"),                // TEST BY DATE
    Row("7020", "X..20"),                              // REFURB LOT
    Row("7021", "X..20"),                              // FUNC STAT
    Row("7022", "X..20"),                              // REV STAT
    Row("7023", "X..30"),                              // GIAI - ASSEMBLY
    Row("7030", "7039", 0, "N3 X..27"),                // PROCESSOR # s: ISO country code, approval number
    Row("7040", "N1 X3"),                              // UIC+EXT: GS1 UIC, extension 1, importer index
    Row("7041", "X..4"),                               // UFRGT UNIT TYPE
    Row("710",  "X..20"),                              // NHRN PZN: Germany
    Row("711",  "X..20"),                              // NHRN CIP: France
    Row("712",  "X..20"),                              // NHRN CN: Spain
    Row("713",  "X..20"),                              // NHRN DRN: Brazil
    Row("714",  "X..20"),                              // NHRN AIM: Portugal
    Row("715",  "X..20"),                              // NHRN NDC: United States
    Row("716",  "X..20"),                              // NHRN AIC: Italy
    Row("7230", "7239", 0, "X2 X..28"),                // CERT # s: scheme code, then certification reference
    Row("7240", "X..20"),                              // PROTOCOL
    Row("7241", "N2"),                                 // AIDC MEDIA TYPE
    Row("7242", "X..25"),                              // VCN: version control number
    Row("7250", "N8,yyyymmdd"),                        // DOB
    Row("7251", "N8,yyyymmdd N4,hhmi"),                // DOB TIME
    Row("7252", "N1"),                                 // BIO SEX
    Row("7253", "X..40"),                              // FAMILY NAME
    Row("7254", "X..40"),                              // GIVEN NAME
    Row("7255", "X..10"),                              // SUFFIX
    Row("7256", "X..90"),                              // FULL NAME
    Row("7257", "X..70"),                              // PERSON ADDR
    Row("7258", "N1 X1 N1"),                           // BIRTH SEQUENCE: which of how many, as 1/2
    Row("7259", "X..40"),                              // BABY: the baby's given name
    Row("8001", "N4 N5 N3 N1,winding N1"),             // DIMENSIONS: of a roll
    Row("8002", "X..20"),                              // CMT No.
    Row("8003", "N1,zero N13,csum [X..16]"),           // GRAI
    Row("8004", "X..30"),                              // GIAI
    Row("8005", "N6"),                                 // PRICE PER UNIT
    Row("8006", "N14,csum N4,pieceoftotal"),           // ITIP
    Row("8007", "X..34"),                              // IBAN
    Row("8008", "N6,yymmdd N2,hh [N2,mi] [N2,mi]"),    // PROD TIME
    Row("8009", "X..50"),                              // OPTSEN
    Row("8010", "Y..30"),                              // CPID
    Row("8011", "N..12"),                              // CPID SERIAL
    Row("8012", "X..20"),                              // VERSION
    Row("8013", "X..25,csumalpha"),                    // GMN
    Row("8014", "X..25,csumalpha"),                    // MUDI: medical device registration identifier
    Row("8017", "N18,csum"),                           // GSRN - PROVIDER
    Row("8018", "N18,csum"),                           // GSRN - RECIPIENT
    Row("8019", "N..10"),                              // SRIN
    Row("8020", "X..25"),                              // REF No.
    Row("8026", "N14,csum N4,pieceoftotal"),           // ITIP CONTENT
    Row("8030", "Z..90"),                              // DIGSIG
    Row("8110", "X..70"),                              // coupon code, North America
    Row("8111", "N4"),                                 // POINTS
    Row("8112", "X..70"),                              // paperless coupon code, North America
    Row("8200", "X..70"),                              // PRODUCT URL
    Row("90",   "X..30"),                              // INTERNAL: mutually agreed between trading partners
    Row("91", "99", 0, "X..90"),                       // INTERNAL: company internal information
};
// clang-format on
static_assert(std::size(kAiRows) == 201);
static_assert(std::string_view(kAiRows[0].first) == "00" && kAiRows[0].format.components[0].maxLength == 18);
static_assert(std::string_view(std::end(kAiRows)[-1].first) == "91" &&
              std::string_view(std::end(kAiRows)[-1].last) == "99");

// Sorted, and no row's AIs are a prefix of another's: a lookup may stop at the first row not below the AI.
consteval bool RowsInOrder() {
    for (std::size_t i = 1; i < std::size(kAiRows); ++i) {
        const std::string_view before = kAiRows[i - 1].last;
        const std::string_view next = kAiRows[i].first;
        if (!(before < next) || next.starts_with(before) || before.starts_with(next)) return false;
    }
    return true;
}
static_assert(RowsInOrder());

// The row of every AI by its digits padded with zeros to four ("01" is 0100,
// "235" 2350): AIs are prefix free, so no two AIs share a padded number.
// kNoRow where no AI pads to the number; the AI's length is then checked
// against the row's.
constexpr std::uint8_t kNoRow = 0xFF;
static_assert(std::size(kAiRows) < kNoRow);

constexpr std::size_t PaddedNumber(std::string_view ai) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < 4; ++i) n = n * 10 + (i < ai.size() ? static_cast<std::size_t>(ai[i] - '0') : 0);
    return n;
}

constexpr std::array<std::uint8_t, 10000> kRowOfAi = [] {
    std::array<std::uint8_t, 10000> t{};
    t.fill(kNoRow);
    for (std::size_t r = 0; r < std::size(kAiRows); ++r) {
        std::string_view ai = kAiRows[r].first;
        char digits[5] = {};
        std::copy(ai.begin(), ai.end(), digits);
        for (char last = ai.back(); last <= kAiRows[r].last[ai.size() - 1]; ++last) {
            digits[ai.size() - 1] = last;
            t[PaddedNumber(std::string_view(digits, ai.size()))] = static_cast<std::uint8_t>(r);
        }
    }
    return t;
}();
static_assert(kRowOfAi[PaddedNumber("01")] == 1 && kRowOfAi[PaddedNumber("3103")] != kNoRow &&
              kRowOfAi[PaddedNumber("3106")] == kNoRow && kRowOfAi[PaddedNumber("05")] == kNoRow);
}  // namespace

const Gs1AiRow* FindGs1AiByNumber(std::size_t padded, std::size_t digits) {
    if (padded >= kRowOfAi.size() || digits < 2 || digits > 4) return nullptr;
    const std::uint8_t r = kRowOfAi[padded];
    if (r == kNoRow) return nullptr;
    // "0100" pads to the number of "01": the length tells them apart.
    const Gs1AiRow& row = kAiRows[r];
    return row.first[digits - 1] != '\0' && row.first[digits] == '\0' ? &row : nullptr;
}

const Gs1AiRow* FindGs1Ai(std::string_view ai) {
    if (ai.size() < 2 || ai.size() > 4) return nullptr;
    for (const char c : ai) {
        if (c < '0' || c > '9') return nullptr;
    }
    return FindGs1AiByNumber(PaddedNumber(ai), ai.size());
}

std::size_t Gs1AiRowCount() { return std::size(kAiRows); }

const Gs1AiRow& Gs1AiRowAt(std::size_t index) { return kAiRows[index]; }
