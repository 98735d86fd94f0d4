// Royal Mail 4-State Customer Code (RM4SCC) and the Dutch KIX code, which
// draws the same 36 characters with the same four bars each.
#pragma once

#include <cstddef>
#include <span>

#include "postal/four_state.h"

// The longest texts taken (longer gives the empty string).
inline constexpr std::size_t kRM4SCCMaxCharacters = 50;
inline constexpr std::size_t kKIXMaxCharacters = 18;

// Writes the bars, left to right, as kBarFull, kBarAscender, kBarDescender and
// kBarTracker: the start bar (an ascender), four bars for each character of
// text, four for the check character, and the stop bar (full). text holds
// digits and capitals, lower case taken as capitals; any other character, the
// empty text or a text longer than kRM4SCCMaxCharacters gives the empty string.
// The text is read up to its NUL and at most one byte past the longest text.
void EncodeRM4SCC(const char* text, std::span<char> result);

// KIX: four bars for each character of text, no start, stop or check
// character; the characters and refusals as EncodeRM4SCC's, at most
// kKIXMaxCharacters.
void EncodeKIX(const char* text, std::span<char> result);
