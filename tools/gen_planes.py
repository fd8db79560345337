#!/usr/bin/env python3
"""Writes the seven plane models, assets/prefabs/Planes/Plane_0..6.json, their materials and the
model's animator controller, assets/anim/Plane.json.

Each model is built from primitives around a "Body" that the plane's animator banks, rolls and
loops (anim/Plane); the root keeps the rotation and scale the flight code gives it. Nose along +Z,
up +Y. Level 0 is a 2.4-unit trainer; every level is longer and wider and carries more: engines on
the wings, bombs under them, turrets, twin fins. The root's PlaneModel points at the model's own
exhaust, boost jets, belly bomb, speed streaks and crash explosion. Standard library only:

    python3 tools/gen_planes.py
"""

import math

from combat_kit import (ASSETS, MATERIALS, bomb_shape, boost_flame, exhaust, fireball, material, mesh, node, particles,
                        write, write_materials)

# Per level: wing span, fuselage length and diameter, paint, accent, engine positions along the
# wing (0 = in the nose), bomb positions under the wings, guns and tail.
LEVELS = [
    dict(span=2.4, length=1.6, d=0.34, paint="PlaneOlive", accent="PlaneCream", engines=[0], bombs=[]),
    dict(span=2.65, length=1.75, d=0.37, paint="PlaneOlive", accent="PlaneYellow", engines=[0], bombs=[0.6]),
    dict(span=2.9, length=1.95, d=0.4, paint="PlaneSky", accent="PlaneCream", engines=[0.65], bombs=[1.05]),
    dict(span=3.15, length=2.15, d=0.43, paint="PlaneSky", accent="PlaneRed", engines=[0.7], bombs=[1.05, 1.3],
         tail_gun=True),
    dict(span=3.45, length=2.35, d=0.46, paint="PlaneNavy", accent="PlaneYellow", engines=[0.7, 1.25],
         bombs=[0.4, 0.98], tail_gun=True, dorsal=True),
    dict(span=3.75, length=2.55, d=0.49, paint="PlaneNavy", accent="PlaneRed", engines=[0.72, 1.32],
         bombs=[0.4, 1.02, 1.62], tail_gun=True, dorsal=True, nose_gun=True, twin_tail=True),
    dict(span=4.05, length=2.75, d=0.52, paint="PlaneSteel", accent="PlaneRed", engines=[0.72, 1.3, 1.85],
         bombs=[0.4, 1.01, 1.58], tail_gun=True, dorsal=True, nose_gun=True, twin_tail=True, tip_tanks=True),
]


def mirrored(xs):
    return [x for v in xs for x in ((-v, v) if v else (0,))]


def propeller(prefix, pos, radius):
    hub = mesh(f"{prefix}Hub", "Sphere", "Metal", pos, (0.14, 0.14, 0.16))
    blade_a = mesh(f"{prefix}BladeA", "Cube", "Metal", pos, (0.06, radius * 2, 0.025), rot=(0, 0, 30))
    blade_b = mesh(f"{prefix}BladeB", "Cube", "Metal", pos, (0.06, radius * 2, 0.025), rot=(0, 0, 120))
    return [hub, blade_a, blade_b]


def guns(prefix, pos, pitch, length, spread=0.06):
    """Twin barrels from a turret, `pitch` degrees off the +Z axis (positive tips them down)."""
    x, y, z = pos
    return [mesh(f"{prefix}Barrel{i}", "Cylinder", "Metal", (x + dx, y, z), (0.035, length / 2, 0.035),
                 rot=(90 + pitch, 0, 0)) for i, dx in enumerate((-spread, spread))]


def plane(level):
    p = LEVELS[level]
    span, L, d = p["span"], p["length"], p["d"]
    paint, accent = p["paint"], p["accent"]
    chord = 0.42 + 0.05 * level
    wing_z = 0.12 * L
    tail_len = 0.4 * L
    tail_z = -L / 2 - tail_len / 2
    parts = [
        mesh("Fuselage", "Cylinder", paint, (0, 0, 0), (d, L / 2, d), rot=(90, 0, 0)),
        mesh("Nose", "Sphere", accent if p["engines"] == [0] else paint, (0, 0, L / 2), (d, d, d * 1.1)),
        mesh("TailCone", "Cone", paint, (0, 0, tail_z), (d, tail_len, d), rot=(-90, 0, 0)),
        mesh("Band", "Cylinder", accent, (0, 0, -0.28 * L), (d * 1.05, 0.05, d * 1.05), rot=(90, 0, 0)),
        mesh("Canopy", "Sphere", "Glass", (0, d * 0.42, 0.22 * L), (d * 0.62, d * 0.55, d * 1.5)),
        mesh("Wing", "Cube", paint, (0, -0.18 * d, wing_z), (span, 0.07, chord)),
        mesh("WingTipL", "Cube", accent, (-span / 2 + 0.09, -0.18 * d, wing_z), (0.18, 0.085, chord + 0.01)),
        mesh("WingTipR", "Cube", accent, (span / 2 - 0.09, -0.18 * d, wing_z), (0.18, 0.085, chord + 0.01)),
        mesh("Tailplane", "Cube", paint, (0, 0.04, tail_z - 0.1 * tail_len), (span * 0.36, 0.05, 0.3)),
    ]
    fin_h = 0.35 + 0.45 * d
    fin_xs = [-span * 0.18, span * 0.18] if p.get("twin_tail") else [0]
    for i, x in enumerate(fin_xs):
        parts.append(mesh(f"Fin{i}", "Cube", accent if p.get("twin_tail") else paint,
                          (x, 0.04 + fin_h / 2, tail_z - 0.12 * tail_len), (0.05, fin_h, 0.32)))

    exhausts, jets = [], []
    for i, x in enumerate(mirrored(p["engines"])):
        if x == 0:
            parts += propeller("Prop", (0, 0, L / 2 + d * 0.55), 0.28 + d * 0.5)
            rear = (0, -d * 0.35, -L * 0.15)
        else:
            nz = wing_z + chord * 0.15
            parts.append(mesh(f"Engine{i}", "Cylinder", paint, (x, -0.18 * d, nz), (0.26, chord * 0.7, 0.26),
                              rot=(90, 0, 0)))
            parts.append(mesh(f"Cowl{i}", "Cylinder", accent, (x, -0.18 * d, nz + chord * 0.7),
                              (0.28, 0.05, 0.28), rot=(90, 0, 0)))
            # Neighbouring engines leave room for shorter blades only.
            blade = 0.34 if len(p["engines"]) == 1 else 0.26
            parts += propeller(f"Prop{i}", (x, -0.18 * d, nz + chord * 0.7 + 0.08), blade)
            rear = (x, -0.18 * d, nz - chord * 0.7)
        exhausts.append(exhaust(f"Exhaust{i}", rear, size=0.18 + 0.03 * level))
        jets.append(boost_flame(f"Jet{i}", rear, size=0.28 + 0.03 * level))

    for i, x in enumerate(mirrored(p["bombs"])):
        parts += bomb_shape(f"WingBomb{i}", (x, -0.18 * d - 0.2, wing_z), 0.13 + 0.01 * level)
    if p.get("tip_tanks"):
        for i, x in enumerate((-span / 2, span / 2)):
            parts.append(mesh(f"TipTank{i}", "Sphere", accent, (x, -0.18 * d, wing_z), (0.22, 0.22, chord * 1.8)))
    if p.get("tail_gun"):
        gz = tail_z - tail_len * 0.45
        parts.append(mesh("TailTurret", "Sphere", "Glass", (0, 0, gz), (d * 0.55, d * 0.55, d * 0.55)))
        parts += guns("TailGun", (0, 0, gz - 0.3), 180 - 8, 0.5)
    if p.get("dorsal"):
        parts.append(mesh("DorsalTurret", "Sphere", "Glass", (0, d * 0.5, -0.05 * L), (d * 0.6, d * 0.5, d * 0.6)))
        parts += guns("DorsalGun", (0, d * 0.62, -0.05 * L + 0.3), -10, 0.55)
    if p.get("nose_gun"):
        parts += guns("NoseGun", (0, -d * 0.3, L / 2 + 0.25), 0, 0.5, spread=0.1)

    # The bomb the dropper shows while it is ready, hanging under the belly where bombs leave.
    belly = bomb_shape("Bomb", (0, 0, 0), 0.15 + 0.01 * level)
    bomb_drop = node("BombDrop", (0, -d / 2 - 0.17, 0.05 * L), children=belly)
    streaks = [mesh(f"Streak{i}", "Cube", "SpeedStreak", (x, -0.18 * d, wing_z - chord / 2 - 1.4), (0.03, 0.03, 2.8))
               for i, x in enumerate((-span / 2, span / 2))]
    # Air rushing past: specks thrown back from a box ahead of the plane, in the plane's space.
    rush = node("Rush", (0, 0, 3.0), rot=(0, 180, 0), components=[particles(
        duration=1, looping=True, startLifetime=0.35, startSpeed=[16, 20], startSize=[0.05, 0.09],
        startColor=[1, 1, 1, 0.8], rateOverTime=40, maxParticles=40, shapeType="Box",
        boxSize=[span * 1.5, 1.6, 0.2], colorOverLifetime=colour_in_out(), material=material("Glow"))])
    speed_fx = node("SpeedFx", active=False, children=streaks + [rush])

    body = node("Body", children=parts + [
        node("Exhausts", children=exhausts),
        node("Boost", active=False, children=jets),
        bomb_drop,
        speed_fx,
    ])
    explosion = fireball("Explosion", scale=1.0 + 0.15 * level, active=False)
    return {
        "name": f"Plane_{level}",
        "layer": "Player",
        "components": [
            {"type": "Animator", "controller": "anim/Plane"},
            {"type": "PlaneModel", "EngineParticle": "Body/Exhausts", "BoostParticle": "Body/Boost",
             "BombDrop": "Body/BombDrop", "SpeedFx": "Body/SpeedFx", "ExplosionParticle": "Explosion",
             "Animator": "."},
        ],
        "transform": {"position": [0, 0, 0], "scale": [1, 1, 1]},
        "children": [body, explosion],
    }


def pose(euler, position=(0, 0, 0)):
    return [{"path": "Body", "property": "localEulerAngles", "keys": [{"time": 0, "value": list(euler)}]},
            {"path": "Body", "property": "localPosition", "keys": [{"time": 0, "value": list(position)}]}]


def trick(name, length, samples, at):
    """A clip of `samples` + 1 keys: `at(f)` gives (euler, position) at the fraction f of it."""
    euler, position = [], []
    for k in range(samples + 1):
        f = k / samples
        e, q = at(f)
        euler.append({"time": round(f * length, 4), "value": [round(v, 3) + 0.0 for v in e]})
        position.append({"time": round(f * length, 4), "value": [round(v, 3) + 0.0 for v in q]})
    return {"name": name, "length": length, "channels": [
        {"path": "Body", "property": "localEulerAngles", "keys": euler},
        {"path": "Body", "property": "localPosition", "keys": position}]}


def ease(f):
    return f * f * (3 - 2 * f)


def controller():
    """Banks follow the two booleans (the right turn rolls the right wing down, like the flight
    code's bank); each trick plays once from any state and eases back into level flight."""
    bank = 30
    loop_radius = 1.6
    clips = [
        {"name": "Level", "length": 0.5, "loop": True, "channels": pose((0, 0, 0))},
        {"name": "BankLeft", "length": 0.5, "loop": True, "channels": pose((0, 0, bank))},
        {"name": "BankRight", "length": 0.5, "loop": True, "channels": pose((0, 0, -bank))},
        # A barrel roll: one full turn about the nose with a little lift in the middle.
        trick("BarrelRoll", 1.1, 8, lambda f: ((0, 0, -360 * ease(f)), (0, 0.5 * math.sin(math.pi * f), 0))),
        # A loop: nose up and over, the body riding a circle above and ahead of where it was.
        trick("Loop", 1.8, 12, lambda f: ((-360 * ease(f), 0, 0),
                                          (0, loop_radius * (1 - math.cos(2 * math.pi * ease(f))),
                                           loop_radius * math.sin(2 * math.pi * ease(f))))),
    ]

    def to(state, *conditions, duration=0.25, exit_time=None):
        t = {"to": state}
        if conditions:
            t["conditions"] = [dict(parameter=c[0], mode=c[1]) for c in conditions]
        if exit_time is not None:
            t["hasExitTime"] = True
            t["exitTime"] = exit_time
        t["duration"] = duration
        return t

    left, right = ("turn_left", "If"), ("turn_right", "If")
    not_left, not_right = ("turn_left", "IfNot"), ("turn_right", "IfNot")
    return {
        "name": "Plane",
        "parameters": [{"name": "turn_left", "type": "Bool"}, {"name": "turn_right", "type": "Bool"},
                       {"name": "spin", "type": "Trigger"}, {"name": "loop", "type": "Trigger"}],
        "clips": clips,
        "states": [
            {"name": "Level", "clip": "Level", "transitions": [to("BankLeft", left), to("BankRight", right)]},
            {"name": "BankLeft", "clip": "BankLeft", "transitions": [to("BankRight", right, not_left, duration=0.35),
                                                                     to("Level", not_left)]},
            {"name": "BankRight", "clip": "BankRight", "transitions": [to("BankLeft", left, not_right, duration=0.35),
                                                                       to("Level", not_right)]},
            {"name": "Spin", "clip": "BarrelRoll", "transitions": [to("Level", exit_time=1, duration=0.2)]},
            {"name": "Loop", "clip": "Loop", "transitions": [to("Level", exit_time=1, duration=0.2)]},
        ],
        "anyState": [to("Spin", ("spin", "If"), duration=0.15), to("Loop", ("loop", "If"), duration=0.15)],
        "defaultState": "Level",
    }


def colour_in_out():
    return [[0, 1, 1, 1, 0], [0.2, 1, 1, 1, 1], [1, 1, 1, 1, 0]]


def main():
    write_materials(MATERIALS)
    for level in range(len(LEVELS)):
        write(ASSETS / "prefabs" / "Planes" / f"Plane_{level}.json", plane(level))
    write(ASSETS / "anim" / "Plane.json", controller())


if __name__ == "__main__":
    main()
