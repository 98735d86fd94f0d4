// u25brivelx.dll's registry: the three constant lists of the formula editor
// (function table, templates, examples), row n of each describing the same
// formula function, in the form of its sibling u25brivel.dll.
#include <iterator>

#include "u25brivelx/exports.h"

namespace {
// clang-format off
constexpr FunctionDef kFunctionTable[] = {
    {"String BarcodeIMb(String, String)",                 fncIMb,             nullptr, 0},
    {"String BarcodeQR(String, String, String)",          fncQR,              nullptr, 0},
    {"String BarcodeDataMatrix(String, String, String)",  fncDataMatrix,      nullptr, 0},
    {"String BarcodePDF417(String, String, String)",      fncPDF417,          nullptr, 0},
    {"String BarcodePlanet(String)",                      fncPlanet,          nullptr, 0},
    {"String BarcodeRM4SCC(String)",                      fncRM4SCC,          nullptr, 0},
    {"String BarcodeKIX(String)",                         fncKIX,             nullptr, 0},
    {"String BarcodeMailmark(String)",                    fncMailmark,        nullptr, 0},
    {"String BarcodeAusPost(String, String)",             fncAusPost,         nullptr, 0},
    {"String BarcodeDataBar(String, String, String)",     fncDataBar,         nullptr, 0},
    {"String GS1DigitalLink(String, String)",             fncGS1DigitalLink,  nullptr, 0},
    {"String GS1Check(String)",                           fncGS1Check,        nullptr, 0},
    {"String BarcodeCodabar(String, String)",             fncCodabar,         nullptr, 0},
    {"String BarcodeCode93(String)",                      fncCode93,          nullptr, 0},
    {"String BarcodeCode93ASCII(String)",                 fncCode93ASCII,     nullptr, 0},
    {"String BarcodeMSI(String, String)",                 fncMSI,             nullptr, 0},
    {"String BarcodeCode11(String, String)",              fncCode11,          nullptr, 0},
    {"String BarcodeITF14(String)",                       fncITF14,           nullptr, 0},
    {"String BarcodePharmacode(String)",                  fncPharmacode,      nullptr, 0},
    {"String BarcodeAztec(String, String, String)",       fncAztec,           nullptr, 0},
    {"String BarcodeMaxiCode(String, String, String)",    fncMaxiCode,        nullptr, 0},
    {nullptr,                                             nullptr,            nullptr, 0},
};

// "!" marks where the editor puts the first argument.
constexpr const char* kTemplates[] = {
    "BarcodeIMb(!, )",
    "BarcodeQR(!, , )",
    "BarcodeDataMatrix(!, , )",
    "BarcodePDF417(!, , )",
    "BarcodePlanet(!)",
    "BarcodeRM4SCC(!)",
    "BarcodeKIX(!)",
    "BarcodeMailmark(!)",
    "BarcodeAusPost(!, )",
    "BarcodeDataBar(!, , )",
    "GS1DigitalLink(!, )",
    "GS1Check(!)",
    "BarcodeCodabar(!, )",
    "BarcodeCode93(!)",
    "BarcodeCode93ASCII(!)",
    "BarcodeMSI(!, )",
    "BarcodeCode11(!, )",
    "BarcodeITF14(!)",
    "BarcodePharmacode(!)",
    "BarcodeAztec(!, , )",
    "BarcodeMaxiCode(!, , )",
    nullptr,
};

// TAB, the call text, TAB, the description.
constexpr const char* kExamples[] = {
    "\tBarcodeIMb (Tracking Code, Routing Code)\tCreates a USPS Intelligent Mail barcode",
    "\tBarcodeQR (Data, Options, Part)\tCreates part of a QR Code in the 2D block font",
    "\tBarcodeDataMatrix (Data, Options, Part)\tCreates part of a Data Matrix symbol in the 2D block font",
    "\tBarcodePDF417 (Data, Options, Part)\tCreates part of a PDF417 symbol in the 2D block font",
    "\tBarcodePlanet (Digits)\tCreates a USPS Planet code",
    "\tBarcodeRM4SCC (Postcode and Delivery Point)\tCreates a Royal Mail 4-State Customer Code",
    "\tBarcodeKIX (Postcode and House Number)\tCreates a Dutch KIX code",
    "\tBarcodeMailmark (Mailmark Data)\tCreates a Royal Mail Mailmark barcode",
    "\tBarcodeAusPost (DPID and Customer Information, Options)\tCreates an Australia Post customer barcode",
    "\tBarcodeDataBar (GTIN or GS1 Data, Options, Part)\tCreates a GS1 DataBar symbol, or part of a stacked one",
    "\tGS1DigitalLink (GS1 Data, Domain)\tCreates the GS1 Digital Link URI of a GS1 element string, for BarcodeQR",
    "\tGS1Check (GS1 Data)\tTells what is wrong with a GS1 element string, or \"\" when it is valid",
    "\tBarcodeCodabar (Data, Options)\tCreates a Codabar barcode",
    "\tBarcodeCode93 (Text)\tCreates a Code 93 barcode",
    "\tBarcodeCode93ASCII (Text)\tCreates a Code 93 Full ASCII barcode",
    "\tBarcodeMSI (Digits, Options)\tCreates an MSI Plessey barcode",
    "\tBarcodeCode11 (Text, Options)\tCreates a Code 11 barcode",
    "\tBarcodeITF14 (GTIN Digits)\tCreates an ITF-14 barcode with its bearer bars",
    "\tBarcodePharmacode (Number)\tCreates a one-track Pharmacode",
    "\tBarcodeAztec (Data, Options, Part)\tCreates part of an Aztec Code symbol in the 2D block font",
    "\tBarcodeMaxiCode (Data, Options, Part)\tCreates a MaxiCode symbol in the MaxiCode font",
    nullptr,
};
// clang-format on

static_assert(std::size(kFunctionTable) == std::size(kTemplates) && std::size(kTemplates) == std::size(kExamples));

// No row count is given here, so the row of nulls is what marks the end of the table and must stay
// last. The assertion above compares only the sizes, 22 each with the terminator, and cannot see
// two rows swapped in one list. A new function therefore goes in at the same row of all three
// lists, before the terminators. Row 1 shows the pattern: the BarcodeQR signature with fncQR, its
// template and its example.
constexpr ListDescriptor kFunctionTableList = {kListDescriptorSize, kFunctionTable};
// A template leaves one place for each String of the signature in the same row, so the commas
// number one less than the parameters: BarcodeQR takes three Strings and has two commas,
// BarcodeIMb takes two and has one, BarcodePlanet takes one and has none. A change to a signature
// has to be carried over here by hand, since the compiler does not compare the texts.
constexpr ListDescriptor kTemplateList = {kListDescriptorSize, kTemplates};
// The names in brackets are for the report designer to read, but their number and order follow the
// signature: BarcodeAusPost (DPID and Customer Information, Options) stands for two Strings. Since
// tabs separate the fields, a call text or description should hold none of its own.
constexpr ListDescriptor kExampleList = {kListDescriptorSize, kExamples};
}  // namespace

// The host gets the address of a constant with static storage, not a copy, so there is nothing to
// free and repeated calls give the same pointer. It stays valid only while the library is loaded,
// as do the signatures and the entry point addresses in the table.
const ListDescriptor* UFL_CALL UF5GetFunctionDefStrings() noexcept { return &kFunctionTableList; }

// Takes no arguments and builds nothing, so it does not depend on the other two getters having
// been called first.
const ListDescriptor* UFL_CALL UFGetFunctionTemplates() noexcept { return &kTemplateList; }

// The descriptor, the pointer array and the texts are all constants, so a caller on another thread
// reads the same unchanging list without a lock.
const ListDescriptor* UFL_CALL UFGetFunctionExamples() noexcept { return &kExampleList; }
