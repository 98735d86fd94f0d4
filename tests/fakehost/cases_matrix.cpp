// The companion's 2D symbols: a small symbol of each to the byte, longer ones
// well formed, the parts past the last, refusals of malformed options and
// parts (user errors with their messages), data that cannot be encoded, and
// missing parameters.
#include "cases.h"

namespace fakehost {
namespace {

// Block font characters 0x30 to 0x6F, lines separated by CR LF (0D 0A).
constexpr CallCase kMatrixCases[] = {
    // QR Code version 1-M: 21 x 21 modules in 7 lines of 11 blocks.
    Exact("fncQR", Three({"HELLO"}, {""}, {"1"}),
          {"47 63 43 45 40 4B 41 47 63 43 45 0D 0A 45 3F 35 45 6D 3E 45 45 3F 35 45 0D 0A 43 63 63 41 35 39 45 "
          "63 63 43 31 0D 0A 3C 60 3D 3E 53 38 39 52 4E 33 35 0D 0A 60 60 63 43 34 3F 4E 64 39 49 44 0D 0A 45 "
          "6C 44 45 47 37 47 59 32 44 31 0D 0A 65 63 61 45 41 66 52 38 45 45 34"}, kSample),
    Exact("fncQR", Three({"HELLO"}, {""}, {"2"}), {""}),
    Smoke("fncQR", Three({"https://example.com/invoice?id=4711&amount=99.50"}, {"H"}, {"1"})),
    Smoke("fncQR", Three({"0", "123456789", 300}, {"L, V10"}, {"3"})),
    Smoke("fncQR", Three({"(01)09501101530003(17)261231(10)AB12"}, {"GS1"}, {"1"})),
    Smoke("fncQR", Three({"Gr\xFC\xDF" "e aus K\xF6ln"}, {"UTF8"}, {"1"})),
    Refused("fncQR", Three({"HELLO"}, {""}, {"0"}), 6),
    Refused("fncQR", Three({"HELLO"}, {"M X"}, {"1"}), 2),
    Refused("fncQR", Three({"HELLO"}, {"L H"}, {"1"}), 3),
    Refused("fncQR", Three({"HELLO"}, {"V41"}, {"1"}), 5),
    Refused("fncQR", Three({"HELLO"}, {""}, {"first"}), 6),
    Exact("fncQR", Three({"", "1", 7090}, {"L"}, {"1"}), {""}),
    Missing("fncQR", Two({"HELLO"}, {""})),

    // Data Matrix 10x10: 4 lines of 5 blocks, the last block row half light.
    Exact("fncDataMatrix", Three({"123456"}, {""}, {"1"}),
          {"6D 31 35 5D 39 0D 0A 4F 30 32 67 62 0D 0A 4F 5D 6B 54 38 0D 0A 33 33 33 33 33"}, kSample),
    Smoke("fncDataMatrix", Three({"(01)09501101530003(17)261231(10)AB12(21)SER123"}, {"GS1"}, {"1"})),
    Smoke("fncDataMatrix", Three({"PART 4711-A/3"}, {"RECT"}, {"1"})),
    Smoke("fncDataMatrix", Three({"A"}, {"144x144"}, {"6"})),
    Exact("fncDataMatrix", Three({"1234567"}, {"10x10"}, {"1"}), {""}),
    Refused("fncDataMatrix", Three({"123456"}, {"11x11"}, {"1"}), 9),
    Refused("fncDataMatrix", Three({"123456"}, {"SQUARE RECT"}, {"1"}), 11),
    Refused("fncDataMatrix", Three({"123456"}, {""}, {"-1"}), 12),
    Missing("fncDataMatrix", One({"123456"})),

    // PDF417 of 2 columns, level 0: 3 rows of 103 modules, 52 blocks a line.
    Exact("fncPDF417", Three({"A"}, {"C2 E0"}, {"1"}),
          {"6F 6F 6F 6F 5A 5A 5A 30 5A 6F 5A 5A 5A 6F 30 30 30 6F 6F 5A 5A 30 6F 6F 30 5A 5A 5A 6F 45 6F 6F 30 "
          "30 6F 6F 5A 5A 5A 6F 45 30 5A 6F 6F 6F 5A 30 5A 5A 30 45 0D 0A 6F 6F 6F 6F 5A 5A 5A 30 5A 6F 45 45 "
          "45 5A 30 30 30 45 6F 6F 6F 5A 5A 45 30 5A 5A 6F 6F 45 45 6F 30 30 6F 6F 45 45 45 6F 30 30 5A 6F 6F "
          "6F 5A 30 5A 5A 30 45 0D 0A 6F 6F 6F 6F 5A 5A 5A 30 5A 6F 5A 5A 5A 6F 6F 45 30 6F 6F 5A 30 5A 6F 45 "
          "5A 5A 6F 6F 45 5A 30 6F 5A 30 45 45 45 5A 6F 45 30 30 5A 6F 6F 6F 5A 30 5A 5A 30 45"}, kSample),
    Smoke("fncPDF417", Three({"Shipment 4711, 12 parcels; due 2026-12-31"}, {""}, {"1"})),
    Smoke("fncPDF417", Three({"", "0123456789", 100}, {"C10 E5 COMPACT"}, {"2"})),
    Refused("fncPDF417", Three({"A"}, {"C31"}, {"1"}), 17),
    Refused("fncPDF417", Three({"A"}, {"E9"}, {"1"}), 18),
    Refused("fncPDF417", Three({"A"}, {""}, {""}), 19),
    Missing("fncPDF417", Two({"A"}, {""})),

    // Aztec Code, compact with one layer: 15 x 15 modules in 5 lines of 8 blocks;
    // an Aztec Rune: the 11 x 11 core in 4 lines of 6.
    Exact("fncAztec", Three({"Aztec"}, {""}, {"1"}),
          {"50 6A 35 3C 54 35 42 31 0D 0A 3E 5B 53 63 63 5B 63 40 0D 0A 6B 5B 5A 38 5A 5A 56 31 0D 0A 3A 5A 62 "
          "63 63 6A 48 41 0D 0A 3B 50 67 41 4B 61 50 31"}, kSample),
    Exact("fncAztec", Three({"25"}, {"RUNE"}, {"1"}),
          {"5F 3D 3F 3C 5D 45 0D 0A 6A 5A 53 5B 5A 41 0D 0A 6F 3A 3C 3E 5A 41 0D 0A 32 37 3B 33 33 31"}, kSample),
    Exact("fncAztec", Three({"Aztec"}, {""}, {"2"}), {""}),
    Smoke("fncAztec", Three({"Ticket 4711, seat 12A, Hamburg Hbf - K\xF6ln Hbf"}, {"UTF8"}, {"1"})),
    Smoke("fncAztec", Three({"0", "123456789", 30}, {"E50 F12"}, {"2"})),
    Smoke("fncAztec", Three({"(01)09501101530003(17)261231(10)AB12"}, {"GS1 COMPACT"}, {"1"})),
    Exact("fncAztec", Three({"", "1", 150}, {"C4"}, {"1"}), {""}),
    Exact("fncAztec", Three({"256"}, {"RUNE"}, {"1"}), {""}),
    Refused("fncAztec", Three({"Aztec"}, {"E96"}, {"1"}), 43),
    Refused("fncAztec", Three({"Aztec"}, {"C1 F1"}, {"1"}), 44),
    Refused("fncAztec", Three({"25"}, {"RUNE GS1"}, {"1"}), 46),
    Refused("fncAztec", Three({"Aztec"}, {""}, {"0"}), 47),
    Missing("fncAztec", Two({"Aztec"}, {""})),

    // MaxiCode: 33 lines of the hexagon font in one part.
    Smoke("fncMaxiCode", Three({"MaxiCode 4711"}, {""}, {"1"})),
    Smoke("fncMaxiCode", Three({"[)>\x1e" "01\x1d" "96152382802\x1d" "840\x1d" "001\x1d" "1Z00004951\x1d" "UPSN\x1e\x04"},
                               {"MODE2"}, {"1"})),
    Smoke("fncMaxiCode",
          Three({"[)>\x1e" "01\x1d" "96B1A2N9\x1d" "124\x1d" "001\x1d" "1Z00004951\x1e\x04"}, {""}, {"1"})),
    Smoke("fncMaxiCode", Three({"", "1", 138}, {"MODE4"}, {"1"})),
    Exact("fncMaxiCode", Three({"MaxiCode 4711"}, {""}, {"2"}), {""}),
    Exact("fncMaxiCode", Three({"", "1", 139}, {""}, {"1"}), {""}),
    Exact("fncMaxiCode", Three({"12345"}, {"MODE3"}, {"1"}), {""}),
    Refused("fncMaxiCode", Three({"MaxiCode"}, {"MODE1"}, {"1"}), 49),
    Refused("fncMaxiCode", Three({"MaxiCode"}, {"MODE5 MODE6"}, {"1"}), 50),
    Refused("fncMaxiCode", Three({"MaxiCode"}, {""}, {"two"}), 51),
    Missing("fncMaxiCode", Two({"MaxiCode"}, {""})),
};

}  // namespace

std::span<const CallCase> MatrixCases() { return kMatrixCases; }

}  // namespace fakehost
