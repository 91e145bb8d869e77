"""Patch 0, the keep and its training yard: where the campaign begins.

A walled yard of packed earth around the open centre, the stone keep on its north side with four
corner turrets and a banner, the training ground to the east (posts, weapon racks, a low beam to
duck under, a fence to jump), the archery butts to the west, the stables in the south-west
corner. Out of the east gate a road climbs a low rise to a wooden watchtower, then swings west
along the hill behind the keep to a shrine among the trees.
"""

import math

import common as c

NAME = "keep_and_yard"
STONE = (0.56, 0.54, 0.5)
STONE_DARK = (0.42, 0.4, 0.38)
SLATE = (0.3, 0.32, 0.36)
WOOD = (0.42, 0.29, 0.17)
WOOD_LIGHT = (0.55, 0.4, 0.25)
STRAW = (0.78, 0.66, 0.38)
GRASS = (0.34, 0.48, 0.22)
EARTH = (0.52, 0.43, 0.31)
ROAD_COLOR = (0.47, 0.4, 0.3)

YARD = (-46.0, 46.0, -34.0, 42.0)  # the wall's x and z bounds
ROUTE = c.Polyline([(0, 0), (30, 0), (48, 0), (58, 2), (72, 10), (82, 34), (80, 58), (60, 78), (30, 86),
                    (0, 88), (-24, 84)])
WATCHTOWER = (80.0, 58.0)
SHRINE = (-24.0, 84.0)


def _inside_yard(x, z, margin=0.0):
    return (YARD[0] - margin <= x <= YARD[1] + margin and YARD[2] - margin <= z <= YARD[3] + margin)


def height(x, z):
    # Flat inside the walls and a little beyond, rolling hills outside, a ridge behind the keep.
    # The keep stands north of the wall line on the same flat ground.
    beyond = math.hypot(max(0.0, YARD[0] - 4 - x, x - YARD[1] - 4),
                        max(0.0, YARD[2] - 4 - z, z - YARD[3] - 18))
    rise = c.smoothstep(0.0, 22.0, beyond)
    hills = 3.2 * c.fbm(x, z, 0.014, 4, (3.1, 7.7)) + 1.6
    ridge = 6.0 * c.smoothstep(50.0, 95.0, z) * c.smoothstep(-130, -40, -abs(x) - 10)
    rim = 9.0 * c.smoothstep(85.0, 120.0, max(abs(x), abs(z)))
    tower_hill = 5.0 * max(0.0, 1 - math.hypot(x - WATCHTOWER[0], z - WATCHTOWER[1]) / 30) ** 2
    h = rise * (hills + ridge + rim + tower_hill)
    # The road is eased: its surface follows the hills but without their bumps.
    road = c.smoothstep(3.0, 9.0, ROUTE.distance(x, z))
    smooth = rise * (1.6 + ridge + rim * 0.5 + tower_hill)
    return smooth + (h - smooth) * road


def color(x, z):
    n = c.speckle(x, z, 0.03)
    grass = [GRASS[0] + n, GRASS[1] + n * 1.4, GRASS[2] + n * 0.5]
    if _inside_yard(x, z, -0.5):
        earth = [EARTH[0] + n, EARTH[1] + n, EARTH[2] + n * 0.8]
        # Worn paths between the gates and the keep, darker where feet go most.
        worn = min(abs(x), abs(z))
        earth = c.mix_color(earth, [v * 0.88 for v in earth], 1 - c.smoothstep(2.0, 4.0, worn))
        # Damp hollows, a sanded sparring ring by the posts, cobbles before the keep.
        damp = c.smoothstep(0.25, 0.6, c.perlin(x * 0.06 + 1.7, z * 0.06 + 8.2))
        earth = c.mix_color(earth, [v * 0.8 for v in earth], damp * 0.7)
        ring = math.hypot(x - 34, z + 4)
        if ring < 8:
            earth = c.mix_color([0.66 + n, 0.58 + n, 0.44 + n], earth, c.smoothstep(6.5, 8, ring))
        if abs(x) < 11 and 27 < z:
            cobble = 0.5 + 0.5 * math.sin(x * 3.1) * math.sin(z * 3.1)
            stone = [0.5 + n + 0.05 * cobble, 0.48 + n + 0.05 * cobble, 0.45 + n + 0.04 * cobble]
            earth = c.mix_color(stone, earth, min(1.0, c.smoothstep(9.5, 11, abs(x)) +
                                                  c.smoothstep(28.5, 27, z)))
        # Grass survives along the foot of the walls.
        edge = min(x - YARD[0], YARD[1] - x, z - YARD[2], YARD[3] - z)
        return c.mix_color(grass, earth, c.smoothstep(1.0, 4.0, edge))
    road = ROUTE.distance(x, z)
    if road < 4.5:
        return c.mix_color([ROAD_COLOR[0] + n, ROAD_COLOR[1] + n, ROAD_COLOR[2] + n], grass,
                           c.smoothstep(2.6, 4.5, road))
    return grass


def _keep(ground):
    cx, cz = 0.0, 47.0
    w, d, h = 16.0, 14.0, 17.0
    parts = [c.block("Tower", [0, h / 2, 0], [w, h, d], STONE, kind="Stone", smoothness=0.05),
             c.block("Plinth", [0, 0.6, 0], [w + 1, 1.2, d + 1], STONE_DARK, solid=False),
             c.block("Gate", [0, 2.6, -d / 2 - 0.06], [3.6, 5.2, 0.12], (0.25, 0.16, 0.09),
                     solid=False, smoothness=0.15),
             c.block("GateArch", [0, 5.5, -d / 2 - 0.2], [4.6, 0.8, 0.4], STONE_DARK, solid=False)]
    # Arrow slits in rows on the south face.
    for row, y in enumerate((8.5, 12.5)):
        for i, x in enumerate((-5, -1.8, 1.8, 5)):
            parts.append(c.block("Slit%d%d" % (row + 1, i + 1), [x, y, -d / 2 - 0.03],
                                 [0.45, 1.5, 0.08], (0.1, 0.09, 0.08), solid=False))
    # Merlons along the parapet.
    index = 0
    for side in range(4):
        length = w if side % 2 == 0 else d
        count = int(length / 2)
        for i in range(count):
            t = -length / 2 + (i + 0.5) * length / count
            if side == 0:
                px, pz = t, -d / 2 + 0.4
            elif side == 1:
                px, pz = w / 2 - 0.4, t
            elif side == 2:
                px, pz = t, d / 2 - 0.4
            else:
                px, pz = -w / 2 + 0.4, t
            index += 1
            parts.append(c.block("Merlon%02d" % index, [px, h + 0.6, pz], [0.9, 1.2, 0.9], STONE,
                                 solid=False, smoothness=0.05))
    for i, (tx, tz) in enumerate(((-w / 2, -d / 2), (w / 2, -d / 2), (w / 2, d / 2),
                                  (-w / 2, d / 2))):
        parts.append(c.column("Turret%d" % (i + 1), [tx, 0, tz], 2.2, h + 4, STONE,
                              kind="Stone", smoothness=0.05))
        parts.append(c.node("TurretRoof%d" % (i + 1), [tx, h + 4 + 2.2, tz], 0, [5.4, 4.4, 5.4],
                            [c.mesh_renderer("Cone", SLATE, 0.2)]))
    parts += [
        c.column("FlagPole", [0, h, 0], 0.1, 7, (0.3, 0.28, 0.26), solid=False, smoothness=0.5),
        c.block("Banner", [1.3, h + 5.8, 0], [2.5, 1.5, 0.05], (0.62, 0.12, 0.1), solid=False),
        c.torch("TorchWest", [-3.6, 0, -d / 2 - 1.2]),
        c.torch("TorchEast", [3.6, 0, -d / 2 - 1.2]),
    ]
    return c.group("Keep", parts, position=[cx, 0, cz])


def _walls():
    parts = []
    x0, x1, z0, z1 = YARD
    gate = 4.0  # half width of each gate
    runs = [
        ("South", (x0, z0), (-gate, z0)), ("South2", (gate, z0), (x1, z0)),
        ("East", (x1, z0), (x1, -gate)), ("East2", (x1, gate), (x1, z1)),
        ("West", (x0, z0), (x0, -gate)), ("West2", (x0, gate), (x0, z1)),
        ("North", (x0, z1), (-9.0, z1)), ("North2", (9.0, z1), (x1, z1)),
    ]
    for name, a, b in runs:
        parts.append(c.segment_wall(name, a, b, 4.0, 1.4, STONE))
        parts.append(c.segment_wall(name + "Walk", a, b, 0.35, 1.9, STONE_DARK, base_y=4.0,
                                    solid=False))
    for i, (tx, tz) in enumerate(((x0, z0), (x1, z0), (x1, z1), (x0, z1))):
        parts.append(c.column("Tower%d" % (i + 1), [tx, 0, tz], 2.6, 7, STONE, kind="Stone",
                              smoothness=0.05))
        parts.append(c.node("TowerRoof%d" % (i + 1), [tx, 8.6, tz], 0, [6.4, 3.2, 6.4],
                            [c.mesh_renderer("Cone", SLATE, 0.2)]))
    for i, (gx, gz, yaw) in enumerate(((0, z0, 0), (x1, 0, 90), (x0, 0, 90))):
        for s, side in enumerate((-1, 1)):
            ox, oz = (side * (gate + 0.9), 0) if yaw == 0 else (0, side * (gate + 0.9))
            parts.append(c.block("GatePillar%d%d" % (i + 1, s + 1), [gx + ox, 2.75, gz + oz],
                                 [1.8, 5.5, 1.8], STONE_DARK, kind="Stone", smoothness=0.05))
    return c.group("Walls", parts)


def _training_ground(rng):
    parts = []
    # Straw-stuffed posts to strike, in a row facing the centre.
    for i, z in enumerate((-12, -6, 0, 6, 12)):
        parts.append(c.group("Post%d" % (i + 1), [
            c.column("Pole", [0, 0, 0], 0.16, 1.9, WOOD),
            c.node("Dummy", [0, 1.35, 0], 0, [0.6, 0.45, 0.6],
                   [c.mesh_renderer("Cylinder", STRAW, 0.05)]),
            c.node("Head", [0, 2.0, 0], 0, [0.42, 0.42, 0.42],
                   [c.mesh_renderer("Sphere", (0.72, 0.6, 0.36), 0.05)]),
            c.block("Arms", [0, 1.55, 0], [1.5, 0.12, 0.12], WOOD_LIGHT, solid=False),
        ], position=[30, 0, z]))
    # Weapon racks along the east wall.
    for i, z in enumerate((-10, 2)):
        rack = [c.column("LeftPost", [-1.4, 0, 0], 0.08, 1.5, WOOD),
                c.column("RightPost", [1.4, 0, 0], 0.08, 1.5, WOOD),
                c.block("Bar", [0, 1.3, 0], [3.0, 0.1, 0.1], WOOD_LIGHT, solid=False),
                c.block("Base", [0, 0.1, 0.25], [3.0, 0.2, 0.5], WOOD, solid=False)]
        for k in range(5):
            x = -1.1 + k * 0.55
            rack.append(c.node("Shaft%d" % (k + 1), [x, 0.75, 0.18], [-12, 0, 0],
                               [0.06, 0.72, 0.06], [c.mesh_renderer("Cylinder", WOOD_LIGHT, 0.2)]))
            head = "Cube" if k % 2 == 0 else "Cone"
            rack.append(c.node("Head%d" % (k + 1), [x, 1.55, 0.01], [-12, 0, 0],
                               [0.22 if k % 2 == 0 else 0.14, 0.3, 0.05 if k % 2 == 0 else 0.14],
                               [c.mesh_renderer(head, (0.62, 0.63, 0.65), 0.7)]))
        parts.append(c.group("Rack%d" % (i + 1), rack + [
            c.node("Blocker", [0, 0.75, 0.1], None, None, [c.box_collider([3.0, 1.5, 0.6])])],
            position=[41, 0, z]))
    # A low beam on trestles to duck under, and a fence to jump.
    parts.append(c.group("LowBeam", [
        c.block("Beam", [0, 1.25, 0], [0.3, 0.3, 6.0], WOOD, kind="Wood", smoothness=0.15),
        c.block("TrestleSouth", [0, 0.55, -2.9], [1.4, 1.1, 0.25], WOOD_LIGHT),
        c.block("TrestleNorth", [0, 0.55, 2.9], [1.4, 1.1, 0.25], WOOD_LIGHT),
    ], position=[36, 0, -22]))
    parts.append(c.fence("JumpFence", [(36, 6), (36, 14)], lambda x, z: 0.0, height=0.85,
                         spacing=2.0, color=WOOD_LIGHT))
    for i in range(4):
        parts.append(c.block("HayBale%d" % (i + 1), [40 + (i % 2) * 1.4, 0.45 + (i // 2) * 0.9,
                                                     -28 + (i // 2) * 0.3],
                             [1.2, 0.9, 0.8], STRAW, mesh="RoundedBox"))
    return c.group("TrainingGround", parts)


def _archery_range():
    parts = []
    for i, z in enumerate((-10, -2, 6, 14)):
        butt = [
            c.node("Straw", [0, 1.35, 0], [0, 0, 90], [1.6, 0.3, 1.6],
                   [c.mesh_renderer("Cylinder", STRAW, 0.05), c.capsule_collider()]),
            c.block("LegFront", [0.4, 0.8, 0], [0.12, 1.6, 0.12], WOOD, solid=False,
                    rotation=[0, 0, -12]),
            c.block("LegBack", [-0.4, 0.8, 0], [0.12, 1.6, 0.12], WOOD, solid=False,
                    rotation=[0, 0, 12]),
        ]
        for k, (radius, col) in enumerate(((0.62, (0.92, 0.9, 0.84)), (0.46, (0.18, 0.3, 0.62)),
                                           (0.3, (0.75, 0.16, 0.12)), (0.14, (0.95, 0.8, 0.2)))):
            butt.append(c.node("Ring%d" % (k + 1), [0.31 + k * 0.005, 1.35, 0], [0, 0, 90],
                               [radius * 2, 0.01, radius * 2],
                               [c.mesh_renderer("Cylinder", col, 0.1, shadows=False)]))
        parts.append(c.group("Butt%d" % (i + 1), butt, position=[-42, 0, z]))
    parts.append(c.block("ShootingLine", [-26, 0.04, 2], [0.3, 0.06, 30], (0.82, 0.78, 0.66),
                         solid=False, shadows=False))
    for i, z in enumerate((-12, 16)):
        parts.append(c.column("Marker%d" % (i + 1), [-26, 0, z], 0.12, 1.2, (0.7, 0.16, 0.12)))
    return c.group("ArcheryRange", parts)


def _stables():
    parts = [
        c.block("BackWall", [0, 1.7, 4.6], [20, 3.4, 0.5], WOOD, kind="Wood", smoothness=0.15),
        c.block("WestWall", [-9.75, 1.7, 1.5], [0.5, 3.4, 6.8], WOOD, kind="Wood"),
        c.block("EastWall", [9.75, 1.7, 1.5], [0.5, 3.4, 6.8], WOOD, kind="Wood"),
        c.node("Roof", [0, 3.4, 1.3], 180, [21.5, 1.6, 8.4],
               [c.mesh_renderer("Wedge", (0.5, 0.3, 0.2), 0.05)]),
    ]
    for i in range(5):
        x = -8 + i * 4
        parts.append(c.block("Stall%d" % (i + 1), [x + 2, 0.7, 2.6], [0.2, 1.4, 3.6], WOOD_LIGHT))
        parts.append(c.column("FrontPost%d" % (i + 1), [x, 0, -2.6], 0.14, 3.4, WOOD))
        parts.append(c.block("Trough%d" % (i + 1), [x + 0.2, 0.35, 3.9], [1.6, 0.5, 0.6],
                             (0.35, 0.25, 0.15)))
    parts.append(c.column("FrontPost6", [10, 0, -2.6], 0.14, 3.4, WOOD))
    return c.group("Stables", parts, position=[-34, 0, -28])


def _yard_props(rng):
    parts = [
        c.group("Well", [
            c.column("Rim", [0, 0, 0], 1.1, 0.9, STONE, kind="Stone", smoothness=0.05),
            c.node("Water", [0, 0.86, 0], 0, [1.8, 0.02, 1.8],
                   [c.mesh_renderer("Cylinder", (0.14, 0.22, 0.26), 0.9, shadows=False)]),
            c.column("PostWest", [-0.95, 0.9, 0], 0.07, 1.5, WOOD, solid=False),
            c.column("PostEast", [0.95, 0.9, 0], 0.07, 1.5, WOOD, solid=False),
            c.gable_roof("Roof", [0, 2.4, 0], 2.6, 1.8, 0.7, (0.45, 0.28, 0.18)),
        ], position=[24, 0, 30]),
    ]
    # Crates and barrels stacked by the keep's gate and the wall.
    for i, (x, z, s) in enumerate(((-14, 36, 1.2), (-12.6, 36.3, 1.0), (-13.4, 37.6, 1.1),
                                   (-13.2, 36.4, 0.8))):
        y = s / 2 if i < 3 else 1.2 + s / 2
        parts.append(c.block("Crate%d" % (i + 1), [x, y, z], [s, s, s], (0.5, 0.36, 0.22),
                             yaw=rng.uniform(-20, 20), kind="Wood", smoothness=0.15))
    for i, (x, z) in enumerate(((14, 38), (15.2, 38.4), (14.6, 37.1), (-43.5, -12), (-43.5, -10.8))):
        parts.append(c.column("Barrel%d" % (i + 1), [x, 0, z], 0.42, 1.1, (0.42, 0.3, 0.18),
                              smoothness=0.15))
    for i, (x, z) in enumerate(((-5.5, -31.5), (5.5, -31.5), (43, -5.5), (43, 5.5))):
        parts.append(c.torch("Torch%d" % (i + 1), [x, 0, z]))
    return c.group("Props", parts)


def _watchtower(ground):
    x, z = WATCHTOWER
    y = ground.at(x, z)
    parts = []
    for i, (px, pz) in enumerate(((-1.8, -1.8), (1.8, -1.8), (1.8, 1.8), (-1.8, 1.8))):
        parts.append(c.column("Leg%d" % (i + 1), [px, -0.5, pz], 0.2, 8.5, WOOD))
    parts += [
        c.block("Platform", [0, 7.2, 0], [4.8, 0.3, 4.8], WOOD_LIGHT, kind="Wood"),
        c.block("RailSouth", [0, 7.9, -2.3], [4.8, 1.0, 0.15], WOOD, solid=False),
        c.block("RailNorth", [0, 7.9, 2.3], [4.8, 1.0, 0.15], WOOD, solid=False),
        c.block("RailEast", [2.3, 7.9, 0], [0.15, 1.0, 4.8], WOOD, solid=False),
        c.block("RailWest", [-2.3, 7.9, 0], [0.15, 1.0, 4.8], WOOD, solid=False),
        c.node("Roof", [0, 10.4, 0], 45, [5.2, 2.4, 5.2], [c.mesh_renderer("Cone", (0.4, 0.24,
                                                                                      0.16), 0.05)]),
        c.column("RoofPost1", [-2.1, 7.35, -2.1], 0.08, 2.0, WOOD, solid=False),
        c.column("RoofPost2", [2.1, 7.35, -2.1], 0.08, 2.0, WOOD, solid=False),
        c.column("RoofPost3", [2.1, 7.35, 2.1], 0.08, 2.0, WOOD, solid=False),
        c.column("RoofPost4", [-2.1, 7.35, 2.1], 0.08, 2.0, WOOD, solid=False),
        c.torch("Beacon", [-3.2, 0, -3.2]),
    ]
    return c.group("Watchtower", parts, position=[x, y, z])


def _shrine(ground):
    x, z = SHRINE
    y = ground.at(x, z)
    parts = [c.block("Step", [0, 0.15, 0], [5, 0.6, 5], STONE_DARK, kind="Stone"),
             c.block("Stone", [0, 1.6, 0.8], [1.4, 2.6, 0.6], STONE, kind="Stone")]
    for i, (px, pz) in enumerate(((-2, -2), (2, -2), (2, 2), (-2, 2))):
        parts.append(c.column("Pillar%d" % (i + 1), [px, 0.4, pz], 0.22, 2.4, STONE))
    parts.append(c.gable_roof("Roof", [0, 2.8, 0], 5.4, 5.4, 1.4, SLATE))
    parts.append(c.node("Candle", [0, 2.2, 0.3], None, None,
                        [{"type": "Light", "lightType": "Point", "color": [1, 0.8, 0.5, 1],
                          "intensity": 0.9, "range": 6}]))
    return c.group("Shrine", parts, position=[x, y, z], rotation=20)


def _field(ground, rng):
    trees, rocks, tufts = [], [], []
    attempts = 0
    while len(trees) < 90 and attempts < 4000:
        attempts += 1
        x, z = rng.uniform(-115, 115), rng.uniform(-115, 115)
        if _inside_yard(x, z, 8) or ROUTE.distance(x, z) < 7:
            continue
        if math.hypot(x - WATCHTOWER[0], z - WATCHTOWER[1]) < 9:
            continue
        if math.hypot(x - SHRINE[0], z - SHRINE[1]) < 6:
            continue
        # Woods gather on the ridge behind the keep and thin out toward the south.
        if rng.random() > 0.35 + 0.5 * c.smoothstep(-40, 80, z):
            continue
        kind = "pine" if rng.random() < 0.55 else "broadleaf"
        trees.append(c.tree("Tree%03d" % (len(trees) + 1), x, ground.at(x, z) - 0.1, z, rng, kind,
                            rng.uniform(0.85, 1.3)))
    while len(rocks) < 40:
        x, z = rng.uniform(-110, 110), rng.uniform(-110, 110)
        if _inside_yard(x, z, 5) or ROUTE.distance(x, z) < 4:
            continue
        rocks.append(c.rock("Rock%02d" % (len(rocks) + 1), x, ground.at(x, z), z, rng,
                            rng.uniform(0.5, 1.8)))
    pebbles = []
    while len(pebbles) < 40:
        x, z = rng.uniform(YARD[0] + 2, YARD[1] - 2), rng.uniform(YARD[2] + 2, YARD[3] - 2)
        pebbles.append(c.rock("Pebble%02d" % (len(pebbles) + 1), x, 0.0, z, rng,
                              rng.uniform(0.18, 0.35), color=(0.55, 0.52, 0.48), solid=False))
    while len(tufts) < 120:
        x, z = rng.uniform(-90, 90), rng.uniform(-90, 90)
        inside = _inside_yard(x, z, -1)
        edge = min(abs(x - YARD[0]), abs(YARD[1] - x), abs(z - YARD[2]), abs(YARD[3] - z))
        if inside and edge > 2.5:
            continue
        if ROUTE.distance(x, z) < 3:
            continue
        tufts.append(c.tuft("Tuft%03d" % (len(tufts) + 1), x, ground.at(x, z), z, rng))
    return c.group("Field", [c.group("Trees", trees), c.group("Rocks", rocks),
                             c.group("Grass", tufts), c.group("Pebbles", pebbles)])


def build():
    rng = c.rng_for(NAME)
    ground = c.Ground(NAME, height, color)
    children = [
        c.sun([36, 28, 0], (1.0, 0.94, 0.84), 1.15),
        c.sky((0.3, 0.5, 0.8), (0.76, 0.82, 0.88), (0.38, 0.36, 0.3)),
        _walls(),
        _keep(ground),
        _training_ground(rng),
        _archery_range(),
        _stables(),
        _yard_props(rng),
        _watchtower(ground),
        _shrine(ground),
        _field(ground, rng),
        c.ambience("story_calm", "wind", "distant_horn",
                   ["bird_call_1", "bird_call_2", "bird_call_3", "crow_1", "bell", "wind_gust_1"]),
        c.sites({
            "Yard": (0, 0, 0), "TrainingGround": (34, 0, -4), "ArcheryRange": (-36, 0, 2),
            "Stables": (-34, 0, -32), "KeepGate": (0, 0, 36), "EastGate": (50, 0, 0),
            "Watchtower": (WATCHTOWER[0] - 4, ground.at(WATCHTOWER[0] - 4, WATCHTOWER[1] - 5),
                           WATCHTOWER[1] - 5),
            "Shrine": (SHRINE[0], ground.at(SHRINE[0], SHRINE[1] - 5), SHRINE[1] - 5),
        }),
    ]
    return c.Patch("KeepAndYard", NAME, ground,
                   "Patch 0 of the campaign: the keep and its training yard. " + __doc__.split(
                       "\n\n")[1].replace("\n", " "), children, "Env_KeepAndYard", eye_yaw=28)
