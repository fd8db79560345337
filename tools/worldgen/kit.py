"""What every world's templates are made of: the maths of turned boxes, destructible parts, the
recipes that stack them (storeys, roofs), the checks on an assembled object and the JSON they are
written as. Standard library only."""

import math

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


def storeys(prefix, nx, nz, size, count, y0=0.0, hollow=True, stagger=False, *, material):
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
                parts.append(block(f"{prefix}{level}_{i}{k}", material, (x, y, z), (bx, sy, bz)))
    return parts


def gable_roof(prefix, width, depth, top, angle, overhang, thickness, splits=1, *, material):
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
            parts.append(Part(f"{prefix}{side}{s}", "Cube", material, (x, centre[1], centre[2]),
                              (piece, thickness, length), rot=(pitch, 0, 0)))
    return parts, ridge[1]


def flat_roof(prefix, width, depth, top, nx, nz, thickness, *, material):
    """A flat roof of nx by nz slabs, so it breaks into pieces of a size that reads as it flies."""
    bx, bz = width / nx, depth / nz
    return [block(f"{prefix}{i}{k}", material, ((i - (nx - 1) / 2) * bx, top, (k - (nz - 1) / 2) * bz),
                  (bx, thickness, bz))
            for i in range(nx) for k in range(nz)]


def attic(name, width, depth, top, angle, gap=0.05, *, material):
    """A block under the ridge that closes the gable: as high as the slopes leave room for."""
    half = depth * 0.2
    height = (depth / 2 - half) * math.tan(math.radians(angle)) - gap
    return block(name, material, (0, top, 0), (width - 0.2, height, half * 2))

def sphere_on(name, material, below_top, size, x=0.0, z=0.0):
    """A sphere whose collider rests on height `below_top` (its drawn shape dips a little lower)."""
    return Part(name, "Sphere", material, (x, below_top + 0.4 * size[1], z), size)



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



# --- shared recipes of the later worlds ----------------------------------------------------------


def lower_onto(parts, supports, drop=5.0):
    """Moves `parts` straight down until their colliders touch one of `supports` (searched by
    halving), for shapes turned so that where they meet is awkward to work out by hand."""

    def deepest(dy):
        return max(penetration(Part(p.name, p.mesh, p.material, add(p.pos, (0, -dy, 0)), p.scale, p.rot).box(), s.box())
                   for p in parts for s in supports)

    if deepest(0) > 0:
        raise ValueError(f"{parts[0].name}: starts inside its support")
    # Small steps first, so a thin support is not passed through; then halve the last step.
    hi = next((k * 0.02 for k in range(1, int(drop / 0.02) + 1) if deepest(k * 0.02) > 0), None)
    if hi is None:
        raise ValueError(f"{parts[0].name}: never reaches its support")
    lo = hi - 0.02
    for _ in range(50):
        mid = (lo + hi) / 2
        lo, hi = (mid, hi) if deepest(mid) <= 0 else (lo, mid)
    for p in parts:
        p.pos = add(p.pos, (0, -lo, 0))
    return parts


def arch(prefix, material, radius, length, segments, splits, thickness, z0=0.0):
    """A half-round roof over the X axis, standing on the ground at x = -radius and +radius and
    running `length` along Z from `z0`. Each slab's inner face is a chord of the circle, so
    neighbours meet along their inner edges and open outwards: they touch without overlapping.
    Returns the slabs and the inner outline's half width at a height, for walls that fit under."""
    step = math.pi / segments
    chord = 2 * radius * math.sin(step / 2)
    piece = length / splits
    parts = []
    for i in range(segments):
        phi = step * (i + 0.5)
        normal = (math.cos(phi), math.sin(phi), 0)
        middle = radius * math.cos(step / 2)
        centre = add((normal[0] * middle, normal[1] * middle, 0), normal, thickness / 2)
        for s in range(splits):
            z = z0 + (s + 0.5) * piece
            parts.append(Part(f"{prefix}{i}_{s}", "Cube", material, (centre[0], centre[1], z),
                              (chord, thickness, piece), rot=(0, 0, math.degrees(phi) - 90)))

    def half_width(y):
        corners = [(radius * math.cos(step * k), radius * math.sin(step * k)) for k in range(segments // 2 + 1)]
        for (x0, y0), (x1, y1) in zip(corners, corners[1:]):
            if y0 <= y <= y1:
                return x0 + (x1 - x0) * (y - y0) / (y1 - y0) if y1 > y0 else min(x0, x1)
        return 0.0

    return parts, half_width


def drums(prefix, body, lid, height=0.9, diameter=0.6):
    """Three oil drums standing together and one on its side beside them."""
    parts = []
    for i, (x, z) in enumerate(((-0.33, 0), (0.33, 0), (0, 0.62))):
        parts.append(Part(f"{prefix}{i}", "Cylinder", body, (x, height / 2, z), (diameter, height / 2, diameter)))
        lid_d = diameter * 0.9
        parts.append(Part(f"{prefix}{i}Lid", "Cylinder", lid, (x, height + 0.02, z), (lid_d, 0.02, lid_d)))
    parts.append(Part(f"{prefix}Lying", "Cylinder", body, (0.1, diameter / 2, -0.8), (diameter, height / 2, diameter),
                      rot=(0, 0, 90)))
    return parts
