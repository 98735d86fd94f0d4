// The mode words MODE2 to MODE6.
#include "maxicode/maxicode_options.h"

#include "common/option_words.h"

namespace {

struct Choices {
    bool mode = false;
};

MaxiCodeOptionError TakeWord(OptionWord w, MaxiCodeOptions& o, Choices& chosen) {
    constexpr MaxiCodeMode kModes[] = {MaxiCodeMode::Mode2, MaxiCodeMode::Mode3, MaxiCodeMode::Mode4,
                                       MaxiCodeMode::Mode5, MaxiCodeMode::Mode6};
    constexpr std::uint64_t kModeStem = OptionKey("MODE");
    // "MODEn": the stem in the key's upper bytes, the digit in its lowest.
    if (w.length == 5 && w.key >> 8 == kModeStem) {
        const std::uint64_t digit = w.key & 0xFF;
        if (digit >= '2' && digit <= '6') {
            return ChooseOnce(o.mode, chosen.mode, kModes[digit - '2'], MaxiCodeOptionError::TwoModes);
        }
    }
    return MaxiCodeOptionError::UnknownWord;
}

}  // namespace

MaxiCodeOptionError ParseMaxiCodeOptions(const char* text, MaxiCodeOptions& options) {
    return ParseOptionWords<MaxiCodeOptions, Choices>(text, options, MaxiCodeOptionError::TextTooLong, TakeWord);
}
