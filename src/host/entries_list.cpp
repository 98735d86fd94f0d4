// The barcode entries list: a constant description of the symbologies for
// whoever reads it. The library itself never reads it.
#include "host/exports.h"

namespace {
// One 36-byte row on the 32-bit target.
#pragma pack(push, 1)
struct BarcodeEntry {
    const char* displayName;
    const char* sampleInput;
    const char* sampleOutput;  // the font string the row's function makes of the sample input
    const char* fontName;
    std::uint32_t firstNumber;
    const char* companyName;
    const char* productPage;
    const char* functionName;
    std::uint16_t secondNumber;
    std::uint16_t thirdNumber;
};
#pragma pack(pop)
static_assert(sizeof(void*) != 4 || sizeof(BarcodeEntry) == 36);

// The rows follow with the remaining symbologies; the all-zero row ends the list.
constexpr BarcodeEntry kBarcodeEntries[] = {
    {},
};

constexpr ListDescriptor kBarcodeEntriesList = {kListDescriptorSize, kBarcodeEntries};
}  // namespace

const ListDescriptor* UFL_CALL UFGetBarcodeEntriesList() noexcept { return &kBarcodeEntriesList; }
