// The companion library's face towards the host: its registry lists, its
// messages, and the entry points' statuses, as the host calls them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "host_call.h"
#include "u25brivelx/exports.h"

using testing_support::CallEntry;

namespace {

std::vector<FunctionDef> FunctionRows() {
    std::vector<FunctionDef> rows;
    for (auto* row = static_cast<const FunctionDef*>(UF5GetFunctionDefStrings()->first); row->definition; ++row) {
        rows.push_back(*row);  // the rows are packed: copied, never bound by reference
    }
    return rows;
}

std::vector<std::string_view> Texts(const ListDescriptor* d) {
    std::vector<std::string_view> texts;
    for (auto* t = static_cast<const char* const*>(d->first); *t != nullptr; ++t) texts.emplace_back(*t);
    return texts;
}

// The formula functions in the order of the function table, with the
// published template and the example's call text of each.
struct Published {
    std::string_view definition;
    EntryPoint entry;
    std::string_view templ;
    std::string_view example;
};
const Published kPublished[] = {
    {"String BarcodeIMb(String, String)", fncIMb, "BarcodeIMb(!, )",
     "\tBarcodeIMb (Tracking Code, Routing Code)\tCreates a USPS Intelligent Mail barcode"},
};

TEST(CompanionRegistry, ListsEachFunctionWithItsEntryTemplateAndExample) {
    const auto rows = FunctionRows();
    const auto templates = Texts(UFGetFunctionTemplates());
    const auto examples = Texts(UFGetFunctionExamples());
    ASSERT_EQ(rows.size(), std::size(kPublished));
    ASSERT_EQ(templates.size(), rows.size());
    ASSERT_EQ(examples.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(kPublished[i].definition);
        const FunctionDef row = rows[i];
        EXPECT_EQ(std::string_view(row.definition), kPublished[i].definition);
        EXPECT_TRUE(row.entry == kPublished[i].entry);
        EXPECT_TRUE(row.reserved1 == nullptr && row.reserved2 == 0u);
        EXPECT_EQ(templates[i], kPublished[i].templ);
        EXPECT_EQ(examples[i], kPublished[i].example);
    }
    for (const ListDescriptor* d : {UF5GetFunctionDefStrings(), UFGetFunctionTemplates(), UFGetFunctionExamples()}) {
        EXPECT_EQ(d->size, 6);
    }
}

std::string_view MessageFor(std::uint32_t number) {
    ParamBlock block{};
    StoreErrorNumber(&block, number);
    return UFErrorRecovery(&block, 0);
}

TEST(CompanionMessages, AnswerEveryNumberFromTheirOwnTable) {
    const std::string_view bug =
        "There has been an undocumented bug. Please report this to Brivel Software - support@brivel.example.com, "
        "+1 201 555 0143";
    EXPECT_EQ(MessageFor(0), "No Error");
    EXPECT_EQ(MessageFor(static_cast<std::uint32_t>(CompanionError::UndocumentedBug)), bug);
    // Numbers the library never stores read the last message, never past the table;
    // the host reads the low 16 bits.
    EXPECT_EQ(MessageFor(2), bug);
    EXPECT_EQ(MessageFor(0xFFFF), bug);
    EXPECT_EQ(MessageFor(0x00010000), "No Error");
}

TEST(CompanionEntries, NeedEveryParameterTheyRead) {
    struct Case {
        EntryPoint entry;
        std::vector<std::string> params;
        std::int32_t status;
        std::string result;
    };
    const Case cases[] = {
        {fncIMb, {}, 6, ""},
        {fncIMb, {"01234567094987654321"}, 6, ""},
        {fncIMb, {"01234567094987654321", ""}, 0,
         "ATTFATTDTTADTAATTDTDTATTDAFDDFADFDFTFFFFFTATFAAAATDFFTDAADFTFDTDT"},
        {fncIMb, {"01234567094987654321", "", "an extra parameter is not read"}, 0,
         "ATTFATTDTTADTAATTDTDTATTDAFDDFADFDFTFFFFFTATFAAAATDFFTDAADFTFDTDT"},
        {fncIMb, {"0123", ""}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params.size());
        const auto r = CallEntry(c.entry, c.params);
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.guardsIntact);
        EXPECT_TRUE(r.slotUnchanged);
        if (c.status == 6) {
            EXPECT_TRUE(r.bufferUntouched);
        } else {
            EXPECT_EQ(r.result, c.result);
        }
    }
}

}  // namespace
