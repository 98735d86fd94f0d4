// The table of GS1 Application Identifiers: every AI of the GS1 General
// Specifications with the format of its data, in AI order. AIs are prefix
// free (the first two digits fix an AI's length), so the rows sort as text.
#include "gs1/gs1_ai_table.h"

#include <algorithm>
#include <iterator>

namespace {
consteval Gs1AiRow Row(std::string_view first, std::string_view last, std::uint8_t flags, std::string_view format) {
    Gs1AiRow row{};
    if (first.size() != last.size() || first.size() < 2 || first.size() > 4 ||
        first.substr(0, first.size() - 1) != last.substr(0, last.size() - 1) || first > last) {
        gs1_format_detail::MalformedGs1Format("a malformed run of AIs");
    }
    std::copy(first.begin(), first.end(), row.first);
    std::copy(last.begin(), last.end(), row.last);
    row.flags = flags;
    row.format = ParseGs1Format(format);
    return row;
}
consteval Gs1AiRow Row(std::string_view ai, std::string_view format) { return Row(ai, ai, 0, format); }

// clang-format off
constexpr Gs1AiRow kAiRows[] = {
    Row("00",   "N18,csum"),                      // SSCC
    Row("01",   "N14,csum"),                      // GTIN
    Row("02",   "N14,csum"),                      // GTIN of contained trade items
    Row("10",   "X..20"),                         // batch or lot number
    Row("11",   "N6,yymmd0"),                     // production date
    Row("17",   "N6,yymmd0"),                     // expiration date
    Row("21",   "X..20"),                         // serial number
    Row("3100", "3105", kGs1DecimalPoint, "N6"),  // net weight, kilograms
    Row("37",   "N..8"),                          // count of trade items
    Row("3920", "3929", kGs1DecimalPoint, "N..15"),  // amount payable, single monetary area
    Row("8006", "N14,csum N4,pieceoftotal"),      // ITIP
    Row("8013", "X..25,csumalpha"),               // GMN
};
// clang-format on

// Sorted, and no row's AIs are a prefix of another's: a lookup may stop at the first row not below the AI.
consteval bool RowsInOrder() {
    for (std::size_t i = 1; i < std::size(kAiRows); ++i) {
        const std::string_view before = kAiRows[i - 1].last;
        const std::string_view next = kAiRows[i].first;
        if (!(before < next) || next.starts_with(before) || before.starts_with(next)) return false;
    }
    return true;
}
static_assert(RowsInOrder());
}  // namespace

const Gs1AiRow* FindGs1Ai(std::string_view ai) {
    // The last row whose first AI is not above ai holds it, if any row does.
    const auto* end = std::end(kAiRows);
    const auto* row = std::upper_bound(std::begin(kAiRows), end, ai,
                                       [](std::string_view key, const Gs1AiRow& r) { return key < r.first; });
    if (row == std::begin(kAiRows)) return nullptr;
    --row;
    const std::string_view first = row->first;
    const std::string_view last = row->last;
    if (ai.size() != first.size() || ai.substr(0, ai.size() - 1) != first.substr(0, first.size() - 1)) return nullptr;
    return ai.back() >= first.back() && ai.back() <= last.back() ? row : nullptr;
}

std::size_t Gs1AiRowCount() { return std::size(kAiRows); }

const Gs1AiRow& Gs1AiRowAt(std::size_t index) { return kAiRows[index]; }
