#!/usr/bin/env python3
"""Writes the placeholder icons that the configuration names to assets/textures/**.png.

Flat shapes drawn here (standard library only): a coloured disc with a simple white mark, so
every icon path of BoosterConfig and GoalsSpritesConfig loads. Re-run after changing a recipe:
python3 tools/gen_icons.py
"""

import math
import struct
import zlib
from pathlib import Path

SIZE = 64
OUT = Path(__file__).resolve().parent.parent / "assets" / "textures"


def png(path, pixels):
    """pixels: rows of (r, g, b, a) tuples of 0..255, top row first, all rows as long."""
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", len(pixels[0]), len(pixels), 8, 6, 0, 0, 0)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                     + chunk(b"IEND", b""))


def icon(colour, mark):
    """A disc of `colour` with the white shape `mark(x, y)` (coordinates in -1..1) on it."""
    rows = []
    for j in range(SIZE):
        row = []
        for i in range(SIZE):
            x = (i + 0.5) / SIZE * 2 - 1
            y = 1 - (j + 0.5) / SIZE * 2
            r = math.hypot(x, y)
            if r > 0.95:
                row.append((0, 0, 0, 0))
            elif mark(x, y):
                row.append((255, 255, 255, 255))
            else:
                row.append(colour + (255,))
        rows.append(row)
    return rows


def arrow(x, y):
    return (abs(x) < 0.15 and -0.55 < y < 0.2) or (y >= 0.2 and y < 0.6 and abs(x) < (0.6 - y))


def bolt(x, y):
    return abs(y - 1.6 * x) < 0.18 and abs(y) < 0.6


def flake(x, y):
    return any(abs(x * math.sin(a) - y * math.cos(a)) < 0.08 and math.hypot(x, y) < 0.65
               for a in (0, math.pi / 3, 2 * math.pi / 3))


def needle(x, y):
    return abs(x) < 0.45 * (0.65 - abs(y)) and abs(y) < 0.65


def block(x, y):
    return abs(x) < 0.4 and abs(y) < 0.4


def dots(count):
    centres = [(-0.35 + 0.35 * k * (2 / max(count - 1, 1)) if count > 1 else 0.0, 0.0) for k in range(count)]
    return lambda x, y: any(math.hypot(x - cx, y - cy) < 0.16 for cx, cy in centres)


def house(x, y):
    return (abs(x) < 0.4 and -0.5 < y < 0.05) or (0.05 <= y < 0.5 and abs(x) < 0.5 - (y - 0.05) * 1.1)


ICONS = {
    "Boosters/Speed": ((240, 140, 40), bolt),
    "Boosters/LevelUp": ((90, 170, 80), arrow),
    "Boosters/Freezing": ((70, 150, 230), flake),
    "Boosters/Compass": ((150, 100, 200), needle),
    "Goals/PartRed": ((220, 60, 50), block),
    "Goals/PartGreen": ((70, 170, 70), block),
    "Goals/PartBlue": ((60, 110, 220), block),
    "Goals/PartYellow": ((235, 200, 50), block),
    "Goals/Unit0": ((110, 110, 110), dots(1)),
    "Goals/Unit1": ((110, 110, 110), dots(2)),
    "Goals/Unit2": ((110, 110, 110), dots(3)),
    "Goals/Buildings": ((160, 110, 70), house),
}

if __name__ == "__main__":
    for name, (colour, mark) in ICONS.items():
        png(OUT / (name + ".png"), icon(colour, mark))
        print("wrote", OUT / (name + ".png"))
