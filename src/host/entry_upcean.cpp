// Entry points of the UPC/EAN family: EAN-8, EAN-13, UPC-A (whole and split),
// UPC-E, Bookland and ISSN.
#include "common/result_writer.h"
#include "host/exports.h"

namespace {
// Stands in for an encoder that this build does not have yet: the empty string.
void EncodeNothing(const ArgView& /*args*/, std::span<char> result) { ResultWriter(result).Finish(); }

// The split UPC-A, Bookland and ISSN functions walk the parameter list
// themselves: every parameter they read must be there.
std::int32_t RunWithParams(ParamBlock* block, std::uint16_t needed) {
    for (std::uint16_t n = 1; n <= needed; ++n) {
        if (GetParam(block, n) == nullptr) return StatusValue(CallStatus::MissingParameter);
    }
    ResultWriter(ResultBuffer(block->result)).Finish();
    return StatusValue(CallStatus::Ok);
}
}  // namespace

std::int32_t UFL_CALL fncEAN8(ParamBlock* block) noexcept { return RunEncoder(block, EncodeNothing); }

std::int32_t UFL_CALL fncEAN13(ParamBlock* block) noexcept { return RunEncoder(block, EncodeNothing); }

std::int32_t UFL_CALL fncUPCA(ParamBlock* block) noexcept { return RunEncoder(block, EncodeNothing); }

std::int32_t UFL_CALL fncUPCA_Split(ParamBlock* block) noexcept { return RunWithParams(block, 3); }

std::int32_t UFL_CALL fncUPCE(ParamBlock* block) noexcept { return RunEncoder(block, EncodeNothing); }

std::int32_t UFL_CALL fncISBN(ParamBlock* block) noexcept { return RunWithParams(block, 2); }

std::int32_t UFL_CALL fncISSN(ParamBlock* block) noexcept { return RunWithParams(block, 2); }
