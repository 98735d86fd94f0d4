#!/usr/bin/python3
"""The barcode fonts against the library's character maps and against Zint.

    check_fonts.py FONTMAPS_TOOL

Builds the fonts twice from the maps that the tool prints and checks:
  - both builds give the same bytes, and the OpenType Sanitizer accepts them;
  - every character code of every map has its glyph in the Windows (3,1)
    cmap, also at the code points that the ANSI code pages turn it into; a
    code point that two code pages give to different bytes is left out of the
    default font and is its own page's byte in that page's variant, which
    does not claim the page that disagrees;
  - each glyph is bars on the module grid (and a readable digit where its
    element has one), and its bars are the element's standard pattern;
  - the postal fonts' bars, in inches or millimetres, keep their post's
    limits at the point size each is drawn for and at the ends of its range,
    and so does the DataBar fonts' module, GS1's limits on X;
  - font strings that the library writes for sample inputs, drawn glyph by
    glyph, give the same bars as Zint draws for the same data, and between
    them the samples draw every glyph (but the 2D blocks' and the DataBar
    modules', each held against its pattern);
  - the MaxiCode font's hexagons have the standard's shape and stay in
    their line, its ring slices draw the finder's rings at the standard's
    proportions, its row pitch is the hexagons' and its module the
    standard's at the README's point size; its sample strings give Zint's
    modules.
Exits non-zero and names every fault it finds.
"""

import json
import math
import re
import subprocess
import sys
import tempfile
from pathlib import Path

from fontTools.ttLib import TTFont

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "fonts"))
import build_fonts as bf  # noqa: E402  (the pattern tables and the file names)

FAULTS = []


def fault(message):
    FAULTS.append(message)


# --- Reading a glyph back --------------------------------------------------------


class DrawnGlyph:
    """A glyph's advance in modules, its bars as (x0, x1, y0, y1) in font
    units, and the contours that are not bars (the digit's ink)."""

    def __init__(self, font, name):
        glyf = font["glyf"]
        self.name = name
        self.advance_units = font["hmtx"][name][0]
        self.bars = []
        self.ink = []
        g = glyf[name]
        if g.numberOfContours <= 0:
            return
        coords, ends, flags = g.getCoordinates(glyf)
        start = 0
        for end in ends:
            points = [tuple(coords[i]) for i in range(start, end + 1)]
            on_curve = all(flags[i] & 1 for i in range(start, end + 1))
            xs = sorted({p[0] for p in points})
            ys = sorted({p[1] for p in points})
            if len(points) == 4 and on_curve and len(xs) == 2 and len(ys) == 2:
                self.bars.append((xs[0], xs[1], ys[0], ys[1]))
            else:
                self.ink.append(points)
            start = end + 1

    def modules(self, scan_y):
        """'1' for each module whose centre a bar covers on the line y = scan_y."""
        row = []
        for i in range(self.advance_units // bf.MODULE):
            x = (i + 0.5) * bf.MODULE
            row.append("1" if any(b[0] <= x < b[1] and b[2] <= scan_y < b[3] for b in self.bars) else "0")
        return "".join(row)

    def ink_shape(self):
        """The ink's points moved so that its lowest and leftmost point is at 0."""
        if not self.ink:
            return None
        x0 = min(p[0] for c in self.ink for p in c)
        y0 = min(p[1] for c in self.ink for p in c)
        return tuple(tuple((x - x0, y - y0) for x, y in c) for c in self.ink)

    def ink_bounds(self):
        pts = [p for c in self.ink for p in c]
        return min(p[0] for p in pts), min(p[1] for p in pts), max(p[0] for p in pts), max(p[1] for p in pts)


def check_grid(key, code, g):
    if g.advance_units % bf.MODULE:
        fault("%s 0x%02X: advance %d is not a whole number of modules" % (key, code, g.advance_units))
    for x0, x1, _, _ in g.bars:
        if x0 % bf.MODULE or x1 % bf.MODULE or x0 < 0 or x1 > g.advance_units:
            fault("%s 0x%02X: bar %d..%d is off the module grid or outside the advance" % (key, code, x0, x1))


# --- What each element should look like -----------------------------------------
# The bars come from the script's standard tables; the test reads them back
# from the outlines, so a glyph at the wrong code, a bar off by a module or a
# missing bar all show. (The tables themselves are held against Zint below.)


def modules_of_widths(widths):
    return "".join(("1" if i % 2 == 0 else "0") * int(w) for i, w in enumerate(widths))


def modules_of_wide(wide, narrow=1, wide_width=3):
    return modules_of_widths("".join(str(wide_width if w == "1" else narrow) for w in wide))


def expected_linear(key, e):
    role = e["role"]
    if key == "code128":
        return modules_of_widths(bf.CODE128_WIDTHS[e["value"]])
    if key == "code39":
        return modules_of_wide(bf.CODE39_WIDE[chr(e["char"]) if role == "char" else "*"]) + "0"
    if key == "i2of5":
        if role == "pair":
            bars, spaces = bf.TWO_OF_FIVE_WIDE[e["value"] // 10], bf.TWO_OF_FIVE_WIDE[e["value"] % 10]
            return modules_of_wide("".join(b + s for b, s in zip(bars, spaces)))
        return {"start": "1010", "stop": "11101"}[role]
    if key == "2of5":
        bars = {"digit": lambda: bf.TWO_OF_FIVE_WIDE[e["digit"]], "start": lambda: "110", "stop": lambda: "101"}[role]()
        modules = "".join(("111" if b == "1" else "1") + "0" for b in bars)
        return modules[:-1] if role == "stop" else modules
    raise KeyError(key)


def check_linear(key, code, e, g):
    want = expected_linear(key, e)
    got = g.modules((bf.LINEAR_BAR[0] + bf.LINEAR_BAR[1]) // 2)
    if got != want:
        fault("%s 0x%02X (%s): bars %s, standard pattern %s" % (key, code, e, got, want))
    for b in g.bars:
        if (b[2], b[3]) != bf.LINEAR_BAR:
            fault("%s 0x%02X: a bar spans y %d..%d, not the font's bar height" % (key, code, b[2], b[3]))
    if g.ink:
        fault("%s 0x%02X: contours that are not bars" % (key, code))


# The fonts whose map carries each glyph's modules, built by the library from
# the symbology's table: the bar band each draws, and the widths in modules
# that its bars and spaces may have (wide elements 2.5 narrow ones; Code 93's
# elements 1 to 4 modules; Pharmacode's bars 1 and 3 and its spaces 2).
# ITF-14's start and stop glyphs carry 20 light modules of quiet zone, and
# its glyphs bearer bars above and below the bars, over the whole advance.
MODULE_FONTS = {"codabar": bf.TWO_WIDTH_BAR, "code93": bf.CODE93_BAR, "msi": bf.TWO_WIDTH_BAR,
                "code11": bf.TWO_WIDTH_BAR, "itf14": bf.ITF14_BAR, "pharmacode": bf.PHARMACODE_BAR}
MODULE_WIDTHS = {"codabar": ({2, 5}, {2, 5}), "msi": ({2, 5}, {2, 5}), "code11": ({2, 5}, {2, 5}),
                 "itf14": ({2, 5}, {2, 5, 20}), "code93": ({1, 2, 3, 4}, {1, 2, 3, 4}),
                 "pharmacode": ({1, 3}, {2})}
TWO_WIDTH = ("codabar", "msi", "code11", "itf14")


def check_modules(key, code, e, g):
    band = MODULE_FONTS[key]
    want = e["modules"]
    got = g.modules((band[0] + band[1]) // 2)
    if got != want or g.advance_units != len(want) * bf.MODULE:
        fault("%s 0x%02X: bars %s, advance %d; the map's modules %s" % (key, code, got, g.advance_units, want))
    dark, light = MODULE_WIDTHS[key]
    for m, n in runs(want):
        if n not in (dark if m == "1" else light):
            fault("%s 0x%02X: a %s run of %d modules in %s" % (key, code, "dark" if m == "1" else "light", n, want))
    others = sorted((b[0], b[1], b[2], b[3]) for b in g.bars if (b[2], b[3]) != band)
    bearers = [(0, g.advance_units, 0, bf.ITF14_BEARER), (0, g.advance_units, bf.ITF14_BAR[1], bf.ITF14_TOP)]
    if others != (bearers if key == "itf14" else []):
        fault("%s 0x%02X: bars outside the font's band: %s" % (key, code, others))
    if g.ink:
        fault("%s 0x%02X: contours that are not bars" % (key, code))


def element_widths(modules):
    """The elements between the first bar and the last as n and w: wide when
    at least twice the narrowest."""
    found = runs(modules.strip("0"))
    narrowest = min(n for _, n in found)
    return "".join("w" if n >= 2 * narrowest else "n" for _, n in found)


def check_postnet(code, e, g):
    heights = "1" if e["role"] == "frame" else bf.POSTNET_BARS[e["digit"]]
    want = [(i * 5 * bf.MODULE, (i * 5 + 2) * bf.MODULE, 0, 1400 if h == "1" else 500) for i, h in enumerate(heights)]
    if sorted(g.bars) != want or g.advance_units != 5 * bf.MODULE * len(heights) or g.ink:
        fault("postnet 0x%02X (%s): bars %s, advance %d; want %s" % (code, e, sorted(g.bars), g.advance_units, want))


def check_planet(code, e, g):
    """Five bars of the digit's pattern, or the frame's one full bar, a bar at
    the start of each pitch; full and short bars from the baseline."""
    heights = "1" if e["role"] == "frame" else bf.PLANET_BARS[e["digit"]]
    pitch, width = bf.PLANET_PITCH * bf.MODULE, bf.PLANET_BAR_WIDTH * bf.MODULE
    want = [(i * pitch, i * pitch + width, *(bf.PLANET_FULL if h == "1" else bf.PLANET_SHORT))
            for i, h in enumerate(heights)]
    if sorted(g.bars) != want or g.advance_units != pitch * len(heights) or g.ink:
        fault("planet 0x%02X (%s): bars %s, advance %d; want %s" % (code, e, sorted(g.bars), g.advance_units, want))


# The postal fonts' bars in physical units: the limits every printed symbol
# must keep, as the posts publish them (USPS-B-3200 for the Intelligent Mail
# barcode, with its nominal sizes; USPS Publication 25 for Planet; Royal
# Mail's customer barcode and Mailmark specifications, which KIX shares;
# Australia Post's customer barcoding technical specifications), the point
# size each font is drawn for and the range over which fonts/README says
# every limit holds.
POSTAL = {
    "imb": {"unit": "inch", "size": 14.4, "range": (13.2, 15.8),
            "nominal": {"width": 0.020, "pitch": 1 / 22, "full": 0.145, "tracker": 0.048},
            "limits": {"width": (0.015, 0.025), "pitch": (0.0416, 0.0500), "full": (0.125, 0.165),
                       "tracker": (0.039, 0.057), "ascender": (0.082, 0.111)}},
    "planet": {"unit": "inch", "size": 13, "range": (12, 14),
               "limits": {"width": (0.015, 0.025), "pitch": (1 / 24, 1 / 20), "full": (0.115, 0.135),
                          "short": (0.040, 0.060)}},
    "rm4scc": {"unit": "mm", "size": 9.6, "range": (8.6, 10.2),
               "limits": {"width": (0.38, 0.63), "pitch": (25.4 / 24, 25.4 / 20), "full": (4.22, 5.84),
                          "tracker": (1.02, 1.52)}},
    "auspost": {"unit": "mm", "size": 15.3, "range": (14.4, 16.3),
                "limits": {"width": (0.4, 0.6), "pitch": (25.4 / 25, 25.4 / 22), "full": (4.2, 5.6),
                           "tracker": (1.0, 1.6), "ascender": (2.6, 3.7)}},
}
FOUR_STATE = ("imb", "rm4scc", "auspost")


def physical(units, point_size, unit):
    inch = units * point_size / 72 / bf.UNITS_PER_EM
    return inch * 25.4 if unit == "mm" else inch


def check_postal_sizes(key, units, spec=None):
    """Each dimension (in font units) at the font's point size and at the
    ends of its range, against the post's limits and nominal sizes (or
    spec's: a table of POSTAL's shape)."""
    spec = spec or POSTAL[key]
    unit = spec["unit"]
    for dim, u in units.items():
        nominal = spec.get("nominal", {}).get(dim)
        if nominal is not None and abs(physical(u, spec["size"], unit) - nominal) > 0.00005:
            fault("%s: %s %.5f %s at %s pt, nominal %.5f" % (key, dim, physical(u, spec["size"], unit), unit,
                                                              spec["size"], nominal))
        lo, hi = spec["limits"][dim]
        for size in (spec["size"], *spec["range"]):
            # The limits hold inclusive; a point range may end where one is met exactly.
            if not lo - 1e-9 <= physical(u, size, unit) <= hi + 1e-9:
                fault("%s: %s %.5f %s at %s pt, outside %.4f..%.4f" % (key, dim, physical(u, size, unit), unit,
                                                                        size, lo, hi))


def check_planet_sizes():
    check_postal_sizes("planet", {"width": bf.PLANET_BAR_WIDTH * bf.MODULE, "pitch": bf.PLANET_PITCH * bf.MODULE,
                                  "full": bf.PLANET_FULL[1] - bf.PLANET_FULL[0],
                                  "short": bf.PLANET_SHORT[1] - bf.PLANET_SHORT[0]})


def check_four_state(key, glyphs):
    """The four bar glyphs, by state: one bar each at the start of a pitch-wide
    advance; the tracker about the full bar's middle; the ascender and the
    descender from the tracker's end to the full bar's; the sizes within the
    post's limits over the font's point range."""
    bars = {}
    for state, g in glyphs.items():
        if len(g.bars) != 1 or g.ink or g.bars[0][0] != 0:
            fault("%s %s: want one bar at the glyph's start, have %s" % (key, state, g.bars))
            return
        bars[state] = g.bars[0]
    if sorted(bars) != ["ascender", "descender", "full", "tracker"]:
        fault("%s: bar states %s, want full, ascender, descender and tracker" % (key, sorted(bars)))
        return
    full, tracker = bars["full"], bars["tracker"]
    if full[2] + full[3] != tracker[2] + tracker[3]:
        fault("%s: the tracker %s is not about the full bar's middle %s" % (key, tracker, full))
    if bars["ascender"][2:] != (tracker[2], full[3]) or bars["descender"][2:] != (full[2], tracker[3]):
        fault("%s: ascender %s or descender %s does not join the tracker to the full bar's end"
              % (key, bars["ascender"], bars["descender"]))
    advances = {g.advance_units for g in glyphs.values()}
    widths = {b[1] - b[0] for b in bars.values()}
    if len(advances) != 1 or len(widths) != 1:
        fault("%s: advances %s and bar widths %s differ between the states" % (key, advances, widths))
        return
    units = {"width": widths.pop(), "pitch": advances.pop(), "full": full[3] - full[2],
             "tracker": tracker[3] - tracker[2], "ascender": bars["ascender"][3] - bars["ascender"][2]}
    check_postal_sizes(key, {dim: u for dim, u in units.items() if dim in POSTAL[key]["limits"]})


# The 2D block font. Pattern bits as the block layout defines them: bit 0 the
# top left module, 1 top right, 2 middle left, 3 middle right, 4 bottom left,
# 5 bottom right; the character of pattern p is 0x30 + p.
BLOCK_BITS = {(0, 0): 0, (1, 0): 1, (0, 1): 2, (1, 1): 3, (0, 2): 4, (1, 2): 5}  # (column, row from the top)
BLOCK_HEIGHT = 3 * bf.MODULE


def check_block(code, e, g):
    """The glyph's squares are exactly the dark modules of its pattern."""
    p = e["pattern"]
    if code != 0x30 + p:
        fault("block2d 0x%02X: pattern %d belongs at 0x%02X" % (code, p, 0x30 + p))
    if g.advance_units != 2 * bf.MODULE or g.ink:
        fault("block2d 0x%02X: advance %d, want 2 modules, and nothing but squares" % (code, g.advance_units))
    covered = set()
    for x0, x1, y0, y1 in g.bars:
        if any(v % bf.MODULE for v in (x0, x1, y0, y1)) or x0 < 0 or x1 > 2 * bf.MODULE or y0 < 0 or y1 > BLOCK_HEIGHT:
            fault("block2d 0x%02X: square %d..%d x %d..%d is off the module grid or outside the block"
                  % (code, x0, x1, y0, y1))
            continue
        for x in range(x0 // bf.MODULE, x1 // bf.MODULE):
            for y in range(y0 // bf.MODULE, y1 // bf.MODULE):
                covered.add((x, 2 - y))
    want = {cell for cell, bit in BLOCK_BITS.items() if p >> bit & 1}
    if covered != want:
        fault("block2d 0x%02X (pattern %d): dark modules %s, want %s" % (code, p, sorted(covered), sorted(want)))


def check_block_font(font, entries):
    """All 64 patterns, and a line exactly one block high, so lines stack."""
    if sorted(e["pattern"] for e in entries) != list(range(64)):
        fault("block2d: the map does not hold each of the 64 patterns once")
    hhea, os2 = font["hhea"], font["OS/2"]
    spans = {"hhea": (hhea.ascent - hhea.descent, hhea.lineGap),
             "typo": (os2.sTypoAscender - os2.sTypoDescender, os2.sTypoLineGap),
             "win": (os2.usWinAscent + os2.usWinDescent, 0)}
    for which, (height, gap) in spans.items():
        if height != BLOCK_HEIGHT or gap != 0:
            fault("block2d: %s ascent + descent %d, line gap %d; want %d and 0" % (which, height, gap, BLOCK_HEIGHT))
    if not os2.fsSelection & 0x80:
        fault("block2d: line spacing does not come from the typographic metrics")


# The DataBar fonts. The character of pattern p is 0x30 + p, bit 0 of p the
# leftmost of its 6 modules and a set bit a dark one. Every bar stands on the
# baseline as high as the tallest of the least heights of the forms the font
# serves (GS1 General Specifications: Omnidirectional 33X, Expanded 34X,
# Limited 10X; Truncated 13X), and the line is exactly that high.
DATABAR_MODULES = 6
DATABAR_MIN_HEIGHTS = {"databar": {"omnidirectional": 33, "expanded": 34, "limited": 10},
                       "databar_truncated": {"truncated": 13}}
# The module at the point size fonts/README gives, and over its range, within
# GS1's limits on X for DataBar scanned at the point of sale: 0.264 mm to
# 0.660 mm, target 0.330 mm. Grid fitted, the module prints as whole dots:
# over the narrower range it stays within them at each of the resolutions.
DATABAR_SIZES = {"unit": "mm", "size": 18.7, "range": (15, 37.4), "limits": {"width": (0.264, 0.660)},
                 "fitted_range": (17.8, 35.9), "dpi": (203, 300, 600, 1200)}


def databar_height(key):
    return max(DATABAR_MIN_HEIGHTS[key].values()) * bf.MODULE


def check_databar(key, code, e, g):
    """The glyph's bars are exactly the dark runs of its pattern, one bar a
    run, each from the baseline to the font's height; a glyph without bars
    holds one point at its origin and nothing else."""
    p = e["pattern"]
    if code != 0x30 + p:
        fault("%s 0x%02X: pattern %d belongs at 0x%02X" % (key, code, p, 0x30 + p))
    height = databar_height(key)
    dark = "".join("1" if p >> i & 1 else "0" for i in range(DATABAR_MODULES))
    want, x = [], 0
    for m, n in runs(dark):
        if m == "1":
            want.append((x * bf.MODULE, (x + n) * bf.MODULE, 0, height))
        x += n
    if sorted(g.bars) != want or g.advance_units != DATABAR_MODULES * bf.MODULE:
        fault("%s 0x%02X (pattern %d, %s): bars %s, advance %d; want %s, advance %d"
              % (key, code, p, dark, sorted(g.bars), g.advance_units, want, DATABAR_MODULES * bf.MODULE))
    if g.ink and (g.bars or g.ink != [[(0, 0)]]):
        fault("%s 0x%02X: contours that are not bars: %s" % (key, code, g.ink))


def check_databar_font(key, font, entries, glyph_of):
    """All 64 patterns once; a line as high as the bars, with no descent and
    no line gap; every glyph fitted to the grid, the one of six light modules
    too (a glyph without points would keep its advance unfitted); the module
    within GS1's limits over the point range."""
    if sorted(e["pattern"] for e in entries) != list(range(64)):
        fault("%s: the map does not hold each of the 64 patterns once" % key)
    height = databar_height(key)
    hhea, os2 = font["hhea"], font["OS/2"]
    metrics = {"hhea": (hhea.ascent, -hhea.descent, hhea.lineGap),
               "typo": (os2.sTypoAscender, -os2.sTypoDescender, os2.sTypoLineGap),
               "win": (os2.usWinAscent, os2.usWinDescent, 0)}
    for which, got in metrics.items():
        if got != (height, 0, 0):
            fault("%s: %s ascent, descent, line gap %s; want %s" % (key, which, got, (height, 0, 0)))
    for code, name in sorted(glyph_of.items()):
        g = font["glyf"][name]
        program = g.program.getAssembly() if g.numberOfContours > 0 and hasattr(g, "program") else []
        if not any(op.startswith("LOOPCALL") for op in program):
            fault("%s 0x%02X: no instructions fit its advance to the grid" % (key, code))
    spec = DATABAR_SIZES
    check_postal_sizes(key, {"width": bf.MODULE}, spec)
    lo, hi = spec["limits"]["width"]
    for size in (spec["size"], *spec["fitted_range"]):
        for dpi in spec["dpi"]:
            dots = max(1, int(physical(bf.MODULE, size, "inch") * dpi + 0.5))
            if not lo <= dots / dpi * 25.4 <= hi:
                fault("%s: at %s pt and %d dpi the module prints as %d dots, %.3f mm, outside %.3f..%.3f"
                      % (key, size, dpi, dots, dots / dpi * 25.4, lo, hi))


# The digits outside the bars may reach into the light modules that follow
# them in every layout: the lead-in (6) after a leading digit, the lead-in or
# the add-on guard's gap (7) or the quiet zone after a check digit.
DIGIT_OVERHANG = {"readable": 6, "ean13_leading": 6}


# role -> (module pattern, bar band, where the digit is: None, 'below' or 'above')
def expected_upcean(e):
    role = e["role"]
    short, long_, addon = bf.UPC_SHORT_BAR, bf.UPC_LONG_BAR, bf.UPC_ADDON_BAR
    if role in ("left", "right"):
        return bf.EAN_SETS[e["set"]][e["digit"]], short, "below"
    if role in ("upca_number_system", "upca_check"):
        return bf.EAN_SETS[e["set"]][e["digit"]], long_, None
    if role == "addon":
        return bf.EAN_SETS[e["set"]][e["digit"]], addon, "above"
    if role == "readable":
        return "0" * 3, None, "below"
    if role == "ean13_leading":
        return "0" * 5, None, "below"
    return {
        "left_guard": ("101", long_, None), "right_guard": ("101", long_, None),
        "centre_guard": ("01010", long_, None), "upce_guard": ("010101", long_, None),
        "lead_in": ("000000", None, None), "addon_guard": ("0000000" + "1011", addon, None),
        "addon_delineator": ("01", addon, None),
    }[role]


def check_upcean(code, e, g, digit_shapes):
    pattern, band, digit_at = expected_upcean(e)
    scan_y = (bf.UPC_SHORT_BAR[0] + bf.UPC_ADDON_BAR[1]) // 2  # crosses every bar of every height
    got = g.modules(scan_y)
    if got != pattern:
        fault("upcean 0x%02X (%s): bars %s, standard pattern %s" % (code, e, got, pattern))
    for b in g.bars:
        if (b[2], b[3]) != band:
            fault("upcean 0x%02X (%s): a bar spans y %d..%d, want %s" % (code, e, b[2], b[3], band))
    if digit_at is None:
        if g.ink:
            fault("upcean 0x%02X (%s): ink where no digit belongs" % (code, e))
        return
    if not g.ink:
        fault("upcean 0x%02X (%s): no readable digit" % (code, e))
        return
    x0, y0, x1, y1 = g.ink_bounds()
    lowest_bar = min((b[2] for b in g.bars), default=bf.UPC_TOP)
    if x0 < 0 or x1 > g.advance_units + DIGIT_OVERHANG.get(e["role"], 0) * bf.MODULE:
        fault("upcean 0x%02X: the digit reaches outside the glyph's advance" % code)
    if digit_at == "below" and not (y0 >= 0 and y1 < lowest_bar):
        fault("upcean 0x%02X: the digit (y %d..%d) is not below the bars" % (code, y0, y1))
    if digit_at == "above" and not (y0 > max(b[3] for b in g.bars) and y1 <= bf.UPC_TOP):
        fault("upcean 0x%02X: the digit (y %d..%d) is not above the add-on bars" % (code, y0, y1))
    digit_shapes.setdefault(e["digit"], {}).setdefault(g.ink_shape(), []).append(code)


def check_digit_shapes(digit_shapes):
    """Every glyph of a digit shows the same digit, and no two digits look alike."""
    first = {}
    for d, shapes in sorted(digit_shapes.items()):
        if len(shapes) != 1:
            fault("upcean: digit %d is drawn in %d different ways: %s" % (d, len(shapes), list(shapes.values())))
        first[d] = next(iter(shapes))
    if len(set(first.values())) != len(first):
        fault("upcean: two digits share one outline")
    if sorted(first) != list(range(10)):
        fault("upcean: readable digits %s, want 0 to 9" % sorted(first))


# --- Fonts as a whole ---------------------------------------------------------------


def primary_code_point(b):
    return b if b < 0x80 or b >= 0xA0 else ord(bytes([b]).decode("cp1252"))


def check_symbol_map(key, font, entries):
    """The symbol variant: its one map is a Windows symbol map holding each
    byte at U+F000 + byte; its code page range is Symbol alone, so that
    Windows passes its bytes through no code page; its names are in the
    symbol encoding; its first character is U+F020. The map's other code points are the default font's
    (checked as the default font's map is), for a host that converts the
    bytes itself before it draws."""
    tables = [(t.platformID, t.platEncID) for t in font["cmap"].tables]
    if tables != [(3, 0)]:
        fault("%s (symbol): character maps %s, want the Windows symbol map alone" % (key, tables))
        return None
    cmap = font["cmap"].getcmap(3, 0).cmap
    for e in entries:
        name, want = cmap.get(bf.SYMBOL_BASE + e["code"]), cmap.get(primary_code_point(e["code"]))
        if name is None or name != want:
            fault("%s (symbol): byte 0x%02X at U+%04X reaches %s, not its glyph %s"
                  % (key, e["code"], bf.SYMBOL_BASE + e["code"], name, want))
    extra = sorted(u for u in cmap if u >> 8 == bf.SYMBOL_BASE >> 8 and u - bf.SYMBOL_BASE not in
                   {e["code"] for e in entries})
    if extra:
        fault("%s (symbol): maps code points of no byte: %s" % (key, " ".join("U+%04X" % u for u in extra)))
    if font["OS/2"].ulCodePageRange1 != 1 << bf.SYMBOL_CODE_PAGE_BIT or font["OS/2"].ulCodePageRange2 != 0:
        fault("%s (symbol): code page range %08X %08X, want Symbol alone"
              % (key, font["OS/2"].ulCodePageRange1, font["OS/2"].ulCodePageRange2))
    if any(r.platformID == 3 and r.platEncID != 0 for r in font["name"].names):
        fault("%s (symbol): a Windows name outside the symbol encoding" % key)
    # Renderers find a symbol font's page, or byte 0x20's place, at usFirstCharIndex.
    last = bf.SYMBOL_BASE + max(e["code"] for e in entries)
    if (font["OS/2"].usFirstCharIndex, font["OS/2"].usLastCharIndex) != (bf.SYMBOL_FIRST, last):
        fault("%s (symbol): first and last character U+%04X, U+%04X, want U+%04X, U+%04X"
              % (key, font["OS/2"].usFirstCharIndex, font["OS/2"].usLastCharIndex, bf.SYMBOL_FIRST, last))
    return font["cmap"].getcmap(3, 0)


def check_cmap(key, font, entries, variant=None):
    """Every byte reaches its glyph at its Latin-1 code point and at what each
    code page turns it into; a code point two bytes share is left out, but in
    the variant for a code page, where it is that page's byte (and the pages
    that disagree are left out of the font's code page range)."""
    if variant == "symbol":
        cmap, variant = check_symbol_map(key, font, entries), None
    else:
        cmap = font["cmap"].getcmap(3, 1)
    if cmap is None:
        fault("%s: no Windows (3,1) cmap" % key)
        return {}
    cmap = cmap.cmap
    glyph_of = {}
    for e in entries:
        b = e["code"]
        name = cmap.get(primary_code_point(b))
        if name is None:
            fault("%s: byte 0x%02X has no glyph" % (key, b))
            continue
        glyph_of[b] = name
    # A code point that two bytes with different glyphs become under some code
    # pages cannot serve both: the font leaves it out. Every other conversion
    # must land on the byte's own glyph.
    sources = {}
    for cp in bf.ANSI_CODE_PAGES:
        for b in glyph_of:
            u = bf.ansi_code_point(cp, b) if b >= 0x80 else b
            if u is not None:
                sources.setdefault(u, set()).add(glyph_of[b])
    for cp in bf.ANSI_CODE_PAGES:
        for b, name in glyph_of.items():
            u = bf.ansi_code_point(cp, b) if b >= 0x80 else b
            if u is None:
                fault("%s: byte 0x%02X has no code point under %s" % (key, b, cp))
            elif len(sources[u]) == 1 and cmap.get(u) != name:
                fault("%s: byte 0x%02X under %s becomes U+%04X, which maps to %s, not %s"
                      % (key, b, cp, u, cmap.get(u), name))
            elif len(sources[u]) > 1:
                want = name if cp == variant else None if variant is None else cmap.get(u)
                if cmap.get(u) != want:
                    fault("%s (%s): U+%04X, shared by two bytes, maps to %s, not %s"
                          % (key, variant or "default", u, cmap.get(u), want))
                if variant is not None and cp != variant and cmap.get(u) != name:
                    bit = 1 << bf.ANSI_CODE_PAGES[cp]
                    if font["OS/2"].ulCodePageRange1 & bit:
                        fault("%s: serves %s, which turns byte 0x%02X into U+%04X, another byte's glyph here"
                              % (key, cp, b, u))
    return glyph_of


def check_font_tables(key, font):
    for tag in ("GSUB", "GPOS", "kern", "GDEF", "morx"):
        if tag in font:
            fault("%s: has a %s table" % (key, tag))
    module, units_per_em = bf.module_units(key)
    if units_per_em % module or font["head"].unitsPerEm != units_per_em:
        fault("%s: unitsPerEm %d is not a whole number of modules" % (key, font["head"].unitsPerEm))
    prep = font["prep"].program.getAssembly() if "prep" in font else []
    if not any(op.startswith("SCANCTRL") for op in prep) or not any(op.startswith("SCANTYPE") for op in prep):
        fault("%s: dropout control is not switched on" % key)
    head, os2, hhea = font["head"], font["OS/2"], font["hhea"]
    if os2.usWinAscent < head.yMax or os2.usWinDescent < -head.yMin:
        fault("%s: Windows ascent/descent %d/%d do not cover y %d..%d"
              % (key, os2.usWinAscent, os2.usWinDescent, head.yMin, head.yMax))
    if hhea.ascent < head.yMax or -hhea.descent < -head.yMin:
        fault("%s: ascent/descent do not cover the glyphs" % key)


def check_font(key, font, entries, variant=None):
    check_font_tables(key, font)
    glyph_of = check_cmap(key, font, entries, variant)
    digit_shapes = {}
    rows = {}
    bar_states = {}
    for e in entries:
        code = e["code"]
        if code not in glyph_of:
            continue
        g = DrawnGlyph(font, glyph_of[code])
        rows[code] = g
        if key in FOUR_STATE:
            bar_states[e["bar"]] = g
        if key == "imb":  # its pitch is off the module grid: checked in inches
            continue
        if key == "maxicode":  # hexagons, not bars
            rows[code] = (font["hmtx"][glyph_of[code]][0], contours_of(font, glyph_of[code]) or [])
            check_maxicode(code, e, font, glyph_of[code])
            continue
        check_grid(key, code, g)
        if key == "postnet":
            check_postnet(code, e, g)
        elif key == "planet":
            check_planet(code, e, g)
        elif key == "block2d":
            check_block(code, e, g)
        elif key == "upcean":
            check_upcean(code, e, g, digit_shapes)
        elif key in DATABAR_MIN_HEIGHTS:
            check_databar(key, code, e, g)
        elif key in MODULE_FONTS:
            check_modules(key, code, e, g)
        elif key not in FOUR_STATE:  # the four bar states are checked together below
            check_linear(key, code, e, g)
    if key == "upcean":
        check_digit_shapes(digit_shapes)
    if key == "block2d":
        check_block_font(font, entries)
    if key in DATABAR_MIN_HEIGHTS:
        check_databar_font(key, font, entries, glyph_of)
    if key in FOUR_STATE:
        check_four_state(key, bar_states)
    if key == "planet":
        check_planet_sizes()
    if key == "maxicode":
        check_maxicode_font(font, entries, glyph_of)
    return rows


# --- MaxiCode ------------------------------------------------------------------
# The standard's nominal module: the hexagons' centres 0.88 mm apart along a
# row, the rows 0.76 mm apart, each hexagon 0.76 mm across its flats; the
# symbol 28.14 x 26.91 mm with a quiet zone of one module about it. The
# finder: centred on module 14 of row 16, three dark rings, the outer one 9
# modules across, the light centre's radius the apex radius of a hexagon
# that fills its cell, the five rings between it and the outer edge of one
# width (Zint draws it so too).
MAXI_X_MM = 0.88
MAXI_FLAT = 0.76 / 0.88  # across the flats, in modules
MAXI_SYMBOL_MM = (28.14, 26.91)
MAXICODE_POINT_SIZE = 50  # the README's: the nominal module
MAXI_FINDER_ROW, MAXI_FINDER_X = 16, 14.5
MAXI_RADII = [1 / 3 ** 0.5 + i * (4.5 - 1 / 3 ** 0.5) / 5 for i in range(6)]


def contours_of(font, name):
    """A glyph's contours as point lists (every point on the curve, as the
    MaxiCode font draws only straight edges), or None if a point is not."""
    glyf = font["glyf"]
    g = glyf[name]
    if g.numberOfContours <= 0:
        return []
    coords, ends, flags = g.getCoordinates(glyf)
    out, start = [], 0
    for end in ends:
        if not all(flags[i] & 1 for i in range(start, end + 1)):
            return None
        out.append([tuple(coords[i]) for i in range(start, end + 1)])
        start = end + 1
    return out


def winding(contours, x, y):
    """The non-zero winding number of the point: TrueType fills where it is not 0."""
    w = 0
    for c in contours:
        for i, (x0, y0) in enumerate(c):
            x1, y1 = c[(i + 1) % len(c)]
            if (y0 <= y) != (y1 <= y):
                cross = x0 + (y - y0) * (x1 - x0) / (y1 - y0)
                if cross > x:
                    w += 1 if y1 > y0 else -1
    return w


def maxi_metrics(font):
    module, units_per_em = bf.module_units("maxicode")
    return module, font["hhea"].ascent - font["hhea"].descent


def maxi_finder_band(dx, dy, margin):
    """'dark' or 'light' for a point (modules from the finder's centre) at
    least margin from every ring's edge; None nearer an edge or outside."""
    r = math.hypot(dx, dy)
    if any(abs(r - edge) < margin for edge in MAXI_RADII) or r > MAXI_RADII[-1]:
        return None
    if r < MAXI_RADII[0]:
        return "light"
    band = max(i for i in range(5) if r >= MAXI_RADII[i])
    return "dark" if band % 2 == 0 else "light"


def check_hexagon(code, contour, module, line):
    """A pointy-top hexagon, the standard's across its flats, its slanted
    sides at 30 degrees, cut only where it meets its line's top and bottom."""
    xs = [p[0] for p in contour]
    flat = (max(xs) - min(xs)) / module
    if abs(flat - MAXI_FLAT) > 0.01:
        fault("maxicode 0x%02X: a hexagon %.3f modules across its flats, want %.3f" % (code, flat, MAXI_FLAT))
    for i, (x0, y0) in enumerate(contour):
        x1, y1 = contour[(i + 1) % len(contour)]
        if x0 == x1 or (y0 == y1 and y0 in (0, line)):
            continue  # a flat, or a cut at the line's edge
        angle = math.degrees(math.atan2(abs(y1 - y0), abs(x1 - x0)))
        if abs(angle - 30) > 1.5:
            fault("maxicode 0x%02X: a hexagon's side at %.1f degrees, want 30" % (code, angle))


def check_maxicode(code, e, font, name):
    module, line = maxi_metrics(font)
    advance = font["hmtx"][name][0]
    contours = contours_of(font, name)
    if contours is None:
        fault("maxicode 0x%02X: a curve point in a glyph of straight edges" % code)
        return
    role = e["role"]
    if role == "indent":
        if advance != module // 2 or any(len(c) > 1 for c in contours):
            fault("maxicode 0x%02X: the indent advances %d units and draws %d contours; want half a module, "
                  "nothing" % (code, advance, len(contours)))
        return
    if advance != 3 * module:
        fault("maxicode 0x%02X: advance %d, want 3 modules" % (code, advance))
    points = [p for c in contours for p in c]
    if points and (min(p[0] for p in points) < 0 or max(p[0] for p in points) > advance or
                   min(p[1] for p in points) < 0 or max(p[1] for p in points) > line):
        fault("maxicode 0x%02X: ink outside its cell and line" % code)
    centre_y = line / 2
    for i, d in enumerate(e["dark"]):
        if role == "ring" and e["free"][i] == "0":
            continue  # in the finder's area: the rings' own
        if (winding(contours, (i + 0.5) * module, centre_y) != 0) != (d == "1"):
            fault("maxicode 0x%02X (%s): module %d drawn %s" % (code, e, i, "light" if d == "1" else "dark"))
    if role == "modules":
        hexagons = [c for c in contours if len(c) > 1]
        if len(hexagons) != e["dark"].count("1"):
            fault("maxicode 0x%02X: %d contours for %s" % (code, len(hexagons), e["dark"]))
        for c in hexagons:
            check_hexagon(code, c, module, line)
        return
    # A ring slice: on a grid of points over the cell, the rings' dark and
    # light bands where the finder's proportions put them, away from the
    # hexagons of its free modules.
    origin = e["column"] + (0.5 if e["row"] % 2 else 0)
    wrong = 0
    for gx in range(2, advance, 6):
        for gy in range(2, line, 6):
            x = origin + gx / module - MAXI_FINDER_X
            y = (e["row"] - MAXI_FINDER_ROW) * line / module + (centre_y - gy) / module
            want = maxi_finder_band(x, y, 2 / module)
            if want is None:
                near_hexagon = any(abs(gx - (i + 0.5) * module) < module / 2 for i, f in enumerate(e["free"])
                                   if f == "1")
                want = None if near_hexagon else "light"
                if want is None or math.hypot(x, y) < MAXI_RADII[-1] + 2 / module:
                    continue
            if (winding(contours, gx, gy) != 0) != (want == "dark"):
                wrong += 1
    if wrong:
        fault("maxicode 0x%02X (%s): %d points of the cell off the finder's rings" % (code, e, wrong))


def check_maxicode_font(font, entries, glyph_of):
    """The line one row high, the row pitch the hexagons', every glyph fitted,
    every ring cell met by the rings there, and the nominal size."""
    module, line = maxi_metrics(font)
    hhea, os2 = font["hhea"], font["OS/2"]
    if hhea.lineGap or os2.sTypoLineGap or os2.sTypoAscender - os2.sTypoDescender != line or \
            os2.usWinAscent + os2.usWinDescent != line:
        fault("maxicode: the line metrics differ: hhea %d/%d, typo %d/%d/%d, win %d/%d"
              % (hhea.ascent, hhea.descent, os2.sTypoAscender, os2.sTypoDescender, os2.sTypoLineGap,
                 os2.usWinAscent, os2.usWinDescent))
    if not os2.fsSelection & 0x80:
        fault("maxicode: line spacing does not come from the typographic metrics")
    if abs(line / module - math.sqrt(3) / 2) > 0.001:
        fault("maxicode: row pitch %d of a module of %d, want sqrt(3)/2" % (line, module))
    for e in entries:
        g = font["glyf"][glyph_of[e["code"]]]
        if g.numberOfContours <= 0 or not g.program.getBytecode():
            fault("maxicode 0x%02X: no instructions fit it to the grid" % e["code"])
    rings = [e for e in entries if e["role"] == "ring"]
    cells = {(e["row"], e["column"]) for e in rings}
    for row, column in cells:
        count = sum(1 for e in rings if (e["row"], e["column"]) == (row, column))
        free = next(e["free"] for e in rings if (e["row"], e["column"]) == (row, column))
        if count != 2 ** free.count("1"):
            fault("maxicode: ring cell %d/%d has %d characters for free modules %s" % (row, column, count, free))
    check_maxicode_proportions_against_zint()
    mm = MAXICODE_POINT_SIZE / 72 * 25.4 * module / bf.module_units("maxicode")[1]
    size = (32 * mm, 33 * line / module * mm + 2 * mm)
    if abs(mm - MAXI_X_MM) > 0.01 or any(abs(a - b) > 0.2 for a, b in zip(size, MAXI_SYMBOL_MM)):
        fault("maxicode: at %g pt the module is %.3f mm and the symbol with its quiet zone %.2f x %.2f mm, "
              "want %.2f mm and %.2f x %.2f mm" % (MAXICODE_POINT_SIZE, mm, *size, MAXI_X_MM, *MAXI_SYMBOL_MM))


def check_maxicode_proportions_against_zint():
    """The finder and hexagon proportions the checks hold the font to, as
    Zint draws them in SVG: its rings as stroked circles, its hexagons as
    six-point paths, at 10 units a module."""
    import re
    svg = subprocess.run(["zint", "-b", "57", "--filetype=svg", "--scale=5", "--direct", "-d", "PROPORTIONS"],
                         capture_output=True, text=True, check=True).stdout
    module = 10.0
    circles = [tuple(map(float, c)) for c in
               re.findall(r'<circle cx="([\d.]+)" cy="([\d.]+)" r="([\d.]+)"[^>]*stroke-width="([\d.]+)"', svg)]
    hexagon = [tuple(map(float, p)) for p in re.findall(r"([\d.]+) ([\d.]+)", re.search(r'<path d="([^"]+)"', svg)[1])]
    if len(circles) != 3 or len(hexagon) != 6:
        fault("maxicode: Zint's drawing has %d circles and a path of %d points" % (len(circles), len(hexagon)))
        return
    xs, ys = [p[0] for p in hexagon], [p[1] for p in hexagon]
    flat, apex = (max(xs) - min(xs)) / module, (max(ys) - min(ys)) / module
    row0_y = (max(ys) + min(ys)) / 2 / module  # the first path is a module of row 0
    cx, cy = circles[0][0] / module, circles[0][1] / module
    edges = sorted(e for _, _, r, w in circles for e in ((r - w / 2) / module, (r + w / 2) / module))
    if abs(flat - MAXI_FLAT) > 0.01 or abs(apex / flat - 2 / 3 ** 0.5) > 0.01:
        fault("maxicode: Zint's hexagon is %.3f X across its flats and %.3f from apex to apex, want %.3f and "
              "2/sqrt(3) of that" % (flat, apex, MAXI_FLAT))
    if abs(cx - MAXI_FINDER_X) > 0.01 or abs((cy - row0_y) / (3 ** 0.5 / 2) - MAXI_FINDER_ROW) > 0.01:
        fault("maxicode: Zint's finder centre is at %.3f, %.3f X" % (cx, cy))
    if any(abs(a - b) > 0.005 for a, b in zip(edges, MAXI_RADII)):
        fault("maxicode: Zint's rings' edges at %s X, ours at %s"
              % (" ".join("%.3f" % e for e in edges), " ".join("%.3f" % e for e in MAXI_RADII)))


def maxicode_modules(rows, string, module, line):
    """The modules a MaxiCode string draws, glyph by glyph, line by line:
    each module's centre, 0 for the finder's area, as Zint dumps it."""
    out = []
    for r, text in enumerate(bytes(string).split(b"\r\n")):
        x = 0
        placed = []
        for c in text:
            placed.append((x, rows[c]))
            x += rows[c][0]
        bits = []
        for m in range(30):
            cx = (m + 0.5 + 0.5 * (r % 2)) * module
            dx, dy = cx / module - MAXI_FINDER_X, (r - MAXI_FINDER_ROW) * line / module
            if math.hypot(dx, dy) < MAXI_RADII[-1] + 0.25 or (r % 2 and m == 29):
                bits.append("0")
                continue
            dark = any(x0 <= cx < x0 + adv and winding(cs, cx - x0, line / 2) != 0 for x0, (adv, cs) in placed)
            bits.append("1" if dark else "0")
        out.append("".join(bits))
    return out


# --- Against Zint -----------------------------------------------------------------
# Zint draws Code 39 and the 2 of 5 family with wide elements of two or three
# modules, so those are compared element by element (narrow or wide); Code 128
# and EAN/UPC module for module. Light runs of 7 modules or more (the add-on
# gap, quiet space inside the string) are compared as "a gap".

ZINT = {"code128b": ["-b", "60"], "code128": ["-b", "20"], "gs1_128": ["-b", "16"], "ean13": ["-b", "13"], "upca": ["-b", "34"],
        "ean8": ["-b", "13"], "upce": ["-b", "37"], "code39": ["-b", "8"], "i2of5": ["-b", "3"],
        "2of5": ["-b", "7"], "postnet": ["-b", "40"], "imb": ["-b", "85"], "planet": ["-b", "82"],
        "rm4scc": ["-b", "70"], "kix": ["-b", "90"], "mailmark": ["-b", "121"], "auspost": ["-b", "63"],
        "auspost_reply": ["-b", "66"], "auspost_routing": ["-b", "67"], "auspost_redirect": ["-b", "68"],
        "databar_omni": ["-b", "29"], "databar_truncated": ["-b", "29"], "databar_limited": ["-b", "30"],
        "codabar": ["-b", "18"], "codabar_check": ["-b", "18", "--vers=1"], "code93": ["-b", "25"],
        "msi": ["-b", "47"], "msi_mod10": ["-b", "47", "--vers=1"], "msi_mod11": ["-b", "47", "--vers=3"],
        "msi_mod1110": ["-b", "47", "--vers=4"], "code11_c": ["-b", "1", "--vers=1"], "code11_ck": ["-b", "1"],
        "itf14": ["-b", "89"], "pharmacode": ["-b", "51"], "maxicode_mode4": ["-b", "57", "--mode=4"],
        "maxicode_mode5": ["-b", "57", "--mode=5"]}


def zint_rows(symbology, data, addon):
    text = bytes(data) + (b"+" + bytes(addon) if addon else b"")
    out = subprocess.run(["zint", *ZINT[symbology], "--binary", "--dump", "--esc", "-d",
                          "".join("\\x%02X" % c for c in text)], capture_output=True, text=True, check=True).stdout
    rows = []
    for line in out.splitlines():
        bits = "".join(format(int(h, 16), "0%db" % (4 * len(h))) for h in line.split())
        rows.append(bits)
    return rows


def runs(modules):
    out = []
    for m in modules:
        if out and out[-1][0] == m:
            out[-1][1] += 1
        else:
            out.append([m, 1])
    return out


def normalise(modules, two_widths):
    parts = []
    for m, n in runs(modules.strip("0")):
        if m == "0" and n >= 7:
            parts.append("|")
        elif two_widths:
            parts.append(m + ("w" if n > 1 else "n"))
        else:
            parts.append(m * n)
    return " ".join(parts) if two_widths else "".join(parts)


def our_modules(rows, string, scan_y):
    return "".join(rows[c].modules(scan_y) for c in string)


def four_state(g, all_glyphs):
    """F, A, D or T: whether the glyph's bar reaches more than a third of the
    full height above and below the middle of the tallest bar."""
    y0 = min(b[2] for h in all_glyphs for b in h.bars)
    y1 = max(b[3] for h in all_glyphs for b in h.bars)
    middle, reach = (y0 + y1) / 2, (y1 - y0) / 3
    up = any(b[3] > middle + reach for b in g.bars)
    down = any(b[2] < middle - reach for b in g.bars)
    return "FADT"[2 * (not up) + (not down)]


def check_against_zint(all_rows, samples):
    tried = 0
    drawn = {key: set() for key in all_rows}
    for s in samples:
        key, symbology = s["font"], s["symbology"]
        rows = all_rows[key]
        drawn[key].update(s["string"])
        if any(c not in rows for c in s["string"]):
            continue  # already reported: a byte without its glyph
        if not s["string"]:
            fault("sample %s %s: the library wrote the empty string" % (symbology, bytes(s["data"])))
            continue
        zint = zint_rows(symbology, s["data"], s["addon"])
        tried += 1
        label = "%s %r%s" % (symbology, bytes(s["data"]), " + %r" % bytes(s["addon"]) if s["addon"] else "")
        if key in FOUR_STATE:
            ours = "".join(four_state(rows[c], rows.values()) for c in s["string"])
            # Rows ascenders, trackers, descenders; a bar on every other module.
            top, middle, bottom = zint
            theirs = "".join("FADT"[2 * (top[i] != "1") + (bottom[i] != "1")]
                             for i in range(0, len(middle), 2) if middle[i] == "1")
        elif key == "maxicode":
            # Module for module, the finder's area and the odd rows' 30th light.
            ours = maxicode_modules(rows, s["string"], bf.MAXI_MODULE, bf.MAXI_ROW)
            theirs = [z[:30] for z in zint]
            if ours != theirs:
                fault("sample %s: modules other than Zint's at %s" % (label, " ".join(
                    "(%d,%d)" % (r, c) for r in range(len(theirs)) for c in range(30)
                    if r >= len(ours) or ours[r][c] != theirs[r][c])))
            continue
        elif key in DATABAR_MIN_HEIGHTS:
            # Module for module from the symbol's first module; the last
            # character's filling and Zint's last hex digit are light.
            ours = our_modules(rows, s["string"], databar_height(key) // 2).rstrip("0")
            theirs = zint[0].rstrip("0")
        elif key in MODULE_FONTS:
            band = MODULE_FONTS[key]
            ours = our_modules(rows, s["string"], (band[0] + band[1]) // 2)
            if key in TWO_WIDTH:
                ours, theirs = element_widths(ours), element_widths(zint[0])
            else:
                ours, theirs = normalise(ours, False), normalise(zint[0], False)
        elif key in ("postnet", "planet"):
            full = max(b[3] for g in rows.values() for b in g.bars)
            ours = "".join("F" if b[3] == full else "H" for c in s["string"] for b in sorted(rows[c].bars))
            top, bottom = zint[0], zint[-1]
            theirs = "".join("F" if top[i] == "1" else "H" for i, m in enumerate(bottom) if m == "1")
        else:
            scan_y = (bf.UPC_SHORT_BAR[0] + bf.UPC_ADDON_BAR[1]) // 2 if key == "upcean" else 1000
            two_widths = key in ("code39", "i2of5", "2of5")
            ours = normalise(our_modules(rows, s["string"], scan_y), two_widths)
            theirs = normalise(zint[0], two_widths)
        if ours != theirs:
            fault("sample %s: our bars\n  %s\nZint's\n  %s" % (label, ours, theirs))
    # The samples are chosen so that every glyph is held against Zint at least
    # once; the 2D blocks and the DataBar modules are held against their
    # patterns alone.
    for key, rows in all_rows.items():
        if key in ("block2d", "maxicode") or key in DATABAR_MIN_HEIGHTS:
            continue
        left_out = sorted(set(rows) - drawn[key])
        if left_out:
            fault("%s: no sample draws %s" % (key, " ".join("0x%02X" % c for c in left_out)))
    return tried


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    tool = argv[1]
    maps_text = subprocess.run([tool, "--samples"], capture_output=True, text=True, check=True).stdout
    maps = json.loads(maps_text)
    with tempfile.TemporaryDirectory() as tmp:
        tmp = Path(tmp)
        (tmp / "maps.json").write_text(maps_text)
        for out in ("a", "b"):
            subprocess.run([sys.executable, str(ROOT / "fonts" / "build_fonts.py"), str(tmp / "maps.json"),
                            str(tmp / out)], check=True)
        all_rows = {}
        for key, variant, file_name, family in bf.all_fonts(maps):
            a, b = tmp / "a" / (file_name + ".ttf"), tmp / "b" / (file_name + ".ttf")
            if a.read_bytes() != b.read_bytes():
                fault("%s: two builds from the same sources differ" % file_name)
            # The OpenType Sanitizer, as strict as a font loader gets, must take it as it is.
            ots = subprocess.run(["ots-sanitize", str(a), str(tmp / "sanitized.ttf")], capture_output=True, text=True)
            if ots.returncode != 0:
                fault("%s: ots-sanitize refuses it: %s" % (file_name, (ots.stdout + ots.stderr).strip()))
            font = TTFont(str(a))
            if font["name"].getDebugName(1) != family:
                fault("%s: family name %r, want %r" % (file_name, font["name"].getDebugName(1), family))
            rows = check_font(key, font, maps[key], variant)
            if variant is None:
                all_rows[key] = rows
            print("%s: %d character codes, each with its glyph and pattern checked" % (file_name, len(maps[key])))
        # The licence names every font the build draws (the variants by their pattern).
        licence = " ".join((ROOT / "fonts" / "OFL.txt").read_text().split())
        for file_name, _family, _glyph_of, _top in bf.FONTS.values():
            if file_name + ".ttf" not in licence:
                fault("%s.ttf: fonts/OFL.txt does not name it among the licensed fonts" % file_name)
        tried = check_against_zint(all_rows, maps["samples"] + maps["databar_samples"] + maps["two_width_samples"] +
                                   maps["maxicode_samples"])
        print("against Zint: %d sample symbols drawn glyph by glyph, every glyph in at least one" % tried)
    for f in FAULTS:
        print("FAULT: " + f)
    print("fonts: %s" % ("%d faults" % len(FAULTS) if FAULTS else "all checks pass"))
    return 1 if FAULTS else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
