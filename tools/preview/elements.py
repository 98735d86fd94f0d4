"""Symbols as their sequence of elements, for the symbologies that no reader
here decodes: 2 of 5 as bars and spaces, each narrow or wide; Postnet and
Planet as bars, each full or half height, on an even pitch; the four-state
postal symbols (Intelligent Mail, RM4SCC, KIX, Mailmark, Australia Post) as
bars, each F (full), A (ascender), D (descender) or T (tracker). Read from our
rendered image and from Zint's module dump, the two sequences must be equal."""

import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "fonts"))
from build_fonts import GRID_FITTED  # noqa: E402  (the fonts whose bars the renderer fits to whole pixels)

# Zint's barcode number of each symbology compared with its drawing.
ZINT_BARCODE = {"2of5": "7", "postnet": "40", "planet": "82", "imb": "85", "rm4scc": "70", "kix": "90",
                "mailmark": "121", "auspost": "63", "ausreply": "66", "ausroute": "67", "ausredirect": "68"}
FOUR_STATE = {"imb", "rm4scc", "kix", "mailmark", "auspost", "ausreply", "ausroute", "ausredirect"}
TWO_HEIGHTS = {"postnet", "planet"}
assert FOUR_STATE | TWO_HEIGHTS | {"2of5"} == set(ZINT_BARCODE)


def zint_rows(symbology, data):
    """Zint's module dump of the data (text), a line of hex digits per row:
    (rows, Zint's own message, empty when it draws them)."""
    run = subprocess.run(["zint", "-b", ZINT_BARCODE[symbology], "-d", data, "--dump"], capture_output=True,
                         check=False, text=True)
    if run.returncode != 0:
        return [], (run.stdout + run.stderr).strip() or f"exit {run.returncode}"
    return [line for line in run.stdout.splitlines() if line.strip()], ""


def _runs(bits):
    """[(colour, width)] of a row of 0/1 values, from the first bar to the last."""
    bits = list(bits)
    while bits and not bits[-1]:
        bits.pop()
    while bits and not bits[0]:
        bits.pop(0)
    runs = []
    for b in bits:
        if runs and runs[-1][0] == b:
            runs[-1][1] += 1
        else:
            runs.append([b, 1])
    return [(c, w) for c, w in runs]


def _two_widths(runs):
    """Bn, Sn, Bw, Sw: bar or space, narrow or wide. A width that is neither
    the narrowest nor one wide width is shown as it is, so it cannot match."""
    widths = sorted({w for _, w in runs})
    narrow = widths[0] if widths else 0
    wide = [w for w in widths if w >= 1.5 * narrow]
    out = []
    for colour, w in runs:
        kind = "n" if w == narrow else "w" if wide and w == wide[0] else f"?{w}"
        out.append(("B" if colour else "S") + kind)
    return out


def _bars(top_bits, bottom_bits, spread=0):
    """F or H per bar of a Postnet or Planet symbol, and the widths of its bars
    and spaces, which must each be one width, or within spread pixels of one."""
    runs = _runs(bottom_bits)
    seq = []
    x = next(i for i, b in enumerate(bottom_bits) if b)  # where the first bar starts
    bar_widths, space_widths = set(), set()
    for colour, w in runs:
        if colour:
            seq.append("F" if any(top_bits[x:x + w]) else "H")
            bar_widths.add(w)
        else:
            space_widths.add(w)
        x += w
    if max(bar_widths) - min(bar_widths) > spread or \
            max(space_widths, default=0) - min(space_widths, default=0) > spread:
        seq.append(f"uneven bars {sorted(bar_widths)} spaces {sorted(space_widths)}")
    return seq


def _four_states(ascender_bits, tracker_bits, descender_bits):
    """F, A, D or T per bar of a four-state symbol: every bar crosses the
    tracker row; its ascender and descender rows tell the state. The bars and
    the spaces must each be one width."""
    seq = []
    x = next((i for i, b in enumerate(tracker_bits) if b), 0)
    bar_widths, space_widths = set(), set()
    for colour, w in _runs(tracker_bits):
        if colour:
            up, down = any(ascender_bits[x:x + w]), any(descender_bits[x:x + w])
            seq.append("F" if up and down else "A" if up else "D" if down else "T")
            bar_widths.add(w)
        else:
            space_widths.add(w)
        x += w
    # Drawn at a pitch that is not a whole number of pixels (Intelligent Mail:
    # 4.55 modules), a bar or a space may round one pixel either way.
    if max(bar_widths, default=0) - min(bar_widths, default=0) > 1 or \
            max(space_widths, default=0) - min(space_widths, default=0) > 1:
        seq.append(f"uneven bars {sorted(bar_widths)} spaces {sorted(space_widths)}")
    return seq


def from_image(kind, image):
    width, height = image.size
    px = image.load()
    ink = [y for y in range(height) if any(px[x, y] < 128 for x in range(0, width))]
    if not ink:
        return []
    row = lambda y: [1 if px[x, y] < 128 else 0 for x in range(width)]  # noqa: E731
    if kind == "2of5":
        return _two_widths(_runs(row((ink[0] + ink[-1]) // 2)))
    if kind in FOUR_STATE:
        # The tracker spans about the middle third; the ascenders and
        # descenders reach the outer thirds.
        top, bottom = ink[0], ink[-1]
        reach = (bottom - top) // 6
        return _four_states(row(top + reach), row((top + bottom) // 2), row(bottom - reach))
    if kind not in TWO_HEIGHTS:
        raise ValueError(f"no reading of {kind} elements")
    top, bottom = ink[0], ink[-1]
    # A half bar reaches less than 3/4 of a full bar's height from the baseline.
    # A font drawn without grid fitting, at a size where a module is not a
    # whole number of pixels, may round a bar or a space one pixel either way.
    spread = 0 if kind in GRID_FITTED else 1
    return _bars(row(top + (bottom - top) // 4), row(bottom), spread)


def _hex_bits(line):
    return [int(b) for digit in line.replace(" ", "") for b in f"{int(digit, 16):04b}"]


def from_zint(kind, rows):
    if kind == "2of5":
        return _two_widths(_runs(_hex_bits(rows[0])))
    if kind in FOUR_STATE:
        return _four_states(*(_hex_bits(r) for r in rows[:3]))
    if kind not in TWO_HEIGHTS:
        raise ValueError(f"no reading of {kind} elements")
    top, bottom = _hex_bits(rows[0]), _hex_bits(rows[-1])
    return _bars(top, bottom)
