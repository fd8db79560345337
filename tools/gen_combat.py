#!/usr/bin/env python3
"""Writes the combat templates under assets/prefabs/Combat/ and the Meadow launcher,
assets/prefabs/Meadow/Buildings/Launcher.json, with the materials they use.

The bomb and the missile are small primitive bodies; explosions, smoke, fire and the model
change effects are particle systems that remove themselves (SpecialEffect) unless the code that
shows them owns them (damage effects loop under a holder on the plane that is off until a hit). The launcher is a
building of destructible parts whose turning head carries the missile tubes. Standard library only:

    python3 tools/gen_combat.py
"""

from combat_kit import (ASSETS, MATERIALS, bomb_shape, colour_fade, fireball, material, mesh, node, particles,
                        remove_after, write, write_materials)

COMBAT = "Prefabs/Combat"


def bomb():
    return {
        "name": "Bomb",
        "layer": "Bomb",
        "components": [
            {"type": "BombView", "explosionPrefab": f"{COMBAT}/BombExplosion", "explosionRadius": 5.0},
            {"type": "Rigidbody", "mass": 1.0, "isKinematic": False, "useGravity": True, "drag": 0.1},
            {"type": "SphereCollider", "isTrigger": True, "radius": 0.35},
        ],
        "transform": {"position": [0, 0, 0], "scale": [1, 1, 1]},
        "children": bomb_shape("Body", (0, 0, 0), 0.25),
    }


def dust_ring(scale):
    """Brown dust thrown sideways along the ground."""
    return node("Dust", rot=(-90, 0, 0), components=[particles(
        duration=0.2, looping=False, startLifetime=[0.6, 1.0], startSpeed=[3 * scale, 5 * scale],
        startSize=[0.6 * scale, 1.1 * scale], startColor=[0.55, 0.45, 0.32, 0.75], rateOverTime=0,
        bursts=[[0, 20]], maxParticles=24, shapeType="Cone", radius=0.4 * scale, angle=80,
        sizeOverLifetime=[[0, 0.6], [1, 1.5]], colorOverLifetime=colour_fade(1, 1, 1, 0.8),
        material=material("Smoke"))])


def effect(name, children, seconds):
    return {"name": name, "components": [remove_after(seconds)],
            "transform": {"position": [0, 0, 0], "scale": [1, 1, 1]}, "children": children}


def bomb_explosion():
    return effect("BombExplosion", [fireball("Blast", scale=1.5), dust_ring(1.2)], 2.5)


def missile_explosion():
    return effect("MissileExplosion", [fireball("Blast", scale=0.8)], 2.0)


def crash_explosion():
    return effect("CrashExplosion", [fireball("Blast", scale=2.2), fireball("Second", (0.8, 0.6, -0.5), 1.4, delay=0.25),
                                     dust_ring(2.0)], 3.5)


def sparkle(name, colour, speed, gravity, shape, count, lifetime=(0.5, 0.9), size=(0.25, 0.45), rot=None):
    return node(name, rot=rot, components=[particles(
        duration=0.3, looping=False, startLifetime=list(lifetime), startSpeed=list(speed), startSize=list(size),
        startColor=colour, gravityModifier=gravity, rateOverTime=0, bursts=[[0, count]], maxParticles=count,
        shapeType=shape, radius=0.6, angle=80, colorOverLifetime=colour_fade(1, 1, 1),
        sizeOverLifetime=[[0, 1], [1, 0.3]], material=material("Glow"))])


def plane_upgrade():
    """Gold sparks bursting out and a glittering column rising: the plane got better."""
    return effect("PlaneUpgrade", [
        sparkle("Burst", [[1.0, 0.8, 0.2, 1], [1.0, 1.0, 0.7, 1]], (5, 8), 0.0, "Sphere", 40),
        sparkle("Ring", [1.0, 0.95, 0.6, 1], (6, 7), 0.0, "Cone", 30, rot=(-90, 0, 0), size=(0.35, 0.5)),
        sparkle("Rise", [1.0, 0.9, 0.4, 1], (2, 4), -0.3, "Cone", 24, lifetime=(0.8, 1.2), rot=(-90, 0, 0)),
    ], 2.0)


def plane_downgrade():
    """A grey-blue puff and sparks that fall away: the plane went back to its old model."""
    puff = node("Puff", components=[particles(
        duration=0.3, looping=False, startLifetime=[0.6, 1.0], startSpeed=[1.5, 3], startSize=[0.8, 1.4],
        startColor=[[0.55, 0.62, 0.75, 0.8], [0.75, 0.8, 0.9, 0.8]], rateOverTime=0, bursts=[[0, 18]],
        maxParticles=18, shapeType="Sphere", radius=0.6, sizeOverLifetime=[[0, 0.5], [1, 1.4]],
        colorOverLifetime=colour_fade(1, 1, 1, 0.8), material=material("Smoke"))])
    return effect("PlaneDowngrade", [
        puff, sparkle("Fall", [0.6, 0.75, 1.0, 1], (2, 4), 1.0, "Sphere", 24)], 2.0)


def damage_smoke():
    """Dark smoke pouring from a hit plane. Active itself: the plane keeps it under a holder that
    stays off until the hit."""
    return {"name": "DamageSmoke",
            "transform": {"position": [0, 0, 0], "scale": [1, 1, 1]}, "children": [
                node("Smoke", rot=(0, 180, 0), components=[particles(
                    duration=1, looping=True, startLifetime=[0.9, 1.4], startSpeed=[0.6, 1.2],
                    startSize=[0.4, 0.7], startColor=[[0.18, 0.18, 0.18, 0.7], [0.35, 0.34, 0.33, 0.7]],
                    gravityModifier=-0.05, simulationSpace="World", rateOverTime=22, maxParticles=40,
                    shapeType="Cone", radius=0.15, angle=15, sizeOverLifetime=[[0, 0.6], [1, 2.2]],
                    colorOverLifetime=colour_fade(1, 1, 1, 0.8), material=material("Smoke"))])]}


def damage_fire():
    """Flames licking from a badly hit plane, with black smoke behind them."""
    return {"name": "DamageFire",
            "transform": {"position": [0, 0, 0], "scale": [1, 1, 1]}, "children": [
                node("Flames", rot=(0, 180, 0), components=[particles(
                    duration=1, looping=True, startLifetime=[0.25, 0.45], startSpeed=[1.5, 2.5],
                    startSize=[0.35, 0.6], startColor=[[1.0, 0.45, 0.1, 1], [1.0, 0.85, 0.3, 1]],
                    simulationSpace="World", rateOverTime=45, maxParticles=40, shapeType="Cone", radius=0.12,
                    angle=12, sizeOverLifetime=[[0, 1], [1, 0.3]], colorOverLifetime=colour_fade(1, 1, 1),
                    material=material("Glow"))]),
                node("Soot", rot=(0, 180, 0), components=[particles(
                    duration=1, looping=True, startDelay=0.1, startLifetime=[1.0, 1.5], startSpeed=[0.8, 1.4],
                    startSize=[0.5, 0.8], startColor=[0.1, 0.1, 0.1, 0.75], simulationSpace="World",
                    rateOverTime=18, maxParticles=36, shapeType="Cone", radius=0.15, angle=15,
                    sizeOverLifetime=[[0, 0.7], [1, 2.4]], colorOverLifetime=colour_fade(1, 1, 1, 0.8),
                    material=material("Smoke"))])]}


def missile():
    length, d = 1.1, 0.2
    fins = [mesh(f"Fin{i}", "Cube", "MissileNose", (0, 0, -length / 2 + 0.1), size, rot=(0, 0, 0))
            for i, size in enumerate(((0.55, 0.03, 0.22), (0.03, 0.55, 0.22)))]
    trail = node("Trail", (0, 0, -length / 2 - 0.05), rot=(0, 180, 0), components=[particles(
        duration=1, looping=True, startLifetime=[0.6, 0.9], startSpeed=[0.3, 0.8], startSize=[0.25, 0.4],
        startColor=[0.92, 0.92, 0.92, 0.7], simulationSpace="World", rateOverTime=40, maxParticles=50,
        shapeType="Cone", radius=0.03, angle=6, sizeOverLifetime=[[0, 0.5], [1, 2.0]],
        colorOverLifetime=colour_fade(1, 1, 1, 0.7), material=material("Smoke"))])
    flame = node("Flame", (0, 0, -length / 2 - 0.05), rot=(0, 180, 0), components=[particles(
        duration=1, looping=True, startLifetime=[0.08, 0.14], startSpeed=[3, 4], startSize=[0.22, 0.32],
        startColor=[[1.0, 0.6, 0.15, 1], [1.0, 0.95, 0.6, 1]], rateOverTime=60, maxParticles=20,
        shapeType="Cone", radius=0.02, angle=4, sizeOverLifetime=[[0, 1], [1, 0.3]],
        colorOverLifetime=colour_fade(1, 1, 1), material=material("Glow"))])
    return {
        "name": "Missile",
        "layer": "Missile",
        "components": [{"type": "Missile", "speed": 8.0, "explosionPrefab": f"{COMBAT}/MissileExplosion"}],
        "transform": {"position": [0, 0, 0], "scale": [1, 1, 1]},
        "children": [
            mesh("Body", "Cylinder", "MissileBody", (0, 0, 0), (d, length / 2, d), rot=(90, 0, 0)),
            mesh("Nose", "Cone", "MissileNose", (0, 0, length / 2 + 0.14), (d, 0.28, d), rot=(90, 0, 0)),
            *fins, trail, flame,
        ],
    }


def warning_stripe(segments=10, length=3.0, width=1.0):
    """Red and white bars from the launcher along +Z, 30 units in all, just above the ground."""
    bars = [mesh(f"Bar{i}", "Cube", "WarningRed" if i % 2 == 0 else "WarningWhite",
                 (0, 0.05, length * (i + 0.5)), (width, 0.02, length)) for i in range(segments)]
    return {"name": "WarningStripe", "transform": {"position": [0, 0, 0], "scale": [1, 1, 1]}, "children": bars}


def part(name, shape, mat, pos, size, rot=None, children=None, mass=1.2):
    """A destructible piece: its scale is its size, its unit collider scales with it (a cylinder
    is 2 high in its own units)."""
    scale = size if shape != "Cylinder" else (size[0], size[1] / 2, size[2])
    collider = [1, 2, 1] if shape == "Cylinder" else [1, 1, 1]
    n = mesh(name, shape, mat, pos, scale, rot=rot, extra=[
        {"type": "Rigidbody", "isKinematic": True, "mass": mass},
        {"type": "BoxCollider", "size": collider},
        {"type": "ObjectPart"}], children=children)
    n["layer"] = "BuildingPart"
    # "layer" reads best next to the name.
    return {k: n[k] for k in ("name", "layer", "transform", "components", "children") if k in n}


def collider_box(n, offset=(0, 0, 0)):
    """(min, max) of a part's collider in the template's space. Parts here are turned by whole
    quarter turns about X at most, so their boxes stay axis-aligned."""
    t = n["transform"]
    size = [s * c for s, c in zip(t["scale"], n["components"][3]["size"])]
    if t.get("rotation", [0, 0, 0])[0] % 180 == 90:
        size = [size[0], size[2], size[1]]
    centre = [o + p for o, p in zip(offset, t["position"])]
    return [c - s / 2 for c, s in zip(centre, size)], [c + s / 2 for c, s in zip(centre, size)]


def check_apart(boxes):
    """Parts whose colliders overlap would burst apart when the building wakes."""
    for i, (name_a, (lo_a, hi_a)) in enumerate(boxes):
        for name_b, (lo_b, hi_b) in boxes[i + 1:]:
            depth = min(min(hi_a[k], hi_b[k]) - max(lo_a[k], lo_b[k]) for k in range(3))
            assert depth <= 1e-6, f"{name_a} and {name_b} overlap by {depth}"


def launcher():
    base_top, pedestal = 0.5, 0.8
    head_y = base_top + pedestal
    tube_len, tube_d, tube_x = 1.6, 0.34, 0.42
    turret_h = 0.6
    tube_y = turret_h + tube_d / 2
    base = [
        part("Plinth", "Cube", "LauncherBase", (0, base_top / 2, 0), (2.4, base_top, 2.4), mass=3.0),
        part("Pedestal", "Cylinder", "LauncherBase", (0, base_top + pedestal / 2, 0), (0.9, pedestal, 0.9), mass=2.0),
    ]
    for i, (x, z) in enumerate(((-0.95, -0.95), (0.95, -0.95), (-0.95, 0.95), (0.95, 0.95))):
        base.append(part(f"Crate{i}", "Cube", "LauncherHead", (x, base_top + 0.2, z), (0.4, 0.4, 0.4), mass=0.5))
    tubes = []
    for i, x in enumerate((-tube_x, tube_x)):
        # The nose sits in the tube's own units: along its length (local +Y), just out of its mouth.
        nose = mesh("MissileTip", "Cone", "MissileNose", (0, 0.95, 0), (0.7, 0.25, 0.7))
        tubes.append(part(f"Tube{i}", "Cylinder", "LauncherHead", (x, tube_y, 0.1), (tube_d, tube_len, tube_d),
                          rot=(90, 0, 0), children=[nose], mass=0.8))
    head = node("Head", (0, head_y, 0), children=[
        part("Turret", "Cube", "LauncherHead", (0, turret_h / 2, 0), (1.2, turret_h, 1.2), mass=1.5),
        *tubes,
        node("Muzzle", (0, tube_y, 0.1 + tube_len / 2 + 0.1)),
    ])
    top = head_y + tube_y + tube_d / 2
    check_apart([(n["name"], collider_box(n)) for n in base]
                + [(n["name"], collider_box(n, (0, head_y, 0))) for n in head["children"] if "components" in n])
    return {
        "name": "Launcher",
        "layer": "EnemyBuilding",
        "components": [
            {"type": "EnemyBuildingView", "partsToExplodeContainer": "Parts"},
            {"type": "BoxCollider", "isTrigger": True, "center": [0, round(top / 2, 4), 0],
             "size": [2.4, round(top, 4), 2.4]},
            {"type": "AirDefenceView", "missilePrefab": f"{COMBAT}/Missile", "warningPrefab": f"{COMBAT}/WarningStripe",
             "firePoint": "Parts/Head/Muzzle", "rotatePoint": "Parts/Head", "fireCooldown": 3.0,
             "detectionRange": 50.0, "rotationSpeed": 4.0},
        ],
        "transform": {"position": [0, 0, 0], "scale": [1, 1, 1]},
        "children": [node("Parts", children=base + [head])],
    }


def main():
    write_materials(MATERIALS)
    out = ASSETS / "prefabs" / "Combat"
    for name, make in (("Bomb", bomb), ("BombExplosion", bomb_explosion), ("PlaneUpgrade", plane_upgrade),
                       ("PlaneDowngrade", plane_downgrade), ("DamageSmoke", damage_smoke),
                       ("DamageFire", damage_fire), ("CrashExplosion", crash_explosion), ("Missile", missile),
                       ("MissileExplosion", missile_explosion), ("WarningStripe", warning_stripe)):
        write(out / f"{name}.json", make())
    write(ASSETS / "prefabs" / "Meadow" / "Buildings" / "Launcher.json", launcher())


if __name__ == "__main__":
    main()
