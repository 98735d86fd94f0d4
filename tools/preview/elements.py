"""Symbols as their sequence of elements, for the symbologies that no reader
here decodes: 2 of 5, MSI and Code 11 as bars and spaces, each narrow or
wide (Zint draws a wide element 2 narrow ones where our fonts draw 2.5);
Pharmacode as bars, each narrow or wide, and spaces of one width; Postnet and
Planet as bars, each full or half height, on an even pitch; the four-state
postal symbols (Intelligent Mail, RM4SCC, KIX, Mailmark, Australia Post) as
bars, each F (full), A (ascender), D (descender) or T (tracker); GS1 DataBar
Limited, which no reader here reads, and Expanded, which ZBar reads only up
to 20 symbol characters, as rows of modules. Read from our rendered image
and from Zint's module dump, the two sequences must be equal (for Expanded,
see same_as_zint)."""

import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "fonts"))
from build_fonts import GRID_FITTED  # noqa: E402  (the fonts whose bars the renderer fits to whole pixels)

# Zint's barcode number of each symbology compared with its drawing.
ZINT_BARCODE = {"2of5": "7", "postnet": "40", "planet": "82", "imb": "85", "rm4scc": "70", "kix": "90",
                "mailmark": "121", "auspost": "63", "ausreply": "66", "ausroute": "67", "ausredirect": "68",
                "databar_limited": "30", "databar_expanded": "31", "databar_expandedstacked": "81",
                "msi": "47", "code11": "1", "pharmacode": "51"}
TWO_WIDTHS = {"2of5", "msi", "code11"}
FOUR_STATE = {"imb", "rm4scc", "kix", "mailmark", "auspost", "ausreply", "ausroute", "ausredirect"}
TWO_HEIGHTS = {"postnet", "planet"}
# GS1 DataBar, compared module by module: Limited takes the 13 digits before
# the check digit; the Expanded forms the bracketed element string.
DATABAR = {"databar_limited", "databar_expanded", "databar_expandedstacked"}
ZINT_OPTIONS = {"databar_expanded": ["--gs1parens"], "databar_expandedstacked": ["--gs1parens"]}
assert FOUR_STATE | TWO_HEIGHTS | DATABAR | TWO_WIDTHS | {"pharmacode"} == set(ZINT_BARCODE)

# Zint's --vers of each MSI check method, and of each Code 11 choice (Zint
# draws C and K without one, at any length; ours does for more than 10
# characters unless told).
MSI_ZINT_VERS = {"MOD10": "1", "MOD1010": "2", "MOD11": "3", "MOD1110": "4", "NONE": None}
CODE11_ZINT_VERS = {"C": "1", "CK": None, "NONE": "2"}
CODE11_ONE_CHECK_UP_TO = 10


def zint_check_options(symbology, data, options):
    """Zint's options for the check characters that our options text asks
    for: MSI's method (MOD10 by default), Code 11's choice (C for up to 10
    characters, C and K beyond). () for the other symbologies."""
    words = options.upper().replace(",", " ").split()
    if symbology == "msi":
        vers = MSI_ZINT_VERS[words[0] if words else "MOD10"]
    elif symbology == "code11":
        choice = words[0] if words else ("C" if len(data) <= CODE11_ONE_CHECK_UP_TO else "CK")
        vers = CODE11_ZINT_VERS[choice]
    else:
        return ()
    return (f"--vers={vers}",) if vers else ()


def zint_rows(symbology, data, options=()):
    """Zint's module dump of the data (text), a line of hex digits per row:
    (rows, Zint's own message, empty when it draws them). options: more of
    Zint's options (Expanded Stacked's "--cols=N", the segment pairs a row)."""
    command = ["zint", "-b", ZINT_BARCODE[symbology], *ZINT_OPTIONS.get(symbology, []), *options, "-d", data, "--dump"]
    run = subprocess.run(command, capture_output=True, check=False, text=True)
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


def _bars_and_spaces(runs):
    """Bn or Bw per bar, the two widths told apart among the bars alone, and S
    per space, which must all be one width (Pharmacode)."""
    bars = sorted({w for colour, w in runs if colour})
    spaces = {w for colour, w in runs if not colour}
    out = []
    for colour, w in runs:
        if colour:
            wide = len(bars) > 1 and w == bars[-1] and w >= 1.5 * bars[0]
            out.append("Bw" if wide else "Bn" if w == bars[0] else f"B?{w}")
        else:
            out.append("S")
    if len(spaces) > 1:
        out.append(f"uneven spaces {sorted(spaces)}")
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


def _module_pitch(row):
    """The pixels a module takes in a row of a DataBar symbol, drawn at a
    size where a module need not be a whole number of pixels (GDI at 2.65)
    and where a font engine may round each character's advance: the fewest
    modules that put every edge within a third of a module of a module
    boundary. Every DataBar symbol has elements one module wide (its guards),
    so a module is about as wide as the narrowest run. None if none fits."""
    runs = _runs(row)
    if not runs:
        return None
    edges, x = [], 0
    for _, w in runs:
        x += w
        edges.append(x)
    length, narrowest = edges[-1], min(w for _, w in runs)
    for modules in range(max(1, int(length / (narrowest + 1.5))), int(length / max(narrowest - 1.5, 0.5)) + 1):
        pitch = length / modules
        if all(abs(e / pitch - round(e / pitch)) < 1 / 3 for e in edges):
            return pitch
    return None


def _databar_row(row, pitch):
    """The modules of a row, first bar to last, as a string of 0 and 1: each
    sampled at its centre."""
    start = next(i for i, b in enumerate(row) if b)
    end = len(row) - next(i for i, b in enumerate(reversed(row)) if b)
    return "".join(str(row[start + int((m + 0.5) * pitch)]) for m in range(round((end - start) / pitch)))


def _databar_from_image(kind, image, px):
    """The rows of modules of our DataBar symbol, from its first bar to its
    last: the single-row forms one row (read across the middle of the bars,
    the pitch found from the row itself); Expanded Stacked every module row
    at px pixels a module, a run of equal rows taken once, as Zint dumps them."""
    ink = image.convert("L").point(lambda v: 255 if v < 128 else 0)  # dark pixels set
    box = ink.getbbox()
    if box is None:
        return []
    left, top, right, bottom = box
    width = image.width

    def row(y):
        return [1 if v else 0 for v in ink.crop((0, y, width, y + 1)).getdata()]
    if kind != "databar_expandedstacked":
        middle = row((top + bottom - 1) // 2)
        pitch = _module_pitch(middle)
        return [_databar_row(middle, pitch)] if pitch else ["no module pitch fits the row"]
    rows = []
    for k in range(round((bottom - top) / px)):
        dark = row(top + int((k + 0.5) * px))
        rows.append("".join(str(dark[left + int((m + 0.5) * px)]) for m in range(round((right - left) / px))))
    return _collapse(rows)


def _collapse(rows):
    return [r for i, r in enumerate(rows) if i == 0 or r != rows[i - 1]]


def _databar_from_zint(rows):
    """Zint's rows, cut to its first and last bar as ours are."""
    bits = [_hex_bits(r) for r in rows]
    bits = [b for b in bits if any(b)]
    left = min(b.index(1) for b in bits)
    right = max(len(b) - b[::-1].index(1) for b in bits)
    return _collapse(["".join(map(str, b[left:right])) for b in bits])


def same_as_zint(kind, ours, theirs):
    """Whether our elements match Zint's. An Expanded symbol takes the fewest
    symbol characters its data can be encoded in; Zint's may take more. So
    an Expanded symbol narrower than Zint's (fewer rows, or a shorter last
    row) passes here, and the readers check its data; one as wide must be
    Zint's, module for module."""
    if kind in ("databar_expanded", "databar_expandedstacked") and ours and theirs and ours != theirs:
        return len(ours) < len(theirs) or (len(ours) == len(theirs) and sum(map(len, ours)) < sum(map(len, theirs)))
    return ours == theirs


def from_image(kind, image, px=None):
    """Our elements of a symbol drawn in image; px, the pixels a module,
    only for Expanded Stacked."""
    if kind in DATABAR:
        return _databar_from_image(kind, image, px)
    width, height = image.size
    px = image.load()
    ink = [y for y in range(height) if any(px[x, y] < 128 for x in range(0, width))]
    if not ink:
        return []
    row = lambda y: [1 if px[x, y] < 128 else 0 for x in range(width)]  # noqa: E731
    if kind in TWO_WIDTHS:
        return _two_widths(_runs(row((ink[0] + ink[-1]) // 2)))
    if kind == "pharmacode":
        return _bars_and_spaces(_runs(row((ink[0] + ink[-1]) // 2)))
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
    if kind in DATABAR:
        return _databar_from_zint(rows)
    if kind in TWO_WIDTHS:
        return _two_widths(_runs(_hex_bits(rows[0])))
    if kind == "pharmacode":
        return _bars_and_spaces(_runs(_hex_bits(rows[0])))
    if kind in FOUR_STATE:
        return _four_states(*(_hex_bits(r) for r in rows[:3]))
    if kind not in TWO_HEIGHTS:
        raise ValueError(f"no reading of {kind} elements")
    top, bottom = _hex_bits(rows[0]), _hex_bits(rows[-1])
    return _bars(top, bottom)
