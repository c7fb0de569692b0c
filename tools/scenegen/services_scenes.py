"""The services objects of the boot scene: the hub and its helpers, and the
pop-ups they open over any page (welcome gift, rate, share, menu advert,
reward, more games). They all survive every scene load. The pop-ups start
active so that they publish themselves; each hides itself on creation."""
from build import obj, ref
import ui

WELCOME_GIFT = 500
WATCH_AGAIN = 100
STARS = 5
SERVICES_ORDER = 40  # above the pages (10), overlays (20) and loading pages (30)
SOLID = "#1d2733"  # pop-ups hide the page below completely


def keep(comps=None):
    # First, so a copy that is dropped (the sample menu opened again) publishes nothing.
    return [{"type": "DontDestroyOnLoad"}] + (comps or [])


def hub():
    # Named as the hub renames it on its first frame, so a second copy is recognised.
    return obj("AdManager", comps=keep([
        {"type": "AdManager", "Loading": ref("bootLoading"), "Game_Category": "Driving",
         "WelcomeGiftReward": WELCOME_GIFT, "RewardToWatchAnotherVideo": WATCH_AGAIN},
        {"type": "XMLReader"},
        {"type": "AdController", "Net2InterstitialUnitID": "house-interstitial", "Net2RewardUnitID": "house-rewarded",
         "Net3GameID": "house-game"},
        {"type": "CallbacksController"},
        {"type": "WebViewController"},
    ]))


def close_button(target, method, id=None):
    return ui.button("CloseBtn", "X", target, method, (-34, -34), (60, 60), ui.RED, 30, [1, 1], id=id)


def welcome_gift():
    panel = ui.panel("PopUp", (0, 0), (640, 420), SOLID, id="giftPanel", children=[
        ui.header("WELCOME GIFT!", 640, 420),
        ui.label("Desc", "Welcome to the yard, driver!\nHere is something for your first haul.", (0, 70),
                 (600, 90), 26, ui.WHITE, id="giftDesc"),
        ui.label("Coins", "+ %d COINS" % WELCOME_GIFT, (0, -20), (600, 70), 52, ui.ACCENT, bold=True),
        ui.button("ClaimBtn", "CLAIM", "giftPage", "claimBtnClick", (0, -130), (300, 72), ui.GREEN, 34, id="giftClaim"),
    ])
    comp = {"type": "WelcomeGiftPage", "PopUp": ref("giftPanel"), "ClaimBtn": ref("giftClaim"), "Desc": ref("giftDesc")}
    return ui.page("WelcomeGiftPage", comp, "giftPage", [panel], active=True)


def star(i):
    x = (i - (STARS - 1) / 2) * 92
    return obj("Star%d" % (i + 1), comps=[
        ui.rt((x, 10), (84, 84)), ui.image("#00000000"),
        {"type": "Button", "onClick": [ui.click("ratePage", "StarClick", i + 1)]}], children=[
        ui.label("Empty", "\u2605", (0, 0), (84, 84), 72, "#4a5563"),
        obj("Fill", id="rateStar%d" % i, active=False,
            comps=[ui.rt((0, 0), (84, 84)), ui.text("\u2605", 72, ui.ACCENT)]),
    ])


def rate_page():
    panel = ui.panel("PopUp", (0, 0), (640, 460), SOLID, id="ratePanel", children=[
        ui.header("RATE US", 640, 460),
        ui.label("Desc", "Enjoying the drive? Tell us with a tap on the stars.", (0, 110), (600, 60), 24, ui.WHITE,
                 id="rateDesc"),
    ] + [star(i) for i in range(STARS)] + [
        ui.button("RateBtn", "RATE NOW", "ratePage", "RateClick", (0, -130), (300, 70), ui.GREEN, 30, id="rateBtn"),
        ui.button("ThankYouBtn", "THANK YOU", "ratePage", "ThankYouClick", (0, -130), (300, 70), ui.BLUE, 30,
                  id="rateThanks"),
        close_button("ratePage", "Close"),
    ])
    comp = {"type": "RatePage", "PopUp": ref("ratePanel"), "RateBtn": ref("rateBtn"), "ThankYouBtn": ref("rateThanks"),
            "Desc": ref("rateDesc"), "FillStars": [ref("rateStar%d" % i) for i in range(STARS)]}
    return ui.page("RatePage", comp, "ratePage", [panel], active=True)


def share_page():
    panel = ui.panel("PopUp", (0, 0), (640, 400), SOLID, id="sharePanel", children=[
        ui.header("SHARE", 640, 400),
        ui.label("Desc", "Know another trucker? Send them the game.", (0, 60), (600, 80), 26, ui.WHITE,
                 id="shareDesc"),
        ui.button("ShareBtn", "SHARE", "sharePage", "ShareClick", (0, -90), (300, 72), ui.GREEN, 34),
        close_button("sharePage", "Close", id="shareClose"),
    ])
    comp = {"type": "SharePage", "PopUp": ref("sharePanel"), "CloseBtn": ref("shareClose"), "Desc": ref("shareDesc")}
    return ui.page("SharePage", comp, "sharePage", [panel], active=True)


def menu_ad_page():
    picture = obj("MenuAdImg", id="menuAdImg", comps=[
        ui.rt((0, 0), (1040, 585)), ui.image(ui.WHITE, preserveAspect=True),
        {"type": "Button", "onClick": [ui.click("menuAdPage", "MenuAdClick")]}])
    children = [picture, ui.button("CloseBtn", "X", "menuAdPage", "Close", (520, 292), (64, 64), ui.RED, 30,
                                   id="menuAdClose")]
    comp = {"type": "MenuAdPage", "MenuAdImg": ref("menuAdImg"), "CloseBtn": ref("menuAdClose")}
    return ui.page("MenuAdPage", comp, "menuAdPage", children, active=True)


def coins_added():
    panel = ui.panel("PopUp", (0, 0), (640, 440), SOLID, id="coinsPanel", children=[
        ui.header("REWARD", 640, 440),
        ui.label("Desc", "Coins added!", (0, 100), (600, 60), 32, ui.WHITE, bold=True, id="coinsDesc"),
        ui.label("RewardDesc", "", (0, 30), (600, 60), 36, ui.ACCENT, bold=True, id="coinsReward"),
        ui.button("WatchBtn", "WATCH AGAIN  +%d" % WATCH_AGAIN, "coinsPage", "WatchVideoClick", (0, -70), (380, 70),
                  ui.GREEN, 28),
        ui.label("Hint", "One more short video, more coins.", (0, -140), (600, 40), 20, ui.MUTED),
        close_button("coinsPage", "Close", id="coinsClose"),
    ])
    comp = {"type": "CoinsAddedPopUp", "PopUp": ref("coinsPanel"), "CloseBtn": ref("coinsClose"),
            "Desc": ref("coinsDesc"), "RewardDesc": ref("coinsReward")}
    return ui.page("CoinsAddedPopUp", comp, "coinsPage", [panel], active=True)


def more_games():
    tiles = [obj("Tile%d" % (i + 1), id="mgTile%d" % i, active=False, comps=[
        ui.rt((0, 0), (300, 169)), ui.image(ui.WHITE, preserveAspect=True),
        {"type": "Button", "onClick": [ui.click("moreGames", "MGBtnClick", i)]}]) for i in range(3)]
    return obj("LCMoreGames", id="moreGames", comps=[
        ui.rt((-24, 24), (320, 230), [1, 0], [1, 0]), ui.image(ui.PANEL),
        {"type": "LCMoreGames", "MGList": [ref("mgTile%d" % i) for i in range(3)]}], children=[
        ui.label("Title", "MORE GAMES", (0, 92), (300, 36), 22, ui.ACCENT, bold=True),
        obj("Tiles", comps=[ui.rt((0, -14), (300, 169))], children=tiles),
        ui.button("CloseBtn", "X", "moreGames", "Close", (-16, -16), (40, 40), ui.GREY, 20, [1, 1]),
    ])


def loading_overlay():
    return obj("Loading", id="bootLoading", active=False, comps=[ui.rt(stretch=True), ui.image("#101820")],
               children=[ui.label("Title", "LOADING...", (0, 0), (800, 80), 48, ui.WHITE, bold=True)])


def boot_objects():
    canvas = obj("ServicesCanvas", comps=keep([{"type": "Canvas", "sortingOrder": SERVICES_ORDER,
                                                "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}]),
                 children=[more_games(), menu_ad_page(), rate_page(), share_page(), coins_added(), welcome_gift(),
                           loading_overlay()])
    return [hub(), canvas]
