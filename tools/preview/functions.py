"""The formula functions of both libraries: which library registers each one,
which font draws its font string, and how many arguments the report writer
passes it."""

import re
import sys
from dataclasses import dataclass
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "fonts"))
from build_fonts import VARIANTS, variant_for  # noqa: E402  (the font variants and who picks them)


@dataclass(frozen=True)
class Function:
    name: str   # the formula function
    font: str   # key of the font that draws its font string
    arity: int  # the arguments the formula editor's template gives it
    library: str = "u25brivel.dll"  # the DLL that registers it


# In the order of the libraries' function tables: u25brivel.dll's nineteen,
# then the companion's.
FUNCTIONS = [
    Function("BarcodeC39", "code39", 1),
    Function("BarcodeC39ASCII", "code39", 1),
    Function("BarcodeI2of5", "i2of5", 1),
    Function("Barcode2of5", "2of5", 1),
    Function("BarcodeC128A", "code128", 1),
    Function("BarcodeC128B", "code128", 1),
    Function("BarcodeC128C", "code128", 1),
    Function("BarcodeC128Auto", "code128", 1),
    Function("BarcodeUCC128", "code128", 1),
    Function("BarcodeUCC128SSCC", "code128", 1),
    Function("BarcodeUCC128SSCCPost", "code128", 1),
    Function("BarcodeEAN8", "upcean", 2),
    Function("BarcodeEAN13", "upcean", 2),
    Function("BarcodeUPCA", "upcean", 2),
    Function("BarcodeSplitUPCA", "upcean", 3),
    Function("BarcodeUPCE", "upcean", 1),
    Function("BarcodeBookland", "upcean", 2),
    Function("BarcodeISSN", "upcean", 2),
    Function("BarcodePostnet", "postnet", 1),
    Function("BarcodeIMb", "imb", 2, "u25brivelx.dll"),
    Function("BarcodeQR", "2d", 3, "u25brivelx.dll"),
    Function("BarcodeDataMatrix", "2d", 3, "u25brivelx.dll"),
    Function("BarcodePDF417", "2d", 3, "u25brivelx.dll"),
    Function("BarcodePlanet", "planet", 1, "u25brivelx.dll"),
    Function("BarcodeRM4SCC", "rm4scc", 1, "u25brivelx.dll"),
    Function("BarcodeKIX", "rm4scc", 1, "u25brivelx.dll"),
    Function("BarcodeMailmark", "rm4scc", 1, "u25brivelx.dll"),
    Function("BarcodeAusPost", "auspost", 2, "u25brivelx.dll"),
    Function("BarcodeDataBar", "databar", 3, "u25brivelx.dll"),
    Function("GS1DigitalLink", "text", 2, "u25brivelx.dll"),
    Function("GS1Check", "text", 1, "u25brivelx.dll"),
    Function("BarcodeCodabar", "codabar", 2, "u25brivelx.dll"),
    Function("BarcodeCode93", "code93", 1, "u25brivelx.dll"),
    Function("BarcodeCode93ASCII", "code93", 1, "u25brivelx.dll"),
    Function("BarcodeMSI", "msi", 2, "u25brivelx.dll"),
    Function("BarcodeCode11", "code11", 2, "u25brivelx.dll"),
    Function("BarcodeITF14", "itf14", 1, "u25brivelx.dll"),
    Function("BarcodePharmacode", "pharmacode", 1, "u25brivelx.dll"),
    Function("BarcodeAztec", "2d", 3, "u25brivelx.dll"),
    Function("BarcodeMaxiCode", "maxicode", 3, "u25brivelx.dll"),
]

# The functions whose font string is delivered in parts: the third argument
# is the part number, and the parts joined draw the symbol. DataBar's
# single-row forms are all in part 1 (part 2 is empty), so they join alike,
# and so does MaxiCode's one part.
IN_PARTS = {"BarcodeQR", "BarcodeDataMatrix", "BarcodePDF417", "BarcodeDataBar", "BarcodeAztec", "BarcodeMaxiCode"}

# The fonts whose font string is lines separated by CR LF, each line one row
# of the symbol set under the one before (blocks.lay_out): the 2D block font
# and the MaxiCode hexagons.
LINE_FONTS = {"2d", "maxicode"}

BY_NAME = {f.name: f for f in FUNCTIONS}

# The functions whose result is plain text for the report, not a font string:
# a report passes GS1DigitalLink's URI on to BarcodeQR.
TEXT_FUNCTIONS = {f.name for f in FUNCTIONS if f.font == "text"}

# The font files that scripts/fonts builds, by key.
FONT_FILES = {
    "code128": "brivel-code128.ttf",
    "upcean": "brivel-upcean.ttf",
    "code39": "brivel-code39.ttf",
    "i2of5": "brivel-i2of5.ttf",
    "2of5": "brivel-2of5.ttf",
    "postnet": "brivel-postnet.ttf",
    "imb": "brivel-imb.ttf",
    "planet": "brivel-planet.ttf",
    "rm4scc": "brivel-rm4scc.ttf",
    "auspost": "brivel-auspost.ttf",
    "2d": "brivel-2d.ttf",
    "databar": "brivel-databar.ttf",
    "databar_truncated": "brivel-databar-truncated.ttf",
    "codabar": "brivel-codabar.ttf",
    "code93": "brivel-code93.ttf",
    "msi": "brivel-msi.ttf",
    "code11": "brivel-code11.ttf",
    "itf14": "brivel-itf14.ttf",
    "pharmacode": "brivel-pharmacode.ttf",
    "maxicode": "brivel-maxicode.ttf",
}

# The fonts whose narrow element (X) is two modules wide, so that a wide one
# can be 2.5 X (five modules); in every other font X is the module. A quiet
# zone given in X is twice as many modules in these.
X_MODULES = {"codabar": 2, "msi": 2, "code11": 2, "itf14": 2}


def x_modules(key):
    """The modules of the font's X, its narrow element."""
    return X_MODULES.get(key, 1)


# The font that draws each of BarcodeDataBar's forms, by the options word
# that chooses it: Truncated's shorter bars have a font of their own, the
# stacked forms are block texts of the 2D font.
DATABAR_FONTS = {"OMNI": "databar", "TRUNCATED": "databar_truncated", "STACKED": "2d", "STACKEDOMNI": "2d",
                 "LIMITED": "databar", "EXPANDED": "databar", "EXPANDEDSTACKED": "2d"}


def databar_form(options):
    """The form word of BarcodeDataBar's options (bytes): OMNI, the default,
    when there is none."""
    for word in re.split(r"[ \t,]+", options.decode("latin-1").upper()):
        if word in DATABAR_FONTS:
            return word
    return "OMNI"


def databar_font(options):
    """The font key of a BarcodeDataBar call with these options."""
    return DATABAR_FONTS[databar_form(options)]


def font_of(name, call_args):
    """The font key that draws the font string of a call of the function with
    these argument bytes: the function's own, or the one its options choose."""
    if name == "BarcodeDataBar":
        return databar_font(call_args[1] if len(call_args) > 1 else b"")
    return BY_NAME[name].font


def read_pure(name, key):
    """Whether ZXing reads a call's symbol only told that the image holds it
    alone: DataBar's stacked forms (in the block font) and MaxiCode."""
    return (name == "BarcodeDataBar" and key == "2d") or name == "BarcodeMaxiCode"


def font_file(key, fonts_dir, code_page=None):
    """The font file that a user on the code page picks: the font's variant
    for that code page where scripts/fonts built one (build_fonts.VARIANTS:
    CE on 1250, Baltic on 1257, Symbol on 1255 and 1256), else the font
    itself."""
    name = FONT_FILES[key]
    variant = variant_for(code_page)
    if variant is not None:
        path = fonts_dir / name.replace(".ttf", VARIANTS[variant][1] + ".ttf")
        if path.exists():
            return path
    return fonts_dir / name
