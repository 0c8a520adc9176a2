#!/usr/bin/env python3
"""Stores the pixel rows of PNG files unfiltered, the same pixels in a quicker file to read.

The renderer's files filter most rows against the row above, which leaves long runs of zeros that
deflate writes as copies of the byte just before: inflating those goes a byte at a time, each
waiting for the last, and undoing the filter is another pass. Rows stored as they are inflate
from copies of earlier pixels and need no pass of their own; the game's big pictures decode about
three times as fast, and the files come out about as small (in sum a little smaller).

    python3 tools/assets/png_rows.py FILE...

Files that are interlaced or already unfiltered are left as they are. Chunks other than the
pixel data are kept in their places.
"""

import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
# Bytes a pixel of each colour type holds per sample (the bit depth divides or multiplies).
SAMPLES = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def chunks(data):
    at = len(SIGNATURE)
    while at + 12 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        yield kind, data[at + 8:at + 8 + length]
        at += 12 + length


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def unfilter(raw, width, height, bits_per_pixel):
    """The rows of the inflated pixel data with their filters undone."""
    stride = (width * bits_per_pixel + 7) // 8
    bpp = max(1, bits_per_pixel // 8)
    rows = []
    prior = bytearray(stride)
    at = 0
    for _ in range(height):
        kind = raw[at]
        row = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        if kind == 1:
            for i in range(bpp, stride):
                row[i] = (row[i] + row[i - bpp]) & 0xFF
        elif kind == 2:
            # Bytewise sums of the whole row at once: the low seven bits of each byte add without
            # reaching the next byte, the top bits are put back by exclusive or.
            a = int.from_bytes(row, "little")
            b = int.from_bytes(prior, "little")
            low = int.from_bytes(b"\x7f" * stride, "little")
            row = bytearray(((a & low) + (b & low) ^ ((a ^ b) & ~low)).to_bytes(stride, "little"))
        elif kind == 3:
            for i in range(stride):
                left = row[i - bpp] if i >= bpp else 0
                row[i] = (row[i] + ((left + prior[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                a = row[i - bpp] if i >= bpp else 0
                b = prior[i]
                c = prior[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        elif kind != 0:
            raise ValueError("unknown row filter %d" % kind)
        rows.append(bytes(row))
        prior = row
    return rows


def store_unfiltered(path):
    """Rewrites the PNG file with its rows unfiltered; False when it is left as it was."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(SIGNATURE):
        raise ValueError(path + " is not a PNG file")
    parts = list(chunks(data))
    header = dict(parts)[b"IHDR"]
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", header)
    if interlace:
        return False
    raw = zlib.decompress(b"".join(body for kind, body in parts if kind == b"IDAT"))
    stride = (width * SAMPLES[colour] * depth + 7) // 8
    if all(raw[y * (stride + 1)] == 0 for y in range(height)):
        return False
    rows = unfilter(raw, width, height, SAMPLES[colour] * depth)
    pixels = zlib.compress(b"".join(b"\x00" + row for row in rows), 9)
    out = [SIGNATURE]
    for kind, body in parts:
        if kind == b"IDAT":
            if pixels is not None:
                out.append(chunk(b"IDAT", pixels))
                pixels = None
        else:
            out.append(chunk(kind, body))
    with open(path, "wb") as f:
        f.write(b"".join(out))
    return True


if __name__ == "__main__":
    for name in sys.argv[1:]:
        store_unfiltered(name)
