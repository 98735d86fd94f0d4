// The companion library's face towards the host: its registry lists, its
// messages, and the entry points' statuses, as the host calls them.
#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#endif

#include <algorithm>
#include <cstring>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "host_call.h"
#include "u25brivelx/exports.h"

using testing_support::CallEntry;

namespace {

// Copies the rows out of the library's function table. The walk ends at the row whose definition
// is null and leaves that row out; the descriptor's size plays no part in finding the end, so the
// table needs that closing row.
std::vector<FunctionDef> FunctionRows() {
    std::vector<FunctionDef> rows;
    for (auto* row = static_cast<const FunctionDef*>(UF5GetFunctionDefStrings()->first); row->definition; ++row) {
        rows.push_back(*row);  // the rows are packed: copied, never bound by reference
    }
    return rows;
}

// Reads a list of C strings up to its closing null pointer. The views point at the library's own
// text without copying it, so the caller compares by content while the lists stay where they are.
std::vector<std::string_view> Texts(const ListDescriptor* d) {
    std::vector<std::string_view> texts;
    for (auto* t = static_cast<const char* const*>(d->first); *t != nullptr; ++t) texts.emplace_back(*t);
    return texts;
}

// The formula functions in the order of the function table, with the
// published template and the example's call text of each.
struct Published {
    // Compared character by character with the table row, and used as the trace text that tells
    // which function a failed check belongs to.
    std::string_view definition;
    EntryPoint entry;
    // Holds one comma fewer than the function has parameters: BarcodePlanet(!) for one,
    // BarcodeIMb(!, ) for two, BarcodeQR(!, , ) for three.
    std::string_view templ;
    // A leading tab, the call with its argument names, a second tab, then the description. Both
    // tabs are part of the expected text.
    std::string_view example;
};
// The position of a row matters: row i is held against entry i of the definitions, the templates
// and the examples alike. A function added to or moved in the library's table needs the same
// change here, at the same place.
const Published kPublished[] = {
    {"String BarcodeIMb(String, String)", fncIMb, "BarcodeIMb(!, )",
     "\tBarcodeIMb (Tracking Code, Routing Code)\tCreates a USPS Intelligent Mail barcode"},
    {"String BarcodeQR(String, String, String)", fncQR, "BarcodeQR(!, , )",
     "\tBarcodeQR (Data, Options, Part)\tCreates part of a QR Code in the 2D block font"},
    {"String BarcodeDataMatrix(String, String, String)", fncDataMatrix, "BarcodeDataMatrix(!, , )",
     "\tBarcodeDataMatrix (Data, Options, Part)\tCreates part of a Data Matrix symbol in the 2D block font"},
    {"String BarcodePDF417(String, String, String)", fncPDF417, "BarcodePDF417(!, , )",
     "\tBarcodePDF417 (Data, Options, Part)\tCreates part of a PDF417 symbol in the 2D block font"},
    {"String BarcodePlanet(String)", fncPlanet, "BarcodePlanet(!)",
     "\tBarcodePlanet (Digits)\tCreates a USPS Planet code"},
    {"String BarcodeRM4SCC(String)", fncRM4SCC, "BarcodeRM4SCC(!)",
     "\tBarcodeRM4SCC (Postcode and Delivery Point)\tCreates a Royal Mail 4-State Customer Code"},
    {"String BarcodeKIX(String)", fncKIX, "BarcodeKIX(!)", "\tBarcodeKIX (Postcode and House Number)\tCreates a Dutch KIX code"},
    {"String BarcodeMailmark(String)", fncMailmark, "BarcodeMailmark(!)",
     "\tBarcodeMailmark (Mailmark Data)\tCreates a Royal Mail Mailmark barcode"},
    {"String BarcodeAusPost(String, String)", fncAusPost, "BarcodeAusPost(!, )",
     "\tBarcodeAusPost (DPID and Customer Information, Options)\tCreates an Australia Post customer barcode"},
    {"String BarcodeDataBar(String, String, String)", fncDataBar, "BarcodeDataBar(!, , )",
     "\tBarcodeDataBar (GTIN or GS1 Data, Options, Part)\tCreates a GS1 DataBar symbol, or part of a stacked one"},
    {"String GS1DigitalLink(String, String)", fncGS1DigitalLink, "GS1DigitalLink(!, )",
     "\tGS1DigitalLink (GS1 Data, Domain)\tCreates the GS1 Digital Link URI of a GS1 element string, for BarcodeQR"},
    {"String GS1Check(String)", fncGS1Check, "GS1Check(!)",
     "\tGS1Check (GS1 Data)\tTells what is wrong with a GS1 element string, or \"\" when it is valid"},
    {"String BarcodeCodabar(String, String)", fncCodabar, "BarcodeCodabar(!, )",
     "\tBarcodeCodabar (Data, Options)\tCreates a Codabar barcode"},
    {"String BarcodeCode93(String)", fncCode93, "BarcodeCode93(!)",
     "\tBarcodeCode93 (Text)\tCreates a Code 93 barcode"},
    {"String BarcodeCode93ASCII(String)", fncCode93ASCII, "BarcodeCode93ASCII(!)",
     "\tBarcodeCode93ASCII (Text)\tCreates a Code 93 Full ASCII barcode"},
    {"String BarcodeMSI(String, String)", fncMSI, "BarcodeMSI(!, )",
     "\tBarcodeMSI (Digits, Options)\tCreates an MSI Plessey barcode"},
    {"String BarcodeCode11(String, String)", fncCode11, "BarcodeCode11(!, )",
     "\tBarcodeCode11 (Text, Options)\tCreates a Code 11 barcode"},
    {"String BarcodeITF14(String)", fncITF14, "BarcodeITF14(!)",
     "\tBarcodeITF14 (GTIN Digits)\tCreates an ITF-14 barcode with its bearer bars"},
    {"String BarcodePharmacode(String)", fncPharmacode, "BarcodePharmacode(!)",
     "\tBarcodePharmacode (Number)\tCreates a one-track Pharmacode"},
    {"String BarcodeAztec(String, String, String)", fncAztec, "BarcodeAztec(!, , )",
     "\tBarcodeAztec (Data, Options, Part)\tCreates part of an Aztec Code symbol in the 2D block font"},
    {"String BarcodeMaxiCode(String, String, String)", fncMaxiCode, "BarcodeMaxiCode(!, , )",
     "\tBarcodeMaxiCode (Data, Options, Part)\tCreates a MaxiCode symbol in the MaxiCode font"},
};

// The three lists have no link to each other but their order, so a row inserted in one of them
// alone would give every later function its neighbour's text. Comparing all three at the same
// index catches that.
TEST(CompanionRegistry, ListsEachFunctionWithItsEntryTemplateAndExample) {
    const auto rows = FunctionRows();
    const auto templates = Texts(UFGetFunctionTemplates());
    const auto examples = Texts(UFGetFunctionExamples());
    // The sizes are asserted, not merely expected: the loop below uses one index for the three
    // lists and kPublished, and would run past the end of a shorter one.
    ASSERT_EQ(rows.size(), std::size(kPublished));
    ASSERT_EQ(templates.size(), rows.size());
    ASSERT_EQ(examples.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(kPublished[i].definition);
        const FunctionDef row = rows[i];
        // Wrapping the pointer in a string_view compares the text; two char pointers would be
        // compared by address.
        EXPECT_EQ(std::string_view(row.definition), kPublished[i].definition);
        // The comparison is done inside EXPECT_TRUE because EXPECT_EQ takes its arguments by
        // reference, which a member of a packed row does not allow.
        EXPECT_TRUE(row.entry == kPublished[i].entry);
        EXPECT_TRUE(row.reserved1 == nullptr && row.reserved2 == 0u);
        EXPECT_EQ(templates[i], kPublished[i].templ);
        EXPECT_EQ(examples[i], kPublished[i].example);
    }
    for (const ListDescriptor* d : {UF5GetFunctionDefStrings(), UFGetFunctionTemplates(), UFGetFunctionExamples()}) {
        // The expected size is the same 6 for all three descriptors although each list has 21
        // entries, so it is no entry count and does not change when a function is added.
        EXPECT_EQ(d->size, 6);
    }
}

// Gets the message for a number without calling any function: the number goes into an otherwise
// zeroed block, as a failing entry point would leave it, and the recovery call looks it up. The
// view is used after the block is gone, so the message must not lie in the block.
std::string_view MessageFor(std::uint32_t number) {
    ParamBlock block{};
    StoreErrorNumber(&block, number);
    return UFErrorRecovery(&block, 0);
}

// The message table is reached by number alone, so a message added or dropped in the middle would
// shift those after it. The test pins the first and last number of each function's range, the
// closing message, and what numbers outside the table give.
TEST(CompanionMessages, AnswerEveryNumberFromTheirOwnTable) {
    const std::string_view bug =
        "There has been an undocumented bug. Please report this to Brivel Software - support@brivel.example.com, "
        "+1 201 555 0143";
    EXPECT_EQ(MessageFor(0), "No Error");
    EXPECT_EQ(MessageFor(static_cast<std::uint32_t>(CompanionError::UndocumentedBug)), bug);
    // Every number a function stores names that function.
    const std::pair<std::uint32_t, std::string_view> named[] = {{1, "BarcodeQR: "}, {6, "BarcodeQR: "},
                                                                {7, "BarcodeDataMatrix: "}, {12, "BarcodeDataMatrix: "},
                                                                {13, "BarcodePDF417: "}, {19, "BarcodePDF417: "},
                                                                {20, "BarcodeAusPost: "}, {23, "BarcodeAusPost: "},
                                                                {24, "BarcodeDataBar: "}, {30, "BarcodeDataBar: "},
                                                                {31, "GS1DigitalLink: "},
                                                                {32, "BarcodeCodabar: "}, {33, "BarcodeCodabar: "},
                                                                {34, "BarcodeMSI: "}, {36, "BarcodeMSI: "},
                                                                {37, "BarcodeCode11: "}, {39, "BarcodeCode11: "},
                                                                {40, "BarcodeAztec: "}, {47, "BarcodeAztec: "},
                                                                {48, "BarcodeMaxiCode: "}, {51, "BarcodeMaxiCode: "}};
    // The ranges follow each other without a gap from 1 to 51: 1 to 6 for QR, 7 to 12 for Data
    // Matrix, and so on, with GS1DigitalLink holding 31 alone. A new error number inside a range
    // moves all later ones, and this list with them.
    for (const auto& [number, prefix] : named) EXPECT_TRUE(MessageFor(number).starts_with(prefix)) << number;
    // Numbers the library never stores read the last message, never past the table;
    // the host reads the low 16 bits.
    EXPECT_EQ(MessageFor(53), bug);
    // The largest number that 16 bits can hold, far past the table's end.
    EXPECT_EQ(MessageFor(0xFFFF), bug);
    // The low 16 bits of 0x00010000 are zero, so the set bit above them must not count and the
    // answer is that of number 0.
    EXPECT_EQ(MessageFor(0x00010000), "No Error");
}

// Each of the 21 entry points gets at least one list that is one parameter short, which must give
// status 6. An empty string still counts as a parameter: IMb with one parameter gives 6, with an
// added "" it gives 0.
TEST(CompanionEntries, NeedEveryParameterTheyRead) {
    struct Case {
        EntryPoint entry;
        // Handed over in this order as the linked list; its length, not the content of the
        // strings, decides between status 6 and 0.
        std::vector<std::string> params;
        // 6 when the list is too short, otherwise 0, also for data that cannot be encoded: a
        // report goes on with an empty barcode.
        std::int32_t status;
        // Compared when the status is 0. Example: Pharmacode 91 is built from the right. 91 is
        // odd, so n, leaving (91 - 1) / 2 = 45; odd, n, 22; even, w, leaving (22 - 2) / 2 = 10; w,
        // 4; w, 1; n, 0. Read from the left that is nwwwnn.
        std::string result;
    };
    // The results include start, stop and check characters. Codabar A40156B has the values 16, 4,
    // 0, 1, 5, 6 and 17, in sum 49; 15 more make 64, a multiple of 16, and 15 is '+', placed
    // before the stop character. MSI 1234567 gets the one check digit 4, and with MOD1110 the two
    // digits 41. Pharmacode 131071 is one above the largest number the symbol holds.
    const Case cases[] = {
        {fncIMb, {}, 6, ""},
        {fncIMb, {"01234567094987654321"}, 6, ""},
        {fncIMb, {"01234567094987654321", ""}, 0,
         "ATTFATTDTTADTAATTDTDTATTDAFDDFADFDFTFFFFFTATFAAAATDFFTDAADFTFDTDT"},
        {fncIMb, {"01234567094987654321", "", "an extra parameter is not read"}, 0,
         "ATTFATTDTTADTAATTDTDTATTDAFDDFADFDFTFFFFFTATFAAAATDFFTDAADFTFDTDT"},
        {fncIMb, {"0123", ""}, 0, ""},
        {fncGS1DigitalLink, {"(01)09501101530003"}, 6, ""},
        {fncGS1DigitalLink, {"(01)09501101530003", ""}, 0, "https://id.gs1.org/01/09501101530003"},
        {fncGS1Check, {}, 6, ""},
        {fncGS1Check, {"(01)09501101530003"}, 0, ""},
        {fncGS1Check, {"(17)261341"}, 0, "AI (17): 261341 is not a date (month 13)"},
        {fncPlanet, {}, 6, ""},
        {fncPlanet, {"123"}, 0, ""},
        {fncRM4SCC, {}, 6, ""},
        {fncRM4SCC, {"SN34RD1A!"}, 0, ""},
        {fncKIX, {}, 6, ""},
        {fncKIX, {"2500 GG"}, 0, ""},
        {fncMailmark, {}, 6, ""},
        {fncMailmark, {"not mailmark data"}, 0, ""},
        {fncAusPost, {}, 6, ""},
        {fncAusPost, {"56439111"}, 6, ""},
        {fncAusPost, {"5643911", ""}, 0, ""},
        {fncQR, {"A", ""}, 6, ""},
        {fncDataMatrix, {"A", ""}, 6, ""},
        {fncPDF417, {"A", ""}, 6, ""},
        {fncDataBar, {"0950110153000", ""}, 6, ""},
        {fncAztec, {"A", ""}, 6, ""},
        {fncMaxiCode, {"A", ""}, 6, ""},
        // The one-dimensional symbols: the encoder's string, "" for data it cannot encode.
        {fncCodabar, {}, 6, ""},
        {fncCodabar, {"A40156B"}, 6, ""},
        {fncCodabar, {"A40156B", "check"}, 0, "A40156+B"},
        {fncCodabar, {"A40156", ""}, 0, ""},
        {fncCode93, {}, 6, ""},
        {fncCode93, {"TEST93"}, 0, "{TEST93+6}"},
        {fncCode93, {"a"}, 0, ""},
        {fncCode93ASCII, {}, 6, ""},
        {fncCode93ASCII, {"a"}, 0, "{dA8P}"},
        {fncMSI, {"1234567"}, 6, ""},
        {fncMSI, {"1234567", ""}, 0, "<12345674>"},
        {fncMSI, {"1234567", "MOD1110"}, 0, "<123456741>"},
        {fncMSI, {"12 34", ""}, 0, ""},
        {fncCode11, {"123-45"}, 6, ""},
        {fncCode11, {"123-45", ""}, 0, "*123-455*"},
        {fncCode11, {"123-45", "CK"}, 0, "*123-4552*"},
        {fncCode11, {"12A", "NONE"}, 0, ""},
        {fncITF14, {}, 6, ""},
        {fncITF14, {"1540014128876"}, 0, "{9S\"W*J*D-G1N0A}"},
        {fncITF14, {"154001412887"}, 0, ""},
        {fncPharmacode, {}, 6, ""},
        {fncPharmacode, {"91"}, 0, "nwwwnn"},
        {fncPharmacode, {"131071"}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params.size());
        const auto r = CallEntry(c.entry, c.params);
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.guardsIntact);
        EXPECT_TRUE(r.slotUnchanged);
        // With status 6 not even a NUL may be written, so the whole buffer must still hold the
        // marker. With status 0 the function owns the buffer, and an empty result is a NUL at its
        // start.
        if (c.status == 6) {
            EXPECT_TRUE(r.bufferUntouched);
        } else {
            EXPECT_EQ(r.result, c.result);
        }
    }
}

// ---- The 2D functions: options and parts ----

// A design-time mistake: the user-error status, the function's own error
// number in the slot and its message from the host's recovery call, nothing
// written to the buffer.
void ExpectRefused(EntryPoint entry, const std::vector<std::string>& params, CompanionError error) {
    // Checks the whole path of a refusal: the entry point's status, the number it leaves in the
    // block, and the message the host then gets for that block.
    const auto c = CallEntry(entry, params);
    EXPECT_EQ(c.status, -1);
    // The error number takes the place of the buffer's address in the result slot, so a refused
    // call changes the slot; that is why slotUnchanged is not expected here.
    EXPECT_EQ(c.slotNumber, static_cast<std::uint32_t>(error));
    EXPECT_TRUE(c.bufferUntouched);
    EXPECT_TRUE(c.guardsIntact);
    // c is const, so the recovery call works on a copy of the block. It has to be the block as the
    // entry point left it, since the number in its slot is all that tells the recovery call which
    // message to give.
    ParamBlock block = c.blockAfter;
    // The expected text comes from a fresh block with the same number, so equality shows that the
    // number left by the entry point can be read back. The wording itself is the business of the
    // message test.
    EXPECT_EQ(std::string_view(UFErrorRecovery(&block, 0)), MessageFor(static_cast<std::uint32_t>(error)));
}

// One mistake in the options or the part text. The data is left out because the test supplies it,
// and the order of the call is data, options, part.
struct RefusalRow {
    const char* what;
    EntryPoint entry;
    std::string options;
    // "1" in the rows about options, so that the options are the one thing wrong; the rows about
    // the part vary this text instead.
    std::string part;
    CompanionError error;
};
// Many rows sit just outside a limit: V41, C31, E9, E96, E4, C5, F33. The texts of 256 characters
// are all blanks or commas, which separate words and name none, so their length is the only thing
// to refuse. Some rows use lower case, since a conflict must be found whatever the case of its
// words.
const RefusalRow kRefusals[] = {
    {"QR: unknown word", fncQR, "M, X", "1", CompanionError::QrUnknownOption},
    {"QR: two levels", fncQR, "L H", "1", CompanionError::QrTwoLevels},
    {"QR: two versions", fncQR, "V2 V3", "1", CompanionError::QrTwoVersions},
    {"QR: version 41", fncQR, "V41", "1", CompanionError::QrVersionOutOfRange},
    {"QR: options past 255", fncQR, std::string(256, ' '), "1", CompanionError::QrOptionsTooLong},
    {"QR: the part number zero", fncQR, "", "0", CompanionError::QrBadPart},
    {"QR: no part number", fncQR, "", "", CompanionError::QrBadPart},
    {"QR: a part number with a sign", fncQR, "", "+1", CompanionError::QrBadPart},
    {"Data Matrix: unknown size", fncDataMatrix, "11x11", "1", CompanionError::DataMatrixSizeUnknown},
    {"Data Matrix: two sizes", fncDataMatrix, "10x10 12x12", "1", CompanionError::DataMatrixTwoSizes},
    {"Data Matrix: square and rect", fncDataMatrix, "SQUARE,RECT", "1", CompanionError::DataMatrixShapeConflict},
    {"Data Matrix: unknown word", fncDataMatrix, "H", "1", CompanionError::DataMatrixUnknownOption},
    {"Data Matrix: a fraction for the part number", fncDataMatrix, "", "1.5", CompanionError::DataMatrixBadPart},
    {"PDF417: C31", fncPDF417, "C31", "1", CompanionError::Pdf417ColumnsOutOfRange},
    {"PDF417: E9", fncPDF417, "E9", "1", CompanionError::Pdf417LevelOutOfRange},
    {"PDF417: two levels", fncPDF417, "E1 E2", "1", CompanionError::Pdf417TwoLevels},
    {"PDF417: two column counts", fncPDF417, "C3 C4", "1", CompanionError::Pdf417TwoColumnCounts},
    {"PDF417: GS1 is not a PDF417 option", fncPDF417, "GS1", "1", CompanionError::Pdf417UnknownOption},
    {"PDF417: a letter for the part number", fncPDF417, "", "x", CompanionError::Pdf417BadPart},
    {"DataBar: options past 255", fncDataBar, std::string(256, ' '), "1", CompanionError::DataBarOptionsTooLong},
    {"DataBar: unknown word", fncDataBar, "OMNI, X", "1", CompanionError::DataBarUnknownOption},
    {"DataBar: a form word cut short", fncDataBar, "EXPANDEDSTACK", "1", CompanionError::DataBarUnknownOption},
    {"DataBar: two forms", fncDataBar, "stacked limited", "1", CompanionError::DataBarTwoForms},
    {"DataBar: odd segments", fncDataBar, "EXPANDEDSTACKED S5", "1", CompanionError::DataBarSegmentsOutOfRange},
    {"DataBar: 24 segments", fncDataBar, "EXPANDEDSTACKED S24", "1", CompanionError::DataBarSegmentsOutOfRange},
    {"DataBar: S0", fncDataBar, "S0 EXPANDEDSTACKED", "1", CompanionError::DataBarSegmentsOutOfRange},
    {"DataBar: two segment counts", fncDataBar, "S4 EXPANDEDSTACKED S6", "1",
     CompanionError::DataBarTwoSegmentCounts},
    {"DataBar: segments before another form", fncDataBar, "S4 EXPANDED", "1",
     CompanionError::DataBarSegmentsWithoutStack},
    {"DataBar: segments without a form", fncDataBar, "s6", "1", CompanionError::DataBarSegmentsWithoutStack},
    {"DataBar: the part number zero", fncDataBar, "", "0", CompanionError::DataBarBadPart},
    {"DataBar: no part number", fncDataBar, "EXPANDEDSTACKED", "", CompanionError::DataBarBadPart},
    {"Aztec: options past 255", fncAztec, std::string(256, ','), "1", CompanionError::AztecOptionsTooLong},
    {"Aztec: unknown word", fncAztec, "E23 SQUARE", "1", CompanionError::AztecUnknownOption},
    {"Aztec: two levels", fncAztec, "E10 e20", "1", CompanionError::AztecTwoLevels},
    {"Aztec: level 96", fncAztec, "E96", "1", CompanionError::AztecLevelOutOfRange},
    {"Aztec: level 4", fncAztec, "E4", "1", CompanionError::AztecLevelOutOfRange},
    {"Aztec: two sizes", fncAztec, "C2 F2", "1", CompanionError::AztecTwoSizes},
    {"Aztec: compact and a full-range size", fncAztec, "COMPACT F3", "1", CompanionError::AztecTwoSizes},
    {"Aztec: five compact layers", fncAztec, "C5", "1", CompanionError::AztecSizeOutOfRange},
    {"Aztec: F33", fncAztec, "F33", "1", CompanionError::AztecSizeOutOfRange},
    {"Aztec: a rune with a level", fncAztec, "RUNE E50", "1", CompanionError::AztecRuneWithOther},
    {"Aztec: the part number zero", fncAztec, "", "0", CompanionError::AztecBadPart},
    {"MaxiCode: options past 255", fncMaxiCode, std::string(256, ' '), "1", CompanionError::MaxiCodeOptionsTooLong},
    {"MaxiCode: MODE1 is not a mode", fncMaxiCode, "MODE1", "1", CompanionError::MaxiCodeUnknownOption},
    {"MaxiCode: two modes", fncMaxiCode, "mode2 MODE4", "1", CompanionError::MaxiCodeTwoModes},
    {"MaxiCode: no part number", fncMaxiCode, "", "", CompanionError::MaxiCodeBadPart},
};

// A malformed options or part text is refused whatever the data, with the
// function's own error number and nothing written to the buffer.
TEST(CompanionMatrixEntries, RefuseMalformedOptionsAndPartsWithTheirErrorNumbers) {
    // The three data texts show that options and part are checked before the data. The empty text
    // and the 9000 digits cannot be encoded by any of these functions and would give status 0 with
    // an empty result if the data were judged first, hiding the design mistake until a report
    // meets good data.
    for (const RefusalRow& r : kRefusals) {
        for (const std::string& data : {std::string("HELLO"), std::string(), std::string(9000, '7')}) {
            SCOPED_TRACE(std::string(r.what) + ", data of " + std::to_string(data.size()));
            ExpectRefused(r.entry, {data, r.options, r.part}, r.error);
        }
    }
}

// The options of Australia Post, Codabar, MSI and Code 11 are the one constant
// such a function is given: a malformed one is refused whatever the data,
// like the 2D functions' options.
TEST(CompanionTextEntries, RefuseMalformedOptionsWithTheirErrorNumbers) {
    // Like RefusalRow but without a part: these functions return the whole barcode in one string
    // and take two parameters, data and options.
    struct Refusal {
        EntryPoint entry;
        std::string options;
        CompanionError error;
    };
    // A blank separates words, so "MOD 10" is read as MOD and 10, not as MOD10, and is an unknown
    // option. "N,C" and "reply routing" are made of known words that exclude each other, which has
    // error numbers of its own.
    const Refusal refusals[] = {
        {fncAusPost, std::string(256, ' '), CompanionError::AusPostOptionsTooLong},
        {fncAusPost, "X", CompanionError::AusPostUnknownOption},
        {fncAusPost, "N REPLYPAID", CompanionError::AusPostUnknownOption},
        {fncAusPost, "N,C", CompanionError::AusPostTwoTables},
        {fncAusPost, "reply routing", CompanionError::AusPostTwoForms},
        {fncCodabar, std::string(256, ' '), CompanionError::CodabarOptionsTooLong},
        {fncCodabar, "CHECK, MOD16", CompanionError::CodabarUnknownOption},
        {fncMSI, std::string(256, ','), CompanionError::MSIOptionsTooLong},
        {fncMSI, "MOD 10", CompanionError::MSIUnknownOption},
        {fncMSI, "mod10 mod11", CompanionError::MSITwoChecks},
        {fncCode11, std::string(256, ' '), CompanionError::Code11OptionsTooLong},
        {fncCode11, "K", CompanionError::Code11UnknownOption},
        {fncCode11, "C NONE", CompanionError::Code11TwoChecks},
    };
    for (const Refusal& r : refusals) {
        // One text of ordinary length, the empty one and one of 300 digits; the refusal must come
        // out the same for each.
        for (const std::string& data : {std::string("56439111"), std::string(), std::string(300, '7')}) {
            SCOPED_TRACE(r.options + " with data of " + std::to_string(data.size()));
            ExpectRefused(r.entry, {data, r.options}, r.error);
        }
    }
}

// The parts of a symbol, joined until the first empty one.
std::string JoinedParts(EntryPoint entry, const std::string& data, const std::string& options, int& parts) {
    // Asks for part 1, 2, 3 and so on with the same data and options, as a report with one formula
    // per part does, and joins the answers. On return, parts is the number of parts that held
    // text.
    std::string all;
    // The counter starts at 0 and the part number is one higher, so the call that returns the
    // empty string is not counted: a symbol of 11 parts takes 12 calls and leaves parts at 11. The
    // bound of 100 ends the loop should no empty part ever come.
    for (parts = 0; parts < 100; ++parts) {
        // Blanks around the part number are ignored.
        std::string part = " ";
        part += std::to_string(parts + 1);
        part += " ";
        const auto c = CallEntry(entry, {data, options, part});
        EXPECT_EQ(c.status, 0);
        EXPECT_TRUE(c.guardsIntact);
        // Needed because CallEntry also reports an empty result when the buffer holds no NUL, and
        // the next line would take that for the end of the symbol.
        EXPECT_TRUE(c.terminated);
        if (c.result.empty()) break;
        // 510 characters is the most a part may hold, and the part counts expected by the callers
        // are worked out from the same number.
        EXPECT_LE(c.result.size(), 510u);
        all += c.result;
    }
    return all;
}

// The expected shape of a symbol in the block font. A character covers 2 modules across and 3
// down, and a remainder still takes a whole character: 135 x 135 modules give 45 lines (135 / 3)
// of 68 characters (135 / 2 rounded up).
struct SymbolRow {
    const char* what;
    EntryPoint entry;
    std::string data;
    std::string options;
    std::size_t lines;       // lines of the block text
    std::size_t lineLength;  // characters per line
};
// Lines of 2 x 3 blocks: QR version 1 is 21 modules (11 x 7 blocks), version 40
// 177 (89 x 59); Data Matrix 10x10 (5 x 4), 144x144 (72 x 48), 8x18 (9 x 3);
// PDF417 one line per row, 17 x (columns + 4) + 1 modules wide; Aztec
// 11 + 4 x layers modules compact, 15 + 4 x layers and its grid lines full range.
const SymbolRow kSymbols[] = {
    {"QR version 1", fncQR, "HELLO", "", 7, 11},
    {"QR at least version 40", fncQR, "HELLO", "V40 L", 59, 89},
    {"QR version 40-L full of digits", fncQR, std::string(7089, '1'), "L", 59, 89},
    {"Data Matrix 10x10", fncDataMatrix, "123456", "", 4, 5},
    {"Data Matrix 144x144", fncDataMatrix, "A", "144x144", 48, 72},
    {"Data Matrix 8x18", fncDataMatrix, "1234", "RECT", 3, 9},
    {"PDF417 3 rows of 2 columns", fncPDF417, "A", "C2 E0", 3, 52},
    {"Aztec compact, one layer: 15 modules", fncAztec, "A", "", 5, 8},
    {"Aztec full range, 32 layers: 151 modules", fncAztec, "A", "F32", 51, 76},
    {"Aztec full range, 29 layers: 3000 digits in 135 modules", fncAztec, std::string(3000, '1'), "", 45, 68},
    {"Aztec Rune: the 11-module core", fncAztec, "255", "RUNE", 4, 6},
};

// Checks the joined text, not the single parts: a part may end in the middle of a line, and the
// lines must still be even once the parts are put together.
TEST(CompanionMatrixEntries, DeliverTheBlockTextInPartsThatJoinIntoEvenLines) {
    for (const SymbolRow& r : kSymbols) {
        SCOPED_TRACE(r.what);
        int parts = 0;
        const std::string text = JoinedParts(r.entry, r.data, r.options, parts);
        // Line breaks are two characters and stand between lines, not after the last. QR version
        // 1: 7 x 11 + 2 x 6 = 89 characters; version 40: 59 x 89 + 2 x 58 = 5367.
        EXPECT_EQ(text.size(), r.lines * r.lineLength + 2 * (r.lines - 1));
        // Division rounded up: the symbol must come in as few parts as 510 characters each allow.
        // 89 characters make 1 part, 5367 make 11.
        EXPECT_EQ(static_cast<std::size_t>(parts), (text.size() + 509) / 510);
        std::size_t start = 0;
        std::size_t lines = 0;
        // The comparison includes equality so that a line break at the very end shows up: start
        // would then equal the size, and one more line of length 0 would fail the length check.
        while (start <= text.size()) {
            // After the last line break find gives npos, and the minimum turns that into the end
            // of the text.
            const std::size_t end = std::min(text.find("\r\n", start), text.size());
            EXPECT_EQ(end - start, r.lineLength) << "line " << lines;
            for (std::size_t i = start; i < end; ++i) {
                // 0x30 to 0x6F are 64 codes, one for each of the 2 to the 6th patterns of a
                // block's six modules. ASSERT stops at the first wrong character instead of
                // reporting thousands.
                ASSERT_TRUE(text[i] >= 0x30 && text[i] < 0x70) << "line " << lines << " holds " << int(text[i]);
            }
            ++lines;
            start = end + 2;
        }
        EXPECT_EQ(lines, r.lines);
    }
}

// The options of these rows are well formed, so the data is the only reason for the empty result.
// Some rows are the first step past a limit that another table reaches: 7090 digits for QR against
// the 7089 in kSymbols, 139 digits for MaxiCode against the 138 in its own test.
struct EmptyRow {
    const char* what;
    EntryPoint entry;
    std::string data;
    std::string options;
};
// Data that cannot be encoded never stops a report: the empty string, status 0.
const EmptyRow kEmpty[] = {
    {"QR: no data", fncQR, "", ""},
    {"QR: one byte too many", fncQR, std::string(7090, '1'), "L"},
    {"QR: too long for version 40-H", fncQR, std::string(3058, '1'), "H"},
    {"QR: GS1 that does not parse", fncQR, "(01)123", "GS1"},
    {"QR: GS1 without brackets", fncQR, "0109501101530003", "GS1"},
    {"Data Matrix: no data", fncDataMatrix, "", ""},
    {"Data Matrix: too long for 10x10", fncDataMatrix, "1234567", "10x10"},
    {"Data Matrix: one byte too many", fncDataMatrix, std::string(3117, '1'), ""},
    {"Data Matrix: GS1 that does not parse", fncDataMatrix, "(1)2", "GS1"},
    {"PDF417: no data", fncPDF417, "", ""},
    {"PDF417: more than 2710 bytes", fncPDF417, std::string(2711, '1'), ""},
    {"PDF417: 90 rows of one column cannot hold it", fncPDF417, std::string(400, 'a'), "C1 E8"},
    {"Aztec: no data", fncAztec, "", ""},
    {"Aztec: too long for four compact layers", fncAztec, std::string(150, '1'), "C4"},
    {"Aztec: one byte past the longest data", fncAztec, std::string(7567, '.'), "E5"},
    {"Aztec: too long for the largest symbol", fncAztec, std::string(3100, 'a'), ""},
    {"Aztec: GS1 that does not parse", fncAztec, "(01)123", "GS1"},
    {"Aztec: rune 256", fncAztec, "256", "RUNE"},
    {"Aztec: a rune with a blank", fncAztec, "12 ", "RUNE"},
    {"Aztec: a rune that is no number", fncAztec, "A", "rune"},
    {"MaxiCode: no data", fncMaxiCode, "", ""},
    {"MaxiCode: 139 digits", fncMaxiCode, std::string(139, '1'), ""},
    {"MaxiCode: 94 capitals are too long for mode 4", fncMaxiCode, std::string(94, 'A'), "MODE4"},
    {"MaxiCode: mode 2 without the carrier header", fncMaxiCode, "12345", "MODE2"},
};

// Data comes from the records of a report, so bad data must not end it the way a malformed option
// does.
TEST(CompanionMatrixEntries, GiveTheEmptyStringForDataTheyCannotEncode) {
    for (const EmptyRow& r : kEmpty) {
        SCOPED_TRACE(r.what);
        // Part 1 is the telling one: an empty part 1 means there is no symbol at all, while a
        // later part is also empty when the symbol has simply ended.
        const auto c = CallEntry(r.entry, {r.data, r.options, "1"});
        EXPECT_EQ(c.status, 0);
        EXPECT_EQ(c.result, "");
        EXPECT_TRUE(c.guardsIntact);
        // The slot must still point at the buffer; a refusal would have put an error number there.
        EXPECT_TRUE(c.slotUnchanged);
    }
}

// Options are words in any case and order, separated by blanks or commas.
TEST(CompanionMatrixEntries, ReadOptionsInAnyCaseAndOrder) {
    int parts = 0;
    const std::string plain = JoinedParts(fncQR, "https://example.com/a", "Q, V3", parts);
    // Lower case, the other order and blanks in place of the comma must give the very same symbol.
    EXPECT_EQ(JoinedParts(fncQR, "https://example.com/a", " v3 q ", parts), plain);
    // Without Q the text has to differ. This guards the comparison above, which would also hold if
    // the options were ignored.
    EXPECT_NE(JoinedParts(fncQR, "https://example.com/a", "V3", parts), plain);
}

#if defined(_WIN32)
// A host thread with little stack left (a web server's has 256 KB in all)
// has no room for a 2D symbol's buffers: the call gives up with status 1 and
// writes nothing, where it would otherwise overflow the stack and end the
// host. Wine gives every thread at least 1 MB, so the test spends the stack
// itself, 64 KB a frame, before it calls.
struct ThreadCall {
    EntryPoint entry;
    std::vector<std::string> params;
    // How many extra 64 KB frames to put on the stack before the call; 0 leaves the thread nearly
    // all of its stack.
    int framesSpent;
    testing_support::CallResult result;
};

// Recurses to use up stack and calls the entry point from the deepest frame. That frame has its
// array too, so 14 stands for 15 arrays, 960 KB, in use during the call, and 0 for one array of 64
// KB.
testing_support::CallResult CallWithStackSpent(int frames, const ThreadCall& call) {
    // volatile keeps the compiler from dropping an array whose contents nobody needs; without it
    // the frames could shrink to almost nothing.
    volatile char spent[64 * 1024];
    spent[0] = 1;
    spent[sizeof spent - 1] = 1;
    if (frames == 0) return CallEntry(call.entry, call.params);
    // The result is kept in a local and returned after one more use of the array, so the recursion
    // cannot become a jump that reuses the frame.
    testing_support::CallResult result = CallWithStackSpent(frames - 1, call);
    spent[1] = spent[0];  // the frame stays in use until the call returns
    return result;
}

// Thread entry: context is the ThreadCall on the stack of CallOnThread, which reads the result
// after the thread has ended.
DWORD WINAPI RunThreadCall(LPVOID context) {
    auto* call = static_cast<ThreadCall*>(context);
    call->result = CallWithStackSpent(call->framesSpent, *call);
    return 0;
}

testing_support::CallResult CallOnThread(EntryPoint entry, const std::vector<std::string>& params, int framesSpent) {
    ThreadCall call{entry, params, framesSpent, {}};
    // The flag makes the 1 MB the reserved size of the stack. Without it the number would be the
    // size committed at the start, and the reserve could be the larger default of the program,
    // which 14 frames would not use up.
    const HANDLE thread =
        CreateThread(nullptr, 1024 * 1024, RunThreadCall, &call, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    EXPECT_NE(thread, nullptr);
    // call lives in this function's frame and the thread writes to it, so the function must not
    // return before the thread ends. The wait also makes the result complete before it is read.
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    return call.result;
}

// Status 1 differs from a refusal (-1), a short parameter list (6) and bad data (0): no error
// number is stored and the slot keeps its address.
TEST(CompanionMatrixEntries, GiveUpWithStatus1WhenTheStackHasNoRoom) {
    for (const EntryPoint entry : {fncQR, fncDataMatrix, fncPDF417, fncAztec, fncMaxiCode}) {
        // 14 frames of 64 KB leave less than 128 KB of the 1 MB.
        const auto starved = CallOnThread(entry, {"HELLO", "", "1"}, 14);
        EXPECT_EQ(starved.status, 1);
        EXPECT_TRUE(starved.bufferUntouched);
        EXPECT_TRUE(starved.slotUnchanged);
        EXPECT_TRUE(starved.guardsIntact);
        // The same call on the same kind of thread with its stack left free must succeed, which
        // shows that the lack of stack, not the thread or the parameters, made the first call give
        // up.
        const auto roomy = CallOnThread(entry, {"HELLO", "", "1"}, 0);
        EXPECT_EQ(roomy.status, 0);
        EXPECT_FALSE(roomy.result.empty());
    }
}
#endif

}  // namespace

// ---- GS1 DataBar: one formula for every form ----

struct DataBarRow {
    // Shape worked out from the modules named in each row. A single row is divided by 6 and
    // rounded up: 96 gives 16, 74 + 5 = 79 gives 14, 281 gives 47. Stacked forms go by blocks: 33
    // + 3 + 33 = 69 rows give 23 lines, and 6 x 34 + 5 x 3 = 219 rows give 73 lines, with 53
    // modules making 27 characters.
    const char* what;
    std::string data;
    std::string options;
    std::size_t lines;       // lines of the text
    std::size_t lineLength;  // characters per line
};
// A single-row form is one line of DataBar font characters of 6 modules in
// part 1, nothing in part 2; a stacked form lines of 2 x 3 blocks, one module
// row for each module of height.
const DataBarRow kDataBarSymbols[] = {
    {"Omnidirectional: 96 modules", "0950110153000", "", 1, 16},
    {"Truncated: the same row", "(01)09501101530003", "truncated", 1, 16},
    {"Limited: 74 modules and 5 light ones", "1501234567890", "LIMITED", 1, 14},
    {"Stacked: 50 modules by 5 + 1 + 7", "0950110153000", "STACKED", 5, 25},
    {"Stacked Omnidirectional: 50 by 33 + 3 + 33", "0950110153000", "STACKEDOMNI", 23, 25},
    {"Expanded: 11 symbol characters, 281 modules", "(01)09501101530003(17)261231(10)AB-123", "EXPANDED", 1, 47},
    {"Expanded Stacked: 3 rows of 4 segments, 102 modules by 3 x 34 + 2 x 3", "(01)09501101530003(17)261231(10)AB-123",
     "EXPANDEDSTACKED", 36, 51},
    {"Expanded Stacked: 6 rows of 2 segments, 53 modules by 6 x 34 + 5 x 3", "(01)09501101530003(17)261231(10)AB-123",
     "EXPANDEDSTACKED S2", 73, 27},
};

// One helper serves both kinds of form because a single row is just a symbol of one line that fits
// into one part, after which part 2 comes back empty.
TEST(CompanionDataBarEntry, DeliversEachFormInItsLinesAndParts) {
    for (const DataBarRow& r : kDataBarSymbols) {
        SCOPED_TRACE(r.what);
        int parts = 0;
        const std::string text = JoinedParts(fncDataBar, r.data, r.options, parts);
        // For one line the second term is zero, so a single-row form must have no line break at
        // all.
        EXPECT_EQ(text.size(), r.lines * r.lineLength + 2 * (r.lines - 1));
        // Most rows fit into one part; the six-row stack has 73 x 27 + 2 x 72 = 2115 characters
        // and needs 5.
        EXPECT_EQ(static_cast<std::size_t>(parts), (text.size() + 509) / 510);
        // Characters of the single-row forms and the blocks of the stacked ones share the range
        // 0x30 to 0x6F; beside them only the line break is allowed.
        for (const char c : text) ASSERT_TRUE((c >= 0x30 && c < 0x70) || c == '\r' || c == '\n') << int(c);
    }
}

TEST(CompanionDataBarEntry, GivesTheEmptyStringForDataItCannotEncode) {
    // The form decides what data is good: 0950110153000 makes a symbol in the GTIN forms but not
    // in EXPANDED. The wrong check digit: 09501101530003 weighted 1, 3, 1 from the right sums to
    // 50, a multiple of 10, while with 4 at the end it sums to 51.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"123456789012345", ""},                   // 15 digits
        {"0950110153000X", "STACKED"},             // a letter
        {"(02)09501101530003", ""},                // a GTIN form takes (01) alone
        {"2950110153000", "LIMITED"},              // Limited: indicator digit above 1
        {"0950110153000", "EXPANDED"},             // Expanded takes an element string
        {"(01)09501101530004", "EXPANDED"},        // a wrong check digit
        {"(10)AB#1", "EXPANDEDSTACKED"},           // '#' is in no set of the symbol
        {"(01)09501101530003(10)" + std::string(60, '1'), "EXPANDED"},  // more than 22 symbol characters
    };
    for (const auto& [data, options] : cases) {
        SCOPED_TRACE(data + " / " + options);
        const auto c = CallEntry(fncDataBar, {data, options, "1"});
        // The options are all valid words here, so the call must end as bad data does, not as a
        // refused option.
        EXPECT_EQ(c.status, 0);
        EXPECT_EQ(c.result, "");
        EXPECT_TRUE(c.guardsIntact);
        EXPECT_TRUE(c.slotUnchanged);
    }
}

// ---- MaxiCode: one part of 33 lines in its own font ----

TEST(CompanionMaxiCodeEntry, DeliversTheSymbolIn33LinesInOnePart) {
    // The literals are cut after many control characters because a hex escape takes in every hex
    // digit that follows: "\x1d840" would be read as one number, and so would \xDF followed by the
    // e. The 138 digits are the longest that fit, and the last row has bytes above 0x7F.
    const std::pair<std::string, std::string> cases[] = {
        {"[)>\x1e" "01\x1d" "96152382802\x1d" "840\x1d" "001\x1d" "1Z00004951\x1d" "UPSN\x1d" "06X610\x1d" "159\x1d"
         "1234567\x1d" "1/1\x1d\x1d" "Y\x1d" "634 ALPHA DR\x1d" "PITTSBURGH\x1d" "PA\x1e\x04", ""},
        {"Parcel 4711 for Hamburg, 3 of 12", ""},
        {std::string(138, '9'), "MODE4"},
        {"Gr\xFC\xDF" "e", "mode5"},
    };
    for (const auto& [data, options] : cases) {
        SCOPED_TRACE(options + " " + std::to_string(data.size()));
        int parts = 0;
        const std::string text = JoinedParts(fncMaxiCode, data, options, parts);
        // Asserted first, since the line checks below have meaning only for a symbol that came
        // whole.
        ASSERT_EQ(parts, 1);
        // Rows count from 0, so 17 even rows of 10 characters, 16 odd ones of 11 and 32 line
        // breaks of two make 170 + 176 + 64 = 410, which is below the 510 of one part.
        EXPECT_EQ(text.size(), 410u);
        std::size_t start = 0;
        for (std::size_t row = 0; row < 33; ++row) {
            const std::size_t end = std::min(text.find("\r\n", start), text.size());
            EXPECT_EQ(end - start, row % 2 == 0 ? 10u : 11u) << "row " << row;  // odd rows: the indent first
            // Printable ASCII without the blank, a wider range than the 64 codes of the block
            // font.
            for (std::size_t i = start; i < end; ++i) ASSERT_TRUE(text[i] >= 0x21 && text[i] <= 0x7E) << int(text[i]);
            start = end + 2;
        }
        // After row 32 the end is the end of the text, so start lies two past it. A 34th line or a
        // closing line break would leave start at or before the end.
        EXPECT_EQ(start, text.size() + 2);
    }
}
