"""HUD pieces of the level rules: the tailing distance bar and the extra-life pop-up.
The HUD controller refers to them by these ids."""
from build import obj, ref
from ui import rt, image, label, panel, button, PANEL, ACCENT, WHITE, MUTED, GREEN, GREY, RED

BAR_WIDTH = 420


def distance_bar():
    """Needle in the middle at the ideal gap; red ends: too close (left), falling behind (right)."""
    zones = [panel("TooClose", (-BAR_WIDTH / 2 + 30, 0), (60, 22), RED), panel("Ideal", (0, 0), (120, 22), GREEN),
             panel("TooFar", (BAR_WIDTH / 2 - 30, 0), (60, 22), RED)]
    bar = obj("NeedleBar", tag="NeedleBar", id="needleBar", comps=[rt((0, -6), (BAR_WIDTH, 22)), image("#0d131a")],
              children=[
                  # The first child is the needle that moves.
                  obj("Needle", comps=[rt((0, 0), (8, 40)), image(WHITE)]),
              ] + zones)
    return panel("AIFollowBar", (0, -120), (BAR_WIDTH + 40, 86), "#1d2733d8", anchor=[0.5, 1], pivot=[0.5, 1],
                 id="aiFollowBar", active=False, children=[
                     label("Caption", "DISTANCE", (0, 26), (BAR_WIDTH, 26), 18, MUTED, bold=True),
                     label("Near", "CLOSE", (-BAR_WIDTH / 2 + 30, -32), (90, 20), 14, MUTED),
                     label("Far", "FAR", (BAR_WIDTH / 2 - 30, -32), (90, 20), 14, MUTED),
                     bar,
                 ])


def extra_life_popup(hud):
    """Opened when the tailing gap leaves its band; time stops until a button is pressed."""
    box = panel("Panel", (0, 0), (620, 420), PANEL, children=[
        panel("Header", (0, 165), (620, 90), ACCENT,
              children=[label("Title", "KEEP YOUR DISTANCE!", (0, 0), (600, 90), 40, "#1d2733", bold=True)]),
        label("Message", "You lost the car you were following.\nWatch a video to get back on its tail.",
              (0, 50), (580, 90), 26, WHITE),
        button("LifeVideoButton", "WATCH VIDEO", hud, "ResetAfterVidoe", (0, -60), (380, 70), GREEN, 30),
        button("LifeContinueButton", "CONTINUE", hud, "OnBtn_Click", (-110, -150), (200, 56), GREY, 24, arg="Continue"),
        button("LifeCloseButton", "GIVE UP", hud, "OnBtn_Click", (110, -150), (200, 56), RED, 24, arg="Close"),
    ])
    return obj("ExtraLifePopup", id="lifePopup", active=False, comps=[rt(stretch=True), image("#000000a8")],
               children=[box])


def hud_parts(hud):
    return [distance_bar(), extra_life_popup(hud)]
