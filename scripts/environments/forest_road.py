"""Patch 2, the forest road: a clearing in a dense wood of pines and oaks, a rutted cart road
winding north through it, a fallen trunk across the road, and the woodcutters' camp in a side
clearing to the west with its tents, log piles and fire.

The route follows the road north out of the clearing to the fallen trunk, branches west up the
track to the camp, rejoins the road at the bend and climbs to the standing stones on the ridge.
"""

import math

import common as c

NAME = "forest_road"
GRASS = (0.3, 0.42, 0.19)
FOREST_FLOOR = (0.27, 0.33, 0.17)
ROAD = (0.45, 0.37, 0.26)
RUT = (0.33, 0.26, 0.18)
WOOD = (0.4, 0.28, 0.17)
BARK = (0.3, 0.22, 0.15)
CANVAS = (0.72, 0.66, 0.52)

ROAD_LINE = c.Polyline([(0, -118), (-6, -70), (0, -30), (0, 0), (2, 26), (10, 48), (4, 70),
                        (-10, 90), (-6, 106)])
TRACK = c.Polyline([(8, 44), (-14, 52), (-34, 62), (-46, 70)])
ROUTE = c.Polyline([(0, 0), (2, 26), (10, 48), (-14, 52), (-34, 62), (-46, 70), (-34, 62),
                    (-14, 52), (4, 70), (-10, 90), (-6, 106)])
CAMP = (-48.0, 72.0, 12.0)  # centre and radius of the woodcutters' clearing
STONES = (-6.0, 106.0)
LOG = (9.0, 45.0)


def height(x, z):
    relief = 4.0 * c.fbm(x, z, 0.011, 4, (8.1, 2.3)) + 2.0
    ridge = 7.0 * c.smoothstep(60.0, 110.0, z)
    rim = 10.0 * c.smoothstep(85.0, 120.0, max(abs(x), abs(z * 0.9)))
    h = relief + ridge + rim
    # The road and track are cut level across, following the ground's long slope only.
    smooth = 2.0 + ridge + rim * 0.6
    way = min(ROAD_LINE.distance(x, z), TRACK.distance(x, z))
    h = smooth + (h - smooth) * c.smoothstep(3.0, 10.0, way)
    camp = c.smoothstep(CAMP[2], CAMP[2] + 8, math.hypot(x - CAMP[0], z - CAMP[1]))
    h = lerp_to(h, 2.0 + ridge * 0.6, 1 - camp)
    return h * c.centre_weight(x, z)


def _clearing_distance(x, z):
    """Metres beyond the central clearing, a square with rounded corners around the open
    centre: negative inside."""
    qx, qz = max(abs(x) - 18.0, 0.0), max(abs(z) - 18.0, 0.0)
    return math.hypot(qx, qz) - 8.0


def lerp_to(h, target, t):
    return h + (target - h) * t


def color(x, z):
    n = c.speckle(x, z, 0.035, offset=(4.0, 1.0))
    # The clearings' grass gives way to the forest floor over a ragged edge.
    wobble = 4.0 * c.perlin(x * 0.09 + 5.1, z * 0.09 + 2.7)
    edge = min(_clearing_distance(x, z) - 2 + wobble,
               math.hypot(x - CAMP[0], z - CAMP[1]) - CAMP[2] + wobble)
    floor = [FOREST_FLOOR[0] + n, FOREST_FLOOR[1] + n * 1.2, FOREST_FLOOR[2] + n * 0.5]
    # Needles and leaf litter in drifts under the trees.
    litter = c.smoothstep(-0.2, 0.5, c.perlin(x * 0.08 + 3.3, z * 0.08 + 1.1))
    floor = c.mix_color(floor, [0.4 + n, 0.3 + n, 0.18 + n], litter * 0.55)
    grass = c.flowers(x, z, [GRASS[0] + n, GRASS[1] + n * 1.2, GRASS[2] + n * 0.5],
                      [(0.9, 0.85, 0.55), (0.8, 0.8, 0.82)], 0.04, seed=5)
    col = c.mix_color(grass, floor, c.smoothstep(-2.0, 4.0, edge))
    for line, half in ((ROAD_LINE, 2.8), (TRACK, 1.8)):
        d = line.distance(x, z)
        if d < half + 1.5:
            dirt = [ROAD[0] + n, ROAD[1] + n, ROAD[2] + n]
            # Two wheel ruts with a strip of grass between them.
            rut = abs(d - 0.9)
            dirt = c.mix_color([RUT[0] + n, RUT[1] + n, RUT[2] + n], dirt,
                               c.smoothstep(0.15, 0.45, rut))
            if d < 0.35:
                dirt = c.mix_color(dirt, col, 0.6)
            col = c.mix_color(dirt, col, c.smoothstep(half, half + 1.5, d))
    d = math.hypot(x - CAMP[0], z - CAMP[1])
    if d < 4:
        col = c.mix_color([0.36, 0.3, 0.22], col, c.smoothstep(2.0, 4.0, d))
    return col


def _fallen_log(ground):
    x, z = LOG
    y = ground.at(x, z)
    # It lies across the road from its root plate on the east verge, leaving a gap at its tip
    # where the road's west rut runs, so carts (and enemies) can still squeeze by.
    return c.group("FallenLog", [
        c.log("Trunk", [0, 0.55, 0], 0.55, 9.0, 100, BARK, pitch=-2),
        c.node("RootPlate", [4.5, 1.0, -0.8], [0, 100, 90], [2.6, 0.25, 2.6],
               [c.mesh_renderer("Cylinder", (0.34, 0.26, 0.18), 0.05), c.capsule_collider()]),
        c.node("Branch", [-1.8, 0.9, 0.7], [40, 10, 0], [0.2, 0.9, 0.2],
               [c.mesh_renderer("Cylinder", BARK, 0.05)]),
    ], position=[x + 3.2, y, z])


def _camp(ground, rng):
    x, z, _ = CAMP
    y = ground.at(x, z)
    parts = [
        {"name": "Campfire", "transform": {"position": [0, 0.15, 0]}, "components": [
            {"type": "AudioSource", "clip": "audio/ambient/fire.wav", "volume": 0.8, "loop": True,
             "spatialBlend": 1, "minDistance": 2, "maxDistance": 22}], "children": [
            c.node("Stones", [0, -0.05, 0], 0, [1.6, 0.25, 1.6],
                   [c.mesh_renderer("Cylinder", (0.4, 0.39, 0.37), 0.05)]),
            {"name": "Fire", "prefab": "prefabs/effects/torch_fire.prefab.json",
             "transform": {"position": [0, 0.2, 0], "scale": [1.6, 1.6, 1.6]}},
            c.node("Glow", [0, 1.0, 0], None, None,
                   [{"type": "Light", "lightType": "Point", "color": [1, 0.6, 0.3, 1],
                     "intensity": 1.8, "range": 12}]),
        ]},
    ]
    for i, (tx, tz, yaw) in enumerate(((-6, 3, 70), (-2, 7, 160), (4, 6, 210))):
        parts.append(c.group("Tent%d" % (i + 1), [
            c.node("South", [0, 0.9, -0.9], 0, [2.6, 1.8, 1.8],
                   [c.mesh_renderer("Wedge", CANVAS, 0.1), c.box_collider()]),
            c.node("North", [0, 0.9, 0.9], 180, [2.6, 1.8, 1.8],
                   [c.mesh_renderer("Wedge", c.mix_color(CANVAS, (0.6, 0.52, 0.4), 0.4), 0.1),
                    c.box_collider()]),
            c.column("Pole", [1.35, 0, 0], 0.05, 2.0, WOOD, solid=False),
        ], position=[tx, 0, tz], rotation=yaw))
    # Log piles: trunks stacked in a pyramid.
    for p, (px, pz, yaw) in enumerate(((6, -4, 20), (-5, -6, 100))):
        logs = []
        k = 0
        for row, count in enumerate((4, 3, 2)):
            for j in range(count):
                k += 1
                offset = (j - (count - 1) / 2) * 0.62
                logs.append(c.log("Log%d" % k, [offset, 0.3 + row * 0.52, 0], 0.3, 4.0, 90,
                                  c.mix_color(BARK, (0.45, 0.33, 0.2), rng.random() * 0.5),
                                  solid=False))
        logs.append(c.node("Blocker", [0, 0.8, 0], None, None,
                           [c.box_collider([2.6, 1.6, 4.0])]))
        parts.append(c.group("LogPile%d" % (p + 1), logs, position=[px, 0, pz], rotation=yaw))
    parts += [
        c.column("ChoppingBlock", [2.5, 0, -1.5], 0.4, 0.6, (0.5, 0.38, 0.24)),
        c.node("AxeHandle", [2.6, 0.95, -1.5], [0, 0, 25], [0.06, 0.4, 0.06],
               [c.mesh_renderer("Cylinder", (0.55, 0.42, 0.26), 0.2)]),
        c.block("AxeHead", [2.35, 0.62, -1.5], [0.3, 0.18, 0.05], (0.6, 0.6, 0.62), solid=False,
                smoothness=0.7, rotation=[0, 0, 25]),
        c.group("SawHorse", [
            c.block("Bar", [0, 0.8, 0], [2.0, 0.14, 0.14], WOOD, solid=False),
            c.block("LegsWest", [-0.8, 0.4, 0], [0.1, 0.85, 0.8], WOOD, rotation=[0, 0, 0]),
            c.block("LegsEast", [0.8, 0.4, 0], [0.1, 0.85, 0.8], WOOD),
            c.log("Work", [0, 1.05, 0], 0.2, 2.6, 90, BARK, solid=False),
        ], position=[-3, 0, -2], rotation=30),
        c.group("Cart", [
            c.block("Bed", [0, 0.9, 0], [1.6, 0.25, 3.0], WOOD, kind="Wood"),
            c.block("SideWest", [-0.75, 1.2, 0], [0.1, 0.4, 3.0], WOOD, solid=False),
            c.block("SideEast", [0.75, 1.2, 0], [0.1, 0.4, 3.0], WOOD, solid=False),
            c.node("WheelWest", [-0.9, 0.6, 0.3], [0, 0, 90], [1.2, 0.06, 1.2],
                   [c.mesh_renderer("Cylinder", (0.35, 0.25, 0.15), 0.1)]),
            c.node("WheelEast", [0.9, 0.6, 0.3], [0, 0, 90], [1.2, 0.06, 1.2],
                   [c.mesh_renderer("Cylinder", (0.35, 0.25, 0.15), 0.1)]),
            c.node("Shaft", [0, 0.55, -2.4], [80, 0, 0], [0.1, 1.0, 0.1],
                   [c.mesh_renderer("Cylinder", WOOD, 0.1)]),
            c.log("Load1", [0, 1.3, 0], 0.22, 2.8, 0, BARK, solid=False),
            c.log("Load2", [0.4, 1.3, 0], 0.22, 2.8, 0, BARK, solid=False),
            c.node("Blocker", [0, 0.8, -0.3], None, None, [c.box_collider([2.0, 1.6, 3.8])]),
        ], position=[8, 0, 4], rotation=-60),
    ]
    for i in range(5):
        a = math.radians(i * 72 + 20)
        parts.append(c.column("Stump%d" % (i + 1), [math.sin(a) * 9.5, -0.05, math.cos(a) * 9.5],
                              rng.uniform(0.3, 0.45), rng.uniform(0.35, 0.6),
                              (0.42, 0.32, 0.2)))
    return c.group("Camp", parts, position=[x, y, z])


def _standing_stones(ground, rng):
    x, z = STONES
    parts = []
    for i in range(7):
        a = math.radians(i * 360 / 7 + 10)
        sx, sz = math.sin(a) * 6, math.cos(a) * 6
        h = rng.uniform(2.2, 3.4)
        gy = ground.at(x + sx, z + sz) - ground.at(x, z)
        parts.append(c.block("Stone%d" % (i + 1), [sx, gy + h / 2 - 0.2, sz], [1.0, h, 0.6],
                             (0.52, 0.52, 0.5), yaw=math.degrees(a), kind="Stone",
                             smoothness=0.05, rotation=[rng.uniform(-4, 4), math.degrees(a), 0]))
    return c.group("StandingStones", parts, position=[x, ground.at(x, z), z])


def _forest(ground, rng):
    trees, undergrowth, rocks, tufts = [], [], [], []
    placed = []  # trunks keep 4 m apart

    def clear(x, z, margin):
        if max(abs(x), abs(z)) < 24 + margin or _clearing_distance(x, z) < 4 + margin:
            return False
        if ROAD_LINE.distance(x, z) < 4.5 + margin or TRACK.distance(x, z) < 3.5 + margin:
            return False
        if math.hypot(x - CAMP[0], z - CAMP[1]) < CAMP[2] + margin:
            return False
        if math.hypot(x - STONES[0], z - STONES[1]) < 9 + margin:
            return False
        return math.hypot(x - LOG[0] - 3, z - LOG[1]) > 6 + margin

    attempts = 0
    while len(trees) < 230 and attempts < 20000:
        attempts += 1
        x, z = rng.uniform(-105, 105), rng.uniform(-105, 105)
        if not clear(x, z, 1.5):
            continue
        # The wood is densest near the road, where the player sees it.
        near = min(ROAD_LINE.distance(x, z), TRACK.distance(x, z), max(abs(x), abs(z)) - 24)
        if rng.random() > 1.0 - 0.6 * c.smoothstep(10, 60, near):
            continue
        if any((x - t[0]) ** 2 + (z - t[1]) ** 2 < 16 for t in placed):
            continue
        placed.append((x, z))
        kind = "pine" if rng.random() < 0.6 else "broadleaf"
        trees.append(c.tree("Tree%03d" % (len(trees) + 1), x, ground.at(x, z) - 0.1, z, rng, kind,
                            rng.uniform(1.0, 1.6),
                            leaf_color=(0.2, 0.36, 0.16) if kind == "pine" else (0.26, 0.4, 0.16)))
    while len(undergrowth) < 60:
        x, z = rng.uniform(-70, 70), rng.uniform(-70, 110)
        if not clear(x, z, 0.5):
            continue
        undergrowth.append(c.bush("Bush%02d" % (len(undergrowth) + 1), x, ground.at(x, z), z, rng,
                                  rng.uniform(0.7, 1.2), color=(0.2, 0.34, 0.14)))
    while len(rocks) < 30:
        x, z = rng.uniform(-100, 100), rng.uniform(-100, 110)
        if not clear(x, z, 0.5):
            continue
        rocks.append(c.rock("Rock%02d" % (len(rocks) + 1), x, ground.at(x, z), z, rng,
                            rng.uniform(0.5, 1.6), color=(0.45, 0.46, 0.42)))
    while len(tufts) < 90:
        x, z = rng.uniform(-40, 40), rng.uniform(-40, 100)
        if ROAD_LINE.distance(x, z) < 3.2 or TRACK.distance(x, z) < 2.2:
            continue
        tufts.append(c.tuft("Tuft%03d" % (len(tufts) + 1), x, ground.at(x, z), z, rng,
                            color=(0.3, 0.46, 0.18)))
    return c.group("Field", [c.group("Trees", trees), c.group("Bushes", undergrowth),
                             c.group("Rocks", rocks), c.group("Grass", tufts)])



def build():
    rng = c.rng_for(NAME)
    ground = c.Ground(NAME, height, color)
    children = [
        c.sun([32, 48, 0], (1.0, 0.88, 0.7), 1.05),
        c.sky((0.36, 0.52, 0.74), (0.7, 0.76, 0.72), (0.3, 0.3, 0.22), ambient=0.9,
              fog_start=0.18),
        _fallen_log(ground),
        _camp(ground, rng),
        _standing_stones(ground, rng),
        c.group("Signpost", [
            c.column("Post", [0, -0.1, 0], 0.09, 2.4, (0.4, 0.3, 0.2)),
            c.block("ArmNorth", [0.5, 2.0, 0], [1.1, 0.22, 0.05], (0.55, 0.42, 0.26), solid=False),
            c.block("ArmWest", [-0.4, 1.65, 0], [0.9, 0.2, 0.05], (0.55, 0.42, 0.26), solid=False,
                    rotation=[0, 0, 0]),
        ], position=[13, ground.at(13, 41), 41], rotation=-30),
        _forest(ground, rng),
        c.ambience("story_tense", "birds", "crow_1",
                   ["bird_call_1", "bird_call_2", "bird_call_3", "crow_1", "crow_2", "owl",
                    "wolf_howl", "wind_gust_1", "wind_gust_2"], delay_time=7.0),
        c.sites({
            "Clearing": (0, 0, 0),
            "RoadNorth": (2, ground.at(2, 28), 28),
            "FallenLog": (LOG[0] - 2, ground.at(LOG[0] - 2, LOG[1] - 3), LOG[1] - 3),
            "Camp": (CAMP[0], ground.at(CAMP[0], CAMP[1] - 4), CAMP[1] - 4),
            "Bend": (-10, ground.at(-10, 90), 90),
            "StandingStones": (STONES[0], ground.at(STONES[0], STONES[1]), STONES[1]),
        }),
    ]
    return c.Patch("ForestRoad", NAME, ground,
                   "Patch 2 of the campaign: the forest road. " + __doc__.split("\n\n")[0].split(
                       ": ", 1)[1].replace("\n", " "), children, "Env_ForestRoad")
