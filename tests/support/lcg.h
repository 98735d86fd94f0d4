// A fixed-seed generator for generated test inputs: the same sequence on
// every platform and standard library, so a failing input can be replayed.
#pragma once

#include <cstdint>
#include <string>

namespace testing_support {

struct Lcg {
    std::uint32_t state;
    std::uint32_t Next(std::uint32_t bound) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    }
};

// count digits from the generator, for numbers in which every digit turns up
// in every place.
inline std::string RandomDigits(Lcg& rng, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += static_cast<char>('0' + rng.Next(10));
    return s;
}

}  // namespace testing_support
