// MaxiCode symbols drawn as hexagons around the finder's rings and read back
// by a decoder, ZXing's: the text must come back as it went in. The reader
// takes the bounding box of the dark pixels as the symbol and samples each
// row's modules in it, so the drawing is straight, pure and edge to edge.
// Native only, and built only where the reader is installed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "lcg.h"
#include "maxicode/maxicode.h"

using testing_support::Lcg;
using testing_support::RandomDigits;

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kPixelsPerModule = 8;
constexpr int kQuiet = 2;  // modules of light border
constexpr double kRowPitch = 0.8660254;  // sqrt(3) / 2: rows of touching hexagons

// The centre of the module in row r, column c, in module widths; the odd
// rows are half a module to the right.
double CentreX(std::size_t r, std::size_t c) { return static_cast<double>(c) + 0.5 + (r % 2 == 1 ? 0.5 : 0.0); }
double CentreY(std::size_t r) { return (static_cast<double>(r) + 0.5) * kRowPitch; }

// Each pixel takes the colour of the nearest module centre, which makes every
// module a hexagon; the finder's rings are drawn over the light centre.
std::vector<std::uint8_t> Draw(const ModuleMatrix& m, int& width, int& height) {
    width = (30 + 2 * kQuiet) * kPixelsPerModule;
    height = static_cast<int>((33 * kRowPitch + 2 * kQuiet) * kPixelsPerModule);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height), 255);
    const double finderX = CentreX(16, 14) + 0.0;
    const double finderY = CentreY(16);
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            const double x = (px + 0.5) / kPixelsPerModule - kQuiet;
            const double y = (py + 0.5) / kPixelsPerModule - kQuiet;
            if (x < 0 || y < 0 || x >= 30 || y >= 33 * kRowPitch) continue;
            const double ring = std::hypot(x - finderX, y - finderY);
            bool dark = false;
            if (ring < 4.5) {
                // Three dark rings and three light, the centre light, of equal widths.
                dark = static_cast<int>(ring / 0.75) % 2 == 1;
            } else {
                double best = 1e9;
                const long row = std::lround(y / kRowPitch - 0.5);
                for (long r = row - 1; r <= row + 1; ++r) {
                    if (r < 0 || r > 32) continue;
                    const auto ru = static_cast<std::size_t>(r);
                    const double cx = x - (ru % 2 == 1 ? 0.5 : 0.0) - 0.5;
                    for (long c = std::lround(cx) - 1; c <= std::lround(cx) + 1; ++c) {
                        if (c < 0 || c > (ru % 2 == 1 ? 28 : 29)) continue;
                        const auto cu = static_cast<std::size_t>(c);
                        const double d = std::hypot(x - CentreX(ru, cu), y - CentreY(ru));
                        if (d < best) {
                            best = d;
                            dark = m.Dark(cu, ru);
                        }
                    }
                }
            }
            if (dark) pixels[static_cast<std::size_t>(py * width + px)] = 0;
        }
    }
    return pixels;
}

// The bytes the reader finds in the symbol of data, as a binary greyscale image.
std::string ReadBack(const ModuleMatrix& m, const std::string& name) {
    int width = 0;
    int height = 0;
    const std::vector<std::uint8_t> pixels = Draw(m, width, height);
    const std::string path = ::testing::TempDir() + "maxicode_" + name + ".pgm";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fprintf(f, "P5\n%d %d\n255\n", width, height);
        std::fwrite(pixels.data(), 1, pixels.size(), f);
        std::fclose(f);
    }
    const std::string command = std::string(ZXING_READER) + " -format MaxiCode -ispure -bytes " + path;
    std::string text;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[512];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) text.append(buffer, n);
        pclose(p);
    }
    std::remove(path.c_str());
    return text;
}

std::string RandomFrom(Lcg& rng, std::string_view alphabet, std::size_t count) {
    std::string s;
    for (std::size_t i = 0; i < count; ++i) s += alphabet[rng.Next(static_cast<std::uint32_t>(alphabet.size()))];
    return s;
}

struct Case {
    const char* what;
    std::string data;
    MaxiCodeMode mode;
    std::string expected = "";  // when the reader gives other than the data
};

TEST(MaxiCodeReadBack, EveryModeReadsAsItsData) {
    Lcg rng{33};
    const std::string header = "[)>\x1E" "01\x1D" "96";
    std::vector<Case> cases = {
        {"mode 2, a nine-digit ZIP",
         header + "152382802\x1D" "840\x1D" "001\x1D" "1Z00004951\x1DUPSN\x1D" "06X610\x1D" "159\x1D" "1234567\x1D"
                  "1/1\x1D\x1DY\x1D" "634 ALPHA DR\x1DPITTSBURGH\x1DPA\x1E\x04",
         MaxiCodeMode::Automatic},
        {"mode 2, a five-digit ZIP with a leading zero", header + "01234\x1D" "840\x1D" "002\x1D" "1Z99",
         MaxiCodeMode::Mode2},
        // A mode 3 postal code is six characters, padded with blanks.
        {"mode 3, a Canadian postal code", header + "b1050\x1D" "124\x1D" "066\x1D" "1ZTEST\x1Dups",
         MaxiCodeMode::Automatic,
         header + "B1050 \x1D" "124\x1D" "066\x1D" "1ZTEST\x1Dups"},
        {"mode 3 forced on digits", header + "1234\x1D" "826\x1D" "003\x1D" "rest", MaxiCodeMode::Mode3,
         header + "1234  \x1D" "826\x1D" "003\x1D" "rest"},
        {"mode 4, mixed text", "Brivel MaxiCode: 1234567890 test, lower & UPPER {}", MaxiCodeMode::Automatic},
        {"mode 4, Latin-1 bytes", "Gr\xFC\xDF" "e aus K\xF6ln, \xE9t\xE9 \xC0 la plage \xB1\xB5", MaxiCodeMode::Mode4},
        {"mode 5, enhanced error correction", "ENHANCED ERROR CORRECTION 0123456789", MaxiCodeMode::Mode5},
        {"mode 6, reader programming", "PROGRAM", MaxiCodeMode::Mode6},
        {"mode 4, the longest: 138 digits", RandomDigits(rng, 138), MaxiCodeMode::Mode4},
        {"mode 4, 93 capitals", RandomFrom(rng, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 93), MaxiCodeMode::Mode4},
        {"mode 5, 77 capitals", RandomFrom(rng, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 77), MaxiCodeMode::Mode5},
        {"mode 4, lower case and control characters", RandomFrom(rng, "abcxyz\x01\x02\x1B~|", 40), MaxiCodeMode::Mode4},
        // Every kind of switch: the double and triple shifts to A inside set B,
        // a numeric shift from B, locks into C, D and E and shifts between them.
        {"mode 4, the switches", "abcdefgh12ijklmnXYZopqr123456789stuvw", MaxiCodeMode::Mode4},
        {"mode 4, locks and shifts among C, D and E",
         "\xC0\xC1\xC2 \xE0\xC3\xC4\x01\x02\x03\x04\xE1\xE2\xE3\x05" "ABC\xFF\x80\x95\xAA", MaxiCodeMode::Mode4},
    };
    // Bytes of every value but CR, which the reader gives as LF, at lengths
    // from a few to about as many as mode 4 holds of them.
    for (int round = 0; round < 12; ++round) {
        std::string bytes;
        const std::size_t length = 4 + rng.Next(36);
        while (bytes.size() < length) {
            const auto b = static_cast<char>(rng.Next(256));
            if (b != '\r') bytes += b;
        }
        cases.push_back({"mode 4, bytes of every value", bytes, MaxiCodeMode::Mode4});
    }
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.what);
        ModuleMatrix matrix;
        const Bytes data(c.data.begin(), c.data.end());
        ASSERT_TRUE(EncodeMaxiCode(data, MaxiCodeOptions{c.mode}, matrix));
        EXPECT_EQ(ReadBack(matrix, std::to_string(k)), c.expected.empty() ? c.data : c.expected);
    }
}

}  // namespace
