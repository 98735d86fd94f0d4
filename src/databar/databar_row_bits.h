// A DataBar row built as bits before it becomes modules: each element shifts
// its width of its colour into a word, and the word is written out eight
// modules at a time, so no element's width is a branch.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Appends an element of width w (at most 16), dark or light, below the bits
// so far; the first element ends up in the highest bits.
constexpr std::uint64_t AppendElement(std::uint64_t bits, std::uint32_t w, bool dark) {
    return bits << w | (dark ? (std::uint64_t{1} << w) - 1 : 0);
}

namespace databar_row_bits {
// Each byte's 8 modules, its highest bit the leftmost, one module a byte.
inline constexpr auto kModulesOfByte = [] {
    std::array<std::uint64_t, 256> table{};
    for (std::size_t b = 0; b < 256; ++b) {
        std::array<std::uint8_t, 8> modules{};
        for (std::size_t i = 0; i < 8; ++i) modules[i] = (b >> (7 - i)) & 1;
        std::uint64_t word = 0;
        for (std::size_t i = 8; i-- > 0;) word = word << 8 | modules[i];  // byte i of the word is module i
        table[b] = word;
    }
    return table;
}();
static_assert(kModulesOfByte[0x80] == 1 && kModulesOfByte[0x01] == std::uint64_t{1} << 56);
}  // namespace databar_row_bits

// Writes the count modules of bits (the leftmost in bit count - 1) from out,
// one byte a module, in whole groups of eight: up to 7 bytes past the last
// module are written too, which the caller's buffer must hold.
static_assert(std::endian::native == std::endian::little, "a group's word is stored lowest byte first");
inline void WriteModules(std::uint64_t bits, std::size_t count, std::uint8_t* out) {
    const std::size_t groups = (count + 7) / 8;
    const std::uint64_t aligned = bits << (groups * 8 - count);  // the leftmost module at the top of the last group
    for (std::size_t g = 0; g < groups; ++g) {
        const auto byte = static_cast<std::uint8_t>(aligned >> (8 * (groups - 1 - g)));
        std::memcpy(out + 8 * g, &databar_row_bits::kModulesOfByte[byte], 8);
    }
}
