// Code 128 in one fixed code set, A, B or C, with no switch, shift or
// function character: the whole text in the set the caller chose.
#pragma once

#include <cstdint>
#include <span>

// Start A or Start B, one value per character, check, stop. Exactly length
// characters of text are read. A character outside the set still gets the value
// of the one rule both sets share; bytes 0x80 to 0xBF get none that the font
// draws, and the result is then the empty string.
void EncodeCode128A(std::span<char> result, std::uint16_t length, const char* text);
void EncodeCode128B(std::span<char> result, std::uint16_t length, const char* text);

// Start C, one value per pair of characters, check, stop; the empty string for
// an odd length, and for a pair whose value (not tested to be two digits) is
// 107 or more.
void EncodeCode128C(std::span<char> result, std::uint16_t length, const char* text);
