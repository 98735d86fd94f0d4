#!/usr/bin/python3
"""The demo sheet: one sample of every formula function, called through the
real DLL under Wine, drawn in the project's fonts and labelled with the call
and with what the barcode readers find in it.

    demo_sheet.py --out build/demo/sheet     writes sheet.png and sheet.svg"""

import argparse
import sys
import tempfile
from pathlib import Path

from PIL import Image

import barfont
import blocks
import decoders
import dll
import elements
import render
import sheet
from functions import FONT_FILES, IN_PARTS, LINE_FONTS, databar_form, font_of, read_pure

ROOT = Path(__file__).resolve().parents[2]

SAMPLES = [
    'BarcodeC39("ABC1234")',
    'BarcodeC39ASCII("Brivel 5.5")',
    'BarcodeI2of5("124578235689")',
    'Barcode2of5("12345")',
    'BarcodeC128A("TEST")',
    'BarcodeC128B("Test123")',
    'BarcodeC128C("098102")',
    'BarcodeC128Auto("PO 12345678 rev a")',
    'BarcodeUCC128("0109501101530003")',
    'BarcodeUCC128SSCC("01234567891234567")',
    'BarcodeUCC128SSCCPost("98101-1234")',
    'BarcodeEAN8("9638507", "")',
    'BarcodeEAN13("590123412345", "")',
    'BarcodeUPCA("01234512345", "12")',
    'BarcodeSplitUPCA("0", "67890", "12345")',
    'BarcodeUPCE("0490450")',
    'BarcodeBookland("080442957X", "51995")',
    'BarcodeISSN("0317847", "00")',
    'BarcodePostnet("98052-1234")',
    'BarcodeIMb("01234567094987654321", "01234567891")',
    'BarcodeQR("https://www.example.com/invoice?id=4711", "M")',
    'BarcodeDataMatrix("(01)09501101530003(17)261231(10)AB12", "GS1")',
    'BarcodePDF417("Shipment 4711, 12 parcels, due 2026-12-31", "C4 E2")',
    'BarcodePlanet("4012345678901")',
    'BarcodeRM4SCC("SN34RD1A")',
    'BarcodeKIX("2500GG30250")',
    'BarcodeMailmark("1101234567890EC1A1BB1A")',
    'BarcodeAusPost("56439111ABA 9", "C")',
    'BarcodeDataBar("(01)09501101530003", "")',
    'BarcodeDataBar("0950110153000", "LIMITED")',
    'BarcodeDataBar("(01)09501101530003(17)261231(10)AB-123", "EXPANDEDSTACKED S6")',
    'BarcodeQR(GS1DigitalLink("(01)09501101530003(17)261231(10)AB-123", ""), "M")',
    'BarcodeCodabar("A40156B", "CHECK")',
    'BarcodeCode93("TEST93")',
    'BarcodeCode93ASCII("Code 93, Full ASCII")',
    'BarcodeMSI("1234567", "MOD10")',
    'BarcodeCode11("123-45", "")',
    'BarcodeITF14("1540014128876")',
    'BarcodePharmacode("91")',
    'BarcodeAztec("TKT 4711-0815 LONDON KX>EDINBURGH 25DEC26 COACH C SEAT 42A", "")',
    'BarcodeMaxiCode("[)>\x1E01\x1D96152382802\x1D840\x1D001\x1D1Z00004951\x1DUPSN\x1D06X610\x1D159\x1D1234567'
    '\x1D1/1\x1D\x1DY\x1D634 ALPHA DR\x1DPITTSBURGH\x1DPA\x1E\x04", "")',
]
# The functions that no reader here decodes: their symbology in Zint.
ZINT = {"Barcode2of5": "2of5", "BarcodePostnet": "postnet", "BarcodeIMb": "imb", "BarcodePlanet": "planet",
        "BarcodeRM4SCC": "rm4scc", "BarcodeKIX": "kix", "BarcodeMailmark": "mailmark", "BarcodeAusPost": "auspost",
        "BarcodeMSI": "msi", "BarcodeCode11": "code11", "BarcodePharmacode": "pharmacode"}
# The 2D symbologies that ZBar has no reader for; what it reports in their
# images is a false reading of their modules as bars (I2/5 in MaxiCode's).
ZBAR_LACKS = {"BarcodeAztec": "Aztec Code", "BarcodeMaxiCode": "MaxiCode"}
# Australia Post's forms other than the customer barcodes are Zint's own symbologies.
AUSPOST_FORMS = {"REPLY": "ausreply", "ROUTING": "ausroute", "REDIRECT": "ausredirect"}


def zint_of(name, call_args):
    """The symbology in Zint of a call that no reader here decodes, else
    None: of DataBar's forms, Limited alone."""
    if name == "BarcodeDataBar":
        return "databar_limited" if databar_form(call_args[1] if len(call_args) > 1 else b"") == "LIMITED" else None
    return ZINT.get(name)


def zint_data(name, call_args):
    """(symbology, data, options) as Zint takes them: the digits of 2 of 5,
    Postnet, Planet, MSI and Pharmacode; for Intelligent Mail
    "tracking-routing"; the four-state texts and Code 11's as they are; for
    Australia Post the DPID and customer information, the form chosen by the
    options; for DataBar Limited the GTIN's first 13 digits. options: Zint's
    for the check characters that MSI's and Code 11's options ask for."""
    texts = [a.decode("cp1252") for a in call_args]
    digits = ["".join(c for c in t if "0" <= c <= "9") for t in texts]
    if name == "BarcodeDataBar":  # Limited: the 13 digits before the check digit
        gtin = "".join(c for c in texts[0].replace("(01)", "", 1) if c != " ")
        return "databar_limited", (gtin[:13] if len(gtin) == 14 else gtin.zfill(13)), ()
    if name == "BarcodeIMb":
        return ZINT[name], "-".join(d for d in digits[:2] if d), ()
    if name == "BarcodeAusPost":
        words = texts[1].upper().replace(",", " ").split()
        return next((AUSPOST_FORMS[w] for w in words if w in AUSPOST_FORMS), ZINT[name]), texts[0], ()
    if name in ("BarcodeMSI", "BarcodeCode11"):
        data = digits[0] if name == "BarcodeMSI" else texts[0]
        return ZINT[name], data, elements.zint_check_options(ZINT[name], data, texts[1] if len(texts) > 1 else "")
    if ZINT[name] in elements.FOUR_STATE:
        return ZINT[name], texts[0], ()
    return ZINT[name], digits[0], ()


def zint_label(name, call_args, image):
    """No reader here decodes 2 of 5, MSI, Code 11, Pharmacode, the postal
    symbols or DataBar Limited; Zint's drawing of the same data is the
    reference instead."""
    symbology, data, options = zint_data(name, call_args)
    rows, refused = elements.zint_rows(symbology, data, options)
    if refused:
        return f"Zint refuses {data}: {refused}"
    same = elements.from_image(symbology, image) == elements.from_zint(symbology, rows)
    return f"bar for bar as Zint draws {data}" if same else f"differs from Zint's drawing of {data}"


def longest(readings):
    """ZXing reports an EAN/UPC symbol with an add-on twice, once without it."""
    return [r for r in readings
            if not any(o.data.startswith(r.data + b" ") and o.symbology == r.symbology for o in readings)]


def describe(name, reading):
    text = f"{reading.symbology}{' (GS1)' if reading.gs1 else ''} {sheet.printable(reading.data)}"
    if name == "BarcodeC39ASCII":
        full = decoders.read_full_ascii(reading.data.decode("latin-1"))
        if full is not None:
            text += f", in Full ASCII {sheet.printable(full.encode('latin-1'))}"
    return text


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", type=Path, default=ROOT / "build" / "demo" / "sheet")
    dll.add_build_arguments(parser)
    parser.add_argument("--fonts", type=Path, default=ROOT / "build" / "fonts")
    parser.add_argument("--px", type=int, default=3)
    args = parser.parse_args()

    build = dll.build_from(args)
    calls = [dll.parse_call(dll.resolve_text_calls(build, s)) for s in SAMPLES]
    answers = dll.call_many(build, [c for c in calls if c[0] not in IN_PARTS])
    joined = iter(dll.call_joined(build, [(n, a[:2]) for n, a in calls if n in IN_PARTS]))
    plain = iter(answers)
    answers = [next(joined) if name in IN_PARTS else next(plain) for name, _ in calls]
    fonts = {key: barfont.BarFont(args.fonts / name) for key, name in FONT_FILES.items()}
    keys = [font_of(name, call_args) for name, call_args in calls]
    symbols = [(blocks.lay_out if key in LINE_FONTS else barfont.lay_out)(fonts[key], a.result)
               for key, a in zip(keys, answers)]
    with tempfile.TemporaryDirectory() as tmp:
        pngs = [Path(tmp) / f"{i:02d}.png" for i in range(len(symbols))]
        for symbol, png in zip(symbols, pngs):
            render.raster(symbol, 3).save(png)
        # ZXing reads the stacked DataBar forms and MaxiCode only told that the image holds the symbol alone.
        pure = [png for (name, _), key, png in zip(calls, keys, pngs) if read_pure(name, key)]
        zbar = decoders.zbar(pngs)
        zxing = decoders.zxing([png for png in pngs if png not in pure])
        zxing.update(decoders.zxing(pure, pure=True))
        entries = []
        for text, (name, call_args), answer, symbol, png in zip(SAMPLES, calls, answers, symbols, pngs):
            lines = [sheet.printable(text.encode("cp1252"))]  # the carrier message's RS and GS shown
            if zint_of(name, call_args):
                lines.append(zint_label(name, call_args, Image.open(png)))
            else:
                for reader, found in (("ZBar", zbar), ("ZXing", zxing)):
                    if reader == "ZBar" and name in ZBAR_LACKS:
                        lines.append(f"ZBar reads no {ZBAR_LACKS[name]}")
                        continue
                    reads = [describe(name, r) for r in longest(found.get(str(png), []))]
                    lines.append(f"{reader} reads: {'; '.join(reads) if reads else 'nothing'}")
            if answer.status != "0" or symbol.missing:
                lines.append(f"status {answer.status}, missing glyphs {bytes(symbol.missing).hex(' ')}")
            entries.append(sheet.Entry(symbol, lines))
    page, svg = sheet.compose(entries, args.px, columns=2)
    args.out.parent.mkdir(parents=True, exist_ok=True)
    page.save(args.out.with_name(args.out.name + ".png"))
    args.out.with_name(args.out.name + ".svg").write_text(svg)
    print(f"demo sheet: {args.out}.png and {args.out}.svg, {len(entries)} functions")
    return 0


if __name__ == "__main__":
    sys.exit(main())
