// What the fake host knows of each library of the family: its published
// registry, host entry points, messages, barcode entries and the call cases
// it runs. It knows them from the published texts, never from the library's
// sources, so that an edit to a library's table is caught.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "cases.h"
#include "host_bytes.h"

namespace fakehost {

struct FunctionRow {
    const char* entry;
    std::string_view definition;
    std::string_view templ;
    std::string_view call;         // the example's call text
    std::string_view description;  // the example's description
};

// The number in the result slot, and the message UFErrorRecovery must pick for
// it: only the low 16 bits count, and a number past the table reads its last message.
struct RecoveryCase {
    Address slot;
    std::size_t message;
};
// The barcode entries list as a reader expects it. The font names and the
// maker's web host are the library's own; a row must share its font with the
// other rows of its font group, and its product page ends in its page name.
struct EntryRow {
    std::string_view displayName;
    std::string_view function;
    std::string_view sampleInput;
    std::string_view sampleOutputHex;
    char fontGroup;
    std::string_view page;
    std::uint32_t first;
    std::uint16_t second;
    std::uint16_t third;
};
struct LibraryProfile {
    std::string_view fileName;         // "u25brivel.dll", as OriginalFilename says
    std::string_view fileDescription;  // the version block's FileDescription
    std::span<const FunctionRow> functions;
    std::span<const char* const> hostExports;
    std::span<const std::string_view> messages;  // indexed by the library's error numbers
    std::span<const RecoveryCase> recovery;
    std::span<const EntryRow> entries;  // none: the library has no barcode entries list
    std::span<std::span<const CallCase> (*const)()> families;
};

extern const LibraryProfile kU25brivel;
extern const LibraryProfile kU25brivelx;

// The profile whose file name the path ends in (any case), or none.
const LibraryProfile* ProfileOf(std::string_view path);

}  // namespace fakehost
