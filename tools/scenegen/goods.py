"""Goods_<n>: the yard crane with level n's three cargo choices on its hook.
Origin: where the cargo hangs before loading (the scene's "RespawnGoods"),
2 m above the ground. The rope travels 8 m along +x to the drop point above
the truck's bed when the truck stands 8 m to the right of that point."""
from build import obj, ref, mesh, box, cyl

GROUND = -2.0
JIB_Y = 12.0
TOWER_X = -7.0
DROP_X = 8.0
YELLOW = "#f2b632"
DARK = "#2d2f33"
WOOD = "#8b5a2b"
BAND = "#3d2a16"
TANK = "#202226"


def piece(name, size, mass, visuals, id=None, pos=(0, 0, 0), friction=0.7):
    """One loose goods piece: hangs kinematic until the crane lets go."""
    w, h, d = size
    return obj(name, list(pos), tag="goods", id=id, comps=[
        {"type": "Rigidbody", "mass": mass, "isKinematic": True},
        {"type": "BoxCollider", "size": [w, h, d], "center": [0, h / 2, 0], "friction": friction},
        {"type": "CheckTrigger"},
    ], children=visuals)


def trunk_visuals(w, h, d):
    return [
        box("Chest", [0, h / 2, 0], [w, h, d], WOOD),
        box("Lid", [0, h - 0.05, 0], [w + 0.04, 0.1, d + 0.04], "#6e4520"),
        box("BandFront", [0, h / 2, d / 2 - 0.2], [w + 0.03, h + 0.02, 0.12], BAND),
        box("BandBack", [0, h / 2, -d / 2 + 0.2], [w + 0.03, h + 0.02, 0.12], BAND),
        box("Lock", [w / 2 + 0.02, h * 0.7, 0], [0.04, 0.2, 0.16], "#c9a33a"),
    ]


def tank_visuals():
    return [
        cyl("Tank", [0, 0.8, 0], 0.75, 1.6, TANK),
        cyl("RibLow", [0, 0.45, 0], 0.77, 0.08, "#34373c"),
        cyl("RibHigh", [0, 1.15, 0], 0.77, 0.08, "#34373c"),
        cyl("Lid", [0, 1.65, 0], 0.25, 0.1, "#3b7fc4"),
    ]


def trunk_pair_visuals():
    """Two trunks strapped into one load: the crane loads one piece on these levels."""
    return [obj(n, [0, 0, z], children=trunk_visuals(1.5, 0.9, 1.3)) for n, z in (("TrunkA", -0.7), ("TrunkB", 0.7))] + [
        box("Strap", [0, 0.46, 0], [1.54, 0.94, 0.1], "#2b2b2b")]


def goods_items():
    trunk = piece("Trunk", [1.6, 1.0, 2.4], 400, trunk_visuals(1.6, 1.0, 2.4))
    tank = piece("Tank", [1.5, 1.6, 1.5], 250, tank_visuals())
    pair = piece("TrunkPair", [1.5, 0.9, 2.7], 520, trunk_pair_visuals())
    # A choice whose root carries the body counts as one piece.
    trunk.update({"name": "Goods_Trunk", "id": "item0"})
    tank.update({"name": "Goods_Sintex", "id": "item1", "active": False})
    pair.update({"name": "Goods_TrunkPair", "id": "item2", "active": False})
    return [trunk, tank, pair]


def rope(items):
    hook_y = 1.95 - JIB_Y  # just over the tallest choice
    return obj("Rope", [0, JIB_Y, 0], id="rope", children=[
        box("Trolley", [0, 0.25, 0], [1.0, 0.4, 1.1], DARK),
        cyl("Cable", [0, hook_y / 2, 0], 0.04, -hook_y, "#1b1b1b"),
        obj("Hook", [0, hook_y, 0], comps=[
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "BoxCollider", "isTrigger": True, "size": [0.5, 0.4, 0.5]},
            {"type": "PickObject"},
        ], children=[
            box("Block", [0, 0.15, 0], [0.45, 0.35, 0.3], "#d9482b"),
            box("Spreader", [0, -0.05, 0], [1.4, 0.08, 0.12], DARK),
        ]),
    ] + [obj("Cargo", [0, -JIB_Y, 0], children=items)])


def crane(items=None, paint=YELLOW):
    ty = GROUND + 1.0
    tower_h = JIB_Y - ty
    parts = [
        box("Footing", [TOWER_X, GROUND + 0.5, 0], [3.2, 1.0, 3.2], "#9a9a92", collider=True),
        box("Tower", [TOWER_X, ty + tower_h / 2, 0], [1.2, tower_h, 1.2], paint),
        box("Cabin", [TOWER_X + 1.0, JIB_Y - 0.9, 0], [1.2, 1.3, 1.4], "#e8e8e8"),
        box("CabinGlass", [TOWER_X + 1.61, JIB_Y - 0.8, 0], [0.03, 0.8, 1.1], "#22364d"),
        box("Jib", [(TOWER_X - 5 + DROP_X + 2) / 2, JIB_Y + 0.6, 0], [DROP_X + 2 - TOWER_X + 5, 0.6, 0.7], paint),
        box("Peak", [TOWER_X, JIB_Y + 2.2, 0], [0.6, 2.6, 0.6], paint),
        box("Counterweight", [TOWER_X - 4.3, JIB_Y + 0.1, 0], [1.6, 1.4, 1.3], "#6d6d6d"),
        box("TieFront", [(TOWER_X + DROP_X) / 2, JIB_Y + 2.0, 0], [DROP_X - TOWER_X, 0.08, 0.08], DARK,
            rot=[0, 0, -9]),
        box("TieBack", [TOWER_X - 2.2, JIB_Y + 2.0, 0], [5.0, 0.08, 0.08], DARK, rot=[0, 0, 30]),
        obj("StartPoint", [0, JIB_Y, 0], id="start", comps=[mesh("Sphere", "#55ff55")], scale=[0.3, 0.3, 0.3]),
        obj("EndPoint", [DROP_X, JIB_Y, 0], id="end", comps=[mesh("Sphere", "#ff5555")], scale=[0.3, 0.3, 0.3]),
        rope(items or goods_items()),
    ]
    move = {"type": "MoveCrane", "Goods": [ref("item0"), ref("item1"), ref("item2")],
            "StartPoint": ref("start"), "EndPoint": ref("end"), "Rope": ref("rope")}
    return obj("Crane", [0, 0, 0], tag="crane", comps=[move], children=parts)


def goods_1():
    return {"objects": [obj("Goods_1", [0, 0, 0], children=[crane()])]}


# Pieces the crane drops, by level: the goods count of each level, one for every other.
PIECES = {8: 2, 10: 3, 11: 8}
CRANE_PAINT = {1: YELLOW, 2: "#c8372d", 3: "#e0a21b"}  # by theme


def container_visuals(w, h, d, color):
    ribs = [box(f"Rib{i}", [0, h / 2, -d / 2 + 0.3 + i * (d - 0.6) / 4], [w + 0.04, h - 0.1, 0.08], "#00000030")
            for i in range(5)]
    return [box("Shell", [0, h / 2, 0], [w, h, d], color), box("Doors", [0, h / 2, -d / 2 - 0.02],
                                                               [w - 0.2, h - 0.2, 0.04], "#3a3a3a")] + ribs


def drum_visuals(r, h, color):
    return [cyl("Drum", [0, h / 2, 0], r, h, color), cyl("RibLow", [0, h * 0.3, 0], r + 0.02, 0.05, "#2b2b2b"),
            cyl("RibHigh", [0, h * 0.7, 0], r + 0.02, 0.05, "#2b2b2b"), cyl("Cap", [0, h + 0.01, 0], r * 0.3, 0.03, "#d0d0d0")]


def car_visuals(w, h, d, color):
    return [box("Shell", [0, 0.55, 0], [w, 0.7, d], color), box("Cabin", [0, 1.1, -0.2], [w * 0.9, 0.5, d * 0.5], color),
            box("Glass", [0, 1.1, d * 0.06], [w * 0.85, 0.4, 0.04], GLASS_DARK)] + [
        cyl(f"Wheel{j}", [sx * (w / 2 - 0.05), 0.3, sz * (d / 2 - 0.7)], 0.3, 0.24, "#1d1d1f", rot=[0, 0, 90])
        for j, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])]


def cylinder_visuals(r, length, color):
    return [cyl("Bottle", [0, r, 0], r, length, color, rot=[90, 0, 0]),
            cyl("Valve", [0, r, length / 2 + 0.06], r * 0.3, 0.14, "#c9ccd1", rot=[90, 0, 0])]


def carton_visuals(s, color):
    return [box("Carton", [0, s / 2, 0], [s, s, s], color), box("Tape", [0, s + 0.005, 0], [0.12, 0.01, s + 0.01], "#e8d9a8")]


GLASS_DARK = "#22364d"

# Group of each level's cargo pictures on the brief: 1 trunk/tank/trunks, 2 container/drum/tank,
# 3 car/cylinders/cartons. Each kind: size of one piece, mass, visuals.
KINDS = {
    "trunk": ([1.6, 1.0, 2.4], 400, lambda: trunk_visuals(1.6, 1.0, 2.4)),
    "tank": ([1.5, 1.6, 1.5], 250, tank_visuals),
    "crate": ([1.5, 0.9, 1.3], 260, lambda: trunk_visuals(1.5, 0.9, 1.3)),
    "trunkpair": ([1.5, 0.9, 2.7], 520, trunk_pair_visuals),
    "container": ([2.2, 1.7, 4.4], 900, lambda: container_visuals(2.2, 1.7, 4.4, "#c8372d")),
    "drum": ([0.7, 0.95, 0.7], 180, lambda: drum_visuals(0.35, 0.95, "#2f6fb5")),
    "car": ([1.7, 1.4, 4.0], 900, lambda: car_visuals(1.7, 1.4, 4.0, "#9e1b32")),
    "cylinder": ([0.7, 0.7, 1.9], 140, lambda: cylinder_visuals(0.35, 1.9, "#3c8d4f")),
    "carton": ([1.0, 1.0, 1.0], 120, lambda: carton_visuals(1.0, "#b08850")),
    "canister": ([0.55, 0.75, 0.9], 70, lambda: [box("Can", [0, 0.375, 0], [0.55, 0.75, 0.9], "#c8372d"),
                                                  box("Grip", [0, 0.8, 0.2], [0.12, 0.1, 0.3], "#2b2b2b")]),
}
GROUP_KINDS = {1: ["trunk", "tank", "trunkpair"], 2: ["container", "drum", "tank"], 3: ["car", "cylinder", "carton"]}
# Small kinds that stand in for a choice too big to come several at a time.
SMALL = ["drum", "carton", "crate", "cylinder", "canister"]


def group_of(level):
    if level in (1, 2, 3):
        return 1
    if level in (4, 5, 6, 10, 11, 12, 14):
        return 2
    return 3


def layout(count, size):
    """Positions of count pieces on the 2.4 x 5 bed: one row along the bed, two rows from four."""
    w, _, d = size
    rows = 2 if count >= 4 else 1
    per_row = (count + rows - 1) // rows
    out = []
    for i in range(count):
        r, c = divmod(i, per_row)
        x = 0 if rows == 1 else (-0.5 if r == 0 else 0.5) * (w + 0.06)
        z = (c - (per_row - 1) / 2) * (d + 0.08)
        out.append((round(x, 3), 0, round(z, 3)))
    return out


def fits(kind, count):
    w, _, d = KINDS[kind][0]
    rows = 2 if count >= 4 else 1
    per_row = (count + rows - 1) // rows
    return w * rows + 0.06 * (rows - 1) <= 2.5 and d * per_row + 0.08 * (per_row - 1) <= 5.2


def kinds_for(level, count):
    chosen = []
    for kind in GROUP_KINDS[group_of(level)]:
        if not fits(kind, count) or kind in chosen:
            kind = next(k for k in SMALL if fits(k, count) and k not in chosen)
        chosen.append(kind)
    return chosen


def item(level, index, count):
    kind = kinds_for(level, count)[index]
    size, mass, visuals = KINDS[kind]
    name = f"Goods_{kind.capitalize()}"
    active = None if index == 0 else False
    if count == 1:
        p = piece(name, size, mass, visuals(), friction=1.0)
        p["id"] = f"item{index}"
        if active is not None:
            p["active"] = active
        return p
    # Only the first piece is held by the bed; the rest ride on friction, as strapped loads do.
    pieces = [piece(f"{kind.capitalize()}{k}", size, mass, visuals(), pos=at, friction=1.1)
              for k, at in enumerate(layout(count, size))]
    return obj(f"{name}s{count}", [0, 0, 0], id=f"item{index}", active=active, children=pieces)


def goods_for(level, theme):
    if level == 1:
        return goods_1()
    count = PIECES.get(level, 1)
    items = [item(level, i, count) for i in range(3)]
    return {"objects": [obj(f"Goods_{level}", [0, 0, 0], children=[crane(items, CRANE_PAINT[theme])])]}
