"""Small builders for scene objects, so the layout code reads like a plan."""


def obj(name, pos=None, rot=None, scale=None, tag=None, id=None, active=None, comps=None, children=None, layer=None):
    o = {"name": name}
    if id:
        o["id"] = id
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = [round(float(x), 3) for x in pos]
    if rot is not None and any(rot):
        o["rotation"] = [round(float(x), 3) for x in rot]
    if scale is not None:
        o["scale"] = [round(float(x), 3) for x in scale]
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def ref(i):
    return {"ref": i} if i else None


def mesh(kind, color, lit=True):
    c = {"type": "MeshRenderer", "mesh": kind, "color": color}
    if not lit:
        c["lit"] = False
    return c


def box(name, pos, size, color, rot=None, collider=False, tag=None, **kw):
    comps = [mesh("Box", color)]
    if collider:
        comps.append({"type": "BoxCollider"})
    return obj(name, pos, rot, size, tag=tag, comps=comps, **kw)


def cyl(name, pos, radius, height, color, rot=None, **kw):
    """Cylinder standing on its axis (y) unless rotated; height is the full length."""
    return obj(name, pos, rot, [radius * 2, height / 2, radius * 2], comps=[mesh("Cylinder", color)], **kw)


def sphere(name, pos, size, color, **kw):
    return obj(name, pos, None, size, comps=[mesh("Sphere", color)], **kw)


def wedge(name, pos, size, color, rot=None, **kw):
    return obj(name, pos, rot, size, comps=[mesh("Wedge", color)], **kw)


def trigger_box(size, center=None):
    c = {"type": "BoxCollider", "isTrigger": True, "size": [round(float(x), 3) for x in size]}
    if center:
        c["center"] = center
    return c
