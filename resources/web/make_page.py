#!/usr/bin/env python3
"""Makes the page for browsers from the program built for WebAssembly.

  make_page.py SOURCE BUILT PAGE ONE_FILE

SOURCE is this folder (sila.html, service-worker.js, sila.webmanifest), BUILT
the folder of sila.js, sila.wasm and Qt's qtloader.js. Writes:
  PAGE/      the page for a web server: sila.html (without the lines of
             its script that hold only a comment), sila.js, sila.wasm,
             qtloader.js, the web app manifest with its icons (the program's
             icon at 192 and 512 pixels), the service worker that keeps the
             page's files for use offline, and beside each text and program
             file its gzip (.gz) and brotli (.br) forms for servers that send
             them as they are
  ONE_FILE   the whole program in one HTML file (the program file inside,
             gzip-packed, as base64), which opens from a folder (file://)
Everything depends only on the inputs: the same build gives the same bytes.
"""

import base64
import gzip
import hashlib
import os
import re
import shutil
import struct
import subprocess
import sys
import zlib

PROGRAM = ["sila.html", "sila.js", "sila.wasm", "qtloader.js"]
ICONS = {192: "icon-192.png", 512: "icon-512.png"}
# The page's files a visit needs, kept by the service worker.
KEPT = PROGRAM + ["sila.webmanifest"] + list(ICONS.values())
COMPRESSED = ["sila.html", "sila.js", "sila.wasm", "qtloader.js", "sila.webmanifest", "service-worker.js"]


def read_xpm(path):
    """The pixels of an XPM picture (one character a pixel) as rows of (r, g, b, a)."""
    strings = re.findall(r'"([^"]*)"', open(path).read())
    width, height, colours, _ = (int(n) for n in strings[0].split()[:4])
    table = {}
    for entry in strings[1:1 + colours]:
        key, _, value = entry[0], entry[1:].split()[0], entry[1:].split()[1]
        table[key] = (0, 0, 0, 0) if value.lower() == "none" else tuple(
            int(value[i:i + 2], 16) for i in (1, 3, 5)) + (255,)
    rows = strings[1 + colours:1 + colours + height]
    return [[table[c] for c in row[:width]] for row in rows]


def png(pixels, size):
    """A PNG (RGBA, no dates) of the pixels scaled to size x size, each pixel a square block."""
    scale = size // len(pixels)
    raw = bytearray()
    for y in range(size):
        raw.append(0)
        for x in range(size):
            raw.extend(pixels[y // scale][x // scale])

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def gzipped(data):
    return gzip.compress(data, 9, mtime=0)


def brotli(data):
    return subprocess.run([os.environ.get("BROTLI", "brotli"), "--best", "--stdout", "-"], input=data, check=True,
                          stdout=subprocess.PIPE).stdout


def without_comments(html):
    """The page as sent: its script's lines that hold only a comment left
    out (they are for its readers here, and every visit downloads them)."""
    return "\n".join(line for line in html.split("\n") if not line.lstrip().startswith("//"))


def inline_scripts(html, folder):
    """The page with its own scripts (src="...") written into it."""
    def replace(match):
        code = open(os.path.join(folder, match.group(1)), encoding="utf-8").read()
        attributes = match.group(2)
        # Inline, a script runs as it is parsed: what waited for its load runs after it.
        after = ""
        onload = re.search(r'\sonload="([^"]*)"', attributes)
        if onload:
            after = "\n" + onload.group(1) + ";"
        return "<script>\n" + code.replace("</script", "<\\/script") + after + "\n</script>"
    return re.sub(r'<script src="([^"]+)"([^>]*)></script>', replace, html)


def main():
    source, built, page, one_file = sys.argv[1:5]
    os.makedirs(page, exist_ok=True)
    for name in PROGRAM:
        origin = os.path.join(source if name == "sila.html" else built, name)
        shutil.copyfile(origin, os.path.join(page, name))
    # The program file's size, against which the page counts its arrival.
    program_size = str(os.path.getsize(os.path.join(page, "sila.wasm")))
    with_size = open(os.path.join(page, "sila.html"), encoding="utf-8").read().replace("@PROGRAM_SIZE@", program_size)
    open(os.path.join(page, "sila.html"), "w", encoding="utf-8").write(without_comments(with_size))
    icon = read_xpm(os.path.join(source, "..", "MAINICON.xpm"))
    for size, name in ICONS.items():
        open(os.path.join(page, name), "wb").write(png(icon, size))
    shutil.copyfile(os.path.join(source, "sila.webmanifest"), os.path.join(page, "sila.webmanifest"))

    # The service worker keeps this build's files under this build's name: a
    # new build is a new worker, which replaces the old one and its files.
    digest = hashlib.sha256()
    for name in KEPT:
        digest.update(name.encode() + b"\0" + open(os.path.join(page, name), "rb").read())
    worker = open(os.path.join(source, "service-worker.js"), encoding="utf-8").read()
    worker = worker.replace("@BUILD@", digest.hexdigest()[:16]).replace("@FILES@", ", ".join(
        '"%s"' % name for name in KEPT))
    open(os.path.join(page, "service-worker.js"), "w", encoding="utf-8").write(worker)

    for name in COMPRESSED:
        data = open(os.path.join(page, name), "rb").read()
        open(os.path.join(page, name + ".gz"), "wb").write(gzipped(data))
        open(os.path.join(page, name + ".br"), "wb").write(brotli(data))

    # One file: the scripts inline, the program file packed inside, and
    # nothing that only a web server can give (manifest, worker).
    html = open(os.path.join(page, "sila.html"), encoding="utf-8").read()
    html = "\n".join(line for line in html.split("\n") if "data-served-only" not in line)
    program = base64.b64encode(open(os.path.join(page, "sila.wasm.gz"), "rb").read()).decode()
    html = html.replace("<!-- program file -->",
                        '<script>globalThis.silaProgramFile = "%s";</script>' % program)
    html = inline_scripts(html, built)
    open(one_file, "w", encoding="utf-8").write(html)


if __name__ == "__main__":
    main()
