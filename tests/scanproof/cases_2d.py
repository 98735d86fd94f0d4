"""The 2D scan proof's inputs, generated from a fixed seed: QR Code, Data
Matrix, PDF417 and Aztec Code data of every kind the functions take, with the
options that choose levels, sizes and columns, GS1 DataBar's stacked forms and
Aztec Runes, drawn in the same block font; MaxiCode's messages of every mode,
drawn in its hexagon font; each with the bytes a reader must report. The
expectations are worked out here (UTF-8 of the Windows-1252 text, the GS1
element string with its separators), never taken from the library's
output."""

import random
from dataclasses import dataclass

import cases

SEED = 20261223


@dataclass
class Case2D:
    function: str  # BarcodeQR, BarcodeDataMatrix, BarcodePDF417
    data: bytes    # the first argument, as the host passes it
    options: bytes
    expected: bytes  # what a reader reports: the bytes, UTF-8 for UTF8, the element string for GS1
    gs1: bool = False
    zxing: bool = True  # ZXing drops what follows a "%%" in a GS1 QR Code (Zint's symbols too)
    # GS1 DataBar: what ZXing reports where it differs from ZBar; whether ZBar
    # reads it; the data Zint is given to draw the same symbol, compared module by module.
    zxing_expected: bytes = None
    zbar: bool = True
    zint: str = ""
    segments: int = 0  # Expanded Stacked: segments a row
    refused: bool = False  # the data must give "": an element string GS1Check refuses
    digital_link: bytes = b""  # the element string whose GS1DigitalLink URI the data is
    # Aztec Code: the size asked for exactly, (compact, layers); the level
    # asked for (percent); a rune's value, which no reader reads: its
    # modules are Zint's.
    aztec_size: tuple = None
    level: int = 0
    rune: int = -1


ASCII = bytes(range(0x20, 0x7F))
ALNUM = b"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:"
LATIN1 = bytes(b for b in range(0xA0, 0x100))
# The bytes a Windows-1252 host passes and that code page maps (0x81, 0x8D,
# 0x8F, 0x90 and 0x9D it leaves unassigned).
CP1252_HIGH = bytes(b for b in range(0x80, 0x100) if b not in (0x81, 0x8D, 0x8F, 0x90, 0x9D))
# Bytes 1 to 255: any byte but NUL is data.
ANY = bytes(range(1, 256))


def _text(rng, alphabet, n):
    return bytes(rng.choice(alphabet) for _ in range(n))


def _url(rng):
    path = "/".join(_text(rng, b"abcdefghijklmnopqrstuvwxyz0123456789", rng.randint(2, 12)).decode()
                    for _ in range(rng.randint(1, 4)))
    return f"https://www.example{rng.randint(1, 99)}.com/{path}?id={rng.randint(1, 10**9)}".encode()


def _payment(rng):
    """A payment slip's fields, one per line."""
    fields = ["BCD", "002", "1", "SCT", "BFSWDE33XXX", "Brivel Software", "DE89370400440532013000",
              f"EUR{rng.randint(1, 99999)}.{rng.randint(10, 99)}", "", f"Invoice {rng.randint(1000, 9999)}"]
    return "\n".join(fields).encode()


# Fields of predefined length (no separator follows them), each value valid:
# check digits computed, dates real, a net weight's decimals 0 to 5.
GS1_FIXED = {
    "01": lambda rng: cases.gtin14(rng),
    "00": lambda rng: cases.sscc18(rng),
    "11": lambda rng: cases.gs1_date(rng),
    "17": lambda rng: cases.gs1_date(rng),
    "20": lambda rng: _text(rng, b"0123456789", 2).decode(),
    "3103": lambda rng: _text(rng, b"0123456789", 6).decode(),
}
GS1_VARIABLE = ["10", "21", "240", "400"]

# Characters of the GS1 82-character set, brackets left out: they mark the AIs in the text.
GS1_DATA = b"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabc!*+-./:;<=>?_"


def _gs1(rng, alphabet=GS1_DATA):
    """(bracketed text, element string): fixed-length fields need no
    separator; a variable-length field that is not last ends in 0x1D. Each AI
    at most once, none of the pairs GS1 forbids."""
    fields = []
    for ai in rng.sample(sorted(GS1_FIXED) + GS1_VARIABLE, rng.randint(1, 4)):
        if ai in GS1_FIXED:
            fields.append((ai, GS1_FIXED[ai](rng).encode(), True))
        else:
            fields.append((ai, _text(rng, alphabet, rng.randint(1, 20)), False))
    text = b"".join(b"(" + ai.encode() + b")" + d for ai, d, _ in fields)
    elements = b""
    for i, (ai, d, fixed) in enumerate(fields):
        elements += ai.encode() + d
        if i + 1 < len(fields) and not fixed:
            elements += b"\x1d"
    return text, elements


# Element strings that GS1Check refuses, each for one reason: the GS1 options
# of QR Code and Data Matrix give "" for them.
GS1_REFUSED = [
    b"(01)09501101530004(17)261231",  # a wrong check digit
    b"(01)09501101530003(17)261341",  # month 13
    b"(17)250229(10)A",               # 29 February of a common year
    b"(10)AB 12",                     # a blank
    b"(10)A~B",                       # not in the 82-character set
    b"(10)ABCDEFGHIJKLMNOPQRSTU",     # 21 characters
    b"(05)12",                        # no such AI
    b"(3106)000100",                  # six decimals
    b"(01)09501101530003(02)09501101530003",  # a pair GS1 forbids
    b"(10)A(10)B",                    # an AI twice with other data
    b"(00)106141411234567890",        # an SSCC's check digit
]


def gs1_refused_cases():
    return [Case2D(function, text, options, b"", refused=True)
            for text in GS1_REFUSED for function, options in (("BarcodeQR", b"GS1"), ("BarcodeDataMatrix", b"GS1"))]


# Characters a Digital Link URI carries as they are; every other is %XX.
URI_UNRESERVED = set(b"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._")


def _percent(value):
    return "".join(chr(c) if c in URI_UNRESERVED else f"%{c:02X}" for c in value)


def digital_link(fields):
    """The GS1 Digital Link URI of a GTIN's fields, by the standard's rules:
    the GTIN, then of its qualifiers (22) (10) (21) those present, in that
    order, as path segments; every other AI a query parameter in the order
    given."""
    by_ai = dict(fields)
    path = f"https://id.gs1.org/01/{by_ai['01'].decode()}"
    path += "".join(f"/{q}/{_percent(by_ai[q])}" for q in ("22", "10", "21") if q in by_ai)
    query = [f"{ai}={_percent(v)}" for ai, v in fields if ai not in ("01", "22", "10", "21")]
    return (path + ("?" + "&".join(query) if query else "")).encode()


def digital_link_cases(rng):
    """QR Codes of GS1 Digital Link URIs: the element string's URI is asked of
    GS1DigitalLink and must equal the one worked out here; the QR Code of it
    reads back as the URI."""
    out = []
    for i in range(8):
        fields = [("01", cases.gtin14(rng).encode())]
        for ai in rng.sample(["22", "10", "21", "17", "3103", "99", "240"], rng.randint(1, 5)):
            value = GS1_FIXED[ai](rng).encode() if ai in GS1_FIXED else _text(rng, GS1_DATA + b"%&", rng.randint(1, 20))
            fields.append((ai, value))
        rng.shuffle(fields)
        text = b"".join(b"(" + ai.encode() + b")" + v for ai, v in fields)
        uri = digital_link(fields)
        out.append(Case2D("BarcodeQR", uri, b"MQLH"[i % 4:i % 4 + 1], uri, digital_link=text))
    return out


def utf8_of(data):
    return data.decode("cp1252").encode("utf-8")


def qr_cases(rng):
    out = []
    levels = ["L", "M", "Q", "H"]
    # (what, data) of every kind, each at a level of its own.
    for i in range(48):
        level = levels[i % 4]
        kind = i % 8
        if kind == 0:
            data = _text(rng, ASCII, rng.randint(1, 120))
        elif kind == 1:
            data = _url(rng)
        elif kind == 2:
            data = _text(rng, LATIN1 + ASCII, rng.randint(1, 60))  # bytes as they are
        elif kind == 3:
            data = _payment(rng)
        elif kind == 4:  # digit runs inside text, alphanumeric runs inside bytes
            data = _text(rng, b"abc", 3) + _text(rng, b"0123456789", rng.randint(5, 40)) + \
                _text(rng, ALNUM, rng.randint(5, 30)) + _text(rng, LATIN1, 4)
        elif kind == 5:
            data = _text(rng, ANY, rng.randint(1, 200))
        elif kind == 6:
            data = _text(rng, b"0123456789", rng.randint(1, 600))
        else:
            data = _text(rng, ALNUM, rng.randint(1, 400))
        out.append(Case2D("BarcodeQR", data, level.encode(), data))
    # Windows-1252 text converted to UTF-8.
    for i in range(6):
        data = _text(rng, CP1252_HIGH + b"abc \n", rng.randint(1, 80))
        out.append(Case2D("BarcodeQR", data, f"UTF8 {levels[i % 4]}".encode(), utf8_of(data)))
    # GS1 element strings.
    for i in range(6):
        text, elements = _gs1(rng)
        out.append(Case2D("BarcodeQR", text, f"gs1,{levels[i % 4]}".encode(), elements, gs1=True))
    # A '%' of GS1 data, which QR Code writes "%%" in alphanumeric segments.
    for i in range(2):
        text, elements = _gs1(rng, GS1_DATA + b"%%%%")
        out.append(Case2D("BarcodeQR", b"(91)A%B" + text, b"GS1", b"91A%B\x1d" + elements, gs1=True, zxing=False))
    # Every version, asked for as the smallest, at each level in turn; and the
    # largest symbols: version 40 full at each level.
    for v in range(1, 41):
        data = _text(rng, ASCII, 10)
        out.append(Case2D("BarcodeQR", data, f"V{v} {levels[v % 4]}".encode(), data))
    for level, digits, bytes_ in (("L", 7089, 2953), ("M", 5596, 2331), ("Q", 3993, 1663), ("H", 3057, 1273)):
        out.append(Case2D("BarcodeQR", _text(rng, b"0123456789", digits), level.encode(), None))
        out.append(Case2D("BarcodeQR", _text(rng, ANY, bytes_), level.encode(), None))
    for c in out:
        if c.expected is None:
            c.expected = c.data
    return out


DM_SQUARES = [10, 12, 14, 16, 18, 20, 22, 24, 26, 32, 36, 40, 44, 48, 52, 64, 72, 80, 88, 96, 104, 120, 132, 144]
DM_RECTANGLES = ["8x18", "8x32", "12x26", "12x36", "16x36", "16x48"]


def data_matrix_cases(rng):
    out = []
    for i in range(36):
        kind = i % 6
        if kind == 0:
            data = _text(rng, ASCII, rng.randint(1, 100))
        elif kind == 1:
            data = _text(rng, LATIN1 + ASCII, rng.randint(1, 60))
        elif kind == 2:
            data = _text(rng, b"0123456789", rng.randint(1, 300))
        elif kind == 3:  # C40- and Text-friendly runs
            data = _text(rng, b"ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789", rng.randint(10, 120)) + \
                _text(rng, b"abcdefghijklmnopqrstuvwxyz 0123456789", rng.randint(10, 120))
        elif kind == 4:  # Base 256
            data = _text(rng, ANY, rng.randint(1, 300))
        else:  # X12 and EDIFACT
            data = _text(rng, b"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789*>\r ", rng.randint(10, 100)) + \
                _text(rng, bytes(range(0x20, 0x5F)), rng.randint(10, 60))
        options = [b"", b"RECT", b"square"][i % 3]
        out.append(Case2D("BarcodeDataMatrix", data, options, data))
    for i in range(6):
        text, elements = _gs1(rng)
        out.append(Case2D("BarcodeDataMatrix", text, b"GS1", elements, gs1=True))
    for i in range(3):
        data = _text(rng, CP1252_HIGH + b"abc", rng.randint(1, 40))
        out.append(Case2D("BarcodeDataMatrix", data, b"UTF8", utf8_of(data)))
    # Every size, asked for exactly; the longest data.
    for size in [f"{n}x{n}" for n in DM_SQUARES] + DM_RECTANGLES:
        data = _text(rng, b"0123456789", 6)
        out.append(Case2D("BarcodeDataMatrix", data, size.encode(), data))
    out.append(Case2D("BarcodeDataMatrix", _text(rng, b"0123456789", 3116), b"", None))
    out.append(Case2D("BarcodeDataMatrix", _text(rng, ANY, 1555), b"", None))
    out.append(Case2D("BarcodeDataMatrix", _text(rng, ASCII, 1500), b"", None))
    for c in out:
        if c.expected is None:
            c.expected = c.data
    return out


def pdf417_cases(rng):
    out = []
    for i in range(36):
        kind = i % 4
        if kind == 0:  # text, mixed case and punctuation
            data = _text(rng, ASCII + b"\t\r\n", rng.randint(1, 300))
        elif kind == 1:  # long digit runs
            data = _text(rng, b"0123456789", rng.randint(1, 900))
        elif kind == 2:  # binary bytes
            data = _text(rng, ANY, rng.randint(1, 300))
        else:
            data = _text(rng, b"Shipment ", 9) + _text(rng, b"0123456789", rng.randint(13, 60)) + \
                _text(rng, LATIN1, 7)
        level = i % 9
        columns = [0, 1, 3, 6, 10, 17, 30][i % 7]
        if level >= 6 and columns and columns < 17:  # 128 to 512 error correction codewords need room
            columns = 17
        if columns in (1, 3):  # at most 90 rows
            data = data[:40]
        options = f"E{level}" + (f" C{columns}" if columns else "") + (" COMPACT" if i % 5 == 4 else "")
        out.append(Case2D("BarcodePDF417", data, options.encode(), data))
    for i in range(3):
        data = _text(rng, CP1252_HIGH + b"abc", rng.randint(1, 40))
        out.append(Case2D("BarcodePDF417", data, b"UTF8", utf8_of(data)))
    # The row and column limits: 90 rows of one column (87 data codewords of
    # lower case text), 3 rows of 30 columns, each also compact.
    for compact in (b"", b" COMPACT"):
        data = _text(rng, b"abcdefghijklmnopqrstuvwxyz", 170)
        out.append(Case2D("BarcodePDF417", data, b"C1 E0" + compact, data))
        data = _text(rng, ASCII, 20)
        out.append(Case2D("BarcodePDF417", data, b"C30 E1" + compact, data))
    # The longest: 2,710 digits; 1,100 bytes; 1,800 characters of text; each
    # in the columns the function chooses (30 columns hold no more than 900
    # codewords in 30 rows: 31 rows would pass the 928 a symbol may hold).
    out.append(Case2D("BarcodePDF417", _text(rng, b"0123456789", 2710), b"E0", None))
    out.append(Case2D("BarcodePDF417", _text(rng, ANY, 1100), b"E2", None))
    out.append(Case2D("BarcodePDF417", _text(rng, b"abcdefghijklmnopqrstuvwxyz ", 1800), b"E1", None))
    for c in out:
        if c.expected is None:
            c.expected = c.data
    return out


# Expanded Stacked's segments a row: the default (4), then every count.
DATABAR_SEGMENTS = [0] + list(range(2, 23, 2))


def databar_stacked_cases(rng):
    """Stacked and Stacked Omnidirectional of GTINs (ZBar reports "01" and
    the GTIN, ZXing the GTIN); Expanded Stacked of element strings at every
    segment count (ZBar the element string, ZXing the bracketed text), also
    compared with Zint's drawing."""
    out = []
    for options in ([b"STACKED", b"stacked"], [b"STACKEDOMNI", b"StackedOmni"]):
        for i, (typed, gtin) in enumerate(cases.gtins(rng)):
            out.append(Case2D("BarcodeDataBar", typed, options[i % 2], b"01" + gtin, gs1=True, zxing_expected=gtin))
    strings = cases.element_strings(rng, count=2 * len(DATABAR_SEGMENTS), long_ones=4)
    for i, (text, elements, zbar) in enumerate(strings):
        n = DATABAR_SEGMENTS[i % len(DATABAR_SEGMENTS)]
        options = b"EXPANDEDSTACKED" + (b" S%d" % n if n else b"")
        out.append(Case2D("BarcodeDataBar", text, options if i % 3 else options.lower(), elements, gs1=True,
                          zxing_expected=text, zbar=zbar, zint=text.decode(), segments=n or 4,
                          zxing=not cases.gtin_alone(text)))
    return out


AZTEC_DEFAULT_LEVEL = 23
# Mixed mode's characters (controls among them) and Punct's, single and in the pairs Punct writes as one.
AZTEC_MIXED = bytes([1, 2, 7, 9, 10, 13, 27, 31, 127]) + b"@\\^_`|~ "
AZTEC_PUNCT = b"!\"#$%&'()*+,-./:;<=>?[]{}"
AZTEC_PAIRS = [b"\r\n", b". ", b", ", b": "]


def aztec_cases(rng):
    """Aztec Code of every kind of data at levels from 5 to 95 %, every size
    asked for exactly, the largest symbols full, and every rune."""
    out = []
    lower = b"abcdefghijklmnopqrstuvwxyz"
    capitals = lower.upper()
    for i in range(40):
        kind = i % 10
        if kind == 0:
            data = _text(rng, capitals + b" ", rng.randint(1, 200))
        elif kind == 1:
            data = _text(rng, lower + b" ", rng.randint(1, 200))
        elif kind == 2:  # runs of each mode, latched and shifted in turn
            data = b"".join(_text(rng, rng.choice([capitals, lower, AZTEC_MIXED, AZTEC_PUNCT, b"0123456789,."]),
                                  rng.randint(1, 12)) for _ in range(rng.randint(2, 20)))
        elif kind == 3:
            data = b"".join(rng.choice(AZTEC_PAIRS + [_text(rng, AZTEC_PUNCT, 1), _text(rng, capitals, 2)])
                            for _ in range(rng.randint(1, 80)))
        elif kind == 4:
            data = _text(rng, b"0123456789", rng.randint(1, 400))
        elif kind == 5:
            data = _text(rng, ANY, rng.randint(1, 300))
        elif kind == 6:  # bytes among text, each run short or long enough for a binary shift of 31 or more
            data = _text(rng, capitals, 5) + _text(rng, LATIN1, rng.choice([1, 2, 30, 31, 32, 60])) + \
                _text(rng, b"0123456789", rng.randint(1, 20))
        elif kind == 7:
            data = _text(rng, ASCII, rng.randint(1, 300))
        elif kind == 8:
            data = _text(rng, LATIN1 + ASCII, rng.randint(1, 100))
        else:
            data = _url(rng)
        level = rng.choice([0, 5, 10, 23, 33, 50, 75, 95])
        if level >= 75:  # a quarter of the largest symbol's codewords hold data, at most
            data = data[:100]
        options = f"E{level}" if level else ""
        out.append(Case2D("BarcodeAztec", data, options.encode(), data, zbar=False,
                          level=level or AZTEC_DEFAULT_LEVEL))
    for i in range(6):
        data = _text(rng, CP1252_HIGH + b"abc \n", rng.randint(1, 80))
        out.append(Case2D("BarcodeAztec", data, b"UTF8" if i % 2 else b"utf8 E40", utf8_of(data), zbar=False,
                          level=40 if i % 2 == 0 else AZTEC_DEFAULT_LEVEL))
    for i in range(8):
        text, elements = _gs1(rng)
        out.append(Case2D("BarcodeAztec", text, [b"GS1", b"gs1 E50", b"GS1 FULL", b"COMPACT GS1"][i % 4], elements,
                          gs1=True, zbar=False, level=50 if i % 4 == 1 else AZTEC_DEFAULT_LEVEL))
    # Every size asked for exactly, at a level of its own, with data that
    # fits the smallest; COMPACT and FULL the smallest of their kind.
    sizes = [(True, n) for n in range(1, 5)] + [(False, n) for n in range(1, 33)]
    for k, (compact, layers) in enumerate(sizes):
        level = [5, 23, 50, 80][k % 4] if layers > 1 else 23
        data = _text(rng, [capitals, b"0123456789", ASCII][k % 3], 4)
        options = f"{'C' if compact else 'F'}{layers} E{level}"
        out.append(Case2D("BarcodeAztec", data, options.encode(), data, zbar=False, aztec_size=(compact, layers),
                          level=level))
    out.append(Case2D("BarcodeAztec", b"AZTEC", b"FULL", b"AZTEC", zbar=False, aztec_size=(False, 1), level=23))
    out.append(Case2D("BarcodeAztec", b"aztec", b"COMPACT", b"aztec", zbar=False, aztec_size=(True, 1), level=23))
    # The largest symbol full: the most digits and capitals it holds (a
    # latch and 4 or 5 bits each in 1,577 data codewords of 12 bits at the
    # lowest level, 1,278 at the default), and one more, which no symbol
    # holds; bytes near the most; punctuation pairs, the most characters,
    # 3,782 pairs of 5 bits after the two latches to Punct.
    for level, digits, upper, bytes_ in ((5, 4729, 3784, 2290), (23, 3832, 3067, 1850)):
        options = f"E{level}".encode()
        for data in (_text(rng, b"0123456789", digits), _text(rng, capitals, upper), _text(rng, ANY, bytes_)):
            out.append(Case2D("BarcodeAztec", data, options, data, zbar=False, aztec_size=(False, 32), level=level))
        out.append(Case2D("BarcodeAztec", _text(rng, b"0123456789", digits + 1), options, b"", refused=True))
        out.append(Case2D("BarcodeAztec", _text(rng, capitals, upper + 1), options, b"", refused=True))
    pairs = b"".join(rng.choice(AZTEC_PAIRS[1:]) for _ in range(3782))
    out.append(Case2D("BarcodeAztec", pairs, b"E5", pairs, zbar=False, aztec_size=(False, 32), level=5))
    out.append(Case2D("BarcodeAztec", pairs + b". ", b"E5", b"", refused=True))
    out.append(Case2D("BarcodeAztec", b"1234", b"C1 E95", b"", refused=True))
    for n in range(256):
        out.append(Case2D("BarcodeAztec", str(n).encode(), b"RUNE" if n % 2 else b"rune", b"", zxing=False,
                          zbar=False, rune=n))
    return out


def all_cases():
    rng = random.Random(SEED)
    return (qr_cases(rng) + data_matrix_cases(rng) + pdf417_cases(rng) + databar_stacked_cases(rng) +
            gs1_refused_cases() + digital_link_cases(rng) + aztec_cases(rng))



@dataclass
class MaxiCase:
    data: bytes
    options: bytes
    expected: bytes  # the message a reader reports; b"" where the function must give ""
    # Zint's arguments for the same symbol where the data leaves no choice
    # of code sets: (mode, primary, scmvv, secondary), else None.
    zint: tuple = None
    mode: int = 4

    @property
    def function(self):
        return "BarcodeMaxiCode"

    @property
    def refused(self):
        return not self.expected


MAXI_SEED = 16023
MAXI_CAPITALS_DIGITS = b"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
# A reader gives a carriage return of code set A back as a line feed: the
# generated text leaves it out.
MAXI_TEXT = bytes(b for b in ASCII + b"\t\n" if b != 0x0D)
# A UPS label's fields after the class of service: the tracking number, the
# carrier, the shipper, the day, the shipment, the parcel's count, the
# weight, address validation, the street, city and state, closed by RS EOT.
UPS_FIELDS = (b"1Z00004951\x1dUPSN\x1d06X610\x1d159\x1d1234567\x1d1/1\x1d\x1dY\x1d634 ALPHA DR\x1dPITTSBURGH"
              b"\x1dPA\x1e\x04")
# The longest data a mode takes of capitals and of digits (both in code set
# A and numeric shifts, so Zint takes as many), and of capitals after the
# transport header and the primary message.
MAXI_LONGEST = {4: (93, 138), 5: (77, 113), 6: (93, 138)}
MAXI_LONGEST_CARRIER = 73


def carrier_message(postal, country, service, year, rest):
    """A structured carrier message: the transport header, the postal code,
    country and class of service, then the rest."""
    return b"[)>\x1e01\x1d%02d" % year + postal + b"\x1d" + country + b"\x1d" + service + b"\x1d" + rest


def _carrier(rng, postal, rest, options=b"", mode=None, expected_postal=None, zint=True):
    country, service, year = _text(rng, b"0123456789", 3), _text(rng, b"0123456789", 3), rng.randint(0, 99)
    data = carrier_message(postal, country, service, year, rest)
    numeric = postal.isdigit()
    mode = mode or (2 if numeric else 3)
    shown = expected_postal if expected_postal is not None else postal.upper()
    if mode == 3:
        shown = shown.ljust(6)
    expected = carrier_message(shown, country, service, year, rest)
    args = (mode, (postal.upper() + country + service).decode(), f"{year:02d}", rest.decode("latin-1"))
    return MaxiCase(data, options, expected, args if zint else None, mode)


def maxicode_cases():
    rng = random.Random(MAXI_SEED)
    out = []
    # Structured carrier messages: numeric postal codes of 1 to 9 digits in
    # mode 2, of capitals and digits (a letter among them) of 1 to 6 in mode 3.
    for i in range(8):
        postal = _text(rng, b"0123456789", [1, 5, 9, rng.randint(2, 8)][i % 4])
        rest = b"1Z" + _text(rng, MAXI_CAPITALS_DIGITS, rng.randint(0, 60))
        out.append(_carrier(rng, postal, rest, [b"", b"MODE2", b"mode2"][i % 3]))
    for i in range(8):
        n = [1, 6, rng.randint(2, 5)][i % 3]
        postal = _text(rng, MAXI_CAPITALS_DIGITS, n - 1) + _text(rng, b"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 1)
        rest = b"1Z" + _text(rng, MAXI_CAPITALS_DIGITS, rng.randint(0, 60))
        out.append(_carrier(rng, bytes(rng.sample(postal, len(postal))), rest, [b"", b"MODE3"][i % 2]))
    # A postal code in lower case is taken in capitals; MODE3 on digits.
    out.append(_carrier(rng, b"b1050", b"1Z123", b""))
    out.append(_carrier(rng, b"w1a0aa", b"1Z", b"MODE3"))
    out.append(_carrier(rng, b"15238", b"1Z" + _text(rng, MAXI_CAPITALS_DIGITS, 20), b"MODE3", mode=3))
    # UPS labels' messages, and carrier messages of mixed text.
    for postal in (b"152382802", b"15238", b"B1050"):
        out.append(_carrier(rng, postal, UPS_FIELDS))
    for postal in (b"841701234", b"SW1A1A"):
        out.append(_carrier(rng, postal, _text(rng, MAXI_TEXT + LATIN1, rng.randint(10, 30)), zint=False))
    # The longest rest after the primary message, and one more character.
    for postal in (b"152382802", b"B1050"):
        rest = _text(rng, b"ABCDEFGHIJKLMNOPQRSTUVWXYZ", MAXI_LONGEST_CARRIER)
        out.append(_carrier(rng, postal, rest))
        out.append(MaxiCase(_carrier(rng, postal, rest + b"A").data, b"", b""))
    # Mode 4 over a carrier message, which a reader gives back as it is.
    message = _carrier(rng, b"152382802", b"1Z00004951", zint=False).data
    out.append(MaxiCase(message, b"MODE4", message))
    # Plain text, bytes, capitals, digits in modes 4, 5 and 6.
    for i in range(18):
        mode = 4 + i % 3
        options = b"" if mode == 4 and i % 2 else b"MODE%d" % mode
        kind = i // 3 % 6
        if kind == 0:
            data, fixed = _text(rng, MAXI_TEXT, rng.randint(1, 70)), False
        elif kind == 1:
            data, fixed = _text(rng, LATIN1 + b"abc ", rng.randint(1, 40)), False
        elif kind == 2:
            data, fixed = _text(rng, bytes(b for b in ANY if b != 0x0D), rng.randint(1, 30)), False
        elif kind == 3:
            data, fixed = _text(rng, b"ABCDEFGHIJKLMNOPQRSTUVWXYZ", rng.randint(1, 70)), True
        elif kind == 4:
            data, fixed = _text(rng, b"0123456789", rng.randint(1, 100)), True
        else:
            data, fixed = _text(rng, b"ABCDEFGHIJKLMNOPQRSTUVWXYZ ", rng.randint(1, 8)) + _text(
                rng, b"0123456789", 9), True
        out.append(MaxiCase(data, options, data, (mode, "", "", data.decode("latin-1")) if fixed else None, mode))
    # The longest data of each mode and one character more.
    for mode, (capitals, digits) in MAXI_LONGEST.items():
        for alphabet, n in ((b"ABCDEFGHIJKLMNOPQRSTUVWXYZ", capitals), (b"0123456789", digits)):
            data = _text(rng, alphabet, n)
            out.append(MaxiCase(data, b"MODE%d" % mode, data, (mode, "", "", data.decode()), mode))
            out.append(MaxiCase(data + alphabet[:1], b"MODE%d" % mode, b""))
    # Primary messages that do not fit the mode asked: a postal code of 7
    # characters in mode 3, a letter in mode 2, no transport header.
    out.append(MaxiCase(carrier_message(b"ABC1234", b"840", b"001", 96, b"1Z"), b"MODE3", b""))
    out.append(MaxiCase(carrier_message(b"1523A", b"840", b"001", 96, b"1Z"), b"MODE2", b""))
    out.append(MaxiCase(b"15238840001", b"MODE2", b""))
    out.append(MaxiCase(b"B1050840001", b"MODE3", b""))
    return out
