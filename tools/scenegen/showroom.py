"""The showroom's 3D set in the menu scene: a lit hall with a turntable stand,
the ten display trucks (only the first one shown at the start), its camera and
its light. The page switches all three on and off."""
from build import obj, box, cyl
import trucks

FLOOR = "#2b2f36"
WALL = "#3a414c"
STAND = "#4a525e"
STRIP = "#ffe9b0"
ACCENT = "#f2b632"

# The stand sits far from the menu's other objects; the trucks rest at its local origin.
ORIGIN = [0, 0, 200]


def hall():
    parts = [
        box("Floor", [0, -0.05, 0], [60, 0.1, 40], FLOOR),
        box("BackWall", [0, 6, -14], [60, 12, 0.4], WALL),
        box("LeftWall", [-22, 6, 0], [0.4, 12, 40], WALL),
        box("RightWall", [22, 6, 0], [0.4, 12, 40], WALL),
        box("Ceiling", [0, 12, 0], [60, 0.2, 40], "#23272d"),
        box("WallStripe", [0, 3.2, -13.75], [60, 0.18, 0.05], ACCENT),
        cyl("Stand", [0, 0.08, 0], 6.2, 0.16, STAND),
        cyl("StandRim", [0, 0.05, 0], 6.5, 0.1, ACCENT),
    ]
    for i, x in enumerate((-15, -7.5, 0, 7.5, 15)):
        parts.append(obj(f"LightStrip{i}", [x, 11.85, -2], None, [0.5, 0.1, 18],
                         comps=[{"type": "MeshRenderer", "mesh": "Box", "color": STRIP, "lit": False}]))
    for i, x in enumerate((-18, 18)):
        parts.append(box(f"Pillar{i}", [x, 6, -12], [1.2, 12, 1.2], "#4b5360"))
    # Panels along the back wall, lit from behind.
    for i, x in enumerate((-12, -4, 4, 12)):
        parts.append(obj(f"Panel{i}", [x, 6.5, -13.7], None, [6, 4, 0.05],
                         comps=[{"type": "MeshRenderer", "mesh": "Box", "color": "#56687f", "lit": False}]))
    return parts


def truck_stand():
    models = [trucks.display_model(i, id=f"showTruck{i}", active=(i == 0), rot=[0, 35, 0])
              for i in range(len(trucks.LINEUP))]
    return obj("TruckStand", [0, 0.16, 0], children=models)


def elements():
    return obj("ShowroomSet", ORIGIN, id="upgradeElements", active=False, children=hall() + [truck_stand()])


def camera():
    x, y, z = ORIGIN
    # Off to one side, so the truck stands right of the card that describes it.
    return obj("ShowroomCamera", [x + 2.9, y + 4.4, z + 16.5], [12, 180, 0], id="upgradeCam", active=False,
               comps=[{"type": "Camera", "fieldOfView": 42, "farClip": 120, "depth": 2, "clearFlags": "Sky"}])


def light():
    return obj("ShowroomLight", id="upgradeLight", active=False, comps=[{
        "type": "RenderEnvironment", "sunAngles": [52, 200, 0], "sunIntensity": 1.15, "ambientColor": "#6a707c",
        "skyColor": "#1d2733"}])


def truck_refs():
    return [{"ref": f"showTruck{i}"} for i in range(len(trucks.LINEUP))]
