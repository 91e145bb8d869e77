"""Patch 5: the marsh.

A dry hummock in the middle of black pools and reed beds under a low, misty sun; boardwalks on
posts wind out to a witch's hut on stilts on its island, across to a ruined shrine on another
and back to the hummock, about 260 m round; dead trees stand everywhere.
"""

import math

import common as c

NAME = "marsh"
EXTENT, SAMPLES, BASE, RANGE = 160.0, 161, 4.0, 12.0

MUD = (0.27, 0.27, 0.19)
MOSS = (0.3, 0.36, 0.2)
SILT = (0.2, 0.2, 0.15)
WATER = (0.07, 0.09, 0.08)
WATER_LEVEL = -0.3
DECK = (0.36, 0.3, 0.22)
DECK_TOP = 0.3
OLD_WOOD = (0.28, 0.24, 0.19)
DEAD_BARK = (0.3, 0.28, 0.25)
REED = (0.45, 0.44, 0.26)
MOSS_STONE = (0.42, 0.45, 0.38)

HUT_ISLAND = (-44.0, 62.0)
SHRINE_ISLAND = (42.0, 50.0)
ISLAND_RADIUS = 11.0

# Boardwalk legs: out to the hut's island, across to the shrine's, and back to the hummock.
WALKS = [
    [(0, 23), (0, 32), (6, 42), (-18, 54), (-34, 59)],
    [(-38, 71), (-10, 77), (20, 67), (33, 56)],
    [(44, 39), (42, 26), (28, 12), (25.5, 8)],
]
WALK_LINES = [c.Polyline(walk) for walk in WALKS]
ROUTE = c.Polyline([(0, 0)] + WALKS[0] + [HUT_ISLAND] + WALKS[1] + [SHRINE_ISLAND] + WALKS[2] +
                   [(12, 4)])


def height(x, z):
    if abs(x) <= 24 and abs(z) <= 24:
        return 0.0
    d = math.hypot(max(0.0, abs(x) - 24), max(0.0, abs(z) - 24))
    bog = -0.25 + c.fbm(x, z, 0.045, 3, (5.2, 1.9)) * 1.6
    rim = 4.5 * c.smoothstep(40, 62, d) * (0.6 + 0.4 * c.perlin(x * 0.03 + 2.0, z * 0.03))
    h = c.lerp(0.0, bog, c.smoothstep(0, 6, d)) + rim
    for cx, cz in (HUT_ISLAND, SHRINE_ISLAND):
        h = c.lerp(DECK_TOP, h, c.smoothstep(ISLAND_RADIUS, ISLAND_RADIUS + 4,
                                             math.hypot(x - cx, z - cz)))
    for line in WALK_LINES:
        distance = line.distance(x, z)
        if distance < 3.0:
            # The water runs under the boardwalks: no deck sits in the mud.
            h = min(h, c.lerp(-0.05, h, c.smoothstep(1.8, 3.0, distance)))
    return h


def color(ground, x, z):
    n = c.speckle(x, z, 0.03)
    h = ground.at(x, z)
    mud = [MUD[0] + n, MUD[1] + n, MUD[2] + n * 0.6]
    moss = [MOSS[0] + n, MOSS[1] + n * 1.3, MOSS[2] + n * 0.5]
    ground_colour = c.mix_color(mud, moss, c.smoothstep(-0.1, 0.5, h + c.perlin(x * 0.12, z * 0.12) * 0.4))
    # Under the water the bed is dark silt.
    return c.mix_color(ground_colour, SILT, c.smoothstep(WATER_LEVEL + 0.1, WATER_LEVEL - 0.2, h))


def _post(name, x, z, floor, top):
    return c.column(name, (x, floor, z), 0.09, top - floor, OLD_WOOD, smoothness=0.15)


def _boardwalk(ground, name, walk):
    parts, n = [], 0
    for i, (a, b) in enumerate(zip(walk, walk[1:])):
        dx, dz = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dz)
        yaw = math.degrees(math.atan2(dx, dz))
        parts.append(c.block("Deck%d" % (i + 1), ((a[0] + b[0]) / 2, DECK_TOP - 0.07, (a[1] + b[1]) / 2),
                             (2.2, 0.14, length + 2.2), DECK, yaw, kind="Wood", smoothness=0.15))
        ux, uz = dx / length, dz / length
        for k in range(int(length // 3) + 1):
            for side in (-1, 1):
                n += 1
                px, pz = a[0] + ux * k * 3 + side * uz * 1.05, a[1] + uz * k * 3 - side * ux * 1.05
                # Every fourth post stands up past the deck: somewhere to tie a boat.
                top = DECK_TOP + (0.9 if n % 4 == 0 else -0.05)
                parts.append(_post("Post%03d" % n, px, pz, min(ground.at(px, pz), 0.0) - 0.3, top))
    for end, (x, z), toward in (("Start", walk[0], walk[1]), ("End", walk[-1], walk[-2])):
        ground_y = ground.at(x, z)
        if DECK_TOP - ground_y > 0.15:
            # A short ramp down to dry land, so nobody has to hop onto the deck.
            dx, dz = x - toward[0], z - toward[1]
            length = math.hypot(dx, dz)
            ux, uz = dx / length, dz / length
            run, rise = 2.4, DECK_TOP - ground_y
            parts.append(c.block("%sRamp" % end, (x + ux * (1.1 + run / 2), (DECK_TOP + ground_y) / 2 - 0.07,
                                                   z + uz * (1.1 + run / 2)),
                                 (2.2, 0.14, run + 0.3), DECK, kind="Wood", smoothness=0.15,
                                 rotation=(math.degrees(math.atan2(rise, run)),
                                           math.degrees(math.atan2(ux, uz)), 0)))
    return c.group(name, parts)


def _dead_tree(name, ground, x, z, tall, rng):
    parts = [c.column("Trunk", (0, 0, 0), 0.2 + tall * 0.02, tall, DEAD_BARK, smoothness=0.15)]
    for k in range(3):
        length = tall * rng.uniform(0.25, 0.45)
        pitch = rng.uniform(35, 65)
        rad = math.radians(pitch)
        parts.append(c.group("Branch%d" % (k + 1), [
            c.node("Limb", (0, math.cos(rad) * length / 2, math.sin(rad) * length / 2), (pitch, 0, 0),
                   (0.12, length / 2, 0.12), [c.mesh_renderer("Cylinder", DEAD_BARK, 0.15)])],
            position=(0, tall * rng.uniform(0.55, 0.85), 0), rotation=rng.uniform(0, 360)))
    return c.group(name, parts, position=(x, ground.at(x, z) - 0.2, z),
                   rotation=(rng.uniform(-3, 3), 0, rng.uniform(-3, 3)))


def _clear(x, z, margin):
    if abs(x) < 26 and abs(z) < 26:
        return False
    if any(line.distance(x, z) < margin for line in WALK_LINES):
        return False
    return all(math.hypot(x - cx, z - cz) > ISLAND_RADIUS + margin - 2
               for cx, cz in (HUT_ISLAND, SHRINE_ISLAND))


def _reeds(name, x, y, z, rng):
    stems = []
    for k in range(5):
        a = math.radians(k * 72 + rng.uniform(0, 40))
        dist, tall = rng.uniform(0.1, 0.5), rng.uniform(0.9, 1.6)
        stems.append(c.cone("Stem%d" % (k + 1), (math.sin(a) * dist, 0, math.cos(a) * dist), 0.05, tall,
                            (REED[0] * rng.uniform(0.85, 1.1), REED[1], REED[2]),
                            rotation=(rng.uniform(-8, 8), 0, rng.uniform(-8, 8)), smoothness=0.1))
    return c.group(name, stems, position=(x, y - 0.1, z))


def _witch_hut():
    floor = 1.5
    house = []
    for i, (px, pz) in enumerate(((-2.6, -2.6), (2.6, -2.6), (-2.6, 2.6), (2.6, 2.6), (0, -2.6),
                                  (0, 2.6))):
        house.append(c.column("Stilt%d" % (i + 1), (px, -0.2, pz), 0.14, floor + 0.1, OLD_WOOD,
                              smoothness=0.15))
    house += [
        c.block("Platform", (0, floor - 0.15, 0), (6.0, 0.3, 6.0), DECK, kind="Wood", smoothness=0.15),
        c.block("Walls", (0, floor + 1.3, 0.3), (4.4, 2.6, 4.0), (0.33, 0.27, 0.2), kind="Wood",
                smoothness=0.15),
        c.block("Door", (0, floor + 0.95, -1.73), (0.9, 1.9, 0.06), (0.12, 0.09, 0.07), solid=False,
                smoothness=0.15),
        c.block("Window", (1.4, floor + 1.6, -1.73), (0.6, 0.5, 0.06), (0.55, 0.85, 0.35), solid=False),
        c.cone("Roof", (0, floor + 2.5, 0.3), 3.5, 2.8, (0.36, 0.33, 0.2), rotation=(0, 0, 7),
               smoothness=0.1),
        c.block("Chimney", (-1.3, floor + 4.2, 1.3), (0.6, 2.0, 0.6), (0.35, 0.33, 0.3), kind="Stone"),
    ]
    # Steps down to the island on the south side, where the boardwalk comes in: five treads, each
    # a block down to the ground, low enough to walk up.
    treads = 5
    rise = (floor - DECK_TOP) / treads
    for k in range(1, treads + 1):
        house.append(c.block("Step%d" % k, (0, (k * rise) / 2, -3.0 - (treads - k + 0.5) * 0.6),
                             (1.6, k * rise, 0.6), DECK, kind="Wood", smoothness=0.15))
    house += [
        c.lamp("Glow", (1.4, floor + 1.6, -2.4), (0.5, 0.9, 0.4), 1.2, 7),
    ]
    yard = [
        c.column("Cauldron", (2.5, 0, -6.5), 0.55, 0.9, (0.12, 0.12, 0.12), smoothness=0.6),
        {"name": "CauldronFire", "prefab": "prefabs/effects/torch_fire.prefab.json",
         "transform": {"position": [2.5, 0.95, -6.5]}},
        c.lamp("CauldronLight", (2.5, 1.6, -6.5), (1.0, 0.6, 0.3), 1.3, 8),
    ]
    for i, (px, pz) in enumerate(((-3.5, -7), (4.6, -4.5), (-5.5, 2), (5.8, 3.5))):
        yard.append(c.group("SkullPole%d" % (i + 1), [
            c.column("Pole", (0, 0, 0), 0.05, 2.0, OLD_WOOD, smoothness=0.15),
            c.node("Skull", (0, 2.1, 0), None, (0.24, 0.26, 0.28),
                   [c.mesh_renderer("Sphere", (0.85, 0.82, 0.72), 0.3)]),
        ], position=(px, 0, pz)))
    return c.group("WitchHut", [c.group("House", house)] + yard,
                   position=(HUT_ISLAND[0], DECK_TOP, HUT_ISLAND[1]))


def _ruined_shrine(rng):
    pale = (0.5, 0.5, 0.46)
    parts = [c.block("Altar", (0, 0.5, 0), (1.8, 1.0, 1.1), MOSS_STONE, kind="Stone"),
             c.block("AltarTop", (0, 1.05, 0), (2.1, 0.12, 1.3), pale, kind="Stone")]
    for i in range(9):
        a = math.radians(i * 40 + 10)
        px, pz = math.sin(a) * 6.2, math.cos(a) * 6.2
        if i == 4:
            # The one that fell lies where it came down.
            parts.append(c.block("Stone%d" % (i + 1), (px * 1.1, 0.45, pz * 1.1), (1.1, 0.9, 3.2),
                                 MOSS_STONE, math.degrees(a) + 20, kind="Stone"))
            continue
        tall = 1.2 if i in (2, 7) else rng.uniform(2.6, 3.6)
        parts.append(c.block("Stone%d" % (i + 1), (px, tall / 2, pz), (1.0, tall, 0.7), MOSS_STONE,
                             kind="Stone",
                             rotation=(rng.uniform(-4, 4), math.degrees(a), rng.uniform(-4, 4))))
    parts += [
        c.block("ArchWest", (-1.6, 1.9, 3.2), (0.7, 3.8, 0.7), pale, kind="Stone"),
        c.block("ArchEast", (1.6, 1.1, 3.2), (0.7, 2.2, 0.7), pale, kind="Stone"),
        c.block("Lintel", (-0.4, 4.0, 3.2), (3.4, 0.5, 0.75), pale, kind="Stone", rotation=(0, 0, -9)),
        c.block("Rubble1", (2.4, 0.25, 4.3), (0.8, 0.5, 0.7), pale, kind="Stone", rotation=(10, 30, 0)),
        c.block("Rubble2", (3.0, 0.2, 2.5), (0.6, 0.4, 0.6), pale, kind="Stone", rotation=(0, 70, 12)),
        c.lamp("Candles", (0, 1.6, 0), (1.0, 0.7, 0.4), 0.9, 5),
    ]
    return c.group("RuinedShrine", parts, position=(SHRINE_ISLAND[0], DECK_TOP, SHRINE_ISLAND[1]))


def _mist():
    banks = []
    for i, (x, z) in enumerate(((-30, 40), (30, 30), (0, 70), (-40, -10), (40, -20))):
        banks.append(c.node("Bank%d" % (i + 1), (x, 0.4, z), None, None, [{
            "type": "ParticleSystem", "prewarm": True, "duration": 20, "emissionRate": 0.6,
            "maxParticles": 24, "lifetime": [18, 26], "startSpeed": [0.1, 0.3], "spreadAngle": 80,
            "emitRadius": 16, "startSize": 9, "endSize": 14, "startColor": [0.78, 0.8, 0.76, 0.18],
            "endColor": [0.78, 0.8, 0.76, 0], "blendMode": "Alpha", "seed": 50 + i}]))
    return c.group("Mist", banks)


def _scatter(rng, count, make, where, area=(-76, 76, -76, 76), tries=6000):
    out, n = [], 0
    for _ in range(tries):
        if n == count:
            break
        x, z = rng.uniform(area[0], area[1]), rng.uniform(area[2], area[3])
        if where(x, z):
            n += 1
            out.append(make(n, x, z))
    return out


def build():
    rng = c.rng_for(NAME)
    ground = c.Ground(NAME, height, lambda x, z: color(ground, x, z), extent=EXTENT,
                      samples=SAMPLES, height_range=RANGE, base=BASE)
    trees = _scatter(rng, 48, lambda n, x, z: _dead_tree("DeadTree%02d" % n, ground, x, z,
                                                         rng.uniform(4, 9), rng),
                     lambda x, z: _clear(x, z, 4))
    # Reeds grow along the pools' edges, in the shallows and on the wet banks.
    reeds = _scatter(rng, 70, lambda n, x, z: _reeds("Reeds%02d" % n, x, ground.at(x, z), z, rng),
                     lambda x, z: WATER_LEVEL - 0.4 < ground.at(x, z) < WATER_LEVEL + 0.35 and
                     _clear(x, z, 2.5))
    pads = _scatter(rng, 40, lambda n, x, z: c.node(
        "Pad%02d" % n, (x, WATER_LEVEL + 0.01, z), None, (rng.uniform(0.5, 1.1), 0.01, rng.uniform(0.5, 1.0)),
        [c.mesh_renderer("Cylinder", (0.2, 0.33, 0.16), 0.8, shadows=False)]),
        lambda x, z: ground.at(x, z) < WATER_LEVEL - 0.25 and _clear(x, z, 2.5))
    tufts = _scatter(rng, 60, lambda n, x, z: c.tuft("Tuft%02d" % n, x, ground.at(x, z), z, rng,
                                                     (0.36, 0.4, 0.2)),
                     lambda x, z: ground.at(x, z) > WATER_LEVEL + 0.15 and max(abs(x), abs(z)) > 22.5)
    children = [
        c.sun([19, 62, 0], (0.95, 0.92, 0.78), 0.85),
        c.sky((0.4, 0.45, 0.47), (0.6, 0.64, 0.58), (0.3, 0.3, 0.24), ambient=1.1, glow=0.6,
              fog_start=0.06),
        c.water("Water", (0, 0), (EXTENT, EXTENT), WATER_LEVEL, WATER, depth=2.0),
        _boardwalk(ground, "BoardwalkWest", WALKS[0]),
        _boardwalk(ground, "BoardwalkNorth", WALKS[1]),
        _boardwalk(ground, "BoardwalkEast", WALKS[2]),
        _witch_hut(),
        _ruined_shrine(rng),
        c.group("DeadTrees", trees),
        c.group("Reeds", reeds),
        c.group("LilyPads", pads),
        c.group("Tufts", tufts),
        _mist(),
        c.ambience("zombie_dread", "marsh", "owl", ["crow_1", "crow_2", "owl", "bird_call_3"],
                   delay_time=11.0),
        c.sites({
            "Hummock": (0, 0, 0), "Boardwalk": (0, DECK_TOP, 32), "Crossing": (-18, DECK_TOP, 54),
            "Hut": (-42, DECK_TOP, 56), "Causeway": (20, DECK_TOP, 67),
            "Shrine": (42, DECK_TOP, 44), "Return": (28, DECK_TOP, 12),
        }),
    ]
    return c.Patch("Marsh", NAME, ground,
                   "Patch 5 of the campaign: the marsh. " + __doc__.split("\n\n")[1].replace("\n", " "),
                   children, "Env_Marsh")
