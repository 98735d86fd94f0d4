// GS1 DataBar: a symbol of each single-row form to the byte, the stacked
// forms well formed, the part past the last, refusals of malformed options
// and parts (user errors with their messages), data that cannot be encoded,
// and a missing parameter.
#include "cases.h"

namespace fakehost {
namespace {

// Single-row forms: DataBar font characters 0x30 to 0x6F, 6 modules each;
// stacked forms: block font lines separated by CR LF (0D 0A).
constexpr CallCase kDataBarCases[] = {
    // Omnidirectional, GTIN 09501101530003: 96 modules in 16 characters.
    Exact("fncDataBar", Three({"0950110153000"}, {""}, {"1"}),
          {"32 3A 58 68 4F 6A 5D 3E 61 66 58 4F 60 4C 6B 5C"}, kSample),
    Exact("fncDataBar", Three({"0950110153000"}, {""}, {"2"}), {""}),
    Smoke("fncDataBar", Three({"(01)09501101530003"}, {"TRUNCATED"}, {"1"})),
    // Limited, GTIN 15012345678907: 74 modules and 5 light ones in 14 characters.
    Exact("fncDataBar", Three({"1501234567890"}, {"LIMITED"}, {"1"}),
          {"52 49 5C 45 5E 44 3B 3B 59 61 3E 63 32 30"}, kSample),
    Smoke("fncDataBar", Three({"0950110153000"}, {"STACKED"}, {"1"})),
    Smoke("fncDataBar", Three({"0950110153000"}, {"STACKEDOMNI"}, {"2"})),
    Smoke("fncDataBar", Three({"(01)09501101530003(17)261231(10)AB-123"}, {"EXPANDED"}, {"1"})),
    Smoke("fncDataBar", Three({"(01)09501101530003(17)261231(10)AB-123"}, {"EXPANDEDSTACKED S2"}, {"3"})),
    Exact("fncDataBar", Three({"2950110153000"}, {"LIMITED"}, {"1"}), {""}),
    Exact("fncDataBar", Three({"(01)09501101530004"}, {"EXPANDED"}, {"1"}), {""}),
    Refused("fncDataBar", Three({"0950110153000"}, {"OMNI X"}, {"1"}), 25),
    Refused("fncDataBar", Three({"0950110153000"}, {"STACKED LIMITED"}, {"1"}), 26),
    Refused("fncDataBar", Three({"0950110153000"}, {"EXPANDEDSTACKED S3"}, {"1"}), 27),
    Refused("fncDataBar", Three({"0950110153000"}, {"S4 EXPANDED"}, {"1"}), 29),
    Refused("fncDataBar", Three({"0950110153000"}, {""}, {"0"}), 30),
    Missing("fncDataBar", Two({"0950110153000"}, {""})),
};

}  // namespace

std::span<const CallCase> DataBarCases() { return kDataBarCases; }

}  // namespace fakehost
