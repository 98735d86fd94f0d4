"""The module grids of Aztec Code and MaxiCode as drawn: sampled at the
modules' centres from the scan proof's images, read by the tests' own Aztec
reader (every codeword's check, which a scanner's error correction hides),
and Zint's modules of the same runes and MaxiCode messages."""

import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "preview"))
sys.path.insert(0, str(ROOT / "fonts"))

import build_fonts  # noqa: E402
import functions  # noqa: E402

ZINT = "/usr/bin/zint"
MAXICODE_FONT = "maxicode"
MAXICODE_ROWS, MAXICODE_COLUMNS = 33, 30


def know_functions():
    """BarcodeAztec and BarcodeMaxiCode in the preview's tables, where they are
    not yet: the DLL that registers them and the font that draws them."""
    for name, font in (("BarcodeAztec", "2d"), ("BarcodeMaxiCode", MAXICODE_FONT)):
        functions.BY_NAME.setdefault(name, functions.Function(name, font, 3, "u25brivelx.dll"))
        functions.IN_PARTS.add(name)
    functions.FONT_FILES.setdefault(MAXICODE_FONT, build_fonts.FONTS[MAXICODE_FONT][0] + ".ttf")


def square_grid(image, px, left, top, size):
    """The size x size modules whose top left one's corner is at (left, top),
    px pixels a module: rows of '0' and '1', dark '1', sampled at the centres."""
    half = px // 2
    return ["".join("1" if image.getpixel((left + c * px + half, top + r * px + half)) < 128 else "0"
                    for c in range(size)) for r in range(size)]


def block_grid(image, quiet, lines, side):
    """The side x side modules of a block text's lines as a host drew them,
    quiet pixels from the edges: each character two modules across its
    advance, each line three modules down its height, whatever whole pixels
    the host rounded those to."""
    advance = (image.width - 2 * quiet) / len(lines[0])
    pitch = (image.height - 2 * quiet) / len(lines)
    return ["".join("1" if image.getpixel((int(quiet + c // 2 * advance + (c % 2 + 0.5) * advance / 2),
                                           int(quiet + r // 3 * pitch + (r % 3 + 0.5) * pitch / 3))) < 128 else "0"
                    for c in range(side)) for r in range(side)]


def aztec_side(lines):
    """An Aztec symbol's modules a side from its block text's lines: two
    modules a character, the side odd."""
    return 2 * len(lines[0]) - 1 if lines else 0


class AztecReader:
    """The tests' Aztec reader, built from its header with this machine's
    compiler into a folder of its own."""

    def __init__(self):
        self._folder = tempfile.TemporaryDirectory(prefix="aztec-reader-")
        self.exe = Path(self._folder.name) / "aztec_grid_read"
        subprocess.run(["c++", "-std=c++20", "-O2", "-I", str(ROOT / "tests" / "aztec"),
                        str(Path(__file__).with_name("aztec_grid_read.cpp")), "-o", str(self.exe)], check=True)

    def read(self, grids):
        """[dict] of each grid's reading: fault ("ok"), compact, layers, data
        codewords, codewords, rune (-1), fnc1, data."""
        text = "".join(f"{len(g)}\n" + "".join(row + "\n" for row in g) for g in grids)
        run = subprocess.run([str(self.exe)], input=text.encode(), capture_output=True, check=True)
        out = []
        for line in run.stdout.decode().splitlines():
            f = line.split("\t")
            out.append({"fault": f[0], "compact": f[1] == "1", "layers": int(f[2]), "data_codewords": int(f[3]),
                        "codewords": int(f[4]), "rune": int(f[5]), "fnc1": f[6] == "1", "data": bytes.fromhex(f[7])})
        if len(out) != len(grids):
            raise RuntimeError(f"aztec_grid_read: {len(out)} readings of {len(grids)} grids")
        return out


def check_codewords(reading, level):
    """Whether at least level % of the codewords, rounded up, plus 3 are check codewords."""
    checks = reading["codewords"] - reading["data_codewords"]
    return checks >= -(-reading["codewords"] * level // 100) + 3


def zint_dump(symbology, data, *options):
    """Zint's modules of the data: rows of '0' and '1', or None where it refuses."""
    run = subprocess.run([ZINT, "-b", str(symbology), "--dump", "--binary", *options, "-d", data],
                         capture_output=True, check=False)
    if run.returncode != 0:
        return None
    rows = []
    for line in run.stdout.decode().splitlines():
        bits = "".join(f"{int(h, 16):04b}" for h in line.replace(" ", ""))
        rows.append(bits)
    return rows


def zint_rune(value):
    rows = zint_dump(128, str(value))
    return [r[:11] for r in rows] if rows else None


# Data of one of Aztec's modes alone leaves no choice of modes: capitals
# (and blanks) in Upper, digits in Digit after its latch.
AZTEC_ONE_MODE = (set(b"ABCDEFGHIJKLMNOPQRSTUVWXYZ "), set(b"0123456789"))


def aztec_one_mode(data):
    return any(set(data) <= chars for chars in AZTEC_ONE_MODE)


def zint_aztec(data, compact, layers):
    """Zint's modules of the data in the symbol of that size, its unused
    codewords check codewords."""
    return zint_dump(92, data.decode("latin-1"), f"--vers={layers if compact else layers + 4}")


def zint_maxicode(args):
    """Zint's 33 rows of 30 modules of a MaxiCode message given as Zint's
    arguments (mode, primary, scmvv, secondary): the odd rows' 30th light."""
    mode, primary, scmvv, secondary = args
    options = [f"--mode={mode}"]
    if primary:
        options += [f"--primary={primary}", f"--scmvv={scmvv}"]
    rows = zint_dump(57, secondary, *options)
    return [r[:MAXICODE_COLUMNS] for r in rows] if rows else None


def differences(ours, theirs, skip=lambda r, c: False):
    """The (row, column) of the modules that differ, those skip names left out."""
    if theirs is None:
        return ["Zint refused"]
    if len(ours) != len(theirs):
        return [f"{len(ours)} rows, Zint's {len(theirs)}"]
    return [(r, c) for r, (a, b) in enumerate(zip(ours, theirs)) for c in range(min(len(a), len(b)))
            if a[c] != b[c] and not skip(r, c)]
