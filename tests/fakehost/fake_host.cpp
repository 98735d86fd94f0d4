// A fake report writer: loads the DLL, runs the handshake, reads the published
// lists and calls the entry points the way the report writer does.
//   fake_host --test <dll>   every check; one line per failure, non-zero exit on any
//   fake_host --demo <dll>   what the library registers and what sample calls return
//   fake_host --calls <dll>  one call per line of stdin, "Name<TAB>hexarg<TAB>hexarg...",
//                            answered per line by "status<TAB>hexresult[<TAB>note]"
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "brivel_version.h"
#include "cases.h"
#include "host_bytes.h"
#include "profiles.h"
#include "tab_fields.h"

namespace fakehost {
namespace {

// One version number offered to UF5Initialize and the answer it must give. CheckHandshake compares
// the answers, and DemoHandshake prints them for the same values.
struct InitializeCase {
    std::uint32_t version;
    std::int32_t expected;
};
// The accepted versions begin at 0x0500: 0x04FF, one below, gives -1, and anything from 0x0500 up
// gives 0. The row 0xFFFFFFFF pins down an unsigned comparison, since read as a signed number it
// would be -1 and be refused.
constexpr InitializeCase kInitializeCases[] = {
    {0x04FF, -1}, {0x0500, 0}, {0x0501, 0}, {0xFFFF, 0}, {0xFFFFFFFF, 0}, {0, -1},
};

// A list with more rows than this is read as exactly 64, so a profile that outgrows the limit
// fails its row count until the limit is raised.
constexpr std::size_t kListLimit = 64;  // stops a walk over a list without its end mark

// The width follows the pointer size of the process, not the value: 0x0500 prints as 0x00000500 in
// a 32-bit build and as 0x0000000000000500 in a 64-bit one. The longest text takes 18 characters
// and a NUL, which fits the 24 bytes.
std::string HexNumber(Address v) {
    char s[24];
    std::snprintf(s, sizeof s, kIs64Bit ? "0x%016llX" : "0x%08llX", static_cast<unsigned long long>(v));
    return s;
}

// A null address reads as the empty text, so a null column and an empty one compare alike. Any
// other address is read up to its NUL without a limit, so it must point at terminated text.
std::string CString(Address address) {
    return address == 0 ? std::string() : std::string(reinterpret_cast<const char*>(Pointer(address)));
}

bool AllZero(const unsigned char* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        if (p[i] != 0) return false;
    }
    return true;
}

// Takes what lies between the first blank and the opening parenthesis: "String
// BarcodeUPCA(String)" gives "BarcodeUPCA". Without a blank, find returns npos and the added 1
// wraps to 0, so the name starts at the beginning. The result is a view into the definition and
// lives no longer than it.
std::string_view FormulaName(std::string_view definition) {
    const std::size_t start = definition.find(' ') + 1;
    return definition.substr(start, definition.find('(') - start);
}

// A name that matches no formula comes back unchanged, which is how a caller may also give the
// export name itself. In that case the view points into the caller's own text, which must outlive
// it.
std::string_view EntryOf(const LibraryProfile& profile, std::string_view formula) {
    for (const auto& f : profile.functions) {
        if (FormulaName(f.definition) == formula) return f.entry;
    }
    return formula;
}

// --- Exports and handshake ---------------------------------------------------

void CheckExports(const Library& lib, Report& rep) {
    for (const char* name : lib.profile->hostExports) {
        rep.Check(Export(lib, name) != nullptr, name, "exported", "missing");
    }
    for (const auto& f : lib.profile->functions) rep.Check(Export(lib, f.entry) != nullptr, f.entry, "exported", "missing");
}

void CheckHandshake(const Library& lib, Report& rep) {
    if (const auto init = ExportAs<InitializeFn>(lib, "UF5Initialize")) {
        for (const auto& c : kInitializeCases) {
            rep.CheckNumber(Join({"UF5Initialize(", HexNumber(c.version), ")"}), c.expected, init(c.version));
        }
    }
    if (const auto version = ExportAs<GetVersionFn>(lib, "UFGetVersion")) {
        rep.CheckNumber("UFGetVersion()", 0x0500, version());
    }
    const auto start = ExportAs<JobFn>(lib, "UFStartJob");
    const auto end = ExportAs<JobFn>(lib, "UFEndJob");
    // No result is compared here; the check is that the calls come back, for an ordinary job
    // number and for the highest 32-bit one.
    if (start && end) {
        start(1);
        end(1);
        start(0xFFFFFFFF);
        end(0xFFFFFFFF);
    }
    // RunTests reads the lists and calls the entry points after this, so the library must go on
    // answering once UFTerminate has been called.
    if (const auto terminate = ExportAs<TerminateFn>(lib, "UFTerminate")) {
        rep.CheckNumber("UFTerminate()", 0, terminate());
    }
}

// Every host export that takes arguments must remove them itself (__stdcall);
// a mismatch would corrupt the report writer's stack. (Entry points are
// measured on every call.)
void CheckCallingConvention(Library& lib, Report& rep) {
    // The buffer is longer than the capacity by the guard bytes and filled with a marker, the same
    // layout CheckErrorRecovery uses for its planted blocks.
    std::vector<unsigned char> result(kResultCapacity + kGuardBytes, kMarker);
    Block block = MakeBlock(result.data(), nullptr);
    // Plants an error number in the result slot, so that UFErrorRecovery below is called with a
    // block like that of a refused call.
    WriteAddress(block.data(), kSlotOffset, 2);
    const auto check = [&](const char* name, const std::vector<Address>& args) {
        const void* fn = Export(lib, name);
        if (fn == nullptr) return;
        // The call goes through the bare address and not a typed pointer, so that the movement of
        // the stack pointer can be measured. An export that fails is noted in lib.wrongConvention
        // as well as reported.
        const StackedCall call = CallMeasured(fn, args);
        if (!rep.CheckNumber(Join({name, ": bytes the stack pointer moved across the call"}), 0, call.stackDelta)) {
            lib.wrongConvention.emplace_back(name);
        }
    };
    check("UF5Initialize", {0x0500});
    check("UFStartJob", {7});
    check("UFEndJob", {7});
    check("UFErrorRecovery", {AddressOf(block.data()), 0});
}

// --- The published lists -----------------------------------------------------

// The descriptor's address, the same on a second call, with its size field 6.
const unsigned char* Descriptor(const Library& lib, const char* getter, Report& rep) {
    const auto get = ExportAs<ListFn>(lib, getter);
    if (get == nullptr) return nullptr;
    const void* first = get();
    const void* second = get();
    // The addresses are compared, not the contents: a getter that built a new descriptor on each
    // call would fail even with equal fields.
    rep.Check(first == second, std::string(getter) + "() twice", HexNumber(AddressOf(first)),
              HexNumber(AddressOf(second)));
    if (first == nullptr) return nullptr;
    rep.CheckNumber(std::string(getter) + ": descriptor size field", 6, Read16(first, 0));
    return static_cast<const unsigned char*>(first);
}

// The addresses of a null-terminated address list.
std::vector<Address> AddressList(const unsigned char* descriptor) {
    std::vector<Address> out;
    const unsigned char* p = Pointer(ReadAddress(descriptor, kListAddressOffset));
    // A null list address gives an empty result, and the walk ends at the first null entry or at
    // kListLimit, whichever comes first.
    for (std::size_t i = 0; p != nullptr && i < kListLimit; ++i) {
        const Address a = ReadAddress(p, kAddressSize * i);
        if (a == 0) break;
        out.push_back(a);
    }
    return out;
}

// The rows of a list of fixed-size rows ended by an all-zero row.
std::vector<const unsigned char*> RowList(const unsigned char* descriptor, std::size_t rowSize) {
    // The rows are pointers into the library's own memory, not copies, so they are good only while
    // it stays loaded. A single byte other than zero anywhere in a row makes it count as data; the
    // walk stops at the first row without one.
    std::vector<const unsigned char*> out;
    const unsigned char* p = Pointer(ReadAddress(descriptor, kListAddressOffset));
    for (std::size_t i = 0; p != nullptr && i < kListLimit; ++i) {
        const unsigned char* row = p + rowSize * i;
        if (AllZero(row, rowSize)) break;
        out.push_back(row);
    }
    return out;
}

void CheckFunctionTable(const Library& lib, Report& rep) {
    const unsigned char* d = Descriptor(lib, "UF5GetFunctionDefStrings", rep);
    if (d == nullptr) return;
    const auto rows = RowList(d, kFunctionRowSize);
    const auto functions = lib.profile->functions;
    // The count is checked by itself and the loop then covers only the rows both sides have. A
    // table that is one row short therefore gives one failure for the count, and the rows that are
    // there are still compared.
    rep.CheckNumber("function table: rows before the all-zero row", functions.size(), rows.size());
    for (std::size_t i = 0; i < rows.size() && i < functions.size(); ++i) {
        const auto& f = functions[i];
        const std::string what = Join({"function table row ", std::to_string(i + 1)});
        rep.CheckText(what + " definition", f.definition, CString(ReadAddress(rows[i], 0)));
        // The address in the row must be the very one the export lookup gives for the profile's
        // entry name, so rows that are swapped or point at another function show up even when
        // their definitions are right.
        rep.Check(ReadAddress(rows[i], kRowEntryOffset) == AddressOf(Export(lib, f.entry)), what + " entry point",
                  std::string(f.entry) + " at " + HexNumber(AddressOf(Export(lib, f.entry))),
                  HexNumber(ReadAddress(rows[i], kRowEntryOffset)));
        rep.Check(ReadAddress(rows[i], kRowThirdOffset) == 0 && Read32(rows[i], kRowFourthOffset) == 0,
                  what + " last two columns", "0 0",
                  HexNumber(ReadAddress(rows[i], kRowThirdOffset)) + " " + HexNumber(Read32(rows[i], kRowFourthOffset)));
    }
}

void CheckTextList(const Library& lib, Report& rep, const char* getter, bool examples) {
    const unsigned char* d = Descriptor(lib, getter, rep);
    if (d == nullptr) return;
    const auto texts = AddressList(d);
    const auto functions = lib.profile->functions;
    rep.CheckNumber(std::string(getter) + ": addresses before the null address", functions.size(), texts.size());
    for (std::size_t i = 0; i < texts.size() && i < functions.size(); ++i) {
        const auto& f = functions[i];
        // An example row is a tab, the sample call, a second tab and the description, joined into
        // one text; a template row is the template alone. The order of the rows must be that of
        // the function table.
        const std::string expected =
            examples ? Join({"\t", f.call, "\t", f.description}) : std::string(f.templ);
        rep.CheckText(std::string(getter) + " row " + std::to_string(i + 1), expected, CString(texts[i]));
    }
}

// --- Calls -------------------------------------------------------------------

std::vector<std::string> ParamsOf(const CallCase& c) {
    std::vector<std::string> params;
    // Only the first paramCount texts are expanded, so a call that is short of parameters stays
    // short and does not turn into one with empty texts. The Missing cases depend on that
    // difference.
    for (std::size_t i = 0; i < c.paramCount; ++i) params.push_back(Expand(c.params[i]));
    return params;
}

// Asks the library for the message that belongs to a block. The recovery call works on a copy, so
// whatever it writes does not alter the caller's outcome. A missing export or a null answer
// becomes a text in parentheses, which then shows up as a mismatch in the report.
std::string MessageAt(const Library& lib, const Block& block) {
    const auto recover = ExportAs<ErrorRecoveryFn>(lib, "UFErrorRecovery");
    if (recover == nullptr) return "(UFErrorRecovery missing)";
    Block copy = block;  // the host hands over the block of the failed call
    const char* text = recover(copy.data(), 0);
    return text == nullptr ? "(null)" : text;
}

// What holds after every call, whatever its status.
void CheckUntouched(Report& rep, const std::string& what, const CallOutcome& out) {
    rep.Check(out.guardsIntact, what + ": the 16 bytes after the 511-byte buffer", "untouched", "written");
    rep.Check(out.hostBytesIntact, what + ": the block's host bytes and parameter field", "untouched", "written");
    rep.Check(out.nodesIntact, what + ": parameter nodes and strings", "untouched", "written");
    rep.CheckNumber(what + ": bytes the stack pointer moved across the call", 0, out.stackDelta);
}

// Makes one call and checks it in two steps: first what must hold for any status, then what the
// expected kind of outcome asks for. The three kinds differ in where the answer is: in the buffer
// for status 0, in the status alone for 6, in the result slot for -1.
void RunCase(const Library& lib, Report& rep, const CallCase& c) {
    const std::string what = Describe(c);
    // The entry name is a string view, which need not end in a NUL, so it is copied to a string
    // for the lookup.
    const auto entry = ExportAs<EntryFn>(lib, std::string(c.entry).c_str());
    if (!rep.Check(entry != nullptr, what, "an export", "missing")) return;
    const CallOutcome out = CallEntry(entry, ParamsOf(c));
    CheckUntouched(rep, what, out);
    switch (c.expect) {
        case Expect::Exact:
        case Expect::Smoke:
            rep.CheckNumber(what + ": status", 0, out.status);
            rep.Check(out.slotUnchanged, what + ": result slot", "unchanged", HexNumber(out.slot));
            // Without a NUL there is no text to compare, so the remaining checks of the result are
            // skipped.
            if (!rep.Check(out.terminated, what + ": result", "NUL-terminated within 511 bytes", "no NUL")) break;
            // The expected bytes are written in hexadecimal. An expected empty text decodes to no
            // bytes, so data that cannot be encoded must still end with status 0 and an empty
            // string.
            if (c.expect == Expect::Exact) rep.CheckBytes(what, FromHex(Expand(c.result)), out.result);
            if (c.expect == Expect::Smoke) rep.Check(!out.result.empty(), what + ": result", "a font string", "empty");
            break;
        case Expect::Missing:
            rep.CheckNumber(what + ": status", 6, out.status);
            rep.Check(out.bufferUntouched, what + ": result buffer", "untouched", "written");
            rep.Check(out.slotUnchanged, what + ": result slot", "unchanged", HexNumber(out.slot));
            break;
        case Expect::Refused:
            rep.CheckNumber(what + ": status", -1, out.status);
            // A refusal carries its reason in the slot that is otherwise left alone. For
            // fncUPCA_Split with "00" as number system the status is -1 and the slot holds 2;
            // message 2 of the profile must then come back from UFErrorRecovery for the same
            // block.
            rep.CheckNumber(what + ": ErrorNumber in the result slot", c.errorNumber, out.slot);
            rep.Check(out.bufferUntouched, what + ": result buffer", "untouched", "written");
            if (c.errorNumber < lib.profile->messages.size()) {
                rep.CheckText(what + ": UFErrorRecovery", lib.profile->messages[c.errorNumber],
                              MessageAt(lib, out.block));
            }
            break;
    }
}

// Calls each function of the profile with no parameters at all and expects status 6, so a function
// added to a profile must have at least one required parameter.
void CheckMissingParameters(const Library& lib, Report& rep) {
    for (const auto& f : lib.profile->functions) {
        RunCase(lib, rep, Missing(f.entry, {0, {}}));
    }
}

void CheckEntryRow(Report& rep, const std::string& what, const EntryRow& e, const unsigned char* row) {
    rep.CheckText(what + " display name", e.displayName, CString(ReadAddress(row, kEntryDisplayOffset)));
    rep.CheckText(what + " sample input", e.sampleInput, CString(ReadAddress(row, kEntryInputOffset)));
    // The library holds the sample output as raw font characters and the profile holds it in
    // hexadecimal, hence the decoding and the comparison by bytes.
    rep.CheckBytes(what + " sample output", FromHex(e.sampleOutputHex), CString(ReadAddress(row, kEntryOutputOffset)));
    // Here the font name must merely be present; CheckEntriesList compares the names of rows that
    // share a font group.
    rep.Check(!CString(ReadAddress(row, kEntryFontOffset)).empty(), what + " font name", "a name", "empty");
    rep.CheckText(what + " company", "Brivel Software, Inc.", CString(ReadAddress(row, kEntryCompanyOffset)));
    const std::string page = CString(ReadAddress(row, kEntryPageOffset));
    // Only the scheme and the end of the page address are fixed, and what lies between is free.
    // The build macros are joined to the neighbouring literals by the preprocessor, so both must
    // be string literals.
    const std::string tail = Join({"/Pellowick/", e.page, "?rev=" BRIVEL_BUILD_NUMBER "&build=" BRIVEL_BUILD_NAME});
    rep.Check(page.starts_with("http://") && page.ends_with(tail), what + " product page", Join({"http://...", tail}),
              Join({"\"", Escaped(page), "\""}));
    rep.CheckText(what + " function", e.function, CString(ReadAddress(row, kEntryFunctionOffset)));
    rep.CheckNumber(what + " first number", e.first, Read32(row, kEntryFirstOffset));
    rep.CheckNumber(what + " second number", e.second, Read16(row, kEntrySecondOffset));
    rep.CheckNumber(what + " third number", e.third, Read16(row, kEntryThirdOffset));
}

void CheckEntriesList(const Library& lib, Report& rep) {
    const auto entries = lib.profile->entries;
    if (entries.empty()) {
        // A profile without entries stands for a library that must not export the getter at all;
        // an exported but empty list would fail.
        rep.Check(Export(lib, "UFGetBarcodeEntriesList") == nullptr, "UFGetBarcodeEntriesList", "not exported",
                  "exported");
        return;
    }
    const unsigned char* d = Descriptor(lib, "UFGetBarcodeEntriesList", rep);
    if (d == nullptr) return;
    const auto rows = RowList(d, kEntryRowSize);
    rep.CheckNumber("barcode entries: rows before the all-zero row", entries.size(), rows.size());
    for (std::size_t i = 0; i < rows.size() && i < entries.size(); ++i) {
        const EntryRow& e = entries[i];
        const std::string what = Join({"barcode entry ", std::to_string(i + 1)});
        CheckEntryRow(rep, what, e, rows[i]);
        // Finds the first earlier row of the same font group and stops there. With groups 1, 2, 1,
        // 1 the third and fourth rows are both compared with the first, which is enough to show
        // that the whole group names one font.
        for (std::size_t j = 0; j < i; ++j) {
            if (entries[j].fontGroup != e.fontGroup) continue;
            rep.CheckText(Join({what, " font, as row ", std::to_string(j + 1)}),
                          CString(ReadAddress(rows[j], kEntryFontOffset)), CString(ReadAddress(rows[i], kEntryFontOffset)));
            break;
        }
        // The stored sample output is what the function really returns.
        RunCase(lib, rep, Exact(EntryOf(*lib.profile, e.function), One({e.sampleInput}), {e.sampleOutputHex}));
    }
}

// Writes each slot value into a fresh block and asks for its message without a failed call before
// it. This reaches slot values that no refused call in the case lists has to produce. The message
// field is an index into the profile's messages.
void CheckErrorRecovery(const Library& lib, Report& rep) {
    for (const auto& c : lib.profile->recovery) {
        std::vector<unsigned char> result(kResultCapacity + kGuardBytes, kMarker);
        Block block = MakeBlock(result.data(), nullptr);
        WriteAddress(block.data(), kSlotOffset, c.slot);
        rep.CheckText(Join({"UFErrorRecovery with ", HexNumber(c.slot), " in the result slot"}),
                      lib.profile->messages[c.message],
                      MessageAt(lib, block));
    }
}

std::string VersionString(const std::vector<char>& info, const char* key) {
    void* value = nullptr;
    UINT size = 0;
    // The folder name is the language and code page of the string table: 0409 is US English and
    // 04B0 is code page 1200, Unicode. A table stored under another pair is reported as missing.
    const std::string path = std::string("\\StringFileInfo\\040904b0\\") + key;
    if (!VerQueryValueA(info.data(), path.c_str(), &value, &size) || value == nullptr) return "(missing)";
    // The value points into the info buffer; returning a string copies it, so the result does not
    // depend on that buffer.
    return static_cast<const char*>(value);
}

void CheckVersionResource(const Library& lib, Report& rep) {
    const DWORD size = GetFileVersionInfoSizeA(lib.windowsPath.c_str(), nullptr);
    if (!rep.Check(size != 0, "version resource", "present", "missing")) return;
    std::vector<char> info(size);
    if (!GetFileVersionInfoA(lib.windowsPath.c_str(), 0, size, info.data())) return;
    void* value = nullptr;
    UINT length = 0;
    // The path of a single backslash asks for the root block, which holds the fixed file
    // information.
    const bool hasFixed = VerQueryValueA(info.data(), "\\", &value, &length) && length >= sizeof(VS_FIXEDFILEINFO);
    if (rep.Check(hasFixed, "fixed file information", "present", "missing")) {
        const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
        rep.Check(fixed->dwFileVersionMS == MAKELONG(BRIVEL_VERSION_MINOR, BRIVEL_VERSION_MAJOR) &&
                      fixed->dwFileVersionLS == MAKELONG(BRIVEL_VERSION_TWEAK, BRIVEL_VERSION_PATCH),
                  "fixed file version", BRIVEL_VERSION,
                  Join({std::to_string(HIWORD(fixed->dwFileVersionMS)), ".",
                        std::to_string(LOWORD(fixed->dwFileVersionMS)), ".",
                        std::to_string(HIWORD(fixed->dwFileVersionLS)), ".",
                        std::to_string(LOWORD(fixed->dwFileVersionLS))}));
    }
    rep.CheckText("CompanyName", "Brivel Software, Inc.", VersionString(info, "CompanyName"));
    rep.CheckText("FileDescription", lib.profile->fileDescription, VersionString(info, "FileDescription"));
    rep.CheckText("OriginalFilename", lib.profile->fileName, VersionString(info, "OriginalFilename"));
}

int RunTests(Library& lib) {
    Report rep;
    CheckExports(lib, rep);
    // Must come before the handshake, the first check that calls exports through typed pointers,
    // so that lib.wrongConvention is filled by then.
    CheckCallingConvention(lib, rep);
    CheckHandshake(lib, rep);
    CheckFunctionTable(lib, rep);
    CheckTextList(lib, rep, "UFGetFunctionTemplates", false);
    CheckTextList(lib, rep, "UFGetFunctionExamples", true);
    CheckEntriesList(lib, rep);
    CheckMissingParameters(lib, rep);
    for (const auto family : lib.profile->families) {
        for (const CallCase& c : family()) RunCase(lib, rep, c);
    }
    CheckErrorRecovery(lib, rep);
    CheckVersionResource(lib, rep);
    std::printf("fake_host: %s: %d checks, %d failed\n", lib.windowsPath.c_str(), rep.Checks(), rep.Failures());
    // Becomes the exit code of the process: one failed check out of any number is enough for 1.
    return rep.Failures() == 0 ? 0 : 1;
}

// --- Demo --------------------------------------------------------------------

std::string_view FormulaOf(const LibraryProfile& profile, std::string_view entry) {
    for (const auto& f : profile.functions) {
        if (entry == f.entry) return FormulaName(f.definition);
    }
    return entry;
}

// The name under which the DLL exports an entry point address.
std::string ExportNameOf(const Library& lib, Address address) {
    // Works backwards from an address by looking up each entry of the profile in turn. An address
    // that matches none is shown as a number, so a wrong table row is still visible in the demo.
    for (const auto& f : lib.profile->functions) {
        if (AddressOf(Export(lib, f.entry)) == address) return f.entry;
    }
    return HexNumber(address);
}

void DemoHandshake(const Library& lib) {
    std::printf("Handshake\n");
    if (const auto init = ExportAs<InitializeFn>(lib, "UF5Initialize")) {
        for (const auto& c : kInitializeCases) {
            std::printf("  UF5Initialize(%s) = %ld\n", HexNumber(c.version).c_str(), static_cast<long>(init(c.version)));
        }
    }
    if (const auto version = ExportAs<GetVersionFn>(lib, "UFGetVersion")) {
        std::printf("  UFGetVersion() = 0x%04X\n", static_cast<unsigned>(version()));
    }
    const auto start = ExportAs<JobFn>(lib, "UFStartJob");
    const auto end = ExportAs<JobFn>(lib, "UFEndJob");
    if (start && end) {
        start(1);
        end(1);
        std::printf("  UFStartJob(1), UFEndJob(1) returned\n");
    }
    if (const auto terminate = ExportAs<TerminateFn>(lib, "UFTerminate")) {
        std::printf("  UFTerminate() = %ld\n", static_cast<long>(terminate()));
    }
}

void DemoRegistry(const Library& lib) {
    const auto defs = ExportAs<ListFn>(lib, "UF5GetFunctionDefStrings");
    const auto templs = ExportAs<ListFn>(lib, "UFGetFunctionTemplates");
    const auto examples = ExportAs<ListFn>(lib, "UFGetFunctionExamples");
    // The three lists are printed side by side, so nothing is shown unless all their getters are
    // found.
    if (!defs || !templs || !examples) return;
    const auto rows = RowList(static_cast<const unsigned char*>(defs()), kFunctionRowSize);
    const auto t = AddressList(static_cast<const unsigned char*>(templs()));
    const auto e = AddressList(static_cast<const unsigned char*>(examples()));
    std::printf("\nRegistered functions (%u)\n", static_cast<unsigned>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::printf("  %2u  %s\n", static_cast<unsigned>(i + 1), Escaped(CString(ReadAddress(rows[i], 0))).c_str());
        std::printf("      entry     %s\n", ExportNameOf(lib, ReadAddress(rows[i], kRowEntryOffset)).c_str());
        // Each list is walked to its own end mark and may differ in length from the table, so the
        // row number is checked against it before use.
        if (i < t.size()) std::printf("      template  %s\n", Escaped(CString(t[i])).c_str());
        if (i < e.size()) std::printf("      example   %s\n", Escaped(CString(e[i])).c_str());
    }
    if (const auto entries = ExportAs<ListFn>(lib, "UFGetBarcodeEntriesList")) {
        const auto list = RowList(static_cast<const unsigned char*>(entries()), kEntryRowSize);
        std::printf("\nBarcode entries (%u)\n", static_cast<unsigned>(list.size()));
        for (const unsigned char* row : list) {
            std::printf("  %-22s %s(\"%s\") = %s\n", CString(ReadAddress(row, kEntryDisplayOffset)).c_str(),
                        CString(ReadAddress(row, kEntryFunctionOffset)).c_str(),
                        Escaped(CString(ReadAddress(row, kEntryInputOffset))).c_str(),
                        Hex(CString(ReadAddress(row, kEntryOutputOffset))).c_str());
        }
    }
}

void DemoCalls(const Library& lib) {
    std::printf("\nSample calls (font strings as character codes)\n");
    for (const auto family : lib.profile->families) {
        for (const CallCase& c : family()) {
            if (!c.sample) continue;
            const auto entry = ExportAs<EntryFn>(lib, std::string(c.entry).c_str());
            if (entry == nullptr) continue;
            const CallOutcome out = CallEntry(entry, ParamsOf(c));
            std::string call = Describe(c);
            // Relies on Describe beginning its text with the entry name: exactly that many
            // characters are replaced, and "fncUPCA" at the front becomes "BarcodeUPCA".
            call.replace(0, c.entry.size(), FormulaOf(*lib.profile, c.entry));
            std::printf("  %s\n      status %ld: [%s]\n", call.c_str(), static_cast<long>(out.status),
                        Hex(out.result).c_str());
        }
    }
}

int RunDemo(Library& lib) {
    std::printf("Loaded %s\n\n", lib.windowsPath.c_str());
    Report quiet;  // prints only the exports it must then leave alone
    CheckCallingConvention(lib, quiet);
    DemoHandshake(lib);
    DemoRegistry(lib);
    DemoCalls(lib);
    return 0;
}

// --- Batch calls -------------------------------------------------------------

// Thousands of calls through the real DLL in one Wine process, for the preview
// and the scan proof. A line names the formula function (BarcodeUPCA) or its
// export (fncUPCA); each argument is its bytes in hexadecimal, so any byte and
// the empty text can be passed; a name alone is a call without arguments.
// The answer line holds the status and the result's bytes in hexadecimal; the
// note says what else the host saw: the message of a user error, or a broken
// part of the contract (the line then starts with "contract").
std::string PlainHex(std::string_view bytes) {
    std::string s = Hex(bytes);
    // Hex puts blanks between the bytes, and the answer line wants them run together: "55 7C"
    // becomes "557C".
    std::erase(s, ' ');
    return s;
}

std::string Broken(const CallOutcome& out) {
    std::string s;
    const auto add = [&](bool ok, std::string_view what) {
        if (!ok) s += Join({s.empty() ? "" : ", ", what});
    };
    // The missing NUL counts only with status 0. A call with another status leaves the marked
    // buffer as it was, so no NUL is to be expected there.
    add(out.terminated || out.status != 0, "no NUL within 511 bytes");
    add(out.guardsIntact, "wrote past the 511-byte buffer");
    add(out.hostBytesIntact, "wrote into the block's host bytes");
    add(out.nodesIntact, "wrote into the parameters");
    add(out.stackDelta == 0, "left the stack moved");
    return s;
}

std::string AnswerCall(const Library& lib, const std::string& line) {
    const std::vector<std::string> fields = SplitTabs(line);
    const std::string_view entry = EntryOf(*lib.profile, fields[0]);
    // Only names that begin with "fnc" are looked up, because the other exports take different
    // arguments and must not be called as entry points. "UFTerminate" is therefore answered as an
    // unknown function.
    const auto fn = entry.starts_with("fnc") ? ExportAs<EntryFn>(lib, std::string(entry).c_str()) : nullptr;
    if (fn == nullptr) return Join({"error\t\tunknown function ", Escaped(fields[0])});
    std::vector<std::string> params;
    for (std::size_t i = 1; i < fields.size(); ++i) params.push_back(FromHex(fields[i]));
    const CallOutcome out = CallEntry(fn, params);
    const std::string broken = Broken(out);
    // A broken contract takes precedence over the status, which is then not shown; the result's
    // bytes still are.
    if (!broken.empty()) return Join({"contract\t", PlainHex(out.result), "\t", broken});
    const std::string status = std::to_string(out.status);
    // The result field stays empty between the two tabs so that the message lands in the note
    // field. Status 6 below has no note and gives just the number and a tab.
    if (out.status == -1) return Join({status, "\t\t", Escaped(MessageAt(lib, out.block))});
    if (out.status != 0) return Join({status, "\t"});
    return Join({status, "\t", PlainHex(out.result)});
}

int RunCalls(Library& lib) {
    Report quiet;  // keeps exports with the wrong calling convention out of reach
    CheckCallingConvention(lib, quiet);
    // Binary mode keeps the C runtime from ending the input at a byte 0x1A and from turning each
    // line feed of the answers into CR LF.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    std::string line;
    for (int c = std::getchar(); c != EOF; c = std::getchar()) {
        if (c != '\n') {
            // Carriage returns are dropped wherever they stand, so input with either kind of line
            // end gives the same calls.
            if (c != '\r') line += static_cast<char>(c);
            continue;
        }
        std::printf("%s\n", AnswerCall(lib, line).c_str());
        line.clear();
    }
    // Answers a last line that has no line feed after it.
    if (!line.empty()) std::printf("%s\n", AnswerCall(lib, line).c_str());
    // The answers are not flushed line by line, so a caller behind a pipe should send its whole
    // batch and close the input, not wait for each answer.
    std::fflush(stdout);
    return 0;
}

}  // namespace

const LibraryProfile* ProfileOf(std::string_view path) {
    for (const LibraryProfile* p : {&kU25brivel, &kU25brivelx}) {
        // A path ending in the file name, or the bare name (Windows then
        // searches its folders for it, as a host's LoadLibrary does).
        if (path.size() < p->fileName.size()) continue;
        // The name is matched against the end of the path, and what precedes it must be a folder
        // separator or nothing. For "C:\lib\U25BRIVEL.DLL" the 13 characters from position 7 are
        // compared, while "my_u25brivel.dll" is turned down because an underscore stands before
        // the name.
        const std::size_t start = path.size() - p->fileName.size();
        if (start > 0 && path[start - 1] != '/' && path[start - 1] != '\\') continue;
        bool same = true;
        for (std::size_t i = 0; i < p->fileName.size(); ++i) {
            // Only the path is lowered, so the file names in the profiles must be in lower case.
            // The cast is needed because tolower is undefined for negative values, which a plain
            // char above 0x7F can have.
            same &= std::tolower(static_cast<unsigned char>(path[start + i])) == p->fileName[i];
        }
        if (same) return p;
    }
    return nullptr;
}

}  // namespace fakehost

int main(int argc, char** argv) {
    // A wrong number of arguments leaves the mode empty, which matches none of the three and leads
    // to the usage text.
    const std::string_view mode = argc == 3 ? argv[1] : "";
    if (mode != "--test" && mode != "--demo" && mode != "--calls") {
        std::fprintf(stderr, "usage: fake_host --test|--demo|--calls <u25brivel.dll or u25brivelx.dll, with or without a path>\n");
        return 2;
    }
    fakehost::Library lib;
    // The profile is picked from the path before anything is loaded, so a file of another name
    // ends with code 2 and none of its code is run.
    lib.profile = fakehost::ProfileOf(argv[2]);
    if (lib.profile == nullptr) {
        std::fprintf(stderr, "fake_host: %s is not a library of the family\n", argv[2]);
        return 2;
    }
    if (!fakehost::Load(argv[2], lib)) return 1;
    if (mode == "--calls") return fakehost::RunCalls(lib);
    return mode == "--test" ? fakehost::RunTests(lib) : fakehost::RunDemo(lib);
}
