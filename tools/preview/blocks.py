"""2D symbols as the companion returns them: the block text, lines of the
"Brivel 2D" font separated by CR LF, every line as tall as one block. Drawn
line under line, as a report field with line spacing exactly 1 sets them,
once from the glyph outlines and once by FreeType from the font file."""

from PIL import Image

import barfont
import render


def lines_of(text):
    """The lines of a block text (bytes)."""
    return text.split(b"\r\n") if text else []


def _line_symbol(font, line):
    """One line laid out in a box of exactly the font's ascent: blocks with
    no dark module have no outline, so the box cannot come from the outlines."""
    symbol = barfont.lay_out(font, line)
    symbol.y_min, symbol.y_max = 0, font.font["hhea"].ascent
    return symbol


def missing(font, text):
    """The bytes of the text that the font has no glyph for."""
    return sorted({b for line in lines_of(text) for b in barfont.lay_out(font, line).missing})


def draw(font, text, px_per_module, quiet_modules, freetype=False):
    """The symbol at px_per_module pixels a module, quiet_modules light
    modules around it; lines stacked without gaps."""
    draw_line = render.freetype_raster if freetype else render.raster
    images = [draw_line(_line_symbol(font, line), px_per_module, quiet=0, margin=0) for line in lines_of(text)]
    q = quiet_modules * px_per_module
    width = max((im.width for im in images), default=0) + 2 * q
    height = sum(im.height for im in images) + 2 * q
    page = Image.new("L", (width, height), 255)
    y = q
    for im in images:
        page.paste(im, (q, y))
        y += im.height
    return page
