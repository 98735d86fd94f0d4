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
    UndocumentedBug = 20,  // the last: any number the library never stores reads as this
};

extern "C" {
// USPS Intelligent Mail barcode.
std::int32_t UFL_CALL fncIMb(ParamBlock* block) noexcept;
// The 2D symbols: data, options, part.
std::int32_t UFL_CALL fncQR(ParamBlock* block) noexcept;
std::int32_t UFL_CALL fncDataMatrix(ParamBlock* block) noexcept;
std::int32_t UFL_CALL fncPDF417(ParamBlock* block) noexcept;
}
