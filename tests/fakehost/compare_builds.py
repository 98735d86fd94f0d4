#!/usr/bin/python3
"""The 32-bit and the 64-bit DLL must be the same library: every call gives
the same status, the same font string to the byte and the same message. Runs
one batch of generated calls through each build's fake host under its own
Wine and compares the answers line by line.

    compare_builds.py --win32 build/win32 --win64 build/win64

Exits 1 on the first differences (up to 20 are printed)."""

import argparse
import random
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "preview"))

import dll  # noqa: E402
from functions import FUNCTIONS  # noqa: E402

SEED = 20261223
CALLS_PER_FUNCTION = 400

# Argument texts of every kind the functions meet: digit runs (most of the
# family wants digits), printable text, high and control bytes, the empty
# text and texts past the 255 characters an argument is counted to.
ALPHABETS = [b"0123456789", b"0123456789 -", bytes(range(0x20, 0x7F)), bytes(range(1, 256)), b"\\cxu0123456789ABCDEF"]


def argument(rng):
    alphabet = rng.choice(ALPHABETS)
    length = rng.choice([0, 1, 2, 5, 7, 8, 11, 12, 13, 17, 20, rng.randint(0, 40), rng.randint(200, 300)])
    return bytes(rng.choice(alphabet) for _ in range(length))


def imb_arguments(rng):
    """A tracking code and a routing code of each length: random texts are
    rarely 20 digits with a second digit of 0 to 4."""
    tracking = "".join(rng.choice("0123456789") for _ in range(20))
    tracking = tracking[0] + rng.choice("01234") + tracking[2:]
    routing = "".join(rng.choice("0123456789") for _ in range(rng.choice([0, 5, 9, 11])))
    return [tracking.encode(), routing.encode()]


def planet_arguments(rng):
    return ["".join(rng.choice("0123456789") for _ in range(rng.choice([11, 13]))).encode()]


def four_state_text(limit):
    """Digits and letters of either case, 1 to limit characters."""
    def make(rng):
        alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
        return ["".join(rng.choice(alphabet) for _ in range(rng.randint(1, limit))).encode()]
    return make


def mailmark_arguments(rng):
    """Barcode C or L: format, version 1, class, supply chain and item IDs,
    and a destination: a postcode of one of the six outward forms without its
    space, the delivery point suffix, blanks to nine characters."""
    digits = lambda n: "".join(rng.choice("0123456789") for _ in range(n))  # noqa: E731
    letters = lambda n, set="ABCDEFGHIJKLMNOPQRSTUVWXYZ": "".join(rng.choice(set) for _ in range(n))  # noqa: E731
    inward_letters = "ABDEFGHJLNPQRSTUWXYZ"
    outward = rng.choice([letters(1) + digits(1), letters(1) + digits(2), letters(2) + digits(1),
                          letters(2) + digits(2), letters(1) + digits(1) + letters(1),
                          letters(2) + digits(1) + letters(1)])
    destination = (outward + digits(1) + letters(2, inward_letters) + digits(1) + letters(1, inward_letters)).ljust(9)
    chain = digits(2 if rng.random() < 0.5 else 6)
    return [(rng.choice("01234") + "1" + rng.choice("0123456789ABCDE") + chain + digits(8) + destination).encode()]


def auspost_arguments(rng):
    """A DPID alone under each form, or with customer information in each table."""
    dpid = "".join(rng.choice("0123456789") for _ in range(8))
    form = rng.choice(["", "", "REPLY", "ROUTING", "REDIRECT", "N", "C"])
    if form in ("N", ""):
        info = "".join(rng.choice("0123456789") for _ in range(rng.randint(0, 15)))
    elif form == "C":
        info = "".join(rng.choice("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcz #") for _ in range(rng.randint(1, 10)))
    else:
        info = ""
    return [(dpid + info).encode(), form.encode()]


def matrix_arguments(options):
    """Data of any kind, one of the function's option texts, a part number from 1 to 3."""
    def make(rng):
        return [argument(rng), rng.choice(options).encode(), str(rng.randint(1, 3)).encode()]
    return make


def databar_arguments(rng):
    """A GTIN of 1 to 14 digits for a GTIN form, or an element string of a
    few AIs for an Expanded form, with a part number from 1 to 3."""
    digits = lambda n: "".join(rng.choice("0123456789") for _ in range(n))  # noqa: E731
    form = rng.choice(["", "TRUNCATED", "STACKED", "STACKEDOMNI", "LIMITED", "EXPANDED", "EXPANDEDSTACKED",
                       "EXPANDEDSTACKED S2", "EXPANDEDSTACKED S8"])
    if form.startswith("EXPANDED"):
        fields = ["(01)" + digits(14)] if rng.random() < 0.7 else []
        for _ in range(rng.randint(0 if fields else 1, 3)):
            fields.append(rng.choice(["(3103)" + digits(6), "(17)" + digits(6), "(10)" + digits(rng.randint(1, 12)),
                                      "(21)" + "".join(rng.choice("0123456789ABCXYZ-./") for _ in range(8))]))
        data = "".join(fields)
    else:
        data = ("(01)" if rng.random() < 0.3 else "") + digits(rng.randint(1, 14))
    return [data.encode(), form.encode(), str(rng.randint(1, 3)).encode()]


# Functions whose arguments are also drawn from their own encodable inputs, half the time.
ENCODABLE = {
    "BarcodeIMb": imb_arguments,
    "BarcodeQR": matrix_arguments(["", "L", "H", "Q V5", "UTF8", "GS1", "m,v1"]),
    "BarcodeDataMatrix": matrix_arguments(["", "RECT", "SQUARE", "UTF8", "GS1", "24x24", "16x48"]),
    "BarcodePDF417": matrix_arguments(["", "E0", "C3 E5", "COMPACT", "UTF8", "C30"]),
    "BarcodePlanet": planet_arguments,
    "BarcodeRM4SCC": four_state_text(50),
    "BarcodeKIX": four_state_text(18),
    "BarcodeMailmark": mailmark_arguments,
    "BarcodeAusPost": auspost_arguments,
    "BarcodeDataBar": databar_arguments,
}


def calls():
    rng = random.Random(SEED)
    out = []
    for f in FUNCTIONS:
        out.append((f.name, []))  # no parameter: status 6
        for _ in range(CALLS_PER_FUNCTION):
            if f.name in ENCODABLE and rng.random() < 0.5:
                out.append((f.name, ENCODABLE[f.name](rng)))
                continue
            arity = f.arity if rng.random() < 0.9 else rng.randint(1, 3)
            out.append((f.name, [argument(rng) for _ in range(arity)]))
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--win32", type=Path, default=ROOT / "build" / "win32")
    parser.add_argument("--win64", type=Path, default=ROOT / "build" / "win64")
    args = parser.parse_args()
    batch = calls()
    answers32 = dll.call_many(dll.Build(args.win32), batch)
    answers64 = dll.call_many(dll.Build(args.win64), batch)
    differences = [(c, a, b) for c, a, b in zip(batch, answers32, answers64) if a != b]
    for (name, call_args), a, b in differences[:20]:
        print(f"FAIL: {name}({', '.join(x.hex() for x in call_args)}): 32-bit {a}, 64-bit {b}")
    statuses = sorted({a.status for a in answers32})
    symbols = sum(1 for a in answers32 if a.result)
    print(f"compare_builds: {len(batch)} calls ({symbols} font strings; statuses {', '.join(statuses)}): "
          f"{len(batch) - len(differences)} identical in both builds, {len(differences)} different")
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
