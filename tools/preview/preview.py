#!/usr/bin/python3
"""Draws a font string in the project's barcode fonts, as PNG and SVG.

    preview.py 'BarcodeUPCA("01234512345", "12")' -o upca
    preview.py --font code128 --hex "B6 54 65 73 74 31 32 33 68 C4" -o test123

A call goes through the real DLL under Wine (the fake host's batch mode), so
the picture shows exactly what the library returns; a raw font string is
given in hexadecimal with the font to draw it in. Writes OUT.png and OUT.svg
and prints the font string and what the barcode readers find in it (for a
call of 2 of 5, of a postal symbol or of DataBar Limited, which they do not
read, whether Zint draws the same bars for the same data)."""

import argparse
import sys
import tempfile
from pathlib import Path

from PIL import Image

import barfont
import blocks
import decoders
import demo_sheet
import dll
import sheet
from functions import BY_NAME, FONT_FILES, IN_PARTS, LINE_FONTS, TEXT_FUNCTIONS, font_file, font_of, read_pure

ROOT = Path(__file__).resolve().parents[2]


def font_string(args):
    """(font key, font string bytes, caption)"""
    if args.hex is not None:
        if args.call or args.font is None:
            raise SystemExit("preview: --hex needs --font and no call")
        return args.font, bytes.fromhex(args.hex.replace(" ", "")), f"font string {args.hex.strip()}"
    if not args.call:
        raise SystemExit("preview: give a call such as 'BarcodeC39(\"ABC\")', or --font and --hex")
    name, call_args = dll.parse_call(dll.resolve_text_calls(dll.build_from(args), args.call))
    if name not in BY_NAME:
        raise SystemExit(f"preview: {name} is not one of the formula functions: {', '.join(BY_NAME)}")
    if name in TEXT_FUNCTIONS:
        raise SystemExit(f"preview: {name} gives text, not a barcode: pass it to one, as in "
                         f"BarcodeQR({name}(...), \"M\")")
    if name in IN_PARTS:  # every part, joined: the whole symbol
        answer = dll.call_joined(dll.build_from(args), [(name, call_args[:2])])[0]
    else:
        answer = dll.call_many(dll.build_from(args), [(name, call_args)])[0]
    if answer.status != "0":
        raise SystemExit(f"preview: {args.call} returned status {answer.status}{': ' + answer.note if answer.note else ''}")
    if not answer.result:
        raise SystemExit(f"preview: {args.call} returned the empty string: the function refuses this input")
    return font_of(name, call_args), answer.result, args.call.strip()


def readings(png, pure):
    """pure: ZXing reads the image as holding one symbol alone (the stacked DataBar forms, MaxiCode)."""
    found = []
    for reader, results in (("ZBar", decoders.zbar([png])), ("ZXing", decoders.zxing([png], pure))):
        for r in results.get(str(png), []):
            found.append(f"{reader}: {r.symbology}{' GS1' if r.gs1 else ''} \"{sheet.printable(r.data)}\"")
    return found or ["no reader finds a symbol"]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("call", nargs="?", help='a formula call, e.g. BarcodeC128B("Test123")')
    parser.add_argument("--font", choices=sorted(FONT_FILES), help="the font of a raw font string")
    parser.add_argument("--hex", help="a raw font string in hexadecimal")
    parser.add_argument("-o", "--out", default="preview", help="OUT.png and OUT.svg are written (default: preview)")
    parser.add_argument("--px", type=int, default=3, help="pixels per module (default 3)")
    parser.add_argument("--label", action="store_true", help="write the call and the readers' results above it")
    parser.add_argument("--code-page", choices=["cp874"] + [f"cp{n}" for n in range(1250, 1259)],
                        help="draw the bytes as a host on this Windows code page passes them, in the font a "
                             "user there picks (the CE variant on cp1250, the Baltic one on cp1257, the "
                             "Symbol one on cp1255 and cp1256)")
    dll.add_build_arguments(parser)
    parser.add_argument("--fonts", type=Path, default=ROOT / "build" / "fonts", help="the built fonts")
    args = parser.parse_args()
    if args.px < 1:
        raise SystemExit("preview: --px must be 1 or more")

    key, data, caption = font_string(args)
    path = font_file(key, args.fonts, args.code_page)
    font = barfont.BarFont(path, args.code_page)
    symbol = blocks.lay_out(font, data) if key in LINE_FONTS else barfont.lay_out(font, data)
    if symbol.missing:
        raise SystemExit(f"preview: {path.name} has no glyph for {bytes(symbol.missing).hex(' ').upper()}"
                         + (f" under {args.code_page}" if args.code_page else ""))
    image, svg = sheet.single(symbol, args.px)
    with tempfile.TemporaryDirectory() as tmp:
        probe = Path(tmp) / "probe.png"
        sheet.single(symbol, 3)[0].save(probe)
        name, call_args = (dll.parse_call(dll.resolve_text_calls(dll.build_from(args), args.call)) if args.call
                           else (None, []))
        found = readings(probe, read_pure(name, key))
        if name and demo_sheet.zint_of(name, call_args):  # no reader here decodes it: Zint's drawing instead
            found = [demo_sheet.zint_label(name, call_args, Image.open(probe))]
    if args.label:
        image, svg = sheet.compose([sheet.Entry(symbol, [caption] + found)], args.px)
    out = Path(args.out)
    if out.suffix in (".png", ".svg"):
        out = out.with_suffix("")
    png, svg_path = out.parent / (out.name + ".png"), out.parent / (out.name + ".svg")
    out.parent.mkdir(parents=True, exist_ok=True)
    image.save(png)
    svg_path.write_text(svg)
    print(f"{caption}\n  font string [{data.hex(' ').upper()}] in {path.name}"
          + (f" under {args.code_page}" if args.code_page else ""))
    for line in found:
        print(f"  {line}")
    print(f"  wrote {png} and {svg_path}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
