// Loads one barcode font into GDI the way an installed font is used and asks,
// for each Windows character set, which glyph each byte of a font string
// reaches once GDI has converted it through that set's code page (the symbol
// character set converts through none).
//   gdi_glyphs FONT.ttf FAMILY HEXCODES
// Prints a line per character set: its code page, the face GDI chose and the
// character set it realised, tab-separated, then the glyph index of each byte
// in the order given (-1 for a byte that reaches no glyph).
#include <windows.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct CharSet {
    const char* name;
    BYTE value;
};
constexpr std::array<CharSet, 11> kCharSets = {{
    {"cp1252", ANSI_CHARSET},
    {"cp1250", EASTEUROPE_CHARSET},
    {"cp1251", RUSSIAN_CHARSET},
    {"cp1253", GREEK_CHARSET},
    {"cp1254", TURKISH_CHARSET},
    {"cp1255", HEBREW_CHARSET},
    {"cp1256", ARABIC_CHARSET},
    {"cp1257", BALTIC_CHARSET},
    {"cp1258", VIETNAMESE_CHARSET},
    {"cp874", THAI_CHARSET},
    {"symbol", SYMBOL_CHARSET},
}};

std::vector<char> ParseCodes(const char* hex) {
    std::vector<char> codes;
    for (const char* p = hex; p[0] != '\0' && p[1] != '\0'; p += 2) {
        const char pair[3] = {p[0], p[1], '\0'};
        codes.push_back(static_cast<char>(std::strtoul(pair, nullptr, 16)));
    }
    return codes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: gdi_glyphs FONT.ttf FAMILY HEXCODES\n");
        return 2;
    }
    if (AddFontResourceExA(argv[1], FR_PRIVATE, nullptr) == 0) {
        std::printf("not loaded\n");
        return 1;
    }
    const std::vector<char> codes = ParseCodes(argv[3]);
    HDC dc = CreateCompatibleDC(nullptr);
    for (const CharSet& cs : kCharSets) {
        HFONT font = CreateFontA(-2000, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, cs.value, OUT_TT_ONLY_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, argv[2]);
        HGDIOBJ old = SelectObject(dc, font);
        std::array<char, LF_FACESIZE> face{};
        GetTextFaceA(dc, static_cast<int>(face.size()), face.data());
        std::printf("%s\t%s\t%d\t", cs.name, face.data(), GetTextCharset(dc));
        std::vector<WORD> glyphs(codes.size());
        GetGlyphIndicesA(dc, codes.data(), static_cast<int>(codes.size()), glyphs.data(),
                         GGI_MARK_NONEXISTING_GLYPHS);
        for (WORD g : glyphs) std::printf("%d ", g == 0xFFFF ? -1 : static_cast<int>(g));
        std::printf("\n");
        SelectObject(dc, old);
        DeleteObject(font);
    }
    DeleteDC(dc);
    RemoveFontResourceExA(argv[1], FR_PRIVATE, nullptr);
    return 0;
}
