"""The menu pages on the 1280 x 720 reference canvas: main menu, settings, store,
level selection and the showroom's overlay. Every page scene carries them; the
menu scene "UI" is where they are used. Fonts stay at 22 and above so that the
smallest text is still about 14 pixels high in an 800 x 450 window."""
from build import obj, ref
from ui import (ACCENT, BLUE, DIM, GREEN, GREY, MUTED, PANEL, PANEL_LIGHT, RED, WHITE, button, header, image, label,
                page, panel, rt, text, value_row)
import trucks

BACKDROP = "sprites/menu_backdrop.png"
AMBER = "#e08a1e"
LEVELS = 15


def backdrop():
    return obj("Backdrop", comps=[rt(stretch=True), image(WHITE, BACKDROP)])


def coins_badge(value_id, anchor=(1, 1), pos=(-24, -22), shared=False):
    """shared: also the scene's shared wallet display, which a purchase refreshes at once."""
    value = label("Value", "0", (30, 0), (160, 60), 32, WHITE, "MiddleLeft", bold=True, id=value_id)
    if shared:
        value["components"].append({"type": "Coinsshow"})
    return panel("CoinsPanel", pos, (250, 64), PANEL, anchor=list(anchor), pivot=list(anchor), children=[
        obj("Coin", comps=[rt((-85, 0), (44, 44)), image(WHITE, "sprites/coin.png")]), value])


def full_page(name, component, id, children):
    """A page of the menu scene that covers the screen with its own backdrop."""
    return obj(name, id=id, active=False, comps=[rt(stretch=True), image("#1d2733"), component],
               children=[backdrop()] + children)


def menu_page():
    children = [
        label("Title", "CARGO ROADS", (0, 250), (1000, 110), 96, ACCENT, bold=True),
        label("Subtitle", "LOAD IT  -  DRIVE IT  -  DELIVER IT", (0, 180), (1000, 40), 26, MUTED, bold=True),
        coins_badge("menuCoins"),
        button("PlayButton", "PLAY", "menuPage", "OnPlayClick", (0, 60), (440, 100), GREEN, 50),
        button("SettingsButton", "SETTINGS", "menuPage", "OnSettingsClick", (-120, -56), (224, 72), BLUE, 28),
        button("StoreButton", "STORE", "menuPage", "OnStoreClick", (120, -56), (224, 72), BLUE, 28),
        button("AchievementsButton", "ACHIEVEMENTS", "menuPage", "OnAchivementsClick", (-120, -142), (224, 64),
               GREY, 22),
        button("LeaderboardButton", "LEADERBOARD", "menuPage", "OnLeaderboardClick", (120, -142), (224, 64), GREY, 22),
        button("MoreGamesButton", "MORE GAMES", "menuPage", "OnMoreGamesClick", (0, -222), (280, 56), GREY, 22),
    ]
    return full_page("MenuPage", {"type": "MenuPage", "TotalCoins": ref("menuCoins")}, "menuPage", children)


def settings_page():
    box = panel("Panel", (0, -10), (580, 580), children=[
        header("SETTINGS", 580, 580),
        value_row("CoinsRow", "COINS", "settingsCoins", 180, 500),
        button("SoundButton", "SOUND", "settingsPage", "OnSoundClick", (0, 100), (400, 68), BLUE, 30, children=[
            obj("Icon", id="settingsSoundIcon", comps=[rt((160, 0), (52, 52)), image(WHITE, "sprites/sound_on.png")])]),
        button("ShareButton", "SHARE", "settingsPage", "OnShareClick", (0, 20), (400, 68), BLUE, 30),
        button("StoreButton", "STORE", "settingsPage", "OnStoreClick", (0, -60), (400, 68), BLUE, 30),
        button("BackButton", "BACK", "settingsPage", "OnBackClick", (-105, -150), (190, 68), GREY, 28),
        button("HomeButton", "HOME", "settingsPage", "OnHomeClick", (105, -150), (190, 68), GREY, 28),
        button("MoreGamesButton", "MORE GAMES", "settingsPage", "OnMoreGamesClick", (0, -232), (280, 52), GREY, 22),
    ])
    comp = {"type": "SettingsPage", "TotalCoins": ref("settingsCoins"), "SoundImg": ref("settingsSoundIcon"),
            "SoundOn": "sprites/sound_on.png", "SOundOff": "sprites/sound_off.png"}
    return full_page("SettingsPage", comp, "settingsPage", [box])


def store_page():
    # An overlay: it dims the page it was opened from.
    box = panel("Panel", (0, 0), (620, 500), "#1d2733", children=[
        header("STORE", 620, 500),
        label("Caption", "YOUR COINS", (0, 128), (560, 40), 26, MUTED, bold=True),
        obj("Coin", comps=[rt((-150, 66), (64, 64)), image(WHITE, "sprites/coin.png")]),
        label("Coins", "0", (30, 66), (340, 80), 64, ACCENT, bold=True, id="storeCoins"),
        label("Note", "Finish levels to earn coins, then spend them\non new trucks in the showroom.",
              (0, -28), (560, 80), 24, WHITE),
        button("BackButton", "BACK", "storePage", "OnBackClick", (-105, -140), (190, 66), GREEN, 28),
        button("HomeButton", "HOME", "storePage", "OnHomeClick", (105, -140), (190, 66), GREY, 28),
        button("MoreGamesButton", "MORE GAMES", "storePage", "OnMoreGamesClick", (0, -212), (280, 48), GREY, 22),
    ])
    return page("StorePage", {"type": "StorePage", "TotalCoins": ref("storeCoins")}, "storePage", [box])


def level_tile(n):
    col, row = (n - 1) % 5, (n - 1) // 5
    x, y = -440 + col * 220, 150 - row * 150
    theme = (n - 1) % 3
    colors = ["#2f6fb5", "#2e7f6e", "#7a4fa0"]
    return obj(f"Level{n}", comps=[
        rt((x, y), (196, 130)), image(colors[theme]),
        {"type": "Button", "onClick": [{"target": ref("levelSelect"), "method": "OnLevelClick", "argument": "Int",
                                         "intValue": n}]},
    ], children=[
        # The page writes "LEVEL  n" here and switches the padlock's image.
        obj("levelnumber", comps=[rt((0, 28), (190, 50)), text("LEVEL", 32, WHITE, bold=True)]),
        obj("Lock", comps=[rt((0, -28), (56, 56)), image(ACCENT, "sprites/padlock.png")]),
    ])


def select_level_page():
    tiles = obj("Levels", id="levelsParent", comps=[rt((0, -6), (1100, 460))],
                children=[level_tile(n) for n in range(1, LEVELS + 1)])
    children = [
        panel("TopBar", (0, 0), (1280, 96), "#1d2733e0", anchor=[0.5, 1], pivot=[0.5, 1], children=[
            label("Title", "SELECT LEVEL", (0, 0), (700, 96), 48, ACCENT, bold=True)]),
        button("HomeButton", "HOME", "levelSelect", "OnHomeClick", (24, -16), (170, 64), GREY, 28, [0, 1], [0, 1]),
        coins_badge("levelCoins", pos=(-24, -16), shared=True),
        tiles,
    ] + bottom_row("levelSelect", button("StoreButton", "STORE", "levelSelect", "OnStoreClick", (0, 24), (240, 68),
                                             BLUE, 28, [0.5, 0], [0.5, 0]))
    comp = {"type": "SelectlevelPage", "LevelsParent": ref("levelsParent"), "TotalCoins": ref("levelCoins")}
    return full_page("SelectLevelPage", comp, "levelSelect", children)


def bottom_row(page_id, store):
    """BACK and EARN COINS on the left, MORE GAMES on the right, the page's own STORE between."""
    return [
        button("BackButton", "BACK", page_id, "OnBackClick", (24, 24), (170, 68), GREY, 28, [0, 0], [0, 0]),
        button("EarnCoinsButton", "EARN COINS", page_id, "OnEarnCoinsClick", (210, 24), (230, 68), AMBER, 26,
               [0, 0], [0, 0]),
        store,
        button("MoreGamesButton", "MORE GAMES", page_id, "OnMoreGamesClick", (-24, 24), (240, 68), GREY, 24,
               [1, 0], [1, 0]),
    ]


def stat_bar(name, caption, y, bar_id):
    return obj(name, comps=[rt((0, y), (340, 34))], children=[
        label("Caption", caption, (-100, 0), (140, 34), 22, MUTED, "MiddleLeft", bold=True),
        panel("Track", (65, 0), (190, 14), "#0d131a"),
        obj("Fill", id=bar_id, comps=[rt((65, 0), (190, 14)),
                                     image(ACCENT, fillMethod="Horizontal", fillOrigin="Left", fillAmount=0.5)]),
    ])


def agility(s):
    return s["steer_rate"] / s["turning_radius"]


def truck_card():
    """Name, price and the four ratings of the truck on the stand."""
    bars = [("Speed", "SPEED", "cardSpeed"), ("Power", "POWER", "cardPower"), ("Handling", "HANDLING", "cardHandling"),
            ("Economy", "ECONOMY", "cardEconomy")]
    children = [
        label("Name", "", (0, 90), (340, 48), 36, WHITE, bold=True, id="cardName"),
        label("State", "", (0, 54), (340, 30), 24, ACCENT, bold=True, id="cardState"),
    ] + [stat_bar(n, c, 14 - 36 * i, b) for i, (n, c, b) in enumerate(bars)]
    lineup = trucks.LINEUP
    top_speed = max(s["speed"] for s in lineup)
    low_fuel = min(s["fuel"] for s in lineup)

    def rating(values):
        return [round(v, 3) for v in values]

    comp = {"type": "TruckCard", "NameText": ref("cardName"), "StateText": ref("cardState"),
            "Bars": [ref(b) for _, _, b in bars],
            "Names": [s["name"].upper() for s in lineup],
            # Each rating is a share of the best truck's figure.
            "Speed": rating(s["speed"] / top_speed for s in lineup),
            "Power": rating(s["torque"] / s["mass"] / max(t["torque"] / t["mass"] for t in lineup) for s in lineup),
            "Handling": rating(agility(s) / max(agility(t) for t in lineup) for s in lineup),
            "Economy": rating(low_fuel / s["fuel"] for s in lineup)}
    return panel("TruckCard", (24, -108), (380, 240), "#1d2733d8", anchor=[0, 1], pivot=[0, 1],
                 extra=[comp], children=children)


def upgrade_page(truck_models=None):
    """truck_models: the showroom set's trucks; without them (the gameplay scenes) the page has
    no set, camera or light and nothing to browse."""
    # Transparent: the showroom camera draws the truck behind it.
    children = [
        panel("TopBar", (0, 0), (1280, 96), "#1d2733e0", anchor=[0.5, 1], pivot=[0.5, 1], children=[
            label("Title", "SHOWROOM", (0, 0), (700, 96), 48, ACCENT, bold=True)]),
        button("HomeButton", "HOME", "upgradePage", "OnHomeClick", (24, -16), (170, 64), GREY, 28, [0, 1], [0, 1]),
        coins_badge("upgradeCoins", pos=(-24, -16), shared=True),
        truck_card(),
        button("PrevButton", "", "truckPresentation", "onPrevClick", (24, -70), (96, 132), "#1d2733c8", 28, [0, 0.5],
               [0, 0.5], id="prevBtn", children=[
                   obj("Arrow", comps=[rt((0, 0), (64, 64)), image(WHITE, "sprites/arrow_left.png")])]),
        button("NextButton", "", "truckPresentation", "onNextClick", (-24, -70), (96, 132), "#1d2733c8", 28, [1, 0.5],
               [1, 0.5], id="nextBtn", children=[
                   obj("Arrow", comps=[rt((0, 0), (64, 64)), image(WHITE, "sprites/arrow_right.png")])]),
    ] + bottom_row("upgradePage", button("StoreButton", "STORE", "upgradePage", "OnStoreClick", (-284, 24),
                                         (170, 68), BLUE, 28, [1, 0], [1, 0])) + [
        # The buy button lies over GO: a locked truck shows its price where GO would be.
        button("GoButton", "GO", "upgradePage", "OnGoClick", (0, 24), (320, 84), GREEN, 40, [0.5, 0], [0.5, 0]),
        buy_button(),
    ]
    comp = {"type": "UpgradePage", "TotalCoins": ref("upgradeCoins")}
    if truck_models is not None:
        comp.update({"upgradecam": ref("upgradeCam"), "upgradeelements": ref("upgradeElements"),
                     "upgradeDirLight": ref("upgradeLight")})
    carousel = {"type": "Truckpresentation", "Trucks": truck_models or [], "nextbtn": ref("nextBtn"),
                "prevbtn": ref("prevBtn"), "PlayBtn": ref("buyBtn")}
    return obj("UpgradePage", id="upgradePage", active=False, comps=[rt(stretch=True), comp], children=children +
               [obj("Carousel", id="truckPresentation", comps=[carousel])])


def buy_button():
    # The label must be the first child: the carousel writes the price or "PLAY" into it.
    return obj("BuyButton", id="buyBtn", active=False, comps=[
        rt((0, 24), (320, 84), [0.5, 0], [0.5, 0]), image(AMBER),
        {"type": "Button", "onClick": [{"target": ref("truckPresentation"), "method": "onplayBuyClick"}]}],
        children=[
            obj("Label", comps=[rt((24, 0), (260, 84)), text("$ 0", 40, WHITE, bold=True)]),
            obj("Coin", comps=[rt((-120, 0), (48, 48)), image(WHITE, "sprites/coin.png")]),
        ])
