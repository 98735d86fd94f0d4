// Entry point of the USPS Intelligent Mail barcode.
#include <array>

#include "postal/imb.h"
#include "u25brivelx/exports.h"

// Both arguments are read: either missing is status 6, with nothing written.
std::int32_t UFL_CALL fncIMb(ParamBlock* block) noexcept {
    std::array<const char*, 2> args{};  // tracking code, routing code
    if (!GetParamTexts(block, args)) return StatusValue(CallStatus::MissingParameter);
    EncodeIMb(args[0], args[1], ResultBuffer(block->result));
    return StatusValue(CallStatus::Ok);
}
