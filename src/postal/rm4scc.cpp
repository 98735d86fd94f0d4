// Royal Mail 4-State Customer Code and KIX. Both draw each of their 36
// characters as four bars, two with an ascender and two with a descender;
// RM4SCC adds a start bar, a check character and a stop bar, KIX nothing.
#include "postal/rm4scc.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "common/result_writer.h"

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

// What the encoder reads of each character, found by its byte: the four
// bars as one word in the order they are written, and the row and column
// (1 to 6) the check character sums. Lower case reads as capitals; bytes of
// no character have no bars.
struct CharacterCode {
    std::uint32_t bars = 0;  // 0: no character
    std::uint8_t row = 0;
    std::uint8_t column = 0;
};

constexpr std::uint32_t PackedBars(std::string_view bars) {
    std::uint32_t word = 0;  // the first bar in the lowest byte
    for (std::size_t i = 0; i < bars.size(); ++i) {
        word |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bars[i])) << (8 * i);
    }
    return word;
}

constexpr int CharacterIndex(unsigned c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'A' && c <= 'Z') return static_cast<int>(c - 'A' + 10);
    if (c >= 'a' && c <= 'z') return static_cast<int>(c - 'a' + 10);
    return -1;
}

constexpr std::array<CharacterCode, 256> kCodeOfByte = [] {
    std::array<CharacterCode, 256> codes{};
    for (unsigned c = 0; c < 256; ++c) {
        const int i = CharacterIndex(c);
        if (i < 0) continue;
        codes[c] = {PackedBars(kCharacterBars[static_cast<std::size_t>(i)]),
                    static_cast<std::uint8_t>(i / kMatrixSide + 1), static_cast<std::uint8_t>(i % kMatrixSide + 1)};
    }
    return codes;
}();
static_assert(kCodeOfByte['z'].bars == kCodeOfByte['Z'].bars && kCodeOfByte['Z'].row == 6 &&
              kCodeOfByte['0'].column == 1);
static_assert(kCodeOfByte['-'].bars == 0 && kCodeOfByte[0].bars == 0);

// Writes the four bars of a word at bars, in the order of the string they
// were packed from: the word's bytes in memory, first bar lowest.
static_assert(std::endian::native == std::endian::little);
void PutBars(std::uint8_t* bars, std::uint32_t word) { std::memcpy(bars, &word, sizeof word); }

// The 36 characters' bars packed, by table index.
constexpr std::array<std::uint32_t, 36> kPackedBars = [] {
    std::array<std::uint32_t, 36> packed{};
    for (std::size_t i = 0; i < packed.size(); ++i) packed[i] = PackedBars(kCharacterBars[i]);
    return packed;
}();

// The check character's bars: the rows of all characters summed modulo 6
// give its row, their columns summed modulo 6 its column, a remainder of 0
// standing for row or column 6.
std::uint32_t CheckBars(unsigned rowSum, unsigned columnSum) {
    const unsigned row = (rowSum + kMatrixSide - 1) % kMatrixSide;  // 0 to 5 for rows 1 to 6
    const unsigned column = (columnSum + kMatrixSide - 1) % kMatrixSide;
    return kPackedBars[row * kMatrixSide + column];
}

// The longest symbols: start, characters, check and stop bars for RM4SCC;
// the characters alone for KIX.
constexpr std::size_t kRM4SCCMaxBars = 1 + 4 * (kRM4SCCMaxCharacters + 1) + 1;
constexpr std::size_t kKIXMaxBars = 4 * kKIXMaxCharacters;

// The bars of text's characters written from bars on, and their rows and
// columns summed; the count of characters, or -1 for the empty text, a text
// of more than maxCharacters or any other character.
int WriteCharacterBars(const char* text, std::size_t maxCharacters, std::uint8_t* bars, unsigned& rowSum,
                       unsigned& columnSum) {
    // The text is read up to its NUL, and at most one byte past the longest.
    rowSum = columnSum = 0;
    std::size_t i = 0;
    for (; text[i] != '\0'; ++i) {
        const CharacterCode& code = kCodeOfByte[static_cast<std::uint8_t>(text[i])];
        if (code.bars == 0 || i == maxCharacters) return -1;
        PutBars(bars + 4 * i, code.bars);
        rowSum += code.row;
        columnSum += code.column;
    }
    return i == 0 ? -1 : static_cast<int>(i);
}

}  // namespace

void EncodeRM4SCC(const char* text, std::span<char> result) {
    ResultWriter out(result);  // the empty string until the bars are written
    std::array<std::uint8_t, kRM4SCCMaxBars> symbol;
    unsigned rowSum = 0;
    unsigned columnSum = 0;
    const int count = WriteCharacterBars(text, kRM4SCCMaxCharacters, symbol.data() + 1, rowSum, columnSum);
    if (count < 0) return;
    const auto n = static_cast<std::size_t>(count);
    symbol[0] = static_cast<std::uint8_t>(kBarAscender);
    PutBars(symbol.data() + 1 + 4 * n, CheckBars(rowSum, columnSum));
    symbol[1 + 4 * n + 4] = static_cast<std::uint8_t>(kBarFull);
    out.Put(std::span<const std::uint8_t>(symbol.data(), 1 + 4 * n + 4 + 1));
    out.Finish();
}

void EncodeKIX(const char* text, std::span<char> result) {
    ResultWriter out(result);
    std::array<std::uint8_t, kKIXMaxBars> symbol;
    unsigned rowSum = 0;
    unsigned columnSum = 0;
    const int count = WriteCharacterBars(text, kKIXMaxCharacters, symbol.data(), rowSum, columnSum);
    if (count < 0) return;
    out.Put(std::span<const std::uint8_t>(symbol.data(), 4 * static_cast<std::size_t>(count)));
    out.Finish();
}
