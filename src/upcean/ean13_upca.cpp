// UPC-A and EAN-13. An EAN-13 symbol carries its first digit in nothing but the
// number sets of the next six; UPC-A is EAN-13 with a leading 0, drawn with
// readable digits outside the guards.
#include "upcean/ean13_upca.h"

#include <algorithm>

#include "common/result_writer.h"
#include "upcean/addons.h"
#include "upcean/upcean_font.h"

namespace {
// clang-format off
// GS1 General Specifications, number sets of the six left-half digits of
// EAN-13 by the leading digit.
constexpr char kEAN13Parity[10][7] = {
    "AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",   // 0 .. 4
    "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA",   // 5 .. 9
};
// clang-format on

// A UPC-A text may carry dashes and blanks, but no more than this many characters.
constexpr std::size_t kMaxUPCAText = 32;

// The digits of a GS1 prefix (978, 977) and of at most 48 filtered digits, and the NUL.
constexpr std::size_t kPrefixedDigitsSize = 3 + kMaxFilteredDigits + 1;

char CheckDigitChar(const char* digits) { return static_cast<char>('0' + GS1CheckDigit(digits)); }

// The symbols from 11 (UPC-A) or 12 (EAN-13) characters known to be digits:
// the callers have filtered them, or tested them.
void WriteUPCA(const char* digits, std::span<char> result) {
    const char check = CheckDigitChar(digits);
    SymbolChars symbol;
    std::size_t length = 0;
    symbol[length++] = kReadableDigits[DigitValue(digits[0])];
    symbol[length++] = kLeadIn;
    symbol[length++] = kLeftGuard;
    symbol[length++] = kUPCANumberSystemChars[DigitValue(digits[0])];
    for (std::size_t i = 1; i < 6; ++i) symbol[length++] = LeftChar(digits[i], 'A');
    symbol[length++] = kCentreGuard;
    for (std::size_t i = 6; i < 11; ++i) symbol[length++] = RightChar(digits[i]);
    symbol[length++] = kUPCACheckChars[DigitValue(check)];
    symbol[length++] = kRightGuard;
    symbol[length++] = kReadableDigits[DigitValue(check)];
    ResultWriter out(result);
    out.Put(SymbolRun(symbol, length));
    out.Finish();
}

void WriteEAN13(const char* digits, std::span<char> result) {
    const char* sets = kEAN13Parity[DigitValue(digits[0])];
    SymbolChars symbol;
    std::size_t length = 0;
    symbol[length++] = kEAN13LeadingDigits[DigitValue(digits[0])];
    symbol[length++] = kLeadIn;
    symbol[length++] = kLeftGuard;
    for (std::size_t i = 1; i < 7; ++i) symbol[length++] = LeftChar(digits[i], sets[i - 1]);
    symbol[length++] = kCentreGuard;
    for (std::size_t i = 7; i < 12; ++i) symbol[length++] = RightChar(digits[i]);
    symbol[length++] = RightChar(CheckDigitChar(digits));
    symbol[length++] = kRightGuard;
    ResultWriter out(result);
    out.Put(SymbolRun(symbol, length));
    out.Finish();
}
}  // namespace

// The 0x7D rule looks at the text as the caller wrote it: a 3 behind a blank
// keeps its readable digit.
void MakeUPCA(const char* text, const char* addOn, std::span<char> result) {
    result[0] = '\0';
    if (TextLength(text, kMaxUPCAText + 1) > kMaxUPCAText) return;
    char digits[kMaxUPCAText + 1];  // a 32-character text has at most 32 digits
    const std::int32_t count = FilterDigits(text, digits);
    if (count != 11 && count != 12) return;
    digits[11] = '\0';  // a supplied check digit is replaced, never compared
    WriteUPCA(digits, result);
    if (text[0] == '3' && result[0] != '\0') result[0] = static_cast<char>(kUPCALeadThree);
    AppendAddOn(result, addOn);
}

void EncodeUPCA(const char* digits, std::span<char> result) {
    if (!HoldsDigits(digits, 11)) {
        ResultWriter(result).Finish();
        return;
    }
    WriteUPCA(digits, result);
}

void MakeEAN13(const char* text, std::span<char> result) {
    char digits[13];  // the first 12 characters and the NUL
    if (TextLength(text, 12) < 12) {
        result[0] = '\0';
        return;
    }
    std::copy_n(text, 12, digits);
    digits[12] = '\0';
    EncodeEAN13(digits, result);  // a non-digit among the 12 gives the empty string
}

void EncodeEAN13(const char* digits, std::span<char> result) {
    if (!HoldsDigits(digits, 12)) {
        ResultWriter(result).Finish();
        return;
    }
    WriteEAN13(digits, result);
}

void MakeBookland(const char* text, const char* addOn, std::span<char> result) {
    char digits[kPrefixedDigitsSize] = "978";
    const std::int32_t count = FilterDigits(text, digits + 3);
    if (count != 9 && count != 10) {
        result[0] = '\0';
        return;
    }
    digits[12] = '\0';  // the ISBN check digit belongs to the ISBN, not to the EAN-13 number
    WriteEAN13(digits, result);
    AppendAddOn(result, addOn);
}

// The EAN-13 number of an ISSN: 977, the seven ISSN digits without their check
// digit, and two digits that are 00 unless the caller gives them.
void MakeISSN(const char* text, const char* addOn, std::span<char> result) {
    char digits[kPrefixedDigitsSize] = "977";
    char* issn = digits + 3;
    switch (FilterDigits(text, issn)) {
        case 7:
        case 8:  // the eighth digit is the ISSN check digit
            issn[7] = '0';
            issn[8] = '0';
            break;
        case 9: break;
        case 10:  // the eighth is the ISSN check digit, the ninth and tenth follow it
            issn[7] = issn[8];
            issn[8] = issn[9];
            break;
        default: result[0] = '\0'; return;
    }
    digits[12] = '\0';
    WriteEAN13(digits, result);
    const std::span<char> end = EndOfString(result);
    if (addOn != nullptr && HoldsDigits(addOn, 2) && result[0] != '\0' && !end.empty()) {
        EncodeAddOn2(addOn, end);
    } else {
        result[0] = '\0';  // an ISSN symbol never goes without its add-on
    }
}
