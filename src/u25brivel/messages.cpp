// The messages of u25brivel.dll's user errors, and how the host fetches one
// after a call that returned -1.
#include "u25brivel/exports.h"

#include <array>

namespace {
// Indexed by ErrorNumber. The texts are published as they stand, double blanks
// after some full stops included.
constexpr std::array<const char*, 8> kErrorMessages = {
    "No Error",
    "The database field or string constant for your barcode contains one or more invalid characters.\n"
    "Please verify that you are passing your barcode function numeric characters 0-9 only - ex. \"012345\"",
    "Invalid UPCA barcode.  UPCA should contain a 1 digit number system, 5 digit item code, and a 5 digit "
    "manufacturer code.",
    "Invalid bookland barcode.  Should be 9 or 10 digits in length.  Do not include the 978 country code prefix",
    "Invalid supplemental code. Should be either blank, two, or five digits",
    "Invalid ISSN barcode. Should be either 7, 8 or 10 digits",
    "Invalid ISSN supplemental code. Must be exactly 2 digits",
    "There has been an undocumented bug.  Please report this to Brivel Software - support@brivel.example.com, "
    "+1 201 555 0143",
};
// A number the library never stores gets the last, the undocumented bug.
static_assert(kErrorMessages.size() == static_cast<std::size_t>(ErrorNumber::UndocumentedBug) + 1);
}  // namespace

// The host hands back the block of the failed call.
const char* UFL_CALL UFErrorRecovery(ParamBlock* block, std::uint32_t /*hostValue*/) noexcept {
    return MessageInSlot(block, kErrorMessages);
}
