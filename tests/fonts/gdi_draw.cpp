// Draws font strings the way a Windows host prints a field: the font chosen
// by family and character set, the bytes through TextOutA, which converts
// them through the character set's code page before they reach the font.
//   gdi_draw FONTS_FOLDER < jobs
// Loads every .ttf of the folder (privately, for this process), then reads
// one job per line:
//   OUT.pgm <TAB> FAMILY <TAB> CHARSET <TAB> EM_PIXELS <TAB> QUIET_PIXELS <TAB> HOW <TAB> HEX [<TAB> HEX ...]
// HOW is "textout" (TextOutA), "rtlreading" (TextOutA with TA_RTLREADING,
// a right-to-left reading order) or "unicode" (the bytes converted through
// the system's ANSI code page, then TextOutW: a host that converts the
// string itself). Each HEX is one line of the field, drawn under the one
// before at the font's line height, black on white with QUIET_PIXELS of
// white around. First answers "code page N", the system's ANSI code page,
// then writes a binary PGM and answers one line per job: "ok" or "fallback
// <TAB> FACE <TAB> CHARSET" when GDI realised another face or character set
// than the one asked for (nothing is drawn).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tab_fields.h"

namespace {

std::string FromHex(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<char>(std::strtoul(hex.substr(i, 2).c_str(), nullptr, 16)));
    }
    return bytes;
}

// What a host that converts a string itself hands to TextOutW.
std::wstring ThroughSystemCodePage(const std::string& bytes) {
    const int n = static_cast<int>(bytes.size());
    std::wstring wide(bytes.size(), L'\0');
    wide.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_ACP, 0, bytes.data(), n, wide.data(), n)));
    return wide;
}

int LoadFonts(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*.ttf").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    int loaded = 0;
    do {
        loaded += AddFontResourceExA((folder + "\\" + found.cFileName).c_str(), FR_PRIVATE, nullptr) > 0;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return loaded;
}

bool WritePgm(const std::string& path, const std::uint32_t* pixels, int width, int height) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return false;
    std::fprintf(out, "P5\n%d %d\n255\n", width, height);
    std::vector<unsigned char> row(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                           static_cast<std::size_t>(x)];
            // The darkest channel: GDI may draw text with coloured sub-pixels.
            const unsigned r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
            row[static_cast<std::size_t>(x)] = static_cast<unsigned char>(r < g ? (r < b ? r : b) : (g < b ? g : b));
        }
        std::fwrite(row.data(), 1, row.size(), out);
    }
    return std::fclose(out) == 0;
}

std::string Draw(const std::vector<std::string>& job) {
    const std::string& path = job[0];
    const std::string& family = job[1];
    const int charset = std::atoi(job[2].c_str());
    const int em = std::atoi(job[3].c_str());
    const int quiet = std::atoi(job[4].c_str());
    const std::string& how = job[5];
    std::vector<std::string> lines;
    for (std::size_t i = 6; i < job.size(); ++i) lines.push_back(FromHex(job[i]));

    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontA(-em, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, static_cast<BYTE>(charset),
                             OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, family.c_str());
    HGDIOBJ oldFont = SelectObject(dc, font);
    char face[LF_FACESIZE] = {};
    GetTextFaceA(dc, LF_FACESIZE, face);
    const int realised = GetTextCharset(dc);
    std::string answer = "ok";
    if (family != face || realised != charset) {
        answer = std::string("fallback\t") + face + "\t" + std::to_string(realised);
    } else {
        TEXTMETRICA metrics;
        GetTextMetricsA(dc, &metrics);
        int width = 0;
        for (const std::string& line : lines) {
            SIZE size{};
            if (how == "unicode") {
                const std::wstring wide = ThroughSystemCodePage(line);
                GetTextExtentPoint32W(dc, wide.data(), static_cast<int>(wide.size()), &size);
            } else {
                GetTextExtentPoint32A(dc, line.data(), static_cast<int>(line.size()), &size);
            }
            if (size.cx > width) width = size.cx;
        }
        width += 2 * quiet;
        const int height = static_cast<int>(lines.size()) * metrics.tmHeight + 2 * quiet;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
        PatBlt(dc, 0, 0, width, height, WHITENESS);
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkMode(dc, TRANSPARENT);
        if (how == "rtlreading") SetTextAlign(dc, TA_LEFT | TA_TOP | TA_RTLREADING);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int y = quiet + static_cast<int>(i) * metrics.tmHeight;
            if (how == "unicode") {
                const std::wstring wide = ThroughSystemCodePage(lines[i]);
                TextOutW(dc, quiet, y, wide.data(), static_cast<int>(wide.size()));
            } else {
                TextOutA(dc, quiet, y, lines[i].data(), static_cast<int>(lines[i].size()));
            }
        }
        GdiFlush();
        if (!WritePgm(path, static_cast<const std::uint32_t*>(bits), width, height)) answer = "cannot write " + path;
        SelectObject(dc, oldBitmap);
        DeleteObject(bitmap);
    }
    SelectObject(dc, oldFont);
    DeleteObject(font);
    DeleteDC(dc);
    return answer;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gdi_draw FONTS_FOLDER < jobs\n");
        return 2;
    }
    if (LoadFonts(argv[1]) == 0) {
        std::fprintf(stderr, "gdi_draw: no fonts in %s\n", argv[1]);
        return 1;
    }
    std::printf("code page %u\n", GetACP());
    std::string line;
    char chunk[4096];
    while (std::fgets(chunk, sizeof chunk, stdin) != nullptr) {
        line += chunk;
        if (line.empty() || line.back() != '\n') continue;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        const std::vector<std::string> job = SplitTabs(line);
        line.clear();
        if (job.size() < 7) {
            std::printf("bad job\n");
        } else {
            std::printf("%s\n", Draw(job).c_str());
        }
        std::fflush(stdout);
    }
    return 0;
}
