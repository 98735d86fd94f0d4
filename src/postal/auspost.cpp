// Australia Post customer barcodes. Every bar has one of four values (0 full,
// 1 ascender, 2 descender, 3 tracker); a digit of the N table is two bars, a
// character of the C table three. Between the start and stop bars come the
// format control code, the DPID, the customer information field padded with
// filler bars, and four Reed-Solomon check symbols over GF(64), each symbol
// being three bars read as a number in base 4.
#include "postal/auspost.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "common/option_words.h"
#include "common/result_writer.h"
#include "common/text_length.h"

namespace {

// Australia Post, Customer Barcoding Technical Specifications: the N table
// (digits, two bars each) and the C table (three bars each), bar values as
// written there.
constexpr std::array<std::string_view, 10> kNTable = {"00", "01", "02", "10", "11", "12", "20", "21", "22", "30"};

struct CEntry {
    char character;
    std::string_view bars;
};
// clang-format off
constexpr std::array<CEntry, 64> kCTable = {{
    {'A', "000"}, {'B', "001"}, {'C', "002"}, {'D', "010"}, {'E', "011"}, {'F', "012"}, {'G', "020"},
    {'H', "021"}, {'I', "022"}, {'J', "100"}, {'K', "101"}, {'L', "102"}, {'M', "110"}, {'N', "111"},
    {'O', "112"}, {'P', "120"}, {'Q', "121"}, {'R', "122"}, {'S', "200"}, {'T', "201"}, {'U', "202"},
    {'V', "210"}, {'W', "211"}, {'X', "212"}, {'Y', "220"}, {'Z', "221"},
    {'0', "222"}, {'1', "300"}, {'2', "301"}, {'3', "302"}, {'4', "310"}, {'5', "311"}, {'6', "312"},
    {'7', "320"}, {'8', "321"}, {'9', "322"},
    {'a', "023"}, {'b', "030"}, {'c', "031"}, {'d', "032"}, {'e', "033"}, {'f', "103"}, {'g', "113"},
    {'h', "123"}, {'i', "130"}, {'j', "131"}, {'k', "132"}, {'l', "133"}, {'m', "203"}, {'n', "213"},
    {'o', "223"}, {'p', "230"}, {'q', "231"}, {'r', "232"}, {'s', "233"}, {'t', "303"}, {'u', "313"},
    {'v', "323"}, {'w', "330"}, {'x', "331"}, {'y', "332"}, {'z', "333"},
    {' ', "003"}, {'#', "013"},
}};
// clang-format on

// Bars "abc" in base 4: the value a Reed-Solomon symbol of those bars has.
constexpr std::uint8_t TripleValue(std::string_view bars) {
    return static_cast<std::uint8_t>((bars[0] - '0') * 16 + (bars[1] - '0') * 4 + (bars[2] - '0'));
}

constexpr std::uint8_t kNotInTable = 0xFF;

// The C table by character code: each character's three bars as one value.
constexpr std::array<std::uint8_t, 128> kCValues = [] {
    std::array<std::uint8_t, 128> values{};
    for (std::uint8_t& v : values) v = kNotInTable;
    for (const CEntry& e : kCTable) values[static_cast<std::size_t>(e.character)] = TripleValue(e.bars);
    return values;
}();

// The C table gives each of the 64 triples to exactly one character.
static_assert([] {
    std::array<int, 64> uses{};
    for (const CEntry& e : kCTable) {
        if (e.bars.size() != 3) return false;
        for (const char b : e.bars) {
            if (b < '0' || b > '3') return false;
        }
        ++uses[TripleValue(e.bars)];
    }
    for (const int u : uses) {
        if (u != 1) return false;
    }
    return true;
}());
static_assert(kCValues['A'] == 0 && kCValues['0'] == 42 && kCValues['z'] == 63 && kCValues[' '] == 3 &&
              kCValues['#'] == 7 && kCValues['!'] == kNotInTable);
static_assert(kNTable[0] == "00" && kNTable[9] == "30");

// A filler bar is a tracker.
constexpr unsigned kFillerValue = 3;

// A bar's value to its font character.
constexpr std::array<std::uint8_t, 4> kBarChar = {kBarFull, kBarAscender, kBarDescender, kBarTracker};

// The font characters of the three bars of each symbol value 0 to 63.
constexpr std::array<std::array<std::uint8_t, 3>, 64> kSymbolChars = [] {
    std::array<std::array<std::uint8_t, 3>, 64> chars{};
    for (unsigned v = 0; v < 64; ++v) chars[v] = {kBarChar[v >> 4], kBarChar[(v >> 2) & 3], kBarChar[v & 3]};
    return chars;
}();
static_assert(kSymbolChars[0][0] == kBarFull && kSymbolChars[7][1] == kBarAscender &&
              kSymbolChars[7][2] == kBarTracker && kSymbolChars[27][1] == kBarDescender);

// Each digit's two N table bars as one value.
constexpr std::array<std::uint8_t, 10> kNValues = [] {
    std::array<std::uint8_t, 10> values{};
    for (std::size_t d = 0; d < 10; ++d) {
        values[d] = static_cast<std::uint8_t>((kNTable[d][0] - '0') * 4 + (kNTable[d][1] - '0'));
    }
    return values;
}();
static_assert(kNValues[0] == 0 && kNValues[3] == 4 && kNValues[9] == 12);

// The field of 64 elements with primitive polynomial x^6 + x + 1; a^i for i up
// to 2 x 62, so that a product is exp[log a + log b] with no reduction.
struct GaloisField64 {
    std::array<std::uint8_t, 125> exp{};
    std::array<std::uint8_t, 64> log{};  // log[0] is never read
};
constexpr GaloisField64 kField = [] {
    GaloisField64 f;
    unsigned x = 1;
    for (unsigned i = 0; i < 63; ++i) {
        f.exp[i] = static_cast<std::uint8_t>(x);
        f.log[x] = static_cast<std::uint8_t>(i);
        x <<= 1;
        if ((x & 0x40) != 0) x ^= 0x43;
    }
    for (unsigned i = 63; i < f.exp.size(); ++i) f.exp[i] = f.exp[i - 63];
    return f;
}();
static_assert(kField.exp[6] == 0x03 && kField.exp[62] == 0x21 && kField.log[0x21] == 62);

constexpr std::uint8_t Multiply(unsigned a, unsigned b) {
    return a == 0 || b == 0 ? 0 : kField.exp[kField.log[a] + kField.log[b]];
}

constexpr std::size_t kCheckSymbols = 4;

// The generator (x - a)(x - a^2)(x - a^3)(x - a^4): its coefficients of x^3
// down to x^0 (the leading 1 of x^4 implied).
constexpr std::array<std::uint8_t, kCheckSymbols> kGenerator = [] {
    std::array<std::uint8_t, kCheckSymbols + 1> g{};  // g[i]: coefficient of x^i
    g[0] = 1;
    for (unsigned root = 1; root <= kCheckSymbols; ++root) {
        const std::uint8_t r = kField.exp[root];
        for (std::size_t i = kCheckSymbols; i > 0; --i) g[i] = static_cast<std::uint8_t>(g[i - 1] ^ Multiply(g[i], r));
        g[0] = Multiply(g[0], r);
    }
    return std::array<std::uint8_t, kCheckSymbols>{g[3], g[2], g[1], g[0]};
}();
static_assert(kGenerator[0] == 30 && kGenerator[1] == 29 && kGenerator[2] == 17 && kGenerator[3] == 48);

// A polynomial of degree below 4, one coefficient a byte, x^3's on top.
using Remainder = std::uint32_t;

constexpr Remainder Scaled(Remainder r, unsigned factor) {
    Remainder scaled = 0;
    for (int shift = 24; shift >= 0; shift -= 8) scaled = (scaled << 8) | Multiply((r >> shift) & 63, factor);
    return scaled;
}

// x^4 modulo the generator: the generator's lower terms (minus is plus here).
constexpr Remainder kX4 = Remainder{kGenerator[0]} << 24 | Remainder{kGenerator[1]} << 16 |
                          Remainder{kGenerator[2]} << 8 | Remainder{kGenerator[3]};

// r x modulo the generator: the coefficient of x^3 becomes that many x^4.
constexpr Remainder TimesX(Remainder r) { return (r << 8) ^ Scaled(kX4, r >> 24); }

constexpr std::size_t kMaxDataSymbols = 17;

// The check symbols are the remainder of the data times x^4 divided by the
// generator, which is linear in the data: a symbol s, k places before the
// last data symbol, adds s x^(4+k) modulo the generator. Indexed by k and s,
// so that the remainder is an XOR of look-ups rather than a chain of steps.
constexpr std::array<std::array<Remainder, 64>, kMaxDataSymbols> kPlaceRemainders = [] {
    std::array<std::array<Remainder, 64>, kMaxDataSymbols> table{};
    Remainder power = kX4;
    for (std::size_t k = 0; k < kMaxDataSymbols; ++k, power = TimesX(power)) {
        for (unsigned s = 0; s < 64; ++s) table[k][s] = Scaled(power, s);
    }
    return table;
}();
static_assert(kPlaceRemainders[0][1] == 0x1E1D1130 && kPlaceRemainders[0][0] == 0 &&
              kPlaceRemainders[1][1] == TimesX(kX4));

// The format control codes, and the bars of each form between its start bars
// and its check bars: code, DPID and customer information field.
constexpr std::uint8_t kStandardCode = 11;
constexpr std::uint8_t kCustomer2Code = 59;
constexpr std::uint8_t kCustomer3Code = 62;
constexpr std::uint8_t kReplyPaidCode = 45;
constexpr std::uint8_t kRoutingCode = 87;
constexpr std::uint8_t kRedirectionCode = 92;
constexpr std::uint8_t kNoCode = 0;  // no form holds the data
// By AusPostForm: the Customer form's code without customer information.
constexpr std::array<std::uint8_t, 4> kFormCode = {kStandardCode, kReplyPaidCode, kRoutingCode, kRedirectionCode};
static_assert(kFormCode[static_cast<std::size_t>(AusPostForm::Redirection)] == kRedirectionCode);
constexpr std::size_t kDpidDigits = 8;
constexpr std::size_t kHeaderBars = 2 * (2 + kDpidDigits);  // code and DPID in the N table
constexpr std::size_t kStandardField = 1;                  // a filler bar alone
constexpr std::size_t kCustomer2Field = 16;                // 8 N digits or 5 C characters and a filler bar
constexpr std::size_t kCustomer3Field = 31;                // 15 N digits or 10 C characters and a filler bar
// Code, DPID and field make whole symbols: 7, 12 or 17.
static_assert((kHeaderBars + kStandardField) % 3 == 0 && (kHeaderBars + kCustomer2Field) % 3 == 0 &&
              (kHeaderBars + kCustomer3Field) / 3 == kMaxDataSymbols && (kHeaderBars + kCustomer3Field) % 3 == 0);
// Start, data, check and stop: 37, 52 and 67 bars.
constexpr std::size_t kMaxBars = 2 + 3 * (kMaxDataSymbols + kCheckSymbols) + 2;
static_assert(kMaxBars == kAusPostCustomer3BarCount &&
              4 + kHeaderBars + kCustomer2Field + 3 * kCheckSymbols == kAusPostCustomer2BarCount &&
              4 + kHeaderBars + kStandardField + 3 * kCheckSymbols == kAusPostShortBarCount);

constexpr std::size_t kTextLimit = 255;

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view s) {
    for (const char c : s) {
        if (!IsDigit(c)) return false;
    }
    return true;
}

// The format control code and the length of the customer information field
// for the form and the customer information; no code for data the form cannot hold.
struct Layout {
    std::uint8_t code = kNoCode;
    std::size_t fieldBars = 0;
    AusPostTable table = AusPostTable::N;
};

Layout ChooseLayout(const AusPostOptions& options, std::string_view info) {
    if (options.form != AusPostForm::Customer) {
        if (!info.empty()) return {};
        return {kFormCode[static_cast<std::size_t>(options.form)], kStandardField, AusPostTable::N};
    }
    if (info.empty()) return {kStandardCode, kStandardField, AusPostTable::N};
    AusPostTable table = options.table;
    if (table == AusPostTable::Default) table = AllDigits(info) ? AusPostTable::N : AusPostTable::C;
    const std::size_t bars = info.size() * (table == AusPostTable::N ? 2 : 3);
    if (bars <= kCustomer2Field) return {kCustomer2Code, kCustomer2Field, table};
    if (bars <= kCustomer3Field) return {kCustomer3Code, kCustomer3Field, table};
    return {};
}

constexpr std::size_t kMaxDataBars = kHeaderBars + kCustomer3Field;

// A data bar's share of the check symbols, by its place q before the data's
// last bar and its value v: the bar is v x 4^(q mod 3) within its symbol, the
// symbol (q / 3) places before the last, and the remainder is linear in the
// data, so the check symbols are the XOR of their bars' shares.
constexpr std::array<std::array<Remainder, 4>, kMaxDataBars> kBarShares = [] {
    std::array<std::array<Remainder, 4>, kMaxDataBars> shares{};
    for (std::size_t q = 0; q < kMaxDataBars; ++q) {
        for (unsigned v = 0; v < 4; ++v) shares[q][v] = kPlaceRemainders[q / 3][v << (2 * (q % 3))];
    }
    return shares;
}();

// An N digit's share, by the place of its second bar.
constexpr std::array<std::array<Remainder, 10>, kMaxDataBars - 1> kDigitShares = [] {
    std::array<std::array<Remainder, 10>, kMaxDataBars - 1> shares{};
    for (std::size_t q = 0; q + 1 < kMaxDataBars; ++q) {
        for (std::size_t d = 0; d < 10; ++d) {
            shares[q][d] = kBarShares[q + 1][kNValues[d] >> 2] ^ kBarShares[q][kNValues[d] & 3];
        }
    }
    return shares;
}();

// The share of the filler bars that end the data, by their number.
constexpr std::array<Remainder, kCustomer3Field + 1> kFillerShares = [] {
    std::array<Remainder, kCustomer3Field + 1> shares{};
    for (std::size_t n = 1; n < shares.size(); ++n) shares[n] = shares[n - 1] ^ kBarShares[n - 1][kFillerValue];
    return shares;
}();
static_assert(kDigitShares[0][1] == kPlaceRemainders[0][1] && kDigitShares[1][9] == kPlaceRemainders[0][48] &&
              kFillerShares[3] == kPlaceRemainders[0][63]);

// The font characters of each N digit's two bars.
constexpr std::array<std::array<std::uint8_t, 2>, 10> kDigitChars = [] {
    std::array<std::array<std::uint8_t, 2>, 10> chars{};
    for (std::size_t d = 0; d < 10; ++d) chars[d] = {kBarChar[kNValues[d] >> 2], kBarChar[kNValues[d] & 3]};
    return chars;
}();

// The header, code and DPID, is five pairs of N digits at places fixed by the
// data's length (21, 36 or 51 bars): each pair's share by the length, the
// pair's index and its value 00 to 99, and its four bars' characters.
constexpr std::size_t kHeaderPairs = kHeaderBars / 4;
constexpr std::array<std::size_t, 3> kFieldBars = {kStandardField, kCustomer2Field, kCustomer3Field};
constexpr std::size_t FieldIndex(std::size_t fieldBars) {
    return fieldBars == kStandardField ? 0 : fieldBars == kCustomer2Field ? 1 : 2;
}
constexpr auto kHeaderShares = [] {
    std::array<std::array<std::array<Remainder, 100>, kHeaderPairs>, kFieldBars.size()> shares{};
    for (std::size_t f = 0; f < kFieldBars.size(); ++f) {
        // Digit k's second bar stands this many places before the data's last bar.
        const std::size_t first = kHeaderBars + kFieldBars[f] - 2;
        for (std::size_t p = 0; p < kHeaderPairs; ++p) {
            for (std::size_t v = 0; v < 100; ++v) {
                shares[f][p][v] = kDigitShares[first - 4 * p][v / 10] ^ kDigitShares[first - 4 * p - 2][v % 10];
            }
        }
    }
    return shares;
}();
constexpr auto kPairChars = [] {
    std::array<std::array<std::uint8_t, 4>, 100> chars{};
    for (std::size_t v = 0; v < 100; ++v) {
        chars[v] = {kDigitChars[v / 10][0], kDigitChars[v / 10][1], kDigitChars[v % 10][0], kDigitChars[v % 10][1]};
    }
    return chars;
}();
static_assert(kHeaderShares[0][0][11] == (kDigitShares[19][1] ^ kDigitShares[17][1]) &&
              kPairChars[45][2] == kDigitChars[5][0]);

// The symbol's characters: start bars, data, check and stop bars.
using SymbolChars = std::array<std::uint8_t, kMaxBars>;
constexpr std::size_t kDataStart = 2;  // after the start bars

// Writes the data bars' characters in place and adds up their shares of the
// check symbols.
class DataWriter {
public:
    // The customer information field starts as filler: what the customer
    // information leaves of it stays so.
    DataWriter(SymbolChars& chars, std::size_t dataBars) : chars_(chars.data()), placeOfNext_(dataBars - 1) {
        std::memset(chars_ + kDataStart + kHeaderBars, kBarTracker, kCustomer3Field);
    }

    // Two N table bars a digit; false for a character that is not a digit.
    bool PutDigits(std::string_view digits) {
        for (const char c : digits) {
            const auto d = static_cast<unsigned char>(c - '0');
            if (d > 9) return false;
            std::memcpy(chars_ + next_, kDigitChars[d].data(), 2);
            next_ += 2;
            check_ ^= kDigitShares[placeOfNext_ - 1][d];
            placeOfNext_ -= 2;
        }
        return true;
    }

    // The format control code and the DPID, two digits at a time; false
    // when the DPID is not all digits. Written first, at the data's start.
    bool PutHeader(std::uint8_t code, std::string_view dpid) {
        const auto& shares = kHeaderShares[FieldIndex(placeOfNext_ + 1 - kHeaderBars)];
        Remainder check = shares[0][code];
        std::memcpy(chars_ + kDataStart, kPairChars[code].data(), 4);
        for (std::size_t p = 1; p < kHeaderPairs; ++p) {
            const auto high = static_cast<unsigned char>(dpid[2 * p - 2] - '0');
            const auto low = static_cast<unsigned char>(dpid[2 * p - 1] - '0');
            if (high > 9 || low > 9) return false;
            const std::size_t v = high * 10u + low;
            std::memcpy(chars_ + kDataStart + 4 * p, kPairChars[v].data(), 4);
            check ^= shares[p][v];
        }
        check_ = check;
        next_ = kDataStart + kHeaderBars;
        placeOfNext_ -= kHeaderBars;
        return true;
    }

    // The customer information in its table; false for a character the
    // table does not hold.
    bool PutCustomerInformation(std::string_view info, AusPostTable table) {
        if (table == AusPostTable::N) return PutDigits(info);
        for (const char c : info) {
            const auto code = static_cast<unsigned char>(c);
            const std::uint8_t v = code < kCValues.size() ? kCValues[code] : kNotInTable;
            if (v == kNotInTable) return false;
            std::memcpy(chars_ + next_, kSymbolChars[v].data(), 3);
            next_ += 3;
            check_ ^= kBarShares[placeOfNext_][v >> 4] ^ kBarShares[placeOfNext_ - 1][(v >> 2) & 3] ^
                      kBarShares[placeOfNext_ - 2][v & 3];
            placeOfNext_ -= 3;
        }
        return true;
    }

    // Filler bars to the end of the data, and then the check bars; the end.
    std::size_t PutFillerAndCheck() {
        const std::size_t filler = placeOfNext_ + 1;
        next_ += filler;
        check_ ^= kFillerShares[filler];
        PutSymbol(0, check_ >> 24);
        PutSymbol(3, check_ >> 16);
        PutSymbol(6, check_ >> 8);
        PutSymbol(9, check_);
        return next_ + 12;
    }

private:
    // One check symbol's three bars, at offset from the next bar.
    void PutSymbol(std::size_t offset, Remainder symbol) {
        std::memcpy(chars_ + next_ + offset, kSymbolChars[symbol & 63].data(), 3);
    }

    std::uint8_t* chars_;
    std::size_t next_ = kDataStart;
    std::size_t placeOfNext_;  // before the data's last bar; wraps past it after the last
    Remainder check_ = 0;
};

// Which choices a word has made already.
struct Choices {
    bool table = false;
    bool form = false;
};

// Inlined into the reading of the words, so that each word's key stays in a register.
[[gnu::always_inline]] inline AusPostOptionError TakeWord(OptionWord w, AusPostOptions& o, Choices& chosen) {
    constexpr auto kTwoTables = AusPostOptionError::TwoTables;
    constexpr auto kTwoForms = AusPostOptionError::TwoForms;
    if (OptionWordIs(w, "N")) return ChooseOnce(o.table, chosen.table, AusPostTable::N, kTwoTables);
    if (OptionWordIs(w, "C")) return ChooseOnce(o.table, chosen.table, AusPostTable::C, kTwoTables);
    if (OptionWordIs(w, "REPLY")) return ChooseOnce(o.form, chosen.form, AusPostForm::ReplyPaid, kTwoForms);
    if (OptionWordIs(w, "ROUTING")) return ChooseOnce(o.form, chosen.form, AusPostForm::Routing, kTwoForms);
    if (OptionWordIs(w, "REDIRECT")) return ChooseOnce(o.form, chosen.form, AusPostForm::Redirection, kTwoForms);
    return AusPostOptionError::UnknownWord;
}

}  // namespace

AusPostOptionError ParseAusPostOptions(const char* text, AusPostOptions& options) {
    return ParseOptionWords<AusPostOptions, Choices>(
        text, options, AusPostOptionError::TextTooLong,
        [](OptionWord w, AusPostOptions& o, Choices& chosen) { return TakeWord(w, o, chosen); });
}

void EncodeAusPost(const char* text, const AusPostOptions& options, std::span<char> result) {
    ResultWriter out(result);  // the empty string until the bars are written
    if (text == nullptr) return;
    const std::string_view data(text, TextLength(text, kTextLimit));
    const std::string_view dpid = data.substr(0, kDpidDigits);
    if (dpid.size() < kDpidDigits) return;  // its digits are checked as they are written
    const std::string_view info = data.substr(kDpidDigits);
    const Layout layout = ChooseLayout(options, info);
    if (layout.code == kNoCode) return;

    SymbolChars chars;
    chars[0] = kBarAscender;  // the start bars
    chars[1] = kBarTracker;
    DataWriter writer(chars, kHeaderBars + layout.fieldBars);
    if (!writer.PutHeader(layout.code, dpid) || !writer.PutCustomerInformation(info, layout.table)) return;
    const std::size_t end = writer.PutFillerAndCheck();
    chars[end] = kBarAscender;  // the stop bars
    chars[end + 1] = kBarTracker;
    out.Put(std::span<const std::uint8_t>(chars.data(), end + 2));
    out.Finish();
}
