// Entry points of Code 128 (code sets A, B, C and automatic) and of the GS1-128
// family (UCC/EAN-128, SSCC, Ship-To postal code).
#include "common/result_writer.h"
#include "host/exports.h"

namespace {
// Stands in for an encoder that this build does not have yet: the empty string.
void EncodeNothing(const ArgView& /*args*/, std::span<char> result) { ResultWriter(result).Finish(); }
}  // namespace

std::int32_t UFL_CALL fncC128A(ParamBlock* block) noexcept { return RunEncoder(block, EncodeNothing); }

std::int32_t UFL_CALL fncC128B(ParamBlock* block) noexcept { return RunEncoder(block, EncodeNothing); }

std::int32_t UFL_CALL fncC128C(ParamBlock* block) noexcept { return RunEncoder(block, EncodeNothing); }

std::int32_t UFL_CALL fncC128Auto(ParamBlock* block) noexcept { return RunEncoder(block, EncodeNothing); }

std::int32_t UFL_CALL fncUCC128(ParamBlock* block) noexcept { return RunEncoder(block, EncodeNothing); }

std::int32_t UFL_CALL fncUCC128SSCC(ParamBlock* block) noexcept { return RunEncoder(block, EncodeNothing); }

std::int32_t UFL_CALL fncUCC128SSCCPost(ParamBlock* block) noexcept { return RunEncoder(block, EncodeNothing); }
