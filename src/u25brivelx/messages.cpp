// The messages of u25brivelx.dll's user errors, and how the host fetches one
// after a call that returned -1. Each names the formula function and the
// mistake, so that a report designer knows which argument to mend.
#include <array>

#include "u25brivelx/exports.h"

namespace {
// Indexed by CompanionError.
constexpr std::array<const char*, 2> kErrorMessages = {
    "No Error",
    "There has been an undocumented bug. Please report this to Brivel Software - support@brivel.example.com, "
    "+1 201 555 0143",
};
static_assert(kErrorMessages.size() == static_cast<std::size_t>(CompanionError::UndocumentedBug) + 1);
}  // namespace

// The host hands back the block of the failed call.
const char* UFL_CALL UFErrorRecovery(ParamBlock* block, std::uint32_t /*hostValue*/) noexcept {
    return MessageInSlot(block, kErrorMessages);
}
