"""Desert: an air base of round-roofed hangars, bunkers, a control tower, barracks, fuel tanks and
a radar on the sand, with cacti, sandstone, sandbag walls and oil drums between them."""

import functools
import math

from .kit import Part, arch, block, drums, lower_onto, sphere_on
from . import kit

WORLD = "Desert"
# Taller and bigger than Meadow's, for the heavier levels later in the campaign.
PARTS_PER_BUILDING = (10, 119)

WALL = "Materials/Desert/Plaster"
ROOF = "Materials/Desert/Tin"
storeys = functools.partial(kit.storeys, material=WALL)
gable_roof = functools.partial(kit.gable_roof, material=ROOF)
flat_roof = functools.partial(kit.flat_roof, material=ROOF)
attic = functools.partial(kit.attic, material=ROOF)


def hangar(radius, length, segments, splits, rows):
    """A round-roofed hangar open at the front (-Z), closed at the back by rows of blocks that
    fit under the roof."""
    parts, half_width = arch("Roof", ROOF, radius, length, segments, splits, 0.22, z0=-length / 2)
    back, row_h = 0.3, radius * 0.85 / rows
    for r in range(rows):
        y = r * row_h
        width = 2 * (half_width(y + row_h) - 0.03)
        count = max(1, math.ceil(width / 2.2))
        piece = width / count
        for i in range(count):
            x = (i - (count - 1) / 2) * piece
            parts.append(block(f"Back{r}_{i}", WALL, (x, y, length / 2 - back / 2), (piece, row_h, back)))
    # A gable over the top row closes what the rows leave under the crown.
    top = rows * row_h
    width = 2 * (half_width(top + 0.3) - 0.03)
    parts.append(block("BackTop", WALL, (0, top, length / 2 - back / 2), (width, 0.3, back)))
    return parts


def hangar_small():
    return hangar(3.0, 6.0, 6, 3, 3)


def hangar_large():
    return hangar(4.0, 8.0, 8, 4, 4)


def bunker():
    h = 0.9
    parts = storeys("Wall", 3, 3, (1.4, h, 1.4), 2)
    parts += flat_roof("Roof", 4.4, 4.4, 2 * h, 3, 3, 0.3)
    # The way in: a low wall shielding the door.
    parts.append(block("Blast", WALL, (0, 0, -2.1 - 0.9), (2.0, 1.0, 0.4)))
    return parts


def control_tower():
    size, floors = (1.2, 1.3, 1.2), 5
    parts = storeys("Shaft", 2, 2, size, floors)
    top = floors * size[1]
    parts += flat_roof("Floor", 3.4, 3.4, top, 2, 2, 0.2)
    top += 0.2
    parts.append(block("Cab", WALL, (0, top, 0), (2.4, 1.1, 2.4)))
    for i, (x, z) in enumerate(((-1.5, -1.5), (1.5, -1.5), (-1.5, 1.5), (1.5, 1.5))):
        parts.append(block(f"Post{i}", WALL, (x, top, z), (0.2, 1.1, 0.2)))
    top += 1.1
    parts += flat_roof("CabRoof", 3.6, 3.6, top, 2, 2, 0.2)
    top += 0.2
    parts.append(Part("MastLow", "Cylinder", ROOF, (0.9, top + 0.4, 0.9), (0.16, 0.4, 0.16)))
    parts.append(Part("MastHigh", "Cylinder", ROOF, (0.9, top + 0.8 + 0.35, 0.9), (0.1, 0.35, 0.1)))
    parts.append(sphere_on("Beacon", ROOF, top + 1.5, (0.24, 0.24, 0.24), x=0.9, z=0.9))
    # The annex beside the shaft: two rooms under a flat roof, and the door.
    for i, x in enumerate((1.2 + 0.6, 1.2 + 1.8)):
        parts.append(block(f"Annex{i}", WALL, (x, 0, 0), (1.2, 1.2, 1.6)))
    parts += [block(f"AnnexRoof{i}", ROOF, (x, 1.2, 0), (1.2, 0.15, 1.8)) for i, x in enumerate((1.8, 3.0))]
    parts.append(block("Door", WALL, (3.0, 0, -0.8 - 0.05), (0.6, 0.9, 0.1)))
    return parts


def barracks():
    w, d, h = 6.5, 3.0, 1.2
    parts = storeys("Wall", 5, 2, (1.3, h, 1.5), 1)
    roof, _ = gable_roof("Roof", w, d, h, 25, 0.25, 0.15, splits=3)
    parts += roof
    parts.append(attic("Attic", w, d, h, 25))
    parts.append(block("Door", WALL, (0, 0, -d / 2 - 0.05), (0.7, 1.0, 0.1)))
    parts.append(block("Step", ROOF, (0, 0, -d / 2 - 0.4), (1.2, 0.15, 0.6)))
    return parts


def fuel_tank():
    parts = []
    ring, d, pad = 1.0, 2.6, 0.3
    for t, x in enumerate((-1.6, 1.6)):
        parts.append(block(f"Pad{t}", WALL, (x, 0, 0), (3.0, pad, 3.0)))
        for k in range(3):
            parts.append(Part(f"Tank{t}_{k}", "Cylinder", WALL, (x, pad + (k + 0.5) * ring, 0), (d, ring / 2, d)))
        parts.append(Part(f"Lid{t}", "Cylinder", ROOF, (x, pad + 3 * ring + 0.08, 0), (d * 0.9, 0.08, d * 0.9)))
    parts.append(block("Pipe", ROOF, (0, 1.0, 0), (0.6, 0.3, 0.3)))
    parts.append(block("Ladder", ROOF, (-1.6, pad, -d / 2 - 0.05), (0.35, 3 * ring, 0.1)))
    return parts


def radar():
    parts = storeys("Hut", 2, 2, (1.1, 1.2, 1.1), 1)
    parts.append(block("HutRoof", ROOF, (0, 1.2, 0), (2.4, 0.15, 2.4)))
    y = 1.35
    for k in range(3):
        parts.append(Part(f"Mast{k}", "Cylinder", ROOF, (0, y + 0.4, 0), (0.35 - 0.05 * k, 0.4, 0.35 - 0.05 * k)))
        y += 0.8
    yoke = block("Yoke", ROOF, (0, y, 0), (0.9, 0.25, 0.3))
    parts.append(yoke)
    # The dish, six panels in one plane, faces forward and up; it is let down onto the yoke.
    tilt = -60
    m = kit.rotation((tilt, 0, 0))
    across, up = kit.column(m, 0), kit.column(m, 2)
    centre = (0, y + 2.0, 0)
    dish = []
    for i in range(3):
        for k in range(2):
            pos = kit.add(kit.add(centre, across, (i - 1) * 0.9), up, (k - 0.5) * 0.8)
            dish.append(Part(f"Dish{i}{k}", "Cube", ROOF, pos, (0.9, 0.08, 0.8), rot=(tilt, 0, 0)))
    parts += lower_onto(dish, [yoke])
    parts.append(block("Cabinet", WALL, (1.1 + 0.3, 0, 0.4), (0.6, 0.9, 0.8)))
    return parts


CACTUS = "Materials/Desert/Cactus"
CACTUS_DARK = "Materials/Desert/CactusDark"
SANDSTONE = "Materials/Desert/Sandstone"
SANDSTONE_DARK = "Materials/Desert/SandstoneDark"
SANDBAG = "Materials/Desert/Sandbag"
DRUM = "Materials/Desert/Drum"
DRUM_LID = "Materials/Desert/DrumLid"


def cactus_tall():
    parts = [Part("Trunk0", "Cylinder", CACTUS, (0, 0.6, 0), (0.5, 0.6, 0.5)),
             Part("Trunk1", "Cylinder", CACTUS, (0, 1.2 + 0.5, 0), (0.44, 0.5, 0.44))]
    parts.append(sphere_on("Top", CACTUS, 2.2, (0.44, 0.4, 0.44)))
    for side, sign, y, rise in (("R", 1, 0.9, 0.8), ("L", -1, 1.4, 0.6)):
        # A stub out of the trunk, then the arm turning up from its end.
        trunk = 0.25 if y < 1.2 else 0.22
        parts.append(Part(f"Stub{side}", "Cylinder", CACTUS_DARK, (sign * (trunk + 0.25), y, 0), (0.3, 0.25, 0.3),
                          rot=(0, 0, 90)))
        x = sign * (trunk + 0.5 - 0.15)
        arm = Part(f"Arm{side}", "Cylinder", CACTUS_DARK, (x, y + 0.15 + rise / 2, 0), (0.28, rise / 2, 0.28))
        parts.append(arm)
        parts.append(sphere_on(f"Tip{side}", CACTUS_DARK, arm.bounds(visual=False)[1][1], (0.28, 0.22, 0.28), x=x))
    return parts


def cactus_cluster():
    parts = []
    for i, (x, z, s) in enumerate(((0, 0, 0.8), (0.6, 0.25, 0.5), (-0.35, 0.55, 0.45))):
        parts.append(sphere_on(f"Barrel{i}", CACTUS if i == 0 else CACTUS_DARK, 0, (s, s * 1.1, s), x=x, z=z))
    parts.append(Part("Spike", "Cylinder", CACTUS, (-0.2, 0.5, -0.45), (0.22, 0.5, 0.22)))
    return parts


def rock_stack():
    base = Part("Base", "Cube", SANDSTONE, (0, 0.35, 0), (1.8, 0.7, 1.4), rot=(0, 10, 0))
    top = Part("Top", "Cube", SANDSTONE_DARK, (0.1, 0.7 + 0.3, -0.05), (1.2, 0.6, 1.0), rot=(0, -15, 0))
    chip = Part("Chip", "Cube", SANDSTONE_DARK, (1.6, 0.2, 0.3), (0.7, 0.4, 0.6), rot=(0, 30, 0))
    return [base, top, chip]


def rock_spire():
    parts, y = [], 0.0
    for i, (w, h, yaw) in enumerate(((1.3, 1.0, 0), (1.0, 0.9, 12), (0.7, 0.8, -8))):
        parts.append(Part(f"Tier{i}", "Cube", SANDSTONE if i % 2 == 0 else SANDSTONE_DARK, (0, y + h / 2, 0),
                          (w, h, w * 0.9), rot=(0, yaw, 0)))
        y += h
    return parts


def sandbags():
    parts = []
    bag = (0.7, 0.3, 0.45)
    for row, count in enumerate((5, 4, 3)):
        for i in range(count):
            x = (i - (count - 1) / 2) * (bag[0] + 0.02)
            parts.append(block(f"Bag{row}_{i}", SANDBAG, (x, row * bag[1], 0), bag))
    return parts


def barrels():
    return drums("Drum", DRUM, DRUM_LID)


BUILDINGS = [
    ("Desert/Buildings/HangarSmall", "Hangar", hangar_small),
    ("Desert/Buildings/HangarLarge", "Hangar", hangar_large),
    ("Desert/Buildings/Bunker", "Bunker", bunker),
    ("Desert/Buildings/ControlTower", "ControlTower", control_tower),
    ("Desert/Buildings/Barracks", "Barracks", barracks),
    ("Desert/Buildings/FuelTank", "FuelTank", fuel_tank),
    ("Desert/Buildings/Radar", "Radar", radar),
]
# Meadow's launcher body; the air base's defence fires and turns fastest and sees furthest.
LAUNCHER = ("Desert/Buildings/Launcher", {"fireCooldown": 2.0, "rotationSpeed": 6.0, "detectionRange": 55.0})
DECOR = [
    ("Desert/Decor/CactusTall", "Cactus", cactus_tall),
    ("Desert/Decor/CactusCluster", "Cactus", cactus_cluster),
    ("Desert/Decor/RockStack", "Rock", rock_stack),
    ("Desert/Decor/RockSpire", "Rock", rock_spire),
    ("Desert/Decor/Sandbags", "Sandbags", sandbags),
    ("Desert/Decor/Barrels", "Barrel", barrels),
]

# Sun-bleached plaster and tin under the paint; dusty greens, red sandstone, khaki and olive
# between the buildings: apart from the part colours and darker than the sand.
MATERIALS = {
    "Desert/Plaster": ("Lit", [0.93, 0.89, 0.8, 1]),
    "Desert/Tin": ("Lit", [0.82, 0.8, 0.76, 1]),
    "Desert/Cactus": ("Lit", [0.35, 0.5, 0.32, 1]),
    "Desert/CactusDark": ("Lit", [0.26, 0.4, 0.27, 1]),
    "Desert/Sandstone": ("Lit", [0.76, 0.53, 0.36, 1]),
    "Desert/SandstoneDark": ("Lit", [0.6, 0.41, 0.3, 1]),
    "Desert/Sandbag": ("Lit", [0.62, 0.55, 0.4, 1]),
    "Desert/Drum": ("Lit", [0.37, 0.4, 0.24, 1]),
    "Desert/DrumLid": ("Lit", [0.27, 0.28, 0.22, 1]),
    "Ground/Desert": ("Lit", [0.87, 0.75, 0.53, 1]),
}
