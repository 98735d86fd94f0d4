// Aztec symbols read back by a scanner's decoder: data of every kind, every
// size asked for, levels from the lowest to the highest and GS1 element
// strings, drawn at 3 pixels a module into grey-map files and read by
// ZXingReader in one run, as exactly the data.
// Native only: it runs Debian's zxing-cpp tools.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "aztec/aztec.h"
#include "aztec_samples.h"
#include "lcg.h"

using testing_support::Lcg;

namespace {

using Bytes = std::vector<std::uint8_t>;

// One symbol to draw and read back. The data is both what is encoded and what the reader must
// return, and what only labels a failure.
struct Case {
    std::string what;
    Bytes data;
    AztecOptions options;
};

// One module becomes 3 x 3 pixels; 2 light modules around the symbol.
void WriteGreyMap(const ModuleMatrix& m, const std::filesystem::path& file) {
    constexpr int kScale = 3;
    constexpr int kMargin = 2;
    // Pixels along one side, used for both directions because the symbol is square: 15 modules
    // give (15 + 4) * 3 = 57.
    const int side = (static_cast<int>(m.width) + 2 * kMargin) * kScale;
    std::ofstream out(file, std::ios::binary);
    out << "P5\n" << side << ' ' << side << "\n255\n";
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // The margin is taken off after the division, so pixels 0 to 5 give -2 and -1 and
            // pixel 6 starts module 0. The sign tests below must come before the cast to size_t,
            // which would turn a negative into a huge index.
            const int mx = x / kScale - kMargin;
            const int my = y / kScale - kMargin;
            const bool dark = mx >= 0 && my >= 0 && mx < static_cast<int>(m.width) && my < static_cast<int>(m.height) &&
                              m.Dark(static_cast<std::size_t>(mx), static_cast<std::size_t>(my));
            out.put(static_cast<char>(dark ? 0 : 255));
        }
    }
}

struct Read {
    Bytes bytes;
    std::string identifier;
};

// The reader's report of each file: its "Bytes:" in hex and its "Identifier:".
std::map<std::string, Read> ReadAll(const std::string& command) {
    // Keyed by bare file name. If the command cannot start, the map stays empty and the test fails
    // at its first lookup.
    std::map<std::string, Read> reads;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return reads;
    std::string output;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    pclose(pipe);
    std::istringstream lines(output);
    std::string line;
    std::string file;
    while (std::getline(lines, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string key = line.substr(0, colon);
        // Only the first colon splits the line, so a value with colons of its own stays whole.
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        if (key == "File") {
            // Lines that follow belong to this file until the next "File" line. No entry is made
            // here, so a file without bytes or identifier is missing from the map.
            file = std::filesystem::path(value).filename().string();
        } else if (key == "Bytes") {
            std::istringstream hex(value);
            unsigned b = 0;
            while (hex >> std::hex >> b) reads[file].bytes.push_back(static_cast<std::uint8_t>(b));
        } else if (key == "Identifier") {
            reads[file].identifier = value;
        }
    }
    return reads;
}

Bytes RandomOf(Lcg& rng, const std::string& set, std::size_t length) {
    Bytes data;
    for (std::size_t i = 0; i < length; ++i)
        data.push_back(static_cast<std::uint8_t>(set[rng.Next(static_cast<std::uint32_t>(set.size()))]));
    return data;
}

std::vector<Case> Cases() {
    // The fixed seed makes every run the same. All cases draw from one sequence, so adding a draw
    // changes the data of the cases after it.
    Lcg rng{151};
    const std::string kinds[] = {
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ ",
        "abcdefghijklmnopqrstuvwxyz ",
        "Ticket GATE B12 seat 14C. , : \r\n2026-12-25 @home ~#7 $19.95 PNR:",
        "!\"#$%&'()*+,-./:;<=>?[]{}@\\^_`|~",
        "0123456789",
        "caf\xE9 Z\xFC"
        "rich \xC9T\xC9 na\xEFve \xA3\xA9\x80\x01\x02\x1B\x7F",
    };
    std::vector<Case> cases;
    for (int v = 1; v <= 36; ++v) {
        const bool compact = v <= kAztecCompactLayers;
        const int layers = compact ? v : v - kAztecCompactLayers;
        AztecOptions o;
        o.form = compact ? AztecForm::Compact : AztecForm::Full;
        o.layers = static_cast<std::uint8_t>(layers);
        const std::size_t bits = AztecCodewordCount(compact, layers) * AztecCodewordBits(layers);
        const std::string& set = kinds[static_cast<std::size_t>(v) % std::size(kinds)];
        // About a third of the size's bits, counted as 8-bit bytes, which leaves room for check
        // codewords and mode changes. With 102 bits this is 102 / 3 / 8 + 1 = 5 characters.
        cases.push_back({"size " + std::to_string(v), RandomOf(rng, set, bits / 3 / 8 + 1), o});
    }
    for (const int level : {5, 10, 23, 36, 50, 75, 95}) {
        AztecOptions o;
        o.level = static_cast<std::uint8_t>(level);
        for (const std::string& set : kinds) cases.push_back({"E" + std::to_string(level), RandomOf(rng, set, 40), o});
    }
    // Streams whose last 12-bit codeword would end in eleven ones.
    for (const char* unit : {"Q", "q", "@"}) {
        AztecOptions o;
        o.form = AztecForm::Full;
        o.layers = 24;
        // Each stream is 505 bits: 101 capitals of 5 bits, or a 5-bit latch and 100 characters of
        // 5 bits. As 505 = 42 * 12 + 1, one bit falls into the last codeword and eleven are
        // padding.
        const Bytes data(unit[0] == 'Q' ? 101 : 100, static_cast<std::uint8_t>(unit[0]));
        cases.push_back({std::string("closed after ") + unit, data, o});
    }
    Bytes binary;
    for (int i = 0; i < 1000; ++i) binary.push_back(static_cast<std::uint8_t>(rng.Next(256)));
    cases.push_back({"1,000 bytes", binary, AztecOptions{}});
    AztecOptions gs1;
    gs1.gs1 = true;
    for (const char* s : kAztecGs1Samples) {
        cases.push_back({"GS1", Bytes(s, s + std::char_traits<char>::length(s)), gs1});
    }
    return cases;
}

TEST(AztecReadBack, ZXingReadsExactlyTheData) {
    const auto dir = std::filesystem::temp_directory_path() / ("aztec_zxing_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::vector<Case> cases = Cases();
    auto work = std::make_unique<AztecWorkspace>();
    auto matrix = std::make_unique<ModuleMatrix>();
    std::string command = std::string(ZXING_READER) + " -format Aztec -ispure";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        ASSERT_TRUE(EncodeAztec(cases[i].data, cases[i].options, *work, *matrix)) << cases[i].what;
        // The index in the name is the only link between a case and its reading.
        const std::string name = "c" + std::to_string(i) + ".pgm";
        // The matrix is reused, so it must be written out before the next case is encoded.
        WriteGreyMap(*matrix, dir / name);
        command += " " + (dir / name).string();
    }
    const auto reads = ReadAll(command + " 2>&1");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const auto it = reads.find("c" + std::to_string(i) + ".pgm");
        ASSERT_NE(it, reads.end());
        EXPECT_EQ(it->second.bytes, cases[i].data);
        // The symbology identifier shows whether the reader saw the leading FNC1 of GS1 data,
        // which the bytes alone do not tell.
        EXPECT_EQ(it->second.identifier, cases[i].options.gs1 ? "]z1" : "]z0");
    }
    // After a failure the images stay on disk for inspection.
    if (!::testing::Test::HasFailure()) std::filesystem::remove_all(dir);
}

}  // namespace
