// The fake host's machinery. It knows the library only through the published
// byte layouts: records are built byte by byte in the host's own arrays, and
// every export is reached by name through GetProcAddress.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace fakehost {

// The host's records are packed and hold addresses: 4 bytes wide in a 32-bit
// host, 8 in a 64-bit one. Every offset below follows from that width A.
using Address = std::uintptr_t;
inline constexpr std::size_t kAddressSize = sizeof(void*);
static_assert(kAddressSize == 4 || kAddressSize == 8);
inline constexpr bool kIs64Bit = kAddressSize == 8;

// The exports, with the argument lists the report writer calls them with
// (__stdcall on 32-bit Windows; x64 has one calling convention).
using InitializeFn = std::int32_t(__stdcall*)(std::uint32_t version);
using GetVersionFn = std::uint16_t(__stdcall*)();
using TerminateFn = std::int32_t(__stdcall*)();
using JobFn = void(__stdcall*)(std::uint32_t job);
using ListFn = const void*(__stdcall*)();
using ErrorRecoveryFn = const char*(__stdcall*)(void* block, std::uint32_t value);
using EntryFn = std::int32_t(__stdcall*)(void* block);

// The host's side of the contract.
inline constexpr std::size_t kResultCapacity = 511;  // 510 characters and the NUL
inline constexpr std::size_t kGuardBytes = 16;
inline constexpr unsigned char kMarker = 0xA5;
// ParamBlock: 2 host bytes, the result slot, 20 host bytes, the first node.
inline constexpr std::size_t kSlotOffset = 2;
inline constexpr std::size_t kFirstParamOffset = 2 + kAddressSize + 20;        // 26 or 30
inline constexpr std::size_t kBlockSize = kFirstParamOffset + kAddressSize + 2;  // the library may use all but the last 2
// ParamNode: 2 host bytes, the next node, 6 host bytes, the string.
inline constexpr std::size_t kNextOffset = 2;
inline constexpr std::size_t kValueOffset = 2 + kAddressSize + 6;             // 12 or 16
inline constexpr std::size_t kNodeSize = kValueOffset + kAddressSize;         // 16 or 24
// ListDescriptor: a 16-bit size field, then the list's address.
inline constexpr std::size_t kListAddressOffset = 2;
// FunctionDef: definition, entry point, an address and two 16-bit fields.
inline constexpr std::size_t kRowEntryOffset = kAddressSize;
inline constexpr std::size_t kRowThirdOffset = 2 * kAddressSize;
inline constexpr std::size_t kRowFourthOffset = 3 * kAddressSize;
inline constexpr std::size_t kFunctionRowSize = 3 * kAddressSize + 4;          // 16 or 28
// BarcodeEntry: four strings, a 32-bit number, three strings, two 16-bit numbers.
inline constexpr std::size_t kEntryDisplayOffset = 0;
inline constexpr std::size_t kEntryInputOffset = kAddressSize;
inline constexpr std::size_t kEntryOutputOffset = 2 * kAddressSize;
inline constexpr std::size_t kEntryFontOffset = 3 * kAddressSize;
inline constexpr std::size_t kEntryFirstOffset = 4 * kAddressSize;
inline constexpr std::size_t kEntryCompanyOffset = 4 * kAddressSize + 4;
inline constexpr std::size_t kEntryPageOffset = 5 * kAddressSize + 4;
inline constexpr std::size_t kEntryFunctionOffset = 6 * kAddressSize + 4;
inline constexpr std::size_t kEntrySecondOffset = 7 * kAddressSize + 4;
inline constexpr std::size_t kEntryThirdOffset = 7 * kAddressSize + 6;
inline constexpr std::size_t kEntryRowSize = 7 * kAddressSize + 8;             // 36 or 64
static_assert(kIs64Bit ? (kBlockSize == 40 && kNodeSize == 24 && kEntryRowSize == 64)
                       : (kBlockSize == 32 && kNodeSize == 16 && kEntryRowSize == 36));

using Block = std::array<unsigned char, kBlockSize>;
using Node = std::array<unsigned char, kNodeSize>;

// Little-endian fields at any offset, since the records are packed.
Address ReadAddress(const void* base, std::size_t offset);
void WriteAddress(void* base, std::size_t offset, Address value);
std::uint32_t Read32(const void* base, std::size_t offset);
std::uint16_t Read16(const void* base, std::size_t offset);
Address AddressOf(const void* p);
const unsigned char* Pointer(Address address);

// A fresh ParamBlock: every byte the marker, then the result slot and the
// first-parameter field.
Block MakeBlock(const void* result, const void* firstNode);

struct LibraryProfile;

// The DLL, loaded from a Unix or a Windows path.
struct Library {
    const LibraryProfile* profile = nullptr;  // what the host knows of it
    HMODULE module = nullptr;
    std::string windowsPath;  // the path LoadLibraryA was given
    // Exports measured to leave the stack wrong: calling them through a
    // __stdcall pointer would corrupt our own stack, so ExportAs hides them.
    std::vector<std::string> wrongConvention;
};
std::string ToWindowsPath(std::string_view path);
bool Load(std::string_view path, Library& lib);
const void* Export(const Library& lib, const char* name);

template <typename Fn>
Fn ExportAs(const Library& lib, const char* name) {
    for (const auto& bad : lib.wrongConvention) {
        if (bad == name) return nullptr;
    }
    return reinterpret_cast<Fn>(Export(lib, name));
}

// Calls a function with address-wide arguments. On 32-bit Windows it goes
// through a thunk that measures the stack pointer around the call: 0 means
// the callee removed exactly its arguments (__stdcall), as the report writer
// relies on. x64 has one calling convention, in which the caller owns the
// stack: the delta is 0 there by construction.
struct StackedCall {
    Address value = 0;            // the return register
    std::int32_t stackDelta = 0;  // bytes left on (negative) or taken off the stack
};
StackedCall CallMeasured(const void* fn, const std::vector<Address>& args);

// One evaluation of an entry point, with everything the host can observe.
struct CallOutcome {
    std::int32_t status = 0;
    std::string result;             // the bytes before the first NUL of the buffer
    bool terminated = false;        // a NUL lies inside the 511 bytes
    bool guardsIntact = false;      // nothing was written past the 511 bytes
    bool bufferUntouched = false;   // not one byte of the 511 was written
    bool slotUnchanged = false;     // the result slot still holds the buffer's address
    Address slot = 0;               // the whole result slot after the call
    bool hostBytesIntact = false;   // the block's host bytes and first-parameter field
    bool nodesIntact = false;       // every node byte and every parameter string
    std::int32_t stackDelta = 0;    // 0 when the entry point removed its argument
    Block block{};                  // the block as the call left it
};
// Calls through the measuring thunk, so an entry point with the wrong calling
// convention is reported rather than crashing the host.
CallOutcome CallEntry(EntryFn entry, const std::vector<std::string>& params);

// "2A 41 2A": font strings as the character codes they are.
std::string Hex(std::string_view bytes);
// Texts with their control characters shown: TAB as \t, LF as \n, others \xNN.
std::string Escaped(std::string_view text);
// Concatenates; also keeps g++ 12 from its false -Wrestrict on "literal" + string.
std::string Join(std::initializer_list<std::string_view> parts);
// Parses "2A 41 2A" (blanks optional) back into bytes.
std::string FromHex(std::string_view hex);

// Counts the checks and prints one line per failure: what, expected, got.
class Report {
public:
    bool Check(bool ok, std::string_view what, std::string_view expected, std::string_view got);
    bool CheckBytes(std::string_view what, std::string_view expected, std::string_view got);
    bool CheckText(std::string_view what, std::string_view expected, std::string_view got);
    bool CheckNumber(std::string_view what, long long expected, long long got);
    int Failures() const { return failures_; }
    int Checks() const { return checks_; }

private:
    int checks_ = 0;
    int failures_ = 0;
};

}  // namespace fakehost
