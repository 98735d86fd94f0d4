// A fixed-seed generator for generated test inputs: the same sequence on
// every platform and standard library, so a failing input can be replayed.
#pragma once

#include <cstdint>

namespace testing_support {

struct Lcg {
    std::uint32_t state;
    std::uint32_t Next(std::uint32_t bound) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    }
};

}  // namespace testing_support
