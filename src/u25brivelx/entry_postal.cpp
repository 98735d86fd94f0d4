// Entry points of the postal symbols. Every argument a function reads is
// required: one missing is status 6, with nothing written. Data that cannot
// be encoded gives the empty string; only Australia Post's options, which a
// report designer types as a constant, can be a user error.
#include <array>

#include "postal/auspost.h"
#include "postal/imb.h"
#include "postal/mailmark.h"
#include "postal/planet.h"
#include "postal/rm4scc.h"
#include "u25brivelx/text_call.h"

namespace {

// clang-format off
constexpr std::array<CompanionError, 5> kAusPostErrors = {
    CompanionError::NoError,                // AusPostOptionError::None
    CompanionError::AusPostOptionsTooLong,  // TextTooLong
    CompanionError::AusPostUnknownOption,   // UnknownWord
    CompanionError::AusPostTwoTables,       // TwoTables
    CompanionError::AusPostTwoForms,        // TwoForms
};
// clang-format on
static_assert(static_cast<std::size_t>(AusPostOptionError::TwoForms) + 1 == kAusPostErrors.size());

}  // namespace

std::int32_t UFL_CALL fncIMb(ParamBlock* block) noexcept {
    std::array<const char*, 2> args{};  // tracking code, routing code
    if (!GetParamTexts(block, args)) return StatusValue(CallStatus::MissingParameter);
    EncodeIMb(args[0], args[1], ResultBuffer(block->result));
    return StatusValue(CallStatus::Ok);
}

std::int32_t UFL_CALL fncPlanet(ParamBlock* block) noexcept { return RunOneTextCall<EncodePlanet>(block); }

std::int32_t UFL_CALL fncRM4SCC(ParamBlock* block) noexcept { return RunOneTextCall<EncodeRM4SCC>(block); }

std::int32_t UFL_CALL fncKIX(ParamBlock* block) noexcept { return RunOneTextCall<EncodeKIX>(block); }

std::int32_t UFL_CALL fncMailmark(ParamBlock* block) noexcept { return RunOneTextCall<EncodeMailmark>(block); }

// The options first: a mistake in them is refused whatever the data.
std::int32_t UFL_CALL fncAusPost(ParamBlock* block) noexcept {
    std::array<const char*, 2> args{};  // data, options
    if (!GetParamTexts(block, args)) return StatusValue(CallStatus::MissingParameter);
    AusPostOptions options;
    const AusPostOptionError mistake = ParseAusPostOptions(args[1], options);
    if (mistake != AusPostOptionError::None) return RefuseCall(block, CompanionErrorOf(mistake, kAusPostErrors));
    EncodeAusPost(args[0], options, ResultBuffer(block->result));
    return StatusValue(CallStatus::Ok);
}
