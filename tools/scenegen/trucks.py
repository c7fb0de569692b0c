"""Truck_0 .. Truck_9, the showroom's line-up from the cheap starter to the
flagship. Each has its own silhouette (cab-over or long nose, roof, axles, bed,
fairings) and handling that grows with the price: more torque per tonne, a
higher top speed, quicker and sharper steering, less fuel a throttle step.

Every truck keeps the load bed of the physics reference truck where the crane
drops (top at 1.375, around z = -1.2) and reaches at least 3.7 m to either side
of its origin, so it covers both sensors of a parking bay.
Origin: ground under the middle, +z forward."""
import math

from build import obj, ref, mesh, box, cyl, wedge
import driving_camera
import sound

GLASS = "#22364d"
DARK = "#26282c"
METAL = "#8d949c"
CHROME = "#c9ccd1"
TYRE = "#1d1d1f"
LAMP = "#fff4c8"
TAIL = "#e02020"

WHEEL_Y = 0.66          # model centre at rest: the suspension mount sits 0.29 above
WHEEL_X = 1.05
WHEEL_RADIUS = 0.52
BED_TOP = 1.375
BED_FRONT = 1.3         # the headboard stands just ahead of it
FRAME_Y = 1.0


def model(name, price, cab, roof, rear_axles, bed_len, paint, trim, wood, handling, **extras):
    s = {"name": name, "price": price, "cab": cab, "roof": roof, "rear_axles": rear_axles, "bed_len": bed_len,
         "paint": paint, "trim": trim, "wood": wood}
    s.update(handling)
    s.update(extras)
    return s


def handling(mass, torque, speed, turning_radius, steer_rate, fuel):
    """turning_radius: metres at full lock and walking pace; the lock angle follows from the wheelbase."""
    return {"mass": mass, "torque": torque, "speed": speed, "turning_radius": turning_radius, "steer_rate": steer_rate,
            "fuel": fuel}


# Prices follow the showroom's price table; a dearer truck is better on every count.
# handling(mass kg, peak torque N m, top speed km/h, turning radius m, steering rate, fuel a throttle step)
LINEUP = [
    model("Mule", 0, "cabover", "flat", [-2.2], 5.0, "#d9482b", "#f2f2f2", "#8a6a45",
         handling(6200, 700, 76, 9.8, 2.0, 0.042), sides=0.0),
    model("Courier", 5000, "cabover", "visor", [-2.2], 5.0, "#2f6fb5", "#f4c430", "#8a6a45",
         handling(6400, 780, 80, 9.3, 2.1, 0.040), sides=0.35),
    model("Ranger", 10000, "bonnet", "flat", [-1.5, -2.85], 5.0, "#f2b632", "#2b2b2b", "#7d5f3e",
         handling(6800, 880, 84, 8.8, 2.2, 0.038), sides=0.0, stacks=1),
    model("Highlander", 15000, "cabover", "high", [-1.5, -2.85], 5.0, "#3c8d4f", "#e8e8e8", "#8a6a45",
         handling(7000, 960, 87, 8.35, 2.3, 0.036), sides=0.35),
    model("Longnose", 35000, "bonnet", "flat", [-1.5, -2.85], 5.4, "#f5f5f0", "#d9482b", "#7d5f3e",
         handling(7200, 1080, 90, 7.9, 2.4, 0.034), sides=0.0, stacks=2, bullbar=True),
    model("Nomad", 65000, "cabover", "fairing", [-1.5, -2.85], 5.4, "#6b3fa0", "#f2b632", "#8a6a45",
         handling(7400, 1200, 94, 7.5, 2.5, 0.032), sides=0.35, skirts=True),
    model("Titan", 85000, "bonnet", "sleeper", [-1.1, -2.3, -3.5], 5.8, "#e0701f", "#262626", "#7d5f3e",
         handling(7800, 1380, 98, 7.1, 2.6, 0.030), sides=0.0, stacks=2),
    model("Streamliner", 100000, "cabover", "aero", [-1.5, -2.85], 5.4, "#1f2a38", "#31b3c7", "#6e5236",
         handling(7600, 1480, 102, 6.75, 2.7, 0.028), sides=0.0, skirts=True, lightbar=True),
    model("Monarch", 125000, "bonnet", "high", [-1.1, -2.3, -3.5], 5.8, "#9e1b32", "#d4af37", "#6e5236",
         handling(8000, 1650, 106, 6.4, 2.8, 0.026), sides=0.35, stacks=2, bullbar=True, visor=True),
    model("Flagship", 150000, "bonnet", "aero", [-1.1, -2.3, -3.5], 5.8, "#c9a24a", "#1d1d1f", "#6e5236",
         handling(8200, 1850, 110, 6.1, 3.0, 0.024), sides=0.0, stacks=2, skirts=True, lightbar=True),
]


def wheelbase(s):
    rear = s["rear_axles"]
    return front_axle(s) - sum(rear) / len(rear)


def steer_angle(s):
    # A rear bogie scrubs in a turn, as if the wheelbase were longer by a little per extra axle.
    effective = wheelbase(s) + 0.2 * (len(s["rear_axles"]) - 1)
    return round(math.degrees(math.atan(effective / s["turning_radius"])), 1)


def front_axle(s):
    return 3.3 if s["cab"] == "bonnet" else 2.6


def bed_back(s):
    return BED_FRONT - s["bed_len"]


def nose(s):
    """z of the front face of the body (grille)."""
    return 4.55 if s["cab"] == "bonnet" else 3.51


def wheel_layout(s):
    """(name, side, z, steered, driven) for every wheel, front axle first."""
    out = [("Wheel_FL", -1, front_axle(s), True, False), ("Wheel_FR", 1, front_axle(s), True, False)]
    for i, z in enumerate(s["rear_axles"]):
        out += [(f"Wheel_R{i + 1}L", -1, z, False, True), (f"Wheel_R{i + 1}R", 1, z, False, True)]
    return out


def wheel(name, side, z, with_id=True):
    return obj(name, [side * WHEEL_X, WHEEL_Y, z], [0, 0, 90], [1.04, 0.25, 1.04], id=name if with_id else None,
               comps=[mesh("Cylinder", TYRE)],
               children=[obj("Hub", [0, 0, 0], None, [0.5, 1.06, 0.5], comps=[mesh("Cylinder", METAL)])])


def lamp(name, pos, size, color):
    return obj(name, pos, None, size, comps=[mesh("Box", color, lit=False)])


def cab_parts(s):
    """Cab, nose and roof; also returns the solid boxes (size, centre) they need."""
    paint, trim = s["paint"], s["trim"]
    parts, solids = [], []
    if s["cab"] == "cabover":
        z0, z1 = 1.6, 3.5
        cz, cl = (z0 + z1) / 2, z1 - z0
        parts += [
            box("Cab", [0, 2.25, cz], [2.4, 2.1, cl], paint),
            box("Windscreen", [0, 2.72, z1 + 0.01], [2.1, 0.9, 0.04], GLASS),
            box("Grille", [0, 1.75, z1 + 0.01], [1.4, 0.6, 0.04], "#1a1a1a"),
            box("Bumper", [0, 1.25, z1 + 0.12], [2.45, 0.3, 0.2], "#3b3b3b"),
            lamp("HeadlightL", [-0.85, 1.72, z1 + 0.03], [0.36, 0.22, 0.04], LAMP),
            lamp("HeadlightR", [0.85, 1.72, z1 + 0.03], [0.36, 0.22, 0.04], LAMP),
            box("StripeL", [-1.205, 2.0, cz], [0.02, 0.18, cl], trim),
            box("StripeR", [1.205, 2.0, cz], [0.02, 0.18, cl], trim),
            box("WindowL", [-1.21, 2.75, z1 - 0.6], [0.04, 0.7, 0.9], GLASS),
            box("WindowR", [1.21, 2.75, z1 - 0.6], [0.04, 0.7, 0.9], GLASS),
            box("Step", [0, 1.35, z1 - 0.5], [2.5, 0.08, 0.5], METAL),
        ]
        solids.append(([2.4, 2.1, cl], [0, 2.25, cz]))
        roof_z, roof_len, roof_y = cz, cl, 3.3
    else:
        z0, z1, hood_end = 1.5, 3.0, 4.55
        cz, cl = (z0 + z1) / 2, z1 - z0
        hz, hl = (z1 + hood_end) / 2, hood_end - z1
        parts += [
            box("Cab", [0, 2.25, cz], [2.3, 2.1, cl], paint),
            box("Windscreen", [0, 2.8, z1 + 0.01], [2.0, 0.75, 0.04], GLASS),
            box("Hood", [0, 1.75, hz], [1.9, 1.1, hl], paint),
            wedge("HoodTop", [0, 2.4, hz - 0.05], [1.9, 0.2, hl - 0.1], paint, rot=[0, 180, 0]),
            box("Grille", [0, 1.8, hood_end + 0.01], [1.5, 0.85, 0.04], CHROME),
            box("Bumper", [0, 1.2, hood_end + 0.12], [2.45, 0.3, 0.22], CHROME),
            lamp("HeadlightL", [-0.92, 1.55, hood_end + 0.02], [0.26, 0.26, 0.04], LAMP),
            lamp("HeadlightR", [0.92, 1.55, hood_end + 0.02], [0.26, 0.26, 0.04], LAMP),
            box("FenderL", [-1.05, 1.3, front_axle(s)], [0.5, 0.12, 1.3], paint),
            box("FenderR", [1.05, 1.3, front_axle(s)], [0.5, 0.12, 1.3], paint),
            box("StripeL", [-0.955, 1.95, hz], [0.02, 0.14, hl], trim),
            box("StripeR", [0.955, 1.95, hz], [0.02, 0.14, hl], trim),
            box("WindowL", [-1.16, 2.75, cz + 0.1], [0.04, 0.7, 0.9], GLASS),
            box("WindowR", [1.16, 2.75, cz + 0.1], [0.04, 0.7, 0.9], GLASS),
        ]
        solids.append(([2.3, 2.1, cl], [0, 2.25, cz]))
        solids.append(([1.9, 1.1, hl], [0, 1.75, hz]))
        roof_z, roof_len, roof_y = cz, cl, 3.3

    roof = s["roof"]
    parts.append(box("Roof", [0, roof_y + 0.04, roof_z], [2.3, 0.08, roof_len - 0.1], DARK))
    if roof == "visor":
        parts.append(box("Visor", [0, roof_y - 0.05, roof_z + roof_len / 2 + 0.15], [2.3, 0.06, 0.35], trim))
    elif roof == "high":
        parts.append(box("HighRoof", [0, roof_y + 0.45, roof_z - 0.05], [2.3, 0.8, roof_len - 0.1], paint))
        parts.append(box("HighRoofStripe", [0, roof_y + 0.45, roof_z + roof_len / 2 - 0.13], [2.0, 0.12, 0.02], trim))
    elif roof == "fairing":
        parts.append(wedge("RoofFairing", [0, roof_y + 0.35, roof_z - 0.1], [2.3, 0.7, roof_len - 0.2], paint,
                           rot=[0, 180, 0]))
    elif roof == "sleeper":
        # A raised box over the back half of the cab, stepped down to the front.
        parts.append(box("Sleeper", [0, roof_y + 0.35, roof_z - roof_len / 4], [2.3, 0.7, roof_len / 2], paint))
        parts.append(wedge("SleeperNose", [0, roof_y + 0.2, roof_z + roof_len / 4], [2.3, 0.4, roof_len / 2], paint,
                           rot=[0, 180, 0]))
    elif roof == "aero":
        parts.append(wedge("AeroRoof", [0, roof_y + 0.5, roof_z - 0.05], [2.35, 1.0, roof_len], paint,
                           rot=[0, 180, 0]))
        parts.append(box("AeroCapL", [-1.15, roof_y + 0.5, roof_z - roof_len / 2 + 0.1], [0.06, 1.0, 0.2], trim))
        parts.append(box("AeroCapR", [1.15, roof_y + 0.5, roof_z - roof_len / 2 + 0.1], [0.06, 1.0, 0.2], trim))
    if s.get("visor") and roof != "visor":
        parts.append(box("Visor", [0, roof_y - 0.05, roof_z + roof_len / 2 + 0.15], [2.2, 0.06, 0.35], CHROME))
    return parts, solids


def chassis_parts(s):
    paint, wood = s["paint"], s["wood"]
    back, length = bed_back(s), s["bed_len"]
    bed_z = (BED_FRONT + back) / 2
    front = nose(s) + 0.1
    frame_len = front - back
    parts = [
        box("Frame", [0, FRAME_Y, (front + back) / 2], [2.0, 0.35, frame_len], DARK),
        box("Bed", [0, 1.275, bed_z], [2.4, 0.2, length], wood),
        box("Headboard", [0, 1.95, BED_FRONT + 0.1], [2.3, 1.2, 0.1], METAL),
        cyl("FuelTank", [-1.0, 0.95, BED_FRONT - 0.75], 0.3, 1.2, CHROME, rot=[90, 0, 0]),
        lamp("TailLightL", [-1.0, 1.05, back - 0.02], [0.3, 0.15, 0.04], TAIL),
        lamp("TailLightR", [1.0, 1.05, back - 0.02], [0.3, 0.15, 0.04], TAIL),
        box("MirrorR", [1.42, 2.65, mirror_z(s)], [0.06, 0.4, 0.22], "#111111"),
    ]
    sides = s.get("sides", 0.0)
    if sides > 0:
        h = sides
        parts += [
            box("BoardL", [-1.17, BED_TOP + h / 2, bed_z], [0.06, h, length], paint),
            box("BoardR", [1.17, BED_TOP + h / 2, bed_z], [0.06, h, length], paint),
            box("Tailboard", [0, BED_TOP + h / 2, back + 0.03], [2.4, h, 0.06], paint),
        ]
    else:
        parts += [
            box("BedLipL", [-1.17, 1.42, bed_z], [0.06, 0.1, length], METAL),
            box("BedLipR", [1.17, 1.42, bed_z], [0.06, 0.1, length], METAL),
        ]
    axles = s["rear_axles"]
    guard_front, guard_back = max(axles) + 0.7, min(axles) - 0.7
    for side, n in ((-1, "L"), (1, "R")):
        parts.append(box("Mudguard" + n, [side * 1.05, 1.27, (guard_front + guard_back) / 2],
                         [0.56, 0.06, guard_front - guard_back], "#111111"))
    if s["cab"] == "cabover":
        for side, n in ((-1, "FL"), (1, "FR")):
            parts.append(box("Mudguard" + n, [side * 1.05, 1.27, front_axle(s)], [0.56, 0.06, 1.1], "#111111"))
    if s.get("skirts"):
        z1, z0 = front_axle(s) - 0.7, max(axles) + 0.75
        for side, n in ((-1, "L"), (1, "R")):
            parts.append(box("Skirt" + n, [side * 1.12, 0.85, (z0 + z1) / 2], [0.05, 0.5, z1 - z0], paint))
    stacks = s.get("stacks", 0)
    if stacks:
        for side in ([1] if stacks == 1 else [-1, 1]):
            parts.append(cyl("Stack" + ("L" if side < 0 else "R"), [side * 1.08, 2.7, BED_FRONT + 0.3], 0.09, 2.6,
                             CHROME))
    else:
        parts.append(cyl("Exhaust", [1.05, 2.95, BED_FRONT + 0.25], 0.08, 1.7, CHROME))
    if s.get("bullbar"):
        z = nose(s) + 0.3
        parts += [box("BullBar", [0, 1.7, z], [2.2, 0.1, 0.08], CHROME),
                  box("BullBarL", [-0.9, 1.45, z], [0.08, 0.6, 0.08], CHROME),
                  box("BullBarR", [0.9, 1.45, z], [0.08, 0.6, 0.08], CHROME)]
    if s.get("lightbar"):
        top = {"aero": 4.3, "high": 4.15, "fairing": 4.0}.get(s["roof"], 3.45)
        z = (3.4 if s["cab"] == "cabover" else 2.9)
        parts.append(lamp("LightBar", [0, top, z], [1.8, 0.12, 0.12], "#ffe9a0"))
    return parts


def mirror_z(s):
    return 3.25 if s["cab"] == "cabover" else 2.85


def body(s):
    cab, _ = cab_parts(s)
    return obj("Body", [0, 0, 0], children=chassis_parts(s) + cab)


def solid_boxes(s):
    """The truck's own colliders, the bed first: the body takes its friction from its first solid shape."""
    back, length = bed_back(s), s["bed_len"]
    front = nose(s) + 0.1
    boxes = [([2.4, 0.2, length], [0, 1.275, (BED_FRONT + back) / 2]),
             ([2.2, 0.35, front - back], [0, FRAME_Y, (front + back) / 2])]
    return boxes + cab_parts(s)[1]


def camera_points(s):
    # Views the driving camera can sit at; all stay active so they can be found by tag.
    # Just ahead of the windscreen, where the driver's eyes see the road (and the bonnet).
    cockpit_z = (3.5 if s["cab"] == "cabover" else 3.0) + 0.08
    return [
        obj("CamThirdPerson", [0, 5.5, -12], [15, 0, 0], tag="gTPS", id="gTPS"),
        obj("CamCockpit", [-0.55, 2.85, cockpit_z], [6, 0, 0], tag="gFPS", id="gFPS"),
        obj("CamTopView", [0, 24, -7], [68, 0, 0], tag="TopViewCamera", id="TopViewCamera"),
        obj("CamPassengerEntry", [-7.5, 3.2, 6.5], [14, 120, 0], tag="PPC"),
        obj("CamReverse", [0, 6.0, 9.0], [22, 180, 0], tag="RVC"),
    ]


def truck(index):
    s = LINEUP[index]
    layout = wheel_layout(s)
    back = bed_back(s)
    bed_z = (BED_FRONT + back) / 2
    children = [body(s)] + [wheel(n, side, z) for n, side, z, _, _ in layout] + [
        # Catches the first goods piece that drops onto the bed.
        obj("LoadBed", [0, 1.6, bed_z], tag="Trailer",
            comps=[{"type": "BoxCollider", "isTrigger": True, "size": [2.2, 0.4, s["bed_len"] - 0.4]}]),
        obj("Mirror", [-1.42, 2.65, mirror_z(s)], tag="gMirror", children=[
            obj("Glass", comps=[mesh("Box", "#111111")], scale=[0.06, 0.4, 0.22]),
            # Looks back over the cab roof at the load.
            driving_camera.mirror_camera([1.42, 0.95, (1.6 if s["cab"] == "cabover" else 1.5) - 0.1 - mirror_z(s)]),
        ]),
        obj("Getpoint", [-1.9, 0, 2.5], tag="Getpoint"),
        sound.engine(f"t{index}"),
    ] + camera_points(s)
    comps = [{"type": "Rigidbody", "mass": s["mass"], "angularDrag": 0.1, "interpolation": "Interpolate"}]
    comps += [{"type": "BoxCollider", "size": size, "center": centre, "friction": 0.8}
              for size, centre in solid_boxes(s)]
    comps += [
        {"type": "VehicleController", "maxSpeed": s["speed"], "DecreaseFuelAmount": s["fuel"],
         "peakTorque": s["torque"], "maxSteerAngle": steer_angle(s), "buttonSteerRate": s["steer_rate"],
         "wheels": [{"wheel": ref(n), "steered": st, "driven": dr, "handbrake": dr, "radius": WHEEL_RADIUS}
                    for n, _, _, st, dr in layout],
         "cameraPoints": [ref("gTPS"), ref("gFPS"), ref("TopViewCamera")]},
        # Keys, gamepad and dashboard pedals into the controller's input.
        {"type": "DriverInput"},
        {"type": "GAmeplayScript"},
        # Tailing levels: the ideal gap to the car ahead, in metres.
        {"type": "AI_Followrscript", "mfMaxDistance": 30},
        # Refuels at stations.
        {"type": "CheckTrigger"},
    ]
    return {"objects": [obj(f"Truck_{index}", [0, 0, 0], tag="Player", comps=comps, children=children)]}


def display_model(index, **kw):
    """The truck as the showroom shows it: body and wheels, no physics, no tags."""
    s = LINEUP[index]
    wheels = [wheel(n, side, z, with_id=False) for n, side, z, _, _ in wheel_layout(s)]
    return obj(f"ShowTruck_{index}", children=[body(s)] + wheels, **kw)
