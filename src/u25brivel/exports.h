// Everything u25brivel.dll exports: the host's entry points, the error
// messages, the entries list, and the nineteen encoder entry points of the
// formula functions; and the error numbers of its user errors.
#pragma once

#include "host/host_exports.h"

// Indexed into the library's messages (u25brivel/messages.cpp).
enum class ErrorNumber : std::uint32_t {
    NoError = 0,
    InvalidCharacters = 1,
    InvalidUPCA = 2,
    InvalidBookland = 3,
    InvalidBooklandAddOn = 4,
    InvalidISSN = 5,
    InvalidISSNAddOn = 6,
    UndocumentedBug = 7,
};

extern "C" {
// The barcode entries list, which only this library has.
const ListDescriptor* UFL_CALL UFGetBarcodeEntriesList() noexcept;

// Code 39, 2 of 5, Interleaved 2 of 5, Postnet.
std::int32_t UFL_CALL fncC39(ParamBlock* block) noexcept;
std::int32_t UFL_CALL fncC39ASCII(ParamBlock* block) noexcept;
std::int32_t UFL_CALL fnc2of5(ParamBlock* block) noexcept;
std::int32_t UFL_CALL fncI2of5(ParamBlock* block) noexcept;
std::int32_t UFL_CALL fncPostnet(ParamBlock* block) noexcept;

// Code 128 and the GS1-128 family.
std::int32_t UFL_CALL fncC128A(ParamBlock* block) noexcept;
std::int32_t UFL_CALL fncC128B(ParamBlock* block) noexcept;
std::int32_t UFL_CALL fncC128C(ParamBlock* block) noexcept;
std::int32_t UFL_CALL fncC128Auto(ParamBlock* block) noexcept;
std::int32_t UFL_CALL fncUCC128(ParamBlock* block) noexcept;
std::int32_t UFL_CALL fncUCC128SSCC(ParamBlock* block) noexcept;
std::int32_t UFL_CALL fncUCC128SSCCPost(ParamBlock* block) noexcept;

// UPC/EAN.
std::int32_t UFL_CALL fncEAN8(ParamBlock* block) noexcept;
std::int32_t UFL_CALL fncEAN13(ParamBlock* block) noexcept;
std::int32_t UFL_CALL fncUPCA(ParamBlock* block) noexcept;
std::int32_t UFL_CALL fncUPCA_Split(ParamBlock* block) noexcept;
std::int32_t UFL_CALL fncUPCE(ParamBlock* block) noexcept;
std::int32_t UFL_CALL fncISBN(ParamBlock* block) noexcept;
std::int32_t UFL_CALL fncISSN(ParamBlock* block) noexcept;
}
