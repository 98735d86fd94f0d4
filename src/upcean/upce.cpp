// UPC-E zero suppression (number system 0 only): four forms, told apart by the
// last UPC-E digit x6, each dropping a run of zeros from the manufacturer code
// and the item code. The check digit is that of the full UPC-A number.
#include "upcean/upce.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "common/result_writer.h"
#include "upcean/upcean_font.h"

namespace {
// clang-format off
// GS1 General Specifications, number sets of the six UPC-E digits of number
// system 0 by the check digit.
constexpr char kUPCEParity[10][7] = {
    "BBBAAA", "BBABAA", "BBAABA", "BBAAAB", "BABBAA",   // 0 .. 4
    "BAABBA", "BAAABB", "BABABA", "BABAAB", "BAABAB",   // 5 .. 9
};

// The four forms. x1 and x2 are always a2 and a3, every digit of a1 .. a11
// that no x stands for is 0; a form whose x6 is not a digit of the number is
// named by it.
struct SuppressionForm {
    std::array<std::uint8_t, 4> places;  // where x3, x4, x5, x6 stand in a1 .. a11; 0: not a digit of it
    char name;                           // x6 when places[3] is 0
};
constexpr std::array<SuppressionForm, 4> kForms = {{
    {{9, 10, 11, 4}, '\0'},  // form 1, x6 = 0, 1 or 2: manufacturer x1 x2 x6 0 0, item 0 0 x3 x4 x5
    {{4, 10, 11, 0}, '3'},   // form 2, x6 = 3:         manufacturer x1 x2 x3 0 0, item 0 0 0 x4 x5
    {{4,  5, 11, 0}, '4'},   // form 3, x6 = 4:         manufacturer x1 x2 x3 x4 0, item 0 0 0 0 x5
    {{4,  5,  6, 11}, '\0'}, // form 4, x6 = 5 to 9:    manufacturer x1 .. x5, item 0 0 0 0 x6
}};
// clang-format on

// The symbol of eight characters known to be digits: the callers have
// filtered them, or tested them.
void WriteUPCE(const char* upcE, std::span<char> result) {
    const char* sets = kUPCEParity[DigitValue(upcE[7])];
    SymbolChars symbol;
    std::size_t length = 0;
    symbol[length++] = kReadableDigits[DigitValue(upcE[0])];
    symbol[length++] = kLeadIn;
    symbol[length++] = kLeftGuard;
    for (std::size_t i = 0; i < 6; ++i) symbol[length++] = LeftChar(upcE[1 + i], sets[i]);
    symbol[length++] = kUPCEGuard;
    symbol[length++] = kReadableDigits[DigitValue(upcE[7])];
    ResultWriter out(result);
    out.Put(SymbolRun(symbol, length));
    out.Finish();
}

bool IsZeroToTwo(char c) { return c >= '0' && c <= '2'; }

// The form a UPC-E number is written in, from its last digit.
std::size_t FormOfX6(char x6) {
    if (IsZeroToTwo(x6)) return 0;
    if (x6 == '3') return 1;
    if (x6 == '4') return 2;
    return 3;
}

// The form of a UPC-A number (index into kForms), or -1 when it has none.
int FormOfUPCA(const char* upcA) {
    const auto a = [upcA](std::size_t n) { return upcA[n - 1]; };  // a(1) .. a(12)
    if (a(1) != '0' || a(7) != '0' || a(8) != '0') return -1;
    if (a(6) != '0') return a(9) == '0' && a(10) == '0' && a(11) >= '5' ? 3 : -1;
    if (a(5) != '0') return a(9) == '0' && a(10) == '0' ? 2 : -1;
    if (IsZeroToTwo(a(4))) return 0;
    return a(9) == '0' ? 1 : -1;
}

// 7 or 8 digits: the number system 0, x1 .. x6 and a check digit that is replaced.
void MakeFromUPCE(char* digits, std::int32_t count, std::span<char> result) {
    if (digits[0] != '0' || (count != 7 && count != 8)) return;
    char six[7];  // x1 .. x6 and the NUL
    std::copy_n(digits + 1, 6, six);
    six[6] = '\0';
    std::array<char, kUPCADataSize> upcA{};
    ExpandUPCE(six, upcA);
    digits[7] = static_cast<char>('0' + GS1CheckDigit(upcA.data()));
    digits[8] = '\0';
    WriteUPCE(digits, result);
}

// 11 or 12 digits: a UPC-A number, whose check digit is replaced before it is suppressed.
void MakeFromUPCA(char* digits, std::span<char> result) {
    digits[11] = '\0';  // a twelfth digit is dropped, the check digit computed afresh
    digits[11] = static_cast<char>('0' + GS1CheckDigit(digits));
    digits[12] = '\0';
    std::array<char, kUPCENumberSize> upcE{};
    CompressUPCE(digits, upcE);
    if (upcE[0] != '\0') WriteUPCE(upcE.data(), result);  // else the number has no UPC-E form
}
}  // namespace

void MakeUPCE(const char* text, std::span<char> result) {
    result[0] = '\0';
    char digits[kMaxFilteredDigits + 1];
    const std::int32_t count = FilterDigits(text, digits);
    if (count == 11 || count == 12) {
        MakeFromUPCA(digits, result);
    } else {
        MakeFromUPCE(digits, count, result);  // six digits alone lack the leading 0
    }
}

// The check digit a12 carries over: the UPC-E number expands back to a1 .. a11.
void CompressUPCE(const char* upcA, std::span<char, kUPCENumberSize> upcE) {
    upcE[0] = '\0';
    if (TextLength(upcA, 13) != 12) return;
    const int form = FormOfUPCA(upcA);
    if (form < 0) return;
    const SuppressionForm& f = kForms[static_cast<std::size_t>(form)];
    upcE[0] = '0';
    upcE[1] = upcA[1];
    upcE[2] = upcA[2];
    for (std::size_t i = 0; i < 4; ++i) upcE[3 + i] = f.places[i] != 0 ? upcA[f.places[i] - 1u] : f.name;
    upcE[7] = upcA[11];
    upcE[8] = '\0';
}

void ExpandUPCE(const char* six, std::span<char, kUPCADataSize> upcA) {
    upcA[0] = '\0';
    if (TextLength(six, 7) != 6) return;
    std::fill_n(upcA.begin(), 11, '0');
    upcA[11] = '\0';
    upcA[1] = six[0];
    upcA[2] = six[1];
    const SuppressionForm& f = kForms[FormOfX6(six[5])];
    for (std::size_t i = 0; i < 4; ++i) {
        if (f.places[i] != 0) upcA[f.places[i] - 1u] = six[2 + i];
    }
}

void EncodeUPCE(const char* upcE, std::span<char> result) {
    if (!HoldsDigits(upcE, 8)) {
        ResultWriter(result).Finish();
        return;
    }
    WriteUPCE(upcE, result);
}
