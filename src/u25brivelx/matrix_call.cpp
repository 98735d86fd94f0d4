// The shared steps of the 2D formula functions.
#include "u25brivelx/matrix_call.h"

#include "common/text_length.h"
#include "gs1/gs1_elements.h"
#include "matrix/utf8.h"

bool GetMatrixArgs(const ParamBlock* block, MatrixArgs& args) {
    std::array<const char*, 3> texts{};
    if (!GetParamTexts(block, texts)) return false;
    args = {texts[0], texts[1], texts[2]};
    return true;
}

bool PrepareSymbolData(const char* text, std::size_t maxLength, bool gs1, bool utf8, std::span<std::uint8_t> elements,
                       std::span<std::uint8_t> converted, std::span<const std::uint8_t>& data) {
    // A false return leaves data empty, not holding an earlier call's span.
    data = {};
    // Counting one past the limit tells a text that just fits from a longer one: with maxLength
    // 10, a 10-character text counts 10 and passes, a longer one counts 11.
    const std::size_t length = TextLength(text, maxLength + 1);
    if (length > maxLength) return false;
    const char* bytes = text;
    std::size_t count = length;
    if (gs1) {
        if (!Gs1ElementString(text, length, elements, count)) return false;
        bytes = reinterpret_cast<const char*>(elements.data());
    }
    if (utf8) {
        std::size_t written = 0;
        if (!AnsiToUtf8(bytes, count, converted, written)) return false;
        data = std::span<const std::uint8_t>(converted.data(), written);
        return true;
    }
    // Without conversion the span points into text itself or into elements, so that storage must
    // outlive data.
    data = std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes), count);
    return true;
}
