// The handshake and the job bracketing, the same in every library of the family.
#include "host/host_exports.h"

namespace {
// The host interface version the libraries implement, and the oldest host they serve.
constexpr std::uint16_t kInterfaceVersion = 0x0500;
}  // namespace

// Hosts older than the version-5 interface are refused.
std::int32_t UFL_CALL UF5Initialize(std::uint32_t hostVersion) noexcept {
    return hostVersion >= kInterfaceVersion ? 0 : -1;
}

std::uint16_t UFL_CALL UFGetVersion() noexcept { return kInterfaceVersion; }

// Nothing is held, so nothing is released.
std::int32_t UFL_CALL UFTerminate() noexcept { return 0; }

void UFL_CALL UFStartJob(std::uint32_t /*job*/) noexcept {}

void UFL_CALL UFEndJob(std::uint32_t /*job*/) noexcept {}
