// The form words and the segments per row. A segment count is checked
// against the form only once every word is read, since it may come first.
#include "databar/databar_options.h"

#include <array>
#include <cstdint>
#include <iterator>

#include "common/option_words.h"

namespace {
// The form words, held as letters, not pointers, so that the table needs no
// relocation.
struct FormWord {
    char word[16];
    std::uint8_t length;
    DataBarForm form;
};
constexpr FormWord kFormWords[] = {
    {"OMNI", 4, DataBarForm::Omni},           {"TRUNCATED", 9, DataBarForm::Truncated},
    {"STACKED", 7, DataBarForm::Stacked},     {"STACKEDOMNI", 11, DataBarForm::StackedOmni},
    {"LIMITED", 7, DataBarForm::Limited},     {"EXPANDED", 8, DataBarForm::Expanded},
    {"EXPANDEDSTACKED", 15, DataBarForm::ExpandedStacked},
};
static_assert(kFormWords[6].word[14] == 'D' && kFormWords[3].word[10] == 'I');
constexpr std::size_t kLongestFormWord = 15;

// The form word text[0, length) is, in any case; null for none.
const FormWord* FindFormWord(const char* text, std::size_t length) {
    for (const FormWord& f : kFormWords) {
        if (f.length != length) continue;
        std::size_t i = 0;
        while (i < length && UpperLetter(text[i]) == f.word[i]) ++i;
        if (i == length) return &f;
    }
    return nullptr;
}

// A word of capitals as a key: its first eight letters and the rest, each
// eight bits a letter, the first letter highest.
struct LetterKey {
    std::uint64_t first = 0;
    std::uint64_t rest = 0;
    friend constexpr bool operator==(const LetterKey&, const LetterKey&) = default;
};

constexpr LetterKey KeyOf(const char* word, std::size_t length) {
    LetterKey k;
    for (std::size_t i = 0; i < length; ++i) {
        std::uint64_t& half = i < 8 ? k.first : k.rest;
        half = half << 8 | static_cast<std::uint8_t>(word[i]);
    }
    return k;
}

// Each form word's key, in the order of kFormWords.
constexpr auto kFormKeys = [] {
    std::array<LetterKey, std::size(kFormWords)> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = KeyOf(kFormWords[i].word, kFormWords[i].length);
    return keys;
}();
static_assert(kFormKeys[0].first == 0x4F4D4E49 && kFormKeys[0].rest == 0 && kFormKeys[6].rest == 0x535441434B4544);

// The options as a formula most often gives them: one form word in
// capitals, nothing else, found before any splitting by its key and length.
bool IsFormWordAlone(const char* text, DataBarForm& form) {
    std::size_t n = 0;
    LetterKey key;
    for (; n <= kLongestFormWord && text[n] >= 'A' && text[n] <= 'Z'; ++n) {
        std::uint64_t& half = n < 8 ? key.first : key.rest;
        half = half << 8 | static_cast<std::uint8_t>(text[n]);
    }
    if (text[n] != '\0') return false;
    for (std::size_t i = 0; i < kFormKeys.size(); ++i) {
        if (kFormKeys[i] == key && kFormWords[i].length == n) {
            form = kFormWords[i].form;
            return true;
        }
    }
    return false;
}

struct Choices {
    bool form = false;
    bool segments = false;
};

constexpr auto kTwoForms = DataBarOptionError::TwoForms;

DataBarOptionError ChooseForm(DataBarOptions& o, Choices& chosen, DataBarForm form) {
    return ChooseOnce(o.form, chosen.form, form, kTwoForms);
}

DataBarOptionError TakeWord(OptionWord w, DataBarOptions& o, Choices& chosen) {
    if (const FormWord* f = FindFormWord(w.text, w.length)) return ChooseForm(o, chosen, f->form);
    std::uint32_t n = 0;
    if (ReadLetterNumber(w, 'S', n)) {
        if (n < 2 || n > kDataBarMaxSegments || n % 2 != 0) return DataBarOptionError::SegmentsOutOfRange;
        return ChooseOnce(o.segmentsPerRow, chosen.segments, static_cast<std::uint8_t>(n),
                          DataBarOptionError::TwoSegmentCounts);
    }
    return DataBarOptionError::UnknownWord;
}
}  // namespace

DataBarOptionError ParseDataBarOptions(const char* text, DataBarOptions& options) {
    options = DataBarOptions{};
    if (text == nullptr || text[0] == '\0') return DataBarOptionError::None;  // the defaults, at once
    if (IsFormWordAlone(text, options.form)) return DataBarOptionError::None;
    Choices chosen;
    DataBarOptionError error = ReadOptionWords(text, DataBarOptionError::TextTooLong,
                                               [&](OptionWord w) { return TakeWord(w, options, chosen); });
    if (error == DataBarOptionError::None && chosen.segments && options.form != DataBarForm::ExpandedStacked) {
        error = DataBarOptionError::SegmentsWithoutStack;
    }
    if (error != DataBarOptionError::None) options = DataBarOptions{};
    return error;
}
