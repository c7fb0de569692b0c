"""The theme_01 map: a plateau with the loading yard in the south, a road north
along a river gorge, a bend east past a fuel station to a parking lot, and a ring
road back south and west to the yard. The levels' own objects are in
theme_01_levels.py; everything here is shared scenery."""
from build import obj, ref, mesh, box, cyl, sphere, wedge, trigger_box

GRASS = "#6f9a4e"
ASPHALT = "#3a3c40"
CONCRETE = "#a19f97"
LINE = "#f2f2ee"
KERB = "#c8c6bf"
ROCK = "#7b6f62"

ROAD_A_X = 0.0          # north-south road, z 20 .. 120.5
ROAD_B_Z = 116.0        # east-west road, x -4.5 .. 134.5
ROAD_W = 9.0
RING_X = 130.0          # ring road south, z 5.5 .. 120.5
RING_Z = 10.0           # ring road west to the yard, x 13 .. 134.5


def ground():
    def slab(name, x0, x1, z0, z1):
        return obj(name, [(x0 + x1) / 2, -1, (z0 + z1) / 2], scale=[x1 - x0, 2, z1 - z0], tag="Road",
                   comps=[mesh("Box", GRASS), {"type": "BoxCollider"}])

    def face(name, x0, x1, z0, z1):
        return box(name, [(x0 + x1) / 2, -5.2, (z0 + z1) / 2], [x1 - x0, 9.6, z1 - z0], ROCK)

    return obj("Ground", [0, 0, 0], children=[
        # The plateau; goods that touch it are lost, so it counts as road.
        slab("GroundYard", -30, 160, -40, 25),
        slab("GroundRiverside", -12, 160, 25, 105),
        slab("GroundNorth", -30, 160, 105, 200),
        face("CliffRiverside", -13.2, -12, 25, 105),
        face("CliffYard", -31.2, -30, -40, 25),
        face("CliffNorth", -31.2, -30, 105, 200),
        face("CliffNotchSouth", -30, -12, 25, 26.2),
        face("CliffNotchNorth", -30, -12, 103.8, 105),
        box("River", [-55, -10.5, 80], [90, 1, 420], "#3d7fb3"),
        box("FarBank", [-82, -1, 80], [56, 2, 420], "#6a9448"),
        box("FarCliff", [-54.4, -5.2, 80], [1.2, 9.6, 420], ROCK),
    ])


def dashes(prefix, along_x, fixed, start, end, step=8, length=3):
    out, i, p = [], 0, start
    while p + length <= end:
        c = p + length / 2
        pos = [c, 0.045, fixed] if along_x else [fixed, 0.045, c]
        size = [length, 0.01, 0.18] if along_x else [0.18, 0.01, length]
        out.append(box(f"{prefix}{i}", pos, size, LINE))
        p += step
        i += 1
    return out


def roads():
    a0, a1 = 20, ROAD_B_Z + ROAD_W / 2
    b0, b1 = ROAD_A_X - ROAD_W / 2, RING_X + ROAD_W / 2
    e = ROAD_W / 2 - 0.35
    parts = [
        box("YardPad", [-5, 0.01, 0], [36, 0.02, 40], CONCRETE),
        box("RoadNorth", [ROAD_A_X, 0.015, (a0 + a1) / 2], [ROAD_W, 0.03, a1 - a0], ASPHALT),
        box("RoadEast", [(b0 + b1) / 2, 0.02, ROAD_B_Z], [b1 - b0, 0.04, ROAD_W], ASPHALT),
        box("EdgeNorthW", [ROAD_A_X - e, 0.035, (a0 + 111) / 2], [0.15, 0.01, 111 - a0], LINE),
        box("EdgeNorthE", [ROAD_A_X + e, 0.035, (a0 + 111) / 2], [0.15, 0.01, 111 - a0], LINE),
        box("EdgeEastS", [(5 + b1) / 2, 0.045, ROAD_B_Z - e], [b1 - 5, 0.01, 0.15], LINE),
        box("EdgeEastN", [(b0 + b1) / 2, 0.045, ROAD_B_Z + e], [b1 - b0, 0.01, 0.15], LINE),
        box("StopLine", [ROAD_A_X, 0.035, 110.6], [ROAD_W - 0.7, 0.01, 0.4], LINE),
    ]
    parts += dashes("DashNorth", False, ROAD_A_X, 24, 108)
    parts += dashes("DashEast", True, ROAD_B_Z, 8, RING_X - 6)
    r0, r1 = RING_Z - ROAD_W / 2, ROAD_B_Z - ROAD_W / 2
    parts += [
        box("RingSouth", [RING_X, 0.015, (r0 + r1) / 2], [ROAD_W, 0.03, r1 - r0], ASPHALT),
        box("RingWest", [(13 + RING_X) / 2, 0.018, RING_Z], [RING_X - 13, 0.036, ROAD_W], ASPHALT),
        box("RingCorner", [RING_X, 0.025, RING_Z], [ROAD_W, 0.03, ROAD_W], ASPHALT),
        box("RingJoin", [RING_X, 0.025, ROAD_B_Z], [ROAD_W, 0.04, ROAD_W], ASPHALT),
    ]
    parts += dashes("DashRingSouth", False, RING_X, RING_Z + 6, ROAD_B_Z - 6)
    parts += dashes("DashRingWest", True, RING_Z, 16, RING_X - 6)
    kerb = 0.3
    k = ROAD_W / 2 + kerb / 2

    def kerb_x(name, x, z0, z1):
        return box(name, [x, 0.08, (z0 + z1) / 2], [kerb, 0.16, z1 - z0], KERB)

    def kerb_z(name, z, x0, x1):
        return box(name, [(x0 + x1) / 2, 0.08, z], [x1 - x0, 0.16, kerb], KERB)

    parts += [
        kerb_x("KerbNorthW", ROAD_A_X - k, a0, a1),
        kerb_x("KerbNorthE", ROAD_A_X + k, a0, ROAD_B_Z - ROAD_W / 2),
        kerb_z("KerbEastS", ROAD_B_Z - k, ROAD_A_X + k, RING_X - k),
        kerb_z("KerbEastN1", ROAD_B_Z + k, ROAD_A_X - k, 31),
        kerb_z("KerbEastN2", ROAD_B_Z + k, 53, 72),
        kerb_z("KerbEastEnd", ROAD_B_Z + k, 104, RING_X + k),
        kerb_x("KerbRingE", RING_X + k, RING_Z - k, ROAD_B_Z + k),
        kerb_z("KerbRingS", RING_Z - k, 13, RING_X + k),
    ]
    return obj("Roads", [0, 0, 0], children=parts)


def house(name, x, z, w, d, h, wall, roof, ry=0):
    rh = min(w, d) * 0.35
    return obj(name, [x, 0, z], [0, ry, 0], children=[
        box("Walls", [0, h / 2, 0], [w, h, d], wall),
        wedge("RoofFront", [0, h + rh / 2, -d / 4], [w + 0.4, rh, d / 2 + 0.2], roof),
        wedge("RoofBack", [0, h + rh / 2, d / 4], [w + 0.4, rh, d / 2 + 0.2], roof, rot=[0, 180, 0]),
        box("Door", [0, 1.1, -d / 2 - 0.03], [1.1, 2.2, 0.06], "#5a3b22"),
        box("WindowL", [-w / 4 - 0.3, h * 0.6, -d / 2 - 0.03], [1.2, 1.0, 0.06], "#bcd6ea"),
        box("WindowR", [w / 4 + 0.3, h * 0.6, -d / 2 - 0.03], [1.2, 1.0, 0.06], "#bcd6ea"),
    ], comps=[{"type": "BoxCollider", "size": [w, h, d], "center": [0, h / 2, 0]}])


def tree(name, x, z, s=1.0, crown="#3f7a35"):
    return obj(name, [x, 0, z], children=[
        cyl("Trunk", [0, 1.5 * s, 0], 0.25 * s, 3 * s, "#6b4a2f"),
        sphere("Crown", [0, 4.2 * s, 0], [3.6 * s, 3.8 * s, 3.6 * s], crown),
        sphere("CrownTop", [0.3 * s, 5.6 * s, 0.2 * s], [2.4 * s, 2.4 * s, 2.4 * s], crown),
    ], comps=[{"type": "CapsuleCollider", "radius": 0.3 * s, "height": 3 * s, "center": [0, 1.5 * s, 0]}])


def lamp(name, x, z, ry):
    return obj(name, [x, 0, z], [0, ry, 0], children=[
        cyl("Pole", [0, 3.5, 0], 0.09, 7, "#55595e"),
        box("Arm", [0.7, 6.9, 0], [1.5, 0.1, 0.12], "#55595e"),
        obj("Lamp", [1.35, 6.8, 0], scale=[0.5, 0.15, 0.3], comps=[mesh("Box", "#fff7d6", lit=False)]),
    ])


def yard():
    containers = [
        # Kept off the intro camera's path round the east side of the yard.
        ("ContainerA", -11, 1.3, -15, "#b5432f", 90), ("ContainerB", -11, 3.9, -15, "#2f6fb5", 90),
        ("ContainerC", -20, 1.3, 13, "#3c8d4f", 90), ("ContainerD", -20, 1.3, 4, "#c98a2b", 90),
        ("ContainerE", -3, 1.3, -16, "#6d6f73", 90),
    ]
    parts = [
        box("Warehouse", [-5, 4.5, -28], [28, 9, 12], "#b5a48a", collider=True),
        box("WarehouseRoof", [-5, 9.2, -28], [29, 0.4, 13], "#6d5f50"),
        box("DoorA", [-12, 2.6, -21.97], [5, 5.2, 0.06], "#4a4f55"),
        box("DoorB", [-2, 2.6, -21.97], [5, 5.2, 0.06], "#4a4f55"),
        box("DoorC", [8, 2.6, -21.97], [5, 5.2, 0.06], "#4a4f55"),
        box("YardSign", [4, 7.5, -21.9], [8, 1.4, 0.1], "#f2b632"),
    ]
    for n, x, y, z, c, ry in containers:
        parts.append(obj(n, [x, y, z], [0, ry, 0], [2.4, 2.6, 6.1], comps=[mesh("Box", c), {"type": "BoxCollider"}]))
    for i, (x, z) in enumerate([(-18, -10), (-16, -10), (-18, -8)]):
        parts.append(box(f"Pallet{i}", [x, 0.6, z], [1.2, 1.2, 1.2], "#a57a4c", collider=True))
    # Painted bay where the truck waits under the crane.
    for i, x in enumerate([-1.9, 1.9]):
        parts.append(box(f"BayLine{i}", [x, 0.03, 0], [0.2, 0.01, 9], "#f2d230"))
    parts.append(box("BayLineBack", [0, 0.03, -4.5], [4, 0.01, 0.2], "#f2d230"))
    return obj("Yard", [0, 0, 0], children=parts)


def fuel_station():
    parts = [
        box("Forecourt", [42, 0.05, 129], [22, 0.02, 16], CONCRETE),
        box("LaneMarkW", [42, 0.065, 125.1], [10, 0.01, 0.15], LINE),
        box("LaneMarkE", [42, 0.065, 129.9], [10, 0.01, 0.15], LINE),
        box("CanopyRoof", [42, 5.9, 127.5], [16, 0.6, 11], "#f4f4f0"),
        box("CanopyFascia", [42, 5.9, 121.95], [16.05, 0.62, 0.1], "#d9482b"),
        box("FuelShop", [42, 2.2, 142], [14, 4.4, 6], "#e9e4d8", collider=True),
        box("ShopWindow", [42, 2.0, 138.97], [9, 2.0, 0.06], "#bcd6ea"),
        box("ShopSign", [42, 4.9, 138.9], [10, 1.0, 0.15], "#d9482b"),
        obj("Pylon", [31, 0, 122.5], children=[
            box("Post", [0, 3, 0], [0.4, 6, 0.4], "#55595e"),
            box("Board", [0, 6.2, 0], [2.6, 2.2, 0.3], "#d9482b"),
            box("Band", [0, 6.2, 0.16], [2.2, 0.5, 0.02], "#f4f4f0"),
        ]),
    ]
    for i, z in enumerate([124.0, 131.0]):
        parts.append(obj(f"Island{i}", [42, 0, z], children=[
            box("Kerb", [0, 0.12, 0], [10, 0.24, 1.4], "#dcdad2"),
            box("PumpW", [-2.5, 1.1, 0], [0.9, 1.9, 0.6], "#d9482b"),
            box("PumpE", [2.5, 1.1, 0], [0.9, 1.9, 0.6], "#d9482b"),
            box("ScreenW", [-2.5, 1.6, -0.31], [0.6, 0.4, 0.02], "#1c2a3a"),
            box("ScreenE", [2.5, 1.6, -0.31], [0.6, 0.4, 0.02], "#1c2a3a"),
            cyl("PillarW", [-4.6, 2.9, 0], 0.22, 5.8, "#f4f4f0"),
            cyl("PillarE", [4.6, 2.9, 0], 0.22, 5.8, "#f4f4f0"),
        ], comps=[{"type": "BoxCollider", "size": [10, 1.9, 1.4], "center": [0, 0.95, 0]}]))
    return obj("FuelStation", [0, 0, 0], children=parts)


def parking_lot():
    parts = [box("LotPad", [87, 0.05, 137], [34, 0.02, 32], "#4a4c50")]
    # Neighbour bays with parked vehicles; the target bay is level 1's.
    for i, x in enumerate([76.4, 81.2, 90.8, 95.6]):
        parts.append(box(f"BayLineW{i}", [x - 2.3, 0.065, 138], [0.15, 0.01, 11], LINE))
        parts.append(box(f"BayLineE{i}", [x + 2.3, 0.065, 138], [0.15, 0.01, 11], LINE))
        parts.append(box(f"BayLineEnd{i}", [x, 0.065, 143.5], [4.6, 0.01, 0.15], LINE))
    vans = [("ParkedVan", 81.2, 139, "#e8e8e8", [2.1, 2.4, 5.4]), ("ParkedBox", 90.8, 139.5, "#2f6fb5", [2.4, 3.2, 7.0]),
            ("ParkedCar", 95.6, 140, "#9e1b32", [1.8, 1.5, 4.3])]
    for n, x, z, c, s in vans:
        parts.append(obj(n, [x, 0, z], children=[
            box("Shell", [0, s[1] / 2 + 0.35, 0], [s[0], s[1], s[2]], c),
            box("Glass", [0, s[1] * 0.75 + 0.35, -s[2] / 2 - 0.02], [s[0] * 0.85, s[1] * 0.35, 0.04], "#22364d"),
        ] + [cyl(f"Wheel{j}", [sx * (s[0] / 2 - 0.1), 0.38, sz * (s[2] / 2 - 0.9)], 0.38, 0.3, "#1d1d1f", rot=[0, 0, 90])
             for j, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])],
            comps=[{"type": "BoxCollider", "size": [s[0], s[1] + 0.35, s[2]], "center": [0, (s[1] + 0.35) / 2, 0]}]))
    parts.append(obj("LotSign", [104.5, 0, 122], children=[
        box("Post", [0, 2, 0], [0.2, 4, 0.2], "#55595e"),
        box("Board", [0, 4.2, 0], [1.6, 1.6, 0.12], "#2f6fb5"),
        box("PBar", [-0.3, 4.2, -0.07], [0.22, 1.1, 0.02], "#ffffff"),
        box("PTop", [0.0, 4.65, -0.07], [0.6, 0.2, 0.02], "#ffffff"),
        box("PMid", [0.0, 4.25, -0.07], [0.6, 0.2, 0.02], "#ffffff"),
        box("PSide", [0.25, 4.45, -0.07], [0.2, 0.5, 0.02], "#ffffff"),
    ]))
    return obj("ParkingLot", [0, 0, 0], children=parts)


def scenery():
    houses = [
        ("HouseA", 16, 40, 8, 7, 4, "#e9d8b4", "#a4442c", 270), ("HouseB", 17, 58, 9, 8, 4.5, "#cfe0e8", "#4a5a6a", 270),
        ("HouseC", 15, 76, 7, 7, 3.8, "#f2e2cc", "#7d3b2a", 270), ("HouseD", 18, 94, 10, 8, 5, "#e0c9a6", "#5a4a3a", 270),
        ("HouseE", 60, 100, 9, 8, 4.2, "#e8e2d0", "#9a3b2c", 0), ("HouseF", 24, 132, 8, 8, 4, "#d6e3c8", "#6a3b2a", 180),
        ("HouseG", 62, 132, 9, 7, 4.5, "#efe6d6", "#4a5a6a", 180), ("HouseH", 115, 128, 10, 9, 5, "#e6d3c2", "#7d3b2a", 270),
        ("HouseI", 80, 98, 8, 7, 4, "#dfe6ee", "#a4442c", 0),
    ]
    parts = [house(*h) for h in houses]
    trees = [(-8, 30), (-9, 46), (-8.5, 62), (-9, 80), (-8, 96), (8, 28), (9, 50), (8.5, 68), (9, 86), (9, 104),
             (26, 48), (28, 70), (30, 88), (-20, 115), (-22, 130), (-10, 140), (12, 126), (18, 104), (40, 104),
             (70, 106), (110, 106), (108, 150), (70, 155), (40, 160), (20, 150), (-15, -30), (20, -25), (25, -3),
             (30, 20), (120, 60), (90, 60), (60, 50), (140, 120)]
    crowns = ["#3f7a35", "#4d8a3c", "#356b2e", "#5a9a45"]
    for i, (x, z) in enumerate(trees):
        parts.append(tree(f"Tree{i}", x, z, 0.85 + (i % 4) * 0.12, crowns[i % 4]))
    for i, (x, z) in enumerate([(-70, 20), (-75, 60), (-68, 100), (-80, 140), (-72, 170)]):
        parts.append(tree(f"FarTree{i}", x, z, 1.3, crowns[i % 4]))
    for i, z in enumerate(range(30, 110, 12)):
        parts.append(lamp(f"Lamp{i}", ROAD_A_X + 5.6, z, 180))
    for i, z in enumerate(range(28, 104, 6)):
        parts.append(obj(f"EdgePost{i}", [-10.8, 0, z], children=[
            box("Post", [0, 0.55, 0], [0.18, 1.1, 0.18], "#f4f4f0"),
            box("Band", [0, 0.9, 0], [0.2, 0.18, 0.2], "#d9482b"),
        ]))
    parts.append(obj("GorgeSign", [-6, 0, 24], [0, 90, 0], children=[
        box("Post", [0, 1.3, 0], [0.15, 2.6, 0.15], "#55595e"),
        obj("Board", [0, 2.8, 0], [0, 0, 45], [1.1, 1.1, 0.08], comps=[mesh("Box", "#f2d230")]),
        box("Mark", [0, 2.85, -0.06], [0.14, 0.5, 0.02], "#1a1a1a"),
        box("Dot", [0, 2.45, -0.06], [0.14, 0.14, 0.02], "#1a1a1a"),
    ]))
    hills = [(40, -8, 250, 160, 40, 50), (180, -8, 100, 50, 36, 200), (60, -8, -70, 150, 30, 40)]
    for i, (x, y, z, sx, sy, sz) in enumerate(hills):
        parts.append(sphere(f"Hill{i}", [x, y, z], [sx, sy, sz], "#5f8a45"))
    return obj("Scenery", [0, 0, 0], children=parts)
