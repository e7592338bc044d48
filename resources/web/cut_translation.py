#!/usr/bin/env python3
"""Cuts a Qt translation (.qm) down to the messages of the contexts a page's
program can show, for the page's copy of Qt's own Ukrainian texts:

  cut_translation.py IN.qm OUT.qm CONTEXTS   writes OUT.qm with the contexts
                                             listed in the file CONTEXTS (one a
                                             line; # begins a comment)
  cut_translation.py IN.qm --list            prints IN.qm's contexts

A .qm file is a magic number and tagged blocks: the messages (each a
sequence of tagged fields: translation, source text, context, comment), a
table of (hash of source text and comment, offset of the message) sorted by
hash that the translator searches, an optional table of the contexts, the
plural rules and the language. The messages of other contexts are left out,
the hash table keeps its entries for the messages kept (at their new
offsets), and the optional context table goes (without it Qt looks each
message up by its hash alone). The same input gives the same bytes."""

import struct
import sys

MAGIC = bytes([0x3C, 0xB8, 0x64, 0x18, 0xCA, 0xEF, 0x9C, 0x95, 0xCD, 0x21, 0x1C, 0xBF, 0x60, 0xA1, 0xBD, 0xDD])
HASHES, MESSAGES, CONTEXTS = 0x42, 0x69, 0x2F
# Fields of a message: tag, then a 32-bit length and bytes (or nothing).
END, TRANSLATION, OBSOLETE1, SOURCE, CONTEXT, COMMENT, OBSOLETE2 = 1, 3, 5, 6, 7, 8, 2


def blocks(data):
    if data[:16] != MAGIC:
        raise SystemExit("not a Qt translation")
    at, out = 16, []
    while at < len(data):
        tag, length = data[at], struct.unpack(">I", data[at + 1:at + 5])[0]
        out.append((tag, data[at + 5:at + 5 + length]))
        at += 5 + length
    return out


def message_end(messages, at):
    """The end of the message starting at `at`, and its context."""
    context = None
    while True:
        tag = messages[at]
        at += 1
        if tag == END:
            return at, context
        if tag in (TRANSLATION, OBSOLETE1, SOURCE, CONTEXT, COMMENT):
            length = struct.unpack(">I", messages[at:at + 4])[0]
            at += 4
            if length == 0xFFFFFFFF:  # a null translation
                continue
            if tag == CONTEXT:
                context = messages[at:at + length].decode("latin-1")
            at += length
        elif tag == OBSOLETE2:
            continue
        else:
            raise SystemExit("unknown field %d at %d" % (tag, at - 1))


def main():
    data = open(sys.argv[1], "rb").read()
    parts = blocks(data)
    found = dict(parts)
    messages, hashes = found[MESSAGES], found[HASHES]
    entries = [struct.unpack(">II", hashes[i:i + 8]) for i in range(0, len(hashes), 8)]
    spans = {}
    for _, offset in entries:
        if offset not in spans:
            spans[offset] = message_end(messages, offset)
    if sys.argv[2] == "--list":
        for context in sorted({context for _, context in spans.values()}):
            print(context)
        return
    keep = {line.split("#")[0].strip() for line in open(sys.argv[3], encoding="utf-8")} - {""}
    kept, moved = bytearray(), {}
    for offset in sorted(spans):
        end, context = spans[offset]
        if context in keep:
            moved[offset] = len(kept)
            kept += messages[offset:end]
    table = b"".join(struct.pack(">II", h, moved[o]) for h, o in entries if o in moved)
    out = bytearray(MAGIC)
    for tag, body in parts:
        if tag == CONTEXTS:
            continue
        body = {HASHES: table, MESSAGES: bytes(kept)}.get(tag, body)
        out += struct.pack(">BI", tag, len(body)) + body
    open(sys.argv[2], "wb").write(out)


if __name__ == "__main__":
    main()
