// The messages of u25brivelx.dll's user errors, and how the host fetches one
// after a call that returned -1. Each names the formula function and the
// mistake, so that a report designer knows which argument to mend.
#include <array>

#include "u25brivelx/exports.h"

namespace {
// Indexed by CompanionError.
constexpr std::array<const char*, 53> kErrorMessages = {
    "No Error",
    "BarcodeQR: the options are longer than 255 characters",
    "BarcodeQR: an option is none of L, M, Q, H, V1 to V40, UTF8 and GS1",
    "BarcodeQR: the options give two error correction levels; give one of L, M, Q and H",
    "BarcodeQR: the options give two smallest versions; give one of V1 to V40",
    "BarcodeQR: a version must be V1 to V40",
    "BarcodeQR: the part must be a whole number from 1: \"1\", \"2\", ...",
    "BarcodeDataMatrix: the options are longer than 255 characters",
    "BarcodeDataMatrix: an option is none of GS1, SQUARE, RECT, UTF8 and a size such as 24x24",
    "BarcodeDataMatrix: a size must be one of 10x10 to 144x144 or 8x18, 8x32, 12x26, 12x36, 16x36, 16x48",
    "BarcodeDataMatrix: the options give two sizes; give one",
    "BarcodeDataMatrix: the options give both SQUARE and RECT, or a size of the other shape",
    "BarcodeDataMatrix: the part must be a whole number from 1: \"1\", \"2\", ...",
    "BarcodePDF417: the options are longer than 255 characters",
    "BarcodePDF417: an option is none of C1 to C30, E0 to E8, COMPACT and UTF8",
    "BarcodePDF417: the options give two error correction levels; give one of E0 to E8",
    "BarcodePDF417: the options give two numbers of columns; give one of C1 to C30",
    "BarcodePDF417: the number of columns must be C1 to C30",
    "BarcodePDF417: the error correction level must be E0 to E8",
    "BarcodePDF417: the part must be a whole number from 1: \"1\", \"2\", ...",
    "BarcodeAusPost: the options are longer than 255 characters",
    "BarcodeAusPost: an option is none of N, C, REPLY, ROUTING and REDIRECT",
    "BarcodeAusPost: the options give both tables; give one of N and C",
    "BarcodeAusPost: the options give two barcodes; give one of REPLY, ROUTING and REDIRECT",
    "BarcodeDataBar: the options are longer than 255 characters",
    "BarcodeDataBar: an option is none of OMNI, TRUNCATED, STACKED, STACKEDOMNI, LIMITED, EXPANDED, "
    "EXPANDEDSTACKED and S2 to S22",
    "BarcodeDataBar: the options give two forms; give one of OMNI, TRUNCATED, STACKED, STACKEDOMNI, LIMITED, "
    "EXPANDED and EXPANDEDSTACKED",
    "BarcodeDataBar: the segments per row must be an even number from S2 to S22",
    "BarcodeDataBar: the options give two numbers of segments per row; give one of S2 to S22",
    "BarcodeDataBar: segments per row (S2 to S22) go with EXPANDEDSTACKED only",
    "BarcodeDataBar: the part must be a whole number from 1: \"1\", \"2\", ...",
    "GS1DigitalLink: the domain must be \"\" (https://id.gs1.org) or an http:// or https:// address without blanks, "
    "'?' or '#', such as https://example.com",
    "BarcodeCodabar: the options are longer than 255 characters",
    "BarcodeCodabar: an option is not CHECK",
    "BarcodeMSI: the options are longer than 255 characters",
    "BarcodeMSI: an option is none of MOD10, MOD1010, MOD11, MOD1110 and NONE",
    "BarcodeMSI: the options give two check digit methods; give one of MOD10, MOD1010, MOD11, MOD1110 and NONE",
    "BarcodeCode11: the options are longer than 255 characters",
    "BarcodeCode11: an option is none of C, CK and NONE",
    "BarcodeCode11: the options give two check choices; give one of C, CK and NONE",
    "BarcodeAztec: the options are longer than 255 characters",
    "BarcodeAztec: an option is none of E5 to E95, C1 to C4, F1 to F32, COMPACT, FULL, GS1, UTF8 and RUNE",
    "BarcodeAztec: the options give two error correction levels; give one of E5 to E95",
    "BarcodeAztec: the error correction level must be E5 to E95",
    "BarcodeAztec: the options give two sizes; give one of C1 to C4, F1 to F32, COMPACT and FULL",
    "BarcodeAztec: a size must be C1 to C4 (compact) or F1 to F32 (full range)",
    "BarcodeAztec: RUNE goes with no other option",
    "BarcodeAztec: the part must be a whole number from 1: \"1\", \"2\", ...",
    "BarcodeMaxiCode: the options are longer than 255 characters",
    "BarcodeMaxiCode: an option is none of MODE2, MODE3, MODE4, MODE5 and MODE6",
    "BarcodeMaxiCode: the options give two modes; give one of MODE2, MODE3, MODE4, MODE5 and MODE6",
    "BarcodeMaxiCode: the part must be a whole number from 1: \"1\", \"2\", ...",
    "There has been an undocumented bug. Please report this to Brivel Software - support@brivel.example.com, "
    "+1 201 555 0143",
};
// UndocumentedBug must own the last entry: 52 + 1 = 53. Only the size is compared here, not the
// order or the texts, so a new error needs its enumerator before UndocumentedBug, its message at
// the same index and a larger array length, all in one change. A message split over two lines is
// one entry because adjacent literals join; a comma forgotten between two messages would join them
// the same way, move the later texts up one index and leave a null at the end, and this check
// would still pass.
static_assert(kErrorMessages.size() == static_cast<std::size_t>(CompanionError::UndocumentedBug) + 1);
}  // namespace

// The host hands back the block of the failed call.
const char* UFL_CALL UFErrorRecovery(ParamBlock* block, std::uint32_t /*hostValue*/) noexcept {
    // The error number is not an argument: RefuseCall left it in the block through
    // StoreErrorNumber, and hostValue is ignored. A call refused with QrBadPart, for example,
    // stored 6, and entry 6 is the text about the part of BarcodeQR. The "No Error" entry at 0
    // keeps numbers and indexes equal, with no offset to subtract. The last entry can also be
    // reached by a stored number: when an errors list has four entries, CompanionErrorOf turns a
    // parser error of 4 into UndocumentedBug, which is 52. The texts are literals that last as
    // long as the library is loaded, so no buffer is kept for them here.
    return MessageInSlot(block, kErrorMessages);
}
