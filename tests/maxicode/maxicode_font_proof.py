#!/usr/bin/python3
"""The MaxiCode font draws what the matrix says: the text the library writes
for generated messages of every mode, drawn line by line by FreeType from
the font file at several sizes, as a host sets lines of text, one row of
hexagons a line at the font's line height rounded to whole pixels.

    maxicode_font_proof.py FONTMAPS_TOOL TEXT_TOOL [--keep DIR]

For each symbol and size:
  - every module's centre is dark in the drawing exactly where the matrix
    has a dark module, at the fitted module (a whole number of pixels along
    the row) and the rounded line height;
  - the finder's rings are where their proportions put them: the middle of
    each dark ring dark and of each light circle light, all round;
  - nothing is drawn outside the symbol's box (a glyph left its line);
  - ZXing, told the image is a pure symbol, reads exactly the message.
Exits non-zero and names every fault."""

import json
import math
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "fonts"))
import build_fonts as bf  # noqa: E402  (the file name and the units)

# Pixels per em: 2.4 to 20.8 pixels a module; 208 and 417 are 50 pt at 300
# and 600 dpi.
SIZES = (48, 70, 100, 147, 208, 417)
QUIET = 3  # modules of light border
ROWS, COLUMNS = 33, 30
# The finder as the standard proportions it, in modules: centred on module
# 14 of row 16; radii from the centre's light circle (an apex radius of a
# hexagon that fills its cell) out to the outer ring, 9 modules across,
# the five rings between of one width.
FINDER_ROW, FINDER_X = 16, 14.5
RADII = [1 / math.sqrt(3) + i * (4.5 - 1 / math.sqrt(3)) / 5 for i in range(6)]
ROW_UNITS = 97  # the row pitch, sqrt(3)/2 of the module's 112 units


def round_half_up(v):
    return math.floor(v + 0.5)


class Drawing:
    """A symbol's text drawn at ppem pixels per em."""

    def __init__(self, font_path, text, ppem):
        # Each glyph advancing its own fitted width, as GDI sets a line. (A
        # layout that keeps the unrounded advances, as HarfBuzz's does, would
        # set the fitted cells at fractions apart, a gap between each two.)
        self.face = ImageFont.truetype(str(font_path), ppem, layout_engine=ImageFont.Layout.BASIC)
        module, units_per_em = bf.module_units("maxicode")
        self.exact_module = ppem * module / units_per_em
        self.module = max(1, round_half_up(self.exact_module))  # as the instructions fit it
        self.line = max(1, round_half_up(ppem * ROW_UNITS / units_per_em))
        self.row_scale = self.line * module / ROW_UNITS  # pixels a module upwards
        self.cell = self.face.getlength("0")
        self.indent = self.face.getlength("!")
        self.left = self.top = QUIET * self.module
        width = 2 * self.left + math.ceil(self.indent + 10 * self.cell)
        height = 2 * self.top + ROWS * self.line
        self.image = Image.new("L", (width, height), 255)
        draw = ImageDraw.Draw(self.image)
        for i, line in enumerate(text.split("\r\n")):
            draw.text((self.left, self.top + (i + 1) * self.line), line, font=self.face, fill=0, anchor="ls")

    def dark(self, x, y):
        return self.image.getpixel((int(x), int(y))) < 128

    def centre(self, r, c):
        x = self.left + (self.indent if r % 2 else 0) + c // 3 * self.cell + (c % 3 + 0.5) * self.module
        return x, self.top + (r + 0.5) * self.line


def in_finder(r, c):
    """Whether the module's centre lies within the outer ring or a quarter
    of a module from it: the finder's area, no data module (the nearest lie
    half a module out)."""
    x = c + 0.5 + 0.5 * (r % 2)
    return math.hypot(x - FINDER_X, (r - FINDER_ROW) * math.sqrt(3) / 2) < RADII[-1] + 0.25


def check(label, drawing, rows):
    faults = []
    d = drawing
    if d.cell != 3 * d.module:
        faults.append(f"{label}: a character advances {d.cell} pixels, not 3 modules of {d.module}")
    if abs(d.indent - d.module / 2) > 0.5:
        faults.append(f"{label}: the indent is {d.indent} pixels, not half a module of {d.module}")
    wrong = []
    for r in range(ROWS):
        for c in range(COLUMNS - r % 2):
            if in_finder(r, c):
                continue  # the rings, checked below
            if d.dark(*d.centre(r, c)) != (rows[r][c] == "1"):
                wrong.append(f"({r},{c})")
    if wrong:
        faults.append(f"{label}: modules drawn other than the matrix: {' '.join(wrong)}")
    # The rings, sampled where their middle is at least a pixel and a half
    # from their edges across and along.
    fx, fy = d.centre(FINDER_ROW, 14)
    band = (RADII[1] - RADII[0]) / 2 * min(d.module, d.row_scale)
    if band >= 1.5:
        off = []
        if d.dark(fx, fy):
            off.append("the centre")
        for i in range(5):
            middle = (RADII[i] + RADII[i + 1]) / 2
            for k in range(24):
                a = 2 * math.pi * k / 24
                x, y = fx + middle * math.cos(a) * d.module, fy - middle * math.sin(a) * d.row_scale
                if d.dark(x, y) != (i % 2 == 0):
                    off.append(f"ring band {i} at {15 * k} degrees")
        if off:
            faults.append(f"{label}: the finder is drawn other than its proportions: {', '.join(off)}")
    box = d.image.point(lambda v: 255 if v < 128 else 0).getbbox()
    inside = (d.left, d.top, math.ceil(d.left + d.indent + 10 * d.cell), d.top + ROWS * d.line)
    if box is None or box[0] < inside[0] or box[1] < inside[1] or box[2] > inside[2] or box[3] > inside[3]:
        faults.append(f"{label}: ink at {box}, outside the symbol's box {inside}")
    return faults


def read(path):
    out = subprocess.run(["ZXingReader", "-format", "MaxiCode", "-ispure", "-bytes", str(path)],
                         capture_output=True)
    return out.stdout


def main(argv):
    args = argv[1:]
    keep = None
    if "--keep" in args:
        i = args.index("--keep")
        keep = Path(args[i + 1])
        del args[i:i + 2]
    if len(args) != 2:
        sys.stderr.write(__doc__)
        return 2
    fontmaps, text_tool = args
    faults = []
    with tempfile.TemporaryDirectory() as tmp:
        out = keep or Path(tmp)
        out.mkdir(parents=True, exist_ok=True)
        maps = subprocess.run([fontmaps], capture_output=True, text=True, check=True).stdout
        (Path(tmp) / "maps.json").write_text(maps)
        subprocess.run([sys.executable, str(ROOT / "fonts" / "build_fonts.py"), str(Path(tmp) / "maps.json"),
                        str(Path(tmp) / "fonts")], check=True)
        font_path = Path(tmp) / "fonts" / (bf.FONTS["maxicode"][0] + ".ttf")
        symbols = [json.loads(line) for line in
                   subprocess.run([text_tool], capture_output=True, text=True, check=True).stdout.splitlines()]
        jobs = []
        for n, s in enumerate(symbols):
            text = bytes(s["text"]).decode("latin-1")
            for ppem in SIZES:
                label = f"symbol {n} (mode {s['mode']}) at {ppem} ppem"
                drawing = Drawing(font_path, text, ppem)
                faults += check(label, drawing, s["rows"])
                path = out / f"maxicode_{n}_{ppem}.png"
                drawing.image.save(path)
                jobs.append((label, path, bytes(s["data"])))
        with ThreadPoolExecutor(8) as pool:
            results = list(pool.map(lambda j: read(j[1]), jobs))
        for (label, _, data), got in zip(jobs, results):
            if got != data:
                faults.append(f"{label}: ZXing read {got!r}, not {data!r}")
    for f in faults:
        print("FAULT: " + f)
    print(f"MaxiCode font: {len(symbols)} symbols at {', '.join(map(str, SIZES))} pixels per em, "
          f"{len(jobs) - sum(1 for f in faults if 'ZXing' in f)} of {len(jobs)} read back; "
          + (f"{len(faults)} faults" if faults else "every module and ring where the matrix puts it"))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
