// The messages of the user errors, and how the host fetches one after a call
// that returned -1.
#include "host/exports.h"

#include <array>
#include <cstring>

namespace {
// Indexed by ErrorNumber. The texts are published as they stand, double blanks
// after some full stops included.
constexpr std::array<const char*, 8> ErrorMessages = {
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
}  // namespace

// The host hands back the block of the failed call; the low 16 bits of the slot
// hold the number. A number the library never stores gets the last message
// rather than a read outside the table.
const char* UFL_CALL UFErrorRecovery(ParamBlock* block, std::uint32_t /*hostValue*/) noexcept {
    std::uint16_t number = 0;
    std::memcpy(&number, reinterpret_cast<const unsigned char*>(block) + offsetof(ParamBlock, result), sizeof number);
    if (number >= ErrorMessages.size()) number = static_cast<std::uint16_t>(ErrorNumber::UndocumentedBug);
    return ErrorMessages[number];
}
