"""Shared pieces of the combat content generators (gen_planes.py, gen_combat.py).

Templates here are plain dicts in the layout of assets/prefabs/*.json: helpers for primitive
meshes, the particle effects the planes and the combat templates share, the materials they are
painted with, and a writer that keeps one object per line so a review reads the shapes.
Standard library only.
"""

import json
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"

# Material name (under materials/Combat/) -> material document. Colours are sRGB.
MATERIALS = {
    "PlaneOlive": {"shader": "Lit", "color": [0.45, 0.52, 0.30, 1]},
    "PlaneSky": {"shader": "Lit", "color": [0.36, 0.58, 0.82, 1]},
    "PlaneNavy": {"shader": "Lit", "color": [0.22, 0.30, 0.50, 1]},
    "PlaneSteel": {"shader": "Lit", "color": [0.66, 0.69, 0.74, 1]},
    "PlaneCream": {"shader": "Lit", "color": [0.93, 0.89, 0.76, 1]},
    "PlaneRed": {"shader": "Lit", "color": [0.86, 0.22, 0.18, 1]},
    "PlaneYellow": {"shader": "Lit", "color": [0.97, 0.78, 0.20, 1]},
    "Metal": {"shader": "Lit", "color": [0.30, 0.31, 0.34, 1]},
    "Glass": {"shader": "Lit", "color": [0.55, 0.80, 0.95, 1]},
    "BombBody": {"shader": "Lit", "color": [0.20, 0.22, 0.20, 1]},
    "BombBand": {"shader": "Lit", "color": [0.95, 0.75, 0.15, 1]},
    "MissileBody": {"shader": "Lit", "color": [0.92, 0.92, 0.90, 1]},
    "MissileNose": {"shader": "Lit", "color": [0.85, 0.16, 0.14, 1]},
    "LauncherBase": {"shader": "Lit", "color": [0.42, 0.45, 0.36, 1]},
    "LauncherHead": {"shader": "Lit", "color": [0.33, 0.37, 0.28, 1]},
    "WarningRed": {"shader": "Unlit", "color": [0.95, 0.12, 0.10, 0.85], "transparent": True},
    "WarningWhite": {"shader": "Unlit", "color": [1.0, 1.0, 1.0, 0.85], "transparent": True},
    "SpeedStreak": {"shader": "Unlit", "color": [1.0, 1.0, 1.0, 0.35], "transparent": True},
    # Particles: the soft round puff of the particle shader, glowing or not.
    "Glow": {"shader": "Particle", "blend": "Additive"},
    "Smoke": {"shader": "Particle", "blend": "Alpha"},
    # Flames are drawn over the ground, not added to it, so they stay orange on green grass.
    "Flame": {"shader": "Particle", "blend": "Alpha"},
}


def material(name):
    assert name in MATERIALS, name
    return f"Materials/Combat/{name}"


def write_materials(names):
    for name in sorted(names):
        write(ASSETS / "materials" / "Combat" / f"{name}.json", MATERIALS[name])


def node(name, pos=(0, 0, 0), scale=None, rot=None, components=None, children=None, active=None,
         layer=None):
    n = {"name": name}
    if layer is not None:
        n["layer"] = layer
    if active is not None:
        n["active"] = active
    t = {"position": [round(v, 4) for v in pos]}
    if rot is not None and any(rot):
        t["rotation"] = [round(v, 4) for v in rot]
    if scale is not None:
        t["scale"] = [round(v, 4) for v in scale]
    n["transform"] = t
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def mesh(name, shape, mat, pos, scale, rot=None, extra=None, children=None):
    """A primitive (Cube, Sphere, Cylinder, Cone, Quad) painted with a Combat material.
    Cylinders are 2 high along Y; a rotation of (90, 0, 0) lays one along +Z."""
    comps = [{"type": "MeshFilter", "mesh": f"meshes/{shape}"},
             {"type": "MeshRenderer", "material": material(mat)}]
    return node(name, pos, scale, rot, comps + (extra or []), children)


def bomb_shape(name, pos, size):
    """A fat bomb along +Z with a yellow band and a tail ring."""
    x, y, z = pos
    return [mesh(f"{name}", "Sphere", "BombBody", pos, (size, size, size * 2.6)),
            mesh(f"{name}Band", "Cylinder", "BombBand", (x, y, z + size * 0.35), (size * 1.02, 0.04, size * 1.02),
                 rot=(90, 0, 0)),
            mesh(f"{name}Fin", "Cube", "BombBody", (x, y, z - size * 1.15), (size * 1.5, size * 0.12, size * 0.5)),
            mesh(f"{name}FinV", "Cube", "BombBody", (x, y, z - size * 1.15), (size * 0.12, size * 1.5, size * 0.5))]


def particles(**fields):
    return dict({"type": "ParticleSystem"}, **fields)


def colour_fade(r, g, b, peak=1.0):
    """Colour over lifetime: full at birth, fading out."""
    return [[0, r, g, b, peak], [0.6, r, g, b, peak * 0.7], [1, r, g, b, 0]]


def exhaust(name, pos, size=0.25):
    """A short grey puff trail left behind an engine (world space, so it stays behind)."""
    return node(name, pos, rot=(0, 180, 0), components=[particles(
        duration=1, looping=True, startLifetime=[0.35, 0.55], startSpeed=[1.0, 1.6], startSize=[size, size * 1.6],
        startColor=[0.85, 0.85, 0.85, 0.55], simulationSpace="World", rateOverTime=28, maxParticles=60,
        shapeType="Cone", radius=0.05, angle=8, sizeOverLifetime=[[0, 0.6], [1, 1.8]],
        colorOverLifetime=colour_fade(1, 1, 1, 0.6), material=material("Smoke"))])


def boost_flame(name, pos, size=0.35):
    """The booster's bright blue-white jet behind an engine."""
    return node(name, pos, rot=(0, 180, 0), components=[particles(
        duration=1, looping=True, startLifetime=[0.15, 0.25], startSpeed=[4, 6], startSize=[size, size * 1.4],
        startColor=[[0.55, 0.8, 1.0, 1], [1.0, 1.0, 1.0, 1]], simulationSpace="World", rateOverTime=70,
        maxParticles=80, shapeType="Cone", radius=0.04, angle=5, sizeOverLifetime=[[0, 1], [1, 0.2]],
        colorOverLifetime=colour_fade(1, 1, 1), material=material("Glow"))])


def fireball(name, pos=(0, 0, 0), scale=1.0, active=None, delay=0.0):
    """A short white-hot flash, a ball of orange fire with sparks and a lingering smoke cloud: the
    explosions' core. Centred a little above `pos`, so a blast on the ground is not cut by it."""
    s = scale
    flash = node("Flash", components=[particles(
        duration=0.1, looping=False, startDelay=delay, startLifetime=[0.12, 0.2], startSpeed=[0.5, 1.5],
        startSize=[2.2 * s, 3.0 * s], startColor=[1.0, 0.85, 0.55, 0.9], rateOverTime=0, bursts=[[0, 4]],
        maxParticles=4, shapeType="Sphere", radius=0.2 * s, sizeOverLifetime=[[0, 0.6], [1, 1.2]],
        colorOverLifetime=colour_fade(1, 1, 1), material=material("Glow"))])
    fire = node("Fire", components=[particles(
        duration=0.3, looping=False, startDelay=delay, startLifetime=[0.35, 0.65], startSpeed=[2 * s, 5 * s],
        startSize=[0.8 * s, 1.5 * s], startColor=[[0.95, 0.32, 0.05, 0.95], [1.0, 0.75, 0.2, 0.95]],
        rateOverTime=0, bursts=[[0, round(24 + 6 * s)]], maxParticles=80, shapeType="Sphere", radius=0.3 * s,
        sizeOverLifetime=[[0, 0.6], [0.3, 1.2], [1, 0.4]],
        colorOverLifetime=[[0, 1, 1, 0.8, 1], [0.5, 1, 0.7, 0.5, 0.9], [1, 0.5, 0.3, 0.2, 0]],
        material=material("Flame"))])
    # A hemisphere opens along local +Z: turned upwards here.
    sparks = node("Sparks", rot=(-90, 0, 0), components=[particles(
        duration=0.2, looping=False, startDelay=delay, startLifetime=[0.4, 0.8], startSpeed=[6 * s, 11 * s],
        startSize=[0.12 * s, 0.22 * s], startColor=[1.0, 0.7, 0.3, 1], gravityModifier=0.6, rateOverTime=0,
        bursts=[[0, 24]], maxParticles=40, shapeType="Hemisphere", radius=0.2 * s,
        colorOverLifetime=colour_fade(1, 1, 1), material=material("Glow"))])
    smoke = node("Smoke", components=[particles(
        duration=0.4, looping=False, startDelay=delay + 0.15, startLifetime=[1.0, 1.6], startSpeed=[0.8 * s, 2 * s],
        startSize=[1.2 * s, 2.2 * s], startColor=[[0.22, 0.21, 0.2, 0.8], [0.42, 0.4, 0.38, 0.8]],
        gravityModifier=-0.05, rateOverTime=0, bursts=[[0, 14]], maxParticles=30, shapeType="Sphere",
        radius=0.5 * s, sizeOverLifetime=[[0, 0.5], [1, 1.6]], colorOverLifetime=colour_fade(1, 1, 1, 0.85),
        material=material("Smoke"))])
    x, y, z = pos
    return node(name, (x, y + 0.6 * s, z), children=[flash, fire, sparks, smoke], active=active)


def remove_after(seconds):
    return {"type": "SpecialEffect", "killTime": seconds}


class _Writer:
    """JSON with objects that hold "children" spread over lines and every other object on one."""

    def __init__(self):
        self.out = []

    def value(self, v, indent):
        if isinstance(v, dict) and ("children" in v or "clips" in v or "states" in v):
            pad = "  " * (indent + 1)
            items = []
            for k, x in v.items():
                if k in ("children", "clips", "states", "parameters", "anyState") and isinstance(x, list):
                    inner = ",\n".join(pad + "  " + self.value(e, indent + 2) for e in x)
                    items.append(f"{pad}{json.dumps(k)}: [\n{inner}\n{pad}]")
                else:
                    items.append(f"{pad}{json.dumps(k)}: {self.value(x, indent + 1)}")
            return "{\n" + ",\n".join(items) + "\n" + "  " * indent + "}"
        return json.dumps(v, separators=(", ", ": "))


def write(path, doc):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(_Writer().value(doc, 0) + "\n")
