"""The boot scene, the menu scene "UI" and "LoadingScene"."""
from build import obj, ref
import buildlist
import services_scenes
import showroom
import sound
import ui

BRIEF_TEXT = "Find Parking spot and park your Truck without fail."


def boot():
    # The services hub starts the game from here and opens the menu entry scene.
    return {"objects": [
        obj("BootCanvas", comps=[{"type": "Canvas", "sortingOrder": 30, "referenceResolution": [1280, 720],
                                  "matchWidthOrHeight": 0.5}],
            children=[obj("Splash", comps=[ui.rt(stretch=True), ui.image("#101820")], children=[
                ui.label("Title", "CARGO ROADS", (0, 20), (900, 110), 84, ui.ACCENT, bold=True)])]),
    ] + services_scenes.boot_objects()}


def walk(objects):
    for o in objects:
        yield o
        yield from walk(o.get("children", []))


def without_level_bindings(objects):
    """The level's pages call level objects (the camera rig, say) that the menu scene
    lacks; those pages stay closed here, so their clicks to such objects are left out."""
    ids = {o["id"] for o in walk(objects) if "id" in o}
    for o in walk(objects):
        for c in o.get("components", []):
            if c.get("type") == "Button" and "onClick" in c:
                c["onClick"] = [b for b in c["onClick"] if not b.get("target") or b["target"]["ref"] in ids]
    return objects


def menu():
    return {"objects": without_level_bindings([
        ui.page_switcher(), sound.menu_sound_manager(),
        showroom.elements(), showroom.camera(), showroom.light(),
    ] + ui.all_canvases(BRIEF_TEXT, showroom.truck_refs(), loading_shown=True))}


def loading():
    page = ui.loading_page()
    page = dict(page, active=True, components=[c for c in page["components"] if c["type"] != "loadingpage"])
    return {"objects": [
        ui.canvas("LoadingCanvas", 30, [page]),
        obj("SceneLoader", comps=[{"type": "LoadingSceneScript", "MenuScene": buildlist.MENU}]),
    ]}
