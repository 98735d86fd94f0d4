// Everything u25brivelx.dll, the companion library, exports: the host's entry
// points, its error messages and the encoder entry points of its formula
// functions; and the error numbers of its user errors.
#pragma once

#include "host/host_exports.h"

// The companion's own numbering, indexed into its messages
// (u25brivelx/messages.cpp). An argument a report designer types as a
// constant and gets wrong (an option, a part number) is told with one of
// these; data that cannot be encoded is never an error, it gives the empty
// string. Each function has its own numbers, so that each message names it.
enum class CompanionError : std::uint32_t {
    NoError = 0,
    QrOptionsTooLong = 1,
    QrUnknownOption = 2,
    QrTwoLevels = 3,
    QrTwoVersions = 4,
    QrVersionOutOfRange = 5,
    QrBadPart = 6,
    DataMatrixOptionsTooLong = 7,
    DataMatrixUnknownOption = 8,
    DataMatrixSizeUnknown = 9,
    DataMatrixTwoSizes = 10,
    DataMatrixShapeConflict = 11,
    DataMatrixBadPart = 12,
    Pdf417OptionsTooLong = 13,
    Pdf417UnknownOption = 14,
    Pdf417TwoLevels = 15,
    Pdf417TwoColumnCounts = 16,
    Pdf417ColumnsOutOfRange = 17,
    Pdf417LevelOutOfRange = 18,
    Pdf417BadPart = 19,
    AusPostOptionsTooLong = 20,
    AusPostUnknownOption = 21,
    AusPostTwoTables = 22,
    AusPostTwoForms = 23,
    DataBarOptionsTooLong = 24,
    DataBarUnknownOption = 25,
    DataBarTwoForms = 26,
    DataBarSegmentsOutOfRange = 27,
    DataBarTwoSegmentCounts = 28,
    DataBarSegmentsWithoutStack = 29,
    DataBarBadPart = 30,
    DigitalLinkBadDomain = 31,
    CodabarOptionsTooLong = 32,
    CodabarUnknownOption = 33,
    MSIOptionsTooLong = 34,
    MSIUnknownOption = 35,
    MSITwoChecks = 36,
    Code11OptionsTooLong = 37,
    Code11UnknownOption = 38,
    Code11TwoChecks = 39,
    AztecOptionsTooLong = 40,
    AztecUnknownOption = 41,
    AztecTwoLevels = 42,
    AztecLevelOutOfRange = 43,
    AztecTwoSizes = 44,
    AztecSizeOutOfRange = 45,
    AztecRuneWithOther = 46,
    AztecBadPart = 47,
    MaxiCodeOptionsTooLong = 48,
    MaxiCodeUnknownOption = 49,
    MaxiCodeTwoModes = 50,
    MaxiCodeBadPart = 51,
    UndocumentedBug = 52,  // the last: any number the library never stores reads as this
};

// A design-time mistake: the error number goes into the result slot and the
// call returns the user-error status.
std::int32_t RefuseCall(ParamBlock* block, CompanionError error);

extern "C" {
// The postal symbols: USPS Intelligent Mail (tracking code, routing code) and
// Planet, Royal Mail 4-State, KIX, Mailmark (one text each), Australia Post
// (data, options).
std::int32_t UFL_CALL fncIMb(ParamBlock* block) noexcept;
std::int32_t UFL_CALL fncPlanet(ParamBlock* block) noexcept;
std::int32_t UFL_CALL fncRM4SCC(ParamBlock* block) noexcept;
std::int32_t UFL_CALL fncKIX(ParamBlock* block) noexcept;
std::int32_t UFL_CALL fncMailmark(ParamBlock* block) noexcept;
std::int32_t UFL_CALL fncAusPost(ParamBlock* block) noexcept;
// The 2D symbols: data, options, part.
std::int32_t UFL_CALL fncQR(ParamBlock* block) noexcept;
std::int32_t UFL_CALL fncDataMatrix(ParamBlock* block) noexcept;
std::int32_t UFL_CALL fncPDF417(ParamBlock* block) noexcept;
std::int32_t UFL_CALL fncAztec(ParamBlock* block) noexcept;
std::int32_t UFL_CALL fncMaxiCode(ParamBlock* block) noexcept;
// GS1 DataBar, every form: data, options, part.
std::int32_t UFL_CALL fncDataBar(ParamBlock* block) noexcept;
// GS1 text: the Digital Link URI (element string, domain) and the check of an
// element string (one text).
std::int32_t UFL_CALL fncGS1DigitalLink(ParamBlock* block) noexcept;
std::int32_t UFL_CALL fncGS1Check(ParamBlock* block) noexcept;
// The one-dimensional symbols: Codabar, MSI and Code 11 (data, options);
// Code 93, Code 93 Full ASCII, ITF-14 and Pharmacode (one text each).
std::int32_t UFL_CALL fncCodabar(ParamBlock* block) noexcept;
std::int32_t UFL_CALL fncCode93(ParamBlock* block) noexcept;
std::int32_t UFL_CALL fncCode93ASCII(ParamBlock* block) noexcept;
std::int32_t UFL_CALL fncMSI(ParamBlock* block) noexcept;
std::int32_t UFL_CALL fncCode11(ParamBlock* block) noexcept;
std::int32_t UFL_CALL fncITF14(ParamBlock* block) noexcept;
std::int32_t UFL_CALL fncPharmacode(ParamBlock* block) noexcept;
}
