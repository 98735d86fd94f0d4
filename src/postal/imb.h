// USPS Intelligent Mail barcode: the four-state postal symbol of 65 bars that
// carries a 20-digit tracking code and a ZIP code of up to 11 digits.
#pragma once

#include <cstddef>
#include <span>

#include "postal/four_state.h"

// The font draws each bar state at its own character, one bar a character.
inline constexpr char kIMbFull = kBarFull;
inline constexpr char kIMbAscender = kBarAscender;
inline constexpr char kIMbDescender = kBarDescender;
inline constexpr char kIMbTracker = kBarTracker;
inline constexpr std::size_t kIMbBarCount = 65;

// Writes the 65 bars, left to right, as kIMbFull, kIMbAscender, kIMbDescender
// and kIMbTracker. tracking holds the 20 digits of the tracking code (barcode
// identifier, whose second digit is 0 to 4, service type, mailer identifier
// and serial number), routing the ZIP code of 0, 5, 9 or 11 digits; blanks
// and dashes are skipped in both. Any other character, another digit count or
// a second digit above 4 gives the empty string, as does a result buffer of
// fewer than 66 bytes. Each text is read up to its NUL and at most 255 bytes.
void EncodeIMb(const char* tracking, const char* routing, std::span<char> result);
