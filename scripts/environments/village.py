"""Patch 1, the village: the green in the middle, thatched cottages around it, the well and the
market stalls on its north side, the chapel with its steeple up the lane beyond, and fenced
fields to the east and south.

The route leaves the green past the market, climbs the lane to the chapel, turns west to the
farmstead, runs south down the cart track beside the fields and comes back east along the
south road to the gate of the wheat field.
"""

import math

import common as c

NAME = "village"
PLASTER = (0.84, 0.8, 0.7)
TIMBER = (0.3, 0.2, 0.12)
THATCH = (0.64, 0.52, 0.32)
STONE = (0.6, 0.58, 0.53)
SLATE = (0.32, 0.33, 0.37)
WOOD = (0.45, 0.32, 0.2)
GRASS = (0.38, 0.52, 0.24)
LANE = (0.55, 0.47, 0.35)

ROUTE = c.Polyline([(0, 0), (0, 30), (0, 52), (-20, 60), (-50, 58), (-66, 40), (-68, 0),
                    (-64, -40), (-30, -52), (10, -54), (48, -46)])
LANES = [ROUTE, c.Polyline([(0, 0), (50, 4), (110, 6)]), c.Polyline([(0, 0), (-30, 2)])]
CHAPEL = (0.0, 68.0)
FARM = (-58.0, 62.0)
FIELDS = [  # x0, x1, z0, z1, crop colour
    (34, 62, -40, -12, (0.74, 0.64, 0.3)),
    (66, 96, -40, -12, (0.46, 0.36, 0.24)),
    (34, 62, 12, 40, (0.44, 0.58, 0.24)),
    (66, 96, 12, 40, (0.78, 0.68, 0.34)),
    (-52, -30, -44, -70, (0.5, 0.6, 0.28)),
]
# Cottages around the green: (x, z, width, depth), each turned to face the green.
COTTAGES = [(-30, 20, 7, 5), (-34, -6, 6, 5), (-29, -28, 7, 5), (30, 24, 6, 5), (30, -26, 7, 5),
            (-14, -34, 6, 5), (14, -34, 7, 5), (-20, 40, 6, 5), (22, 44, 7, 5), (-44, 30, 6, 5)]
PADS = ([(x, z, max(w, d) * 0.8) for x, z, w, d in COTTAGES] +
        [(CHAPEL[0], CHAPEL[1], 14), (FARM[0], FARM[1], 12)])


def _in_field(x, z, margin=0.0):
    for x0, x1, z0, z1, _ in FIELDS:
        if min(x0, x1) - margin <= x <= max(x0, x1) + margin and \
                min(z0, z1) - margin <= z <= max(z0, z1) + margin:
            return True
    return False


def height(x, z):
    relief = 2.6 * c.fbm(x, z, 0.012, 4, (5.3, 1.9)) + 1.4
    rim = 12.0 * c.smoothstep(80.0, 120.0, max(abs(x), abs(z)))
    chapel_rise = 2.5 * c.smoothstep(34.0, 55.0, z) * c.smoothstep(-60, -20, -abs(x))
    h = (relief + rim + chapel_rise) * c.pad_weight(x, z, PADS) + chapel_rise * (
        1 - c.pad_weight(x, z, PADS))
    return h * c.centre_weight(x, z)


def color(x, z):
    n = c.speckle(x, z, 0.03, offset=(2.0, 9.0))
    col = [GRASS[0] + n, GRASS[1] + n * 1.3, GRASS[2] + n * 0.5]
    for x0, x1, z0, z1, crop in FIELDS:
        if min(x0, x1) <= x <= max(x0, x1) and min(z0, z1) <= z <= max(z0, z1):
            # Furrows every metre and a half along each field's length.
            furrow = 0.5 + 0.5 * math.cos(x * 2 * math.pi / 1.5)
            col = [v * (0.86 + 0.14 * furrow) + n for v in crop]
    lane = min(l.distance(x, z) for l in LANES)
    if lane < 4.0:
        dirt = [LANE[0] + n, LANE[1] + n, LANE[2] + n]
        col = c.mix_color(dirt, col, c.smoothstep(2.0, 4.0, lane))
    if lane >= 4.0 and not _in_field(x, z):
        col = c.flowers(x, z, col, [(0.92, 0.88, 0.6), (0.85, 0.85, 0.86), (0.7, 0.55, 0.75)],
                        0.05, seed=3)
    # The green is a lighter, cropped lawn.
    if abs(x) < 20 and abs(z) < 20:
        col = c.mix_color([0.44 + n, 0.58 + n, 0.28 + n * 0.5], col,
                          c.smoothstep(16.0, 20.0, max(abs(x), abs(z))))
    return col


def _cottage(i, x, z, w, d, ground, rng):
    yaw = c.facing(x, z)
    wall = c.mix_color(PLASTER, (0.76, 0.7, 0.58), rng.random() * 0.6)
    return c.house("Cottage%02d" % i, [x, ground.at(x, z) - 0.05, z], yaw, w, d, 2.8, wall,
                   c.mix_color(THATCH, (0.5, 0.42, 0.27), rng.random() * 0.5), rise=d * 0.62,
                   overhang=0.7, frame_color=TIMBER, chimney=i % 3 == 0)


def _chapel(ground):
    x, z = CHAPEL
    y = ground.at(x, z)
    parts = [
        c.block("Nave", [0, 3.8, 4], [8, 7.6, 16], STONE, kind="Stone", smoothness=0.05),
        c.gable_roof("Roof", [0, 7.6, 4], 17, 9, 3.6, SLATE, yaw=90),
        c.block("Tower", [0, 6.5, -6], [4.6, 13, 4.6], STONE, kind="Stone", smoothness=0.05),
        c.node("Spire", [0, 16.5, -6], 45, [4.6, 7, 4.6], [c.mesh_renderer("Cone", SLATE, 0.2)]),
        c.block("Belfry", [0, 11.2, -8.32], [1.4, 2.0, 0.06], (0.12, 0.1, 0.09), solid=False),
        c.node("Bell", [0, 11.0, -7.9], 0, [0.8, 0.5, 0.8],
               [c.mesh_renderer("Cone", (0.7, 0.56, 0.24), 0.7)]),
        c.block("Door", [0, 1.4, -8.34], [1.8, 2.8, 0.1], (0.3, 0.18, 0.1), solid=False),
        c.block("Step", [0, 0.1, -9.2], [3.4, 0.3, 1.6], (0.5, 0.48, 0.44), kind="Stone"),
        c.block("Cross", [0, 20.6, -6], [0.16, 1.4, 0.16], (0.75, 0.62, 0.3), solid=False),
        c.block("CrossArm", [0, 20.8, -6], [0.8, 0.14, 0.16], (0.75, 0.62, 0.3), solid=False),
    ]
    for i, pz in enumerate((0, 4, 8)):
        for s, side in enumerate((-1, 1)):
            parts.append(c.block("Window%d%d" % (i + 1, s + 1), [side * 4.03, 4.2, pz],
                                 [0.08, 2.2, 0.9], (0.2, 0.26, 0.38), solid=False,
                                 smoothness=0.8))
    # A low churchyard wall with a gap at the front, and a few headstones.
    parts += [c.segment_wall("YardWallWest", (-8, -10), (-8, 14), 1.0, 0.5, STONE),
              c.segment_wall("YardWallEast", (8, -10), (8, 14), 1.0, 0.5, STONE),
              c.segment_wall("YardWallNorth", (-8, 14), (8, 14), 1.0, 0.5, STONE),
              c.segment_wall("YardWallSouthWest", (-8, -10), (-2, -10), 1.0, 0.5, STONE),
              c.segment_wall("YardWallSouthEast", (2, -10), (8, -10), 1.0, 0.5, STONE)]
    for i, (hx, hz) in enumerate(((-6, 0), (-6, 3), (-6, 6), (6, 1), (6, 4), (6, 8))):
        parts.append(c.block("Headstone%d" % (i + 1), [hx, 0.45, hz], [0.6, 0.9, 0.15],
                             (0.55, 0.54, 0.52), yaw=90 + (i * 7 % 11) - 5, kind="Stone"))
    return c.group("Chapel", parts, position=[x, y, z])


def _well(ground):
    x, z = -26.0, 6.0
    return c.group("Well", [
        c.column("Rim", [0, 0, 0], 1.1, 0.9, STONE, kind="Stone", smoothness=0.05),
        c.node("Water", [0, 0.86, 0], 0, [1.8, 0.02, 1.8],
               [c.mesh_renderer("Cylinder", (0.14, 0.22, 0.26), 0.9, shadows=False)]),
        c.column("PostWest", [-0.95, 0.9, 0], 0.07, 1.5, WOOD, solid=False),
        c.column("PostEast", [0.95, 0.9, 0], 0.07, 1.5, WOOD, solid=False),
        c.node("Windlass", [0, 2.1, 0], [0, 0, 90], [0.14, 0.95, 0.14],
               [c.mesh_renderer("Cylinder", WOOD, 0.15)]),
        c.node("Bucket", [0.3, 1.5, 0], 0, [0.3, 0.16, 0.3],
               [c.mesh_renderer("Cylinder", (0.4, 0.3, 0.2), 0.15)]),
        c.gable_roof("Roof", [0, 2.4, 0], 2.6, 1.8, 0.8, THATCH),
    ], position=[x, ground.at(x, z), z])


def _market(rng):
    cloths = [(0.7, 0.2, 0.16), (0.22, 0.36, 0.6), (0.78, 0.66, 0.3), (0.3, 0.5, 0.3)]
    produce = [(0.75, 0.2, 0.12), (0.5, 0.66, 0.25), (0.85, 0.55, 0.15), (0.45, 0.3, 0.5)]
    stalls = []
    for i, x in enumerate((-14, -5, 5, 14)):
        parts = [c.block("Table", [0, 0.45, 0], [3.2, 0.9, 1.4], WOOD, kind="Wood",
                         smoothness=0.15)]
        for k, (px, pz, h) in enumerate(((-1.5, -0.65, 2.3), (1.5, -0.65, 2.3), (-1.5, 0.65, 2.0),
                                         (1.5, 0.65, 2.0))):
            parts.append(c.column("Post%d" % (k + 1), [px, 0, pz], 0.06, h, TIMBER, solid=False))
        parts.append(c.block("Awning", [0, 2.2, 0], [3.5, 0.06, 1.9], cloths[i], solid=False,
                             rotation=[-9, 0, 0]))
        for k in range(6):
            col = produce[(i + k) % len(produce)]
            parts.append(c.node("Produce%d" % (k + 1),
                                [-1.2 + (k % 3) * 1.2, 1.0, -0.3 + (k // 3) * 0.6], 0,
                                [0.5, 0.22, 0.4], [c.mesh_renderer("Sphere", col, 0.3)]))
        parts.append(c.block("Crate", [1.0, 0.3, -1.4], [0.6, 0.6, 0.6], (0.52, 0.38, 0.24),
                             yaw=rng.uniform(-20, 20), kind="Wood"))
        stalls.append(c.group("Stall%d" % (i + 1), parts, position=[x, 0, 27]))
    return c.group("Market", stalls)


def _fields(ground, rng):
    parts = []
    for i, (x0, x1, z0, z1, crop) in enumerate(FIELDS):
        lo_x, hi_x, lo_z, hi_z = min(x0, x1) - 1, max(x0, x1) + 1, min(z0, z1) - 1, max(z0, z1) + 1
        # A gap in the side facing the lane lets the farmer in.
        mid = (lo_x + hi_x) / 2
        points = [(mid + 3, lo_z), (hi_x, lo_z), (hi_x, hi_z), (lo_x, hi_z), (lo_x, lo_z),
                  (mid - 3, lo_z)]
        parts.append(c.fence("Fence%d" % (i + 1), points, ground.at, spacing=3.0, color=WOOD))
        for k in range(3):
            hx = rng.uniform(lo_x + 4, hi_x - 4)
            hz = rng.uniform(lo_z + 4, hi_z - 4)
            y = ground.at(hx, hz)
            parts.append(c.group("Haystack%d%d" % (i + 1, k + 1), [
                c.column("Stack", [0, -0.1, 0], 1.1, 1.4, (0.8, 0.68, 0.36)),
                c.node("Top", [0, 1.9, 0], 0, [2.3, 1.2, 2.3],
                       [c.mesh_renderer("Cone", (0.76, 0.64, 0.34), 0.05)]),
            ], position=[hx, y, hz]))
    # A scarecrow watches the wheat.
    sx, sz = 48.0, -26.0
    parts.append(c.group("Scarecrow", [
        c.column("Pole", [0, 0, 0], 0.08, 2.2, WOOD),
        c.block("Arms", [0, 1.7, 0], [1.8, 0.1, 0.1], WOOD, solid=False),
        c.block("Coat", [0, 1.45, 0], [0.7, 0.8, 0.3], (0.35, 0.3, 0.45), solid=False),
        c.node("Head", [0, 2.15, 0], 0, [0.36, 0.36, 0.36],
               [c.mesh_renderer("Sphere", (0.8, 0.7, 0.45), 0.05)]),
        c.node("Hat", [0, 2.42, 0], 0, [0.55, 0.3, 0.55],
               [c.mesh_renderer("Cone", (0.3, 0.22, 0.14), 0.05)]),
    ], position=[sx, ground.at(sx, sz), sz], rotation=200))
    return c.group("Fields", parts)


def _farm(ground, rng):
    x, z = FARM
    y = ground.at(x, z)
    parts = [
        c.house("Farmhouse", [-4, 0, 2], 180, 9, 6, 3.0, PLASTER, THATCH, rise=3.6, overhang=0.7,
                frame_color=TIMBER, chimney=True),
        c.house("Barn", [7, 0, -1], 90, 10, 7, 4.0, (0.5, 0.3, 0.2), (0.42, 0.22, 0.16),
                rise=3.4, windows=False, door_color=(0.3, 0.16, 0.1)),
        c.fence("Pen", [(-10, -6), (-10, -14), (0, -14), (0, -6)], lambda px, pz: 0.0,
                spacing=2.5, color=WOOD),
        c.block("Trough", [-5, 0.3, -10], [2.0, 0.6, 0.7], (0.38, 0.27, 0.16)),
    ]
    for i in range(4):
        parts.append(c.column("Barrel%d" % (i + 1), [1.5 + (i % 2) * 0.9, 0, -4.5 - (i // 2) * 0.9],
                              0.4, 1.0, (0.42, 0.3, 0.18)))
    return c.group("Farm", parts, position=[x, y, z])


def _nature(ground, rng):
    trees, rocks, tufts, bushes = [], [], [], []
    attempts = 0
    while len(trees) < 70 and attempts < 5000:
        attempts += 1
        x, z = rng.uniform(-115, 115), rng.uniform(-115, 115)
        if max(abs(x), abs(z)) < 30 or min(l.distance(x, z) for l in LANES) < 6:
            continue
        if _in_field(x, z, 3) or c.pad_weight(x, z, PADS, 0) < 1:
            continue
        if math.hypot(x - CHAPEL[0], z - CHAPEL[1]) < 16 or math.hypot(x - FARM[0], z - FARM[1]) < 16:
            continue
        if abs(x) < 64 and abs(z) < 64 and rng.random() < 0.6:
            continue  # the village itself is open; woods close it in
        kind = "broadleaf" if rng.random() < 0.7 else "pine"
        trees.append(c.tree("Tree%03d" % (len(trees) + 1), x, ground.at(x, z) - 0.1, z, rng, kind,
                            rng.uniform(0.9, 1.35)))
    # An orchard in rows behind the east cottages.
    for i in range(3):
        for k in range(4):
            x, z = 40 + k * 6, 52 + i * 6
            trees.append(c.tree("Orchard%d%d" % (i + 1, k + 1), x, ground.at(x, z) - 0.1, z, rng,
                                "broadleaf", 0.7, leaf_color=(0.32, 0.48, 0.2)))
    while len(rocks) < 25:
        x, z = rng.uniform(-110, 110), rng.uniform(-110, 110)
        if max(abs(x), abs(z)) < 26 or min(l.distance(x, z) for l in LANES) < 4 or \
                _in_field(x, z, 2) or c.pad_weight(x, z, PADS, 0) < 1:
            continue
        rocks.append(c.rock("Rock%02d" % (len(rocks) + 1), x, ground.at(x, z), z, rng,
                            rng.uniform(0.5, 1.5)))
    while len(bushes) < 40:
        x, z = rng.uniform(-80, 80), rng.uniform(-80, 80)
        if max(abs(x), abs(z)) < 24 or min(l.distance(x, z) for l in LANES) < 3.5 or \
                _in_field(x, z, 1.5) or c.pad_weight(x, z, PADS, 0) < 1:
            continue
        bushes.append(c.bush("Bush%02d" % (len(bushes) + 1), x, ground.at(x, z), z, rng,
                             rng.uniform(0.7, 1.0)))
    while len(tufts) < 110:
        x, z = rng.uniform(-70, 70), rng.uniform(-70, 70)
        if min(l.distance(x, z) for l in LANES) < 2.5 or _in_field(x, z, 0.5):
            continue
        if c.pad_weight(x, z, PADS, 0) < 1:
            continue
        tufts.append(c.tuft("Tuft%03d" % (len(tufts) + 1), x, ground.at(x, z), z, rng))
    return c.group("Field", [c.group("Trees", trees), c.group("Rocks", rocks),
                             c.group("Bushes", bushes), c.group("Grass", tufts)])


def build():
    rng = c.rng_for(NAME)
    ground = c.Ground(NAME, height, color)
    cottages = [_cottage(i + 1, x, z, w, d, ground, rng) for i, (x, z, w, d) in enumerate(COTTAGES)]
    gx, gz = 48.0, -45.0  # the gap in the wheat field's fence
    children = [
        c.sun([42, 24, 0], (1.0, 0.95, 0.85), 1.1),
        c.sky((0.32, 0.52, 0.82), (0.78, 0.84, 0.9), (0.4, 0.38, 0.3), fog_start=0.35),
        c.group("Cottages", cottages),
        _chapel(ground),
        _well(ground),
        _market(rng),
        _fields(ground, rng),
        _farm(ground, rng),
        c.torch("TorchMarketWest", [-19, 0, 25]),
        c.torch("TorchMarketEast", [19, 0, 25]),
        _nature(ground, rng),
        c.ambience("story_calm", "village", "bell",
                   ["bird_call_1", "bird_call_2", "bird_call_3", "crow_1", "crow_2", "bell"]),
        c.sites({
            "Square": (0, 0, 0), "Market": (0, 0, 24),
            "Chapel": (0, ground.at(0, CHAPEL[1] - 12), CHAPEL[1] - 12),
            "Farm": (FARM[0] + 2, ground.at(FARM[0] + 2, FARM[1] - 8), FARM[1] - 8),
            "CartTrack": (-68, ground.at(-68, 0), 0),
            "SouthRoad": (-20, ground.at(-20, -53), -53),
            "FieldGate": (gx, ground.at(gx, gz), gz),
        }),
    ]
    return c.Patch("Village", NAME, ground,
                   "Patch 1 of the campaign: the village. " + __doc__.split("\n\n")[0].split(
                       ": ", 1)[1].replace("\n", " "), children, "Env_Village", eye_yaw=-15)
