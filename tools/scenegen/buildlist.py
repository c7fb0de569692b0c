"""The build list, assets/scenes/scenes.json: the order gives the build index.
Index 0 is the boot scene and index 1 the scene the boot scene opens, the menu
scene "UI" itself, so the menu comes up in a single load. Add a scene by
appending its name here and writing its file from gen.py."""
import os

import jsonfmt

BOOT = "Boot"
MENU = "UI"
LOADING = "LoadingScene"

# The developer scenes (the sample menu, the push and advert test pages) come last.
# Gameplay scenes are found by name: level n plays in theme_0((n - 1) mod 3 + 1).
SCENES = [BOOT, MENU, LOADING, "theme_01", "theme_02", "theme_03", "MenuSample", "PushController", "AdsCheck"]


def write(assets):
    jsonfmt.write(os.path.join(assets, "scenes", "scenes.json"), {"scenes": SCENES})
