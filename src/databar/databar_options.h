// The options text of BarcodeDataBar: one form word, and with Expanded
// Stacked the segments per row, in any order and any case; the empty text
// means Omnidirectional.
#pragma once

#include <cstdint>

#include "databar/databar.h"

enum class DataBarOptionError : std::uint8_t {
    None,
    TextTooLong,           // more than 255 characters
    UnknownWord,           // none of the form words and S2..S22
    TwoForms,              // two different form words
    SegmentsOutOfRange,    // Sn with n odd, below 2 or above 22
    TwoSegmentCounts,      // two different Sn
    SegmentsWithoutStack,  // Sn with a form other than EXPANDEDSTACKED
};

// Reads text (a null text is the empty one) into options, which start from
// their defaults: OMNI, TRUNCATED, STACKED, STACKEDOMNI, LIMITED, EXPANDED,
// EXPANDEDSTACKED; Sn. The same word twice is harmless. On an error options
// hold the defaults.
DataBarOptionError ParseDataBarOptions(const char* text, DataBarOptions& options);
