// What the companion's 2D formula functions share: the three arguments (data,
// options, part), the refusal of a malformed options or part text, and the
// data as the encoder takes it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "host/stack_room.h"
#include "matrix/option_parser.h"
#include "u25brivelx/exports.h"
#include "u25brivelx/text_call.h"

// The texts of a call: the data, the options and the part number.
struct MatrixArgs {
    const char* data = nullptr;
    const char* options = nullptr;
    const char* part = nullptr;
};

// False when the call has fewer than three parameters.
bool GetMatrixArgs(const ParamBlock* block, MatrixArgs& args);

// The buffers the data may pass through on its way to an encoder that holds
// at most MaxLength bytes: the GS1 element string (never longer than the
// text) and the UTF-8 text (at most 3 bytes per ANSI character).
template <std::size_t MaxLength>
struct SymbolDataBuffers {
    std::array<std::uint8_t, MaxLength> elements;
    std::array<std::uint8_t, 3 * MaxLength> utf8;
};

// The data of text for an encoder that holds at most maxLength bytes: the
// host's bytes read up to the NUL and never more than maxLength + 1, then,
// when gs1, the element string of its bracketed syntax, then, when utf8, that
// converted from the host's ANSI code page to UTF-8. False when text is
// longer than maxLength, the GS1 syntax does not parse or the conversion
// fails: data that cannot be encoded.
bool PrepareSymbolData(const char* text, std::size_t maxLength, bool gs1, bool utf8, std::span<std::uint8_t> elements,
                       std::span<std::uint8_t> converted, std::span<const std::uint8_t>& data);

template <std::size_t MaxLength>
bool PrepareSymbolData(const char* text, bool gs1, bool utf8, SymbolDataBuffers<MaxLength>& buffers,
                       std::span<const std::uint8_t>& data) {
    return PrepareSymbolData(text, MaxLength, gs1, utf8, buffers.elements, buffers.utf8, data);
}

// A 2D function's call whose option parser has an error enum of its own:
// the three texts, the options (a mistake refused with its number from
// errors, whatever the data), the part (refused with badPart), then, when
// the stack has stackBytes left for Write's buffers, the part written.
template <typename Options, typename Error, std::size_t Count, Error (*Parse)(const char*, Options&),
          void (*Write)(const char*, const Options&, std::uint32_t, std::span<char>)>
std::int32_t RunMatrixCall(ParamBlock* block, const std::array<CompanionError, Count>& errors, CompanionError badPart,
                           std::size_t stackBytes) {
    MatrixArgs args;
    if (!GetMatrixArgs(block, args)) return StatusValue(CallStatus::MissingParameter);
    Options options;
    const Error mistake = Parse(args.options, options);
    if (mistake != Error::None) return RefuseCall(block, CompanionErrorOf(mistake, errors));
    std::uint32_t part = 0;
    if (!ParsePart(args.part, part)) return RefuseCall(block, badPart);
    if (!HasStackRoom(stackBytes)) return StatusValue(CallStatus::Failed);
    Write(args.data, options, part, ResultBuffer(block->result));
    return StatusValue(CallStatus::Ok);
}
