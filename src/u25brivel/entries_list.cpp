// The barcode entries list: a constant description of the symbologies for
// whoever reads it. The library itself never reads it.
#include "u25brivel/entries_list.h"

#include "brivel_version.h"
#include "u25brivel/exports.h"

namespace {
constexpr const char* kCompany = "Brivel Software, Inc.";

constexpr const char* kFontI2of5 = "Brivel Interleaved 2 of 5";
constexpr const char* kFontUPCEAN = "Brivel UPC-EAN";
constexpr const char* kFontCode39 = "Brivel Code 39";
constexpr const char* kFontCode128 = "Brivel Code 128";

// The product pages carry the build number and build name of the version
// resource; the blank in the build name is left as it is.
constexpr const char* kPageI2of5 = "http://www.brivel.example.com/Pellowick/Interleaved2of5?rev=" BRIVEL_BUILD_NUMBER "&build=" BRIVEL_BUILD_NAME;
constexpr const char* kPageUPC = "http://www.brivel.example.com/Pellowick/UPC?rev=" BRIVEL_BUILD_NUMBER "&build=" BRIVEL_BUILD_NAME;
constexpr const char* kPageCode39 = "http://www.brivel.example.com/Pellowick/Code39?rev=" BRIVEL_BUILD_NUMBER "&build=" BRIVEL_BUILD_NAME;
constexpr const char* kPageCode128 = "http://www.brivel.example.com/Pellowick/Code128?rev=" BRIVEL_BUILD_NUMBER "&build=" BRIVEL_BUILD_NAME;

// The sample outputs are stored text: each is what the row's function returns
// for the row's sample input, and the tests hold them to it.
// clang-format off
constexpr BarcodeEntry kBarcodeEntries[] = {
    {"Interleaved 2 of 5", "124578235689",
     "\xAB\x2D\x4E\x6F\x38\x59\x7A\xAC",
     kFontI2of5, 960, kCompany, kPageI2of5, "BarcodeI2of5", 960, 3600},
    {"UPC A", "01234512345",
     "\x55\x7C\x78\x61\x42\x43\x44\x45\x46\x79\x31\x32\x33\x34\x35\x6B\x7A\x55",
     kFontUPCEAN, 1440, kCompany, kPageUPC, "BarcodeUPCA", 1440, 2880},
    {"UPC E", "0490450",
     "\x55\x7C\x78\x4F\x54\x4B\x45\x46\x41\x77\x55",
     kFontUPCEAN, 1440, kCompany, kPageUPC, "BarcodeUPCE", 1440, 2880},
    {"Code 39", "ABC1234",
     "\x2A\x41\x42\x43\x31\x32\x33\x34\x2A",
     kFontCode39, 480, kCompany, kPageCode39, "BarcodeC39", 480, 3600},
    {"Code 39 Full ASCII", "ABC1234",
     "\x2A\x41\x42\x43\x31\x32\x33\x34\x2A",
     kFontCode39, 480, kCompany, kPageCode39, "BarcodeC39ASCII", 480, 7200},
    {"Code 128, Codeset A", "TEST",
     "\xB5\x54\x45\x53\x54\x6B\xC4",
     kFontCode128, 480, kCompany, kPageCode128, "BarcodeC128A", 480, 3600},
    {"Code 128, Codeset B", "Test123",
     "\xB6\x54\x65\x73\x74\x31\x32\x33\x68\xC4",
     kFontCode128, 480, kCompany, kPageCode128, "BarcodeC128B", 480, 3600},
    {"Code 128, Codeset C", "098102",
     "\xB7\x29\x71\x22\x6C\xC4",
     kFontCode128, 480, kCompany, kPageCode128, "BarcodeC128C", 480, 3600},
    {"Code128 UCC/EAN-128", "012345678912345670",
     "\xB7\xCD\x21\x37\x4D\x63\x79\x2C\x42\x58\x66\x23\xC4",
     kFontCode128, 480, kCompany, kPageCode128, "BarcodeUCC128", 480, 3600},
    {"Code128 UCC-SSCC", "01234567891234567",
     "\xB7\xCD\xCE\x21\x37\x4D\x63\x79\x2C\x42\x58\x6B\x4B\xC4",
     kFontCode128, 480, kCompany, kPageCode128, "BarcodeUCC128SSCC", 480, 3600},
    {},
};
// clang-format on

constexpr ListDescriptor kBarcodeEntriesList = {kListDescriptorSize, kBarcodeEntries};
}  // namespace

const ListDescriptor* UFL_CALL UFGetBarcodeEntriesList() noexcept { return &kBarcodeEntriesList; }
