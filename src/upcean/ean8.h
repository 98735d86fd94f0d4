// EAN-8: seven data digits and a check digit, no add-on, no readable digits
// outside the bars.
#pragma once

#include <span>

// Seven digits, or eight whose last is a check digit that is replaced unread.
// Any other length, or a non-digit among the first seven, gives the empty string.
void MakeEAN8(const char* text, std::span<char> result);

// The symbol of exactly eight digits, the check digit last; anything else gives
// the empty string.
void EncodeEAN8(const char* digits, std::span<char> result);
