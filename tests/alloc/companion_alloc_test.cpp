// The companion's entry points take nothing from the heap: every encoder
// works in fixed buffers, on every path.
#include <gtest/gtest.h>

#include <array>

#include <string>
#include <vector>

#include "heap_watch.h"
#include "u25brivelx/exports.h"

namespace {

// Runs the companion's encoders and its host entry points under the heap watch and expects no
// allocator call from either. A row of kEntries pairs an entry point with complete parameter
// lists, from a call without parameters to over-long and malformed input. CallWatched turns the
// watch on just around the entry point, so building the strings and the host's block does not
// count. The call's status is not compared here: a refused input serves as well as an encoded one.
struct EntryInputs {
    const char* name;
    EntryPoint entry;
    std::vector<std::vector<std::string>> params;
};

// Both shared strings stand above kEntries because namespace-scope objects of one source file are
// constructed in order and the rows copy them. Below the table they would be copied before they
// exist.
const std::string k300Digits(300, '7');
// The literal holds no zero byte, so the string keeps its six bytes. It opens with a UTF-8
// continuation byte, which makes it invalid UTF-8 for the rows that pass UTF8.
const std::string kHighBytes = "\x80\xBF\xC0\xFF\x7F\x01";

// A new entry point needs a row added by hand; the loop below covers what the table names and
// nothing else. A row starts with {}, the call without parameters.
const EntryInputs kEntries[] = {
    {"fncIMb", fncIMb,
     {{}, {""}, {"", ""}, {"01234567094987654321", ""}, {"01234567094987654321", "01234567891"},
      {"01234567094987654321", "1234"}, {k300Digits, k300Digits}, {kHighBytes, kHighBytes}}},
    {"fncQR", fncQR,
     {{}, {"", "", ""}, {"HELLO", "", "1"}, {k300Digits, "H UTF8", "2"}, {"(01)09501101530003", "GS1", "1"},
      {"HELLO", "V41", "1"}, {kHighBytes, "UTF8", "1"}, {std::string(7090, '1'), "", "1"}}},
    {"fncDataMatrix", fncDataMatrix,
     {{}, {"", "", ""}, {"123456", "", "1"}, {k300Digits, "RECT", "1"}, {"(01)09501101530003", "GS1", "1"},
      {kHighBytes, "UTF8 144x144", "3"}, {"1", "11x11", "1"}}},
    {"fncPDF417", fncPDF417,
     {{}, {"", "", ""}, {"Text 123", "", "1"}, {k300Digits, "C4 E3", "2"}, {kHighBytes, "COMPACT UTF8", "1"},
      {"1", "C31", "1"}}},
    {"fncAztec", fncAztec,
     {{}, {"", "", ""}, {"Ticket 4711", "", "1"}, {k300Digits, "F10 E50", "2"}, {"(01)09501101530003", "GS1", "1"},
      {kHighBytes, "UTF8 COMPACT", "1"}, {"255", "RUNE", "1"}, {"1", "F33", "1"}, {std::string(7567, '1'), "", "1"}}},
    {"fncMaxiCode", fncMaxiCode,
     {{}, {"", "", ""}, {"Parcel 4711", "", "1"}, {k300Digits, "", "1"}, {std::string(138, '1'), "MODE4", "1"},
      {kHighBytes, "MODE5", "1"}, {"A", "MODE2 MODE3", "1"}, {"A", "", "2"}}},
    {"fncPlanet", fncPlanet, {{}, {""}, {"40123432343"}, {"4012343234343"}, {k300Digits}, {kHighBytes}}},
    {"fncRM4SCC", fncRM4SCC, {{}, {""}, {"SN34RD1A"}, {"bx11lt1a"}, {k300Digits}, {kHighBytes}}},
    {"fncKIX", fncKIX, {{}, {""}, {"2500GG30250"}, {k300Digits}, {kHighBytes}}},
    {"fncMailmark", fncMailmark,
     {{}, {""}, {"1100000000000XY11     "}, {"41038422416563762EF61AH8T"}, {k300Digits}, {kHighBytes}}},
    {"fncAusPost", fncAusPost,
     {{}, {"56439111"}, {"56439111", ""}, {"5643911112345678", "N"}, {"56439111ABA 9", "C"}, {"12345678", "REPLY"},
      {"12345678", "X"}, {k300Digits, ""}, {kHighBytes, kHighBytes}}},
    {"fncDataBar", fncDataBar,
     {{}, {"", "", ""}, {"0950110153000", "", "1"}, {"(01)09501101530003", "STACKEDOMNI", "2"},
      {"1501234567890", "LIMITED", "1"}, {"(01)09501101530003(17)261231(10)AB-123", "EXPANDEDSTACKED S2", "3"},
      {"(01)09501101530003(3103)001234", "EXPANDED", "1"}, {k300Digits, "EXPANDED", "1"}, {kHighBytes, "", "1"},
      {"0950110153000", "S3", "1"}}},
    {"fncGS1DigitalLink", fncGS1DigitalLink,
     {{}, {"(01)09501101530003"}, {"(01)09501101530003(17)261231(10)AB-123", ""}, {"(10)A", ""},
      {"(01)09501101530003", "http://a b"}, {k300Digits, ""}, {kHighBytes, kHighBytes}}},
    {"fncGS1Check", fncGS1Check,
     {{}, {""}, {"(01)09501101530003"}, {"(17)261341"}, {k300Digits}, {kHighBytes}, {std::string(5000, '(')}}},
    {"fncCodabar", fncCodabar,
     {{}, {"A40156B"}, {"A40156B", "CHECK"}, {"1234", ""}, {"A123", ""}, {"1", "X"}, {k300Digits, ""},
      {kHighBytes, kHighBytes}}},
    {"fncCode93", fncCode93, {{}, {""}, {"TEST93"}, {"a"}, {k300Digits}, {kHighBytes}}},
    {"fncCode93ASCII", fncCode93ASCII, {{}, {""}, {"Code 93\t{ascii}"}, {k300Digits}, {kHighBytes}}},
    {"fncMSI", fncMSI,
     {{}, {"1234567"}, {"1234567", ""}, {"6", "MOD1110"}, {"1", "MOD10 MOD11"}, {k300Digits, ""},
      {kHighBytes, kHighBytes}}},
    {"fncCode11", fncCode11,
     {{}, {"123-45"}, {"123-45", ""}, {"12345678901", ""}, {"1", "C CK"}, {k300Digits, "NONE"},
      {kHighBytes, kHighBytes}}},
    {"fncITF14", fncITF14, {{}, {""}, {"1540014128876"}, {"15400141288763"}, {k300Digits}, {kHighBytes}}},
    {"fncPharmacode", fncPharmacode, {{}, {""}, {"3"}, {"131070"}, {"131071"}, {k300Digits}, {kHighBytes}}},
};

TEST(CompanionHeapUse, NoEntryPointTakesABlock) {
    for (const EntryInputs& e : kEntries) {
        SCOPED_TRACE(e.name);
        for (const auto& params : e.params) {
            const Observed o = CallWatched(e.entry, params);
            EXPECT_EQ(o.heap.asked, 0) << params.size() << " parameters";
            // A release counts even for a block taken before the watch began, so this also catches
            // an entry point that frees something it did not take. EXPECT lets the remaining lists
            // run after a failure.
            EXPECT_EQ(o.heap.released, 0);
        }
    }
}

TEST(CompanionHeapUse, HostEntryPointsTakeNoBlock) {
    // The getters share one signature, calling convention included. The length is part of the
    // array's type, so a further getter means raising the 3 as well.
    const std::array<const ListDescriptor* (UFL_CALL*)(), 3> lists = {UF5GetFunctionDefStrings, UFGetFunctionTemplates, UFGetFunctionExamples};
    const HeapWatch seen = WatchHostEntryPoints(lists, static_cast<std::uint32_t>(CompanionError::QrBadPart));
    EXPECT_EQ(seen.asked, 0);
    EXPECT_EQ(seen.released, 0);
}

}  // namespace
