// Bounded lengths of host strings: every argument is measured with a limit,
// and nothing past its NUL or past the limit is read.
#pragma once

#include <cstddef>
#include <cstring>

// The number of characters before the NUL of text, counting at most limit.
// memchr stops at the first NUL, as the count does, and reads many bytes a step.
inline std::size_t TextLength(const char* text, std::size_t limit) {
    const void* nul = std::memchr(text, '\0', limit);
    return nul != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nul) - text) : limit;
}
