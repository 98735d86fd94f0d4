// The GS1 text functions: Digital Link URIs and the check of an element
// string to the byte, their empty results, the domain refused (a user error
// with its message), and a missing parameter.
#include "cases.h"

namespace fakehost {
namespace {

constexpr CallCase kGs1Cases[] = {
    // The Digital Link standard's path order: the batch in the path, the expiry in the query.
    Exact("fncGS1DigitalLink", Two({"(01)09501101530003(17)261231(10)AB-123"}, {""}),
          {"68 74 74 70 73 3A 2F 2F 69 64 2E 67 73 31 2E 6F 72 67 2F 30 31 2F 30 39 35 30 31 31 30 31 35 33 "
           "30 30 30 33 2F 31 30 2F 41 42 2D 31 32 33 3F 31 37 3D 32 36 31 32 33 31"}, kSample),
    // A domain of the report's, its slash dropped; the first key the primary one.
    Exact("fncGS1DigitalLink", Two({"(8004)95011015300012345(01)09501101530003"}, {"https://example.com/"}),
          {"68 74 74 70 73 3A 2F 2F 65 78 61 6D 70 6C 65 2E 63 6F 6D 2F 38 30 30 34 2F 39 35 30 31 31 30 31 "
           "35 33 30 30 30 31 32 33 34 35 3F 30 31 3D 30 39 35 30 31 31 30 31 35 33 30 30 30 33"}),
    // A domain with a path; a value percent-encoded.
    Exact("fncGS1DigitalLink", Two({"(414)9520123456788(254)32a%b"}, {"http://example.com/dl"}),
          {"68 74 74 70 3A 2F 2F 65 78 61 6D 70 6C 65 2E 63 6F 6D 2F 64 6C 2F 34 31 34 2F 39 35 32 30 31 32 "
           "33 34 35 36 37 38 38 2F 32 35 34 2F 33 32 61 25 32 35 62"}),
    // The first fault named.
    Exact("fncGS1Check", One({"(17)261341"}),
          {"41 49 20 28 31 37 29 3A 20 32 36 31 33 34 31 20 69 73 20 6E 6F 74 20 61 20 64 61 74 65 20 28 6D "
           "6F 6E 74 68 20 31 33 29"}, kSample),
    Exact("fncGS1Check", One({"(01)09501101530003(02)09501101530003"}),
          {"41 49 20 28 30 32 29 3A 20 6D 61 79 20 6E 6F 74 20 73 74 61 6E 64 20 77 69 74 68 20 41 49 20 28 "
           "30 31 29"}),
    Exact("fncGS1DigitalLink", Two({"(10)AB-123(17)261231"}, {""}), {""}),  // no primary key
    Exact("fncGS1DigitalLink", Two({"(01)09501101530004"}, {""}), {""}),    // a wrong check digit
    Exact("fncGS1Check", One({"(01)09501101530003(17)261231(10)AB-123"}), {""}),
    Refused("fncGS1DigitalLink", Two({"(01)09501101530003"}, {"ftp://example.com"}), 31),
    Refused("fncGS1DigitalLink", Two({"(01)09501101530003"}, {"https://example.com/?q=1"}), 31),
    Missing("fncGS1DigitalLink", One({"(01)09501101530003"})),
    Missing("fncGS1Check", {0, {}}),
};

}  // namespace

std::span<const CallCase> Gs1Cases() { return kGs1Cases; }

}  // namespace fakehost
