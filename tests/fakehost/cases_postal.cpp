// The companion's Intelligent Mail barcode: the standard's worked examples,
// refusals (which give the empty string, never an error) and missing parameters.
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
};

}  // namespace

std::span<const CallCase> PostalCases() { return kPostalCases; }

}  // namespace fakehost
