// GS1 element strings as report designers write them, each Application
// Identifier in round brackets before its data: "(01)09501101530003(10)AB12".
// QR Code and Data Matrix encode the same bytes without the brackets, with the
// group separator 0x1D ending every field whose length is not predefined.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr std::uint8_t kGroupSeparator = 0x1D;

// Writes the element string of text[0, length) into out: each AI's digits,
// its data, and 0x1D after a field that is not the last unless the AI's first
// two digits give it a predefined length. The syntax is checked, not the data:
// every AI is 2 to 4 digits in brackets and has at least one data character;
// no data holds '(', ')', 0x1D or NUL; a field of predefined length has that
// length, since a reader would otherwise cut it where the symbol did not.
// False, with written 0, on any of these or when the string does not fit out;
// the string is never longer than the text, so out of length bytes always holds it.
bool Gs1ElementString(const char* text, std::size_t length, std::span<std::uint8_t> out, std::size_t& written);
