// The entry point of MaxiCode. As for the other 2D symbols, the options and
// the part number are read first, since a mistake in them is the report
// designer's to mend; then the data, which either encodes or gives the empty
// string. The symbol is drawn in its own hexagon font, one line per row of
// modules, all in one part. The buffers live on the stack (about 53 KB): no
// heap, nothing shared between calls, status 1 when the thread's stack has
// no room for them.
#include "maxicode/maxicode.h"
#include "maxicode/maxicode_options.h"
#include "maxicode/maxicode_text.h"
#include "u25brivelx/matrix_call.h"

namespace {

// clang-format off
// The options parser's errors, in their enum's order, as the companion's numbers.
constexpr std::array<CompanionError, 4> kMaxiCodeErrors = {
    CompanionError::NoError,                 // MaxiCodeOptionError::None
    CompanionError::MaxiCodeOptionsTooLong,  // TextTooLong
    CompanionError::MaxiCodeUnknownOption,   // UnknownWord
    CompanionError::MaxiCodeTwoModes,        // TwoModes
};
// clang-format on
static_assert(static_cast<std::size_t>(MaxiCodeOptionError::TwoModes) + 1 == kMaxiCodeErrors.size());

// The stack the encoder's own frames take beyond the buffers.
constexpr std::size_t kCalleeStack = 16 * 1024;

struct MaxiCodeBuffers {
    SymbolDataBuffers<kMaxiCodeMaxDataLength> data;
    ModuleMatrix symbol;
};

// Writes the part of the symbol of text; its frame holds the buffers, so it
// is called only once the stack has room for them. The data is the host's
// bytes as they are: MaxiCode's code sets are Latin-1's.
[[gnu::noinline]] void WriteMaxiCodeSymbolPart(const char* text, const MaxiCodeOptions& options, std::uint32_t part,
                                               std::span<char> result) {
    MaxiCodeBuffers buffers;
    buffers.symbol.width = buffers.symbol.height = 0;
    std::span<const std::uint8_t> data;
    if (PrepareSymbolData(text, false, false, buffers.data, data) && !data.empty()) {
        EncodeMaxiCode(data, options, buffers.symbol);
    }
    WriteMaxiCodePart(buffers.symbol, part, result);
}

}  // namespace

std::int32_t UFL_CALL fncMaxiCode(ParamBlock* block) noexcept {
    return RunMatrixCall<MaxiCodeOptions, MaxiCodeOptionError, kMaxiCodeErrors.size(), ParseMaxiCodeOptions, WriteMaxiCodeSymbolPart>(
        block, kMaxiCodeErrors, CompanionError::MaxiCodeBadPart, sizeof(MaxiCodeBuffers) + kCalleeStack);
}
