// What the entry points take from the heap: only the split UPC-A function
// takes a block (its scratch text) and releases it on every path; every other
// entry point works in fixed buffers. A refused block fails the split UPC-A
// call with status 1 and leaves the result buffer alone.
#include <gtest/gtest.h>

#include <array>

#include <cstdint>
#include <string>
#include <vector>

#include "heap_watch.h"
#include "u25brivel/exports.h"

namespace {

struct EntryInputs {
    const char* name;
    EntryPoint entry;
    std::vector<std::string> typical;  // the entries list sample or a row of the tests
};

const std::string k300Digits(300, '7');
const std::string k300Letters(300, 'q');
const std::string kHighBytes = "\x80\xBF\xC0\xFF\x7F\x01";

// The inputs every entry point gets besides its own: none, empty, the
// longest and beyond, bytes above 0x7F.
const std::vector<std::vector<std::string>> kCommonInputs = {
    {}, {""}, {"", ""}, {k300Digits}, {k300Letters}, {kHighBytes},
    {k300Digits, k300Digits, k300Digits}, {k300Letters, kHighBytes, ""},
};

const EntryInputs kEntries[] = {
    {"fncC39", fncC39, {"ABC1234", "abc"}},
    {"fncC39ASCII", fncC39ASCII, {"abc\x7F", std::string(255, '~')}},
    {"fnc2of5", fnc2of5, {"1234567"}},
    {"fncI2of5", fncI2of5, {"124578235689", "12345"}},
    {"fncPostnet", fncPostnet, {"98101-1234"}},
    {"fncC128A", fncC128A, {"TEST"}},
    {"fncC128B", fncC128B, {"Test123"}},
    {"fncC128C", fncC128C, {"098102"}},
    {"fncC128Auto", fncC128Auto, {"Test123", "12345AB", "ABC1234567DEF", "a\\c1\\x0D1234", std::string(255, '\x01')}},
    {"fncUCC128", fncUCC128, {"012345678912345670"}},
    {"fncUCC128SSCC", fncUCC128SSCC, {"01234567891234567"}},
    {"fncUCC128SSCCPost", fncUCC128SSCCPost, {"98101-1234"}},
    {"fncEAN8", fncEAN8, {"1234567"}},
    {"fncEAN13", fncEAN13, {"590123412345"}},
    {"fncUPCA", fncUPCA, {"01234512345"}},
    {"fncUPCE", fncUPCE, {"0490450"}},
};

TEST(HeapUse, NoEntryPointButTheSplitUPCATakesABlock) {
    for (const EntryInputs& e : kEntries) {
        SCOPED_TRACE(e.name);
        std::vector<std::vector<std::string>> inputs = kCommonInputs;
        for (const std::string& t : e.typical) {
            inputs.push_back({t});
            inputs.push_back({t, "12"});
        }
        for (const auto& params : inputs) {
            const Observed o = CallWatched(e.entry, params);
            EXPECT_EQ(o.heap.asked, 0) << params.size() << " parameters";
            EXPECT_EQ(o.heap.released, 0);
        }
    }
}

// Bookland and ISSN check their lengths in the entry point, so their error
// paths are entry paths of their own.
TEST(HeapUse, BooklandAndISSNTakeNoBlockOnAnyPath) {
    const std::vector<std::vector<std::string>> inputs = {
        {}, {"030640615"}, {"030640615", ""}, {"080442957X", "51995"}, {"12345678", ""}, {"030640615", "1"},
        {"0317847", "00"}, {"03178470", "00"}, {"031784700", "1"}, {k300Digits, k300Digits},
    };
    for (const EntryPoint entry : {fncISBN, fncISSN}) {
        for (const auto& params : inputs) {
            const Observed o = CallWatched(entry, params);
            EXPECT_EQ(o.heap.asked, 0) << params.size() << " parameters";
            EXPECT_EQ(o.heap.released, 0);
        }
    }
}

struct SplitRow {
    const char* what;
    std::vector<std::string> params;
    std::int32_t status;
    int blocks;  // taken and released again
};
const SplitRow kSplitRows[] = {
    {"a whole number", {"0", "67890", "12345"}, 0, 1},
    {"a non-digit joins, then MakeUPCA refuses it", {"x", "67890", "12345"}, 0, 1},
    {"bytes above 0x7F join as well", {"\xFF", "\x80\x80\x80\x80\x80", "12345"}, 0, 1},
    {"a wrong length is refused before the block", {"0", "6789", "12345"}, -1, 0},
    {"254 characters and more are refused before the block", {k300Digits, k300Digits, k300Digits}, -1, 0},
    {"a missing parameter", {"0", "67890"}, 6, 0},
    {"no parameters", {}, 6, 0},
};

TEST(HeapUse, SplitUPCAReleasesItsScratchTextOnEveryPath) {
    for (const SplitRow& r : kSplitRows) {
        SCOPED_TRACE(r.what);
        const Observed o = CallWatched(fncUPCA_Split, r.params);
        EXPECT_EQ(o.call.status, r.status);
        EXPECT_EQ(o.heap.asked, r.blocks);
        EXPECT_EQ(o.heap.released, r.blocks);
        EXPECT_EQ(o.heap.heldCount, 0u);
        EXPECT_EQ(o.heap.strayReleases, 0);
    }
}

TEST(HeapUse, SplitUPCAWithoutItsBlockFailsWithStatus1AndWritesNothing) {
    const Observed o = CallWatched(fncUPCA_Split, {"0", "67890", "12345"}, true);
    EXPECT_EQ(o.heap.refused, 1);
    EXPECT_EQ(o.call.status, 1);
    EXPECT_TRUE(o.call.bufferUntouched);
    EXPECT_TRUE(o.call.guardsIntact);
    EXPECT_TRUE(o.call.slotUnchanged);
    EXPECT_EQ(o.heap.released, 0);
    EXPECT_EQ(o.heap.heldCount, 0u);
    // The next call has its block again and succeeds.
    EXPECT_EQ(CallWatched(fncUPCA_Split, {"0", "67890", "12345"}).call.status, 0);
}

TEST(HeapUse, HostEntryPointsTakeNoBlock) {
    const std::array<const ListDescriptor* (UFL_CALL*)(), 4> lists = {UF5GetFunctionDefStrings, UFGetFunctionTemplates, UFGetFunctionExamples, UFGetBarcodeEntriesList};
    const HeapWatch seen = WatchHostEntryPoints(lists, static_cast<std::uint32_t>(ErrorNumber::InvalidISSN));
    EXPECT_EQ(seen.asked, 0);
    EXPECT_EQ(seen.released, 0);
}

}  // namespace
