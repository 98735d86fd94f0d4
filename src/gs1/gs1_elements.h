// GS1 element strings as report designers write them, each Application
// Identifier in round brackets before its data: "(01)09501101530003(10)AB12".
// QR Code and Data Matrix encode the same bytes without the brackets, with the
// group separator 0x1D ending every field whose length is not predefined.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "gs1/gs1_validate.h"

inline constexpr std::uint8_t kGroupSeparator = 0x1D;

// Element strings whose length the first two digits of the AI fix, and that
// length, AI included (GS1 General Specifications, the table of element
// strings with predefined length using AIs). 0 for every other pair.
inline constexpr std::array<std::uint8_t, 100> kGs1PredefinedLength = [] {
    std::array<std::uint8_t, 100> t{};
    t[0] = 20;  // SSCC
    t[1] = t[2] = t[3] = 16;
    t[4] = 18;
    for (int ai = 11; ai <= 19; ++ai) t[static_cast<std::size_t>(ai)] = 8;  // dates
    t[20] = 4;
    for (int ai = 31; ai <= 36; ++ai) t[static_cast<std::size_t>(ai)] = 10;  // measures
    t[41] = 16;
    return t;
}();
static_assert(kGs1PredefinedLength[0] == 20 && kGs1PredefinedLength[1] == 16 && kGs1PredefinedLength[17] == 8 &&
              kGs1PredefinedLength[20] == 4 && kGs1PredefinedLength[36] == 10 && kGs1PredefinedLength[41] == 16);
static_assert(kGs1PredefinedLength[10] == 0 && kGs1PredefinedLength[21] == 0 && kGs1PredefinedLength[37] == 0);

// One field as the text holds it: the AI's digits and the data after them.
struct Gs1Field {
    std::size_t aiStart = 0;
    std::size_t aiLength = 0;
    std::size_t dataStart = 0;
    std::size_t dataLength = 0;
};

// Reads the field at text[pos]: "(", 2 to 4 digits, ")", at least one data
// character, up to the next "(" or the end; no data holds ')', 0x1D or NUL.
// False, with the fault in finding, when the field is malformed.
bool ReadGs1Field(const char* text, std::size_t length, std::size_t pos, Gs1Field& field, Gs1Finding& finding);

// Checks the element string of text[0, length): its syntax field by field,
// then each field's data against its AI (gs1_validate.h). False with the
// first fault in finding.
bool CheckGs1Elements(const char* text, std::size_t length, Gs1Finding& finding);

// Writes the element string of text[0, length) into out: each AI's digits,
// its data, and 0x1D after a field that is not the last unless the AI's first
// two digits give it a predefined length. False, with written 0, when
// CheckGs1Elements finds a fault or the string does not fit out; the string is
// never longer than the text, so out of length bytes always holds it.
bool Gs1ElementString(const char* text, std::size_t length, std::span<std::uint8_t> out, std::size_t& written);
