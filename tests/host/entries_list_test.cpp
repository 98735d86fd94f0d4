// The barcode entries list, read the way its reader reads it: through the
// descriptor up to the all-zero row, and every stored sample output checked
// against what the row's function really makes of the sample input.
#include "u25brivel/entries_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "brivel_version.h"
#include "u25brivel/exports.h"
#include "host_call.h"

using testing_support::CallEntry;
using testing_support::Hex;

namespace {

std::vector<BarcodeEntry> EntryRows() {
    const ListDescriptor* d = UFGetBarcodeEntriesList();
    EXPECT_EQ(d->size, 6);
    std::vector<BarcodeEntry> rows;
    for (auto* row = static_cast<const BarcodeEntry*>(d->first); row->displayName != nullptr; ++row) {
        rows.push_back(*row);
        if (rows.size() > 100) break;
    }
    return rows;
}

// The entry point that the function table binds to a formula function's name.
EntryPoint EntryOf(std::string_view function) {
    const auto* row = static_cast<const FunctionDef*>(UF5GetFunctionDefStrings()->first);
    for (; row->definition != nullptr; ++row) {
        if (std::string_view(row->definition).starts_with("String " + std::string(function) + "(")) return row->entry;
    }
    return nullptr;
}

// The rows in the order the reader shows them.
struct Expected {
    std::string_view displayName;
    std::string_view function;
    std::uint32_t number;  // the first and the second number
    std::uint16_t thirdNumber;
    std::string_view page;
};
constexpr Expected kExpected[] = {
    {"Interleaved 2 of 5", "BarcodeI2of5", 960, 3600, "Interleaved2of5"},
    {"UPC A", "BarcodeUPCA", 1440, 2880, "UPC"},
    {"UPC E", "BarcodeUPCE", 1440, 2880, "UPC"},
    {"Code 39", "BarcodeC39", 480, 3600, "Code39"},
    {"Code 39 Full ASCII", "BarcodeC39ASCII", 480, 7200, "Code39"},
    {"Code 128, Codeset A", "BarcodeC128A", 480, 3600, "Code128"},
    {"Code 128, Codeset B", "BarcodeC128B", 480, 3600, "Code128"},
    {"Code 128, Codeset C", "BarcodeC128C", 480, 3600, "Code128"},
    {"Code128 UCC/EAN-128", "BarcodeUCC128", 480, 3600, "Code128"},
    {"Code128 UCC-SSCC", "BarcodeUCC128SSCC", 480, 3600, "Code128"},
};

TEST(BarcodeEntriesList, HoldsTenRowsAndAnAllZeroRow) {
    const auto rows = EntryRows();
    ASSERT_EQ(rows.size(), std::size(kExpected));
    const auto* end = static_cast<const BarcodeEntry*>(UFGetBarcodeEntriesList()->first) + rows.size();
    const BarcodeEntry zero{};
    EXPECT_EQ(std::memcmp(end, &zero, sizeof zero), 0);

    for (std::size_t i = 0; i < rows.size(); ++i) {
        const BarcodeEntry& row = rows[i];
        const Expected& e = kExpected[i];
        SCOPED_TRACE(e.displayName);
        // Natively the packed fields are unaligned: compare copies, not references.
        EXPECT_EQ(std::string_view(row.displayName), e.displayName);
        EXPECT_EQ(std::string_view(row.functionName), e.function);
        EXPECT_EQ(std::uint32_t{row.firstNumber}, e.number);
        EXPECT_EQ(std::uint32_t{row.secondNumber}, e.number);
        EXPECT_EQ(std::uint16_t{row.thirdNumber}, e.thirdNumber);
        EXPECT_EQ(std::string_view(row.companyName), "Brivel Software, Inc.");
        EXPECT_EQ(std::string_view(row.productPage),
                  "http://www.brivel.example.com/Pellowick/" + std::string(e.page) + "?rev=" BRIVEL_BUILD_NUMBER "&build=" BRIVEL_BUILD_NAME);
        // Rows of the same page are drawn in the same font, and only those.
        for (std::size_t j = 0; j < rows.size(); ++j) {
            EXPECT_EQ(std::string_view(rows[j].fontName) == row.fontName, kExpected[j].page == e.page) << j;
        }
    }
}

// One test per row, named after the row's function, so that each encoder's
// sample is reported on its own.
class BarcodeEntrySample : public testing::TestWithParam<std::size_t> {};

TEST_P(BarcodeEntrySample, IsWhatTheRowsFunctionMakesOfTheSampleInput) {
    const auto rows = EntryRows();
    ASSERT_LT(GetParam(), rows.size());
    const BarcodeEntry& row = rows[GetParam()];
    const std::string function = row.functionName;
    const std::string input = row.sampleInput;
    const EntryPoint entry = EntryOf(function);
    ASSERT_NE(entry, nullptr) << function << " is not in the function table";
    const auto out = CallEntry(entry, {input});
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(Hex(out.result), Hex(row.sampleOutput)) << function << "(\"" << input << "\")";
}

INSTANTIATE_TEST_SUITE_P(EveryRow, BarcodeEntrySample, testing::Range<std::size_t>(0, std::size(kExpected)),
                         [](const testing::TestParamInfo<std::size_t>& param) {
                             return std::string(kExpected[param.param].function);
                         });

}  // namespace
