"""The driving camera: a rig that rides with the player's truck, the pivot that is
moved onto the truck's camera points, the camera under it, the camera settings,
and the cockpit overlay drawn under the on-screen controls."""
import math

import sprites
from build import obj, ref


# The mirror's view, in screen fractions from the bottom-left: top right of the
# windscreen, clear of the timer and the buttons.
MIRROR_AT = [0.605, 0.84]
MIRROR_SIZE = [0.235, 0.12]


def rig():
    camera = obj("MainCamera", tag="MainCamera", id="mainCamera", comps=[
        {"type": "Camera", "fieldOfView": 60, "nearClip": 0.1, "farClip": 700},
        {"type": "AudioListener"},
        {"type": "CameraRenderingScript"},
        {"type": "CameraClearance"},
    ])
    pivot = obj("CameraPivot", [0, 5.5, -12], [15, 0, 0], id="cameraPivot",
                comps=[{"type": "CameraTouchMovementControl"}], children=[camera])
    return obj("CameraRig", id="cameraRig", comps=[{"type": "CameraRigFollow"}], children=[pivot])


def settings(controls_id=None):
    # Tagged for the passengers, who ask it for the entry view and to give the view back.
    return obj("CameraSettings", tag="CamaraParent", id="cameraSettings", comps=[{
        "type": "CamaraSettings", "gPivot": ref("cameraPivot"), "gParentCAm": ref("cameraRig"),
        "CockpitView": ref("cockpitView"), "MyCam": ref("mainCamera"), "go_CarControls": ref(controls_id)}])


def cockpit_canvas():
    """Sits below the HUD; the driving controls are raised above it in the cockpit."""
    view = obj("CockpitView", id="cockpitView", comps=[
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "color": "#ffffff", "sprite": "sprites/cockpit.png", "raycastTarget": False,
         "enabled": False}])
    return obj("CockpitCanvas", comps=[{"type": "Canvas", "sortingOrder": 0, "referenceResolution": [1280, 720],
                                        "matchWidthOrHeight": 0.5}], children=[view])


def mirror_camera(pos):
    """Looks back from the cab into a small view at the top of the screen; shown with the
    truck's mirror, which the camera settings show only in the cockpit."""
    # Off until the cockpit look turns it on, so it never shows over the intro's first frames.
    return obj("MirrorCamera", pos, [8, 180, 0], active=False, comps=[
        {"type": "Camera", "fieldOfView": 38, "nearClip": 0.3, "farClip": 250, "depth": 2,
         "viewportPosition": MIRROR_AT, "viewportSize": MIRROR_SIZE}])


def cockpit_sprite(path):
    """Dashboard, pillars and roof edge around a clear windscreen, with the mirror's frame
    where the mirror camera draws; 640 x 360, stretched over the screen."""
    w, h = 640, 360
    c = sprites.Canvas(w, h)
    dash_top = 292  # image rows grow downwards

    def dashboard(x, y):
        bulge = 10 * math.cos((x - w / 2) / w * math.pi)
        return y >= dash_top - bulge

    def pillar_left(x, y):
        return x <= 34 + (h - y) * 0.12

    def pillar_right(x, y):
        return x >= w - 34 - (h - y) * 0.12

    c.shape(dashboard, "#23272d")
    c.shape(lambda x, y: dashboard(x, y) and y <= dash_top - 6 + 4, "#3a4048")
    c.shape(pillar_left, "#2b3037")
    c.shape(pillar_right, "#2b3037")
    c.shape(lambda x, y: y <= 16, "#2b3037")
    # Gauges on the dashboard.
    for cx in (250, 390):
        c.shape(sprites.ring(cx, 330, 18, 24), "#8d949c")
    # The mirror's frame, matching the mirror camera's view.
    x0, x1 = MIRROR_AT[0] * w, (MIRROR_AT[0] + MIRROR_SIZE[0]) * w
    y0, y1 = (1 - MIRROR_AT[1] - MIRROR_SIZE[1]) * h, (1 - MIRROR_AT[1]) * h
    c.shape(lambda x, y: x0 - 5 <= x <= x1 + 5 and y0 - 5 <= y <= y1 + 5 and not (x0 <= x <= x1 and y0 <= y <= y1),
            "#15181c")
    c.save(path)
