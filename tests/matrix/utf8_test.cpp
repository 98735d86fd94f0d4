// ANSI to UTF-8 as the native build does it, in Windows-1252: every byte
// against the C library's own converter, the five bytes that code page
// leaves unassigned, and the bounds of the text and of the output.
#include "matrix/utf8.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <iconv.h>
#endif

#include <string>
#include <vector>

namespace {

// out's capacity is given apart from its guard bytes, which must stay as they are.
std::string Convert(const std::string& text, std::size_t capacity, bool& ok) {
    std::vector<std::uint8_t> out(capacity + 8, 0xA5);
    std::size_t written = 99;
    ok = AnsiToUtf8(text.data(), text.size(), std::span<std::uint8_t>(out.data(), capacity), written);
    for (std::size_t i = capacity; i < out.size(); ++i) EXPECT_EQ(out[i], 0xA5) << "written past the capacity";
    if (!ok) {
        EXPECT_EQ(written, 0u);
    }
    return std::string(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(ok ? written : 0));
}

std::string Convert(const std::string& text) {
    bool ok = false;
    std::string s = Convert(text, kMaxUtf8Text, ok);
    EXPECT_TRUE(ok);
    return s;
}

#ifndef _WIN32
// The native build against the C library's converter; on Windows the
// system converts, and the rows below check it.
// glibc's Windows-1252 converter; "" where it has no character for the byte.
std::string PeerConvert(std::uint8_t b) {
    iconv_t cd = iconv_open("UTF-8", "WINDOWS-1252");
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    char in[1] = {static_cast<char>(b)};
    char out[8] = {};
    char* inp = in;
    char* outp = out;
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    const std::size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    iconv_close(cd);
    return r == static_cast<std::size_t>(-1) ? std::string() : std::string(out, sizeof out - outLeft);
}

TEST(AnsiToUtf8, EveryAssignedByteAsTheCLibraryConvertsIt) {
    int compared = 0;
    for (int b = 1; b < 256; ++b) {
        const std::string peer = PeerConvert(static_cast<std::uint8_t>(b));
        if (peer.empty()) continue;
        ++compared;
        EXPECT_EQ(Convert(std::string(1, static_cast<char>(b))), peer) << "byte " << b;
    }
    EXPECT_EQ(compared, 250);  // the five unassigned bytes are the peer's gaps
}
#endif

struct Row {
    const char* what;
    std::string text;
    std::string expected;
};
// The UTF-8 bytes worked out by hand from the code points.
const Row kRows[] = {
    {"0x81 becomes U+0081", "\x81", "\xC2\x81"},
    {"0x8D becomes U+008D", "\x8D", "\xC2\x8D"},
    {"0x8F becomes U+008F", "\x8F", "\xC2\x8F"},
    {"0x90 becomes U+0090", "\x90", "\xC2\x90"},
    {"0x9D becomes U+009D", "\x9D", "\xC2\x9D"},
    {"euro sign U+20AC: three bytes", "\x80", "\xE2\x82\xAC"},
    {"e acute U+00E9: two bytes", "caf\xE9", "caf\xC3\xA9"},
    {"ASCII and controls are themselves", "A\x1D" "1\r\n", "A\x1D" "1\r\n"},
    {"the empty text", "", ""},
};

TEST(AnsiToUtf8, WritesTheCodePointsOfWindows1252) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(Convert(r.text), r.expected);
    }
}

TEST(AnsiToUtf8, RefusesWhatDoesNotFit) {
    bool ok = false;
    EXPECT_EQ(Convert("\x80" "A", 4, ok), "\xE2\x82\xAC" "A");
    EXPECT_TRUE(ok);
    Convert("\x80" "A", 3, ok);
    EXPECT_FALSE(ok);
    Convert("A\x80", 3, ok);  // the euro sign would end past the capacity
    EXPECT_FALSE(ok);
    Convert("A", 0, ok);
    EXPECT_FALSE(ok);
    Convert("", 0, ok);
    EXPECT_TRUE(ok);
}

// The longest text, every byte three bytes of UTF-8, fills the largest output exactly.
TEST(AnsiToUtf8, TakesTheLongestTextAndNoLonger) {
    bool ok = false;
    const std::string euros(kMaxAnsiText, '\x80');
    const std::string out = Convert(euros, kMaxUtf8Text, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(out.size(), 21267u);
    EXPECT_EQ(out.substr(out.size() - 3), "\xE2\x82\xAC");
    Convert(euros + "A", kMaxUtf8Text + 10, ok);
    EXPECT_FALSE(ok);
}

}  // namespace
