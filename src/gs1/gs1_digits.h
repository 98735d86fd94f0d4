// Digits as the GS1 symbologies see them: the modulo-10 check digit, the digit
// filter and the digit test. The Code 128 family's SSCC and Ship-To encoders
// use them too.
#pragma once

#include <cstdint>

// FilterDigits copies at most this many digits; its destination holds them and a NUL.
inline constexpr std::int32_t kMaxFilteredDigits = 48;

// The check digit (0 to 9, not a character) of a NUL-terminated string of
// digits: weights 3 and 1 alternating from the rightmost digit, which weighs 3.
// Only the first 20 characters count; the empty text gives 0.
std::uint8_t GS1CheckDigit(const char* text);

// Copies the digits of text, in order, into dest, passing over every other
// character, and stops at the NUL or after 48 digits; ends dest with a NUL and
// returns the number copied. An absent text or dest gives 0 with nothing written.
std::int32_t FilterDigits(const char* text, char* dest);

// 1 when text is present and every character before its NUL is a digit (the
// empty text included), else 0.
int AllDigits(const char* text);

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
