// UPC-E: a UPC-A number of number system 0 with its zeros suppressed, six
// symbol characters whose number sets carry the check digit.
#pragma once

#include <cstddef>
#include <span>

// A UPC-E number: the number system, six digits, the check digit, and the NUL.
inline constexpr std::size_t kUPCENumberSize = 9;
// The 11 digits of a UPC-A number without its check digit, and the NUL.
inline constexpr std::size_t kUPCADataSize = 12;

// Either form of the number, with any blanks or dashes: a UPC-A number of 11 or
// 12 digits, which is zero-suppressed, or a UPC-E number of 7 or 8 digits that
// begins with 0. A supplied check digit is replaced. A number without a UPC-E
// form, or any other number of digits, gives the empty string.
void MakeUPCE(const char* text, std::span<char> result);

// The UPC-E number of the 12 digits of a UPC-A number (check digit last), or
// the empty string when it has none.
void CompressUPCE(const char* upcA, std::span<char, kUPCENumberSize> upcE);

// The 11 digits of the UPC-A number that the six UPC-E digits x1 to x6 stand
// for, or the empty string when six does not hold exactly six characters.
void ExpandUPCE(const char* six, std::span<char, kUPCADataSize> upcA);

// The symbol of an eight-digit UPC-E number; anything else gives the empty string.
void EncodeUPCE(const char* upcE, std::span<char> result);
