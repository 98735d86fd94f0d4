// Every entry point of u25brivel.dll called from several threads at once must
// give exactly what one call on its own gives: the library keeps no state that
// one call could leave to another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "same_from_threads.h"
#include "u25brivel/exports.h"

using testing_support::Call;
using testing_support::ExpectEveryFunctionCalled;
using testing_support::ExpectHostAnswersTheSameFromManyThreads;
using testing_support::ExpectTheSameFromManyThreads;

namespace {

// Inputs that take each encoder down its main paths, its refusals and its
// user errors, including the longest results and the heap-using encoders.
const std::vector<Call>& Calls() {
    // The list is built once, on first use, which happens in the test's own thread before any
    // other starts, so the threads only ever read it. The strings with \x01 are split into two
    // literals because a hex escape swallows every hex digit after it: "\x01CD" would be one
    // escape.
    static const std::vector<Call> calls = {
        {"BarcodeC39", fncC39, {"ABC1234"}},
        {"BarcodeC39", fncC39, {"AB-c1"}},
        {"BarcodeC39", fncC39, {std::string(300, 'A')}},
        {"BarcodeC39ASCII", fncC39ASCII, {"Test 123!"}},
        {"BarcodeC39ASCII", fncC39ASCII, {std::string(253, 'a') + "12"}},
        {"BarcodeI2of5", fncI2of5, {"124578235689"}},
        {"BarcodeI2of5", fncI2of5, {"123"}},
        {"BarcodeI2of5", fncI2of5, {std::string(70, '9')}},
        {"BarcodeI2of5", fncI2of5, {"ABC"}},
        {"Barcode2of5", fnc2of5, {"12345"}},
        {"Barcode2of5", fnc2of5, {std::string(508, '3')}},
        {"Barcode2of5", fnc2of5, {std::string(509, '3')}},
        {"BarcodeC128A", fncC128A, {"TEST"}},
        {"BarcodeC128A", fncC128A, {"AB\x01" "CD"}},
        {"BarcodeC128B", fncC128B, {"Test123"}},
        {"BarcodeC128B", fncC128B, {std::string(255, 'x')}},
        {"BarcodeC128C", fncC128C, {"098102"}},
        {"BarcodeC128C", fncC128C, {"12345"}},
        {"BarcodeC128Auto", fncC128Auto, {"Test123"}},
        {"BarcodeC128Auto", fncC128Auto, {"ABC123456789def\x01" "99"}},
        {"BarcodeC128Auto", fncC128Auto, {std::string(255, '7')}},
        {"BarcodeUCC128", fncUCC128, {"012345678912345670"}},
        {"BarcodeUCC128", fncUCC128, {"0100012345678905"}},
        {"BarcodeUCC128SSCC", fncUCC128SSCC, {"01234567891234567"}},
        {"BarcodeUCC128SSCC", fncUCC128SSCC, {"123"}},
        {"BarcodeUCC128SSCCPost", fncUCC128SSCCPost, {"98052"}},
        {"BarcodeUCC128SSCCPost", fncUCC128SSCCPost, {"98052-1234"}},
        {"BarcodeEAN8", fncEAN8, {"1234567"}},
        {"BarcodeEAN8", fncEAN8, {"5512345", "12"}},
        {"BarcodeEAN13", fncEAN13, {"590123412345", ""}},
        {"BarcodeEAN13", fncEAN13, {"978030640615", "51234"}},
        {"BarcodeUPCA", fncUPCA, {"01234512345"}},
        {"BarcodeUPCA", fncUPCA, {"03600029145", "12"}},
        {"BarcodeSplitUPCA", fncUPCA_Split, {"0", "12345", "12345"}},
        {"BarcodeSplitUPCA", fncUPCA_Split, {"0", "1234", "12345"}},
        {"BarcodeUPCE", fncUPCE, {"0490450"}},
        {"BarcodeUPCE", fncUPCE, {"042100005264"}},
        {"BarcodeBookland", fncISBN, {"030640615", ""}},
        {"BarcodeBookland", fncISBN, {"030640615", "51234"}},
        {"BarcodeBookland", fncISBN, {"12345", ""}},
        {"BarcodeBookland", fncISBN, {"030640615", "123"}},
        {"BarcodeISSN", fncISSN, {"0317847", "00"}},
        {"BarcodeISSN", fncISSN, {"031784712", "00"}},
        {"BarcodeISSN", fncISSN, {"0317847", "123"}},
        {"BarcodePostnet", fncPostnet, {"98052"}},
        {"BarcodePostnet", fncPostnet, {"98052-1234"}},
        {"BarcodePostnet", fncPostnet, {"1234"}},
    };
    // The reference stays good to the end of the program, so the threads share one list without
    // copies.
    return calls;
}

// The expected outcomes come from the same library, called from one thread, so a result that is
// wrong in the same way alone and together passes here. Thread t starts 7 * t calls into the list;
// with 47 calls the last one starts at 49 % 47 = 2, and all eight starts differ.
TEST(EntryPoints, GiveTheSameResultsFromManyThreadsAtOnce) {
    // A function added to the library's table needs a call in the list, or this fails and names
    // its definition.
    ExpectEveryFunctionCalled(Calls());
    // Eight threads walk the list 20 times each, 940 calls per thread.
    ExpectTheSameFromManyThreads(Calls());
}

// The lists are compared by address, not by content: each getter must hand out the same descriptor
// every time, while the other threads also run the handshake.
TEST(HostEntryPoints, AnswerTheSameFromManyThreadsAtOnce) {
    ExpectHostAnswersTheSameFromManyThreads({UF5GetFunctionDefStrings, UFGetFunctionTemplates, UFGetFunctionExamples, UFGetBarcodeEntriesList});
}

}  // namespace
