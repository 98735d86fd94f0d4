// The floor every encoder is measured against: each input byte read once and
// mapped through a 256-byte table into the output, then a NUL.
#pragma once

#include <cstddef>

// Maps the count NUL-terminated texts one after the other into out.
std::size_t MapThroughTable(const char* const* texts, std::size_t count, char* out);
