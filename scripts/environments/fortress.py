"""Patch 6: the fortress.

A siege field with its camp in front of curtain walls 9 m high with round corner towers, the
gatehouse whose portcullis rises for the player, a courtyard with stables, well and stores, a
ramp up the inside of the east wall to its wall walk, and the great hall at the back, about
155 m from the camp to the wall walk.
"""

import math

import common as c

NAME = "fortress"
EXTENT, SAMPLES, BASE, RANGE = 160.0, 161, 4.0, 20.0

GRASS = (0.38, 0.49, 0.26)
WALL = (0.55, 0.53, 0.49)
WALL_DARK = (0.45, 0.43, 0.4)
SLATE = (0.24, 0.26, 0.3)
TIMBER = (0.36, 0.26, 0.17)
BANNER = (0.55, 0.1, 0.09)
CANVAS = (0.78, 0.72, 0.6)

# The curtain wall's centre lines and its height; the gate is in the middle of the south side.
WEST, EAST, SOUTH, NORTH = -34.0, 34.0, 32.0, 78.0
WALL_HEIGHT, WALL_THICK = 9.0, 3.0
GATE_TOWER_X, GATE_TOWER_SIZE = 6.3, 6.0
HALL = (0.0, 70.0, 26.0, 12.0, 9.0)  # centre x, z, width, depth, eaves height
RAMP = (31.0, 40.0, 62.0)  # x of its middle, foot z, top z (where it meets the wall walk)
CAMP = (-40.0, -8.0)

ROUTE = c.Polyline([(-40, -8), (0, 0), (0, 28), (0, 48), (31, 40), (31, 62), (34, 74)])
# The trodden way across the field: from the camp and from the south to the gate.
ROAD_LINE = c.Polyline([(0, -80), (0, 30)])

SITES = {
    "Field": (0, 0, 0),
    "Camp": (CAMP[0], 0, CAMP[1] - 3.5),
    "Gate": (0, 0, 28),
    "Courtyard": (0, 0, 48),
    "Ramp": (31, 0, 39),
    "Rampart": (34, WALL_HEIGHT, 68),
    "Hall": (0, 0, 62),
}


def height(x, z):
    if abs(x) <= 50 and -32 <= z <= 84:
        return 0.0
    d = math.hypot(max(0.0, abs(x) - 50), max(0.0, -32 - z, z - 84))
    hills = (c.fbm(x, z, 0.02, 4, (7.7, 2.2)) * 3.0 + 3.0) * c.smoothstep(0, 18, d)
    rim = 7.0 * c.smoothstep(10, 40, d)
    return hills + rim


def wall_run(name, x0, z0, x1, z1):
    """A stretch of curtain wall with its merlons along the outer (field) side."""
    dx, dz = x1 - x0, z1 - z0
    length = math.hypot(dx, dz)
    yaw = math.degrees(math.atan2(dx, dz))
    mx, mz = (x0 + x1) / 2, (z0 + z1) / 2
    # Outward: away from the courtyard's middle.
    cx, cz = (WEST + EAST) / 2, (SOUTH + NORTH) / 2
    nx, nz = dz / length, -dx / length
    if (mx + nx - cx) ** 2 + (mz + nz - cz) ** 2 < (mx - cx) ** 2 + (mz - cz) ** 2:
        nx, nz = -nx, -nz
    parts = [c.block("Wall", (mx, WALL_HEIGHT / 2, mz), (WALL_THICK, WALL_HEIGHT, length), WALL,
                   rotation=(0, yaw, 0)),
             c.block("Footing", (mx + nx * 0.2, 0.4, mz + nz * 0.2), (WALL_THICK + 0.6, 0.8, length),
                   WALL_DARK, rotation=(0, yaw, 0))]
    count = int(length // 2.2)
    for i in range(count):
        t = (i + 0.5) / count
        px = x0 + dx * t + nx * (WALL_THICK / 2 - 0.3)
        pz = z0 + dz * t + nz * (WALL_THICK / 2 - 0.3)
        parts.append(c.block("Merlon%02d" % (i + 1), (px, WALL_HEIGHT + 0.5, pz), (0.6, 1.0, 1.1),
                           WALL, rotation=(0, yaw, 0)))
    return c.group(name, parts)


def round_tower(name, x, z, radius=4.5, tall=13.0):
    return c.group(name, [
        c.column("Body", (0, 0, 0), radius, tall, WALL, kind="Stone", smoothness=0.05),
        c.column("Parapet", (0, tall, 0), radius + 0.4, 1.0, WALL_DARK, solid=False),
        c.cone("Roof", (0, tall + 1.0, 0), radius + 0.7, 4.0, SLATE, smoothness=0.05),
        c.block("Slit", (0, tall * 0.6, -radius + 0.02), (0.3, 1.2, 0.1), (0.1, 0.1, 0.1), solid=False),
    ], position=(x, 0, z))


def square_tower(name, x, z, size, tall):
    parts = [c.block("Body", (0, tall / 2, 0), (size, tall, size), WALL)]
    n = 0
    for side in range(4):
        for k in range(3):
            n += 1
            off = (k - 1) * size / 3
            px, pz = [(off, -size / 2 + 0.3), (size / 2 - 0.3, off), (off, size / 2 - 0.3),
                      (-size / 2 + 0.3, off)][side]
            parts.append(c.block("Merlon%02d" % n, (px, tall + 0.5, pz), (0.9, 1.0, 0.9), WALL))
    return c.group(name, parts, position=(x, 0, z))


def gatehouse():
    half = GATE_TOWER_SIZE / 2
    return c.group("Gatehouse", [
        square_tower("WestTower", -GATE_TOWER_X, SOUTH, GATE_TOWER_SIZE, 12.0),
        square_tower("EastTower", GATE_TOWER_X, SOUTH, GATE_TOWER_SIZE, 12.0),
        {"name": "Portcullis", "prefab": "prefabs/props/iron_portcullis.prefab.json",
         "transform": {"position": [0, 0, SOUTH]}},
        c.block("Bridge", (0, 9.6, SOUTH), (2 * (GATE_TOWER_X - half) + 0.4, 1.4, WALL_THICK), WALL),
        c.block("Passage", (0, 8.2, SOUTH + 2.6), (4.4, 1.4, 2.4), WALL_DARK),
        c.block("BannerWest", (-GATE_TOWER_X, 7.5, SOUTH - half - 0.05), (1.6, 4.0, 0.06), BANNER,
              solid=False, smoothness=0.1),
        c.block("BannerEast", (GATE_TOWER_X, 7.5, SOUTH - half - 0.05), (1.6, 4.0, 0.06), BANNER,
              solid=False, smoothness=0.1),
        c.torch("TorchWest", (-4.4, 0, SOUTH - 3.6)),
        c.torch("TorchEast", (4.4, 0, SOUTH - 3.6)),
    ])


def curtain():
    gate_edge = GATE_TOWER_X + GATE_TOWER_SIZE / 2
    return c.group("Curtain", [
        wall_run("SouthWest", WEST, SOUTH, -gate_edge, SOUTH),
        wall_run("SouthEast", gate_edge, SOUTH, EAST, SOUTH),
        wall_run("West", WEST, SOUTH, WEST, NORTH),
        wall_run("East", EAST, SOUTH, EAST, NORTH),
        wall_run("North", WEST, NORTH, EAST, NORTH),
        round_tower("TowerSouthWest", WEST, SOUTH),
        round_tower("TowerSouthEast", EAST, SOUTH),
        round_tower("TowerNorthWest", WEST, NORTH, 5.0, 15.0),
        round_tower("TowerNorthEast", EAST, NORTH, 5.0, 15.0),
        square_tower("TowerWest", WEST, 55, 7.0, 12.0),
    ])


def great_hall():
    x, z, width, depth, eaves = HALL
    half = width / 2
    rise = depth / 2  # a steep roof, pitched at 45 degrees
    slab = math.hypot(depth / 2, rise) + 0.9
    front = -depth / 2
    parts = [
        c.block("Body", (0, eaves / 2, 0), (width, eaves, depth), (0.6, 0.57, 0.5)),
        c.block("Plinth", (0, 0.3, 0), (width + 0.8, 0.6, depth + 0.8), WALL_DARK),
        c.block("Gable", (0, eaves, 0), (width - 0.4, rise * math.sqrt(2), rise * math.sqrt(2)),
              (0.6, 0.57, 0.5), rotation=(45, 0, 0)),
        c.block("RoofSouth", (0, eaves + rise / 2 + 0.15, front / 2 - 0.1), (width + 1.2, 0.35, slab),
              SLATE, rotation=(-45, 0, 0)),
        c.block("RoofNorth", (0, eaves + rise / 2 + 0.15, -front / 2 + 0.1), (width + 1.2, 0.35, slab),
              SLATE, rotation=(45, 0, 0)),
        c.block("Doors", (0, 2.3, front - 0.03), (3.2, 4.6, 0.1), (0.26, 0.17, 0.1), solid=False,
              smoothness=0.15),
        c.block("Lintel", (0, 4.8, front - 0.1), (4.0, 0.4, 0.3), WALL_DARK),
        c.block("Step", (0, 0.12, front - 1.2), (5.0, 0.24, 1.6), WALL_DARK),
        c.block("BannerWest", (-3.2, 5.0, front - 0.06), (1.4, 3.6, 0.06), BANNER, solid=False,
              smoothness=0.1),
        c.block("BannerEast", (3.2, 5.0, front - 0.06), (1.4, 3.6, 0.06), BANNER, solid=False,
              smoothness=0.1),
        c.torch("TorchWest", (-2.6, 0, front - 1.6)),
        c.torch("TorchEast", (2.6, 0, front - 1.6)),
    ]
    for i in range(5):
        wx = -half + 2.6 + i * (width - 5.2) / 4
        if abs(wx) < 3:
            continue
        parts.append(c.block("Window%d" % (i + 1), (wx, 6.2, front - 0.03), (0.8, 1.8, 0.06),
                           (0.95, 0.72, 0.38), solid=False))
    parts.append(c.block("Chimney", (half - 3, eaves + rise - 1, 2), (1.2, 5, 1.2), WALL_DARK))
    return c.group("GreatHall", parts, position=(x, 0, z))


def wall_ramp():
    """A stone ramp along the inside of the east wall, up to its wall walk."""
    x, z0, z1 = RAMP
    run, rise = z1 - z0, WALL_HEIGHT
    slope = math.hypot(run, rise)
    pitch = -math.degrees(math.atan2(rise, run))
    parts = [
        c.node("Fill", (x, rise / 2, (z0 + z1) / 2), None, (3.0, rise, run), [c.mesh_renderer("Wedge", WALL_DARK, 0.05)]),
        c.node("Slope", (x, rise / 2 - 0.15, (z0 + z1) / 2), (pitch, 0, 0), (3.0, 0.3, slope),
               [c.box_collider(), c.surface("Stone")]),
    ]
    # Blocks under the slope keep anyone from walking in under it from the courtyard.
    for i in range(8):
        za, zb = z0 + run * i / 8, z0 + run * (i + 1) / 8
        top = rise * i / 8 - 0.1
        if top <= 0.2:
            continue
        parts.append(c.node("Under%d" % i, (x, top / 2, (za + zb) / 2), None, (2.9, top, zb - za),
                            [c.box_collider()]))
    return c.group("WallRamp", parts)


def courtyard(rng):
    props = [c.group("Well", [
                 c.column("Ring", (0, 0, 0), 1.1, 0.9, WALL_DARK, kind="Stone"),
                 c.column("Water", (0, 0.86, 0), 0.9, 0.04, (0.1, 0.14, 0.16), solid=False,
                            smoothness=0.85),
                 c.block("PostWest", (-1.0, 1.4, 0), (0.18, 1.9, 0.18), TIMBER, smoothness=0.15),
                 c.block("PostEast", (1.0, 1.4, 0), (0.18, 1.9, 0.18), TIMBER, smoothness=0.15),
                 c.block("Beam", (0, 2.35, 0), (2.4, 0.16, 0.16), TIMBER, smoothness=0.15),
             ], position=(-12, 0, 50))]
    # Stables along the west wall: a lean-to on posts.
    stable = [c.block("Roof", (0, 3.2, 0), (4.6, 0.2, 16), (0.42, 0.3, 0.18), rotation=(0, 0, -14),
                    smoothness=0.15, solid=False)]
    for i in range(5):
        stable.append(c.block("Post%d" % (i + 1), (1.9, 1.5, -7.5 + i * 3.75), (0.22, 3.0, 0.22),
                            TIMBER, smoothness=0.15))
    for i in range(4):
        stable.append(c.block("Stall%d" % (i + 1), (-0.2, 0.7, -5.6 + i * 3.75), (3.8, 1.4, 0.15),
                            TIMBER, smoothness=0.15))
    stable.append(c.block("Hay", (-0.6, 0.4, 3.2), (2.2, 0.8, 2.2), (0.78, 0.66, 0.36), smoothness=0.1))
    props.append(c.group("Stables", stable, position=(WEST + WALL_THICK / 2 + 2.3, 0, 44)))
    crates = []
    for i in range(7):
        s = rng.uniform(0.9, 1.3)
        crates.append(c.block("Crate%d" % (i + 1), (18 + (i % 3) * 1.5, s / 2 + (1.2 if i == 6 else 0),
                                                  64 + (i // 3) * 1.5), (s, s, s),
                            (0.52, 0.38, 0.22), rotation=(0, rng.uniform(0, 40), 0), smoothness=0.15))
    for i in range(6):
        crates.append(c.column("Barrel%d" % (i + 1), (-22 + i * 1.1, 0, 74.5), 0.45, 1.1,
                                 (0.45, 0.3, 0.18), smoothness=0.15))
    props.append(c.group("Stores", crates))
    dummies = []
    for i in range(3):
        dummies.append(c.group("Dummy%d" % (i + 1), [
            c.column("Pole", (0, 0, 0), 0.09, 1.8, TIMBER, smoothness=0.15),
            c.block("Arms", (0, 1.4, 0), (1.2, 0.12, 0.12), TIMBER, solid=False, smoothness=0.15),
            c.node("Sack", (0, 1.85, 0), None, (0.45, 0.55, 0.45), [c.mesh_renderer("Sphere", CANVAS, 0.1)]),
        ], position=(14 + i * 3, 0, 42)))
    props.append(c.group("Dummies", dummies))
    return c.group("Courtyard", props)


def siege_camp(rng):
    cx, cz = CAMP
    parts = []
    for i, (dx, dz, s) in enumerate(((-6, 4, 1.0), (0, 7, 1.2), (6, 4, 1.0), (-7, -4, 0.9),
                                     (7, -5, 1.1))):
        parts.append(c.group("Tent%d" % (i + 1), [
            c.cone("Canvas", (0, 0, 0), 2.2 * s, 3.0 * s, CANVAS, smoothness=0.1, solid=True),
            c.column("Pole", (0, 2.8 * s, 0), 0.05, 0.8, TIMBER, solid=False, smoothness=0.15),
            c.block("Pennant", (0.35, 3.45 * s, 0), (0.6, 0.3, 0.03), BANNER, solid=False,
                  smoothness=0.1),
        ], position=(cx + dx, 0, cz + dz)))
    parts.append(c.group("Campfire", [
        c.column("Stones", (0, 0, 0), 0.8, 0.24, WALL_DARK, kind="Stone"),
        {"name": "Fire", "prefab": "prefabs/effects/torch_fire.prefab.json",
         "transform": {"position": [0, 0.3, 0]}},
        c.lamp("Light", (0, 1.2, 0), (1.0, 0.6, 0.3), 1.5, 10),
    ], position=(cx, 0, cz)))
    for i in range(12):
        a = math.radians(-70 + i * 12)
        parts.append(c.block("Stake%02d" % (i + 1), (cx + math.sin(a) * 12, 0.9, cz - math.cos(a) * 12 + 4),
                           (0.22, 1.8, 0.22), TIMBER, rotation=(-20 * math.cos(a), math.degrees(a), 0),
                           smoothness=0.15))
    parts.append(c.group("Rack", [
        c.block("Bar", (0, 1.1, 0), (2.4, 0.1, 0.1), TIMBER, solid=False, smoothness=0.15),
        c.block("LegWest", (-1.1, 0.55, 0), (0.12, 1.1, 0.5), TIMBER, smoothness=0.15),
        c.block("LegEast", (1.1, 0.55, 0), (0.12, 1.1, 0.5), TIMBER, smoothness=0.15),
    ], position=(cx + 3, 0, cz - 2)))
    return c.group("SiegeCamp", parts)


def woods(ground, rng, count):
    trees, placed, tries = [], 0, 0
    while placed < count and tries < 4000:
        tries += 1
        x, z = rng.uniform(-76, 76), rng.uniform(-76, 76)
        if abs(x) <= 54 and -36 <= z <= 86:
            continue
        placed += 1
        trees.append(c.tree("Oak%02d" % placed, x, ground.at(x, z), z, rng, size=rng.uniform(0.9, 1.4)))
    return c.group("Woods", trees)


def field_rocks(ground, rng, count):
    rocks, placed, tries = [], 0, 0
    while placed < count and tries < 4000:
        tries += 1
        x, z = rng.uniform(-70, 70), rng.uniform(-70, 28)
        if abs(x) < 26 and abs(z) < 26 or math.hypot(x - CAMP[0], z - CAMP[1]) < 14:
            continue
        placed += 1
        rocks.append(c.rock("Rock%02d" % placed, x, ground.at(x, z), z, rng, rng.uniform(0.5, 1.6)))
    return c.group("Rocks", rocks)


def color(x, z):
    n = c.speckle(x, z, 0.03)
    grass = [GRASS[0] + n, GRASS[1] + n * 1.4, GRASS[2] + n * 0.5]
    inside = WEST + 1.5 < x < EAST - 1.5 and SOUTH + 1.5 < z < NORTH - 1.5
    if inside:
        # Flagstones over the courtyard, a darker worn track from the gate to the hall.
        flags = [0.5 + n, 0.47 + n, 0.42 + n]
        return c.mix_color(flags, [v * 0.9 for v in flags], 1 - c.smoothstep(2.0, 4.0, abs(x)))
    road = ROAD_LINE.distance(x, z)
    trodden = c.mix_color([0.5 + n, 0.44 + n, 0.34 + n * 0.8], grass, c.smoothstep(2.0, 3.6, road))
    # The camp has worn the grass thin.
    camp = math.hypot(x - CAMP[0], z - CAMP[1])
    return c.mix_color(c.mix_color([0.45 + n, 0.42 + n, 0.3 + n], grass, c.smoothstep(6, 13, camp)),
                       trodden, 1 - c.smoothstep(2.0, 3.6, road))


def build():
    rng = c.rng_for(NAME)
    ground = c.Ground(NAME, height, color, extent=EXTENT, samples=SAMPLES, height_range=RANGE,
                      base=BASE)
    children = [
        c.sun([40, 28, 0], (1.0, 0.95, 0.86), 1.15),
        c.sky((0.26, 0.44, 0.76), (0.74, 0.8, 0.86), (0.38, 0.36, 0.3), fog_start=0.35),
        curtain(),
        gatehouse(),
        great_hall(),
        wall_ramp(),
        courtyard(rng),
        siege_camp(rng),
        woods(ground, rng, 45),
        field_rocks(ground, rng, 24),
        c.ambience("story_battle", "battle", "distant_horn",
                   ["bell", "crow_1", "distant_horn", "wind_gust_1"], bed_volume=0.35),
        c.sites(SITES),
    ]
    return c.Patch("Fortress", NAME, ground,
                   "Patch 6 of the campaign: the fortress. " + __doc__.split("\n\n")[1].replace("\n", " "),
                   children, "Env_Fortress")
