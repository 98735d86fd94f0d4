// The handshake and the three lists of the formula editor, walked the way the
// host walks them: through their descriptors, up to the row that ends each.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "u25brivel/exports.h"

namespace {

TEST(UF5Initialize, RefusesHostsBelowInterfaceVersion5) {
    struct Row {
        std::uint32_t hostVersion;
        std::int32_t expected;
    };
    constexpr Row kRows[] = {
        {0, -1}, {0x04FF, -1}, {0x0500, 0}, {0x0501, 0}, {0xFFFF, 0}, {0xFFFFFFFF, 0},  // unsigned comparison
    };
    // 0x04FF and 0x0500 sit on either side of the limit. 0xFFFFFFFF would be -1 in a signed
    // comparison and be refused.
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.hostVersion);
        EXPECT_EQ(UF5Initialize(r.hostVersion), r.expected);
    }
}

TEST(HostEntryPoints, AnswerWithConstants) {
    EXPECT_EQ(UFGetVersion(), 0x0500);
    EXPECT_EQ(UFTerminate(), 0);
    // These two return nothing to compare; the test only requires that they can be called and come
    // back.
    UFStartJob(1);
    UFEndJob(1);
    // Every call hands out the same descriptor.
    EXPECT_EQ(UF5GetFunctionDefStrings(), UF5GetFunctionDefStrings());
    EXPECT_EQ(UFGetFunctionTemplates(), UFGetFunctionTemplates());
    EXPECT_EQ(UFGetFunctionExamples(), UFGetFunctionExamples());
    EXPECT_EQ(UFGetBarcodeEntriesList(), UFGetBarcodeEntriesList());
}

// Copies the rows up to the first one with a null definition, the only field that ends the walk.
std::vector<FunctionDef> FunctionRows() {
    const ListDescriptor* d = UF5GetFunctionDefStrings();
    EXPECT_EQ(d->size, 6);
    std::vector<FunctionDef> rows;
    for (auto* row = static_cast<const FunctionDef*>(d->first); row->definition != nullptr; ++row) {
        rows.push_back(*row);
        // Without an end row the walk would run on through memory; it gives up after 101 rows, and
        // the caller's check of the count then fails.
        if (rows.size() > 100) break;
    }
    return rows;
}

// Reads a list whose items are plain char pointers, ended by a null pointer. The views refer to
// the texts in place, so they depend on the list's strings staying where they are.
std::vector<std::string_view> StringList(const ListDescriptor* d) {
    EXPECT_EQ(d->size, 6);
    std::vector<std::string_view> texts;
    for (auto* s = static_cast<const char* const*>(d->first); *s != nullptr; ++s) {
        texts.emplace_back(*s);
        if (texts.size() > 100) break;
    }
    return texts;
}

// Row order, formula function names and entry points, as the host binds them.
struct Binding {
    std::string_view function;
    EntryPoint entry;
    // The number of String parameters in the definition, from which the tests also derive the
    // commas expected in the template.
    int parameters;
};
// The function table, the templates and the examples are all compared with these rows by index, so
// a function added or moved must take the same place in all three lists and here.
constexpr Binding kBindings[] = {
    {"BarcodeC39", fncC39, 1},           {"BarcodeC39ASCII", fncC39ASCII, 1},
    {"BarcodeI2of5", fncI2of5, 1},       {"Barcode2of5", fnc2of5, 1},
    {"BarcodeC128A", fncC128A, 1},       {"BarcodeC128B", fncC128B, 1},
    {"BarcodeC128C", fncC128C, 1},       {"BarcodeC128Auto", fncC128Auto, 1},
    {"BarcodeUCC128", fncUCC128, 1},     {"BarcodeUCC128SSCC", fncUCC128SSCC, 1},
    {"BarcodeUCC128SSCCPost", fncUCC128SSCCPost, 1},
    {"BarcodeEAN8", fncEAN8, 2},         {"BarcodeEAN13", fncEAN13, 2},
    {"BarcodeUPCA", fncUPCA, 2},         {"BarcodeSplitUPCA", fncUPCA_Split, 3},
    {"BarcodeUPCE", fncUPCE, 1},         {"BarcodeBookland", fncISBN, 2},
    {"BarcodeISSN", fncISSN, 2},         {"BarcodePostnet", fncPostnet, 1},
};

TEST(FunctionTable, BindsEachFormulaFunctionToItsEntryPoint) {
    const auto rows = FunctionRows();
    // Stops the test on a wrong count, because the loop uses one index for both tables.
    ASSERT_EQ(rows.size(), std::size(kBindings));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Binding& b = kBindings[i];
        SCOPED_TRACE(b.function);
        // BarcodeEAN8 with 2 parameters becomes "String BarcodeEAN8(String, String)".
        std::string expected = "String " + std::string(b.function) + "(String";
        for (int p = 1; p < b.parameters; ++p) expected += ", String";
        expected += ")";
        // The rows are packed: their fields are read by value, never bound by reference.
        const FunctionDef row = rows[i];
        EXPECT_EQ(std::string(row.definition), expected);
        // Compared inside EXPECT_TRUE, which receives just a bool; EXPECT_EQ would take the packed
        // field itself by reference.
        EXPECT_TRUE(row.entry == b.entry);
        EXPECT_TRUE(row.reserved1 == nullptr);
        EXPECT_TRUE(row.reserved2 == 0u);
    }
    // The row after the last is all zero.
    const FunctionDef end = static_cast<const FunctionDef*>(UF5GetFunctionDefStrings()->first)[rows.size()];
    EXPECT_TRUE(end.definition == nullptr && end.entry == nullptr && end.reserved1 == nullptr && end.reserved2 == 0u);
}

TEST(TemplateList, NamesTheSameFunctionsWithAnArgumentSkeleton) {
    const auto templates = StringList(UFGetFunctionTemplates());
    ASSERT_EQ(templates.size(), std::size(kBindings));
    for (std::size_t i = 0; i < templates.size(); ++i) {
        SCOPED_TRACE(templates[i]);
        const std::string_view name = kBindings[i].function;
        // The two extra characters are "(!", which also keep BarcodeC39ASCII from passing as
        // BarcodeC39.
        EXPECT_EQ(templates[i].substr(0, name.size() + 2), std::string(name) + "(!");
        EXPECT_EQ(templates[i].back(), ')');
        // Commas stand between the arguments, so three parameters give two and a single one gives
        // none.
        EXPECT_EQ(std::count(templates[i].begin(), templates[i].end(), ','), kBindings[i].parameters - 1);
    }
    // The published spacing differs from row to row.
    EXPECT_EQ(templates[11], "BarcodeEAN8(!,)");
    EXPECT_EQ(templates[13], "BarcodeUPCA(!, )");
    EXPECT_EQ(templates[14], "BarcodeSplitUPCA(!, , )");
}

TEST(ExampleList, IsTabCallTabDescriptionForTheSameFunctions) {
    const auto examples = StringList(UFGetFunctionExamples());
    ASSERT_EQ(examples.size(), std::size(kBindings));
    for (std::size_t i = 0; i < examples.size(); ++i) {
        SCOPED_TRACE(examples[i]);
        EXPECT_EQ(examples[i].front(), '\t');
        // One of the two tabs is the leading one, which leaves exactly one between call and
        // description.
        EXPECT_EQ(std::count(examples[i].begin(), examples[i].end(), '\t'), 2);
        // The search starts at 1 to pass over the leading tab. In the first row the second tab is
        // at 33, so the call is the 32 characters from 1 on.
        const std::string_view call = examples[i].substr(1, examples[i].find('\t', 1) - 1);
        const std::string_view name = kBindings[i].function;
        EXPECT_EQ(call.substr(0, name.size()), name);
        // The name must end where the call ends, or at a blank or bracket, so a longer function
        // name with the same beginning fails. The size is tested first, so that a call of the bare
        // name is not read past its end.
        EXPECT_TRUE(call.size() == name.size() || call[name.size()] == ' ' || call[name.size()] == '(');
    }
    // Published text, odd spellings and the missing parenthesis included.
    EXPECT_EQ(examples[0], "\tBarcodeC39 (Alphanumeric String)\tCreateds a Code 39 symbol");
    EXPECT_EQ(examples[5], "\tBarcodeC128B (Alphanumeric String\tCreates a Code 128B symbol");
    EXPECT_EQ(examples[11], "\tBarcodeEAN8 (Numeric String, Supplimental Bars)\tCreates an EAN 8 symbol");
}

}  // namespace
