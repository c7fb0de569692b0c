"""Pieces every gameplay scene and level uses: level roots with their records,
start points, parking slots, checkpoints, run gates, passengers, traffic
signals, AI cars on waypoint paths, fuel stations and fail volumes.

Every trigger the AI cars must drive through sits on layer 2, which their
look-ahead ignores; the stop line of a red signal is the one trigger they see."""
from build import obj, ref, mesh, box, cyl, sphere, trigger_box

IGNORED_BY_AI = 2
YELLOW = "#f2d230"
LINE = "#f2f2ee"


def sensor(name, pos, size, tag=None, rot=None, comps=None, id=None, active=None):
    return obj(name, pos, rot, tag=tag, id=id, active=active, layer=IGNORED_BY_AI,
               comps=[trigger_box(size)] + (comps or []))


def level_root(n, objectives, children, targets_on_map=None):
    """objectives: (type, count, seconds) in the order the level lists them."""
    records = [{"_LevelType": t, "_iTargetCount": c, "_iTimeforLevel": s} for t, c, s in objectives]
    targets = {"_levelObjects": records, "_StartPOS": ref(f"start{n}")}
    if targets_on_map:
        targets["_TargetsOnMap"] = [ref(i) for i in targets_on_map]
    return obj(f"Level{n}", [0, 0, 0], id=f"level{n}", comps=[{"type": "LevelData", "_LevelTargets": targets}],
               children=children)


# The intro camera's first key of each animation; a level's start point matches its clip.
INTRO_STARTS = {
    "CamAnim": ([22, 8.5, 20], [11, 228, 0]),
    "CamTrigger2": ([-22, 9, 18], [16, 129, 0]),
}


def intro_trigger(n):
    return "CamAnim" if n in (1, 2, 3, 7, 8, 9, 13, 15) else "CamTrigger2"


def starts(n):
    """The truck's start under the crane and the intro camera's start, for level n."""
    pos, rot = INTRO_STARTS[intro_trigger(n)]
    return [obj("StartPoint", [0, 0, 0], id=f"start{n}"), obj("IntroCamStart", pos, rot, id=f"introStart{n}")]


def arrow(name, pos, ry, flat=True, color=YELLOW, delay=0.5, key=None):
    """A chevron that ArrowMArk blinks: lying on the road, or standing above a target pointing down.
    key: a scene-unique prefix for the chevron's id where the name repeats."""
    bars = [box("BarL", [-0.55, 0, 0], [1.7, 0.12, 0.45], color, rot=[0, -45, 0]),
            box("BarR", [0.55, 0, 0], [1.7, 0.12, 0.45], color, rot=[0, 45, 0])]
    cid = (key or name) + "Arrow"
    chevron = obj("Arrow", [0, 0, 0], [0 if flat else 90, 0, 0], children=bars, id=cid)
    return obj(name, pos, [0, ry, 0], children=[chevron],
               comps=[{"type": "ArrowMArk", "go_arrow": ref(cid), "Delay": delay}])


def parking_slot(name, pos, ry, width=4.6, length=11.0, color=YELLOW):
    # pos may stand a little above the ground, where a slot is painted on a pavement.
    """Front and back sensors 7 m apart: both are covered only with the truck inside the lines."""
    half = length / 2
    return obj(name, pos, [0, ry, 0], children=[
        sensor("Front", [0, 1.0, 3.5], [3, 2, 1.2]),
        sensor("Back", [0, 1.0, -3.5], [3, 2, 1.2]),
        box("MarkW", [-width / 2, 0.075, 0], [0.2, 0.01, length], color),
        box("MarkE", [width / 2, 0.075, 0], [0.2, 0.01, length], color),
        box("MarkEnd", [0, 0.075, half], [width + 0.2, 0.01, 0.2], color),
        box("MarkFront", [0, 0.074, 3.5], [3.0, 0.01, 1.2], "#e0c02a"),
        box("MarkBack", [0, 0.074, -3.5], [3.0, 0.01, 1.2], "#e0c02a"),
        arrow("BayArrow", [0, 6.5, 0], 0, flat=False, key=name),
    ])


def checkpoint(name, pos, ry, id, width=10, color="#2fb5a0"):
    """An arch over the road; its sensor spans the carriageway."""
    w = width / 2
    return obj(name, pos, [0, ry, 0], id=id, children=[
        box("PostL", [-w, 2.5, 0], [0.4, 5, 0.4], color),
        box("PostR", [w, 2.5, 0], [0.4, 5, 0.4], color),
        box("Banner", [0, 5.2, 0], [width + 0.4, 0.9, 0.2], color),
        obj("Flag", [0, 5.2, -0.12], scale=[width * 0.6, 0.5, 0.02], comps=[mesh("Box", "#ffffff", lit=False)]),
        sensor("Sensor", [0, 1.5, 0], [width, 3, 1.5], tag="Checkpoint"),
        arrow("Arrow", [0, 0.1, -6], 0, key=id),
    ])


def gate(name, pos, ry, tag, width=10, color="#3a8fd9"):
    """A run's start or end: a banner gantry with a sensor tagged "Start" or "End"."""
    w = width / 2
    return obj(name, pos, [0, ry, 0], children=[
        box("PostL", [-w, 3, 0], [0.3, 6, 0.3], "#55595e"),
        box("PostR", [w, 3, 0], [0.3, 6, 0.3], "#55595e"),
        box("Banner", [0, 6.0, 0], [width, 1.0, 0.15], color),
        box("Chequer", [0, 6.0, -0.09], [width * 0.8, 0.4, 0.02], "#f4f4f0" if tag == "Start" else "#1a1a1a"),
        box("Line", [0, 0.06, 0], [width, 0.01, 0.5], "#f4f4f0"),
        sensor("Sensor", [0, 1.5, 0], [width, 3, 1.5], tag=tag),
    ])


def fail_volume(pos, size):
    """Water or a drop: whatever falls in fails the level, goods count as lost."""
    return obj("Levelfailcoliider", pos, layer=IGNORED_BY_AI, comps=[trigger_box(size), {"type": "CheckTrigger"}])


def fuel_zone(pos, size):
    return sensor("FuelFillBar", pos, size, tag="FuelFillBar")


def figure(name, id, shirt, trousers, skin="#e0b48a", pos=(0, 0, 0)):
    """A person of 1.8 m: legs and arms hang from pivots the walk swings."""
    def limb(n, x, y, length, width, color):
        return obj(n, [x, y, 0], children=[box("Limb", [0, -length / 2, 0], [width, length, width], color)])

    return obj(name, list(pos), id=id, comps=[
        {"type": "Animator", "controller": "Passenger"},
        {"type": "AnimationHandler"},
    ], children=[
        obj("Body", [0, 0, 0], children=[
            box("Torso", [0, 1.2, 0], [0.5, 0.62, 0.28], shirt),
            box("Belt", [0, 0.9, 0], [0.5, 0.06, 0.29], "#2b2b2b"),
            obj("Head", [0, 1.62, 0], children=[
                sphere("Face", [0, 0, 0], [0.26, 0.3, 0.26], skin),
                box("Cap", [0, 0.14, 0.03], [0.28, 0.08, 0.3], shirt),
                box("Eyes", [0, 0.03, 0.13], [0.16, 0.04, 0.01], "#1a1a1a"),
            ]),
            limb("ArmL", -0.32, 1.48, 0.62, 0.14, shirt),
            limb("ArmR", 0.32, 1.48, 0.62, 0.14, shirt),
        ]),
        limb("LegL", -0.13, 0.9, 0.9, 0.18, trousers),
        limb("LegR", 0.13, 0.9, 0.9, 0.18, trousers),
    ])


def area_mark(name, pos, size, color, active=None, id=None, ry=0):
    """A painted pad with its sensor; the pad goes with the sensor when the area is used."""
    return obj(name, pos, [0, ry, 0], id=id, active=active, layer=IGNORED_BY_AI, comps=[trigger_box([size[0], 3, size[1]])],
               children=[obj("Pad", [0, -1.44, 0], scale=[size[0], 0.02, size[1]],
                             comps=[mesh("Box", color, lit=False)])])


def passenger_group(name, pick, drop, drop_point, figure_at, colors, ry=0, drop_ry=0):
    """The group carries PassengerScript; its children are the areas the truck waits in,
    the figure, and the spot the figure walks to after the drop."""
    gid = name[0].lower() + name[1:]
    return obj(name, [0, 0, 0], comps=[{
        "type": "PassengerScript", "PickArea": ref(gid + "Pick"), "DropArea": ref(gid + "Drop"),
        "PickPoint": ref(gid + "Figure"), "DropPOint": ref(gid + "DropPoint"), "_goPassenger": ref(gid + "Figure"),
    }], children=[
        area_mark("PickupArea", [pick[0], 1.5, pick[1]], (7, 12), "#2f9e4f80", id=gid + "Pick", ry=ry),
        area_mark("DropArea", [drop[0], 1.5, drop[1]], (7, 12), "#d9482b80", id=gid + "Drop", ry=drop_ry),
        obj("DropPoint", [drop_point[0], 0, drop_point[1]], id=gid + "DropPoint"),
        figure("PassengerFigure", gid + "Figure", colors[0], colors[1], pos=(figure_at[0], 0, figure_at[1])),
        arrow("PickArrow", [pick[0], 6.5, pick[1]], ry, flat=False, color="#2f9e4f", key=gid + "Pick"),
        arrow("DropArrow", [drop[0], 6.5, drop[1]], drop_ry, flat=False, color="#d9482b", key=gid + "Drop"),
    ])


def lamp_head(name, y, color, id, on):
    return obj(name, [0.4, y, -0.27], id=id, active=on, scale=[0.34, 0.34, 0.1], comps=[mesh("Sphere", color, lit=False)])


def signal(name, pos, ry, prefix, phase_red, seconds=8, yellow=False, lane=5.0, zone_length=26):
    """A signal on a pole at the right kerb of its approach, where the stop line is. Local +z is
    the way its traffic drives, so the lane lies at -x. The truck's zone covers the approach; the
    barrier beyond the line stops AI cars during red. phase_red: the phase before the first
    switch (1 red, 0 green), so opposite approaches of a crossing get opposite phases."""
    controller = {
        "type": "TrafficSignalController", "Mypos": 1 if phase_red else 0,
        "eSignalTypeState": {"eSignalType": "Yellow" if yellow else "Red"},
        "_goRedLight": ref(prefix + "Red"), "_goYellowLight": ref(prefix + "Yellow"),
        "_goGreenLight": ref(prefix + "Green"), "_goCrossLIne": ref(prefix + "Line"), "miLightTimer": seconds,
    }
    mid = -lane / 2
    return obj(name, pos, [0, ry, 0], comps=[controller], children=[
        cyl("Pole", [0.4, 2.2, 0], 0.1, 4.4, "#3b3e42"),
        box("Housing", [0.4, 4.1, -0.1], [0.5, 1.5, 0.3], "#1b1d20"),
        lamp_head("RedLamp", 4.55, "#ff2a1a", prefix + "Red", False),
        lamp_head("YellowLamp", 4.1, "#ffc21a", prefix + "Yellow", yellow),
        lamp_head("GreenLamp", 3.65, "#2aff5a", prefix + "Green", False),
        # Seen by the AI cars' look-ahead; the truck drives through it.
        obj("StopLine", [mid, 0, 0], id=prefix + "Line", active=False, children=[
            box("Paint", [0, 0.07, 0], [lane, 0.01, 0.45], LINE),
            obj("Barrier", [0, 1.0, 0.4], comps=[trigger_box([lane - 0.4, 1.8, 0.3])]),
        ]),
        sensor("SignalZone", [mid, 1.5, -zone_length / 2], [lane, 3, zone_length], tag="SignalTrigger"),
    ])


def car_body(color, length=4.2, width=1.8, height=1.45, kind="car"):
    h = height
    parts = [
        box("Shell", [0, 0.35 + h * 0.3, 0], [width, h * 0.6, length], color),
        box("Cabin", [0, 0.35 + h * 0.78, -0.2 if kind == "car" else 0.6],
            [width * 0.92, h * 0.4, length * (0.5 if kind == "car" else 0.3)], color),
        box("Glass", [0, 0.35 + h * 0.8, length * (0.05 if kind == "car" else 0.32)],
            [width * 0.85, h * 0.3, 0.04], "#22364d"),
        obj("LightL", [-width * 0.33, 0.35 + h * 0.35, length / 2 + 0.01], scale=[0.3, 0.15, 0.03],
            comps=[mesh("Box", "#fff4c8", lit=False)]),
        obj("LightR", [width * 0.33, 0.35 + h * 0.35, length / 2 + 0.01], scale=[0.3, 0.15, 0.03],
            comps=[mesh("Box", "#fff4c8", lit=False)]),
        obj("TailL", [-width * 0.33, 0.35 + h * 0.35, -length / 2 - 0.01], scale=[0.3, 0.15, 0.03],
            comps=[mesh("Box", "#e02020", lit=False)]),
        obj("TailR", [width * 0.33, 0.35 + h * 0.35, -length / 2 - 0.01], scale=[0.3, 0.15, 0.03],
            comps=[mesh("Box", "#e02020", lit=False)]),
    ]
    for j, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)]):
        parts.append(cyl(f"Wheel{j}", [sx * (width / 2 - 0.05), 0.36, sz * (length / 2 - 0.8)], 0.36, 0.26,
                         "#1d1d1f", rot=[0, 0, 90]))
    return parts


def ai_car(name, id, path_ids, color, speed=8.0, loop=True, play=True, kind="car", touch_fails=False,
           length=4.2, width=1.8, height=1.45, sensor_distance=12):
    """A car tagged "AICARS" on a waypoint path. Ramming it costs a fine; where touch_fails,
    a trigger skin round it fails the level on contact, as the car a player tails has."""
    comps = [
        {"type": "Rigidbody", "mass": 1200, "isKinematic": True, "useGravity": False},
        {"type": "BoxCollider", "size": [width, height, length], "center": [0, 0.35 + height / 2, 0]},
        {"type": "PathMover", "waypoints": [ref(p) for p in path_ids], "speed": speed, "loop": loop,
         "playOnStart": play, "sensorDistance": sensor_distance, "sensorOffset": length / 2,
         "sensorWidth": width * 0.9},
        {"type": "CheckTrigger"},
    ]
    if touch_fails:
        comps.append({"type": "BoxCollider", "isTrigger": True, "size": [width + 0.6, height, length + 0.8],
                      "center": [0, 0.35 + height / 2, 0]})
    return obj(name, [0, 0, 0], tag="AICARS", id=id, comps=comps,
               children=car_body(color, length, width, height, kind))


def waypoints(prefix, points, y=0.0):
    """Waypoint objects; returns (objects, ids)."""
    objs, ids = [], []
    for i, (x, z) in enumerate(points):
        wid = f"{prefix}{i}"
        objs.append(obj(f"Waypoint{i}", [x, y, z], id=wid))
        ids.append(wid)
    return objs, ids


def traffic(name, prefix, points, cars, speed=8.0):
    """Cars spread along one looping path. cars: list of (start index, colour)."""
    wps, ids = waypoints(prefix + "Wp", points)
    vehicles = []
    for k, (start, color) in enumerate(cars):
        order = ids[start:] + ids[:start]
        car = ai_car(f"Car{k}", f"{prefix}Car{k}", order, color, speed=speed)
        # Start on the waypoint before its first target, facing along the path.
        x0, z0 = points[start - 1]
        x1, z1 = points[start]
        import math
        car["position"] = [x0, 0, z0]
        car["rotation"] = [0, round(math.degrees(math.atan2(x1 - x0, z1 - z0)), 2), 0]
        vehicles.append(car)
    return obj(name, [0, 0, 0], children=[obj("Path", [0, 0, 0], children=wps)] + vehicles)


def follow_ai(prefix, points, color, speed=7.0, start_trigger=None):
    """The car to tail: "FollowAI/AiCar". It waits until the truck passes its start trigger."""
    import math
    wps, ids = waypoints(prefix + "FollowWp", points[1:])
    car = ai_car("AiCar", prefix + "AiCar", ids, color, speed=speed, loop=False, play=False, touch_fails=True,
                 sensor_distance=6)
    x0, z0 = points[0]
    x1, z1 = points[1]
    car["position"] = [x0, 0, z0]
    car["rotation"] = [0, round(math.degrees(math.atan2(x1 - x0, z1 - z0)), 2), 0]
    children = [car, obj("Path", [0, 0, 0], children=wps)]
    if start_trigger:
        pos, size = start_trigger
        children.append(obj("AiStart", pos, tag="AI_CAR_TRIGGER", layer=IGNORED_BY_AI,
                            comps=[trigger_box(size), mesh("Box", "#ffffff"),
                                   {"type": "CheckTrigger", "AI_Car": ref(prefix + "AiCar")}]))
    return obj("FollowAI", [0, 0, 0], children=children)
