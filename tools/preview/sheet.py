"""Pages of labelled symbols, drawn twice: as a PNG (the symbols rasterised at
a whole number of pixels per module) and as an SVG (the glyph outlines)."""

import html
from dataclasses import dataclass
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

import render

LABEL_FONT = Path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
LABEL_SIZE = 14
LINE = 19  # pixels per label line
GAP = 16   # between entries


@dataclass
class Entry:
    symbol: object  # barfont.Symbol, or None when there is nothing to draw
    lines: list     # label lines above the symbol


def printable(data):
    """Bytes as a label shows them: control characters and bytes from 0x7F
    on escaped, so that every byte of the data can be seen."""
    out = []
    for b in data:
        if b == 0x5C:
            out.append("\\\\")
        elif 0x20 <= b < 0x7F:
            out.append(chr(b))
        else:
            out.append({0x09: "\\t", 0x0A: "\\n", 0x0D: "\\r"}.get(b, f"\\x{b:02X}"))
    return "".join(out)


def _label_font():
    if LABEL_FONT.exists():
        return ImageFont.truetype(str(LABEL_FONT), LABEL_SIZE)
    return ImageFont.load_default()


def compose(entries, px_per_module, columns=1, margin=16):
    """(PIL image, SVG text) of the entries in rows of `columns`, each entry
    its label lines above its symbol."""
    font = _label_font()
    cells = []  # entry, symbol image, width, height
    for e in entries:
        image = render.raster(e.symbol, px_per_module) if e.symbol is not None and e.symbol.placed else None
        text_width = int(max((font.getlength(line) for line in e.lines), default=0))
        width = max(text_width, image.width if image else 0)
        cells.append((e, image, width, LINE * len(e.lines) + (image.height if image else 0)))
    widths = [max((c[2] for c in cells[k::columns]), default=0) for k in range(columns)]
    xs = [margin + sum(widths[:k]) + 2 * margin * k for k in range(columns)]
    placed, y = [], margin
    for row in range(0, len(cells), columns):
        batch = cells[row:row + columns]
        for k, (e, image, _, _) in enumerate(batch):
            placed.append((e, image, xs[k], y))
        y += max(c[3] for c in batch) + GAP
    width = xs[-1] + widths[-1] + margin
    height = y - GAP + margin

    page = Image.new("L", (width, height), 255)
    draw = ImageDraw.Draw(page)
    svg = []
    for e, image, x, y in placed:
        for n, line in enumerate(e.lines):
            draw.text((x, y + n * LINE), line, fill=0, font=font)
            svg.append(f'<text x="{x}" y="{y + n * LINE + LABEL_SIZE}" font-family="DejaVu Sans, sans-serif" '
                       f'font-size="{LABEL_SIZE}">{html.escape(line)}</text>')
        if image is not None:
            symbol_y = y + LINE * len(e.lines)
            page.paste(image, (x, symbol_y))
            group, _ = render.svg_group(e.symbol, px_per_module, x, symbol_y)
            svg.append(group)
    return page, render.svg_document("\n".join(svg), width, height)


def single(symbol, px_per_module):
    """One symbol alone with its quiet zones, as PNG image and SVG text."""
    image = render.raster(symbol, px_per_module)
    group, frame = render.svg_group(symbol, px_per_module)
    return image, render.svg_document(group, frame.width, frame.height)
