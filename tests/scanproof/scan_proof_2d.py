#!/usr/bin/python3
"""The scan proof of the 2D symbols: generated data for QR Code, Data Matrix,
PDF417, Aztec Code and GS1 DataBar's stacked forms goes through the real
companion DLL under Wine, every part of each symbol is fetched and joined,
and the block text is drawn in "Brivel 2D" at 3 and 4 pixels per module,
once from the glyph outlines and once by FreeType, with the quiet zone the
README gives. ZXing reads every symbol, ZBar the QR Codes and the DataBar
symbols within its limits, libdmtx's dmtxread the Data Matrix symbols: each
must report exactly the data encoded (the UTF-8 text for UTF8, the element
string with its separators for GS1; ZXing gives DataBar's GTIN without its
"01" and the Expanded element string bracketed). Expanded Stacked is also
compared module by module with Zint's drawing of the same data. Each Aztec
symbol's modules, sampled from the drawing, go through the tests' own
reader, which checks the mode message and every codeword's Reed-Solomon
check, the size asked for and the level's check codewords, and must read
the data; an Aztec Rune, which no reader reads, and a symbol of capitals or
digits alone at the size asked for, where the data leaves no choice of
modes, must be Zint's module for module.

MaxiCode's messages of every mode go through the DLL the same way, and their
33 lines are drawn in "Brivel MaxiCode" by FreeType at 50 pt (the nominal
size) at 96 and 300 dpi, a line a row at the font's line height; ZXing, told
that the image is one pure symbol, must read exactly the message, the
modules sampled at their centres must be Zint's where the data leaves no
choice of code sets, and the finder's rings must be where their proportions
put them.

    scan_proof_2d.py [--arch x86|x64] --fonts build/fonts [--keep DIR]

Prints per function the symbols tried and read by each reader; exits 1 if
any symbol fails."""

import subprocess
import sys
from collections import defaultdict
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "preview"))

import barfont  # noqa: E402
import blocks  # noqa: E402
import decoders  # noqa: E402
import dll  # noqa: E402
import elements  # noqa: E402
import render  # noqa: E402
from functions import FONT_FILES  # noqa: E402
from PIL import Image  # noqa: E402

import cases_2d  # noqa: E402
import grids  # noqa: E402
import maxicode_proof  # noqa: E402
import scan_proof  # noqa: E402

grids.know_functions()

# Quiet zones in modules, as the README asks for them.
QUIET = {"BarcodeQR": 4, "BarcodeDataMatrix": 2, "BarcodePDF417": 2, "BarcodeDataBar": 1, "BarcodeAztec": 0}
# ZXing finds no version 40 QR Code at 2 pixels a module (it reads it when told the image is pure).
PX_PER_MODULE = (3, 4)
# Drawn by FreeType from the font file, as a printer's font engine draws it,
# and from the outlines, as the preview does.
RENDERERS = {"freetype": render.freetype_raster, "outline": render.raster}
FORMAT = {"BarcodeQR": "QRCode", "BarcodeDataMatrix": "DataMatrix", "BarcodePDF417": "PDF417",
          "BarcodeDataBar": "DataBar", "BarcodeAztec": "Aztec"}
# DataBar's symbologies as ZBar names them.
ZBAR_DATABAR = {"DataBar": "DataBar", "DataBarExpanded": "DataBar-Exp"}


def format_of(case):
    """The symbology ZXing reports for the case."""
    if case.function == "BarcodeDataBar" and case.zint:
        return "DataBarExpanded"
    return FORMAT[case.function]


def zxing_expected(case):
    return case.expected if case.zxing_expected is None else case.zxing_expected


def zbar_reads(case):
    """ZBar reads the QR Codes, and DataBar within its limits."""
    if case.function == "BarcodeDataBar":
        return case.zbar and (not case.zint or scan_proof.zbar_reads_expanded(case.zint, case.segments))
    return case.function == "BarcodeQR"


def zint_stacked(case, path, px):
    """Our Expanded Stacked symbol's modules against Zint's, in as many
    segment pairs a row: (passed, message)."""
    ours = elements.from_image("databar_expandedstacked", Image.open(path), px)
    _, ok, message = scan_proof.zint_verdict("databar_expandedstacked", ours, case.zint.encode("latin-1"),
                                             (f"--cols={case.segments // 2}",))
    return ok, message


def _each(command, paths):
    """{path: [bytes]}: one run of command + [path] per image, since both
    readers print the data of several images without a separator."""
    def one(path):
        run = subprocess.run(command + [str(path)], capture_output=True, check=False)
        return str(path), [run.stdout] if run.stdout else []
    with ThreadPoolExecutor(max_workers=4) as pool:
        return dict(pool.map(one, paths))


def zbar_qr(paths):
    # -Sbinary: the bytes as they are, not re-coded from a guessed character set.
    return _each(["zbarimg", "--nodbus", "--raw", "-q", "-Sdisable", "-Sqrcode.enable", "-Sbinary"], paths)


def dmtxread(paths):
    # -G 29: FNC1 as 0x1D.
    return _each(["dmtxread", "-G", "29", "-N", "1", "-m", "20000"], paths)


def is_144x144(block_text):
    """libdmtx reads no 144x144 symbol, Zint's none either: 48 lines of 72 blocks."""
    lines = blocks.lines_of(block_text)
    return len(lines) == 48 and len(lines[0]) == 72


def expected_dmtx(case):
    # libdmtx prints the FNC1 in first position as the separator too.
    return b"\x1d" + case.expected if case.gs1 else case.expected


def row_of(case):
    """The report's row of a case: its function, DataBar's by form; GS1
    element strings refused, and QR Codes of Digital Link URIs, apart."""
    if case.refused:
        return case.function + (" GS1 refused" if case.function != "BarcodeAztec" else " too long")
    if case.rune >= 0:
        return "Aztec Runes"
    if case.digital_link:
        return "QR of GS1DigitalLink"
    if case.function != "BarcodeDataBar":
        return case.function
    return "DataBar " + ("expandedstacked" if case.zint else case.options.decode().lower())


def aztec_verdicts(case, readings, zint):
    """The messages of what is wrong in the tests' own reader's readings of
    an Aztec symbol's drawings: a rune must be Zint's module for module; any
    other symbol's mode message and codewords must check, its data be the
    data, its size the one asked for and its check codewords at least its
    level's; given Zint's modules of the same data (of one mode, at the size
    asked), it must be those."""
    faults = []
    for path, grid, r in readings:
        if case.rune >= 0:
            wrong = grids.differences(grid, zint)
            if r["rune"] != case.rune or wrong:
                faults.append(f"rune {r['rune']} ({r['fault']}), modules other than Zint's: "
                              f"{' '.join(map(str, wrong[:12]))} in {path.name}")
            continue
        if zint is not None:
            wrong = grids.differences(grid, zint)
            if wrong:
                faults.append(f"modules other than Zint's: {' '.join(map(str, wrong[:12]))} in {path.name}")
        problems = []
        if r["fault"] != "ok":
            problems.append(r["fault"])
        elif r["data"] != case.expected or r["fnc1"] != case.gs1:
            problems.append(f"read {r['data'][:60]!r}{' after FNC1' if r['fnc1'] else ''}")
        if case.aztec_size and (r["compact"], r["layers"]) != case.aztec_size:
            problems.append(f"{'compact' if r['compact'] else 'full range'} of {r['layers']} layers")
        if r["fault"] == "ok" and not grids.check_codewords(r, case.level):
            problems.append(f"{r['codewords'] - r['data_codewords']} check codewords of {r['codewords']} at "
                            f"level {case.level}")
        if problems:
            faults.append(f"own reader: {', '.join(problems)} in {path.name}")
    return faults


def run(build, fonts_dir, keep):
    all_cases = cases_2d.all_cases()
    answers = dll.call_joined(build, [(c.function, [c.data, c.options]) for c in all_cases])
    # GS1Check passes every element string the GS1 options encode and names a
    # fault in each they refuse; GS1DigitalLink gives the URIs worked out here.
    gs1_texts = [c for c in all_cases if (c.gs1 or c.refused) and c.function in ("BarcodeQR", "BarcodeDataMatrix")]
    checks = dll.call_many(build, [("GS1Check", [c.data]) for c in gs1_texts])
    links = [c for c in all_cases if c.digital_link]
    uris = dll.call_many(build, [("GS1DigitalLink", [c.digital_link, b""]) for c in links])
    gs1_faults = [f"GS1Check({c.data!r}) gave {a.status} {a.result!r}" for c, a in zip(gs1_texts, checks)
                  if a.status != "0" or bool(a.result) != c.refused]
    gs1_faults += [f"GS1DigitalLink({c.digital_link!r}) gave {a.status} {a.result!r}, expected {c.data!r}"
                   for c, a in zip(links, uris) if a.status != "0" or a.result != c.data]
    font = barfont.BarFont(fonts_dir / FONT_FILES["2d"])
    work = scan_proof.image_folder(keep, "scanproof2d-")
    failures = defaultdict(list)
    images = defaultdict(list)  # case index: paths
    pixels = {}  # path: pixels a module
    aztec_grids = defaultdict(list)  # case index: (path, modules sampled)
    for i, (case, answer) in enumerate(zip(all_cases, answers)):
        if case.refused:
            if answer.status != "0" or answer.result:
                failures[i].append(f"not refused: status {answer.status}, {len(answer.result)} characters")
            continue
        if answer.status != "0" or not answer.result:
            failures[i].append(f"status {answer.status} {answer.note}, {len(answer.result)} characters")
            continue
        symbol = blocks.lay_out(font, answer.result)
        if symbol.missing:
            failures[i].append(f"no glyph for {bytes(symbol.missing).hex(' ')}")
            continue
        quiet = QUIET[case.function]
        for px in PX_PER_MODULE:
            for name, draw in RENDERERS.items():
                path = work / f"{i:03d}-{case.function}-{px}px-{name}.png"
                image = draw(symbol, px, quiet=quiet, margin=quiet)
                image.save(path)
                images[i].append(path)
                pixels[path] = px
                if case.function == "BarcodeAztec":
                    side = grids.aztec_side(blocks.lines_of(answer.result))
                    aztec_grids[i].append((path, grids.square_grid(image, px, quiet * px, quiet * px, side)))

    def of(function):
        return [p for i, ps in images.items() if all_cases[i].function == function for p in ps]
    zxing = decoders.zxing([p for f in FORMAT if f != "BarcodeDataBar" for p in of(f)])
    zxing.update(decoders.zxing(of("BarcodeDataBar"), pure=True))
    zbar = zbar_qr(of("BarcodeQR"))
    zbar_databar = decoders.zbar(of("BarcodeDataBar"), alone=True)
    dmtx = dmtxread(of("BarcodeDataMatrix"))
    aztec_order = [(i, path, grid) for i, drawn in aztec_grids.items() for path, grid in drawn]
    aztec_readings = defaultdict(list)
    for (i, path, grid), reading in zip(aztec_order, grids.AztecReader().read([g for _, _, g in aztec_order])):
        aztec_readings[i].append((path, grid, reading))

    tally = defaultdict(lambda: defaultdict(int))
    for i, case in enumerate(all_cases):
        t = tally[row_of(case)]
        t["tried"] += 1
        if case.refused:
            t["refused tried"] += 1
            t["refused"] += i not in failures
        if i not in images:
            continue
        readers, want = {}, {}
        if case.zxing:
            readers["zxing"] = lambda p: [r.data for r in zxing.get(str(p), []) if r.symbology == format_of(case)]
            want["zxing"] = zxing_expected(case)
        if case.function == "BarcodeQR":
            readers["zbar"] = lambda p: [d.removesuffix(b"\n") for d in zbar.get(str(p), [])]
            want["zbar"] = case.expected
        elif zbar_reads(case):  # DataBar: marked GS1, as it must be
            readers["zbar"] = lambda p: [r.data for r in zbar_databar.get(str(p), [])
                                         if r.symbology == ZBAR_DATABAR[format_of(case)] and r.gs1]
            want["zbar"] = case.expected
        if case.function == "BarcodeDataMatrix" and not is_144x144(answers[i].result):
            readers["dmtx"] = lambda p: dmtx.get(str(p), [])
            want["dmtx"] = expected_dmtx(case)
        for reader, read in readers.items():
            t[reader + " tried"] += 1
            ok = True
            for path in images[i]:
                got = read(path)
                if got != [want[reader]]:
                    ok = False
                    shown = [g[:60] for g in got]
                    failures[i].append(f"{reader} read {shown} in {path.name}, expected {want[reader][:60]!r}")
            t[reader] += ok
        if case.function == "BarcodeAztec":
            if case.rune >= 0:
                zint = grids.zint_rune(case.rune)
            elif case.aztec_size and grids.aztec_one_mode(case.data):
                # None where Zint fills no symbol so full (the most digits
                # and capitals at the lowest level): the reader's check holds.
                zint = grids.zint_aztec(case.data, *case.aztec_size)
            else:
                zint = None
            faults = aztec_verdicts(case, aztec_readings[i], zint)
            for reader in ["own"] * (case.rune < 0) + ["zint"] * (zint is not None):
                t[reader + " tried"] += 1
                t[reader] += not faults
            if faults:
                failures[i] += faults
        elif case.zint:
            t["zint tried"] += 1
            ok = True
            for path in images[i]:
                passed, message = zint_stacked(case, path, pixels[path])
                if not passed:
                    ok = False
                    failures[i].append(f"{message} in {path.name}")
            t["zint"] += ok

    maxi_cases = cases_2d.maxicode_cases()
    maxi_answers = dll.call_joined(build, [(c.function, [c.data, c.options]) for c in maxi_cases])
    maxi_failures, maxi_tally = maxicode_proof.prove(maxi_cases, maxi_answers, fonts_dir / FONT_FILES["maxicode"],
                                                     work)
    tally["BarcodeMaxiCode"] = maxi_tally

    print(f"{'function':24} {'tried':>5} {'ZXing':>7} {'ZBar':>7} {'dmtxread':>9} {'Zint':>7} {'own reader':>10} "
          f"{'refused':>7}")
    for function in list(dict.fromkeys(row_of(c) for c in all_cases)) + ["BarcodeMaxiCode"]:
        t = tally[function]
        cells = [f"{t[r]}/{t[r + ' tried']}" if t[r + " tried"] else "-"
                 for r in ("zxing", "zbar", "dmtx", "zint", "own", "refused")]
        print(f"{function:24} {t['tried']:5} {cells[0]:>7} {cells[1]:>7} {cells[2]:>9} {cells[3]:>7} {cells[4]:>10} "
              f"{cells[5]:>7}")
    print(f"{len(all_cases)} symbols, {len(all_cases) - len(failures)} read as their data by every reader, "
          f"at {' and '.join(map(str, PX_PER_MODULE))} pixels a module, drawn by FreeType and from the outlines")
    refused = [i for i, c in enumerate(all_cases) if c.refused and c.function != "BarcodeAztec"]
    print(f"{len(refused)} element strings that GS1Check refuses given to the GS1 options: "
          f"{sum(1 for i in refused if i not in failures)} refused; "
          f"GS1Check and GS1DigitalLink asked of {len(gs1_texts)} and {len(links)}: {len(gs1_faults)} wrong")
    for i in sorted(failures):
        c = all_cases[i]
        for message in failures[i]:
            print(f"FAIL: {c.function}({c.data[:40]!r}{'...' if len(c.data) > 40 else ''}, {c.options!r}): {message}")
    print(f"{len(maxi_cases)} MaxiCode messages, {len(maxi_cases) - len(maxi_failures)} as they must be "
          f"(read by ZXing and, where the code sets are fixed, Zint's modules; or refused), drawn by FreeType at "
          f"{maxicode_proof.NOMINAL_POINTS} pt at {' and '.join(map(str, maxicode_proof.DPI))} dpi")
    for i in sorted(maxi_failures):
        c = maxi_cases[i]
        for message in maxi_failures[i]:
            print(f"FAIL: BarcodeMaxiCode({c.data[:40]!r}{'...' if len(c.data) > 40 else ''}, {c.options!r}): "
                  f"{message}")
    for message in gs1_faults:
        print(f"FAIL: {message}")
    failed = bool(failures or gs1_faults or maxi_failures)
    scan_proof.close_image_folder(work, keep, failed)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(scan_proof.main_of(run, __doc__))
