// Reed-Solomon remainders over GF(256); the generators are in the header.
#include "matrix/reed_solomon.h"

#include <array>

// The generator's coefficients are taken as logarithms once, and each data
// codeword's factor once, so that every step is one addition and one lookup;
// the shift of the remainder by one codeword is done in the same pass.
void ReedSolomonRemainder(const GaloisField256& f, std::span<const std::uint8_t> data,
                          std::span<const std::uint8_t> generator, std::span<std::uint8_t> ecc) {
    const std::size_t n = ecc.size();
    for (std::size_t i = 0; i < n; ++i) ecc[i] = 0;
    if (n == 0 || n > kMaxEccLength || generator.size() < n) return;
    constexpr std::uint16_t kZeroCoefficient = 0xFFFF;  // a coefficient of 0 adds nothing
    std::array<std::uint16_t, kMaxEccLength> logGenerator;
    bool anyZero = false;
    for (std::size_t i = 0; i < n; ++i) {
        anyZero = anyZero || generator[i] == 0;
        logGenerator[i] = generator[i] == 0 ? kZeroCoefficient : f.log[generator[i]];
    }
    // The remainder in a local buffer one longer than it, its last place 0,
    // so that the shifted remainder is rest[i + 1] for every i.
    std::array<std::uint8_t, kMaxEccLength + 1> rest{};
    for (const std::uint8_t d : data) {
        const std::uint8_t factor = d ^ rest[0];
        if (factor == 0) {
            for (std::size_t i = 0; i < n; ++i) rest[i] = rest[i + 1];
            continue;
        }
        const std::uint8_t* product = f.expOfSum.data() + f.log[factor];
        if (!anyZero) {
            for (std::size_t i = 0; i < n; ++i) rest[i] = static_cast<std::uint8_t>(rest[i + 1] ^ product[logGenerator[i]]);
        } else {
            for (std::size_t i = 0; i < n; ++i) {
                const std::uint8_t p = logGenerator[i] != kZeroCoefficient ? product[logGenerator[i]] : 0;
                rest[i] = static_cast<std::uint8_t>(rest[i + 1] ^ p);
            }
        }
    }
    for (std::size_t i = 0; i < n; ++i) ecc[i] = rest[i];
}
