"""The game services and reminders object and the exit pop-up over every page,
both kept across scene loads from the scene that starts the game (the boot
scene, or the sample menu), and the developer scenes "MenuSample",
"PushController" and "AdsCheck"."""
from build import obj, ref
import ui

EXIT_ORDER = 50  # above pages (10), overlays (20), loading (30) and services pop-ups (40)

# Position k unlocks achievement k.
ACHIEVEMENT_LEVELS = [1, 2, 3, 4, 5, 6, 8, 10, 12, 15]

REMINDERS = [
    ("Your truck is fuelled and waiting. Ready for the next haul?", "None", 0),
    ("A gift of 100 coins is waiting at the yard!", "Coins", 100),
    ("New cargo has arrived. Can you deliver it in time?", "None", 0),
]


def services_object():
    # Kept first: a dropped copy must not publish its controllers (see DontDestroyOnLoad).
    return obj("GameServices", comps=[
        {"type": "DontDestroyOnLoad"},
        {"type": "PlayServicesController", "UnlockAchievementsInLvls": ACHIEVEMENT_LEVELS},
        {"type": "NotificationController", "LocalNotifications": [t for t, _, _ in REMINDERS],
         "RewardTypeList": [k for _, k, _ in REMINDERS], "RewardCoins": [c for _, _, c in REMINDERS],
         "duration": 48, "TotalNotivationsCount": 3},
    ])


def exit_canvas():
    box = ui.panel("PopUp", (0, 0), (620, 380), "#1d2733", id="exitPanel", children=[
        ui.header("EXIT", 620, 380, ui.RED, text_color=ui.WHITE),
        ui.label("Question", "Leaving the yard already?\nYour progress is saved.", (0, 40), (560, 110), 30, ui.WHITE),
        ui.button("YesBtn", "YES", "exitPopUp", "YesClick", (-140, -110), (220, 72), ui.RED, 32, id="exitYes"),
        ui.button("NoBtn", "NO", "exitPopUp", "NoClick", (140, -110), (220, 72), ui.GREEN, 32, id="exitNo"),
    ])
    shade = obj("ExitInNoNet", id="exitInNoNet", active=False, comps=[ui.rt(stretch=True), ui.image(ui.DIM)],
                children=[box])
    holder = obj("ExitPopUp", id="exitPopUp", comps=[ui.rt(stretch=True), {
        "type": "ExitPopUp", "ExitInNoNet": ref("exitInNoNet"), "PopUp": ref("exitPanel"), "YesBtn": ref("exitYes"),
        "NoBtn": ref("exitNo")}], children=[shade])
    canvas = ui.canvas("ExitCanvas", EXIT_ORDER, [holder])
    canvas["components"].append({"type": "DontDestroyOnLoad"})
    return canvas


def kept_objects():
    """What the scene that starts the game brings along to every later scene."""
    return [services_object(), exit_canvas()]


def full_screen():
    """The first start's switch to full screen; boot scene only, it acts once on creation."""
    return obj("FullScreen", comps=[{"type": "FullScreenController"}])


def with_exit_pop_up(scene):
    """A scene that can be started on its own (--scene) brings the exit pop-up, so the
    back key works there too; started from the boot scene, the kept one stays and this
    copy drops itself."""
    scene["objects"].append(exit_canvas())
    return scene


def _find(objects, name):
    for o in objects:
        if o.get("name") == name:
            return o
        found = _find(o.get("children", []), name)
        if found:
            return found
    return None


def attach_service_buttons(objects):
    """The game-services components on the menu page's two buttons."""
    for name, comp in (("AchievementsButton", "ShowAchHandler"), ("LeaderboardButton", "ShowLBHandler")):
        button = _find(objects, name)
        if button is not None:
            button["components"].append({"type": comp})
    return objects


def _camera():
    return obj("Main Camera", comps=[{"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": "#1a2330"}])


def menu_sample():
    buttons = [
        obj("LeaderboardButton", comps=[ui.rt((0, 60), (420, 76)), ui.image(ui.BLUE), {"type": "Button"},
                                        {"type": "ShowLBHandler"}],
            children=[ui.label("Label", "LEADERBOARD", (0, 0), (420, 76), 30, ui.WHITE, bold=True)]),
        obj("AchievementsButton", comps=[ui.rt((0, -30), (420, 76)), ui.image(ui.BLUE), {"type": "Button"},
                                         {"type": "ShowAchHandler"}],
            children=[ui.label("Label", "ACHIEVEMENTS", (0, 0), (420, 76), 30, ui.WHITE, bold=True)]),
        ui.button("PushButton", "PUSH TEST", "samplePage", "OnPushClick", (-110, -120), (200, 76), ui.GREY, 26),
        ui.button("AdsButton", "ADS TEST", "samplePage", "OnAdsClick", (110, -120), (200, 76), ui.GREY, 26),
        ui.button("PlayButton", "PLAY", "samplePage", "OnPlayClick", (0, -210), (420, 76), ui.GREEN, 30),
    ]
    page = obj("SamplePage", id="samplePage", comps=[ui.rt(stretch=True), ui.image("#202b38"), {"type": "ServicesSamplePage"}],
               children=[ui.label("Title", "SERVICES CHECK", (0, 220), (900, 90), 54, ui.ACCENT, bold=True)] + buttons)
    return {"objects": [_camera(), ui.canvas("PageCanvas", 10, [page])] + kept_objects()}


def push_scene():
    page = obj("PushPage", id="pushPage", comps=[ui.rt(stretch=True), ui.image("#202b38"), {"type": "PushTestPage"}],
               children=[
                   ui.label("Title", "PUSH TEST", (0, 220), (900, 90), 54, ui.ACCENT, bold=True),
                   ui.label("Hint", "Posts the next reminder text to arrive in 30 seconds.", (0, 130), (900, 50), 26,
                            ui.MUTED),
                   ui.button("SendButton", "SEND TEST NOTIFICATION", "pushPage", "OnSendClick", (0, 20), (520, 80),
                             ui.GREEN, 30),
                   ui.button("BackButton", "BACK", "pushPage", "OnBackClick", (0, -90), (260, 70), ui.GREY, 28),
               ])
    # The services come along from the sample menu.
    return {"objects": [_camera(), ui.canvas("PageCanvas", 10, [page])]}


ADS_BUTTONS = [
    ("Net1InterstitialLoad", "NET 1 LOAD INTERSTITIAL"), ("Net1InterstitialShow", "NET 1 SHOW INTERSTITIAL"),
    ("Net1RewardedShow", "NET 1 SHOW VIDEO"), ("Net1Validate", "NET 1 VALIDATE"),
    ("Net2InterstitialLoad", "NET 2 LOAD INTERSTITIAL"), ("Net2InterstitialShow", "NET 2 SHOW INTERSTITIAL"),
    ("Net2RewardedLoad", "NET 2 LOAD VIDEO"), ("Net2RewardedShow", "NET 2 SHOW VIDEO"),
    ("Net3InterstitialShow", "NET 3 SHOW INTERSTITIAL"), ("Net3RewardedShow", "NET 3 SHOW VIDEO"),
]


def ads_check_scene():
    """The advert test page: one button per network operation, a column per network."""
    columns = {"1": -400, "2": 0, "3": 400}
    rows = {}
    buttons = []
    for method, caption in ADS_BUTTONS:
        col = method[3]
        row = rows.get(col, 0)
        rows[col] = row + 1
        buttons.append(ui.button(method + "Button", caption, "adsPage", method, (columns[col], 110 - row * 90),
                                 (360, 70), ui.BLUE if "Show" in method else ui.GREY, 22))
    buttons.append(ui.button("BackButton", "BACK", "adsPage", "BackClick", (0, -280), (260, 64), ui.RED, 26))
    page = obj("AdsCheckPage", id="adsPage", comps=[
        ui.rt(stretch=True), ui.image("#202b38"), {"type": "AdsCheckSamplePage"},
        {"type": "AdsDisplayCheck", "Net2InterstitialUnitID": "house-interstitial", "Net2RewardUnitID": "house-rewarded",
         "Net3GameID": "house-game"}],
        # Clear of the toasts that the buttons raise at the top of the screen.
        children=[ui.label("Title", "ADVERT TEST", (0, 225), (900, 90), 54, ui.ACCENT, bold=True)] + buttons)
    return {"objects": [_camera(), ui.canvas("PageCanvas", 10, [page])]}
