// Everything u25brivelx.dll, the companion library, exports: the host's entry
// points, its error messages and the encoder entry points of its formula
// functions; and the error numbers of its user errors.
#pragma once

#include "host/host_exports.h"

// The companion's own numbering, indexed into its messages
// (u25brivelx/messages.cpp). An argument a report designer types as a
// constant and gets wrong is told with one of these; data that cannot be
// encoded is never an error, it gives the empty string.
enum class CompanionError : std::uint32_t {
    NoError = 0,
    UndocumentedBug = 1,  // the last: any number the library never stores reads as this
};

extern "C" {
// USPS Intelligent Mail barcode.
std::int32_t UFL_CALL fncIMb(ParamBlock* block) noexcept;
}
