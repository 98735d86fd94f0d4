// UPC-A (whole or from its three parts), EAN-13, and the two numbers that
// travel as EAN-13: Bookland (ISBN, prefix 978) and ISSN (prefix 977).
#pragma once

#include <span>

// A UPC-A number of 11 digits, or 12 with a check digit that is replaced, with
// any blanks or dashes; addOn (may be absent) two or five digits. A text of
// more than 32 characters, or one with another number of digits, gives the
// empty string.
void MakeUPCA(const char* text, const char* addOn, std::span<char> result);

// An EAN-13 number: its first 12 characters, all digits; a thirteenth and any
// further characters are dropped unread. Fewer than 12 give the empty string.
void MakeEAN13(const char* text, std::span<char> result);

// An ISBN of 9 digits, or 10 with its check digit or X, with any dashes; addOn
// (may be absent) two or five digits.
void MakeBookland(const char* text, const char* addOn, std::span<char> result);

// An ISSN of 7 digits, 8 with its check digit, or 9 or 10 with the two digits
// that follow it in the EAN-13 number; addOn exactly two digits, without which
// no ISSN symbol is made.
void MakeISSN(const char* text, const char* addOn, std::span<char> result);

// The symbols themselves, from exactly 11 (UPC-A) or 12 (EAN-13) digits; they
// compute the check digit. Anything else gives the empty string.
void EncodeUPCA(const char* digits, std::span<char> result);
void EncodeEAN13(const char* digits, std::span<char> result);
