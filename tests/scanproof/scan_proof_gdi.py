#!/usr/bin/python3
"""The scan proof through the Windows text path: the font strings of the scan
proof's generated inputs, from the real DLLs under Wine, drawn by GDI the way
a host prints a field (the font chosen by family and character set, the bytes
through TextOutA and the character set's code page), under each of the ten
ANSI character sets, each on a Wine system of that code page, and at two
sizes (2.65 and 4 pixels a module), then read by ZBar and ZXing (2 of 5, the
postal symbols and DataBar Limited compared with Zint, DataBar Expanded
too; a sample of the 2D symbols, DataBar's stacked forms and Aztec Code
among them, read by ZXing and, for QR Code and DataBar, ZBar; a sample of
MaxiCode's messages drawn in "Brivel MaxiCode" at 50 pt at 96 and 300 dpi,
read by ZXing told that the image is one pure symbol).

Each symbol is drawn in the family a user on that code page picks: the CE
variant on 1250 and the Baltic one on 1257 where a font has them, and on the
right-to-left code pages 1255 and 1256 the Symbol variant, in the symbol
character set, the one script its font dialog offers. There every symbol
is also drawn in a right-to-left reading order, and must read both ways.
Each is drawn there a third time as a host that converts the string through
the system's code page itself hands it to TextOutW (the Symbol variants map
the default fonts' code points too): where that conversion gives
right-to-left letters or marks, which no font keeps in order, it must read
if the default font's drawing does; elsewhere it must read. The default fonts' strings that hold such characters are drawn in
their character set too, and counted: that is what the Symbol variant is
for.

    scan_proof_gdi.py [--arch x86|x64] --fonts build/fonts [--keep DIR]

Exits 1 if any symbol that must read does not, or if GDI draws any font but
the one asked for."""

import functools
import os
import subprocess
import sys
import unicodedata
from collections import defaultdict
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "preview"))

import blocks  # noqa: E402
import decoders  # noqa: E402
import dll  # noqa: E402
from fontTools.ttLib import TTFont  # noqa: E402
from PIL import Image  # noqa: E402
from functions import font_file, font_of  # noqa: E402

import cases  # noqa: E402
import cases_2d  # noqa: E402
import grids  # noqa: E402
import maxicode_proof  # noqa: E402
import scan_proof  # noqa: E402
import scan_proof_2d  # noqa: E402  (which puts Aztec Code and MaxiCode in the preview's tables)

# The ten ANSI character sets: GDI's number, the code page TextOutA converts
# through, and the locale of a Wine system whose code page it is.
CHARSETS = {"ANSI": (0, "cp1252", "en_US.UTF-8"), "EASTEUROPE": (238, "cp1250", "cs_CZ.UTF-8"),
            "RUSSIAN": (204, "cp1251", "ru_RU.UTF-8"), "GREEK": (161, "cp1253", "el_GR.UTF-8"),
            "TURKISH": (162, "cp1254", "tr_TR.UTF-8"), "HEBREW": (177, "cp1255", "he_IL.UTF-8"),
            "ARABIC": (178, "cp1256", "ar_SA.UTF-8"), "BALTIC": (186, "cp1257", "lt_LT.UTF-8"),
            "VIETNAMESE": (163, "cp1258", "vi_VN.UTF-8"), "THAI": (222, "cp874", "th_TH.UTF-8")}
RIGHT_TO_LEFT = ("HEBREW", "ARABIC")
SYMBOL_CHARSET = 2
# The bidirectional classes that a layout may move or join: right-to-left
# letters, Arabic numbers and marks.
RIGHT_TO_LEFT_CLASSES = ("R", "AL", "AN", "NSM")
# Pixels to the em: one module is a twentieth of it.
EM_PIXELS = (53, 80)
# Quiet zones in modules: the widest any 1D symbology asks for, and the 2D ones of the README.
QUIET_1D = 12
QUIET_2D = scan_proof_2d.QUIET
# GDI draws the three separator rows between two rows of a DataBar Expanded
# Stacked symbol, one module each, two pixels high at 2.65 pixels a module,
# and the middle one's single light and dark modules run together: ZXing reads
# no such symbol of more than one row there, and ZBar none beyond its limits,
# so those are drawn at the larger size alone.
EXPANDED_STACKED_EM = 80
# At 2.65 pixels a module GDI sets a block of two modules in 5 pixels, so
# Aztec's modules are 2 and 3 pixels wide in turn and ZXing reads few of
# them (FreeType's at 3 pixels a module it reads all): there the tests' own
# reader, which samples each module's centre, must read them, and ZXing's
# readings are counted; at 4 pixels a module both must.
AZTEC_ZXING_EM = 80
# The 2D block text is ASCII (0x30 to 0x6F), the same bytes under every code
# page: a sample of the 2D scan proof's inputs shows the lines drawn by GDI.
EVERY_2D = 8
EVERY_MAXICODE = 4
MAXICODE_EM = maxicode_proof.PPEM


@functools.lru_cache(maxsize=None)
def family_of(font_key, code_page, fonts_dir):
    """(family, whether a symbol font) of the font a user on that code page
    picks: the variant where there is one."""
    font = TTFont(font_file(font_key, fonts_dir, code_page))
    return font["name"].getDebugName(1), font["cmap"].getcmap(3, 0) is not None


def right_to_left(text, code_page):
    """Whether the string, converted through the code page, holds a
    right-to-left letter, an Arabic number or a mark, which a right-to-left
    layout may move or join."""
    return any(unicodedata.bidirectional(ch) in RIGHT_TO_LEFT_CLASSES
               for ch in bytes(text).decode(code_page, errors="replace"))


def windows_path(path):
    return "Z:" + str(path).replace("/", "\\")


class Drawing:
    """One job of gdi_draw: a case drawn under a character set at a size.
    kind: "picked" (the family a user there picks: must read), "host
    converts" (that family, the string converted by the host through the
    system code page: must read unless that gives right-to-left characters)
    or "default font" (a default font whose string holds right-to-left
    characters there: counted)."""

    def __init__(self, index, charset, em, how, family, symbol, lines, quiet_modules, path, kind="picked",
                 right_to_left=False):
        self.index, self.charset, self.em, self.how, self.kind = index, charset, em, how, kind
        self.right_to_left = right_to_left  # the string holds right-to-left characters through the code page
        self.family, self.lines, self.path = family, lines, path
        self.charset_number = SYMBOL_CHARSET if symbol else CHARSETS[charset][0]
        self.quiet = -(-quiet_modules * em // 20)
        self.answer = None

    def job(self):
        fields = [windows_path(self.path), self.family, str(self.charset_number), str(self.em),
                  str(self.quiet), self.how] + [line.hex() for line in self.lines]
        return "\t".join(fields)


def draw_all(build, fonts_dir, drawings):
    """Each character set's drawings by one gdi_draw on a Wine system of its code page."""
    exe = build.directory / "tests" / "fonts" / "gdi_draw.exe"
    for charset, (_, code_page, locale) in CHARSETS.items():
        mine = [d for d in drawings if d.charset == charset]
        jobs = "".join(d.job() + "\n" for d in mine)
        env = dict(os.environ, LANG=locale, LC_ALL=locale)
        run = subprocess.run([str(ROOT / "scripts" / "wine-run"), str(build.directory / "wineprefix"), str(exe),
                              windows_path(fonts_dir)], input=jobs.encode(), capture_output=True, check=False,
                             env=env)
        system, *answers = run.stdout.decode(errors="replace").splitlines() or [""]
        if run.returncode != 0 or len(answers) != len(mine):
            raise RuntimeError(f"gdi_draw under {charset}: exit {run.returncode}, {len(answers)} answers for "
                               f"{len(mine)} jobs: {run.stderr.decode(errors='replace')[-500:]}")
        if system.strip() != "code page " + code_page.removeprefix("cp"):
            raise RuntimeError(f"gdi_draw under {locale}: {system.strip()!r}, not code page {code_page}")
        for d, a in zip(mine, answers):
            d.answer = a.strip()


def read_all(paths, databar, pure):
    """ZBar's and ZXing's readings of every image, four batches at a time.
    ZBar reads DataBar's images (the set databar) one image a run; ZXing is
    told that the images of pure (DataBar's stacked forms) hold one symbol
    and nothing else."""
    slices = [[p for p in paths[i::4] if p not in databar] for i in range(4)]
    searched = [[p for p in paths[i::4] if p not in pure] for i in range(4)]
    with ThreadPoolExecutor(max_workers=8) as pool:
        zbar = list(pool.map(decoders.zbar, slices)) + [decoders.zbar([p for p in paths if p in databar], alone=True)]
        zxing = list(pool.map(decoders.zxing, searched)) + [decoders.zxing([p for p in paths if p in pure], pure=True)]
        merged_zbar, merged_zxing = {}, {}
        for z in zbar:
            merged_zbar.update(z)
        for z in zxing:
            merged_zxing.update(z)
    return merged_zbar, merged_zxing


def run(build, fonts_dir, keep):
    linear = cases.all_cases()
    # Refused ones draw nothing; no reader reads an Aztec Rune (the 2D proof
    # compares its modules with Zint's).
    matrix = [c for c in cases_2d.all_cases() if not c.refused and c.rune < 0][::EVERY_2D]
    maxi = [c for c in cases_2d.maxicode_cases() if not c.refused][::EVERY_MAXICODE]
    answers_1d = dll.call_many(build, [(c.function, c.args) for c in linear])
    answers_2d = dll.call_joined(build, [(c.function, [c.data, c.options]) for c in matrix])
    answers_maxi = dll.call_joined(build, [(c.function, [c.data, c.options]) for c in maxi])
    work = scan_proof.image_folder(keep, "scanproof-gdi-")

    failures = defaultdict(list)  # (kind, index): messages
    drawings = []
    for charset, (_, code_page, _) in CHARSETS.items():
        rtl = charset in RIGHT_TO_LEFT
        for em in EM_PIXELS:
            for i, (case, answer) in enumerate(zip(linear, answers_1d)):
                if answer.status != "0" or not answer.result:
                    failures[("1d", i)].append(f"status {answer.status} {answer.note}")
                    continue
                key = font_of(case.function, case.args)
                family, symbol = family_of(key, code_page, fonts_dir)
                moves = rtl and right_to_left(answer.result, code_page)
                for how in ["textout", "rtlreading", "unicode"] if rtl else ["textout"]:
                    path = work / f"1d-{charset}-{em}-{how}-{i:03d}.pgm"
                    drawings.append(Drawing(("1d", i), charset, em, how, family, symbol, [answer.result],
                                            QUIET_1D, path, "host converts" if how == "unicode" else "picked",
                                            moves))
                if moves:
                    default_family, _ = family_of(key, None, fonts_dir)
                    path = work / f"1d-{charset}-{em}-default-{i:03d}.pgm"
                    drawings.append(Drawing(("1d", i), charset, em, "textout", default_family, False,
                                            [answer.result], QUIET_1D, path, "default font"))
            for i, (case, answer) in enumerate(zip(matrix, answers_2d)):
                if answer.status != "0" or not answer.result:
                    failures[("2d", i)].append(f"status {answer.status} {answer.note}")
                    continue
                if em < EXPANDED_STACKED_EM and case.zint and not scan_proof_2d.zbar_reads(case) and \
                        (scan_proof.expanded_characters(case.zint) or 0) > case.segments:  # more than one row
                    continue
                family, symbol = family_of("2d", code_page, fonts_dir)
                for how in ["textout", "rtlreading"] if rtl else ["textout"]:
                    path = work / f"2d-{charset}-{em}-{how}-{i:03d}.pgm"
                    drawings.append(Drawing(("2d", i), charset, em, how, family, symbol,
                                            blocks.lines_of(answer.result), QUIET_2D[case.function], path))
        for em in MAXICODE_EM:
            for i, answer in enumerate(answers_maxi):
                if answer.status != "0" or not answer.result:
                    failures[("maxi", i)].append(f"status {answer.status} {answer.note}")
                    continue
                family, symbol = family_of(grids.MAXICODE_FONT, code_page, fonts_dir)
                for how in ["textout", "rtlreading"] if rtl else ["textout"]:
                    path = work / f"maxi-{charset}-{em}-{how}-{i:03d}.pgm"
                    drawings.append(Drawing(("maxi", i), charset, em, how, family, symbol,
                                            answer.result.split(b"\r\n"), maxicode_proof.QUIET, path))
    draw_all(build, fonts_dir, drawings)
    drawn = [d for d in drawings if d.answer == "ok"]
    for d in drawings:
        if d.answer != "ok":
            failures[d.index].append(f"{d.charset}: GDI did not draw {d.family!r}: {d.answer}")
    databar = {d.path for d in drawn if (linear if d.index[0] == "1d" else matrix)[d.index[1]].function
               == "BarcodeDataBar"}
    stacked = {d.path for d in drawn if d.path in databar and d.index[0] == "2d"}
    zbar, zxing = read_all([d.path for d in drawn if d.index[0] != "maxi"], databar, stacked)
    # MaxiCode: ZXing takes the dark pixels' bounding box for the symbol when told it is pure.
    zxing.update(decoders.zxing([d.path for d in drawn if d.index[0] == "maxi"], pure=True))
    # Aztec Code's modules sampled from GDI's drawing for the tests' own reader.
    aztec = [d for d in drawn if d.index[0] == "2d" and matrix[d.index[1]].function == "BarcodeAztec"]
    aztec_grids = []
    for d in aztec:
        lines = blocks.lines_of(answers_2d[d.index[1]].result)
        aztec_grids.append(grids.block_grid(Image.open(d.path), d.quiet, lines, grids.aztec_side(lines)))
    own = {d: scan_proof_2d.aztec_verdicts(matrix[d.index[1]], [(d.path, g, r)], None)
           for d, g, r in zip(aztec, aztec_grids, grids.AztecReader().read(aztec_grids) if aztec else [])}
    zxing_aztec = defaultdict(lambda: [0, 0])  # em: [read, drawn]
    # ZBar's QR Code data as bytes, not re-coded from a guessed character set.
    zbar_qr = scan_proof_2d.zbar_qr([d.path for d in drawn if d.index[0] == "2d"
                                     and matrix[d.index[1]].function == "BarcodeQR"])

    read = {}  # drawing: (read, what went wrong)
    for d in drawn:
        kind, i = d.index
        if kind == "1d":
            case = linear[i]
            results = scan_proof.verdicts(case, d.path, zbar, zxing)
            ok = all(passed for _, passed, _ in results)
            message = "; ".join(m for _, passed, m in results if not passed)
        elif kind == "maxi":
            got = [r.data for r in zxing.get(str(d.path), []) if r.symbology == "MaxiCode"]
            ok = got == [maxi[i].expected]
            message = f"ZXing read {[g[:40] for g in got]}, expected {maxi[i].expected[:40]!r}"
        else:
            case = matrix[i]
            got = {"ZXing": [r.data for r in zxing.get(str(d.path), [])
                             if r.symbology == scan_proof_2d.format_of(case)]}
            want = {"ZXing": scan_proof_2d.zxing_expected(case)}
            if case.function == "BarcodeQR":
                got["ZBar"] = [data.removesuffix(b"\n") for data in zbar_qr.get(str(d.path), [])]
            elif scan_proof_2d.zbar_reads(case):
                zbar_name = scan_proof_2d.ZBAR_DATABAR[scan_proof_2d.format_of(case)]
                got["ZBar"] = [r.data for r in zbar.get(str(d.path), []) if r.symbology == zbar_name and r.gs1]
            want.setdefault("ZBar", case.expected)
            # Every reading is the data, and some reader reads it (ZXing finds
            # no QR Code of the largest versions below 3 pixels a module).
            ok = all(g in ([], [want[r]]) for r, g in got.items()) and any(g == [want[r]] for r, g in got.items())
            message = "; ".join(f"{reader} read {[g[:40] for g in data]}" for reader, data in got.items())
            message += f", expected {want['ZXing'][:40]!r}"
            if case.function == "BarcodeAztec":
                zxing_aztec[d.em][0] += got["ZXing"] == [want["ZXing"]]
                zxing_aztec[d.em][1] += 1
                ok = not own[d] and (ok or (d.em < AZTEC_ZXING_EM and got["ZXing"] == []))
                message = "; ".join([message] + own[d])
        read[d] = ok, message

    # A host that converts the string itself must fare no worse in the
    # Symbol variant than in the default font.
    default_read = {(d.index, d.charset, d.em): read[d][0] for d in drawn if d.kind == "default font"}
    tally = defaultdict(lambda: defaultdict(int))  # charset: counts
    by_function = defaultdict(lambda: [0, 0])  # the 2D functions': [read, drawn]
    for d, (ok, message) in read.items():
        if d.index[0] != "1d":
            function = (maxi[d.index[1]] if d.index[0] == "maxi" else matrix[d.index[1]]).function
            by_function[function][0] += ok
            by_function[function][1] += 1
        t = tally[d.charset]
        column = d.how if d.kind == "picked" else d.kind
        t[f"{column} tried"] += 1
        t[column] += ok
        must_read = d.kind == "picked" or (d.kind == "host converts" and (
            not d.right_to_left or default_read.get((d.index, d.charset, d.em), True)))
        if not ok and must_read:
            failures[d.index].append(f"{d.charset} at {d.em / 20:.2f} px a module ({d.how}, {d.family}): "
                                     f"{message} [{d.path.name}]")

    print(f"{'character set':14} {'TextOutA':>11} {'RTL reading':>12} {'host converts':>14} "
          f"{'default font, RTL characters':>29}")
    for charset in CHARSETS:
        t = tally[charset]
        cells = [f"{t[c]}/{t[c + ' tried']}" if t[c + " tried"] else "-"
                 for c in ("textout", "rtlreading", "host converts", "default font")]
        print(f"{charset:14} {cells[0]:>11} {cells[1]:>12} {cells[2]:>14} {cells[3]:>29}")
    print("2D drawings read: " + ", ".join(f"{f} {r}/{n}" for f, (r, n) in by_function.items()) +
          "; Aztec Code by ZXing: " + ", ".join(f"{r}/{n} at {em / 20:.2f} px a module"
                                                for em, (r, n) in sorted(zxing_aztec.items())))
    print(f"{len(linear)} 1D and {len(matrix)} 2D symbols and {len(maxi)} MaxiCode symbols under {len(CHARSETS)} "
          f"character sets at {' and '.join(f'{em / 20:.2f}' for em in EM_PIXELS)} pixels a module (MaxiCode at "
          f"{maxicode_proof.NOMINAL_POINTS} pt at {' and '.join(map(str, maxicode_proof.DPI))} dpi) through "
          f"TextOutA, each on a "
          f"system of its code page, in the family a user there picks (the Symbol variants in the symbol "
          f"character set on {' and '.join(RIGHT_TO_LEFT)}); 'RTL reading': the same in a right-to-left "
          f"reading order; 'host converts': the same converted through the system code page and drawn "
          f"with TextOutW; 'default font, RTL characters': the strings of the default fonts that hold "
          f"right-to-left characters there, drawn in them (counted, not required)")
    for (kind, i), messages in sorted(failures.items()):
        c = linear[i] if kind == "1d" else maxi[i] if kind == "maxi" else matrix[i]
        name = scan_proof.what(c) if kind == "1d" else f"{c.function}({c.data[:30]!r})"
        for m in messages[:6]:
            print(f"FAIL: {name}: {m}")
    scan_proof.close_image_folder(work, keep, bool(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(scan_proof.main_of(run, __doc__))
