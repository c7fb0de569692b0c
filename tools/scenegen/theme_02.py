"""theme_02: a container port on a grey morning. Concrete quay, stacks of containers in
blocks between lanes, gantry cranes along the water in the north, sea fog.
The loading yard is at the origin, trucks leave north along lane A (x = 0).
Levels 2, 5, 8, 11 and 14."""
from build import obj, ref, mesh, box, cyl
import common as c
import roads

CONCRETE = "#8e8d88"
LANE = "#4b4d52"
LINE = "#f2f2ee"
WATER = "#2d5d7c"
W = 10  # lane width

A_X, B_X, C_X, WEST_X = 0, 80, 150, -50
S20, S100, QUAY_Z = 20, 100, 185
EDGE_Z = 205  # the quay's edge; the sea beyond


def ground():
    return obj("Ground", [0, 0, 0], children=[
        obj("Quay", [50, -1, (EDGE_Z - 45) / 2], scale=[250, 2, EDGE_Z + 45], tag="Road",
            comps=[mesh("Box", CONCRETE), {"type": "BoxCollider"}]),
        box("QuayFace", [50, -3, EDGE_Z + 0.3], [250, 4, 0.6], "#6d6c68"),
        box("Sea", [50, -3.5, 400], [900, 0.2, 390], WATER),
        box("SeaWest", [-300, -3.5, 80], [300, 0.2, 900], WATER),
        box("SeaEast", [400, -3.5, 80], [300, 0.2, 900], WATER),
        box("SeaSouth", [50, -3.5, -250], [900, 0.2, 360], WATER),
    ])


def lanes():
    parts = [roads.road_z("LaneA", A_X, -20, QUAY_Z + W / 2, W, LANE, LINE),
             roads.road_z("LaneB", B_X, S20 - W / 2, QUAY_Z + W / 2, W, LANE, LINE),
             roads.road_z("LaneC", C_X, S20 - W / 2, QUAY_Z + W / 2, W, LANE, LINE),
             roads.road_z("LaneWest", WEST_X, S100 - W / 2, QUAY_Z + W / 2, W, LANE, LINE),
             roads.road_x("Street20", S20, A_X + W / 2, C_X + W / 2, W, LANE, LINE, y=0.02),
             roads.road_x("Street100", S100, WEST_X - W / 2, C_X + W / 2, W, LANE, LINE, y=0.02),
             roads.road_x("QuayRoad", QUAY_Z, WEST_X - W / 2, C_X + W / 2, W, LANE, LINE, y=0.02)]
    for i, (x, z) in enumerate([(A_X, S20), (B_X, S20), (C_X, S20), (A_X, S100), (B_X, S100), (C_X, S100),
                                (WEST_X, S100), (A_X, QUAY_Z), (B_X, QUAY_Z), (C_X, QUAY_Z), (WEST_X, QUAY_Z)]):
        parts.append(roads.crossing(f"Crossing{i}", x, z, W, LANE))
    # Yellow hatching along the quay edge: the drop into the sea.
    for i in range(24):
        parts.append(box(f"EdgeHatch{i}", [-60 + i * 10, 0.03, EDGE_Z - 1], [5, 0.01, 1.2], "#f2d230"))
    return obj("Lanes", [0, 0, 0], children=parts)


CONTAINER_COLOURS = ["#c8372d", "#2f6fb5", "#3c8d4f", "#d9862b", "#7a3c8d", "#e0e0da", "#1f6f78", "#a8322a"]


def stack_block(name, x0, x1, z0, z1, seed):
    """Rows of containers 2.6 x 2.6 x 12, two to four high."""
    parts = []
    k = seed
    z = z0 + 1.5
    row = 0
    while z + 12 <= z1:
        x = x0 + 1.5
        while x + 2.6 <= x1:
            high = 2 + (k * 7 + row * 3) % 3
            for h in range(high):
                colour = CONTAINER_COLOURS[(k + h * 3) % len(CONTAINER_COLOURS)]
                parts.append(obj(f"C{row}_{int(x)}_{h}", [x + 1.3, 1.3 + h * 2.62, z + 6], scale=[2.5, 2.6, 12],
                                 comps=[mesh("Box", colour)]))
            k += 1
            x += 3.2
        row += 1
        z += 14
    # One collider for the whole block keeps the physics light.
    return obj(name, [0, 0, 0], children=parts + [
        obj("Solid", [(x0 + x1) / 2, 5, (z0 + z1) / 2], comps=[{"type": "BoxCollider", "size": [x1 - x0 - 2, 10, z1 - z0 - 2]}])])


def gantry(name, x):
    return obj(name, [x, 0, EDGE_Z - 6], children=[
        box("LegWF", [-9, 14, -8], [1.4, 28, 1.4], "#d8d8d2"), box("LegEF", [9, 14, -8], [1.4, 28, 1.4], "#d8d8d2"),
        box("LegWB", [-9, 14, 8], [1.4, 28, 1.4], "#d8d8d2"), box("LegEB", [9, 14, 8], [1.4, 28, 1.4], "#d8d8d2"),
        box("Portal", [0, 28, 0], [20, 2.2, 18], "#c8372d"),
        box("Boom", [0, 30, 24], [3, 2, 70], "#c8372d"),
        box("Cabin", [0, 26.5, 10], [3, 2.4, 3], "#e8e8e2"),
        box("Trolley", [0, 28.6, 30], [3.4, 1.2, 3.4], "#2d2f33"),
    ], comps=[{"type": "BoxCollider", "size": [20, 6, 1.4], "center": [0, 3, -8]}])


def ship(name, x, z, hull, length=120):
    deck = [box(f"Box{i}", [-length / 2 + 12 + i * 8.5, 8.5, 0], [8, 5 + (i % 3) * 2.6, 18],
                CONTAINER_COLOURS[i % len(CONTAINER_COLOURS)]) for i in range(int((length - 40) / 8.5))]
    return obj(name, [x, -3.5, z], [0, 90, 0], children=[
        box("Hull", [0, 3, 0], [length, 8, 24], hull), box("Deck", [0, 7.1, 0], [length - 2, 0.3, 22], "#5a5f66"),
        box("Bridge", [length / 2 - 10, 14, 0], [10, 14, 16], "#e8e8e2"),
        box("Funnel", [length / 2 - 10, 23, 0], [4, 6, 4], "#c8372d"),
    ] + deck)


def sheds():
    parts = [
        box("Warehouse", [-32, 6, 10], [30, 12, 40], "#9aa3a8", collider=True),
        box("WarehouseRoof", [-32, 12.3, 10], [31, 0.6, 41], "#5a6470"),
        box("WarehouseDoor", [-16.97, 3, 10], [0.06, 6, 10], "#3a3e44"),
        box("PortSign", [-16.9, 9.5, 10], [0.1, 1.6, 14], "#c8372d"),
        # The port office by the west lane: where the dock worker clocks off.
        box("Office", [-64, 4, 140], [12, 8, 20], "#d6d3c4", collider=True),
        box("OfficeRoof", [-64, 8.2, 140], [12.4, 0.4, 20.4], "#6d5f50"),
        box("OfficeWindows", [-57.97, 5, 140], [0.06, 1.4, 16], "#bcd6ea"),
        box("OfficeDoor", [-57.97, 1.2, 132], [0.06, 2.4, 1.4], "#5a3b22"),
        box("Gatehouse", [14, 1.6, -12], [4, 3.2, 4], "#e8e2d0", collider=True),
        box("BarrierArm", [8, 1.2, -14], [8, 0.15, 0.15], "#c8372d"),
    ]
    for i, (x, z) in enumerate([(-20, 40), (-20, 70), (-35, 40), (-35, 70)]):
        parts.append(box(f"Stack{i}", [x, 1.3, z], [2.5, 2.6, 12], CONTAINER_COLOURS[i * 2 % 8], collider=True))
    for i in range(12):
        parts.append(cyl(f"Bollard{i}", [-55 + i * 18, 0.4, EDGE_Z - 0.6], 0.25, 0.8, "#2d2f33"))
    for i, z in enumerate(range(30, 180, 20)):
        parts.append(obj(f"Mast{i}", [A_X - 7, 0, z], children=[
            cyl("Pole", [0, 7, 0], 0.15, 14, "#6d6f73"),
            obj("Lamp", [0, 14, 0], scale=[1.2, 0.3, 0.6], comps=[mesh("Box", "#fff7d6", lit=False)])]))
    return obj("PortBuildings", [0, 0, 0], children=parts)


def scenery():
    blocks = [("BlockEastA", 8, 72, 28, 92), ("BlockEastB", 88, 142, 28, 92), ("BlockNorthA", 8, 72, 108, 177),
              ("BlockNorthB", 88, 142, 108, 177), ("BlockWest", -43, -8, 108, 177)]
    parts = [stack_block(n, *b, i * 5) for i, (n, *b) in enumerate(blocks)]
    parts += [gantry(f"Gantry{i}", x) for i, x in enumerate([25, 60, 115])]
    parts += [ship("ShipA", 40, EDGE_Z + 22, "#23384f"), ship("ShipB", 190, EDGE_Z + 60, "#6b1f1f", 90)]
    return obj("PortScenery", [0, 0, 0], children=parts)


def fuel():
    return obj("FuelDepot", [0, 0, 0], children=[
        box("Forecourt", [-14, 0.04, 60], [12, 0.02, 18], "#a19f97"),
        box("Canopy", [-14, 5.5, 60], [10, 0.5, 14], "#f4f4f0"),
        box("Fascia", [-8.95, 5.5, 60], [0.1, 0.52, 14.05], "#2f6fb5"),
        box("Pump", [-16, 1, 60], [0.9, 2, 0.6], "#2f6fb5", collider=True),
    ])


# Levels ---------------------------------------------------------------------

def level2():
    return c.level_root(2, [("Time_Based", 1, 150)], c.starts(2) + [
        c.gate("StartGate", [A_X, 0, 30], 0, "Start"),
        c.gate("EndGate", [B_X, 0, 165], 0, "End", color="#c8372d"),
        c.arrow("TurnEast", [A_X, 0.1, S100 - 8], 45),
        c.arrow("TurnNorth", [B_X - 8, 0.1, S100 + 1], 45),
        c.fail_volume([50, -9, 80], [2000, 6, 2000]),
    ])


def level5():
    path = [(A_X + 2.5, 48), (A_X + 2.5, S100 - 2.5), (C_X - 2.5, S100 - 2.5), (C_X + 2.5, S100 + 2.5),
            (C_X + 2.5, QUAY_Z - 2.5), (C_X - 2.5, QUAY_Z + 2.5), (B_X - 10, QUAY_Z + 2.5), (WEST_X + 5, QUAY_Z + 2.5)]
    return c.level_root(5, [("Tailing", 1, 170)], c.starts(5) + [
        c.follow_ai("l5", path, "#f2d230", speed=6.0, start_trigger=([A_X, 1.5, 26], [W, 3, 2])),
        c.gate("StartGate", [A_X, 0, 32], 0, "Start"),
        c.gate("EndGate", [B_X + 10, 0, QUAY_Z], 270, "End", color="#c8372d"),
        c.fail_volume([50, -9, 80], [2000, 6, 2000]),
    ])


def level8():
    group = c.passenger_group("DockWorker", pick=(A_X + 2.5, 150), drop=(WEST_X - 2.5, 132),
                              drop_point=(-58.5, 132), figure_at=(A_X - 7, 150), colors=("#f28c28", "#2b3a55"), drop_ry=180)
    return c.level_root(8, [("Target_Based", 1, 180)], c.starts(8) + [
        group,
        c.traffic("Forklifts", "l8", [(B_X + 2.5, 30), (B_X + 2.5, 90), (C_X - 2.5, 97.5), (C_X - 2.5, 30)],
                  [(1, "#f2b632"), (3, "#f2b632")], speed=5.0),
        c.fail_volume([50, -9, 80], [2000, 6, 2000]),
    ])


def level11():
    return c.level_root(11, [("Parking", 2, 200), ("Parking", 1, 110)], c.starts(11) + [
        # Loading bays painted in the lane: the drums, not the kerb, make them hard.
        c.parking_slot("BayOne", [A_X + 2.5, 0.02, 60], 0),
        c.parking_slot("BayTwo", [45, 0.03, S100 - 2.5], 90),
        c.arrow("BayTwoTurn", [A_X, 0.1, S100 - 8], 45),
        c.fail_volume([50, -9, 80], [2000, 6, 2000]),
    ])


def level14():
    path = [(A_X + 2.5, 48), (A_X + 2.5, S100 - 2.5), (A_X - 2.5, S100 + 2.5), (WEST_X + 2.5, S100 + 2.5),
            (WEST_X + 2.5, QUAY_Z - 7), (WEST_X + 8, QUAY_Z - 2.5), (C_X - 10, QUAY_Z - 2.5), (C_X + 30, QUAY_Z - 2.5)]
    loop = [(B_X + 2.5, 30), (B_X + 2.5, 92), (C_X - 2.5, 97.5), (C_X - 2.5, 26)]
    return c.level_root(14, [("Tailing", 1, 250)], c.starts(14) + [
        c.follow_ai("l14", path, "#2fb5a0", speed=6.0, start_trigger=([A_X, 1.5, 26], [W, 3, 2])),
        c.gate("StartGate", [A_X, 0, 32], 0, "Start"),
        c.gate("EndGate", [120, 0, QUAY_Z], 90, "End", color="#c8372d"),
        c.traffic("Traffic", "l14", loop, [(1, "#d9482b"), (2, "#2f6fb5"), (3, "#e0e0da")], speed=7.0),
        c.fail_volume([50, -9, 80], [2000, 6, 2000]),
    ])


LEVELS = {2: level2, 5: level5, 8: level8, 11: level11, 14: level14}

ENVIRONMENT = {"type": "RenderEnvironment", "sunAngles": [35, 210, 0], "sunIntensity": 0.85,
               "ambientColor": "#6a7078", "skyGradient": True, "skyZenith": "#7d8c99", "skyHorizon": "#c3ccd3",
               "skyGround": "#55636e", "fog": True, "fogColor": "#b9c3cb", "fogStart": 90, "fogEnd": 380}


def world():
    return [ground(), lanes(), sheds(), scenery(), fuel(), c.fuel_zone([-14, 0.6, 60], [10, 1.2, 16])]
