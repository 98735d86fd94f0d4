#!/usr/bin/python3
"""Draws the library's icon and writes it as u25brivel.ico.

The icon is a small black-and-white barcode on white inside a blue frame,
in the three images that the resource script links: 32x32 at 4 bits per
pixel, 32x32 at 8 bits per pixel and 16x16 at 8 bits per pixel.

The .ico is committed so that a build needs no Python, yet it must stay
reproducible: every run writes the same bytes (no timestamps, no PNG, no
dependence on dictionary order or the platform), and

    /usr/bin/python3 resources/make_icon.py --check

exits non-zero when the committed file is not what this script draws.
Uses the standard library only.
"""

import argparse
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUTPUT = os.path.join(HERE, "u25brivel.ico")

# The 16 colours of the standard VGA palette, as (R, G, B). Index 0 must be
# black: Windows XORs the colour image over the screen where the AND mask is
# set, and only black leaves the screen unchanged there.
VGA16 = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]


def palette256():
    """VGA16, then a 6x6x6 colour cube, then a grey ramp, padded with black."""
    colours = list(VGA16)
    levels = [0x00, 0x33, 0x66, 0x99, 0xCC, 0xFF]
    for r in levels:
        for g in levels:
            for b in levels:
                colours.append((r, g, b))
    for i in range(24):
        v = 8 + i * 10
        colours.append((v, v, v))
    colours += [(0, 0, 0)] * (256 - len(colours))
    return colours


PALETTE_256 = palette256()

# Logical colours of the drawing, mapped to palette indices per image.
BLACK, WHITE, FRAME, SHADE = "black", "white", "frame", "shade"
INDEX_4BPP = {BLACK: 0, WHITE: 15, FRAME: 4, SHADE: 12}          # navy frame, blue shade


def cube(r, g, b):
    """Index of a colour-cube entry, each level 0 to 5."""
    return 16 + r * 36 + g * 6 + b


INDEX_8BPP = {BLACK: 0, WHITE: 15, FRAME: cube(0, 1, 3), SHADE: cube(2, 3, 5)}

# Bar pattern across the symbol, one character per column: "1" is a bar.
# Guard bars at both ends, varied widths between, as a reader expects to see.
BARS_32 = "1011011001011101001101"   # 22 columns for the 32x32 images
BARS_16 = "101101001101"             # 12 columns for the 16x16 image


def draw(size):
    """Returns (pixels, transparent) as rows top-down of logical colours and booleans."""
    frame = 2 if size >= 32 else 1
    bars = BARS_32 if size >= 32 else BARS_16
    left = (size - len(bars)) // 2
    top, bottom = (6, size - 6) if size >= 32 else (3, size - 3)
    pixels, transparent = [], []
    for y in range(size):
        row, mask = [], []
        for x in range(size):
            edge = min(x, y, size - 1 - x, size - 1 - y)
            # Round the frame's outer corners: the corner pixel is see-through.
            corner = (x in (0, size - 1)) and (y in (0, size - 1))
            if corner:
                colour = BLACK
            elif edge < frame:
                # The inner ring of the 32x32 frame is lighter, a slight bevel.
                colour = SHADE if (frame > 1 and edge == frame - 1) else FRAME
            elif top <= y < bottom and 0 <= x - left < len(bars) and bars[x - left] == "1":
                colour = BLACK
            else:
                colour = WHITE
            row.append(colour)
            mask.append(corner)
        pixels.append(row)
        transparent.append(mask)
    return pixels, transparent


def pack_row(values, bits):
    """Packs pixel values MSB first at `bits` per pixel, padded to 32 bits."""
    out = bytearray()
    acc, filled = 0, 0
    for v in values:
        acc = (acc << bits) | v
        filled += bits
        if filled == 8:
            out.append(acc)
            acc, filled = 0, 0
    if filled:
        out.append(acc << (8 - filled))
    while len(out) % 4:
        out.append(0)
    return bytes(out)


def bitmap(size, bpp):
    """One icon image: BITMAPINFOHEADER, palette, colour (XOR) bits, AND mask."""
    pixels, transparent = draw(size)
    index = INDEX_4BPP if bpp == 4 else INDEX_8BPP
    palette = VGA16 if bpp == 4 else PALETTE_256
    # Device-independent bitmaps are stored bottom row first.
    xor = b"".join(pack_row([index[c] for c in row], bpp) for row in reversed(pixels))
    andmask = b"".join(pack_row([1 if t else 0 for t in row], 1) for row in reversed(transparent))
    # The height counts both the colour image and the mask, as icons require.
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bpp, 0,
                         len(xor) + len(andmask), 0, 0, 0, 0)
    rgbquads = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    return header + rgbquads + xor + andmask


# The images in the order of the icon directory.
IMAGES = [(32, 4), (32, 8), (16, 8)]


def icon_bytes():
    images = [bitmap(size, bpp) for size, bpp in IMAGES]
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for (size, bpp), data in zip(IMAGES, images):
        # The colour count is 0 for 256 colours, which a byte cannot hold.
        colours = (1 << bpp) if bpp < 8 else 0
        out += struct.pack("<BBBBHHII", size, size, colours, 0, 1, bpp, len(data), offset)
        offset += len(data)
    for data in images:
        out += data
    return bytes(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="compare with the existing file instead of writing it")
    parser.add_argument("output", nargs="?", default=DEFAULT_OUTPUT)
    args = parser.parse_args()

    data = icon_bytes()
    if args.check:
        try:
            with open(args.output, "rb") as f:
                current = f.read()
        except OSError as e:
            print(f"{args.output}: cannot read: {e.strerror}", file=sys.stderr)
            return 1
        if current != data:
            print(f"{args.output} differs from what make_icon.py draws; "
                  f"run /usr/bin/python3 resources/make_icon.py", file=sys.stderr)
            return 1
        return 0
    with open(args.output, "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
