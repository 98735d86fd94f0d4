"""Two independent barcode readers over image files: ZBar's zbarimg and
zxing-cpp's ZXingReader, each run once over a whole batch of images.

A reading is what the reader reports for one symbol: its symbology, the data
bytes, whether the symbol is marked as GS1 (FNC1 in the first position), and
for ZBar the add-on, which it reports as a symbol of its own."""

import base64
import html
import re
import subprocess
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass

ZBAR = "/usr/bin/zbarimg"
ZXING = "/usr/bin/ZXingReader"

# ZBar leaves UPC-A and UPC-E as EAN-13 and the add-ons off unless asked, and
# reads no Interleaved 2 of 5 shorter than six digits by default.
ZBAR_CONFIG = ["-Supca.enable", "-Supce.enable", "-Sean2.enable", "-Sean5.enable",
               "-Si25.min-length=2", "-Scode39.min-length=1", "-Scode128.min-length=1"]


# Code 39 Full ASCII: the Code 39 characters, one or two, of each ASCII code.
def _full_ascii():
    table = {0: "%U", 32: " ", 45: "-", 46: ".", 47: "/O", 58: "/Z", 64: "%V", 96: "%W", 127: "%T"}
    table.update({c: "$" + chr(ord("A") + c - 1) for c in range(1, 27)})
    table.update({c: "%" + chr(ord("A") + c - 27) for c in range(27, 32)})
    table.update({c: "/" + chr(ord("A") + c - 33) for c in range(33, 45)})
    table.update({c: chr(c) for c in range(48, 58)})
    table.update({c: "%" + chr(ord("F") + c - 59) for c in range(59, 64)})
    table.update({c: chr(c) for c in range(65, 91)})
    table.update({c: "%" + chr(ord("K") + c - 91) for c in range(91, 96)})
    table.update({c: "+" + chr(c - 32) for c in range(97, 123)})
    table.update({c: "%" + chr(ord("P") + c - 123) for c in range(123, 127)})
    return table


FULL_ASCII = _full_ascii()
assert len(FULL_ASCII) == 128 and FULL_ASCII[ord("a")] == "+A" and FULL_ASCII[ord("{")] == "%P"
_FROM_PAIRS = {pair: chr(c) for c, pair in FULL_ASCII.items()}


def read_full_ascii(raw):
    """What a reader in Full ASCII mode makes of Code 39 data; None where the
    data holds a pair that the Full ASCII table lacks."""
    out, i = [], 0
    while i < len(raw):
        pair = raw[i:i + 2]
        if raw[i] in "$%/+" and pair in _FROM_PAIRS:
            out.append(_FROM_PAIRS[pair])
            i += 2
        elif raw[i] in "$%/+":
            return None
        else:
            out.append(raw[i])
            i += 1
    return "".join(out)


@dataclass(frozen=True)
class Reading:
    symbology: str
    data: bytes
    gs1: bool = False


def _chunks(items, size):
    for i in range(0, len(items), size):
        yield items[i:i + size]


_ZBAR_SOURCE = re.compile(rb"<source href='([^']*)'>(.*?)</source>", re.S)
_ZBAR_SYMBOL = re.compile(rb"<symbol ([^>]*)><data([^>]*)><!\[CDATA\[(.*?)\]\]></data>", re.S)


def zbar(paths, config=ZBAR_CONFIG, alone=False):
    """{path: [Reading...]}, in the order ZBar reports the symbols. The XML is
    taken apart by hand: an XML parser would turn a carriage return in the
    data into a line feed. alone: one ZBar run per image, for GS1 DataBar,
    whose segments ZBar keeps from one image to the next of a run and may
    join with the next symbol's into a reading of neither."""
    out = {str(p): [] for p in paths}
    if alone:
        with ThreadPoolExecutor(max_workers=4) as pool:
            found = list(pool.map(lambda path: _zbar_run([str(path)], config), paths))
    else:
        found = [_zbar_run(chunk, config) for chunk in _chunks([str(p) for p in paths], 100)]
    for readings in found:
        for path, symbols in readings.items():
            out.setdefault(path, []).extend(symbols)
    return out


def _zbar_run(chunk, config):
    out = {}
    run = subprocess.run([ZBAR, "--nodbus", "--xml", *config, *chunk], capture_output=True, check=False)
    if run.returncode not in (0, 4):  # 4: some image held no symbol
        raise RuntimeError(f"zbarimg: exit {run.returncode}: {run.stderr.decode(errors='replace')[-500:]}")
    for source in _ZBAR_SOURCE.finditer(run.stdout):
        readings = out.setdefault(html.unescape(source.group(1).decode()), [])
        for symbol in _ZBAR_SYMBOL.finditer(source.group(2)):
            attributes = dict(re.findall(rb"(\w+)='([^']*)'", symbol.group(1) + b" " + symbol.group(2)))
            data = symbol.group(3).replace(b"]]]]><![CDATA[>", b"]]>")
            if attributes.get(b"format") == b"base64":
                data = base64.b64decode(b"".join(data.split()))
            gs1 = b"GS1" in attributes.get(b"modifiers", b"")
            readings.append(Reading(attributes[b"type"].decode(), data, gs1))
    return out


# The fields of ZXingReader's report, one a line. A symbol's report begins
# with its Text (or, for several images, with the image's File line); the text
# itself may hold line breaks and blank lines, so records are found by these
# names, never by blank lines.
_ZXING_FIELD = re.compile(r"^(File|Text|Bytes|BytesECI|Format|Identifier|Content|HasECI|Position|Rotation|"
                          r"IsMirrored|EC Level|Error|Structured Append|Reader Init|Version|Sequence):\s*(.*?)\s*$")


def zxing(paths, pure=False):
    """{path: [Reading...]}. ZXing reports an EAN/UPC add-on inside the data,
    after a blank, and may report the same symbol with and without it.
    pure: DataBar's stacked forms, which ZXing reads when told that the
    image holds one symbol and nothing else; searching for a symbol of more
    than one row, it aborts. Where the pure reading finds nothing (a one-row
    Expanded Stacked symbol whose module is not a whole number of pixels),
    the image is searched, in a run of its own that may abort."""
    out = {str(p): [] for p in paths}
    for chunk in _chunks([str(p) for p in paths], 100):
        _zxing_run(chunk, ["-ispure"] if pure else [], out)
    if pure:
        for path in [p for p, found in out.items() if not found]:
            _zxing_run([path], [], out, may_abort=True)
    return out


def _zxing_run(chunk, options, out, may_abort=False):
    run = subprocess.run([ZXING, *options, *chunk], capture_output=True, check=False)
    if run.returncode != 0:
        if may_abort:
            return
        raise RuntimeError(f"ZXingReader: exit {run.returncode}: {run.stderr.decode(errors='replace')[-500:]}")
    # With one image, ZXingReader leaves out the image's name.
    records, file = [], chunk[0] if len(chunk) == 1 else None
    for line in run.stdout.decode("latin-1").splitlines():
        m = _ZXING_FIELD.match(line)
        if not m:
            continue
        key, value = m.groups()
        if key == "File":
            file = value
            continue
        if key == "Text" or not records:
            records.append({"File": file})
        records[-1].setdefault(key, value)
    for fields in records:
        if fields.get("File") is None or "Format" not in fields:
            continue
        data = bytes.fromhex(fields.get("Bytes", ""))
        gs1 = fields.get("Identifier", "").startswith(("]C1", "]e0")) or fields.get("Content") == "GS1"
        out.setdefault(fields["File"], []).append(Reading(fields["Format"], data, gs1))
