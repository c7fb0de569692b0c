"""Sprites of the menu scene: padlock, browse arrows, coin, star and the
backdrop behind the menu pages."""
import math

from sprites import Canvas, circle, line, poly, rect, ring, write_png


def padlock():
    lock = Canvas(128, 128)
    lock.shape(lambda x, y: ring(64, 52, 22, 34)(x, y) and y < 60, "#ffffff")
    lock.shape(rect(30, 60, 98, 116), "#ffffff")
    lock.shape(circle(64, 82, 9), "#000000")
    lock.shape(rect(60, 84, 68, 102), "#000000")
    return lock


def chevron(c, right):
    pts = [(44, 16), (92, 64), (44, 112)] if right else [(84, 16), (36, 64), (84, 112)]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        c.shape(line(x0, y0, x1, y1, 20), "#ffffff")


def coin(c):
    c.shape(circle(64, 64, 58), "#c98a10")
    c.shape(circle(64, 64, 50), "#f2b632")
    c.shape(ring(64, 64, 38, 44), "#d99a1c")
    c.shape(rect(56, 36, 72, 92), "#d99a1c")


def star(c):
    pts = []
    for i in range(10):
        a = math.radians(-90 + i * 36)
        r = 58 if i % 2 == 0 else 24
        pts.append((64 + r * math.cos(a), 66 + r * math.sin(a)))
    c.shape(poly(pts), "#ffffff")


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def backdrop(path, w=640, h=360):
    """Dusk over a highway: sky gradient, hills, and a road running to the horizon."""
    top, horizon, glow = (16, 26, 44), (44, 62, 92), (214, 132, 64)
    hill_far, hill_near = (30, 40, 56), (22, 30, 42)
    road, shoulder, paint = (38, 40, 46), (60, 62, 66), (242, 182, 50)
    hy = int(h * 0.58)
    px = []
    for y in range(h):
        for x in range(w):
            if y < hy:
                t = y / hy
                col = mix(top, horizon, t)
                g = max(0.0, 1 - math.hypot((x - w * 0.5) / (w * 0.45), (y - hy) / (h * 0.22)))
                col = mix(col, glow, g * 0.75)
                u = x * 320 / w  # hills drawn in a 320-wide frame, whatever the size
                far = hy - (10 + 8 * math.sin(u * 0.045) + 5 * math.sin(u * 0.11 + 1)) * h / 180
                near = hy - (3 + 6 * math.sin(u * 0.03 + 2) + 3 * math.sin(u * 0.09)) * h / 180
                if y > near:
                    col = hill_near
                elif y > far:
                    col = hill_far
            else:
                t = (y - hy) / (h - hy)
                col = mix((26, 34, 30), (18, 22, 20), t)
                half = 4 + t * w * 0.42
                dx = abs(x - w / 2)
                if dx < half:
                    col = road
                    if dx > half * 0.92:
                        col = shoulder
                    # Dashes shrink towards the horizon.
                    if dx < (1 + t * 4) * w / 320 and math.sin(1 / (t + 0.05) * 9) > 0:
                        col = paint
            px += [int(col[0]), int(col[1]), int(col[2]), 255]
    write_png(path, w, h, px)


def make_all(sprite_dir):
    padlock().save(f"{sprite_dir}/padlock.png")
    for name, right in (("arrow_left", False), ("arrow_right", True)):
        c = Canvas(128, 128)
        chevron(c, right)
        c.save(f"{sprite_dir}/{name}.png")
    for name, draw in (("coin", coin), ("star", star)):
        c = Canvas(128, 128)
        draw(c)
        c.save(f"{sprite_dir}/{name}.png")
    backdrop(f"{sprite_dir}/menu_backdrop.png")
