#!/usr/bin/env python3
"""A PNG picture for the page, its image data stored without deflate.

    store_png.py IN.png OUT.png

The page's program carries its pictures inside it, and the server sends the
program brotli- or gzip-compressed: a picture deflated in its PNG comes
through that compression as it is, while the same filtered rows stored
plainly compress better with brotli (the three dialogs' pictures: 69.9 KB as
deflated PNG, 56.7 KB stored, with brotli; 67.1 KB with gzip). The rows and
their filters are kept byte for byte: the same pixels, which Qt reads as
before. The same input gives the same file (stored blocks hold the bytes
as they are).
"""
import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunks(data):
    if not data.startswith(SIGNATURE):
        sys.exit("store_png: not a PNG file")
    at = len(SIGNATURE)
    while at < len(data):
        (size,) = struct.unpack(">I", data[at:at + 4])
        kind = data[at + 4:at + 8]
        yield kind, data[at + 8:at + 8 + size]
        at += 12 + size


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def stored(data):
    parts = list(chunks(data))
    rows = zlib.decompress(b"".join(body for kind, body in parts if kind == b"IDAT"))
    out, written = [SIGNATURE], False
    for kind, body in parts:
        if kind == b"IDAT":
            if not written:  # the image data in one chunk, where the first one was
                out.append(chunk(b"IDAT", zlib.compress(rows, 0)))
                written = True
            continue
        out.append(chunk(kind, body))
    result = b"".join(out)
    again = zlib.decompress(b"".join(body for kind, body in chunks(result) if kind == b"IDAT"))
    if again != rows:
        sys.exit("store_png: the stored rows differ")
    return result


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], "rb") as source:
        data = source.read()
    with open(sys.argv[2], "wb") as target:
        target.write(stored(data))


if __name__ == "__main__":
    main()
