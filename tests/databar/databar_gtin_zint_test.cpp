// DataBar's GTIN forms against Zint, row for row. Zint keeps each module row
// once (a separator is a row of its own, a symbol row one row whatever its
// height), so runs of equal rows of our matrix are collapsed first, and the
// run lengths are held against the heights Zint gives. Native only: the
// Windows build has no Zint.
#include <gtest/gtest.h>
#include <zint.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "databar/databar.h"
#include "lcg.h"

using testing_support::Lcg;
using testing_support::RandomDigits;

namespace {

struct Rows {
    std::vector<std::string> modules;  // "0" light, "1" dark
    std::vector<int> heights;          // 0 where Zint leaves the height to the symbol's
};

std::optional<Rows> ZintRows(int symbology, const std::string& data) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = symbology;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    std::optional<Rows> rows;
    if (ZBarcode_Encode(symbol, bytes, static_cast<int>(data.size())) < ZINT_ERROR) {
        rows.emplace();
        for (int r = 0; r < symbol->rows; ++r) {
            std::string row;
            for (int x = 0; x < symbol->width; ++x) {
                row += ((symbol->encoded_data[r][x >> 3] >> (x & 7)) & 1) != 0 ? '1' : '0';
            }
            rows->modules.push_back(row);
            rows->heights.push_back(static_cast<int>(symbol->row_height[r]));
        }
    }
    ZBarcode_Delete(symbol);
    return rows;
}

std::optional<Rows> OurRows(const std::string& data, DataBarForm form) {
    std::array<std::uint8_t, 13> digits{};
    if (!DataBarGtinDigits(data.c_str(), digits)) return std::nullopt;
    static ModuleMatrix symbol;  // too large for the stack of every test
    if (!EncodeDataBarGtin(digits, form, symbol)) {
        EXPECT_EQ(symbol.width, 0u);
        return std::nullopt;
    }
    Rows rows;
    for (std::size_t y = 0; y < symbol.height; ++y) {
        std::string row;
        for (std::size_t x = 0; x < symbol.width; ++x) row += symbol.Dark(x, y) ? '1' : '0';
        if (!rows.modules.empty() && rows.modules.back() == row) {
            ++rows.heights.back();
        } else {
            rows.modules.push_back(row);
            rows.heights.push_back(1);
        }
    }
    return rows;
}

struct Form {
    const char* name;
    DataBarForm form;
    int symbology;
    std::size_t height;  // our matrix's
};

const Form kForms[] = {
    {"Omnidirectional", DataBarForm::Omni, BARCODE_DBAR_OMN, 1},
    {"Truncated", DataBarForm::Truncated, BARCODE_DBAR_OMN, 1},
    {"Stacked", DataBarForm::Stacked, BARCODE_DBAR_STK, 13},
    {"Stacked Omnidirectional", DataBarForm::StackedOmni, BARCODE_DBAR_OMNSTK, 69},
    {"Limited", DataBarForm::Limited, BARCODE_DBAR_LTD, 1},
};

// 13 digits: now and then all zeros, all nines or Limited's highest value,
// else an indicator digit 0..9 in turn before random digits (Limited's
// indicator only 0 or 1).
std::string GeneratedGtin(Lcg& rng, int n, bool limited) {
    switch (n) {
        case 0: return "0000000000000";
        case 1: return limited ? "1999999999999" : "9999999999999";
        case 2: return limited ? "1000000000000" : "0999999999999";
        default: break;
    }
    const int indicator = limited ? n % 2 : n % 10;
    return std::to_string(indicator) + RandomDigits(rng, 12);
}

// Our rows, once they are Zint's rows of the same data.
std::optional<Rows> ExpectSameRows(const Form& form, const std::string& data) {
    const auto ours = OurRows(data, form.form);
    const auto peer = ZintRows(form.symbology, data);
    EXPECT_TRUE(ours.has_value()) << data;
    EXPECT_TRUE(peer.has_value()) << data;
    if (!ours || !peer) return std::nullopt;
    EXPECT_EQ(ours->modules, peer->modules) << data;
    if (ours->modules != peer->modules) return std::nullopt;
    for (std::size_t r = 0; r < peer->heights.size(); ++r) {
        if (peer->heights[r] != 0) {
            EXPECT_EQ(ours->heights[r], peer->heights[r]) << data << " row " << r;
        }
    }
    int total = 0;
    for (const int h : ours->heights) total += h;
    EXPECT_EQ(static_cast<std::size_t>(total), form.height) << data;
    return ours;
}

// Limited's every check pattern is met (3000 GTINs miss one of the 89 check
// values with a chance below 10^-12), so each row of its table is held
// against Zint's.
TEST(DataBarGtinAgainstZint, GeneratedGtinsHaveTheSameRows) {
    Lcg rng{24724};
    for (const Form& form : kForms) {
        SCOPED_TRACE(form.name);
        const bool limited = form.form == DataBarForm::Limited;
        std::set<std::string> checkPatterns;
        for (int n = 0; n < 3000; ++n) {
            const auto rows = ExpectSameRows(form, GeneratedGtin(rng, n, limited));
            if (!rows) return;
            if (limited) checkPatterns.insert(rows->modules[0].substr(2 + 26, 18));
        }
        if (limited) {
            EXPECT_EQ(checkPatterns.size(), 89u);
        }
    }
}

std::string Gtin13(std::uint64_t value) {
    std::string digits = std::to_string(value);
    return std::string(13 - digits.size(), '0') + digits;
}

// Every value of an outside and of an inside character: the right pair
// takes them all (outside value v, inside v mod 1597), the left pair varies.
TEST(DataBarGtinAgainstZint, EveryCharacterValueHasZintsWidths) {
    const Form& omni = kForms[0];
    for (std::uint64_t v = 0; v < 2841; ++v) {
        const std::uint64_t right = v * 1597 + v % 1597;
        const std::uint64_t left = v * 7919 % 2204057;
        if (!ExpectSameRows(omni, Gtin13(left * 4537077 + right))) return;
    }
}

// Every odd and every even combination of each of Limited's seven groups,
// in its right character; the left character varies.
TEST(DataBarGtinAgainstZint, EveryLimitedCombinationHasZintsWidths) {
    struct Group {
        std::uint32_t first, odd, even;  // first value, odd and even combinations
    };
    constexpr Group kGroups[] = {{0, 6538, 28},          {183064, 875, 728},   {820064, 28, 6454},
                                 {1000776, 2415, 203},   {1491021, 203, 2408}, {1979845, 17094, 1},
                                 {1996939, 1, 16632}};
    const Form& limited = kForms[4];
    for (const Group& g : kGroups) {
        for (std::uint32_t i = 0; i < std::max(g.odd, g.even); ++i) {
            const std::uint64_t right = g.first + (i % g.odd) * g.even + i % g.even;
            const std::uint64_t left = i;  // far below Limited's highest left value, 993,262
            if (!ExpectSameRows(limited, Gtin13(left * 2013571 + right))) return;
        }
    }
}

// A Limited GTIN whose indicator digit is above 1 is refused by both.
TEST(DataBarGtinAgainstZint, LimitedRefusesWhatZintRefuses) {
    Lcg rng{2};
    for (int indicator = 2; indicator <= 9; ++indicator) {
        const std::string data = std::to_string(indicator) + RandomDigits(rng, 12);
        EXPECT_FALSE(OurRows(data, DataBarForm::Limited).has_value()) << data;
        EXPECT_FALSE(ZintRows(BARCODE_DBAR_LTD, data).has_value()) << data;
    }
}

}  // namespace
