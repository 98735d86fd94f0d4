// A reader of Aztec symbols for the tests, written from the symbology's
// description and not from the encoder: it checks the finder and the
// orientation marks, the mode message's and every codeword's Reed-Solomon
// check (a scanner's error correction would hide a wrong one), takes the
// stuffed bits out and decodes the modes back to bytes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace aztec_reader {

// Turns a grid of modules back into the bytes it encodes, or names the first check that fails.
// Read starts with the finder, orientation marks and reference grid, then takes the mode message,
// whose layer count tells it where the codeword bits lie. Field::Checks tests both the mode
// message and the codewords; after that the stuffed bits are dropped and DecodeBits fills the
// text. A caller looks at Reading::fault first, because the other fields may be only partly filled
// when it is set.
struct Grid {
    int size = 0;
    std::vector<std::uint8_t> dark;  // row by row
    bool At(int x, int y) const { return dark[static_cast<std::size_t>(y * size + x)] != 0; }
};

struct Reading {
    std::string fault;  // empty when the symbol reads
    bool compact = false;
    bool rune = false;
    int runeValue = -1;
    int layers = 0;
    int dataCodewords = 0;
    int codewords = 0;
    bool fnc1First = false;
    std::vector<std::uint8_t> text;  // FNC1 separators as 0x1D
    std::size_t streamBits = 0;      // up to the end of the last character read
};

// GF(2^m) with its prime polynomial, for the syndromes.
struct Field {
    int order = 0;
    std::vector<int> exp, log;
    // exp holds two periods so that Mul can add two logarithms without a modulo. Members are
    // initialised in declaration order, so order is ready for the two sizes. In the 4-bit field 8
    // doubles to 16, bit 4 is set, and 16 ^ 0x13 gives 3.
    Field(int bits, int poly)
        : order((1 << bits) - 1), exp(static_cast<std::size_t>(2 * order)), log(static_cast<std::size_t>(order + 1)) {
        int x = 1;
        for (int i = 0; i < order; ++i) {
            exp[static_cast<std::size_t>(i)] = exp[static_cast<std::size_t>(i + order)] = x;
            log[static_cast<std::size_t>(x)] = i;
            x <<= 1;
            if (x >> bits) x ^= poly;
        }
    }
    // Zero has no logarithm, hence the test. Otherwise the index is at most 2 * order - 2: 28 in
    // the 4-bit field, within its 30 entries.
    int Mul(int a, int b) const {
        return a == 0 || b == 0
                   ? 0
                   : exp[static_cast<std::size_t>(log[static_cast<std::size_t>(a)] + log[static_cast<std::size_t>(b)])];
    }
    // Whether words (highest power first) vanish at a^1 .. a^checks.
    bool Checks(const std::vector<int>& words, int checks) const {
        // One nonzero value means a wrong word. With checks at 0 or below the loop is skipped and
        // the answer is true, so Read rules that case out before it tests the codewords.
        for (int k = 1; k <= checks; ++k) {
            const int root = exp[static_cast<std::size_t>(k % order)];
            int v = 0;
            for (const int w : words) v = Mul(v, root) ^ w;  // Horner
            if (v != 0) return false;
        }
        return true;
    }
};

inline const Field& FieldOf(int bits) {
    static const Field f4(4, 0x13), f6(6, 0x43), f8(8, 0x12D), f10(10, 0x409), f12(12, 0x1069);
    switch (bits) {
        case 4: return f4;
        case 6: return f6;
        case 8: return f8;
        case 10: return f10;
        default: return f12;
    }
}

inline int WordBits(int layers) { return layers <= 2 ? 6 : layers <= 8 ? 8 : layers <= 22 ? 10 : 12; }

// Decodes the unstuffed data bits into r.text.
inline void DecodeBits(const std::vector<int>& bits, Reading& r) {
    enum { U, L, M, P, D };
    // Indexed by code. Entry 0 is a placeholder: code 0 starts an FLG and code 31 latches back to
    // U before the lookup. Codes 2 to 5 stand for two characters.
    const char* const punct[] = {"",  "\r", "\r\n", ". ", ", ", ": ", "!", "\"", "#", "$", "%", "&", "'", "(", ")", "*",
                                 "+", ",",  "-",    ".",  "/",  ":",  ";", "<",  "=", ">", "?", "[", "]", "{", "}"};
    const char mixed[] = {' ', 1,  2,  3,  4,  5,   6,    7,   8,   9,   10,  11,  12, 13,
                          27,  28, 29, 30, 31, '@', '\\', '^', '_', '`', '|', '~', 127};
    std::size_t pos = 0;
    auto take = [&](int n, int& v) {
        // Running out of bits is the normal end and sets no fault; the leftover bits count as
        // padding.
        if (pos + static_cast<std::size_t>(n) > bits.size()) return false;
        v = 0;
        for (int i = 0; i < n; ++i) v = v << 1 | bits[pos++];
        return true;
    };
    int latched = U;
    int mode = U;  // the mode of the next code: latched, or a shift's
    for (;;) {
        int code = 0;
        if (!take(mode == D ? 4 : 5, code)) break;
        const int readIn = mode;
        // A shift lasts for one code: the mode falls back to the latched one before the code is
        // looked at, and a shift or latch found below overrides it.
        mode = latched;
        auto out = [&](const std::string& s) {
            r.text.insert(r.text.end(), s.begin(), s.end());
            // Moves on with output, so trailing latches and padding stay out of the count.
            r.streamBits = pos;
        };
        if (readIn == P) {
            if (code == 31) {
                latched = mode = U;
                continue;
            }
            if (code == 0) {
                int n = 0;
                if (!take(3, n)) break;
                if (n != 0) {
                    r.fault = "FLG(" + std::to_string(n) + ")";
                    return;
                }
                // An FNC1 ahead of the first character sets a flag and adds no text; a later one,
                // or a second in a row, becomes a separator.
                if (r.text.empty() && !r.fnc1First && r.streamBits == 0) {
                    r.fnc1First = true;
                    r.streamBits = pos;
                } else
                    out("\x1D");
                continue;
            }
            out(punct[code]);
            continue;
        }
        if (readIn == D) {
            if (code == 0) {
                mode = P;
                continue;
            }
            if (code == 1) {
                out(" ");
                continue;
            }
            if (code <= 11) {
                out(std::string(1, static_cast<char>('0' + code - 2)));
                continue;
            }
            if (code == 12) {
                out(",");
                continue;
            }
            if (code == 13) {
                out(".");
                continue;
            }
            if (code == 14) {
                latched = mode = U;
                continue;
            }
            // latched stays D, so digits resume after one code read in U.
            mode = U;  // U/S
            continue;
        }
        if (code == 0) {
            mode = P;
            continue;
        }
        if (code == 31) {
            int n = 0;
            if (!take(5, n)) break;
            // Lengths 1 to 31 fit the five bits; 0 announces eleven more, counted from 31, so an
            // 11-bit value of 1 means 32 bytes.
            if (n == 0) {
                if (!take(11, n)) break;
                n += 31;
            }
            std::string bytes;
            int b = 0;
            bool whole = true;
            for (int i = 0; i < n && whole; ++i) {
                whole = take(8, b);
                bytes += static_cast<char>(b);
            }
            if (!whole) break;
            out(bytes);
            continue;
        }
        if (code == 1) {
            out(" ");
            continue;
        }
        if (readIn == U || readIn == L) {
            if (code <= 27) {
                out(std::string(1, static_cast<char>((readIn == U ? 'A' : 'a') + code - 2)));
                continue;
            }
            if (code == 28) {
                // The same code is a latch to L when read in U, but a shift for one code when read
                // in L.
                if (readIn == U)
                    latched = mode = L;
                else
                    mode = U;
                continue;
            }
            if (code == 29) {
                latched = mode = M;
                continue;
            }
            latched = mode = D;
            continue;
        }
        // Mixed
        if (code <= 27) {
            out(std::string(1, mixed[code - 1]));
            continue;
        }
        latched = mode = code == 28 ? L : code == 29 ? U : P;
    }
}

inline Reading Read(const Grid& g) {
    Reading r;
    const int size = g.size;
    const int c = size / 2;
    if (size < 11 || size % 2 == 0) {
        r.fault = "size";
        return r;
    }
    auto cheb = [&](int x, int y) { return std::max(std::abs(x - c), std::abs(y - c)); };
    // Full range symbols have a light ring where compact ones have their mode message.
    bool ring5Light = true;
    // A compact symbol has its dark orientation corner in this ring, so one dark module decides.
    // The minimum size of 11 keeps the ring inside the grid.
    for (int y = c - 5; y <= c + 5; ++y)
        for (int x = c - 5; x <= c + 5; ++x)
            if (cheb(x, y) == 5 && g.At(x, y)) ring5Light = false;
    r.compact = !ring5Light;
    const int rad = r.compact ? 5 : 7;
    if (size < 2 * rad + 1) {
        r.fault = "size";
        return r;
    }
    for (int y = c - rad + 1; y < c + rad; ++y)
        for (int x = c - rad + 1; x < c + rad; ++x)
            if (g.At(x, y) != (cheb(x, y) % 2 == 0)) {
                r.fault = "finder";
                return r;
            }
    // Orientation: top left 3 dark, top right 2, bottom right 1, bottom left none.
    const int tl = c - rad, br = c + rad;
    const bool marks = g.At(tl, tl) && g.At(tl + 1, tl) && g.At(tl, tl + 1) && g.At(br, tl) && g.At(br, tl + 1) &&
                       !g.At(br - 1, tl) && g.At(br, br - 1) && !g.At(br, br) && !g.At(br - 1, br) && !g.At(tl, br) &&
                       !g.At(tl + 1, br) && !g.At(tl, br - 1);
    if (!marks) {
        r.fault = "orientation";
        return r;
    }
    // The reference grid of full-range symbols: lines every 16 modules from
    // the centre, dark and light in turn, dark at the centre's parity.
    for (int p = 0; p < size && !r.compact; ++p) {
        if ((p - c) % 16 != 0) continue;
        for (int q = 0; q < size; ++q) {
            const bool dark = (q - c) % 2 == 0;
            // p serves as the column and then as the row of a line. Modules within rad are left
            // out, as the finder and the mode message own them.
            if ((cheb(p, q) > rad && g.At(p, q) != dark) || (cheb(q, p) > rad && g.At(q, p) != dark)) {
                r.fault = "reference grid";
                return r;
            }
        }
    }
    // The mode message, clockwise from the top left.
    std::vector<int> mode;
    // A side of a compact symbol has 7 bits, -3 to 3; a full-range side has 10, -5 to 5 without
    // the centre, where the reference line crosses. That makes 28 or 40 bits in total.
    auto isBit = [&](int along) { return std::abs(along) < rad - 1 && (r.compact || along != 0); };
    for (int a = -rad; a <= rad; ++a)
        if (isBit(a)) mode.push_back(g.At(c + a, tl));
    for (int a = -rad; a <= rad; ++a)
        if (isBit(a)) mode.push_back(g.At(br, c + a));
    for (int a = rad; a >= -rad; --a)
        if (isBit(a)) mode.push_back(g.At(c + a, br));
    for (int a = rad; a >= -rad; --a)
        if (isBit(a)) mode.push_back(g.At(tl, c + a));
    const int nibbles = static_cast<int>(mode.size()) / 4;
    const int dataNibbles = r.compact ? 2 : 4;
    auto nibblesOf = [&](std::uint64_t mask) {
        std::vector<int> n(static_cast<std::size_t>(nibbles));
        for (int i = 0; i < nibbles * 4; ++i) {
            const int bit = mode[static_cast<std::size_t>(i)] ^ static_cast<int>((mask >> (nibbles * 4 - 1 - i)) & 1);
            n[static_cast<std::size_t>(i / 4)] = n[static_cast<std::size_t>(i / 4)] << 1 | bit;
        }
        return n;
    };
    std::vector<int> n = nibblesOf(0);
    if (!FieldOf(4).Checks(n, nibbles - dataNibbles)) {
        // A rune is a compact core whose mode message is XORed with 1010 in each nibble, so it
        // passes the check once the mask is taken off.
        n = nibblesOf(0xAAAAAAA);
        if (!r.compact || !FieldOf(4).Checks(n, nibbles - dataNibbles)) {
            r.fault = "mode message check";
            return r;
        }
        r.rune = true;
        r.runeValue = n[0] << 4 | n[1];
        if (size != 11) r.fault = "rune size";
        return r;
    }
    int value = 0;
    for (int i = 0; i < dataNibbles; ++i) value = value << 4 | n[static_cast<std::size_t>(i)];
    // Both counts are stored less one. A compact value of 0x45 is 01 000101: 2 layers and 6 data
    // codewords.
    r.layers = (r.compact ? value >> 6 : value >> 11) + 1;
    r.dataCodewords = (r.compact ? value & 63 : value & 2047) + 1;
    // The layers' coordinates: every position but the grid lines.
    std::vector<int> logical;
    for (int p = 0; p < size; ++p)
        if (r.compact || (p - c) % 16 != 0) logical.push_back(p);
    const int base = static_cast<int>(logical.size());
    // The layer count comes from the symbol itself; matching it to the size keeps the coordinates
    // below inside logical.
    if (base != (r.compact ? 11 : 14) + 4 * r.layers) {
        r.fault = "size for the layers";
        return r;
    }
    std::vector<int> bits;
    for (int i = 0; i < r.layers; ++i) {
        // Layers run from the outside in, two modules thick, the outer module of a pair first. A
        // side stops two short of the corner, which the next side takes, so no module is read
        // twice. One compact layer has base 15 and side 13: 4 * 13 * 2 = 104 bits.
        const int side = base - 4 * i - 2;
        const int lo = 2 * i, hi = base - 1 - 2 * i;
        for (int s = 0; s < 4; ++s)
            for (int j = 0; j < side; ++j)
                for (int k = 0; k < 2; ++k) {
                    const int pts[4][2] = {{lo + k, lo + j}, {lo + j, hi - k}, {hi - k, hi - j}, {hi - j, lo + k}};
                    bits.push_back(g.At(logical[static_cast<std::size_t>(pts[s][0])],
                                        logical[static_cast<std::size_t>(pts[s][1])]));
                }
    }
    const int width = WordBits(r.layers);
    r.codewords = static_cast<int>(bits.size()) / width;
    // Bits that do not fill a codeword stand at the front: 104 bits in 6-bit words make 17
    // codewords after 2 skipped bits.
    const std::size_t pad = bits.size() % static_cast<std::size_t>(width);
    std::vector<int> words;
    for (int w = 0; w < r.codewords; ++w) {
        int v = 0;
        for (int b = 0; b < width; ++b) v = v << 1 | bits[pad + static_cast<std::size_t>(w * width + b)];
        words.push_back(v);
    }
    if (r.dataCodewords >= r.codewords) {
        r.fault = "no check codewords";
        return r;
    }
    if (!FieldOf(width).Checks(words, r.codewords - r.dataCodewords)) {
        r.fault = "codeword check";
        return r;
    }
    std::vector<int> data;
    const int ones = (1 << (width - 1)) - 1;
    for (int w = 0; w < r.dataCodewords; ++w) {
        const int v = words[static_cast<std::size_t>(w)];
        if (v == 0 || v == (1 << width) - 1) {
            r.fault = "a data codeword of one colour";
            return r;
        }
        // When the first width - 1 bits agree, the last is a stuffed opposite and carries no data:
        // 111110 yields 11111, and 000001 yields 00000.
        const bool stuffed = (v >> 1) == 0 || (v >> 1) == ones;
        for (int b = width - 1; b >= (stuffed ? 1 : 0); --b) data.push_back((v >> b) & 1);
    }
    DecodeBits(data, r);
    return r;
}

}  // namespace aztec_reader
