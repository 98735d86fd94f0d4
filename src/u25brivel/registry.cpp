// u25brivel.dll's registry: the three constant lists of the formula editor
// (function table, templates, examples), row n of each describing the same
// formula function.
#include "u25brivel/exports.h"

namespace {
// clang-format off
constexpr FunctionDef kFunctionTable[] = {
    {"String BarcodeC39(String)",                      fncC39,            0, 0},
    {"String BarcodeC39ASCII(String)",                 fncC39ASCII,       0, 0},
    {"String BarcodeI2of5(String)",                    fncI2of5,          0, 0},
    {"String Barcode2of5(String)",                     fnc2of5,           0, 0},
    {"String BarcodeC128A(String)",                    fncC128A,          0, 0},
    {"String BarcodeC128B(String)",                    fncC128B,          0, 0},
    {"String BarcodeC128C(String)",                    fncC128C,          0, 0},
    {"String BarcodeC128Auto(String)",                 fncC128Auto,       0, 0},
    {"String BarcodeUCC128(String)",                   fncUCC128,         0, 0},
    {"String BarcodeUCC128SSCC(String)",               fncUCC128SSCC,     0, 0},
    {"String BarcodeUCC128SSCCPost(String)",           fncUCC128SSCCPost, 0, 0},
    {"String BarcodeEAN8(String, String)",             fncEAN8,           0, 0},
    {"String BarcodeEAN13(String, String)",            fncEAN13,          0, 0},
    {"String BarcodeUPCA(String, String)",             fncUPCA,           0, 0},
    {"String BarcodeSplitUPCA(String, String, String)", fncUPCA_Split,    0, 0},
    {"String BarcodeUPCE(String)",                     fncUPCE,           0, 0},
    {"String BarcodeBookland(String, String)",         fncISBN,           0, 0},
    {"String BarcodeISSN(String, String)",             fncISSN,           0, 0},
    {"String BarcodePostnet(String)",                  fncPostnet,        0, 0},
    {nullptr,                                          nullptr,           0, 0},
};

// "!" marks where the editor puts the first argument; the spacing differs from
// row to row and is published as it stands.
constexpr const char* kTemplates[] = {
    "BarcodeC39(!)",
    "BarcodeC39ASCII(!)",
    "BarcodeI2of5(!)",
    "Barcode2of5(!)",
    "BarcodeC128A(!)",
    "BarcodeC128B(!)",
    "BarcodeC128C(!)",
    "BarcodeC128Auto(!)",
    "BarcodeUCC128(!)",
    "BarcodeUCC128SSCC(!)",
    "BarcodeUCC128SSCCPost(!)",
    "BarcodeEAN8(!,)",
    "BarcodeEAN13(!,)",
    "BarcodeUPCA(!, )",
    "BarcodeSplitUPCA(!, , )",
    "BarcodeUPCE(!)",
    "BarcodeBookland(!, )",
    "BarcodeISSN(!, )",
    "BarcodePostnet(!)",
    nullptr,
};

// TAB, the call text, TAB, the description: the published text, spelling and all.
constexpr const char* kExamples[] = {
    "\tBarcodeC39 (Alphanumeric String)\tCreateds a Code 39 symbol",
    "\tBarcodeC39ASCII(Alphanumeric String)\tCreateds a Code 39, full ascii symbol",
    "\tBarcodeI2of5 (Numeric String)\tCreates Interleaved 2of5 symbol",
    "\tBarcode2of5 (Numeric String)\tCreates 2of5 symbol",
    "\tBarcodeC128A (Alphanumeric String)\tCreates a Code 128A symbol",
    "\tBarcodeC128B (Alphanumeric String\tCreates a Code 128B symbol",
    "\tBarcodeC128C (Numeric String)\tCreates a Code 128C symbol",
    "\tBarcodeC128Auto (Numeric String)\tCreates a Code 128C symbol",
    "\tBarcodeUCC128 (Numeric String)\tCreates a Code 128, Codeset C symbol with an FNC1 (UCC/EAN-128)",
    "\tBarcodeUCC128SSCC (Numeric String)\tCreates a Code 128, Serial Shipping Container Code",
    "\tBarcodeUCC128SSCCPost (US zipcode)\tUCC-EAN 128 'Ship To' Barcode (AI 420)",
    "\tBarcodeEAN8 (Numeric String, Supplimental Bars)\tCreates an EAN 8 symbol",
    "\tBarcodeEAN13 (Numeric String, Supplimental Bars)\tCreates an EAN13 symbol",
    "\tBarcodeUPCA (12 digit UPC code, Supplimental Bars)\tCreates a UPCA symbol",
    "\tBarcodeSplitUPCA (Number System, Item, Manufacturer)\tCreates a UPCA symbol",
    "\tBarcodeUPCE (Compressed UPC String)\tCreates a UPCE symbol",
    "\tBarcodeBookland (ISBN Number, 5 digit Supplimental)\tCreates a Bookland symbol",
    "\tBarcodeISSN (ISSN Number, 2 digit supplimental)\tCreates an ISSN symbol",
    "\tBarcodePostnet (Zipcode)\tCreates a Postnet symbol",
    nullptr,
};
// clang-format on

static_assert(std::size(kFunctionTable) == 20 && std::size(kTemplates) == 20 && std::size(kExamples) == 20);

// The first member is the same constant in all three descriptors, although a FunctionDef row is
// larger than a string pointer, so a reader cannot take the element size from it and must know
// which list it holds. The array ends in a row whose text and function are both null: 19
// functions, then the end mark, which makes the 20 that the static_assert counts. A new function
// goes before that row.
constexpr ListDescriptor kFunctionTableList = {kListDescriptorSize, kFunctionTable};
// The same member that takes FunctionDef rows above takes string pointers here, so the compiler
// does not notice a descriptor paired with the wrong array. This list ends in a single null
// pointer, not in a null row.
constexpr ListDescriptor kTemplateList = {kListDescriptorSize, kTemplates};
// The static_assert compares lengths only, so a row added at different places in the three arrays
// still compiles. Index 11, for example, has to be BarcodeEAN8 in each: its signature,
// "BarcodeEAN8(!,)" and its example text.
constexpr ListDescriptor kExampleList = {kListDescriptorSize, kExamples};
}  // namespace

// Hands out the address of a constant with static storage: each call gives the same pointer,
// nothing is allocated, and the caller must not free it. The pointer holds only while the DLL
// stays loaded, as do the function addresses in the rows.
const ListDescriptor* UFL_CALL UF5GetFunctionDefStrings() noexcept { return &kFunctionTableList; }

// Needs no earlier call, since the descriptor and its strings are constants fixed at compile time.
// Entry n belongs to row n of the function table, so a caller can pair the two by index alone.
const ListDescriptor* UFL_CALL UFGetFunctionTemplates() noexcept { return &kTemplateList; }

// Never null, and usable from several threads at once, because nothing writes to the list. The
// tabs are part of each string, so a caller that wants separate columns has to split them itself.
const ListDescriptor* UFL_CALL UFGetFunctionExamples() noexcept { return &kExampleList; }
