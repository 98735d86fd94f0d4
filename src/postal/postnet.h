// Postnet: the United States postal bar code for ZIP, ZIP+4 and delivery point codes.
#pragma once

#include <span>

// Writes "s", the 5, 9 or 11 digits of text (other characters skipped), the
// check digit and "s"; any other number of digits gives the empty string.
// The first 15 bytes of result that the symbol does not fill are NUL.
void EncodePostnet(const char* text, std::span<char> result);
