// Entry points of the GS1 text functions: the Digital Link URI of an element
// string, and the check that tells why an element string is refused. Both
// give plain text, not a font string; the URI is what BarcodeQR encodes.
#include <array>

#include "common/text_length.h"
#include "gs1/gs1_digital_link.h"
#include "gs1/gs1_validate.h"
#include "u25brivelx/exports.h"

namespace {
// The longest element string read: more than the largest Data Matrix holds.
constexpr std::size_t kMaxElementText = 4096;
}  // namespace

// The domain first: a mistake in it is the report designer's to mend.
std::int32_t UFL_CALL fncGS1DigitalLink(ParamBlock* block) noexcept {
    std::array<const char*, 2> args{};  // element string, domain
    if (!GetParamTexts(block, args)) return StatusValue(CallStatus::MissingParameter);
    std::string_view stem;
    if (!ReadDigitalLinkDomain(args[1], stem)) return RefuseCall(block, CompanionError::DigitalLinkBadDomain);
    const std::size_t length = TextLength(args[0], kMaxElementText + 1);
    const auto result = ResultBuffer(block->result);
    if (length > kMaxElementText) {
        result[0] = '\0';
    } else {
        WriteGs1DigitalLink(args[0], length, stem, result);
    }
    return StatusValue(CallStatus::Ok);
}

std::int32_t UFL_CALL fncGS1Check(ParamBlock* block) noexcept {
    std::array<const char*, 1> args{};  // element string
    if (!GetParamTexts(block, args)) return StatusValue(CallStatus::MissingParameter);
    const std::size_t length = TextLength(args[0], kMaxElementText + 1);
    const auto result = ResultBuffer(block->result);
    if (length > kMaxElementText) {
        ResultWriter out(result);
        out.Put("The element string is longer than 4096 characters");
        out.Finish();
    } else {
        WriteGs1Check(args[0], length, result);
    }
    return StatusValue(CallStatus::Ok);
}
