// The host entry points every library of the family exports under the same
// names: the handshake and job bracketing (host/handshake.cpp, shared), and
// the constant lists and error messages, which each library defines for itself.
#pragma once

#include "host/host_interface.h"

extern "C" {
// Handshake, version and job bracketing.
std::int32_t UFL_CALL UF5Initialize(std::uint32_t hostVersion) noexcept;
std::uint16_t UFL_CALL UFGetVersion() noexcept;
std::int32_t UFL_CALL UFTerminate() noexcept;
void UFL_CALL UFStartJob(std::uint32_t job) noexcept;
void UFL_CALL UFEndJob(std::uint32_t job) noexcept;

// The constant lists of the formula editor: the library's own.
const ListDescriptor* UFL_CALL UF5GetFunctionDefStrings() noexcept;
const ListDescriptor* UFL_CALL UFGetFunctionTemplates() noexcept;
const ListDescriptor* UFL_CALL UFGetFunctionExamples() noexcept;

// The message of a failed call's error number: the library's own table.
const char* UFL_CALL UFErrorRecovery(ParamBlock* block, std::uint32_t hostValue) noexcept;
}
