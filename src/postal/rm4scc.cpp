// Royal Mail 4-State Customer Code and KIX. Both draw each of their 36
// characters as four bars, two with an ascender and two with a descender;
// RM4SCC adds a start bar, a check character and a stop bar, KIX nothing.
#include "postal/rm4scc.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/result_writer.h"
#include "common/text_length.h"

namespace {

// The characters' bars, from the Royal Mail customer barcode's 6 x 6 matrix:
// 0-9 and A-Z fill it row by row, six to a row. The row gives the top half
// (which two of the four bars have ascenders), the column the bottom half
// (which two have descenders), with the same six patterns for both: weighing
// the bars 4, 2, 1, 0 from the left, the two marked bars sum to the row or
// column number, 1 to 6. The KIX code uses the same table.
// clang-format off
constexpr std::array<std::string_view, 36> kCharacterBars = {
    //  col 1   col 2   col 3   col 4   col 5   col 6
    "TTFF", "TDAF", "TDFA", "DTAF", "DTFA", "DDAA",  // row 1: 0 1 2 3 4 5
    "TADF", "TFTF", "TFDA", "DATF", "DADA", "DFTA",  // row 2: 6 7 8 9 A B
    "TAFD", "TFAD", "TFFT", "DAAD", "DAFT", "DFAT",  // row 3: C D E F G H
    "ATDF", "ADTF", "ADDA", "FTTF", "FTDA", "FDTA",  // row 4: I J K L M N
    "ATFD", "ADAD", "ADFT", "FTAD", "FTFT", "FDAT",  // row 5: O P Q R S T
    "AADD", "AFTD", "AFDT", "FATD", "FADT", "FFTT",  // row 6: U V W X Y Z
};
// clang-format on
static_assert(kBarFull == 'F' && kBarAscender == 'A' && kBarDescender == 'D' && kBarTracker == 'T');
static_assert(kCharacterBars[0] == "TTFF" && kCharacterBars[10] == "DADA" && kCharacterBars[35] == "FFTT");

constexpr int kMatrixSide = 6;  // six rows of six columns

constexpr bool HasAscender(char bar) { return bar == 'F' || bar == 'A'; }
constexpr bool HasDescender(char bar) { return bar == 'F' || bar == 'D'; }

// The half's number, 1 to 6, from its two marked bars weighed 4, 2, 1, 0;
// 0 when the half does not mark exactly two bars.
template <bool (*Marked)(char)>
constexpr int HalfValue(std::string_view bars) {
    constexpr std::array<int, 4> kWeights = {4, 2, 1, 0};
    int marks = 0;
    int value = 0;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (Marked(bars[i])) {
            ++marks;
            value += kWeights[i];
        }
    }
    return marks == 2 ? value : 0;
}

// Every entry is four bars whose halves give its own row and column.
static_assert([] {
    for (std::size_t i = 0; i < kCharacterBars.size(); ++i) {
        const std::string_view bars = kCharacterBars[i];
        if (bars.size() != 4) return false;
        if (HalfValue<HasAscender>(bars) != static_cast<int>(i) / kMatrixSide + 1) return false;
        if (HalfValue<HasDescender>(bars) != static_cast<int>(i) % kMatrixSide + 1) return false;
    }
    return true;
}());

// The character's place in the table, lower case as capitals; -1 for any
// other character.
int CharacterIndex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    return -1;
}

// The check character: the rows of all characters summed modulo 6 give its
// row, their columns summed modulo 6 its column, a remainder of 0 standing
// for row or column 6.
int CheckIndex(std::span<const std::uint8_t> indexes) {
    int rowSum = 0;
    int columnSum = 0;
    for (const std::uint8_t i : indexes) {
        rowSum += i / kMatrixSide + 1;
        columnSum += i % kMatrixSide + 1;
    }
    const int row = rowSum % kMatrixSide == 0 ? kMatrixSide : rowSum % kMatrixSide;
    const int column = columnSum % kMatrixSide == 0 ? kMatrixSide : columnSum % kMatrixSide;
    return (row - 1) * kMatrixSide + (column - 1);
}

// The table indexes of text's characters into indexes; their count, or -1
// for the empty text, a text longer than indexes or any other character.
int CollectCharacters(const char* text, std::span<std::uint8_t> indexes) {
    const std::size_t length = TextLength(text, indexes.size() + 1);
    if (length == 0 || length > indexes.size()) return -1;
    for (std::size_t i = 0; i < length; ++i) {
        const int index = CharacterIndex(text[i]);
        if (index < 0) return -1;
        indexes[i] = static_cast<std::uint8_t>(index);
    }
    return static_cast<int>(length);
}

// The longest symbols: start, characters, check and stop bars for RM4SCC;
// the characters alone for KIX.
constexpr std::size_t kRM4SCCMaxBars = 1 + 4 * (kRM4SCCMaxCharacters + 1) + 1;
constexpr std::size_t kKIXMaxBars = 4 * kKIXMaxCharacters;

template <std::size_t Capacity>
struct Bars {
    std::array<std::uint8_t, Capacity> bars{};
    std::size_t length = 0;

    void Add(char bar) { bars[length++] = static_cast<std::uint8_t>(bar); }
    void AddCharacter(int index) {
        for (const char bar : kCharacterBars[static_cast<std::size_t>(index)]) Add(bar);
    }
    std::span<const std::uint8_t> Run() const { return std::span(bars).first(length); }
};

}  // namespace

void EncodeRM4SCC(const char* text, std::span<char> result) {
    ResultWriter out(result);  // the empty string until the bars are written
    std::array<std::uint8_t, kRM4SCCMaxCharacters> indexes{};
    const int count = CollectCharacters(text, indexes);
    if (count < 0) return;
    const auto used = std::span<const std::uint8_t>(indexes).first(static_cast<std::size_t>(count));
    Bars<kRM4SCCMaxBars> symbol;
    symbol.Add(kBarAscender);
    for (const std::uint8_t i : used) symbol.AddCharacter(i);
    symbol.AddCharacter(CheckIndex(used));
    symbol.Add(kBarFull);
    out.Put(symbol.Run());
    out.Finish();
}

void EncodeKIX(const char* text, std::span<char> result) {
    ResultWriter out(result);
    std::array<std::uint8_t, kKIXMaxCharacters> indexes{};
    const int count = CollectCharacters(text, indexes);
    if (count < 0) return;
    Bars<kKIXMaxBars> symbol;
    for (const std::uint8_t i : std::span(indexes).first(static_cast<std::size_t>(count))) symbol.AddCharacter(i);
    out.Put(symbol.Run());
    out.Finish();
}
