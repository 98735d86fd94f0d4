// Every entry point of the companion u25brivelx.dll called from several
// threads at once must give exactly what one call on its own gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "same_from_threads.h"
#include "u25brivelx/exports.h"

using testing_support::Call;
using testing_support::ExpectEveryFunctionCalled;
using testing_support::ExpectHostAnswersTheSameFromManyThreads;
using testing_support::ExpectTheSameFromManyThreads;

namespace {

// Each routing length, refusals, blanks and dashes, a missing parameter; the
// other postal symbols of each form and length, their refusals and options; the
// 2D symbols small and at their largest, in several parts, with every option,
// their user errors and data they cannot encode.
const std::vector<Call>& Calls() {
    // Keeps one table of calls and hands it to the shared thread helpers, which do the comparing;
    // a second test does the same for three functions that describe the library to its host. An
    // entry is a name, the function and its arguments, all as text, numbers included. The table
    // holds no expected output, so a result that is wrong but steady is a matter for other tests.
    // Functions appear with several argument sets because state shared between calls shows only
    // when the calls differ. Literals such as "\xFF" "binary" are split since b is a hex digit and
    // would join the escape.
    static const std::vector<Call> calls = {
        {"BarcodeIMb", fncIMb, {"01234567094987654321", ""}},
        {"BarcodeIMb", fncIMb, {"01234567094987654321", "01234"}},
        {"BarcodeIMb", fncIMb, {"01234567094987654321", "012345678"}},
        {"BarcodeIMb", fncIMb, {"01-234-567-094-987654321", "01234 5678-91"}},
        {"BarcodeIMb", fncIMb, {"99499999999999999999", "99999999999"}},
        {"BarcodeIMb", fncIMb, {"00000000000000000000", ""}},
        {"BarcodeIMb", fncIMb, {"01534567094987654321", ""}},
        {"BarcodeIMb", fncIMb, {"0123456709498765432", "1234"}},
        {"BarcodeIMb", fncIMb, {std::string(300, '1'), std::string(300, '2')}},
        {"BarcodeIMb", fncIMb, {"01234567094987654321"}},
        {"BarcodeQR", fncQR, {"HELLO", "", "1"}},
        {"BarcodeQR", fncQR, {"https://example.com/invoice?id=4711", "H", "1"}},
        {"BarcodeQR", fncQR, {std::string(7089, '7'), "L", "7"}},
        {"BarcodeQR", fncQR, {"(01)09501101530003(10)AB12", "GS1", "1"}},
        {"BarcodeQR", fncQR, {"Gr\xFC\xDF Gott", "UTF8 Q V5", "2"}},
        {"BarcodeQR", fncQR, {"HELLO", "V41", "1"}},
        {"BarcodeQR", fncQR, {"HELLO", "", "x"}},
        {"BarcodeQR", fncQR, {std::string(7090, '7'), "L", "1"}},
        {"BarcodeDataMatrix", fncDataMatrix, {"123456", "", "1"}},
        {"BarcodeDataMatrix", fncDataMatrix, {std::string(3116, '3'), "", "5"}},
        {"BarcodeDataMatrix", fncDataMatrix, {"(01)09501101530003(17)261231(10)AB12", "GS1", "1"}},
        {"BarcodeDataMatrix", fncDataMatrix, {"Item 4711/a", "RECT", "1"}},
        {"BarcodeDataMatrix", fncDataMatrix, {"123456", "11x11", "1"}},
        {"BarcodePDF417", fncPDF417, {"Shipment 4711, 12 parcels", "", "1"}},
        {"BarcodePDF417", fncPDF417, {std::string(2710, '9'), "C30", "3"}},
        {"BarcodePDF417", fncPDF417, {"\x01\x80\xFF" "binary", "C5 E8 COMPACT", "1"}},
        {"BarcodePDF417", fncPDF417, {"A", "E9", "1"}},
        {"BarcodeAztec", fncAztec, {"Ticket 4711, seat 12A", "", "1"}},
        {"BarcodeAztec", fncAztec, {std::string(3000, '1'), "", "4"}},
        {"BarcodeAztec", fncAztec, {"(01)09501101530003(17)261231(10)AB12", "GS1 F4", "1"}},
        {"BarcodeAztec", fncAztec, {"\x01\x80\xFF" "binary", "E50 C4", "1"}},
        {"BarcodeAztec", fncAztec, {"42", "RUNE", "1"}},
        {"BarcodeAztec", fncAztec, {"A", "C5", "1"}},
        {"BarcodeMaxiCode", fncMaxiCode, {"[)>\x1e" "01\x1d" "96152382802\x1d" "840\x1d" "001\x1d" "1Z00004951\x1d"
                                          "UPSN\x1d" "06X610\x1d" "159\x1d" "1234567\x1d" "1/1\x1d\x1d" "Y\x1d"
                                          "634 ALPHA DR\x1d" "PITTSBURGH\x1d" "PA\x1e\x04", "", "1"}},
        {"BarcodeMaxiCode", fncMaxiCode, {"Parcel 4711 for Hamburg, 3 of 12", "MODE4", "1"}},
        {"BarcodeMaxiCode", fncMaxiCode, {std::string(138, '7'), "", "1"}},
        {"BarcodeMaxiCode", fncMaxiCode, {"Gr\xFC\xDF" "e", "MODE5", "1"}},
        {"BarcodeMaxiCode", fncMaxiCode, {"A", "MODE7", "1"}},
        {"BarcodePlanet", fncPlanet, {"40123432343"}},
        {"BarcodePlanet", fncPlanet, {"40-1234 323 43 43"}},
        {"BarcodePlanet", fncPlanet, {"401234323434"}},
        {"BarcodeRM4SCC", fncRM4SCC, {"SN34RD1A"}},
        {"BarcodeRM4SCC", fncRM4SCC, {"bx11lt1a"}},
        {"BarcodeRM4SCC", fncRM4SCC, {std::string(50, 'Z')}},
        {"BarcodeRM4SCC", fncRM4SCC, {"SN34 RD1A"}},
        {"BarcodeKIX", fncKIX, {"2500GG30250"}},
        {"BarcodeKIX", fncKIX, {"1231fz13xhs"}},
        {"BarcodeKIX", fncKIX, {std::string(19, '1')}},
        {"BarcodeMailmark", fncMailmark, {"1100000000000XY11     "}},
        {"BarcodeMailmark", fncMailmark, {"41038422416563762EF61AH8T"}},
        {"BarcodeMailmark", fncMailmark, {"1100000000000XY11"}},
        {"BarcodeMailmark", fncMailmark, {"9100000000000XY11     "}},
        {"BarcodeAusPost", fncAusPost, {"56439111", ""}},
        {"BarcodeAusPost", fncAusPost, {"5643911112345678", "N"}},
        {"BarcodeAusPost", fncAusPost, {"56439111ABA 9", "C"}},
        {"BarcodeAusPost", fncAusPost, {"3450033712345", ""}},
        {"BarcodeAusPost", fncAusPost, {"12345678", "REPLY"}},
        {"BarcodeAusPost", fncAusPost, {"12345678", "ROUTING"}},
        {"BarcodeAusPost", fncAusPost, {"12345678", "REDIRECT"}},
        {"BarcodeAusPost", fncAusPost, {"12345678", "N C"}},
        {"BarcodeAusPost", fncAusPost, {"1234567", ""}},
        {"BarcodeAusPost", fncAusPost, {"12345678"}},
        {"BarcodeDataBar", fncDataBar, {"0950110153000", "", "1"}},
        {"BarcodeDataBar", fncDataBar, {"(01)09501101530003", "TRUNCATED", "1"}},
        {"BarcodeDataBar", fncDataBar, {"0950110153000", "STACKED", "1"}},
        {"BarcodeDataBar", fncDataBar, {"0950110153000", "STACKEDOMNI", "2"}},
        {"BarcodeDataBar", fncDataBar, {"1501234567890", "LIMITED", "1"}},
        {"BarcodeDataBar", fncDataBar, {"(01)09501101530003(17)261231(10)AB-123", "EXPANDED", "1"}},
        {"BarcodeDataBar", fncDataBar, {"(01)09501101530003(17)261231(10)AB-123", "EXPANDEDSTACKED S2", "2"}},
        {"BarcodeDataBar", fncDataBar, {"(8110)106141416543213500110000310123196000", "EXPANDEDSTACKED", "1"}},
        {"BarcodeDataBar", fncDataBar, {"0950110153000", "S4", "1"}},
        {"BarcodeDataBar", fncDataBar, {"0950110153000", ""}},
        {"GS1DigitalLink", fncGS1DigitalLink, {"(01)09501101530003(17)261231(10)AB-123", ""}},
        {"GS1DigitalLink", fncGS1DigitalLink, {"(8004)95011015300012345(01)09501101530003", "https://example.com/"}},
        {"GS1DigitalLink", fncGS1DigitalLink, {"(10)AB", ""}},
        {"GS1DigitalLink", fncGS1DigitalLink, {"(01)09501101530003", "ftp://example.com"}},
        {"GS1Check", fncGS1Check, {"(01)09501101530003(17)261231(10)AB-123"}},
        {"GS1Check", fncGS1Check, {"(01)09501101530003(02)09501101530003"}},
        {"GS1Check", fncGS1Check, {"(8013)1987654Ad4X4bL5ttr2310c2L"}},
        {"BarcodeCodabar", fncCodabar, {"A40156B", "CHECK"}},
        {"BarcodeCodabar", fncCodabar, {std::string(58, '$'), ""}},
        {"BarcodeCodabar", fncCodabar, {"A123", ""}},
        {"BarcodeCodabar", fncCodabar, {"123", "MOD16"}},
        {"BarcodeCode93", fncCode93, {"TEST93"}},
        {"BarcodeCode93", fncCode93, {std::string(107, 'Z')}},
        {"BarcodeCode93", fncCode93, {"lower"}},
        {"BarcodeCode93ASCII", fncCode93ASCII, {"Code 93\t{ascii}"}},
        {"BarcodeCode93ASCII", fncCode93ASCII, {std::string(54, 'a')}},
        {"BarcodeMSI", fncMSI, {"1234567", ""}},
        {"BarcodeMSI", fncMSI, {std::string(65, '6'), "MOD1110"}},
        {"BarcodeMSI", fncMSI, {"1234567", "MOD10 NONE"}},
        {"BarcodeCode11", fncCode11, {"123-45", ""}},
        {"BarcodeCode11", fncCode11, {std::string(121, '9'), "CK"}},
        {"BarcodeCode11", fncCode11, {"123-45", "K"}},
        {"BarcodeITF14", fncITF14, {"1540014128876"}},
        {"BarcodeITF14", fncITF14, {" 1 54001\t41288760 "}},
        {"BarcodeITF14", fncITF14, {"154001412887"}},
        {"BarcodePharmacode", fncPharmacode, {"131070"}},
        {"BarcodePharmacode", fncPharmacode, {"91"}},
        {"BarcodePharmacode", fncPharmacode, {"2"}},
    };
    // The list is a function-local static: it is built on the first call, the language guarantees
    // that this happens once even if threads race for it, and the reference stays valid after the
    // return. As it is const, threads can read it together without a lock. An entry that changed
    // its arguments while the test runs would break that, so new entries should hold plain values
    // as these do.
    return calls;
}

// The argument sets sit on both sides of the limits, so that normal and refusing paths both run.
// QR has 7089 digits at level L, the most its largest symbol holds, and 7090, one too many.
// Pharmacode has 131070, its largest value, and 2, one below its smallest. ITF-14 has 13 digits,
// 14 digits among blanks and a tab, and 12. For the postal functions an empty second argument and
// an absent one are separate entries, since they are different calls.
TEST(CompanionEntryPoints, GiveTheSameResultsFromManyThreadsAtOnce) {
    // The comparison below can speak only for functions that have an entry, and one left out would
    // go unnoticed there; this check covers that gap. A function added to the companion therefore
    // needs at least one entry in Calls(), with the name and the function pointer matching, as the
    // two are paired by hand. Evaluating the argument also builds the list before the helper
    // starts.
    ExpectEveryFunctionCalled(Calls());
    // Gets the same list object as the line above, not a second copy, so the entries checked for
    // completeness are exactly those that run. Refusals belong in the comparison as much as
    // symbols do: a refused call must not pick up characters from a symbol that another thread is
    // writing.
    ExpectTheSameFromManyThreads(Calls());
}

// These functions are tested apart from the table because they are not called with a list of text
// arguments, so they do not fit a Call entry. This test does not use Calls() and does not depend
// on the one above, so either can be run alone or first.
TEST(CompanionHostEntryPoints, AnswerTheSameFromManyThreadsAtOnce) {
    // The functions are passed by address, without names or arguments. The braced list is written
    // out by hand, so another function of this kind is tested only once it is added here; the
    // completeness check in the other test is given Calls() and not this list.
    ExpectHostAnswersTheSameFromManyThreads({UF5GetFunctionDefStrings, UFGetFunctionTemplates, UFGetFunctionExamples});
}

}  // namespace
