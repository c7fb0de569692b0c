#!/usr/bin/env python3
"""Writes the build list, the boot, menu and loading scenes, the gameplay scene
theme_01, the truck and cargo templates, the intro camera animation and the
page sprites under assets/. Run from anywhere:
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
    return {
        "parameters": {"CamAnim": "trigger", "CamTrigger2": "trigger"},
        "defaultState": "Rest",
        "states": {"Rest": {"clip": "rest"}, "YardIntro": {"clip": "CamAnim"}},
        "transitions": [{"from": "Rest", "to": "YardIntro", "trigger": "CamAnim"}],
        "clips": {
            "rest": {"length": 1, "loop": True, "tracks": []},
            "CamAnim": {"length": 6, "loop": False, "tracks": [
                {"path": "", "property": "position", "interpolation": "smooth", "keys": positions},
                {"path": "", "property": "rotation", "interpolation": "smooth", "keys": angles},
            ]},
        },
    }


def cameras():
    intro_points = [ref("introStart1")] + [None] * (LEVELS - 1)
    intro = obj("IntroCamera", [22, 8.5, 20], [11, 232, 0], comps=[
        {"type": "Camera", "fieldOfView": 55, "farClip": 700, "depth": 1},
        {"type": "Animator", "controller": "IntroCam"},
        {"type": "StartCam", "MainCam": ref("mainCamera"), "StartCamPosi": intro_points},
        {"type": "AudioListener"},
    ])
    return [driving_camera.rig(), driving_camera.settings("carControls"), intro]


def managers():
    level_roots = [ref("level1")] + [None] * (LEVELS - 1)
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


def theme_01():
    environment = obj("Environment", comps=[{
        "type": "RenderEnvironment", "sunAngles": [48, 320, 0], "sunIntensity": 1.05,
        "ambientColor": "#5d6470", "skyGradient": True, "skyZenith": "#4f86c6", "skyHorizon": "#c9def0",
        "skyGround": "#7c8a70", "fog": True, "fogColor": "#c9def0", "fogStart": 140, "fogEnd": 520}])
    objects = [environment] + cameras() + [
        managers(),
        sound.sound_manager("level_music"),
        ui.page_switcher(),
        obj("RespawnGoods", RESPAWN),
        world.ground(), world.roads(), world.yard(), world.fuel_station(), world.parking_lot(), world.scenery(),
        world.level1(),
    ] + [driving_camera.cockpit_canvas()] + ui.all_canvases(PARKING_TEXT) + hud.canvases()
    return {"objects": hud.hook_pages(services_ui.attach_service_buttons(objects))}


def main():
    os.makedirs(os.path.join(ASSETS, "animations"), exist_ok=True)
    os.makedirs(os.path.join(ASSETS, "sprites"), exist_ok=True)
    for i in range(TRUCKS):
        jsonfmt.write(os.path.join(ASSETS, "templates", f"Truck_{i}.json"), trucks.truck(i))
    jsonfmt.write(os.path.join(ASSETS, "templates", "Goods_1.json"), goods.goods_1())
    jsonfmt.write(os.path.join(ASSETS, "animations", "IntroCam.json"), intro_animation())
    jsonfmt.write(os.path.join(ASSETS, "scenes", "theme_01.json"), theme_01())
    # A developer scene started on its own: the services hub comes along.
    sample = services_ui.menu_sample()
    sample["objects"] += services_scenes.boot_objects()
    jsonfmt.write(os.path.join(ASSETS, "scenes", "MenuSample.json"), sample)
    jsonfmt.write(os.path.join(ASSETS, "scenes", "PushController.json"), services_ui.push_scene())
    jsonfmt.write(os.path.join(ASSETS, "scenes", "AdsCheck.json"), services_ui.ads_check_scene())
    boot = menu_scenes.boot()
    boot["objects"] += services_ui.kept_objects()
    jsonfmt.write(os.path.join(ASSETS, "scenes", buildlist.BOOT + ".json"), boot)
    menu = menu_scenes.menu()
    services_ui.attach_service_buttons(menu["objects"])
    jsonfmt.write(os.path.join(ASSETS, "scenes", buildlist.MENU + ".json"), menu)
    jsonfmt.write(os.path.join(ASSETS, "scenes", buildlist.LOADING + ".json"), menu_scenes.loading())
    buildlist.write(ASSETS)
    if "--no-sprites" not in sys.argv:
        sprites.make_all(os.path.join(ASSETS, "sprites"))
        driving_camera.cockpit_sprite(os.path.join(ASSETS, "sprites", "cockpit.png"))
        menu_sprites.make_all(os.path.join(ASSETS, "sprites"))
        hud.make_sprites(os.path.join(ASSETS, "sprites"))


if __name__ == "__main__":
    main()
