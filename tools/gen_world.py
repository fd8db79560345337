#!/usr/bin/env python3
"""Writes the world's object templates, their materials and PrefabsConfig.json.

Buildings, decor and units are assembled from short recipes (storeys of blocks, roof slabs, fence
posts are loops), every piece a destructible part with its own kinematic body and a collider of
unit size that scales with the part. Standard library only. Re-running reproduces every file byte
for byte:

    python3 tools/gen_world.py           # write the files
    python3 tools/gen_world.py --check   # write nothing; fail when a file differs

Either way it checks what it makes and the hand-written levels that use it: no part sunk into
the ground or floating, no two parts' colliders inside each other (they would burst apart when the
building wakes), objects of a level on the field and clear of each other, colour limits that cover
every part a level can draw, and goals the level's content can meet.
"""

import json
import math
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
WORLD = "Meadow"

# --- maths -------------------------------------------------------------------------------------


def rotation(euler):
    """The engine's Euler rotation (degrees, Z then X then Y) as a 3x3 matrix, rows first."""
    x, y, z = (math.radians(a) for a in euler)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    rx = [[1, 0, 0], [0, cx, -sx], [0, sx, cx]]
    ry = [[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]]
    rz = [[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]]
    return mul(ry, mul(rx, rz))


def mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def column(m, j):
    return (m[0][j], m[1][j], m[2][j])


def add(a, b, k=1.0):
    return tuple(a[i] + k * b[i] for i in range(3))


def dot(a, b):
    return sum(a[i] * b[i] for i in range(3))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


# --- parts -------------------------------------------------------------------------------------

# Per mesh: the collider in the mesh's own units (component, centre, size), and the half extents
# of the visible mesh. Cylinders are 2 high; spheres and cones get a smaller box, so shapes that
# are drawn overlapping (tree crowns, pine tiers) still rest on each other.
MESHES = {
    "Cube": (("BoxCollider", (0, 0, 0), (1, 1, 1)), (0.5, 0.5, 0.5)),
    "Cylinder": (("BoxCollider", (0, 0, 0), (1, 2, 1)), (0.5, 1.0, 0.5)),
    "Sphere": (("BoxCollider", (0, 0, 0), (0.8, 0.8, 0.8)), (0.5, 0.5, 0.5)),
    "Cone": (("BoxCollider", (0, -0.2, 0), (0.7, 0.6, 0.7)), (0.5, 0.5, 0.5)),
}


class Part:
    def __init__(self, name, mesh, material, pos, scale, rot=(0, 0, 0), mass=None):
        self.name, self.mesh, self.material = name, mesh, material
        self.pos, self.scale, self.rot = tuple(pos), tuple(scale), tuple(rot)
        self.mass = mass
        self.matrix = rotation(self.rot)

    def box(self, visual=False):
        """(centre, axes, half extents) of the collider, or of the visible mesh."""
        (_, centre, size), half = MESHES[self.mesh]
        if visual:
            centre, extent = (0, 0, 0), half
        else:
            extent = tuple(s / 2 for s in size)
        axes = [column(self.matrix, j) for j in range(3)]
        world_centre = self.pos
        for j in range(3):
            world_centre = add(world_centre, axes[j], centre[j] * self.scale[j])
        return world_centre, axes, tuple(abs(extent[j] * self.scale[j]) for j in range(3))

    def bounds(self, visual=True):
        centre, axes, half = self.box(visual)
        reach = [sum(abs(axes[j][i]) * half[j] for j in range(3)) for i in range(3)]
        return tuple(centre[i] - reach[i] for i in range(3)), tuple(centre[i] + reach[i] for i in range(3))


def block(name, material, bottom_centre, size, mass=None):
    """An upright box standing on `bottom_centre`."""
    x, y, z = bottom_centre
    return Part(name, "Cube", material, (x, y + size[1] / 2, z), size, mass=mass)


def penetration(a, b):
    """How deep two boxes are inside each other (separating-axis test); <= 0 when they are apart
    or only touch."""
    ca, aa, ha = a
    cb, ab, hb = b
    d = add(cb, ca, -1.0)
    axes = list(aa) + list(ab)
    for u in aa:
        for v in ab:
            c = cross(u, v)
            n = math.sqrt(dot(c, c))
            if n > 1e-6:
                axes.append(tuple(x / n for x in c))
    depth = math.inf
    for axis in axes:
        ra = sum(abs(dot(aa[j], axis)) * ha[j] for j in range(3))
        rb = sum(abs(dot(ab[j], axis)) * hb[j] for j in range(3))
        depth = min(depth, ra + rb - abs(dot(d, axis)))
    return depth


# --- recipes -----------------------------------------------------------------------------------

WALL = "Materials/Meadow/BuildingWall"
ROOF = "Materials/Meadow/BuildingRoof"


def storeys(prefix, nx, nz, size, count, y0=0.0, hollow=True, stagger=False):
    """`count` storeys of an nx by nz grid of blocks of `size`, centred on the origin. Hollow grids
    leave the inside out (nobody sees it). Staggered storeys of two blocks turn by a quarter each
    storey, like bricks."""
    parts = []
    sx, sy, sz = size
    for level in range(count):
        y = y0 + level * sy
        if stagger and level % 2 == 1:
            gx, gz = nz, nx
            bx, bz = sx * nx / gx, sz * nz / gz
        else:
            gx, gz, bx, bz = nx, nz, sx, sz
        for i in range(gx):
            for k in range(gz):
                if hollow and 0 < i < gx - 1 and 0 < k < gz - 1:
                    continue
                x = (i - (gx - 1) / 2) * bx
                z = (k - (gz - 1) / 2) * bz
                parts.append(block(f"{prefix}{level}_{i}{k}", WALL, (x, y, z), (bx, sy, bz)))
    return parts


def gable_roof(prefix, width, depth, top, angle, overhang, thickness, splits=1):
    """Two slopes meeting over the middle of the depth (the ridge runs along X). Each slope's lower
    face rests on the wall's outer top edge and the two meet along their lower inner edges, so
    they touch without overlapping. Each slope may be cut into `splits` slabs along the ridge."""
    a = math.radians(angle)
    run = depth / 2 + overhang
    length = run / math.cos(a)
    ridge = (0.0, top + depth / 2 * math.tan(a), 0.0)
    parts = []
    for side, pitch in (("Front", -angle), ("Back", angle)):
        m = rotation((pitch, 0, 0))
        along, normal = column(m, 2), column(m, 1)  # local +Z up the slope (front), local +Y out
        if side == "Back":
            along = tuple(-c for c in along)
        centre = add(add(ridge, along, -length / 2), normal, thickness / 2)
        piece = width / splits
        for s in range(splits):
            x = (s - (splits - 1) / 2) * piece
            parts.append(Part(f"{prefix}{side}{s}", "Cube", ROOF, (x, centre[1], centre[2]),
                              (piece, thickness, length), rot=(pitch, 0, 0)))
    return parts, ridge[1]


def flat_roof(prefix, width, depth, top, nx, nz, thickness):
    """A flat roof of nx by nz slabs, so it breaks into pieces of a size that reads as it flies."""
    bx, bz = width / nx, depth / nz
    return [block(f"{prefix}{i}{k}", ROOF, ((i - (nx - 1) / 2) * bx, top, (k - (nz - 1) / 2) * bz),
                  (bx, thickness, bz))
            for i in range(nx) for k in range(nz)]


def attic(name, width, depth, top, angle, gap=0.05):
    """A block under the ridge that closes the gable: as high as the slopes leave room for."""
    half = depth * 0.2
    height = (depth / 2 - half) * math.tan(math.radians(angle)) - gap
    return block(name, ROOF, (0, top, 0), (width - 0.2, height, half * 2))


def house_small():
    w, d, top = 2.8, 2.8, 2.1
    parts = storeys("Wall", 2, 2, (1.4, 1.05, 1.4), 2)
    roof, _ = gable_roof("Roof", w, d, top, 35, 0.25, 0.18)
    parts += roof
    parts.append(attic("Attic", w, d, top, 35))
    parts.append(block("Door", WALL, (0.35, 0, -d / 2 - 0.05), (0.6, 0.9, 0.1)))
    return parts


def house_medium():
    w, d, top = 3.9, 2.7, 2.3
    parts = storeys("Wall", 3, 2, (1.3, 1.15, 1.35), 2)
    roof, _ = gable_roof("Roof", w, d, top, 35, 0.25, 0.18, splits=2)
    parts += roof
    parts.append(attic("Attic", w, d, top, 35))
    parts.append(block("Door", WALL, (0, 0, -d / 2 - 0.05), (0.7, 1.0, 0.1)))
    parts.append(block("Porch", ROOF, (0, 1.05, -d / 2 - 0.35), (1.1, 0.1, 0.7)))
    parts.append(block("PorchPostL", WALL, (-0.45, 0, -d / 2 - 0.6), (0.1, 1.05, 0.1)))
    parts.append(block("PorchPostR", WALL, (0.45, 0, -d / 2 - 0.6), (0.1, 1.05, 0.1)))
    return parts


def house_large():
    w, d, top = 5.2, 3.9, 2.4
    parts = storeys("Wall", 4, 3, (1.3, 1.2, 1.3), 2)
    roof, peak = gable_roof("Roof", w, d, top, 32, 0.3, 0.2, splits=2)
    parts += roof
    parts.append(attic("Attic", w, d, top, 32))
    parts.append(block("Door", WALL, (-1.3, 0, -d / 2 - 0.05), (0.7, 1.0, 0.1)))
    # The chimney stands against the gable end and rises past the ridge.
    parts.append(block("ChimneyLow", WALL, (w / 2 + 0.3, 0, 0.6), (0.6, 2.2, 0.6)))
    parts.append(block("ChimneyHigh", WALL, (w / 2 + 0.3, 2.2, 0.6), (0.6, peak - 2.2 + 0.5, 0.6)))
    return parts


def tower():
    # Tall, but not so far above the plane's flight height that it walls off the view.
    parts = storeys("Storey", 2, 1, (1.5, 1.25, 3.0), 6, hollow=False, stagger=True)
    top = 6 * 1.25
    parts.append(block("Balcony", ROOF, (0, top, 0), (3.6, 0.25, 3.6)))
    for i, (x, z) in enumerate(((-1.55, -1.55), (1.55, -1.55), (-1.55, 1.55), (1.55, 1.55))):
        parts.append(block(f"Post{i}", WALL, (x, top + 0.25, z), (0.3, 0.9, 0.3)))
    parts.append(block("Cap", ROOF, (0, top + 1.15, 0), (3.6, 0.25, 3.6)))
    parts.append(Part("Spire", "Cone", ROOF, (0, top + 1.4 + 0.9, 0), (3.0, 1.8, 3.0)))
    return parts


def shop():
    w, d, h = 5.0, 3.9, 1.6
    parts = storeys("Wall", 4, 3, (1.25, h, 1.3), 1)
    parts += flat_roof("Roof", w + 0.2, d + 0.2, h, 2, 2, 0.25)
    parts.append(block("Sign", WALL, (0, h + 0.25, -d / 2 + 0.1), (3.0, 0.8, 0.2)))
    parts.append(block("Cooler", WALL, (1.4, h + 0.25, 0.8), (1.1, 0.7, 1.1)))
    # The awning hangs from the front wall over the shop window.
    tilt, length, thickness = math.radians(20), 1.0, 0.08
    centre_z = -d / 2 - math.cos(tilt) * length / 2 - math.sin(tilt) * thickness / 2
    centre_y = 1.5 - math.sin(tilt) * length / 2
    parts.append(Part("Awning", "Cube", ROOF, (0, centre_y, centre_z), (4.2, thickness, length), rot=(-20, 0, 0)))
    parts.append(block("Door", WALL, (-1.6, 0, -d / 2 - 0.05), (0.7, 1.1, 0.1)))
    return parts


def flats():
    parts = storeys("Floor", 2, 2, (2.2, 1.45, 2.2), 6)
    top = 6 * 1.45
    parts += flat_roof("Roof", 4.6, 4.6, top, 2, 2, 0.2)
    parts.append(block("RoofRoom", WALL, (0.9, top + 0.2, 0.9), (1.6, 1.0, 1.6)))
    parts.append(block("Canopy", ROOF, (0, 1.2, -2.2 - 0.5), (1.6, 0.12, 1.0)))
    parts.append(block("CanopyPostL", WALL, (-0.7, 0, -2.2 - 0.9), (0.12, 1.2, 0.12)))
    parts.append(block("CanopyPostR", WALL, (0.7, 0, -2.2 - 0.9), (0.12, 1.2, 0.12)))
    return parts


def factory():
    w, d, h = 7.0, 4.5, 1.5
    parts = storeys("Wall", 5, 3, (1.4, h, 1.5), 2)
    parts += flat_roof("Roof", w + 0.2, d + 0.2, 2 * h, 3, 2, 0.25)
    parts.append(block("Gate", WALL, (0, 0, -d / 2 - 0.06), (1.6, 1.8, 0.12)))
    parts.append(block("Vent0", WALL, (-2.2, 2 * h + 0.25, 0.6), (1.0, 0.6, 1.0)))
    # The chimney stands beside the hall: a plinth and a stack of round segments with a lip.
    cx = w / 2 + 0.9
    parts.append(block("ChimneyBase", WALL, (cx, 0, 0.8), (1.6, 1.2, 1.6)))
    for i in range(4):
        parts.append(Part(f"Chimney{i}", "Cylinder", WALL, (cx, 1.2 + 0.75 + i * 1.5, 0.8), (1.0, 0.75, 1.0)))
    parts.append(Part("ChimneyLip", "Cylinder", ROOF, (cx, 1.2 + 6.0 + 0.15, 0.8), (1.2, 0.15, 1.2)))
    return parts


BARK = "Materials/Meadow/Bark"
LEAF_LIGHT = "Materials/Meadow/LeafLight"
LEAF_DARK = "Materials/Meadow/LeafDark"
ROCK_LIGHT = "Materials/Meadow/RockLight"
ROCK_DARK = "Materials/Meadow/RockDark"
WOOD = "Materials/Meadow/Wood"
METAL = "Materials/Meadow/MetalDark"
LAMP = "Materials/Meadow/LampLight"


def sphere_on(name, material, below_top, size, x=0.0, z=0.0):
    """A sphere whose collider rests on height `below_top` (its drawn shape dips a little lower)."""
    return Part(name, "Sphere", material, (x, below_top + 0.4 * size[1], z), size)


def tree_round():
    trunk = Part("Trunk", "Cylinder", BARK, (0, 0.7, 0), (0.32, 0.7, 0.32))
    crown = sphere_on("Crown", LEAF_LIGHT, 1.4, (2.0, 1.8, 2.0))
    top = crown.bounds(visual=False)[1][1]
    return [trunk, crown, sphere_on("CrownTop", LEAF_LIGHT, top, (1.3, 1.2, 1.3))]


def tree_pine():
    parts = [Part("Trunk", "Cylinder", BARK, (0, 0.45, 0), (0.3, 0.45, 0.3))]
    y = 0.9
    for i, s in enumerate((2.0, 1.55, 1.1)):
        height = 1.3 * s / 1.5 + 0.3
        # A cone's collider covers its lower 0.6, and the next tier rests on top of that.
        parts.append(Part(f"Tier{i}", "Cone", LEAF_DARK, (0, y + 0.5 * height, 0), (s, height, s)))
        y += 0.6 * height
    return parts


def rock_cluster():
    big = sphere_on("Big", ROCK_DARK, 0, (1.6, 0.9, 1.3))
    return [big,
            sphere_on("Side", ROCK_LIGHT, 0, (1.0, 0.7, 0.9), x=0.64 + 0.4),
            sphere_on("Top", ROCK_LIGHT, big.bounds(visual=False)[1][1], (0.8, 0.5, 0.7), x=-0.2, z=0.1)]


def boulder():
    base = sphere_on("Base", ROCK_LIGHT, 0, (1.3, 1.0, 1.2))
    return [base, sphere_on("Chip", ROCK_DARK, 0, (0.7, 0.5, 0.6), x=-(0.52 + 0.28), z=0.3)]


def fence():
    parts = []
    posts = [-1.95, -0.65, 0.65, 1.95]
    for i, x in enumerate(posts):
        parts.append(block(f"Post{i}", WOOD, (x, 0, 0), (0.15, 0.9, 0.15)))
    for r, y in enumerate((0.3, 0.62)):
        for i in range(len(posts) - 1):
            x = (posts[i] + posts[i + 1]) / 2
            parts.append(Part(f"Rail{r}_{i}", "Cube", WOOD, (x, y, -0.075 - 0.04), (1.3, 0.12, 0.08)))
    return parts


def lamp():
    pole_top = 0.2 + 2.4
    return [
        Part("Base", "Cylinder", METAL, (0, 0.1, 0), (0.34, 0.1, 0.34)),
        Part("Pole", "Cylinder", METAL, (0, 0.2 + 1.2, 0), (0.12, 1.2, 0.12)),
        Part("Arm", "Cube", METAL, (0.06 + 0.3, pole_top - 0.04, 0), (0.6, 0.08, 0.08)),
        Part("Light", "Sphere", LAMP, (0.56, pole_top - 0.08 - 0.4 * 0.26, 0), (0.32, 0.26, 0.32)),
    ]


OLIVE = "Materials/Meadow/UnitOlive"
SAND = "Materials/Meadow/UnitSand"
GREY = "Materials/Meadow/UnitGrey"
TYRE = "Materials/Meadow/UnitTyre"
GLASS = "Materials/Meadow/UnitGlass"


def wheels(prefix, xs_zs, diameter, width, y=None):
    """Wheels turned on their side (axis along X), resting on the ground."""
    y = diameter / 2 if y is None else y
    return [Part(f"{prefix}{i}", "Cylinder", TYRE, (x, y, z), (diameter, width / 2, diameter), rot=(0, 0, 90))
            for i, (x, z) in enumerate(xs_zs)]


def jeep():
    parts = wheels("Wheel", [(-0.5, 0.62), (0.5, 0.62), (-0.5, -0.62), (0.5, -0.62)], 0.5, 0.2)
    parts.append(block("Chassis", OLIVE, (0, 0.2, 0), (0.8, 0.32, 2.0)))
    parts.append(block("Bonnet", OLIVE, (0, 0.52, 0.65), (0.8, 0.14, 0.7)))
    parts.append(block("Windscreen", GLASS, (0, 0.52, 0.22), (0.8, 0.34, 0.06)))
    parts.append(block("RollBar", OLIVE, (0, 0.52, -0.55), (0.8, 0.42, 0.08)))
    parts.append(block("GunPost", GREY, (0, 0.52, -0.15), (0.08, 0.4, 0.08)))
    parts.append(Part("Gun", "Cylinder", GREY, (0, 0.92 + 0.04, -0.15 + 0.04 + 0.28), (0.08, 0.28, 0.08), rot=(90, 0, 0)))
    parts.append(Part("Spare", "Cylinder", TYRE, (0, 0.45, -1.0 - 0.06), (0.44, 0.06, 0.44), rot=(90, 0, 0)))
    return parts


def buggy():
    parts = wheels("WheelRear", [(-0.5, -0.55), (0.5, -0.55)], 0.62, 0.26)
    parts += wheels("WheelFront", [(-0.45, 0.6), (0.45, 0.6)], 0.46, 0.18)
    parts.append(block("Chassis", SAND, (0, 0.18, 0), (0.7, 0.22, 1.7)))
    parts.append(block("Nose", SAND, (0, 0.4, 0.6), (0.5, 0.12, 0.45)))
    for i, x in enumerate((-0.3, 0.3)):
        parts.append(block(f"CagePost{i}", GREY, (x, 0.4, -0.1), (0.06, 0.45, 0.06)))
    parts.append(block("CageBar", GREY, (0, 0.85, -0.1), (0.66, 0.06, 0.06)))
    parts.append(block("Engine", GREY, (0, 0.4, -0.6), (0.5, 0.26, 0.4)))
    parts.append(block("WingPost", GREY, (0, 0.66, -0.7), (0.06, 0.2, 0.06)))
    parts.append(block("Wing", SAND, (0, 0.86, -0.7), (0.8, 0.05, 0.25)))
    return parts


def tank():
    parts = [block("TrackL", TYRE, (-0.6, 0, 0), (0.4, 0.45, 2.5)),
             block("TrackR", TYRE, (0.6, 0, 0), (0.4, 0.45, 2.5)),
             block("Hull", GREY, (0, 0.1, 0), (0.8, 0.35, 2.2)),
             block("Deck", GREY, (0, 0.45, -0.05), (1.6, 0.2, 2.3)),
             block("Turret", GREY, (0, 0.65, -0.15), (0.9, 0.35, 1.0))]
    parts.append(Part("Barrel", "Cylinder", GREY, (0, 0.82, -0.15 + 0.5 + 0.6), (0.12, 0.6, 0.12), rot=(90, 0, 0)))
    parts.append(Part("Hatch", "Cylinder", GREY, (0.15, 1.0 + 0.04, -0.3), (0.36, 0.04, 0.36)))
    for side, x in (("L", -0.8 - 0.05), ("R", 0.8 + 0.05)):
        for i, z in enumerate((-0.8, 0, 0.8)):
            parts.append(Part(f"Wheel{side}{i}", "Cylinder", METAL, (x, 0.22, z), (0.36, 0.05, 0.36), rot=(0, 0, 90)))
    return parts


# (template path under prefabs/, sub-type, recipe), in the order PrefabsConfig lists them.
BUILDINGS = [
    ("Meadow/Buildings/HouseSmall", "House", house_small),
    ("Meadow/Buildings/HouseMedium", "House", house_medium),
    ("Meadow/Buildings/HouseLarge", "House", house_large),
    ("Meadow/Buildings/Tower", "Tower", tower),
    ("Meadow/Buildings/Shop", "Shop", shop),
    ("Meadow/Buildings/Flats", "Flats", flats),
    ("Meadow/Buildings/Factory", "Factory", factory),
]
# Buildings that another generator writes (tools/gen_combat.py), listed here all the same, with
# what the level checks need to know of them: part count, size and footprint half sizes (x, z) as
# that generator builds them, and how far from the plane's start a level must place them.
BUILDINGS_MADE_ELSEWHERE = [
    # The head turns: its tubes reach 1.25 from the centre, past the 1.2 of the plinth.
    ("Meadow/Buildings/Launcher", "Launcher",
     {"parts": 9, "size": [2.4, 2.2, 2.4], "half": (1.3, 1.3), "spawnClearance": 20}),
]
DECOR = [
    ("Meadow/Decor/TreeRound", "Tree", tree_round),
    ("Meadow/Decor/TreePine", "Tree", tree_pine),
    ("Meadow/Decor/RockCluster", "Rock", rock_cluster),
    ("Meadow/Decor/Boulder", "Rock", boulder),
    ("Meadow/Decor/Fence", "Fence", fence),
    ("Meadow/Decor/Lamp", "Lamp", lamp),
]
# Listed by enemy level: a unit's "level" is the index of the list it is under.
UNITS = [
    ("Enemies/Basic", "Basic", jeep),
    ("Enemies/Fast", "Fast", buggy),
    ("Enemies/Armored", "Armored", tank),
]

MATERIALS = {
    "Meadow/BuildingWall": ("Lit", [0.95, 0.95, 0.93, 1]),
    "Meadow/BuildingRoof": ("Lit", [0.9, 0.9, 0.9, 1]),
    "Meadow/Bark": ("Lit", [0.43, 0.29, 0.17, 1]),
    "Meadow/LeafLight": ("Lit", [0.4, 0.66, 0.25, 1]),
    "Meadow/LeafDark": ("Lit", [0.16, 0.42, 0.2, 1]),
    "Meadow/RockLight": ("Lit", [0.6, 0.6, 0.58, 1]),
    "Meadow/RockDark": ("Lit", [0.44, 0.44, 0.46, 1]),
    "Meadow/Wood": ("Lit", [0.64, 0.47, 0.28, 1]),
    "Meadow/MetalDark": ("Lit", [0.2, 0.21, 0.23, 1]),
    "Meadow/LampLight": ("Unlit", [1.0, 0.86, 0.45, 1]),
    "Meadow/UnitOlive": ("Lit", [0.4, 0.45, 0.22, 1]),
    "Meadow/UnitSand": ("Lit", [0.82, 0.71, 0.46, 1]),
    "Meadow/UnitGrey": ("Lit", [0.32, 0.33, 0.35, 1]),
    "Meadow/UnitTyre": ("Lit", [0.11, 0.11, 0.12, 1]),
    "Meadow/UnitGlass": ("Lit", [0.55, 0.68, 0.75, 1]),
}

# --- checks ------------------------------------------------------------------------------------

EPS = 0.005


def check_parts(name, parts, problems):
    """Nothing sunk, nothing inside another part, everything held up by the ground or a part."""
    boxes = [p.box() for p in parts]
    names = [p.name for p in parts]
    if len(set(names)) != len(names):
        problems.append(f"{name}: two parts share a name")
    for p in parts:
        low = p.bounds(visual=False)[0][1]
        if low < -EPS:
            problems.append(f"{name}/{p.name}: collider {-low:.3f} below the ground")
    touching = {i: set() for i in range(len(parts))}
    for i in range(len(parts)):
        for j in range(i + 1, len(parts)):
            depth = penetration(boxes[i], boxes[j])
            if depth > EPS:
                problems.append(f"{name}: {names[i]} and {names[j]} overlap by {depth:.3f}")
            if depth > -0.02:
                touching[i].add(j)
                touching[j].add(i)
    held = {i for i, p in enumerate(parts) if p.bounds(visual=False)[0][1] < 0.02}
    frontier = list(held)
    while frontier:
        i = frontier.pop()
        for j in touching[i]:
            if j not in held:
                held.add(j)
                frontier.append(j)
    for i, p in enumerate(parts):
        if i not in held:
            problems.append(f"{name}/{p.name}: floats (touches nothing that reaches the ground)")


def set_masses(parts, light, heavy):
    """Heavier at the base: the mass falls linearly with the part's height in the object."""
    top = max(p.bounds()[1][1] for p in parts)
    for p in parts:
        if p.mass is None:
            p.mass = round(heavy - (heavy - light) * (p.pos[1] / top), 1)


def extent(parts):
    lo = [min(p.bounds()[0][i] for p in parts) for i in range(3)]
    hi = [max(p.bounds()[1][i] for p in parts) for i in range(3)]
    return lo, hi


# --- writing -----------------------------------------------------------------------------------


def num(v):
    text = f"{v:.3f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def vec(v):
    return "[" + ", ".join(num(c) for c in v) + "]"


def part_json(p, layer):
    (collider, centre, size), _ = MESHES[p.mesh]
    transform = '"position": ' + vec(p.pos)
    if any(abs(a) > 1e-9 for a in p.rot):
        transform += ', "rotation": ' + vec(p.rot)
    transform += ', "scale": ' + vec(p.scale)
    shape = f'{{"type": "{collider}"'
    if any(centre):
        shape += ', "center": ' + vec(centre)
    shape += ', "size": ' + vec(size) + "}"
    components = [
        f'{{"type": "MeshFilter", "mesh": "meshes/{p.mesh}"}}',
        f'{{"type": "MeshRenderer", "material": "{p.material}"}}',
        f'{{"type": "Rigidbody", "isKinematic": true, "mass": {num(p.mass)}}}',
        shape,
        '{"type": "ObjectPart"}',
    ]
    return (f'        {{"name": "{p.name}", "layer": "{layer}", "transform": {{{transform}}}, '
            f'"components": [{", ".join(components)}]}}')


def template_json(name, layer, part_layer, view, parts):
    lo, hi = extent(parts)
    centre = [(lo[i] + hi[i]) / 2 for i in range(3)]
    size = [hi[i] - lo[i] for i in range(3)]
    lines = [
        "{",
        f'  "name": "{name}",',
        f'  "layer": "{layer}",',
        '  "components": [',
        f"    {view},",
        f'    {{"type": "BoxCollider", "isTrigger": true, "center": {vec(centre)}, "size": {vec(size)}}}',
        "  ],",
        '  "children": [',
        "    {",
        '      "name": "Parts",',
        '      "children": [',
        ",\n".join(part_json(p, part_layer) for p in parts),
        "      ]",
        "    }",
        "  ]",
        "}",
    ]
    return "\n".join(lines) + "\n"


def material_json(shader, colour):
    return f'{{"shader": "{shader}", "color": {vec(colour)}}}\n'


def prefabs_config_json():
    def listing(entries):
        by_type = {}
        for path, sub_type, _ in entries:
            by_type.setdefault(sub_type, []).append("Prefabs/" + path)
        return by_type

    def sub_types(entries, indent):
        rows = [f'{indent}{{"SubTypeID": "{t}", "prefabs": {json.dumps(paths)}}}'
                for t, paths in listing(entries).items()]
        return ",\n".join(rows)

    units = ",\n".join(f'        {{"prefabs": ["{path}"]}}' for path, _, _ in UNITS)
    return "\n".join([
        "{",
        '  "enemyBuildings": [',
        "    {",
        f'      "WorldID": "{WORLD}",',
        '      "BuildingsBySubTypes": [',
        sub_types(BUILDINGS + BUILDINGS_MADE_ELSEWHERE, "        "),
        "      ]",
        "    }",
        "  ],",
        '  "enemies": [',
        "    {",
        f'      "WorldID": "{WORLD}",',
        '      "EnemiesByLevel": [',
        units,
        "      ]",
        "    }",
        "  ],",
        '  "decors": [',
        "    {",
        f'      "WorldID": "{WORLD}",',
        '      "DecorsBySubType": [',
        sub_types(DECOR, "        "),
        "      ]",
        "    }",
        "  ]",
        "}",
    ]) + "\n"


def build_all(problems):
    """Every file to write (path under assets/ -> text) and what the level checks need to know
    of each template (sub-type or level -> list of (name, part count, footprint half sizes))."""
    files = {}
    info = {"building": {}, "decor": {}, "enemy": {}}
    for path, (shader, colour) in MATERIALS.items():
        files[f"materials/{path}.json"] = material_json(shader, colour)
    used = set()

    def add(path, kind, key, parts, layer, part_layer, view, masses):
        name = path.rsplit("/", 1)[1]
        check_parts(path, parts, problems)
        set_masses(parts, *masses)
        for p in parts:
            used.add(p.material)
        files[f"prefabs/{path}.json"] = template_json(name, layer, part_layer, view, parts)
        lo, hi = extent(parts)
        info[kind].setdefault(key, []).append({
            "name": name, "parts": len(parts), "size": [hi[i] - lo[i] for i in range(3)],
            "half": (max(-lo[0], hi[0]), max(-lo[2], hi[2]))})

    view = '{"type": "EnemyBuildingView", "partsToExplodeContainer": "Parts"}'
    for path, sub_type, recipe in BUILDINGS:
        parts = recipe()
        if not 10 <= len(parts) <= 40:
            problems.append(f"{path}: {len(parts)} parts, want 10 to 40")
        add(path, "building", sub_type, parts, "EnemyBuilding", "BuildingPart", view, (0.5, 2.0))
    view = '{"type": "DecorView", "partsToExplodeContainer": "Parts"}'
    for path, sub_type, recipe in DECOR:
        add(path, "decor", sub_type, recipe(), "Decor", "Decor", view, (0.5, 1.5))
    for level, (path, enemy_type, recipe) in enumerate(UNITS):
        view = (f'{{"type": "EnemyView", "enemyType": "{enemy_type}", "level": {level}, '
                f'"partsToExplodeContainer": "Parts"}}')
        add(path, "enemy", level, recipe(), "Enemy", "Enemy", view, (0.5, 1.0))
    for path, sub_type, known in BUILDINGS_MADE_ELSEWHERE:
        info["building"].setdefault(sub_type, []).append({"name": path.rsplit("/", 1)[1], **known})
    for material in sorted(used):
        if material.split("/", 1)[1] not in MATERIALS:
            problems.append(f"no recipe for material {material}")
    files["config/PrefabsConfig.json"] = prefabs_config_json()
    return files, info


# --- level checks ------------------------------------------------------------------------------

FIELD_X, FIELD_Z = (-30, 30), (-15, 80)


def check_levels(info, problems):
    palette = [c["ID"] for c in read_json("config/BalanceConfig.json")["ObjectsColorsSettings"]]
    levels_config = read_json("config/LevelsConfig.json")
    for world in levels_config["worlds"]:
        for level in world["levels"]:
            where = level["config"]
            check_level(where, read_json(where + ".json"), level, palette, info, problems)


def read_json(path):
    return json.loads((ASSETS / path).read_text())


def footprint(entry, info):
    """Half sizes (x, z) of the largest template an entry may draw; a circle for decor and units,
    which the builder turns by a random yaw."""
    kind = entry["type"]
    key = entry.get("level") if kind == "enemy" else entry.get("subType")
    templates = info[kind].get(key, [])
    if kind == "building":
        return max((t["half"][0] for t in templates), default=0), max((t["half"][1] for t in templates), default=0)
    r = max((math.hypot(*t["half"]) for t in templates), default=0)
    return r, r


def check_level(where, desc, level, palette, info, problems):
    objects = desc["objects"]
    limits = {c.get("id", ""): c.get("count", 0) for c in desc.get("colorLimits", [])}
    required = {}
    most_parts = least_parts = 0
    kills = {}
    placed = []
    kept_from_spawn = []
    for i, entry in enumerate(objects):
        kind = entry["type"]
        name = f"{where}: /objects/{i}"
        x, z = entry["pos"].get("x", 0), entry["pos"].get("y", 0)
        if kind == "building":
            templates = info["building"].get(entry.get("subType"))
            if not templates:
                problems.append(f"{name}: no building templates for sub-type {entry.get('subType')}")
                continue
            clearance = max(t.get("spawnClearance", 0) for t in templates)
            if clearance:
                kept_from_spawn.append((name, x, z, clearance))
            counts = [t["parts"] for t in templates]
            most_parts += max(counts)
            least_parts += min(counts)
            colors = entry.get("colors") or {}
            for colour, n in colors.items():
                if colour not in palette:
                    problems.append(f"{name}: colour {colour} is not in the palette")
                required[colour] = required.get(colour, 0) + min(n, min(counts))
            if sum(colors.values()) > min(counts):
                problems.append(f"{name}: requires {sum(colors.values())} colours of {min(counts)} parts")
        elif kind == "enemy":
            if entry["level"] not in info["enemy"]:
                problems.append(f"{name}: no unit of level {entry['level']}")
            kills[entry["level"]] = kills.get(entry["level"], 0) + 1
        elif kind == "decor":
            templates = info["decor"].get(entry.get("subType"))
            if not templates:
                problems.append(f"{name}: no decor templates for sub-type {entry.get('subType')}")
                continue
            least_parts += min(t["parts"] for t in templates)
        else:
            problems.append(f"{name}: unknown type {kind}")
            continue
        hx, hz = footprint(entry, info)
        if x - hx < FIELD_X[0] or x + hx > FIELD_X[1] or z - hz < FIELD_Z[0] or z + hz > FIELD_Z[1]:
            problems.append(f"{name}: off the field at ({x}, {z})")
        for other_name, ox, oz, ohx, ohz in placed:
            if abs(x - ox) < hx + ohx + 0.3 and abs(z - oz) < hz + ohz + 0.3:
                problems.append(f"{name} at ({x}, {z}) crowds {other_name} at ({ox}, {oz})")
        placed.append((name, x, z, hx, hz))
    # Every limited colour is charged twice for a required part (the builder's reservation, then
    # the colouring), so what is left for the random draw must still cover every other part.
    for colour in limits:
        if colour not in palette:
            problems.append(f"{where}: limit for {colour}, which is not in the palette")
    if all(c in limits for c in palette):
        spare = sum(max(0, limits[c] - 2 * required.get(c, 0)) for c in palette)
        if spare < most_parts - sum(required.values()):
            problems.append(f"{where}: limits leave {spare} colours for up to "
                            f"{most_parts - sum(required.values())} parts")
    for goal in level["goals"]:
        kind, count = goal["type"], goal["count"]
        if kind == "DestroyBuildingPartsColor" and required.get(goal["color"], 0) < count:
            problems.append(f"{where}: goal of {count} {goal['color']} parts, only "
                            f"{required.get(goal['color'], 0)} sure to be {goal['color']}")
        if kind == "KillUnit" and kills.get(goal["level"], 0) < count:
            problems.append(f"{where}: goal of {count} units of level {goal['level']}, "
                            f"{kills.get(goal['level'], 0)} placed")
        if kind == "DestroyBuildings" and least_parts < count:
            problems.append(f"{where}: goal of {count} parts, as few as {least_parts} placed")
    spawn = desc.get("spawnPosition")
    if spawn:
        x, z = spawn["pos"]["x"], spawn["pos"]["y"]
        if not (FIELD_X[0] <= x <= FIELD_X[1] and FIELD_Z[0] <= z <= FIELD_Z[1]):
            problems.append(f"{where}: the plane starts off the field")
        # A launcher next to the start would hit the plane before the player can steer away.
        for name, ox, oz, clearance in kept_from_spawn:
            if math.hypot(ox - x, oz - z) < clearance:
                problems.append(f"{name} at ({ox}, {oz}) is within {clearance} of the plane's start")


def main():
    check_only = "--check" in sys.argv[1:]
    problems = []
    files, info = build_all(problems)
    check_levels(info, problems)
    stale = []
    for rel, text in sorted(files.items()):
        path = ASSETS / rel
        if path.exists() and path.read_text() == text:
            continue
        if check_only:
            stale.append(rel)
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
            print("wrote", path.relative_to(ROOT))
    for kind, by_key in info.items():
        for key, templates in by_key.items():
            for t in templates:
                size = " x ".join(num(round(s, 1)) for s in t["size"])
                print(f"{kind:8} {str(key):8} {t['name']:12} {t['parts']:3} parts  {size}")
    for rel in stale:
        print(f"differs from its recipe: assets/{rel}", file=sys.stderr)
    for p in problems:
        print("problem:", p, file=sys.stderr)
    return 1 if problems or stale else 0


if __name__ == "__main__":
    sys.exit(main())
