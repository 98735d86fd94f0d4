// Reed-Solomon over both fields against worked examples published for each
// symbology, and the property that data followed by its remainder is a
// multiple of the generator (every root gives zero).
#include "matrix/reed_solomon.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::uint8_t> Ecc(const GaloisField256& f, unsigned firstRoot, const std::vector<std::uint8_t>& data,
                              std::size_t n) {
    std::vector<std::uint8_t> generator(n), ecc(n);
    EXPECT_TRUE(ReedSolomonGenerator(f, n, firstRoot, generator));
    ReedSolomonRemainder(f, data, generator, ecc);
    return ecc;
}

// The value of the polynomial codeword(x) at x = a^power, by Horner's rule.
std::uint8_t Evaluate(const GaloisField256& f, const std::vector<std::uint8_t>& codeword, unsigned power) {
    std::uint8_t v = 0;
    for (const std::uint8_t c : codeword) v = static_cast<std::uint8_t>(FieldMultiply(f, v, f.exp[power % 255]) ^ c);
    return v;
}

TEST(ReedSolomon, QrCodeOneMHelloWorld) {
    // "HELLO WORLD" as a version 1-M symbol: the 16 data codewords and the 10
    // error correction codewords of the widely published worked example.
    const std::vector<std::uint8_t> data = {32, 91, 11, 120, 209, 114, 220, 77, 67, 64, 236, 17, 236, 17, 236, 17};
    EXPECT_EQ(Ecc(kQrField, 0, data, 10), (std::vector<std::uint8_t>{196, 35, 39, 119, 235, 215, 231, 226, 93, 23}));
}

TEST(ReedSolomon, DataMatrixTenByTen123456) {
    // "123456" in a 10x10 symbol: digit pairs 142 164 186, then five error
    // correction codewords, as the symbology's own worked example gives them.
    EXPECT_EQ(Ecc(kDataMatrixField, 1, {142, 164, 186}, 5), (std::vector<std::uint8_t>{114, 25, 5, 88, 102}));
}

TEST(ReedSolomon, EveryRootOfTheGeneratorIsARootOfTheCodeword) {
    struct Case {
        const GaloisField256* field;
        unsigned firstRoot;
        std::size_t n;
    };
    for (const Case c : {Case{&kQrField, 0, 30}, Case{&kDataMatrixField, 1, 68}, Case{&kQrField, 0, 7}}) {
        std::vector<std::uint8_t> codeword;
        for (unsigned i = 0; i < 100; ++i) codeword.push_back(static_cast<std::uint8_t>(i * 37 + 11));
        const auto ecc = Ecc(*c.field, c.firstRoot, codeword, c.n);
        codeword.insert(codeword.end(), ecc.begin(), ecc.end());
        for (unsigned k = 0; k < c.n; ++k) EXPECT_EQ(Evaluate(*c.field, codeword, c.firstRoot + k), 0) << k;
    }
}

TEST(ReedSolomon, GeneratorRefusesDegreesItHasNoRoomFor) {
    std::vector<std::uint8_t> g(kMaxEccLength + 1);
    EXPECT_FALSE(ReedSolomonGenerator(kQrField, 0, 0, g));
    EXPECT_FALSE(ReedSolomonGenerator(kQrField, kMaxEccLength + 1, 0, g));
    EXPECT_FALSE(ReedSolomonGenerator(kQrField, 10, 0, std::span<std::uint8_t>(g.data(), 9)));
}

}  // namespace
