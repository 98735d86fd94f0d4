"""A barcode font read with fontTools: one glyph per byte of a font string,
its advance and its outline, and the module (the narrow bar) in font units,
so that a symbol can be drawn at a whole number of pixels per module."""

import math
import sys
from dataclasses import dataclass
from pathlib import Path

from fontTools.pens.basePen import BasePen
from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.ttLib import TTFont

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "fonts"))
from build_fonts import FONT_MODULE, MODULE, SYMBOL_BASE, ansi_code_point  # noqa: E402  (Windows code pages)

CURVE_STEPS = 8  # straight pieces per curve segment when an outline is filled


class _Polygons(BasePen):
    """Collects an outline as closed polygons, curves cut into straight pieces."""

    def __init__(self, glyph_set):
        super().__init__(glyph_set)
        self.contours = []

    def _moveTo(self, p):
        self.contours.append([p])

    def _lineTo(self, p):
        self.contours[-1].append(p)

    def _qCurveToOne(self, p1, p2):
        p0 = self._getCurrentPoint()
        for i in range(1, CURVE_STEPS + 1):
            t = i / CURVE_STEPS
            u = 1 - t
            self.contours[-1].append((u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0],
                                      u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1]))

    def _curveToOne(self, p1, p2, p3):
        p0 = self._getCurrentPoint()
        for i in range(1, CURVE_STEPS + 1):
            t = i / CURVE_STEPS
            u = 1 - t
            a, b, c, d = u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t
            self.contours[-1].append((a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0],
                                      a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1]))


@dataclass
class Glyph:
    name: str
    advance: int
    contours: list  # closed polygons in font units
    svg_path: str   # the outline as an SVG path, curves kept


class BarFont:
    def __init__(self, path, code_page=None):
        """code_page: draw the bytes as a host on that Windows code page
        ("cp1250") passes them, converted to its code points. A symbol font
        (a Windows (3,0) map) takes each byte at U+F000 + byte, whatever the
        code page."""
        self.path = path
        self.font = TTFont(path)
        cmap = self.font["cmap"].getcmap(3, 1)
        self.symbol = cmap is None and self.font["cmap"].getcmap(3, 0) is not None
        if self.symbol:
            cmap = self.font["cmap"].getcmap(3, 0)
        if cmap is None:
            raise ValueError(f"{path}: no Windows (3,1) or (3,0) character map")
        self.code_page = None if self.symbol else code_page
        self.cmap = cmap.cmap
        self.glyph_set = self.font.getGlyphSet()
        self.units_per_em = self.font["head"].unitsPerEm
        self._glyphs = {}
        self.module = self._module()

    def code_point_of(self, byte):
        """The code point that prints a byte of a font string, or None. The
        byte's own code point first; a host that passes the string through
        the Windows code page sees another one for some bytes from 0x80 on,
        and the font maps that too."""
        if self.symbol:
            return SYMBOL_BASE + byte if SYMBOL_BASE + byte in self.cmap else None
        if self.code_page is not None and byte >= 0x80:
            c = ansi_code_point(self.code_page, byte)
            return c if c in self.cmap else None
        if byte in self.cmap:
            return byte
        if byte >= 0x80:
            c = ord(bytes([byte]).decode("cp1252", errors="replace"))
            if c in self.cmap:
                return c
        return None

    def glyph_for_byte(self, byte):
        c = self.code_point_of(byte)
        return None if c is None else self._glyph(self.cmap[c])

    def _glyph(self, name):
        if name not in self._glyphs:
            polygons = _Polygons(self.glyph_set)
            self.glyph_set[name].draw(polygons)
            svg = SVGPathPen(self.glyph_set)
            self.glyph_set[name].draw(svg)
            advance = self.font["hmtx"][name][0]
            self._glyphs[name] = Glyph(name, advance, polygons.contours, svg.getCommands())
        return self._glyphs[name]

    def _module(self):
        """Every font of the family draws its narrow bar 100 units wide. Its
        bars and spaces are whole modules, but a pitch need not be: the
        Intelligent Mail bars stand 4.55 modules apart, so the module is not
        what the advances have in common. A font with an em of its own has a
        module of its own (MaxiCode's 112 units, an em of 20)."""
        for module, units_per_em in FONT_MODULE.values():
            if self.units_per_em == units_per_em:
                return module
        if self.units_per_em % MODULE:
            raise ValueError(f"{self.path}: {self.units_per_em} units per em is not a whole number of modules")
        return MODULE


@dataclass
class Placed:
    byte: int
    glyph: Glyph
    x: int  # pen position in font units
    y: int = 0  # baseline, font units up from the first line's (lines of the 2D block text go down)


@dataclass
class Symbol:
    """A font string laid out in a font: glyphs at their pen positions."""
    font: BarFont
    placed: list
    width: int  # total advance, font units
    y_min: int
    y_max: int
    missing: list  # bytes without a glyph


def lay_out(font, data):
    placed, missing, x = [], [], 0
    for b in data:
        g = font.glyph_for_byte(b)
        if g is None:
            missing.append(b)
            continue
        placed.append(Placed(b, g, x))
        x += g.advance
    ys = [p[1] for pl in placed for c in pl.glyph.contours for p in c]
    y_min = math.floor(min(ys, default=0))
    y_max = math.ceil(max(ys, default=font.units_per_em))
    return Symbol(font, placed, x, min(y_min, 0), y_max, missing)
