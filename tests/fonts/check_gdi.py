#!/usr/bin/python3
"""The barcode fonts as Windows' GDI sees them, under Wine.

    check_gdi.py WINE_RUN PREFIX FONTMAPS_EXE GDI_GLYPHS_EXE [GDI_DRAW_EXE]

Prints the maps with the Windows build of the maps tool, builds the fonts,
and loads each into GDI: the font must come up under its family name in every
ANSI character set, and every byte of its map must reach the byte's own glyph
after GDI's code page conversion. The only bytes allowed to miss are those
whose code point two bytes share under different code pages (the font can map
it to one glyph only, so it maps it to none: a missing glyph shows, a wrong
bar pattern would not). The variant for such a code page misses none under
it, and GDI does not realise it under the code page that disagrees. The
symbol variant comes up under the symbol character set alone, and there
every byte reaches its own glyph.

With GDI_DRAW_EXE, the MaxiCode samples' text is also drawn through GDI's
text path (TextOutA, a line under the other at GDI's line height) at
several sizes: GDI's line height is the row the font fits its glyphs to,
every module's centre is dark where the matrix has a dark module and the
finder's rings are where their proportions put them, and ZXing reads the
drawing as the sample's data.
"""

import json
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "fonts"))
import build_fonts as bf  # noqa: E402
from fontTools.ttLib import TTFont  # noqa: E402
from PIL import Image  # noqa: E402

sys.path.insert(0, str(ROOT / "tests" / "maxicode"))
import maxicode_font_proof as proof  # noqa: E402  (the checks of a drawn symbol)


# The GDI character set of each ANSI code page, and the symbol character set.
CHARSETS = {"cp1252": 0, "cp1250": 238, "cp1251": 204, "cp1253": 161, "cp1254": 162, "cp1255": 177,
            "cp1256": 178, "cp1257": 186, "cp1258": 163, "cp874": 222, "symbol": 2}


def wine(wine_run, prefix, exe, *args):
    return subprocess.run([wine_run, prefix, exe, *args], capture_output=True, text=True, check=True).stdout


def windows_path(path):
    return "Z:" + str(path).replace("/", "\\")


class GdiDrawing:
    """A MaxiCode symbol as GDI drew it, in the proof's terms: the module
    fitted to whole pixels, the rows GDI's line height apart."""

    def __init__(self, path, ppem, quiet):
        module, units_per_em = bf.module_units("maxicode")
        self.image = Image.open(path).convert("L")
        self.module = max(1, proof.round_half_up(ppem * module / units_per_em))
        self.line = (self.image.height - 2 * quiet) / proof.ROWS
        self.row_scale = self.line * module / bf.MAXI_ROW
        self.cell = 3 * self.module
        self.indent = self.module / 2
        self.left = self.top = quiet
        self.exact_line = ppem * bf.MAXI_ROW / units_per_em

    dark = proof.Drawing.dark
    centre = proof.Drawing.centre


# Pixels per em of the MaxiCode drawings, 3 to 10.4 pixels a module (208 is
# 50 pt at 300 dpi). At 2 pixels a module GDI under Wine lays each hexagon
# over two pixels that it half covers and greys them both: a screen size,
# not a printer's (50 pt is 7 dots a module at 203 dpi).
GDI_SIZES = (60, 70, 100, 147, 208)


def check_maxicode_drawn(wine_run, prefix, gdi_draw, tmp, samples):
    """The faults of the MaxiCode samples drawn through GDI, and the count drawn."""
    faults, jobs, drawn = [], [], []
    quiet = 8
    for n, s in enumerate(samples):
        lines = bytes(s["string"]).split(b"\r\n")
        for ppem in GDI_SIZES:
            path = tmp / ("maxicode_%d_%d.pgm" % (n, ppem))
            jobs.append("\t".join([windows_path(path), bf.FONTS["maxicode"][1], "0", str(ppem), str(quiet),
                                   "textout"] + [line.hex().upper() for line in lines]))
            drawn.append((path, ppem, s))
    answers = subprocess.run([wine_run, prefix, gdi_draw, windows_path(tmp)], input="\n".join(jobs) + "\n",
                             capture_output=True, text=True, check=True).stdout.splitlines()[1:]
    rows_of = {}
    for (path, ppem, s), answer in zip(drawn, answers):
        label = "GDI, MaxiCode %r at %d ppem" % (bytes(s["data"]), ppem)
        if answer.strip() != "ok":
            faults.append("%s: %s" % (label, answer.strip()))
            continue
        d = GdiDrawing(path, ppem, quiet)
        if d.line != max(1, proof.round_half_up(d.exact_line)):
            faults.append("%s: GDI's line is %g pixels, the font fits its rows to %d"
                          % (label, d.line, proof.round_half_up(d.exact_line)))
            continue
        key = bytes(s["data"])
        if key not in rows_of:
            rows_of[key] = [z[:30] for z in zint_dump(s)]
        faults += proof.check(label, d, rows_of[key])
        got = proof.read(path)
        if got != key:
            faults.append("%s: ZXing read %r" % (label, got))
    return faults, len(drawn)


def zint_dump(sample):
    """Zint's modules of a MaxiCode sample, which equal ours where the code
    sets leave no choice (the fonts check holds them so)."""
    mode = sample["symbology"].rsplit("mode", 1)[1]
    out = subprocess.run(["zint", "-b", "57", "--mode=" + mode, "--binary", "--dump", "--esc", "-d",
                          "".join("\\x%02X" % c for c in sample["data"])],
                         capture_output=True, text=True, check=True).stdout
    return ["".join(format(int(h, 16), "08b") for h in line.split()) for line in out.splitlines()]


def main(argv):
    if len(argv) not in (5, 6):
        sys.stderr.write(__doc__)
        return 2
    wine_run, prefix, fontmaps, gdi_glyphs = argv[1:5]
    gdi_draw = argv[5] if len(argv) == 6 else None
    faults = []
    maps_text = wine(wine_run, prefix, fontmaps, "--samples").replace("\r\n", "\n")
    maps = json.loads(maps_text)
    with tempfile.TemporaryDirectory() as tmp:
        tmp = Path(tmp)
        (tmp / "maps.json").write_text(maps_text)
        subprocess.run([sys.executable, str(ROOT / "fonts" / "build_fonts.py"), str(tmp / "maps.json"), str(tmp)],
                       check=True)
        for key, variant, file_name, family in bf.all_fonts(maps):
            codes = [e["code"] for e in maps[key]]
            shared = bf.shared_code_points(codes)
            path = tmp / (file_name + ".ttf")
            out = wine(wine_run, prefix, gdi_glyphs, windows_path(path), family, "".join("%02X" % c for c in codes))
            # A variant leaves out the code pages that would turn a byte into
            # another byte's glyph: there GDI must take another font, which
            # shows as text, never as a wrong bar. The symbol variant leaves
            # out every code page; the other fonts are not asked for under
            # the symbol character set.
            if variant == "symbol":
                excluded = set(bf.ANSI_CODE_PAGES)
            else:
                excluded = (bf.excluded_code_pages(codes, variant) if variant else set()) | {"symbol"}
            by_set = {}
            for line in out.splitlines():
                if not line.strip():
                    continue
                cp, face, charset, glyphs = line.split("\t")
                if cp == "symbol" and variant != "symbol":
                    continue
                if cp in excluded:
                    if face == family and int(charset) == CHARSETS[cp]:
                        faults.append("%s: GDI realises it under %s, which it leaves out" % (file_name, cp))
                    continue
                if face != family or int(charset) != CHARSETS[cp]:
                    faults.append("%s under %s: GDI chose the face %r in character set %s"
                                  % (file_name, cp, face, charset))
                by_set[cp] = [int(g) for g in glyphs.split()]
            if sorted(by_set) != sorted(set(CHARSETS) - excluded):
                faults.append("%s: GDI did not load the font: %r" % (file_name, out))
                continue
            if variant == "symbol":
                font = TTFont(str(path))
                cmap = font["cmap"].getcmap(3, 0).cmap
                own = [font.getGlyphID(cmap[bf.SYMBOL_BASE + b]) for b in codes]
            else:
                own = by_set["cp1252"]  # bytes at their Latin-1 code points
            missed = 0
            for cp, glyphs in by_set.items():
                for b, want, got in zip(codes, own, glyphs):
                    if got == want and want > 0:
                        continue
                    u = bf.ansi_code_point(cp, b) if b >= 0x80 and cp != "symbol" else b
                    if got == -1 and u in shared and cp != variant:
                        missed += 1  # a code point two bytes share: left out on purpose
                        continue
                    faults.append("%s: byte 0x%02X under %s reaches glyph %d, not its own %d"
                                  % (file_name, b, cp, got, want))
            print("%s: %d bytes in %d character sets; %d conversions meet a shared code point"
                  % (file_name, len(codes), len(by_set), missed))
        if gdi_draw:
            found, drawn = check_maxicode_drawn(wine_run, prefix, gdi_draw, tmp, maps["maxicode_samples"])
            faults += found
            print("MaxiCode through GDI: %d symbols drawn at %s pixels per em, each module held against Zint's"
                  % (drawn, ", ".join(map(str, GDI_SIZES))))
    for f in faults:
        print("FAULT: " + f)
    print("fonts under GDI: %s" % ("%d faults" % len(faults) if faults else "all checks pass"))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
