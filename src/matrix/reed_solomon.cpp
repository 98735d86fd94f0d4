// Reed-Solomon generator polynomials and remainders over GF(256).
#include "matrix/reed_solomon.h"

bool ReedSolomonGenerator(const GaloisField256& f, std::size_t degree, unsigned firstRoot,
                          std::span<std::uint8_t> generator) {
    if (degree == 0 || degree > kMaxEccLength || degree > generator.size()) return false;
    // Start from the polynomial 1 and multiply by (x - a^r) for each root; in
    // GF(2^8) subtraction is addition, an exclusive or.
    for (std::size_t i = 0; i < degree; ++i) generator[i] = 0;
    generator[degree - 1] = 1;
    for (std::size_t k = 0; k < degree; ++k) {
        const std::uint8_t root = f.exp[(firstRoot + k) % 255];
        for (std::size_t j = 0; j < degree; ++j) {
            generator[j] = FieldMultiply(f, generator[j], root);
            if (j + 1 < degree) generator[j] ^= generator[j + 1];
        }
    }
    return true;
}

void ReedSolomonRemainder(const GaloisField256& f, std::span<const std::uint8_t> data,
                          std::span<const std::uint8_t> generator, std::span<std::uint8_t> ecc) {
    const std::size_t n = ecc.size();
    for (std::size_t i = 0; i < n; ++i) ecc[i] = 0;
    for (const std::uint8_t d : data) {
        const std::uint8_t factor = d ^ ecc[0];
        for (std::size_t i = 0; i + 1 < n; ++i) ecc[i] = ecc[i + 1] ^ FieldMultiply(f, generator[i], factor);
        ecc[n - 1] = FieldMultiply(f, generator[n - 1], factor);
    }
}
