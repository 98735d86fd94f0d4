#!/usr/bin/python3
"""The scan proof: generated inputs for every formula function go through the
real DLL under Wine, the font strings are drawn in the project's fonts at 3
pixels per module with quiet zones, and independent readers decode them. The
decoded data must be the data the function encoded: check digits, add-ons,
GS1 (FNC1 first) and Full ASCII pairs as each reader reports them. ZBar and
ZXing read no 2 of 5, none of the postal symbols (Postnet, Planet,
Intelligent Mail, RM4SCC, KIX, Mailmark, Australia Post) and no GS1 DataBar
Limited, so those are compared element by element (for the four-state
symbols, the state of every bar; for DataBar, every module) with what Zint
draws for the same data. DataBar Expanded is read and compared with Zint.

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
from functions import FONT_FILES, FUNCTIONS, font_of  # noqa: E402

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
    "DataBar": "databar", "DataBar-Exp": "databar_expanded", "DataBarExpanded": "databar_expanded",
    "CODABAR": "codabar", "Codabar": "codabar", "CODE-93": "code93", "Code93": "code93",
}

# Debian's ZBar reads no DataBar Expanded symbol of more than 20 symbol
# characters (of the 22 it may have), nor one of more than two rows.
ZBAR_MOST_EXPANDED = 20
ZBAR_MOST_EXPANDED_ROWS = 2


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
    data = case.data if case.zxing_data is None else case.zxing_data
    full = decoders.Reading(case.symbology, data + (b" " + case.addon if case.addon else b""), case.gs1)
    main = decoders.Reading(case.symbology, data, case.gs1)
    return full in got and got <= {full, main}, got


@functools.lru_cache(maxsize=None)
def zint_elements(symbology, data, options=()):
    """Zint's drawing of the data, once for all the drawings of a case:
    (elements, Zint's message when it refuses the data)."""
    rows, message = elements.zint_rows(symbology, data.decode("latin-1"), options)
    return (elements.from_zint(symbology, rows), "") if not message else ([], message)


@functools.lru_cache(maxsize=None)
def expanded_characters(text):
    """The symbol characters of Zint's DataBar Expanded symbol of the
    bracketed text, from its width: 17 modules each, a 15-module finder to
    every two, 2 + 2 of guards (its first module, light, is cut). Ours is no
    wider, so as many or fewer. None where Zint refuses the text."""
    theirs, refused = zint_elements("databar_expanded", text.encode("latin-1"))
    if refused:
        return None
    width = len(theirs[0]) + 1
    return next(n for n in range(1, 23) if 4 + 17 * n + 15 * ((n + 1) // 2) >= width)


def zbar_reads_expanded(text, segments=0):
    """Whether ZBar reads the DataBar Expanded symbol of the bracketed text
    (segments: Expanded Stacked's segments a row, 0 for a single row)."""
    n = expanded_characters(text)
    return n is not None and n <= ZBAR_MOST_EXPANDED and (not segments or -(-n // segments) <= ZBAR_MOST_EXPANDED_ROWS)


def zbar_reads(case):
    return case.zbar and (case.symbology != "databar_expanded" or zbar_reads_expanded(case.zint))


def zint_verdict(symbology, ours, data, options=()):
    """(reader, passed, message) of our elements against Zint's drawing of the data."""
    theirs, refused = zint_elements(symbology, data, tuple(options))
    if refused:
        return "zint", False, f"Zint refuses {data!r}: {refused}"
    return "zint", elements.same_as_zint(symbology, ours, theirs), (
        f"elements differ from Zint's\n  ours  {' '.join(ours)}\n  zint  {' '.join(theirs)}\n ")


def what(case):
    return f"{case.function}({', '.join(repr(a) for a in case.args)})"


def verdicts(case, path, zbar, zxing):
    """[(reader, passed, message)] for one rendered symbol."""
    if case.symbology in elements.ZINT_BARCODE and not case.zint:
        return [zint_verdict(case.symbology, elements.from_image(case.symbology, Image.open(path)), case.data,
                             case.zint_options)]
    out = []
    if zbar_reads(case):
        ok, got = check_zbar(case, zbar.get(str(path), []))
        out.append(("zbar", ok, f"ZBar read {sorted(got, key=str)}, expected {sorted(expected_zbar(case), key=str)}"))
    if case.zxing:
        ok, got = check_zxing(case, zxing.get(str(path), []))
        want = case.data if case.zxing_data is None else case.zxing_data
        out.append(("zxing", ok, f"ZXing read {sorted(got, key=str)}, expected {want!r} {case.addon!r}"
                                 f"{' GS1' if case.gs1 else ''}"))
    if case.zint:
        ours = elements.from_image(case.symbology, Image.open(path))
        out.append(zint_verdict(case.symbology, ours, case.zint.encode("latin-1")))
    return out


def row_of(case):
    """The row of the report that counts the case: its function, and for
    DataBar its form."""
    if case.function != "BarcodeDataBar":
        return case.function
    return "DataBar " + (case.symbology.removeprefix("databar").lstrip("_") or (
        "truncated" if b"TRUNC" in case.args[1].upper() else "omni"))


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


def read_linear(paths, databar):
    """ZBar's and ZXing's readings of the images; ZBar reads those of
    DataBar (the set databar) one image a run."""
    zbar = decoders.zbar([p for p in paths if p not in databar])
    zbar.update(decoders.zbar([p for p in paths if p in databar], alone=True))
    return zbar, decoders.zxing(paths)


def _prove(all_cases, answers, fonts, work):
    failures = {}  # case index: messages
    images, misprints = {}, {}
    for i, (case, answer) in enumerate(zip(all_cases, answers)):
        if answer.status != "0" or not answer.result:
            failures[i] = [f"status {answer.status} {answer.note}, result [{answer.result.hex(' ')}]"]
            continue
        font = fonts[font_of(case.function, case.args)]
        symbol = barfont.lay_out(font, answer.result)
        if symbol.missing:
            failures[i] = [f"no glyph for {bytes(symbol.missing).hex(' ')}"]
            continue
        images[i] = _draw(work, i, case, symbol)
        if row_of(case) not in {row_of(all_cases[j]) for j in misprints}:  # one misprint per function
            bad = corrupted(answer.result, font)
            if bad is not None:
                misprints[i] = _draw(work, i, case, barfont.lay_out(font, bad), "-misprint")

    paths = [p for drawn in list(images.values()) + list(misprints.values()) for p in drawn.values()]
    zbar, zxing = read_linear(paths, {p for i, drawn in list(images.items()) + list(misprints.items())
                                      if all_cases[i].function == "BarcodeDataBar" for p in drawn.values()})

    tally = defaultdict(lambda: defaultdict(int))
    for i, case in enumerate(all_cases):
        t = tally[row_of(case)]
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
                # Zint's drawing is no proof against a misprint of an Expanded
                # symbol narrower than its own: the readers judge that one.
                taken = [reader for reader, ok, _ in verdicts(case, path, zbar, zxing)
                         if ok and not (reader == "zint" and case.zint)]
                if taken:
                    t["misprints taken"] += 1
                    failures.setdefault(i, []).append(f"{', '.join(taken)} took a misprint for the data [{path}]")

    print(f"{'function':24} {'tried':>5} {'ZBar':>7} {'ZXing':>7} {'Zint':>7}")
    rows = [f.name for f in FUNCTIONS if f.name != "BarcodeDataBar" and f.font != "text"]
    rows += [r for r in dict.fromkeys(row_of(c) for c in all_cases) if r.startswith("DataBar ")]
    for row in rows:
        t = tally[row]
        cells = [f"{t[r]}/{t[r + ' tried']}" if t[r + " tried"] else "-" for r in ("zbar", "zxing", "zint")]
        print(f"{row:24} {t['tried']:5} {cells[0]:>7} {cells[1]:>7} {cells[2]:>7}")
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
