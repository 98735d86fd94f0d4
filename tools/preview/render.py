"""Draws a laid-out symbol at a whole number of pixels per module: as a
grey-scale raster (black on white, filled by the non-zero winding rule at
pixel centres, so a bar edge on a module boundary is exact) and as SVG.
A glyph whose pen position falls between pixels (the Intelligent Mail pitch
is 4.55 modules) starts at the nearest pixel, so that every bar keeps its
width and only the spaces between them differ, by one pixel at most."""

import math
from dataclasses import dataclass

from PIL import Image, ImageDraw, ImageFont

QUIET_MODULES = 12  # wider than any of the symbologies asks for
MARGIN_MODULES = 4  # above and below


@dataclass
class Frame:
    """Where a symbol lands: pixels per module, and its offsets in pixels."""
    px_per_module: int
    left: int
    top: int
    width: int
    height: int


def frame_for(symbol, px_per_module, quiet=QUIET_MODULES, margin=MARGIN_MODULES):
    m = symbol.font.module
    left = quiet * px_per_module
    top = margin * px_per_module
    width = math.ceil(symbol.width * px_per_module / m) + 2 * left
    height = math.ceil((symbol.y_max - symbol.y_min) * px_per_module / m) + 2 * top
    return Frame(px_per_module, left, top, width, height)


def pen_pixel(x, px_per_module, module):
    """The pixel column where a glyph whose pen position is x font units
    starts: x rounded to the nearest pixel, halves up."""
    return (2 * x * px_per_module + module) // (2 * module)


def _edges(symbol, frame):
    """The outline edges in pixel coordinates, y growing downwards."""
    m, k = symbol.font.module, frame.px_per_module
    for placed in symbol.placed:
        x0 = frame.left + pen_pixel(placed.x, k, m)
        for contour in placed.glyph.contours:
            points = [(x0 + x * k / m, frame.top + (symbol.y_max - placed.y - y) * k / m) for x, y in contour]
            for a, b in zip(points, points[1:] + points[:1]):
                if a[1] != b[1]:
                    yield a, b


def raster(symbol, px_per_module, quiet=QUIET_MODULES, margin=MARGIN_MODULES):
    frame = frame_for(symbol, px_per_module, quiet, margin)
    rows = [[] for _ in range(frame.height)]
    for (x0, y0), (x1, y1) in _edges(symbol, frame):
        direction = 1 if y1 > y0 else -1
        top, bottom = min(y0, y1), max(y0, y1)
        for r in range(max(0, math.ceil(top - 0.5)), min(frame.height, math.ceil(bottom - 0.5))):
            yc = r + 0.5
            rows[r].append((x0 + (yc - y0) * (x1 - x0) / (y1 - y0), direction))
    pixels = bytearray(b"\xff" * (frame.width * frame.height))
    for r, crossings in enumerate(rows):
        crossings.sort()
        winding, start = 0, 0.0
        base = r * frame.width
        for x, direction in crossings:
            if winding == 0:
                start = x
            winding += direction
            if winding == 0:
                c0 = max(0, math.ceil(start - 0.5))
                c1 = min(frame.width, math.ceil(x - 0.5))
                if c1 > c0:
                    pixels[base + c0:base + c1] = bytes(c1 - c0)
    return Image.frombytes("L", (frame.width, frame.height), bytes(pixels))


def freetype_raster(symbol, px_per_module, quiet=QUIET_MODULES, margin=MARGIN_MODULES):
    """The same picture drawn by FreeType from the font file, as a printer
    driver's font engine draws it: the font's own character map, advances and
    instructions, at the pixel size that makes a module px_per_module pixels."""
    font = symbol.font
    size = font.units_per_em * px_per_module / font.module
    if not size.is_integer():
        raise ValueError(f"{font.path}: {font.units_per_em} units per em is not a whole number of modules")
    face = ImageFont.truetype(str(font.path), int(size))
    frame = frame_for(symbol, px_per_module, quiet, margin)
    image = Image.new("L", (frame.width, frame.height), 255)
    lines = {}  # baseline: the characters set on it
    for placed in symbol.placed:
        lines.setdefault(placed.y, []).append(chr(font.code_point_of(placed.byte)))
    for y, chars in lines.items():
        baseline = frame.top + (symbol.y_max - y) * px_per_module / font.module
        ImageDraw.Draw(image).text((frame.left, baseline), "".join(chars), font=face, fill=0, anchor="ls")
    return image


def svg_group(symbol, px_per_module, x0=0, y0=0, quiet=QUIET_MODULES, margin=MARGIN_MODULES):
    """The symbol as an SVG group whose top left corner lies at (x0, y0),
    on a white field that includes its quiet zones."""
    frame = frame_for(symbol, px_per_module, quiet, margin)
    s = px_per_module / symbol.font.module
    out = [f'<g transform="translate({x0} {y0})">',
           f'<rect width="{frame.width}" height="{frame.height}" fill="#fff"/>',
           f'<g transform="translate({frame.left} {frame.top + symbol.y_max * s:g}) scale({s:g} {-s:g})" fill="#000">']
    for placed in symbol.placed:
        if placed.glyph.svg_path:
            out.append(f'<path transform="translate({placed.x} {placed.y})" d="{placed.glyph.svg_path}"/>')
    out.append("</g></g>")
    return "\n".join(out), frame


def svg_document(body, width, height):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n<rect width="{width}" height="{height}" fill="#fff"/>\n'
            f'{body}\n</svg>\n')
