// The messages the host fetches after a user error.
#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

#include "u25brivel/exports.h"

namespace {

// The published texts, written out again here so that an edit to the table shows.
constexpr std::string_view kMessages[] = {
    "No Error",
    "The database field or string constant for your barcode contains one or more invalid characters.\x0A"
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

// Lays the number's bytes over the place of the result pointer in a zeroed block, since the
// function reads the slot itself and not what it points to. Four bytes are copied; where a pointer
// has eight, the rest stay zero from the initializer.
std::string_view MessageFor(std::uint32_t slotValue) {
    ParamBlock block{};
    std::memcpy(reinterpret_cast<unsigned char*>(&block) + offsetof(ParamBlock, result), &slotValue,
                sizeof slotValue);
    // The second argument is a conspicuous value here and 0 in the StoreErrorNumber test, so the
    // message must not depend on it.
    return UFErrorRecovery(&block, 0xDEADBEEF);
}

TEST(UFErrorRecovery, ReturnsTheMessageOfTheStoredNumber) {
    for (std::uint32_t n = 0; n < std::size(kMessages); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(MessageFor(n), kMessages[n]);
    }
}

TEST(UFErrorRecovery, ReadsTheNumberThatStoreErrorNumberWrote) {
    ParamBlock block{};
    StoreErrorNumber(&block, ErrorNumber::InvalidBooklandAddOn);
    EXPECT_EQ(std::string_view(UFErrorRecovery(&block, 0)), kMessages[4]);
}

TEST(UFErrorRecovery, ANumberAbove7GivesMessage7) {
    EXPECT_EQ(MessageFor(8), kMessages[7]);
    // Read as a signed 16-bit number, 0xFFFF would be -1 and slip under an upper limit of 7.
    EXPECT_EQ(MessageFor(0xFFFF), kMessages[7]);
    // Only the low 16 bits count.
    EXPECT_EQ(MessageFor(0x00010002), kMessages[2]);
}

}  // namespace
