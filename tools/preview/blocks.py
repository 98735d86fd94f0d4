"""2D symbols as the companion returns them: the block text, lines of the
"Brivel 2D" font separated by CR LF, every line as tall as one block, laid
out line under line as a report field with line spacing exactly 1 sets them;
MaxiCode's text alike, each line one row of hexagons in "Brivel MaxiCode",
as tall as the row pitch. render.raster, render.freetype_raster and
render.svg_group draw the result."""

import barfont


def lines_of(text):
    """The lines of a block text (bytes)."""
    return text.split(b"\r\n") if text else []


def lay_out(font, text):
    """One barfont.Symbol of all lines, each a line (the font's ascent: a
    block, a row of hexagons) below the one before. The box comes from the line height, not the outlines:
    blocks with no dark module have none."""
    height = font.font["hhea"].ascent
    placed, missing, width = [], [], 0
    lines = lines_of(text)
    for k, line in enumerate(lines):
        row = barfont.lay_out(font, line)
        placed += [barfont.Placed(p.byte, p.glyph, p.x, -k * height) for p in row.placed]
        missing += row.missing
        width = max(width, row.width)
    return barfont.Symbol(font, placed, width, -(len(lines) - 1) * height if lines else 0, height, sorted(set(missing)))
