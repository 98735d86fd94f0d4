"""MaxiCode in the scan proof: the DLL's 33 lines drawn in "Brivel MaxiCode"
by FreeType as a host sets lines of text (each glyph at its fitted advance,
a line a row at the font's line height rounded to whole pixels), at 50 pt,
the font's nominal size, at 96 and 300 dpi. ZXing, told the image is one pure
symbol, reads the message; the modules sampled at their centres are Zint's
where the data leaves no choice of code sets; the finder's rings lie where
their proportions put them and nothing is drawn outside the symbol's box."""

import subprocess
import sys
from collections import defaultdict
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "maxicode"))

import grids  # noqa: E402
import maxicode_font_proof as font_proof  # noqa: E402  (the drawing as a host sets the lines, and its checks)

NOMINAL_POINTS = 50
DPI = (96, 300)
PPEM = tuple(round(NOMINAL_POINTS * dpi / 72) for dpi in DPI)
QUIET = font_proof.QUIET  # modules of light border


def read(path):
    """ZXing's reading of a pure MaxiCode image: the message's bytes, b"" for none."""
    run = subprocess.run(["ZXingReader", "-format", "MaxiCode", "-ispure", "-bytes", str(path)], capture_output=True,
                         check=False)
    return run.stdout if run.returncode == 0 else b""


def sampled_rows(drawing):
    """The 33 rows of 30 modules at their centres in the drawing, '1' dark;
    the odd rows' 30th, which the symbol lacks, light."""
    return ["".join("1" if c < grids.MAXICODE_COLUMNS - r % 2 and drawing.dark(*drawing.centre(r, c)) else "0"
                    for c in range(grids.MAXICODE_COLUMNS)) for r in range(grids.MAXICODE_ROWS)]


def finder_or_absent(r, c):
    """The modules no message fills: the finder's and the odd rows' 30th."""
    return font_proof.in_finder(r, c) or (r % 2 == 1 and c == grids.MAXICODE_COLUMNS - 1)


def prove(cases, answers, font_path, work):
    """{case index: [faults]} and the tally of the cases tried, read by ZXing
    at every size, equal to Zint's and refused, each with its count tried;
    the refused must give ""."""
    faults = {}
    tally = defaultdict(int, {"tried": len(cases)})
    jobs = []  # (case index, label, path)
    for i, (case, answer) in enumerate(zip(cases, answers)):
        mine = faults.setdefault(i, [])
        if case.refused:
            tally["refused tried"] += 1
            if answer.status != "0" or answer.result:
                mine.append(f"not refused: status {answer.status}, {len(answer.result)} characters")
            else:
                tally["refused"] += 1
            continue
        if answer.status != "0" or not answer.result:
            mine.append(f"status {answer.status} {answer.note}, {len(answer.result)} characters")
            continue
        lines = answer.result.split(b"\r\n")
        if len(lines) != grids.MAXICODE_ROWS:
            mine.append(f"{len(lines)} lines, not {grids.MAXICODE_ROWS}")
            continue
        zint_rows = grids.zint_maxicode(case.zint) if case.zint else None
        same = True
        for ppem in PPEM:
            label = f"at {ppem} ppem"
            drawing = font_proof.Drawing(font_path, answer.result.decode("latin-1"), ppem)
            rows = sampled_rows(drawing)
            if case.zint:
                wrong = grids.differences(rows, zint_rows, finder_or_absent)
                if wrong:
                    same = False
                    mine.append(f"{label}: modules other than Zint's: {' '.join(map(str, wrong[:12]))}")
            # The rings, the box and the advances against the drawing's own modules.
            mine += font_proof.check(label, drawing, rows)
            path = work / f"maxicode-{i:03d}-{ppem}ppem.png"
            drawing.image.save(path)
            jobs.append((i, label, path))
        if case.zint:
            tally["zint tried"] += 1
            tally["zint"] += same
    with ThreadPoolExecutor(max_workers=8) as pool:
        readings = list(pool.map(lambda job: read(job[2]), jobs))
    read_all = {}
    for (i, label, path), got in zip(jobs, readings):
        ok = got == cases[i].expected
        read_all[i] = read_all.get(i, True) and ok
        if not ok:
            faults[i].append(f"{label}: ZXing read {got[:60]!r}, expected {cases[i].expected[:60]!r} [{path.name}]")
    tally["zxing tried"] = len(read_all)
    tally["zxing"] = sum(read_all.values())
    return {i: f for i, f in faults.items() if f}, tally
