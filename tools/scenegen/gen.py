#!/usr/bin/env python3
"""Writes the build list, the boot, menu and loading scenes, the gameplay scenes
theme_01 to theme_03, the truck and cargo templates, the intro camera and
passenger animations and the page sprites under assets/. Run from anywhere:
    python3 tools/scenegen/gen.py
The output is committed; edit the layout here and regenerate."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import buildlist  # noqa: E402
import jsonfmt  # noqa: E402
import menu_scenes  # noqa: E402
import menu_sprites  # noqa: E402
import sprites  # noqa: E402
import trucks  # noqa: E402
import goods  # noqa: E402
import driving_camera  # noqa: E402
import hud  # noqa: E402
import services_scenes  # noqa: E402
import services_ui  # noqa: E402
import sound  # noqa: E402
import ui  # noqa: E402
import world  # noqa: E402
import common  # noqa: E402
import hud_parts  # noqa: E402
import theme_01_levels  # noqa: E402
import theme_02  # noqa: E402
import theme_03  # noqa: E402
from build import obj, ref  # noqa: E402

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))
LEVELS = 15
TRUCKS = 10
PARKING_TEXT = "Find Parking spot and park your Truck without fail."

# Where the cargo hangs before loading: 8 m left of the bed of a truck standing at the start point.
RESPAWN = [-8, 2.0, -1.2]


def intro_animation():
    def key(t, v):
        return [t, v]
    positions = [key(0, [22, 8.5, 20]), key(2.5, [14, 6, -14]), key(4.5, [5, 5, -15]), key(6, [0, 5.5, -12])]
    # Ends where the driving camera waits, behind the truck.
    angles = [key(0, [11, 232, 0]), key(2.5, [8, 306, 0]), key(4.5, [11, 340, 0]), key(6, [15, 360, 0])]
    # The second sweep comes round the crane's side.
    positions2 = [key(0, [-22, 9, 18]), key(2.5, [-16, 7, -10]), key(4.5, [-6, 5.5, -15]), key(6, [0, 5.5, -12])]
    angles2 = [key(0, [16, 129, 0]), key(2.5, [17, 58, 0]), key(4.5, [15, 22, 0]), key(6, [15, 0, 0])]
    return {
        "parameters": {"CamAnim": "trigger", "CamTrigger2": "trigger"},
        "defaultState": "Rest",
        "states": {"Rest": {"clip": "rest"}, "YardIntro": {"clip": "CamAnim"}, "CraneIntro": {"clip": "CamTrigger2"}},
        "transitions": [{"from": "Rest", "to": "YardIntro", "trigger": "CamAnim"},
                        {"from": "Rest", "to": "CraneIntro", "trigger": "CamTrigger2"}],
        "clips": {
            "rest": {"length": 1, "loop": True, "tracks": []},
            "CamAnim": {"length": 6, "loop": False, "tracks": [
                {"path": "", "property": "position", "interpolation": "smooth", "keys": positions},
                {"path": "", "property": "rotation", "interpolation": "smooth", "keys": angles},
            ]},
            "CamTrigger2": {"length": 6, "loop": False, "tracks": [
                {"path": "", "property": "position", "interpolation": "smooth", "keys": positions2},
                {"path": "", "property": "rotation", "interpolation": "smooth", "keys": angles2},
            ]},
        },
    }


def passenger_animation():
    """Walk: legs and arms swing against each other. Idles: breathing, looking round, waving."""
    def swing(path, amount, phase):
        a, b = (amount, -amount) if phase else (-amount, amount)
        return {"path": path, "property": "rotation", "interpolation": "smooth",
                "keys": [[0, [a, 0, 0]], [0.4, [b, 0, 0]], [0.8, [a, 0, 0]]]}

    walk = [swing("LegL", 28, 0), swing("LegR", 28, 1), swing("Body/ArmL", 22, 1), swing("Body/ArmR", 22, 0),
            {"path": "Body", "property": "position", "interpolation": "smooth",
             "keys": [[0, [0, 0, 0]], [0.2, [0, 0.05, 0]], [0.4, [0, 0, 0]], [0.6, [0, 0.05, 0]], [0.8, [0, 0, 0]]]}]
    breathe = [{"path": "Body", "property": "scale", "interpolation": "smooth",
                "keys": [[0, [1, 1, 1]], [1.2, [1.02, 1.015, 1.02]], [2.4, [1, 1, 1]]]}]
    look = [{"path": "Body/Head", "property": "rotation", "interpolation": "smooth",
             "keys": [[0, [0, 0, 0]], [0.8, [0, 40, 0]], [1.8, [0, -40, 0]], [2.6, [0, 0, 0]]]}]
    wave = [{"path": "Body/ArmR", "property": "rotation", "interpolation": "smooth",
             "keys": [[0, [0, 0, 0]], [0.4, [0, 0, 150]], [0.7, [0, 0, 120]], [1.0, [0, 0, 150]],
                      [1.3, [0, 0, 120]], [1.8, [0, 0, 0]]]}]
    idle_states = {f"Idle{i}": {"clip": f"idle{i}"} for i in range(3)}
    transitions = [{"from": "any", "to": "Walk", "trigger": "WalkState"}] + [
        {"from": "any", "to": f"Idle{i}", "conditions": [{"param": "Idle"}, {"param": "IdleType", "value": i}]}
        for i in range(3)]
    return {
        "parameters": {"WalkState": "trigger", "Idle": "trigger", "IdleType": "int"},
        "defaultState": "Idle0",
        "states": dict({"Walk": {"clip": "walk"}}, **idle_states),
        "transitions": transitions,
        "clips": {
            "walk": {"length": 0.8, "loop": True, "tracks": walk},
            "idle0": {"length": 2.4, "loop": True, "tracks": breathe},
            "idle1": {"length": 2.6, "loop": True, "tracks": look},
            "idle2": {"length": 1.8, "loop": True, "tracks": wave},
        },
    }


def cameras(levels):
    intro_points = [ref(f"introStart{n}") if n in levels else None for n in range(1, LEVELS + 1)]
    first = common.INTRO_STARTS[common.intro_trigger(min(levels))]
    intro = obj("IntroCamera", first[0], first[1], comps=[
        {"type": "Camera", "fieldOfView": 55, "farClip": 700, "depth": 1},
        {"type": "Animator", "controller": "IntroCam"},
        {"type": "StartCam", "MainCam": ref("mainCamera"), "StartCamPosi": intro_points},
        {"type": "AudioListener"},
    ])
    return [driving_camera.rig(), driving_camera.settings("carControls"), intro]


def managers(levels):
    level_roots = [ref(f"level{n}") if n in levels else None for n in range(1, LEVELS + 1)]
    rewards = [500 + 100 * i for i in range(LEVELS)]
    return obj("GameManager", comps=[
        {"type": "GameManagerScript"},
        {"type": "LevelManagerScript", "LevelReward": rewards, "_goLevelData": level_roots,
         # The templates' originals: only the truck the level places is ever copied.
         "_goCars": [{"template": f"Truck_{i}"} for i in range(TRUCKS)]},
        {"type": "IngameManager", "GameplayTimer": ref("timerText"), "DeductAmount": ref("crashFine"),
         "FuelBar": ref("fuelBar"),
         "SlectGoods": [ref("CargoTrunk"), ref("CargoSintex"), ref("CargoTrunkPair")]},
    ])


def gameplay_scene(levels, environment, world_objects, objective):
    """One gameplay scene: the shared managers, cameras and pages, the theme's place and its levels."""
    objects = [obj("Environment", comps=[environment])] + cameras(levels) + [
        managers(levels),
        sound.sound_manager("level_music"),
        ui.page_switcher(),
        obj("RespawnGoods", RESPAWN),
    ] + world_objects + [build_level() for _, build_level in sorted(levels.items())]
    objects += [driving_camera.cockpit_canvas()] + ui.all_canvases(objective, hud_extra=hud_parts.hud_parts(hud.HUD))
    objects += hud.canvases()
    return {"objects": hud.hook_pages(services_ui.attach_service_buttons(objects))}


THEME_01_ENVIRONMENT = {
    "type": "RenderEnvironment", "sunAngles": [48, 320, 0], "sunIntensity": 1.05,
    "ambientColor": "#5d6470", "skyGradient": True, "skyZenith": "#4f86c6", "skyHorizon": "#c9def0",
    "skyGround": "#7c8a70", "fog": True, "fogColor": "#c9def0", "fogStart": 140, "fogEnd": 520}


def theme_01():
    place = [world.ground(), world.roads(), world.yard(), world.fuel_station(), world.parking_lot(), world.scenery()]
    return gameplay_scene(theme_01_levels.LEVELS, THEME_01_ENVIRONMENT, place, PARKING_TEXT)


THEMES = {
    "theme_01": (1, theme_01),
    "theme_02": (2, lambda: gameplay_scene(theme_02.LEVELS, theme_02.ENVIRONMENT, theme_02.world(), BRIEF_TEXT)),
    "theme_03": (3, lambda: gameplay_scene(theme_03.LEVELS, theme_03.ENVIRONMENT, theme_03.world(), BRIEF_TEXT)),
}
BRIEF_TEXT = "Read the mission on the dashboard, then pick your cargo."


def main():
    os.makedirs(os.path.join(ASSETS, "animations"), exist_ok=True)
    os.makedirs(os.path.join(ASSETS, "sprites"), exist_ok=True)
    for i in range(TRUCKS):
        jsonfmt.write(os.path.join(ASSETS, "templates", f"Truck_{i}.json"), trucks.truck(i))
    for name, (index, build_scene) in THEMES.items():
        jsonfmt.write(os.path.join(ASSETS, "scenes", name + ".json"), services_ui.with_exit_pop_up(build_scene()))
    for n in range(1, LEVELS + 1):
        jsonfmt.write(os.path.join(ASSETS, "templates", f"Goods_{n}.json"), goods.goods_for(n, (n - 1) % 3 + 1))
    jsonfmt.write(os.path.join(ASSETS, "animations", "IntroCam.json"), intro_animation())
    jsonfmt.write(os.path.join(ASSETS, "animations", "Passenger.json"), passenger_animation())
    # A developer scene started on its own: the services hub comes along.
    sample = services_ui.menu_sample()
    sample["objects"] += services_scenes.boot_objects()
    jsonfmt.write(os.path.join(ASSETS, "scenes", "MenuSample.json"), sample)
    jsonfmt.write(os.path.join(ASSETS, "scenes", "PushController.json"), services_ui.with_exit_pop_up(services_ui.push_scene()))
    jsonfmt.write(os.path.join(ASSETS, "scenes", "AdsCheck.json"), services_ui.with_exit_pop_up(services_ui.ads_check_scene()))
    boot = menu_scenes.boot()
    boot["objects"] += services_ui.kept_objects() + [services_ui.full_screen()]
    jsonfmt.write(os.path.join(ASSETS, "scenes", buildlist.BOOT + ".json"), boot)
    menu = menu_scenes.menu()
    services_ui.attach_service_buttons(menu["objects"])
    jsonfmt.write(os.path.join(ASSETS, "scenes", buildlist.MENU + ".json"), services_ui.with_exit_pop_up(menu))
    jsonfmt.write(os.path.join(ASSETS, "scenes", buildlist.LOADING + ".json"), services_ui.with_exit_pop_up(menu_scenes.loading()))
    buildlist.write(ASSETS)
    if "--no-sprites" not in sys.argv:
        sprites.make_all(os.path.join(ASSETS, "sprites"))
        driving_camera.cockpit_sprite(os.path.join(ASSETS, "sprites", "cockpit.png"))
        menu_sprites.make_all(os.path.join(ASSETS, "sprites"))
        hud.make_sprites(os.path.join(ASSETS, "sprites"))


if __name__ == "__main__":
    main()
