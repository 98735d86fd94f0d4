// USPS Planet code: the two-state symbol of the USPS's Confirm service, 11 or
// 13 digits and a check digit, each digit five bars of which three are full
// and two short (Postnet's patterns, inverted).
#pragma once

#include <span>

// The font draws each digit "0" to "9" at its own code as the digit's five
// bars, and kPlanetFrameBar as the full frame bar at either end.
inline constexpr char kPlanetFrameBar = 's';

// Writes kPlanetFrameBar, the 11 or 13 digits of text, the check digit (the
// one that brings the digits' sum to a multiple of ten) and kPlanetFrameBar.
// Blanks and dashes are skipped; any other character or another number of
// digits gives the empty string. The text is read up to its NUL and at most
// 255 bytes.
void EncodePlanet(const char* text, std::span<char> result);
