// The fake host's knowledge of u25brivelx.dll, the companion library: its
// registry and messages as published, and the call cases of its functions.
#include "profiles.h"

namespace fakehost {
namespace {

constexpr FunctionRow kFunctions[] = {
    {"fncIMb", "String BarcodeIMb(String, String)", "BarcodeIMb(!, )", "BarcodeIMb (Tracking Code, Routing Code)",
     "Creates a USPS Intelligent Mail barcode"},
};

// The sibling's host entry points but the barcode entries list.
constexpr const char* kHostExports[] = {
    "UF5Initialize",          "UFGetVersion",          "UFTerminate",     "UFStartJob", "UFEndJob",
    "UF5GetFunctionDefStrings", "UFGetFunctionTemplates", "UFGetFunctionExamples", "UFErrorRecovery",
};

// Indexed by the companion's error numbers.
constexpr std::string_view kMessages[] = {
    "No Error",
    "There has been an undocumented bug. Please report this to Brivel Software - support@brivel.example.com, "
    "+1 201 555 0143",
};

constexpr RecoveryCase kRecoveryCases[] = {
    {0, 0}, {1, 1}, {2, 1}, {0xFFFF, 1}, {0x00010000, 0},
};

constexpr std::span<const CallCase> (*kFamilies[])() = {PostalCases};

}  // namespace

const LibraryProfile kU25brivelx = {
    "u25brivelx.dll", "Barcode User Function Library: postal and 2D symbols", kFunctions, kHostExports, kMessages,
    kRecoveryCases, {}, kFamilies,
};

}  // namespace fakehost
