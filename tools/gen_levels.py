#!/usr/bin/env python3
"""Writes the campaign: assets/levels/Level_04.json .. Level_30.json and assets/config/LevelsConfig.json.

Three worlds of ten levels. The first three levels of the meadow are hand-written (they teach the
game and carry the tutorials) and are kept as they stand; this script writes the other 27 from a
table of difficulty (buildings, their sizes, launchers, units, goals, time) that rises within each
world and from world to world.

A level is a walk of clusters ahead of the plane's start: each cluster a few buildings around a
yard, units in the yards, launchers at the clusters' edges, decor in the gaps. Footprints are read
from the templates the world can draw (the root's trigger box), so nothing is placed inside
anything else whichever template the game picks. Goals ask only for what every draw guarantees:
colour goals count required parts (a colour limit leaves room for a few random ones on top), unit
goals count placed units of that level, and a parts goal counts the smallest templates' parts.

    python3 tools/gen_levels.py           # write the files
    python3 tools/gen_levels.py --check   # write nothing; fail when a file differs
    python3 tools/gen_levels.py --table   # print the difficulty table

Standard library only; re-running reproduces every file byte for byte. Prove what it writes with
`skystrike validate` and `tools/balance-report`.
"""

import json
import math
import random
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
LEVELS = ASSETS / "levels"
CATALOGUE = ASSETS / "config" / "LevelsConfig.json"
PREFABS = ASSETS / "config" / "PrefabsConfig.json"

# The hand-written opening of the meadow, entries as the catalogue holds them.
OPENING = [
    {"name": "Level 1", "timeComplete": 90, "config": "levels/Level_01", "softReward": 100,
     "goals": [{"type": "DestroyBuildingPartsColor", "count": 8, "level": 0, "color": "Red"},
               {"type": "KillUnit", "count": 1, "level": 0, "color": ""}],
     "groundMaterial": "Materials/Ground/Meadow"},
    {"name": "Level 2", "timeComplete": 100, "config": "levels/Level_02", "softReward": 150,
     "goals": [{"type": "DestroyBuildings", "count": 60, "level": 0, "color": ""},
               {"type": "DestroyBuildingPartsColor", "count": 10, "level": 0, "color": "Blue"},
               {"type": "KillUnit", "count": 2, "level": 0, "color": ""}],
     "groundMaterial": "Materials/Ground/Meadow"},
    {"name": "Level 3", "timeComplete": 120, "config": "levels/Level_03", "softReward": 200,
     "goals": [{"type": "DestroyBuildingPartsColor", "count": 12, "level": 0, "color": "Green"},
               {"type": "DestroyBuildingPartsColor", "count": 8, "level": 0, "color": "Yellow"},
               {"type": "KillUnit", "count": 2, "level": 1, "color": ""},
               {"type": "KillUnit", "count": 1, "level": 2, "color": ""}],
     "groundMaterial": "Materials/Ground/MeadowDry"},
]

# Each world: its look, its ground, and its building sub-types by building level (0 small, 1 middle,
# 2 big); the buildings' level is the one the game hands to the building.
WORLDS = [
    {
        "name": "Meadow",
        "look": {"skyColor": [0.34, 0.60, 0.92, 1], "ambientColor": [0.55, 0.58, 0.68, 1],
                 "fogColor": [0.76, 0.86, 0.95, 1], "fogStart": 30, "fogEnd": 130,
                 "sunColor": [1.0, 0.95, 0.86, 1], "sunIntensity": 1.1, "sunAngles": [52, -38, 0],
                 "groundHalfExtent": 200},
        "grounds": ["Materials/Ground/Meadow", "Materials/Ground/MeadowDry"],
        "sizes": [["House", "Shop"], ["Flats", "Tower"], ["Factory"]],
        "decor": ["Tree", "Tree", "Rock", "Fence", "Lamp"],
    },
    {
        "name": "Harbour",
        "look": {"skyColor": [0.50, 0.62, 0.76, 1], "ambientColor": [0.55, 0.60, 0.68, 1],
                 "fogColor": [0.72, 0.78, 0.84, 1], "fogStart": 28, "fogEnd": 120,
                 "sunColor": [0.93, 0.96, 1.0, 1], "sunIntensity": 1.05, "sunAngles": [48, 32, 0],
                 "groundHalfExtent": 180},
        "grounds": ["Materials/Ground/Harbour"],
        "sizes": [["Office", "Containers"], ["Warehouse", "Silo"], ["Crane", "Lighthouse"]],
        "decor": ["Crates", "Crates", "Bollard", "Barrel", "Lamp"],
    },
    {
        "name": "Desert",
        "look": {"skyColor": [0.46, 0.66, 0.90, 1], "ambientColor": [0.66, 0.60, 0.55, 1],
                 "fogColor": [0.92, 0.84, 0.70, 1], "fogStart": 30, "fogEnd": 125,
                 "sunColor": [1.0, 0.90, 0.74, 1], "sunIntensity": 1.25, "sunAngles": [62, -20, 0],
                 "groundHalfExtent": 220},
        "grounds": ["Materials/Ground/Desert"],
        "sizes": [["Bunker", "Barracks"], ["FuelTank", "Radar"], ["Hangar", "ControlTower"]],
        "decor": ["Cactus", "Cactus", "Rock", "Sandbags", "Barrel"],
    },
]

PALETTE = ["Red", "Green", "Blue", "Yellow", "White"]
SPAWN = (0.0, -10.0)
# Clear ground around the plane's start and between footprints.
SPAWN_CLEAR = 12.0
GAP = 1.2
LAUNCHER_CLEARANCE = 20.0
UNIT_CLEARANCE = 2.5

# Difficulty by level number (1-based, levels 4..30). Columns: buildings, share of middle and big
# buildings, launchers, units of level 0/1/2, colour goals, unit goals, a parts goal, share of the
# required parts a colour goal asks for, seconds (set from the autoplay bot's pace: its median run
# leaves 75 % of the time early in the meadow and 50 % at the end of the desert, its slowest 40 %).
#   n    mid   big  lnch u0 u1 u2 colr kill parts ask   time
TABLE = {
    4: (12, 0.30, 0.10, 0, 3, 1, 0, 2, 1, False, 0.80, 60),
    5: (13, 0.30, 0.10, 1, 3, 2, 0, 1, 1, True, 0.80, 60),
    6: (14, 0.35, 0.15, 1, 2, 2, 1, 2, 2, False, 0.82, 65),
    7: (15, 0.35, 0.15, 1, 3, 2, 1, 2, 1, True, 0.82, 60),
    8: (16, 0.35, 0.20, 2, 2, 3, 1, 3, 1, False, 0.83, 60),
    9: (17, 0.40, 0.20, 2, 3, 2, 2, 2, 2, False, 0.84, 85),
    10: (18, 0.40, 0.25, 2, 2, 3, 2, 2, 1, True, 0.85, 60),
    11: (15, 0.35, 0.15, 1, 3, 2, 0, 2, 1, False, 0.82, 65),
    12: (16, 0.35, 0.20, 2, 3, 2, 1, 2, 2, False, 0.82, 75),
    13: (17, 0.40, 0.20, 2, 2, 3, 1, 2, 1, True, 0.83, 75),
    14: (18, 0.40, 0.20, 2, 2, 2, 2, 3, 1, False, 0.83, 65),
    15: (19, 0.40, 0.25, 3, 3, 2, 2, 2, 1, True, 0.84, 65),
    16: (20, 0.40, 0.25, 3, 2, 3, 2, 2, 2, False, 0.85, 75),
    17: (21, 0.45, 0.25, 3, 3, 3, 2, 3, 1, False, 0.86, 80),
    18: (22, 0.45, 0.30, 4, 2, 3, 3, 2, 1, True, 0.87, 80),
    19: (23, 0.45, 0.30, 4, 3, 3, 3, 2, 2, False, 0.87, 100),
    20: (24, 0.45, 0.30, 4, 3, 3, 3, 3, 1, False, 0.89, 70),
    21: (18, 0.40, 0.25, 3, 3, 2, 1, 2, 2, False, 0.83, 90),
    22: (19, 0.40, 0.25, 3, 3, 3, 1, 3, 1, False, 0.84, 60),
    23: (20, 0.40, 0.30, 3, 2, 3, 2, 2, 1, True, 0.85, 105),
    24: (21, 0.45, 0.30, 4, 3, 3, 2, 3, 1, False, 0.86, 70),
    25: (22, 0.45, 0.30, 4, 2, 3, 3, 2, 2, False, 0.87, 110),
    26: (23, 0.45, 0.30, 4, 3, 3, 3, 2, 1, True, 0.87, 75),
    27: (24, 0.45, 0.35, 5, 3, 3, 3, 3, 1, False, 0.87, 60),
    28: (25, 0.45, 0.35, 5, 3, 4, 3, 2, 2, False, 0.89, 100),
    29: (26, 0.50, 0.35, 5, 3, 4, 3, 2, 1, True, 0.89, 80),
    30: (27, 0.50, 0.35, 6, 3, 4, 4, 3, 1, False, 0.90, 70),
}

# Required parts of goal colours per building, by building level.
REQUIRED = {0: (1, 3), 1: (2, 4), 2: (3, 5)}
# A parts goal asks for this share of what the smallest templates hold.
PARTS_SHARE = 0.75
# The HUD's goals row holds four.
MAX_GOALS = 4
MAX_PARTS = 3000


def world_of(number):
    return (number - 1) // 10


# --- templates --------------------------------------------------------------------------------


def load_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def template_facts(path):
    """(footprint box (cx, cz, hx, hz), part count) of a template asset path."""
    rel = path[len("Prefabs/"):] if path.startswith("Prefabs/") else path
    file = ASSETS / "prefabs" / (rel + ".json")
    doc = load_json(file)
    box = None
    for c in doc.get("components", []):
        if c.get("type") == "BoxCollider":
            centre, size = c.get("center", [0, 0, 0]), c.get("size", [1, 1, 1])
            box = (centre[0], centre[2], size[0] / 2, size[2] / 2)
            break
    parts = 0

    def walk(node):
        nonlocal parts
        for c in node.get("components", []):
            if c.get("type") == "ObjectPart":
                parts += 1
        for child in node.get("children", []):
            walk(child)

    walk(doc)
    if box is None:
        raise SystemExit(f"{file}: no footprint collider")
    return box, parts


class World:
    def __init__(self, spec, prefabs):
        self.spec = spec
        name = spec["name"]
        self.buildings, self.decor, self.enemies = {}, {}, []
        for entry in prefabs["enemyBuildings"]:
            if entry["WorldID"] == name:
                for sub in entry["BuildingsBySubTypes"]:
                    self.buildings[sub["SubTypeID"]] = [template_facts(p) for p in sub["prefabs"]]
        for entry in prefabs["decors"]:
            if entry["WorldID"] == name:
                for sub in entry["DecorsBySubType"]:
                    self.decor[sub["SubTypeID"]] = [template_facts(p) for p in sub["prefabs"]]
        for entry in prefabs["enemies"]:
            if entry["WorldID"] == name:
                self.enemies = [[template_facts(p) for p in byLevel["prefabs"]] for byLevel in entry["EnemiesByLevel"]]
        needed = [s for size in spec["sizes"] for s in size] + ["Launcher"]
        missing = [s for s in needed if s not in self.buildings] + [s for s in spec["decor"] if s not in self.decor]
        if missing:
            raise SystemExit(f"world {name}: no templates for {', '.join(sorted(set(missing)))}")

    @staticmethod
    def box(facts):
        """The union of the templates' boxes: (x0, z0, x1, z1) around the object's position."""
        x0 = min(b[0] - b[2] for b, _ in facts)
        z0 = min(b[1] - b[3] for b, _ in facts)
        x1 = max(b[0] + b[2] for b, _ in facts)
        z1 = max(b[1] + b[3] for b, _ in facts)
        return (x0, z0, x1, z1)

    @staticmethod
    def radius(facts):
        """Units and decor turn at random: the circle their boxes sweep."""
        return max(math.hypot(abs(b[0]) + b[2], abs(b[1]) + b[3]) for b, _ in facts)


# --- placement --------------------------------------------------------------------------------


class Field:
    def __init__(self):
        self.rects, self.circles = [], []

    def free_rect(self, r):
        x0, z0, x1, z1 = r[0] - GAP, r[1] - GAP, r[2] + GAP, r[3] + GAP
        if math.hypot(max(x0 - SPAWN[0], 0, SPAWN[0] - x1), max(z0 - SPAWN[1], 0, SPAWN[1] - z1)) < SPAWN_CLEAR:
            return False
        for a in self.rects:
            if x0 < a[2] and a[0] < x1 and z0 < a[3] and a[1] < z1:
                return False
        for (cx, cz, cr) in self.circles:
            nx, nz = min(max(cx, x0), x1), min(max(cz, z0), z1)
            if math.hypot(cx - nx, cz - nz) < cr:
                return False
        return True

    def free_circle(self, x, z, r):
        if math.hypot(x - SPAWN[0], z - SPAWN[1]) < SPAWN_CLEAR + r:
            return False
        for a in self.rects:
            nx, nz = min(max(x, a[0]), a[2]), min(max(z, a[1]), a[3])
            if math.hypot(x - nx, z - nz) < r + GAP:
                return False
        for (cx, cz, cr) in self.circles:
            if math.hypot(x - cx, z - cz) < r + cr + GAP:
                return False
        return True


def rounded(v):
    v = round(v * 2) / 2
    return int(v) if v == int(v) else v


def build_level(number, world):
    (n, mid, big, launchers, u0, u1, u2, colour_goals, kill_goals, parts_goal, ask, seconds) = TABLE[number]
    if colour_goals + kill_goals + parts_goal > MAX_GOALS:
        raise SystemExit(f"level {number}: more goals than the HUD's row of {MAX_GOALS} shows")
    rng = random.Random(7919 * number)
    spec = world.spec
    field = Field()
    objects = []

    # Cluster yards along a winding walk ahead of the start.
    clusters = max(3, round(n / 4))
    width = 16 + 4 * world_of(number)
    yards = []
    z = 20.0
    for i in range(clusters):
        x = rng.uniform(-width, width) if i else rng.uniform(-4, 4)
        yards.append((x, z))
        z += rng.uniform(16, 20) + 3 * world_of(number)

    def place_rect(box, near, spread, tries=400):
        for t in range(tries):
            cx, cz = near
            grow = spread * (1 + t / 80)
            x, zz = cx + rng.uniform(-grow, grow), cz + rng.uniform(-grow, grow)
            x, zz = rounded(x), rounded(zz)
            r = (x + box[0], zz + box[1], x + box[2], zz + box[3])
            if field.free_rect(r):
                field.rects.append(r)
                return x, zz
        raise SystemExit(f"level {number}: no room for a building near {near}")

    def place_circle(radius, near, spread, tries=400):
        for t in range(tries):
            cx, cz = near
            grow = spread * (1 + t / 80)
            x, zz = rounded(cx + rng.uniform(-grow, grow)), rounded(cz + rng.uniform(-grow, grow))
            if field.free_circle(x, zz, radius):
                field.circles.append((x, zz, radius))
                return x, zz
        raise SystemExit(f"level {number}: no room for a round object near {near}")

    # Building levels: the table's shares of middle and big, the rest small; bigger ones later.
    levels = [2] * round(n * big) + [1] * round(n * mid)
    levels += [0] * (n - len(levels))
    levels.sort()
    goal_colours = rng.sample(PALETTE[:4], colour_goals) if colour_goals else []
    required = {c: 0 for c in goal_colours}
    buildings = []
    for i, level in enumerate(levels):
        sub = rng.choice(spec["sizes"][level])
        facts = world.buildings[sub]
        yard = yards[min(i * clusters // n, clusters - 1)]
        x, zz = place_rect(World.box(facts), yard, 6)
        entry = {"type": "building", "pos": {"x": x, "y": zz}, "subType": sub, "level": level}
        smallest = min(p for _, p in facts)
        if goal_colours:
            lo, hi = REQUIRED[level]
            colour = goal_colours[i % len(goal_colours)]
            count = min(rng.randint(lo, hi), smallest)
            entry["colors"] = {colour: count}
            required[colour] += count
        buildings.append((entry, facts))
        objects.append(entry)

    # Launchers at the far side of the yards past the first, so the first stretch is calm: one by
    # the start would hit the plane before the player can steer away.
    launcher_facts = world.buildings["Launcher"]
    for i in range(launchers):
        yard = yards[1 + i % (clusters - 1)]
        side = 1 if i % 2 else -1
        x, zz = place_rect(World.box(launcher_facts), (yard[0] + side * 9, yard[1] + 6), 3)
        if math.hypot(x - SPAWN[0], zz - SPAWN[1]) < LAUNCHER_CLEARANCE:
            raise SystemExit(f"level {number}: a launcher at ({x}, {zz}) is within {LAUNCHER_CLEARANCE} of the start")
        entry = {"type": "building", "pos": {"x": x, "y": zz}, "subType": "Launcher", "level": 0}
        buildings.append((entry, launcher_facts))
        objects.append(entry)

    # Units in the yards, later levels' tougher units deeper in.
    units = [0] * u0 + [1] * u1 + [2] * u2
    for i, level in enumerate(units):
        facts = world.enemies[level]
        yard = yards[min(i * clusters // max(len(units), 1), clusters - 1)]
        # In the open: a unit tucked against a tall building is out of a blast's reach.
        x, zz = place_circle(World.radius(facts) + UNIT_CLEARANCE, yard, 5)
        objects.append({"type": "enemy", "pos": {"x": x, "y": zz}, "level": level})

    # Decor in the gaps and along the sides.
    decor_count = 10 + n // 2
    far = yards[-1][1] + 12
    for i in range(decor_count):
        sub = spec["decor"][i % len(spec["decor"])]
        facts = world.decor[sub]
        near = (rng.uniform(-width - 10, width + 10), rng.uniform(0, far))
        x, zz = place_circle(World.radius(facts), near, 4)
        objects.append({"type": "decor", "pos": {"x": x, "y": zz}, "subType": sub})

    # Limits: each goal colour's required parts are charged twice (the reservation and the
    # colouring), plus room for a third as many random ones; the other colours are free.
    limits = [{"id": c, "count": 2 * required[c] + required[c] // 3} for c in goal_colours]

    goals = []
    if parts_goal:
        least = sum(min(p for _, p in facts) for _, facts in buildings)
        goals.append({"type": "DestroyBuildings", "count": int(least * PARTS_SHARE), "level": 0, "color": ""})
    for c in goal_colours:
        goals.append({"type": "DestroyBuildingPartsColor", "count": max(1, int(required[c] * ask)), "level": 0,
                      "color": c})
    have = {0: u0, 1: u1, 2: u2}
    kinds = [lv for lv in (2, 1, 0) if have[lv]][:kill_goals]
    for lv in sorted(kinds):
        # One spare unit from three on: a unit tucked beside a launcher need not decide the level.
        goals.append({"type": "KillUnit", "count": have[lv] - (1 if have[lv] >= 3 else 0), "level": lv, "color": ""})

    most = sum(max(p for _, p in facts) for _, facts in buildings)
    most += sum(max(p for _, p in world.decor[o["subType"]]) for o in objects if o["type"] == "decor")
    if most > MAX_PARTS:
        raise SystemExit(f"level {number}: up to {most} parts, more than {MAX_PARTS}")

    description = {"objects": objects, "colorLimits": limits,
                   "spawnPosition": {"pos": {"x": SPAWN[0], "y": SPAWN[1]}, "angle": 0}}
    ground = spec["grounds"][(number - 1) % len(spec["grounds"])]
    entry = {"name": f"Level {number}", "timeComplete": seconds, "config": f"levels/Level_{number:02d}",
             "softReward": 100 + 10 * (number - 1), "goals": goals, "groundMaterial": ground}
    return description, entry, most


def dump_level(d):
    lines = ["{", '  "objects": [']
    lines.append(",\n".join("    " + json.dumps(o) for o in d["objects"]))
    lines.append("  ],")
    lines.append('  "colorLimits": [')
    lines.append(",\n".join("    " + json.dumps(o) for o in d["colorLimits"]))
    lines.append("  ],")
    lines.append('  "spawnPosition": ' + json.dumps(d["spawnPosition"]))
    lines.append("}")
    return "\n".join(lines) + "\n"


def dump_catalogue(worlds):
    out = ['{', '  "worlds": [']
    world_texts = []
    for w in worlds:
        t = ['    {', f'      "name": {json.dumps(w["name"])},', f'      "look": {json.dumps(w["look"])},',
             '      "levels": [']
        t.append(",\n".join("        " + json.dumps(level) for level in w["levels"]))
        t.append("      ]")
        t.append("    }")
        world_texts.append("\n".join(t))
    out.append(",\n".join(world_texts))
    out.append("  ]")
    out.append("}")
    return "\n".join(out) + "\n"


def generate():
    prefabs = load_json(PREFABS)
    worlds = [World(spec, prefabs) for spec in WORLDS]
    files, catalogue, table = {}, [], []
    for w, world in enumerate(worlds):
        levels = list(OPENING) if w == 0 else []
        for number in range(10 * w + 1, 10 * w + 11):
            if number <= len(OPENING):
                continue
            description, entry, most = build_level(number, world)
            files[LEVELS / f"Level_{number:02d}.json"] = dump_level(description)
            levels.append(entry)
            table.append((number, world.spec["name"], len(description["objects"]), most, entry))
        catalogue.append({"name": world.spec["name"], "look": world.spec["look"], "levels": levels})
    files[CATALOGUE] = dump_catalogue(catalogue)
    return files, table


def main(argv):
    files, table = generate()
    if "--table" in argv:
        for number, world, objects, most, entry in table:
            goals = ", ".join(f"{g['type']}:{g['count']}{(' ' + g['color']) if g['color'] else ''}"
                              f"{(' L' + str(g['level'])) if g['type'] == 'KillUnit' else ''}" for g in entry["goals"])
            print(f"{number:2d} {world:8s} {objects:3d} objects, <= {most:4d} parts, {entry['timeComplete']} s: {goals}")
        return 0
    check = "--check" in argv
    differ = []
    for path, text in files.items():
        old = path.read_text(encoding="utf-8") if path.exists() else None
        if old == text:
            continue
        if check:
            differ.append(str(path.relative_to(ROOT)))
        else:
            path.write_text(text, encoding="utf-8")
    if differ:
        print("gen_levels.py: out of date (run python3 tools/gen_levels.py):\n  " + "\n  ".join(differ))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
