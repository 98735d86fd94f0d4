// The single-row forms' line, written from the row's bits, against the line
// of the same row drawn into a matrix module by module: the two ways to the
// text must agree for every form, and a symbol that cannot be made is "".
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "databar/databar.h"
#include "databar/databar_line.h"
#include "host/host_interface.h"
#include "lcg.h"

using testing_support::Lcg;

namespace {

std::string LineOfBits(const std::array<std::uint8_t, 13>& digits, DataBarForm form) {
    std::array<char, kResultCapacity> buf{};
    DataBarRowBits row;
    if (!DataBarGtinRowBits(digits, form, row)) return "refused";
    WriteDataBarLineBits(row, std::span<char>(buf));
    return buf.data();
}

std::string LineOfMatrix(const std::array<std::uint8_t, 13>& digits, DataBarForm form) {
    static ModuleMatrix symbol;
    std::array<char, kResultCapacity> buf{};
    if (!EncodeDataBarGtin(digits, form, symbol)) return "refused";
    WriteDataBarLine(symbol, std::span<char>(buf));
    return buf.data();
}

TEST(DataBarLine, FromTheRowsBitsEqualsTheMatrixLine) {
    Lcg rng{2412};
    for (int n = 0; n < 3000; ++n) {
        std::array<std::uint8_t, 13> digits{};
        for (std::uint8_t& d : digits) d = static_cast<std::uint8_t>(rng.Next(10));
        if (n % 3 == 0) digits[0] = static_cast<std::uint8_t>(rng.Next(2));
        for (const DataBarForm form : {DataBarForm::Omni, DataBarForm::Truncated, DataBarForm::Limited}) {
            const std::string bits = LineOfBits(digits, form);
            ASSERT_EQ(bits, LineOfMatrix(digits, form)) << n;
            if (bits != "refused") {
                ASSERT_EQ(bits.size(), form == DataBarForm::Limited ? 14u : 16u);
            }
        }
    }
}

TEST(DataBarLine, RowBitsRefuseWhatTheFormCannotHold) {
    std::array<std::uint8_t, 13> digits{};
    digits[0] = 2;
    DataBarRowBits row;
    EXPECT_FALSE(DataBarGtinRowBits(digits, DataBarForm::Limited, row));
    EXPECT_FALSE(DataBarGtinRowBits({}, DataBarForm::Stacked, row));
    EXPECT_FALSE(DataBarGtinRowBits({}, DataBarForm::Expanded, row));
    digits[0] = 10;
    EXPECT_FALSE(DataBarGtinRowBits(digits, DataBarForm::Omni, row));
}

}  // namespace
