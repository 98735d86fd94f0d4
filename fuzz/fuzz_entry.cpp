// One encoder entry point, called the way the report writer calls it, with
// whatever parameter list the fuzzer makes up; every call is checked against
// what the host relies on. The build makes one target per entry point and
// names it in BRIVEL_FUZZ_ENTRY; BRIVEL_FUZZ_COMPANION set to 1 builds it
// against the companion library, whose entry points and error numbers it then takes.
//
// Input: the first byte modulo 4 is the number of parameters (0 to 3); the
// rest is split at its first NULs into the parameters' texts, any bytes, any
// length (the last takes all that is left). Each text, each ParamNode, the
// ParamBlock and the result buffer is a heap block of its own and of exactly
// its size, so AddressSanitizer sees any read past a NUL or a node.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#if BRIVEL_FUZZ_COMPANION
#include "databar/databar_options.h"
#include "maxicode/maxicode_text.h"
#include "u25brivelx/exports.h"
using LibraryError = CompanionError;
#else
#include "u25brivel/exports.h"
using LibraryError = ErrorNumber;
#endif
#include "symbol_checks.h"

namespace {

using Start = fuzz_checks::Code128Start;
using Layout = fuzz_checks::UPCEANLayout;

enum class Symbol {
    None, Code128, UPCEAN, IMb, Planet, RM4SCC, KIX, Mailmark, AusPost, Blocks, DataBar, Uri, Line,
    Codabar, Code93, MSI, Code11, ITF14, Pharmacode, MaxiCode,
};

// What the host may rely on from one entry point.
struct EntryTarget {
    EntryPoint entry;
    const char* name;
    std::uint8_t paramsRead;  // with fewer parameters the status is 6
    Symbol symbol;
    Start start;             // read for Code 128 only
    Layout layout;           // read for UPC/EAN only
    LibraryError firstError;  // it may store the error numbers firstError to lastError; NoError for none
    LibraryError lastError;
};

constexpr auto kNoError = LibraryError::NoError;
// clang-format off
#if BRIVEL_FUZZ_COMPANION
constexpr EntryTarget kTargets[] = {
    {fncIMb,            "fncIMb",            2, Symbol::IMb,     Start::Any, Layout::EAN13, kNoError,                     kNoError},
    {fncQR,             "fncQR",             3, Symbol::Blocks,  Start::Any, Layout::EAN13, LibraryError::QrOptionsTooLong,         LibraryError::QrBadPart},
    {fncDataMatrix,     "fncDataMatrix",     3, Symbol::Blocks,  Start::Any, Layout::EAN13, LibraryError::DataMatrixOptionsTooLong, LibraryError::DataMatrixBadPart},
    {fncPDF417,         "fncPDF417",         3, Symbol::Blocks,  Start::Any, Layout::EAN13, LibraryError::Pdf417OptionsTooLong,     LibraryError::Pdf417BadPart},
    {fncPlanet,         "fncPlanet",         1, Symbol::Planet,  Start::Any, Layout::EAN13, kNoError,                     kNoError},
    {fncRM4SCC,         "fncRM4SCC",         1, Symbol::RM4SCC,  Start::Any, Layout::EAN13, kNoError,                     kNoError},
    {fncKIX,            "fncKIX",            1, Symbol::KIX,     Start::Any, Layout::EAN13, kNoError,                     kNoError},
    {fncMailmark,       "fncMailmark",       1, Symbol::Mailmark, Start::Any, Layout::EAN13, kNoError,                    kNoError},
    {fncAusPost,        "fncAusPost",        2, Symbol::AusPost, Start::Any, Layout::EAN13, LibraryError::AusPostOptionsTooLong,    LibraryError::AusPostTwoForms},
    {fncDataBar,        "fncDataBar",        3, Symbol::DataBar, Start::Any, Layout::EAN13, LibraryError::DataBarOptionsTooLong,    LibraryError::DataBarBadPart},
    {fncGS1DigitalLink, "fncGS1DigitalLink", 2, Symbol::Uri,     Start::Any, Layout::EAN13, LibraryError::DigitalLinkBadDomain,     LibraryError::DigitalLinkBadDomain},
    {fncGS1Check,       "fncGS1Check",       1, Symbol::Line,    Start::Any, Layout::EAN13, kNoError,                     kNoError},
    {fncCodabar,        "fncCodabar",        2, Symbol::Codabar, Start::Any, Layout::EAN13, LibraryError::CodabarOptionsTooLong,    LibraryError::CodabarUnknownOption},
    {fncCode93,         "fncCode93",         1, Symbol::Code93,  Start::Any, Layout::EAN13, kNoError,                     kNoError},
    {fncCode93ASCII,    "fncCode93ASCII",    1, Symbol::Code93,  Start::Any, Layout::EAN13, kNoError,                     kNoError},
    {fncMSI,            "fncMSI",            2, Symbol::MSI,     Start::Any, Layout::EAN13, LibraryError::MSIOptionsTooLong,        LibraryError::MSITwoChecks},
    {fncCode11,         "fncCode11",         2, Symbol::Code11,  Start::Any, Layout::EAN13, LibraryError::Code11OptionsTooLong,     LibraryError::Code11TwoChecks},
    {fncITF14,          "fncITF14",          1, Symbol::ITF14,   Start::Any, Layout::EAN13, kNoError,                     kNoError},
    {fncPharmacode,     "fncPharmacode",     1, Symbol::Pharmacode, Start::Any, Layout::EAN13, kNoError,                  kNoError},
    {fncAztec,          "fncAztec",          3, Symbol::Blocks,  Start::Any, Layout::EAN13, LibraryError::AztecOptionsTooLong,      LibraryError::AztecBadPart},
    {fncMaxiCode,       "fncMaxiCode",       3, Symbol::MaxiCode, Start::Any, Layout::EAN13, LibraryError::MaxiCodeOptionsTooLong, LibraryError::MaxiCodeBadPart},
};
#else
constexpr EntryTarget kTargets[] = {
    {fncC39,            "fncC39",            1, Symbol::None,    Start::Any, Layout::EAN13, kNoError,                     kNoError},
    {fncC39ASCII,       "fncC39ASCII",       1, Symbol::None,    Start::Any, Layout::EAN13, kNoError,                     kNoError},
    {fnc2of5,           "fnc2of5",           1, Symbol::None,    Start::Any, Layout::EAN13, kNoError,                     kNoError},
    {fncI2of5,          "fncI2of5",          1, Symbol::None,    Start::Any, Layout::EAN13, kNoError,                     kNoError},
    {fncPostnet,        "fncPostnet",        1, Symbol::None,    Start::Any, Layout::EAN13, kNoError,                     kNoError},
    {fncC128A,          "fncC128A",          1, Symbol::Code128, Start::A,   Layout::EAN13, kNoError,                     kNoError},
    {fncC128B,          "fncC128B",          1, Symbol::Code128, Start::B,   Layout::EAN13, kNoError,                     kNoError},
    {fncC128C,          "fncC128C",          1, Symbol::Code128, Start::C,   Layout::EAN13, kNoError,                     kNoError},
    {fncC128Auto,       "fncC128Auto",       1, Symbol::Code128, Start::Any, Layout::EAN13, kNoError,                     kNoError},
    {fncUCC128,         "fncUCC128",         1, Symbol::Code128, Start::GS1, Layout::EAN13, kNoError,                     kNoError},
    {fncUCC128SSCC,     "fncUCC128SSCC",     1, Symbol::Code128, Start::GS1, Layout::EAN13, kNoError,                     kNoError},
    {fncUCC128SSCCPost, "fncUCC128SSCCPost", 1, Symbol::Code128, Start::GS1, Layout::EAN13, kNoError,                     kNoError},
    {fncEAN8,           "fncEAN8",           1, Symbol::UPCEAN,  Start::Any, Layout::EAN8,  kNoError,                     kNoError},
    {fncEAN13,          "fncEAN13",          1, Symbol::UPCEAN,  Start::Any, Layout::EAN13, kNoError,                     kNoError},
    {fncUPCA,           "fncUPCA",           1, Symbol::UPCEAN,  Start::Any, Layout::UPCA,  kNoError,                     kNoError},
    {fncUPCA_Split,     "fncUPCA_Split",     3, Symbol::UPCEAN,  Start::Any, Layout::UPCA,  ErrorNumber::InvalidUPCA,     ErrorNumber::InvalidUPCA},
    {fncUPCE,           "fncUPCE",           1, Symbol::UPCEAN,  Start::Any, Layout::UPCE,  kNoError,                     kNoError},
    {fncISBN,           "fncISBN",           2, Symbol::UPCEAN,  Start::Any, Layout::EAN13, ErrorNumber::InvalidBookland, ErrorNumber::InvalidBooklandAddOn},
    {fncISSN,           "fncISSN",           2, Symbol::UPCEAN,  Start::Any, Layout::EAN13, ErrorNumber::InvalidISSN,     ErrorNumber::InvalidISSNAddOn},
};
#endif
// clang-format on

constexpr const EntryTarget* FindTarget(EntryPoint entry) {
    for (const EntryTarget& t : kTargets) {
        if (t.entry == entry) return &t;
    }
    return nullptr;
}
constexpr const EntryTarget* kTarget = FindTarget(BRIVEL_FUZZ_ENTRY);
static_assert(kTarget != nullptr, "BRIVEL_FUZZ_ENTRY must name an encoder entry point");

constexpr std::size_t kGuardBytes = 16;
constexpr char kMarker = '\xA5';

std::string Hex(std::string_view bytes) {
    std::string s;
    char two[4];
    for (const char c : bytes) {
        std::snprintf(two, sizeof two, "%02X ", static_cast<unsigned char>(c));
        s += two;
    }
    return s;
}

// A broken promise: report it and stop, so that libFuzzer keeps the input.
[[noreturn]] void Fail(const char* what, const std::vector<std::string>& params, std::string_view result) {
    std::fprintf(stderr, "%s: %s\n", kTarget->name, what);
    for (std::size_t i = 0; i < params.size(); ++i) {
        std::fprintf(stderr, "  parameter %zu (%zu bytes): %s\n", i + 1, params[i].size(), Hex(params[i]).c_str());
    }
    std::fprintf(stderr, "  result (%zu bytes): %s\n", result.size(), Hex(result).c_str());
    std::abort();
}

std::vector<std::string> SplitParams(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> params;
    if (size == 0) return params;
    const std::size_t count = data[0] % 4u;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t nul = i + 1 < count ? rest.find('\0') : std::string_view::npos;
        params.emplace_back(rest.substr(0, nul));
        rest.remove_prefix(nul == std::string_view::npos ? rest.size() : nul + 1);
    }
    return params;
}

std::uint32_t SlotNumber(const ParamBlock& block) {
    std::uint32_t number = 0;
    std::memcpy(&number, reinterpret_cast<const unsigned char*>(&block) + offsetof(ParamBlock, result), sizeof number);
    return number;
}

#if BRIVEL_FUZZ_COMPANION
// Whether the call's options ask for a single-row DataBar form: a result of
// one gives the options that parsed.
bool DataBarSingleRowCall(const std::vector<std::string>& params) {
    DataBarOptions options;
    ParseDataBarOptions(params.size() > 1 ? params[1].c_str() : "", options);
    return DataBarSingleRow(options.form);
}
#else
bool DataBarSingleRowCall(const std::vector<std::string>& /*params*/) { return false; }
#endif

// A text for a report, not a font string: one line of printable ASCII; a
// Digital Link URI, besides, an http:// or https:// address.
std::string CheckPlainText(std::string_view result, bool uri) {
    for (const char c : result) {
        if (c < 0x20 || c > 0x7E) return "a character that is not printable ASCII";
        if (uri && c == ' ') return "a blank in a URI";
    }
    std::string scheme(result.substr(0, 8));
    for (char& c : scheme) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    if (uri && !scheme.starts_with("http://") && !scheme.starts_with("https://")) {
        return "a URI that is not an http:// or https:// address";
    }
    return {};
}

// What a one-dimensional symbol's font string is made of: a start and a stop
// character from their sets, the characters between them from theirs, and a
// length within the symbol's limits (start, stop and check characters counted).
struct LinearShape {
    std::string_view starts;
    std::string_view inner;
    std::string_view stops;
    std::size_t minLength;
    std::size_t maxLength;
};
constexpr LinearShape kCodabarShape = {"ABCD", "0123456789-$:/.+", "ABCD", 3, 61};
constexpr LinearShape kCode93Shape = {"{", "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_-.$/+%abcd", "}", 5, 111};
constexpr LinearShape kMSIShape = {"<", "0123456789", ">", 3, 65 + 5};  // MOD1110 may add three digits
constexpr LinearShape kCode11Shape = {"*", "0123456789-", "*", 3, 121 + 4};
constexpr LinearShape kPharmacodeShape = {"nw", "nw", "nw", 2, 16};

std::string CheckLinear(std::string_view font, const LinearShape& shape) {
    if (font.size() < shape.minLength || font.size() > shape.maxLength) {
        return "a font string of " + std::to_string(font.size()) + " characters";
    }
    if (shape.starts.find(font.front()) == std::string_view::npos) return "no start character";
    if (shape.stops.find(font.back()) == std::string_view::npos) return "no stop character";
    for (const char c : font.substr(1, font.size() - 2)) {
        if (shape.inner.find(c) == std::string_view::npos) return "a character the symbol's font does not draw";
    }
    return {};
}

// ITF-14: "{", seven pairs of a first half (0x21 to 0x40) and a second half
// (0x41 to 0x60), "}".
std::string CheckITF14(std::string_view font) {
    if (font.size() != 16 || font.front() != '{' || font.back() != '}') return "not a start, 7 pairs and a stop";
    for (std::size_t i = 1; i + 1 < font.size(); i += 2) {
        if (font[i] < 0x21 || font[i] > 0x40 || font[i + 1] < 0x41 || font[i + 1] > 0x60) return "a pair's halves";
    }
    return {};
}

#if BRIVEL_FUZZ_COMPANION
// MaxiCode in its hexagon font: the whole symbol in one part, 33 lines
// joined by CR LF, the odd ones opening with the indent; every other
// character three modules of its row, the odd rows' light 30th module kept
// light, and each cell the finder's rings cross drawn by a slice of that
// very cell. Which cells those are comes from the font's map of characters.
std::string CheckMaxiCode(std::string_view text) {
    constexpr std::size_t kLines = 33;
    constexpr std::size_t kCells = kMaxiCodeLineCells;
    bool ringCell[kLines][kCells] = {};
    for (unsigned code = 0x21; code <= 0x7E; ++code) {
        const MaxiCodeGlyph g = MaxiCodeGlyphOf(static_cast<std::uint8_t>(code));
        if (g.kind == MaxiCodeGlyphKind::Ring) ringCell[g.row][g.column / kMaxiCodeCellModules] = true;
    }
    if (text.size() != kMaxiCodeTextLength) return "a MaxiCode text of " + std::to_string(text.size()) + " characters";
    std::size_t at = 0;
    for (std::size_t r = 0; r < kLines; ++r) {
        if (r > 0) {
            if (text.substr(at, 2) != "\r\n") return "no CR LF between MaxiCode lines";
            at += 2;
        }
        const bool odd = r % 2 == 1;
        if (odd && MaxiCodeGlyphOf(static_cast<std::uint8_t>(text[at++])).kind != MaxiCodeGlyphKind::Indent) {
            return "an odd MaxiCode line without its indent";
        }
        for (std::size_t k = 0; k < kCells; ++k) {
            const MaxiCodeGlyph g = MaxiCodeGlyphOf(static_cast<std::uint8_t>(text[at++]));
            if (ringCell[r][k]) {
                if (g.kind != MaxiCodeGlyphKind::Ring || g.row != r || g.column != k * kMaxiCodeCellModules) {
                    return "a cell of the finder not drawn by its own slice";
                }
                if ((g.dark & ~g.free) != 0) return "a dark module inside the finder's area";
            } else if (g.kind != MaxiCodeGlyphKind::Modules) {
                return "a MaxiCode cell drawn by no module character";
            }
            if (odd && k + 1 == kCells && (g.dark & 4u) != 0) return "an odd row's 30th module dark";
        }
    }
    return at == text.size() ? "" : "characters after the 33rd MaxiCode line";
}
#else
std::string CheckMaxiCode(std::string_view /*text*/) { return {}; }
#endif

void CheckSymbol(const std::vector<std::string>& params, std::string_view result) {
    if (result.empty() || kTarget->symbol == Symbol::None) return;
    std::string fault;
    switch (kTarget->symbol) {
        case Symbol::Code128: fault = fuzz_checks::CheckCode128(result, kTarget->start); break;
        case Symbol::UPCEAN: fault = fuzz_checks::CheckUPCEAN(result, kTarget->layout); break;
        case Symbol::IMb: fault = fuzz_checks::CheckIMb(result); break;
        case Symbol::Planet: fault = fuzz_checks::CheckPlanet(result); break;
        case Symbol::RM4SCC: fault = fuzz_checks::CheckFourState(result, fuzz_checks::FourState::RM4SCC); break;
        case Symbol::KIX: fault = fuzz_checks::CheckFourState(result, fuzz_checks::FourState::KIX); break;
        case Symbol::Mailmark: fault = fuzz_checks::CheckFourState(result, fuzz_checks::FourState::Mailmark); break;
        case Symbol::AusPost: fault = fuzz_checks::CheckFourState(result, fuzz_checks::FourState::AusPost); break;
        case Symbol::Blocks: fault = fuzz_checks::CheckBlockPart(result); break;
        case Symbol::DataBar: fault = fuzz_checks::CheckDataBar(result, DataBarSingleRowCall(params)); break;
        case Symbol::Uri: fault = CheckPlainText(result, true); break;
        case Symbol::Line: fault = CheckPlainText(result, false); break;
        case Symbol::Codabar: fault = CheckLinear(result, kCodabarShape); break;
        case Symbol::Code93: fault = CheckLinear(result, kCode93Shape); break;
        case Symbol::MSI: fault = CheckLinear(result, kMSIShape); break;
        case Symbol::Code11: fault = CheckLinear(result, kCode11Shape); break;
        case Symbol::ITF14: fault = CheckITF14(result); break;
        case Symbol::Pharmacode: fault = CheckLinear(result, kPharmacodeShape); break;
        case Symbol::MaxiCode: fault = CheckMaxiCode(result); break;
        case Symbol::None: break;
    }
    if (!fault.empty()) Fail(fault.c_str(), params, result);
}

// The message of a user error is one of the messages a user is meant to see:
// neither "No Error" nor the undocumented bug's.
void CheckUserError(ParamBlock& block, const std::vector<std::string>& params) {
    const std::uint32_t number = SlotNumber(block);
    if (number == 0 || number < static_cast<std::uint32_t>(kTarget->firstError) ||
        number > static_cast<std::uint32_t>(kTarget->lastError)) {
        Fail(("status -1 with ErrorNumber " + std::to_string(number)).c_str(), params, "");
    }
    ParamBlock probe{};
    const char* message = UFErrorRecovery(&block, 0);
    const char* noError = UFErrorRecovery(&probe, 0);
    StoreErrorNumber(&probe, LibraryError::UndocumentedBug);
    const char* bug = UFErrorRecovery(&probe, 0);
    if (message == nullptr || *message == '\0' || message == noError || message == bug) {
        Fail("UFErrorRecovery gives no message for the stored ErrorNumber", params, "");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> params = SplitParams(data, size);

    std::vector<std::unique_ptr<char[]>> texts;
    std::vector<std::unique_ptr<ParamNode>> nodes;
    for (const std::string& p : params) {
        texts.emplace_back(new char[p.size() + 1]);
        std::memcpy(texts.back().get(), p.c_str(), p.size() + 1);
        nodes.emplace_back(new ParamNode);
        std::memset(nodes.back().get(), kMarker, sizeof(ParamNode));
        nodes.back()->value = texts.back().get();
        nodes.back()->next = nullptr;
        if (nodes.size() > 1) nodes[nodes.size() - 2]->next = nodes.back().get();
    }
    const std::unique_ptr<char[]> buffer(new char[kResultCapacity + kGuardBytes]);
    std::memset(buffer.get(), kMarker, kResultCapacity + kGuardBytes);
    const std::unique_ptr<ParamBlock> block(new ParamBlock);
    std::memset(block.get(), kMarker, sizeof(ParamBlock));
    block->result = buffer.get();
    block->firstParam = nodes.empty() ? nullptr : nodes.front().get();

    const std::int32_t status = kTarget->entry(block.get());

    const std::string_view all(buffer.get(), kResultCapacity);
    const std::size_t nul = all.find('\0');
    const std::string_view result = all.substr(0, nul == std::string_view::npos ? 0 : nul);
    if (std::string_view(buffer.get() + kResultCapacity, kGuardBytes) != std::string(kGuardBytes, kMarker)) {
        Fail("a write past the result buffer's capacity", params, all);
    }
    const bool missing = params.size() < kTarget->paramsRead;
    const bool untouched = all == std::string(kResultCapacity, kMarker);
    const bool slotKept = block->result == buffer.get();
    switch (status) {
        case 0:
            if (missing) Fail("status 0 with a parameter missing", params, result);
            if (!slotKept) Fail("status 0, yet the result slot changed", params, result);
            if (nul == std::string_view::npos) Fail("status 0 without a NUL inside the capacity", params, all);
            CheckSymbol(params, result);
            break;
        case 6:
            if (!missing) Fail("status 6 with every parameter present", params, result);
            if (!untouched || !slotKept) Fail("status 6, yet something was written", params, all);
            break;
        case -1:
            if (missing || kTarget->firstError == kNoError) Fail("status -1 from this function", params, result);
            if (!untouched) Fail("status -1, yet the result buffer was written", params, all);
            CheckUserError(*block, params);
            break;
        case 1:
            // Only a failed heap block makes the split UPC-A function give up,
            // and the fuzzer's heap never fails.
            Fail("status 1", params, result);
        default:
            Fail(("status " + std::to_string(status)).c_str(), params, result);
    }
    return 0;
}
