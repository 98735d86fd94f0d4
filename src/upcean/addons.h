// Two- and five-digit add-ons: the small symbols that follow a UPC-A, EAN-13
// or Bookland symbol (a price, an issue number) in the same font string.
#pragma once

#include <span>

// Writes the two-digit add-on of addOn (exactly two digits): the add-on guard,
// the two symbol characters with the delineator between them, and the NUL.
void EncodeAddOn2(const char* addOn, std::span<char> dest);

// Writes the five-digit add-on of addOn (exactly five digits): the add-on
// guard, the five symbol characters with a delineator between each two, and the NUL.
void EncodeAddOn5(const char* addOn, std::span<char> dest);

// Appends the add-on of addOn to the font string in result when addOn is two
// or five digits; an absent or empty add-on, any other length or a non-digit
// leaves the symbol as it is.
void AppendAddOn(std::span<char> result, const char* addOn);

// The rest of result from the NUL that ends its font string: where an add-on goes.
// Empty when result holds no NUL.
std::span<char> EndOfString(std::span<char> result);
