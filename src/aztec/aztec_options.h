// The options text of BarcodeAztec: a level, a size, GS1, UTF8 or RUNE, in
// any order and any case; the empty text means level 23 and the smallest symbol.
#pragma once

#include <cstdint>

#include "aztec/aztec.h"

enum class AztecOptionError : std::uint8_t {
    None,
    TextTooLong,      // more than 255 characters
    UnknownWord,      // none of Enn, Cn, Fn, COMPACT, FULL, GS1, UTF8, RUNE
    TwoLevels,        // two different Enn
    LevelOutOfRange,  // Enn with nn below 5 or above 95
    TwoSizes,         // two different size words among C1..C4, F1..F32, COMPACT and FULL
    SizeOutOfRange,   // C0 or above C4, F0 or above F32
    RuneWithOther,    // RUNE with any other word
};

// Reads text (a null text is the empty one) into options, which start from
// their defaults. The same word twice is harmless. On an error options hold
// the defaults.
AztecOptionError ParseAztecOptions(const char* text, AztecOptions& options);
