// A file of its own, so that the compiler cannot fold the floor into the loop
// that times it.
#include "floor.h"

#include <array>
#include <cstdint>

namespace {
constexpr std::array<std::uint8_t, 256> kMap = [] {
    std::array<std::uint8_t, 256> m{};
    for (int c = 0; c < 256; ++c) m[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>((c * 7 + 0x21) & 0xFF);
    return m;
}();
}  // namespace

std::size_t MapThroughTable(const char* const* texts, std::size_t count, char* out) {
    std::size_t n = 0;
    for (std::size_t t = 0; t < count; ++t) {
        for (const char* p = texts[t]; *p != '\0'; ++p) out[n++] = static_cast<char>(kMap[static_cast<std::uint8_t>(*p)]);
    }
    out[n] = '\0';
    return n;
}
