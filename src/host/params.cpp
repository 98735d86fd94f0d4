// Reading the host's parameter list, and the one write a library makes into
// the host's block: an error number in the result slot, read back for its message.
#include "host/host_interface.h"

#include <cstring>

#include "common/text_length.h"

namespace {
// FetchArgs counts an argument to at most this many characters.
constexpr std::uint32_t kArgumentLimit = 255;
}  // namespace

const ParamNode* GetParam(const ParamBlock* block, std::uint16_t n) {
    const ParamNode* node = block->firstParam;
    for (std::uint16_t i = 1; i < n && node != nullptr; ++i) node = node->next;
    return node;
}

ArgView FetchArgs(const ParamBlock* block) {
    ArgView args;
    args.block = block;
    args.secondPresent = 0;
    const ParamNode* first = GetParam(block, 1);
    const ParamNode* second = first != nullptr ? first->next : nullptr;
    if (first == nullptr) {
        args.status = CallStatus::MissingParameter;
        return args;
    }
    args.firstText = first->value;
    args.firstLength = static_cast<std::uint32_t>(TextLength(first->value, kArgumentLimit));
    if (second != nullptr) {
        args.secondText = second->value;
        args.secondLength = static_cast<std::uint32_t>(TextLength(second->value, kArgumentLimit));
        args.secondPresent = 1;
    }
    args.result = block->result;
    args.reserved = 0;
    args.status = CallStatus::Ok;
    return args;
}

void StoreErrorNumber(ParamBlock* block, std::uint32_t number) {
    const std::uintptr_t value = number;
    std::memcpy(reinterpret_cast<unsigned char*>(block) + offsetof(ParamBlock, result), &value, sizeof value);
}

const char* MessageInSlot(const ParamBlock* block, std::span<const char* const> messages) {
    std::uint16_t number = 0;
    std::memcpy(&number, reinterpret_cast<const unsigned char*>(block) + offsetof(ParamBlock, result), sizeof number);
    return messages[number < messages.size() ? number : messages.size() - 1];
}
