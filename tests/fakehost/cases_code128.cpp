// Code 128 A, B, C and automatic code sets; UCC/EAN-128, SSCC, Ship-To postal code.
#include "cases.h"

namespace fakehost {
namespace {

constexpr CallCase kCode128Cases[] = {
    // Fixed code sets: start, one character per value (a pair in C), check, stop.
    Exact("fncC128A", One({"TEST"}), {"B5 54 45 53 54 6B C4"}, kSample),
    Exact("fncC128B", One({"Test123"}), {"B6 54 65 73 74 31 32 33 68 C4"}, kSample),
    Exact("fncC128C", One({"098102"}), {"B7 29 71 22 6C C4"}, kSample),
    Exact("fncC128A", One({""}), {"B5 CE C4"}),
    Exact("fncC128A", One({"abc"}), {"B5 61 62 63 79 C4"}),
    Exact("fncC128B", One({"\xE9"}), {"B6 49 4A C4"}),
    // Refused: an odd length in C, and bytes the font has no character for.
    Exact("fncC128C", One({"12345"}), {""}),
    Exact("fncC128B", One({"A\x80"}), {""}),
    Exact("fncC128C", One({"12A0"}), {""}),
    // The first 255 characters of a longer argument.
    Exact("fncC128B", One({"", "1", 300}), {"B6", "31", 255, "34 C4"}),
    Exact("fncC128C", One({"", "1", 300}), {""}),
    Missing("fncC128A", {0, {}}),

    // Automatic selection, escapes included.
    Exact("fncC128Auto", One({"ABC1234567DEF"}), {"B6 41 42 43 31 CA 37 4D 63 CB 44 45 46 67 C4"}, kSample),
    Exact("fncC128Auto", One({"12345AB"}), {"B7 2C 42 CB 35 41 42 2B C4"}),
    Exact("fncC128Auto", One({"\\r\\nabc"}), {"B5 6D 6A CB 61 62 63 6B C4"}, kSample),
    Exact("fncC128Auto", One({"a\\x01b"}), {"B6 61 C9 61 62 CE C4"}),
    Exact("fncC128Auto", One({"\\c1012345678912345670"}), {"B7 CD 21 37 4D 63 79 2C 42 58 66 23 C4"}),
    Exact("fncC128Auto", One({"ABC\xE9" "DEF"}), {"B6 41 42 43 21 C4"}),
    Exact("fncC128Auto", One({""}), {"B6 21 C4"}),
    Exact("fncC128Auto", One({"\\r`"}), {"B5 6D C9 60 55 C4"}),
    // 512 characters do not fit the host's 510: the empty string.
    Exact("fncC128Auto", One({"\r", "~", 254}), {""}),
    Missing("fncC128Auto", {0, {}}),

    // GS1-128: Start C, FNC1, pairs.
    Exact("fncUCC128", One({"012345678912345670"}), {"B7 CD 21 37 4D 63 79 2C 42 58 66 23 C4"}, kSample),
    Exact("fncUCC128", One({"12345"}), {""}),
    Exact("fncUCC128SSCC", One({"0123456-7891234567"}), {"B7 CD CE 21 37 4D 63 79 2C 42 58 6B 4B C4"}, kSample),
    Exact("fncUCC128SSCC", One({"0123456789123456"}), {""}),
    Exact("fncUCC128SSCCPost", One({"98101-1234"}), {"B7 CD 4A 29 71 21 2C 42 3E C4"}, kSample),
    Exact("fncUCC128SSCCPost", One({"981011"}), {""}),
    Exact("fncUCC128SSCCPost", Two({"98101"}, {"1234"}), {"B7 CD 4A 29 71 21 3D C4"}),
    Missing("fncUCC128SSCCPost", {0, {}}),
};

}  // namespace

std::span<const CallCase> Code128Cases() { return kCode128Cases; }

}  // namespace fakehost
