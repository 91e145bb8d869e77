"""Patch 4: the mountain pass.

A flat valley floor walled in by grey rock, a narrow road that leaves it between two crags and
climbs the northern slope in switchbacks past a watchtower on its knoll, a rope bridge over a
chasm and the cairn at the top of the pass, about 225 m from the valley; snow lies on the
heights and snowy peaks stand all round.
"""

import math

import common as c

NAME = "mountain_pass"
EXTENT, SAMPLES, BASE, RANGE = 200.0, 201, 16.0, 80.0

ROCK = (0.4, 0.38, 0.35)
ROCK_DARK = (0.36, 0.35, 0.34)
SCREE = (0.47, 0.44, 0.39)
MEADOW = (0.4, 0.45, 0.28)
SNOW = (0.92, 0.94, 0.97)
ROAD = (0.52, 0.46, 0.38)
TIMBER = (0.36, 0.26, 0.17)
PINE = (0.17, 0.3, 0.2)
ROPE = (0.55, 0.46, 0.3)
PENNANT = (0.62, 0.12, 0.1)

# The road from the valley floor to the top of the pass: (x, z) and the height of its surface.
ROAD_POINTS = [(0, 20, 0), (0, 36, 0), (34, 46, 4), (-30, 58, 11), (20, 70, 17), (44, 72, 18),
               (60, 73, 18), (70, 86, 22)]
ROUTE = c.Polyline([(x, z) for x, z, _ in ROAD_POINTS])
ROAD_HALF_WIDTH = 3.0
SNOW_LINE = 28.0
# The chasm the rope bridge spans: a crack running north from the slope between these x.
CHASM_X = (47.0, 57.0)
CHASM_FLOOR = -14.0
BRIDGE = ((44.5, 72.1), (59.5, 72.9))  # lip to lip, along the road
TOWER = (26.0, 77.0)  # the watchtower's knoll above the third bend
TOWER_GROUND = 17.0
CAIRN = (72.0, 88.0)


def _road_height(along):
    walked = 0.0
    for (ax, az, ay), (bx, bz, by) in zip(ROAD_POINTS, ROAD_POINTS[1:]):
        length = math.hypot(bx - ax, bz - az)
        if along <= walked + length:
            return c.lerp(ay, by, (along - walked) / length)
        walked += length
    return ROAD_POINTS[-1][2]


def _mountainside(x, z):
    """The bare slope before the road is cut into it: lower to the south, behind the briefing's
    camera, so the view over the valley stays open."""
    d = math.hypot(max(0.0, abs(x) - 26), max(0.0, abs(z) - 26))
    south = 0.55 if z < 0 else 1.0
    rise = 36 * c.smoothstep(2, 58, d) * south
    crags = c.fbm(x, z, 0.03, 4, (3.1, 8.7)) * 9 * c.smoothstep(4, 30, d)
    ridge = abs(c.perlin(x * 0.045 + 20.5, z * 0.045 + 7.3)) * 7 * c.smoothstep(10, 40, d)
    return rise + crags + ridge


def height(x, z):
    if abs(x) <= 24 and abs(z) <= 24:
        return 0.0
    natural = _mountainside(x, z)
    distance, along = ROUTE.nearest(x, z)
    road = _road_height(along)
    beyond = max(0.0, distance - ROAD_HALF_WIDTH)
    # The road is a shelf cut into the slope; its banks rise no steeper than a rock face can
    # and fall away below it where the slope is lower than the road.
    bank = max(min(natural, road + 2.2 * beyond), road - 0.6 * beyond)
    h = c.lerp(road, bank, c.smoothstep(ROAD_HALF_WIDTH, ROAD_HALF_WIDTH + 5, distance))
    if abs(x) < 30 and abs(z) < 30:
        h *= c.smoothstep(24, 29, max(abs(x), abs(z)))
    h = c.lerp(TOWER_GROUND, h, c.smoothstep(6, 10, math.hypot(x - TOWER[0], z - TOWER[1])))
    if z > 40 and CHASM_X[0] - 4 < x < CHASM_X[1] + 4:
        edge = min(x - CHASM_X[0], CHASM_X[1] - x)
        h = c.lerp(h, CHASM_FLOOR, c.smoothstep(-2, 1.5, edge) * c.smoothstep(40, 52, z))
    return h


def color(ground, x, z):
    n = c.speckle(x, z, 0.035)
    h = ground.at(x, z)
    rock = [v + n for v in ROCK]
    rock = c.mix_color(rock, [v + n for v in SCREE], c.smoothstep(0.2, 0.8, c.perlin(x * 0.08, z * 0.08)))
    # Snow on the heights, thickest where the slope is gentle enough to hold it.
    slope = abs(ground.at(x + 1, z) - ground.at(x - 1, z)) + abs(ground.at(x, z + 1) - ground.at(x, z - 1))
    snow = c.smoothstep(SNOW_LINE - 3, SNOW_LINE + 4, h + c.perlin(x * 0.1, z * 0.1) * 4)
    snow *= 1 - c.smoothstep(2.5, 5.0, slope)
    rock = c.mix_color(rock, [v + n * 0.3 for v in SNOW], snow)
    # The valley floor: thin grass over stony ground, giving way to rock at its foot.
    meadow = [MEADOW[0] + n, MEADOW[1] + n * 1.3, MEADOW[2] + n * 0.6]
    grass = (1 - c.centre_weight(x, z) * 0.8) * (1 - c.smoothstep(0.5, 3.0, h))
    grass *= 0.75 + 0.25 * c.perlin(x * 0.15 + 3.3, z * 0.15)
    rock = c.mix_color(rock, meadow, max(0.0, min(1.0, grass)))
    if h < CHASM_FLOOR + 6:
        rock = c.mix_color(rock, ROCK_DARK, 0.6)
    distance, _ = ROUTE.nearest(x, z)
    if distance < ROAD_HALF_WIDTH + 1 and z > 18:
        rock = c.mix_color([v + n for v in ROAD], rock, c.smoothstep(ROAD_HALF_WIDTH - 1.2, ROAD_HALF_WIDTH + 1, distance))
    return rock


def _clear(x, z, margin):
    if abs(x) < 26 and abs(z) < 26 or ROUTE.distance(x, z) < ROAD_HALF_WIDTH + margin:
        return False
    if CHASM_X[0] - 3 < x < CHASM_X[1] + 3 and z > 38:
        return False
    return math.hypot(x - TOWER[0], z - TOWER[1]) > 8 + margin


def _pine(name, ground, x, z, size):
    return c.group(name, [
        c.column("Trunk", (0, -0.1, 0), 0.16 * size, size, TIMBER, smoothness=0.15),
        c.cone("Lower", (0, size * 0.35, 0), 1.2 * size, 1.8 * size, PINE, smoothness=0.1),
        c.cone("Upper", (0, size * 1.4, 0), 0.85 * size, 1.5 * size, PINE, smoothness=0.1),
    ], position=(x, ground.at(x, z), z))


def _peak(name, x, z, radius, tall, snow_share):
    """A far mountain: a rock cone with a snowcap over its top share."""
    k = snow_share
    return c.group(name, [
        c.cone("Rock", (0, 0, 0), radius, tall, ROCK_DARK, smoothness=0.05),
        c.cone("Snow", (0, tall * (1 - k) + 0.05, 0), radius * k * 1.01, k * tall, SNOW,
               smoothness=0.3),
    ], position=(x, -6, z))


def _watchtower():
    stone = (0.52, 0.5, 0.47)
    parts = [
        c.block("Base", (0, 3, 0), (5, 6, 5), stone, kind="Stone", smoothness=0.05),
        c.block("Door", (0, 1.1, -2.53), (1.2, 2.2, 0.06), (0.18, 0.13, 0.09), solid=False,
                smoothness=0.15),
        c.block("Floor", (0, 6.2, 0), (6, 0.4, 6), TIMBER, kind="Wood", smoothness=0.15),
    ]
    for i, (px, pz) in enumerate(((-2.7, -2.7), (2.7, -2.7), (-2.7, 2.7), (2.7, 2.7))):
        parts.append(c.block("Post%d" % (i + 1), (px, 7.9, pz), (0.3, 3.0, 0.3), TIMBER,
                             smoothness=0.15))
    for i, (px, pz, sx, sz) in enumerate(((0, -2.8, 5.6, 0.12), (0, 2.8, 5.6, 0.12),
                                          (-2.8, 0, 0.12, 5.6), (2.8, 0, 0.12, 5.6))):
        parts.append(c.block("Rail%d" % (i + 1), (px, 7.0, pz), (sx, 0.9, sz), TIMBER,
                             smoothness=0.15))
    parts += [
        c.cone("Roof", (0, 9.3, 0), 4.4, 2.6, (0.3, 0.2, 0.14), smoothness=0.15),
        c.column("Flagpole", (0, 11.6, 0), 0.05, 1.8, TIMBER, solid=False),
        c.block("Flag", (0.55, 13.0, 0), (1.0, 0.6, 0.04), PENNANT, solid=False, smoothness=0.1),
        c.lamp("Brazier", (0, 7.2, 0), (1.0, 0.6, 0.3), 1.4, 12),
    ]
    return c.group("Watchtower", parts, position=(TOWER[0], TOWER_GROUND, TOWER[1]))


def _rope_bridge(ground):
    (x0, z0), (x1, z1) = BRIDGE
    length = math.hypot(x1 - x0, z1 - z0)
    yaw = math.degrees(math.atan2(x1 - x0, z1 - z0))
    parts, sag, count = [], 0.5, 10
    step = length / count
    for i in range(count):
        t0, t1 = i / count, (i + 1) / count
        drop0, drop1 = 4 * sag * t0 * (1 - t0), 4 * sag * t1 * (1 - t1)
        pitch = math.degrees(math.atan2(drop1 - drop0, step))
        parts.append(c.block("Deck%02d" % (i + 1), (0, -(drop0 + drop1) / 2 - 0.1, (i + 0.5) * step),
                             (2.4, 0.16, step + 0.12), (0.42, 0.31, 0.2), kind="Wood",
                             rotation=(pitch, 0, 0), smoothness=0.15))
    for end, along in (("Near", -0.2), ("Far", length + 0.2)):
        for side, sx in (("Left", -1.4), ("Right", 1.4)):
            parts.append(c.column("%s%sPost" % (end, side), (sx, -0.3, along), 0.13, 1.7, TIMBER,
                                  smoothness=0.15))
    for side, sx in (("Left", -1.35), ("Right", 1.35)):
        # Hand ropes along both sides; they keep walkers on the deck.
        parts.append(c.block("%sRope" % side, (sx, 0.75, length / 2), (0.08, 0.9, length), ROPE,
                             smoothness=0.1))
    return c.group("RopeBridge", parts, position=(x0, ground.at(x0, z0), z0), rotation=yaw)


def _road_stones(ground):
    """Marker stones along the outer edge of the climbing legs, every six metres."""
    stones, n = [], 0
    for a, b in zip(ROAD_POINTS[2:5], ROAD_POINTS[3:6]):
        dx, dz = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dz)
        nx, nz = -dz / length, dx / length
        for i in range(1, int(length / 6)):
            t = i * 6 / length
            x = a[0] + dx * t - nx * (ROAD_HALF_WIDTH + 0.4)
            z = a[1] + dz * t - nz * (ROAD_HALF_WIDTH + 0.4)
            n += 1
            stones.append(c.block("Stone%02d" % n, (x, ground.at(x, z) + 0.25, z), (0.5, 0.6, 0.4),
                                  (0.42, 0.4, 0.37), math.degrees(math.atan2(dx, dz)), kind="Stone",
                                  mesh="RoundedBox", smoothness=0.05))
    return c.group("RoadStones", stones)


def _crag(name, x, z, size, yaw):
    return c.node(name, (x, size[1] * 0.25, z), yaw, size,
                  [c.mesh_renderer("Sphere", ROCK, 0.05), c.box_collider([0.8, 0.8, 0.8]),
                   c.surface("Stone")])


def _cairn(ground):
    x, z = CAIRN
    return c.group("Cairn", [
        c.rock("Base", 0, 0.1, 0, c.rng_for("cairn base"), 2.2),
        c.rock("Middle", 0, 0.9, 0, c.rng_for("cairn middle"), 1.5),
        c.rock("Top", 0, 1.6, 0, c.rng_for("cairn top"), 0.9),
        c.column("Pole", (0.3, 1.5, 0), 0.06, 3.0, TIMBER, solid=False),
        c.block("Pennant", (0.75, 4.0, 0), (0.9, 0.45, 0.03), PENNANT, solid=False, smoothness=0.1),
    ], position=(x, ground.at(x, z), z))


def _scatter(ground, rng, count, make, where, tries=6000):
    out, n = [], 0
    for _ in range(tries):
        if n == count:
            break
        x, z = rng.uniform(-95, 95), rng.uniform(-90, 95)
        if not where(x, z):
            continue
        n += 1
        out.append(make(n, x, z))
    return out


def build():
    rng = c.rng_for(NAME)
    ground = c.Ground(NAME, height, lambda x, z: color(ground, x, z), extent=EXTENT, samples=SAMPLES, height_range=RANGE,
                      base=BASE)

    def gentle(x, z):
        slope = abs(ground.at(x + 1, z) - ground.at(x - 1, z)) + abs(ground.at(x, z + 1) - ground.at(x, z - 1))
        return slope < 2.4

    rocks = _scatter(ground, rng, 45, lambda n, x, z: c.rock(
        "Rock%02d" % n, x, ground.at(x, z), z, rng, rng.uniform(1.0, 4.0), ROCK),
        lambda x, z: _clear(x, z, 1.5))
    pines = _scatter(ground, rng, 50, lambda n, x, z: _pine(
        "Pine%02d" % n, ground, x, z, rng.uniform(2.2, 3.6)),
        lambda x, z: _clear(x, z, 2) and 1 < ground.at(x, z) < SNOW_LINE - 4 and gentle(x, z))
    valley = _scatter(ground, rng, 30, lambda n, x, z: c.rock(
        "Stone%02d" % n, x, 0, z, rng, rng.uniform(0.3, 0.55), SCREE, solid=False),
        lambda x, z: 22 < max(abs(x), abs(z)) < 26)
    tufts = _scatter(ground, rng, 40, lambda n, x, z: c.tuft(
        "Tuft%02d" % n, x, ground.at(x, z), z, rng, (0.42, 0.46, 0.26)),
        lambda x, z: 22.5 < max(abs(x), abs(z)) < 32 and ground.at(x, z) < 2)
    peaks = []
    for i in range(14):
        angle = math.radians(-80 + i * 160 / 13)
        # Beyond the terrain's edge all round, so they frame the view and nobody reaches them.
        dist = 165 + 20 * math.sin(i * 2.3)
        peaks.append(_peak("Peak%02d" % (i + 1), math.sin(angle) * dist, math.cos(angle) * dist,
                           34 + 10 * math.cos(i * 1.7), 60 + 18 * math.sin(i * 1.3), 0.35))
    children = [
        c.sun([36, 62, 0], (1.0, 0.97, 0.92), 1.15),
        c.sky((0.3, 0.46, 0.72), (0.78, 0.82, 0.88), (0.42, 0.4, 0.38), ambient=1.05, glow=0.8,
              fog_start=0.35),
        c.group("GateCrags", [_crag("West", -12, 38, (9, 8, 7), 20), _crag("East", 12, 37, (10, 9, 7), -15)]),
        _road_stones(ground),
        _watchtower(),
        _rope_bridge(ground),
        _cairn(ground),
        c.group("Rocks", rocks),
        c.group("Pines", pines),
        c.group("ValleyStones", valley),
        c.group("Tufts", tufts),
        c.group("Peaks", peaks),
        c.ambience("story_tense", "wind", "distant_horn",
                   ["wind_gust_1", "wind_gust_2", "crow_1", "crow_2", "wolf_howl"], delay_time=12.0),
        c.sites({
            "Valley": (0, 0, 0), "Gate": (0, 0, 36), "LowerBend": (34, 4, 46),
            "UpperBend": (-30, 11, 58), "Watchtower": (22, ground.at(22, 71), 71),
            "Bridge": (52, ground.at(44.5, 72.1) - 0.35, 72.5), "Summit": (68, ground.at(68, 84), 84),
        }),
    ]
    return c.Patch("MountainPass", NAME, ground,
                   "Patch 4 of the campaign: the mountain pass. " + __doc__.split("\n\n")[1].replace("\n", " "),
                   children, "Env_MountainPass")
