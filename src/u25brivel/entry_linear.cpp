// Entry points of Code 39, 2 of 5, Interleaved 2 of 5 and Postnet.
#include "u25brivel/exports.h"
#include "linear/code39.h"
#include "postal/postnet.h"
#include "linear/two_of_five.h"

std::int32_t UFL_CALL fncC39(ParamBlock* block) noexcept {
    return RunEncoder(block, [](const ArgView& args, std::span<char> result) {
        // The narrowing cast loses nothing, since FetchArgs counts at most 255 characters.
        EncodeCode39(args.firstText, static_cast<std::uint16_t>(args.firstLength), Code39Table, result);
    });
}

std::int32_t UFL_CALL fncC39ASCII(ParamBlock* block) noexcept {
    return RunEncoder(block, [](const ArgView& args, std::span<char> result) {
        // Only the table differs from fncC39; the entries list's sample "ABC1234" gives the same
        // font string through both.
        EncodeCode39(args.firstText, static_cast<std::uint16_t>(args.firstLength), Code39FullAsciiTable, result);
    });
}

std::int32_t UFL_CALL fnc2of5(ParamBlock* block) noexcept {
    return RunEncoder(block, [](const ArgView& args, std::span<char> result) {
        Encode2of5(args.firstText, result);
    });
}

std::int32_t UFL_CALL fncI2of5(ParamBlock* block) noexcept {
    return RunEncoder(block, [](const ArgView& args, std::span<char> result) {
        // In the entries list's sample each digit pair becomes one character, its value plus 33:
        // 12 gives 0x2D, between 0xAB and 0xAC.
        EncodeI2of5(args.firstText, result);
    });
}

std::int32_t UFL_CALL fncPostnet(ParamBlock* block) noexcept {
    return RunEncoder(block, [](const ArgView& args, std::span<char> result) {
        // "12345-6789" gives nine digits summing to 45, so check digit 5 and "s1234567895s"; a
        // wrong digit count gives the empty string, with no ErrorNumber chosen here.
        EncodePostnet(args.firstText, result);
    });
}
