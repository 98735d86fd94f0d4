// The entry point of Aztec Code and Aztec Runes. As for the other 2D symbols,
// the options and the part number are read first, since a mistake in them is
// the report designer's to mend; then the data, which either encodes or
// gives the empty string. The symbol is drawn in the block font, one text
// row per module row, and handed out in parts of 510 characters. Every
// buffer lives on the stack (about 225 KB with the data's conversion): no
// heap, nothing shared between calls, status 1 when the thread's stack has
// no room for them.
#include "aztec/aztec.h"
#include "aztec/aztec_options.h"
#include "matrix/block_layout.h"
#include "u25brivelx/matrix_call.h"

namespace {

// clang-format off
// The options parser's errors, in their enum's order, as the companion's numbers.
constexpr std::array<CompanionError, 8> kAztecErrors = {
    CompanionError::NoError,                 // AztecOptionError::None
    CompanionError::AztecOptionsTooLong,     // TextTooLong
    CompanionError::AztecUnknownOption,      // UnknownWord
    CompanionError::AztecTwoLevels,          // TwoLevels
    CompanionError::AztecLevelOutOfRange,    // LevelOutOfRange
    CompanionError::AztecTwoSizes,           // TwoSizes
    CompanionError::AztecSizeOutOfRange,     // SizeOutOfRange
    CompanionError::AztecRuneWithOther,      // RuneWithOther
};
// clang-format on
static_assert(static_cast<std::size_t>(AztecOptionError::RuneWithOther) + 1 == kAztecErrors.size());

// An Aztec symbol's modules are square: one text row per module row.
constexpr std::uint8_t kSquareModules = 1;

// The stack the encoder's own frames and the conversion to UTF-8 take beyond
// the buffers (the conversion's UTF-16 text alone is 14 KB).
constexpr std::size_t kCalleeStack = 32 * 1024;

struct AztecBuffers {
    SymbolDataBuffers<kAztecMaxDataLength> data;
    AztecWorkspace work;
    ModuleMatrix symbol;
};

// Writes the part of the symbol of text; its frame holds the buffers, so it
// is called only once the stack has room for them. A rune's data is its
// number (RUNE goes with no other option, so never GS1 or UTF8).
[[gnu::noinline]] void WriteAztecPart(const char* text, const AztecOptions& options, std::uint32_t part,
                                      std::span<char> result) {
    AztecBuffers buffers;
    buffers.symbol.width = buffers.symbol.height = 0;
    std::span<const std::uint8_t> data;
    if (PrepareSymbolData(text, options.gs1, options.utf8, buffers.data, data) && !data.empty()) {
        if (options.rune) {
            EncodeAztecRune(AztecRuneValue(data), buffers.symbol);
        } else {
            EncodeAztec(data, options, buffers.work, buffers.symbol);
        }
    }
    WriteBlockPart(buffers.symbol, kSquareModules, part, result);
}

}  // namespace

std::int32_t UFL_CALL fncAztec(ParamBlock* block) noexcept {
    return RunMatrixCall<AztecOptions, AztecOptionError, kAztecErrors.size(), ParseAztecOptions, WriteAztecPart>(
        block, kAztecErrors, CompanionError::AztecBadPart, sizeof(AztecBuffers) + kCalleeStack);
}
