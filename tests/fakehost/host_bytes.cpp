/*
 * Loads a DLL, calls its exports with records laid out byte by byte, and works out what a call
 * changed. Load must succeed before Export can look up a name. CallEntry builds the parameter
 * nodes, the result buffer and the block, snapshots the records, calls through CallMeasured and
 * compares the memory afterwards to fill a CallOutcome. The text helpers turn raw bytes and test
 * cases into readable ASCII for failure lines, and Report adds up its counts over successive
 * checks.
 */
#include "host_bytes.h"

#include "cases.h"

#include <cstdio>
#include <cstring>

namespace {
#if !defined(_WIN64)
// uint32_t CallThunk(fn, argc, args, int32_t* delta), cdecl: pushes args[argc-1]
// down to args[0], calls fn, and stores how far the stack pointer moved across
// the call. The stack pointer is then restored from a callee-saved register, so
// a callee with the wrong calling convention is measured instead of crashing us.
__attribute__((naked)) std::uint32_t __cdecl CallThunk(const void*, std::uint32_t, const std::uint32_t*,
                                                         std::int32_t*) {
    // ESI takes the stack pointer before the arguments go on, and a callee has to preserve ESI, so
    // it survives the call. With one argument, a __stdcall callee pops its 4 bytes and the delta
    // is 0; a __cdecl one leaves them and the delta is -4. The code after the call uses only ECX
    // and EDX as scratch, so the return value in EAX passes through. ESP must be reset from ESI
    // before the pops, or the saved registers would be loaded from the wrong slots.
    asm(R"(
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl %esp, %esi
    movl 12(%ebp), %ecx
    movl 16(%ebp), %edx
1:  testl %ecx, %ecx
    jz 2f
    decl %ecx
    pushl (%edx,%ecx,4)
    jmp 1b
2:  call *8(%ebp)
    movl %esp, %ecx
    subl %esi, %ecx
    movl 20(%ebp), %edx
    movl %ecx, (%edx)
    movl %esi, %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
)");
}
#endif
}  // namespace

namespace fakehost {

Address ReadAddress(const void* base, std::size_t offset) {
    Address v = 0;
    // Fields such as the one at offset 2 are not aligned for an Address, so the bytes are copied
    // rather than read through a cast pointer.
    std::memcpy(&v, static_cast<const unsigned char*>(base) + offset, sizeof v);
    return v;
}

void WriteAddress(void* base, std::size_t offset, Address value) {
    std::memcpy(static_cast<unsigned char*>(base) + offset, &value, sizeof value);
}

std::uint32_t Read32(const void* base, std::size_t offset) {
    std::uint32_t v = 0;
    std::memcpy(&v, static_cast<const unsigned char*>(base) + offset, sizeof v);
    return v;
}

std::uint16_t Read16(const void* base, std::size_t offset) {
    std::uint16_t v = 0;
    std::memcpy(&v, static_cast<const unsigned char*>(base) + offset, sizeof v);
    return v;
}

Address AddressOf(const void* p) { return reinterpret_cast<Address>(p); }

const unsigned char* Pointer(Address address) { return reinterpret_cast<const unsigned char*>(address); }

Block MakeBlock(const void* result, const void* firstNode) {
    Block block;
    // The fill has to come first, since it would wipe the two addresses. Bytes that belong to
    // neither field keep the marker, including the last two of the block.
    block.fill(kMarker);
    WriteAddress(block.data(), kSlotOffset, AddressOf(result));
    WriteAddress(block.data(), kFirstParamOffset, AddressOf(firstNode));
    return block;
}

// Wine maps the Unix root to drive Z:, and LoadLibraryA wants backslashes.
std::string ToWindowsPath(std::string_view path) {
    // "/opt/a.dll" becomes "Z:\opt\a.dll"; a path without a leading slash gets no drive and only
    // has its slashes turned.
    std::string out = path.starts_with('/') ? "Z:" : "";
    for (const char c : path) out += c == '/' ? '\\' : c;
    return out;
}

bool Load(std::string_view path, Library& lib) {
    lib.windowsPath = ToWindowsPath(path);
    lib.module = LoadLibraryA(lib.windowsPath.c_str());
    if (lib.module == nullptr) {
        std::printf("FAIL: LoadLibraryA(\"%s\"): error %lu\n", lib.windowsPath.c_str(), GetLastError());
        return false;
    }
    // From here on the path is the file Windows loaded (found by name alone
    // in its folders, when given no path).
    char loaded[MAX_PATH];
    const DWORD length = GetModuleFileNameA(lib.module, loaded, MAX_PATH);
    // A length of 0 means the query failed and MAX_PATH means the name was cut off; either way the
    // converted path stays in place.
    if (length > 0 && length < MAX_PATH) lib.windowsPath.assign(loaded, length);
    return true;
}

const void* Export(const Library& lib, const char* name) {
    return reinterpret_cast<const void*>(GetProcAddress(lib.module, name));
}

#if defined(_WIN64)
StackedCall CallMeasured(const void* fn, const std::vector<Address>& args) {
    using Fn0 = Address (*)();
    using Fn1 = Address (*)(Address);
    using Fn2 = Address (*)(Address, Address);
    StackedCall call;
    // Handles up to two arguments. stackDelta is not assigned here and keeps its initial 0.
    switch (args.size()) {
        case 0: call.value = reinterpret_cast<Fn0>(fn)(); break;
        case 1: call.value = reinterpret_cast<Fn1>(fn)(args[0]); break;
        default: call.value = reinterpret_cast<Fn2>(fn)(args[0], args[1]); break;
    }
    return call;
}
#else
StackedCall CallMeasured(const void* fn, const std::vector<Address>& args) {
    StackedCall call;
    call.value = CallThunk(fn, static_cast<std::uint32_t>(args.size()), args.data(), &call.stackDelta);
    return call;
}
#endif

CallOutcome CallEntry(EntryFn entry, const std::vector<std::string>& params) {
    const std::size_t n = params.size();
    // The library sees copies; the originals tell whether it wrote into them.
    std::vector<std::string> strings = params;
    // Sized once and not resized afterwards: the links and the block hold raw addresses into this
    // vector, which a reallocation would leave dangling. The same holds for strings, whose
    // characters the nodes point at.
    std::vector<Node> nodes(n);
    for (std::size_t i = 0; i < n; ++i) {
        nodes[i].fill(kMarker);
        // With three parameters, node 0 links to node 1, node 1 to node 2, and node 2 holds 0 to
        // end the list.
        WriteAddress(nodes[i].data(), kNextOffset, i + 1 < n ? AddressOf(nodes[i + 1].data()) : 0);
        WriteAddress(nodes[i].data(), kValueOffset, AddressOf(strings[i].c_str()));
    }
    // Copied after the linking, so a changed link or string address shows up as a difference just
    // as a changed host byte does.
    const std::vector<Node> nodesBefore = nodes;
    std::vector<unsigned char> buffer(kResultCapacity + kGuardBytes, kMarker);
    Block block = MakeBlock(buffer.data(), n == 0 ? nullptr : nodes[0].data());
    const Block blockBefore = block;

    CallOutcome out;
    const StackedCall call = CallMeasured(reinterpret_cast<const void*>(entry), {AddressOf(block.data())});
    // A 32-bit result leaves the upper half of the x64 return register undefined, so only the low
    // 32 bits count.
    out.status = static_cast<std::int32_t>(call.value);
    out.stackDelta = call.stackDelta;

    const auto* bytes = reinterpret_cast<const char*>(buffer.data());
    // The search stops at the capacity, so a NUL among the guard bytes does not count as a
    // terminator. Without one the result stays empty.
    const auto* nul = static_cast<const char*>(std::memchr(bytes, 0, kResultCapacity));
    out.terminated = nul != nullptr;
    out.result = out.terminated ? std::string(bytes, static_cast<std::size_t>(nul - bytes)) : std::string();
    out.guardsIntact = true;
    // Covers indexes 511 to 526. A stray write of the marker value itself cannot be told from no
    // write, here and in the loop below.
    for (std::size_t i = kResultCapacity; i < buffer.size(); ++i) out.guardsIntact &= buffer[i] == kMarker;
    out.bufferUntouched = true;
    for (std::size_t i = 0; i < kResultCapacity; ++i) out.bufferUntouched &= buffer[i] == kMarker;
    out.slot = ReadAddress(block.data(), kSlotOffset);
    out.slotUnchanged = out.slot == AddressOf(buffer.data());
    out.hostBytesIntact = true;
    for (std::size_t i = 0; i < kBlockSize; ++i) {
        // The slot's own bytes, 2 to 5 in a 32-bit host and 2 to 9 in a 64-bit one, are left out
        // because slotUnchanged reports on them.
        if (i < kSlotOffset || i >= kSlotOffset + kAddressSize) out.hostBytesIntact &= block[i] == blockBefore[i];
    }
    out.nodesIntact = nodes == nodesBefore;
    for (std::size_t i = 0; i < n; ++i) {
        // The string comparison covers size() characters and not the terminator, so an overwritten
        // NUL needs the second test.
        out.nodesIntact &= strings[i] == params[i] && strings[i].c_str()[params[i].size()] == '\0';
    }
    out.block = block;
    return out;
}

std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string s;
    for (const char ch : bytes) {
        // Where char is signed, a byte such as 0xB5 is negative, and shifting it would give a
        // negative index into kDigits.
        const auto c = static_cast<unsigned char>(ch);
        if (!s.empty()) s += ' ';
        s += kDigits[c >> 4];
        s += kDigits[c & 0xF];
    }
    return s;
}

std::string Escaped(std::string_view text) {
    std::string s;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\t') {
            s += "\\t";
        } else if (c == '\n') {
            s += "\\n";
        } else if (c == '\\') {
            // Doubled so that a literal backslash followed by "t" cannot be mistaken for an
            // escaped TAB.
            s += "\\\\";
        } else if (c < 0x20 || c > 0x7E) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            s += hex;
        } else {
            s += ch;
        }
    }
    return s;
}

std::string Join(std::initializer_list<std::string_view> parts) {
    std::string s;
    for (const std::string_view part : parts) s += part;
    return s;
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
}  // namespace

std::string FromHex(std::string_view hex) {
    std::string out;
    int high = -1;
    for (const char c : hex) {
        const int d = HexDigit(c);
        // Skips blanks and other non-digits without dropping a pending high digit. For "2A", 2
        // waits in high, then A completes 2 * 16 + 10 = 42.
        if (d < 0) continue;
        if (high < 0) {
            high = d;
        } else {
            out += static_cast<char>(high * 16 + d);
            high = -1;
        }
    }
    return out;
}

bool Report::Check(bool ok, std::string_view what, std::string_view expected, std::string_view got) {
    ++checks_;
    if (!ok) {
        ++failures_;
        // The views need not end in a NUL, so each is printed with an explicit length.
        std::printf("FAIL: %.*s: expected %.*s, got %.*s\n", static_cast<int>(what.size()), what.data(),
                    static_cast<int>(expected.size()), expected.data(), static_cast<int>(got.size()), got.data());
    }
    return ok;
}

bool Report::CheckBytes(std::string_view what, std::string_view expected, std::string_view got) {
    // Compares the raw bytes and still goes through Check, so a pass is counted too; the hex text
    // is built only for a failure.
    if (expected == got) return Check(true, what, {}, {});
    return Check(false, what, Join({"[", Hex(expected), "]"}), Join({"[", Hex(got), "]"}));
}

bool Report::CheckText(std::string_view what, std::string_view expected, std::string_view got) {
    if (expected == got) return Check(true, what, {}, {});
    return Check(false, what, Join({"\"", Escaped(expected), "\""}), Join({"\"", Escaped(got), "\""}));
}

bool Report::CheckNumber(std::string_view what, long long expected, long long got) {
    return Check(expected == got, what, std::to_string(expected), std::to_string(got));
}

std::string Expand(const Text& t) {
    std::string s(t.head);
    // With times 0 the middle is left out and the result is head followed by tail.
    for (int i = 0; i < t.times; ++i) s += t.middle;
    s += t.tail;
    return s;
}

namespace {
std::string Quoted(std::string_view s) { return Join({"\"", Escaped(s), "\""}); }

std::string DescribeText(const Text& t) {
    // Without repeats the text is shown whole. Otherwise the parts stay separate, so that head "1"
    // and middle "0" taken 80 times read "1" + "0"x80 instead of filling the line.
    if (t.times == 0) return Quoted(Expand(t));
    std::string s = t.head.empty() ? "" : Join({Quoted(t.head), " + "});
    s += Join({Quoted(t.middle), "x", std::to_string(t.times)});
    if (!t.tail.empty()) s += Join({" + ", Quoted(t.tail)});
    return s;
}
}  // namespace

std::string Describe(const CallCase& c) {
    std::string s(c.entry);
    s += '(';
    // Stops at paramCount, so an empty parameter that was passed still shows as "", while unused
    // elements of params do not appear.
    for (std::size_t i = 0; i < c.paramCount; ++i) {
        if (i > 0) s += ", ";
        s += DescribeText(c.params[i]);
    }
    return s + ')';
}

}  // namespace fakehost
