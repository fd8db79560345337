#!/usr/bin/env python3
"""Writes the aim marker and range ring sprites to assets/textures/Combat/*.png.

White shapes with a faint dark rim, so the renderer's tint picks their colour and they still read
on bright grass. At the engine's 100 pixels per unit a 256-pixel sprite is 2.56 units across, the
512-pixel range ring 5.12. Standard library only. Re-run after changing a recipe:

    python3 tools/gen_combat_sprites.py
"""

import math
from pathlib import Path

from gen_icons import png

OUT = Path(__file__).resolve().parent.parent / "assets" / "textures" / "Combat"
RIM = 0.35  # alpha of the dark rim


def write_png(path, size, shade):
    """`shade(x, y, px)` gives (r, g, b, a) in 0..1 for the point (x, y) in -1..1 (y up); `px` is
    one pixel in those units, for antialiasing."""
    px = 2.0 / size
    rows = []
    for j in range(size):
        y = 1 - (j + 0.5) * px
        rows.append([tuple(round(max(0.0, min(1.0, c)) * 255) for c in shade((i + 0.5) * px - 1, y, px))
                     for i in range(size)])
    png(path, rows)


def coverage(distance, px):
    """How much of a pixel lies inside a shape, given the signed distance to its edge
    (negative inside)."""
    return max(0.0, min(1.0, 0.5 - distance / px))


def band(d, inner, outer):
    """Signed distance to the band inner <= d <= outer."""
    return max(inner - d, d - outer)


def white_over_rim(inside, rim):
    """White where `inside`, else a dark rim where `rim` (both coverages)."""
    a = inside + (1 - inside) * rim * RIM
    v = inside / a if a > 0 else 0.0
    return (v, v, v, a)


def shape(distance, rim_width):
    """A shader for a shape given by its signed distance, with a dark rim around it."""
    return lambda x, y, px: white_over_rim(coverage(distance(x, y), px),
                                           coverage(distance(x, y) - rim_width, px))


def ring(r, w):
    return lambda x, y: band(math.hypot(x, y), r - w / 2, r + w / 2)


def crosshair(x, y):
    """A ring with four ticks pointing in and a dot in the middle."""
    d = math.hypot(x, y)
    parts = [band(d, 0.78, 0.88), d - 0.09]
    for ax, ay in ((x, y), (y, x)):
        # A tick along one axis, from 0.3 to 0.7 out on both sides, 0.07 wide.
        parts.append(max(abs(ay) - 0.035, band(abs(ax), 0.3, 0.7)))
    return min(parts)


def disc(x, y):
    return math.hypot(x, y) - 0.9


SPRITES = {
    "AimStroke": (256, shape(ring(0.86, 0.08), 0.04)),
    "AimTarget": (256, shape(crosshair, 0.04)),
    # The radial fill's disc: solid, so the renderer's tint alone sets how strongly it shows.
    "AimFill": (256, lambda x, y, px: (1.0, 1.0, 1.0, coverage(disc(x, y), px))),
    "RangeRing": (512, shape(ring(0.97, 0.02), 0.012)),
}


def main():
    for name, (size, shade) in SPRITES.items():
        write_png(OUT / f"{name}.png", size, shade)


if __name__ == "__main__":
    main()
