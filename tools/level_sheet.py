#!/usr/bin/env python3
"""Contact sheet of every level in the catalogue: runs `skystrike preview` for each level and tiles
the pictures, numbered as players count levels, into one PNG (standard library only).

    tools/level_sheet.py [--exe build/release/src/skystrike] [--out docs/images/levels_sheet.png]
"""
import argparse
import json
import struct
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
BACKGROUND = (28, 32, 40)
LABEL = (255, 255, 255)
LABEL_BACK = (20, 22, 28)

# 3 x 5 digits, one string of rows per digit.
DIGITS = {
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
    "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001001001001",
    "8": "111101111101111", "9": "111101111001111",
}


def read_png(path):
    """(width, height, rows of RGB tuples) of an 8-bit RGB or RGBA, non-interlaced PNG."""
    data = Path(path).read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat = 8, b""
    width = height = channels = 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"{path}: only 8-bit RGB(A) non-interlaced PNGs are read")
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 0xFF
        rows.append(bytes(line))
        prev = line
    pixels = [[tuple(row[x * channels:x * channels + 3]) for x in range(width)] for row in rows]
    return width, height, pixels


def write_png(path, pixels):
    def chunk(kind, body):
        body = kind + body
        return struct.pack(">I", len(body) - 4) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in pixels)
    header = struct.pack(">IIBBBBB", len(pixels[0]), len(pixels), 8, 2, 0, 0, 0)
    Path(path).parent.mkdir(parents=True, exist_ok=True)
    Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                           + chunk(b"IEND", b""))


def shrink(pixels, factor):
    """Box filter by a whole factor."""
    h, w = len(pixels) // factor, len(pixels[0]) // factor
    out, n = [], factor * factor
    for y in range(h):
        src = pixels[y * factor:(y + 1) * factor]
        row = []
        for x in range(w):
            r = g = b = 0
            for line in src:
                for px in line[x * factor:(x + 1) * factor]:
                    r, g, b = r + px[0], g + px[1], b + px[2]
            row.append((r // n, g // n, b // n))
        out.append(row)
    return out


def stamp_number(sheet, x0, y0, number, scale=6):
    text = str(number)
    pad = scale
    w = len(text) * 4 * scale - scale + 2 * pad
    h = 5 * scale + 2 * pad
    for y in range(h):
        for x in range(w):
            sheet[y0 + y][x0 + x] = LABEL_BACK
    for i, ch in enumerate(text):
        bits = DIGITS[ch]
        for gy in range(5):
            for gx in range(3):
                if bits[gy * 3 + gx] == "1":
                    for y in range(scale):
                        for x in range(scale):
                            sheet[y0 + pad + gy * scale + y][x0 + pad + (i * 4 + gx) * scale + x] = LABEL


def level_count():
    catalogue = json.loads((ROOT / "assets/config/LevelsConfig.json").read_text())
    return sum(len(world["levels"]) for world in catalogue["worlds"])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", default=str(ROOT / "build/release/src/skystrike"))
    parser.add_argument("--out", default=str(ROOT / "docs/images/levels_sheet.png"))
    parser.add_argument("--columns", type=int, default=3)
    parser.add_argument("--shrink", type=int, default=2, help="whole factor each picture is reduced by")
    args = parser.parse_args()

    count = level_count()
    thumbs = []
    with tempfile.TemporaryDirectory() as tmp:
        for number in range(1, count + 1):
            png = Path(tmp) / f"level_{number}.png"
            run = subprocess.run([args.exe, "preview", "--level", str(number), "--out", str(png)],
                                 capture_output=True, text=True)
            if run.returncode != 0:
                sys.exit(f"level {number}: preview failed ({run.returncode}): {run.stderr.strip()}")
            print(run.stdout.strip())
            _, _, pixels = read_png(png)
            thumbs.append(shrink(pixels, args.shrink) if args.shrink > 1 else pixels)

    gap = 12
    cell_w = max(len(t[0]) for t in thumbs)
    cell_h = max(len(t) for t in thumbs)
    columns = min(args.columns, len(thumbs))
    rows = (len(thumbs) + columns - 1) // columns
    width = columns * cell_w + (columns + 1) * gap
    height = rows * cell_h + (rows + 1) * gap
    sheet = [[BACKGROUND] * width for _ in range(height)]
    for i, thumb in enumerate(thumbs):
        x0 = gap + (i % columns) * (cell_w + gap) + (cell_w - len(thumb[0])) // 2
        y0 = gap + (i // columns) * (cell_h + gap) + (cell_h - len(thumb)) // 2
        for y, row in enumerate(thumb):
            sheet[y0 + y][x0:x0 + len(row)] = row
        stamp_number(sheet, x0 + 8, y0 + 8, i + 1)
    write_png(args.out, sheet)
    print(f"{len(thumbs)} levels, {width}x{height}, written to {args.out}")


if __name__ == "__main__":
    main()
