// Calls an entry point the way the report writer does: a ParamBlock with a
// linked list of ParamNodes, a result buffer of exactly the host's capacity
// filled with a marker, and guard bytes right after it.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "host/host_interface.h"

namespace testing_support {

inline constexpr char kMarker = '\xA5';
inline constexpr std::size_t kGuardBytes = 16;

struct CallResult {
    std::int32_t status = 0;
    std::string result;            // the bytes before the first NUL of the buffer
    bool terminated = false;       // a NUL lies inside the capacity
    bool guardsIntact = false;     // nothing was written past the capacity
    bool bufferUntouched = false;  // not one byte of the result buffer was written
    bool slotUnchanged = false;    // the result slot still holds the buffer's address
    std::uint32_t slotNumber = 0;  // the low 32 bits of the result slot after the call
    ParamBlock blockAfter{};       // the block as the call left it, to hand to UFErrorRecovery
};

// Each parameter string must stay NUL-terminated: std::string guarantees it.
inline CallResult CallEntry(EntryPoint entry, const std::vector<std::string>& params) {
    std::vector<ParamNode> nodes(params.size());
    for (std::size_t i = 0; i < params.size(); ++i) {
        std::memset(&nodes[i], kMarker, sizeof nodes[i]);
        nodes[i].value = params[i].c_str();
        nodes[i].next = i + 1 < params.size() ? &nodes[i + 1] : nullptr;
    }
    std::vector<char> buffer(kResultCapacity + kGuardBytes, kMarker);
    ParamBlock block;
    std::memset(&block, kMarker, sizeof block);
    block.result = buffer.data();
    block.firstParam = params.empty() ? nullptr : &nodes[0];

    CallResult r;
    r.status = entry(&block);
    const std::string_view all(buffer.data(), kResultCapacity);
    const std::size_t nul = all.find('\0');
    r.terminated = nul != std::string_view::npos;
    r.result = std::string(all.substr(0, r.terminated ? nul : 0));
    r.guardsIntact = std::string_view(buffer.data() + kResultCapacity, kGuardBytes) ==
                     std::string(kGuardBytes, kMarker);
    r.bufferUntouched = all == std::string(kResultCapacity, kMarker);
    r.slotUnchanged = block.result == buffer.data();
    std::memcpy(&r.slotNumber, reinterpret_cast<const unsigned char*>(&block) + offsetof(ParamBlock, result),
                sizeof r.slotNumber);
    r.blockAfter = block;
    return r;
}

// "2A 41 2A": font strings as the character codes they are.
inline std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string s;
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (!s.empty()) s += ' ';
        s += kDigits[c >> 4];
        s += kDigits[c & 0xF];
    }
    return s;
}

}  // namespace testing_support
