"""Truck_0 .. Truck_9: the same rig (frame, cab, open load bed, six wheels) in
the showroom's paint schemes. The rig matches the physics reference truck, so
the crane's drop point lands on every bed. Origin: ground under the middle, +z forward."""
from build import obj, ref, mesh, box, cyl
import sound

GLASS = "#22364d"
DARK = "#26282c"
METAL = "#8d949c"
CHROME = "#c9ccd1"
TYRE = "#1d1d1f"

# name suffix, cab, stripe, bed wood, top speed km/h, fuel per throttle step, roof fairing
VARIANTS = [
    ("#d9482b", "#f2f2f2", "#8a6a45", 80, 0.040, False),   # red workhorse
    ("#2f6fb5", "#f4c430", "#8a6a45", 84, 0.038, False),   # blue
    ("#f2b632", "#2b2b2b", "#7d5f3e", 86, 0.038, True),    # yellow
    ("#3c8d4f", "#e8e8e8", "#8a6a45", 88, 0.036, False),   # green
    ("#f5f5f0", "#d9482b", "#7d5f3e", 90, 0.036, True),    # white
    ("#6b3fa0", "#f2b632", "#8a6a45", 92, 0.034, True),    # purple
    ("#e0701f", "#262626", "#7d5f3e", 95, 0.034, False),   # orange
    ("#1f2a38", "#31b3c7", "#6e5236", 98, 0.032, True),    # night blue
    ("#9e1b32", "#d4af37", "#6e5236", 102, 0.030, True),   # crimson
    ("#3a3d42", "#e8c547", "#6e5236", 106, 0.028, True),   # graphite
]

WHEEL_Y = 0.66          # model centre at rest: the suspension mount sits 0.29 above
WHEEL_X = 1.05
WHEELS = [  # name, z, steered, driven
    ("Wheel_FL", -1, 2.6, True, False), ("Wheel_FR", 1, 2.6, True, False),
    ("Wheel_ML", -1, -1.5, False, True), ("Wheel_MR", 1, -1.5, False, True),
    ("Wheel_RL", -1, -2.85, False, True), ("Wheel_RR", 1, -2.85, False, True),
]


def wheel(name, side, z):
    return obj(name, [side * WHEEL_X, WHEEL_Y, z], [0, 0, 90], [1.04, 0.25, 1.04], id=name,
               comps=[mesh("Cylinder", TYRE)],
               children=[obj("Hub", [0, 0, 0], None, [0.5, 1.06, 0.5], comps=[mesh("Cylinder", METAL)])])


def body(cab, stripe, wood, fairing):
    parts = [
        box("Frame", [0, 1.0, 0], [2.0, 0.35, 7.4], DARK),
        box("Bed", [0, 1.275, -1.2], [2.4, 0.2, 5.0], wood),
        box("BedLipL", [-1.17, 1.42, -1.2], [0.06, 0.1, 5.0], METAL),
        box("BedLipR", [1.17, 1.42, -1.2], [0.06, 0.1, 5.0], METAL),
        box("Headboard", [0, 1.95, 1.4], [2.3, 1.2, 0.1], METAL),
        box("Cab", [0, 2.25, 2.55], [2.4, 2.1, 1.9], cab),
        box("Roof", [0, 3.33, 2.5], [2.3, 0.08, 1.8], DARK),
        box("Windscreen", [0, 2.72, 3.51], [2.1, 0.9, 0.04], GLASS),
        box("WindowL", [-1.21, 2.75, 2.9], [0.04, 0.7, 0.9], GLASS),
        box("WindowR", [1.21, 2.75, 2.9], [0.04, 0.7, 0.9], GLASS),
        box("Grille", [0, 1.75, 3.51], [1.4, 0.6, 0.04], "#1a1a1a"),
        box("Bumper", [0, 1.25, 3.62], [2.45, 0.3, 0.2], "#3b3b3b"),
        obj("HeadlightL", [-0.85, 1.72, 3.53], None, [0.36, 0.22, 0.04], comps=[mesh("Box", "#fff4c8", lit=False)]),
        obj("HeadlightR", [0.85, 1.72, 3.53], None, [0.36, 0.22, 0.04], comps=[mesh("Box", "#fff4c8", lit=False)]),
        box("StripeL", [-1.205, 2.0, 2.55], [0.02, 0.18, 1.9], stripe),
        box("StripeR", [1.205, 2.0, 2.55], [0.02, 0.18, 1.9], stripe),
        cyl("FuelTank", [-1.0, 0.95, 0.55], 0.3, 1.2, CHROME, rot=[90, 0, 0]),
        cyl("Exhaust", [1.05, 2.95, 1.55], 0.08, 1.7, CHROME),
        box("MudguardL", [-1.05, 1.27, -2.18], [0.56, 0.06, 2.1], "#111111"),
        box("MudguardR", [1.05, 1.27, -2.18], [0.56, 0.06, 2.1], "#111111"),
        box("MudguardFL", [-1.05, 1.27, 2.6], [0.56, 0.06, 1.1], "#111111"),
        box("MudguardFR", [1.05, 1.27, 2.6], [0.56, 0.06, 1.1], "#111111"),
        obj("TailLightL", [-1.0, 1.05, -3.72], None, [0.3, 0.15, 0.04], comps=[mesh("Box", "#e02020", lit=False)]),
        obj("TailLightR", [1.0, 1.05, -3.72], None, [0.3, 0.15, 0.04], comps=[mesh("Box", "#e02020", lit=False)]),
        box("MirrorR", [1.42, 2.65, 3.25], [0.06, 0.4, 0.22], "#111111"),
    ]
    if fairing:
        parts.append(box("RoofFairing", [0, 3.65, 2.45], [2.2, 0.55, 1.5], cab))
    return obj("Body", [0, 0, 0], children=parts)


def camera_points():
    # Views the driving camera can sit at; all stay active so they can be found by tag.
    return [
        obj("CamThirdPerson", [0, 5.5, -12], [15, 0, 0], tag="gTPS", id="gTPS"),
        obj("CamCockpit", [-0.55, 2.85, 2.95], [6, 0, 0], tag="gFPS", id="gFPS"),
        obj("CamTopView", [0, 24, -7], [68, 0, 0], tag="TopViewCamera", id="TopViewCamera"),
        obj("CamPassengerEntry", [-7.5, 3.2, 6.5], [14, 120, 0], tag="PPC"),
        obj("CamReverse", [0, 6.0, 9.0], [22, 180, 0], tag="RVC"),
    ]


def truck(index):
    cab, stripe, wood, speed, fuel, fairing = VARIANTS[index]
    wheels = [wheel(n, s, z) for n, s, z, _, _ in WHEELS]
    children = [body(cab, stripe, wood, fairing)] + wheels + [
        # Catches the first goods piece that drops onto the bed.
        obj("LoadBed", [0, 1.6, -1.2], tag="Trailer",
            comps=[{"type": "BoxCollider", "isTrigger": True, "size": [2.2, 0.4, 4.6]}]),
        obj("Mirror", [-1.42, 2.65, 3.25], tag="gMirror",
            comps=[mesh("Box", "#111111")], scale=[0.06, 0.4, 0.22]),
        obj("Getpoint", [-1.9, 0, 2.5], tag="Getpoint"),
        sound.engine(f"t{index}"),
    ] + camera_points()
    comps = [
        {"type": "Rigidbody", "mass": 7500, "angularDrag": 0.1, "interpolation": "Interpolate"},
        # The bed first: the body takes its friction from its first solid shape.
        {"type": "BoxCollider", "size": [2.4, 0.2, 5.0], "center": [0, 1.275, -1.2], "friction": 0.8},
        {"type": "BoxCollider", "size": [2.2, 0.35, 7.4], "center": [0, 1.0, 0], "friction": 0.8},
        {"type": "BoxCollider", "size": [2.4, 2.1, 1.9], "center": [0, 2.25, 2.55], "friction": 0.8},
        {"type": "VehicleController", "maxSpeed": speed, "DecreaseFuelAmount": fuel,
         "wheels": [{"wheel": ref(n), "steered": st, "driven": dr, "handbrake": dr, "radius": 0.52}
                    for n, _, _, st, dr in WHEELS],
         "cameraPoints": [ref("gTPS"), ref("gFPS"), ref("TopViewCamera")]},
        # Keys, gamepad and dashboard pedals into the controller's input.
        {"type": "DriverInput"},
        {"type": "GAmeplayScript"},
        # Refuels at stations.
        {"type": "CheckTrigger"},
    ]
    return {"objects": [obj(f"Truck_{index}", [0, 0, 0], tag="Player", comps=comps, children=children)]}
