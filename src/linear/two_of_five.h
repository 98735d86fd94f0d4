// 2 of 5 and Interleaved 2 of 5: the two-width numeric symbologies. Neither
// adds a check digit and neither reports an error.
#pragma once

#include <array>
#include <cstdint>
#include <span>

// The Interleaved 2 of 5 font character of each digit pair, indexed by the
// pair's value 0 to 99 (first digit as tens).
extern const std::array<std::uint8_t, 100> I2of5Map;

// Writes "<", the whole text up to its NUL unchanged, and ">". The text's
// length is bounded only by the result buffer: a symbol that does not fit
// becomes the empty string.
void Encode2of5(const char* text, std::span<char> result);

// Writes 0xAB, one font character per digit pair, and 0xAC; the digits of text
// are collected first (at most 63, other characters skipped) and an odd count
// gets a leading zero. A text without digits gives the empty string.
void EncodeI2of5(const char* text, std::span<char> result);

// Copies the digits of text, in order, into dest, skipping every other
// character, until maxCount digits are copied or the NUL is reached; ends dest
// with a NUL and returns the count. The count is also bounded by dest's room
// (one byte stays for the NUL). An absent text or dest gives 0, nothing written.
std::int32_t CollectDigits(const char* text, std::span<char> dest, std::int32_t maxCount);

// The value of each successive pair of digits of a NUL-terminated digit
// string, into values; returns the number of pairs. A lone last digit, and
// pairs beyond the room of values, are not read.
std::uint16_t I2of5PairValues(const char* digits, std::span<std::uint8_t> values);

// The font character of a pair value 0 to 99.
std::uint8_t I2of5Char(std::uint8_t pairValue);
