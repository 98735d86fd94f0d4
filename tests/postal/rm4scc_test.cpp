// RM4SCC and KIX: the bars of published example codes and of every
// character, lower case, the refusals, the check character against the
// row and column sums read back from the bars, and the bounds of the text
// read and of the result buffer written.
#include "postal/rm4scc.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "host/host_interface.h"

namespace {

using Encoder = void (*)(const char*, std::span<char>);

std::string Encode(Encoder encode, const std::string& text) {
    std::array<char, kResultCapacity> buf{};
    encode(text.c_str(), std::span<char>(buf));
    return buf.data();
}

struct Row {
    const char* what;
    Encoder encode;
    std::string input;
    const char* expected;  // "" for the empty string
};

const std::string kAllCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Each expectation also drawn by Zint 2.11 (zint -b 70 or -b 90 -d TEXT
// --dump, read bar by bar).
const Row kSymbols[] = {
    // Example postcodes as Royal Mail writes them in the code, each with its
    // two-character Delivery Point Suffix; check characters K and I.
    {"RM4SCC SN34RD1A", EncodeRM4SCC, "SN34RD1A", "AFTFTFDTADTAFDTFAFTADTFADTDAFDADAADDAF"},
    {"RM4SCC BX11LT1A", EncodeRM4SCC, "BX11LT1A", "ADFTAFATDTDAFTDAFFTTFFDATTDAFDADAATDFF"},
    // The first and last cells of the matrix, each its own check character.
    {"RM4SCC 0", EncodeRM4SCC, "0", "ATTFFTTFFF"},
    {"RM4SCC Z", EncodeRM4SCC, "Z", "AFFTTFFTTF"},
    {"RM4SCC, every character once: check character Z", EncodeRM4SCC, kAllCharacters,
     "ATTFFTDAFTDFADTAFDTFADDAATADFTFTFTFDADATFDADADFTATAFDTFADTFFTDAADDAFTDFATATDFADTFADDAFTTFFTDAFDTA"
     "ATFDADADADFTFTADFTFTFDATAADDAFTDAFDTFATDFADTFFTTFFTTF"},
    // Dutch addresses in KIX form: a postcode and a PO box number, and a
    // postcode with a house number whose addition follows an X.
    {"KIX 2500GG30250", EncodeKIX, "2500GG30250", "TDFADDAATTFFTTFFDAFTDAFTDTAFTTFFTDFADDAATTFF"},
    {"KIX 1231FZ13XHS", EncodeKIX, "1231FZ13XHS", "TDAFTDFADTAFTDAFDAADFFTTTDAFDTAFFATDDFATFTFT"},
    // Lower case is taken as capitals.
    {"RM4SCC in lower case", EncodeRM4SCC, "sn34rd1a", "AFTFTFDTADTAFDTFAFTADTFADTDAFDADAADDAF"},
    {"RM4SCC in mixed case", EncodeRM4SCC, "bX11lT1a", "ADFTAFATDTDAFTDAFFTTFFDATTDAFDADAATDFF"},
    {"KIX in lower case", EncodeKIX, "1231fz13xhs", "TDAFTDFADTAFTDAFDAADFFTTTDAFDTAFFATDDFATFTFT"},
};

TEST(EncodeRM4SCCAndKIX, WritesTheBarsOfEachCharacter) {
    for (const Row& r : kSymbols) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(Encode(r.encode, r.input), r.expected);
    }
}

// Where the longest texts end: the longest gives start, characters, check
// and stop bars (RM4SCC) or the characters' bars alone (KIX).
TEST(EncodeRM4SCCAndKIX, TakesTextsUpToTheirLongest) {
    const std::string rm4scc = Encode(EncodeRM4SCC, std::string(kRM4SCCMaxCharacters, 'A'));
    ASSERT_EQ(rm4scc.size(), 1 + 4 * (kRM4SCCMaxCharacters + 1) + 1);
    EXPECT_EQ(rm4scc.substr(1, 4), "DADA");
    EXPECT_EQ(rm4scc.front(), kBarAscender);
    EXPECT_EQ(rm4scc.back(), kBarFull);
    EXPECT_EQ(Encode(EncodeRM4SCC, std::string(kRM4SCCMaxCharacters + 1, 'A')), "");

    const std::string kix = Encode(EncodeKIX, std::string(kKIXMaxCharacters, 'Z'));
    std::string allZ;
    for (std::size_t i = 0; i < kKIXMaxCharacters; ++i) allZ += "FFTT";
    EXPECT_EQ(kix, allZ);
    EXPECT_EQ(Encode(EncodeKIX, std::string(kKIXMaxCharacters + 1, 'Z')), "");
}

// Characters next to the taken ranges, separators a postcode is often
// written with, and the empty text: refused by both.
TEST(EncodeRM4SCCAndKIX, RefusesWhatItCannotEncode) {
    const char* const kTexts[] = {
        "",           // the empty text
        "SN3 4RD1A",  // a blank inside
        " SN34RD1A",  // a leading blank
        "SN34RD1A ",  // a trailing blank
        "SN34-RD1A",  // a dash
        "SN34RD1A.",  // a point
        "SN34/RD1A",  // '/' and ':' surround the digits
        "SN34:RD1A",
        "@SN34RD1A",  // '@' and '[' surround the capitals
        "SN34RD1A[",
        "`sn34rd1a",  // '`' and '{' surround lower case
        "sn34rd1a{",
        "SN34RD1A\t",
        "SN34RD1\xC9",  // a high code
    };
    for (const Encoder encode : {EncodeRM4SCC, EncodeKIX}) {
        for (const char* text : kTexts) {
            SCOPED_TRACE(text);
            EXPECT_EQ(Encode(encode, text), "");
        }
    }
}

// The bars read back: a group of four bars is a character only when two have
// ascenders and two descenders; weighed 4, 2, 1, 0 they give its row and
// column in the matrix, 1 to 6.
struct Cell {
    int row = 0;
    int column = 0;
};
Cell ReadCell(const std::string& bars) {
    constexpr std::array<int, 4> kWeights = {4, 2, 1, 0};
    Cell cell;
    int ascenders = 0;
    int descenders = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        if (bars[i] == kBarFull || bars[i] == kBarAscender) {
            cell.row += kWeights[i];
            ++ascenders;
        }
        if (bars[i] == kBarFull || bars[i] == kBarDescender) {
            cell.column += kWeights[i];
            ++descenders;
        }
    }
    return ascenders == 2 && descenders == 2 ? cell : Cell{};
}

char CellCharacter(Cell cell) { return kAllCharacters[static_cast<std::size_t>((cell.row - 1) * 6 + cell.column - 1)]; }

// The check character worked out from the bars, apart from the encoder's
// table: the data characters' rows and columns, each summed modulo 6 (a
// remainder of 0 standing for 6), are the check character's row and column;
// the data characters read back are the text.
TEST(EncodeRM4SCC, CheckCharacterIsTheRowAndColumnSumsOfTheCharacters) {
    const std::string kTexts[] = {"SN34RD1A", "BX11LT1A", "EC1A1BB", "W1A1AA", "0", "Z", "ZZZZZZ", kAllCharacters};
    for (const std::string& text : kTexts) {
        SCOPED_TRACE(text);
        const std::string bars = Encode(EncodeRM4SCC, text);
        const std::size_t characters = text.size();
        ASSERT_EQ(bars.size(), 1 + 4 * (characters + 1) + 1);
        int rowSum = 0;
        int columnSum = 0;
        std::string read;
        for (std::size_t i = 0; i < characters; ++i) {
            const Cell cell = ReadCell(bars.substr(1 + 4 * i, 4));
            ASSERT_NE(cell.row, 0) << "character " << i;
            read += CellCharacter(cell);
            rowSum += cell.row;
            columnSum += cell.column;
        }
        EXPECT_EQ(read, text);
        const Cell check = ReadCell(bars.substr(1 + 4 * characters, 4));
        EXPECT_EQ(check.row, rowSum % 6 == 0 ? 6 : rowSum % 6);
        EXPECT_EQ(check.column, columnSum % 6 == 0 ? 6 : columnSum % 6);
    }
}

// A text is read up to its NUL and no further than one byte past the longest
// text, which is enough to refuse it: the sanitizer sees any read past them.
TEST(EncodeRM4SCCAndKIX, ReadsNoFurtherThanOnePastTheLongestText) {
    for (const std::size_t longest : {kRM4SCCMaxCharacters, kKIXMaxCharacters}) {
        SCOPED_TRACE(longest);
        const std::vector<char> text(longest + 1, 'A');  // no NUL
        std::array<char, kResultCapacity> buf{};
        (longest == kKIXMaxCharacters ? EncodeKIX : EncodeRM4SCC)(text.data(), std::span<char>(buf));
        EXPECT_STREQ(buf.data(), "");
    }
}

// A symbol and its NUL that do not fit give the empty string, and nothing
// past the span is written.
TEST(EncodeRM4SCCAndKIX, NeverWritesPastTheResultBuffer) {
    for (const Row& r : {kSymbols[0], kSymbols[5]}) {
        const std::string expected = r.expected;
        for (const std::size_t size : {std::size_t{1}, std::size_t{2}, expected.size(), expected.size() + 1}) {
            SCOPED_TRACE(std::string(r.what) + ", buffer of " + std::to_string(size));
            std::vector<char> buffer(size + 8, '\xA5');
            r.encode(r.input.c_str(), std::span<char>(buffer.data(), size));
            EXPECT_STREQ(buffer.data(), size > expected.size() ? expected.c_str() : "");
            for (std::size_t i = size; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], '\xA5') << i;
        }
    }
}

}  // namespace
