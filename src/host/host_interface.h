// The records the report writer and a library of the family exchange:
// ParamBlock and ParamNode as the host lays them out, ListDescriptor and
// FunctionDef as it reads them, the ArgView an entry point gathers, call
// statuses, and how an error number and its message travel. Each library has
// its own error numbers and messages; the mechanism is this one.
//
// The records are packed (1-byte) and hold addresses, so their layout follows
// the width of an address: on the 32-bit and the 64-bit Windows targets they
// have exactly the host's byte layouts (asserted below). The native build has
// 64-bit addresses like x64 and so the same layout.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

// The Win32 standard calling convention of every export on 32-bit Windows;
// x64 has a single calling convention, and g++ for the native build needs none.
#if defined(_WIN32) && !defined(_WIN64)
#define UFL_CALL __stdcall
#else
#define UFL_CALL
#endif

// The host contract: the report writer's string result buffer holds 511 bytes,
// so a result has at most 510 characters and its NUL.
inline constexpr std::size_t kResultCapacity = 511;

// The size field of every ListDescriptor: the record's size on the 32-bit
// target, the value 64-bit hosts read too.
inline constexpr std::uint16_t kListDescriptorSize = 6;

#pragma pack(push, 1)
// One string parameter; the host links them in the order of the call's arguments.
struct ParamNode {
    std::uint8_t hostHead[2];
    const ParamNode* next;  // 0 after the last parameter
    std::uint8_t hostMiddle[6];
    const char* value;  // NUL-terminated 8-bit text
};

// The host's block for one evaluation.
struct ParamBlock {
    std::uint8_t hostHead[2];
    char* result;  // the result slot: the result buffer, or an ErrorNumber after a user error
    std::uint8_t hostMiddle[20];
    const ParamNode* firstParam;  // 0 when the call has no parameters
};

// How every constant list is handed to the host.
struct ListDescriptor {
    std::uint16_t size;  // always kListDescriptorSize
    const void* first;
};
#pragma pack(pop)

enum class CallStatus : std::int32_t {
    Ok = 0,
    MissingParameter = 6,
    UserError = -1,
    Failed = 1,
};

using EntryPoint = std::int32_t(UFL_CALL*)(ParamBlock* block);

// One row of the function table, packed like the host's other records. The
// host's third column is an address and its fourth two 16-bit fields; the
// library leaves both zero.
#pragma pack(push, 1)
struct FunctionDef {
    const char* definition;  // "String BarcodeC39(String)"
    EntryPoint entry;
    const void* reserved1;    // 0 in every row
    std::uint32_t reserved2;  // 0 in every row
};
#pragma pack(pop)

// The 32-bit host's layouts.
static_assert(sizeof(void*) != 4 || (sizeof(ParamNode) == 16 && offsetof(ParamNode, next) == 2 &&
                                      offsetof(ParamNode, value) == 12));
static_assert(sizeof(void*) != 4 || (sizeof(ParamBlock) == 30 && offsetof(ParamBlock, result) == 2 &&
                                      offsetof(ParamBlock, firstParam) == 26));
static_assert(sizeof(void*) != 4 || (sizeof(ListDescriptor) == kListDescriptorSize && offsetof(ListDescriptor, first) == 2));
static_assert(sizeof(void*) != 4 || (sizeof(FunctionDef) == 16 && offsetof(FunctionDef, entry) == 4 &&
                                      offsetof(FunctionDef, reserved2) == 12));
// The 64-bit host's: the same fields with 8-byte addresses.
static_assert(sizeof(void*) != 8 || (sizeof(ParamNode) == 24 && offsetof(ParamNode, next) == 2 &&
                                      offsetof(ParamNode, value) == 16));
static_assert(sizeof(void*) != 8 || (sizeof(ParamBlock) == 38 && offsetof(ParamBlock, result) == 2 &&
                                      offsetof(ParamBlock, firstParam) == 30));
static_assert(sizeof(void*) != 8 || (sizeof(ListDescriptor) == 10 && offsetof(ListDescriptor, first) == 2));
static_assert(sizeof(void*) != 8 || (sizeof(FunctionDef) == 28 && offsetof(FunctionDef, entry) == 8 &&
                                      offsetof(FunctionDef, reserved2) == 24));

// The arguments of one call, as an entry point gathers them.
struct ArgView {
    const char* firstText = nullptr;
    std::uint32_t firstLength = 0;  // counted to at most 255
    const char* secondText = nullptr;  // none when absent
    std::uint32_t secondLength = 0;  // counted to at most 255; read by nothing
    char* result = nullptr;  // the host's result buffer
    std::uint32_t reserved = 0;  // always 0; read by nothing
    CallStatus status = CallStatus::Ok;
    std::uint16_t secondPresent = 0;  // read by nothing
    const ParamBlock* block = nullptr;  // read by nothing
};

// The n-th parameter node (counting from 1), or none when the list is shorter.
const ParamNode* GetParam(const ParamBlock* block, std::uint16_t n);

// The first and second arguments with their lengths, and the result buffer;
// status 6 when there is no first parameter.
ArgView FetchArgs(const ParamBlock* block);

// The texts of the first texts.size() parameters, in order; false when the
// call has fewer, and then nothing is read past the list's end. Inline: an
// entry point reads its few parameters on every evaluation, and a call to
// the walk would cost more than the walk.
inline bool GetParamTexts(const ParamBlock* block, std::span<const char*> texts) {
    const ParamNode* node = block->firstParam;
    for (const char*& text : texts) {
        if (node == nullptr) return false;
        text = node->value;
        node = node->next;
    }
    return true;
}

// The same for a count fixed by the entry point, which the walk then unrolls.
template <std::size_t Count>
bool GetParamTexts(const ParamBlock* block, std::array<const char*, Count>& texts) {
    return GetParamTexts(block, std::span<const char*>(texts));
}

// The host's result buffer with its capacity.
inline std::span<char> ResultBuffer(char* result) { return {result, kResultCapacity}; }

// Overwrites the result slot with an error number, zero-extended to the whole
// slot (8 bytes on x64), so that a reader of its low 32 bits and a reader of
// all of it see the same number. The slot is a packed, unaligned field, so the
// number is copied in at its offset.
void StoreErrorNumber(ParamBlock* block, std::uint32_t number);

template <typename Number>
    requires std::is_enum_v<Number>
void StoreErrorNumber(ParamBlock* block, Number number) {
    StoreErrorNumber(block, static_cast<std::uint32_t>(number));
}

// The message of the error number in the result slot of a failed call, from a
// library's table indexed by number. The host reads the low 16 bits, and so
// does this; a number past the table gets the table's last message rather
// than a read outside it.
const char* MessageInSlot(const ParamBlock* block, std::span<const char* const> messages);

inline std::int32_t StatusValue(CallStatus status) { return static_cast<std::int32_t>(status); }

// The common pattern of an entry point: gather the arguments; a missing one
// returns its status at once with nothing written; otherwise the encoder writes
// into the result buffer and the call succeeds, whatever the encoder made of it.
template <typename Encode>
std::int32_t RunEncoder(ParamBlock* block, Encode encode) {
    const ArgView args = FetchArgs(block);
    if (args.status != CallStatus::Ok) return StatusValue(args.status);
    encode(args, ResultBuffer(args.result));
    return StatusValue(CallStatus::Ok);
}
