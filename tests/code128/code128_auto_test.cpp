// Automatic code-set selection: the worked cases of the selection rules, the
// decisions the rules leave open, and a reader that decodes generated symbols
// back to their data, which catches a wrong switch or shift in any input.
#include "code128/code128_auto.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "code128/code128_tokenizer.h"
#include "u25brivel/exports.h"
#include "host_call.h"
#include "lcg.h"

using testing_support::CallEntry;
using testing_support::Lcg;
using testing_support::Hex;

namespace {

struct Row {
    const char* what;
    std::string input;  // with the escapes of the tokenizer
    const char* expectedHex;
};
// Worked by hand from the selection rules, the values and the check rule.
const Row kRules[] = {
    {"upper case starts in code set B", "TEST", "B6 54 45 53 54 6C C4"},
    {"three digits stay in code set B", "Test123", "B6 54 65 73 74 31 32 33 68 C4"},
    {"six digits: Start C", "098102", "B7 29 71 22 6C C4"},
    {"one digit: Start B", "1", "B6 31 32 C4"},
    {"three digits: Start B", "123", "B6 31 32 33 28 C4"},
    {"four digits: Start C", "1234", "B7 2C 42 72 C4"},
    {"odd digits at the start: pairs, CodeB, the last digit", "12345", "B7 2C 42 CB 35 56 C4"},
    {"CodeC before an even digit run", "A1234", "B6 41 CA 2C 42 C6 C4"},
    {"odd digit run: its first digit in code set B", "A12345", "B6 41 31 CA 37 4D 60 C4"},
    {"split run in the middle, back to B after it", "ABC1234567DEF", "B6 41 42 43 31 CA 37 4D 63 CB 44 45 46 67 C4"},
    {"the left-over digit joins the letters", "12345AB", "B7 2C 42 CB 35 41 42 2B C4"},
    {"lower case in code set B", "abc", "B6 61 62 63 7A C4"},
    {"leading control characters: Start A, CodeB for the letters", "\\r\\nabc", "B5 6D 6A CB 61 62 63 6B C4"},
    {"a single control character at the end: CodeA", "abc\\r", "B6 61 62 63 CC 6D 57 C4"},
    {"a single lower-case letter between control characters: Shift", "\\x01a\\x02", "B5 61 C9 61 62 CD C4"},
    {"a single lower-case letter at the end: CodeB", "\\x01a", "B5 61 CB 61 50 C4"},
    {"a single control character with text after it: Shift", "a\\x01b", "B6 61 C9 61 62 CE C4"},
    {"FNC1 and 18 digits: the UCC/EAN-128 symbol", "\\c1012345678912345670",
     "B7 CD 21 37 4D 63 79 2C 42 58 66 23 C4"},
    {"FNC1 before two digits stays in code set B", "\\c112", "B6 CD 31 32 78 C4"},
    {"FNC1 before three digits: Start C, a pair, CodeB, the last digit", "\\c1123", "B7 CD 2C CB 33 7C C4"},
    {"FNC2 before four digits falls into code set C and writes nothing", "\\c21234", "B6 CA 2C 42 34 C4"},
    {"both function characters of one run are written", "\\c1\\c2AB", "B6 CD C8 41 42 31 C4"},
    {"FNC1 in code set B; the shift is for the control character", "ab\\c1\\rcd", "B6 61 62 CD C9 6D 63 64 CA C4"},
    {"FNC4 in code set B is 100", "\\c4abc", "B6 CB 61 62 63 6F C4"},
    {"FNC4 in code set A is 101", "\\r\\c4\\r", "B5 6D CC 6D C9 C4"},
    {"function characters at the end of code set C: CodeB first", "1234\\c1", "B7 2C 42 CB CD 65 C4"},
    {"the token list ends at 0xE9", "ABC\xE9" "DEF", "B6 41 42 43 21 C4"},
    {"NUL is a control character: Start A, value 64", "\\x00", "B5 60 60 C4"},
};

// The decisions the rules leave open, worked by hand the same way.
const Row kDecisions[] = {
    {"empty argument: Start B, check, stop", "", "B6 21 C4"},
    {"a first character that ends the list", "\xE9" "ABC", "B6 21 C4"},
    {"a first escape that cannot be read", "\\qABC", "B6 21 C4"},
    {"grave accent in code set B as itself", "`", "B6 60 61 C4"},
    {"grave accent while code set A is in force: Shift", "\\r`", "B5 6D C9 60 55 C4"},
    {"tilde while code set A is in force: Shift", "\\r~", "B5 6D C9 C5 48 C4"},
    {"DEL while code set A is in force: Shift, not value 95 of A (US)", "\\r\\x7F", "B5 6D C9 C6 4B C4"},
    {"DEL at the end of code set B: no switch to A", "a\\x7F", "B6 61 C6 52 C4"},
    {"DEL between letters in code set B: no Shift", "a\\x7Fb", "B6 61 C6 62 4A C4"},
};

TEST(EncodeCode128Auto, FollowsTheSelectionRules) {
    for (const Row& r : kRules) {
        SCOPED_TRACE(r.what);
        const auto out = CallEntry(fncC128Auto, {r.input});
        EXPECT_EQ(out.status, 0);
        EXPECT_EQ(Hex(out.result), r.expectedHex);
    }
}

TEST(EncodeCode128Auto, DecidesWhatTheRulesLeaveOpen) {
    for (const Row& r : kDecisions) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(Hex(CallEntry(fncC128Auto, {r.input}).result), r.expectedHex);
    }
}

TEST(EncodeCode128Auto, RefusesASymbolTooLongForTheHostsBuffer) {
    // Each tilde in code set A takes a Shift and its value: 1 + 2 * 253 + 3 = 510 characters fit...
    const auto fits = CallEntry(fncC128Auto, {"\r" + std::string(253, '~')});
    EXPECT_EQ(fits.result.size(), 510u);
    EXPECT_TRUE(fits.guardsIntact);
    // ...and 512 do not: the empty string, not a truncated symbol.
    const auto tooLong = CallEntry(fncC128Auto, {"\r" + std::string(254, '~')});
    EXPECT_EQ(tooLong.result, "");
    EXPECT_TRUE(tooLong.terminated && tooLong.guardsIntact);
}

TEST(FncC128Auto, NeedsAnArgumentAndIgnoresASecond) {
    const auto none = CallEntry(fncC128Auto, {});
    EXPECT_EQ(none.status, 6);
    EXPECT_TRUE(none.bufferUntouched && none.slotUnchanged);
    EXPECT_EQ(Hex(CallEntry(fncC128Auto, {"abc", "1234"}).result), "B6 61 62 63 7A C4");
    // 300 digits reach the function as 255: Start C, 127 pairs, CodeB and the
    // last digit, check, stop.
    EXPECT_EQ(CallEntry(fncC128Auto, {std::string(300, '1')}).result.size(), 132u);
}

// ---- A reader of Code 128 font strings ----------------------------------

// What a scanner recovers: a character or a function character 1 to 4.
struct Item {
    bool fnc;
    std::uint8_t value;
    bool operator==(const Item&) const = default;
};

struct Decoded {
    std::vector<Item> items;
    // One more than items: whether code set C was in force at any moment
    // between item i - 1 and item i, where function characters 2 to 4 may
    // have been left out.
    std::vector<bool> gapInC;
};

// The font placement, read backwards.
std::optional<std::uint8_t> ValueOfFontChar(std::uint8_t c) {
    if (c == 0xCE) return 0;
    if (c >= 0x21 && c <= 0x7D) return static_cast<std::uint8_t>(c - 0x20);
    if (c >= 0xC5 && c <= 0xCD) return static_cast<std::uint8_t>(c - 0x67);
    if (c >= 0xB5 && c <= 0xB7) return static_cast<std::uint8_t>(c - 0x4E);
    if (c == 0xC4) return 106;
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> ReadValues(std::string_view font) {
    std::vector<std::uint8_t> values;
    for (const char ch : font) {
        const auto v = ValueOfFontChar(static_cast<std::uint8_t>(ch));
        if (!v) return std::nullopt;
        values.push_back(*v);
    }
    if (values.size() < 3 || values.front() < 103 || values.front() > 105 || values.back() != 106) return std::nullopt;
    std::uint32_t sum = values[0];
    for (std::size_t p = 1; p + 2 < values.size(); ++p) sum += static_cast<std::uint32_t>(p) * values[p];
    if (sum % 103 != values[values.size() - 2]) return std::nullopt;
    return values;
}

// Interprets data values by the standard's tables for code sets A, B and C:
// switches, Shift, FNC1 to FNC4 and digit pairs. Read returns false on a
// value that has no meaning where it stands.
class Reader {
public:
    explicit Reader(std::uint8_t start) : set_(static_cast<char>('A' + (start - 103))) {
        data_.gapInC.push_back(set_ == 'C');
    }

    bool Read(std::uint8_t v) { return set_ == 'C' ? ReadInC(v) : ReadInAOrB(v); }

    std::optional<Decoded> Finish() const {
        if (shifted_) return std::nullopt;  // a Shift with nothing after it
        return data_;
    }

private:
    void Add(bool fnc, std::uint8_t v) {
        data_.items.push_back({fnc, v});
        data_.gapInC.push_back(set_ == 'C');
    }

    void SwitchTo(char set) {
        set_ = set;
        if (set == 'C') data_.gapInC.back() = true;
    }

    bool ReadInC(std::uint8_t v) {
        if (v < 100) {
            Add(false, static_cast<std::uint8_t>('0' + v / 10));
            Add(false, static_cast<std::uint8_t>('0' + v % 10));
        } else if (v == 102) {
            Add(true, 1);
        } else if (v == 100 || v == 101) {
            SwitchTo(v == 100 ? 'B' : 'A');
        } else {
            return false;
        }
        return true;
    }

    bool ReadInAOrB(std::uint8_t v) {
        const char read = shifted_ ? (set_ == 'A' ? 'B' : 'A') : set_;
        if (shifted_ && v >= 96) return false;  // a Shift applies to a data character
        shifted_ = false;
        if (v < 64) {
            Add(false, static_cast<std::uint8_t>(v + 32));
        } else if (v < 96) {
            Add(false, static_cast<std::uint8_t>(read == 'A' ? v - 64 : v + 32));
        } else if (v == 96 || v == 97 || v == 102) {
            Add(true, v == 96 ? 3 : v == 97 ? 2 : 1);
        } else if (v == 98) {
            shifted_ = true;
        } else if (v == 99) {
            SwitchTo('C');
        } else if ((v == 100 && set_ == 'B') || (v == 101 && set_ == 'A')) {
            Add(true, 4);
        } else {
            SwitchTo(v == 100 ? 'B' : 'A');
        }
        return true;
    }

    char set_;
    bool shifted_ = false;
    Decoded data_;
};

std::optional<Decoded> DecodeCode128(std::string_view font) {
    const auto values = ReadValues(font);
    if (!values) return std::nullopt;
    Reader reader(values->front());
    for (std::size_t i = 1; i + 2 < values->size(); ++i) {
        if (!reader.Read((*values)[i])) return std::nullopt;
    }
    return reader.Finish();
}

// The data equals the token list, less function characters 2 to 4 that fell
// where code set C was in force.
::testing::AssertionResult DecodesToTokens(const std::string& input, std::string_view font) {
    const auto decoded = DecodeCode128(font);
    if (!decoded) return ::testing::AssertionFailure() << "not a valid symbol: " << Hex(font);
    const TokenList tokens = Tokenize(input.c_str(), static_cast<std::uint8_t>(input.size()));
    std::size_t j = 0;
    for (std::uint32_t i = 0; i < tokens.count; ++i) {
        const Token& t = tokens.items[i];
        const Item want{t.charClass == TokenClass::FncEscape, t.value};
        if (j < decoded->items.size() && decoded->items[j] == want) {
            ++j;
        } else if (!(want.fnc && want.value >= 2 && decoded->gapInC[j])) {
            return ::testing::AssertionFailure() << "token " << i << " differs; symbol " << Hex(font);
        }
    }
    if (j != decoded->items.size()) return ::testing::AssertionFailure() << "extra data in " << Hex(font);
    return ::testing::AssertionSuccess();
}

TEST(DecodeCode128, ReadsTheWorkedCasesBack) {
    for (const Row& r : kRules) {
        SCOPED_TRACE(r.what);
        EXPECT_TRUE(DecodesToTokens(r.input, CallEntry(fncC128Auto, {r.input}).result));
    }
    for (const Row& r : kDecisions) {
        SCOPED_TRACE(r.what);
        EXPECT_TRUE(DecodesToTokens(r.input, CallEntry(fncC128Auto, {r.input}).result));
    }
}

// Texts of random pieces: digit runs of every length around the thresholds,
// letters, lower case, controls, punctuation, the six characters code set A
// lacks, spaces, function characters.
std::string GeneratedInput(Lcg& rng) {
    static constexpr std::string_view kControls[] = {"\\r", "\\n", "\\t", "\\x01", "\\x1F", "\\x00", "\\a", "\\u001B"};
    static constexpr std::string_view kPunct[] = {"!", "#", "-", ".",  "/",      ":",      "@",
                                                  "[", "]", "^", "_", "\\\\", "\\\"", "\\'"};
    static constexpr std::string_view kBOnly[] = {"`", "{", "|", "}", "~", "\\x7F"};
    static constexpr std::string_view kFnc[] = {"\\c1", "\\c2", "\\c3", "\\c4"};
    std::string s;
    const std::uint32_t pieces = 1 + rng.Next(10);
    for (std::uint32_t p = 0; p < pieces; ++p) {
        const std::uint32_t n = 1 + rng.Next(rng.Next(2) == 0 ? 2 : 8);
        for (std::uint32_t k = 0; k < n; ++k) {
            switch (rng.Next(8)) {
                case 0: s += static_cast<char>('0' + rng.Next(10)); break;
                case 1: s += static_cast<char>('A' + rng.Next(26)); break;
                case 2: s += static_cast<char>('a' + rng.Next(26)); break;
                case 3: s += kControls[rng.Next(std::size(kControls))]; break;
                case 4: s += kPunct[rng.Next(std::size(kPunct))]; break;
                case 5: s += kBOnly[rng.Next(std::size(kBOnly))]; break;
                case 6: s += ' '; break;
                default: s += kFnc[rng.Next(std::size(kFnc))]; break;
            }
        }
    }
    return s;
}

TEST(EncodeCode128Auto, GeneratedInputsDecodeBackToTheirTokens) {
    Lcg rng{20261222};
    for (int n = 0; n < 20000; ++n) {
        const std::string input = GeneratedInput(rng);
        char result[kResultCapacity];
        EncodeCode128Auto(result, static_cast<std::uint8_t>(input.size()), input.c_str());
        ASSERT_TRUE(DecodesToTokens(input, result)) << "input " << input;
    }
}

}  // namespace
