// The automatic code-set selection against a peer: for printable data (no
// control characters, no function characters) Zint's Code 128 encoder follows
// the same selection rules, so its bars must equal the bars of our values,
// which pins the exact choice of code sets and not only the decoded data.
// Native only: the Windows build has no Zint.
#include <gtest/gtest.h>
#include <zint.h>

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "code128/code128_auto.h"
#include "host/host_interface.h"
#include "lcg.h"

using testing_support::Lcg;

namespace {

// The bar and space widths of values 0 to 105, in modules, bar first: the
// symbol character table of the Code 128 standard. The stop character has a
// seventh element: a final bar of two modules.
// clang-format off
constexpr std::array<const char*, 106> kPatterns = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",  //   0
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",  //  10
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",  //  20
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",  //  30
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",  //  40
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",  //  50
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",  //  60
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",  //  70
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",  //  80
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",  //  90
    "114131", "311141", "411131", "211412", "211214", "211232",                                          // 100
};
// clang-format on
constexpr std::string_view kStopPattern = "2331112";

// Every symbol character is 11 modules with bars of an even total: a typo in
// the table shows here before it shows as a difference.
constexpr bool WellFormed(std::string_view p) {
    int modules = 0;
    int bars = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        modules += p[i] - '0';
        if (i % 2 == 0) bars += p[i] - '0';
    }
    return p.size() == 6 && modules == 11 && bars % 2 == 0;
}
static_assert([] {
    for (const char* p : kPatterns) {
        if (!WellFormed(p)) return false;
    }
    return true;
}());

std::optional<std::uint8_t> ValueOfFontChar(std::uint8_t c) {
    if (c == 0xCE) return 0;
    if (c >= 0x21 && c <= 0x7D) return static_cast<std::uint8_t>(c - 0x20);
    if (c >= 0xC5 && c <= 0xCD) return static_cast<std::uint8_t>(c - 0x67);
    if (c >= 0xB5 && c <= 0xB7) return static_cast<std::uint8_t>(c - 0x4E);
    if (c == 0xC4) return 106;
    return std::nullopt;
}

// "1101001000...": one character per module, 1 for a bar.
std::string AppendModules(std::string modules, std::string_view pattern) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        modules.append(static_cast<std::size_t>(pattern[i] - '0'), i % 2 == 0 ? '1' : '0');
    }
    return modules;
}

std::optional<std::string> OurModules(std::string_view font) {
    std::string modules;
    for (const char ch : font) {
        const auto v = ValueOfFontChar(static_cast<std::uint8_t>(ch));
        if (!v) return std::nullopt;
        modules = AppendModules(std::move(modules), *v == 106 ? kStopPattern : std::string_view(kPatterns[*v]));
    }
    return modules;
}

std::optional<std::string> ZintModules(std::string_view data) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_CODE128;
    symbol->input_mode = DATA_MODE;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    const int rc = ZBarcode_Encode(symbol, bytes, static_cast<int>(data.size()));
    std::optional<std::string> modules;
    if (rc == 0 && symbol->rows == 1) {
        modules.emplace();
        for (int x = 0; x < symbol->width; ++x) {
            const bool bar = (symbol->encoded_data[0][x >> 3] >> (x & 7)) & 1;
            modules->push_back(bar ? '1' : '0');
        }
    }
    ZBarcode_Delete(symbol);
    return modules;
}

std::string OurSymbol(std::string_view data) {
    std::string argument;  // a backslash is written as two
    for (const char c : data) argument += c == '\\' ? std::string("\\\\") : std::string(1, c);
    char result[kResultCapacity];
    EncodeCode128Auto(result, static_cast<std::uint8_t>(argument.size()), argument.c_str());
    return result;
}

::testing::AssertionResult SameBarsAsZint(std::string_view data) {
    const auto ours = OurModules(OurSymbol(data));
    const auto peer = ZintModules(data);
    if (!ours || !peer) return ::testing::AssertionFailure() << "no symbol for \"" << data << "\"";
    if (*ours != *peer) {
        return ::testing::AssertionFailure() << "\"" << data << "\"\n ours " << *ours << "\n zint " << *peer;
    }
    return ::testing::AssertionSuccess();
}

TEST(Code128AutoAgainstZint, WorkedCasesHaveTheSameBars) {
    for (const char* data : {"TEST", "Test123", "098102", "1", "123", "1234", "12345", "A1234", "A12345",
                             "ABC1234567DEF", "12345AB", "abc", "a{b}c~d`e|f", "AB\\CD", "0000", "12 34 5678"}) {
        EXPECT_TRUE(SameBarsAsZint(data));
    }
}

// Printable data of random pieces: digit runs around the code set C
// thresholds, letters, lower case, punctuation and spaces.
std::string GeneratedData(Lcg& rng) {
    static constexpr std::string_view kPunct = "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
    std::string s;
    const std::uint32_t pieces = 1 + rng.Next(8);
    for (std::uint32_t p = 0; p < pieces; ++p) {
        const std::uint32_t kind = rng.Next(5);
        const std::uint32_t n = 1 + rng.Next(kind == 0 ? 9 : 4);
        for (std::uint32_t k = 0; k < n; ++k) {
            switch (kind) {
                case 0: s += static_cast<char>('0' + rng.Next(10)); break;
                case 1: s += static_cast<char>('A' + rng.Next(26)); break;
                case 2: s += static_cast<char>('a' + rng.Next(26)); break;
                case 3: s += kPunct[rng.Next(static_cast<std::uint32_t>(kPunct.size()))]; break;
                default: s += ' '; break;
            }
        }
    }
    return s;
}

bool IsTwoDigits(std::string_view s) {
    return s.size() == 2 && s[0] >= '0' && s[0] <= '9' && s[1] >= '0' && s[1] <= '9';
}

TEST(Code128AutoAgainstZint, GeneratedPrintableDataHasTheSameBars) {
    Lcg rng{4711};
    for (int n = 0; n < 20000; ++n) {
        const std::string data = GeneratedData(rng);
        if (IsTwoDigits(data)) continue;  // Zint starts exactly two digits in code set C
        ASSERT_TRUE(SameBarsAsZint(data));
    }
}

}  // namespace
