"""The driving HUD of a gameplay scene: the HUD controller that keeps the game
state, the on-screen driving controls (steering bottom-left, pedals bottom-right,
gear buttons), the gauges a driver reads, the signal lamp and the control
tutorial, and the hooks that tie the page switcher's pages to the HUD."""
import sprites
from build import obj, ref
from ui import ACCENT, GREEN, GREY, MUTED, PANEL, RED, WHITE, button, click, image, label, panel, rt, text

HUD = "hudController"
CONTROL = "#1d2733b0"
PRESSED = "#f2b632"
GEAR_ON, GEAR_OFF = "sprites/gear_on.png", "sprites/gear_off.png"


def corner(anchor):
    return {"anchor": anchor, "pivot": anchor}


def hold(name, control, pos, size, caption, anchor, font=34):
    """A control held by a finger; the caption lets clicks through to it."""
    return obj(name, comps=[rt(pos, size, **corner(anchor)), image(CONTROL),
                            {"type": "DrivingPedal", "control": control, "pressedColor": PRESSED + "d0"}],
               children=[label("Label", caption, (0, 0), size, font, WHITE, bold=True)])


def hud_button(name, caption, arg, pos, size, anchor, sprite=None, font=30):
    comps = [rt(pos, size, **corner(anchor)), image(WHITE if sprite else GREY, sprite),
             {"type": "Button", "onClick": [click(HUD, "OnButtonclick", arg)]}, {"type": "ButtonClickAnimation"}]
    return obj(name, id=name[0].lower() + name[1:], comps=comps,
               children=[label("Label", caption, (0, 0), size, font, WHITE, bold=True)])


def car_controls():
    left, right = [0, 0], [1, 0]
    steer_buttons = obj("SteerButtons", id="steerButtons", comps=[rt(stretch=True)], children=[
        hold("SteerLeft", "SteerLeft", (28, 28), (136, 136), "<", left),
        hold("SteerRight", "SteerRight", (178, 28), (136, 136), ">", left),
    ])
    wheel = obj("SteeringWheel", id="steeringWheel", active=False, comps=[
        rt((40, 24), (250, 250), **corner(left)), image("#e6e9ee", "sprites/ring.png"),
        {"type": "SteeringWheelControl", "knob": ref("wheelKnob")}], children=[
        obj("Knob", id="wheelKnob", comps=[rt((0, 105), (44, 44)), image(ACCENT, "sprites/disc.png",
                                                                        raycastTarget=False)]),
        obj("Hub", comps=[rt((0, 0), (70, 70)), image("#3a4048", "sprites/disc.png", raycastTarget=False)]),
    ])
    tilt = obj("TiltGauge", id="tiltGauge", active=False, comps=[rt((30, 40), (320, 110), **corner(left))], children=[
        label("Caption", "TILT TO STEER", (0, 34), (320, 30), 20, MUTED, bold=True),
        obj("Bar", comps=[rt((0, -12), (300, 16)), image(CONTROL, raycastTarget=False)]),
        obj("Marker", id="tiltMarker", comps=[rt((0, -12), (22, 46)), image(ACCENT, raycastTarget=False)]),
    ])
    pedals = [
        hold("Brake", "Brake", (-182, 28), (136, 170), "BRAKE", right, font=28),
        hold("Accelerator", "Accelerator", (-28, 28), (136, 230), "GAS", right),
    ]
    gears = [
        hud_button("Drive", "D", "Drive", (-28, 282), (98, 72), right, GEAR_ON, 36),
        hud_button("Reverse", "R", "Reverse", (-138, 282), (98, 72), right, GEAR_OFF, 36),
    ]
    mode = obj("SteeringMode", comps=[rt((30, 176), (320, 30), **corner(left)),
                                      text("", 18, MUTED, "MiddleLeft", bold=True)], id="steeringModeLabel")
    return obj("CarControls", id="carControls", active=False, comps=[
        {"type": "Canvas", "sortingOrder": -1, "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
        {"type": "CarControls", "steerButtons": ref("steerButtons"), "steeringWheel": ref("steeringWheel"),
         "tiltGauge": ref("tiltGauge"), "tiltMarker": ref("tiltMarker"), "modeLabel": ref("steeringModeLabel")},
    ], children=[steer_buttons, wheel, tilt] + pedals + gears + [mode])


def gauges():
    bottom = [0.5, 0]
    speed = panel("Speed", (0, 20), (250, 96), "#1d2733d8", anchor=bottom, pivot=bottom, children=[
        label("Value", "0", (-58, 8), (110, 64), 52, WHITE, "MiddleRight", bold=True, id="speedValue"),
        label("Unit", "km/h", (32, 0), (64, 30), 20, MUTED, "MiddleLeft", bold=True),
        label("Gear", "D1", (96, 8), (52, 44), 34, ACCENT, bold=True, id="gearValue"),
        label("Cargo", "", (0, -34), (240, 24), 16, MUTED, bold=True, id="cargoValue"),
    ])
    def lamp_face(name, id, red):
        """The whole lamp as it shows one phase: a housing, the lit disc and the dark one."""
        return obj(name, id=id, active=False, comps=[rt((0, 0), (104, 54)), image("#14181de6")], children=[
            obj("RedDisc", comps=[rt((-25, 0), (40, 40)), image(RED if red else "#4a2626", "sprites/disc.png")]),
            obj("GreenDisc", comps=[rt((25, 0), (40, 40)), image("#24452d" if red else GREEN, "sprites/disc.png")]),
        ])

    # Beside the speed gauge, clear of the truck in the third-person view.
    lamp = obj("SignalLamp", comps=[rt((200, 41), (104, 54), **corner([0.5, 0]))], children=[
        lamp_face("Red", "redSignal", True), lamp_face("Green", "greenSignal", False)])
    # Under the timer: which way to turn for the objective, while it is off screen.
    marker = panel("ObjectiveMarker", (0, -116), (190, 46), "#1d2733d8", anchor=[0.5, 1], pivot=[0.5, 1],
                   id="objectiveMarker", active=False,
                   children=[label("Text", "", (0, 0), (190, 46), 26, ACCENT, bold=True, id="objectiveText")])
    return obj("HudGauges", id="hudGauges", active=False, comps=[
        rt(stretch=True),
        {"type": "HudGauges", "speedText": ref("speedValue"), "gearText": ref("gearValue"),
         "cargoText": ref("cargoValue"), "objectiveMarker": ref("objectiveMarker"),
         "objectiveText": ref("objectiveText")}], children=[speed, lamp, marker])


def tutorial():
    """Eight steps, each pointing at one control; the last OK hands back to the HUD."""
    def arrow(i, pos, anchor):
        return obj(f"Arrow{i}", id=f"tutArrow{i}", active=False, comps=[rt(pos, (60, 60), **corner(anchor))],
                   children=[label("Mark", "v", (0, 0), (60, 60), 56, ACCENT, bold=True)])
    arrows = [
        arrow(0, (130, 170), [0, 0]),      # steering
        arrow(1, (-66, 262), [1, 0]),      # accelerator
        arrow(2, (-214, 204), [1, 0]),     # brake
        arrow(3, (-112, 358), [1, 0]),     # gear
        arrow(4, (-72, -250), [1, 1]),     # steering mode button
        arrow(5, (-72, -182), [1, 1]),     # camera button
        arrow(6, (0, -108), [0.5, 1]),     # timer
        arrow(7, (-34, -108), [1, 1]),     # pause
    ]
    box = panel("Panel", (0, 60), (640, 170), PANEL, children=[
        label("Text", "", (0, 34), (600, 60), 30, WHITE, bold=True, id="tutorialText"),
        button("TutorialOkButton", "OK", "tutorial", "Onbuttonclick", (0, -42), (200, 62), GREEN, 30, arg="OK"),
    ])
    return obj("Tutorial", id="tutorial", active=False, comps=[
        rt(stretch=True),
        {"type": "TutorialScript", "Arrows": [ref(f"tutArrow{i}") for i in range(8)], "_Tutorialtext": ref("tutorialText")},
        {"type": "PopUpAnimationEffects", "PopUpObjects": [ref("tutorialPanel")]}],
        children=[dict(box, id="tutorialPanel")] + arrows)


def controller():
    return obj("HudController", id=HUD, comps=[{
        "type": "UI_handlerScript",
        "go_HUDbuttons": ref("hudGauges"), "go_CarControls": ref("carControls"),
        "go_instruction": ref("instructions"), "go_tutorial": ref("tutorial"),
        "_goDrive": ref("drive"), "_goReverce": ref("reverse"),
        "SActivedrive": GEAR_ON, "SActivereverse": GEAR_ON, "SdisDrive": GEAR_OFF, "SdisReverse": GEAR_OFF,
        "RedSignal": ref("redSignal"), "Greensignal": ref("greenSignal"),
        # The tailing bar and the extra-life pop-up come from hud_parts.py.
        "go_AIfollowBar": ref("aiFollowBar"), "mg_LifeObj": ref("lifePopup"),
        "_goPause": ref("pausePage"), "_goLevelfailed": ref("failPage"), "go_Levelcompleted": ref("completePage"),
        "_goStar1": ref("star1"), "_goStar2": ref("star2"), "_goStar3": ref("star3"),
    }])


def canvases():
    hud = obj("DriveHudCanvas", comps=[{"type": "Canvas", "sortingOrder": 2, "referenceResolution": [1280, 720],
                                        "matchWidthOrHeight": 0.5}], children=[gauges(), tutorial()])
    return [controller(), car_controls(), hud]


def stars():
    """The level-complete page's stars, shown by the HUD as the page settles."""
    return obj("Stars", id="lcStars", comps=[rt((0, -112), (240, 64))], children=[
        obj(f"Empty{i}", comps=[rt((x, 0), (56, 56)), image("#ffffff40", "sprites/star.png", raycastTarget=False)])
        for i, x in enumerate((-76, 0, 76))] + [
        obj(f"Star{i + 1}", id=f"star{i + 1}", active=False,
            comps=[rt((x, 0), (56, 56)), image(ACCENT, "sprites/star.png", raycastTarget=False)])
        for i, x in enumerate((-76, 0, 76))])


def _find(objects, id_):
    for o in objects:
        if o.get("id") == id_:
            return o
        found = _find(o.get("children", []), id_)
        if found:
            return found
    return None


def _named(o, name):
    if o.get("name") == name:
        return o
    for c in o.get("children", []):
        found = _named(c, name)
        if found:
            return found
    return None


def _panel_of(page):
    return _named(page, "Panel")


def hook_pages(objects):
    """The page switcher's pages as the HUD's panels: their buttons also tell the HUD,
    and they open with the HUD's pop-up animation, which sets the game state. The
    instruction panel is the level's instructions overlay; the brief's Continue closes it."""
    def also_tell(page_id, button_name, arg):
        b = _named(_find(objects, page_id), button_name)
        for c in b["components"]:
            if c["type"] == "Button":
                c["onClick"].append(click(HUD, "OnButtonclick", arg))

    also_tell("missionBrief", "ContinueButton", "Close")
    also_tell("ingamePage", "PauseButton", "Pause")
    also_tell("pausePage", "ResumeButton", "Resume")

    def animate(page_id, element):
        page = _find(objects, page_id)
        element.setdefault("id", page_id + "PopUp")
        page["components"].append({"type": "PopUpAnimationEffects", "PopUpObjects": [ref(element["id"])]})

    animate("instructions", _panel_of(_find(objects, "instructions")))
    animate("pausePage", _panel_of(_find(objects, "pausePage")))
    animate("failPage", _named(_find(objects, "failPage"), "Reason"))
    complete = _panel_of(_find(objects, "completePage"))
    complete["children"].append(stars())
    animate("completePage", _find(objects, "lcStars"))
    return objects


def make_sprites(sprite_dir):
    c = sprites.Canvas(128, 96)
    c.shape(sprites.rect(4, 4, 124, 92), ACCENT)
    c.save(f"{sprite_dir}/gear_on.png")
    c = sprites.Canvas(128, 96)
    c.shape(sprites.rect(4, 4, 124, 92), "#3a4048")
    c.shape(sprites.rect(10, 10, 118, 86), "#1d2733")
    c.save(f"{sprite_dir}/gear_off.png")
