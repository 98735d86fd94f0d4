// Reads a result back as the scanner would and checks what makes a symbol
// scannable: Code 128's start, check and stop characters, and the check digit
// of a UPC/EAN number. Written from the fonts' maps, not from the encoders.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "upcean_reader.h"

namespace fuzz_checks {

// Start A, B or C; Start C followed by FNC1 for the GS1-128 family; or any start.
enum class Code128Start { A, B, C, GS1, Any };

// The Code 128 font places value 0 at 0xCE, 1 to 93 at 0x21 to 0x7D, 94 to 102
// at 0xC5 to 0xCD, the starts at 0xB5 to 0xB7 and the stop at 0xC4.
inline std::optional<std::uint8_t> Code128ValueOf(std::uint8_t c) {
    if (c == 0xCE) return 0;
    if (c >= 0x21 && c <= 0x7D) return static_cast<std::uint8_t>(c - 0x20);
    if (c >= 0xC5 && c <= 0xCD) return static_cast<std::uint8_t>(c - 0x67);
    if (c >= 0xB5 && c <= 0xB7) return static_cast<std::uint8_t>(c - 0x4E);
    if (c == 0xC4) return 106;
    return std::nullopt;
}

// Empty when the symbol holds; otherwise what is wrong with it.
inline std::string CheckCode128(std::string_view font, Code128Start start) {
    std::vector<std::uint8_t> v;
    for (const char ch : font) {
        const auto value = Code128ValueOf(static_cast<std::uint8_t>(ch));
        if (!value) return "a character outside the Code 128 font";
        v.push_back(*value);
    }
    if (v.size() < 3) return "shorter than start, check and stop";
    const std::uint8_t first = v.front();
    if (first < 103 || first > 105) return "no start character";
    const bool startAgrees = start == Code128Start::Any || (start == Code128Start::A && first == 103) ||
                             (start == Code128Start::B && first == 104) ||
                             (start == Code128Start::C && first == 105) ||
                             (start == Code128Start::GS1 && first == 105 && v.size() >= 4 && v[1] == 102);
    if (!startAgrees) return "the wrong start";
    if (v.back() != 106) return "no stop character";
    std::uint32_t sum = first;
    for (std::size_t p = 1; p + 2 < v.size(); ++p) sum += static_cast<std::uint32_t>(p) * v[p];
    if (sum % 103 != v[v.size() - 2]) return "a wrong check character";
    return "";
}

enum class UPCEANLayout { EAN8, EAN13, UPCA, UPCE };

// Empty when the symbol reads back and its check digit holds.
inline std::string CheckUPCEAN(std::string_view font, UPCEANLayout layout) {
    using namespace upcean_reader;
    std::optional<Read> read;
    switch (layout) {
        case UPCEANLayout::EAN8: read = ReadEAN8(font); break;
        case UPCEANLayout::EAN13: read = ReadEAN13(font); break;
        case UPCEANLayout::UPCA: read = ReadUPCA(font); break;
        case UPCEANLayout::UPCE: read = ReadUPCE(font); break;
    }
    if (!read) return "does not read back as its symbology";
    // UPC-E carries the check digit of the UPC-A number it stands for.
    const std::string number =
        layout == UPCEANLayout::UPCE ? ExpandUPCENumber(read->digits) + read->digits.back() : read->digits;
    if (!CheckDigitHolds(number)) return "a wrong check digit";
    return "";
}

// Empty when the font string is 65 bars, each one of the four states.
inline std::string CheckIMb(std::string_view font) {
    if (font.size() != 65) return "an Intelligent Mail barcode of other than 65 bars";
    if (font.find_first_not_of("FADT") != std::string_view::npos) return "a bar of no Intelligent Mail state";
    return "";
}

// Empty when the font string is a four-state symbol of one of the bar counts
// a symbology has: each character one of the four states. RM4SCC's count is
// 4 per character with its check character, and its start and stop bars.
enum class FourState { RM4SCC, KIX, Mailmark, AusPost };

inline std::string CheckFourState(std::string_view font, FourState kind) {
    if (font.find_first_not_of("FADT") != std::string_view::npos) return "a bar of no four-state";
    const std::size_t n = font.size();
    switch (kind) {
        case FourState::RM4SCC:
            if (n < 10 || n > 2 + 4 * 51 || (n - 2) % 4 != 0) return "an RM4SCC symbol of a wrong bar count";
            if (font.front() != 'A' || font.back() != 'F') return "RM4SCC start or stop bar wrong";
            return "";
        case FourState::KIX:
            return n >= 4 && n <= 4 * 18 && n % 4 == 0 ? "" : "a KIX symbol of a wrong bar count";
        case FourState::Mailmark: return n == 66 || n == 78 ? "" : "a Mailmark symbol of other than 66 or 78 bars";
        case FourState::AusPost:
            return n == 37 || n == 52 || n == 67 ? "" : "an Australia Post symbol of other than 37, 52 or 67 bars";
    }
    return "";
}

// Empty when the font string is a Planet symbol: frame bars around 12 or 14
// digits whose sum is a multiple of ten.
inline std::string CheckPlanet(std::string_view font) {
    if (font.size() != 14 && font.size() != 16) return "a Planet symbol of other than 12 or 14 digits";
    if (font.front() != 's' || font.back() != 's') return "a Planet symbol without its frame bars";
    int sum = 0;
    for (const char c : font.substr(1, font.size() - 2)) {
        if (c < '0' || c > '9') return "a Planet digit that is no digit";
        sum += c - '0';
    }
    return sum % 10 == 0 ? "" : "a wrong Planet check digit";
}

// Empty when a part of a 2D symbol's block text holds only block characters
// (0x30 to 0x6F) and CR LF pairs, and its lines between two line breaks are
// of one length.
inline std::string CheckBlockPart(std::string_view part) {
    if (part.size() > 510) return "a part of more than 510 characters";
    std::size_t lineLength = 0;
    std::size_t run = 0;
    bool whole = false;  // the run started after a line break inside this part
    for (std::size_t i = 0; i < part.size(); ++i) {
        const auto c = static_cast<unsigned char>(part[i]);
        if (c == '\r') {
            if (i + 1 < part.size() && part[i + 1] != '\n') return "CR without LF";
            if (whole) {
                if (lineLength != 0 && run != lineLength) return "lines of different lengths";
                lineLength = run;
            }
            whole = true;
            run = 0;
            continue;
        }
        if (c == '\n') {
            // A part may begin with the LF of a CR that ended the part before.
            if (i != 0 && part[i - 1] != '\r') return "LF without CR";
            continue;
        }
        if (c < 0x30 || c > 0x6F) return "a character that is no block";
        ++run;
    }
    return "";
}

// A GS1 DataBar result: a part of a stacked form in blocks, or a whole
// single row of DataBar font characters (6 modules each, bit 0 the
// leftmost), at most Expanded's 91, that opens with the guard's light module
// and dark module.
inline std::string CheckDataBar(std::string_view result, bool singleRow) {
    if (!singleRow) return CheckBlockPart(result);
    if (result.size() > 91) return "a single row of more than 91 characters";
    for (const char c : result) {
        if (static_cast<unsigned char>(c) < 0x30 || static_cast<unsigned char>(c) > 0x6F) {
            return "a character that draws no modules";
        }
    }
    if (((static_cast<unsigned char>(result[0]) - 0x30u) & 3u) != 2u) return "a row that does not open with its guard";
    return "";
}

}  // namespace fuzz_checks
