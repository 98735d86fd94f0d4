#!/usr/bin/python3
"""The barcode fonts as Windows' GDI sees them, under Wine.

    check_gdi.py WINE_RUN PREFIX FONTMAPS_EXE GDI_GLYPHS_EXE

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


# The GDI character set of each ANSI code page, and the symbol character set.
CHARSETS = {"cp1252": 0, "cp1250": 238, "cp1251": 204, "cp1253": 161, "cp1254": 162, "cp1255": 177,
            "cp1256": 178, "cp1257": 186, "cp1258": 163, "cp874": 222, "symbol": 2}


def wine(wine_run, prefix, exe, *args):
    return subprocess.run([wine_run, prefix, exe, *args], capture_output=True, text=True, check=True).stdout


def windows_path(path):
    return "Z:" + str(path).replace("/", "\\")


def main(argv):
    if len(argv) != 5:
        sys.stderr.write(__doc__)
        return 2
    wine_run, prefix, fontmaps, gdi_glyphs = argv[1:]
    faults = []
    maps_text = wine(wine_run, prefix, fontmaps).replace("\r\n", "\n")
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
    for f in faults:
        print("FAULT: " + f)
    print("fonts under GDI: %s" % ("%d faults" % len(faults) if faults else "all checks pass"))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
