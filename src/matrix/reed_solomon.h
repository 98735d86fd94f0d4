// Reed-Solomon error correction over GF(256), the field of QR Code and Data
// Matrix. The two symbologies use different field polynomials and let the
// generator's roots start at different powers:
//   QR Code:     x^8 + x^4 + x^3 + x^2 + 1 (0x11D), roots a^0 .. a^(n-1)
//   Data Matrix: x^8 + x^5 + x^3 + x^2 + 1 (0x12D), roots a^1 .. a^n
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

struct GaloisField256 {
    std::array<std::uint8_t, 256> exp{};  // exp[i] = a^i; exp[255] = exp[0] = 1
    std::array<std::uint8_t, 256> log{};  // log[exp[i]] = i; log[0] is never read
    // a^i for i up to 2 x 254: the product of two non-zero elements is
    // expOfSum[log a + log b], with no reduction modulo 255.
    std::array<std::uint8_t, 509> expOfSum{};
};

constexpr GaloisField256 MakeGaloisField256(unsigned primePolynomial) {
    GaloisField256 f;
    unsigned x = 1;
    for (unsigned i = 0; i < 255; ++i) {
        f.exp[i] = static_cast<std::uint8_t>(x);
        f.log[x] = static_cast<std::uint8_t>(i);
        x <<= 1;
        if (x & 0x100) x ^= primePolynomial;
    }
    f.exp[255] = f.exp[0];
    for (unsigned i = 0; i < f.expOfSum.size(); ++i) f.expOfSum[i] = f.exp[i % 255];
    return f;
}

inline constexpr GaloisField256 kQrField = MakeGaloisField256(0x11D);
inline constexpr GaloisField256 kDataMatrixField = MakeGaloisField256(0x12D);
static_assert(kQrField.exp[8] == 0x1D && kQrField.exp[254] == 0x8E);
static_assert(kDataMatrixField.exp[8] == 0x2D && kDataMatrixField.log[0x2D] == 8);

// The longest error correction block of the family: Data Matrix 120x120, 68
// codewords (QR Code's longest is 30).
inline constexpr std::size_t kMaxEccLength = 68;

constexpr std::uint8_t FieldMultiply(const GaloisField256& f, std::uint8_t a, std::uint8_t b) {
    if (a == 0 || b == 0) return 0;
    return f.expOfSum[f.log[a] + f.log[b]];
}

// The generator polynomial (x - a^first)(x - a^(first+1))...(x - a^(first+degree-1)),
// its coefficients from x^(degree-1) down to x^0 in generator[0 .. degree-1]
// (the leading 1 of x^degree is implied). False when degree is 0 or larger
// than kMaxEccLength or than generator's size. Constant-evaluable, so that a
// symbology can keep its generators as tables.
constexpr bool ReedSolomonGenerator(const GaloisField256& f, std::size_t degree, unsigned firstRoot,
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

// The error correction codewords of data: the remainder of data(x) * x^n
// divided by the generator of degree n = ecc.size() = generator.size(). All
// zero when n is above kMaxEccLength or the generator is shorter. The plain
// long division, kept as the reference: QR Code (qr_code.cpp) and Data Matrix
// (data_matrix.cpp) each divide with tables of their own field's generators,
// and their symbols are held to Zint's module for module.
void ReedSolomonRemainder(const GaloisField256& f, std::span<const std::uint8_t> data,
                          std::span<const std::uint8_t> generator, std::span<std::uint8_t> ecc);
