// Code 39 and Code 39 Full ASCII: one table-driven encoder, two tables.
#pragma once

#include <array>
#include <cstdint>
#include <span>

// The font string of one input character: one or two font characters and a
// NUL in four bytes. An empty entry marks a character the table cannot encode.
using Code39Entry = std::array<char, 4>;

// The 43 characters of Code 39, indexed by character code 0 to 90.
extern const std::array<Code39Entry, 91> Code39Table;
// Every ASCII character by the Full ASCII method, indexed by code 0 to 127.
extern const std::array<Code39Entry, 128> Code39FullAsciiTable;

// Writes "*", the entry of each of the length characters of text, and "*".
// A character beyond the table or with an empty entry ends the string where it
// stands, without the closing "*". Exactly length characters are read.
void EncodeCode39(const char* text, std::uint16_t length, std::span<const Code39Entry> table,
                  std::span<char> result);
