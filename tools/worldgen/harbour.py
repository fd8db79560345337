"""Harbour: warehouses, cranes, silos and container stacks on a concrete quay, with crates,
bollards, rusty drums and quay lamps between them."""

import functools

from .kit import Part, block, drums
from . import kit

WORLD = "Harbour"
# Taller and bigger than Meadow's, for the heavier levels later in the campaign.
PARTS_PER_BUILDING = (10, 119)

WALL = "Materials/Harbour/Concrete"
ROOF = "Materials/Harbour/Steel"
storeys = functools.partial(kit.storeys, material=WALL)
gable_roof = functools.partial(kit.gable_roof, material=ROOF)
flat_roof = functools.partial(kit.flat_roof, material=ROOF)
attic = functools.partial(kit.attic, material=ROOF)


def warehouse_small():
    w, d, h = 5.6, 4.5, 1.3
    parts = storeys("Wall", 4, 3, (1.4, h, 1.5), 2)
    roof, _ = gable_roof("Roof", w, d, 2 * h, 22, 0.3, 0.2, splits=2)
    parts += roof
    parts.append(attic("Attic", w, d, 2 * h, 22))
    parts.append(block("Gate", WALL, (-1.2, 0, -d / 2 - 0.06), (1.8, 1.9, 0.12)))
    parts.append(block("Dock", ROOF, (1.4, 0, -d / 2 - 0.6), (2.0, 0.5, 1.2)))
    return parts


def warehouse_large():
    w, d, h = 9.0, 4.8, 1.4
    parts = storeys("Wall", 6, 3, (1.5, h, 1.6), 3)
    roof, _ = gable_roof("Roof", w, d, 3 * h, 20, 0.3, 0.2, splits=3)
    parts += roof
    parts.append(attic("Attic", w, d, 3 * h, 20))
    for i, x in enumerate((-2.4, 2.4)):
        parts.append(block(f"Gate{i}", WALL, (x, 0, -d / 2 - 0.06), (2.0, 2.4, 0.12)))
    parts.append(block("Sign", WALL, (0, 2 * h + 0.3, -d / 2 - 0.06), (2.6, 0.8, 0.12)))
    return parts


def crane():
    """A portal crane: four legs, a deck with the machine house and a jib out over the quay from
    which a container hangs."""
    parts = []
    leg, leg_h, legs_x, legs_z = 0.45, 1.6, 1.8, 1.2
    for i, (x, z) in enumerate(((-legs_x, -legs_z), (legs_x, -legs_z), (-legs_x, legs_z), (legs_x, legs_z))):
        for k in range(3):
            parts.append(block(f"Leg{i}_{k}", WALL, (x, k * leg_h, z), (leg, leg_h, leg)))
    top = 3 * leg_h
    span = 2 * legs_x + leg
    for i, z in enumerate((-legs_z, legs_z)):
        parts.append(block(f"Girder{i}", ROOF, (0, top, z), (span, 0.5, 0.5)))
    top += 0.5
    for i, z in enumerate((-0.725, 0.725)):
        parts.append(block(f"Deck{i}", ROOF, (0, top, z), (span, 0.3, 1.45)))
    top += 0.3
    parts.append(block("House", WALL, (0, top, 0.2), (2.0, 1.4, 1.6)))
    parts.append(block("HouseRoof", ROOF, (0, top + 1.4, 0.2), (2.2, 0.15, 1.8)))
    # The jib starts at the house's front and reaches out along -Z; the counter-jib goes back.
    jib, front = 1.6, -0.6
    for k in range(3):
        parts.append(block(f"Jib{k}", ROOF, (0, top, front - (k + 0.5) * jib), (0.6, 0.5, jib)))
    parts.append(block("CounterJib", ROOF, (0, top, 1.0 + 0.7), (0.6, 0.5, 1.4)))
    parts.append(block("Counterweight", WALL, (0, top + 0.5, 1.9), (1.0, 0.8, 0.8)))
    tip = front - 3 * jib + 0.4
    hook_top = 2.6
    parts.append(block("Cable", ROOF, (0, hook_top, tip), (0.08, top - hook_top, 0.08)))
    parts.append(block("Hook", ROOF, (0, hook_top - 0.35, tip), (0.5, 0.35, 0.5)))
    parts.append(block("Load", WALL, (0, hook_top - 0.35 - 1.1, tip), (2.6, 1.1, 1.1)))
    return parts


def office():
    n, size, floors = 3, (1.5, 1.3, 1.5), 5
    parts = storeys("Floor", n, n, size, floors)
    top = floors * size[1]
    parts += flat_roof("Roof", 4.7, 4.7, top, 2, 2, 0.2)
    parts.append(block("RoofRoom", WALL, (-1.0, top + 0.2, 1.0), (1.4, 1.0, 1.4)))
    parts.append(Part("Mast", "Cylinder", ROOF, (-1.0, top + 1.2 + 0.6, 1.0), (0.12, 0.6, 0.12)))
    parts.append(block("Canopy", ROOF, (0, 1.1, -2.25 - 0.5), (1.8, 0.12, 1.0)))
    parts.append(block("CanopyPostL", WALL, (-0.8, 0, -2.25 - 0.9), (0.12, 1.1, 0.12)))
    parts.append(block("CanopyPostR", WALL, (0.8, 0, -2.25 - 0.9), (0.12, 1.1, 0.12)))
    return parts


def silo():
    """Three grain silos in a row, their caps joined by a catwalk to the elevator tower."""
    parts = []
    ring, rings, d = 1.5, 4, 2.0
    xs = (-2.1, 0.0, 2.1)
    for s, x in enumerate(xs):
        for k in range(rings):
            parts.append(Part(f"Silo{s}_{k}", "Cylinder", WALL, (x, (k + 0.5) * ring, 0), (d, ring / 2, d)))
        parts.append(Part(f"Cap{s}", "Cylinder", ROOF, (x, rings * ring + 0.075, 0), (d + 0.1, 0.075, d + 0.1)))
    top = rings * ring + 0.15
    tower_x, tower_w = xs[-1] + d / 2 + 0.05 + 0.45, 0.9
    for k in range(5):
        parts.append(block(f"Elevator{k}", WALL, (tower_x, k * 1.3, 0), (tower_w, 1.3, tower_w)))
    parts.append(block("ElevatorHead", ROOF, (tower_x, 6.5, 0), (1.2, 0.7, 1.2)))
    left, right = xs[0], tower_x - tower_w / 2
    parts.append(block("Catwalk", ROOF, ((left + right) / 2, top, 0), (right - left, 0.15, 0.5)))
    return parts


def containers(tiers):
    """Shipping containers stacked in tiers; `tiers` lists (columns along X, rows along Z) from
    the bottom, each tier centred on the one below."""
    length, height, width = 3.0, 1.2, 1.25
    parts = []
    for t, (nx, nz) in enumerate(tiers):
        for i in range(nx):
            for k in range(nz):
                x = (i - (nx - 1) / 2) * length
                z = (k - (nz - 1) / 2) * width
                parts.append(block(f"Box{t}_{i}{k}", WALL, (x, t * height, z), (length - 0.04, height, width - 0.04)))
    return parts


def containers_low():
    return containers([(3, 2), (2, 2)])


def containers_high():
    return containers([(3, 3), (3, 3), (2, 3), (1, 2)])


def lighthouse():
    parts = []
    y = 0.0
    for k in range(7):
        d = 2.6 - 0.12 * k
        parts.append(Part(f"Ring{k}", "Cylinder", WALL, (0, y + 0.55, 0), (d, 0.55, d)))
        y += 1.1
    parts.append(Part("Gallery", "Cylinder", ROOF, (0, y + 0.1, 0), (2.6, 0.1, 2.6)))
    y += 0.2
    parts.append(Part("Lantern", "Cylinder", WALL, (0, y + 0.5, 0), (1.2, 0.5, 1.2)))
    for i, (x, z) in enumerate(((-0.8, -0.8), (0.8, -0.8), (-0.8, 0.8), (0.8, 0.8))):
        parts.append(block(f"Rail{i}", ROOF, (x, y, z), (0.12, 0.6, 0.12)))
    y += 1.0
    parts.append(Part("LanternCap", "Cylinder", ROOF, (0, y + 0.06, 0), (1.5, 0.06, 1.5)))
    y += 0.12
    parts.append(Part("Dome", "Cone", ROOF, (0, y + 0.5 * 0.9, 0), (1.3, 0.9, 1.3)))
    # The keeper's hut against the foot of the tower.
    hut = [block(f"Hut{i}", WALL, (x, 0, -2.3), (1.2, 1.2, 1.6)) for i, x in enumerate((-0.6, 0.6))]
    roof, _ = gable_roof("HutRoof", 2.4, 1.6, 1.2, 30, 0.15, 0.12)
    roof.append(attic("HutAttic", 2.4, 1.6, 1.2, 30))
    for p in roof:
        p.pos = (p.pos[0], p.pos[1], p.pos[2] - 2.3)
    parts += hut + roof
    return parts


CRATE = "Materials/Harbour/CrateWood"
PALLET = "Materials/Harbour/Pallet"
IRON = "Materials/Harbour/Iron"
RUST = "Materials/Harbour/Rust"
LAMP_POST = "Materials/Harbour/LampPost"
LAMP_LIGHT = "Materials/Harbour/LampLight"


def crates_pallet():
    parts = [block("Pallet", PALLET, (0, 0, 0), (2.0, 0.15, 1.1))]
    for i, x in enumerate((-0.48, 0.48)):
        parts.append(block(f"Crate{i}", CRATE, (x, 0.15, 0), (0.92, 0.9, 0.92)))
    parts.append(block("CrateTop", CRATE, (-0.1, 1.05, 0.05), (0.8, 0.7, 0.8)))
    return parts


def crates_pile():
    parts = []
    for row, count in enumerate((3, 2, 1)):
        for i in range(count):
            x = (i - (count - 1) / 2) * 0.82
            parts.append(block(f"Crate{row}_{i}", CRATE if (row + i) % 2 == 0 else PALLET, (x, row * 0.8, 0),
                               (0.8, 0.8, 0.8)))
    return parts


def bollard():
    return [
        block("Plate", IRON, (0, 0, 0), (0.7, 0.08, 0.7)),
        Part("Post", "Cylinder", IRON, (0, 0.08 + 0.3, 0), (0.42, 0.3, 0.42)),
        Part("Head", "Cylinder", IRON, (0, 0.68 + 0.07, 0), (0.6, 0.07, 0.6)),
    ]


def barrels():
    return drums("Drum", RUST, IRON)


def quay_lamp():
    height = 3.2
    parts = [
        block("Base", LAMP_POST, (0, 0, 0), (0.45, 0.3, 0.45)),
        Part("Pole", "Cylinder", LAMP_POST, (0, 0.3 + height / 2, 0), (0.14, height / 2, 0.14)),
        block("Bar", LAMP_POST, (0, 0.3 + height, 0), (1.4, 0.1, 0.1)),
    ]
    for i, x in enumerate((-0.55, 0.55)):
        parts.append(block(f"Light{i}", LAMP_LIGHT, (x, 0.3 + height - 0.3, 0), (0.26, 0.3, 0.26)))
    return parts


BUILDINGS = [
    ("Harbour/Buildings/WarehouseSmall", "Warehouse", warehouse_small),
    ("Harbour/Buildings/WarehouseLarge", "Warehouse", warehouse_large),
    ("Harbour/Buildings/Crane", "Crane", crane),
    ("Harbour/Buildings/Office", "Office", office),
    ("Harbour/Buildings/Silo", "Silo", silo),
    ("Harbour/Buildings/ContainersLow", "Containers", containers_low),
    ("Harbour/Buildings/ContainersHigh", "Containers", containers_high),
    ("Harbour/Buildings/Lighthouse", "Lighthouse", lighthouse),
]
# Meadow's launcher body; the harbour's air defence fires and turns faster.
LAUNCHER = ("Harbour/Buildings/Launcher", {"fireCooldown": 2.5, "rotationSpeed": 5.0})
DECOR = [
    ("Harbour/Decor/CratesPallet", "Crates", crates_pallet),
    ("Harbour/Decor/CratesPile", "Crates", crates_pile),
    ("Harbour/Decor/Bollard", "Bollard", bollard),
    ("Harbour/Decor/Barrels", "Barrel", barrels),
    ("Harbour/Decor/QuayLamp", "Lamp", quay_lamp),
]

# Concrete and steel under the paint; weathered wood, rust and dark iron between the buildings,
# none close to the part colours or to the blue-grey quay.
MATERIALS = {
    "Harbour/Concrete": ("Lit", [0.88, 0.88, 0.86, 1]),
    "Harbour/Steel": ("Lit", [0.78, 0.8, 0.83, 1]),
    "Harbour/CrateWood": ("Lit", [0.72, 0.57, 0.37, 1]),
    "Harbour/Pallet": ("Lit", [0.5, 0.38, 0.25, 1]),
    "Harbour/Iron": ("Lit", [0.14, 0.16, 0.2, 1]),
    "Harbour/Rust": ("Lit", [0.56, 0.3, 0.17, 1]),
    "Harbour/LampPost": ("Lit", [0.17, 0.33, 0.35, 1]),
    "Harbour/LampLight": ("Unlit", [1.0, 0.93, 0.68, 1]),
    "Ground/Harbour": ("Lit", [0.46, 0.51, 0.56, 1]),
}
