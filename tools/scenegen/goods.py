"""Goods_1: the yard crane with level 1's three cargo choices on its hook.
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


def piece(name, size, mass, visuals, id=None, pos=(0, 0, 0)):
    """One loose goods piece: hangs kinematic until the crane lets go."""
    w, h, d = size
    return obj(name, list(pos), tag="goods", id=id, comps=[
        {"type": "Rigidbody", "mass": mass, "isKinematic": True},
        {"type": "BoxCollider", "size": [w, h, d], "center": [0, h / 2, 0], "friction": 0.7},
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


def goods_items():
    trunk = piece("Trunk", [1.6, 1.0, 2.4], 400, trunk_visuals(1.6, 1.0, 2.4))
    tank = piece("Tank", [1.5, 1.6, 1.5], 250, tank_visuals())
    pair = obj("Goods_TrunkPair", [0, 0, 0], id="item2", active=False, children=[
        piece("TrunkA", [1.5, 0.9, 1.3], 260, trunk_visuals(1.5, 0.9, 1.3), pos=(0, 0, -0.72)),
        piece("TrunkB", [1.5, 0.9, 1.3], 260, trunk_visuals(1.5, 0.9, 1.3), pos=(0, 0, 0.72)),
    ])
    # A choice whose root carries the body counts as one piece.
    trunk.update({"name": "Goods_Trunk", "id": "item0"})
    tank.update({"name": "Goods_Sintex", "id": "item1", "active": False})
    return [trunk, tank, pair]


def rope():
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
    ] + [obj("Cargo", [0, -JIB_Y, 0], children=goods_items())])


def crane():
    ty = GROUND + 1.0
    tower_h = JIB_Y - ty
    parts = [
        box("Footing", [TOWER_X, GROUND + 0.5, 0], [3.2, 1.0, 3.2], "#9a9a92", collider=True),
        box("Tower", [TOWER_X, ty + tower_h / 2, 0], [1.2, tower_h, 1.2], YELLOW),
        box("Cabin", [TOWER_X + 1.0, JIB_Y - 0.9, 0], [1.2, 1.3, 1.4], "#e8e8e8"),
        box("CabinGlass", [TOWER_X + 1.61, JIB_Y - 0.8, 0], [0.03, 0.8, 1.1], "#22364d"),
        box("Jib", [(TOWER_X - 5 + DROP_X + 2) / 2, JIB_Y + 0.6, 0], [DROP_X + 2 - TOWER_X + 5, 0.6, 0.7], YELLOW),
        box("Peak", [TOWER_X, JIB_Y + 2.2, 0], [0.6, 2.6, 0.6], YELLOW),
        box("Counterweight", [TOWER_X - 4.3, JIB_Y + 0.1, 0], [1.6, 1.4, 1.3], "#6d6d6d"),
        box("TieFront", [(TOWER_X + DROP_X) / 2, JIB_Y + 2.0, 0], [DROP_X - TOWER_X, 0.08, 0.08], DARK,
            rot=[0, 0, -9]),
        box("TieBack", [TOWER_X - 2.2, JIB_Y + 2.0, 0], [5.0, 0.08, 0.08], DARK, rot=[0, 0, 30]),
        obj("StartPoint", [0, JIB_Y, 0], id="start", comps=[mesh("Sphere", "#55ff55")], scale=[0.3, 0.3, 0.3]),
        obj("EndPoint", [DROP_X, JIB_Y, 0], id="end", comps=[mesh("Sphere", "#ff5555")], scale=[0.3, 0.3, 0.3]),
        rope(),
    ]
    move = {"type": "MoveCrane", "Goods": [ref("item0"), ref("item1"), ref("item2")],
            "StartPoint": ref("start"), "EndPoint": ref("end"), "Rope": ref("rope")}
    return obj("Crane", [0, 0, 0], tag="crane", comps=[move], children=parts)


def goods_1():
    return {"objects": [obj("Goods_1", [0, 0, 0], children=[crane()])]}
