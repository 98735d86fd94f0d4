// The call cases of the fake host, one table per family of formula functions.
// Parameters are texts; expected results are hexadecimal character codes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace fakehost {

// head, then middle repeated times, then tail: lets a table row state a text
// of 300 characters as plainly as one of three.
struct Text {
    std::string_view head;
    std::string_view middle = {};
    int times = 0;
    std::string_view tail = {};
};

enum class Expect {
    Exact,    // status and, on 0, every byte of the result
    Smoke,    // status 0 and a well-formed, non-empty result, bytes not yet fixed
    Missing,  // status 6, result buffer and slot untouched
    Refused,  // status -1, the ErrorNumber in the slot, its message from UFErrorRecovery
};

struct CallCase {
    std::string_view entry;  // the export's name
    std::size_t paramCount = 0;
    std::array<Text, 3> params{};
    Expect expect = Expect::Exact;
    Text result{};                // hex, for Exact
    std::uint32_t errorNumber = 0;  // for Refused
    bool sample = false;          // shown by --demo
};

struct Params {
    std::size_t count;
    std::array<Text, 3> texts;
};
constexpr Params One(Text a) { return {1, {a, {}, {}}}; }
constexpr Params Two(Text a, Text b) { return {2, {a, b, {}}}; }
constexpr Params Three(Text a, Text b, Text c) { return {3, {a, b, c}}; }

constexpr CallCase Exact(std::string_view entry, Params p, Text hex, bool sample = false) {
    return {entry, p.count, p.texts, Expect::Exact, hex, 0, sample};
}
constexpr CallCase Smoke(std::string_view entry, Params p) {
    return {entry, p.count, p.texts, Expect::Smoke, {}, 0, true};
}
constexpr CallCase Missing(std::string_view entry, Params p) {
    return {entry, p.count, p.texts, Expect::Missing, {}, 0, false};
}
constexpr CallCase Refused(std::string_view entry, Params p, std::uint32_t errorNumber) {
    return {entry, p.count, p.texts, Expect::Refused, {}, errorNumber, false};
}
inline constexpr bool kSample = true;

std::string Expand(const Text& t);
// fncC39("A"x300): a case as it is reported.
std::string Describe(const CallCase& c);

// Code 39, Code 39 Full ASCII, 2 of 5, Interleaved 2 of 5 and Postnet.
std::span<const CallCase> LinearCases();
// Code 128 A, B, C, automatic, UCC/EAN-128, SSCC, Ship-To postal code.
std::span<const CallCase> Code128Cases();
// EAN-8, EAN-13, UPC-A, split UPC-A, UPC-E, Bookland, ISSN.
std::span<const CallCase> UpcEanCases();
// The companion's Intelligent Mail barcode.
std::span<const CallCase> PostalCases();
// The companion's QR Code, Data Matrix and PDF417.
std::span<const CallCase> MatrixCases();
// GS1 DataBar, every form.
std::span<const CallCase> DataBarCases();
// The companion's GS1 text functions: Digital Link URIs and GS1Check.
std::span<const CallCase> Gs1Cases();
// The companion's Codabar, Code 93 (and Full ASCII), MSI, Code 11, ITF-14 and Pharmacode.
std::span<const CallCase> LinearCompanionCases();

}  // namespace fakehost
