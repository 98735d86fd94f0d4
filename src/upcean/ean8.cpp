// EAN-8 has no leading digit to hide in the parities: the left half is always
// in number set A, the right half in set C.
#include "upcean/ean8.h"

#include <algorithm>

#include "common/result_writer.h"
#include "upcean/upcean_font.h"

void MakeEAN8(const char* text, std::span<char> result) {
    result[0] = '\0';
    const std::size_t length = TextLength(text, 9);
    if (length < 7 || length > 8) return;
    char digits[9];  // seven data digits, the check digit, the NUL
    std::copy_n(text, 7, digits);
    digits[7] = '\0';
    // A non-digit among the seven is refused by EncodeEAN8, which tests them
    // all; the check digit computed over it is always a digit.
    digits[7] = static_cast<char>('0' + GS1CheckDigit(digits));
    digits[8] = '\0';
    EncodeEAN8(digits, result);
}

void EncodeEAN8(const char* digits, std::span<char> result) {
    ResultWriter out(result);
    if (!HoldsDigits(digits, 8)) {
        out.Finish();
        return;
    }
    SymbolChars symbol;
    std::size_t length = 0;
    symbol[length++] = kLeftGuard;
    for (std::size_t i = 0; i < 4; ++i) symbol[length++] = LeftChar(digits[i], 'A');
    symbol[length++] = kCentreGuard;
    for (std::size_t i = 4; i < 8; ++i) symbol[length++] = RightChar(digits[i]);
    symbol[length++] = kRightGuard;
    out.Put(SymbolRun(symbol, length));
    out.Finish();
}
