// The host entry points that take the host's numbers and blocks: the version
// handshake with any version, and UFErrorRecovery with a ParamBlock of any
// bytes (a host may hand it a block no call left an ErrorNumber in).
//
// Input: four bytes of the host's version (little-endian), then the bytes of
// the ParamBlock, zero-filled when short.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "u25brivel/exports.h"

namespace {

[[noreturn]] void Fail(const char* what, std::uint32_t value) {
    std::fprintf(stderr, "host entry points: %s (0x%08X)\n", what, static_cast<unsigned>(value));
    std::abort();
}

// The message for a slot holding only this number.
const char* MessageOf(std::uint16_t number) {
    ParamBlock block{};
    std::memcpy(reinterpret_cast<unsigned char*>(&block) + offsetof(ParamBlock, result), &number, sizeof number);
    return UFErrorRecovery(&block, 0);
}

void CheckHandshake(std::uint32_t version) {
    const std::int32_t answer = UF5Initialize(version);
    if (answer != (version >= 0x0500 ? 0 : -1)) Fail("UF5Initialize answers wrongly", version);
    if (UFGetVersion() != 0x0500) Fail("UFGetVersion is not 0x0500", version);
    UFStartJob(version);
    UFEndJob(version);
    if (UFTerminate() != 0) Fail("UFTerminate is not 0", version);
    for (const ListDescriptor* list : {UF5GetFunctionDefStrings(), UFGetFunctionTemplates(), UFGetFunctionExamples(),
                                       UFGetBarcodeEntriesList()}) {
        if (list == nullptr || list->size != kListDescriptorSize || list->first == nullptr) {
            Fail("a list descriptor is broken", version);
        }
    }
}

// Only the low 16 bits of the slot count; numbers above 7 give message 7.
void CheckErrorRecovery(ParamBlock& block) {
    std::uint16_t number = 0;
    std::memcpy(&number, reinterpret_cast<const unsigned char*>(&block) + offsetof(ParamBlock, result), sizeof number);
    const char* message = UFErrorRecovery(&block, number);
    if (message == nullptr || std::strlen(message) == 0) Fail("UFErrorRecovery gives no message", number);
    if (message != MessageOf(number < 8 ? number : 7)) Fail("UFErrorRecovery gives another message", number);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint32_t version = 0;
    std::memcpy(&version, data, size < sizeof version ? size : sizeof version);
    CheckHandshake(version);

    const std::unique_ptr<ParamBlock> block(new ParamBlock);
    std::memset(block.get(), 0, sizeof(ParamBlock));
    if (size > sizeof version) {
        const std::size_t n = size - sizeof version;
        std::memcpy(block.get(), data + sizeof version, n < sizeof(ParamBlock) ? n : sizeof(ParamBlock));
    }
    CheckErrorRecovery(*block);
    return 0;
}
