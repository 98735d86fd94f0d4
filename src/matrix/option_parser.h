// The options text and the part number of the 2D formula functions. Options
// are words separated by blanks or commas, in any order and any case; the
// empty text means the defaults. A text that cannot be read says which mistake
// it holds, so that the report designer's message can name it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/option_words.h"
#include "matrix/symbol_options.h"

enum class OptionError : std::uint8_t {
    None,
    TextTooLong,        // more than kMaxOptionsText characters
    UnknownToken,       // a word the function does not take
    TwoLevels,          // two different error correction levels (QR Code L/M/Q/H, PDF417 E0..E8)
    TwoVersions,        // QR Code: two different smallest versions
    VersionOutOfRange,  // QR Code: V0, or above V40
    SizeUnknown,        // Data Matrix: rows x columns that is none of its 30 sizes
    TwoSizes,           // Data Matrix: two different sizes
    ShapeConflict,      // Data Matrix: SQUARE with RECT, or a size of the other shape
    TwoColumnCounts,    // PDF417: two different numbers of data columns
    ColumnsOutOfRange,  // PDF417: C0, or above C30
    LevelOutOfRange,    // PDF417: above E8
};

// Each reads text up to its NUL (a null text is the empty one) into options,
// which start from their defaults. On an error options hold the defaults.
//   QR Code:     L, M, Q, H; V1..V40; UTF8; GS1
//   Data Matrix: GS1; a size 10x10..144x144 or 8x18, 8x32, 12x26, 12x36, 16x36,
//                16x48 (rows x columns); SQUARE or RECT; UTF8
//   PDF417:      C1..C30; E0..E8; COMPACT; UTF8
// The same word twice is harmless; so is a size with the shape it has.
OptionError ParseQrOptions(const char* text, QrOptions& options);
OptionError ParseDataMatrixOptions(const char* text, DataMatrixOptions& options);
OptionError ParsePdf417Options(const char* text, Pdf417Options& options);

// The part argument: a whole number from 1, blanks before and after it
// ignored. False (part 0) for the empty text, 0, signs, fractions, blanks
// between digits, any other character and numbers above 2^32 - 1.
bool ParsePart(const char* text, std::uint32_t& part);
