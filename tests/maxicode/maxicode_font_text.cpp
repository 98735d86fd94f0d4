// Prints generated MaxiCode symbols for the font's proof: for each, its data,
// the text the library writes for it and its module rows, one JSON object a
// line. Messages of every mode: structured carrier messages with numeric and
// alphanumeric postal codes, plain text, enhanced error correction, Latin-1
// bytes, and the longest data a mode holds.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "lcg.h"
#include "maxicode/maxicode.h"
#include "maxicode/maxicode_text.h"

using testing_support::Lcg;
using testing_support::RandomDigits;

namespace {

// The mode is the one asked of the encoder; Automatic leaves the choice to it.
struct Message {
    std::string data;
    MaxiCodeMode mode;
};

// Draws with replacement, advancing the shared generator once per character; the alphabet must not
// be empty.
std::string RandomFrom(Lcg& rng, const std::string& alphabet, std::size_t count) {
    std::string s;
    for (std::size_t i = 0; i < count; ++i) s += alphabet[rng.Next(static_cast<std::uint32_t>(alphabet.size()))];
    return s;
}

std::vector<Message> Messages() {
    // One generator feeds every message, so adding or reordering a draw changes the random data
    // after it.
    Lcg rng{16023};
    // The literals are split because a hex escape takes in every hex digit that follows: "\x1E01"
    // would be one escape, not RS, 0, 1.
    const std::string header = "[)>\x1E" "01\x1D" "96";
    const std::string capitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::string text = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 .,:-/";
    std::vector<Message> m;
    for (int i = 0; i < 2; ++i) {
        // Nine postal digits with a three-digit country and class qualify for mode 2 under
        // Automatic.
        m.push_back({header + RandomDigits(rng, 9) + "\x1D" "840\x1D" + RandomDigits(rng, 3) + "\x1D" "1Z" +
                         RandomDigits(rng, 8) + "\x1DUPSN\x1D" + RandomFrom(rng, capitals, 6) + "\x1D" +
                         RandomDigits(rng, 3) + "\x1D\x1D" "1/1\x1D\x1DY\x1D" + RandomFrom(rng, text, 20) + "\x1E\x04",
                     MaxiCodeMode::Automatic});
        // Letters alternating with digits make a six-character postal code, which rules out mode 2
        // and leads Automatic to mode 3.
        m.push_back({header + RandomFrom(rng, capitals, 1) + RandomDigits(rng, 1) + RandomFrom(rng, capitals, 1) +
                         RandomDigits(rng, 1) + RandomFrom(rng, capitals, 1) + RandomDigits(rng, 1) + "\x1D" "124\x1D" +
                         RandomDigits(rng, 3) + "\x1D" + RandomFrom(rng, text, 30),
                     MaxiCodeMode::Automatic});
        m.push_back({RandomFrom(rng, text, 10 + rng.Next(50)), MaxiCodeMode::Mode4});
    }
    m.push_back({RandomFrom(rng, capitals + " 0123456789", 60), MaxiCodeMode::Mode5});
    std::string latin1;
    while (latin1.size() < 30) {
        // Gives 0xA0 to 0xFF, the printable upper half of Latin-1.
        const auto b = static_cast<char>(0xA0 + rng.Next(0x60));
        latin1 += b;
    }
    m.push_back({latin1 + " \xC0 la plage", MaxiCodeMode::Mode4});
    // Fifteen numeric shifts pack nine digits into six codewords each, and three digits remain: 15
    // * 6 + 3 = 93, the most mode 4 holds.
    m.push_back({RandomDigits(rng, 138), MaxiCodeMode::Mode4});
    m.push_back({RandomFrom(rng, capitals, 93), MaxiCodeMode::Mode4});
    // Capitals take one codeword each; mode 5 has room for 77, not 93, as it gives more codewords
    // to error correction.
    m.push_back({RandomFrom(rng, capitals, 77), MaxiCodeMode::Mode5});
    m.push_back({RandomFrom(rng, capitals, 93), MaxiCodeMode::Mode6});
    return m;
}

// Numbers spare control and high bytes any JSON escaping; the unsigned cast keeps bytes from 0x80
// up from printing as negative.
void PrintCodes(const std::string& s) {
    std::printf("[");
    for (std::size_t i = 0; i < s.size(); ++i) std::printf("%s%u", i ? ", " : "", static_cast<unsigned char>(s[i]));
    std::printf("]");
}

}  // namespace

int main() {
    int failed = 0;
    for (const Message& message : Messages()) {
        ModuleMatrix m;
        const std::vector<std::uint8_t> bytes(message.data.begin(), message.data.end());
        // Encoding comes before any output, so a refused message leaves no partial JSON line and
        // the rest still print.
        if (!EncodeMaxiCode(bytes, MaxiCodeOptions{message.mode}, m)) {
            std::fprintf(stderr, "not encoded: %s\n", message.data.c_str());
            ++failed;
            continue;
        }
        // Zero-filled with one char to spare, since PrintCodes below reads it as a C string up to
        // the first zero.
        std::array<char, kMaxiCodeTextLength + 1> text{};
        WriteMaxiCodePart(m, 1, text);
        // Indexed by the enum's value, so the order must follow MaxiCodeMode. It names the mode
        // asked for: a carrier message prints "automatic", not "2".
        constexpr const char* kModes[] = {"automatic", "2", "3", "4", "5", "6"};
        std::printf("{\"mode\": \"%s\", \"data\": ", kModes[static_cast<int>(message.mode)]);
        PrintCodes(message.data);
        std::printf(", \"text\": ");
        PrintCodes(text.data());
        std::printf(", \"rows\": [");
        for (std::size_t r = 0; r < m.height; ++r) {
            std::printf("%s\"", r ? ", " : "");
            // Dark takes the column first, then the row.
            for (std::size_t x = 0; x < m.width; ++x) std::printf("%c", m.Dark(x, r) ? '1' : '0');
            std::printf("\"");
        }
        std::printf("]}\n");
    }
    return failed == 0 ? 0 : 1;
}
