// UPC-A, split UPC-A, EAN-13, Bookland and ISSN through their entry points,
// the length errors of the three functions that report them, and a reader
// that takes results back to digits and checks their check digits.
#include "upcean/ean13_upca.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "u25brivel/exports.h"
#include "upcean/upcean_font.h"
#include "host_call.h"
#include "lcg.h"
#include "upcean_reader.h"

using testing_support::CallEntry;
using testing_support::Hex;
using testing_support::Lcg;
using testing_support::RandomDigits;

namespace {

// One successful call and its result. A refusal over content, such as ten digits for a UPC-A,
// belongs here too: it returns status 0 with an empty string. Only the length errors listed in
// kErrors and missing parameters give another status.
struct Row {
    const char* what;
    // Rows for different entry points share one table because each is called in the same way, with
    // its parameters as a list of strings in the order the host passes them.
    EntryPoint entry;
    std::vector<std::string> params;
    std::string expectedHex;  // status 0; "" for the empty string
};

// Worked by hand from the font's maps and the GS1 tables; the numbers are the
// GS1 and ISBN/ISSN agencies' own examples where they have one.
const std::string kUPCA012345123450 = "55 7C 78 61 42 43 44 45 46 79 31 32 33 34 35 6B 7A 55";
// The leading 5 sets the order A B B A A B for the next six digits. Set A starts at 0x41 and set B
// at 0x4B, so 9 0 1 2 3 4 becomes 4A 4B 4C 43 44 4F; the right half is plain ASCII digits. Check
// digit: 5+0+2+4+2+4 = 17, plus 3 * (9+1+3+1+3+5) = 66, makes 83, so 7.
const std::string kEAN5901234123457 = "C7 7C 78 4A 4B 4C 43 44 4F 79 31 32 33 34 35 37 7A";
// The 7 is computed over 978030640615: 27 + 3 * 22 = 93. It is unrelated to the ISBN's own check
// digit 2, which is dropped before encoding.
const std::string kBook9780306406157 = "CB 7C 78 48 53 4B 44 4B 47 79 34 30 36 31 35 37 7A";
// Over 978080442957 the sum is 36 + 3 * 27 = 117, which gives 3 where the ISBN itself ends in X.
const std::string kBook9780804429573 = "CB 7C 78 48 53 4B 49 4B 45 79 34 32 39 35 37 33 7A";
// The number is 977, the seven ISSN digits, 00, and the check digit: 30 + 3 * 23 = 99 gives 1. The
// last four codes are the add-on 00, which is separate from the 00 inside the number.
const std::string kISSN9770317847001 = "CB 7C 78 48 52 4B 44 4C 48 79 38 34 37 30 30 31 7A 76 21 3A 21";
// These rows copy and extend the strings above, which must stay defined first, since objects at
// namespace scope in one file are built in order of definition. A lettered add-on is left out for
// UPC-A and Bookland, but empties the whole ISSN result. Split UPC-A takes the item code before
// the manufacturer code, yet the symbol holds them the other way round. For ISSN 0317847105 the
// eighth digit is dropped and 05 is kept: 99 + 3 * 5 = 114, so the check digit is 6.
const Row kRows[] = {
    {"UPC-A, check digit 0", fncUPCA, {"01234512345"}, kUPCA012345123450},
    {"UPC-A: a wrong supplied check digit is replaced", fncUPCA, {"012345123457"}, kUPCA012345123450},
    {"UPC-A: dashes are passed over", fncUPCA, {"0-12345-12345-0"}, kUPCA012345123450},
    {"UPC-A: a text that begins with 3 leads with 0x7D", fncUPCA, {"31234512345"},
     "7D 7C 78 64 42 43 44 45 46 79 31 32 33 34 35 6C 7A 5B"},
    {"UPC-A: a 3 behind a blank keeps its readable digit", fncUPCA, {" 31234512345"},
     "57 7C 78 64 42 43 44 45 46 79 31 32 33 34 35 6C 7A 5B"},
    {"UPC-A with add-on 12", fncUPCA, {"01234512345", "12"}, kUPCA012345123450 + " 76 22 3A 23"},
    {"UPC-A with add-on 52495", fncUPCA, {"01234512345", "52495"},
     kUPCA012345123450 + " 76 3B 3A 23 3A 2F 3A 2A 3A 26"},
    {"UPC-A: an add-on of three is left out", fncUPCA, {"01234512345", "123"}, kUPCA012345123450},
    {"UPC-A: an add-on with a letter is left out", fncUPCA, {"01234512345", "1x"}, kUPCA012345123450},
    {"UPC-A: an empty add-on", fncUPCA, {"01234512345", ""}, kUPCA012345123450},
    {"UPC-A: 32 characters holding 11 digits", fncUPCA, {std::string(21, ' ') + "01234512345"},
     kUPCA012345123450},
    {"UPC-A: 33 characters are too many", fncUPCA, {std::string(22, ' ') + "01234512345"}, ""},
    {"UPC-A: 10 digits", fncUPCA, {"0123451234"}, ""},
    {"UPC-A: 13 digits", fncUPCA, {"0123451234500"}, ""},
    {"UPC-A: the empty text", fncUPCA, {""}, ""},
    {"UPC-A: the empty text refuses an add-on too", fncUPCA, {"", "12"}, ""},

    {"split UPC-A: system, item, manufacturer give 0 12345 67890", fncUPCA_Split, {"0", "67890", "12345"},
     "55 7C 78 61 42 43 44 45 46 79 36 37 38 39 30 70 7A 59"},
    {"split UPC-A: number system 3 leads with 0x7D", fncUPCA_Split, {"3", "45123", "12345"},
     "7D 7C 78 64 42 43 44 45 46 79 34 35 31 32 33 6E 7A 57"},
    {"split UPC-A: a non-digit number system leaves 10 digits", fncUPCA_Split, {"x", "67890", "12345"}, ""},
    {"split UPC-A: a blank in the item code", fncUPCA_Split, {"0", "6789 ", "12345"}, ""},

    {"EAN-13, check digit 7", fncEAN13, {"590123412345"}, kEAN5901234123457},
    {"EAN-13: a correct thirteenth digit is replaced", fncEAN13, {"5901234123457"}, kEAN5901234123457},
    {"EAN-13: a wrong thirteenth digit is replaced", fncEAN13, {"5901234123450"}, kEAN5901234123457},
    {"EAN-13: a thirteenth X is dropped unread", fncEAN13, {"590123412345X"}, kEAN5901234123457},
    {"EAN-13: 14 digits use the first 12", fncEAN13, {"59012341234512"}, kEAN5901234123457},
    {"EAN-13: a second argument changes nothing", fncEAN13, {"590123412345", "12"}, kEAN5901234123457},
    {"EAN-13: leading digit 0 takes set A throughout", fncEAN13, {"001234512345"},
     "B6 7C 78 41 42 43 44 45 46 79 31 32 33 34 35 30 7A"},
    {"EAN-13: a dash is not filtered", fncEAN13, {"590123-123457"}, ""},
    {"EAN-13: 11 digits", fncEAN13, {"59012341234"}, ""},
    {"EAN-13: a blank inside", fncEAN13, {"59012 412345"}, ""},

    {"Bookland, nine digits", fncISBN, {"030640615", ""}, kBook9780306406157},
    {"Bookland: the ISBN check digit is dropped", fncISBN, {"0306406152", ""}, kBook9780306406157},
    {"Bookland: a check character X is filtered out", fncISBN, {"080442957X", ""}, kBook9780804429573},
    {"Bookland with add-on 51995", fncISBN, {"080442957X", "51995"},
     kBook9780804429573 + " 76 26 3A 2C 3A 2A 3A 5E 3A 26"},
    {"Bookland with add-on 12", fncISBN, {"030640615", "12"}, kBook9780306406157 + " 76 22 3A 23"},
    {"Bookland: an add-on with a letter is left out", fncISBN, {"080442957X", "1x"}, kBook9780804429573},
    {"Bookland: nine letters", fncISBN, {"abcdefghi", ""}, ""},
    {"Bookland: nine characters holding eight digits", fncISBN, {"0306-4061", "12"}, ""},

    {"ISSN, seven digits", fncISSN, {"0317847", "00"}, kISSN9770317847001},
    {"ISSN: the check digit is dropped", fncISSN, {"03178471", "00"}, kISSN9770317847001},
    {"ISSN: a check character X is filtered out", fncISSN, {"0317847X", "00"}, kISSN9770317847001},
    {"ISSN: ten digits drop the eighth", fncISSN, {"0317847100", "00"}, kISSN9770317847001},
    {"ISSN: ten characters with a dash give nine digits", fncISSN, {"0317847-00", "00"}, kISSN9770317847001},
    {"ISSN: ten digits carry digits 9 and 10 into the number", fncISSN, {"0317847105", "12"},
     "CB 7C 78 48 52 4B 44 4C 48 79 38 34 37 30 35 36 7A 76 22 3A 23"},
    {"ISSN: an add-on with a letter gives nothing at all", fncISSN, {"0317847", "0a"}, ""},
    {"ISSN: seven letters", fncISSN, {"abcdefg", "00"}, ""},
};

// A result needs more than the right text: the slot must come back unchanged, because a changed
// slot is how the host receives an error number.
TEST(UpcEanEntries, WriteFontStrings) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.what);
        const auto call = CallEntry(r.entry, r.params);
        EXPECT_EQ(call.status, 0);
        EXPECT_EQ(Hex(call.result), r.expectedHex);
        EXPECT_TRUE(call.slotUnchanged && call.guardsIntact);
    }
}

// One call refused for the length of a parameter. The entry point returns -1 and reports
// errorNumber through the slot; the text is fetched afterwards in a separate call.
struct ErrorRow {
    const char* what;
    EntryPoint entry;
    std::vector<std::string> params;
    std::uint32_t errorNumber;
    const char* message;
};
// The messages are compared character for character, so the double space after "barcode." counts,
// as does the space that ends the first piece and keeps "digit" and "manufacturer" apart when the
// literals are joined.
const char kUPCAMessage[] =
    "Invalid UPCA barcode.  UPCA should contain a 1 digit number system, 5 digit item code, and a 5 digit "
    "manufacturer code.";
const char kBooklandMessage[] =
    "Invalid bookland barcode.  Should be 9 or 10 digits in length.  Do not include the 978 country code prefix";
// An empty add-on is accepted here, while the ISSN entry refuses it with error 6.
const char kBooklandAddOnMessage[] = "Invalid supplemental code. Should be either blank, two, or five digits";
const char kISSNMessage[] = "Invalid ISSN barcode. Should be either 7, 8 or 10 digits";
const char kISSNAddOnMessage[] = "Invalid ISSN supplemental code. Must be exactly 2 digits";
// Lengths are counted in characters before any filtering. "0-306-40615-2" holds ten digits but is
// refused as 13 characters, and "0317-8471" is refused as nine, whereas the ten characters of
// "0317847-00" pass in kRows. Two rows fix the order of the checks: with both parameters wrong,
// the number reported is that of the main code, 3 or 5, not that of the add-on, 4 or 6.
const ErrorRow kErrors[] = {
    {"split: number system of two", fncUPCA_Split, {"00", "67890", "12345"}, 2, kUPCAMessage},
    {"split: empty number system", fncUPCA_Split, {"", "67890", "12345"}, 2, kUPCAMessage},
    {"split: item code of four", fncUPCA_Split, {"0", "6789", "12345"}, 2, kUPCAMessage},
    {"split: manufacturer code of six", fncUPCA_Split, {"0", "67890", "123456"}, 2, kUPCAMessage},
    {"split: 300 characters count as 254", fncUPCA_Split, {"0", std::string(300, '1'), "12345"}, 2, kUPCAMessage},
    {"Bookland: eight characters", fncISBN, {"03064061", ""}, 3, kBooklandMessage},
    {"Bookland: eleven characters", fncISBN, {"03064061521", ""}, 3, kBooklandMessage},
    {"Bookland: dashes count (13 characters)", fncISBN, {"0-306-40615-2", ""}, 3, kBooklandMessage},
    {"Bookland: with its 978 prefix", fncISBN, {"9780306406157", ""}, 3, kBooklandMessage},
    {"Bookland: 300 characters", fncISBN, {std::string(300, '1'), ""}, 3, kBooklandMessage},
    {"Bookland: the ISBN is checked before the add-on", fncISBN, {"0306", "1234"}, 3, kBooklandMessage},
    {"Bookland: add-on of one", fncISBN, {"030640615", "1"}, 4, kBooklandAddOnMessage},
    {"Bookland: add-on of three", fncISBN, {"030640615", "123"}, 4, kBooklandAddOnMessage},
    {"Bookland: add-on of four", fncISBN, {"080442957X", "1234"}, 4, kBooklandAddOnMessage},
    {"Bookland: add-on of six", fncISBN, {"030640615", "123456"}, 4, kBooklandAddOnMessage},
    {"ISSN: six characters", fncISSN, {"031784", "00"}, 5, kISSNMessage},
    {"ISSN: nine characters, as written with its dash", fncISSN, {"0317-8471", "00"}, 5, kISSNMessage},
    {"ISSN: eleven characters", fncISSN, {"03178471000", "00"}, 5, kISSNMessage},
    {"ISSN: 300 characters", fncISSN, {std::string(300, '1'), "00"}, 5, kISSNMessage},
    {"ISSN: the ISSN is checked before the add-on", fncISSN, {"0317-8471", ""}, 5, kISSNMessage},
    {"ISSN: empty add-on", fncISSN, {"0317847", ""}, 6, kISSNAddOnMessage},
    {"ISSN: add-on of one", fncISSN, {"0317847", "0"}, 6, kISSNAddOnMessage},
    {"ISSN: add-on of three", fncISSN, {"0317847", "123"}, 6, kISSNAddOnMessage},
    {"ISSN: add-on of five", fncISSN, {"0317847", "12345"}, 6, kISSNAddOnMessage},
};

// The number replaces the buffer's address in the slot; the buffer keeps what
// the host put there, and the host fetches the message with the same block.
TEST(UpcEanEntries, RefuseWrongLengthsWithAnErrorNumber) {
    for (const ErrorRow& r : kErrors) {
        SCOPED_TRACE(r.what);
        auto call = CallEntry(r.entry, r.params);
        EXPECT_EQ(call.status, -1);
        EXPECT_EQ(call.slotNumber, r.errorNumber);
        EXPECT_TRUE(call.bufferUntouched && call.guardsIntact);
        EXPECT_STREQ(UFErrorRecovery(&call.blockAfter, 0), r.message);
    }
}

// The 6 here is the returned status, not error number 6, which arrives in the slot with status -1.
TEST(UpcEanEntries, MissingParameterReturns6AndChangesNothing) {
    // UPC-A and EAN-13 appear only with no parameters because their add-on may be missing; the
    // other entries need every parameter. Rows such as {"00", "6789"} and {"0306"} also have a
    // wrong length in what is present, and show that a missing parameter is reported ahead of it.
    const struct {
        EntryPoint entry;
        std::vector<std::string> params;
    } rows[] = {
        {fncUPCA, {}},        {fncEAN13, {}},           {fncUPCA_Split, {}},
        {fncUPCA_Split, {"0"}}, {fncUPCA_Split, {"0", "67890"}}, {fncUPCA_Split, {"00", "6789"}},
        {fncISBN, {}},        {fncISBN, {"030640615"}},  {fncISBN, {"0306"}},
        {fncISSN, {}},        {fncISSN, {"0317847"}},    {fncISSN, {"0317"}},
    };
    for (const auto& r : rows) {
        // These rows carry no description, so a failure is labelled with the number of parameters
        // passed.
        SCOPED_TRACE(testing::Message() << r.params.size() << " parameters");
        const auto call = CallEntry(r.entry, r.params);
        EXPECT_EQ(call.status, 6);
        EXPECT_TRUE(call.bufferUntouched && call.slotUnchanged);
    }
}


// Each result is decoded and compared with the random input, so this covers digit and parity
// combinations that the hand-worked rows do not reach.
TEST(UpcEanEntries, ResultsReadBackToTheirDigitsWithValidCheckDigits) {
    // The fixed seed repeats the same inputs on every run. Adding, removing or reordering the
    // draws below changes all later ones.
    Lcg rng{2026};
    for (int n = 0; n < 300; ++n) {
        const std::string upca = RandomDigits(rng, 11);
        const std::string ean = RandomDigits(rng, 12);
        const std::string isbn = RandomDigits(rng, 9);
        // Even rounds draw a two-digit add-on and odd rounds a five-digit one, so both forms are
        // read back 150 times.
        const std::string addOn = RandomDigits(rng, n % 2 == 0 ? 2 : 5);
        SCOPED_TRACE(upca + " " + ean + " " + isbn + " " + addOn);

        const auto a = upcean_reader::ReadUPCA(CallEntry(fncUPCA, {upca, addOn}).result);
        // This must be an ASSERT, since the lines below dereference the result, which is not
        // allowed when the reader found no symbol.
        ASSERT_TRUE(a.has_value());
        // Only the first eleven digits come from the input; the twelfth is the computed check
        // digit, tested on its own in the next line.
        EXPECT_EQ(a->digits.substr(0, 11), upca);
        EXPECT_TRUE(upcean_reader::CheckDigitHolds(a->digits));
        EXPECT_EQ(a->addOn, addOn);

        // No add-on is passed because fncEAN13 ignores a second argument.
        const auto e = upcean_reader::ReadEAN13(CallEntry(fncEAN13, {ean}).result);
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->digits.substr(0, 12), ean);
        EXPECT_TRUE(upcean_reader::CheckDigitHolds(e->digits));

        const auto b = upcean_reader::ReadEAN13(CallEntry(fncISBN, {isbn, addOn}).result);
        ASSERT_TRUE(b.has_value());
        EXPECT_EQ(b->digits.substr(0, 12), "978" + isbn);
        EXPECT_TRUE(upcean_reader::CheckDigitHolds(b->digits));
        EXPECT_EQ(b->addOn, addOn);

        // The ISSN entry takes exactly two add-on digits, so a five-digit one is cut: 52495 is
        // passed as 52. Uncut, it would be refused with error 6.
        const auto i = upcean_reader::ReadEAN13(CallEntry(fncISSN, {isbn.substr(0, 7), addOn.substr(0, 2)}).result);
        ASSERT_TRUE(i.has_value());
        // Seven ISSN digits carry no digits of their own for the last two places, so 00 fills them
        // and brings the number to twelve.
        EXPECT_EQ(i->digits.substr(0, 12), "977" + isbn.substr(0, 7) + "00");
        EXPECT_TRUE(upcean_reader::CheckDigitHolds(i->digits));
        EXPECT_EQ(i->addOn, addOn.substr(0, 2));
    }
}

// UPC-A is EAN-13 with a leading 0: the same number gives the same digits in both.
TEST(UpcEanEntries, UPCAAndEAN13AgreeOnTheCheckDigit) {
    // The check digits agree because UPC-A weights start with 3 and EAN-13 weights with 1: the
    // added 0 takes the 1 and contributes nothing, and every other digit keeps its weight.
    // 01234512345 sums to 3 * 15 + 15 = 60 either way, giving 0.
    Lcg rng{7};
    for (int n = 0; n < 100; ++n) {
        const std::string upca = RandomDigits(rng, 11);
        const auto a = upcean_reader::ReadUPCA(CallEntry(fncUPCA, {upca}).result);
        const auto e = upcean_reader::ReadEAN13(CallEntry(fncEAN13, {"0" + upca}).result);
        ASSERT_TRUE(a.has_value() && e.has_value()) << upca;
        // This compares all thirteen digits, so it also catches a wrong set order for the leading
        // 0.
        EXPECT_EQ("0" + a->digits, e->digits);
    }
}

// The encoders on their own, for what the entry points never hand them.
TEST(EncodeUPCA, RefusesAnythingButElevenDigits) {
    // The buffer starts uninitialised and is reused, so the comparison holds only if the encoder
    // writes the terminator even when it refuses.
    char result[kMaxUpcEanString];
    // Twelve digits are refused here although fncUPCA accepts them, because the entry point drops
    // a supplied check digit before encoding. "0123451234x" has the right length and so tests the
    // digit check alone.
    for (const char* digits : {"0123451234", "012345123450", "0123451234x", ""}) {
        EncodeUPCA(digits, result);
        EXPECT_STREQ(result, "") << digits;
    }
}

TEST(EncodeEAN13, RefusesAnythingButTwelveDigits) {
    char result[kMaxUpcEanString];
    // Likewise, the full thirteen digits are valid for fncEAN13, which passes on the first twelve,
    // but not for the encoder itself. "59012341234x" has twelve characters and fails only on its
    // letter.
    for (const char* digits : {"59012341234", "5901234123457", "59012341234x", ""}) {
        EncodeEAN13(digits, result);
        EXPECT_STREQ(result, "") << digits;
    }
}

}  // namespace
