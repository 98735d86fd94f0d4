// Data Matrix codewords where the cheapest encodation has a rival of the same
// cost or ends the symbol without its unlatch: the search must keep choosing
// the same one, codeword for codeword. The modules against a peer are in
// dm_zint_test.
#include "matrix/data_matrix.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

namespace {

struct CodewordCase {
    const char* what;
    std::string_view data;
    std::vector<unsigned> codewords;  // the data codewords, padding included
};

TEST(DataMatrixDataCodewords, KeepsItsChoiceAmongEqualEncodationsAndEndings) {
    const CodewordCase cases[] = {
        // Base 256 from the first byte or after "a" in ASCII costs the same;
        // the later latch, the shorter run, is kept.
        {"a Base 256 latch tied with a longer run", std::string_view("a\xB7\x80\xFF", 4),
         {98, 231, 196, 14, 108, 129, 129, 56}},
        // Three C40 triples fill 14x14 but for one codeword: the "l" after
        // them is read as ASCII without an unlatch.
        {"ASCII after C40 in the last codeword", std::string_view("A2C1\xD7" "D1l", 8),
         {230, 88, 129, 31, 135, 227, 174, 109}},
    };
    auto work = std::make_unique<DataMatrixWorkspace>();
    for (const CodewordCase& c : cases) {
        const std::vector<std::uint8_t> data(c.data.begin(), c.data.end());
        const std::size_t n = DataMatrixDataCodewords(data, DataMatrixOptions{}, *work);
        const std::vector<unsigned> got(work->codewords.begin(), work->codewords.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_EQ(got, c.codewords) << c.what;
    }
}

}  // namespace
