// GS1-128 (UCC/EAN-128): Code 128 symbols that begin with Start C and FNC1 and
// carry only code set C pairs. Three sources of the digits: the caller's own,
// a Serial Shipping Container Code, a Ship-To postal code.
#pragma once

#include <cstdint>
#include <span>

// Start C, FNC1, one value per pair of the length characters of text (not
// tested to be digits, no Application Identifier interpreted), check, stop. The
// empty string for an odd length, or a pair whose value is 107 or more.
void EncodeUCC128(std::uint16_t length, std::span<char> result, const char* text);

// Application Identifier 00, the first 17 digits of text (anything else in it
// passed over) and their check digit. The empty string for an absent text or
// fewer than 17 digits.
void EncodeSSCC(const char* text, std::span<char> result);

// Application Identifier 420 and the 5, 9 or 11 digits of a ZIP code, which
// text may carry with dashes or blanks. The empty string for another number of
// digits, or for a text of 29 characters or more.
void EncodeShipToPostal(const char* text, std::span<char> result);
