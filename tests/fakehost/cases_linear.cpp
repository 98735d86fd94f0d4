// Code 39 and Code 39 Full ASCII, 2 of 5, Interleaved 2 of 5 and Postnet.
#include "cases.h"

namespace fakehost {
namespace {

constexpr CallCase kLinearCases[] = {
    // Both tables agree on the 43 characters of Code 39; the space is drawn at "_".
    Exact("fncC39", One({"ABC1234"}), {"2A 41 42 43 31 32 33 34 2A"}, kSample),
    Exact("fncC39ASCII", One({"ABC1234"}), {"2A 41 42 43 31 32 33 34 2A"}, kSample),
    Exact("fncC39", One({""}), {"2A 2A"}),
    Exact("fncC39ASCII", One({""}), {"2A 2A"}),
    Exact("fncC39", One({"A B"}), {"2A 41 5F 42 2A"}, kSample),
    Exact("fncC39ASCII", One({"A B"}), {"2A 41 5F 42 2A"}),
    Exact("fncC39", One({"-.$/+%"}), {"2A 2D 2E 24 2F 2B 25 2A"}),
    // Code 39 stops at the first character it cannot encode and leaves the
    // start character and what came before it, without a stop character.
    Exact("fncC39", One({"abc"}), {"2A"}),
    Exact("fncC39", One({"A*B"}), {"2A 41"}),
    Exact("fncC39", One({"AB-c1"}), {"2A 41 42 2D"}),
    Exact("fncC39", One({"A\tB"}), {"2A 41"}),
    Exact("fncC39", One({"A\x7F"}), {"2A 41"}),
    Exact("fncC39", One({"A\x80" "B"}), {"2A 41"}),
    Exact("fncC39", One({"A\xFF"}), {"2A 41"}),
    // Full ASCII writes every other character as a pair.
    Exact("fncC39ASCII", One({"abc"}), {"2A 2B 41 2B 42 2B 43 2A"}, kSample),
    Exact("fncC39ASCII", One({"A*B"}), {"2A 41 2F 4A 42 2A"}),
    Exact("fncC39ASCII", One({"AB-c1"}), {"2A 41 42 2D 2B 43 31 2A"}),
    Exact("fncC39ASCII", One({"A\tB"}), {"2A 41 24 49 42 2A"}),
    Exact("fncC39ASCII", One({"\x7F"}), {"2A 25 54 2A"}),
    Exact("fncC39ASCII", One({"\x01\x1B\x1F:@[_`{"}), {"2A 24 41 25 41 25 45 2F 5A 25 56 25 4B 25 4F 25 57 25 50 2A"}),
    Exact("fncC39ASCII", One({"!,/;?z~"}), {"2A 2F 41 2F 4C 2F 4F 25 46 25 4A 2B 5A 25 53 2A"}),
    // Codes from 0x80 on lie beyond both tables (and must not be read as negative).
    Exact("fncC39ASCII", One({"A\x80" "B"}), {"2A 41"}),
    Exact("fncC39ASCII", One({"A\xFF"}), {"2A 41"}),
    // Only the first 255 characters are encoded, and then closed as usual.
    Exact("fncC39", One({"", "A", 300}), {"2A", "41", 255, "2A"}),
    Exact("fncC39ASCII", One({"", "A", 300}), {"2A", "41", 255, "2A"}),
    // A second parameter is ignored.
    Exact("fncC39", Two({"AB"}, {"CD"}), {"2A 41 42 2A"}),
    Exact("fncC39ASCII", Two({"ab"}, {"CD"}), {"2A 2B 41 2B 42 2A"}),
    // The host's buffer holds 510 characters: a symbol one character longer
    // becomes the empty string, never a truncated symbol.
    Exact("fncC39ASCII", One({"", "a", 253, "12"}), {"2A", "2B 41", 253, "31 32 2A"}),
    Exact("fncC39ASCII", One({"", "a", 254, "1"}), {""}),
    Exact("fncC39ASCII", One({"", "a", 255}), {""}),

    // Interleaved 2 of 5: one character per digit pair, other characters
    // skipped, an odd count read with a leading zero, at most 63 digits.
    Exact("fncI2of5", One({"124578235689"}), {"AB 2D 4E 6F 38 59 7A AC"}, kSample),
    Exact("fncI2of5", One({"123"}), {"AB 22 38 AC"}),
    Exact("fncI2of5", One({"12-34"}), {"AB 2D 43 AC"}),
    Exact("fncI2of5", One({"9099"}), {"AB B6 CB AC"}),
    Exact("fncI2of5", One({"", "9", 70}), {"AB 2A", "CB", 31, "AC"}),
    Exact("fncI2of5", One({"ABC"}), {""}),
    Exact("fncI2of5", One({""}), {""}),
    // 2 of 5: the text unchanged between "<" and ">", bounded only by the
    // host's 510 characters.
    Exact("fnc2of5", One({"12345"}), {"3C 31 32 33 34 35 3E"}, kSample),
    Exact("fnc2of5", One({""}), {"3C 3E"}),
    Exact("fnc2of5", One({"AB-1"}), {"3C 41 42 2D 31 3E"}),
    Exact("fnc2of5", One({"", "7", 508}), {"3C", "37", 508, "3E"}),
    Exact("fnc2of5", One({"", "7", 509}), {""}),
    // Postnet: frame bars around 5, 9 or 11 digits and the check digit that
    // brings their sum to a multiple of ten; any other count gives "".
    Exact("fncPostnet", One({"98052"}), {"73 39 38 30 35 32 36 73"}, kSample),
    Exact("fncPostnet", One({"98052-1234"}), {"73 39 38 30 35 32 31 32 33 34 36 73"}, kSample),
    Exact("fncPostnet", One({"12345678901"}), {"73 31 32 33 34 35 36 37 38 39 30 31 34 73"}),
    Exact("fncPostnet", One({"55000"}), {"73 35 35 30 30 30 30 73"}),
    Exact("fncPostnet", One({"123456"}), {""}),
    Exact("fncPostnet", One({"123456789012"}), {""}),
};

}  // namespace

std::span<const CallCase> LinearCases() { return kLinearCases; }

}  // namespace fakehost
