// Australia Post customer barcodes: the bars of every form and both customer
// information tables, the filler after shorter customer information, the
// refusals, the Reed-Solomon check bars recomputed from the bars alone, the
// options text, and the bounds of the text read and of the result written.
#include "postal/auspost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/host_interface.h"

namespace {

std::string Encode(const char* data, const char* optionsText) {
    AusPostOptions options;
    EXPECT_EQ(ParseAusPostOptions(optionsText, options), AusPostOptionError::None) << optionsText;
    std::array<char, kResultCapacity> buf{};
    EncodeAusPost(data, options, std::span<char>(buf));
    return buf.data();
}

struct Row {
    const char* what;
    const char* data;
    const char* options;
    const char* expected;  // "" for the empty string
};

// "Zint": the same bars from Zint 2.11 (zint -b 63, or 66, 67, 68 for Reply
// Paid, Routing and Redirection, -d DATA --dump, read bar by bar). "Package
// documentation": the examples in the documentation of the Debian package
// libpostscriptbarcode. Zint takes customer information of 5 or 10 characters
// (C table) or 8 or 15 digits (N table) only; the rows "worked out" were
// computed apart from this encoder, from the tables (each field's characters,
// then tracker filler bars to the field's end) and a long division by the
// generator, and their check bars are confirmed again by the syndromes of
// CheckBarsAreAReedSolomonCodeword.
const Row kSymbols[] = {
    {"Standard Customer barcode, FCC 11 (Zint)", "39987520", "", "ATFAFAAFTFTFDDDAADFDFFTTFDADATAFTFDAT"},
    {"FCC 59, 8 digits in the N table (package documentation, Zint)", "3221132401234567", "",
     "ATADTFAFFDFDFAFAAFFDAAFFFAFDAFAAADDFDATFTTFTATTTDTAT"},
    {"FCC 59, 5 C characters with a blank (Zint)", "56439111ABA 9", "",
     "ATADTFADDFAAAFTFFAFAFAFFFFFAFFFFFTTDDTTAFADAFFFTTAAT"},
    {"FCC 59, digits in the C table when asked, # a z blank (Zint)", "12345678#az 0", "c",
     "ATADTFFAFDAFAAADDFDADDFATFDTTTTFFTDDDTFTFTAAFTFATTAT"},
    {"FCC 59, 5 digits: C when asked (Zint)", "1234567812345", "C",
     "ATADTFFAFDAFAAADDFDADDTFFTFATFDTAFTAATAFDDDFADDAATAT"},
    {"FCC 62, 15 digits in the N table (Zint)", "12345678123456789012345", "N",
     "ATDFFDFAFDAFAAADDFDADDFAFDAFAAADDFDADDTFFFFAFDAFAAADTDDADDDDTFTFAAT"},
    {"FCC 62, 10 C characters, upper and lower case (Zint)", "79438541AaaB 155#z", "",
     "ATDFFDDATFAAAFDDADAAFAFFFFDTFDTFFAFFTTFFTAATAAFATTTTTDTTTATATDTTDAT"},
    {"Reply Paid, FCC 45 (Zint)", "12345678", "REPLY", "ATAAADFAFDAFAAADDFDADDTTATDADDDTFDAAT"},
    {"Routing, FCC 87 (Zint)", "12345678", "ROUTING", "ATDDDAFAFDAFAAADDFDADDTTAAATDFADADTAT"},
    {"Redirection, FCC 92 (Zint)", "12345678", "REDIRECT", "ATTFFDFAFDAFAAADDFDADDTDAFAFTTATDFTAT"},
    {"a table word without customer information: Standard Customer (Zint)", "39987520", "N",
     "ATFAFAAFTFTFDDDAADFDFFTTFDADATAFTFDAT"},
    {"Reply Paid with a table word (Zint)", "39987520", "reply n", "ATAAADAFTFTFDDDAADFDFFTATTAFTFTFTAFAT"},
    {"FCC 59, 3 digits in the N table and 10 filler bars (worked out)", "39987520123", "",
     "ATADTFAFTFTFDDDAADFDFFFAFDAFTTTTTTTTTTTATDFAAAAAFAAT"},
    {"FCC 59, one C character and 13 filler bars (worked out)", "39987520A", "",
     "ATADTFAFTFTFDDDAADFDFFFFFTTTTTTTTTTTTTFADFFADADAAFAT"},
    {"FCC 62, 9 digits in the N table and 13 filler bars (worked out)", "39987520123456789", "",
     "ATDFFDAFTFTFDDDAADFDFFFAFDAFAAADDFDADDTFTTTTTTTTTTTTTFFDAADADAFTAAT"},
    {"FCC 62, the same 9 digits in the C table, 4 filler bars (worked out)", "39987520123456789", "C",
     "ATDFFDAFTFTFDDDAADFDFFTFFTFATFDTAFTAATADTDFTDATDDTTTTTTFTDDTADTFAAT"},
    {"FCC 62, 8 C characters and 7 filler bars (package documentation, worked out)", "79438541AaaB 155", "",
     "ATDFFDDATFAAAFDDADAAFAFFFFDTFDTFFAFFTTFFTAATAATTTTTTTADFAAAATFTFTAT"},
};

TEST(EncodeAusPost, WritesTheBarsOfEachFormAndTable) {
    for (const Row& r : kSymbols) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(Encode(r.data, r.options), r.expected);
    }
}

const Row kRefusals[] = {
    {"the empty text", "", "", ""},
    {"a DPID of 7 digits", "1234567", "", ""},
    {"a letter in the DPID", "1234567A", "", ""},
    {"a colon, just past the digits, in the DPID", "1234567:", "", ""},
    {"a blank before the DPID", " 12345678", "", ""},
    {"a DPID of 7 digits for Reply Paid", "1234567", "REPLY", ""},
    {"a letter in the DPID for Routing", "1234A678", "ROUTING", ""},
    {"16 digits of customer information", "123456781234567890123456", "", ""},
    {"16 digits of customer information in the N table", "123456781234567890123456", "N", ""},
    {"11 C characters", "12345678ABCDEFGHIJK", "", ""},
    {"11 digits in the C table", "1234567812345678901", "C", ""},
    {"a letter with the N table", "1234567812A", "N", ""},
    {"a blank with the N table", "12345678 12", "N", ""},
    {"a slash, just before the digits, with the N table", "123456781/", "N", ""},
    {"a character outside the C table", "12345678AB-C", "", ""},
    {"a tab is not the blank", "12345678AB\tC", "", ""},
    {"a high byte", "12345678AB\xC9", "", ""},
    {"customer information for Reply Paid", "123456781", "REPLY", ""},
    {"a trailing blank for Routing", "12345678 ", "ROUTING", ""},
    {"customer information for Redirection", "12345678ABC", "REDIRECT", ""},
};

TEST(EncodeAusPost, RefusesWhatTheFormCannotHold) {
    for (const Row& r : kRefusals) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(Encode(r.data, r.options), "");
    }
}

TEST(EncodeAusPost, RefusesTheNullText) {
    std::array<char, kResultCapacity> buf{};
    buf[0] = 'x';
    EncodeAusPost(nullptr, AusPostOptions{}, std::span<char>(buf));
    EXPECT_STREQ(buf.data(), "");
}

// GF(64) with x^6 + x + 1, written here apart from the encoder: a product by
// repeated doubling.
std::uint8_t Times(std::uint8_t a, std::uint8_t b) {
    std::uint8_t product = 0;
    for (; b != 0; b >>= 1) {
        if ((b & 1) != 0) product ^= a;
        a = static_cast<std::uint8_t>(a << 1);
        if ((a & 0x40) != 0) a ^= 0x43;
    }
    return product;
}

// The symbol's bars between start and stop, read back as symbols of three
// bars in base 4 (full 0, ascender 1, descender 2, tracker 3).
std::vector<std::uint8_t> Symbols(const std::string& bars) {
    std::vector<std::uint8_t> symbols;
    for (std::size_t i = 2; i + 3 <= bars.size() - 2; i += 3) {
        unsigned v = 0;
        for (std::size_t k = 0; k < 3; ++k) v = v * 4 + static_cast<unsigned>(std::string("FADT").find(bars[i + k]));
        symbols.push_back(static_cast<std::uint8_t>(v));
    }
    return symbols;
}

// A codeword of the code whose generator has the roots a, a^2, a^3 and a^4:
// the symbols, highest power first, as a polynomial vanish at each root.
TEST(EncodeAusPost, CheckBarsAreAReedSolomonCodeword) {
    for (const Row& r : kSymbols) {
        SCOPED_TRACE(r.what);
        const std::string bars = Encode(r.data, r.options);
        ASSERT_EQ((bars.size() - 4) % 3, 0u);
        ASSERT_EQ(bars.substr(0, 2), "AT");
        ASSERT_EQ(bars.substr(bars.size() - 2), "AT");
        const std::vector<std::uint8_t> symbols = Symbols(bars);
        std::uint8_t root = 1;
        for (int i = 1; i <= 4; ++i) {
            root = Times(root, 2);
            std::uint8_t syndrome = 0;  // Horner's rule
            for (const std::uint8_t s : symbols) syndrome = static_cast<std::uint8_t>(Times(syndrome, root) ^ s);
            EXPECT_EQ(syndrome, 0) << "root a^" << i;
        }
    }
}

// The data is read up to its NUL and no further than its 255th byte.
TEST(EncodeAusPost, ReadsAtMost255Bytes) {
    std::vector<char> data(255, 'A');
    std::copy_n("12345678", 8, data.begin());
    std::array<char, kResultCapacity> buf{};
    EncodeAusPost(data.data(), AusPostOptions{}, std::span<char>(buf));  // the sanitizer sees any read past it
    EXPECT_STREQ(buf.data(), "");
}

// 67 bars and the NUL need 68 bytes: one fewer gives the empty string, and
// nothing past the span is written.
TEST(EncodeAusPost, NeverWritesPastTheResultBuffer) {
    const Row& longest = kSymbols[5];
    const std::size_t bars = kAusPostCustomer3BarCount;
    for (const std::size_t size : {std::size_t{1}, std::size_t{37}, bars, bars + 1}) {
        SCOPED_TRACE(size);
        std::vector<char> buffer(size + 8, '\xA5');
        AusPostOptions options;
        EncodeAusPost(longest.data, options, std::span<char>(buffer.data(), size));
        EXPECT_STREQ(buffer.data(), size > bars ? longest.expected : "");
        for (std::size_t i = size; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], '\xA5') << i;
    }
}

struct OptionsRow {
    const char* text;
    AusPostOptionError error;
    AusPostForm form;
    AusPostTable table;
};

constexpr auto kNone = AusPostOptionError::None;
constexpr auto kCustomer = AusPostForm::Customer;
constexpr auto kDefault = AusPostTable::Default;

const OptionsRow kOptionTexts[] = {
    {"", kNone, kCustomer, kDefault},
    {" , ,", kNone, kCustomer, kDefault},
    {"N", kNone, kCustomer, AusPostTable::N},
    {"c", kNone, kCustomer, AusPostTable::C},
    {"REPLY", kNone, AusPostForm::ReplyPaid, kDefault},
    {"Routing", kNone, AusPostForm::Routing, kDefault},
    {"redirect", kNone, AusPostForm::Redirection, kDefault},
    {" reply,\tC ", kNone, AusPostForm::ReplyPaid, AusPostTable::C},
    {"N,N n", kNone, kCustomer, AusPostTable::N},
    {"REPLY reply", kNone, AusPostForm::ReplyPaid, kDefault},
    {"N C", AusPostOptionError::TwoTables, kCustomer, kDefault},
    {"c,n", AusPostOptionError::TwoTables, kCustomer, kDefault},
    {"REPLY ROUTING", AusPostOptionError::TwoForms, kCustomer, kDefault},
    {"redirect,N,reply", AusPostOptionError::TwoForms, kCustomer, kDefault},
    {"X", AusPostOptionError::UnknownWord, kCustomer, kDefault},
    {"NC", AusPostOptionError::UnknownWord, kCustomer, kDefault},
    {"REDIRECTION", AusPostOptionError::UnknownWord, kCustomer, kDefault},
    // A word matched by its last eight letters alone would read as REDIRECT.
    {"UNREDIRECT", AusPostOptionError::UnknownWord, kCustomer, kDefault},
    {"REPLYREDIRECT", AusPostOptionError::UnknownWord, kCustomer, kDefault},
    {"REPLY;N", AusPostOptionError::UnknownWord, kCustomer, kDefault},
    {"N UTF8", AusPostOptionError::UnknownWord, kCustomer, kDefault},
};

// Each text is read into options that held something else: an error leaves
// the defaults, not the words read before it.
TEST(ParseAusPostOptions, ReadsEachWordAndReportsTheMistake) {
    for (const OptionsRow& r : kOptionTexts) {
        SCOPED_TRACE(r.text);
        AusPostOptions options{AusPostForm::Routing, AusPostTable::C};
        EXPECT_EQ(ParseAusPostOptions(r.text, options), r.error);
        EXPECT_EQ(options.form, r.form);
        EXPECT_EQ(options.table, r.table);
    }
}

TEST(ParseAusPostOptions, NullTextIsTheDefaults) {
    AusPostOptions options{AusPostForm::Redirection, AusPostTable::N};
    EXPECT_EQ(ParseAusPostOptions(nullptr, options), kNone);
    EXPECT_EQ(options.form, kCustomer);
    EXPECT_EQ(options.table, kDefault);
}

// 255 characters are read; one more is refused, not cut.
TEST(ParseAusPostOptions, RefusesTextsOver255Characters) {
    std::string text(254, ',');
    text += 'N';
    AusPostOptions options;
    EXPECT_EQ(ParseAusPostOptions(text.c_str(), options), kNone);
    EXPECT_EQ(options.table, AusPostTable::N);
    text = " " + text;
    EXPECT_EQ(ParseAusPostOptions(text.c_str(), options), AusPostOptionError::TextTooLong);
    // Refused for its length even where a word before the 256th character is unknown.
    text = "X" + text;
    EXPECT_EQ(ParseAusPostOptions(text.c_str(), options), AusPostOptionError::TextTooLong);
    EXPECT_EQ(options.table, kDefault);
}

}  // namespace
