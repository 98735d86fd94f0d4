// The options text of the 2D formula functions, read word by word into the
// options structs, and the part argument.
#include "matrix/option_parser.h"

#include <array>

#include "common/text_length.h"

namespace {
// The ECC 200 symbol sizes, rows x columns (ISO/IEC 16022, table of symbol
// attributes): 24 squares, then the 6 rectangles.
struct DataMatrixSize {
    std::uint8_t rows;
    std::uint8_t columns;
};
// clang-format off
constexpr std::array<DataMatrixSize, 30> kDataMatrixSizes = {{
    {10, 10}, {12, 12}, {14, 14}, {16, 16}, {18, 18}, {20, 20}, {22, 22}, {24, 24},
    {26, 26}, {32, 32}, {36, 36}, {40, 40}, {44, 44}, {48, 48}, {52, 52}, {64, 64},
    {72, 72}, {80, 80}, {88, 88}, {96, 96}, {104, 104}, {120, 120}, {132, 132}, {144, 144},
    {8, 18}, {8, 32}, {12, 26}, {12, 36}, {16, 36}, {16, 48},
}};
// clang-format on
static_assert(kDataMatrixSizes[0].rows == 10 && kDataMatrixSizes[23].columns == 144 &&
              kDataMatrixSizes[24].rows == 8 && kDataMatrixSizes[29].columns == 48);

// Paired by index with kQrLevelLetters: the position of the letter that matches picks the level,
// so both arrays must keep the same order and length.
constexpr std::array<QrLevel, 4> kQrLevels = {QrLevel::L, QrLevel::M, QrLevel::Q, QrLevel::H};
constexpr std::array<char, 4> kQrLevelLetters = {'L', 'M', 'Q', 'H'};

// "12x26" gives 12 and 26: digits, an x in either case, digits.
bool ReadSize(OptionWord w, std::uint32_t& rows, std::uint32_t& columns) {
    // Stops at the first x in either case. A word without one leaves x at w.length, and the test
    // below then fails before x + 1 could point past the word.
    std::size_t x = 0;
    while (x < w.length && UpperLetter(w.text[x]) != 'X') ++x;
    return x < w.length && ReadOptionNumber(w.text, 0, x, rows) && ReadOptionNumber(w.text, x + 1, w.length, columns);
}

// A word that turns a feature on, as often as it is given.
OptionError SetFlag(bool& flag) {
    flag = true;
    return OptionError::None;
}

// Records which settings a word has already chosen. The options start from defaults, so their
// values alone cannot tell a default from a choice.
struct QrChoices {
    bool level = false;
    bool version = false;
};

OptionError TakeQrWord(OptionWord w, QrOptions& o, QrChoices& chosen) {
    for (std::size_t i = 0; i < kQrLevels.size(); ++i) {
        if (w.length == 1 && UpperLetter(w.text[0]) == kQrLevelLetters[i]) {
            return ChooseOnce(o.level, chosen.level, kQrLevels[i], OptionError::TwoLevels);
        }
    }
    std::uint32_t version = 0;
    if (ReadLetterNumber(w, 'V', version)) {
        // The range is checked before the narrowing cast: V257 would otherwise become version 1.
        if (version < 1 || version > 40) return OptionError::VersionOutOfRange;
        return ChooseOnce(o.minVersion, chosen.version, static_cast<std::uint8_t>(version), OptionError::TwoVersions);
    }
    if (OptionWordIs(w, "UTF8")) return SetFlag(o.utf8);
    if (OptionWordIs(w, "GS1")) return SetFlag(o.gs1);
    return OptionError::UnknownToken;
}

// A size sets both flags, while SQUARE or RECT sets only shape, so "RECT 12x26" is accepted in
// either order.
struct DataMatrixChoices {
    bool shape = false;  // by SQUARE, RECT or a size
    bool size = false;
};

// Checks the size first against the table, then against an earlier size, then against the shape.
// Rows and columns are stored only once all three pass.
OptionError TakeDataMatrixSize(std::uint32_t rows, std::uint32_t columns, DataMatrixOptions& o,
                               DataMatrixChoices& chosen) {
    bool known = false;
    for (const DataMatrixSize& s : kDataMatrixSizes) known = known || (s.rows == rows && s.columns == columns);
    if (!known) return OptionError::SizeUnknown;
    // Tested before the shape, so "10x10 8x18" reports TwoSizes and not ShapeConflict. The same
    // size again passes.
    if (chosen.size && (o.rows != rows || o.columns != columns)) return OptionError::TwoSizes;
    const DataMatrixShape shape = rows == columns ? DataMatrixShape::Square : DataMatrixShape::Rectangle;
    // A size implies its shape: 12x12 after RECT gives Square against Rectangle, hence
    // ShapeConflict.
    const OptionError error = ChooseOnce(o.shape, chosen.shape, shape, OptionError::ShapeConflict);
    if (error != OptionError::None) return error;
    // The casts lose nothing, because the pair matched a table entry whose sides are at most 144.
    o.rows = static_cast<std::uint8_t>(rows);
    o.columns = static_cast<std::uint8_t>(columns);
    chosen.size = true;
    return OptionError::None;
}

OptionError TakeDataMatrixWord(OptionWord w, DataMatrixOptions& o, DataMatrixChoices& chosen) {
    std::uint32_t rows = 0;
    std::uint32_t columns = 0;
    // Sizes come first; none of the keywords below contains an x, so they all fall through. A
    // well-formed size outside the table, such as 11x11, ends here as SizeUnknown, not
    // UnknownToken.
    if (ReadSize(w, rows, columns)) return TakeDataMatrixSize(rows, columns, o, chosen);
    if (OptionWordIs(w, "SQUARE")) {
        return ChooseOnce(o.shape, chosen.shape, DataMatrixShape::Square, OptionError::ShapeConflict);
    }
    if (OptionWordIs(w, "RECT")) {
        return ChooseOnce(o.shape, chosen.shape, DataMatrixShape::Rectangle, OptionError::ShapeConflict);
    }
    if (OptionWordIs(w, "UTF8")) return SetFlag(o.utf8);
    if (OptionWordIs(w, "GS1")) return SetFlag(o.gs1);
    return OptionError::UnknownToken;
}

struct Pdf417Choices {
    bool columns = false;
    bool level = false;
};

OptionError TakePdf417Word(OptionWord w, Pdf417Options& o, Pdf417Choices& chosen) {
    std::uint32_t n = 0;
    // COMPACT starts with C too, and reaches its own test only when this read returns false.
    if (ReadLetterNumber(w, 'C', n)) {
        // C0 is refused because the encoder takes a column count of 0 as a request to choose the
        // columns itself.
        if (n < 1 || n > 30) return OptionError::ColumnsOutOfRange;
        return ChooseOnce(o.columns, chosen.columns, static_cast<std::uint8_t>(n), OptionError::TwoColumnCounts);
    }
    if (ReadLetterNumber(w, 'E', n)) {
        // E0 is a real level. A negative level is what makes the encoder choose one, which is why
        // the field is signed.
        if (n > 8) return OptionError::LevelOutOfRange;
        return ChooseOnce(o.level, chosen.level, static_cast<std::int8_t>(n), OptionError::TwoLevels);
    }
    if (OptionWordIs(w, "COMPACT")) return SetFlag(o.compact);
    if (OptionWordIs(w, "UTF8")) return SetFlag(o.utf8);
    return OptionError::UnknownToken;
}
}  // namespace

OptionError ParseQrOptions(const char* text, QrOptions& options) {
    return ParseOptionWords<QrOptions, QrChoices>(text, options, OptionError::TextTooLong, TakeQrWord);
}

OptionError ParseDataMatrixOptions(const char* text, DataMatrixOptions& options) {
    return ParseOptionWords<DataMatrixOptions, DataMatrixChoices>(text, options, OptionError::TextTooLong,
                                                                  TakeDataMatrixWord);
}

OptionError ParsePdf417Options(const char* text, Pdf417Options& options) {
    return ParseOptionWords<Pdf417Options, Pdf417Choices>(text, options, OptionError::TextTooLong, TakePdf417Word);
}

bool ParsePart(const char* text, std::uint32_t& part) {
    // Cleared before the first return, so each failure leaves part at 0.
    part = 0;
    if (text == nullptr) return false;
    // One digit alone, the part of nearly every call, needs no scan.
    if (text[0] >= '1' && text[0] <= '9' && text[1] == '\0') {
        part = static_cast<std::uint32_t>(text[0] - '0');
        return true;
    }
    // The limit is one above the longest text allowed, so that a text that is too long can be told
    // from one that just fits.
    const std::size_t length = TextLength(text, kMaxOptionsText + 1);
    if (length > kMaxOptionsText) return false;
    std::size_t from = 0;
    std::size_t to = length;
    while (from < to && IsOptionBlank(text[from])) ++from;
    while (to > from && IsOptionBlank(text[to - 1])) --to;
    // Empty and all-blank texts both end here.
    if (from == to) return false;
    std::uint32_t n = 0;
    for (std::size_t i = from; i < to; ++i) {
        if (!IsOptionDigit(text[i])) return false;
        const auto digit = static_cast<std::uint32_t>(text[i] - '0');
        // Tests for overflow before multiplying. With n = 429496729, a digit of 5 gives a bound of
        // 429496729 and passes as 4294967295; a digit of 6 lowers the bound to 429496728 and is
        // refused.
        if (n > (UINT32_MAX - digit) / 10) return false;
        n = n * 10 + digit;
    }
    // Checked on the value, so "000" fails like "0", while "007" gives 7.
    if (n == 0) return false;
    part = n;
    return true;
}
