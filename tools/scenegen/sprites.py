"""Flat icons for the pages, drawn from a few shapes and written as PNG with
the standard library only. Each shape is a function of the pixel centre that
returns coverage; 3x3 supersampling gives soft edges."""
import math
import struct
import zlib


def write_png(path, w, h, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * w * 4:(y + 1) * w * 4]) for y in range(h))

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xffffffff)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def hexrgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [0.0] * (w * h * 4)

    def shape(self, inside, color, alpha=1.0):
        r, g, b = hexrgb(color)
        for y in range(self.h):
            for x in range(self.w):
                cov = 0
                for sy in (0.17, 0.5, 0.83):
                    for sx in (0.17, 0.5, 0.83):
                        cov += inside(x + sx, y + sy)
                a = cov / 9 * alpha
                if a <= 0:
                    continue
                i = (y * self.w + x) * 4
                da = self.px[i + 3]
                out = a + da * (1 - a)
                for k, v in enumerate((r, g, b)):
                    self.px[i + k] = (v * a + self.px[i + k] * da * (1 - a)) / out if out else 0
                self.px[i + 3] = out

    def save(self, path):
        data = []
        for i in range(0, len(self.px), 4):
            data += [int(round(self.px[i])), int(round(self.px[i + 1])), int(round(self.px[i + 2])),
                     int(round(self.px[i + 3] * 255))]
        write_png(path, self.w, self.h, data)


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def poly(points):
    def inside(x, y):
        n, c = len(points), False
        for i in range(n):
            (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
            if (y0 > y) != (y1 > y) and x < (x1 - x0) * (y - y0) / (y1 - y0) + x0:
                c = not c
        return c
    return inside


def line(x0, y0, x1, y1, width):
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0, min(1, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= width / 2
    return inside


def arc(cx, cy, r, width, a0, a1):
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        a = math.degrees(math.atan2(-(y - cy), x - cx))
        return abs(d - r) <= width / 2 and a0 <= a <= a1
    return inside


def speaker(c, on):
    c.shape(rect(18, 46, 42, 82), "#ffffff")
    c.shape(poly([(40, 46), (70, 22), (70, 106), (40, 82)]), "#ffffff")
    if on:
        c.shape(arc(70, 64, 18, 8, -50, 50), "#ffffff")
        c.shape(arc(70, 64, 34, 8, -50, 50), "#ffffff")
    else:
        c.shape(line(84, 46, 112, 82, 9), "#ff5a4a")
        c.shape(line(112, 46, 84, 82, 9), "#ff5a4a")


def trunk(c, x0, y0, w, h):
    c.shape(rect(x0, y0, x0 + w, y0 + h), "#8b5a2b")
    c.shape(rect(x0 - 2, y0, x0 + w + 2, y0 + h * 0.22), "#6e4520")
    for bx in (x0 + w * 0.18, x0 + w * 0.82 - 8):
        c.shape(rect(bx, y0, bx + 8, y0 + h), "#3d2a16")
    c.shape(rect(x0 + w / 2 - 7, y0 + h * 0.3, x0 + w / 2 + 7, y0 + h * 0.52), "#c9a33a")


def tank(c, cx, y0, w, h, body="#202226", lid="#3b7fc4"):
    c.shape(rect(cx - w / 2, y0 + 10, cx + w / 2, y0 + h - 10), body)
    c.shape(ellipse(cx, y0 + 10, w / 2, 10), "#3a3d42")
    c.shape(ellipse(cx, y0 + h - 10, w / 2, 10), body)
    c.shape(rect(cx - w / 2, y0 + h * 0.35, cx + w / 2, y0 + h * 0.35 + 5), "#34373c")
    c.shape(rect(cx - w / 2, y0 + h * 0.65, cx + w / 2, y0 + h * 0.65 + 5), "#34373c")
    c.shape(ellipse(cx, y0 + 6, w / 6, 5), lid)


def container(c):
    c.shape(rect(20, 30, 180, 100), "#b5432f")
    for x in range(30, 175, 14):
        c.shape(rect(x, 34, x + 5, 96), "#8e3323")
    c.shape(rect(20, 30, 180, 36), "#d35a44")


def car(c):
    c.shape(poly([(20, 80), (30, 60), (60, 56), (80, 36), (130, 36), (155, 56), (182, 62), (184, 84), (20, 84)]),
            "#2f6fb5")
    c.shape(poly([(86, 42), (126, 42), (144, 56), (72, 56)]), "#bcd6ea")
    for x in (55, 150):
        c.shape(circle(x, 86, 15), "#1d1d1f")
        c.shape(circle(x, 86, 6), "#9aa0a6")


def cylinders(c):
    for i, x in enumerate((50, 100, 150)):
        c.shape(rect(x - 18, 24, x + 18, 104), ["#3c8d4f", "#c98a2b", "#2f6fb5"][i])
        c.shape(ellipse(x, 24, 18, 8), "#dcdcdc")
        c.shape(rect(x - 5, 12, x + 5, 22), "#55595e")


def boxes(c):
    for x0, y0, col in ((30, 62, "#c7a06a"), (100, 62, "#b88f58"), (65, 20, "#d4ae78")):
        c.shape(rect(x0, y0, x0 + 66, y0 + 40), col)
        c.shape(rect(x0 + 28, y0, x0 + 38, y0 + 40), "#8a6a45")


def goods_icon(path, draw):
    c = Canvas(200, 120)
    draw(c)
    c.save(path)


def make_all(sprite_dir):
    for name, on in (("sound_on", True), ("sound_off", False)):
        c = Canvas(128, 128)
        speaker(c, on)
        c.save(f"{sprite_dir}/{name}.png")
    c = Canvas(256, 256)
    c.shape(ring(128, 128, 92, 124), "#ffffff")
    c.save(f"{sprite_dir}/ring.png")
    c = Canvas(128, 128)
    c.shape(circle(64, 64, 62), "#ffffff")
    c.save(f"{sprite_dir}/disc.png")
    icons = {
        "goods_trunk": lambda c: trunk(c, 40, 26, 120, 70),
        "goods_tank": lambda c: tank(c, 100, 12, 80, 100),
        "goods_trunks": lambda c: (trunk(c, 14, 40, 82, 56), trunk(c, 104, 40, 82, 56)),
        "goods_container": container,
        "goods_oildrum": lambda c: tank(c, 100, 14, 64, 96, body="#2f6fb5", lid="#dcdcdc"),
        "goods_car": car,
        "goods_cylinders": cylinders,
        "goods_boxes": boxes,
    }
    for name, draw in icons.items():
        goods_icon(f"{sprite_dir}/{name}.png", draw)
