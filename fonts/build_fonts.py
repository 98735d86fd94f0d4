#!/usr/bin/python3
"""Builds the barcode fonts from the character maps that tools/fontmaps prints:
one per symbology; for the fonts whose map meets a code point that two code
pages give to different bytes, a variant for each of those code pages; and
for every font a symbol variant, whose bytes no code page converts, for the
systems whose text runs right to left.

    build_fonts.py MAPS.json OUTDIR

Each entry of a map (a character code and the symbol element it stands for)
becomes one glyph: the element's bars and spaces from the symbology's standard
pattern table below, or from the map itself where it carries them (the
DataBar patterns; Codabar's, Code 93's, MSI's, Code 11's, ITF-14's and
Pharmacode's modules), every edge on the module grid, and for the UPC/EAN font
the human-readable digit (outlines from OCR-B, Debian's fonts-ocr-b) where the
element carries one. Every bar, space and advance is a whole number of modules;
there is no kerning, ligature or substitution table. The same maps and sources
give the same bytes.
"""

import json
import math
import sys
from pathlib import Path

from fontTools.fontBuilder import FontBuilder, buildCmapSubTable
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont, newTable
from fontTools.ttLib.tables import ttProgram
from fontTools.ttLib.tables._g_l_y_f import GlyphCoordinates, flagOnCurve

OCRB = "/usr/share/fonts/opentype/ocr-b/OCRB.otf"
VERSION = "1.000"
# Fixed creation and modification dates (seconds since 1904-01-01), so that a
# rebuild gives the same bytes: 2026-01-01 00:00 UTC.
TIMESTAMP = 3849984000
COPYRIGHT = "Copyright 2026 The Brivel project authors"
LICENSE = ("This Font Software is licensed under the SIL Open Font License, Version 1.1. "
           "This license is available with a FAQ at: https://openfontlicense.org")
LICENSE_URL = "https://openfontlicense.org"
OCRB_NOTICE = ("Digit outlines from OCR-B, released to the public domain by Matthew Skala "
               "(2011, 2021); based on code by Norbert Schwarz (1986, 2011), which may be "
               "freely used, modified and distributed without limitation.")

# Every font: one module is 100 font units and the em 20 modules.
MODULE = 100
UNITS_PER_EM = 2000

# --- Standard pattern tables ------------------------------------------------

# Code 128 symbol characters, values 0 to 106: bar and space widths in modules,
# bar first (ISO/IEC 15417, table of symbol character patterns). The stop
# character has a seventh element, its final bar of two modules.
# fmt: off
CODE128_WIDTHS = [
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",  #   0
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",  #  10
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",  #  20
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",  #  30
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",  #  40
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",  #  50
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",  #  60
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",  #  70
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",  #  80
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",  #  90
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112",                               # 100
]
# fmt: on

# EAN/UPC symbol characters by digit, 1 a dark module (ISO/IEC 15420 and the
# GS1 General Specifications, number sets A, B and C). Set C is set A with
# light and dark exchanged, set B is set C read backwards.
EAN_SETS = {
    "A": ["0001101", "0011001", "0010011", "0111101", "0100011",
          "0110001", "0101111", "0111011", "0110111", "0001011"],
    "B": ["0100111", "0110011", "0011011", "0100001", "0011101",
          "0111001", "0000101", "0010001", "0001001", "0010111"],
    "C": ["1110010", "1100110", "1101100", "1000010", "1011100",
          "1001110", "1010000", "1000100", "1001000", "1110100"],
}
# Guard patterns of the same standards, and the add-on's guard and delineator.
EAN_NORMAL_GUARD = "101"
EAN_CENTRE_GUARD = "01010"
UPCE_SPECIAL_GUARD = "010101"
ADDON_GUARD = "1011"
ADDON_DELINEATOR = "01"

# Code 39 characters: nine elements, bar first, 1 a wide element
# (ISO/IEC 16388, table of character encodation).
CODE39_WIDE = {
    "0": "000110100", "1": "100100001", "2": "001100001", "3": "101100000", "4": "000110001",
    "5": "100110000", "6": "001110000", "7": "000100101", "8": "100100100", "9": "001100100",
    "A": "100001001", "B": "001001001", "C": "101001000", "D": "000011001", "E": "100011000",
    "F": "001011000", "G": "000001101", "H": "100001100", "I": "001001100", "J": "000011100",
    "K": "100000011", "L": "001000011", "M": "101000010", "N": "000010011", "O": "100010010",
    "P": "001010010", "Q": "000000111", "R": "100000110", "S": "001000110", "T": "000010110",
    "U": "110000001", "V": "011000001", "W": "111000000", "X": "010010001", "Y": "110010000",
    "Z": "011010000", "-": "010000101", ".": "110000100", " ": "011000100", "$": "010101000",
    "/": "010100010", "+": "010001010", "%": "000101010", "*": "010010100",
}
# Wide elements are three modules, narrow ones one; a narrow space separates
# two characters.
NARROW, WIDE = 1, 3

# The five elements of each digit in the 2 of 5 family, 1 a wide element
# (ISO/IEC 16390 for Interleaved 2 of 5; industrial 2 of 5 uses the same
# table for its bars).
TWO_OF_FIVE_WIDE = ["00110", "10001", "01001", "11000", "00101",
                    "10100", "01100", "00011", "10010", "01010"]
# Interleaved 2 of 5: start narrow bar, narrow space, narrow bar, narrow
# space; stop wide bar, narrow space, narrow bar.
I2OF5_START = "1010"
I2OF5_STOP = "11101"
# Industrial 2 of 5: only the bars carry data and every space is narrow.
# Start: bars wide, wide, narrow; stop: bars wide, narrow, wide.
IND2OF5_START_BARS = "110"
IND2OF5_STOP_BARS = "101"

# Postnet digits, 1 a full bar and 0 a half bar, weights 7 4 2 1 0
# (USPS Publication 25); every digit has two full bars.
POSTNET_BARS = ["11000", "00011", "00101", "00110", "01001",
                "01010", "01100", "10001", "10010", "10100"]

# Planet digits, 1 a full bar and 0 a short bar, weights 7 4 2 1 0 (USPS
# Publication 25, Confirm service): Postnet's patterns with full and short
# exchanged, so every digit has three full bars.
PLANET_BARS = ["00111", "11100", "11010", "11001", "10110",
               "10101", "10011", "01110", "01101", "01011"]
assert all(int(p, 2) ^ int(q, 2) == 0b11111 for p, q in zip(PLANET_BARS, POSTNET_BARS))

# --- Element patterns as module strings -------------------------------------


def widths_to_modules(widths):
    """'2122' -> '1101100': alternating bar and space runs, bar first."""
    return "".join(("1" if i % 2 == 0 else "0") * int(w) for i, w in enumerate(widths))


def wide_to_modules(wide):
    return widths_to_modules("".join(str(WIDE if w == "1" else NARROW) for w in wide))


def code128_modules(value):
    return widths_to_modules(CODE128_WIDTHS[value])


def code39_modules(char):
    return wide_to_modules(CODE39_WIDE[char]) + "0" * NARROW


def i2of5_pair_modules(value):
    bars, spaces = TWO_OF_FIVE_WIDE[value // 10], TWO_OF_FIVE_WIDE[value % 10]
    return wide_to_modules("".join(b + s for b, s in zip(bars, spaces)))


def ind2of5_modules(bars):
    """Bars of the given widths, each followed by a narrow space."""
    return "".join(("1" * (WIDE if b == "1" else NARROW)) + "0" * NARROW for b in bars)


# --- Geometry of each font ---------------------------------------------------
# Heights in font units. Linear fonts: bars fill the em from the baseline.
LINEAR_BAR = (0, 2000)

# UPC/EAN: symbol characters have short bars over their digit; guards and the
# UPC-A first and last characters have long bars that reach down beside the
# digits; add-on bars stop lower, with their digits above them.
UPC_SHORT_BAR = (1000, 4000)
UPC_LONG_BAR = (500, 4000)
UPC_ADDON_BAR = (500, 3100)
UPC_TEXT_Y = 100      # baseline of the digits under the bars and outside them
UPC_ADDON_TEXT_Y = 3214  # baseline of the digits above the add-on
UPC_TOP = 4000
DIGIT_CELL = 7        # modules: the width of a symbol character
# The readable digits outside the bars are drawn in a cell of DIGIT_CELL but
# advance only 3 modules: after UPC-A's right guard the check digit stands in
# the gap before an add-on, which must stay within 9 to 12 modules (3 + 7 = 10).
# Its outline reaches into the light modules that follow it, which hold no bars.
READABLE_ADVANCE = 3
LEAD_IN_ADVANCE = 6   # with a readable digit: the 9 modules of UPC-A's and UPC-E's left quiet zone
EAN13_LEADING_ADVANCE = 5  # with the lead-in: the 11 modules of EAN-13's left quiet zone
EAN13_LEADING_CELL = 1     # where its digit's cell starts: clear of the left edge and of the guard
# Light modules before an add-on guard: the gap after EAN-13's right guard.
ADDON_GAP = 7

# Postnet: a bar two modules wide every five modules (22 bars to the inch at
# a module of 1/110 inch), full bars 14 modules, half bars 5.
POSTNET_BAR_WIDTH = 2
POSTNET_PITCH = 5
POSTNET_FULL = (0, 1400)
POSTNET_HALF = (0, 500)

# Intelligent Mail: at 14.4 pt the em is 0.2 inch, so one font unit is 0.0001
# inch and the standard's nominal sizes are whole units (USPS-B-3200): bars
# 0.020 inch wide at a pitch of 0.0455 inch (22 bars to the inch), full bars
# 0.145 inch high, the tracker 0.048 inch about the full bar's middle, the
# ascender and descender each from the tracker to the full bar's end. The
# pitch is the one advance in the fonts that is not a whole number of modules.
IMB_BAR_WIDTH = 2     # modules: 0.020 inch at 14.4 pt
IMB_PITCH = 4.55      # modules: 455 units
IMB_FULL = (0, 1450)
IMB_TRACKER = (485, 965)


def four_state_bars(full, tracker):
    """The four bar states' heights: the tracker alone, the ascender and the
    descender each from the tracker to the full bar's end, the full bar."""
    return {"full": full, "ascender": (tracker[0], full[1]), "descender": (full[0], tracker[1]), "tracker": tracker}


IMB_BARS = four_state_bars(IMB_FULL, IMB_TRACKER)

# Planet: Postnet's bars (two modules wide, one every five modules) at 13 pt,
# where one font unit is 13/144000 inch: 22.2 bars to the inch, bars 0.018
# inch wide, full bars 0.125 inch and short bars 0.050 inch high, the middle
# of the USPS limits (0.115 - 0.135 and 0.040 - 0.060 inch).
PLANET_BAR_WIDTH = 2
PLANET_PITCH = 5
PLANET_FULL = (0, 1385)
PLANET_SHORT = (0, 554)

# Royal Mail 4-State (and KIX and Mailmark, drawn to the same sizes): at
# 9.6 pt the module is 1/150 inch (4 dots at 600 dpi) and one font unit
# 1/15000 inch. Bars 3 modules (0.508 mm) wide, one every 7 modules
# (1.185 mm, 21.4 bars to the inch), the tracker 1.27 mm about the middle
# of the 5.03 mm full bar: each near the middle of Royal Mail's limits
# (bar 0.38 - 0.63 mm, 20 - 24 bars to the inch, tracker 1.02 - 1.52 mm,
# full bar 4.22 - 5.84 mm).
RM4SCC_BAR_WIDTH = 3
RM4SCC_PITCH = 7
RM4SCC_BARS = four_state_bars((0, 2970), (1110, 1860))

# Australia Post: at 15.3 pt one font unit is 0.0027 mm. Bars 2 modules
# (0.54 mm) wide, one every 4 modules (1.080 mm, 23.5 bars to the inch), the
# tracker 1.30 mm about the middle of the 4.90 mm full bar, so ascenders and
# descenders 3.10 mm: near the middle of Australia Post's limits (bar 0.4 -
# 0.6 mm, 22 - 25 bars to the inch, tracker 1.0 - 1.6 mm, ascender and
# descender 2.6 - 3.7 mm, full bar 4.2 - 5.6 mm).
AUSPOST_BAR_WIDTH = 2
AUSPOST_PITCH = 4
AUSPOST_BARS = four_state_bars((0, 1816), (667, 1149))


# The 2D block font: each character is a block of 2 modules wide by 3 high,
# square modules, bit 0 of its pattern the top left module, bit 1 the top
# right, then the middle and the bottom rows. The line is exactly the block's
# height (ascent 3 modules, no descent, no line gap), so lines of blocks stack
# without seams or overlap.
BLOCK_COLUMNS = 2
BLOCK_ROWS = 3
BLOCK_TOP = BLOCK_ROWS * MODULE


# GS1 DataBar, the single-row forms: each character draws 6 modules of the
# row, bit 0 of its pattern the leftmost module and a set bit a dark one, so
# a symbol is a short line whatever its elements' widths. Bars from the
# baseline: 34 modules in Brivel DataBar (Expanded's height, over
# Omnidirectional's 33 and Limited's 10), 13 in Brivel DataBar Truncated.
DATABAR_MODULES = 6
DATABAR_BAR = (0, 34 * MODULE)
DATABAR_TRUNCATED_BAR = (0, 13 * MODULE)


# Codabar, Code 93, MSI Plessey, Code 11, ITF-14 and Pharmacode: the library
# builds each glyph's modules from the symbology's table and the map carries
# them ("modules", '1' a dark module), so the font and the library's tests
# draw from one table. Wide elements are 2.5 narrow ones, a narrow element
# (X) 2 modules and a wide one 5, but in Code 93, whose elements are whole
# modules (X one module), and Pharmacode, whose bars are 1 and 3 modules
# and spaces 2. Bars from the baseline, 20 X high.
TWO_WIDTH_BAR = (0, 40 * MODULE)
CODE93_BAR = LINEAR_BAR
PHARMACODE_BAR = LINEAR_BAR

# ITF-14: bearer bars 5 X thick above and below the bars and across the
# quiet zones that the start and stop glyphs carry, the bars between them
# 32 X high.
ITF14_BEARER = 10 * MODULE
ITF14_BAR = (ITF14_BEARER, ITF14_BEARER + 64 * MODULE)
ITF14_TOP = ITF14_BAR[1] + ITF14_BEARER


# MaxiCode: rows of hexagons, each character three modules of its row, the
# odd rows half a module in ('!'), the finder's three dark rings drawn in
# slices by the characters of the cells they cross. The module (X, the
# centres' spacing along a row) is 112 units and the em 20 of them, so that
# the row pitch, sqrt(3)/2 X, is 97 units to within 0.005: the line is
# exactly one row high (ascent 97, no descent, no line gap), and no glyph
# leaves its line, since a host may clip each line to its box.
MAXI_MODULE = 112
MAXI_UNITS_PER_EM = 20 * MAXI_MODULE
MAXI_ROW = round(MAXI_MODULE * 3 ** 0.5 / 2)
MAXI_CELL = 3  # modules a character
# The hexagons point up and down, 0.857 X across their flats (0.76 mm at
# X = 0.88 mm) and so 0.99 X from apex to apex, their apexes cut off where
# they would leave the line (0.06 X of each). About the module's centre:
# the flats at +-MAXI_HEX_FLAT, the side corners at MAXI_HEX_SIDE_Y from the
# line's bottom and top, the cut ends MAXI_HEX_CUT to either side.
MAXI_HEX_FLAT = 48
_maxi_apex = 2 * MAXI_HEX_FLAT / 3 ** 0.5
MAXI_HEX_SIDE_Y = round(MAXI_ROW / 2 - _maxi_apex / 2)
MAXI_HEX_CUT = round(MAXI_HEX_FLAT * (_maxi_apex - MAXI_ROW / 2) / (_maxi_apex / 2))
assert (MAXI_ROW, MAXI_HEX_SIDE_Y, MAXI_HEX_CUT) == (97, 21, 12)
# The finder: centred on module 14 of row 16, three dark rings and three
# light circles of one width but the centre, whose radius is the apex
# radius of a hexagon that fills its cell (X / sqrt(3)); the outer ring 9 X
# across. Radii in modules, from the centre out, each dark ring between
# two of them.
MAXI_FINDER_ROW = 16
MAXI_FINDER_X = 14.5 * MAXI_MODULE
MAXI_FINDER_OUTER = 4.5
MAXI_FINDER_CENTRE = 1 / 3 ** 0.5
MAXI_FINDER_RADII = [MAXI_FINDER_CENTRE + i * (MAXI_FINDER_OUTER - MAXI_FINDER_CENTRE) / 5 for i in range(6)]
MAXI_DARK_RINGS = [(MAXI_FINDER_RADII[i], MAXI_FINDER_RADII[i + 1]) for i in (0, 2, 4)]
# A circle is drawn as a polygon whose sides leave it by at most this much.
MAXI_ARC_SAG = 0.25


class Glyph:
    """An advance in modules, bars as (first module, module count, y0, y1), and
    at most one OCR-B digit centred at x (font units) on baseline y."""

    def __init__(self, name, advance):
        self.name = name
        self.advance = advance
        self.bars = []
        self.polygons = []  # point lists in font units: outer contours clockwise, holes counter-clockwise
        self.digit = None
        self.anchored = False  # drawn with a point even when it has no bars (draw_glyph)

    def add_modules(self, modules, band):
        """Adds a bar for each run of dark modules of the module string."""
        i = 0
        while i < len(modules):
            if modules[i] == "1":
                j = i
                while j < len(modules) and modules[j] == "1":
                    j += 1
                self.bars.append((i, j - i, band[0], band[1]))
                i = j
            else:
                i += 1
        return self


def bar_glyph(name, modules, band):
    return Glyph(name, len(modules)).add_modules(modules, band)


def code128_glyph(entry):
    v = entry["value"]
    return bar_glyph("v%03d" % v, code128_modules(v), LINEAR_BAR)


def code39_glyph(entry):
    char = chr(entry["char"]) if entry["role"] == "char" else "*"
    name = {" ": "space", "*": "startstop", "-": "hyphen", ".": "period", "$": "dollar",
            "/": "slash", "+": "plus", "%": "percent"}.get(char, char)
    return bar_glyph("c39_" + name, code39_modules(char), LINEAR_BAR)


def i2of5_glyph(entry):
    role = entry["role"]
    if role == "pair":
        return bar_glyph("pair%02d" % entry["value"], i2of5_pair_modules(entry["value"]), LINEAR_BAR)
    return bar_glyph(role, I2OF5_START if role == "start" else I2OF5_STOP, LINEAR_BAR)


def ind2of5_glyph(entry):
    role = entry["role"]
    bars = {"digit": lambda: TWO_OF_FIVE_WIDE[entry["digit"]], "start": lambda: IND2OF5_START_BARS,
            "stop": lambda: IND2OF5_STOP_BARS}[role]()
    name = "digit%d" % entry["digit"] if role == "digit" else role
    # The stop character ends the symbol: no space after its last bar.
    modules = ind2of5_modules(bars)
    return bar_glyph(name, modules[:-1] if role == "stop" else modules, LINEAR_BAR)


def two_state_glyph(patterns, pitch, width, full, short):
    """The glyph maker of a two-state font (Postnet, Planet): a digit's bars,
    each full or short, or the full frame bar."""
    def make(entry):
        if entry["role"] == "frame":
            heights, name = "1", "frame"
        else:
            heights, name = patterns[entry["digit"]], "digit%d" % entry["digit"]
        g = Glyph(name, pitch * len(heights))
        for i, h in enumerate(heights):
            g.bars.append((i * pitch, width, *(full if h == "1" else short)))
        return g
    return make


postnet_glyph = two_state_glyph(POSTNET_BARS, POSTNET_PITCH, POSTNET_BAR_WIDTH, POSTNET_FULL, POSTNET_HALF)
planet_glyph = two_state_glyph(PLANET_BARS, PLANET_PITCH, PLANET_BAR_WIDTH, PLANET_FULL, PLANET_SHORT)


def four_state_glyph(prefix, pitch, width, bars):
    """The glyph maker of a four-state font: one bar of its state a glyph."""
    def make(entry):
        g = Glyph(prefix + entry["bar"], pitch)
        g.bars.append((0, width, *bars[entry["bar"]]))
        return g
    return make


imb_glyph = four_state_glyph("imb_", IMB_PITCH, IMB_BAR_WIDTH, IMB_BARS)
rm4scc_glyph = four_state_glyph("bar_", RM4SCC_PITCH, RM4SCC_BAR_WIDTH, RM4SCC_BARS)
auspost_glyph = four_state_glyph("bar_", AUSPOST_PITCH, AUSPOST_BAR_WIDTH, AUSPOST_BARS)


def block_glyph(entry):
    p = entry["pattern"]
    g = Glyph("block%02d" % p, BLOCK_COLUMNS)
    for row in range(BLOCK_ROWS):
        modules = "".join("1" if p >> (row * BLOCK_COLUMNS + c) & 1 else "0" for c in range(BLOCK_COLUMNS))
        y1 = BLOCK_TOP - row * MODULE
        g.add_modules(modules, (y1 - MODULE, y1))
    return g


def databar_glyph(band):
    """The glyph maker of a DataBar font: a pattern's dark modules as bars of
    the font's height."""
    def make(entry):
        p = entry["pattern"]
        modules = "".join("1" if p >> i & 1 else "0" for i in range(DATABAR_MODULES))
        g = bar_glyph("modules%02d" % p, modules, band)
        # Six light modules stand inside a symbol wherever a wide space
        # covers a character: their advance is fitted like every other.
        g.anchored = True
        return g
    return make


def modules_glyph(prefix, band):
    """The glyph maker of a font whose map carries each glyph's modules."""
    def make(entry):
        return bar_glyph("%s%02X" % (prefix, entry["code"]), entry["modules"], band)
    return make


def itf14_glyph(entry):
    """The glyph's modules between the bearer bars, which run over its whole
    advance, so that they join from glyph to glyph."""
    g = bar_glyph("itf%02X" % entry["code"], entry["modules"], ITF14_BAR)
    width = len(entry["modules"])
    g.bars.append((0, width, 0, ITF14_BEARER))
    g.bars.append((0, width, ITF14_BAR[1], ITF14_TOP))
    return g


def with_digit(g, digit, cell_start, baseline):
    g.digit = (digit, (cell_start + DIGIT_CELL / 2) * MODULE, baseline)
    return g


def upcean_glyph(entry):
    role = entry["role"]
    if role in ("left", "right"):
        d, s = entry["digit"], entry["set"]
        g = bar_glyph("%s%d" % (s, d), EAN_SETS[s][d], UPC_SHORT_BAR)
        return with_digit(g, d, 0, UPC_TEXT_Y)
    if role in ("upca_number_system", "upca_check"):
        d, s = entry["digit"], entry["set"]
        return bar_glyph("%s%d" % ("sys" if role == "upca_number_system" else "chk", d), EAN_SETS[s][d],
                         UPC_LONG_BAR)
    if role == "readable":
        return with_digit(Glyph("hr%d" % entry["digit"], READABLE_ADVANCE), entry["digit"], 0, UPC_TEXT_Y)
    if role == "ean13_leading":
        g = Glyph("lead%d" % entry["digit"], EAN13_LEADING_ADVANCE)
        return with_digit(g, entry["digit"], EAN13_LEADING_CELL, UPC_TEXT_Y)
    if role == "addon":
        d, s = entry["digit"], entry["set"]
        g = bar_glyph("add%s%d" % (s, d), EAN_SETS[s][d], UPC_ADDON_BAR)
        return with_digit(g, d, 0, UPC_ADDON_TEXT_Y)
    if role == "lead_in":
        return Glyph("leadin", LEAD_IN_ADVANCE)
    if role == "addon_guard":
        return bar_glyph("addguard", "0" * ADDON_GAP + ADDON_GUARD, UPC_ADDON_BAR)
    if role == "addon_delineator":
        return bar_glyph("adddelin", ADDON_DELINEATOR, UPC_ADDON_BAR)
    pattern = {"left_guard": EAN_NORMAL_GUARD, "centre_guard": EAN_CENTRE_GUARD,
               "right_guard": EAN_NORMAL_GUARD, "upce_guard": UPCE_SPECIAL_GUARD}[role]
    return bar_glyph(role.replace("_", ""), pattern, UPC_LONG_BAR)


def maxi_hexagon(centre_x):
    """A module's hexagon about x = centre_x, cut to the line, clockwise."""
    c, f, k, top = centre_x, MAXI_HEX_FLAT, MAXI_HEX_CUT, MAXI_ROW
    lo, hi = MAXI_HEX_SIDE_Y, MAXI_ROW - MAXI_HEX_SIDE_Y
    return [(c - k, 0), (c - f, lo), (c - f, hi), (c - k, top), (c + k, top), (c + f, hi), (c + f, lo), (c + k, 0)]


def clip_to_box(points, x0, y0, x1, y1):
    """A convex polygon cut to a box (Sutherland-Hodgman), in its own winding."""
    def cut(pts, inside, cross):
        out = []
        for i, p in enumerate(pts):
            q = pts[i - 1]
            if inside(p):
                if not inside(q):
                    out.append(cross(q, p))
                out.append(p)
            elif inside(q):
                out.append(cross(q, p))
        return out

    def at_x(x):
        return lambda a, b: (x, a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0]))

    def at_y(y):
        return lambda a, b: (a[0] + (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]), y)

    for inside, cross in ((lambda p: p[0] >= x0, at_x(x0)), (lambda p: p[0] <= x1, at_x(x1)),
                          (lambda p: p[1] >= y0, at_y(y0)), (lambda p: p[1] <= y1, at_y(y1))):
        if not points:
            break
        points = cut(points, inside, cross)
    return points


def whole_points(points):
    """The polygon on whole units, without repeated points or points on a
    straight run between their neighbours."""
    pts = []
    for x, y in points:
        p = (round(x), round(y))
        if not pts or pts[-1] != p:
            pts.append(p)
    while len(pts) > 1 and pts[0] == pts[-1]:
        pts.pop()
    changed = True
    while changed and len(pts) >= 3:
        changed = False
        for i in range(len(pts)):
            a, b, c = pts[i - 1], pts[i], pts[(i + 1) % len(pts)]
            if (b[0] - a[0]) * (c[1] - b[1]) == (b[1] - a[1]) * (c[0] - b[0]):
                del pts[i]
                changed = True
                break
    return pts if len(pts) >= 3 else []


def disk_in_box(cx, cy, radius, box):
    """The disk of the radius (in font units) about (cx, cy) within the box,
    clockwise; [] when they do not meet."""
    steps = max(24, math.ceil(2 * math.pi / (2 * math.acos(1 - MAXI_ARC_SAG / radius))))
    circle = [(cx + radius * math.cos(-2 * math.pi * i / steps), cy + radius * math.sin(-2 * math.pi * i / steps))
              for i in range(steps)]
    return whole_points(clip_to_box(circle, *box))


def maxi_ring_slice(row, column):
    """The dark rings' contours within the cell of the row whose first
    module is column: each ring its outer disk clockwise and its inner one
    counter-clockwise, which leaves the inner disk unfilled."""
    origin = column * MAXI_MODULE + (MAXI_MODULE // 2 if row % 2 else 0)
    cx = MAXI_FINDER_X - origin
    cy = MAXI_ROW / 2 - (MAXI_FINDER_ROW - row) * MAXI_ROW
    box = (0, 0, MAXI_CELL * MAXI_MODULE, MAXI_ROW)
    contours = []
    for inner, outer in MAXI_DARK_RINGS:
        outside = disk_in_box(cx, cy, outer * MAXI_MODULE, box)
        if not outside:
            continue
        contours.append(outside)
        hole = disk_in_box(cx, cy, inner * MAXI_MODULE, box)
        if hole:
            contours.append(hole[::-1])
    return contours


def maxicode_glyph(entry):
    role = entry["role"]
    if role == "indent":
        g = Glyph("indent", 0.5)
        g.anchored = True  # its advance is fitted with the cells'
        return g
    dark = entry["dark"]
    if role == "ring":
        g = Glyph("ring%02d_%02d_%s" % (entry["row"], entry["column"], dark), MAXI_CELL)
        g.polygons.extend(maxi_ring_slice(entry["row"], entry["column"]))
    else:
        g = Glyph("hex" + dark, MAXI_CELL)
        g.anchored = True  # the light cell too
    for i, d in enumerate(dark):
        if d == "1":
            g.polygons.append(maxi_hexagon(i * MAXI_MODULE + MAXI_MODULE // 2))
    return g


FONTS = {
    "code128": ("brivel-code128", "Brivel Code 128", code128_glyph, LINEAR_BAR[1]),
    "upcean": ("brivel-upcean", "Brivel UPC-EAN", upcean_glyph, UPC_TOP),
    "code39": ("brivel-code39", "Brivel Code 39", code39_glyph, LINEAR_BAR[1]),
    "i2of5": ("brivel-i2of5", "Brivel Interleaved 2 of 5", i2of5_glyph, LINEAR_BAR[1]),
    "2of5": ("brivel-2of5", "Brivel 2 of 5", ind2of5_glyph, LINEAR_BAR[1]),
    "postnet": ("brivel-postnet", "Brivel Postnet", postnet_glyph, POSTNET_FULL[1]),
    "imb": ("brivel-imb", "Brivel IMb", imb_glyph, IMB_FULL[1]),
    "planet": ("brivel-planet", "Brivel Planet", planet_glyph, PLANET_FULL[1]),
    "rm4scc": ("brivel-rm4scc", "Brivel RM4SCC", rm4scc_glyph, RM4SCC_BARS["full"][1]),
    "auspost": ("brivel-auspost", "Brivel AusPost", auspost_glyph, AUSPOST_BARS["full"][1]),
    "block2d": ("brivel-2d", "Brivel 2D", block_glyph, BLOCK_TOP),
    "databar": ("brivel-databar", "Brivel DataBar", databar_glyph(DATABAR_BAR), DATABAR_BAR[1]),
    "databar_truncated": ("brivel-databar-truncated", "Brivel DataBar Truncated",
                          databar_glyph(DATABAR_TRUNCATED_BAR), DATABAR_TRUNCATED_BAR[1]),
    "codabar": ("brivel-codabar", "Brivel Codabar", modules_glyph("cbr", TWO_WIDTH_BAR), TWO_WIDTH_BAR[1]),
    "code93": ("brivel-code93", "Brivel Code 93", modules_glyph("c93_", CODE93_BAR), CODE93_BAR[1]),
    "msi": ("brivel-msi", "Brivel MSI", modules_glyph("msi", TWO_WIDTH_BAR), TWO_WIDTH_BAR[1]),
    "code11": ("brivel-code11", "Brivel Code 11", modules_glyph("c11_", TWO_WIDTH_BAR), TWO_WIDTH_BAR[1]),
    "itf14": ("brivel-itf14", "Brivel ITF-14", itf14_glyph, ITF14_TOP),
    "pharmacode": ("brivel-pharmacode", "Brivel Pharmacode", modules_glyph("ph", PHARMACODE_BAR),
                   PHARMACODE_BAR[1]),
    "maxicode": ("brivel-maxicode", "Brivel MaxiCode", maxicode_glyph, MAXI_ROW),
}
# The fonts whose module and em are not the others' 100 and 2000 units.
FONT_MODULE = {"maxicode": (MAXI_MODULE, MAXI_UNITS_PER_EM)}


def module_units(key):
    """(module, units per em) of a font."""
    return FONT_MODULE.get(key, (MODULE, UNITS_PER_EM))

# --- Character map ------------------------------------------------------------

# The Windows ANSI code pages whose hosts may convert a font string before it
# reaches the font, with their bits in the OS/2 code page range.
ANSI_CODE_PAGES = {"cp1252": 0, "cp1250": 1, "cp1251": 2, "cp1253": 3, "cp1254": 4, "cp1255": 5,
                   "cp1256": 6, "cp1257": 7, "cp1258": 8, "cp874": 16}


# Bytes that Windows' own tables define and Python's codecs leave undefined.
WINDOWS_ONLY = {("cp1255", 0xCA): 0x05BA}


def ansi_code_point(cp, b):
    """The code point that code page cp turns byte b into, or None."""
    try:
        return ord(bytes([b]).decode(cp))
    except UnicodeDecodeError:
        return WINDOWS_ONLY.get((cp, b))


# Variants for the code pages that give one code point to two different
# bytes: U+0118 is 0xCA under cp1250 and 0xC6 under cp1257. The default font
# leaves such a code point out (an empty box shows, a wrong bar would not);
# the variant of one of those code pages maps it to that page's byte, and
# leaves the pages that disagree out of its code page range.
# The symbol variant is for the right-to-left code pages 1255 and 1256. There
# some bytes become Hebrew or Arabic letters and marks, which a text layout
# reorders, and in a right-to-left reading order the layout moves even
# punctuation at a string's ends. A symbol font (a Windows symbol map with
# each byte at U+F000 + byte, code page range "Symbol") has its bytes
# converted through no code page: each becomes a private-use character,
# which runs left to right like a Latin letter, so the layout keeps the
# order in either reading order.
# Variant: (family suffix, file suffix, the code pages whose users pick it).
VARIANTS = {"cp1250": (" CE", "-ce", ("cp1250",)),
            "cp1257": (" Baltic", "-baltic", ("cp1257",)),
            "symbol": (" Symbol", "-symbol", ("cp1255", "cp1256"))}
SYMBOL_BASE = 0xF000
SYMBOL_FIRST = SYMBOL_BASE + 0x20  # a symbol font's first character, byte 0x20's place
SYMBOL_CODE_PAGE_BIT = 31


def variant_for(code_page):
    """The variant that a user on the code page picks, or None."""
    return next((v for v, (_, _, pages) in VARIANTS.items() if code_page in pages), None)


def code_point_sources(codes):
    """{code point: {code page: byte}} for the bytes at or above 0x80 that an
    ANSI code page turns into the code point."""
    sources = {}
    for cp in ANSI_CODE_PAGES:
        for b in codes:
            u = ansi_code_point(cp, b) if b >= 0x80 else None
            if u is not None:
                sources.setdefault(u, {})[cp] = b
    return sources


def shared_code_points(codes):
    """{code point: {code page: byte}} of the code points that two different
    bytes become under two code pages."""
    return {u: by_cp for u, by_cp in code_point_sources(codes).items() if len(set(by_cp.values())) > 1}


def variants_of(codes):
    """The VARIANTS that a map needs: those of the code pages that give one
    of its code points to another byte, and the symbol variant."""
    shared = shared_code_points(codes)
    return [v for v in VARIANTS if v == "symbol" or any(v in by_cp for by_cp in shared.values())]


def excluded_code_pages(codes, code_page):
    """The code pages a variant for code_page does not serve: those that turn
    another byte into a code point the variant gives to code_page's byte."""
    out = set()
    for by_cp in shared_code_points(codes).values():
        if code_page in by_cp:
            out |= {cp for cp, b in by_cp.items() if b != by_cp[code_page]}
    return out


def unicode_map(codes_to_glyph, code_page=None):
    """Each byte at its Latin-1 code point (so 0xA0 to 0xFF at U+00A0 to
    U+00FF), and also at each code point that an ANSI code page turns it into,
    unless two different bytes become that code point; a variant for
    code_page maps such a code point to the byte code_page turns into it."""
    cmap = {}
    for b, g in codes_to_glyph.items():
        cmap[b if b < 0x80 or b >= 0xA0 else ord(bytes([b]).decode("cp1252"))] = g
    for u, by_cp in sorted(code_point_sources(codes_to_glyph).items()):
        if u in cmap:
            continue
        if len(set(by_cp.values())) == 1:
            cmap[u] = codes_to_glyph[next(iter(by_cp.values()))]
        elif code_page in by_cp:
            cmap[u] = codes_to_glyph[by_cp[code_page]]
    return cmap


# Windows keeps a family name in 31 characters (LF_FACESIZE with its NUL):
# a variant whose name would be longer takes a shorter base.
FACE_NAME_LIMIT = 31
VARIANT_BASE = {"i2of5": "Brivel Interleaved 2of5"}


def font_names(key, variant=None):
    """(file name without .ttf, family) of a font or of its variant."""
    file_name, family = FONTS[key][:2]
    if variant is not None:
        family_suffix, file_suffix, _ = VARIANTS[variant]
        file_name, family = file_name + file_suffix, VARIANT_BASE.get(key, family) + family_suffix
    assert len(family) <= FACE_NAME_LIMIT, family
    return file_name, family


def all_fonts(maps):
    """(key, variant or None, file name, family) of every font built from
    the maps: each default font, then its variants."""
    out = []
    for key in FONTS:
        for variant in [None] + variants_of([e["code"] for e in maps[key]]):
            out.append((key, variant, *font_names(key, variant)))
    return out


# --- Outlines ------------------------------------------------------------------


class DigitSource:
    """OCR-B's digits, at their own size (its em is 1000 units, a digit 7.9
    modules high) and converted to quadratic curves."""

    def __init__(self, path):
        self.font = TTFont(path)
        self.glyphs = self.font.getGlyphSet()
        self.cmap = self.font.getBestCmap()
        assert self.font["head"].unitsPerEm == 1000

    def draw(self, pen, digit, centre_x, baseline):
        name = self.cmap[ord("0") + digit]
        g = self.glyphs[name]
        dx = round(centre_x - g.width / 2)
        # CFF outlines run counter-clockwise; TrueType's outer contours clockwise.
        g.draw(Cu2QuPen(TransformPen(pen, (1, 0, 0, 1, dx, baseline)), max_err=1, reverse_direction=True))


def draw_glyph(g, digits):
    pen = TTGlyphPen(None)
    for first, count, y0, y1 in g.bars:
        x0, x1 = first * MODULE, (first + count) * MODULE
        # Clockwise: TrueType fills to the right of the direction of travel.
        pen.moveTo((x0, y0))
        pen.lineTo((x0, y1))
        pen.lineTo((x1, y1))
        pen.lineTo((x1, y0))
        pen.closePath()
    for points in g.polygons:
        pen.moveTo(points[0])
        for p in points[1:]:
            pen.lineTo(p)
        pen.closePath()
    if g.digit is not None:
        digits.draw(pen, *g.digit)
    glyph = pen.glyph()
    if g.anchored and not g.bars and not g.polygons and g.digit is None:
        # One point at the origin, which fills nothing (the pen drops such
        # a contour): a glyph without points has no instructions, so its
        # advance would stay unfitted among fitted ones.
        glyph.numberOfContours = 1
        glyph.coordinates = GlyphCoordinates([(0, 0)])
        glyph.endPtsOfContours = [0]
        glyph.flags = bytearray([flagOnCurve])
    return glyph


def notdef_glyph(height=1400):
    """A hollow box, so that a character outside the map shows; no taller
    than the font's line, so that it stays inside the ascent."""
    pen = TTGlyphPen(None)
    wall = 100 if height >= 300 else height // 4  # a short line (MaxiCode's) keeps a hollow box
    for x0, y0, x1, y1, cw in ((100, 0, 500, height, True), (100 + wall, wall, 500 - wall, height - wall, False)):
        pts = [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]
        if not cw:
            pts.reverse()
        pen.moveTo(pts[0])
        for p in pts[1:]:
            pen.lineTo(p)
        pen.closePath()
    return pen.glyph()


# Dropout control at every size, so that a bar thinner than a pixel still
# prints: SCANCTRL 0x01FF, SCANTYPE 5 (smart dropout control, no stubs).
PREP_DROPOUT = ["PUSHW[ ]", "511", "SCANCTRL[ ]", "PUSHB[ ]", "5", "SCANTYPE[ ]"]

# Grid fitting of the bar fonts. A host draws a string glyph by glyph at whole
# pixels, each glyph advancing its own rounded width: at a size where a module
# is no whole number of pixels (2.65 at 53 pixels to the em) the bars within
# a glyph land at fractions and every glyph's rounding piles into its last
# space, so the elements' widths stray from one another. The instructions
# give every module the same whole number of pixels at each size, the
# module's own width rounded (at least one): each point's x and the advance are
# scaled by w / m, w the rounded module and m the exact one. At a size where
# the module is whole they move nothing. Heights stay as drawn.
#   storage 0: 20 w in 26.6, storage 1: the pixels per em in 26.6
#   function 0 (point p): x of p = original x of p * 20 w / ppem
# INSTCTRL 3 with 4 asks for the native ClearType mode, in which rasterizers
# carry out moves along x as well.
PREP_GRID = [
    "PUSHB[ ]", "4 3", "INSTCTRL[ ]",
    "PUSHB[ ]", "1", "MPPEM[ ]", "PUSHW[ ]", "4096", "MUL[ ]", "WS[ ]",
    "PUSHB[ ]", "0 1", "RS[ ]", "PUSHW[ ]", "1280", "DIV[ ]", "ROUND[00]",
    "PUSHB[ ]", "64", "MAX[ ]", "PUSHW[ ]", "1280", "MUL[ ]", "WS[ ]",
]
FPGM_GRID = [
    "PUSHB[ ]", "0", "FDEF[ ]",
    "SVTCA[1]", "DUP[ ]", "GC[1]", "PUSHB[ ]", "0", "RS[ ]", "MUL[ ]", "PUSHB[ ]", "1", "RS[ ]", "DIV[ ]",
    "SCFS[ ]",
    "ENDF[ ]",
]
# The fonts whose glyphs are modules on the grid; the Intelligent Mail pitch
# is not, and the 2D blocks stack in lines whose height the host rounds.
# The Planet, Royal Mail and Australia Post bars are on the grid but left
# unfitted: their readers measure the bar pitch and width alone, and
# rounding the module would move each pitch by up to half a pixel for each
# of its 4 to 7 modules (Planet at 13 pt: 24.0 bars to the inch at 600 dpi,
# 20.0 at 300 dpi, the limits themselves), where the host's own rounding of
# each glyph's place keeps every bar within a pixel of where it is drawn.
GRID_FITTED = {"code128", "upcean", "code39", "i2of5", "2of5", "postnet", "databar", "databar_truncated",
               "codabar", "code93", "msi", "code11", "itf14", "pharmacode"}


def grid_program(glyph):
    """The glyph's instructions: function 0 for each outline point and the
    advance's phantom point (the one after the origin's)."""
    points = len(glyph.coordinates) if glyph.numberOfContours > 0 else 0
    indexes = list(range(points)) + [points + 1]
    program = ttProgram.Program()
    values = indexes + [len(indexes), 0]
    assert max(values) < 256 and len(values) < 256
    program.fromAssembly(["PUSHB[ ]" if len(values) <= 8 else "NPUSHB[ ]", " ".join(map(str, values)),
                          "LOOPCALL[ ]"])
    return program


# Grid fitting of the MaxiCode font: the module along the rows as in the
# bar fonts (function 0, storage 0 and 1), and the rows themselves: a host
# sets the lines at the line height rounded to whole pixels, L, so each
# point's y is scaled by L / E, E the exact height, and a line's glyphs
# fill it from edge to edge however it rounds. The half-module indent
# follows the module, a whole number of pixels or a half.
#   storage 2: L in 26.6 (at least one pixel), storage 3: E in 26.6,
#   storage 4: the next point of the glyph being fitted
#   function 1 (point p): y of p = original y of p * L / E
#   function 2: functions 0 and 1 for the next point
# E = ppem x 97 / 2240, taken as ppem in 26.6 x 97, divided by 70 and by 32.
PREP_ROWS = PREP_GRID + [
    "PUSHB[ ]", "3 1", "RS[ ]", "PUSHW[ ]", str(MAXI_ROW * 64), "MUL[ ]",
    "PUSHW[ ]", "4480", "DIV[ ]", "PUSHW[ ]", "2048", "DIV[ ]", "WS[ ]",
    "PUSHB[ ]", "2 3", "RS[ ]", "ROUND[00]", "PUSHB[ ]", "64", "MAX[ ]", "WS[ ]",
]
assert 70 * 32 == MAXI_UNITS_PER_EM and 4480 == 70 * 64 and 2048 == 32 * 64
FPGM_ROWS = FPGM_GRID + [
    "PUSHB[ ]", "1", "FDEF[ ]",
    "SVTCA[0]", "DUP[ ]", "GC[1]", "PUSHB[ ]", "2", "RS[ ]", "MUL[ ]", "PUSHB[ ]", "3", "RS[ ]", "DIV[ ]",
    "SCFS[ ]",
    "ENDF[ ]",
    "PUSHB[ ]", "2", "FDEF[ ]",
    "PUSHB[ ]", "4", "RS[ ]", "DUP[ ]", "PUSHB[ ]", "0", "CALL[ ]", "PUSHB[ ]", "1", "CALL[ ]",
    "PUSHB[ ]", "4 4", "RS[ ]", "PUSHB[ ]", "1", "ADD[ ]", "WS[ ]",
    "ENDF[ ]",
]
ROW_FITTED = {"maxicode"}


def row_program(glyph):
    """Functions 0 and 1 for each outline point, as many as a ring slice
    has, and function 0 for the advance's phantom point."""
    points = len(glyph.coordinates) if glyph.numberOfContours > 0 else 0
    program = ttProgram.Program()
    program.fromAssembly(["PUSHB[ ]", "4 0", "WS[ ]",
                          "PUSHW[ ]", "%d 2" % points, "LOOPCALL[ ]",
                          "PUSHW[ ]", "%d 0" % (points + 1), "CALL[ ]"])
    return program


def fit_rows(font, order):
    """Grid fitting along both axes (PREP_ROWS), the prep written by the caller."""
    fpgm = ttProgram.Program()
    fpgm.fromAssembly(FPGM_ROWS)
    font["fpgm"] = newTable("fpgm")
    font["fpgm"].program = fpgm
    glyf = font["glyf"]
    for name in order:
        if glyf[name].numberOfContours > 0:
            glyf[name].program = row_program(glyf[name])
    maxp = font["maxp"]
    maxp.maxStorage = 5
    maxp.maxFunctionDefs = 3
    maxp.maxStackElements = 8
    maxp.maxSizeOfInstructions = max([len(glyf[n].program.getBytecode()) for n in order
                                      if glyf[n].numberOfContours > 0] + [len(fpgm.getBytecode())])
    font["head"].flags |= 0x0010  # instructions may change the advance


def symbol_map(codes_to_glyph):
    """A symbol font's map: each byte at U+F000 + byte, where GDI looks up
    the bytes of a symbol font without a code page, and at the default
    font's code points too, for a host that converts the bytes through the
    system's code page itself before it draws (it then fares as with the
    default font, not worse)."""
    return {**unicode_map(codes_to_glyph), **{SYMBOL_BASE + b: g for b, g in codes_to_glyph.items()}}


def build_font(key, entries, digits, variant=None):
    """The font of a map, or its variant (VARIANTS)."""
    make_glyph, top = FONTS[key][2:]
    file_name, family = font_names(key, variant)
    symbol = variant == "symbol"
    glyphs = {}
    codes = {}
    for entry in entries:
        g = make_glyph(entry)
        glyphs.setdefault(g.name, g)
        codes[entry["code"]] = g.name
    order = [".notdef"] + sorted(glyphs)
    module, units_per_em = module_units(key)

    fb = FontBuilder(units_per_em, isTTF=True)
    fb.setupGlyphOrder(order)
    if symbol:
        cmap = newTable("cmap")
        cmap.tableVersion = 0
        cmap.tables = [buildCmapSubTable(symbol_map(codes), 4, 3, 0)]
        fb.font["cmap"] = cmap
    else:
        fb.setupCharacterMap(unicode_map(codes, variant))
    outlines = {".notdef": notdef_glyph(min(1400, top))}
    outlines.update({name: draw_glyph(g, digits) for name, g in glyphs.items()})
    fb.setupGlyf(outlines)
    metrics = {".notdef": (600, 100)}
    for name, g in glyphs.items():
        outline = outlines[name]
        outline.recalcBounds(fb.font["glyf"])
        metrics[name] = (round(g.advance * module), getattr(outline, "xMin", 0))
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=top, descent=0, lineGap=0)
    ps_name = family.replace(" ", "").replace("-", "") + "-Regular"
    copyright_text = COPYRIGHT + (". " + OCRB_NOTICE if key == "upcean" else ".")
    fb.setupNameTable({
        "copyright": copyright_text,
        "familyName": family,
        "styleName": "Regular",
        "uniqueFontIdentifier": "%s;%s" % (VERSION, ps_name),
        "fullName": family,
        "version": "Version " + VERSION,
        "psName": ps_name,
        "description": "Barcode font: each character is one element of a symbol.",
        "licenseDescription": LICENSE,
        "licenseInfoURL": LICENSE_URL,
    }, windows=True, mac=False)
    if symbol:  # a symbol font's names are in the symbol encoding too
        for record in fb.font["name"].names:
            record.platEncID = 0
        code_page_bits = 1 << SYMBOL_CODE_PAGE_BIT
        ranges = {"ulUnicodeRange1": 0, "ulUnicodeRange2": 1 << (60 - 32),  # the Private Use Area
                  "ulUnicodeRange3": 0, "ulUnicodeRange4": 0}
    else:
        served = set(ANSI_CODE_PAGES) - (excluded_code_pages(codes, variant) if variant else set())
        code_page_bits = sum(1 << ANSI_CODE_PAGES[cp] for cp in served)
        ranges = {}
    fb.setupOS2(version=4, achVendID="NONE", fsType=0, usWeightClass=400, usWidthClass=5,
                fsSelection=0x40 | 0x80,  # regular; line spacing from the typographic metrics
                sTypoAscender=top, sTypoDescender=0, sTypoLineGap=0,
                usWinAscent=top, usWinDescent=0,
                sxHeight=top, sCapHeight=top,
                ulCodePageRange1=code_page_bits & 0xFFFFFFFF, ulCodePageRange2=0,
                **ranges)
    fb.setupPost(isFixedPitch=0, underlinePosition=-100, underlineThickness=50, keepGlyphNames=True)
    fb.setupHead(unitsPerEm=units_per_em, created=TIMESTAMP, modified=TIMESTAMP, fontRevision=float(VERSION),
                 flags=0x000B)  # baseline and left sidebearing at 0, integer scaling
    font = fb.font
    if symbol:
        # A symbol font's characters are named from the first of its page:
        # some renderers take the page from usFirstCharIndex, or put byte
        # 0x20 there. Keep it at U+F020 (and the last at the last byte's),
        # though the map also holds the default font's code points below.
        os2 = font["OS/2"]
        os2.usFirstCharIndex, os2.usLastCharIndex = SYMBOL_FIRST, SYMBOL_BASE + max(codes)
        os2.updateFirstAndLastCharIndex = lambda _font: None  # fontTools would recompute them from the map
    grid = key in GRID_FITTED
    prep = ttProgram.Program()
    prep.fromAssembly(PREP_DROPOUT + (PREP_ROWS if key in ROW_FITTED else PREP_GRID if grid else []))
    font["prep"] = newTable("prep")
    font["prep"].program = prep
    maxp = font["maxp"]
    maxp.maxZones = 1
    maxp.maxStackElements = 2
    if grid:
        fpgm = ttProgram.Program()
        fpgm.fromAssembly(FPGM_GRID)
        font["fpgm"] = newTable("fpgm")
        font["fpgm"].program = fpgm
        for name in order:
            g = font["glyf"][name]
            if g.numberOfContours > 0:
                g.program = grid_program(g)
        sizes = [len(font["glyf"][n].program.getBytecode()) for n in order if font["glyf"][n].numberOfContours > 0]
        maxp.maxStackElements = max(8, max(len(font["glyf"][n].coordinates) + 4 for n in order
                                           if font["glyf"][n].numberOfContours > 0))
        maxp.maxStorage = 2
        maxp.maxFunctionDefs = 1
        maxp.maxSizeOfInstructions = max(sizes + [len(fpgm.getBytecode())])
        font["head"].flags |= 0x0010  # instructions may change the advance
    if key in ROW_FITTED:
        fit_rows(font, order)
    gasp = newTable("gasp")
    gasp.version = 1
    gasp.gaspRange = {0xFFFF: 0x000F}
    font["gasp"] = gasp
    return file_name, font


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    maps = json.loads(Path(argv[1]).read_text())
    out = Path(argv[2])
    out.mkdir(parents=True, exist_ok=True)
    digits = DigitSource(OCRB)
    for key, variant, _, _ in all_fonts(maps):
        file_name, font = build_font(key, maps[key], digits, variant)
        path = out / (file_name + ".ttf")
        font.save(str(path), reorderTables=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
