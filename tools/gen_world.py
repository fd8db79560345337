#!/usr/bin/env python3
"""Writes the worlds' object templates, their materials, PrefabsConfig.json and
tools/world_footprints.json.

Buildings, decor and units are assembled from short recipes (storeys of blocks, roof slabs, fence
posts are loops; tools/worldgen/ holds one module per world), every piece a destructible part with
its own kinematic body and a collider of unit size that scales with the part. Standard library
only. Re-running reproduces every file byte for byte:

    python3 tools/gen_world.py           # write the files
    python3 tools/gen_world.py --check   # write nothing; fail when a file differs

Either way it checks what it makes and the hand-written levels that use it: no part sunk into
the ground or floating, no two parts' colliders inside each other (they would burst apart when the
building wakes), objects of a level on the field and clear of each other, colour limits that cover
every part a level can draw, and goals the level's content can meet. A level is checked against
the templates of the world whose list in LevelsConfig.json names it.
"""

import json
import math
import sys
from pathlib import Path

from worldgen import desert, harbour, meadow
from worldgen.kit import check_parts, extent, material_json, num, set_masses, template_json

ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
FOOTPRINTS = ROOT / "tools" / "world_footprints.json"
# In the order PrefabsConfig lists them.
WORLDS = [meadow, harbour, desert]
UNITS = meadow.UNITS

# --- writing -----------------------------------------------------------------------------------


def building_entries(world):
    """(path, sub-type) of every building template of a world, in PrefabsConfig's order."""
    entries = [(path, sub_type) for path, sub_type, _ in world.BUILDINGS]
    entries += [(path, sub_type) for path, sub_type, _ in getattr(world, "BUILDINGS_MADE_ELSEWHERE", [])]
    launcher = getattr(world, "LAUNCHER", None)
    if launcher:
        entries.append((launcher[0], "Launcher"))
    return entries


def prefabs_config_json():
    def sub_types(entries, indent):
        by_type = {}
        for path, sub_type in entries:
            by_type.setdefault(sub_type, []).append("Prefabs/" + path)
        return ",\n".join(f'{indent}{{"SubTypeID": "{t}", "prefabs": {json.dumps(paths)}}}'
                          for t, paths in by_type.items())

    def section(key, inner_key, body):
        blocks = [f'    {{\n      "WorldID": "{w.WORLD}",\n      "{inner_key}": [\n{body(w)}\n      ]\n    }}'
                  for w in WORLDS]
        return f'  "{key}": [\n' + ",\n".join(blocks) + "\n  ]"

    units = ",\n".join(f'        {{"prefabs": ["{path}"]}}' for path, _, _ in UNITS)
    return "{\n" + ",\n".join([
        section("enemyBuildings", "BuildingsBySubTypes", lambda w: sub_types(building_entries(w), "        ")),
        section("enemies", "EnemiesByLevel", lambda w: units),
        section("decors", "DecorsBySubType",
                lambda w: sub_types([(path, t) for path, t, _ in w.DECOR], "        ")),
    ]) + "\n}\n"


def launcher_json(path, air_defence):
    """The Meadow launcher as tools/gen_combat.py builds it, with the world's own air defence."""
    from combat_kit import _Writer
    from gen_combat import launcher

    doc = launcher()
    view = next(c for c in doc["components"] if c["type"] == "AirDefenceView")
    for key, value in air_defence.items():
        assert key in view, key
        view[key] = value
    return doc, _Writer().value(doc, 0) + "\n"


def footprint_of(t, kind):
    row = {"template": t["path"], "parts": t["parts"], "half": [round(t["half"][0], 3), round(t["half"][1], 3)],
           "height": round(t["size"][1], 3)}
    if kind == "decor":
        # The builder turns decor by a random yaw: what it may cover is a circle.
        row["radius"] = round(math.hypot(*t["half"]), 3)
    if "spawnClearance" in t:
        row["spawnClearance"] = t["spawnClearance"]
    return row


def footprints_json(info):
    """What a level generator needs to place a world's templates: per sub-type and template, the
    part count, the half extents (x, z) about the placement point (buildings keep their template's
    heading) and the height."""
    worlds = {}
    for world in WORLDS:
        kinds = {}
        for kind, key in (("building", "buildings"), ("decor", "decor")):
            kinds[key] = {
                sub_type: [footprint_of(t, kind) for t in templates]
                for sub_type, templates in info[world.WORLD][kind].items()}
        worlds[world.WORLD] = kinds
    lines = ["{"]
    for wi, (name, kinds) in enumerate(worlds.items()):
        lines.append(f'  "{name}": {{')
        for ki, (key, by_type) in enumerate(kinds.items()):
            lines.append(f'    "{key}": {{')
            for ti, (sub_type, templates) in enumerate(by_type.items()):
                rows = ",\n".join("        " + json.dumps(t) for t in templates)
                lines.append(f'      "{sub_type}": [\n{rows}\n      ]' + ("," if ti < len(by_type) - 1 else ""))
            lines.append("    }" + ("," if ki < len(kinds) - 1 else ""))
        lines.append("  }" + ("," if wi < len(worlds) - 1 else ""))
    lines.append("}")
    return "\n".join(lines) + "\n"


def build_all(problems):
    """Every file to write (path under assets/ -> text) and what the level checks need to know
    of each world's templates (world -> kind -> sub-type or level -> list of (name, part count,
    footprint half sizes))."""
    files = {}
    info = {}
    for world in WORLDS:
        for path, (shader, colour) in world.MATERIALS.items():
            files[f"materials/{path}.json"] = material_json(shader, colour)
    for world in WORLDS:
        info[world.WORLD] = build_world(world, files, problems)
        info[world.WORLD]["enemy"] = info[meadow.WORLD]["enemy"]
    files["config/PrefabsConfig.json"] = prefabs_config_json()
    return files, info


def build_world(world, files, problems):
    info = {"building": {}, "decor": {}, "enemy": {}}
    used = set()

    def record(path, kind, key, count, lo, hi, **more):
        info[kind].setdefault(key, []).append({
            "name": path.rsplit("/", 1)[1], "path": "Prefabs/" + path, "parts": count,
            "size": [hi[i] - lo[i] for i in range(3)], "half": (max(-lo[0], hi[0]), max(-lo[2], hi[2])), **more})

    def add(path, kind, key, parts, layer, part_layer, view, masses):
        name = path.rsplit("/", 1)[1]
        check_parts(path, parts, problems)
        set_masses(parts, *masses)
        for p in parts:
            used.add(p.material)
        files[f"prefabs/{path}.json"] = template_json(name, layer, part_layer, view, parts)
        record(path, kind, key, len(parts), *extent(parts))

    view = '{"type": "EnemyBuildingView", "partsToExplodeContainer": "Parts"}'
    low, high = world.PARTS_PER_BUILDING
    for path, sub_type, recipe in world.BUILDINGS:
        parts = recipe()
        if not low <= len(parts) <= high:
            problems.append(f"{path}: {len(parts)} parts, want {low} to {high}")
        add(path, "building", sub_type, parts, "EnemyBuilding", "BuildingPart", view, (0.5, 2.0))
    for path, sub_type, known in getattr(world, "BUILDINGS_MADE_ELSEWHERE", []):
        info["building"].setdefault(sub_type, []).append(
            {"name": path.rsplit("/", 1)[1], "path": "Prefabs/" + path, **known})
    launcher = getattr(world, "LAUNCHER", None)
    if launcher:
        path, air_defence = launcher
        doc, text = launcher_json(path, air_defence)
        files[f"prefabs/{path}.json"] = text
        # Same body as Meadow's: the known facts of that one hold here too.
        _, _, known = meadow.BUILDINGS_MADE_ELSEWHERE[0]
        info["building"].setdefault("Launcher", []).append({"name": doc["name"], "path": "Prefabs/" + path, **known})
    view = '{"type": "DecorView", "partsToExplodeContainer": "Parts"}'
    for path, sub_type, recipe in world.DECOR:
        add(path, "decor", sub_type, recipe(), "Decor", "Decor", view, (0.5, 1.5))
    # The units are Meadow's and every world lists the same templates; they are written once.
    if world is meadow:
        for level, (path, enemy_type, recipe) in enumerate(UNITS):
            view = (f'{{"type": "EnemyView", "enemyType": "{enemy_type}", "level": {level}, '
                    f'"partsToExplodeContainer": "Parts"}}')
            add(path, "enemy", level, recipe(), "Enemy", "Enemy", view, (0.5, 1.0))
    for material in sorted(used):
        if material.split("/", 1)[1] not in world.MATERIALS:
            problems.append(f"no recipe for material {material}")
    return info


# --- level checks ------------------------------------------------------------------------------

FIELD_X, FIELD_Z = (-30, 30), (-15, 80)


def check_levels(info, problems):
    palette = [c["ID"] for c in read_json("config/BalanceConfig.json")["ObjectsColorsSettings"]]
    worlds = read_json("config/LevelsConfig.json")["worlds"]
    # Only the levels LevelsConfig lists are played; a level file it does not name is not checked.
    index = 0
    for world in worlds:
        for level in world["levels"]:
            where = level["config"]
            if world["name"] not in info:
                problems.append(f"{where}: world {world['name']} has no templates")
            elif not (ASSETS / (where + ".json")).exists():
                problems.append(f"{where}: LevelsConfig lists it, but assets/{where}.json is missing")
            else:
                desc = read_json(where + ".json")
                check_level(where, desc, level, palette, info[world["name"]], problems)
                check_built_world(where, desc, world["name"], built_world(worlds, index), info, problems)
            index += 1


def built_world(worlds, index):
    """The world whose templates the game builds the level of 0-based `index` with: the first
    whose running level count reaches the index. So the first level of every world after the
    first is built with the world before it."""
    total = 0
    for world in worlds:
        total += len(world["levels"])
        if total >= index:
            return world["name"]
    return ""


def check_built_world(where, desc, listed, built, info, problems):
    """A level built with another world's templates than its own: what it names must be there too."""
    if built == listed:
        return
    templates = info.get(built, {"building": {}, "decor": {}})
    for i, entry in enumerate(desc["objects"]):
        kind = entry.get("type")
        if kind in ("building", "decor") and entry.get("subType") not in templates[kind]:
            problems.append(f"{where}: /objects/{i}: the game builds this level of {listed} with the templates "
                            f"of world {built or '(none)'}, which has no {kind} sub-type {entry.get('subType')}")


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
    outputs = {ASSETS / rel: text for rel, text in files.items()}
    outputs[FOOTPRINTS] = footprints_json(info)
    stale = []
    for path, text in sorted(outputs.items()):
        if path.exists() and path.read_text() == text:
            continue
        if check_only:
            stale.append(path)
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
            print("wrote", path.relative_to(ROOT))
    for world, kinds in info.items():
        for kind, by_key in kinds.items():
            if kind == "enemy" and world != meadow.WORLD:
                continue
            for key, templates in by_key.items():
                for t in templates:
                    size = " x ".join(num(round(s, 1)) for s in t["size"])
                    print(f"{world:8} {kind:8} {str(key):12} {t['name']:14} {t['parts']:3} parts  {size}")
    for path in stale:
        print(f"differs from its recipe: {path.relative_to(ROOT)}", file=sys.stderr)
    for p in problems:
        print("problem:", p, file=sys.stderr)
    return 1 if problems or stale else 0


if __name__ == "__main__":
    sys.exit(main())
