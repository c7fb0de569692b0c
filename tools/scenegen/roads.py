"""Straight road pieces on a grid: carriageways with centre dashes and edge lines, and
the squares where they cross. Roads are drawn on the ground; the ground carries the
collider tagged "Road"."""
from build import obj, box


def road_x(name, z, x0, x1, width, surface, line, y=0.015, dashes=True):
    """A road along x from x0 to x1 centred on z."""
    parts = [box("Surface", [(x0 + x1) / 2, y, z], [x1 - x0, 0.03, width], surface)]
    e = width / 2 - 0.35
    parts += [box("EdgeS", [(x0 + x1) / 2, y + 0.02, z - e], [x1 - x0, 0.01, 0.15], line),
              box("EdgeN", [(x0 + x1) / 2, y + 0.02, z + e], [x1 - x0, 0.01, 0.15], line)]
    if dashes:
        x, i = x0 + 2, 0
        while x + 3 <= x1 - 2:
            parts.append(box(f"Dash{i}", [x + 1.5, y + 0.02, z], [3, 0.01, 0.18], line))
            x += 8
            i += 1
    return obj(name, [0, 0, 0], children=parts)


def road_z(name, x, z0, z1, width, surface, line, y=0.015, dashes=True):
    """A road along z from z0 to z1 centred on x."""
    parts = [box("Surface", [x, y, (z0 + z1) / 2], [width, 0.03, z1 - z0], surface)]
    e = width / 2 - 0.35
    parts += [box("EdgeW", [x - e, y + 0.02, (z0 + z1) / 2], [0.15, 0.01, z1 - z0], line),
              box("EdgeE", [x + e, y + 0.02, (z0 + z1) / 2], [0.15, 0.01, z1 - z0], line)]
    if dashes:
        z, i = z0 + 2, 0
        while z + 3 <= z1 - 2:
            parts.append(box(f"Dash{i}", [x, y + 0.02, z + 1.5], [0.18, 0.01, 3], line))
            z += 8
            i += 1
    return obj(name, [0, 0, 0], children=parts)


def crossing(name, x, z, width, surface, y=0.02):
    """The square where two roads meet, laid over their lines."""
    return box(name, [x, y + 0.012, z], [width, 0.03, width], surface)


def grid(prefix, xs, zs, x_span, z_span, width, surface, line):
    """Roads along every x in xs (z_span) and every z in zs (x_span), with their crossings."""
    parts = []
    for i, x in enumerate(xs):
        parts.append(road_z(f"{prefix}Avenue{i}", x, z_span[0], z_span[1], width, surface, line))
    for j, z in enumerate(zs):
        parts.append(road_x(f"{prefix}Street{j}", z, x_span[0], x_span[1], width, surface, line, y=0.02))
    for i, x in enumerate(xs):
        for j, z in enumerate(zs):
            if x_span[0] <= x <= x_span[1] and z_span[0] <= z <= z_span[1]:
                parts.append(crossing(f"{prefix}Crossing{i}_{j}", x, z, width, surface))
    return parts
