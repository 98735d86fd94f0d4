// The fake host's knowledge of u25brivel.dll: the published texts of its
// registry, messages and barcode entries list.
#include "profiles.h"

namespace fakehost {
namespace {

// The published registry, in its order. The spellings are the published text.
constexpr FunctionRow kFunctions[] = {
    {"fncC39", "String BarcodeC39(String)", "BarcodeC39(!)", "BarcodeC39 (Alphanumeric String)",
     "Createds a Code 39 symbol"},
    {"fncC39ASCII", "String BarcodeC39ASCII(String)", "BarcodeC39ASCII(!)", "BarcodeC39ASCII(Alphanumeric String)",
     "Createds a Code 39, full ascii symbol"},
    {"fncI2of5", "String BarcodeI2of5(String)", "BarcodeI2of5(!)", "BarcodeI2of5 (Numeric String)",
     "Creates Interleaved 2of5 symbol"},
    {"fnc2of5", "String Barcode2of5(String)", "Barcode2of5(!)", "Barcode2of5 (Numeric String)", "Creates 2of5 symbol"},
    {"fncC128A", "String BarcodeC128A(String)", "BarcodeC128A(!)", "BarcodeC128A (Alphanumeric String)",
     "Creates a Code 128A symbol"},
    {"fncC128B", "String BarcodeC128B(String)", "BarcodeC128B(!)", "BarcodeC128B (Alphanumeric String",
     "Creates a Code 128B symbol"},
    {"fncC128C", "String BarcodeC128C(String)", "BarcodeC128C(!)", "BarcodeC128C (Numeric String)",
     "Creates a Code 128C symbol"},
    {"fncC128Auto", "String BarcodeC128Auto(String)", "BarcodeC128Auto(!)", "BarcodeC128Auto (Numeric String)",
     "Creates a Code 128C symbol"},
    {"fncUCC128", "String BarcodeUCC128(String)", "BarcodeUCC128(!)", "BarcodeUCC128 (Numeric String)",
     "Creates a Code 128, Codeset C symbol with an FNC1 (UCC/EAN-128)"},
    {"fncUCC128SSCC", "String BarcodeUCC128SSCC(String)", "BarcodeUCC128SSCC(!)", "BarcodeUCC128SSCC (Numeric String)",
     "Creates a Code 128, Serial Shipping Container Code"},
    {"fncUCC128SSCCPost", "String BarcodeUCC128SSCCPost(String)", "BarcodeUCC128SSCCPost(!)",
     "BarcodeUCC128SSCCPost (US zipcode)", "UCC-EAN 128 'Ship To' Barcode (AI 420)"},
    {"fncEAN8", "String BarcodeEAN8(String, String)", "BarcodeEAN8(!,)",
     "BarcodeEAN8 (Numeric String, Supplimental Bars)", "Creates an EAN 8 symbol"},
    {"fncEAN13", "String BarcodeEAN13(String, String)", "BarcodeEAN13(!,)",
     "BarcodeEAN13 (Numeric String, Supplimental Bars)", "Creates an EAN13 symbol"},
    {"fncUPCA", "String BarcodeUPCA(String, String)", "BarcodeUPCA(!, )",
     "BarcodeUPCA (12 digit UPC code, Supplimental Bars)", "Creates a UPCA symbol"},
    {"fncUPCA_Split", "String BarcodeSplitUPCA(String, String, String)", "BarcodeSplitUPCA(!, , )",
     "BarcodeSplitUPCA (Number System, Item, Manufacturer)", "Creates a UPCA symbol"},
    {"fncUPCE", "String BarcodeUPCE(String)", "BarcodeUPCE(!)", "BarcodeUPCE (Compressed UPC String)",
     "Creates a UPCE symbol"},
    {"fncISBN", "String BarcodeBookland(String, String)", "BarcodeBookland(!, )",
     "BarcodeBookland (ISBN Number, 5 digit Supplimental)", "Creates a Bookland symbol"},
    {"fncISSN", "String BarcodeISSN(String, String)", "BarcodeISSN(!, )",
     "BarcodeISSN (ISSN Number, 2 digit supplimental)", "Creates an ISSN symbol"},
    {"fncPostnet", "String BarcodePostnet(String)", "BarcodePostnet(!)", "BarcodePostnet (Zipcode)",
     "Creates a Postnet symbol"},
};

// The names the host looks up besides the entry points in kFunctions. GetProcAddress matches names
// exactly, including case, so the spellings have to stay as they are: two of them start with UF5
// and the other eight with plain UF, and making them uniform would make the lookup fail.
constexpr const char* kHostExports[] = {
    "UF5Initialize",         "UFGetVersion",           "UFTerminate",           "UFStartJob",
    "UFEndJob",              "UF5GetFunctionDefStrings", "UFGetFunctionTemplates", "UFGetFunctionExamples",
    "UFErrorRecovery",       "UFGetBarcodeEntriesList",
};

// Indexed by ErrorNumber; the double blanks after some full stops are published text.
constexpr std::string_view kMessages[] = {
    "No Error",
    "The database field or string constant for your barcode contains one or more invalid characters.\n"
    "Please verify that you are passing your barcode function numeric characters 0-9 only - ex. \"012345\"",
    "Invalid UPCA barcode.  UPCA should contain a 1 digit number system, 5 digit item code, and a 5 digit "
    "manufacturer code.",
    "Invalid bookland barcode.  Should be 9 or 10 digits in length.  Do not include the 978 country code prefix",
    "Invalid supplemental code. Should be either blank, two, or five digits",
    "Invalid ISSN barcode. Should be either 7, 8 or 10 digits",
    "Invalid ISSN supplemental code. Must be exactly 2 digits",
    "There has been an undocumented bug.  Please report this to Brivel Software - support@brivel.example.com, "
    "+1 201 555 0143",
};

// Pairs a value with the index of the message expected for it in kMessages, whose eight texts have
// indexes 0 to 7. Values 0 to 7 select their own message. 8 and 0xFFFF lie past the end and fall
// to the last one, 7. 0x00010002 expects 2, which is its low 16 bits, so the upper half must not
// count. If a message is added or moved, the second numbers have to follow.
constexpr RecoveryCase kRecoveryCases[] = {
    {0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 7}, {0xFFFF, 7}, {0x00010002, 2},
};

// The fourth column is hex text in the form FromHex parses, as many of the codes lie outside
// printable ASCII; the seven characters of "ABC1234" give nine bytes in the Code 39 row. The
// second column is a bare function name, without the "(!)" of the templates in kFunctions. The
// rows follow another order than kFunctions and cover only some of its functions, so the two
// tables can be matched by name but not by index. Code 39 and Code 39 Full ASCII share sample,
// bytes and font, and differ in the last number, 3600 against 7200.
constexpr EntryRow kEntries[] = {
    {"Interleaved 2 of 5", "BarcodeI2of5", "124578235689", "AB 2D 4E 6F 38 59 7A AC", 'i', "Interleaved2of5", 960,
     960, 3600},
    {"UPC A", "BarcodeUPCA", "01234512345", "55 7C 78 61 42 43 44 45 46 79 31 32 33 34 35 6B 7A 55", 'u', "UPC", 1440,
     1440, 2880},
    {"UPC E", "BarcodeUPCE", "0490450", "55 7C 78 4F 54 4B 45 46 41 77 55", 'u', "UPC", 1440, 1440, 2880},
    {"Code 39", "BarcodeC39", "ABC1234", "2A 41 42 43 31 32 33 34 2A", '3', "Code39", 480, 480, 3600},
    {"Code 39 Full ASCII", "BarcodeC39ASCII", "ABC1234", "2A 41 42 43 31 32 33 34 2A", '3', "Code39", 480, 480, 7200},
    {"Code 128, Codeset A", "BarcodeC128A", "TEST", "B5 54 45 53 54 6B C4", '1', "Code128", 480, 480, 3600},
    {"Code 128, Codeset B", "BarcodeC128B", "Test123", "B6 54 65 73 74 31 32 33 68 C4", '1', "Code128", 480, 480,
     3600},
    {"Code 128, Codeset C", "BarcodeC128C", "098102", "B7 29 71 22 6C C4", '1', "Code128", 480, 480, 3600},
    {"Code128 UCC/EAN-128", "BarcodeUCC128", "012345678912345670", "B7 CD 21 37 4D 63 79 2C 42 58 66 23 C4", '1',
     "Code128", 480, 480, 3600},
    {"Code128 UCC-SSCC", "BarcodeUCC128SSCC", "01234567891234567", "B7 CD CE 21 37 4D 63 79 2C 42 58 6B 4B C4", '1',
     "Code128", 480, 480, 3600},
};
// An array of pointers to functions that take nothing and return a span of cases. Function
// addresses are constants, so the table can be constexpr and does not depend on the case tables of
// other files being initialized first; the cases are fetched when a function is called. A new
// family needs a function of this same signature.
constexpr std::span<const CallCase> (*kFamilies[])() = {LinearCases, Code128Cases, UpcEanCases};

}  // namespace

// The tables above are in an unnamed namespace, so other files reach them only through this
// object. The initializers are positional and have to keep the member order of LibraryProfile. The
// tables have static storage, so references to them stay valid for the whole run. A const at
// namespace scope is local to its file unless an earlier declaration makes it extern, so use from
// elsewhere depends on such a declaration being included here.
const LibraryProfile kU25brivel = {
    "u25brivel.dll", "Barcode User Function Library", kFunctions, kHostExports, kMessages, kRecoveryCases, kEntries,
    kFamilies,
};

}  // namespace fakehost
