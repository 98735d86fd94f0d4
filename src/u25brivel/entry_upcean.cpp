// Entry points of the UPC/EAN family: EAN-8, EAN-13, UPC-A (whole and split),
// UPC-E, Bookland and ISSN. The split UPC-A, Bookland and ISSN functions check
// the lengths of their arguments here and explain a wrong one with an ErrorNumber.
#include <array>
#include <cstdlib>
#include <cstring>

#include "common/text_length.h"
#include "u25brivel/exports.h"
#include "upcean/ean13_upca.h"
#include "upcean/ean8.h"
#include "upcean/upce.h"

namespace {
// These three functions count their arguments to at most 254 characters.
constexpr std::uint32_t kOwnArgumentLimit = 254;

// The split UPC-A number is joined in a zero-filled heap text of this size;
// every append leaves room for the NUL.
constexpr std::size_t kSplitScratchSize = 254;

// The texts and lengths of the parameters a function reads itself.
struct OwnParams {
    std::array<const char*, 3> text{};
    std::array<std::uint32_t, 3> length{};
};

// False when one of the first count parameters is missing: then nothing is measured.
bool GetOwnParams(const ParamBlock* block, std::uint16_t count, OwnParams& params) {
    const ParamNode* node = GetParam(block, 1);
    for (std::uint16_t i = 0; i < count; ++i, node = node->next) {
        if (node == nullptr) return false;
        params.text[i] = node->value;
    }
    for (std::uint16_t i = 0; i < count; ++i) params.length[i] = static_cast<std::uint32_t>(TextLength(params.text[i], kOwnArgumentLimit));
    return true;
}

std::int32_t RefuseWith(ParamBlock* block, ErrorNumber number) {
    StoreErrorNumber(block, number);
    return StatusValue(CallStatus::UserError);
}

// Appends length characters of text to the scratch text, or fails when they
// would not leave room for its NUL.
bool AppendToScratch(char* scratch, const char* text, std::uint32_t length) {
    const std::size_t used = std::strlen(scratch);
    if (length > kSplitScratchSize - 1 - used) return false;
    std::memcpy(scratch + used, text, length);
    scratch[used + length] = '\0';
    return true;
}
}  // namespace

std::int32_t UFL_CALL fncEAN8(ParamBlock* block) noexcept {
    return RunEncoder(block, [](const ArgView& args, std::span<char> result) { MakeEAN8(args.firstText, result); });
}

std::int32_t UFL_CALL fncEAN13(ParamBlock* block) noexcept {
    return RunEncoder(block, [](const ArgView& args, std::span<char> result) { MakeEAN13(args.firstText, result); });
}

std::int32_t UFL_CALL fncUPCA(ParamBlock* block) noexcept {
    return RunEncoder(block, [](const ArgView& args, std::span<char> result) {
        MakeUPCA(args.firstText, args.secondText, result);
    });
}

// The number system, then the manufacturer code (the third argument), then the
// item code (the second): the order of the digits in the UPC-A number.
std::int32_t UFL_CALL fncUPCA_Split(ParamBlock* block) noexcept {
    OwnParams p;
    if (!GetOwnParams(block, 3, p)) return StatusValue(CallStatus::MissingParameter);
    if (p.length[0] != 1 || p.length[1] != 5 || p.length[2] != 5) return RefuseWith(block, ErrorNumber::InvalidUPCA);
    char* scratch = static_cast<char*>(std::calloc(kSplitScratchSize, 1));
    if (scratch == nullptr) return StatusValue(CallStatus::Failed);
    const bool joined = AppendToScratch(scratch, p.text[0], p.length[0]) &&
                        AppendToScratch(scratch, p.text[2], p.length[2]) &&
                        AppendToScratch(scratch, p.text[1], p.length[1]);
    if (joined) MakeUPCA(scratch, nullptr, ResultBuffer(block->result));
    std::free(scratch);
    return StatusValue(joined ? CallStatus::Ok : CallStatus::Failed);
}

std::int32_t UFL_CALL fncUPCE(ParamBlock* block) noexcept {
    return RunEncoder(block, [](const ArgView& args, std::span<char> result) { MakeUPCE(args.firstText, result); });
}

// The ISBN's length is checked before the add-on's.
std::int32_t UFL_CALL fncISBN(ParamBlock* block) noexcept {
    OwnParams p;
    if (!GetOwnParams(block, 2, p)) return StatusValue(CallStatus::MissingParameter);
    if (p.length[0] != 9 && p.length[0] != 10) return RefuseWith(block, ErrorNumber::InvalidBookland);
    if (p.length[1] != 0 && p.length[1] != 2 && p.length[1] != 5) {
        return RefuseWith(block, ErrorNumber::InvalidBooklandAddOn);
    }
    MakeBookland(p.text[0], p.text[1], ResultBuffer(block->result));
    return StatusValue(CallStatus::Ok);
}

// The ISSN's length is checked before the add-on's.
std::int32_t UFL_CALL fncISSN(ParamBlock* block) noexcept {
    OwnParams p;
    if (!GetOwnParams(block, 2, p)) return StatusValue(CallStatus::MissingParameter);
    if (p.length[0] != 7 && p.length[0] != 8 && p.length[0] != 10) return RefuseWith(block, ErrorNumber::InvalidISSN);
    if (p.length[1] != 2) return RefuseWith(block, ErrorNumber::InvalidISSNAddOn);
    MakeISSN(p.text[0], p.text[1], ResultBuffer(block->result));
    return StatusValue(CallStatus::Ok);
}
