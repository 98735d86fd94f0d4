// The companion's one-dimensional symbols: Codabar, Code 93 and its Full
// ASCII, MSI, Code 11, ITF-14 and Pharmacode to the byte; the empty string
// for data they cannot encode, the options refused (a user error with its
// message), and missing parameters.
#include "cases.h"

namespace fakehost {
namespace {

constexpr CallCase kLinearCompanionCases[] = {
    // Codabar: start, data, check character when asked for, stop, one font character each.
    // A40156B: the values sum to 49, the check character + (15) makes 64.
    Exact("fncCodabar", Two({"A40156B"}, {"CHECK"}),
          {"41 34 30 31 35 36 2B 42"}, kSample),
    // Data without its own start and stop characters gets A and B.
    Exact("fncCodabar", Two({"40156"}, {""}), {"41 34 30 31 35 36 42"}),
    // The data's own in lower case, written as capitals; the option in any case.
    Exact("fncCodabar", Two({"c-$:/.+d"}, {"check"}), {"43 2D 24 3A 2F 2E 2B 30 44"}),
    // A start letter at one end only, a letter outside A to D, no data: the empty string.
    Exact("fncCodabar", Two({"A123"}, {""}), {""}),
    Exact("fncCodabar", Two({"E12E"}, {""}), {""}),
    Exact("fncCodabar", Two({""}, {""}), {""}),
    Refused("fncCodabar", Two({"1234"}, {"CHECK, MOD16"}), 33),
    Refused("fncCodabar", Two({"1234"}, {"", " ", 256}), 32),
    Missing("fncCodabar", One({"A40156B"})),

    // Code 93: start, data, C and K, stop (with its termination bar); the space at "_".
    // The symbology's worked example: C is +, K is 6.
    Exact("fncCode93", One({"TEST93"}), {"7B 54 45 53 54 39 33 2B 36 7D"}, kSample),
    Exact("fncCode93", One({"CODE 93"}), {"7B 43 4F 44 45 5F 39 33 45 30 7D"}),
    // A lower-case letter is no Code 93 character; more than 107 characters.
    Exact("fncCode93", One({"Code 93"}), {""}),
    Exact("fncCode93", One({"", "A", 108}), {""}),
    Exact("fncCode93", One({""}), {""}),
    Missing("fncCode93", {0, {}}),

    // Code 93 Full ASCII: the shift characters ($) (%) (/) (+) at "a" to "d".
    Exact("fncCode93ASCII", One({"Code 93"}),
          {"7B 43 64 4F 64 44 64 45 5F 39 33 61 38 7D"}, kSample),
    // Controls and the characters beyond the 43 through their shifts.
    Exact("fncCode93ASCII", One({"\t{}\x7F"}),
          {"7B 61 49 62 50 62 52 62 54 42 45 7D"}),
    // A character above 0x7F; 54 lower-case letters are 108 symbol characters.
    Exact("fncCode93ASCII", One({"A\xE9"}), {""}),
    Exact("fncCode93ASCII", One({"", "a", 54}), {""}),
    Missing("fncCode93ASCII", {0, {}}),

    // MSI: "<", the digits, the check digits, ">".
    // Modulo 10 by default.
    Exact("fncMSI", Two({"1234567"}, {""}), {"3C 31 32 33 34 35 36 37 34 3E"}, kSample),
    Exact("fncMSI", Two({"1234567"}, {"MOD1010"}), {"3C 31 32 33 34 35 36 37 34 31 3E"}),
    Exact("fncMSI", Two({"1234567"}, {"mod11"}), {"3C 31 32 33 34 35 36 37 34 3E"}),
    // A modulo-11 check value of 10 is the two digits 10; then modulo 10 over them.
    Exact("fncMSI", Two({"6"}, {"MOD11"}), {"3C 36 31 30 3E"}),
    Exact("fncMSI", Two({"6"}, {"MOD1110"}), {"3C 36 31 30 36 3E"}),
    Exact("fncMSI", Two({"1234567"}, {"NONE"}), {"3C 31 32 33 34 35 36 37 3E"}),
    // A blank, a letter, no digits.
    Exact("fncMSI", Two({"12 34"}, {""}), {""}),
    Exact("fncMSI", Two({"12A"}, {"NONE"}), {""}),
    Exact("fncMSI", Two({""}, {""}), {""}),
    Refused("fncMSI", Two({"1234567"}, {"", ",", 256}), 34),
    Refused("fncMSI", Two({"1234567"}, {"MOD 10"}), 35),
    Refused("fncMSI", Two({"1234567"}, {"MOD10 NONE"}), 36),
    Missing("fncMSI", One({"1234567"})),

    // Code 11: "*", the data, the check characters, "*".
    // C alone for up to 10 characters.
    Exact("fncCode11", Two({"123-45"}, {""}), {"2A 31 32 33 2D 34 35 35 2A"}, kSample),
    Exact("fncCode11", Two({"123-45"}, {"CK"}), {"2A 31 32 33 2D 34 35 35 32 2A"}),
    Exact("fncCode11", Two({"123-45"}, {"none"}), {"2A 31 32 33 2D 34 35 2A"}),
    // C and K beyond 10 characters by default, C alone when asked.
    Exact("fncCode11", Two({"12345678901"}, {""}),
          {"2A 31 32 33 34 35 36 37 38 39 30 31 34 2D 2A"}),
    Exact("fncCode11", Two({"12345678901"}, {"C"}),
          {"2A 31 32 33 34 35 36 37 38 39 30 31 34 2A"}),
    // A letter, a blank, no data.
    Exact("fncCode11", Two({"12A"}, {""}), {""}),
    Exact("fncCode11", Two({"1 2"}, {""}), {""}),
    Exact("fncCode11", Two({""}, {""}), {""}),
    Refused("fncCode11", Two({"123-45"}, {"", " ", 256}), 37),
    Refused("fncCode11", Two({"123-45"}, {"K"}), 38),
    Refused("fncCode11", Two({"123-45"}, {"C CK"}), 39),
    Missing("fncCode11", One({"123-45"})),

    // ITF-14: start "{", two characters a digit pair, stop "}"; the check digit computed.
    Exact("fncITF14", One({"1540014128876"}),
          {"7B 39 53 22 57 2A 4A 2A 44 2D 47 31 4E 30 41 7D"}, kSample),
    // A 14th digit is replaced; blanks and tabs are passed over.
    Exact("fncITF14", One({"15400141288760"}),
          {"7B 39 53 22 57 2A 4A 2A 44 2D 47 31 4E 30 41 7D"}),
    Exact("fncITF14", One({" 1 54001\t4128876 "}),
          {"7B 39 53 22 57 2A 4A 2A 44 2D 47 31 4E 30 41 7D"}),
    // 12 or 15 digits, a letter: the empty string.
    Exact("fncITF14", One({"154001412887"}), {""}),
    Exact("fncITF14", One({"154001412887631"}), {""}),
    Exact("fncITF14", One({"154001412887A"}), {""}),
    Missing("fncITF14", {0, {}}),

    // Pharmacode: a narrow bar "n" or a wide bar "w" each.
    Exact("fncPharmacode", One({"91"}), {"6E 77 77 77 6E 6E"}, kSample),
    // The ends of the range, and one beyond each.
    Exact("fncPharmacode", One({"3"}), {"6E 6E"}),
    Exact("fncPharmacode", One({"131070"}),
          {"77 77 77 77 77 77 77 77 77 77 77 77 77 77 77 77"}),
    Exact("fncPharmacode", One({"2"}), {""}),
    Exact("fncPharmacode", One({"131071"}), {""}),
    Missing("fncPharmacode", {0, {}}),
};

}  // namespace

std::span<const CallCase> LinearCompanionCases() { return kLinearCompanionCases; }

}  // namespace fakehost
