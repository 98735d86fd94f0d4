// The UPC/EAN font: which character draws each digit in each of its roles, and
// the characters with one purpose only (guards, lead-in, add-on marks). Every
// UPC/EAN symbol of the library is a string of these characters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "common/text_length.h"
#include "gs1/gs1_digits.h"

// clang-format off
// Symbol characters of the left half and of UPC-E, number set A (odd parity)
// at digit value, number set B (even parity) at digit value + 10.
inline constexpr std::array<std::uint8_t, 20> kLeftChars = {
    0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A,   // A: "ABCDEFGHIJ"
    0x4B, 0x4C, 0x4D, 0x4E, 0x4F, 0x50, 0x51, 0x52, 0x53, 0x54,   // B: "KLMNOPQRST"
};
// Symbol characters of two- and five-digit add-ons, indexed like kLeftChars.
inline constexpr std::array<std::uint8_t, 20> kAddOnChars = {
    0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A,   // A
    0x2B, 0x2C, 0x2D, 0x2E, 0x2F, 0x3B, 0x3C, 0x3D, 0x3E, 0x5E,   // B
};
// One character per digit, indexed by digit value.
using DigitChars = std::array<std::uint8_t, 10>;
// Digits written outside the bars: the UPC-A and UPC-E number system and check digit.
//                                                     0     1     2     3     4     5     6     7     8     9
inline constexpr DigitChars kReadableDigits        = {0x55, 0x5B, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x75, 0x5C, 0x5D};
// The first digit of EAN-13, which has no bars of its own.
inline constexpr DigitChars kEAN13LeadingDigits    = {0xB6, 0xB7, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB};
// The first and last symbol characters of UPC-A have glyphs of their own,
// distinct from the left and right characters of the same digits.
inline constexpr DigitChars kUPCANumberSystemChars = {0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A};
inline constexpr DigitChars kUPCACheckChars        = {0x6B, 0x6C, 0x6D, 0x6E, 0x6F, 0x70, 0x71, 0x72, 0x73, 0x74};
// clang-format on
// The right half (number set C) is drawn at the digit characters themselves.

inline constexpr std::uint8_t kLeftGuard = 0x78;        // x: UPC-A, EAN-13, EAN-8, UPC-E
inline constexpr std::uint8_t kCentreGuard = 0x79;      // y: UPC-A, EAN-13, EAN-8
inline constexpr std::uint8_t kRightGuard = 0x7A;       // z: UPC-A, EAN-13, EAN-8
inline constexpr std::uint8_t kUPCEGuard = 0x77;        // w: the special end guard of UPC-E
inline constexpr std::uint8_t kLeadIn = 0x7C;           // |: after the leading readable character
inline constexpr std::uint8_t kUPCALeadThree = 0x7D;    // }: leads a UPC-A text that begins with 3
inline constexpr std::uint8_t kAddOnGuard = 0x76;       // v: starts an add-on
inline constexpr std::uint8_t kAddOnDelineator = 0x3A;  // :: between two add-on characters

// The UPC/EAN font's longest string: UPC-A (18 characters) with a five-digit
// add-on (10 characters), and the NUL.
inline constexpr std::size_t kMaxUpcEanString = 18 + 10 + 1;

// A symbol is assembled in a local array of this many characters (its length
// kept in a local, where a byte store cannot touch it), then written in one run.
using SymbolChars = std::array<std::uint8_t, kMaxUpcEanString>;

inline std::span<const std::uint8_t> SymbolRun(const SymbolChars& symbol, std::size_t length) {
    return {symbol.data(), length};
}

// Parity tables name their number sets 'A' and 'B', as the GS1 tables do.
inline std::size_t SetOffset(char set) { return set == 'B' ? 10 : 0; }

inline std::size_t DigitValue(char digit) { return static_cast<std::size_t>(digit - '0'); }

inline std::uint8_t LeftChar(char digit, char set) { return kLeftChars[DigitValue(digit) + SetOffset(set)]; }

inline std::uint8_t AddOnChar(char digit, char set) { return kAddOnChars[DigitValue(digit) + SetOffset(set)]; }

inline std::uint8_t RightChar(char digit) { return static_cast<std::uint8_t>(digit); }

// True when text holds exactly count characters, all digits: what every
// symbol encoder checks before it looks a digit up in a table.
// One pass: a NUL among the first count characters is no digit.
inline bool HoldsDigits(const char* text, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (!IsDigit(text[i])) return false;
    }
    return text[count] == '\0';
}
