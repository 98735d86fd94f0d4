// Planet code: the font strings of both code lengths, the check digit, the
// skipped blanks and dashes, the refusals, and the bounds of the text read
// and of the result buffer written.
#include "postal/planet.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "host/host_interface.h"

namespace {

std::string Encode(const std::string& text) {
    std::array<char, kResultCapacity> buf{};
    EncodePlanet(text.c_str(), std::span<char>(buf));
    return buf.data();
}

struct Row {
    const char* what;
    std::string input;
    const char* expected;  // "" for the empty string
};

// Check digits worked out by hand (the digit that brings the sum of all
// digits to a multiple of ten); the bars of each also drawn by Zint 2.11
// (zint -b 82), as the generated codes of planet_zint_test are.
const Row kSymbols[] = {
    {"11 digits: digit sum 45, check digit 5", "01234567890", "s012345678905s"},
    {"13 digits: digit sum 48, check digit 2", "0123456789012", "s01234567890122s"},
    {"digit sum 0: check digit 0, not 10", "00000000000", "s000000000000s"},
    {"digit sum 10: check digit 0", "5500000000000", "s55000000000000s"},
    {"digit sum 99: check digit 1", "9999999999900", "s99999999999001s"},
    {"blanks and dashes between the digits are skipped", "01 234-567 89-0", "s012345678905s"},
    {"blanks and dashes around the digits are skipped", " -- 0123456789012 - ", "s01234567890122s"},
};

TEST(EncodePlanet, WritesFrameBarsDigitsAndCheckDigit) {
    for (const Row& r : kSymbols) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(Encode(r.input), r.expected);
    }
}

const Row kRefusals[] = {
    {"the empty text", "", ""},
    {"blanks and dashes alone", " - -", ""},
    {"5 digits (a Postnet ZIP code)", "98052", ""},
    {"10 digits", "0123456789", ""},
    {"12 digits", "012345678901", ""},
    {"14 digits", "01234567890123", ""},
    {"38 digits", std::string(38, '1'), ""},
    {"a letter among 11 digits", "01234A67890", ""},
    {"a letter beside 11 digits", "01234567890X", ""},
    {"a point", "01234.567890", ""},
    {"a tab is not a blank", "01234\t567890", ""},
    {"an underscore is not a dash", "01234_567890", ""},
    {"a high code", "\xE9" "01234567890", ""},
};

TEST(EncodePlanet, RefusesWhatItCannotEncode) {
    for (const Row& r : kRefusals) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(Encode(r.input), "");
    }
}

// Digits alone are read eight bytes at a time, two words that overlap: a byte
// that is no digit, in either word or where they overlap, next to the digits'
// codes or far from them, refuses the text as it does read one by one.
TEST(EncodePlanet, RefusesAnyOtherByteAmongDigitsAlone) {
    for (const std::string digits : {"01234567890", "0123456789012"}) {
        for (std::size_t at = 0; at < digits.size(); ++at) {
            for (const char other : {'/', ':', 'A', '\x80', '\xB0', '\xB9', '\xC6', '\xFF'}) {
                std::string text = digits;
                text[at] = other;
                SCOPED_TRACE(testing::Message()
                             << text.size() << " characters, byte " << int(other & 0xFF) << " at " << at);
                EXPECT_EQ(Encode(text), "");
            }
        }
    }
}

// A text is read up to its NUL and no further than its 255th byte: digits
// past that byte are not there.
TEST(EncodePlanet, ReadsAtMost255BytesOfTheText) {
    const std::string digits = "01234567890";
    EXPECT_EQ(Encode(std::string(244, ' ') + digits), kSymbols[0].expected);
    EXPECT_EQ(Encode(std::string(245, ' ') + digits), "");
    // No NUL within the 255 bytes: the sanitizer sees any read past them.
    std::vector<char> text(244, '-');
    text.insert(text.end(), digits.begin(), digits.end());
    std::array<char, kResultCapacity> buf{};
    EncodePlanet(text.data(), std::span<char>(buf));
    EXPECT_STREQ(buf.data(), kSymbols[0].expected);
}

// The 13-digit symbol is 16 characters and its NUL: one byte fewer gives the
// empty string, and nothing past the span is written.
TEST(EncodePlanet, NeverWritesPastTheResultBuffer) {
    const std::string expected = kSymbols[1].expected;
    for (const std::size_t size : {std::size_t{1}, std::size_t{2}, expected.size(), expected.size() + 1}) {
        SCOPED_TRACE(size);
        std::vector<char> buffer(size + 8, '\xA5');
        EncodePlanet("0123456789012", std::span<char>(buffer.data(), size));
        EXPECT_STREQ(buffer.data(), size > expected.size() ? expected.c_str() : "");
        for (std::size_t i = size; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], '\xA5') << i;
    }
}

}  // namespace
