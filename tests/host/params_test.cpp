// Reading the host's parameter list: lengths, missing parameters, the result slot.
#include <gtest/gtest.h>

#include <cstring>

#include "u25brivel/exports.h"
#include "host_call.h"

using testing_support::CallEntry;

namespace {

// A ParamBlock over the given strings, with native pointers.
struct Block {
    // The nodes point into these strings, and the block points to the first node and to result.
    // Neither vector may change size after construction, and a copied Block would still point into
    // the one it was copied from.
    std::vector<std::string> strings;
    std::vector<ParamNode> nodes;
    char result[kResultCapacity] = {};
    ParamBlock block{};

    // The node count comes from the member strings and not from params, which has been moved from
    // by then. This relies on strings being declared before nodes, as members are initialized in
    // order of declaration.
    explicit Block(std::vector<std::string> params) : strings(std::move(params)), nodes(strings.size()) {
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            nodes[i].value = strings[i].c_str();
            nodes[i].next = i + 1 < nodes.size() ? &nodes[i + 1] : nullptr;
        }
        block.result = result;
        // An empty list is a null firstParam; otherwise the last node's null next ends the list.
        block.firstParam = nodes.empty() ? nullptr : &nodes[0];
    }
};

struct LengthRow {
    const char* what;
    std::size_t firstSize;
    std::uint32_t expectedLength;
};
constexpr LengthRow kLengths[] = {
    {"an empty string is present, not missing", 0, 0},
    {"one character", 1, 1},
    {"254 characters", 254, 254},
    {"255 characters, the limit", 255, 255},
    {"300 characters count as 255", 300, 255},
};

TEST(FetchArgs, CountsTheFirstArgumentToAtMost255) {
    for (const LengthRow& r : kLengths) {
        SCOPED_TRACE(r.what);
        Block b({std::string(r.firstSize, 'A')});
        const ArgView args = FetchArgs(&b.block);
        EXPECT_EQ(args.status, CallStatus::Ok);
        EXPECT_EQ(args.firstLength, r.expectedLength);
        // Comparing two char pointers with EXPECT_EQ compares addresses, so the view must refer to
        // the host's own text. With 300 characters the text still runs on past firstLength, and
        // only the count is cut to 255.
        EXPECT_EQ(args.firstText, b.strings[0].c_str());
        EXPECT_EQ(args.result, b.result);
        EXPECT_EQ(args.secondText, nullptr);
        EXPECT_EQ(args.secondPresent, 0);
    }
}

TEST(FetchArgs, TakesTheSecondArgumentWhenPresent) {
    // The 300 fives show that the limit of 255 holds for the second argument as well, and the
    // third string that a surplus parameter changes nothing.
    Block b({"12", std::string(300, '5'), "ignored third"});
    const ArgView args = FetchArgs(&b.block);
    EXPECT_EQ(args.status, CallStatus::Ok);
    EXPECT_EQ(args.secondText, b.strings[1].c_str());
    EXPECT_EQ(args.secondLength, 255u);
    EXPECT_EQ(args.secondPresent, 1);
    EXPECT_EQ(args.block, &b.block);
}

TEST(FetchArgs, ReportsAMissingFirstArgument) {
    Block b({});
    const ArgView args = FetchArgs(&b.block);
    EXPECT_EQ(args.status, CallStatus::MissingParameter);
    EXPECT_EQ(args.result, nullptr);  // nothing else is filled on this path
}

TEST(GetParam, FollowsTheListAndStopsAtItsEnd) {
    Block b({"a", "b", "c"});
    // Positions count from 1: with three nodes, position 3 is nodes[2] and position 4 is the first
    // without a node.
    EXPECT_EQ(GetParam(&b.block, 1), &b.nodes[0]);
    EXPECT_EQ(GetParam(&b.block, 3), &b.nodes[2]);
    EXPECT_EQ(GetParam(&b.block, 4), nullptr);
    Block none({});
    EXPECT_EQ(GetParam(&none.block, 1), nullptr);
    // Position 2 of an empty list needs a check of the first node before its next is followed.
    EXPECT_EQ(GetParam(&none.block, 2), nullptr);
}

// The number fills the whole slot, zero-extended: 4 bytes on 32-bit Windows,
// 8 on x64 and natively.
TEST(StoreErrorNumber, OverwritesTheWholeResultSlotWithTheNumber) {
    Block b({"x"});
    // The block is compared as raw bytes before and after the call, so that a write outside the
    // slot shows too, wherever it lands in the structure.
    unsigned char before[sizeof(ParamBlock)];
    std::memcpy(before, &b.block, sizeof before);
    StoreErrorNumber(&b.block, ErrorNumber::InvalidISSN);
    unsigned char after[sizeof(ParamBlock)];
    std::memcpy(after, &b.block, sizeof after);
    const std::size_t slot = offsetof(ParamBlock, result);
    // InvalidISSN is number 5, lowest byte first. The other bytes of the slot must be zero, or
    // part of the old pointer would be left in the number.
    EXPECT_EQ(after[slot], 5);
    for (std::size_t i = 1; i < sizeof(char*); ++i) EXPECT_EQ(after[slot + i], 0) << "slot byte " << i;
    EXPECT_EQ(std::memcmp(before, after, slot), 0);  // the host's bytes before the slot
    EXPECT_EQ(std::memcmp(before + slot + sizeof(char*), after + slot + sizeof(char*),
                          sizeof(ParamBlock) - slot - sizeof(char*)),
              0);
}

// Every entry point with fewer parameters than it reads.
struct EntryRow {
    const char* name;
    EntryPoint entry;
    // Can be lower than the number of strings in the formula function's definition: fncEAN8,
    // fncEAN13 and fncUPCA are declared with two but need only one.
    std::size_t needed;  // parameters the function reads
};
constexpr EntryRow kEntries[] = {
    {"fncC39", fncC39, 1},           {"fncC39ASCII", fncC39ASCII, 1},   {"fncI2of5", fncI2of5, 1},
    {"fnc2of5", fnc2of5, 1},         {"fncC128A", fncC128A, 1},         {"fncC128B", fncC128B, 1},
    {"fncC128C", fncC128C, 1},       {"fncC128Auto", fncC128Auto, 1},   {"fncUCC128", fncUCC128, 1},
    {"fncUCC128SSCC", fncUCC128SSCC, 1}, {"fncUCC128SSCCPost", fncUCC128SSCCPost, 1},
    {"fncEAN8", fncEAN8, 1},         {"fncEAN13", fncEAN13, 1},         {"fncUPCA", fncUPCA, 1},
    {"fncUPCA_Split", fncUPCA_Split, 3}, {"fncUPCE", fncUPCE, 1},       {"fncISBN", fncISBN, 2},
    {"fncISSN", fncISSN, 2},         {"fncPostnet", fncPostnet, 1},
};
// A new entry point needs a row here and a new count; the tests below cover just the functions in
// this table.
static_assert(std::size(kEntries) == 19);

TEST(EntryPoints, AMissingParameterReturns6AndWritesNothing) {
    for (const EntryRow& e : kEntries) {
        // Tries each count short of the needed one: 0, 1 and 2 for fncUPCA_Split, only 0 for a
        // function that needs one.
        for (std::size_t given = 0; given < e.needed; ++given) {
            SCOPED_TRACE(std::string(e.name) + " with " + std::to_string(given) + " parameters");
            const auto r = CallEntry(e.entry, std::vector<std::string>(given, "9780672"));
            EXPECT_EQ(r.status, 6);
            EXPECT_TRUE(r.bufferUntouched);
            // Status 6 alone reports the missing parameter: no error number may replace the
            // pointer in the slot, and no text may reach the buffer.
            EXPECT_TRUE(r.slotUnchanged);
            EXPECT_TRUE(r.guardsIntact);
        }
    }
}

// Lengths that the split UPC-A, Bookland and ISSN functions accept; "0" for the others.
std::vector<std::string> AcceptedParams(EntryPoint entry) {
    // The split UPC-A function gets 1, 5 and 5 digits, Bookland 9 digits with a blank supplement,
    // and ISSN 7 digits with a supplement of 2.
    if (entry == fncUPCA_Split) return {"0", "67890", "12345"};
    if (entry == fncISBN) return {"030640615", ""};
    if (entry == fncISSN) return {"0317847", "00"};
    // Three strings are enough for whichever function is called; those that need fewer must
    // succeed with the surplus in the list.
    return std::vector<std::string>(3, "0");
}

TEST(EntryPoints, AllParametersPresentGiveATerminatedResult) {
    for (const EntryRow& e : kEntries) {
        SCOPED_TRACE(e.name);
        const auto r = CallEntry(e.entry, AcceptedParams(e.entry));
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(r.terminated);
        // On success the text goes into the buffer that the slot points to, so the slot must still
        // hold that pointer afterwards.
        EXPECT_TRUE(r.slotUnchanged);
        EXPECT_TRUE(r.guardsIntact);
    }
}

}  // namespace
