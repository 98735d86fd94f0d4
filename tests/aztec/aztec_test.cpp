// Aztec Code: the bit stream of short data worked out by hand, the capacities
// the symbology gives for its largest symbol, every size asked for, every
// level and every rune read back by a reader of the tests' own, which checks
// each codeword's Reed-Solomon check; refusals; the options text.
#include "aztec/aztec.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "aztec/aztec_options.h"
#include "aztec_reader.h"
#include "aztec_samples.h"
#include "lcg.h"

using testing_support::Lcg;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A literal converted to std::string ends at its first zero byte, so data that holds zeros is
// built as Bytes(count, 0) instead.
Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }
Bytes Repeat(const std::string& s, std::size_t times) {
    Bytes b;
    for (std::size_t i = 0; i < times; ++i) b.insert(b.end(), s.begin(), s.end());
    return b;
}

// The workspace and matrix live on the heap and are reused from one call to the next, so a loop
// over rows also shows that leftovers of the previous symbol don't leak into the next. Read and
// StreamText reflect the last call on this object; run the encoding first.
struct Encoder {
    std::unique_ptr<AztecWorkspace> work = std::make_unique<AztecWorkspace>();
    std::unique_ptr<ModuleMatrix> matrix = std::make_unique<ModuleMatrix>();
    AztecSymbolShape shape;
    bool Encode(const Bytes& data, const AztecOptions& o) { return EncodeAztec(data, o, *work, *matrix, shape); }
    // Hands the reader nothing but the modules, row by row, and not the shape, so that form and
    // layers are found again from the symbol itself and can be compared with what the encoder
    // reported.
    aztec_reader::Reading Read() const {
        aztec_reader::Grid g;
        g.size = static_cast<int>(matrix->width);
        for (std::size_t y = 0; y < matrix->height; ++y) {
            for (std::size_t x = 0; x < matrix->width; ++x) g.dark.push_back(matrix->Dark(x, y) ? 1 : 0);
        }
        return aztec_reader::Read(g);
    }
    // Gives the stream as text of 0s and 1s, one character a bit. Bits are packed from the top of
    // each byte: bit 10 is in byte 1 at shift 7 - 2 = 5. A stream refused as too long gives an
    // empty string, since the loop condition then fails at once.
    std::string StreamText(const Bytes& data, bool gs1) {
        const std::uint32_t n = AztecBitStream(data, gs1, *work);
        std::string s;
        for (std::uint32_t i = 0; i < n && n != kAztecTooLong; ++i)
            s += (work->bits[i / 8] >> (7 - i % 8)) & 1 ? '1' : '0';
        return s;
    }
};

// Layers 0 leaves the number of layers to the encoder. Values out of range, such as level 96 or 33
// layers, pass through unchanged, so that the refusal tests reach the encoder's own checks.
AztecOptions Sized(AztecForm form, int layers, int level = 23) {
    AztecOptions o;
    o.form = form;
    o.layers = static_cast<std::uint8_t>(layers);
    o.level = static_cast<std::uint8_t>(level);
    return o;
}

// For trace messages: bytes outside printable ASCII become full stops, and text over 50 characters
// is cut there, so a failure with thousands of bytes stays legible.
std::string Printable(const Bytes& data) {
    std::string s;
    for (const std::uint8_t c : data) s += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '.';
    return s.size() > 50 ? s.substr(0, 50) + "..." : s;
}

// Streams worked out from the modes' code tables: U/L 5-bit codes, Digit
// 4-bit ones, P/S 0, L/L 28, M/L 29, D/L 30, B/S 31, Digit's U/L 14.
struct StreamRow {
    const char* what;
    Bytes data;
    bool gs1;
    // The whole stream expected, written as adjacent literals with one code in each, so a row can
    // be checked code by code.
    const char* bits;
};
// Where several ways exist the row shows the cheapest. For "aAB" the binary run costs 5 + 5 + 8
// bits and the capitals 10, 28 in all; L/L, the letter, D/L U/L and the capitals cost 5 + 5 + 9 +
// 10 = 29. In the separator row the literal is split after \x1D because a hex escape takes in
// every hex digit that follows, and the 2 would become part of it.
const StreamRow kStreams[] = {
    {"a capital: Upper's code 2", B("A"), false, "00010"},
    {"lower case: L/L, then Lower's code 2", B("a"), false,
     "11100"
     "00010"},
    {"a digit: D/L, then Digit's 4-bit code 3", B("1"), false,
     "11110"
     "0011"},
    {"an exclamation mark: P/S and Punct's code 6", B("!"), false,
     "00000"
     "00110"},
    {"a full stop: D/L and Digit's code 13, cheaper than P/S", B("."), false,
     "11110"
     "1101"},
    {"a full stop and a space: Punct's pair code 3", B(". "), false,
     "00000"
     "00011"},
    {"CR LF: Punct's pair code 2", B("\r\n"), false,
     "00000"
     "00010"},
    {"one capital after lower case: U/S, not a latch", B("aA"), false,
     "11100"
     "00010"
     "11100"
     "00010"},
    {"capitals after lower case: D/L U/L, U/L in Digit's 4 bits", B("abAB"), false,
     "11100"
     "00010"
     "00011"
     "11110"
     "1110"
     "00010"
     "00011"},
    {"one lower-case letter before capitals: a binary run of 1", B("aAB"), false,
     "11111"
     "00001"
     "01100001"
     "00010"
     "00011"},
    {"a byte outside every mode: B/S, a count of 1", B("\xE9"), false,
     "11111"
     "00001"
     "11101001"},
    {"@ is Mixed's code 20", B("@"), false,
     "11101"
     "10100"},
    {"GS1: FNC1 first as P/S FLG(0), then D/L and digits", B("01"), true,
     "00000"
     "00000"
     "000"
     "11110"
     "0010"
     "0011"},
    {"GS1: the separator 0x1D as FLG(0) from Digit",
     B("1\x1D"
       "2"),
     true,
     "00000"
     "00000"
     "000"
     "11110"
     "0011"
     "0000"
     "00000"
     "000"
     "0100"},
    {"0x1D outside GS1: Mixed's code 17", B("\x1D"), false,
     "11101"
     "10001"},
};

TEST(AztecBitStream, WritesTheCodesOfTheModes) {
    Encoder e;
    for (const StreamRow& r : kStreams) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(e.StreamText(r.data, r.gs1), r.bits);
    }
}

// Lengths of the cheapest streams where the choice between ways is the point.
struct LengthRow {
    const char* what;
    Bytes data;
    // Sums are left unevaluated in the rows: mostly the shifts, latches and counts first, then the
    // characters.
    std::uint32_t bits;
};
// A short binary run costs 5 + 5 bits before its bytes and holds up to 31; a long one costs 5 + 5
// + 11 = 21 and holds up to 2047 + 31 = 2,078. So two short runs (20) win up to 62 bytes, and at
// 63 a third would make 30 against 21. In the sentence row the latch to Digit comes before ": ",
// because P/S takes 4 bits there and 5 in Lower.
const LengthRow kLengths[] = {
    {"three punctuation marks: M/L P/L beats three P/S", B("!!!"), 10 + 15},
    {"a digit then a byte: one binary run of two beats D/L", B("1\xE9"), 10 + 16},
    {"@ then a digit: Mixed, then U/L D/L", B("@1"), 10 + 14},
    {"31 bytes: one run with a 5-bit count", Repeat("\xE9", 31), 10 + 31 * 8},
    {"32 bytes: two short runs beat the 11-bit count", Repeat("\xE9", 32), 20 + 32 * 8},
    {"62 bytes: still two short runs", Repeat("\xE9", 62), 20 + 62 * 8},
    {"63 bytes: one long run", Repeat("\xE9", 63), 21 + 63 * 8},
    {"2,078 bytes: the longest run", Repeat("\xE9", 2078), 21 + 2078 * 8},
    {"2,079 bytes: a long run and a short one", Repeat("\xE9", 2079), 31 + 2079 * 8},
    {"digits with a comma: all in Digit", B("12,5"), 5 + 16},
    {"a sentence: pairs by P/S, a capital by U/S, \": \" from Digit", B("Go. Now, ok: 12"),
     5 + 10 + 10 + 10 + 10 + 10 + 10 + 5 + 9 + 8},
};

// Compares the count of bits and not the bits themselves, so of several streams of the same least
// length, whichever the encoder picks passes.
TEST(AztecBitStream, TakesTheCheapestWay) {
    Encoder e;
    for (const LengthRow& r : kLengths) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(AztecBitStream(r.data, false, *e.work), r.bits);
    }
}

// Generated data of each kind: one mode's characters, mixed words with
// pairs and digits, controls, binary bytes, Latin-1, runs of each in turn.
Bytes DataOfKind(Lcg& rng, int kind, int length) {
    // Indexed by kinds 0 to 4, one string for each.
    static const char* const kSets[] = {
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ ",
        "abcdefghijklmnopqrstuvwxyz ",
        "@\\^_`|~\x7F\x01\x02\x0D\x1B\x1F ",
        "!\"#$%&'()*+,-./:;<=>?[]{}",
        "0123456789,. ",
    };
    // The draw below is rng.Next(16), so the number of words here and that bound must change
    // together.
    static const char* const kWords[] = {"Ticket",
                                         "GATE",
                                         "B12",
                                         "seat 14C",
                                         ". ",
                                         ", ",
                                         ": ",
                                         "\r\n",
                                         "2026-12-25",
                                         "Z\xFC"
                                         "rich",
                                         "@home",
                                         "a-b",
                                         "#7",
                                         "$19.95",
                                         "~",
                                         "PNR:"};
    Bytes data;
    // Words and parts can run past the length asked for; the resize after the loop cuts the
    // surplus, which may split a word or a pair such as CR LF.
    while (static_cast<int>(data.size()) < length) {
        if (kind < 5) {
            const std::string set(kSets[kind]);
            data.push_back(static_cast<std::uint8_t>(set[rng.Next(static_cast<std::uint32_t>(set.size()))]));
        } else if (kind == 5) {
            const std::string w(kWords[rng.Next(16)]);
            data.insert(data.end(), w.begin(), w.end());
        } else if (kind == 6) {
            data.push_back(static_cast<std::uint8_t>(rng.Next(256)));
        } else if (kind == 7) {
            // About one byte in four comes from 0xC0 to 0xFF and the rest are lower-case letters,
            // which makes the encoder weigh short binary runs inside text.
            data.push_back(static_cast<std::uint8_t>(rng.Next(4) == 0 ? 0xC0 + rng.Next(64) : 'a' + rng.Next(26)));
        } else {
            // Draws kinds 0 to 7, never 8, so the recursion goes one level deep and ends. Parts
            // are 1 to 12 bytes long, short enough that changing mode often costs as much as it
            // saves.
            const Bytes part = DataOfKind(rng, static_cast<int>(rng.Next(8)), 1 + static_cast<int>(rng.Next(12)));
            data.insert(data.end(), part.begin(), part.end());
        }
    }
    data.resize(static_cast<std::size_t>(length));
    return data;
}
// Kinds run from 0 to 8. The mixture of the others must stay the last: tests ask for it as kKinds
// - 1 or as 8.
constexpr int kKinds = 9;

// The reading of a symbol that must hold data at options' level.
::testing::AssertionResult ReadsAs(const Encoder& e, const Bytes& data, const AztecOptions& o,
                                   const aztec_reader::Reading& r) {
    // A fault goes first, so that a symbol the reader could not follow is reported with its cause
    // and not as a mismatch of text.
    if (!r.fault.empty()) return ::testing::AssertionFailure() << "fault: " << r.fault;
    if (r.text != data) return ::testing::AssertionFailure() << "read \"" << Printable(r.text) << "\"";
    if (r.fnc1First != o.gs1) return ::testing::AssertionFailure() << "FNC1 first: " << r.fnc1First;
    const int check = r.codewords - r.dataCodewords;
    // The least number of check codewords is the level's percentage of all codewords, rounded up,
    // plus 3. For 76 codewords at level 5: (380 + 99) / 100 = 4, and 4 + 3 = 7. More than that is
    // fine, as spare room goes to check codewords.
    if (check < (r.codewords * o.level + 99) / 100 + 3)
        return ::testing::AssertionFailure() << "check codewords " << check;
    // The reader's form and layers come from the symbol, the shape's from the encoder; a
    // difference means that the two disagree about what was drawn.
    if (r.compact != e.shape.compact || r.layers != e.shape.layers) return ::testing::AssertionFailure() << "shape";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ReadsAs(const Encoder& e, const Bytes& data, const AztecOptions& o) {
    // Reads the matrix itself; a test that also looks into the reading passes its own to the
    // overload above.
    return ReadsAs(e, data, o, e.Read());
}

// Proves a symbol smallest by showing that the next smaller ones refuse the same data: one layer
// less in the same form and, for a full-range symbol, the compact form with its layers left open.
TEST(EncodeAztec, ChoosesTheSmallestSymbolCompactFirst) {
    Lcg rng{24778};
    Encoder e;
    for (int kind = 0; kind < kKinds; ++kind) {
        for (int length : {1, 4, 9, 17, 30, 52, 80, 120, 200, 330, 520, 800, 1200}) {
            const Bytes data = DataOfKind(rng, kind, length);
            SCOPED_TRACE("kind " + std::to_string(kind) + ": " + Printable(data));
            const AztecOptions o;
            ASSERT_TRUE(e.Encode(data, o));
            ASSERT_TRUE(ReadsAs(e, data, o));
            const bool compact = e.shape.compact;
            const int layers = e.shape.layers;
            // A separate encoder, so that the refusals don't clear the symbol held in e.
            Encoder smaller;
            if (layers > 1) {
                EXPECT_FALSE(smaller.Encode(data, Sized(compact ? AztecForm::Compact : AztecForm::Full, layers - 1)));
            }
            if (!compact) {
                EXPECT_FALSE(smaller.Encode(data, Sized(AztecForm::Compact, 0)));
                EXPECT_GE(layers, 4);  // full range 1-3 hold no more than compact 4, at no smaller size
            }
        }
    }
}

TEST(EncodeAztec, MakesEverySizeAskedFor) {
    Lcg rng{36};
    Encoder e;
    for (int v = 1; v <= 36; ++v) {
        // The values 1 to 4 stand for the compact sizes and 5 to 36 for full range 1 to 32, so 5
        // becomes 5 - 4 = 1 full layer.
        const bool compact = v <= kAztecCompactLayers;
        const int layers = compact ? v : v - kAztecCompactLayers;
        // The bits of the whole symbol, check codewords included. With 4 compact layers, 76
        // codewords of 8 bits give 608; 608 / 3 / 8 is 25, and the 1 added makes 26 bytes of data,
        // which leaves room for the check codewords of level 23.
        const std::size_t bits = AztecCodewordCount(compact, layers) * AztecCodewordBits(layers);
        // Each kind in turn, and runs of every kind in each size.
        for (const int kind : {v % kKinds, kKinds - 1}) {
            // About a third of the size's bits at 5 to 8 bits a character.
            const Bytes data = DataOfKind(rng, kind, static_cast<int>(bits / 3 / 8) + 1);
            SCOPED_TRACE(std::string(compact ? "C" : "F") + std::to_string(layers) + " kind " + std::to_string(kind));
            const AztecOptions o = Sized(compact ? AztecForm::Compact : AztecForm::Full, layers);
            ASSERT_TRUE(e.Encode(data, o));
            EXPECT_EQ(e.matrix->width, AztecSymbolSize(compact, layers));
            // Read once and kept, since both the check of the data and the count of codewords
            // below need it.
            const auto r = e.Read();
            EXPECT_TRUE(ReadsAs(e, data, o, r));
            // Every codeword the data leaves is a check codeword.
            EXPECT_EQ(r.codewords, static_cast<int>(AztecCodewordCount(compact, layers)));
        }
    }
}

TEST(EncodeAztec, KeepsEveryLevelsCheckCodewords) {
    Lcg rng{95};
    Encoder e;
    // Form and layers stay open, so as the level rises the encoder may move to a larger symbol;
    // ReadsAs then measures the check codewords against the size it chose.
    for (int level = kAztecMinLevel; level <= kAztecMaxLevel; ++level) {
        for (int length : {6, 30, 90}) {  // 90 bytes fit 32 layers at E95
            const Bytes data = DataOfKind(rng, 8, length);
            SCOPED_TRACE(testing::Message() << "E" << level << ": " << Printable(data));
            AztecOptions o;
            o.level = static_cast<std::uint8_t>(level);
            ASSERT_TRUE(e.Encode(data, o));
            EXPECT_TRUE(ReadsAs(e, data, o));
        }
    }
}

// Random data, level and size together: every symbol made reads back, and
// data refused at its own choice of size fits not even the largest symbol.
TEST(EncodeAztec, ReadsBackRandomDataAtRandomOptions) {
    Lcg rng{2026};
    Encoder e;
    for (int round = 0; round < 150; ++round) {
        const int kind = static_cast<int>(rng.Next(kKinds));
        // One round in four draws a length up to 2,500, the others up to 120, so that most rounds
        // are quick but large symbols and refusals still come up.
        const Bytes data = DataOfKind(rng, kind, 1 + static_cast<int>(rng.Next(rng.Next(4) == 0 ? 2500 : 120)));
        AztecOptions o;
        // Next's bound is exclusive, hence the 1 added, without which the highest level would not
        // be drawn.
        o.level = static_cast<std::uint8_t>(kAztecMinLevel + rng.Next(kAztecMaxLevel - kAztecMinLevel + 1));
        o.form = static_cast<AztecForm>(rng.Next(3));
        // Layers are drawn only with a named form, as the encoder refuses a number of layers with
        // AztecForm::Any.
        if (o.form != AztecForm::Any && rng.Next(2) == 0) {
            const int most = o.form == AztecForm::Compact ? kAztecCompactLayers : kAztecFullLayers;
            o.layers = static_cast<std::uint8_t>(1 + rng.Next(static_cast<std::uint32_t>(most)));
        }
        SCOPED_TRACE(testing::Message() << "E" << int{o.level} << " form " << static_cast<int>(o.form) << " layers "
                                        << int{o.layers} << ": " << Printable(data));
        if (e.Encode(data, o)) {
            EXPECT_TRUE(ReadsAs(e, data, o));
            if (o.layers != 0) {
                EXPECT_EQ(e.shape.layers, o.layers);
            }
        } else if (o.layers == 0 && o.form != AztecForm::Compact) {
            // Tried at the same level. A refusal with the compact form or with fixed layers is
            // left unchecked, because it says nothing about whether a larger symbol would hold the
            // data.
            EXPECT_FALSE(e.Encode(data, Sized(AztecForm::Full, kAztecFullLayers, o.level)));
        }
    }
}

TEST(EncodeAztec, CountsAtMost64DataCodewordsInACompactSymbol) {
    Encoder e;
    // 65 codewords of 8 bits less a little: room in 4 compact layers at E5 (76 less 4 + 3), not in the mode message.
    const Bytes data = Repeat("AB", 51);  // 510 bits: 64 codewords of 8 bits hold 512 less stuffing
    const AztecOptions o = Sized(AztecForm::Any, 0, 5);
    ASSERT_TRUE(e.Encode(data, o));
    const auto r = e.Read();
    // Either outcome is right: a compact symbol whose count of data codewords stays within 64, or
    // 4 full layers if stuffing pushed the count beyond it.
    EXPECT_TRUE(r.compact ? r.dataCodewords <= 64 : r.layers == 4);
    EXPECT_TRUE(ReadsAs(e, data, o));
    // 106 capitals take 530 bits, at least 67 codewords of 8 bits. With the 7 check codewords that
    // is 74 of 76, so the room alone might do; the limit of 64 data codewords is what refuses
    // them.
    EXPECT_FALSE(e.Encode(Repeat("AB", 53), Sized(AztecForm::Compact, 4, 5)));
}

TEST(EncodeAztec, HoldsTheLargestSymbolsCapacities) {
    // The most of each kind 32 layers hold at the recommended level: 3,832
    // digits, 3,067 capitals, 1,914 bytes.
    struct Row {
        const char* what;
        std::string unit;
        std::size_t most;
    };
    // The largest symbol has 1,664 codewords of 12 bits. At level 23, 383 + 3 are check codewords,
    // which leaves 1,278 or 15,336 bits. Digits take 5 + 3,832 * 4 = 15,333, capitals 3,067 * 5 =
    // 15,335 and bytes 21 + 1,914 * 8 = 15,333, so one more of each is too many.
    const Row rows[] = {{"digits", "7", 3832}, {"capitals", "Q", 3067}, {"bytes", "\xE9", 1914}};
    Encoder e;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const Bytes data = Repeat(r.unit, r.most);
        ASSERT_TRUE(e.Encode(data, AztecOptions{}));
        EXPECT_EQ(e.matrix->width, kAztecMaxSize);
        EXPECT_TRUE(ReadsAs(e, data, AztecOptions{}));
        EXPECT_FALSE(e.Encode(Repeat(r.unit, r.most + 1), AztecOptions{}));
    }
    // The longest data of all: punctuation pairs at the lowest level.
    const Bytes longest = Repeat(". ", 3782);
    // At level 5, 84 + 3 of the 1,664 codewords are check codewords, and 1,577 * 12 = 18,924 bits
    // remain. The latches M/L and P/L and 3,782 pairs take 10 + 18,910 = 18,920; another pair
    // would need 18,925.
    const AztecOptions lowest = Sized(AztecForm::Any, 0, kAztecMinLevel);
    ASSERT_TRUE(e.Encode(longest, lowest));
    EXPECT_TRUE(ReadsAs(e, longest, lowest));
    Bytes tooLong = Repeat(". ", kAztecMaxDataLength / 2);
    // Fills up to exactly one byte over the limit, whether the limit is even or odd.
    tooLong.resize(kAztecMaxDataLength + 1, '.');
    EXPECT_FALSE(e.Encode(tooLong, lowest));
    EXPECT_EQ(AztecBitStream(tooLong, false, *e.work), kAztecTooLong);
}

// 505 bits leave one in the last 12-bit codeword and 11 ones after it: B/S
// and a count of 31 to a reader that reads past the stream. A closing latch
// fills 5 of them, within the same codeword.
TEST(EncodeAztec, ClosesAStreamWhosePaddingReadsAsABinaryShift) {
    struct Row {
        const char* what;
        Bytes data;
        unsigned closing;  // the latch's code
    };
    // Each stream is 505 bits: 101 capitals at 5 bits, or a 5-bit latch and 100 characters. The
    // closing code is 30 in all three modes, though it leads to Digit from Upper and Lower and to
    // Punct from Mixed.
    const Row rows[] = {
        {"Upper: D/L", Repeat("Q", 101), 30},
        {"Lower: D/L", Repeat("q", 100), 30},
        {"Mixed: P/L", Repeat("@", 100), 30},
    };
    Encoder e;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_EQ(AztecBitStream(r.data, false, *e.work), 505u);
        // 505 = 42 * 12 + 1, so the last codeword has 11 bits to fill.
        EXPECT_EQ(AztecPaddingOnes(*e.work, 12), 11u);
        EXPECT_EQ(AztecPaddingOnes(*e.work, 10), 5u);  // 50 codewords of 10 bits and 5 bits: too few ones
        // Full range with 24 layers uses 12-bit codewords, the width at which these streams need
        // the latch.
        const AztecOptions o = Sized(AztecForm::Full, 24);
        ASSERT_TRUE(e.Encode(r.data, o));
        EXPECT_EQ(e.shape.dataCodewords, 43);  // 505 bits in 12-bit codewords, as without the latch
        EXPECT_EQ(e.work->streamBits, 510u);
        unsigned last = 0;
        // Collects the five bits added after the stream, highest first, so 11110 gives 30.
        for (std::uint32_t i = 505; i < 510; ++i) last = last << 1 | ((e.work->bits[i / 8] >> (7 - i % 8)) & 1u);
        EXPECT_EQ(last, r.closing);
        EXPECT_TRUE(ReadsAs(e, r.data, o));
    }
    // Digit's and Punct's streams need none: their ones read as a shift or latch and too few bits.
    const Bytes digits = Repeat("7", 125);  // 5 + 500 bits
    ASSERT_EQ(AztecBitStream(digits, false, *e.work), 505u);
    EXPECT_FALSE(AztecCloseStream(*e.work, 12));
}

// Cutting the closed stream in one call gives what closing and then cutting
// gives, where a latch closes it and where none does.
TEST(EncodeAztec, ClosedCodewordsAreThoseOfTheClosedStream) {
    struct Row {
        const char* what;
        Bytes data;
        unsigned width;
        bool closes;
    };
    // The zero bytes make long runs of equal bits, which stuffing has to break up, so the two ways
    // are also compared where codewords and stream bits don't line up.
    const Row rows[] = {
        {"Upper, 12 bits", Repeat("Q", 101), 12, true},
        {"Mixed, 12 bits", Repeat("@", 100), 12, true},
        {"Upper, 10 bits", Repeat("Q", 101), 10, false},
        {"Digit, 12 bits", Repeat("7", 125), 12, false},
        {"a stuffed word last", Bytes(62, 0), 6, false},
    };
    Encoder e;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Both cuts write into a buffer of the caller's and return how many codewords they made,
        // so the buffers are given the largest size first and shortened to the count before they
        // are compared.
        std::vector<std::uint16_t> once(kAztecMaxCodewords), inTurn(kAztecMaxCodewords);
        AztecBitStream(r.data, false, *e.work);
        const std::size_t count = AztecClosedCodewords(*e.work, r.width, once);
        const std::uint32_t bits = e.work->streamBits;
        // The stream has to be made again, because the call above has already closed the one in
        // the workspace.
        AztecBitStream(r.data, false, *e.work);
        EXPECT_EQ(AztecCloseStream(*e.work, r.width), r.closes);
        EXPECT_EQ(e.work->streamBits, bits);
        ASSERT_EQ(AztecStuffedCodewords(*e.work, r.width, inTurn), count);
        once.resize(count);
        inTurn.resize(count);
        EXPECT_EQ(once, inTurn);
    }
}

TEST(EncodeAztec, RefusesWhatNoSymbolAllowed) {
    struct Row {
        const char* what;
        Bytes data;
        AztecOptions options;
    };
    // The first rows are about room: 110 capitals take 550 bits, while 4 compact layers at level
    // 23 keep 76 - 21 = 55 codewords, or 440 bits. The later rows need just one letter, so their
    // level or layers alone cause the refusal.
    const Row rows[] = {
        {"empty data", Bytes{}, AztecOptions{}},
        {"more than one compact layer holds", Repeat("A", 20), Sized(AztecForm::Compact, 1)},
        {"more than 4 compact layers hold", Repeat("A", 110), Sized(AztecForm::Compact, 0)},
        {"more than 2 full layers hold", Repeat("a", 60), Sized(AztecForm::Full, 2)},
        {"level 4", B("A"), Sized(AztecForm::Any, 0, 4)},
        {"level 96", B("A"), Sized(AztecForm::Any, 0, 96)},
        {"5 compact layers", B("A"), Sized(AztecForm::Compact, 5)},
        {"33 full layers", B("A"), Sized(AztecForm::Full, 33)},
        {"layers with no form", B("A"), Sized(AztecForm::Any, 3)},
    };
    Encoder e;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // A width that is not 0 beforehand, so that the 0 expected below shows that the refusal
        // cleared the matrix and is not left from the row before.
        e.matrix->width = 5;
        EXPECT_FALSE(e.Encode(r.data, r.options));
        EXPECT_EQ(e.matrix->width, 0u);
    }
}

TEST(EncodeAztec, Gs1ElementStrings) {
    Encoder e;
    AztecOptions o;
    o.gs1 = true;
    for (const char* s : kAztecGs1Samples) {
        SCOPED_TRACE(s);
        ASSERT_TRUE(e.Encode(B(s), o));
        // ReadsAs compares the text with the input, so a separator must come back as 0x1D, and the
        // FNC1 in first place must show in fnc1First and not in the text.
        EXPECT_TRUE(ReadsAs(e, B(s), o));
    }
}

TEST(EncodeAztecRune, ReadsBackEveryValue) {
    auto matrix = std::make_unique<ModuleMatrix>();
    for (int value = 0; value <= 255; ++value) {
        // Every value is drawn into the same matrix, so a module left over from the previous rune
        // would spoil the next reading.
        ASSERT_TRUE(EncodeAztecRune(value, *matrix));
        aztec_reader::Grid g;
        g.size = static_cast<int>(matrix->width);
        for (std::size_t y = 0; y < matrix->height; ++y) {
            for (std::size_t x = 0; x < matrix->width; ++x) g.dark.push_back(matrix->Dark(x, y) ? 1 : 0);
        }
        const auto r = aztec_reader::Read(g);
        EXPECT_EQ(r.fault, "") << value;
        EXPECT_TRUE(r.rune) << value;
        EXPECT_EQ(r.runeValue, value);
    }
    // The matrix still holds the rune for 255 here, so the width of 0 shows that a refusal clears
    // it.
    EXPECT_FALSE(EncodeAztecRune(256, *matrix));
    EXPECT_EQ(matrix->width, 0u);
    EXPECT_FALSE(EncodeAztecRune(-1, *matrix));
}

TEST(AztecRuneValue, ReadsOnlyANumberFrom0To255) {
    // -1 stands for text that is no rune value. Leading zeros pass up to three digits, as in
    // "007", but "0255" is refused for its length although its value would fit.
    const std::pair<const char*, int> rows[] = {
        {"0", 0},   {"7", 7},   {"255", 255}, {"007", 7},  {"256", -1},  {"", -1},
        {"-1", -1}, {" 5", -1}, {"5 ", -1},   {"1e2", -1}, {"0255", -1}, {"12a", -1},
    };
    for (const auto& [text, value] : rows) {
        SCOPED_TRACE(text);
        EXPECT_EQ(AztecRuneValue(B(text)), value);
    }
}

using E = AztecOptionError;
struct OptionRow {
    const char* what;
    const char* text;
    AztecOptionError error;
    AztecOptions expected;  // the defaults after an error
};
AztecOptions Opt(int level, AztecForm form, int layers, bool gs1 = false, bool utf8 = false, bool rune = false) {
    AztecOptions o = Sized(form, layers, level);
    o.gs1 = gs1;
    o.utf8 = utf8;
    o.rune = rune;
    return o;
}
// An empty pair of braces means the default options, which are also expected after a mistake, even
// if good words came before it. "E23,E24" counts as two levels although 23 is the default, so the
// parser has to remember that a level was given and can't just compare with 23. Repeating a word
// with the same value is no mistake.
const OptionRow kOptionRows[] = {
    {"empty text: level 23, the smallest symbol", "", E::None, {}},
    {"blanks and commas only", " ,\t, ", E::None, {}},
    {"a level", "E50", E::None, Opt(50, AztecForm::Any, 0)},
    {"the lowest and highest levels", "e5", E::None, Opt(5, AztecForm::Any, 0)},
    {"level 95", "E95", E::None, Opt(95, AztecForm::Any, 0)},
    {"a compact size", "C3", E::None, Opt(23, AztecForm::Compact, 3)},
    {"a full-range size in lower case", "f32", E::None, Opt(23, AztecForm::Full, 32)},
    {"COMPACT", "compact", E::None, Opt(23, AztecForm::Compact, 0)},
    {"FULL", "Full", E::None, Opt(23, AztecForm::Full, 0)},
    {"every kind of word", "gs1, E10 F4,utf8", E::None, Opt(10, AztecForm::Full, 4, true, true)},
    {"RUNE alone", "rune", E::None, Opt(23, AztecForm::Any, 0, false, false, true)},
    {"the same words twice", "C2 E30 c2 e30 RUNE", E::RuneWithOther, {}},
    {"the same size twice", "C2 c2 E30 e30", E::None, Opt(30, AztecForm::Compact, 2)},
    {"RUNE twice", "RUNE rune", E::None, Opt(23, AztecForm::Any, 0, false, false, true)},
    {"a leading zero", "E07 F04", E::None, Opt(7, AztecForm::Full, 4)},
    {"two levels", "E10 E20", E::TwoLevels, {}},
    {"the default level given, then another", "E23,E24", E::TwoLevels, {}},
    {"level 4", "E4", E::LevelOutOfRange, {}},
    {"level 96", "E96", E::LevelOutOfRange, {}},
    {"a level too long for any number", "E99999999999999999999", E::LevelOutOfRange, {}},
    {"two sizes", "C1 C2", E::TwoSizes, {}},
    {"a compact and a full size", "C4 F4", E::TwoSizes, {}},
    {"COMPACT and a compact size", "COMPACT C2", E::TwoSizes, {}},
    {"COMPACT and FULL", "FULL COMPACT", E::TwoSizes, {}},
    {"C0", "C0", E::SizeOutOfRange, {}},
    {"C5", "C5", E::SizeOutOfRange, {}},
    {"F0", "F0", E::SizeOutOfRange, {}},
    {"F33", "F33", E::SizeOutOfRange, {}},
    {"RUNE with a level", "RUNE E10", E::RuneWithOther, {}},
    {"RUNE after GS1", "GS1 RUNE", E::RuneWithOther, {}},
    {"RUNE with a size", "c1 rune", E::RuneWithOther, {}},
    {"E alone", "E", E::UnknownWord, {}},
    {"a level with a percent sign", "E23%", E::UnknownWord, {}},
    {"a word of QR Code", "V10", E::UnknownWord, {}},
    {"UTF-8 with a hyphen", "UTF-8", E::UnknownWord, {}},
    {"a blank is no part of a word", "E 10", E::UnknownWord, {}},
    {"the first mistake is the one reported", "X E1 E2", E::UnknownWord, {}},
};

// Checks the options after errors as well as after success, so a parser that stored words before
// it met the mistake would fail here.
TEST(ParseAztecOptions, ReadsEachWordAndNamesEachMistake) {
    for (const OptionRow& r : kOptionRows) {
        SCOPED_TRACE(r.what);
        AztecOptions o = Opt(50, AztecForm::Full, 3, true, true, true);  // the parser starts from the defaults
        EXPECT_EQ(ParseAztecOptions(r.text, o), r.error);
        EXPECT_EQ(o.level, r.expected.level);
        EXPECT_EQ(o.form, r.expected.form);
        EXPECT_EQ(o.layers, r.expected.layers);
        EXPECT_EQ(o.gs1, r.expected.gs1);
        EXPECT_EQ(o.utf8, r.expected.utf8);
        EXPECT_EQ(o.rune, r.expected.rune);
    }
    // Blanks alone are valid text, so the length of 256 is the one thing that can cause this
    // error.
    const std::string longText(256, ' ');
    AztecOptions o;
    EXPECT_EQ(ParseAztecOptions(longText.c_str(), o), E::TextTooLong);
    // A null pointer counts as empty text and gives no error.
    EXPECT_EQ(ParseAztecOptions(nullptr, o), E::None);
}

}  // namespace
