"""Meadow: a village of houses, shops and a factory among trees, rocks and fences, and the ground
units every world shares (Enemies/*)."""

import functools
import math

from .kit import Part, block, sphere_on
from . import kit

WORLD = "Meadow"
PARTS_PER_BUILDING = (10, 40)

WALL = "Materials/Meadow/BuildingWall"
ROOF = "Materials/Meadow/BuildingRoof"
# The shared recipes, in Meadow's plaster.
storeys = functools.partial(kit.storeys, material=WALL)
gable_roof = functools.partial(kit.gable_roof, material=ROOF)
flat_roof = functools.partial(kit.flat_roof, material=ROOF)
attic = functools.partial(kit.attic, material=ROOF)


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

