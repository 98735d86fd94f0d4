// The options text of BarcodeMaxiCode: at most one mode word, in any case;
// the empty text lets the data choose between modes 2, 3 and 4.
#pragma once

#include <cstdint>

#include "maxicode/maxicode.h"

enum class MaxiCodeOptionError : std::uint8_t {
    None,
    TextTooLong,  // more than 255 characters
    UnknownWord,  // none of MODE2 .. MODE6
    TwoModes,     // two different mode words
};

// Reads text (a null text is the empty one) into options, which start from
// their defaults. The same word twice is harmless. On an error options hold
// the defaults.
MaxiCodeOptionError ParseMaxiCodeOptions(const char* text, MaxiCodeOptions& options);
