"""The pages of a gameplay scene on a 1280 x 720 canvas (y up, origin bottom-left)."""
from build import obj, ref

PANEL = "#1d2733f2"
PANEL_LIGHT = "#2a3747"
DIM = "#000000a8"
ACCENT = "#f2b632"
WHITE = "#ffffff"
MUTED = "#b9c3cf"
GREEN = "#2e9e4f"
BLUE = "#2f6fb5"
RED = "#c0392b"
GREY = "#5a6470"

TOP = [0.5, 1]
CENTRE = [0.5, 0.5]


def rt(pos=(0, 0), size=(100, 100), anchor=CENTRE, pivot=None, stretch=False):
    if stretch:
        return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    c = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(pos),
         "sizeDelta": list(size)}
    if pivot:
        c["pivot"] = list(pivot)
    return c


def image(color, sprite=None, **kw):
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = sprite
    c.update(kw)
    return c


def text(value, size, color=WHITE, align="MiddleCenter", bold=False):
    c = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align}
    if bold:
        c["bold"] = True
    return c


def label(name, value, pos, size, font, color=WHITE, align="MiddleCenter", bold=False, anchor=CENTRE, pivot=None,
          id=None):
    return obj(name, id=id, comps=[rt(pos, size, anchor, pivot), text(value, font, color, align, bold)])


def panel(name, pos, size, color=PANEL, children=None, anchor=CENTRE, pivot=None, id=None, active=None, extra=None):
    comps = [rt(pos, size, anchor, pivot), image(color)] + (extra or [])
    return obj(name, id=id, active=active, comps=comps, children=children)


def click(target, method, arg=None):
    b = {"target": ref(target), "method": method}
    if isinstance(arg, bool):
        b.update({"argument": "Bool", "boolValue": arg})
    elif isinstance(arg, int):
        b.update({"argument": "Int", "intValue": arg})
    elif isinstance(arg, str):
        b.update({"argument": "String", "stringValue": arg})
    return b


def button(name, caption, target, method, pos, size=(380, 64), color=GREEN, font=28, anchor=CENTRE, pivot=None,
           arg=None, id=None, children=None):
    kids = [label("Label", caption, (0, 0), size, font, WHITE, bold=True)] + (children or [])
    return obj(name, id=id, comps=[rt(pos, size, anchor, pivot), image(color),
                                   {"type": "Button", "onClick": [click(target, method, arg)]}], children=kids)


def page(name, component, id, children, dim=True, active=False):
    comps = [rt(stretch=True)]
    if dim:
        comps.append(image(DIM))  # also keeps clicks off what lies below
    comps.append(component)
    return obj(name, id=id, active=active, comps=comps, children=children)


def header(title, width, height, color=ACCENT, font=46, text_color="#1d2733"):
    return panel("Header", (0, height / 2 - 45), (width, 90), color,
                 children=[label("Title", title, (0, 0), (width, 90), font, text_color, bold=True)])


def value_row(name, caption, value_id, y, width=560, initial="0"):
    return obj(name, comps=[rt((0, y), (width, 56))], children=[
        label("Caption", caption, (-width / 4, 0), (width / 2, 56), 28, MUTED, "MiddleLeft"),
        label("Value", initial, (width / 4, 0), (width / 2, 56), 34, WHITE, "MiddleRight", bold=True, id=value_id),
    ])


def ingame_page():
    # Every level of the theme uses these: by how hard the load is to carry, not by its kind.
    badge_names = [("CargoTrunk", "CARGO: EASY LOAD"), ("CargoSintex", "CARGO: HARDER LOAD"),
                   ("CargoTrunkPair", "CARGO: HARDEST LOAD")]
    badges = [panel(n, (16, -112), (330, 46), "#1d2733c8", anchor=[0, 1], pivot=[0, 1], id=n, active=(i == 0),
                    children=[label("Text", t, (0, 0), (310, 46), 22, ACCENT, bold=True)])
              for i, (n, t) in enumerate(badge_names)]
    children = [
        panel("TimerPanel", (0, -16), (250, 88), "#1d2733d8", anchor=TOP, pivot=[0.5, 1], children=[
            label("Caption", "TIME LEFT", (0, 26), (240, 28), 18, MUTED, bold=True),
            label("Time", "00:00", (0, -12), (240, 56), 44, WHITE, bold=True, id="timerText"),
        ]),
        panel("FuelPanel", (16, -16), (330, 88), "#1d2733d8", anchor=[0, 1], pivot=[0, 1], children=[
            label("Caption", "FUEL", (-110, 22), (90, 30), 20, MUTED, "MiddleLeft", bold=True),
            panel("Gauge", (0, -14), (300, 30), "#0d131a"),
            obj("GaugeFill", id="fuelBar", comps=[rt((0, -14), (296, 26)),
                                                  image(ACCENT, fillMethod="Horizontal", fillOrigin="Left")]),
        ]),
    ] + badges + [
        button("PauseButton", "II", "ingamePage", "OnPauseClick", (-16, -16), (96, 88), GREY, 40, [1, 1], [1, 1]),
        button("CameraButton", "CAMERA", "ingamePage", "ChangeCam", (-16, -116), (170, 60), BLUE, 24, [1, 1], [1, 1]),
        button("SteeringButton", "STEERING", "ingamePage", "ChangeSteering", (-16, -184), (170, 60), BLUE, 24,
               [1, 1], [1, 1]),
        label("CrashFine", "", (0, 150), (600, 120), 44, "#ff4b3a", bold=True, id="crashFine"),
    ]
    return page("IngamePage", {"type": "IngameUI"}, "ingamePage", children, dim=False)


def pause_page():
    rows = [
        button("ResumeButton", "RESUME", "pausePage", "OnBackClick", (0, 150), color=GREEN),
        button("SoundButton", "SOUND", "pausePage", "OnSoundClick", (0, 76), color=BLUE, children=[
            obj("Icon", id="pauseSoundIcon", comps=[rt((150, 0), (48, 48)), image(WHITE, "sprites/sound_on.png")])]),
        button("StoreButton", "STORE", "pausePage", "OnStoreClick", (0, 2), color=BLUE),
        button("GiveUpButton", "GIVE UP", "pausePage", "Retry", (0, -72), color=RED),
        button("HomeButton", "HOME", "pausePage", "OnHomeClick", (0, -146), color=GREY),
        button("MoreGamesButton", "MORE GAMES", "pausePage", "OnMoreGamesClick", (0, -220), (260, 50), GREY, 22),
    ]
    box = panel("Panel", (0, 0), (560, 600), children=[header("PAUSED", 560, 600)] + rows + [
        label("CoinsCaption", "COINS", (-70, -268), (120, 40), 22, MUTED, "MiddleRight", bold=True),
        obj("Coins", comps=[rt((84, -268), (140, 40)), text("", 24, WHITE, "MiddleLeft", bold=True),
                            {"type": "Coinsshow"}])])
    comp = {"type": "PausePage", "SoundImg": ref("pauseSoundIcon"), "SoundOn": "sprites/sound_on.png",
            "SOundOff": "sprites/sound_off.png"}
    return page("PausePage", comp, "pausePage", [box])


def continue_page():
    box = panel("Panel", (0, 0), (640, 540), children=[
        header("CONTINUE?", 640, 540),
        label("Message", "Watch a short video to keep driving\nfrom where you are.", (0, 150), (600, 80), 26, WHITE),
        obj("RingBack", comps=[rt((0, 10), (190, 190)), image("#ffffff30", "sprites/ring.png")]),
        obj("Ring", id="countdownRing", comps=[rt((0, 10), (190, 190)),
                                               image(ACCENT, "sprites/ring.png", fillMethod="Radial360",
                                                     fillOrigin="Top", fillClockwise=False)]),
        button("WatchVideoButton", "WATCH VIDEO", "continuePage", "WatchVideoToContinue", (0, -140), (420, 72),
               GREEN, 30, id="watchVideo"),
        button("NoThanksButton", "NO THANKS", "continuePage", "OnCloseClick", (0, -222), (280, 54), GREY, 24),
    ])
    comp = {"type": "ResumePage", "WatchVideoButton": ref("watchVideo"), "FillImage": ref("countdownRing")}
    return page("ContinuePage", comp, "continuePage", [box])


def result_buttons(page_id, middle, middle_method):
    return [
        button("HomeButton", "HOME", page_id, "OnHomeClick", (-200, -190), (180, 70), GREY),
        button(middle + "Button", middle, page_id, middle_method, (0, -190), (200, 70), GREEN, 30),
        button("StoreButton", "STORE", page_id, "OnStoreClick", (200, -190), (180, 70), BLUE),
        button("MoreGamesButton", "MORE GAMES", page_id, "OnMoreGamesClick", (0, -258), (260, 46), GREY, 20),
    ]


def complete_page():
    box = panel("Panel", (0, 0), (700, 600), children=[
        header("LEVEL COMPLETE!", 700, 600),
        value_row("ScoreRow", "SCORE", "lcScore", 160),
        value_row("EarnedRow", "COINS EARNED", "lcEarned", 104),
        value_row("TotalScoreRow", "TOTAL SCORE", "lcTotalScore", 48),
        value_row("WalletRow", "WALLET", "lcWallet", -8),
        label("Hint", "Fines for crashes and lost cargo are taken off the pay.", (0, -56), (640, 30), 18, MUTED),
    ] + result_buttons("completePage", "NEXT", "OnNextClick"))
    comp = {"type": "LevelCompletePage", "LevelScore": ref("lcScore"), "CoinsEarned": ref("lcEarned"),
            "TotalCoins": ref("lcWallet"), "TotalScoreTxt": ref("lcTotalScore")}
    return page("LevelCompletePage", comp, "completePage", [box])


def fail_page():
    box = panel("Panel", (0, 0), (700, 600), children=[
        header("LEVEL FAILED", 700, 600, color=RED, text_color=WHITE),
        label("Reason", "MISSION FAILED !", (0, 130), (640, 80), 44, ACCENT, bold=True, id="failReason"),
        label("Advice", "Drive gently, watch the fuel gauge and the clock.", (0, 60), (640, 40), 22, MUTED),
        value_row("WalletRow", "WALLET", "lfWallet", -20),
    ] + result_buttons("failPage", "REPLAY", "OnReplayClick"))
    comp = {"type": "LevelFailPage", "TotalCoins": ref("lfWallet"), "FailTetx": ref("failReason")}
    return page("LevelFailPage", comp, "failPage", [box])


def goods_card(i, name, detail, sprite, x):
    frame = [panel(n, p, s, ACCENT) for n, p, s in (("Top", (0, 131), (292, 6)), ("Bottom", (0, -131), (292, 6)),
                                                     ("Left", (-143, 0), (6, 268)), ("Right", (143, 0), (6, 268)))]
    frame.append(panel("Tag", (0, -114), (150, 30), ACCENT,
                       children=[label("Text", "SELECTED", (0, 0), (150, 32), 18, "#1d2733", bold=True)]))
    return obj(f"Choice{i + 1}", comps=[rt((x, -28), (280, 256)), image(PANEL_LIGHT),
                                        {"type": "Button", "onClick": [click("missionBrief", "OnSelectGoodsClick", i)]}],
               children=[
                   obj("Picture", id=f"goodsImg{i}", comps=[rt((0, 62), (200, 120)), image(WHITE, sprite)]),
                   label("Name", name, (0, -10), (260, 36), 28, WHITE, bold=True, id=f"goodsName{i}"),
                   label("Detail", detail, (0, -40), (260, 26), 18, MUTED),
                   label("Pay", "$ 500", (0, -74), (260, 40), 32, ACCENT, bold=True, id=f"goodsPay{i}"),
                   obj("SelectMark", id=f"mark{i}", active=(i == 0), comps=[rt((0, 0), (280, 256))], children=frame),
               ])


GOODS_SPRITES = {
    1: ["sprites/goods_trunk.png", "sprites/goods_tank.png", "sprites/goods_trunks.png"],
    2: ["sprites/goods_container.png", "sprites/goods_oildrum.png", "sprites/goods_tank.png"],
    3: ["sprites/goods_car.png", "sprites/goods_cylinders.png", "sprites/goods_boxes.png"],
}


def mission_brief(objective):
    # The names are the level's goods group's, written by the page; the details fit every group.
    cards = [goods_card(0, "Trunk", "easy to carry", GOODS_SPRITES[1][0], -310),
             goods_card(1, "Sintex", "harder to carry", GOODS_SPRITES[1][1], 0),
             goods_card(2, "Trunk", "hardest to carry", GOODS_SPRITES[1][2], 310)]
    # Opaque: on level 1 it opens over the welcome panel.
    box = panel("Panel", (0, 0), (1040, 640), "#1d2733", children=[
        header("MISSION BRIEF", 1040, 640),
        label("ObjectiveCaption", "OBJECTIVE", (0, 206), (960, 30), 20, ACCENT, bold=True),
        label("Objective", objective, (0, 172), (960, 40), 28, WHITE),
        label("ChooseCaption", "CHOOSE YOUR CARGO: THE HARDER IT IS TO CARRY, THE BETTER THE PAY", (0, 128), (960, 30),
              20, MUTED, bold=True),
    ] + cards + [
        button("HomeButton", "HOME", "missionBrief", "OnHomeClick", (-330, -268), (200, 66), GREY),
        button("ContinueButton", "CONTINUE", "missionBrief", "OnContinueClick", (300, -268), (320, 72), GREEN, 32),
    ])
    comp = {"type": "TaskPage",
            "goods1": ref("goodsName0"), "goods2": ref("goodsName1"), "goods3": ref("goodsName2"),
            "Amount1": ref("goodsPay0"), "Amount2": ref("goodsPay1"), "Amount3": ref("goodsPay2"),
            "SelectMark1": ref("mark0"), "SelectMark2": ref("mark1"), "SelectMark3": ref("mark2"),
            "GoodsImg": [ref("goodsImg0"), ref("goodsImg1"), ref("goodsImg2")],
            "Goods_1_sprite": GOODS_SPRITES[1], "Goods_2_sprite": GOODS_SPRITES[2], "Goods_3_sprite": GOODS_SPRITES[3]}
    return page("MissionBrief", comp, "missionBrief", [box])


def help_page():
    box = panel("Panel", (0, 0), (660, 380), children=[
        label("Title", "LOW FUEL", (0, 130), (620, 70), 46, ACCENT, bold=True, id="helpTitle"),
        label("Message", "", (0, 30), (620, 110), 30, WHITE, id="helpText"),
        button("OkButton", "OK", "helpPage", "Close", (0, -120), (240, 70), GREEN, 32),
    ])
    comp = {"type": "Help", "Tittel": ref("helpTitle"), "HelpText": ref("helpText")}
    return page("HelpPage", comp, "helpPage", [box])


def instructions():
    return obj("Instructions", id="instructions", active=False, comps=[rt(stretch=True)], children=[
        panel("Panel", (0, 40), (980, 200), "#1d2733e6", anchor=[0.5, 0], pivot=[0.5, 0], children=[
            panel("Accent", (0, 94), (980, 12), ACCENT),
            label("Title", "WELCOME TO THE LOADING YARD", (0, 52), (940, 44), 32, ACCENT, bold=True),
            label("Text", "The crane will put your cargo on the truck. Then follow the yellow arrows:\n"
                          "fill up at the fuel station and park in the marked bay. Drive gently,\n"
                          "every piece of cargo that falls off costs you a fine.",
                  (0, -30), (940, 110), 24, WHITE),
        ]),
    ])


def loading_page():
    return obj("LoadingPage", id="loadingPage", active=False,
               comps=[rt(stretch=True), image("#101820"), {"type": "loadingpage"}], children=[
                   label("Title", "LOADING...", (0, 40), (800, 80), 56, WHITE, bold=True),
                   panel("Bar", (0, -40), (520, 14), "#2a3747"),
                   panel("BarFill", (-90, -40), (340, 14), ACCENT),
                   label("Tip", "Tip: brake before the bends, loose cargo slides.", (0, -110), (900, 40), 24, MUTED),
               ])


def canvas(name, order, children):
    return obj(name, comps=[{"type": "Canvas", "sortingOrder": order, "referenceResolution": [1280, 720],
                             "matchWidthOrHeight": 0.5}], children=children)


def page_switcher():
    return obj("UIManager", comps=[{
        "type": "UIManager",
        "_menupage": ref("menuPage"), "_levelfail": ref("failPage"), "_levelcomplete": ref("completePage"),
        "_storepage": ref("storePage"), "_settingsPage": ref("settingsPage"), "_pausepage": ref("pausePage"),
        "_resumepage": ref("continuePage"), "_selectlevelpage": ref("levelSelect"), "_upgradepage": ref("upgradePage"),
        "_ingameui": ref("ingamePage"), "_taskpage": ref("missionBrief"), "_loadingage": ref("loadingPage"),
        "_helppage": ref("helpPage"), "Instructions": ref("instructions")}])


def all_canvases(objective, truck_models=None, loading_shown=False, hud_extra=()):
    """The full page set of a scene. truck_models: the showroom's trucks, in the menu scene.
    loading_shown: the loading page covers the scene from its start to the first page switch.
    hud_extra: the level rules' pieces of the HUD (tailing bar, signal lamp, extra-life pop-up)."""
    import menu_ui  # it builds on the widgets above
    loading = loading_page()
    if loading_shown:
        loading["active"] = True
    return [
        canvas("HudCanvas", 0, [ingame_page()] + list(hud_extra)),
        canvas("PageCanvas", 10, [menu_ui.menu_page(), menu_ui.settings_page(), menu_ui.select_level_page(),
                                  menu_ui.upgrade_page(truck_models), pause_page(), continue_page(), complete_page(),
                                  fail_page()]),
        canvas("OverlayCanvas", 20, [instructions(), mission_brief(objective), help_page(), menu_ui.store_page()]),
        canvas("LoadingCanvas", 30, [loading]),
    ]
