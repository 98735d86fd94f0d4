#!/usr/bin/python3
"""The scan proof through the Windows text path: the font strings of the scan
proof's generated inputs, from the real DLLs under Wine, drawn by GDI the way
a host prints a field (the font chosen by family and character set, the bytes
through TextOutA and the character set's code page), under each of the ten
ANSI character sets and at two sizes (2.65 and 4 pixels a module), then read
by ZBar and ZXing (2 of 5, Postnet and Intelligent Mail compared with Zint;
a sample of the 2D symbols read by ZXing and, for QR Code, ZBar).
Under the Central European and Baltic character sets the fonts that have a
variant for them are drawn in the variant.

Under the Hebrew and Arabic character sets some bytes become right-to-left
letters and marks, and GDI's layout reorders them. The strings that hold one
(predicted from the characters' bidirectional classes) are drawn twice more:
with ETO_IGNORELANGUAGE, which keeps the order, and with a right-to-left
reading order; the first must read, the others are counted. Every string
without one must read as drawn by TextOutA.

    scan_proof_gdi.py [--arch x86|x64] --fonts build/fonts [--keep DIR]

Exits 1 if any symbol that must read does not, or if GDI draws any font but
the one asked for."""

import argparse
import functools
import shutil
import subprocess
import sys
import tempfile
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
from functions import BY_NAME, font_file  # noqa: E402

import cases  # noqa: E402
import cases_2d  # noqa: E402
import scan_proof  # noqa: E402
import scan_proof_2d  # noqa: E402

# The ten ANSI character sets: GDI's number and the code page TextOutA converts through.
CHARSETS = {"ANSI": (0, "cp1252"), "EASTEUROPE": (238, "cp1250"), "RUSSIAN": (204, "cp1251"),
            "GREEK": (161, "cp1253"), "TURKISH": (162, "cp1254"), "HEBREW": (177, "cp1255"),
            "ARABIC": (178, "cp1256"), "BALTIC": (186, "cp1257"), "VIETNAMESE": (163, "cp1258"),
            "THAI": (222, "cp874")}
RIGHT_TO_LEFT = ("HEBREW", "ARABIC")
# Pixels to the em: one module is a twentieth of it.
EM_PIXELS = (53, 80)
# Quiet zones in modules: the widest any 1D symbology asks for, and the 2D ones of the README.
QUIET_1D = 12
QUIET_2D = {"BarcodeQR": 4, "BarcodeDataMatrix": 2, "BarcodePDF417": 2}
# The 2D block text is ASCII (0x30 to 0x6F), the same bytes under every code
# page: a sample of the 2D scan proof's inputs shows the lines drawn by GDI.
EVERY_2D = 8
FORMAT_2D = {"BarcodeQR": "QRCode", "BarcodeDataMatrix": "DataMatrix", "BarcodePDF417": "PDF417"}


@functools.lru_cache(maxsize=None)
def family_of(font_key, code_page, fonts_dir):
    """The family a user on that code page picks: the variant where there is one."""
    return TTFont(font_file(font_key, fonts_dir, code_page))["name"].getDebugName(1)


def reordered(text, code_page):
    """Whether a right-to-left layout may move or shape a character of the
    string: it holds a right-to-left letter, an Arabic number or a mark."""
    for ch in bytes(text).decode(code_page, errors="replace"):
        if unicodedata.bidirectional(ch) in ("R", "AL", "AN", "NSM"):
            return True
    return False


def windows_path(path):
    return "Z:" + str(path).replace("/", "\\")


class Drawing:
    """One job of gdi_draw: a case drawn under a character set at a size."""

    def __init__(self, index, charset, em, how, family, lines, quiet_modules, path, may_reorder=False):
        self.index, self.charset, self.em, self.how = index, charset, em, how
        self.may_reorder = may_reorder  # right-to-left characters under a right-to-left character set
        self.family, self.lines, self.path = family, lines, path
        self.quiet = -(-quiet_modules * em // 20)
        self.answer = None

    def job(self):
        fields = [windows_path(self.path), self.family, str(CHARSETS[self.charset][0]), str(self.em),
                  str(self.quiet), self.how] + [line.hex() for line in self.lines]
        return "\t".join(fields)


def draw_all(build, fonts_dir, drawings):
    exe = build.directory / "tests" / "fonts" / "gdi_draw.exe"
    jobs = "".join(d.job() + "\n" for d in drawings)
    run = subprocess.run([str(ROOT / "scripts" / "wine-run"), str(build.directory / "wineprefix"), str(exe),
                          windows_path(fonts_dir)], input=jobs.encode(), capture_output=True, check=False)
    answers = run.stdout.decode(errors="replace").splitlines()
    if run.returncode != 0 or len(answers) != len(drawings):
        raise RuntimeError(f"gdi_draw: exit {run.returncode}, {len(answers)} answers for {len(drawings)} jobs: "
                           f"{run.stderr.decode(errors='replace')[-500:]}")
    for d, a in zip(drawings, answers):
        d.answer = a.strip()


def read_all(paths):
    """ZBar's and ZXing's readings of every image, four batches at a time."""
    slices = [paths[i::4] for i in range(4)]
    with ThreadPoolExecutor(max_workers=8) as pool:
        zbar = pool.map(decoders.zbar, slices)
        zxing = pool.map(decoders.zxing, slices)
        merged_zbar, merged_zxing = {}, {}
        for z in zbar:
            merged_zbar.update(z)
        for z in zxing:
            merged_zxing.update(z)
    return merged_zbar, merged_zxing


def run(build, fonts_dir, keep):
    linear = cases.all_cases()
    matrix = cases_2d.all_cases()[::EVERY_2D]
    answers_1d = dll.call_many(build, [(c.function, c.args) for c in linear])
    answers_2d = dll.call_joined(build, [(c.function, [c.data, c.options]) for c in matrix])
    work = Path(keep) if keep else Path(tempfile.mkdtemp(prefix="scanproof-gdi-"))
    work.mkdir(parents=True, exist_ok=True)

    failures = defaultdict(list)  # (kind, index): messages
    drawings = []
    for charset, (_, code_page) in CHARSETS.items():
        for em in EM_PIXELS:
            for i, (case, answer) in enumerate(zip(linear, answers_1d)):
                if answer.status != "0" or not answer.result:
                    failures[("1d", i)].append(f"status {answer.status} {answer.note}")
                    continue
                family = family_of(BY_NAME[case.function].font, code_page, fonts_dir)
                may_reorder = charset in RIGHT_TO_LEFT and reordered(answer.result, code_page)
                for how in ["textout", "ignorelanguage", "rtlreading"] if may_reorder else ["textout"]:
                    path = work / f"1d-{charset}-{em}-{how}-{i:03d}.pgm"
                    drawings.append(Drawing(("1d", i), charset, em, how, family, [answer.result], QUIET_1D, path,
                                            may_reorder))
            for i, (case, answer) in enumerate(zip(matrix, answers_2d)):
                if answer.status != "0" or not answer.result:
                    failures[("2d", i)].append(f"status {answer.status} {answer.note}")
                    continue
                path = work / f"2d-{charset}-{em}-{i:03d}.pgm"
                drawings.append(Drawing(("2d", i), charset, em, "textout", "Brivel 2D",
                                        blocks.lines_of(answer.result), QUIET_2D[case.function], path))
    draw_all(build, fonts_dir, drawings)
    drawn = [d for d in drawings if d.answer == "ok"]
    for d in drawings:
        if d.answer != "ok":
            failures[d.index].append(f"{d.charset}: GDI did not draw {d.family!r}: {d.answer}")
    zbar, zxing = read_all([d.path for d in drawn])
    # ZBar's QR Code data as bytes, not re-coded from a guessed character set.
    zbar_qr = scan_proof_2d.zbar_qr([d.path for d in drawn if d.index[0] == "2d"
                                     and matrix[d.index[1]].function == "BarcodeQR"])

    tally = defaultdict(lambda: defaultdict(int))  # charset: counts
    for d in drawn:
        kind, i = d.index
        t = tally[d.charset]
        if kind == "1d":
            case = linear[i]
            results = scan_proof.verdicts(case, d.path, zbar, zxing)
            ok = all(passed for _, passed, _ in results)
            message = "; ".join(m for _, passed, m in results if not passed)
        else:
            case = matrix[i]
            got = {"ZXing": [r.data for r in zxing.get(str(d.path), []) if r.symbology == FORMAT_2D[case.function]]}
            if case.function == "BarcodeQR":
                got["ZBar"] = [data.removesuffix(b"\n") for data in zbar_qr.get(str(d.path), [])]
            # Every reading is the data, and some reader reads it (ZXing finds
            # no QR Code of the largest versions below 3 pixels a module).
            ok = all(g in ([], [case.expected]) for g in got.values()) and [case.expected] in got.values()
            message = "; ".join(f"{reader} read {[g[:40] for g in data]}" for reader, data in got.items())
            message += f", expected {case.expected[:40]!r}"
        t[f"{d.how} tried"] += 1
        t[d.how] += ok
        # What a right-to-left layout does to the strings it may reorder is
        # counted, not failed: only ETO_IGNORELANGUAGE must keep their order.
        must_read = d.how == "ignorelanguage" or (d.how == "textout" and not d.may_reorder)
        if not ok and must_read:
            failures[d.index].append(f"{d.charset} at {d.em / 20:.2f} px a module ({d.how}): {message} [{d.path.name}]")

    print(f"{'character set':14} {'TextOutA':>11} {'reordered':>10} {'kept order':>11} {'RTL reading':>12}")
    for charset in CHARSETS:
        t = tally[charset]
        rtl = charset in RIGHT_TO_LEFT
        plain = f"{t['textout']}/{t['textout tried']}"
        extra = [f"{t['ignorelanguage tried']}" if rtl else "-",
                 f"{t['ignorelanguage']}/{t['ignorelanguage tried']}" if rtl else "-",
                 f"{t['rtlreading']}/{t['rtlreading tried']}" if rtl else "-"]
        print(f"{charset:14} {plain:>11} {extra[0]:>10} {extra[1]:>11} {extra[2]:>12}")
    print(f"{len(linear)} 1D and {len(matrix)} 2D symbols under {len(CHARSETS)} character sets at "
          f"{' and '.join(f'{em / 20:.2f}' for em in EM_PIXELS)} pixels a module through TextOutA; "
          f"'reordered': strings with right-to-left characters, also drawn with ETO_IGNORELANGUAGE "
          f"('kept order') and a right-to-left reading order")
    for (kind, i), messages in sorted(failures.items()):
        c = linear[i] if kind == "1d" else matrix[i]
        name = scan_proof.what(c) if kind == "1d" else f"{c.function}({c.data[:30]!r})"
        for m in messages[:6]:
            print(f"FAIL: {name}: {m}")
    if failures and not keep:
        print(f"the images are kept in {work}")
    elif not keep:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    dll.add_build_arguments(parser)
    parser.add_argument("--fonts", type=Path, default=ROOT / "build" / "fonts", help="the built fonts")
    parser.add_argument("--keep", help="keep the images in this folder")
    args = parser.parse_args()
    return run(dll.build_from(args), args.fonts.resolve(), args.keep)


if __name__ == "__main__":
    sys.exit(main())
