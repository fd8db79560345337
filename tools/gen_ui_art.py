#!/usr/bin/env python3
"""Writes the UI art: icons, nine-slice frames and the booster and goal icons.

Flat casual look: bold shapes, a darker rim, a soft highlight at the top, antialiased by 4x4
supersampling. Each picture is a stack of layers, a signed distance (negative inside, x and y in
-1..1, y up) and a colour for the points inside it, painted bottom first.

    assets/textures/UI/Icons/*.png       128x128 (LevelUpBurst 256x256)
    assets/textures/UI/Frames/*.png      windows 192x192, buttons 128x128, the gauge bar 64x64, each with
                                         <name>.sprite.json: {"border": [l, b, r, t]} in pixels
    assets/textures/Boosters/*.png, assets/textures/Goals/*.png   the paths the configs name

Standard library only; the output is the same byte for byte on every run. Re-run after changing a
recipe: python3 tools/gen_ui_art.py
    tools/gen_ui_art.py --check    write nothing; exit 1 when a committed file differs
"""

import json
import math
import os
import sys
from multiprocessing import Pool
from pathlib import Path

from gen_icons import png_bytes

TEXTURES = Path(__file__).resolve().parent.parent / "assets" / "textures"
SUPERSAMPLE = 4
ICON = 128


# --- colours -------------------------------------------------------------------------------------

def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def rgb(r, g, b):
    return (r / 255, g / 255, b / 255)


WHITE = (1.0, 1.0, 1.0)


def darker(c, k=0.62):
    return tuple(v * k for v in c)


def lighter(c, k=0.35):
    return mix(c, WHITE, k)


# --- signed distances ----------------------------------------------------------------------------

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(cx, cy, hw, hh, r=0.0):
    """A rectangle of half sizes hw, hh with corners rounded by r."""
    def d(x, y):
        qx = abs(x - cx) - hw + r
        qy = abs(y - cy) - hh + r
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return d


def capsule(ax, ay, bx, by, r):
    ex, ey = bx - ax, by - ay
    ee = ex * ex + ey * ey

    def d(x, y):
        wx, wy = x - ax, y - ay
        t = max(0.0, min(1.0, (wx * ex + wy * ey) / ee))
        return math.hypot(wx - ex * t, wy - ey * t) - r
    return d


def polyline(points, r):
    return union(*(capsule(*a, *b, r) for a, b in zip(points, points[1:])))


def polygon(points, r=0.0):
    """A closed polygon, its corners rounded by growing it by r."""
    pts = list(points)
    edges = [(pts[i], pts[i - 1]) for i in range(len(pts))]

    def d(x, y):
        best = math.inf
        inside = False
        for (px, py), (qx, qy) in edges:
            ex, ey = qx - px, qy - py
            wx, wy = x - px, y - py
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            bx, by = wx - ex * t, wy - ey * t
            best = min(best, bx * bx + by * by)
            if (py > y) != (qy > y) and x < px + (y - py) * ex / ey:
                inside = not inside
        return (-1 if inside else 1) * math.sqrt(best) - r
    return d


def star_points(cx, cy, outer, inner, count=5, turn=0.0):
    pts = []
    for k in range(count * 2):
        a = math.pi / 2 + turn + k * math.pi / count
        rad = outer if k % 2 == 0 else inner
        pts.append((cx + rad * math.cos(a), cy + rad * math.sin(a)))
    return pts


def union(*ds):
    return lambda x, y: min(d(x, y) for d in ds)


def cut(d, *holes):
    return lambda x, y: max(d(x, y), *(-h(x, y) for h in holes))


def inter(*ds):
    return lambda x, y: max(d(x, y) for d in ds)


def inset(d, by):
    return lambda x, y: d(x, y) + by


def moved(d, dx, dy):
    return lambda x, y: d(x - dx, y - dy)


def above(level):
    return lambda x, y: level - y


# --- layers --------------------------------------------------------------------------------------

def flat(c, a=1.0):
    return lambda x, y: (*c, a)


def vertical(bottom, top, y0, y1, a=1.0):
    """From `bottom` at y0 to `top` at y1."""
    def f(x, y):
        t = max(0.0, min(1.0, (y - y0) / (y1 - y0)))
        return (*mix(bottom, top, t), a)
    return f


def fade_up(c, y0, y1, a):
    """`c` growing from clear at y0 to alpha `a` at y1: the soft top highlight."""
    def f(x, y):
        return (*c, a * max(0.0, min(1.0, (y - y0) / (y1 - y0))))
    return f


def extent(d):
    """Bottom and top of a shape, found on a coarse grid."""
    ys = [1 - k / 48 for k in range(97)]
    inside = [y for y in ys if any(d(-1 + k / 48, y) <= 0 for k in range(97))]
    return (min(inside), max(inside)) if inside else (0.0, 0.0)


def body(d, colour, rim=0.07, gloss=0.38):
    """A bold shape: a darker rim, a fill a little lighter at the top, a soft highlight."""
    low, high = extent(d)
    face = inset(d, rim)
    layers = [(d, flat(darker(colour))),
              (face, vertical(colour, lighter(colour, 0.22), low, high))]
    if gloss:
        mid = low + (high - low) * 0.5
        layers.append((inset(d, rim * 1.8), fade_up(WHITE, mid, high, gloss)))
    return layers


def mark(d, shadow, drop=0.05):
    """A white mark with a shadow of `shadow` under it, so it reads on its badge."""
    return [(moved(d, 0, -drop), flat(shadow, 0.55)), (d, flat(WHITE))]


def badge(colour, symbol):
    """The booster and goal badge: a coloured disc with a white symbol."""
    return body(circle(0, 0, 0.92), colour, rim=0.09) + mark(symbol, darker(colour, 0.45))


# --- rendering -----------------------------------------------------------------------------------

def bounds(d, margin):
    """A box around a shape (sampled on a grid, grown by a grid step and `margin`)."""
    n = 64
    step = 2 / n
    xs, ys = [], []
    for j in range(n + 1):
        y = 1 - j * step
        for i in range(n + 1):
            x = -1 + i * step
            if d(x, y) <= step:
                xs.append(x)
                ys.append(y)
    if not xs:
        return (1.0, 1.0, -1.0, -1.0)
    g = step * 1.5 + margin
    return (min(xs) - g, min(ys) - g, max(xs) + g, max(ys) + g)


def render(size, layers):
    px = 2 / size
    sub = px / SUPERSAMPLE
    offsets = [(k + 0.5) * sub for k in range(SUPERSAMPLE)]
    boxed = [(d, c, bounds(d, px)) for d, c in layers]
    n = SUPERSAMPLE * SUPERSAMPLE
    rows = []
    for j in range(size):
        top = 1 - j * px
        row = []
        for i in range(size):
            left = -1 + i * px
            near = [(d, c) for d, c, (x0, y0, x1, y1) in boxed
                    if x0 <= left + px and left <= x1 and y0 <= top and top - px <= y1]
            if not near:
                row.append((0, 0, 0, 0))
                continue
            sr = sg = sb = sa = 0.0
            for oy in offsets:
                y = top - oy
                for ox in offsets:
                    x = left + ox
                    r = g = b = a = 0.0  # premultiplied
                    for d, c in near:
                        if d(x, y) <= 0:
                            cr, cg, cb, ca = c(x, y)
                            k = 1 - ca
                            r, g, b, a = cr * ca + r * k, cg * ca + g * k, cb * ca + b * k, ca + a * k
                    sr += r
                    sg += g
                    sb += b
                    sa += a
            a = sa / n
            if a <= 0:
                row.append((0, 0, 0, 0))
                continue
            row.append(tuple(round(max(0.0, min(1.0, v)) * 255) for v in (sr / n / a, sg / n / a, sb / n / a, a)))
        rows.append(row)
    return rows


# --- icons ---------------------------------------------------------------------------------------

GOLD = rgb(250, 190, 40)
RED = rgb(232, 62, 70)
YELLOW = rgb(255, 212, 50)
GREY = rgb(150, 156, 168)
GREEN = rgb(96, 196, 64)
BLUE = rgb(70, 150, 235)
PURPLE = rgb(150, 90, 220)
INK = rgb(40, 44, 56)
PAPER = rgb(245, 245, 245)


def coin():
    star = polygon(star_points(0, -0.02, 0.46, 0.2), 0.04)
    return (body(circle(0, 0, 0.9), GOLD, rim=0.08)
            + [(cut(circle(0, 0, 0.7), circle(0, 0, 0.64)), flat(darker(GOLD, 0.8)))]
            + [(moved(star, 0, -0.035), flat(darker(GOLD, 0.72))), (star, flat(lighter(GOLD, 0.45)))])


def heart():
    shape = union(circle(-0.4, 0.22, 0.44), circle(0.4, 0.22, 0.44),
                  polygon([(-0.8, 0.08), (0.8, 0.08), (0, -0.8)], 0.06))
    return body(shape, RED, rim=0.08) + [(circle(-0.45, 0.38, 0.13), flat(WHITE, 0.75))]


def star():
    return body(polygon(star_points(0, -0.06, 0.9, 0.42), 0.07), YELLOW, rim=0.08)


def lock():
    shackle = cut(inter(box(0, 0.26, 0.5, 0.6, 0.5), above(-0.1)), box(0, 0.26, 0.3, 0.4, 0.3))
    case = box(0, -0.36, 0.72, 0.52, 0.16)
    hole = union(circle(0, -0.26, 0.13), polygon([(-0.1, -0.3), (0.1, -0.3), (0.14, -0.6), (-0.14, -0.6)], 0.02))
    return (body(shackle, darker(GREY, 0.85), rim=0.07, gloss=0.25) + body(case, GREY, rim=0.08)
            + [(hole, flat(darker(GREY, 0.35)))])


def video():
    screen = box(0, 0, 0.9, 0.7, 0.26)
    play = polygon([(-0.24, 0.34), (-0.24, -0.34), (0.36, 0.0)], 0.08)
    return body(screen, PURPLE, rim=0.08) + mark(play, darker(PURPLE, 0.45))


def pause():
    bars = union(box(-0.27, 0, 0.15, 0.42, 0.07), box(0.27, 0, 0.15, 0.42, 0.07))
    return body(circle(0, 0, 0.92), BLUE, rim=0.09) + mark(bars, darker(BLUE, 0.45))


def clock():
    face = circle(0, 0, 0.7)
    ticks = union(*(capsule(0.52 * math.cos(a), 0.52 * math.sin(a), 0.6 * math.cos(a), 0.6 * math.sin(a), 0.04)
                    for a in (0, math.pi / 2, math.pi, 3 * math.pi / 2)))
    hands = union(capsule(0, 0, 0, 0.44, 0.06), capsule(0, 0, 0.3, -0.16, 0.06))
    return (body(circle(0, 0, 0.92), BLUE, rim=0.08, gloss=0.0)
            + [(face, vertical(rgb(225, 232, 242), WHITE, -0.7, 0.2))]
            + [(ticks, flat(darker(BLUE, 0.7))), (hands, flat(INK)), (circle(0, 0, 0.1), flat(RED))]
            + [(inset(circle(0, 0, 0.92), 0.09), fade_up(WHITE, 0.35, 0.92, 0.3))])


def bomb():
    ball = circle(-0.1, -0.16, 0.7)
    cap = polygon([(0.18, 0.46), (0.46, 0.18), (0.62, 0.34), (0.34, 0.62)], 0.05)
    fuse = polyline([(0.48, 0.48), (0.6, 0.66), (0.72, 0.72)], 0.05)
    spark = polygon(star_points(0.76, 0.76, 0.24, 0.09, 8), 0.0)
    return (body(fuse, rgb(150, 105, 60), rim=0.025, gloss=0.0)
            + body(cap, rgb(110, 115, 128), rim=0.05, gloss=0.0)
            + body(ball, rgb(52, 56, 70), rim=0.07, gloss=0.32)
            + [(circle(-0.36, 0.14, 0.14), flat(WHITE, 0.7))]
            + [(spark, flat(rgb(255, 150, 30))), (polygon(star_points(0.76, 0.76, 0.13, 0.06, 8)), flat(YELLOW)),
               (circle(0.76, 0.76, 0.05), flat(WHITE))])


def gear():
    teeth = union(*(capsule(0.5 * math.cos(a), 0.5 * math.sin(a), 0.72 * math.cos(a), 0.72 * math.sin(a), 0.19)
                    for a in (k * math.pi / 4 for k in range(8))))
    wheel = cut(union(circle(0, 0, 0.64), teeth), circle(0, 0, 0.26))
    return body(wheel, GREY, rim=0.08)


def check():
    return body(polyline([(-0.6, 0.02), (-0.18, -0.44), (0.62, 0.5)], 0.2), GREEN, rim=0.08)


def burst():
    """Yellow rays and shorter orange ones between them, fading out; a glow at the middle."""
    rays = 16
    orange = rgb(255, 140, 20)

    def ray(x, y):
        a = math.atan2(y, x) / (2 * math.pi) * rays
        k = round(a)
        return abs(a - k), k % 2, (0.98 if k % 2 == 0 else 0.8)

    def ray_shape(x, y):
        r = math.hypot(x, y)
        w, _, length = ray(x, y)
        # Wedges of a steady angle that come to a point near their tip.
        return w - 0.3 * min(1.0, (length - r) / 0.3) if r < length else 1.0

    def ray_colour(x, y):
        r = math.hypot(x, y)
        _, k, length = ray(x, y)
        return (*(YELLOW if k == 0 else orange), 0.3 + 0.7 * max(0.0, min(1.0, (length - r) / 0.4)))

    def glow(x, y):
        r = math.hypot(x, y)
        return (*mix(WHITE, YELLOW, r / 0.45), max(0.0, min(1.0, (0.45 - r) / 0.3)))

    return [(ray_shape, ray_colour), (circle(0, 0, 0.45), glow)]


SKIN = rgb(255, 214, 170)


def hand():
    """The tutorial's pointing hand, index finger up: its tip (top middle) is the point shown. A
    white outline keeps it readable over any ground."""
    finger = capsule(0.0, 0.05, 0.0, 0.72, 0.17)
    palm = box(0.12, -0.42, 0.44, 0.38, 0.24)
    knuckles = union(circle(0.28, -0.06, 0.15), circle(0.5, -0.14, 0.14))
    thumb = capsule(-0.3, -0.36, -0.52, -0.02, 0.14)
    shape = union(finger, palm, knuckles, thumb)
    return ([(inset(shape, -0.1), flat(WHITE))] + body(shape, SKIN, rim=0.07, gloss=0.25)
            + [(capsule(0.0, 0.6, 0.0, 0.66, 0.1), flat(lighter(SKIN, 0.6)))])


BUBBLE = rgb(255, 251, 238)


def bubble_tail():
    """The tip of a speech bubble, pointing up; its base sits under the bubble's top rim."""
    shape = polygon([(0, 0.9), (0.62, -0.9), (-0.62, -0.9)], 0.1)
    return [(shape, flat(darker(INK, 1.0))), (inset(shape, 0.16), flat(BUBBLE))]


ICONS = {
    "UI/Icons/Hand": (ICON, hand),
    "UI/Icons/BubbleTail": (64, bubble_tail),
    "UI/Icons/Coin": (ICON, coin),
    "UI/Icons/Heart": (ICON, heart),
    "UI/Icons/Star": (ICON, star),
    "UI/Icons/Lock": (ICON, lock),
    "UI/Icons/Video": (ICON, video),
    "UI/Icons/Pause": (ICON, pause),
    "UI/Icons/Clock": (ICON, clock),
    "UI/Icons/Bomb": (ICON, bomb),
    "UI/Icons/Check": (ICON, check),
    "UI/Icons/Gear": (ICON, gear),
    "UI/Icons/LevelUpBurst": (256, burst),
}


# --- booster and goal icons (the configs name these paths) ---------------------------------------

def bolt():
    return polygon([(0.12, 0.66), (-0.4, -0.06), (-0.04, -0.06), (-0.14, -0.66), (0.4, 0.1), (0.04, 0.1)], 0.04)


def arrow():
    return polygon([(0, 0.64), (0.5, 0.1), (0.2, 0.1), (0.2, -0.56), (-0.2, -0.56), (-0.2, 0.1), (-0.5, 0.1)], 0.04)


def flake():
    arms = []
    for k in range(6):
        a = k * math.pi / 3
        ca, sa = math.cos(a), math.sin(a)
        arms.append(capsule(0, 0, 0.6 * ca, 0.6 * sa, 0.065))
        for side in (-1, 1):
            b = a + side * math.pi / 4
            arms.append(capsule(0.34 * ca, 0.34 * sa, 0.34 * ca + 0.2 * math.cos(b), 0.34 * sa + 0.2 * math.sin(b),
                                0.05))
    return union(*arms)


def compass():
    colour = PURPLE
    north = polygon([(0, 0.66), (0.2, 0), (-0.2, 0)], 0.03)
    south = polygon([(0, -0.66), (0.2, 0), (-0.2, 0)], 0.03)
    return (body(circle(0, 0, 0.92), colour, rim=0.09)
            + [(moved(union(north, south), 0, -0.05), flat(darker(colour, 0.45), 0.55))]
            + [(south, flat(WHITE)), (north, flat(RED)), (circle(0, 0, 0.07), flat(INK))])


def part(colour, outline=None):
    """A little cube, three faces lit differently: a part of that colour to collect. A light colour
    gets an `outline` around its rim, or it melts into the light goals panel."""
    h = 0.82 if outline is None else 0.78
    corners = [(h * math.cos(math.pi / 2 + k * math.pi / 3), h * math.sin(math.pi / 2 + k * math.pi / 3))
               for k in range(6)]
    hexagon = polygon(corners, 0.06)
    rim = 0.08
    face = inset(hexagon, rim)
    slope = math.tan(math.pi / 6)

    def shade(x, y):
        if y >= abs(x) * slope:
            return (*lighter(colour, 0.3), 1.0)
        return (*(colour if x < 0 else darker(colour, 0.8)), 1.0)

    seams = union(capsule(0, 0, 0, -h, 0.025), capsule(0, 0, -h * math.cos(math.pi / 6), h / 2, 0.025),
                  capsule(0, 0, h * math.cos(math.pi / 6), h / 2, 0.025))
    ring = [] if outline is None else [(inset(hexagon, -0.09), flat(outline))]
    return (ring + [(hexagon, flat(darker(colour)))] + [(face, shade)]
            + [(inter(seams, face), flat(darker(colour, 0.75)))]
            + [(inset(hexagon, rim * 1.8), fade_up(WHITE, 0.3, 0.8, 0.3))])


def unit(rank):
    """A shield with one to three chevrons: the enemy unit of that rank."""
    steel = rgb(120, 128, 144)
    shield = polygon([(-0.66, 0.68), (0.66, 0.68), (0.66, 0.08), (0, -0.8), (-0.66, 0.08)], 0.12)
    chevrons = []
    for k in range(rank):
        y = 0.46 - 0.26 * k - 0.13 * (3 - rank)
        chevrons.append(polyline([(-0.34, y - 0.24), (0, y), (0.34, y - 0.24)], 0.08))
    return body(shield, steel, rim=0.08) + mark(union(*chevrons), darker(steel, 0.45), drop=0.04)


def buildings():
    walls = box(0, -0.34, 0.56, 0.44, 0.06)
    roof = polygon([(-0.82, 0.04), (0.82, 0.04), (0, 0.74)], 0.06)
    door = box(0, -0.52, 0.15, 0.26, 0.08)
    window = union(box(-0.32, -0.2, 0.1, 0.1, 0.03), box(0.32, -0.2, 0.1, 0.1, 0.03))
    return (body(walls, rgb(236, 200, 150), rim=0.07, gloss=0.2) + body(roof, rgb(214, 86, 60), rim=0.07)
            + [(door, flat(rgb(130, 80, 50))), (window, flat(rgb(120, 190, 240)))])


BADGES = {
    "Boosters/Speed": (ICON, lambda: badge(rgb(245, 140, 40), bolt())),
    "Boosters/LevelUp": (ICON, lambda: badge(GREEN, arrow())),
    "Boosters/Freezing": (ICON, lambda: badge(BLUE, flake())),
    "Boosters/Compass": (ICON, compass),
    "Goals/PartRed": (ICON, lambda: part(RED)),
    "Goals/PartGreen": (ICON, lambda: part(GREEN)),
    "Goals/PartBlue": (ICON, lambda: part(BLUE)),
    "Goals/PartYellow": (ICON, lambda: part(YELLOW)),
    "Goals/PartWhite": (ICON, lambda: part(PAPER, outline=INK)),
    "Goals/Unit0": (ICON, lambda: unit(1)),
    "Goals/Unit1": (ICON, lambda: unit(2)),
    "Goals/Unit2": (ICON, lambda: unit(3)),
    "Goals/Buildings": (ICON, buildings),
}


# --- frames --------------------------------------------------------------------------------------

def window(colour, size=192, radius=48, rim=6, band=34):
    """A rounded window: a darker rim, a lighter band along the top, a flat middle."""
    p = 2 / size
    shape = box(0, 0, 1, 1, radius * p)
    face = inset(shape, rim * p)
    top_band = inter(face, above(1 - (rim + band) * p))
    return ([(shape, flat(darker(colour))), (face, flat(colour)),
             (top_band, vertical(lighter(colour, 0.25), lighter(colour, 0.45), 1 - (rim + band) * p, 1))])


def button(colour, size=128, radius=36, rim=5, lip=10):
    """A rounded button standing out of the screen: a darker bottom edge under its face."""
    p = 2 / size
    shape = box(0, 0, 1, 1, radius * p)
    inner = inset(shape, rim * p)
    face = box(0, lip * p / 2, 1 - rim * p, 1 - rim * p - lip * p / 2, (radius - rim) * p)
    shine_from = 1 - radius * p
    return ([(shape, flat(darker(colour, 0.55))), (inner, flat(darker(colour, 0.78))), (face, flat(colour)),
             (inset(face, 3 * p), fade_up(WHITE, shine_from, 1 - rim * p, 0.35))])


def bar_frame(size=64, radius=28):
    """A white rounded bar with a soft shine on its upper half: tinted by the image's colour, it is
    the track and the fill of every gauge."""
    p = 2 / size
    shape = box(0, 0, 1, 1, radius * p)
    return [(shape, flat(rgb(235, 235, 235))), (inset(shape, 4 * p), fade_up(WHITE, 0.0, 1 - 4 * p, 0.55))]


FRAME_COLOURS = {"Green": GREEN, "Red": RED, "Grey": GREY}
FRAMES = {}
for _name, _colour in FRAME_COLOURS.items():
    FRAMES[f"UI/Frames/Window{_name}"] = (192, (lambda c: lambda: window(c))(_colour), 48)
    FRAMES[f"UI/Frames/Button{_name}"] = (128, (lambda c: lambda: button(c))(_colour), 36)
FRAMES["UI/Frames/Bar"] = (64, bar_frame, 30)


def bubble(size=128, radius=40, rim=6):
    """The tutorial's speech bubble: cream with a dark rim, so dark text reads over any level."""
    p = 2 / size
    shape = box(0, 0, 1, 1, radius * p)
    return [(shape, flat(INK)), (inset(shape, rim * p), flat(BUBBLE))]


FRAMES["UI/Frames/Bubble"] = (128, bubble, 44)


# --- output --------------------------------------------------------------------------------------

def pictures():
    """Every picture by name: (size, a function that gives its layers)."""
    out = {**ICONS, **BADGES}
    out.update({name: (size, make) for name, (size, make, _) in FRAMES.items()})
    return out


def draw(name):
    size, make = pictures()[name]
    return name, render(size, make())


def main():
    check = "--check" in sys.argv[1:]
    differs = []

    def put(path, data):
        if check:
            if not path.exists() or path.read_bytes() != data:
                differs.append(path)
            return
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
        print("wrote", path)

    # Each picture is drawn alone (layers hold closures, which do not pickle), so pass only names.
    with Pool(min(8, len(os.sched_getaffinity(0)))) as pool:
        for name, rows in pool.imap(draw, list(pictures())):
            put(TEXTURES / f"{name}.png", png_bytes(rows))
    for name, (_, _, border) in FRAMES.items():
        put(TEXTURES / f"{name}.sprite.json", (json.dumps({"border": [border] * 4}) + "\n").encode())
    for path in differs:
        print("differs:", path)
    return 1 if differs else 0


if __name__ == "__main__":
    sys.exit(main())
