// ANSI text to UTF-8: through the system's code page conversion on Windows,
// through the Windows-1252 table elsewhere.
#include "matrix/utf8.h"

#include <algorithm>
#include <array>

#if defined(_WIN32)
#include <windows.h>
#endif

#if defined(_WIN32)

// UTF-16 comes between the two conversions; a byte or a double-byte
// character gives one UTF-16 unit, so kMaxAnsiText units hold any text.
bool AnsiToUtf8(const char* text, std::size_t length, std::span<std::uint8_t> out, std::size_t& written) {
    written = 0;
    if (length > kMaxAnsiText) return false;
    if (length == 0) return true;
    std::array<wchar_t, kMaxAnsiText> wide;  // 14,178 bytes of stack; only the first units are read
    const int units = MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length), wide.data(),
                                          static_cast<int>(wide.size()));
    if (units <= 0) return false;
    const auto capacity = static_cast<int>(std::min(out.size(), kMaxUtf8Text));
    if (capacity == 0) return false;
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, reinterpret_cast<char*>(out.data()),
                                          capacity, nullptr, nullptr);
    if (bytes <= 0) return false;
    written = static_cast<std::size_t>(bytes);
    return true;
}

#else

namespace {
// Windows-1252 bytes 0x80 to 0x9F (the code page's published table); the five
// bytes it leaves unassigned become the C1 controls of the same value, as
// Windows converts them. Every other byte is its own Latin-1 code point.
// clang-format off
constexpr std::array<std::uint16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};
// clang-format on
static_assert(kWindows1252High[0x00] == 0x20AC && kWindows1252High[0x01] == 0x81 && kWindows1252High[0x1D] == 0x9D &&
              kWindows1252High[0x1F] == 0x0178);

std::uint16_t Windows1252CodePoint(std::uint8_t b) {
    return b >= 0x80 && b <= 0x9F ? kWindows1252High[b - 0x80u] : b;
}

// The UTF-8 bytes of a code point of the Basic Multilingual Plane: 1 to 3.
std::size_t EncodeUtf8(std::uint16_t u, std::array<std::uint8_t, 3>& bytes) {
    if (u < 0x80) {
        bytes[0] = static_cast<std::uint8_t>(u);
        return 1;
    }
    if (u < 0x800) {
        bytes[0] = static_cast<std::uint8_t>(0xC0 | (u >> 6));
        bytes[1] = static_cast<std::uint8_t>(0x80 | (u & 0x3F));
        return 2;
    }
    bytes[0] = static_cast<std::uint8_t>(0xE0 | (u >> 12));
    bytes[1] = static_cast<std::uint8_t>(0x80 | ((u >> 6) & 0x3F));
    bytes[2] = static_cast<std::uint8_t>(0x80 | (u & 0x3F));
    return 3;
}
}  // namespace

bool AnsiToUtf8(const char* text, std::size_t length, std::span<std::uint8_t> out, std::size_t& written) {
    written = 0;
    if (length > kMaxAnsiText) return false;
    std::size_t n = 0;
    for (std::size_t i = 0; i < length; ++i) {
        std::array<std::uint8_t, 3> bytes;
        const std::size_t count = EncodeUtf8(Windows1252CodePoint(static_cast<std::uint8_t>(text[i])), bytes);
        if (count > out.size() - n) return false;
        for (std::size_t k = 0; k < count; ++k) out[n++] = bytes[k];
    }
    written = n;
    return true;
}

#endif
