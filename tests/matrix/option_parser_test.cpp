// The options texts of the three 2D functions: each word, words in any order,
// case and separation, each mistake by its name, and the part argument.
#include "matrix/option_parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

namespace {

using E = OptionError;

// Rows fill QrOptions by position, in the order level, minVersion, gs1, utf8. The last two are
// both bool, so swapping them in the struct would still compile and quietly change what a row such
// as {QrLevel::M, 40, false, true} expects.
struct QrRow {
    const char* what;
    const char* text;
    OptionError error;
    QrOptions expected;  // the defaults after an error
};
// The error rows also fix which mistake wins. "X L H" holds an unknown word and two levels, and
// the unknown word is reported because it comes first. "V41" has the form of a version and fails
// on its range, while "V1.5" lacks that form and counts as an unknown word.
const QrRow kQrRows[] = {
    {"empty text: the defaults", "", E::None, {}},
    {"blanks and commas only", " ,\t, ", E::None, {}},
    {"level H", "H", E::None, {QrLevel::H, 1, false, false}},
    {"level L in lower case", "l", E::None, {QrLevel::L, 1, false, false}},
    {"every word, commas and blanks mixed", "q, V10 gs1,utf8", E::None, {QrLevel::Q, 10, true, true}},
    {"any order, any case", "Utf8 v40 M", E::None, {QrLevel::M, 40, false, true}},
    {"the same level and version twice", "H V2 h v2", E::None, {QrLevel::H, 2, false, false}},
    {"a leading zero in the version", "V07", E::None, {QrLevel::M, 7, false, false}},
    {"two levels", "L H", E::TwoLevels, {}},
    {"M then Q: the default level given is still given", "M,Q", E::TwoLevels, {}},
    {"two versions", "V1 V2", E::TwoVersions, {}},
    {"version 0", "V0", E::VersionOutOfRange, {}},
    {"version 41", "V41", E::VersionOutOfRange, {}},
    {"a version too long for any number", "V99999999999999999999", E::VersionOutOfRange, {}},
    {"V alone", "V", E::UnknownToken, {}},
    {"a version that is not a whole number", "V1.5", E::UnknownToken, {}},
    {"a word of Data Matrix", "SQUARE", E::UnknownToken, {}},
    {"a level word with more letters", "HH", E::UnknownToken, {}},
    {"UTF-8 with a hyphen", "UTF-8", E::UnknownToken, {}},
    {"a blank is no part of a word: V 10", "V 10", E::UnknownToken, {}},
    {"a semicolon separates nothing", "H;V2", E::UnknownToken, {}},
    {"the first mistake in the text is the one reported", "X L H", E::UnknownToken, {}},
};

// The fields are compared after an error too, so a failed parse must leave the defaults and not
// the words read before the mistake: after "L H" the level is the default again, not L.
TEST(ParseQrOptions, ReadsEachWordAndNamesEachMistake) {
    for (const QrRow& r : kQrRows) {
        SCOPED_TRACE(r.what);
        QrOptions o;
        o.level = QrLevel::H;  // the parser starts from the defaults, not from what it is given
        o.gs1 = true;
        EXPECT_EQ(ParseQrOptions(r.text, o), r.error);
        EXPECT_EQ(o.level, r.expected.level);
        EXPECT_EQ(o.minVersion, r.expected.minVersion);
        EXPECT_EQ(o.gs1, r.expected.gs1);
        EXPECT_EQ(o.utf8, r.expected.utf8);
    }
}

struct DataMatrixRow {
    const char* what;
    const char* text;
    OptionError error;
    // Filled by position: shape, rows, columns, gs1, utf8. Rows and columns of 0 mean that no size
    // was asked for and the data decides.
    DataMatrixOptions expected;
};
using Shape = DataMatrixShape;
// A size carries its own shape: "16x48" alone gives a rectangle, and "SQUARE 8x32" is therefore a
// conflict. Digits on both sides of the x make a word a size, so "28x28" is an unknown size but
// "10x" an unknown word. Rows come first, which is why "18x8" is refused though 8x18 exists.
const DataMatrixRow kDataMatrixRows[] = {
    {"empty text: square, size by the data", "", E::None, {}},
    {"rectangle", "RECT", E::None, {Shape::Rectangle, 0, 0, false, false}},
    {"smallest square size", "10x10", E::None, {Shape::Square, 10, 10, false, false}},
    {"largest square size, upper-case X", "144X144", E::None, {Shape::Square, 144, 144, false, false}},
    {"a rectangle size makes the shape a rectangle", "16x48", E::None, {Shape::Rectangle, 16, 48, false, false}},
    {"smallest rectangle", "8x18", E::None, {Shape::Rectangle, 8, 18, false, false}},
    {"a size with its own shape", "square 52x52", E::None, {Shape::Square, 52, 52, false, false}},
    {"rectangle size after RECT", "rect,12x36", E::None, {Shape::Rectangle, 12, 36, false, false}},
    {"GS1 and UTF8", "GS1 UTF8", E::None, {Shape::Square, 0, 0, true, true}},
    {"the same size twice", "24x24 24x24 SQUARE SQUARE", E::None, {Shape::Square, 24, 24, false, false}},
    {"SQUARE with RECT", "SQUARE RECT", E::ShapeConflict, {}},
    {"a rectangle size with SQUARE", "SQUARE 8x32", E::ShapeConflict, {}},
    {"a square size with RECT", "40x40 RECT", E::ShapeConflict, {}},
    {"two sizes", "10x10 12x12", E::TwoSizes, {}},
    {"two sizes of different shapes: the sizes are what differ", "10x10 8x18", E::TwoSizes, {}},
    {"a size between two squares", "28x28", E::SizeUnknown, {}},
    {"columns x rows of a rectangle", "18x8", E::SizeUnknown, {}},
    {"a square of the older symbols' sizes", "9x9", E::SizeUnknown, {}},
    {"a size too large for any number", "144x99999999999999", E::SizeUnknown, {}},
    {"columns missing", "10x", E::UnknownToken, {}},
    {"a star for x", "10*10", E::UnknownToken, {}},
    {"a word of QR Code", "H", E::UnknownToken, {}},
    {"a word of PDF417", "COMPACT", E::UnknownToken, {}},
};

TEST(ParseDataMatrixOptions, ReadsEachWordAndNamesEachMistake) {
    for (const DataMatrixRow& r : kDataMatrixRows) {
        SCOPED_TRACE(r.what);
        DataMatrixOptions o;
        // No row expects 99, so a value the parser fails to overwrite shows up in every row, the
        // error rows included.
        o.rows = o.columns = 99;
        EXPECT_EQ(ParseDataMatrixOptions(r.text, o), r.error);
        EXPECT_EQ(o.shape, r.expected.shape);
        EXPECT_EQ(o.rows, r.expected.rows);
        EXPECT_EQ(o.columns, r.expected.columns);
        EXPECT_EQ(o.gs1, r.expected.gs1);
        EXPECT_EQ(o.utf8, r.expected.utf8);
    }
}

// The 30 sizes of ECC 200 (24 squares, 6 rectangles) as the symbology lists them.
TEST(ParseDataMatrixOptions, TakesEveryEcc200SizeAndNoOther) {
    // Both lists are written out here and not taken from the encoder's size table, so that a wrong
    // entry there cannot confirm itself.
    const int squares[] = {10, 12, 14, 16, 18, 20, 22, 24, 26, 32, 36, 40, 44, 48, 52, 64, 72, 80, 88, 96, 104, 120, 132, 144};
    const std::pair<int, int> rectangles[] = {{8, 18}, {8, 32}, {12, 26}, {12, 36}, {16, 36}, {16, 48}};
    int taken = 0;
    // The range runs past the largest side, 144, and covers both orders of each pair: 8x18 must be
    // taken and 18x8 refused.
    for (int rows = 1; rows <= 150; ++rows) {
        for (int columns = 1; columns <= 150; ++columns) {
            bool listed = rows == columns && std::find(std::begin(squares), std::end(squares), rows) != std::end(squares);
            for (const auto& [r, c] : rectangles) listed = listed || (rows == r && columns == c);
            const std::string text = std::to_string(rows) + "x" + std::to_string(columns);
            DataMatrixOptions o;
            const OptionError error = ParseDataMatrixOptions(text.c_str(), o);
            EXPECT_EQ(error, listed ? E::None : E::SizeUnknown) << text;
            if (error == E::None) {
                ++taken;
                EXPECT_EQ(o.rows, rows);
                EXPECT_EQ(o.columns, columns);
            }
        }
    }
    // Catches a size missing both from the lists above and from the parser: the two would agree on
    // each text, but the count would be 29.
    EXPECT_EQ(taken, 30);
}

struct Pdf417Row {
    const char* what;
    const char* text;
    OptionError error;
    // Filled by position: columns, level, compact, utf8. Unset columns are 0, but an unset level
    // is -1, because 0 is a level one can ask for: "E0" gives {0, 0, false, false} and "C1" gives
    // {1, -1, false, false}.
    Pdf417Options expected;
};
// "C0" is out of range although 0 is the field's unset value, so a text cannot spell out the
// automatic choice. "E-1" is an unknown word and not a level out of range, since digits must
// follow the letter.
const Pdf417Row kPdf417Rows[] = {
    {"empty text: columns and level by the data", "", E::None, {}},
    {"one data column", "C1", E::None, {1, -1, false, false}},
    {"thirty data columns", "c30", E::None, {30, -1, false, false}},
    {"level 0", "E0", E::None, {0, 0, false, false}},
    {"level 8", "e8", E::None, {0, 8, false, false}},
    {"every word", "COMPACT,E5,C7,UTF8", E::None, {7, 5, true, true}},
    {"the same words twice", "C4 C4 E2 E2 compact Compact", E::None, {4, 2, true, false}},
    {"no columns", "C0", E::ColumnsOutOfRange, {}},
    {"31 columns", "C31", E::ColumnsOutOfRange, {}},
    {"level 9", "E9", E::LevelOutOfRange, {}},
    {"two column counts", "C3 C4", E::TwoColumnCounts, {}},
    {"two levels", "E1,E2", E::TwoLevels, {}},
    {"a negative level", "E-1", E::UnknownToken, {}},
    {"a word of QR Code", "V2", E::UnknownToken, {}},
    {"GS1 is not a PDF417 option", "GS1", E::UnknownToken, {}},
};

TEST(ParsePdf417Options, ReadsEachWordAndNamesEachMistake) {
    for (const Pdf417Row& r : kPdf417Rows) {
        SCOPED_TRACE(r.what);
        Pdf417Options o;
        // No row expects 9 columns, so a leftover value cannot pass for a parsed one.
        o.columns = 9;
        EXPECT_EQ(ParsePdf417Options(r.text, o), r.error);
        EXPECT_EQ(o.columns, r.expected.columns);
        EXPECT_EQ(o.level, r.expected.level);
        EXPECT_EQ(o.compact, r.expected.compact);
        EXPECT_EQ(o.utf8, r.expected.utf8);
    }
}

// The text is read to its NUL and no further than the host's argument limit;
// a longer text is refused whole, never read as its first 255 characters.
TEST(ParseOptions, ReadsNoFurtherThanTheLimit) {
    // The version word ends on the last character allowed. A parser that stopped one short would
    // see "V" alone and report an unknown word.
    std::string text(kMaxOptionsText, ' ');
    text.replace(kMaxOptionsText - 2, 2, "V7");
    QrOptions qr;
    EXPECT_EQ(ParseQrOptions(text.c_str(), qr), E::None);
    EXPECT_EQ(qr.minVersion, 7);
    // One character over the limit. Cut to the limit the text would give version 7, and read whole
    // it would be "V70", out of range; only the length check gives this error.
    EXPECT_EQ(ParseQrOptions((text + "0").c_str(), qr), E::TextTooLong);
    // qr still held 7 from the parse before, so the refusal must have reset it to the default.
    EXPECT_EQ(qr.minVersion, 1);

    // "H" then NUL: what follows the NUL is not read.
    const char withNul[] = {'H', '\0', 'X', '\0'};
    // Reading on past the NUL would meet "X" and report an unknown word.
    EXPECT_EQ(ParseQrOptions(withNul, qr), E::None);
    EXPECT_EQ(qr.level, QrLevel::H);

    DataMatrixOptions dm;
    Pdf417Options pdf;
    // A null pointer counts as an empty text for all three parsers, unlike in ParsePart, which
    // refuses it.
    EXPECT_EQ(ParseQrOptions(nullptr, qr), E::None);
    EXPECT_EQ(ParseDataMatrixOptions(nullptr, dm), E::None);
    EXPECT_EQ(ParsePdf417Options(nullptr, pdf), E::None);
}

struct PartRow {
    const char* text;
    bool ok;
    std::uint32_t part;
};
// 4294967295 is the largest 32-bit value; one more would wrap to 0 if the overflow went unnoticed.
// Blanks are allowed around the number but not inside it, and "1.0" is refused although its value
// is whole.
const PartRow kPartRows[] = {
    {"1", true, 1},
    {"2", true, 2},
    {"9", true, 9},
    {" 12\t", true, 12},
    {"007", true, 7},
    {"4294967295", true, 4294967295u},
    {"4294967296", false, 0},
    {"99999999999999999999", false, 0},
    {"", false, 0},
    {"   ", false, 0},
    {"0", false, 0},
    {"00", false, 0},
    {"-1", false, 0},
    {"+1", false, 0},
    {"1.5", false, 0},
    {"1.0", false, 0},
    {"x", false, 0},
    {"1x", false, 0},
    {"1 2", false, 0},
};

TEST(ParsePart, TakesAWholeNumberFromOne) {
    for (const PartRow& r : kPartRows) {
        SCOPED_TRACE(std::string("\"") + r.text + "\"");
        // No row expects 77, so each refusal has to write 0 to part and not leave it alone.
        std::uint32_t part = 77;
        EXPECT_EQ(ParsePart(r.text, part), r.ok);
        EXPECT_EQ(part, r.part);
    }
    std::uint32_t part = 77;
    EXPECT_FALSE(ParsePart(nullptr, part));
    EXPECT_EQ(part, 0u);
    // The blanks alone fill the limit and the digit lies one past it. Without the limit this would
    // read as part 1, as " 12\t" reads as 12.
    EXPECT_FALSE(ParsePart(std::string(kMaxOptionsText, ' ').append("1").c_str(), part));
}

}  // namespace
