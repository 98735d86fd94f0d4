// Entry points of the companion's one-dimensional symbols: Codabar, Code 93
// and its Full ASCII, MSI, Code 11, ITF-14 and Pharmacode. Every argument a
// function reads is required; data that cannot be encoded gives the empty
// string, and only the options, typed as a constant, can be a user error.
#include <array>

#include "linear/codabar.h"
#include "linear/code11.h"
#include "linear/code93.h"
#include "linear/itf14.h"
#include "linear/msi.h"
#include "linear/pharmacode.h"
#include "u25brivelx/text_call.h"

namespace {

// clang-format off
// Each option parser's errors, in their enum's order, as the companion's numbers.
constexpr std::array<CompanionError, 3> kCodabarErrors = {
    CompanionError::NoError,                // CodabarOptionError::None
    CompanionError::CodabarOptionsTooLong,  // TextTooLong
    CompanionError::CodabarUnknownOption,   // UnknownWord
};
static_assert(static_cast<std::size_t>(CodabarOptionError::UnknownWord) + 1 == kCodabarErrors.size());

constexpr std::array<CompanionError, 4> kMSIErrors = {
    CompanionError::NoError,            // MSIOptionError::None
    CompanionError::MSIOptionsTooLong,  // TextTooLong
    CompanionError::MSIUnknownOption,   // UnknownWord
    CompanionError::MSITwoChecks,       // TwoChecks
};
static_assert(static_cast<std::size_t>(MSIOptionError::TwoChecks) + 1 == kMSIErrors.size());

constexpr std::array<CompanionError, 4> kCode11Errors = {
    CompanionError::NoError,               // Code11OptionError::None
    CompanionError::Code11OptionsTooLong,  // TextTooLong
    CompanionError::Code11UnknownOption,   // UnknownWord
    CompanionError::Code11TwoChecks,       // TwoChecks
};
static_assert(static_cast<std::size_t>(Code11OptionError::TwoChecks) + 1 == kCode11Errors.size());
// clang-format on

// The symbols drawn from data and an options text. The options first: a
// mistake in them is refused whatever the data. The empty options text, the
// usual one, means the defaults and is not parsed.
template <typename Options, typename Error, std::size_t Count, Error (*Parse)(const char*, Options&),
          void (*Encode)(const char*, const Options&, std::span<char>)>
std::int32_t RunOptionsCall(ParamBlock* block, const std::array<CompanionError, Count>& errors) {
    std::array<const char*, 2> args{};  // data, options
    if (!GetParamTexts(block, args)) return StatusValue(CallStatus::MissingParameter);
    Options options{};
    if (args[1] != nullptr && args[1][0] != '\0') {
        const Error mistake = Parse(args[1], options);
        if (mistake != Error::None) return RefuseCall(block, CompanionErrorOf(mistake, errors));
    }
    Encode(args[0], options, ResultBuffer(block->result));
    return StatusValue(CallStatus::Ok);
}

}  // namespace

std::int32_t UFL_CALL fncCodabar(ParamBlock* block) noexcept {
    return RunOptionsCall<CodabarOptions, CodabarOptionError, kCodabarErrors.size(), ParseCodabarOptions,
                          EncodeCodabar>(block, kCodabarErrors);
}

std::int32_t UFL_CALL fncCode93(ParamBlock* block) noexcept { return RunOneTextCall<EncodeCode93>(block); }

std::int32_t UFL_CALL fncCode93ASCII(ParamBlock* block) noexcept { return RunOneTextCall<EncodeCode93Ascii>(block); }

std::int32_t UFL_CALL fncMSI(ParamBlock* block) noexcept {
    return RunOptionsCall<MSIOptions, MSIOptionError, kMSIErrors.size(), ParseMSIOptions, EncodeMSI>(block,
                                                                                                   kMSIErrors);
}

std::int32_t UFL_CALL fncCode11(ParamBlock* block) noexcept {
    return RunOptionsCall<Code11Options, Code11OptionError, kCode11Errors.size(), ParseCode11Options,
                          EncodeCode11>(block, kCode11Errors);
}

std::int32_t UFL_CALL fncITF14(ParamBlock* block) noexcept { return RunOneTextCall<EncodeITF14>(block); }

std::int32_t UFL_CALL fncPharmacode(ParamBlock* block) noexcept { return RunOneTextCall<EncodePharmacode>(block); }
