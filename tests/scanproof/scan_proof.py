#!/usr/bin/python3
"""The scan proof: generated inputs for every formula function go through the
real DLL under Wine, the font strings are drawn in the project's fonts at 3
pixels per module with quiet zones, and independent readers decode them. The
decoded data must be the data the function encoded: check digits, add-ons,
GS1 (FNC1 first) and Full ASCII pairs as each reader reports them. ZBar and
ZXing read no 2 of 5 and none of the postal symbols (Postnet, Planet,
Intelligent Mail, RM4SCC, KIX, Mailmark, Australia Post), so those are
compared element by element (for the four-state symbols, the state of every
bar) with what Zint draws for the same data.

    scan_proof.py [--arch x86|x64] --fonts build/fonts [--keep DIR]

Prints per function the symbols tried and decoded by each reader; exits 1 if
any symbol fails."""

import argparse
import functools
import shutil
import sys
import tempfile
from collections import defaultdict
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "preview"))

import barfont  # noqa: E402
import decoders  # noqa: E402
import dll  # noqa: E402
import elements  # noqa: E402
import render  # noqa: E402
from PIL import Image  # noqa: E402
from functions import BY_NAME, FONT_FILES, FUNCTIONS  # noqa: E402

import cases  # noqa: E402

PX_PER_MODULE = 3

# The readers' names for the symbologies, folded to ours. A UPC-A symbol is an
# EAN-13 symbol whose first digit is 0, so both readers' UPC-A becomes EAN-13.
SYMBOLOGY = {
    "CODE-39": "code39", "Code39": "code39",
    "CODE-128": "code128", "Code128": "code128",
    "I2/5": "itf", "ITF": "itf",
    "EAN-8": "ean8", "EAN-13": "ean13", "UPC-A": "upca", "UPC-E": "upce",
    "EAN-2": "addon", "EAN-5": "addon",
}


def fold(reading):
    kind = SYMBOLOGY.get(reading.symbology, reading.symbology)
    if kind == "upca":
        return decoders.Reading("ean13", b"0" + reading.data, reading.gs1)
    return decoders.Reading(kind, reading.data, reading.gs1)


def expected_zbar(case):
    want = {decoders.Reading(case.symbology, case.data, case.gs1)}
    if case.addon:
        want.add(decoders.Reading("addon", case.addon, False))
    return want


def check_zbar(case, readings):
    got = {fold(r) for r in readings}
    return got == expected_zbar(case), got


def check_zxing(case, readings):
    """ZXing may report the main symbol once more without its add-on."""
    got = {fold(r) for r in readings}
    full = decoders.Reading(case.symbology, case.data + (b" " + case.addon if case.addon else b""), case.gs1)
    main = decoders.Reading(case.symbology, case.data, case.gs1)
    return full in got and got <= {full, main}, got


@functools.lru_cache(maxsize=None)
def zint_elements(symbology, data):
    """Zint's drawing of the data, once for all the drawings of a case:
    (elements, Zint's message when it refuses the data)."""
    rows, message = elements.zint_rows(symbology, data.decode("latin-1"))
    return (elements.from_zint(symbology, rows), "") if not message else ([], message)


def what(case):
    return f"{case.function}({', '.join(repr(a) for a in case.args)})"


def verdicts(case, path, zbar, zxing):
    """[(reader, passed, message)] for one rendered symbol."""
    if case.symbology in elements.ZINT_BARCODE:
        ours = elements.from_image(case.symbology, Image.open(path))
        theirs, refused = zint_elements(case.symbology, case.data)
        if refused:
            return [("zint", False, f"Zint refuses {case.data!r}: {refused}")]
        return [("zint", ours == theirs, f"elements differ from Zint's\n  ours  {' '.join(ours)}\n"
                                         f"  zint  {' '.join(theirs)}\n ")]
    out = []
    ok, got = check_zbar(case, zbar.get(str(path), []))
    out.append(("zbar", ok, f"ZBar read {sorted(got, key=str)}, expected {sorted(expected_zbar(case), key=str)}"))
    if case.zxing:
        ok, got = check_zxing(case, zxing.get(str(path), []))
        out.append(("zxing", ok, f"ZXing read {sorted(got, key=str)}, expected {case.data!r} {case.addon!r}"
                                 f"{' GS1' if case.gs1 else ''}"))
    return out


def corrupted(data, font):
    """The font string with one symbol character, near the middle, replaced by
    another glyph of the same width: a misprint that no reader may take for
    the original data."""
    order = sorted(range(len(data)), key=lambda i: abs(i - len(data) // 2))
    for i in order:
        g = font.glyph_for_byte(data[i])
        for b in range(0x21, 0x100):
            other = font.glyph_for_byte(b)
            if b != data[i] and other is not None and other.advance == g.advance and other.contours != g.contours:
                return data[:i] + bytes([b]) + data[i + 1:]
    return None


def run(build, fonts_dir, keep):
    all_cases = cases.all_cases()
    answers = dll.call_many(build, [(c.function, c.args) for c in all_cases])
    fonts = {key: barfont.BarFont(fonts_dir / name) for key, name in FONT_FILES.items()}
    work = image_folder(keep, "scanproof-")
    failed = True  # an exception keeps the images too
    try:
        failed = _prove(all_cases, answers, fonts, work)
    finally:
        close_image_folder(work, keep, failed)
    return 1 if failed else 0


# --- What every scan proof shares ---------------------------------------------


def image_folder(keep, prefix):
    """The folder the images go to: --keep's, or a new temporary one."""
    work = Path(keep) if keep else Path(tempfile.mkdtemp(prefix=prefix))
    work.mkdir(parents=True, exist_ok=True)
    return work


def close_image_folder(work, keep, failed):
    """A temporary folder is removed, unless a symbol failed: then it is named."""
    if keep:
        return
    if failed:
        print(f"the images are kept in {work}")
    else:
        shutil.rmtree(work, ignore_errors=True)


def main_of(run, description):
    """A scan proof's command line: --arch or --build, --fonts and --keep,
    then run(build, fonts folder, keep)."""
    parser = argparse.ArgumentParser(description=description, formatter_class=argparse.RawDescriptionHelpFormatter)
    dll.add_build_arguments(parser)
    parser.add_argument("--fonts", type=Path, default=ROOT / "build" / "fonts", help="the built fonts")
    parser.add_argument("--keep", help="keep the images in this folder")
    args = parser.parse_args()
    return run(dll.build_from(args), args.fonts.resolve(), args.keep)


# Each symbol is drawn twice: by FreeType from the font file, as a font
# engine prints it, and from the outlines as the preview and the demo sheet
# draw it. Every reader must find the data in both.
RENDERERS = {"freetype": render.freetype_raster, "outline": render.raster}


def _draw(work, i, case, symbol, suffix=""):
    paths = {}
    for name, draw in RENDERERS.items():
        paths[name] = work / f"{i:03d}-{case.function}{suffix}-{name}.png"
        draw(symbol, PX_PER_MODULE).save(paths[name])
    return paths


def _prove(all_cases, answers, fonts, work):
    failures = {}  # case index: messages
    images, misprints = {}, {}
    for i, (case, answer) in enumerate(zip(all_cases, answers)):
        if answer.status != "0" or not answer.result:
            failures[i] = [f"status {answer.status} {answer.note}, result [{answer.result.hex(' ')}]"]
            continue
        font = fonts[BY_NAME[case.function].font]
        symbol = barfont.lay_out(font, answer.result)
        if symbol.missing:
            failures[i] = [f"no glyph for {bytes(symbol.missing).hex(' ')}"]
            continue
        images[i] = _draw(work, i, case, symbol)
        if case.function not in {all_cases[j].function for j in misprints}:  # one misprint per function
            bad = corrupted(answer.result, font)
            if bad is not None:
                misprints[i] = _draw(work, i, case, barfont.lay_out(font, bad), "-misprint")

    paths = [p for drawn in list(images.values()) + list(misprints.values()) for p in drawn.values()]
    zbar = decoders.zbar(paths)
    zxing = decoders.zxing(paths)

    tally = defaultdict(lambda: defaultdict(int))
    for i, case in enumerate(all_cases):
        t = tally[case.function]
        t["tried"] += 1
        if i not in images:
            continue
        passed = defaultdict(lambda: True)
        for renderer, path in images[i].items():
            for reader, ok, message in verdicts(case, path, zbar, zxing):
                passed[reader] &= ok
                if not ok:
                    failures.setdefault(i, []).append(f"{renderer}: {message} [{path}]")
        for reader, ok in passed.items():
            t[reader + " tried"] += 1
            t[reader] += ok
        if i in misprints:
            for renderer, path in misprints[i].items():
                taken = [reader for reader, ok, _ in verdicts(case, path, zbar, zxing) if ok]
                if taken:
                    t["misprints taken"] += 1
                    failures.setdefault(i, []).append(f"{', '.join(taken)} took a misprint for the data [{path}]")

    print(f"{'function':24} {'tried':>5} {'ZBar':>7} {'ZXing':>7} {'Zint':>7}")
    for f in FUNCTIONS:
        t = tally[f.name]
        cells = [f"{t[r]}/{t[r + ' tried']}" if t[r + " tried"] else "-" for r in ("zbar", "zxing", "zint")]
        print(f"{f.name:24} {t['tried']:5} {cells[0]:>7} {cells[1]:>7} {cells[2]:>7}")
    total = len(all_cases)
    taken = sum(t["misprints taken"] for t in tally.values())
    print(f"{total} symbols, {total - len(failures)} decoded to their data by every reader that reads them, "
          f"drawn by FreeType and from the outlines; {len(misprints) * len(RENDERERS) - taken} of "
          f"{len(misprints) * len(RENDERERS)} misprints rejected")
    for i in sorted(failures):
        for message in failures[i]:
            print(f"FAIL: {what(all_cases[i])}: {message}")
    return bool(failures)


if __name__ == "__main__":
    sys.exit(main_of(run, __doc__))
