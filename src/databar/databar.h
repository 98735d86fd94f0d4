// GS1 DataBar, its seven forms: Omnidirectional, Truncated, Stacked, Stacked
// Omnidirectional and Limited carry a GTIN; Expanded and Expanded Stacked a
// GS1 element string. Each encoder writes its symbol into a module matrix
// (1 dark, 0 light), one matrix row per module row: the single-row forms a
// matrix one row high (the font gives the bars their height), the stacked
// forms every module row of every symbol row and separator at its height.
// Pure functions over caller-owned buffers; no heap.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "matrix/module_matrix.h"

enum class DataBarForm : std::uint8_t { Omni, Truncated, Stacked, StackedOmni, Limited, Expanded, ExpandedStacked };

inline constexpr std::uint8_t kDataBarDefaultSegments = 4;  // Expanded Stacked: segments per row
inline constexpr std::uint8_t kDataBarMaxSegments = 22;

struct DataBarOptions {
    DataBarForm form = DataBarForm::Omni;
    std::uint8_t segmentsPerRow = kDataBarDefaultSegments;  // Expanded Stacked only: even, 2..22
};

// True for the forms that are one row of bars, drawn in a linear font.
constexpr bool DataBarSingleRow(DataBarForm form) {
    return form == DataBarForm::Omni || form == DataBarForm::Truncated || form == DataBarForm::Limited ||
           form == DataBarForm::Expanded;
}

// The module rows each symbol row of the stacked forms takes.
inline constexpr std::size_t kDataBarStackedTopHeight = 5;      // Stacked: the upper row
inline constexpr std::size_t kDataBarStackedBottomHeight = 7;   // Stacked: the lower row
inline constexpr std::size_t kDataBarStackedOmniHeight = 33;    // Stacked Omnidirectional: each row
inline constexpr std::size_t kDataBarExpandedRowHeight = 34;    // Expanded Stacked: each row

// The GTIN of a GTIN form's data, text read up to its NUL: an optional
// "(01)", then 1 to 13 digits (zeros added on the left to make 13) or 14
// (the 14th, the check digit, dropped); blanks anywhere skipped. Writes the
// 13 digit values (0..9) before the check digit; false on any other text.
bool DataBarGtinDigits(const char* text, std::array<std::uint8_t, 13>& digits);

// The same GTIN as the 13 digits read as one number, below 10^13, the way
// the GTIN forms encode it: no digit is stored on the way.
bool DataBarGtinValue(const char* text, std::uint64_t& value);

// A single row of a GTIN form as two runs of modules, each run's leftmost
// module in its highest bit, dark modules set: the linear fonts' line is
// written from it without a matrix. The first run holds the row's first 48
// modules (eight characters of the line), the second the rest, at most 48.
inline constexpr std::size_t kDataBarRunModules = 48;
struct DataBarRowBits {
    std::array<std::uint64_t, 2> runs{};
    std::array<std::uint8_t, 2> modules{};
};

// The row of Omnidirectional, Truncated (the same row) or Limited of the 13
// digits; false, with no modules, for Limited of a GTIN whose first digit is
// above 1, a digit above 9, or another form.
bool DataBarGtinRowBits(const std::array<std::uint8_t, 13>& digits, DataBarForm form, DataBarRowBits& row);

// The same row of the GTIN's value (DataBarGtinValue); false, with no
// modules, for a value of 10^13 or more, Limited of one of 2 x 10^12 or
// more, or another form.
bool DataBarGtinRowBitsOfValue(std::uint64_t value, DataBarForm form, DataBarRowBits& row);

// A stacked symbol held as its distinct rows: matrix row i (a symbol row or
// a separator) stands for heights[i] module rows. At most Expanded
// Stacked's 11 rows and 10 separators of 3.
inline constexpr std::size_t kDataBarMaxStackedRows = 41;
struct DataBarStackedRows {
    std::array<std::uint8_t, kDataBarMaxStackedRows> heights{};
    std::size_t count = 0;
};

// Stacked or Stacked Omnidirectional of the 13 digits as its distinct rows
// (Stacked: upper row, separator, lower row; Stacked Omnidirectional: upper
// row, separator, checkered row, separator, lower row); false, with
// rows.width 0, for a digit above 9 or another form.
bool EncodeDataBarGtinRows(const std::array<std::uint8_t, 13>& digits, DataBarForm form, ModuleMatrix& rows,
                           DataBarStackedRows& heights);

// Stacked or Stacked Omnidirectional of a GTIN's value (DataBarGtinValue)
// as the same distinct rows, each as bits: module x of a row in bit 49 - x.
// False, with no rows, for a value of 10^13 or more or another form.
inline constexpr std::size_t kDataBarStackedGtinWidth = 50;
struct DataBarStackedRowBits {
    std::array<std::uint64_t, 5> rows{};
    std::array<std::uint8_t, 5> heights{};
    std::size_t count = 0;
};
bool DataBarGtinStackedRowBits(std::uint64_t value, DataBarForm form, DataBarStackedRowBits& rows);

// Writes each of the distinct rows out at its height, in place: the matrix
// of every module row.
void ExpandDataBarRows(const DataBarStackedRows& heights, ModuleMatrix& symbol);

// Omnidirectional, Truncated, Stacked, Stacked Omnidirectional or Limited
// of the 13 digits (the check digit is the encoder's own: it is not
// encoded). False, with symbol.width 0, for Limited of a GTIN whose first
// digit is above 1, or for a form that carries no GTIN.
bool EncodeDataBarGtin(const std::array<std::uint8_t, 13>& digits, DataBarForm form, ModuleMatrix& symbol);

// Expanded (segmentsPerRow 0: one row) or Expanded Stacked (2..22 segments
// per row, even) of a GS1 element string: each AI's digits and its data,
// 0x1D after a field whose length is not predefined unless it is the last,
// as Gs1ElementString writes it. False, with symbol.width 0, when the string
// holds a character the symbol cannot encode, needs more than 22 symbol
// characters, has a (01) whose check digit is wrong, or segmentsPerRow is
// none of those.
bool EncodeDataBarExpanded(std::span<const std::uint8_t> elements, std::uint8_t segmentsPerRow, ModuleMatrix& symbol);

// A module row of Expanded or Expanded Stacked as bits, dark modules set:
// module x in bit x % 64 of word x / 64, none set past the row's modules.
// Expanded's widest row, 22 symbol characters, is 543 modules.
struct DataBarWideRowBits {
    std::array<std::uint64_t, 9> words{};
    std::size_t modules = 0;
};

// Expanded's single row of an element string (as for EncodeDataBarExpanded);
// false, with no modules, where that refuses.
bool DataBarExpandedRowBits(std::span<const std::uint8_t> elements, DataBarWideRowBits& row);

// Expanded Stacked (segmentsPerRow 2..22, even) of an element string as
// for EncodeDataBarExpanded, as its distinct rows (each symbol row, then
// below each but the last its separator, the checkered row and the next
// row's separator); false, with rows.width 0, where that refuses.
bool EncodeDataBarExpandedRows(std::span<const std::uint8_t> elements, std::uint8_t segmentsPerRow, ModuleMatrix& rows,
                               DataBarStackedRows& heights);
