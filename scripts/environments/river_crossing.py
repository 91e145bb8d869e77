"""Patch 3, the river crossing: a broad river flowing east across the meadows north of the
centre, a timber bridge straight ahead, the mill with its water wheel on the south bank
upstream, a shallow ford downstream, and reeds along both banks.

The route leaves the meadow west to the mill, follows the bank to the bridge, crosses, runs east
along the north bank to the ford, wades it and climbs the south bank to the watch post.
"""

import math

import common as c

NAME = "river_crossing"
GRASS = (0.36, 0.5, 0.22)
MUD = (0.4, 0.35, 0.25)
SAND = (0.6, 0.55, 0.42)
PATH = (0.5, 0.43, 0.32)
WOOD = (0.42, 0.3, 0.18)
WOOD_DARK = (0.3, 0.21, 0.13)
STONE = (0.58, 0.56, 0.52)

RIVER_Z = 46.0          # the river's middle where the bridge crosses
RIVER_HALF = 11.0       # half width of the water at its surface
WATER_Y = -0.8          # the surface
BED_Y = -2.6            # the deep channel's bed
FORD = (62.0, 9.0)      # x of the ford and its half width along the river
FORD_BED = -1.15        # knee-deep where it is crossed
BRIDGE_HALF = 1.8       # half the deck's width
BANK = RIVER_HALF + 4.0  # the bridge ends stand on level ground this far from the middle
MILL_X = -42.0

PATHS = [c.Polyline([(0, 0), (-20, 12), (-40, 22)]),
         c.Polyline([(-40, 22), (-20, 30), (0, 32), (0, RIVER_Z - BANK)]),
         c.Polyline([(0, RIVER_Z + BANK), (0, 66), (30, 66), (FORD[0], 64), (FORD[0], 28),
                     (70, 12)])]


def river_centre(x):
    """The river's middle line: a gentle meander, straight under the bridge."""
    return RIVER_Z + 6.0 * math.sin(x * 0.03) * c.smoothstep(6, 30, abs(x))


def _channel(x, z):
    """How far (0 bank .. 1 mid-stream) a point lies inside the river's channel."""
    d = abs(z - river_centre(x))
    return 1 - c.smoothstep(RIVER_HALF - 3.0, RIVER_HALF + 2.5, d)


def height(x, z):
    relief = 2.2 * c.fbm(x, z, 0.013, 4, (1.7, 6.4)) + 1.0
    rim = 10.0 * c.smoothstep(85.0, 120.0, max(abs(x), abs(z)))
    # Meadows either side of the river stay low and gentle; the far bank rises to a ridge.
    north = 4.0 * c.smoothstep(RIVER_Z + 14, RIVER_Z + 60, z)
    land = (relief + rim + north) * c.centre_weight(x, z)
    # Level approaches to the bridge ends.
    off_road = c.smoothstep(3.0, 9.0, abs(x))
    off_bridge = c.smoothstep(BANK + 6, BANK + 14, abs(z - RIVER_Z))
    land *= 1 - (1 - off_road) * (1 - off_bridge)
    ford = 1 - c.smoothstep(FORD[1] - 2, FORD[1] + 4, abs(x - FORD[0]))
    bed = BED_Y + (FORD_BED - BED_Y) * ford
    t = _channel(x, z)
    return land + (bed - land) * t


def color(x, z):
    n = c.speckle(x, z, 0.03, offset=(7.0, 3.0))
    col = [GRASS[0] + n, GRASS[1] + n * 1.3, GRASS[2] + n * 0.5]
    d = abs(z - river_centre(x))
    if d < RIVER_HALF + 3.5:
        # Mud at the water's edge, sand and gravel on the bed.
        wet = 1 - c.smoothstep(RIVER_HALF + 0.5, RIVER_HALF + 3.5, d)
        col = c.mix_color(col, [MUD[0] + n, MUD[1] + n, MUD[2] + n], wet)
        if d < RIVER_HALF:
            col = c.mix_color([SAND[0] + n, SAND[1] + n, SAND[2] + n], col,
                              c.smoothstep(RIVER_HALF - 4, RIVER_HALF, d))
    if d > RIVER_HALF + 3.5:
        col = c.flowers(x, z, col, [(0.95, 0.9, 0.5), (0.88, 0.88, 0.9), (0.75, 0.4, 0.55)],
                        0.06, seed=7)
    way = min(p.distance(x, z) for p in PATHS)
    if way < 3.5 and d > RIVER_HALF:
        col = c.mix_color([PATH[0] + n, PATH[1] + n, PATH[2] + n], col,
                          c.smoothstep(1.6, 3.5, way))
    return col


def _bridge():
    length = 2 * BANK + 1.0
    parts = [
        c.block("Deck", [0, 0.15, 0], [BRIDGE_HALF * 2, 0.3, length], (0.5, 0.37, 0.23),
                kind="Wood", smoothness=0.15),
    ]
    # Planks drawn across the deck, with a gap line between them.
    for i in range(int(length / 1.5)):
        z = -length / 2 + 0.75 + i * 1.5
        parts.append(c.block("Plank%02d" % (i + 1), [0, 0.31, z], [BRIDGE_HALF * 2 - 0.1, 0.03,
                                                                    1.38],
                             c.mix_color((0.52, 0.39, 0.25), (0.44, 0.32, 0.2), (i * 37 % 10) / 10),
                             solid=False, shadows=False))
    for s, side in enumerate((-1, 1)):
        x = side * (BRIDGE_HALF - 0.1)
        name = "West" if side < 0 else "East"
        parts.append(c.block("Rail" + name, [x, 1.2, 0], [0.14, 0.14, length], WOOD_DARK,
                             solid=False))
        # The railing's collider keeps walkers on the deck.
        parts.append(c.node("Guard" + name, [x, 0.75, 0], None, None,
                            [c.box_collider([0.16, 1.0, length])]))
        for k in range(7):
            z = -length / 2 + 0.3 + k * (length - 0.6) / 6
            parts.append(c.column("Post%s%d" % (name, k + 1), [x, 0.3, z], 0.09, 1.0, WOOD_DARK,
                                  solid=False))
    # Piers carry the deck across the channel.
    for k, z in enumerate((-6.0, -2.0, 2.0, 6.0)):
        for s, side in enumerate((-1, 1)):
            parts.append(c.column("Pier%d%d" % (k + 1, s + 1), [side * (BRIDGE_HALF - 0.3),
                                                                BED_Y - 0.3, z],
                                  0.22, -BED_Y + 0.3, WOOD_DARK))
        parts.append(c.block("Crossbeam%d" % (k + 1), [0, -0.05, z], [BRIDGE_HALF * 2 + 0.4, 0.3,
                                                                     0.3], WOOD_DARK, solid=False))
    return c.group("Bridge", parts, position=[0, 0, RIVER_Z])


def mill_site():
    """The mill stands with its north wall on the bank, its wheel dipping into the stream."""
    wheel_z = river_centre(MILL_X) - RIVER_HALF + 0.8
    return MILL_X, wheel_z - 4.1, wheel_z


def _mill(ground):
    x, z, wheel_z = mill_site()
    y = ground.at(x, z)
    parts = [
        # The stone footing runs down into the bank as it falls away to the water.
        c.block("Base", [0, -0.55, 0], [9.2, 3.3, 7.2], STONE, kind="Stone", smoothness=0.05),
        c.house("House", [0, 1.1, 0], 0, 9, 7, 3.6, (0.8, 0.76, 0.66), (0.36, 0.3, 0.26),
                rise=3.2, frame_color=WOOD_DARK, chimney=True),
        c.block("Sacks", [-0.4, 0.45, -4.2], [1.4, 0.9, 0.8], (0.78, 0.72, 0.56),
                mesh="RoundedBox"),
        c.block("Race", [3.2, 1.4, 4.6], [1.2, 0.5, 4.0], WOOD, solid=False),
    ]
    # The wheel turns in the plane of the stream, its axle through the north wall.
    wheel = [c.node("Rim", [0, 0, 0], [90, 0, 0], [5.4, 0.35, 5.4],
                    [c.mesh_renderer("Cylinder", WOOD_DARK, 0.1)]),
             c.node("Hub", [0, 0, 0], [90, 0, 0], [0.8, 0.7, 0.8],
                    [c.mesh_renderer("Cylinder", (0.25, 0.24, 0.24), 0.5)])]
    for k in range(8):
        wheel.append(c.block("Paddle%d" % (k + 1), [0, 0, 0], [0.16, 5.8, 0.9], WOOD, solid=False,
                             rotation=[0, 0, k * 22.5]))
    wheel_y = WATER_Y + 2.2 - y
    parts.append(c.group("Wheel", wheel + [c.node("Blocker", None, None, None,
                                                  [c.box_collider([5.6, 5.6, 1.0])])],
                         position=[2.0, wheel_y, wheel_z - z]))
    parts.append(c.node("Splash", [2.0, WATER_Y - y, wheel_z - z], None, None, [
        {"type": "AudioSource", "clip": "audio/ambient/water.wav", "volume": 0.7, "loop": True,
         "spatialBlend": 1, "minDistance": 3, "maxDistance": 30}]))
    return c.group("Mill", parts, position=[x, y, z])


def _reeds(ground, rng):
    reeds = []
    count = 0
    for x in range(-100, 101, 3):
        if abs(x) < 6 or abs(x - FORD[0]) < FORD[1] + 1:
            continue
        for bank in (-1, 1):
            if rng.random() < 0.35:
                continue
            xc = x + rng.uniform(-1.2, 1.2)
            # At the waterline: where the bank comes up through the surface.
            zc = None
            for step in range(40):
                z = river_centre(xc) + bank * (RIVER_HALF - 3 + step * 0.25)
                if ground.at(xc, z) > WATER_Y - 0.4:
                    zc = z
                    break
            if zc is None:
                continue
            count += 1
            clump = []
            for k in range(4):
                a = rng.uniform(0, 2 * math.pi)
                h = rng.uniform(1.2, 2.0)
                clump.append(c.node("Stem%d" % (k + 1), [math.sin(a) * 0.3, h / 2,
                                                         math.cos(a) * 0.3],
                                    [rng.uniform(-8, 8), 0, rng.uniform(-8, 8)],
                                    [0.05, h / 2, 0.05],
                                    [c.mesh_renderer("Cylinder", (0.42, 0.5, 0.24), 0.1,
                                                     shadows=False)]))
            clump.append(c.node("Head", [0, 1.9, 0], 0, [0.12, 0.35, 0.12],
                                [c.mesh_renderer("Capsule", (0.4, 0.28, 0.16), 0.1,
                                                 shadows=False)]))
            y = ground.at(xc, zc) - 0.05
            reeds.append(c.node("Reeds%03d" % count, [xc, y, zc], None, None, None, clump))
    return c.group("Reeds", reeds)


def _ford_stones(ground, rng):
    stones = []
    for k in range(9):
        x = FORD[0] + rng.uniform(-6, 6)
        z = river_centre(x) + rng.uniform(-7, 7)
        stones.append(c.rock("FordStone%d" % (k + 1), x, ground.at(x, z), z, rng,
                             rng.uniform(0.4, 0.55), color=(0.48, 0.47, 0.44)))
    return c.group("FordStones", stones)


def _watch_post(ground):
    x, z = 72.0, 8.0
    y = ground.at(x, z)
    return c.group("WatchPost", [
        c.fence("Palisade", [(-1.5, -3), (-4, -3), (-4, 3), (4, 3), (4, -3), (1.5, -3)],
                lambda px, pz: 0.0, height=1.6,
                spacing=1.5, color=WOOD_DARK),
        c.block("Hut", [0, 1.3, 1.8], [4, 2.6, 2.4], WOOD, kind="Wood"),
        c.node("HutRoof", [0, 2.6, 1.8], 180, [4.6, 1.0, 2.8],
               [c.mesh_renderer("Wedge", (0.38, 0.3, 0.22), 0.05)]),
        c.torch("Torch", [-3, 0, -3.8]),
    ], position=[x, y, z], rotation=-20)


def _meadow(ground, rng):
    trees, rocks, tufts, bushes = [], [], [], []

    def free(x, z, margin):
        if max(abs(x), abs(z)) < 24 + margin:
            return False
        if abs(z - river_centre(x)) < RIVER_HALF + 3 + margin:
            return False
        if min(p.distance(x, z) for p in PATHS) < 4 + margin:
            return False
        if math.hypot(x - mill_site()[0], z - mill_site()[1]) < 10 + margin:
            return False
        return math.hypot(x - 72, z - 8) > 8 + margin

    attempts = 0
    while len(trees) < 80 and attempts < 8000:
        attempts += 1
        x, z = rng.uniform(-115, 115), rng.uniform(-115, 115)
        if not free(x, z, 2):
            continue
        # Willows and alders gather along the banks; the meadows are open.
        near_river = abs(z - river_centre(x)) < RIVER_HALF + 16
        if not near_river and rng.random() < 0.55:
            continue
        willow = near_river and rng.random() < 0.6
        trees.append(c.tree("Tree%03d" % (len(trees) + 1), x, ground.at(x, z) - 0.1, z, rng,
                            "broadleaf" if willow or rng.random() < 0.6 else "pine",
                            rng.uniform(0.9, 1.3),
                            leaf_color=(0.36, 0.48, 0.22) if willow else (0.26, 0.42, 0.17)))
    while len(rocks) < 30:
        x, z = rng.uniform(-105, 105), rng.uniform(-105, 105)
        if not free(x, z, 0):
            continue
        rocks.append(c.rock("Rock%02d" % (len(rocks) + 1), x, ground.at(x, z), z, rng,
                            rng.uniform(0.5, 1.5)))
    while len(bushes) < 30:
        x, z = rng.uniform(-90, 90), rng.uniform(-60, 100)
        if not free(x, z, 0):
            continue
        bushes.append(c.bush("Bush%02d" % (len(bushes) + 1), x, ground.at(x, z), z, rng,
                             rng.uniform(0.7, 1.1)))
    while len(tufts) < 120:
        x, z = rng.uniform(-70, 70), rng.uniform(-40, 80)
        if abs(z - river_centre(x)) < RIVER_HALF + 1 or min(p.distance(x, z) for p in PATHS) < 2.5:
            continue
        if math.hypot(x - mill_site()[0], z - mill_site()[1]) < 7:
            continue
        tufts.append(c.tuft("Tuft%03d" % (len(tufts) + 1), x, ground.at(x, z), z, rng))
    return c.group("Field", [c.group("Trees", trees), c.group("Rocks", rocks),
                             c.group("Bushes", bushes), c.group("Grass", tufts)])


def _river():
    # One flat sheet of water over the whole channel, its volume from the surface to below the
    # deepest bed, in pieces that follow the meander.
    pieces = []
    for k, x0 in enumerate(range(-120, 120, 20)):
        xm = x0 + 10
        zc = river_centre(xm)
        z_lo = min(river_centre(x0), river_centre(x0 + 20), zc) - RIVER_HALF - 1
        z_hi = max(river_centre(x0), river_centre(x0 + 20), zc) + RIVER_HALF + 1
        pieces.append(c.water("Reach%02d" % (k + 1), (xm, (z_lo + z_hi) / 2),
                              (20.0, z_hi - z_lo), WATER_Y, color=(0.16, 0.3, 0.34), depth=3.0))
    return c.group("River", pieces)


def build():
    rng = c.rng_for(NAME)
    ground = c.Ground(NAME, height, color)
    children = [
        c.sun([34, 320, 0], (1.0, 0.93, 0.8), 1.1),
        c.sky((0.28, 0.48, 0.78), (0.74, 0.82, 0.88), (0.36, 0.36, 0.28), fog_start=0.3),
        _river(),
        _bridge(),
        _mill(ground),
        _reeds(ground, rng),
        _ford_stones(ground, rng),
        _watch_post(ground),
        c.ambience("story_calm", "water", "distant_horn",
                   ["bird_call_1", "bird_call_2", "bird_call_3", "crow_1", "crow_2",
                    "wind_gust_1"]),
        _meadow(ground, rng),
        c.sites({
            "Meadow": (0, 0, 0),
            "Mill": (MILL_X + 2, ground.at(MILL_X + 2, mill_site()[1] - 7), mill_site()[1] - 7),
            "BridgeSouth": (0, ground.at(0, RIVER_Z - BANK - 2), RIVER_Z - BANK - 2),
            "BridgeNorth": (0, ground.at(0, RIVER_Z + BANK + 2), RIVER_Z + BANK + 2),
            "NorthBank": (30, ground.at(30, 66), 66),
            "Ford": (FORD[0], ground.at(FORD[0], river_centre(FORD[0])),
                     river_centre(FORD[0])),
            "WatchPost": (70, ground.at(70, 16), 16),
        }),
    ]
    return c.Patch("RiverCrossing", NAME, ground,
                   "Patch 3 of the campaign: the river crossing. " + __doc__.split("\n\n")[0].split(
                       ": ", 1)[1].replace("\n", " "), children, "Env_RiverCrossing", eye_yaw=-20)
