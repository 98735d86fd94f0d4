// Reed-Solomon generator polynomials and remainders over GF(256).
#include "matrix/reed_solomon.h"

#include <array>

bool ReedSolomonGenerator(const GaloisField256& f, std::size_t degree, unsigned firstRoot,
                          std::span<std::uint8_t> generator) {
    if (degree == 0 || degree > kMaxEccLength || degree > generator.size()) return false;
    // Start from the polynomial 1 and multiply by (x - a^r) for each root; in
    // GF(2^8) subtraction is addition, an exclusive or. A product by the root
    // a^r adds r to the coefficient's logarithm.
    for (std::size_t i = 0; i < degree; ++i) generator[i] = 0;
    generator[degree - 1] = 1;
    for (std::size_t k = 0; k < degree; ++k) {
        const auto logRoot = static_cast<unsigned>((firstRoot + k) % 255);
        for (std::size_t j = 0; j < degree; ++j) {
            const std::uint8_t c = generator[j];
            generator[j] = c == 0 ? 0 : f.exp[(f.log[c] + logRoot) % 255];
            if (j + 1 < degree) generator[j] ^= generator[j + 1];
        }
    }
    return true;
}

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
            if (logGenerator[i] == kZeroCoefficient) continue;
            const unsigned sum = logFactor + logGenerator[i];  // below 2 x 255
            ecc[i] ^= f.exp[sum >= 255 ? sum - 255 : sum];
        }
    }
}
