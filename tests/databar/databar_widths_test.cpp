// The element widths of a character value against a brute-force listing:
// every way to split the modules into the elements, none wider than the
// widest (and, unless noNarrow, at least one of width 1), in lexicographic
// order; value v must give the v-th.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "databar/databar_widths.h"

namespace {

using Widths = std::vector<std::uint8_t>;

void ListSplits(int modules, int elements, int widest, Widths& prefix, std::vector<Widths>& out) {
    if (elements == 1) {
        if (modules >= 1 && modules <= widest) {
            prefix.push_back(static_cast<std::uint8_t>(modules));
            out.push_back(prefix);
            prefix.pop_back();
        }
        return;
    }
    for (int w = 1; w <= widest && w < modules; ++w) {
        prefix.push_back(static_cast<std::uint8_t>(w));
        ListSplits(modules - w, elements - 1, widest, prefix, out);
        prefix.pop_back();
    }
}

struct WidthCase {
    std::uint8_t modules;
    std::uint8_t elements;
    std::uint8_t widest;
    bool noNarrow;
};

// The groups the forms use: Omnidirectional's outside and inside characters,
// Limited's, Expanded's, odd and even elements each.
constexpr WidthCase kCases[] = {
    // Omnidirectional, outside characters: odd, then even elements
    {12, 4, 8, true}, {10, 4, 6, true}, {8, 4, 4, true}, {6, 4, 3, true}, {4, 4, 1, true},
    {4, 4, 1, false}, {6, 4, 3, false}, {8, 4, 5, false}, {10, 4, 6, false}, {12, 4, 8, false},
    // Omnidirectional, inside characters
    {5, 4, 2, false}, {7, 4, 4, false}, {9, 4, 6, false}, {11, 4, 8, false},
    {10, 4, 7, true}, {8, 4, 5, true}, {6, 4, 3, true}, {4, 4, 1, true},
    // Limited
    {17, 7, 6, true}, {13, 7, 5, true}, {9, 7, 3, true}, {15, 7, 5, true}, {11, 7, 4, true}, {19, 7, 8, true},
    {7, 7, 1, true}, {9, 7, 3, false}, {13, 7, 4, false}, {17, 7, 6, false}, {11, 7, 4, false}, {15, 7, 5, false},
    {7, 7, 1, false}, {19, 7, 8, false},
    // Expanded
    {12, 4, 7, false}, {10, 4, 5, false}, {8, 4, 4, false}, {6, 4, 3, false}, {4, 4, 1, false},
    {5, 4, 2, true}, {7, 4, 4, true}, {9, 4, 5, true}, {11, 4, 6, true}, {13, 4, 8, true},
};

TEST(DataBarElementWidths, EachValueGivesItsSplitInOrder) {
    for (const WidthCase& c : kCases) {
        std::vector<Widths> all;
        Widths prefix;
        ListSplits(c.modules, c.elements, c.widest, prefix, all);
        std::vector<Widths> splits;
        for (const Widths& w : all) {
            bool narrow = false;
            for (const std::uint8_t e : w) narrow = narrow || e == 1;
            if (c.noNarrow || narrow) splits.push_back(w);
        }
        for (std::size_t v = 0; v < splits.size(); ++v) {
            std::array<std::uint8_t, 8> got{};
            DataBarElementWidths(static_cast<std::uint32_t>(v), c.modules, c.widest, c.noNarrow,
                                 std::span<std::uint8_t>(got.data(), c.elements));
            ASSERT_EQ(Widths(got.begin(), got.begin() + c.elements), splits[v])
                << "modules " << int{c.modules} << " elements " << int{c.elements} << " widest " << int{c.widest}
                << " noNarrow " << c.noNarrow << " value " << v;
        }
    }
}

}  // namespace
