// Reed-Solomon remainders over GF(256); the generators are in the header.
#include "matrix/reed_solomon.h"

#include <array>

// The generator's coefficients are taken as logarithms once, and each data
// codeword's factor once, so that every step is one addition and one lookup.
void ReedSolomonRemainder(const GaloisField256& f, std::span<const std::uint8_t> data,
                          std::span<const std::uint8_t> generator, std::span<std::uint8_t> ecc) {
    const std::size_t n = ecc.size();
    for (std::size_t i = 0; i < n; ++i) ecc[i] = 0;
    if (n == 0 || n > kMaxEccLength || generator.size() < n) return;
    constexpr std::uint16_t kZeroCoefficient = 0xFFFF;  // a coefficient of 0 adds nothing
    std::array<std::uint16_t, kMaxEccLength> logGenerator;
    for (std::size_t i = 0; i < n; ++i) logGenerator[i] = generator[i] == 0 ? kZeroCoefficient : f.log[generator[i]];
    for (const std::uint8_t d : data) {
        const std::uint8_t factor = d ^ ecc[0];
        for (std::size_t i = 0; i + 1 < n; ++i) ecc[i] = ecc[i + 1];
        ecc[n - 1] = 0;
        if (factor == 0) continue;
        const unsigned logFactor = f.log[factor];
        for (std::size_t i = 0; i < n; ++i) {
            if (logGenerator[i] != kZeroCoefficient) ecc[i] ^= f.expOfSum[logFactor + logGenerator[i]];
        }
    }
}
