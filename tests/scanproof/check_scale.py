#!/usr/bin/python3
"""The preview's drawing at its scale: every font string that the library
writes for the font maps' samples, drawn as the preview and the demo sheet
draw it, at 1, 2 and 3 pixels per module.

    check_scale.py FONTMAPS_TOOL

Builds the fonts from the maps that the tool prints, draws each sample and
reads the row that crosses every bar of it:
  - every bar is 1 to 4 modules wide (to 5 in the fonts whose narrow element
    is 2 modules and whose wide one 2.5 times that: Codabar, MSI, Code 11 and
    ITF-14), a whole number of modules in pixels;
  - every space is a whole number of modules, or within one pixel of it in a
    font whose pitch is not (the bars keep their width; the spaces take the
    rounding);
  - from its first bar to its last the symbol is as long in pixels as its
    outlines are in modules, within one pixel.
A symbol drawn at another scale than one module to px pixels, or whose bars
round to different widths, fails. Exits non-zero and names every fault."""

import json
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "preview"))
sys.path.insert(0, str(ROOT / "fonts"))

import barfont  # noqa: E402
import build_fonts as bf  # noqa: E402  (the file names and the module)
import render  # noqa: E402

PIXELS_PER_MODULE = (1, 2, 3)
# The widest bar of each list of samples, in modules: Code 128's and UPC/EAN's;
# the two-width fonts' wide element, 2.5 times a narrow one of 2 modules.
WIDEST_BAR = {"samples": 4, "two_width_samples": 5}


def bars_of(symbol):
    """The bar rectangles of a laid-out symbol, (x0, x1, y0, y1) in font units
    from the start of the string. ITF-14's bearer bars, wider than they are
    tall, run above and below the bars: they are no bars of the row."""
    out = []
    for placed in symbol.placed:
        for contour in placed.glyph.contours:
            xs, ys = {p[0] for p in contour}, {p[1] for p in contour}
            if len(xs) == 2 and len(ys) == 2 and len(contour) in (4, 5) and \
                    max(xs) - min(xs) < max(ys) - min(ys):
                out.append((placed.x + min(xs), placed.x + max(xs), min(ys), max(ys)))
    return out


def runs(row):
    """[(dark, width, start)] of a row of pixels, from the first dark one to the last."""
    out = []
    for x, dark in enumerate(row):
        if out and out[-1][0] == dark:
            out[-1][1] += 1
        else:
            out.append([dark, 1, x])
    while out and not out[0][0]:
        out.pop(0)
    while out and not out[-1][0]:
        out.pop()
    return out


def check_sample(label, symbol, on_grid, px, widest):
    """The faults of one sample drawn at px pixels per module."""
    bars = bars_of(symbol)
    if not bars:
        return [f"{label}: no bars"]
    low, high = max(b[2] for b in bars), min(b[3] for b in bars)
    if low >= high:
        return [f"{label}: no row crosses every bar"]
    frame = render.frame_for(symbol, px)
    image = render.raster(symbol, px)
    y = frame.top + round((symbol.y_max - (low + high) / 2) * px / bf.MODULE)
    row = [image.getpixel((x, y)) < 128 for x in range(image.width)]
    faults = []
    found = runs(row)
    for dark, width, start in found:
        modules, rest = divmod(width, px)
        if dark and (rest or not 1 <= modules <= widest):
            faults.append(f"{label} at {px} px: a bar of {width} pixels at x={start}")
        elif not dark and rest and (on_grid or min(rest, px - rest) > 1):
            faults.append(f"{label} at {px} px: a space of {width} pixels at x={start}")
    if found:
        drawn = found[-1][2] + found[-1][1] - found[0][2]
        length = (max(b[1] for b in bars) - min(b[0] for b in bars)) * px / bf.MODULE
        if abs(drawn - length) > 1:
            faults.append(f"{label} at {px} px: {drawn} pixels from the first bar to the last, "
                          f"not {length:g} ({length / px:g} modules)")
    return faults


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    maps = json.loads(subprocess.run([argv[1], "--samples"], capture_output=True, text=True, check=True).stdout)
    faults, drawn = [], 0
    with tempfile.TemporaryDirectory() as tmp:
        maps_path = Path(tmp) / "maps.json"
        maps_path.write_text(json.dumps(maps))
        subprocess.run([sys.executable, str(ROOT / "fonts" / "build_fonts.py"), str(maps_path), tmp], check=True)
        samples = [(s, WIDEST_BAR[kind]) for kind in WIDEST_BAR for s in maps[kind]]
        fonts = {}
        for key in {s["font"] for s, _ in samples}:
            font = barfont.BarFont(Path(tmp) / (bf.FONTS[key][0] + ".ttf"))
            advances = {font.font["hmtx"][name][0] for name in font.font.getGlyphOrder()}
            fonts[key] = font, all(a % bf.MODULE == 0 for a in advances)
        for s, widest in samples:
            font, on_grid = fonts[s["font"]]
            symbol = barfont.lay_out(font, bytes(s["string"]))
            label = f"{s['symbology']} {bytes(s['data'])!r}"
            if symbol.missing:
                faults.append(f"{label}: no glyph for {bytes(symbol.missing).hex(' ')}")
                continue
            for px in PIXELS_PER_MODULE:
                faults += check_sample(label, symbol, on_grid, px, widest)
            drawn += 1
    for f in faults:
        print("FAULT: " + f)
    print(f"preview scale: {drawn} samples drawn at {', '.join(map(str, PIXELS_PER_MODULE))} pixels per module, "
          + (f"{len(faults)} faults" if faults else "every bar and space on the module scale"))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
