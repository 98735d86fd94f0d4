// Entry points of Code 128 (code sets A, B, C and automatic) and of the GS1-128
// family (UCC/EAN-128, SSCC, Ship-To postal code).
#include "code128/code128_auto.h"
#include "code128/code128_fixed.h"
#include "code128/gs1_128.h"
#include "u25brivel/exports.h"

namespace {
// FetchArgs counts at most 255 characters, so the length fits every encoder's count.
std::uint16_t Length(const ArgView& args) { return static_cast<std::uint16_t>(args.firstLength); }
}  // namespace

std::int32_t UFL_CALL fncC128A(ParamBlock* block) noexcept {
    return RunEncoder(block, [](const ArgView& args, std::span<char> result) {
        EncodeCode128A(result, Length(args), args.firstText);
    });
}

std::int32_t UFL_CALL fncC128B(ParamBlock* block) noexcept {
    return RunEncoder(block, [](const ArgView& args, std::span<char> result) {
        EncodeCode128B(result, Length(args), args.firstText);
    });
}

// An odd length has no pairs: the encoder itself gives the empty string.
std::int32_t UFL_CALL fncC128C(ParamBlock* block) noexcept {
    return RunEncoder(block, [](const ArgView& args, std::span<char> result) {
        EncodeCode128C(result, Length(args), args.firstText);
    });
}

std::int32_t UFL_CALL fncC128Auto(ParamBlock* block) noexcept {
    return RunEncoder(block, [](const ArgView& args, std::span<char> result) {
        EncodeCode128Auto(result, static_cast<std::uint8_t>(args.firstLength), args.firstText);
    });
}

std::int32_t UFL_CALL fncUCC128(ParamBlock* block) noexcept {
    return RunEncoder(block, [](const ArgView& args, std::span<char> result) {
        EncodeUCC128(Length(args), result, args.firstText);
    });
}

std::int32_t UFL_CALL fncUCC128SSCC(ParamBlock* block) noexcept {
    return RunEncoder(block, [](const ArgView& args, std::span<char> result) { EncodeSSCC(args.firstText, result); });
}

std::int32_t UFL_CALL fncUCC128SSCCPost(ParamBlock* block) noexcept {
    return RunEncoder(block,
                      [](const ArgView& args, std::span<char> result) { EncodeShipToPostal(args.firstText, result); });
}
