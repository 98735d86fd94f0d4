"""The scan proof's inputs, generated from a fixed seed, each with the data a
reader must find in the symbol. The expectations are worked out here from the
symbologies' own rules (check digits, zero suppression, Full ASCII pairs),
never taken from the library's output."""

import random
from dataclasses import dataclass

import elements
from decoders import FULL_ASCII

SEED = 20261222
PER_FUNCTION = 20


@dataclass
class Case:
    function: str
    args: list            # argument bytes, as the report writer passes them
    symbology: str = ""   # code39, code128, itf, ean8, ean13, upce; or one of elements.ZINT_BARCODE (against Zint)
    data: bytes = b""     # what a reader reports: EAN-13 form for UPC-A, raw pairs for Full ASCII
    addon: bytes = b""
    gs1: bool = False
    zxing: bool = True    # ZXing reads no Interleaved 2 of 5 below six digits
    zxing_data: bytes = None  # what ZXing reports where it differs from ZBar (GS1 DataBar)
    zbar: bool = True     # ZBar mis-decodes some GS1 DataBar Expanded symbols (databar_expanded)
    zint: str = ""        # the data Zint is also given to draw the same symbol, compared module by module
    zint_options: tuple = ()  # Zint's options for the same check characters (MSI, Code 11)


def gs1_check(digits):
    """Modulo 10, weights 3 and 1 from the rightmost data digit."""
    total = sum(int(d) * (3 if i % 2 == 0 else 1) for i, d in enumerate(reversed(digits)))
    return str((10 - total % 10) % 10)


CODE39_CHARS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%"


def _digits(rng, n):
    return "".join(rng.choice("0123456789") for _ in range(n))


def _sep(rng, digits):
    """The digits as a user may type them: now and then with a dash or blank."""
    if len(digits) > 3 and rng.random() < 0.3:
        i = rng.randrange(1, len(digits))
        return digits[:i] + rng.choice("- ") + digits[i:]
    return digits


def code39(rng):
    texts = ["ABC1234", "-. $/+%", "CODE 39", "Z" * 40]
    texts += ["".join(rng.choice(CODE39_CHARS) for _ in range(rng.randint(1, 24))) for _ in range(PER_FUNCTION - 4)]
    for t in texts:
        t = t.strip() or "0"  # a leading or trailing blank is a real character, but readers may trim it
        yield Case("BarcodeC39", [t.encode()], "code39", t.encode())


def code39_ascii(rng):
    texts = [bytes(range(1, 32)), b"Lower case, {braces} and DEL\x7f", b"a*b", bytes(range(32, 128))[:60]]
    for _ in range(PER_FUNCTION - 4):
        texts.append(bytes(rng.randrange(1, 128) for _ in range(rng.randint(1, 16))))
    for t in texts:
        raw = "".join(FULL_ASCII[c] for c in t).encode()
        yield Case("BarcodeC39ASCII", [t], "code39", raw)


def interleaved(rng):
    texts = ["7", "123", "12-34", "0000", "124578235689", _digits(rng, 70)]
    texts += [_sep(rng, _digits(rng, rng.randint(1, 30))) for _ in range(PER_FUNCTION - 6)]
    for t in texts:
        digits = "".join(c for c in t if c.isdigit())[:63]
        digits = "0" * (len(digits) % 2) + digits
        yield Case("BarcodeI2of5", [t.encode()], "itf", digits.encode(), zxing=len(digits) >= 6)


def two_of_five(rng):
    texts = ["0", "12345", "9876543210"] + [_digits(rng, rng.randint(1, 20)) for _ in range(PER_FUNCTION - 3)]
    for t in texts:
        yield Case("Barcode2of5", [t.encode()], "2of5", t.encode())


def code128_a(rng):
    # Code set A reads 0x20..0x5F as themselves and lower case as the control
    # characters 0x00..0x1F; 0xC0..0xFF take the values of 0x20..0x5F.
    def read_a(c):
        if 0x60 <= c <= 0x7F:
            return c - 0x60
        if c >= 0xC0:
            return c - 0xA0
        return c
    texts = [b"TEST", b"abc", b"CR\x0dLF\x0a", b"\xc1\xc2\xc3"]
    for _ in range(PER_FUNCTION - 4):
        pool = list(range(0x20, 0x60)) * 4 + list(range(0x01, 0x20)) + list(range(0x60, 0x80)) + [0xC9, 0xFF]
        texts.append(bytes(rng.choice(pool) for _ in range(rng.randint(1, 20))))
    for t in texts:
        yield Case("BarcodeC128A", [t], "code128", bytes(read_a(c) for c in t))


def code128_b(rng):
    def read_b(c):
        if c < 0x20:
            return c + 0x60
        if c >= 0xC0:
            return c - 0xA0
        return c
    texts = [b"Test123", b"\x01", b"~`{|}\x7f", b"Hello, World!"]
    for _ in range(PER_FUNCTION - 4):
        pool = list(range(0x20, 0x80)) * 4 + list(range(0x01, 0x20)) + [0xE9]
        texts.append(bytes(rng.choice(pool) for _ in range(rng.randint(1, 20))))
    for t in texts:
        yield Case("BarcodeC128B", [t], "code128", bytes(read_b(c) for c in t))


def code128_c(rng):
    texts = ["00", "098102", "99" * 20] + [_digits(rng, 2 * rng.randint(1, 20)) for _ in range(PER_FUNCTION - 3)]
    for t in texts:
        yield Case("BarcodeC128C", [t.encode()], "code128", t.encode())


# Pieces of free text for the automatic code sets: (argument text, what it stands for).
def _auto_piece(rng):
    kind = rng.choice(["digits", "digits", "upper", "lower", "punct", "space", "control", "escape"])
    if kind == "digits":
        d = _digits(rng, rng.choice([1, 2, 3, 4, 5, 6, 7, 9, 12]))
        return d, d.encode()
    if kind == "upper":
        w = "".join(rng.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZ") for _ in range(rng.randint(1, 6)))
        return w, w.encode()
    if kind == "lower":
        w = "".join(rng.choice("abcdefghijklmnopqrstuvwxyz") for _ in range(rng.randint(1, 6)))
        return w, w.encode()
    if kind == "punct":
        p = rng.choice("!#$%&()*+,-./:;<=>@[]^_`{|}~")
        return p, p.encode()
    if kind == "space":
        return " ", b" "
    if kind == "control":
        return rng.choice([("\\t", b"\t"), ("\\n", b"\n"), ("\\r", b"\r"), ("\\x01", b"\x01"), ("\\x1f", b"\x1f"),
                           ("\\a", b"\x07"), ("\\u000B", b"\x0b"), ("\\x7f", b"\x7f")])
    return rng.choice([("\\\\", b"\\"), ('\\"', b'"'), ("\\x41", b"A"), ("\\cZ", b"Z")])


def code128_auto(rng):
    fixed = [("Test123", b"Test123", False), ("12345678", b"12345678", False), ("\\c112345678", b"12345678", True),
             ("a\\tb\\nc", b"a\tb\nc", False), ("\\t\\nABC", b"\t\nABC", False), ("AB1234567cd", b"AB1234567cd", False),
             ("\\c1ABC", b"ABC", True), ("x12y\\x01z", b"x12y\x01z", False),
             # FNC1 after the first position separates GS1 element strings: readers give it as GS
             ("\\c10109501101530003\\c110AB12", b"0109501101530003\x1d10AB12", True)]
    for text, data, gs1 in fixed:
        yield Case("BarcodeC128Auto", [text.encode()], "code128", data, gs1=gs1)
    for _ in range(PER_FUNCTION - len(fixed)):
        pieces = [_auto_piece(rng) for _ in range(rng.randint(1, 6))]
        text = "".join(p[0] for p in pieces)
        data = b"".join(p[1] for p in pieces)
        gs1 = rng.random() < 0.2
        if gs1:
            text = "\\c1" + text
        yield Case("BarcodeC128Auto", [text.encode()], "code128", data, gs1=gs1)


def ucc128(rng):
    texts = ["012345678912345670", "00", "0109501101530003" + "17140704" + "10AB"[:2] + "1234"]
    while len(texts) < PER_FUNCTION:
        t = rng.choice(["01", "10", "21", "30", "400", "8005", "00"]) + _digits(rng, rng.randint(2, 30))
        texts.append(t + ("0" if len(t) % 2 else ""))
    for t in texts:
        yield Case("BarcodeUCC128", [t.encode()], "code128", t.encode(), gs1=True)


def sscc(rng):
    for i in range(PER_FUNCTION):
        d = "01234567891234567" if i == 0 else _digits(rng, 17)
        text = d if i % 3 else "-".join([d[:1], d[1:8], d[8:]])
        yield Case("BarcodeUCC128SSCC", [text.encode()], "code128", ("00" + d + gs1_check(d)).encode(), gs1=True)


def ship_to(rng):
    for i in range(PER_FUNCTION):
        n = (5, 9, 11)[i % 3]
        d = _digits(rng, n)
        text = d[:5] + "-" + d[5:] if n == 9 and i % 2 else d
        yield Case("BarcodeUCC128SSCCPost", [text.encode()], "code128", ("420" + d).encode(), gs1=True)


def ean8(rng):
    for i in range(PER_FUNCTION):
        d = "9638507" if i == 0 else _digits(rng, 7)
        text = d + (rng.choice("0123456789X") if i % 2 else "")
        yield Case("BarcodeEAN8", [text.encode(), b""], "ean8", (d + gs1_check(d)).encode())


# Prefixes whose leading digit's glyph sits at a byte that Central European
# (858, 859: Czechia, Slovakia) or Baltic (474 to 477) systems convert to
# the code point they share.
EAN13_PREFIXES = ["858", "859", "474", "477"]


def ean13(rng):
    for i in range(PER_FUNCTION):
        d = "590123412345" if i == 0 else ("0" if i == 1 else rng.choice("123456789")) + _digits(rng, 11)
        if 2 <= i < 2 + len(EAN13_PREFIXES):
            d = EAN13_PREFIXES[i - 2] + _digits(rng, 9)
        text = d + (rng.choice("0123456789X") if i % 2 else "")
        yield Case("BarcodeEAN13", [text.encode(), b""], "ean13", (d + gs1_check(d)).encode())


def _addon(rng, i):
    kind = i % 3
    if kind == 0:
        return b"", b""
    a = _digits(rng, 2 if kind == 1 else 5)
    return a.encode(), a.encode()


def upca(rng):
    for i in range(PER_FUNCTION):
        d = "01234512345" if i == 0 else _digits(rng, 11)
        if i == 1:
            d = "3" + d[1:]  # the lead-in character of a text that begins with 3
        text = d + (rng.choice("0123456789") if i % 4 == 3 else "")
        text = _sep(rng, text) if i % 5 == 4 else text
        addon, read = _addon(rng, i)
        yield Case("BarcodeUPCA", [text.encode(), addon], "ean13", ("0" + d + gs1_check(d)).encode(), read)


def split_upca(rng):
    for i in range(PER_FUNCTION):
        system, item, maker = ("0", "67890", "12345") if i == 0 else (_digits(rng, 1), _digits(rng, 5), _digits(rng, 5))
        d = system + maker + item
        yield Case("BarcodeSplitUPCA", [system.encode(), item.encode(), maker.encode()], "ean13",
                   ("0" + d + gs1_check(d)).encode())


def _expand_upce(x):
    """The UPC-A number (11 digits) that six UPC-E digits stand for."""
    if x[5] in "012":
        return "0" + x[0:2] + x[5] + "0000" + x[2:5]
    if x[5] == "3":
        return "0" + x[0:3] + "00000" + x[3:5]
    if x[5] == "4":
        return "0" + x[0:4] + "00000" + x[4]
    return "0" + x[0:5] + "0000" + x[5]


def _upce_digits(rng, last):
    """Six UPC-E digits ending in `last` that are the one form of their UPC-A
    number: a 3 needs M3 of 3 to 9, a 4 needs M4 not 0, 5 to 9 need M5 not 0."""
    x = _digits(rng, 5)
    if last == "3":
        x = x[:2] + rng.choice("3456789") + x[3:]
    elif last == "4":
        x = x[:3] + rng.choice("123456789") + x[4:]
    elif last in "56789":
        x = x[:4] + rng.choice("123456789")
    return x + last


def upce(rng):
    for i in range(PER_FUNCTION):
        six = "490450" if i == 0 else _upce_digits(rng, str(i % 10))  # every zero-suppression form in turn
        upc_a = _expand_upce(six)
        check = gs1_check(upc_a)
        form = i % 4
        text = ["0" + six, "0" + six + check, upc_a, upc_a + rng.choice("0123456789")][form]
        yield Case("BarcodeUPCE", [_sep(rng, text).encode()], "upce", ("0" + six + check).encode())


def bookland(rng):
    for i in range(PER_FUNCTION):
        nine = "030640615" if i == 0 else _digits(rng, 9)
        text = nine + (rng.choice("0123456789X") if i % 2 else "")
        addon, read = _addon(rng, i)
        d = "978" + nine
        yield Case("BarcodeBookland", [text.encode(), addon], "ean13", (d + gs1_check(d)).encode(), read)


def issn(rng):
    for i in range(PER_FUNCTION):
        seven = "0317847" if i == 0 else _digits(rng, 7)
        form = i % 3
        issue = _digits(rng, 2)
        if form == 0:
            text, variant = seven, "00"
        elif form == 1:
            text, variant = seven + rng.choice("0123456789X"), "00"
        else:
            variant = _digits(rng, 2)
            text = seven + rng.choice("0123456789") + variant
        d = "977" + seven + variant
        yield Case("BarcodeISSN", [text.encode(), issue.encode()], "ean13", (d + gs1_check(d)).encode(), issue.encode())


def postnet(rng):
    for i in range(PER_FUNCTION):
        d = _digits(rng, (5, 9, 11)[i % 3])
        text = d[:5] + "-" + d[5:] if len(d) == 9 and i % 2 else d
        yield Case("BarcodePostnet", [text.encode()], "postnet", d.encode())


def imb(rng):
    """Tracking codes whose second digit is 0 to 4, each routing length, the
    lowest and the highest values; Zint is given "tracking-routing"."""
    fixed = [("00000000000000000000", ""), ("94999999999999999999", "99999999999")]
    for i in range(PER_FUNCTION):
        if i < len(fixed):
            tracking, routing = fixed[i]
        else:
            tracking = _digits(rng, 1) + rng.choice("01234") + _digits(rng, 18)
            routing = _digits(rng, (0, 5, 9, 11)[i % 4])
        typed = tracking[:2] + "-" + tracking[2:5] + " " + tracking[5:] if i % 3 == 1 else tracking
        data = tracking + ("-" + routing if routing else "")
        yield Case("BarcodeIMb", [typed.encode(), _sep(rng, routing).encode()], "imb", data.encode())


def _spread(rng, text, separators):
    """The text with one to three of the separators put between its characters."""
    for _ in range(rng.randint(1, 3)):
        i = rng.randrange(1, len(text))
        text = text[:i] + rng.choice(separators) + text[i:]
    return text


def planet(rng):
    """11 and 13 digits, as typed with blanks and dashes now and then; Zint
    adds the check digit itself."""
    fixed = ["00000000000", "9999999999999", "4012345678901"]
    for i in range(PER_FUNCTION):
        d = fixed[i] if i < len(fixed) else _digits(rng, (11, 13)[i % 2])
        typed = _spread(rng, d, "- ") if i % 3 == 1 else d
        yield Case("BarcodePlanet", [typed.encode()], "planet", d.encode())


FOUR_STATE_CHARS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"


def _four_state_text(rng, most):
    """Digits and capitals of any length up to most, now and then in lower case."""
    text = "".join(rng.choice(FOUR_STATE_CHARS) for _ in range(rng.randint(1, most)))
    return text.lower() if rng.random() < 0.25 else text


def rm4scc(rng):
    """A postcode with its delivery point, single characters, the longest
    text; Zint reads lower case as capitals too."""
    fixed = ["SN34RD1A", "0", "z", "BX11LT1A", "ZZZZZZZZZZ", FOUR_STATE_CHARS + "ABCDEFGHIJKLMN"]
    for i in range(PER_FUNCTION):
        t = fixed[i] if i < len(fixed) else _four_state_text(rng, 50)
        yield Case("BarcodeRM4SCC", [t.encode()], "rm4scc", t.encode())


def kix(rng):
    """A postcode with its house number and suffix (X between them), single
    characters, the longest text."""
    fixed = ["2500GG30250", "1231FZ13XHS", "0", "q", "1234AB56789X0123", "ZYXWVUTSRQPONMLKJI"]
    for i in range(PER_FUNCTION):
        t = fixed[i] if i < len(fixed) else _four_state_text(rng, 18)
        yield Case("BarcodeKIX", [t.encode()], "kix", t.encode())


# Mailmark's destination postcodes: the outward code in each of its forms
# (A a letter, N a digit), then the inward code, a digit and two letters. The
# outward code's letters are any capital; the inward code's and the delivery
# point suffix's come from the twenty that postcodes use there (no C, I, K,
# M, O or V).
MAILMARK_OUTWARD = ["AN", "ANN", "AAN", "AANN", "ANA", "AANA"]
POSTCODE_LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
INWARD_LETTERS = "ABDEFGHJLNPQRSTUWXYZ"
MAILMARK_CLASSES = "0123456789ABCDE"


def _postcode(rng, outward):
    code = "".join(rng.choice(POSTCODE_LETTERS) if c == "A" else _digits(rng, 1) for c in outward)
    return code + _digits(rng, 1) + rng.choice(INWARD_LETTERS) + rng.choice(INWARD_LETTERS)


def mailmark(rng):
    """Barcodes C (22 characters: a 2-digit supply chain ID) and L (26: 6
    digits) in turn, every format 0 to 4 and class, every postcode form: the
    postcode without its blank, the delivery point suffix (a digit and a
    letter) and blanks up to nine characters; once the international
    destination XY11. Zint is given the text in capitals, with its blanks."""
    for i in range(PER_FUNCTION):
        barcode_l = i % 2 == 1
        fmt, cls = str(i % 5), MAILMARK_CLASSES[i % len(MAILMARK_CLASSES)]
        supply = _digits(rng, 6 if barcode_l else 2)
        item = "00000000" if i == 0 else "99999999" if i == 1 else _digits(rng, 8)
        if i == PER_FUNCTION - 1:
            destination = "XY11"
        else:
            destination = _postcode(rng, MAILMARK_OUTWARD[i % len(MAILMARK_OUTWARD)])
            destination += _digits(rng, 1) + rng.choice(INWARD_LETTERS)
        text = fmt + "1" + cls + supply + item + destination.ljust(9)
        # Typed in lower case, or without the blanks at its end, it stands for the same.
        typed = text.lower() if i == 2 else text.rstrip() if i == 4 else text
        yield Case("BarcodeMailmark", [typed.encode()], "mailmark", text.encode())


# Australia Post's forms, each with its options as a designer may type them
# and Zint's symbology: the customer barcodes (63, the table chosen by the
# data's length: customer information of 8 or 15 digits in N, of 5 or 10
# characters in C, so C is asked for), Reply Paid, Routing and Redirection.
AUSPOST_FORMS = [
    ("auspost", 0, "N", ["", " "]),
    ("auspost", 8, "N", ["", "N", "n"]),
    ("auspost", 5, "C", ["C", "c"]),
    ("auspost", 15, "N", ["", "N"]),
    ("auspost", 10, "C", ["C", "c"]),
    ("ausreply", 0, "", ["REPLY", "reply"]),
    ("ausroute", 0, "", ["ROUTING", "Routing"]),
    ("ausredirect", 0, "", ["REDIRECT", "redirect"]),
]
AUSPOST_C = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz #"


def auspost(rng):
    """Every form three times: the DPID (the lowest, the highest, any) and
    customer information of each length and table that Zint takes."""
    for i in range(3 * len(AUSPOST_FORMS)):
        symbology, extra, table, options = AUSPOST_FORMS[i % len(AUSPOST_FORMS)]
        dpid = ("00000000", "99999999", _digits(rng, 8))[i // len(AUSPOST_FORMS)]
        # In table C, digits alone the second time round.
        info = (_digits(rng, extra) if table == "N" or i // len(AUSPOST_FORMS) == 1 else
                "".join(rng.choice(AUSPOST_C) for _ in range(extra)))
        text = dpid + info
        yield Case("BarcodeAusPost", [text.encode(), rng.choice(options).encode()], symbology, text.encode())


# GS1 DataBar. A GTIN as a user may type it: 1 to 14 digits, now and then
# after "(01)" and with blanks; a reader reports the 14 digits with their
# check digit (the 14th typed one is replaced).
def _gtin_text(rng, i, indicators="0123456789", shortest=1):
    """(typed text, the 13 digits before the check digit) of the i-th case:
    two of every four 13 or 14 digits long, led by each indicator in turn;
    the others 1 to 12 digits, from shortest on."""
    k = i // 4 * 2 + i % 2  # the case's place among the long ones, or the short ones
    if i % 4 < 2:
        n = 13 + i % 2
        d = indicators[(k + k // len(indicators)) % len(indicators)] + _digits(rng, n - 1)
    else:
        n = 1 + (shortest - 1 + k) % 12
        d = _digits(rng, n)
    thirteen = d.zfill(13)[:13]
    typed = d
    if rng.random() < 0.3:
        typed = _spread(rng, typed, " ") if len(typed) > 1 else " " + typed
    if i % 3 == 1:
        typed = "(01)" + typed
    return typed, thirteen


def gtins(rng, count=PER_FUNCTION, indicators="0123456789"):
    """(typed text, the 14 digits a reader reports) of count GTINs."""
    out = []
    shortest = rng.randint(1, 12)
    for i in range(count):
        typed, thirteen = _gtin_text(rng, i, indicators, shortest)
        out.append((typed.encode(), (thirteen + gs1_check(thirteen)).encode()))
    return out


def databar_single(rng):
    """Omnidirectional and Truncated, read: ZBar reports "01" and the GTIN,
    ZXing the GTIN. Limited, which no reader here reads, compared with Zint's
    drawing of the 13 digits. Expanded, read (ZBar the element string, ZXing
    the bracketed text) and compared with Zint's drawing."""
    for options in ([b"", b"OMNI", b"omni"], [b"TRUNCATED", b"truncated"]):
        for i, (typed, gtin) in enumerate(gtins(rng)):
            yield Case("BarcodeDataBar", [typed, options[i % len(options)], b"1"], "databar", b"01" + gtin,
                       gs1=True, zxing_data=gtin)
    for i, (typed, gtin) in enumerate(gtins(rng, indicators="01")):
        yield Case("BarcodeDataBar", [typed, (b"LIMITED", b"limited")[i % 2], b"1"], "databar_limited", gtin[:13])
    for i, (text, elements, zbar) in enumerate(element_strings(rng)):
        yield Case("BarcodeDataBar", [text, (b"EXPANDED", b"Expanded")[i % 2], b"1"], "databar_expanded", elements,
                   gs1=True, zxing=not gtin_alone(text), zxing_data=text, zbar=zbar, zint=text.decode())


# Application Identifiers of predefined length (by their first two digits):
# no separator follows their data.
GS1_PREDEFINED = {"00", "01", "02", "03", "04", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20",
                  "31", "32", "33", "34", "35", "36", "41"}
# The characters of GS1 data that Expanded encodes beyond digits and capitals
# (no brackets: they mark the AIs in the text).
GS1_ISO_646 = "abcdefghijklmnopqrstuvwxyz!\"%&'*+,-./:;<=>?_"
GS1_ALPHANUMERIC = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ*,-./"


def _gtin14(rng, indicator=None):
    d = (indicator if indicator is not None else _digits(rng, 1)) + _digits(rng, 12)
    return d + gs1_check(d)


def _date(rng):
    return f"{rng.randint(0, 99):02d}{rng.randint(1, 12):02d}{rng.randint(0, 28):02d}"


def gtin14(rng):
    """A GTIN-14 with its check digit."""
    return _gtin14(rng)


def sscc18(rng):
    """An SSCC: extension digit, 16 digits, check digit."""
    d = _digits(rng, 17)
    return d + gs1_check(d)


def gs1_date(rng):
    """A date YYMMDD that every GS1 date AI takes (day 00 aside)."""
    return f"{rng.randint(0, 99):02d}{rng.randint(1, 12):02d}{rng.randint(1, 28):02d}"


def _gs1_text(rng, alphabet, most):
    return "".join(rng.choice(alphabet) for _ in range(rng.randint(1, most)))


def _expanded_fields(rng, i):
    """The fields of the i-th element string: the (01) of indicator 9 with
    a weight, a price or a date, which Expanded packs tighter; batch and
    serial numbers of digits, capitals and the other characters; mixes."""
    kind = i % 10
    weight = lambda: _digits(rng, 6) if rng.random() < 0.5 else "0" + _digits(rng, 5)  # noqa: E731
    if kind == 0:
        return [("01", _gtin14(rng))]
    if kind == 1:
        return [("01", _gtin14(rng, "9")), ("3103", "0" + _digits(rng, 5) if i % 4 else "032767")]
    if kind == 2:
        # 3202 packs tighter up to 009999, 3203 up to 022767
        ai = rng.choice(["3202", "3203"])
        weight = "00" + _digits(rng, 4) if i % 4 else f"{rng.randint(0, 22767 if ai == '3203' else 9999):06d}"
        return [("01", _gtin14(rng, "9")), (ai, weight)]
    if kind == 3:
        ai = f"392{rng.randint(0, 3)}"
        return [("01", _gtin14(rng, "9")), (ai, _digits(rng, rng.randint(1, 15)))]
    if kind == 4:
        ai = f"393{rng.randint(0, 3)}"
        return [("01", _gtin14(rng, "9")), (ai, rng.choice(["978", "840", "826"]) + _digits(rng, rng.randint(1, 12)))]
    if kind == 5:
        return [("01", _gtin14(rng, "9")), (f"310{rng.randint(0, 5)}", weight()),
                (rng.choice(["11", "13", "15", "17"]), _date(rng))]
    if kind == 6:
        return [("01", _gtin14(rng)), ("10", _gs1_text(rng, GS1_ALPHANUMERIC, 12))]
    if kind == 7:
        return [("01", _gtin14(rng)), ("21", rng.choice(["AB-12/x.y", "x.y/AB-12", "a%b&c'd"]) + _gs1_text(
            rng, GS1_ALPHANUMERIC + GS1_ISO_646, 8))]
    if kind == 8:  # no (01): a batch or a date, then a serial number
        return [(rng.choice(["10", "17"]), None)] + [("21", _gs1_text(rng, GS1_ALPHANUMERIC, 6))]
    fields = [("01", _gtin14(rng))] + [(ai, None) for ai in rng.sample(["17", "10", "3103", "11", "21"], 3)]
    return fields


def gtin_alone(text):
    """An element string of (01) alone: ZXing reads no Expanded symbol that
    short (three symbol characters)."""
    return text.count(b"(") == 1 and text.startswith(b"(01)")


def element_strings(rng, count=PER_FUNCTION, long_ones=3):
    """(bracketed text, element string as ZBar reports it, whether ZBar
    reads it): every kind of field, then the longest, near the 22 symbol
    characters. ZBar mis-decodes the digits after a separator that ends a
    field holding other characters than digits (it reads them in the
    encodation's numeric mode wrongly when the field left it in another), so
    it is not asked to read such a string."""
    out = []
    for i in range(count):
        fields = _expanded_fields(rng, i)
        if i >= count - long_ones:  # long: 17 symbol characters and then up to 22
            fields = [("01", _gtin14(rng, "9")), ("3103", "0" + _digits(rng, 5)), ("17", _date(rng)),
                      ("10", _digits(rng, 20)), ("21", _gs1_text(rng, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 8))]
        filled = []
        for ai, data in fields:
            if data is None:
                data = {"17": _date, "11": _date}.get(ai, lambda r: _gs1_text(r, GS1_ALPHANUMERIC, 8))(rng)
                if ai == "3103":
                    data = _digits(rng, 6)
            filled.append((ai, data))
        text = "".join(f"({ai}){data}" for ai, data in filled)
        elements = ""
        zbar = True
        for k, (ai, data) in enumerate(filled):
            elements += ai + data
            if k + 1 < len(filled) and ai[:2] not in GS1_PREDEFINED:
                elements += "\x1d"
                zbar = zbar and data.isdigit()
        out.append((text.encode(), elements.encode(), zbar))
    return out


# The companion's one-dimensional symbols: fewer cases each, every option
# among them, so that the proofs stay quick.
LINEAR_X_PER_FUNCTION = 12

# Codabar's characters in the order of their check values: the data
# characters 0 to 15, the start and stop characters 16 to 19.
CODABAR_VALUES = "0123456789-$:/.+ABCD"
CODABAR_DATA = CODABAR_VALUES[:16]


def codabar_check(symbol):
    """Modulo 16 over every character of the symbol, start and stop included."""
    return CODABAR_VALUES[(16 - sum(CODABAR_VALUES.index(c) for c in symbol) % 16) % 16]


def codabar(rng):
    """Data of 4 to 20 characters (no reader here reads fewer), with start and
    stop characters of its own (either case) or none (A and B), with and
    without the check character. ZBar reports the start and stop characters
    and the check character, ZXing the check character alone."""
    fixed = [("40156", b""), ("A40156B", b"CHECK"), ("c-$:/.+d", b"check"), ("0123456789", b"")]
    for i in range(LINEAR_X_PER_FUNCTION):
        if i < len(fixed):
            text, options = fixed[i]
        else:
            text = "".join(rng.choice(CODABAR_DATA) for _ in range(rng.randint(4, 20)))
            if i % 3:
                text = rng.choice("ABCDabcd") + text + rng.choice("ABCDabcd")
            options = (b"", b"CHECK")[i % 2]
        own = text[0].upper() in "ABCD"
        start, body, stop = (text[0].upper(), text[1:-1], text[-1].upper()) if own else ("A", text, "B")
        check = codabar_check(start + body + stop) if options else ""
        yield Case("BarcodeCodabar", [text.encode(), options], "codabar", (start + body + check + stop).encode(),
                   zxing_data=(body + check).encode())


CODE93_CHARS = CODE39_CHARS


def code93(rng):
    texts = ["TEST93", "CODE 93", "-. $/+%", "Z" * 30]
    texts += ["".join(rng.choice(CODE93_CHARS) for _ in range(rng.randint(1, 24)))
              for _ in range(LINEAR_X_PER_FUNCTION - len(texts))]
    for t in texts:
        t = t.strip() or "0"  # a blank at either end is data, but readers may trim it
        yield Case("BarcodeCode93", [t.encode()], "code93", t.encode())


def code93_ascii(rng):
    """Every ASCII character but NUL, through the shifts; both readers decode
    Full ASCII and report the text."""
    texts = [bytes(range(1, 32)), b"Lower case, {braces} and DEL\x7f", bytes(range(32, 128))[:50], b"Code 93"]
    for _ in range(LINEAR_X_PER_FUNCTION - len(texts)):
        texts.append(bytes(rng.randrange(1, 128) for _ in range(rng.randint(1, 16))))
    for t in texts:
        yield Case("BarcodeCode93ASCII", [t], "code93", t)


MSI_OPTIONS = [b"", b"MOD10", b"mod1010", b"MOD11", b"Mod1110", b"NONE"]


def msi(rng):
    """Digits under every check method, compared with Zint's drawing with the
    same check digits."""
    for i in range(LINEAR_X_PER_FUNCTION):
        d = "6" if i == 3 else _digits(rng, rng.randint(1, 20))  # 6: a modulo-11 check value of 10
        options = MSI_OPTIONS[i % len(MSI_OPTIONS)]
        yield Case("BarcodeMSI", [d.encode(), options], "msi", d.encode(),
                   zint_options=elements.zint_check_options("msi", d, options.decode()))


CODE11_OPTIONS = [b"", b"C", b"ck", b"NONE"]


def code11(rng):
    """Digits and dashes, up to 10 and beyond (where the default adds K),
    under every check choice, compared with Zint's drawing."""
    for i in range(LINEAR_X_PER_FUNCTION):
        t = "".join(rng.choice("0123456789-") for _ in range(rng.randint(1, 10) if i % 2 else rng.randint(11, 20)))
        options = CODE11_OPTIONS[i % len(CODE11_OPTIONS)]
        yield Case("BarcodeCode11", [t.encode(), options], "code11", t.encode(),
                   zint_options=elements.zint_check_options("code11", t, options.decode()))


def itf14(rng):
    """13 digits, or 14 whose last is replaced, now and then with blanks; read
    as the 14 digits with their check digit."""
    for i in range(LINEAR_X_PER_FUNCTION):
        d = "1540014128876" if i == 0 else _digits(rng, 13)
        typed = d + (rng.choice("0123456789") if i % 2 else "")
        if i % 3 == 2:
            typed = _spread(rng, typed, " \t")
        yield Case("BarcodeITF14", [typed.encode()], "itf", (d + gs1_check(d)).encode())


def pharmacode(rng):
    """The range's ends, 16 narrow bars, any number; compared with Zint."""
    numbers = [3, 131070, 65535, 91] + [rng.randint(3, 131070) for _ in range(LINEAR_X_PER_FUNCTION - 4)]
    for n in numbers:
        yield Case("BarcodePharmacode", [str(n).encode()], "pharmacode", str(n).encode())


GENERATORS = [code39, code39_ascii, interleaved, two_of_five, code128_a, code128_b, code128_c, code128_auto, ucc128,
              sscc, ship_to, ean8, ean13, upca, split_upca, upce, bookland, issn, postnet, imb,
              planet, rm4scc, kix, mailmark, auspost, databar_single, codabar, code93, code93_ascii, msi, code11,
              itf14, pharmacode]


def all_cases():
    rng = random.Random(SEED)
    return [c for g in GENERATORS for c in g(rng)]
