// The companion's entry points take nothing from the heap: every encoder
// works in fixed buffers, on every path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "heap_watch.h"
#include "u25brivelx/exports.h"

namespace {

struct EntryInputs {
    const char* name;
    EntryPoint entry;
    std::vector<std::vector<std::string>> params;
};

const std::string k300Digits(300, '7');
const std::string kHighBytes = "\x80\xBF\xC0\xFF\x7F\x01";

const EntryInputs kEntries[] = {
    {"fncIMb", fncIMb,
     {{}, {""}, {"", ""}, {"01234567094987654321", ""}, {"01234567094987654321", "01234567891"},
      {"01234567094987654321", "1234"}, {k300Digits, k300Digits}, {kHighBytes, kHighBytes}}},
};

TEST(CompanionHeapUse, NoEntryPointTakesABlock) {
    for (const EntryInputs& e : kEntries) {
        SCOPED_TRACE(e.name);
        for (const auto& params : e.params) {
            const Observed o = CallWatched(e.entry, params);
            EXPECT_EQ(o.heap.asked, 0) << params.size() << " parameters";
            EXPECT_EQ(o.heap.released, 0);
        }
    }
}

TEST(CompanionHeapUse, HostEntryPointsTakeNoBlock) {
    heapWatch = HeapWatch{};
    heapWatch.watching = true;
    UF5Initialize(0x0500);
    UFGetVersion();
    UFStartJob(1);
    UFEndJob(1);
    UF5GetFunctionDefStrings();
    UFGetFunctionTemplates();
    UFGetFunctionExamples();
    ParamBlock block{};
    StoreErrorNumber(&block, CompanionError::UndocumentedBug);
    UFErrorRecovery(&block, 0);
    UFTerminate();
    heapWatch.watching = false;
    EXPECT_EQ(heapWatch.asked, 0);
    EXPECT_EQ(heapWatch.released, 0);
}

}  // namespace
