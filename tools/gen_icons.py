#!/usr/bin/env python3
"""The PNG encoder the art generators share (standard library only).

The icons themselves, booster and goal icons included, are drawn by gen_ui_art.py.
"""

import struct
import zlib


def png(path, pixels):
    """pixels: rows of (r, g, b, a) tuples of 0..255, top row first, all rows as long."""
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(png_bytes(pixels))


def png_bytes(pixels):
    """The PNG file of `pixels`, as png() writes it."""
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", len(pixels[0]), len(pixels), 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))
