// Everything the DLL exports: the host's entry points, the error messages, the
// entries list, and the nineteen encoder entry points of the formula functions.
#pragma once

#include "host/host_interface.h"

extern "C" {
// Handshake, version and job bracketing.
std::int32_t UFL_CALL UF5Initialize(std::uint32_t hostVersion) noexcept;
std::uint16_t UFL_CALL UFGetVersion() noexcept;
std::int32_t UFL_CALL UFTerminate() noexcept;
void UFL_CALL UFStartJob(std::uint32_t job) noexcept;
void UFL_CALL UFEndJob(std::uint32_t job) noexcept;

// The constant lists.
const ListDescriptor* UFL_CALL UF5GetFunctionDefStrings() noexcept;
const ListDescriptor* UFL_CALL UFGetFunctionTemplates() noexcept;
const ListDescriptor* UFL_CALL UFGetFunctionExamples() noexcept;
const ListDescriptor* UFL_CALL UFGetBarcodeEntriesList() noexcept;

const char* UFL_CALL UFErrorRecovery(ParamBlock* block, std::uint32_t hostValue) noexcept;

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
