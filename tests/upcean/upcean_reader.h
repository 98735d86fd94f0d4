// Reads UPC/EAN font strings back to their digits, independently of the
// encoders: the font's character maps and the GS1 parity patterns are written
// out again here, as the font and the standard describe them, and every
// reader checks the layout, the guards, the readable digits and the number
// sets against each other. A check digit is then verified by its own rule.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "gs1_check_digit.h"

namespace upcean_reader {

// The font's characters for the digits 0 to 9, role by role.
inline constexpr std::string_view kSetA = "ABCDEFGHIJ";
inline constexpr std::string_view kSetB = "KLMNOPQRST";
inline constexpr std::string_view kSetC = "0123456789";
inline constexpr std::string_view kReadable = "U[VWXYZu\\]";
inline constexpr std::string_view kLeading = "\xB6\xB7\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB";
inline constexpr std::string_view kNumberSystem = "abcdefghij";
inline constexpr std::string_view kUPCACheck = "klmnopqrst";
inline constexpr std::string_view kAddOnA = "!\"#$%&'()*";
inline constexpr std::string_view kAddOnB = "+,-./;<=>^";

// GS1 General Specifications: EAN-13 left-half sets by leading digit, UPC-E
// sets by check digit (number system 0), add-on sets.
inline constexpr std::string_view kEAN13Sets[10] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                                    "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};
inline constexpr std::string_view kUPCESets[10] = {"BBBAAA", "BBABAA", "BBAABA", "BBAAAB", "BABBAA",
                                                   "BAABBA", "BAAABB", "BABABA", "BABAAB", "BAABAB"};
inline constexpr std::string_view kAddOn2Sets[4] = {"AA", "AB", "BA", "BB"};
inline constexpr std::string_view kAddOn5Sets[10] = {"BBAAA", "BABAA", "BAABA", "BAAAB", "ABBAA",
                                                     "AABBA", "AAABB", "ABABA", "ABAAB", "AABAB"};

// The GS1 rule read the other way round.
inline bool CheckDigitHolds(std::string_view digits) { return testing_support::Gs1CheckDigitHolds(digits); }

inline int IndexIn(std::string_view chars, char c) {
    const auto at = chars.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

inline char Digit(int value) { return static_cast<char>('0' + value); }

// A string being read from its front.
struct Cursor {
    std::string_view s;
    bool ok = true;

    char Next() {
        if (s.empty()) {
            ok = false;
            return '\0';
        }
        const char c = s.front();
        s.remove_prefix(1);
        return c;
    }
    void Expect(char c) { ok = ok && Next() == c; }
    // The digit whose character in chars comes next.
    char DigitOf(std::string_view chars) {
        const int v = IndexIn(chars, Next());
        ok = ok && v >= 0;
        return Digit(v < 0 ? 0 : v);
    }
    // A digit in set A or B of the given maps; its set is added to sets.
    char SetDigit(std::string_view a, std::string_view b, std::string& sets) {
        const char c = Next();
        const int inA = IndexIn(a, c);
        const int inB = IndexIn(b, c);
        ok = ok && (inA >= 0 || inB >= 0);
        sets += inA >= 0 ? 'A' : 'B';
        return Digit(inA >= 0 ? inA : (inB >= 0 ? inB : 0));
    }
};

// An add-on symbol: the guard, then digits with a delineator between each two;
// the sets must be the ones the add-on's value chooses.
inline std::optional<std::string> ReadAddOn(std::string_view s) {
    Cursor in{s};
    in.Expect('v');
    std::string digits;
    std::string sets;
    while (in.ok && !in.s.empty()) {
        if (!digits.empty()) in.Expect(':');
        digits += in.SetDigit(kAddOnA, kAddOnB, sets);
    }
    if (!in.ok) return std::nullopt;
    if (digits.size() == 2 && sets == kAddOn2Sets[std::stoi(digits) % 4]) return digits;
    if (digits.size() == 5) {
        const int d[5] = {digits[0] - '0', digits[1] - '0', digits[2] - '0', digits[3] - '0', digits[4] - '0'};
        if (sets == kAddOn5Sets[(3 * (d[0] + d[2] + d[4]) + 9 * (d[1] + d[3])) % 10]) return digits;
    }
    return std::nullopt;
}

// What a reader found: the symbol's digits, check digit included, and its add-on.
struct Read {
    std::string digits;
    std::string addOn;
};

inline std::optional<Read> Finish(Cursor& in, std::string digits) {
    if (!in.ok) return std::nullopt;
    if (in.s.empty()) return Read{digits, ""};
    const auto addOn = ReadAddOn(in.s);
    if (!addOn) return std::nullopt;
    return Read{digits, *addOn};
}

// EAN-13: the leading digit's character must agree with the left-half sets.
inline std::optional<Read> ReadEAN13(std::string_view s) {
    Cursor in{s};
    const char leading = in.DigitOf(kLeading);
    in.Expect('|');
    in.Expect('x');
    std::string digits(1, leading);
    std::string sets;
    for (int i = 0; i < 6; ++i) digits += in.SetDigit(kSetA, kSetB, sets);
    in.Expect('y');
    for (int i = 0; i < 6; ++i) digits += in.DigitOf(kSetC);
    in.Expect('z');
    if (in.ok && sets != kEAN13Sets[leading - '0']) return std::nullopt;
    return Finish(in, digits);
}

// UPC-A: the readable digits must repeat the number system and the check digit;
// the lead character 0x7D stands for a number system 3.
inline std::optional<Read> ReadUPCA(std::string_view s) {
    Cursor in{s};
    const char lead = in.Next();
    in.Expect('|');
    in.Expect('x');
    std::string digits(1, in.DigitOf(kNumberSystem));
    std::string sets;
    for (int i = 0; i < 5; ++i) digits += in.SetDigit(kSetA, "", sets);
    in.Expect('y');
    for (int i = 0; i < 5; ++i) digits += in.DigitOf(kSetC);
    digits += in.DigitOf(kUPCACheck);
    in.Expect('z');
    const char readableCheck = in.DigitOf(kReadable);
    const bool leadAgrees = lead == '}' ? digits[0] == '3' : IndexIn(kReadable, lead) == digits[0] - '0';
    if (in.ok && (!leadAgrees || readableCheck != digits[11])) return std::nullopt;
    return Finish(in, digits);
}

inline std::optional<Read> ReadEAN8(std::string_view s) {
    Cursor in{s};
    in.Expect('x');
    std::string digits;
    std::string sets;
    for (int i = 0; i < 4; ++i) digits += in.SetDigit(kSetA, "", sets);
    in.Expect('y');
    for (int i = 0; i < 4; ++i) digits += in.DigitOf(kSetC);
    in.Expect('z');
    return Finish(in, digits);
}

// UPC-E: the check digit is the one whose set pattern the six digits show, and
// it must match the readable check digit. Gives "0", x1 .. x6 and the check digit.
inline std::optional<Read> ReadUPCE(std::string_view s) {
    Cursor in{s};
    const char system = in.DigitOf(kReadable);
    in.Expect('|');
    in.Expect('x');
    std::string digits(1, system);
    std::string sets;
    for (int i = 0; i < 6; ++i) digits += in.SetDigit(kSetA, kSetB, sets);
    in.Expect('w');
    const char readableCheck = in.DigitOf(kReadable);
    int check = -1;
    for (int c = 0; c < 10; ++c) {
        if (sets == kUPCESets[c]) check = c;
    }
    if (!in.ok || system != '0' || check < 0 || Digit(check) != readableCheck || !in.s.empty()) return std::nullopt;
    return Read{digits + readableCheck, ""};
}

// The UPC-A data digits (11, without check digit) that a UPC-E number
// "0 x1 .. x6 c" stands for, by the GS1 expansion table: a to f are x1 to x6.
inline std::string ExpandUPCENumber(std::string_view e) {
    const char x6 = e[6];
    const std::string_view pattern = x6 <= '2' ? "0abf0000cde"
                                   : x6 == '3' ? "0abc00000de"
                                   : x6 == '4' ? "0abcd00000e"
                                               : "0abcde0000f";
    std::string upcA;
    for (const char p : pattern) upcA += p == '0' ? '0' : e[static_cast<std::size_t>(p - 'a') + 1];
    return upcA;
}

}  // namespace upcean_reader
