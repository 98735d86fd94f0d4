// Code 128: the symbol values, the modulo-103 check value, the code set C pair
// rule and the font character of each value. Every Code 128 encoder of the
// library assembles its values here and writes them through FinishCode128.
#pragma once

#include <array>
#include <cstdint>
#include <span>

// Values with a fixed meaning. FNC4 has none of its own: it is CodeA (101)
// while code set A is in force and CodeB (100) while code set B is.
enum Code128Special : std::uint8_t {
    Fnc3 = 96,
    Fnc2 = 97,
    Shift = 98,
    CodeC = 99,
    CodeB = 100,
    CodeA = 101,
    Fnc1 = 102,
    StartA = 103,
    StartB = 104,
    StartC = 105,
    Stop = 106,
};

// The number of values the font draws: 0 to 106.
inline constexpr std::uint8_t kCode128ValueCount = 107;

// The longest symbol any encoder assembles: 255 argument characters, at most
// two values each (a switch or shift and the character), plus start, check
// and stop: 2 * 255 + 3 = 513. Longer than the host's 510 characters on
// purpose: such a symbol then becomes the empty string, not an overrun.
inline constexpr std::uint16_t kMaxCode128Values = 2 * 255 + 3;

// The font character of a value 0 to 106.
std::uint8_t Code128Char(std::uint8_t value);

// The check value over values[0] (the start value) to values[count - 1]:
// the start value once, the value at position p (from 1) p times, modulo 103.
std::uint8_t Code128Checksum(const std::uint8_t* values, std::uint16_t count);

// Writes the font character of each value and the NUL. A value of 107 or more
// has no font character, and a string longer than out's capacity (or than
// kMaxCode128Values) is not written in part: either gives the empty string.
// out and values must not overlap.
void Code128ToFont(std::span<char> out, const std::uint8_t* values, std::uint16_t count);

// The code set C value of two characters, ((c0 - 48) * 10 + (c1 - 48)) in
// 8-bit arithmetic: 0 to 99 for two digits, anything for other characters.
inline std::uint8_t Code128PairValue(char c0, char c1) {
    const auto tens = static_cast<std::uint8_t>(static_cast<std::uint8_t>(c0) - 48);
    const auto ones = static_cast<std::uint8_t>(static_cast<std::uint8_t>(c1) - 48);
    return static_cast<std::uint8_t>(tens * 10 + ones);
}

// The values of one symbol as an encoder assembles them, its start value first.
// Only the first count items are ever read, so they are not zero-filled: the
// encoders run once per record, and most symbols use a few of the 513.
struct Code128Values {
    std::array<std::uint8_t, kMaxCode128Values> items;
    std::uint16_t count = 0;
    bool overflow = false;  // a value did not fit: the symbol is refused

    void Add(std::uint8_t value) {
        if (count < items.size()) {
            items[count++] = value;
        } else {
            overflow = true;
        }
    }

    // Appends valueOf(0) to valueOf(n - 1), or refuses the symbol when they do
    // not all fit. One check for the lot, and a count that stays in a register:
    // after each Add the compiler must reload the count, since a byte store may
    // alias it.
    template <typename ValueOf>
    void AddEach(std::uint16_t n, ValueOf valueOf) {
        if (n > items.size() - count) {
            overflow = true;
            return;
        }
        std::uint8_t* const next = items.data() + count;
        for (std::uint16_t i = 0; i < n; ++i) next[i] = valueOf(i);
        count = static_cast<std::uint16_t>(count + n);
    }
};

// Appends the check value and Stop to the values, then writes the font
// string; the empty string when the values overflowed, a value has no font
// character, or the string does not fit the result buffer.
void FinishCode128(Code128Values& values, std::span<char> result);
