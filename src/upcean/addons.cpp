// Add-ons carry no check character of their own: the number sets of their
// symbol characters encode a check value, chosen from the tables below.
#include "upcean/addons.h"

#include "common/result_writer.h"
#include "upcean/upcean_font.h"

namespace {
// clang-format off
// GS1 General Specifications, two-digit add-on: number sets by the add-on's value modulo 4.
constexpr char kAddOn2Parity[4][3] = {"AA", "AB", "BA", "BB"};

// GS1 General Specifications, five-digit add-on: number sets by the add-on's checksum modulo 10.
constexpr char kAddOn5Parity[10][6] = {
    "BBAAA", "BABAA", "BAABA", "BAAAB", "ABBAA",   // 0 .. 4
    "AABBA", "AAABB", "ABABA", "ABAAB", "AABAB",   // 5 .. 9
};
// clang-format on

// 3 x (d1 + d3 + d5) + 9 x (d2 + d4), modulo 10.
std::size_t AddOn5Checksum(const char* addOn) {
    std::size_t sum = 0;
    for (std::size_t i = 0; i < 5; ++i) sum += DigitValue(addOn[i]) * (i % 2 == 0 ? 3 : 9);
    return sum % 10;
}

// The guard, then each digit in the set its row gives, a delineator between two digits.
void WriteAddOn(const char* addOn, const char* sets, std::span<char> dest) {
    SymbolChars symbol;
    std::size_t length = 0;
    symbol[length++] = kAddOnGuard;
    for (std::size_t i = 0; sets[i] != '\0'; ++i) {
        if (i > 0) symbol[length++] = kAddOnDelineator;
        symbol[length++] = AddOnChar(addOn[i], sets[i]);
    }
    ResultWriter out(dest);
    out.Put(SymbolRun(symbol, length));
    out.Finish();
}

// The number sets of a two- or five-digit add-on, of characters known to be digits.
const char* AddOnSets(const char* addOn, std::size_t length) {
    if (length == 2) return kAddOn2Parity[(DigitValue(addOn[0]) * 10 + DigitValue(addOn[1])) % 4];
    return kAddOn5Parity[AddOn5Checksum(addOn)];
}
}  // namespace

void EncodeAddOn2(const char* addOn, std::span<char> dest) {
    if (!HoldsDigits(addOn, 2)) {
        ResultWriter(dest).Finish();
        return;
    }
    WriteAddOn(addOn, AddOnSets(addOn, 2), dest);
}

void EncodeAddOn5(const char* addOn, std::span<char> dest) {
    if (!HoldsDigits(addOn, 5)) {
        ResultWriter(dest).Finish();
        return;
    }
    WriteAddOn(addOn, AddOnSets(addOn, 5), dest);
}

// An add-on never stands alone: an empty result (a refused symbol) stays empty.
// The add-on's length is the cheapest test, and the one most calls fail (no add-on).
void AppendAddOn(std::span<char> result, const char* addOn) {
    if (addOn == nullptr) return;
    const std::size_t length = TextLength(addOn, 6);
    if ((length != 2 && length != 5) || !HoldsDigits(addOn, length)) return;
    const std::span<char> end = EndOfString(result);
    if (end.empty() || end.data() == result.data()) return;
    WriteAddOn(addOn, AddOnSets(addOn, length), end);
}

std::span<char> EndOfString(std::span<char> result) {
    const std::size_t length = TextLength(result.data(), result.size());
    return result.subspan(length);
}
