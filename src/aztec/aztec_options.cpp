// The level, size and flag words of Aztec Code. RUNE is checked against the
// other words once every word is read, since it may come last.
#include "aztec/aztec_options.h"

#include "common/option_words.h"

namespace {

struct Choices {
    bool level = false;
    bool size = false;
    bool other = false;  // any word but RUNE
    bool rune = false;
};

// A size as one value, so that two size words can be told apart: the form
// and the layers (0 for the smallest of the form).
struct Size {
    AztecForm form;
    std::uint8_t layers;
    bool operator!=(const Size& o) const { return form != o.form || layers != o.layers; }
};

AztecOptionError ChooseSize(AztecOptions& o, Choices& chosen, Size size) {
    Size now{o.form, o.layers};
    const AztecOptionError error = ChooseOnce(now, chosen.size, size, AztecOptionError::TwoSizes);
    o.form = now.form;
    o.layers = now.layers;
    return error;
}

AztecOptionError TakeWord(OptionWord w, AztecOptions& o, Choices& chosen) {
    if (OptionWordIs(w, "RUNE")) {
        chosen.rune = o.rune = true;
        return AztecOptionError::None;
    }
    chosen.other = true;
    if (OptionWordIs(w, "GS1")) {
        o.gs1 = true;
        return AztecOptionError::None;
    }
    if (OptionWordIs(w, "UTF8")) {
        o.utf8 = true;
        return AztecOptionError::None;
    }
    if (OptionWordIs(w, "COMPACT")) return ChooseSize(o, chosen, {AztecForm::Compact, 0});
    if (OptionWordIs(w, "FULL")) return ChooseSize(o, chosen, {AztecForm::Full, 0});
    std::uint32_t n = 0;
    if (ReadLetterNumber(w, 'E', n)) {
        if (n < kAztecMinLevel || n > kAztecMaxLevel) return AztecOptionError::LevelOutOfRange;
        return ChooseOnce(o.level, chosen.level, static_cast<std::uint8_t>(n), AztecOptionError::TwoLevels);
    }
    if (ReadLetterNumber(w, 'C', n)) {
        if (n < 1 || n > kAztecCompactLayers) return AztecOptionError::SizeOutOfRange;
        return ChooseSize(o, chosen, {AztecForm::Compact, static_cast<std::uint8_t>(n)});
    }
    if (ReadLetterNumber(w, 'F', n)) {
        if (n < 1 || n > kAztecFullLayers) return AztecOptionError::SizeOutOfRange;
        return ChooseSize(o, chosen, {AztecForm::Full, static_cast<std::uint8_t>(n)});
    }
    return AztecOptionError::UnknownWord;
}

}  // namespace

AztecOptionError ParseAztecOptions(const char* text, AztecOptions& options) {
    options = AztecOptions{};
    Choices chosen;
    AztecOptionError error = ReadOptionWords(text, AztecOptionError::TextTooLong,
                                             [&](OptionWord w) { return TakeWord(w, options, chosen); });
    if (error == AztecOptionError::None && chosen.rune && chosen.other) error = AztecOptionError::RuneWithOther;
    if (error != AztecOptionError::None) options = AztecOptions{};
    return error;
}
