#!/usr/bin/python3
"""Draws the libraries' icons and writes them as u25brivel.ico and u25brivelx.ico.

Each icon is a small black-and-white symbol on white inside a blue frame, in
the three images that the resource script links: 32x32 at 4 bits per pixel,
32x32 at 8 bits per pixel and 16x16 at 8 bits per pixel. u25brivel.dll shows
a linear barcode, its companion u25brivelx.dll a matrix symbol.

The .ico is committed so that a build needs no Python, yet it must stay
reproducible: every run writes the same bytes (no timestamps, no PNG, no
dependence on dictionary order or the platform), and

    /usr/bin/python3 resources/make_icon.py --check

exits non-zero when a committed file is not what this script draws.
Uses the standard library only.
"""

import argparse
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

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

# The matrix symbol, one character per cell ("1" dark): three finder corners
# and data between, each cell 2x2 pixels in the 32x32 images, 1x1 in the 16x16.
CELLS_32 = [
    "11100010111",
    "10101101101",
    "11100110111",
    "00010100000",
    "10110011011",
    "01001110100",
    "11011001101",
    "00000101010",
    "11101010011",
    "10100111100",
    "11101011011",
]
CELLS_16 = [
    "11101010111",
    "10100110101",
    "11101010111",
    "00011101000",
    "10110101101",
    "01011010110",
    "00001101011",
    "11100110100",
    "10101011011",
    "11101100101",
]


def bars_motif(size):
    """The cells of a barcode: (left, top, rows of "0"/"1", cell size in pixels)."""
    bars = BARS_32 if size >= 32 else BARS_16
    height = size - 12 if size >= 32 else size - 6
    return (size - len(bars)) // 2, (6 if size >= 32 else 3), [bars] * height, 1


def cells_motif(size):
    cells, pitch = (CELLS_32, 2) if size >= 32 else (CELLS_16, 1)
    return (size - pitch * len(cells[0])) // 2, (size - pitch * len(cells)) // 2, cells, pitch


# What each library's icon shows, by the file's name.
MOTIFS = {"u25brivel.ico": bars_motif, "u25brivelx.ico": cells_motif}


def draw(size, motif):
    """Returns (pixels, transparent) as rows top-down of logical colours and booleans."""
    frame = 2 if size >= 32 else 1
    left, top, cells, pitch = motif(size)

    def dark(x, y):
        row, column = (y - top) // pitch, (x - left) // pitch
        return y >= top and x >= left and row < len(cells) and column < len(cells[row]) and cells[row][column] == "1"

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
            elif dark(x, y):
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


def bitmap(size, bpp, motif):
    """One icon image: BITMAPINFOHEADER, palette, colour (XOR) bits, AND mask."""
    pixels, transparent = draw(size, motif)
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


def icon_bytes(motif):
    images = [bitmap(size, bpp, motif) for size, bpp in IMAGES]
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
                        help="compare with the existing files instead of writing them")
    args = parser.parse_args()

    failed = False
    for name, motif in MOTIFS.items():
        path = os.path.join(HERE, name)
        data = icon_bytes(motif)
        if not args.check:
            with open(path, "wb") as f:
                f.write(data)
            continue
        try:
            with open(path, "rb") as f:
                current = f.read()
        except OSError as e:
            print(f"{path}: cannot read: {e.strerror}", file=sys.stderr)
            failed = True
            continue
        if current != data:
            print(f"{path} differs from what make_icon.py draws; "
                  f"run /usr/bin/python3 resources/make_icon.py", file=sys.stderr)
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
