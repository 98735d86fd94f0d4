// The host's ANSI text as UTF-8, for symbols whose readers expect UTF-8.
// On Windows the text is read in the system's ANSI code page; elsewhere (the
// native tests) in Windows-1252, the ANSI code page of Western Windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The longest text converted: the most bytes a QR Code symbol holds.
inline constexpr std::size_t kMaxAnsiText = 7089;
// Every ANSI character becomes at most 3 bytes of UTF-8: the code pages map
// each byte, or each double-byte character, into the Basic Multilingual Plane.
inline constexpr std::size_t kMaxUtf8Text = 3 * kMaxAnsiText;  // 21,267

// Writes text[0, length) as UTF-8 into out. False, with written 0, when
// length is above kMaxAnsiText, when the result does not fit out, or when
// the system cannot convert the text.
bool AnsiToUtf8(const char* text, std::size_t length, std::span<std::uint8_t> out, std::size_t& written);
