// The fake host's knowledge of u25brivelx.dll, the companion library: its
// registry and messages as published, and the call cases of its functions.
#include "profiles.h"

namespace fakehost {
namespace {

// Holds the expected face of the companion library as constant tables and joins them in the one
// exported profile, the only name here visible outside this source. The function rows, host entry
// points and messages are expected texts; the recovery cases are indexes into the messages, so
// those two tables must change together. Call cases are reached through function pointers. In each
// function row the definition, template and example call must agree on the number of arguments:
// BarcodeQR takes three Strings, so its template is "(!, , )" with two commas and its example
// names Data, Options and Part. A one-argument function has just "(!)".
constexpr FunctionRow kFunctions[] = {
    {"fncIMb", "String BarcodeIMb(String, String)", "BarcodeIMb(!, )", "BarcodeIMb (Tracking Code, Routing Code)",
     "Creates a USPS Intelligent Mail barcode"},
    {"fncQR", "String BarcodeQR(String, String, String)", "BarcodeQR(!, , )", "BarcodeQR (Data, Options, Part)",
     "Creates part of a QR Code in the 2D block font"},
    {"fncDataMatrix", "String BarcodeDataMatrix(String, String, String)", "BarcodeDataMatrix(!, , )",
     "BarcodeDataMatrix (Data, Options, Part)", "Creates part of a Data Matrix symbol in the 2D block font"},
    {"fncPDF417", "String BarcodePDF417(String, String, String)", "BarcodePDF417(!, , )",
     "BarcodePDF417 (Data, Options, Part)", "Creates part of a PDF417 symbol in the 2D block font"},
    {"fncPlanet", "String BarcodePlanet(String)", "BarcodePlanet(!)", "BarcodePlanet (Digits)",
     "Creates a USPS Planet code"},
    {"fncRM4SCC", "String BarcodeRM4SCC(String)", "BarcodeRM4SCC(!)", "BarcodeRM4SCC (Postcode and Delivery Point)",
     "Creates a Royal Mail 4-State Customer Code"},
    {"fncKIX", "String BarcodeKIX(String)", "BarcodeKIX(!)", "BarcodeKIX (Postcode and House Number)",
     "Creates a Dutch KIX code"},
    {"fncMailmark", "String BarcodeMailmark(String)", "BarcodeMailmark(!)", "BarcodeMailmark (Mailmark Data)",
     "Creates a Royal Mail Mailmark barcode"},
    {"fncAusPost", "String BarcodeAusPost(String, String)", "BarcodeAusPost(!, )",
     "BarcodeAusPost (DPID and Customer Information, Options)", "Creates an Australia Post customer barcode"},
    {"fncDataBar", "String BarcodeDataBar(String, String, String)", "BarcodeDataBar(!, , )",
     "BarcodeDataBar (GTIN or GS1 Data, Options, Part)", "Creates a GS1 DataBar symbol, or part of a stacked one"},
    {"fncGS1DigitalLink", "String GS1DigitalLink(String, String)", "GS1DigitalLink(!, )",
     "GS1DigitalLink (GS1 Data, Domain)", "Creates the GS1 Digital Link URI of a GS1 element string, for BarcodeQR"},
    {"fncGS1Check", "String GS1Check(String)", "GS1Check(!)", "GS1Check (GS1 Data)",
     "Tells what is wrong with a GS1 element string, or \"\" when it is valid"},
    {"fncCodabar", "String BarcodeCodabar(String, String)", "BarcodeCodabar(!, )", "BarcodeCodabar (Data, Options)",
     "Creates a Codabar barcode"},
    {"fncCode93", "String BarcodeCode93(String)", "BarcodeCode93(!)", "BarcodeCode93 (Text)",
     "Creates a Code 93 barcode"},
    {"fncCode93ASCII", "String BarcodeCode93ASCII(String)", "BarcodeCode93ASCII(!)", "BarcodeCode93ASCII (Text)",
     "Creates a Code 93 Full ASCII barcode"},
    {"fncMSI", "String BarcodeMSI(String, String)", "BarcodeMSI(!, )", "BarcodeMSI (Digits, Options)",
     "Creates an MSI Plessey barcode"},
    {"fncCode11", "String BarcodeCode11(String, String)", "BarcodeCode11(!, )", "BarcodeCode11 (Text, Options)",
     "Creates a Code 11 barcode"},
    {"fncITF14", "String BarcodeITF14(String)", "BarcodeITF14(!)", "BarcodeITF14 (GTIN Digits)",
     "Creates an ITF-14 barcode with its bearer bars"},
    {"fncPharmacode", "String BarcodePharmacode(String)", "BarcodePharmacode(!)", "BarcodePharmacode (Number)",
     "Creates a one-track Pharmacode"},
    {"fncAztec", "String BarcodeAztec(String, String, String)", "BarcodeAztec(!, , )",
     "BarcodeAztec (Data, Options, Part)", "Creates part of an Aztec Code symbol in the 2D block font"},
    {"fncMaxiCode", "String BarcodeMaxiCode(String, String, String)", "BarcodeMaxiCode(!, , )",
     "BarcodeMaxiCode (Data, Options, Part)", "Creates a MaxiCode symbol in the MaxiCode font"},
};

// The sibling's host entry points but the barcode entries list.
constexpr const char* kHostExports[] = {
    "UF5Initialize",          "UFGetVersion",          "UFTerminate",     "UFStartJob", "UFEndJob",
    "UF5GetFunctionDefStrings", "UFGetFunctionTemplates", "UFGetFunctionExamples", "UFErrorRecovery",
};

// Indexed by the companion's error numbers.
constexpr std::string_view kMessages[] = {
    "No Error",
    "BarcodeQR: the options are longer than 255 characters",
    "BarcodeQR: an option is none of L, M, Q, H, V1 to V40, UTF8 and GS1",
    "BarcodeQR: the options give two error correction levels; give one of L, M, Q and H",
    "BarcodeQR: the options give two smallest versions; give one of V1 to V40",
    "BarcodeQR: a version must be V1 to V40",
    "BarcodeQR: the part must be a whole number from 1: \"1\", \"2\", ...",
    "BarcodeDataMatrix: the options are longer than 255 characters",
    "BarcodeDataMatrix: an option is none of GS1, SQUARE, RECT, UTF8 and a size such as 24x24",
    "BarcodeDataMatrix: a size must be one of 10x10 to 144x144 or 8x18, 8x32, 12x26, 12x36, 16x36, 16x48",
    "BarcodeDataMatrix: the options give two sizes; give one",
    "BarcodeDataMatrix: the options give both SQUARE and RECT, or a size of the other shape",
    "BarcodeDataMatrix: the part must be a whole number from 1: \"1\", \"2\", ...",
    "BarcodePDF417: the options are longer than 255 characters",
    "BarcodePDF417: an option is none of C1 to C30, E0 to E8, COMPACT and UTF8",
    "BarcodePDF417: the options give two error correction levels; give one of E0 to E8",
    "BarcodePDF417: the options give two numbers of columns; give one of C1 to C30",
    "BarcodePDF417: the number of columns must be C1 to C30",
    "BarcodePDF417: the error correction level must be E0 to E8",
    "BarcodePDF417: the part must be a whole number from 1: \"1\", \"2\", ...",
    "BarcodeAusPost: the options are longer than 255 characters",
    "BarcodeAusPost: an option is none of N, C, REPLY, ROUTING and REDIRECT",
    "BarcodeAusPost: the options give both tables; give one of N and C",
    "BarcodeAusPost: the options give two barcodes; give one of REPLY, ROUTING and REDIRECT",
    "BarcodeDataBar: the options are longer than 255 characters",
    "BarcodeDataBar: an option is none of OMNI, TRUNCATED, STACKED, STACKEDOMNI, LIMITED, EXPANDED, "
    "EXPANDEDSTACKED and S2 to S22",
    "BarcodeDataBar: the options give two forms; give one of OMNI, TRUNCATED, STACKED, STACKEDOMNI, LIMITED, "
    "EXPANDED and EXPANDEDSTACKED",
    "BarcodeDataBar: the segments per row must be an even number from S2 to S22",
    "BarcodeDataBar: the options give two numbers of segments per row; give one of S2 to S22",
    "BarcodeDataBar: segments per row (S2 to S22) go with EXPANDEDSTACKED only",
    "BarcodeDataBar: the part must be a whole number from 1: \"1\", \"2\", ...",
    "GS1DigitalLink: the domain must be \"\" (https://id.gs1.org) or an http:// or https:// address without blanks, "
    "'?' or '#', such as https://example.com",
    "BarcodeCodabar: the options are longer than 255 characters",
    "BarcodeCodabar: an option is not CHECK",
    "BarcodeMSI: the options are longer than 255 characters",
    "BarcodeMSI: an option is none of MOD10, MOD1010, MOD11, MOD1110 and NONE",
    "BarcodeMSI: the options give two check digit methods; give one of MOD10, MOD1010, MOD11, MOD1110 and NONE",
    "BarcodeCode11: the options are longer than 255 characters",
    "BarcodeCode11: an option is none of C, CK and NONE",
    "BarcodeCode11: the options give two check choices; give one of C, CK and NONE",
    "BarcodeAztec: the options are longer than 255 characters",
    "BarcodeAztec: an option is none of E5 to E95, C1 to C4, F1 to F32, COMPACT, FULL, GS1, UTF8 and RUNE",
    "BarcodeAztec: the options give two error correction levels; give one of E5 to E95",
    "BarcodeAztec: the error correction level must be E5 to E95",
    "BarcodeAztec: the options give two sizes; give one of C1 to C4, F1 to F32, COMPACT and FULL",
    "BarcodeAztec: a size must be C1 to C4 (compact) or F1 to F32 (full range)",
    "BarcodeAztec: RUNE goes with no other option",
    "BarcodeAztec: the part must be a whole number from 1: \"1\", \"2\", ...",
    "BarcodeMaxiCode: the options are longer than 255 characters",
    "BarcodeMaxiCode: an option is none of MODE2, MODE3, MODE4, MODE5 and MODE6",
    "BarcodeMaxiCode: the options give two modes; give one of MODE2, MODE3, MODE4, MODE5 and MODE6",
    "BarcodeMaxiCode: the part must be a whole number from 1: \"1\", \"2\", ...",
    "There has been an undocumented bug. Please report this to Brivel Software - support@brivel.example.com, "
    "+1 201 555 0143",
};

// The message table runs from 0 to 52, and these numbers sit mostly where one function's messages
// meet the next: 1 and 6 are the first and last of BarcodeQR, 19 ends BarcodePDF417 and 20 starts
// BarcodeAusPost, 51 ends BarcodeMaxiCode. A message added or dropped shifts every later number,
// so the seams after it show the slip. 53 is the first number past the table and 0xFFFF the
// largest that 16 bits hold; both give 52. 0x00010000 keeps only its low half, 0, and so gives "No
// Error", not the last message; 0x00010005 likewise gives 5. A longer table moves the three 52s.
constexpr RecoveryCase kRecoveryCases[] = {
    {0, 0}, {1, 1}, {6, 6}, {19, 19}, {20, 20}, {23, 23}, {24, 24}, {30, 30}, {31, 31}, {32, 32}, {33, 33},
    {36, 36}, {39, 39}, {40, 40}, {47, 47}, {48, 48}, {51, 51}, {52, 52}, {53, 52}, {0xFFFF, 52},
    {0x00010000, 0}, {0x00010005, 5},
};

// An array of pointers to functions, each taking nothing and returning a view of its call cases;
// the parentheses around the name are what make it pointers. The address of a function is a
// constant, so the array can be constexpr whatever the functions do, and no case is fetched until
// someone calls through the pointer. A view does not own its cases, so each function must return
// one whose cases outlive the call, not a view of a local array. The length is taken from the
// list: a new family needs only its name here, and one left out is not reachable through this
// profile.
constexpr std::span<const CallCase> (*kFamilies[])() = {PostalCases, MatrixCases, DataBarCases, Gs1Cases,
                                                        LinearCompanionCases};

}  // namespace

// The extern declaration in profiles.h gives this const object external linkage; without that
// include it would be private to this source and the other users would not link. Values are
// matched to fields by position. The first two are both text and would swap without a compile
// error, so the file name must stay first: ProfileOf compares it with the end of a path, in any
// case, so "C:\X\U25BRIVELX.DLL" would match. The empty braces hold the place of the entries
// field, so that the families land in their own. The spans only point at the tables above, which
// last for the whole run, so copying the profile is cheap and stays valid.
const LibraryProfile kU25brivelx = {
    "u25brivelx.dll", "Barcode User Function Library: postal and 2D symbols", kFunctions, kHostExports, kMessages,
    kRecoveryCases, {}, kFamilies,
};

}  // namespace fakehost
