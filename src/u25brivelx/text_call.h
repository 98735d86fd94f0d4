// How the entry points of the symbols drawn from text (the postal and the
// one-dimensional ones) read their arguments and tell an options mistake.
#pragma once

#include <array>
#include <cstddef>

#include "u25brivelx/exports.h"

using OneTextEncoder = void (*)(const char* text, std::span<char> result);

// The symbols drawn from one text, which is required.
template <OneTextEncoder Encode>
std::int32_t RunOneTextCall(ParamBlock* block) {
    std::array<const char*, 1> args{};
    if (!GetParamTexts(block, args)) return StatusValue(CallStatus::MissingParameter);
    Encode(args[0], ResultBuffer(block->result));
    return StatusValue(CallStatus::Ok);
}

// An option parser's error as the companion's number: errors lists them in
// their enum's order, None first; one the list lacks is the undocumented bug.
template <typename Error, std::size_t Count>
CompanionError CompanionErrorOf(Error mistake, const std::array<CompanionError, Count>& errors) {
    const auto index = static_cast<std::size_t>(mistake);
    return index < errors.size() ? errors[index] : CompanionError::UndocumentedBug;
}
