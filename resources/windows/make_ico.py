#!/usr/bin/env python3
"""Writes the program's icon for Windows (an .ico file) from its 32 x 32 XPM
picture, at the sizes Windows shows: 16 (smoothed, each pixel the mean of
a 2 x 2 block), 32, and 48, 64 and 256 (each pixel repeated, so the picture
stays sharp, as the desktop icons of the Linux package). The small sizes are
stored as 32-bit bitmaps with their mask, 256 as PNG, as Windows expects.

    make_ico.py MAINICON.xpm OUTPUT.ico
"""
import re
import struct
import sys
import zlib

SIZES = (16, 32, 48, 64, 256)


def read_xpm(path):
    """The picture as rows of (r, g, b, a) tuples."""
    strings = re.findall(r'"((?:[^"\\]|\\.)*)"', open(path, encoding="ascii").read())
    width, height, colours, per_pixel = (int(v) for v in strings[0].split()[:4])
    palette = {}
    for line in strings[1:1 + colours]:
        key, rest = line[:per_pixel], line[per_pixel:].split()
        value = rest[rest.index("c") + 1]
        if value.lower() == "none":
            palette[key] = (0, 0, 0, 0)
        elif value.startswith("#") and len(value) == 7:
            palette[key] = (int(value[1:3], 16), int(value[3:5], 16), int(value[5:7], 16), 255)
        else:
            raise ValueError(f"colour {value!r} is not #RRGGBB or None")
    rows = strings[1 + colours:1 + colours + height]
    return [[palette[row[x * per_pixel:(x + 1) * per_pixel]] for x in range(width)] for row in rows]


def scaled(picture, size):
    source = len(picture)
    if size >= source:
        return [[picture[y * source // size][x * source // size] for x in range(size)] for y in range(size)]
    step = source // size
    out = []
    for y in range(size):
        row = []
        for x in range(size):
            block = [picture[y * step + j][x * step + i] for j in range(step) for i in range(step)]
            alpha = sum(p[3] for p in block)
            colour = tuple(round(sum(p[c] * p[3] for p in block) / alpha) if alpha else 0 for c in range(3))
            row.append(colour + (round(alpha / len(block)),))
        out.append(row)
    return out


def bitmap(picture):
    """A BITMAPINFOHEADER, the BGRA pixels bottom-up, and the AND mask."""
    size = len(picture)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(picture) for (r, g, b, a) in row)
    stride = (size + 31) // 32 * 4
    mask = b""
    for row in reversed(picture):
        bits = 0
        for x, pixel in enumerate(row):
            if pixel[3] == 0:
                bits |= 1 << (stride * 8 - 1 - x)
        mask += bits.to_bytes(stride, "big")
    return header + pixels + mask


def png(picture):
    size = len(picture)
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in picture)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    picture = read_xpm(sys.argv[1])
    images = [(size, png(scaled(picture, size)) if size >= 256 else bitmap(scaled(picture, size))) for size in SIZES]
    offset = 6 + 16 * len(images)
    directory, data = b"", b""
    for size, image in images:
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset + len(data))
        data += image
    with open(sys.argv[2], "wb") as out:
        out.write(struct.pack("<HHH", 0, 1, len(images)) + directory + data)


if __name__ == "__main__":
    main()
