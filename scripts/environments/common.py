"""Building blocks shared by the environment patches (scripts/make-environments).

A patch module builds a `Patch`: its ground (a height function written as a 16-bit PGM and a
colour map written as a PNG that the Terrain wears as its texture), its sky and sun, and a tree
of scene objects made from primitives with their colliders. Everything here is plain data and
standard library only; randomness comes from a `random.Random` seeded by the patch, so every run
writes the same bytes.

Conventions (metres, degrees): +x east, +z north, y up; the central area x, z in [-22, 22] is flat
at y = 0 and open, where the levels stand their spawn point (0, 0, -12) and banner (0, 0, 8).
Meshes are the engine's primitives: Cube 1 m, Sphere 1 m across, Cylinder and Capsule 2 m tall
and 1 m across, Plane 10 × 10 m, Cone 1 m across and tall, Wedge a unit cube cut into a ramp that
rises toward +z, RoundedBox a unit cube with bevelled edges.
"""

import json
import math
import os
import random
import struct
import zlib

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                       "assets"))

ENVIRONMENT_LAYER = 1
TRIGGER_LAYER = 9
CENTRE_HALF = 22.0       # the open flat square every level stands in
CENTRE_FADE = 10.0       # metres beyond it over which the patch's own ground fades in

# --- numbers and noise ------------------------------------------------------------------------

_PERMUTATION = [
    151, 160, 137, 91, 90, 15, 131, 13, 201, 95, 96, 53, 194, 233, 7, 225, 140, 36, 103, 30, 69,
    142, 8, 99, 37, 240, 21, 10, 23, 190, 6, 148, 247, 120, 234, 75, 0, 26, 197, 62, 94, 252, 219,
    203, 117, 35, 11, 32, 57, 177, 33, 88, 237, 149, 56, 87, 174, 20, 125, 136, 171, 168, 68, 175,
    74, 165, 71, 134, 139, 48, 27, 166, 77, 146, 158, 231, 83, 111, 229, 122, 60, 211, 133, 230,
    220, 105, 92, 41, 55, 46, 245, 40, 244, 102, 143, 54, 65, 25, 63, 161, 1, 216, 80, 73, 209, 76,
    132, 187, 208, 89, 18, 169, 200, 196, 135, 130, 116, 188, 159, 86, 164, 100, 109, 198, 173,
    186, 3, 64, 52, 217, 226, 250, 124, 123, 5, 202, 38, 147, 118, 126, 255, 82, 85, 212, 207, 206,
    59, 227, 47, 16, 58, 17, 182, 189, 28, 42, 223, 183, 170, 213, 119, 248, 152, 2, 44, 154, 163,
    70, 221, 153, 101, 155, 167, 43, 172, 9, 129, 22, 39, 253, 19, 98, 108, 110, 79, 113, 224, 232,
    178, 185, 112, 104, 218, 246, 97, 228, 251, 34, 242, 193, 238, 210, 144, 12, 191, 179, 162,
    241, 81, 51, 145, 235, 249, 14, 239, 107, 49, 192, 214, 31, 181, 199, 106, 157, 184, 84, 204,
    176, 115, 121, 50, 45, 127, 4, 150, 254, 138, 236, 205, 93, 222, 114, 67, 29, 24, 72, 243, 141,
    128, 195, 78, 66, 215, 61, 156, 180,
] * 2


def _fade(t):
    return t * t * t * (t * (t * 6 - 15) + 10)


def _gradient(h, x, y):
    u, v = (x, y) if (h & 2) == 0 else (y, x)
    return (u if h & 1 == 0 else -u) + (v if h & 4 == 0 else -v)


def perlin(x, y):
    """Classic 2D gradient noise in about [-1, 1]."""
    xi, yi = int(math.floor(x)) & 255, int(math.floor(y)) & 255
    xf, yf = x - math.floor(x), y - math.floor(y)
    u, v = _fade(xf), _fade(yf)
    p = _PERMUTATION
    aa, ab = p[p[xi] + yi], p[p[xi] + yi + 1]
    ba, bb = p[p[xi + 1] + yi], p[p[xi + 1] + yi + 1]
    top = _gradient(aa, xf, yf) + u * (_gradient(ba, xf - 1, yf) - _gradient(aa, xf, yf))
    bottom = _gradient(ab, xf, yf - 1) + u * (_gradient(bb, xf - 1, yf - 1) -
                                               _gradient(ab, xf, yf - 1))
    return top + v * (bottom - top)


def fbm(x, z, frequency, octaves=4, offset=(0.0, 0.0)):
    """Layered Perlin noise in about [-1, 1]: octaves of double frequency and half weight."""
    value, weight, total = 0.0, 1.0, 0.0
    for octave in range(octaves):
        f = frequency * (2 ** octave)
        value += perlin(x * f + offset[0], z * f + offset[1]) * weight
        total += weight
        weight *= 0.5
    return value / total


def smoothstep(edge0, edge1, x):
    if edge1 == edge0:
        return 0.0 if x < edge0 else 1.0
    t = min(1.0, max(0.0, (x - edge0) / (edge1 - edge0)))
    return t * t * (3 - 2 * t)


def lerp(a, b, t):
    return a + (b - a) * t


def mix_color(a, b, t):
    return [lerp(a[i], b[i], t) for i in range(3)]


def centre_weight(x, z):
    """0 over the open central square, rising to 1 over CENTRE_FADE metres beyond it: multiply a
    patch's relief by it so the middle stays flat at y = 0."""
    beyond = math.hypot(max(0.0, abs(x) - CENTRE_HALF), max(0.0, abs(z) - CENTRE_HALF))
    return smoothstep(0.0, CENTRE_FADE, beyond)


def r3(v):
    """Rounded for the JSON, so files stay small and diffs readable."""
    if isinstance(v, (list, tuple)):
        return [r3(x) for x in v]
    value = round(float(v), 3)
    return 0.0 if value == 0 else value


class Polyline:
    """A way through the patch (road, river, path) as points in x, z; distances to it shape the
    ground and paint its colour."""

    def __init__(self, points):
        self.points = [(float(x), float(z)) for x, z in points]

    def distance(self, x, z):
        return self.nearest(x, z)[0]

    def nearest(self, x, z):
        """(distance, along): how far (x, z) is from the line, and how many metres from the
        line's start its nearest point lies, for anything that varies along the way."""
        best, best_along, walked = float("inf"), 0.0, 0.0
        for (ax, az), (bx, bz) in zip(self.points, self.points[1:]):
            dx, dz = bx - ax, bz - az
            length2 = dx * dx + dz * dz
            t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (z - az) * dz) /
                                                      length2))
            d = math.hypot(x - (ax + t * dx), z - (az + t * dz))
            if d < best:
                best, best_along = d, walked + t * math.sqrt(length2)
            walked += math.sqrt(length2)
        return best, best_along

    def length(self):
        return sum(math.hypot(bx - ax, bz - az)
                   for (ax, az), (bx, bz) in zip(self.points, self.points[1:]))

    def sample(self, step):
        """Points every `step` metres along the line, with the heading (degrees about y, 0 = +z)
        of the segment each lies on: [(x, z, yaw)]."""
        out = []
        carry = 0.0
        for (ax, az), (bx, bz) in zip(self.points, self.points[1:]):
            length = math.hypot(bx - ax, bz - az)
            yaw = math.degrees(math.atan2(bx - ax, bz - az))
            d = carry
            while d < length:
                t = d / length
                out.append((ax + (bx - ax) * t, az + (bz - az) * t, yaw))
                d += step
            carry = d - length
        return out


# --- components -------------------------------------------------------------------------------

# The renderer batches copies by mesh and finish, colour apart, so every patch uses three
# finishes only: rough (stone, earth, leaves), worn (wood, cloth, thatch) and polished (metal,
# glass, water).
FINISHES = (0.05, 0.15, 0.8)


def finish(smoothness):
    if smoothness is None:
        return FINISHES[1]
    return FINISHES[0] if smoothness < 0.1 else FINISHES[1] if smoothness < 0.45 else FINISHES[2]


def material(color, smoothness=None, metallic=None):
    m = {"color": r3(list(color[:3]) + [color[3] if len(color) > 3 else 1]),
         "smoothness": finish(smoothness)}
    if metallic is not None:
        m["metallic"] = metallic
    return m


def mesh_renderer(mesh, color, smoothness=None, shadows=True):
    c = {"type": "MeshRenderer", "mesh": mesh, "materials": [material(color, smoothness)]}
    if not shadows:
        c["castShadows"] = False
    return c


def box_collider(size=None, center=None, trigger=False, layer=ENVIRONMENT_LAYER):
    c = {"type": "BoxCollider", "isStatic": True, "layer": layer}
    if trigger:
        c["isTrigger"] = True
    if size is not None:
        c["size"] = r3(size)
    if center is not None:
        c["center"] = r3(center)
    return c


def capsule_collider(radius=None, height=None, direction=None):
    c = {"type": "CapsuleCollider", "isStatic": True, "layer": ENVIRONMENT_LAYER}
    if radius is not None:
        c["radius"] = r3(radius)
    if height is not None:
        c["height"] = r3(height)
    if direction is not None:
        c["direction"] = direction
    return c


def sphere_collider(radius=None):
    c = {"type": "SphereCollider", "isStatic": True, "layer": ENVIRONMENT_LAYER}
    if radius is not None:
        c["radius"] = r3(radius)
    return c


def surface(kind):
    """Footsteps on this collider: "Stone", "Wood", "Water" (ground without one is grass)."""
    return {"type": "SurfaceKind", "surface": kind}


# --- objects ----------------------------------------------------------------------------------

def node(name, position=None, rotation=None, scale=None, components=None, children=None):
    """One scene object. Rotation is Euler degrees [x, y, z] or a yaw number."""
    o = {"name": name}
    transform = {}
    if position is not None:
        transform["position"] = r3(position)
    if rotation is not None:
        if isinstance(rotation, (int, float)):
            rotation = [0, rotation, 0]
        if any(abs(a) > 1e-6 for a in rotation):
            transform["rotation"] = r3(rotation)
    if scale is not None:
        transform["scale"] = r3(scale)
    if transform:
        o["transform"] = transform
    if components:
        o["components"] = components
    if children is not None:
        o["children"] = children
    return o


def group(name, children, position=None, rotation=None):
    return node(name, position=position, rotation=rotation, children=list(children))


def block(name, position, size, color, yaw=0.0, solid=True, mesh="Cube", smoothness=None,
          kind=None, rotation=None, shadows=True):
    """A box-shaped piece (wall, crate, beam, table) with a box collider the size of its mesh."""
    comps = [mesh_renderer(mesh, color, smoothness, shadows)]
    if solid:
        comps.append(box_collider())
    if kind:
        comps.append(surface(kind))
    return node(name, position, rotation if rotation is not None else yaw, size, comps)


def column(name, base, radius, height, color, solid=True, smoothness=None, kind=None,
           mesh="Cylinder", rotation=None):
    """An upright cylinder standing on `base` (its bottom centre); capsule-collided."""
    x, y, z = base
    comps = [mesh_renderer(mesh, color, smoothness)]
    if solid:
        comps.append(capsule_collider())
    if kind:
        comps.append(surface(kind))
    return node(name, [x, y + height / 2, z], rotation, [radius * 2, height / 2, radius * 2],
                comps)


def log(name, centre, radius, length, yaw, color, solid=True, pitch=0.0):
    """A cylinder lying along the ground, its axis turned `yaw` from +z (a beam, a fallen log)."""
    comps = [mesh_renderer("Cylinder", color, 0.1)]
    if solid:
        comps.append(capsule_collider())
    return node(name, centre, [90 + pitch, yaw, 0], [radius * 2, length / 2, radius * 2], comps)


def segment_wall(name, a, b, height, thickness, color, base_y=0.0, solid=True, kind="Stone",
                 smoothness=0.05):
    """A straight wall from point a to point b (x, z) standing on base_y."""
    (ax, az), (bx, bz) = a, b
    length = math.hypot(bx - ax, bz - az)
    yaw = math.degrees(math.atan2(bx - ax, bz - az))
    return block(name, [(ax + bx) / 2, base_y + height / 2, (az + bz) / 2],
                 [thickness, height, length], color, yaw, solid, kind=kind, smoothness=smoothness)


def gable_roof(name, centre, width, depth, rise, color, yaw=0.0, ridge_color=None):
    """Two sloping halves meeting at a ridge that runs along the local x axis; `centre` is the
    middle of the eaves' plane. The underside is open, as eaves seen from below are."""
    half = depth / 2
    children = [
        node("South", [0, rise / 2, -half / 2], 0, [width, rise, half],
             [mesh_renderer("Wedge", color, 0.05)]),
        node("North", [0, rise / 2, half / 2], 180, [width, rise, half],
             [mesh_renderer("Wedge", color, 0.05)]),
    ]
    if ridge_color is not None:
        children.append(node("Ridge", [0, rise, 0], [0, 0, 90],
                             [0.22, width / 2 + 0.05, 0.22],
                             [mesh_renderer("Cylinder", ridge_color, 0.1)]))
    return node(name, centre, yaw, None, None, children)


def house(name, position, yaw, width, depth, wall_height, wall_color, roof_color, rise=None,
          overhang=0.5, door_color=(0.32, 0.2, 0.11), frame_color=None, chimney=False,
          windows=True):
    """A cottage: a solid body, a pitched roof whose ridge runs along its width, a door on its
    south (local -z) face, shuttered windows and, if asked, a chimney."""
    rise = rise if rise is not None else depth * 0.45
    x, y, z = position
    children = [
        block("Body", [0, wall_height / 2, 0], [width, wall_height, depth], wall_color,
              kind="Stone", smoothness=0.05),
        # A stone footing reaches down to the ground where it falls away under the walls.
        block("Footing", [0, -0.3, 0], [width + 0.2, 0.8, depth + 0.2], (0.5, 0.48, 0.45),
              solid=False, smoothness=0.05),
        gable_roof("Roof", [0, wall_height, 0], width + overhang * 2, depth + overhang * 2, rise,
                   roof_color),
        # Gable ends close the triangle between the walls and the roof.
        node("GableEast", [width / 2 - 0.05, wall_height + rise / 2, -depth / 4], 0,
             [0.1, rise, depth / 2], [mesh_renderer("Wedge", wall_color, 0.05)]),
        node("GableEastBack", [width / 2 - 0.05, wall_height + rise / 2, depth / 4], 180,
             [0.1, rise, depth / 2], [mesh_renderer("Wedge", wall_color, 0.05)]),
        node("GableWest", [-width / 2 + 0.05, wall_height + rise / 2, -depth / 4], 0,
             [0.1, rise, depth / 2], [mesh_renderer("Wedge", wall_color, 0.05)]),
        node("GableWestBack", [-width / 2 + 0.05, wall_height + rise / 2, depth / 4], 180,
             [0.1, rise, depth / 2], [mesh_renderer("Wedge", wall_color, 0.05)]),
        block("Door", [0, 0.95, -depth / 2 - 0.04], [1.1, 1.9, 0.1], door_color, solid=False,
              smoothness=0.15),
    ]
    if frame_color is not None:
        for i, fx in enumerate((-width / 2 + 0.12, width / 2 - 0.12)):
            children.append(block("Beam%d" % (i + 1), [fx, wall_height / 2, -depth / 2 - 0.06],
                                  [0.22, wall_height, 0.1], frame_color, solid=False))
        children.append(block("Lintel", [0, wall_height - 0.1, -depth / 2 - 0.06],
                              [width, 0.2, 0.1], frame_color, solid=False))
    if windows and width >= 4:
        for i, wx in enumerate((-width / 4 - 0.3, width / 4 + 0.3)):
            children.append(block("Window%d" % (i + 1), [wx, wall_height * 0.6, -depth / 2 - 0.04],
                                  [0.8, 0.7, 0.08], (0.12, 0.1, 0.08), solid=False))
            children.append(block("Shutter%d" % (i + 1),
                                  [wx - 0.62, wall_height * 0.6, -depth / 2 - 0.06],
                                  [0.42, 0.76, 0.06], door_color, solid=False))
    if chimney:
        children.append(block("Chimney", [width / 2 - 0.8, wall_height + rise * 0.75, depth / 4],
                              [0.7, rise * 1.2, 0.7], (0.45, 0.42, 0.4), kind="Stone",
                              smoothness=0.05))
    return node(name, [x, y, z], yaw, None, None, children)


def tree(name, x, y, z, rng, kind="broadleaf", size=1.0, trunk_color=(0.33, 0.23, 0.14),
         leaf_color=(0.25, 0.42, 0.17)):
    """A tree standing at ground height y: a trunk (collided) and a crown of cones (pine) or
    spheres (broadleaf), tinted a little apart from its neighbours."""
    tint = rng.uniform(-0.05, 0.05)
    leaf = [max(0.0, min(1.0, c + tint + rng.uniform(-0.02, 0.02))) for c in leaf_color]
    yaw = rng.uniform(0, 360)
    if kind == "pine":
        height = 7.5 * size
        trunk_r = 0.22 * size
        children = [column("Trunk", [0, 0, 0], trunk_r, height * 0.45, trunk_color, mesh="Cylinder")]
        for i, (h, w) in enumerate(((0.38, 3.4), (0.56, 2.7), (0.72, 1.9), (0.86, 1.1))):
            children.append(node("Crown%d" % (i + 1), [0, height * h, 0], 0,
                                 [w * size, height * 0.3, w * size],
                                 [mesh_renderer("Cone", leaf, 0.05)]))
    else:
        height = 5.5 * size
        trunk_r = 0.26 * size
        children = [column("Trunk", [0, 0, 0], trunk_r, height * 0.6, trunk_color)]
        crown = 3.6 * size
        children.append(node("Crown", [0, height * 0.7, 0], 0, [crown, crown * 0.85, crown],
                             [mesh_renderer("Sphere", leaf, 0.05)]))
        for i in range(2):
            a = math.radians(yaw + i * 150)
            r = crown * 0.35
            s = crown * rng.uniform(0.55, 0.7)
            children.append(node("Bough%d" % (i + 1),
                                 [math.sin(a) * r, height * 0.62 + rng.uniform(-0.3, 0.4),
                                  math.cos(a) * r], 0, [s, s * 0.8, s],
                                 [mesh_renderer("Sphere", mix_color(leaf, [0.3, 0.4, 0.15], 0.2),
                                                0.05)]))
    return node(name, [x, y, z], yaw, None, None, children)


def rock(name, x, y, z, rng, size=1.0, color=(0.5, 0.49, 0.46), solid=True):
    """A boulder half sunk into the ground, squashed and turned so no two look alike."""
    sx, sy, sz = (size * rng.uniform(0.9, 1.4), size * rng.uniform(0.55, 0.8),
                  size * rng.uniform(0.8, 1.2))
    shade = rng.uniform(-0.05, 0.04)
    c = [v + shade for v in color]
    comps = [mesh_renderer("Sphere", c, 0.05)]
    if solid and size >= 0.6:
        comps.append(box_collider([0.8, 0.8, 0.8]))
        comps.append(surface("Stone"))
    return node(name, [x, y + sy * 0.18, z], [rng.uniform(-8, 8), rng.uniform(0, 360), 0],
                [sx, sy, sz], comps)


def tuft(name, x, y, z, rng, color=(0.4, 0.56, 0.24), size=1.6):
    """A grass tuft: a few thin cones, no collider (feet pass through grass)."""
    children = []
    for i in range(3):
        a = rng.uniform(0, 2 * math.pi)
        h = rng.uniform(0.35, 0.6) * size
        children.append(node("Blade%d" % (i + 1), [math.sin(a) * 0.12, h / 2, math.cos(a) * 0.12],
                             [rng.uniform(-12, 12), 0, rng.uniform(-12, 12)],
                             [0.12 * size, h, 0.12 * size],
                             [mesh_renderer("Cone", [v + rng.uniform(-0.04, 0.04) for v in color],
                                            0.1, shadows=False)]))
    return node(name, [x, y, z], None, None, None, children)


def bush(name, x, y, z, rng, size=1.0, color=(0.24, 0.38, 0.16)):
    """A shrub of two spheres, dense enough to stop a walker (and cover a crouching one)."""
    s = size * rng.uniform(0.8, 1.2)
    c = [v + rng.uniform(-0.03, 0.03) for v in color]
    return node(name, [x, y, z], rng.uniform(0, 360), None, None, [
        node("Leaves", [0, s * 0.35, 0], 0, [s * 1.3, s * 0.8, s * 1.1],
             [mesh_renderer("Sphere", c, 0.05), sphere_collider(0.4)]),
        node("Top", [s * 0.25, s * 0.55, s * 0.1], 0, [s * 0.8, s * 0.6, s * 0.8],
             [mesh_renderer("Sphere", mix_color(c, [0.35, 0.45, 0.2], 0.3), 0.05)]),
    ])


def fence(name, points, ground, height=1.1, spacing=2.5, color=(0.45, 0.33, 0.2), solid=True,
          post_radius=0.08):
    """A post-and-rail fence along points (x, z), each post on `ground(x, z)`. Each span carries
    one thin box collider, so the fence blocks but can be jumped."""
    children = []
    index = 0
    for (ax, az), (bx, bz) in zip(points, points[1:]):
        length = math.hypot(bx - ax, bz - az)
        spans = max(1, int(round(length / spacing)))
        for s in range(spans):
            t0, t1 = s / spans, (s + 1) / spans
            x0, z0 = ax + (bx - ax) * t0, az + (bz - az) * t0
            x1, z1 = ax + (bx - ax) * t1, az + (bz - az) * t1
            y0, y1 = ground(x0, z0), ground(x1, z1)
            index += 1
            children.append(column("Post%d" % index, [x0, y0 - 0.1, z0], post_radius, height + 0.1,
                                   color, solid=False))
            span_len = math.hypot(x1 - x0, z1 - z0)
            yaw = math.degrees(math.atan2(x1 - x0, z1 - z0))
            pitch = -math.degrees(math.atan2(y1 - y0, span_len))
            mid = [(x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2]
            rails = []
            for r, h in (("RailLow", 0.45), ("RailHigh", height - 0.1)):
                rails.append(node(r, [0, h, 0], None, [0.07, 0.1, span_len],
                                  [mesh_renderer("Cube", color, 0.15)]))
            comps = [box_collider([0.2, height, span_len], [0, height / 2, 0])] if solid else None
            children.append(node("Span%d" % index, mid, [pitch, yaw, 0], None, comps, rails))
    ex, ez = points[-1]
    children.append(column("Post%d" % (index + 1), [ex, ground(ex, ez) - 0.1, ez], post_radius,
                           height + 0.1, color, solid=False))
    return node(name, None, None, None, None, children)


def water(name, centre, size, surface_y, color=(0.22, 0.36, 0.42), depth=2.0, yaw=0.0):
    """A body of water: a flat plane at surface_y (size x, z in metres) over a trigger volume
    marked as water, so characters wade and swim in it and footsteps splash."""
    x, z = centre
    return node(name, [x, surface_y, z], yaw, None, None, [
        node("Surface", [0, 0, 0], 0, [size[0] / 10, 1, size[1] / 10],
             [mesh_renderer("Plane", color, 0.85, shadows=False)]),
        node("Volume", [0, -depth / 2, 0], 0, None,
             [box_collider([size[0], depth, size[1]], trigger=True, layer=TRIGGER_LAYER),
              {"type": "WaterVolume"}, surface("Water")]),
    ])


def ground_strip(name, a, b, width, ground, color, lift=0.03, shadows=False):
    """A flat strip laid on the ground between a and b (a plank walk, a paved stretch): a thin
    box tilted to the slope between its ends."""
    (ax, az), (bx, bz) = a, b
    ya, yb = ground(ax, az), ground(bx, bz)
    length = math.hypot(bx - ax, bz - az)
    yaw = math.degrees(math.atan2(bx - ax, bz - az))
    pitch = -math.degrees(math.atan2(yb - ya, length))
    return node(name, [(ax + bx) / 2, (ya + yb) / 2 + lift, (az + bz) / 2], [pitch, yaw, 0],
                [width, 0.04, length], [mesh_renderer("Cube", color, 0.05, shadows)])


def lamp(name, position, color, intensity=1.4, light_range=9.0):
    """A point light: a window's glow, a brazier, candles."""
    return node(name, position, None, None,
                [{"type": "Light", "lightType": "Point", "color": r3(list(color) + [1]),
                  "intensity": intensity, "range": light_range}])


def cone(name, base, radius, height, color, rotation=None, smoothness=None, solid=False):
    """A cone standing on `base` (the middle of its foot): a spire, a roof, a tent, a peak.
    A solid one gets a box inside its lower half."""
    x, y, z = base
    comps = [mesh_renderer("Cone", color, smoothness)]
    if solid:
        comps.append(box_collider([0.6, 0.5, 0.6], [0, -0.25, 0]))
    return node(name, [x, y + height / 2, z], rotation, [radius * 2, height, radius * 2], comps)


def torch(name, position, pole_color=(0.3, 0.2, 0.12)):
    """A standing torch: a pole, an iron bowl and the fire effect with its warm light."""
    x, y, z = position
    return node(name, [x, y, z], None, None, None, [
        column("Pole", [0, 0, 0], 0.07, 1.9, pole_color),
        node("Bowl", [0, 1.95, 0], 0, [0.32, 0.1, 0.32],
             [mesh_renderer("Cylinder", (0.2, 0.19, 0.18), 0.4)]),
        {"name": "Fire", "prefab": "prefabs/effects/torch_fire.prefab.json",
         "transform": {"position": [0, 2.08, 0]}},
        node("Glow", [0, 2.4, 0], None, None,
             [{"type": "Light", "lightType": "Point", "color": [1, 0.66, 0.32, 1],
               "intensity": 1.6, "range": 9}]),
    ])


def sites(markers):
    """The empty markers missions place their fights, flags, doors and end triggers at:
    {"Gate": (x, y, z), ...} under one "Sites" object."""
    return node("Sites", None, None, None, None,
                [node(name, list(p)) for name, p in markers.items()])


def ambience(music, bed, opening, one_shots, music_volume=0.45, bed_volume=0.6, start_time=6.0,
             delay_time=9.0):
    # Clips are named as assets/audio/ keeps them: music "story_calm", beds and one-shots
    # "birds", "crow_1" (under ambient/).
    music = "audio/music/%s.wav" % music
    bed = "audio/ambient/%s.wav" % bed
    opening = "audio/ambient/%s.wav" % opening
    one_shots = ["audio/ambient/%s.wav" % clip for clip in one_shots]
    """The patch's sound: its music and ambient bed loop from the start; once play begins the
    SoundRepeater plays the opening clip, then random one-shots from the pool, on a third
    source (so the loops are never cut)."""
    def source(name, clip, volume, loop, *more):
        c = {"type": "AudioSource", "clip": clip, "volume": volume, "loop": loop,
             "playOnAwake": loop}
        return node(name, None, None, None, [c, *more])
    # LevelMusic silences the game-wide background tune while the patch's own plays.
    return node("Ambience", None, None, None, None, [
        source("Music", music, music_volume, True, {"type": "LevelMusic"}),
        source("Bed", bed, bed_volume, True),
        node("Calls", None, None, None, [
            {"type": "AudioSource", "volume": 0.7, "loop": False, "playOnAwake": False},
            {"type": "SoundRepeater", "audioSource": None, "startTime": start_time,
             "delayTime": delay_time, "mainModeSound": opening, "audioClips": one_shots},
        ]),
    ])


# --- ground and files ---------------------------------------------------------------------------

class Ground:
    """A patch's terrain: `extent` metres square centred on the origin, `samples` a side, heights
    from `height(x, z)` in metres (the centre square must be 0), colours from `color(x, z)`.

    The image stores height + base over height_range; the Terrain object sits at
    (-extent / 2, -base, -extent / 2), so world y is exactly `height(x, z)`."""

    # Two metres a sample: the renderer draws terrain in patches of 32 × 32 cells, so a coarser
    # grid costs fewer draw calls, and these grounds have no detail finer than that.
    def __init__(self, patch, height, color, extent=240.0, samples=121, height_range=40.0,
                 base=8.0, color_pixels=512):
        self.patch, self.height, self.color = patch, height, color
        self.extent, self.samples = float(extent), samples
        self.height_range, self.base = float(height_range), float(base)
        self.color_pixels = color_pixels
        self._grid = None

    def _sample_grid(self):
        if self._grid is None:
            n = self.samples
            step = self.extent / (n - 1)
            self._grid = [[self.height(-self.extent / 2 + c * step, -self.extent / 2 + r * step)
                           for c in range(n)] for r in range(n)]
        return self._grid

    def at(self, x, z):
        """The height the Terrain will report at (x, z): the grid's samples interpolated across
        the same two triangles per cell the engine uses, so props sit exactly on it."""
        grid = self._sample_grid()
        n = self.samples
        step = self.extent / (n - 1)
        fx = min(max((x + self.extent / 2) / step, 0.0), n - 1.000001)
        fz = min(max((z + self.extent / 2) / step, 0.0), n - 1.000001)
        ix, iz = int(fx), int(fz)
        tx, tz = fx - ix, fz - iz
        h00, h10 = grid[iz][ix], grid[iz][ix + 1]
        h01, h11 = grid[iz + 1][ix], grid[iz + 1][ix + 1]
        # Cells split along the diagonal from (0, 0) to (1, 1), as the index order a, c, b / a, d, c.
        if tx >= tz:
            return h00 + (h10 - h00) * tx + (h11 - h10) * tz
        return h00 + (h11 - h01) * tx + (h01 - h00) * tz

    def write(self):
        n = self.samples
        grid = self._sample_grid()
        rows = []
        for row in range(n):
            values = []
            for column_index in range(n):
                h = (grid[n - 1 - row][column_index] + self.base) / self.height_range
                values.append(int(round(min(max(h, 0.0), 1.0) * 65535)))
            rows.append(struct.pack(">%dH" % n, *values))
        path = os.path.join(ASSETS, "terrain", self.patch + ".pgm")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(b"P5\n# %s, written by scripts/make-environments\n%d %d\n65535\n"
                      % (self.patch.encode(), n, n))
            out.write(b"".join(rows))
        self._write_color_map()

    def _write_color_map(self):
        # Row 0 of the texture is the terrain's south (-z) edge: the terrain's v runs with +z.
        n = self.color_pixels
        step = self.extent / n
        raw = bytearray()
        for row in range(n):
            raw.append(0)
            z = -self.extent / 2 + (row + 0.5) * step
            for column_index in range(n):
                x = -self.extent / 2 + (column_index + 0.5) * step
                r, g, b = self.color(x, z)
                raw += bytes(int(round(min(max(v, 0.0), 1.0) * 255)) for v in (r, g, b))
        path = os.path.join(ASSETS, "terrain", self.patch + "_colors.png")
        with open(path, "wb") as out:
            out.write(_png(n, n, bytes(raw)))

    def terrain_object(self):
        return node("Terrain", [-self.extent / 2, -self.base, -self.extent / 2], None, None, [
            {"type": "Terrain", "size": r3([self.extent, self.height_range, self.extent]),
             "resolution": self.samples, "heightImage": "terrain/%s.pgm" % self.patch,
             "material": {"color": [1, 1, 1, 1],
                          "texture": "terrain/%s_colors.png" % self.patch, "smoothness": 0.05},
             "textureTiling": 1},
            {"type": "TerrainCollider"},
        ])


def _png(width, height, raw_rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xffffffff)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw_rows, 9)) + chunk(b"IEND", b""))


def flowers(x, z, col, colors, density=0.06, seed=0):
    """Scatters single-pixel blossoms over a ground colour: a cheap meadow detail that costs no
    object. `colors` are the blossoms' colours; density is the share of pixels that bloom."""
    h = (int(x * 7.31 + 1000) * 73856093) ^ (int(z * 7.31 + 1000) * 19349663) ^ (seed * 83492791)
    h = (h ^ (h >> 13)) * 1274126177 & 0xffffffff
    if (h & 0xffff) / 65536.0 < density * smoothstep(-0.1, 0.4, perlin(x * 0.05 + seed, z * 0.05)):
        # Half-mixed, so a blossom seen close up is a soft fleck in the grass, not a blot.
        return mix_color(col, colors[(h >> 16) % len(colors)], 0.3)
    return col


def speckle(x, z, amount, frequency=0.35, offset=(0.0, 0.0)):
    """A small colour variation for ground colours, so grass and dirt are never one flat tone."""
    return amount * (perlin(x * frequency + offset[0], z * frequency + offset[1]) +
                     0.5 * perlin(x * frequency * 3.1 + offset[1], z * frequency * 3.1 + offset[0]))


def sun(rotation, color, intensity=1.1):
    return node("Sun", [0, 40, 0], rotation, None,
                [{"type": "Light", "lightType": "Directional", "color": r3(list(color) + [1]),
                  "intensity": intensity}])


def sky(zenith, horizon, ground_color, ambient=1.0, glow=1.0, fog_start=0.3):
    return node("Sky", None, None, None, [
        {"type": "Environment", "skyZenithColor": r3(list(zenith) + [1]),
         "skyHorizonColor": r3(list(horizon) + [1]), "groundColor": r3(list(ground_color) + [1]),
         "ambientIntensity": ambient, "sunGlow": glow, "fogEnabled": True, "fogStart": fog_start},
    ])


class Patch:
    """One environment variant: its prefab root's name, its file name (snake_case), the ground,
    the header comment for the prefab and the object tree below the root."""

    def __init__(self, name, file_name, ground, description, children, scene_name, eye_yaw=0.0):
        self.name, self.file_name, self.ground = name, file_name, ground
        self.description, self.children, self.scene_name = description, children, scene_name
        self.eye_yaw = eye_yaw  # where the eye camera by the spawn point looks

    def write(self):
        self.ground.write()
        root = node(self.name, None, None, None, None,
                    [self.ground.terrain_object()] + list(self.children))
        _fix_paths(root, self.name)
        text = _comment(self.description) + _dump({"root": root}, 0) + "\n"
        path = os.path.join(ASSETS, "prefabs", "environments", self.file_name + ".prefab.json")
        with open(path, "w") as out:
            out.write(text)
        self._write_scene()
        return count_renderers(root)

    def _write_scene(self):
        """Env_<Patch>: the patch alone under a free camera at the briefing's overview, and a
        second camera at a player's eye by the spawn point for screenshots."""
        objects = [
            {"name": "Environment", "prefab": "prefabs/environments/%s.prefab.json"
             % self.file_name},
            node("OverviewCamera", [0, 16, -38], [24, 0, 0], None, [
                {"type": "Camera", "isMain": True, "fieldOfView": 55, "nearClipPlane": 0.3,
                 "farClipPlane": 400},
                {"type": "FreeCamera", "moveSpeed": 10, "fastMultiplier": 4,
                 "lookSensitivity": 2, "keyLookSpeed": 80},
                {"type": "AudioListener"}]),
            node("EyeCamera", [0, 1.7, -15], [6, self.eye_yaw, 0], None, [
                {"type": "Camera", "isMain": False, "fieldOfView": 60, "nearClipPlane": 0.3,
                 "farClipPlane": 400}]),
        ]
        header = ("The %s environment on its own, to walk through with the free camera "
                  "(dunmarrow --scene %s). Written by scripts/make-environments."
                  % (self.name, self.scene_name))
        path = os.path.join(ASSETS, "scenes", self.scene_name + ".scene.json")
        with open(path, "w") as out:
            out.write(_comment(header) + _dump({"objects": objects}, 0) + "\n")


def count_renderers(o):
    own = sum(1 for c in o.get("components", []) if c.get("type") == "MeshRenderer")
    return own + sum(count_renderers(c) for c in o.get("children", []))


def _fix_paths(root, root_name):
    """SoundRepeater's source is the AudioSource beside it: write its path from the root."""
    def walk(o, path):
        for c in o.get("components", []):
            if c.get("type") == "SoundRepeater" and c.get("audioSource") is None:
                c["audioSource"] = path
        for child in o.get("children", []):
            walk(child, path + "/" + child["name"])
    walk(root, root_name)


def _comment(text):
    words, lines, line = text.split(), [], "//"
    for w in words:
        if len(line) + 1 + len(w) > 99:
            lines.append(line)
            line = "//"
        line += " " + w
    lines.append(line)
    return "\n".join(lines) + "\n"


def _dump(value, indent):
    """JSON with one object per line, its children indented below it: readable diffs without the
    bulk of a fully indented file."""
    if isinstance(value, dict) and "children" in value:
        pad = "  " * (indent + 1)
        head = {k: v for k, v in value.items() if k != "children"}
        inner = json.dumps(head, separators=(", ", ": "))[1:-1]
        if not value["children"]:
            return "{" + inner + (", " if inner else "") + '"children": []}'
        kids = (",\n").join(pad + "  " + _dump(c, indent + 1) for c in value["children"])
        return ("{" + inner + (", " if inner else "") + '"children": [\n' + kids + "\n" + pad +
                "]}")
    if isinstance(value, dict) and ("root" in value or "objects" in value):
        key = "root" if "root" in value else "objects"
        if key == "root":
            return '{\n  "root": ' + _dump(value["root"], 0) + "\n}"
        items = ",\n".join("    " + _dump(o, 1) for o in value["objects"])
        return '{\n  "objects": [\n' + items + "\n  ]\n}"
    return json.dumps(value, separators=(", ", ": "))


def rng_for(name):
    """The patch's own generator, seeded from its name so patches do not share draws."""
    return random.Random(zlib.crc32(name.encode()))


def pad_weight(x, z, pads, fade=6.0):
    """0 on any of the flat pads [(x, z, radius)] a building stands on, rising to 1 over `fade`
    metres beyond: multiply relief by it so foundations sit level."""
    weight = 1.0
    for px, pz, radius in pads:
        weight = min(weight, smoothstep(radius, radius + fade, math.hypot(x - px, z - pz)))
    return weight


def facing(x, z, tx=0.0, tz=0.0):
    """The yaw that turns an object's front (local -z, where a house has its door) from (x, z)
    toward (tx, tz)."""
    return math.degrees(math.atan2(x - tx, z - tz))
