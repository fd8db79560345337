#!/usr/bin/env python3
"""Writes the worlds' object templates, their materials, PrefabsConfig.json and
tools/world_footprints.json.

Buildings, decor and units are assembled from short recipes (storeys of blocks, roof slabs, fence
posts are loops; tools/worldgen/ holds one module per world), every piece a destructible part with
its own kinematic body and a collider of unit size that scales with the part. Standard library
only. Re-running reproduces every file byte for byte:

    python3 tools/gen_world.py           # write the files
    python3 tools/gen_world.py --check   # write nothing; fail when a file differs

Either way it checks what it makes: no part sunk into the ground or floating, no two parts'
colliders inside each other (they would burst apart when the building wakes). The levels that use
the templates are written by tools/gen_levels.py and checked by `skystrike validate`.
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


def main():
    check_only = "--check" in sys.argv[1:]
    problems = []
    files, info = build_all(problems)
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
