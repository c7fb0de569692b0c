"""theme_03: a city centre at dusk. Dark asphalt avenues on a grid, pavements, towers
of brick, concrete and glass, traffic signals at the crossings, a river on the west
side and warm evening haze. The depot with the crane is at the origin, south of
the main avenue. Levels 3, 6, 9, 12 and 15."""
import math

from build import obj, mesh, box, cyl
import common as c
import roads

ASPHALT = "#2b2c30"
LINE = "#e8e4d8"
PAVEMENT = "#9c968c"
W = 12
AVENUES = [0, 90, 180]      # x of the roads running north
STREETS = [70, 150, 230]    # z of the roads running east
X_SPAN = (-12, 192)
Z_SPAN = (8, 242)
WEST_EDGE = -24             # the river beyond


def ground():
    return obj("Ground", [0, 0, 0], children=[
        obj("CityGround", [(WEST_EDGE + 220) / 2, -1, 110], scale=[220 - WEST_EDGE, 2, 300], tag="Road",
            comps=[mesh("Box", "#55524c"), {"type": "BoxCollider"}]),
        box("Embankment", [WEST_EDGE - 0.4, -2.5, 110], [0.8, 5, 300], "#7d776c"),
        box("River", [WEST_EDGE - 60, -4.5, 110], [120, 0.2, 320], "#2e4a5c"),
        box("FarBank", [WEST_EDGE - 140, -1, 110], [40, 2, 320], "#4b5a3c"),
        box("DepotYard", [0, 0.012, -8], [40, 0.02, 36], "#6d6a64"),
    ])


def streets():
    parts = roads.grid("City", AVENUES, STREETS, X_SPAN, Z_SPAN, W, ASPHALT, LINE)
    parts.append(roads.road_z("DepotExit", 0, -6, Z_SPAN[0], W, ASPHALT, LINE))
    # Pavements round the blocks, and zebra crossings before each crossing.
    for i, (x0, x1) in enumerate([(-12, -6), (6, 84), (96, 174), (186, 192)]):
        for j, (z0, z1) in enumerate([(8, 64), (76, 144), (156, 224), (236, 242)]):
            parts.append(box(f"Pavement{i}_{j}", [(x0 + x1) / 2, 0.06, (z0 + z1) / 2], [x1 - x0, 0.12, z1 - z0],
                             PAVEMENT))
    for x in AVENUES:
        for z in STREETS:
            for k in range(5):
                parts.append(box(f"Zebra{x}_{z}_{k}", [x - 4 + k * 2, 0.045, z - W / 2 - 2.5], [1, 0.01, 3], LINE))
    return obj("Streets", [0, 0, 0], children=parts)


TOWER_COLOURS = ["#8a5a44", "#a8a39a", "#5f7386", "#c2b49a", "#6e6259", "#48627a", "#b06d4f", "#9aa0a6"]


def tower(name, x, z, w, d, h, colour):
    bands = [box(f"Windows{k}", [0, 3 + k * 3.5, 0], [w + 0.06, 1.4, d + 0.06], "#1e2a36")
             for k in range(int((h - 3) / 3.5))]
    return obj(name, [x, 0, z], children=[box("Walls", [0, h / 2, 0], [w, h, d], colour),
                                          box("Roof", [0, h + 0.3, 0], [w - 1, 0.6, d - 1], "#3a3a3a")] + bands,
               comps=[{"type": "BoxCollider", "size": [w, h, d], "center": [0, h / 2, 0]}])


def blocks():
    parts = []
    k = 0
    for i, (x0, x1) in enumerate([(8, 82), (98, 172)]):
        for j, (z0, z1) in enumerate([(10, 62), (78, 142), (158, 222)]):
            # Two towers a block, leaving room on the avenue side for lay-bys.
            cx = (x0 + x1) / 2
            for m, (zz0, zz1) in enumerate([(z0 + 8, (z0 + z1) / 2 - 3), ((z0 + z1) / 2 + 3, z1 - 8)]):
                h = 14 + (k * 11) % 30
                parts.append(tower(f"Tower{i}{j}{m}", cx, (zz0 + zz1) / 2, x1 - x0 - 18, zz1 - zz0, h,
                                   TOWER_COLOURS[k % len(TOWER_COLOURS)]))
                k += 1
    for i, (x, z) in enumerate([(-40, -20), (200, -20), (210, 120), (-45, 260), (100, 262), (215, 262)]):
        parts.append(box(f"Skyline{i}", [x, 30, z], [30, 60, 24], TOWER_COLOURS[(i * 3) % 8]))
    parts += [box("DepotShed", [-14, 4, -14], [10, 8, 20], "#7a7064", collider=True),
              box("DepotSign", [-8.95, 6.5, -14], [0.1, 1.4, 10], "#e0a21b")]
    for i, z in enumerate(range(20, 240, 24)):
        parts.append(obj(f"StreetLamp{i}", [-7.5, 0, z], children=[
            cyl("Pole", [0, 4, 0], 0.1, 8, "#2d2f33"),
            obj("Lamp", [0.6, 8, 0], scale=[1.2, 0.2, 0.4], comps=[mesh("Box", "#ffd28a", lit=False)])]))
    return obj("Blocks", [0, 0, 0], children=parts)


HEADINGS = {0: (0, 1), 90: (1, 0), 180: (0, -1), 270: (-1, 0)}


def crossing_signals(x, z, seconds=8):
    """Four signals at a crossing: north-south approaches start green, east-west red."""
    out = []
    for ry, (fx, fz) in HEADINGS.items():
        rx, rz = fz, -fx  # the right-hand side of the heading
        back = W / 2 + 1.5
        side = W / 2 + 0.2
        px, pz = x - fx * back + rx * side, z - fz * back + rz * side
        north_south = ry in (0, 180)
        out.append(c.signal(f"Signal_{x}_{z}_{ry}", [px, 0, pz], ry, f"sig{x}_{z}_{ry}", phase_red=north_south,
                            seconds=seconds, lane=W / 2))
    return out


def signals():
    parts = []
    for x in AVENUES:
        for z in STREETS:
            parts += crossing_signals(x, z)
    # The depot gate blinks yellow: give way.
    parts.append(c.signal("DepotGateSignal", [W / 2 + 0.2, 0, 2], 0, "sigDepot", phase_red=False, yellow=True,
                          lane=W / 2))
    return obj("Signals", [0, 0, 0], children=parts)


def lane(x=None, z=None, heading=0, offset=3.0):
    """The centre of the right-hand lane of a road."""
    fx, fz = HEADINGS[heading]
    rx, rz = fz, -fx
    return (x + rx * offset, z) if x is not None else (None, z + rz * offset)


def block_loop(x0, z0, x1, z1, o=3.0):
    """Right-hand lanes round the block between avenues x0, x1 and streets z0, z1, clockwise seen from above:
    south on x1, west on z0, north on x0, east on z1."""
    return [(x1 - o, z1 - W / 2 - 1), (x1 - o, z0 + o + 4), (x1 - o - 4, z0 + o), (x0 + o + 4, z0 + o),
            (x0 + o, z0 + o + 4), (x0 + o, z1 - o - 4), (x0 + o + 4, z1 - o), (x1 - o - 4, z1 - o)]


# Levels ---------------------------------------------------------------------

def hazards():
    return [c.fail_volume([WEST_EDGE - 60, -8, 110], [120, 6, 400]), c.fail_volume([90, -9, 110], [600, 4, 600])]


def level3():
    cps = [c.checkpoint("Checkpoint1", [0, 0, 40], 0, "l3cp0", width=W + 1),
           c.checkpoint("Checkpoint2", [0, 0, 112], 0, "l3cp1", width=W + 1),
           c.checkpoint("Checkpoint3", [45, 0, 150], 90, "l3cp2", width=W + 1)]
    return c.level_root(3, [("CheckPoint", 3, 170)], c.starts(3) + cps + hazards(),
                        targets_on_map=["l3cp0", "l3cp1", "l3cp2"])


def level6():
    return c.level_root(6, [("Parking", 1, 150)], c.starts(6) + [
        c.parking_slot("Bay", [135, 0.06, 70 - W / 2 - 2.6], 90, width=4.0),
        c.arrow("TurnEast", [0, 0.1, 70 - 10], 45),
        c.traffic("Traffic", "l6", block_loop(90, 70, 180, 150), [(1, "#d9482b"), (4, "#e0e0da"), (6, "#2f6fb5")],
                  speed=7.0),
    ] + hazards())


def level9():
    return c.level_root(9, [("Time_Based", 1, 200)], c.starts(9) + [
        c.gate("StartGate", [0, 0, 30], 0, "Start", width=W + 1),
        c.gate("EndGate", [180, 0, 200], 0, "End", width=W + 1, color="#c8372d"),
        c.traffic("TrafficEast", "l9e", block_loop(90, 70, 180, 150), [(1, "#d9482b"), (5, "#e0e0da")], speed=7.0),
        c.traffic("TrafficWest", "l9w", block_loop(0, 150, 90, 230), [(2, "#6b3fa0"), (6, "#3c8d4f")], speed=7.0),
    ] + hazards())


def kerb_fuel_stop(name, x, kerb_z):
    """Pumps on the pavement south of an east-running street, the filling zone on its eastbound lane:
    two fares across the city are more than a tank."""
    pave = kerb_z - 5
    parts = [
        box("Forecourt", [x, 0.125, pave], [18, 0.01, 9.6], "#b3ada2"),
        box("CanopyRoof", [x, 6.0, kerb_z - 1], [16, 0.5, 10], "#f4f4f0"),
        box("CanopyFascia", [x, 6.0, kerb_z + 4.02], [16.05, 0.52, 0.08], "#2f9e4f"),
        obj("Pylon", [x - 10.5, 0, kerb_z - 1.2], children=[
            box("Post", [0, 3, 0], [0.4, 6, 0.4], "#55595e"),
            box("Board", [0, 6.2, 0], [2.6, 2.2, 0.3], "#2f9e4f"),
            box("Band", [0, 6.2, 0.16], [2.2, 0.5, 0.02], "#f4f4f0"),
        ]),
        box("BayLineW", [x - 8, 0.045, kerb_z + 3], [0.2, 0.01, 6], LINE),
        box("BayLineE", [x + 8, 0.045, kerb_z + 3], [0.2, 0.01, 6], LINE),
        c.fuel_zone([x, 0.6, kerb_z + 3], [16, 1.2, 6]),
    ]
    for i, px in enumerate([x - 4, x + 4]):
        parts.append(obj(f"Pump{i}", [px, 0.12, kerb_z - 2.2], children=[
            box("Body", [0, 1.0, 0], [0.9, 2.0, 0.6], "#2f9e4f", collider=True),
            box("Screen", [0, 1.5, 0.31], [0.6, 0.4, 0.02], "#1c2a3a"),
            cyl("Pillar", [0, 2.9, -1.2], 0.22, 5.8, "#f4f4f0"),
        ]))
    return obj(name, [0, 0, 0], children=parts)


def level12():
    first = c.passenger_group("Courier", pick=(3, 110), drop=(90 + 3, 200), drop_point=(90 + 11, 200),
                              figure_at=(-9, 110), colors=("#d9482b", "#1f2a38"))
    second = c.passenger_group("Tourist", pick=(135, 230 - 3), drop=(180 - 3, 110), drop_point=(180 - 11, 110),
                               figure_at=(135, 230 - 11), colors=("#f2b632", "#3a5a8a"), ry=90, drop_ry=180)
    return c.level_root(12, [("Target_Based", 2, 250)], c.starts(12) + [
        first, second, kerb_fuel_stop("FuelStop", 112, 230 - W / 2),
        c.traffic("Traffic", "l12", block_loop(0, 70, 90, 150), [(1, "#2f6fb5"), (5, "#e0e0da")], speed=7.0),
    ] + hazards())


def level15():
    points = [(0, 40, 0), (0, 190, 0), (45, 230, 90), (135, 230, 90), (180, 190, 180), (135, 70, 270)]
    cps = [c.checkpoint(f"Checkpoint{i + 1}", [x, 0, z], ry, f"l15cp{i}", width=W + 1)
           for i, (x, z, ry) in enumerate(points)]
    cps.append(c.checkpoint("Checkpoint5b", [180, 0, 110], 180, "l15cp4b", width=W + 1))
    order = ["l15cp0", "l15cp1", "l15cp2", "l15cp3", "l15cp4", "l15cp4b", "l15cp5"]
    return c.level_root(15, [("CheckPoint", 7, 250), ("CheckPoint", 3, 120)], c.starts(15) + cps + [
        c.traffic("TrafficEast", "l15e", block_loop(90, 70, 180, 150), [(1, "#d9482b"), (5, "#e0e0da")], speed=7.5),
        c.traffic("TrafficNorth", "l15n", block_loop(0, 150, 90, 230), [(2, "#6b3fa0")], speed=7.5),
    ] + hazards(), targets_on_map=order)


LEVELS = {3: level3, 6: level6, 9: level9, 12: level12, 15: level15}

ENVIRONMENT = {"type": "RenderEnvironment", "sunAngles": [14, 250, 0], "sunIntensity": 0.9,
               "ambientColor": "#5a4c4a", "skyGradient": True, "skyZenith": "#2f3a66", "skyHorizon": "#e39a62",
               "skyGround": "#3a3330", "fog": True, "fogColor": "#b98a6e", "fogStart": 80, "fogEnd": 340}


def world():
    return [ground(), streets(), blocks(), signals()]
