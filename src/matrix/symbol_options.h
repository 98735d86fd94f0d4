// What a report designer chooses for a 2D symbol, once the options text of a
// formula function has been read: the encoders take these, never the text.
#pragma once

#include <cstdint>

// QR Code error correction levels, from the lowest (about 7% of the codewords
// may be restored) to the highest (about 30%).
enum class QrLevel : std::uint8_t { L, M, Q, H };

struct QrOptions {
    QrLevel level = QrLevel::M;
    std::uint8_t minVersion = 1;  // 1..40: the smallest version the symbol may take
    bool gs1 = false;             // FNC1 in first position; 0x1D in the data separates fields
    bool utf8 = false;            // convert the host's ANSI text to UTF-8 first
};

enum class DataMatrixShape : std::uint8_t { Square, Rectangle };

struct DataMatrixOptions {
    DataMatrixShape shape = DataMatrixShape::Square;  // the smallest of this shape that holds the data
    std::uint8_t rows = 0;     // with columns: that exact size; 0 = chosen by shape
    std::uint8_t columns = 0;
    bool gs1 = false;          // FNC1 first; 0x1D in the data becomes FNC1, the field separator
    bool utf8 = false;
};

struct Pdf417Options {
    std::uint8_t columns = 0;  // 1..30 data columns; 0 = the encoder's default choice
    std::int8_t level = -1;    // 0..8 error correction level; -1 = the recommended level for the data
    bool compact = false;      // compact PDF417: no right row indicator, a one-module stop
    bool utf8 = false;
};
