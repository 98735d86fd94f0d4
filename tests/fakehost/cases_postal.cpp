// The companion's postal symbols: the Intelligent Mail barcode's worked
// examples, Planet, the Royal Mail and KIX codes, Mailmark and Australia
// Post; refusals (which give the empty string, never an error), Australia
// Post's malformed options (a user error) and missing parameters.
#include "cases.h"

namespace fakehost {
namespace {

// One character a bar: F full bar (46), A ascender (41), D descender (44), T tracker (54).
constexpr CallCase kPostalCases[] = {
    // The standard's worked example with no routing code.
    Exact("fncIMb", Two({"01234567094987654321"}, {""}),
          {"41 54 54 46 41 54 54 44 54 54 41 44 54 41 41 54 54 44 54 44 54 41 54 54 44 41 46 44 44 46 41 44 46 "
           "44 46 54 46 46 46 46 46 54 41 54 46 41 41 41 41 54 44 46 46 54 44 41 41 44 46 54 46 44 54 44 54"}, kSample),
    // The standard's worked example with a ZIP code.
    Exact("fncIMb", Two({"01234567094987654321"}, {"01234"}),
          {"44 54 54 41 46 41 44 44 54 54 46 54 44 54 46 54 46 44 54 44 44 41 44 41 44 41 46 41 44 46 41 54 44 "
           "44 46 54 41 41 41 46 44 54 54 41 44 46 41 41 41 54 44 46 44 54 44 46 41 44 44 44 54 44 46 46 54"}, kSample),
    // The standard's worked example with a ZIP+4 code.
    Exact("fncIMb", Two({"01234567094987654321"}, {"012345678"}),
          {"41 44 46 54 54 41 46 44 54 54 54 54 46 41 54 54 41 44 54 41 41 41 54 46 54 46 54 41 54 44 41 41 41 "
           "46 44 44 41 44 41 54 41 54 44 54 44 54 54 44 46 44 54 44 41 54 41 44 41 44 54 44 46 46 54 46 41"}, kSample),
    // The standard's worked example with a delivery point code.
    Exact("fncIMb", Two({"01234567094987654321"}, {"01234567891"}),
          {"41 41 44 54 46 46 44 46 54 44 41 44 54 41 41 44 41 41 54 46 44 54 44 44 41 41 41 44 44 54 44 54 54 "
           "44 41 46 41 44 41 44 44 44 54 46 46 46 44 44 54 54 54 41 44 46 41 41 41 44 46 54 44 41 41 44 41"}, kSample),
    // Blanks and dashes are skipped in both texts.
    Exact("fncIMb", Two({"01-234-567-094-987654321"}, {"01234 5678-91"}),
          {"41 41 44 54 46 46 44 46 54 44 41 44 54 41 41 44 41 41 54 46 44 54 44 44 41 41 41 44 44 54 44 54 54 "
           "44 41 46 41 44 41 44 44 44 54 46 46 46 44 44 54 54 54 41 44 46 41 41 41 44 46 54 44 41 41 44 41"}),
    // Data it cannot encode gives the empty string: wrong digit counts, a
    // second digit above 4, other characters.
    Exact("fncIMb", Two({"0123456709498765432"}, {""}), {""}),
    Exact("fncIMb", Two({"012345670949876543210"}, {""}), {""}),
    Exact("fncIMb", Two({"05234567094987654321"}, {""}), {""}),
    Exact("fncIMb", Two({"01234567094987654321"}, {"0123"}), {""}),
    Exact("fncIMb", Two({"01234567094987654321"}, {"0123456789"}), {""}),
    Exact("fncIMb", Two({"0123456709498765432A"}, {""}), {""}),
    Exact("fncIMb", Two({"01234567094987654321"}, {"", "9", 300}), {""}),
    Exact("fncIMb", Two({""}, {""}), {""}),
    // Both parameters are read: without the second the call is status 6.
    Missing("fncIMb", One({"01234567094987654321"})),

    // Planet: frame bars "s" (73) around the digits and their check digit;
    // blanks and dashes skipped; 12 digits or a letter give "".
    Exact("fncPlanet", One({"40123432343"}), {"73 34 30 31 32 33 34 33 32 33 34 33 31 73"}, kSample),
    Exact("fncPlanet", One({"40-1234 3234343"}),
          {"73 34 30 31 32 33 34 33 32 33 34 33 34 33 34 73"}),
    Exact("fncPlanet", One({"401234323434"}), {""}),
    Exact("fncPlanet", One({"4012343234A"}), {""}),
    Missing("fncPlanet", {0, {}}),

    // Royal Mail 4-State: start bar, four bars a character, check character K, stop bar.
    Exact("fncRM4SCC", One({"SN34RD1A"}),
          {"41 46 54 46 54 46 44 54 41 44 54 41 46 44 54 46 41 46 54 41 44 54 46 41 44 54 44 41 46 44 41 44 "
           "41 41 44 44 41 46"},
          kSample),
    // Lower case is taken as capitals (check character I).
    Exact("fncRM4SCC", One({"bx11lt1a"}),
          {"41 44 46 54 41 46 41 54 44 54 44 41 46 54 44 41 46 46 54 54 46 46 44 41 54 54 44 41 46 44 41 44 "
           "41 41 54 44 46 46"}),
    Exact("fncRM4SCC", One({"SN34 RD1A"}), {""}),
    Exact("fncRM4SCC", One({"", "Z", 51}), {""}),
    Missing("fncRM4SCC", {0, {}}),

    // KIX: the same characters' bars, no start, stop or check character.
    Exact("fncKIX", One({"2500GG30250"}),
          {"54 44 46 41 44 44 41 41 54 54 46 46 54 54 46 46 44 41 46 54 44 41 46 54 44 54 41 46 54 54 46 46 "
           "54 44 46 41 44 44 41 41 54 54 46 46"},
          kSample),
    Exact("fncKIX", One({"", "1", 19}), {""}),
    Exact("fncKIX", One({"2500-GG"}), {""}),
    Missing("fncKIX", {0, {}}),

    // Mailmark barcode C (66 bars) and barcode L (78 bars); lower case and
    // dropped trailing blanks are taken; a format of 5 or a destination that is
    // no postcode gives "".
    Exact("fncMailmark", One({"1108036083778EC1A1BB1A"}),
          {"41 41 41 41 44 41 41 46 54 54 44 44 44 46 54 46 54 54 54 44 54 41 54 44 54 44 54 54 54 44 54 44 "
           "46 44 41 46 46 46 41 44 54 41 46 54 46 44 41 41 41 41 54 44 41 54 54 54 41 44 44 54 46 46 41 44 "
           "44 44"},
          kSample),
    Exact("fncMailmark", One({"11210012341234567ab19xy1a"}),
          {"44 54 54 44 54 46 54 44 44 54 41 54 46 54 41 54 44 41 54 41 46 44 54 41 54 46 54 46 54 41 44 54 "
           "46 44 54 54 46 54 41 44 46 44 44 46 44 41 44 46 41 41 46 44 54 46 41 41 44 44 44 44 54 46 44 44 "
           "46 41 41 41 54 44 46 44 54 54 44 54 46 41"}),
    Exact("fncMailmark", One({"5108036083778EC1A1BB1A"}), {""}),
    Exact("fncMailmark", One({"1108036083778EC1A1BB11"}), {""}),
    Missing("fncMailmark", {0, {}}),

    // Australia Post: the Standard Customer barcode of a DPID; Customer
    // barcode 2 with 8 digits (N table) and with 5 characters (C table); Reply Paid.
    Exact("fncAusPost", Two({"56439111"}, {""}),
          {"41 54 46 41 46 41 41 44 44 46 41 41 41 46 54 46 46 41 46 41 46 41 54 54 41 54 54 46 44 41 54 46 "
           "54 54 44 41 54"},
          kSample),
    Exact("fncAusPost", Two({"5643911112345678"}, {"N"}),
          {"41 54 41 44 54 46 41 44 44 46 41 41 41 46 54 46 46 41 46 41 46 41 46 41 46 44 41 46 41 41 41 44 "
           "44 46 44 41 44 44 54 44 54 54 44 44 41 54 44 54 41 46 41 54"}),
    Exact("fncAusPost", Two({"39987520ABA 9"}, {"C"}),
          {"41 54 41 44 54 46 41 46 54 46 54 46 44 44 44 41 41 44 46 44 46 46 46 46 46 46 46 41 46 46 46 46 "
           "46 54 54 44 44 54 44 54 41 54 41 54 54 54 46 46 41 54 41 54"}),
    Exact("fncAusPost", Two({"12345678"}, {"reply"}),
          {"41 54 41 41 41 44 46 41 46 44 41 46 41 41 41 44 44 46 44 41 44 44 54 54 41 54 44 41 44 44 44 54 "
           "46 44 41 41 54"}),
    // A DPID of 7 digits, customer information with Reply Paid, or longer than barcode 3 holds.
    Exact("fncAusPost", Two({"5643911"}, {""}), {""}),
    Exact("fncAusPost", Two({"5643911112"}, {"REPLY"}), {""}),
    Exact("fncAusPost", Two({"56439111", "1", 16}, {"N"}), {""}),
    // Malformed options are the designer's to mend, whatever the data.
    Refused("fncAusPost", Two({"56439111"}, {"", " ", 256}), 20),
    Refused("fncAusPost", Two({"56439111"}, {"REPLY PAID"}), 21),
    Refused("fncAusPost", Two({"56439111"}, {"N, C"}), 22),
    Refused("fncAusPost", Two({""}, {"ROUTING REDIRECT"}), 23),
    Missing("fncAusPost", One({"56439111"})),
};

}  // namespace

std::span<const CallCase> PostalCases() { return kPostalCases; }

}  // namespace fakehost
