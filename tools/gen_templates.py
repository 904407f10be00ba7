#!/usr/bin/env python3
"""Writes the zoo's scene-object templates (content/prefabs/...) from compact per-kind descriptions.

    python3 tools/gen_templates.py [--out DIR]

DIR defaults to the repository's content/ folder; each template is written to
DIR/<resource path>.prefab.json. The paths follow the same rules as the resource table
(src/config/resourceConfig.cpp, src/config/AnimalSpecies.cpp) and the global constants
(src/config/globalConfig.h); the game tests (tests/game/Templates*Test.cpp) check that every
template path the tables and constants name resolves, that no template here goes unnamed, and that
the committed files are exactly what this script writes. Every *.prefab.json under content/prefabs
comes from here: change this script and run it, never edit its output by hand.

Models are flat-shaded primitives (box, cylinder, cone, sphere, quad). Units are world units; a
model faces +z with its feet at y = 0. The output is deterministic (no clock, no unseeded randomness).
"""

import argparse
import json
import math
import os
import sys
import zlib

# ---- Output helpers --------------------------------------------------------------------------------


def num(x):
    r = round(float(x), 3)
    if r == 0:
        return 0
    return int(r) if r == int(r) else r


def vec(v):
    return [num(c) for c in v]


def prim(shape, size, center=(0, 0, 0), color="#ffffff"):
    d = {"type": "MeshPrimitive", "shape": shape}
    if any(abs(c) > 1e-9 for c in center):
        d["center"] = vec(center)
    d["size"] = vec(size)
    d["color"] = color
    return d


def node(name, comps=(), children=(), pos=None, rot=None, scale=None, active=True, layer=0, rect=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    if layer:
        n["layer"] = layer
    if rect is not None:
        n["rect"] = {"sizeDelta": vec(rect)}
    t = {}
    if pos is not None and any(abs(c) > 1e-9 for c in pos):
        t["position"] = vec(pos)
    if rot is not None and any(abs(c) > 1e-9 for c in rot):
        t["rotation"] = vec(rot)
    if scale is not None and any(abs(c - 1) > 1e-9 for c in scale):
        t["scale"] = vec(scale)
    if t:
        n["transform"] = t
    if comps:
        n["components"] = list(comps)
    if children:
        n["children"] = list(children)
    return n


def animation(clips, default, auto):
    return {
        "type": "Animation",
        "clips": [{"name": n, "length": num(l), "wrap": w} for n, l, w in clips],
        "clip": default,
        "playAutomatically": auto,
    }


def particles(duration, loop, on_awake, lifetime):
    return {
        "type": "ParticleSystem",
        "duration": num(duration),
        "loop": loop,
        "playOnAwake": on_awake,
        "startLifetime": num(lifetime),
    }


def box_collider(size, center, trigger=False):
    d = {"type": "BoxCollider", "center": vec(center), "size": vec(size)}
    if trigger:
        d["isTrigger"] = True
    return d


# ---- Colours ----------------------------------------------------------------------------------------


def rgb(c):
    c = c.lstrip("#")
    return [int(c[i : i + 2], 16) / 255.0 for i in (0, 2, 4)]


def hexc(v):
    return "#" + "".join("%02x" % max(0, min(255, int(round(x * 255)))) for x in v)


def mix(a, b, t):
    ca, cb = rgb(a), rgb(b)
    return hexc([ca[i] + (cb[i] - ca[i]) * t for i in range(3)])


def shade(c, f):
    """f < 1 darkens, f > 1 lightens towards white."""
    if f <= 1:
        return hexc([x * f for x in rgb(c)])
    return mix(c, "#ffffff", min(1.0, f - 1))


# ---- Deterministic variation -------------------------------------------------------------------------


class Rng:
    """A small linear congruential generator seeded from a text, the same on every machine."""

    def __init__(self, seed):
        self.s = zlib.crc32(seed.encode("utf-8")) or 1

    def next(self):
        self.s = (self.s * 1103515245 + 12345) & 0x7FFFFFFF
        return self.s / 0x7FFFFFFF

    def uniform(self, a, b):
        return a + (b - a) * self.next()


# ---- Model builder -----------------------------------------------------------------------------------


class Model:
    """Primitives of one object plus child objects (for parts that need their own rotation)."""

    def __init__(self):
        self.prims = []
        self.kids = []

    def box(self, size, center, color):
        self.prims.append(prim("box", size, center, color))
        return self

    def sph(self, size, center, color):
        self.prims.append(prim("sphere", size, center, color))
        return self

    def cyl(self, size, center, color):
        self.prims.append(prim("cylinder", size, center, color))
        return self

    def cone(self, size, center, color):
        self.prims.append(prim("cone", size, center, color))
        return self

    def quad(self, size, center, color):
        self.prims.append(prim("quad", size, center, color))
        return self

    def child(self, n):
        self.kids.append(n)
        return self

    def sub(self, name, pos, rot, model, scale=None):
        """A rotated part: `model` in the part's own space."""
        self.kids.append(node(name, model.prims, model.kids, pos=pos, rot=rot, scale=scale))
        return self

    def seg(self, name, base, length, thick, tilt, color, yaw=0.0, shape="box", roll=0.0):
        """A limb from `base` along its local y, tilted `tilt` degrees towards +z, then turned `yaw`."""
        m = Model()
        t = thick if isinstance(thick, (list, tuple)) else (thick, thick)
        size = (t[0], length, t[1])
        getattr(m, {"box": "box", "cyl": "cyl", "cone": "cone", "sph": "sph"}[shape])(
            size, (0, length / 2.0, 0), color
        )
        self.sub(name, base, (tilt, yaw, roll), m)
        return seg_end(base, length, tilt, yaw)

    def build(self, name, comps=(), extra_children=(), **kw):
        return node(name, list(comps) + self.prims, self.kids + list(extra_children), **kw)


def seg_end(base, length, tilt, yaw=0.0):
    a = math.radians(tilt)
    y, z = length * math.cos(a), length * math.sin(a)
    b = math.radians(yaw)
    x, z = z * math.sin(b), z * math.cos(b)
    return (base[0] + x, base[1] + y, base[2] + z)


TEMPLATES = {}


def add(path, tree):
    if path in TEMPLATES:
        raise SystemExit("template %s generated twice" % path)
    TEMPLATES[path] = tree


# ---- Visitor cars (resource ids 1 to 24; 6001, the shuttle, reuses Car_bus_001) ---------------------

CARS = [
    "Car_bus_001", "Car_bus_002", "Car_bus_003", "Car_bus_004",
    "Car_Coupe_01", "Car_Coupe_02", "Car_Coupe_03", "Car_Coupe_04",
    "Car_Large_01", "Car_Large_02", "Car_Large_03", "Car_Large_04",
    "Car_Truck_01", "Car_Truck_02", "Car_Truck_03", "Car_Truck_04",
    "che_01", "che_02", "che_03", "che_04", "che_05", "che_06", "che_07", "che_08",
]  # fmt: skip

CAR_COLOURS = {
    "bus": ["#f2c12e", "#3d7dd8", "#3fa35b", "#d8473d"],
    "Coupe": ["#d62828", "#c0c4c8", "#2b2d31", "#f07f1e"],
    "Large": ["#f1f1ee", "#35593b", "#233a66", "#7b5536"],
    "Truck": ["#e2e2dc", "#2f6fb0", "#c23b2e", "#e8a21c"],
    "che": ["#e63946", "#457b9d", "#f4a261", "#2a9d8f", "#8d99ae", "#ffb703", "#6a4c93", "#f6f6f2"],
}

GLASS = "#2e4a63"
TYRE = "#1c1c1c"
HUB = "#b9bcc0"
LAMP = "#ffe9a6"
TAIL = "#c81d25"

# The ray casts of taps (buildings, the balloon) must not stop at passing cars.
IGNORE_RAYCAST_LAYER = 2


def wheels(m, width, length, radius, axles):
    w = Model()
    thick = 0.4
    x = width / 2 - thick / 2
    for i, z in enumerate(axles):
        for side in (-1, 1):
            wm = Model()
            wm.cyl((radius * 2, thick, radius * 2), (0, 0, 0), TYRE)
            wm.cyl((radius * 1.1, thick + 0.02, radius * 1.1), (0, 0, 0), HUB)
            w.sub("wheel_%d%s" % (i, "l" if side < 0 else "r"), (side * x, radius, z), (0, 0, 90), wm)
    m.sub("wheels", (0, 0, 0), None, w)


def car_model(kind, colour):
    m = Model()
    trim = shade(colour, 0.7)
    if kind == "bus":
        W, L, H = 3.0, 7.8, 3.2
        m.box((W, 2.5, L), (0, 0.45 + 1.25, 0), colour)
        m.box((W + 0.04, 0.8, L - 1.4), (0, 2.15, -0.4), GLASS)
        m.box((W - 0.3, 0.9, 0.06), (0, 2.1, L / 2), GLASS)
        m.box((W - 0.2, 0.25, L - 0.4), (0, H - 0.05, 0), shade(colour, 1.3))
        m.box((W + 0.02, 0.25, L), (0, 1.1, 0), trim)
        m.box((0.06, 1.6, 0.9), (W / 2, 1.3, L / 2 - 1.2), GLASS)
        lamps_z, radius, axles = L / 2, 0.5, (L / 2 - 1.4, -L / 2 + 1.5)
    elif kind == "Coupe":
        W, L, H = 2.0, 4.2, 1.35
        m.box((W, 0.6, L), (0, 0.65, 0), colour)
        m.box((1.7, 0.5, 1.9), (0, 1.2, -0.35), GLASS)
        m.box((1.6, 0.08, 1.7), (0, 1.48, -0.35), colour)
        m.box((W, 0.1, 0.4), (0, 1.05, -L / 2 + 0.25), trim)
        lamps_z, radius, axles = L / 2, 0.38, (L / 2 - 0.85, -L / 2 + 0.85)
    elif kind == "Large":
        W, L, H = 2.3, 5.0, 2.1
        m.box((W, 1.0, L), (0, 0.95, 0), colour)
        m.box((2.1, 0.75, 3.3), (0, 1.8, -0.45), GLASS)
        m.box((2.0, 0.1, 3.1), (0, 2.2, -0.45), colour)
        m.box((1.7, 0.12, 2.4), (0, 2.31, -0.45), "#3a3a3a")
        lamps_z, radius, axles = L / 2, 0.48, (L / 2 - 1.0, -L / 2 + 1.0)
    elif kind == "Truck":
        W, L, H = 2.5, 7.0, 3.0
        m.box((W, 0.4, L), (0, 0.7, 0), "#3a3a3a")
        m.box((W, 1.9, 2.0), (0, 1.85, L / 2 - 1.0), shade(colour, 0.85) if colour == "#e2e2dc" else colour)
        m.box((W - 0.3, 0.8, 0.06), (0, 2.2, L / 2), GLASS)
        m.box((W, 2.3, 4.7), (0, 2.05, -L / 2 + 2.35), "#f3f1ea" if colour != "#e2e2dc" else "#d0d4d8")
        m.box((W + 0.02, 0.4, 4.7), (0, 1.2, -L / 2 + 2.35), colour)
        lamps_z, radius, axles = L / 2, 0.5, (L / 2 - 1.0, -L / 2 + 1.2, -L / 2 + 2.3)
    else:  # "che", a compact saloon
        W, L, H = 2.0, 4.5, 1.55
        m.box((W, 0.7, L), (0, 0.7, 0), colour)
        m.box((1.8, 0.55, 2.3), (0, 1.3, -0.2), GLASS)
        m.box((1.7, 0.1, 2.1), (0, 1.6, -0.2), colour)
        lamps_z, radius, axles = L / 2, 0.38, (L / 2 - 0.9, -L / 2 + 0.9)
    for side in (-1, 1):
        m.box((0.35, 0.2, 0.06), (side * (W / 2 - 0.35), 0.8, lamps_z), LAMP)
        m.box((0.35, 0.2, 0.06), (side * (W / 2 - 0.35), 0.8, -lamps_z), TAIL)
    wheels(m, W, L, radius, axles)
    return m, (W, H, L)


def gen_cars():
    for i, name in enumerate(CARS):
        kind = "che" if name.startswith("che") else name.split("_")[1]
        colours = CAR_COLOURS[kind]
        index = (int(name.rsplit("_", 1)[1]) - 1) % len(colours)
        m, (W, H, L) = car_model(kind, colours[index])
        comps = [
            # The wheels turn while the car drives: the default clip is switched on and off with it.
            animation([("walk", 0.6, "Loop")], "walk", False),
            # The road-crossing game's traffic hits animals through this trigger.
            box_collider((W, H, L), (0, H / 2, 0), trigger=True),
            {"type": "CollideUtility", "checkTagName": "Player"},
        ]
        add("prefabs/Probe/" + name, node(name, comps, [m.build("model")], layer=IGNORE_RAYCAST_LAYER))


# ---- Visitors (101 to 110) --------------------------------------------------------------------------

SKIN = ["#f1c7a5", "#d9a27c", "#a8714f", "#7a4e33", "#f5d5bd"]

# height, shirt, trousers, skin, hair, extra
VISITORS = [
    (1.88, "#2f7ed8", "#2b2b3a", 0, "#3b2a1f", "cap"),
    (1.86, "#e85d75", "#34495e", 1, "#1e1410", "ponytail"),
    (1.9, "#3fa34d", "#6b5b45", 2, "#111111", "backpack"),
    (1.4, "#f7b731", "#3867d6", 4, "#c98b3a", "child"),
    (1.9, "#8e44ad", "#dcd6c8", 3, "#1a1a1a", "skirt"),
    (1.88, "#ecf0f1", "#5d6d7e", 0, "#b8b8b8", "elder"),
    (1.84, "#e67e22", "#2c3e50", 1, "#4a2f1f", "sunhat"),
    (1.45, "#1abc9c", "#c0392b", 2, "#2a1a10", "child"),
    (1.86, "#f368e0", "#222f3e", 4, "#e6c27a", "skirt"),
    (1.9, "#576574", "#1e272e", 3, "#0d0d0d", "camera"),
]


def visitor_model(height, shirt, trousers, skin, hair, extra):
    """A chunky figure: seen from the zoo camera's height it must read as a person, head and body in
    their own colours, at the starting zoom; few, large primitives keep a full zoo cheap to draw."""
    m = Model()
    s = height / 1.8
    leg, torso, head = 0.68 * s, 0.62 * s, 0.5 * s
    top = leg + torso
    if extra == "skirt":
        m.box((0.46 * s, leg, 0.28 * s), (0, leg / 2, 0), skin)
        m.cone((0.9 * s, 0.5 * s, 0.66 * s), (0, leg - 0.05 * s, 0), trousers)
    else:
        m.box((0.56 * s, leg, 0.34 * s), (0, leg / 2, 0), trousers)
    m.box((0.8 * s, torso, 0.48 * s), (0, leg + torso / 2, 0), shirt)
    for side in (-1, 1):  # arms a shade darker than the shirt, hands in the skin's colour
        m.box((0.19 * s, 0.5 * s, 0.24 * s), (side * 0.5 * s, top - 0.27 * s, 0), shade(shirt, 0.78))
        m.box((0.17 * s, 0.15 * s, 0.2 * s), (side * 0.5 * s, top - 0.59 * s, 0), skin)
    hy = top + head / 2 + 0.02 * s
    m.sph((head, head, head), (0, hy, 0), skin)
    m.sph((head * 1.06, head * 0.62, head * 1.06), (0, hy + head * 0.26, -0.04 * s), hair)
    if extra == "cap":
        m.box((head * 1.05, 0.1 * s, head * 1.05), (0, hy + head * 0.48, 0), shirt)
        m.box((head * 0.8, 0.05 * s, 0.22 * s), (0, hy + head * 0.42, head * 0.6), shirt)
    elif extra == "ponytail":
        m.box((0.16 * s, 0.3 * s, 0.16 * s), (0, hy - 0.05 * s, -head * 0.62), hair)
    elif extra == "backpack":
        m.box((0.5 * s, 0.5 * s, 0.22 * s), (0, leg + torso * 0.55, -0.3 * s), "#c0392b")
    elif extra == "elder":
        m.box((0.06 * s, 0.95 * s, 0.06 * s), (0.56 * s, 0.47 * s, 0.12 * s), "#6d4c2f")
    elif extra == "sunhat":
        m.cyl((head * 2.0, 0.05 * s, head * 2.0), (0, hy + head * 0.3, 0), "#f4e1a1")
    elif extra == "camera":
        m.box((0.3 * s, 0.2 * s, 0.14 * s), (0, leg + torso * 0.7, 0.28 * s), "#1b1b1b")
    elif extra == "child":
        m.sph((0.26 * s, 0.3 * s, 0.26 * s), (0.55 * s, top + 0.32 * s, 0.05 * s), "#ff6b6b")
        m.box((0.02, 0.4 * s, 0.02), (0.52 * s, top - 0.02 * s, 0.05 * s), "#eeeeee")
    return m


def gen_visitors():
    for i, (height, shirt, trousers, skin, hair, extra) in enumerate(VISITORS):
        name = "npc_%02d" % (i + 1)
        m = visitor_model(height, shirt, trousers, SKIN[skin], hair, extra)
        # idle and walk are the walking states' clips; pose01 (waving) and pose02 (taking a photo)
        # are the seated actions of the visitor-action table.
        comps = [
            animation(
                [("idle", 2.0, "Loop"), ("walk", 0.8, "Loop"), ("pose01", 3.0, "Once"), ("pose02", 3.0, "Once")],
                "idle",
                True,
            )
        ]
        add("prefabs/people/" + name, node(name, comps, [m.build("model")]))


# ---- Props shared by enclosures and scene pieces -------------------------------------------------------

BASE = 0.1  # top of an enclosure's ground patch


def p_tree(m, kind, x, z, s, leaf, y=BASE):
    trunk = "#6d4c2f"
    if kind == "round":
        m.cyl((0.5 * s, 2.2 * s, 0.5 * s), (x, y + 1.1 * s, z), trunk)
        m.sph((3.0 * s, 2.6 * s, 3.0 * s), (x, y + 3.2 * s, z), leaf)
        m.sph((2.0 * s, 1.8 * s, 2.0 * s), (x + 0.5 * s, y + 4.0 * s, z - 0.3 * s), shade(leaf, 1.15))
    elif kind == "pine":
        m.cyl((0.45 * s, 1.4 * s, 0.45 * s), (x, y + 0.7 * s, z), trunk)
        m.cone((3.0 * s, 3.2 * s, 3.0 * s), (x, y + 1.4 * s + 1.6 * s, z), leaf)
        m.cone((2.2 * s, 2.6 * s, 2.2 * s), (x, y + 3.4 * s + 1.3 * s, z), shade(leaf, 1.1))
    elif kind == "acacia":
        m.cyl((0.4 * s, 2.8 * s, 0.4 * s), (x, y + 1.4 * s, z), trunk)
        m.cyl((4.6 * s, 0.6 * s, 4.0 * s), (x, y + 3.0 * s, z), leaf)
        m.cyl((3.2 * s, 0.4 * s, 2.8 * s), (x + 0.4 * s, y + 3.4 * s, z), shade(leaf, 1.1))
    elif kind == "palm":
        m.cyl((0.45 * s, 4.2 * s, 0.45 * s), (x, y + 2.1 * s, z), "#8a6a45")
        m.sph((0.7 * s, 0.6 * s, 0.7 * s), (x, y + 4.2 * s, z), "#5a3d1f")
        for k in range(6):
            m.seg("palm_leaf", (x, y + 4.2 * s, z), 2.4 * s, (0.6 * s, 0.08 * s), 105, leaf, yaw=60 * k)
    elif kind == "fern":
        m.cone((2.4 * s, 1.4 * s, 2.4 * s), (x, y + 0.7 * s, z), leaf)
        m.cone((1.6 * s, 1.8 * s, 1.6 * s), (x, y + 0.9 * s, z), shade(leaf, 1.15))
    elif kind == "bamboo":
        for k, (dx, dz, h) in enumerate([(0, 0, 4.2), (0.5, 0.3, 3.6), (-0.4, 0.4, 3.9), (0.2, -0.5, 3.3)]):
            m.cyl((0.18 * s, h * s, 0.18 * s), (x + dx * s, y + h * s / 2, z + dz * s), "#7bab3a")
        m.sph((1.8 * s, 1.2 * s, 1.8 * s), (x, y + 3.9 * s, z), leaf)
    else:
        raise SystemExit("unknown tree " + kind)


def p_rock(m, x, z, s, col, y=BASE):
    m.sph((2.4 * s, 1.3 * s, 1.9 * s), (x, y + 0.45 * s, z), col)
    m.sph((1.4 * s, 0.9 * s, 1.2 * s), (x + 0.9 * s, y + 0.3 * s, z + 0.5 * s), shade(col, 0.85))


def p_pool(m, x, z, rx, rz, water, rim="#c9b98a"):
    m.cyl((2 * rx + 0.8, 0.04, 2 * rz + 0.8), (x, BASE + 0.02, z), rim)
    m.cyl((2 * rx, 0.05, 2 * rz), (x, BASE + 0.05, z), water)


def p_hut(m, x, z, s, wall, roof):
    m.box((3.2 * s, 2.0 * s, 3.0 * s), (x, BASE + 1.0 * s, z), wall)
    m.cone((4.6 * s, 1.7 * s, 4.4 * s), (x, BASE + 2.0 * s + 0.85 * s, z), roof)
    m.box((1.0 * s, 1.3 * s, 0.06), (x, BASE + 0.65 * s, z + 1.5 * s), "#3b2a1a")


def p_cave(m, x, z, s, col):
    m.sph((5.0 * s, 3.4 * s, 4.2 * s), (x, BASE + 0.7 * s, z), col)
    m.sph((3.0 * s, 2.4 * s, 2.6 * s), (x + 1.8 * s, BASE + 1.5 * s, z - 0.8 * s), shade(col, 1.1))
    m.box((1.6 * s, 1.4 * s, 0.1), (x, BASE + 0.7 * s, z + 2.05 * s), "#2a2620")


def p_platform(m, x, z, s, wood):
    for dx in (-1, 1):
        for dz in (-1, 1):
            m.box((0.3 * s, 2.2 * s, 0.3 * s), (x + dx * 1.4 * s, BASE + 1.1 * s, z + dz * 1.4 * s), wood)
    m.box((3.4 * s, 0.3 * s, 3.4 * s), (x, BASE + 2.3 * s, z), shade(wood, 1.15))
    m.box((0.5 * s, 0.12 * s, 2.6 * s), (x + 1.9 * s, BASE + 1.2 * s, z), wood)


def p_log(m, x, z, s, yaw=0.0):
    lm = Model()
    lm.cyl((0.7 * s, 3.2 * s, 0.7 * s), (0, 0, 0), "#7a5533")
    m.sub("log", (x, BASE + 0.35 * s, z), (0, yaw, 90), lm)


def p_trough(m, x, z, s):
    m.box((2.2 * s, 0.5 * s, 0.8 * s), (x, BASE + 0.25 * s, z), "#8b5a2b")
    m.box((1.9 * s, 0.04, 0.55 * s), (x, BASE + 0.5 * s, z), "#4a90b8")


def p_hay(m, x, z, s):
    m.cyl((1.3 * s, 0.9 * s, 1.3 * s), (x, BASE + 0.45 * s, z), "#e0c25a")
    m.cyl((1.32 * s, 0.08 * s, 1.32 * s), (x, BASE + 0.45 * s, z), "#b8952f")


def p_perch(m, x, z, s):
    m.cyl((0.22 * s, 2.8 * s, 0.22 * s), (x, BASE + 1.4 * s, z), "#7a5533")
    m.box((2.4 * s, 0.16 * s, 0.16 * s), (x, BASE + 2.6 * s, z), "#7a5533")
    m.cyl((1.0 * s, 0.35 * s, 1.0 * s), (x + 0.9 * s, BASE + 2.85 * s, z), "#a07a45")


def p_reeds(m, x, z, s):
    for k, (dx, dz, h) in enumerate([(0, 0, 1.6), (0.4, 0.2, 1.3), (-0.3, 0.3, 1.5), (0.2, -0.4, 1.2), (-0.5, -0.2, 1.4)]):
        m.box((0.08 * s, h * s, 0.08 * s), (x + dx * s, BASE + h * s / 2, z + dz * s), "#7d9a3a")
        m.box((0.14 * s, 0.35 * s, 0.14 * s), (x + dx * s, BASE + h * s, z + dz * s), "#6b4a2a")


def p_flowers(m, x, z, w, d):
    m.box((w, 0.3, d), (x, BASE + 0.15, z), "#6b4a2f")
    colours = ["#ff6b6b", "#feca57", "#ff9ff3", "#ffffff", "#54a0ff"]
    n = max(2, int(w / 0.9))
    for k in range(n):
        m.sph((0.55, 0.45, 0.55), (x - w / 2 + (k + 0.5) * w / n, BASE + 0.45, z), colours[k % len(colours)])


def p_lamp(m, x, z, h=3.2, y=BASE):
    m.cyl((0.16, h, 0.16), (x, y + h / 2, z), "#3d3d3d")
    m.sph((0.55, 0.55, 0.55), (x, y + h + 0.2, z), "#fff3b0")


def p_crate(m, x, z, s):
    m.box((1.2 * s, 1.2 * s, 1.2 * s), (x, BASE + 0.6 * s, z), "#a97c45")
    m.box((1.24 * s, 0.12 * s, 1.24 * s), (x, BASE + 0.6 * s, z), "#7a5533")


def p_volcano(m, x, z, s):
    m.cone((9.0 * s, 6.5 * s, 9.0 * s), (x, BASE + 3.25 * s, z), "#5a4a42")
    m.cyl((2.2 * s, 0.3 * s, 2.2 * s), (x, BASE + 5.6 * s, z), "#e8641e")
    m.sph((1.6 * s, 0.9 * s, 1.6 * s), (x, BASE + 6.3 * s, z), "#8a8a8a")


def p_bench(m, x, z, y=0.0):
    m.box((2.0, 0.12, 0.6), (x, y + 0.5, z), "#8b5a2b")
    m.box((0.12, 0.5, 0.5), (x - 0.85, y + 0.25, z), "#4a4a4a")
    m.box((0.12, 0.5, 0.5), (x + 0.85, y + 0.25, z), "#4a4a4a")


# ---- Enclosures by level stage (resource ids 201 to 2106) ----------------------------------------------

# family -> theme. Fences come from the zoo layout (content/layout/zoo_layout.json): a model stays
# inside the fence of every enclosure that uses it, clear of their seats, wait spots and walkways.
THEMES = {
    "tiger": dict(ground="#6e9b3d", tree="round", leaf="#3f7a2a", rock="#8a8378", shelter="platform",
                  extra="bamboo", accent="#e07b24", wood="#8b5a2b"),
    "wolf": dict(ground="#5f8043", tree="pine", leaf="#2f5e2e", rock="#7d7d7d", shelter="cave", extra="log",
                 accent="#7b8fa6", wood="#6b4a2f"),
    "lion": dict(ground="#cdb46a", tree="acacia", leaf="#7a9a3a", rock="#b09a70", shelter="cave", extra="rock",
                 accent="#d4a24c", wood="#9a6a3a"),
    "bear": dict(ground="#7f8c5c", tree="pine", leaf="#2f5e2e", rock="#8d8a84", shelter="cave", extra="log",
                 accent="#6b4a2f", wood="#6b4a2f"),
    "croc": dict(ground="#6b7d3c", tree="palm", leaf="#4f8a2e", rock="#7a7a6a", shelter="none", extra="reeds",
                 accent="#6f7a3e", wood="#7a5533"),
    "meadow": dict(ground="#8dbb55", tree="round", leaf="#4c8c2c", rock="#9a948a", shelter="hut", extra="perch",
                   accent="#e85d75", wood="#a0703a"),
    "savanna": dict(ground="#bfae62", tree="acacia", leaf="#809c3c", rock="#a89878", shelter="hut", extra="hay",
                    accent="#f2c12e", wood="#8b5a2b"),
    "jurassic": dict(ground="#5e7b34", tree="palm", leaf="#3f6e26", rock="#6a625a", shelter="volcano",
                     extra="fern", accent="#c0572a", wood="#5a3d22"),
    "cretaceous": dict(ground="#7d8a3e", tree="fern", leaf="#4a7a2a", rock="#7a6a5a", shelter="volcano",
                       extra="palm", accent="#2f7ed8", wood="#5a3d22"),
}  # fmt: skip

WATER = "#4a90b8"
DIRT = "#a68b62"
FENCE_INSET = 0.4  # posts stand this far inside the layout's fence line


def fence(m, hx, hz, level, wood, tall):
    """A ring of posts with rails; stone posts from stage 4, gilded caps at stage 5."""
    step = 4.0 if tall else 3.0
    h = (2.6 if tall else 1.3) * (1.25 if level >= 4 else 1.0)
    post = wood if level < 4 else "#9c9a94"
    thick = 0.5 if tall else (0.3 if level < 4 else 0.45)
    corners = [(-hx, -hz), (hx, -hz), (hx, hz), (-hx, hz)]
    for a, b in zip(corners, corners[1:] + corners[:1]):
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        n = max(1, int(round(length / step)))
        for k in range(n):
            t = k / n
            x, z = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
            m.box((thick, h, thick), (x, BASE + h / 2, z), post)
            if level >= 5:
                m.box((thick + 0.1, 0.18, thick + 0.1), (x, BASE + h + 0.09, z), "#e6b422")
        if level >= 1:
            horizontal = abs(b[1] - a[1]) < 1e-6
            cx, cz = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
            size = (length, 0.14, 0.12) if horizontal else (0.12, 0.14, length)
            for y in ((0.45, 0.85) if not tall else (0.35, 0.65, 0.9)):
                m.box(size, (cx, BASE + h * y, cz), wood if level < 4 else shade(wood, 0.8))


def enclosure(name, family, level, rect):
    """rect: (x0, z0, x1, z1), the fenced area relative to the enclosure's anchor."""
    th = THEMES[family]
    x0, z0, x1, z1 = rect
    cx, cz = (x0 + x1) / 2.0, (z0 + z1) / 2.0
    hx, hz = (x1 - x0) / 2.0 - FENCE_INSET, (z1 - z0) / 2.0 - FENCE_INSET
    k = min(hx, hz) / 17.0
    ps = min(1.6 * k, 3.0)  # prop scale
    tall = family in ("jurassic", "cretaceous")
    rng = Rng(name)
    m = Model()
    ground = DIRT if level == 0 else th["ground"]
    m.box((2 * hx, BASE, 2 * hz), (0, BASE / 2, 0), ground)
    if level >= 2:
        m.box((2 * hx - 2, 0.02, 4 * k), (0, BASE + 0.01, hz - 3 * k), shade(ground, 0.9))
    fence(m, hx, hz, level, th["wood"], tall)

    def at(fx, fz):
        return fx * hx, fz * hz

    tree = th["tree"]
    if level == 0:
        for fx, fz in [(-0.7, -0.6), (-0.55, -0.7), (0.6, 0.5)]:
            p_crate(m, *at(fx, fz), ps)
        p_rock(m, *at(0.5, -0.5), ps, th["rock"])
    if level >= 1:
        shelter = th["shelter"]
        x, z = at(-0.6, -0.55)
        if shelter == "platform":
            p_platform(m, x, z, ps, th["wood"])
        elif shelter == "cave":
            p_cave(m, x, z, ps, th["rock"])
        elif shelter == "hut":
            p_hut(m, x, z, ps, "#d9c49a", shade(th["accent"], 0.8))
        elif shelter == "volcano":
            p_volcano(m, x, z, ps)
        if family == "croc":
            p_pool(m, 0, -0.1 * hz, 0.55 * hx, 0.5 * hz, WATER, "#8a7a4a")
        p_tree(m, tree, *at(0.7, -0.65), ps, th["leaf"])
        p_trough(m, *at(0.0, 0.75), ps)
    if level >= 2:
        p_tree(m, tree, *at(-0.75, 0.4), ps * 0.9, th["leaf"])
        p_tree(m, tree, *at(0.75, 0.5), ps * 1.1, th["leaf"])
        extra = th["extra"]
        x, z = at(0.3, -0.75)
        if extra == "bamboo":
            p_tree(m, "bamboo", x, z, ps, th["leaf"])
        elif extra == "log":
            p_log(m, x, z, ps, yaw=30)
        elif extra == "rock":
            p_rock(m, x, z, ps * 1.4, th["rock"])
        elif extra == "reeds":
            p_reeds(m, x, z, ps)
            p_reeds(m, *at(-0.4, 0.45), ps)
        elif extra == "perch":
            p_perch(m, x, z, ps)
        elif extra == "hay":
            p_hay(m, x, z, ps)
            p_hay(m, x + 1.6 * ps, z + 0.4 * ps, ps)
        elif extra in ("fern", "palm"):
            for j in range(3):
                p_tree(m, extra, *at(0.2 + 0.15 * j, -0.8 + 0.1 * j), ps * 0.7, th["leaf"])
    if level >= 3:
        if family != "croc":
            p_pool(m, *at(0.35, 0.05), 0.22 * hx, 0.2 * hz, WATER)
        for j in range(3):
            p_rock(m, *at(rng.uniform(-0.6, -0.2), rng.uniform(-0.1, 0.3)), ps * rng.uniform(0.6, 1.0), th["rock"])
        p_tree(m, tree, *at(-0.8, -0.15), ps * 0.85, shade(th["leaf"], 0.9))
        p_tree(m, tree, *at(0.55, 0.8), ps * 0.75, th["leaf"])
    if level >= 4:
        p_flowers(m, -hx * 0.45, hz - 1.2, hx * 0.6, 1.0)
        p_flowers(m, hx * 0.45, hz - 1.2, hx * 0.6, 1.0)
        p_tree(m, tree, *at(-0.15, -0.8), ps, shade(th["leaf"], 1.1))
        p_tree(m, tree, *at(0.75, -0.1), ps * 0.8, th["leaf"])
    if level >= 5:
        for sx in (-1, 1):
            for sz in (-1, 1):
                p_lamp(m, sx * (hx - 1.0), sz * (hz - 1.0))

    children = [m.build("model", pos=(cx, 0, cz))]
    anim = Model()
    if level == 0:
        # The closed sign: shown while the player lacks the stars to open the enclosure.
        sign = Model()
        for sx in (-1.6, 1.6):
            sign.box((0.2, 2.6, 0.2), (sx, 1.3, 0), "#6d4c2f")
        sign.box((4.0, 2.2, 0.2), (0, 2.6, 0), "#f4f1e8")
        for a in (45, -45):
            bar = Model()
            bar.box((2.6, 0.35, 0.1), (0, 0, 0), "#d62828")
            sign.sub("cross", (0, 2.6, 0.16), (0, 0, a), bar)
        anim.child(node("close", sign.prims, sign.kids, pos=(0, BASE, hz - 1.0)))
    else:
        banner = Model()
        banner.cyl((0.14, 5.5, 0.14), (0, 2.75, 0), "#dcdcdc")
        banner.box((1.8, 1.0, 0.06), (0.95, 4.9, 0), th["accent"])
        if level >= 5:
            banner.box((1.9, 0.2, 0.07), (0.95, 4.3, 0), "#e6b422")
        anim.child(node("flag", banner.prims, banner.kids, pos=(-hx + 0.8, BASE, hz - 0.8)))
    children.append(anim.build("animation", pos=(cx, 0, cz)))
    # Where the tutorial's tap hint hangs: over the fenced area's +z side.
    children.append(node("effect_node", pos=(cx, 4.0, cz + hz - 2.0)))
    comps = [
        # Taps find the enclosure by the name of the object the collider sits on (its id).
        box_collider((2 * hx, 3.0, 2 * hz), (cx, 1.5, cz)),
        # Played when the enclosure opens and when it is tapped.
        animation([("build", 1.0, "Once")], "build", False),
    ]
    return node(name, comps, children)


# Models of enclosures 1001 to 1020 by level 0 to 5 (as the resource table names them) and the theme
# of the enclosure's own models. 1006 has no enclosure row and no place in the layout.
ENCLOSURE_MODELS = {
    1001: ("xweilan_1001_0", "xweilan_1001_{}", "tiger"),
    1002: ("xweilan_1002_0", "xweilan_1002_{}", "wolf"),
    1003: ("xweilan_1003_0", "xweilan_1003_{}", "lion"),
    1004: ("xweilan_1004_0", "xweilan_1004_{}", "bear"),
    1005: ("xweilan_1005_0", "xweilan_1005_{}", "croc"),
    1006: ("weilan_close03", "weilan_lv{}_01A", "meadow"),
    1007: ("weilan_close03", "weilan_1006_{}", "jurassic"),
    1008: ("weilan_close03", "weilan_1007_{}", "cretaceous"),
    1009: ("weilan_close03", "weilan_1007_{}", "cretaceous"),
    1010: ("weilan_close03", "weilan_1006_{}", "jurassic"),
    1011: ("weilan_close01", "weilan_lv{}_01A", "meadow"),
    1012: ("weilan_close01", "weilan_lv{}_01A", "meadow"),
    1013: ("weilan_close01", "weilan_lv{}_01A", "meadow"),
    1014: ("weilan_close02", "weilan_lv{}_01B", "savanna"),
    1015: ("weilan_close02", "weilan_lv{}_01B", "savanna"),
    1016: ("weilan_close01", "weilan_lv{}_01A", "meadow"),
    1017: ("weilan_close01", "weilan_lv{}_01A", "meadow"),
    1018: ("weilan_close01", "weilan_lv{}_01A", "meadow"),
    1019: ("weilan_close02", "weilan_lv{}_01B", "savanna"),
    1020: ("weilan_close02", "weilan_lv{}_01B", "savanna"),
}
CLOSED_FAMILIES = {"weilan_close01": "meadow", "weilan_close02": "savanna", "weilan_close03": "jurassic"}

LAYOUT_FILE = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "content", "layout",
                           "zoo_layout.json")


def load_layout():
    with open(LAYOUT_FILE, encoding="utf-8") as f:
        return json.load(f)


def fence_relative(layout, e):
    info = layout["enclosures"][str(e)]
    ax, _, az = info["anchor"]
    (x0, z0), (x1, z1) = info["fenceMin"], info["fenceMax"]
    return (x0 - ax, z0 - az, x1 - ax, z1 - az)


def gen_enclosures(layout):
    users = {}  # model -> (family, enclosures using it)
    for e, (level0, pattern, family) in ENCLOSURE_MODELS.items():
        models = [(level0, CLOSED_FAMILIES.get(level0, family), 0)]
        models += [(pattern.format(n), family, n) for n in range(1, 6)]
        for name, fam, level in models:
            entry = users.setdefault(name, (fam, level, []))
            if str(e) in layout["enclosures"]:
                entry[2].append(e)
    for name, (family, level, enclosures) in users.items():
        rects = [fence_relative(layout, e) for e in enclosures]
        # The area every user's fence holds.
        rect = (max(r[0] for r in rects), max(r[1] for r in rects), min(r[2] for r in rects),
                min(r[3] for r in rects))
        add("prefabs/Probe/" + name, enclosure(name, family, level, rect))


# ---- Scene pieces: extension groups and the end of the zoo (5001 to 5008) ---------------------------

ZOO_Z = (-90.0, 100.0)  # the zoo's extent across its length
EDGE = 26.5  # a piece's content lies in local x [EDGE - length, EDGE]

# piece -> (group, ground colour, tree kind, leaf colour); sizes and places come from the layout.
PIECES = {
    # The group that opens with a new game has no ground of its own: the base group's lawn (the
    # camera's background) runs on, so no colour step crosses the starting zoo.
    "kuozhan_07": (2, None, "pine", "#2f5e2e"),
    "kuozhan_03": (3, "#86b556", "round", "#4c8c2c"),
    "kuozhan_04": (4, "#b5aa62", "acacia", "#809c3c"),
    "kuozhan_01": (5, "#82b85a", "round", "#3f8a3a"),
    "kuozhan_02": (6, "#8ab860", "round", "#4c8c2c"),
    "kuozhan_05": (7, "#62803a", "palm", "#3f6e26"),
    "kuozhan_06": (8, "#6a8440", "fern", "#4a7a2a"),
}
WALK_WIDTH = 6.0
PAVING = "#d9cbb0"


def ground_piece(m, x0, x1, colour):
    # Flat quads: a slab's side face would show as a dark seam across the map where pieces meet.
    if colour is None:
        return
    m.quad((x1 - x0, 0, ZOO_Z[1] - ZOO_Z[0]), ((x0 + x1) / 2, 0, (ZOO_Z[0] + ZOO_Z[1]) / 2), colour)


def walkways(m, layout, x0, x1, offset):
    """The layout's promenades and connectors within world x [x0, x1], drawn in a piece placed at offset."""
    for (ax, az), (bx, bz) in layout["walkways"]:
        if az == bz:  # along the zoo
            lo, hi = max(min(ax, bx) - WALK_WIDTH / 2, x0), min(max(ax, bx) + WALK_WIDTH / 2, x1)
            if hi > lo:
                m.quad((hi - lo, 0, WALK_WIDTH), ((lo + hi) / 2 - offset, 0.02, az), PAVING)
        elif x0 <= ax <= x1:  # across it
            lo, hi = min(az, bz), max(az, bz)
            m.quad((WALK_WIDTH, 0, hi - lo), (ax - offset, 0.02, (lo + hi) / 2), PAVING)


def edge_planting(m, x0, x1, tree, leaf, seed):
    rng = Rng(seed)
    for zedge, dz in ((ZOO_Z[0] + 2.0, 1), (ZOO_Z[1] - 2.0, -1)):
        m.box((x1 - x0, 1.2, 1.6), ((x0 + x1) / 2, 0.6, zedge), "#3d6e2a")
        x = x0 + 4.0
        while x < x1 - 3.0:
            p_tree(m, tree, x, zedge + dz * rng.uniform(3.0, 6.0), rng.uniform(0.8, 1.2), leaf, y=0.0)
            x += rng.uniform(7.0, 11.0)


def gen_pieces(layout):
    groups = {g["group"]: g for g in layout["groups"]}
    for name, (group, colour, tree, leaf) in PIECES.items():
        info = groups[group]
        offset = info["pieceOffsetX"]
        x0, x1 = info["pieceLocalX"]
        m = Model()
        ground_piece(m, x0, x1, colour)
        walkways(m, layout, x0 + offset, x1 + offset, offset)
        edge_planting(m, x0, x1, tree, leaf, name)
        # Lamps and benches by the promenades, at the middle of every 26 units.
        for i in range(int((x1 - x0) // 26)):
            x = x0 + 13.0 + 26.0 * i
            for (ax, az), (bx, bz) in layout["walkways"][:2]:
                p_lamp(m, x, az + WALK_WIDTH / 2 + 0.6, y=0.0)
                p_bench(m, x + 3.0, az + WALK_WIDTH / 2 + 1.0)
        if x1 - x0 > 60:
            p_volcano(m, x0 + 12.0, ZOO_Z[0] + 12.0, 1.4)
        add("prefabs/Probe/" + name, node(name, [], [m.build("model")]))


END_LENGTH = 40.0
EXIT_GATES = 8  # rows of the exit-gate table, one shuttle bay each


def gen_end(layout):
    # The exit area closes the zoo on its far (-x) side. Its root sits at the far edge of the base
    # group; the loader moves it along the zoo by the ground sizes of the pieces loaded before it.
    m = Model()
    ground_piece(m, -END_LENGTH, 0.0, "#7fa650")
    # The promenades run on to the exit.
    for (ax, az), (bx, bz) in layout["walkways"][:2]:
        m.quad((END_LENGTH - 1.5, 0, WALK_WIDTH), (-(END_LENGTH - 1.5) / 2, 0.02, az), PAVING)
    m.box((1.5, 3.0, ZOO_Z[1] - ZOO_Z[0]), (-END_LENGTH + 0.75, 1.5, sum(ZOO_Z) / 2), "#b9a78a")
    for z in range(int(ZOO_Z[0]) + 10, int(ZOO_Z[1]) - 5, 12):
        m.box((1.9, 3.6, 1.9), (-END_LENGTH + 0.75, 1.8, z), "#9c8c72")
    edge_planting(m, -END_LENGTH + 2.0, 0.0, "round", "#4c8c2c", "end")
    south = layout["walkways"][0][0][1]
    # The way out: an arch over the south promenade.
    arch = Model()
    for z in (-WALK_WIDTH / 2 - 1.0, WALK_WIDTH / 2 + 1.0):
        arch.box((1.6, 6.5, 1.6), (0, 3.25, z), "#c0392b")
    arch.box((1.8, 1.4, WALK_WIDTH + 3.6), (0, 7.0, 0), "#c0392b")
    arch.box((0.3, 1.0, WALK_WIDTH), (0.95, 7.0, 0), "#f9e79f")
    # The shuttle stop beside it.
    stop = Model()
    stop.box((6.0, 0.25, 3.0), (0, 0.125, 0), "#9e9e9e")
    for x in (-2.6, 2.6):
        stop.box((0.2, 2.8, 0.2), (x, 1.4, -1.2), "#5d6d7e")
    stop.box((6.4, 0.2, 3.2), (0, 2.9, 0), "#2f7ed8")
    stop.box((5.6, 1.6, 0.1), (0, 1.6, -1.35), "#aed6f1")
    stop.box((0.15, 3.4, 0.15), (3.4, 1.7, 1.3), "#5d6d7e")
    stop.box((1.0, 1.0, 0.1), (3.4, 3.4, 1.3), "#2f7ed8")
    stop.child(node("effect_node", pos=(0, 4.5, 0)))
    # One painted waiting bay per exit gate along the platform's kerb, named the way the exit-gate
    # table names their scene objects.
    for k in range(EXIT_GATES):
        bay = Model()
        bay.box((0.56, 0.03, 1.0), (0, 0.015, 0), "#f4d03f")
        bay.box((0.08, 0.9, 0.08), (0, 0.45, 0.42), "#5d6d7e")
        bay.box((0.4, 0.3, 0.05), (0, 1.0, 0.42), "#2f7ed8")
        name = "ggchezhan_01" if k == 0 else "ggchezhan_01 (%d)" % k
        stop.child(bay.build(name, pos=(-2.45 + 0.7 * k, 0.25, 0.8)))
    children = [
        m.build("model"),
        arch.build("chukou", pos=(-12.0, 0, south)),
        stop.build("ggchezhan", pos=(-22.0, 0, south - WALK_WIDTH / 2 - 3.5)),
    ]
    add("prefabs/Probe/end", node("end", [], children, pos=(EDGE, 0, 0)))


# ---- Car park ground lots by space stage (9001 to 9008) -------------------------------------------------

PARKING_GROUPS_AT_STAGE = [2, 3, 4, 5, 6, 7, 8, 8]  # min(stage + 1, 8) groups of 6 spaces
ASPHALT = "#4a4a4f"


def gen_parking(layout):
    # The lots sit under the car park's mount; the layout gives their lanes and bays in the world.
    gp = layout["groundParking"]
    mx, _, mz = gp["mountPos"]
    rows = gp["rows"]
    for stage in range(1, 9):
        name = "parking_lvl_%d" % stage
        shown = rows[: PARKING_GROUPS_AT_STAGE[stage - 1]]
        zs = [r["inLine"][1] - mz for r in shown]
        in_x, out_x = shown[0]["inLine"][0] - mx, shown[0]["outLine"][0] - mx
        lo, hi = min(zs) - 14.0, max(zs) + 14.0
        roads = Model()
        for x in (in_x, out_x):  # the lanes in and out along the rows' ends
            roads.box((5.0, 0.05, hi - lo), (x, 0.025, (lo + hi) / 2), ASPHALT)
        children = [roads.build("roads")]
        for r in shown:
            side = r["side"]
            lx, lz = r["inLine"][0] - mx, r["inLine"][1] - mz
            length = r["outLine"][0] - r["inLine"][0]
            lot = Model()  # in the row's space: its in-line point at the origin, spaces along +x
            lot.box((length, 0.06, 5.0), (length / 2, 0.03, 0), ASPHALT)
            xs = [p[0] - mx - lx for p in r["roadPoints"]]
            first, last = min(xs), max(xs)
            bay_z = r["bays"][0][1] - r["inLine"][1]
            lot.box((last - first + 5.0, 0.05, 9.0), ((first + last) / 2, 0.025, bay_z), "#5a5a60")
            for i in range(len(xs) + 1):
                lot.box((0.18, 0.08, 8.5), (first - 2.5 + 5.0 * i, 0.06, bay_z), "#f4f4f4")
            for x in xs:
                lot.box((0.9, 0.09, 0.5), (x, 0.065, bay_z + side * 3.6), "#f2c12e")
            lot.box((last - first + 5.0, 0.3, 0.4), ((first + last) / 2, 0.15, bay_z + side * 4.8), "#b0b0b0")
            children.append(node("group_%d" % r["group"], lot.prims, lot.kids, pos=(lx, 0, lz)))
        deco = Model()
        for z in (lo - 4.0, hi + 4.0):
            x = in_x + 4.0
            while x < out_x:
                p_tree(deco, "round", x, z, 0.8, "#4c8c2c", y=0.0)
                x += 12.0
        if stage >= 4:
            for x in (in_x - 4.0, out_x + 4.0):
                p_lamp(deco, x, (lo + hi) / 2, y=0.0)
        if stage >= 8:
            # From this stage on the garage takes the cars that find no ground space: its sign lights.
            deco.box((3.0, 1.2, 0.2), (0, 7.0, 0), "#2f7ed8")
            deco.box((2.0, 0.6, 0.22), (0, 7.0, 0.02), "#f2c12e")
        children.append(deco.build("deco"))
        add("prefabs/Probe/" + name, node(name, [], children))


# ---- The advert ship (8001), the showcase stand (7001) ----------------------------------------------------


def gen_ship():
    m = Model()
    m.box((8.0, 2.6, 20.0), (0, 1.0, -1.0), "#f4f4f0")
    m.box((8.04, 0.8, 20.04), (0, -0.1, -1.0), "#c0392b")
    bow = Model()
    bow.cone((8.0, 6.0, 2.6), (0, 0, 0), "#f4f4f0")
    m.sub("bow", (0, 1.0, 12.0), (90, 0, 0), bow)
    m.box((7.0, 0.2, 22.0), (0, 2.4, 0), "#b5835a")
    m.box((6.0, 2.8, 9.0), (0, 3.9, -3.0), "#ffffff")
    m.box((6.05, 0.6, 9.05), (0, 4.5, -3.0), "#2e4a63")
    m.box((4.6, 2.0, 5.0), (0, 6.3, -4.0), "#ecf0f1")
    m.box((4.65, 0.5, 5.05), (0, 6.6, -4.0), "#2e4a63")
    m.cyl((1.4, 3.2, 1.4), (0, 8.6, -6.0), "#f2c12e")
    m.cyl((1.45, 0.6, 1.45), (0, 9.9, -6.0), "#2b2b2b")
    for z in (2.5, -9.0):
        for sx in (-1, 1):
            m.cyl((0.9, 0.25, 0.9), (sx * 4.05, 2.0, z), "#e74c3c")
    m.box((0.15, 5.0, 0.15), (0, 5.0, 6.5), "#dcdcdc")
    m.box((1.6, 0.9, 0.05), (0.85, 7.0, 6.5), "#2f7ed8")
    add("prefabs/Probe/boat", node("boat", [], [m.build("model")]))


def gen_showcase_stand():
    m = Model()
    m.cyl((6.0, 0.6, 6.0), (0, 0.3, 0), "#f2e6c9")
    m.cyl((6.4, 0.2, 6.4), (0, 0.1, 0), "#c9a44a")
    m.cyl((5.0, 0.05, 5.0), (0, 0.62, 0), "#e85d75")
    add("prefabs/Probe/Animal_1", node("Animal_1", [], [m.build("model")]))


# ---- Effects, the angry bubble and the seat widgets --------------------------------------------------------

# An effect's looks sit on the object of its particle system (or below it): they are what its particles
# show, so they belong on screen only while the system plays or has particles out.


def effect(name, duration, loop, on_awake, lifetime, look, extra=()):
    return node(name, [particles(duration, loop, on_awake, lifetime)] + look.prims, look.kids + list(extra))


def gen_effects():
    gold = "#f5c518"
    # The coin burst over a seat or gate after a payment.
    look = Model()
    for i, (x, y, z) in enumerate([(0, 0, 0), (-0.9, 0.6, 0.3), (0.8, 1.1, -0.2), (0.2, 1.8, 0.5)]):
        look.cyl((1.2, 0.2, 1.2), (x, y, z), gold)
        look.cyl((0.7, 0.22, 0.7), (x, y, z), "#ffe27a")
    add("prefabs/Effect/Fx_gold", effect("Fx_gold", 1.0, False, False, 0.8, look))

    # The mark over the next enclosure to open (and over affordable upgrades): always shown while active.
    mark = Model()
    mark.box((0.8, 2.4, 0.8), (0, 2.2, 0), "#ffd21f")
    mark.box((0.8, 0.8, 0.8), (0, 0.4, 0), "#ffd21f")
    mark.box((0.9, 2.5, 0.6), (0, 2.2, -0.15), "#e67e22")
    glow = Model()
    glow.cyl((2.6, 0.05, 2.6), (0, -0.2, 0), "#fff3b0")
    add("prefabs/Effect/Fx_tanhao", node("Fx_tanhao", mark.prims, [effect("glow", 1.0, True, True, 1.0, glow)]))

    # The tutorial's tap hint in the scene: a pointing hand over a ring.
    hand = Model()
    hand.cyl((3.0, 0.08, 3.0), (0, -3.8, 0), "#fff3b0")
    hand.box((1.0, 1.2, 0.5), (0, 0.6, 0), "#fde3c8")
    hand.box((0.35, 1.3, 0.35), (-0.2, -0.55, 0), "#fde3c8")
    hand.box((1.1, 0.3, 0.55), (0, 1.35, 0), "#2f7ed8")
    add("prefabs/Effect/Fx_Sence_Hand", effect("Fx_Sence_Hand", 1.0, True, True, 1.0, hand))

    # The same hint on a page, in the page's pixel units.
    uhand = Model()
    uhand.quad((90, 1, 90), (0, 0, 0), "#fff3b0")
    uhand.box((40, 48, 10), (10, -20, 0), "#fde3c8")
    uhand.box((14, 52, 10), (2, 26, 0), "#fde3c8")
    add("prefabs/Effect/Fx_Ui_Hand", effect("Fx_Ui_Hand", 1.0, True, True, 1.0, uhand))

    # Fireworks over a newly opened enclosure, where the showcase's orbit camera looks (world
    # units): a ring of bursts above it, seen from every side of the orbit.
    fw = Model()
    rng = Rng("Fx_yanhua")
    colours = ["#ff6b6b", "#feca57", "#48dbfb", "#ff9ff3", "#1dd1a1"]
    for i in range(12):
        a = 2 * math.pi * i / 12
        r = rng.uniform(5.0, 9.0)
        fw.sph((1.8, 1.8, 1.8), (r * math.cos(a), 13.0 + 3.0 * math.sin(3 * a), r * math.sin(a)),
               colours[i % len(colours)])
    add("prefabs/Effect/Fx_yanhua", effect("Fx_yanhua", 2.0, True, True, 1.5, fw))

    # Sparkles of the on-screen coin flight (page pixel units).
    sp = Model()
    for i in range(6):
        a = 2 * math.pi * i / 6
        sp.box((12, 12, 12), (30 * math.cos(a), 30 * math.sin(a), 0), "#ffe27a")
    sp.sph((26, 26, 26), (0, 0, 0), gold)
    add("prefabs/Effect/UI_Money", effect("UI_Money", 0.8, False, True, 0.6, sp))

    # An attribute rising on a page (page pixel units).
    up = Model()
    up.box((16, 40, 4), (0, 0, 0), "#2ecc71")
    up.box((40, 12, 4), (0, 24, 0), "#2ecc71")
    add("prefabs/Effect/Fx_Ui_NumberUp", effect("Fx_Ui_NumberUp", 1.0, False, True, 0.8, up))

    # A ticket booth's sale: paper tickets flying up.
    tk = Model()
    for i, (x, y, z) in enumerate([(0, 1.0, 0), (-0.8, 1.8, 0.2), (0.7, 2.5, -0.3)]):
        tk.box((1.0, 0.05, 0.6), (x, y, z), "#f9e79f")
    add("prefabs/Effect/Fx_ShouPiaoKou", effect("Fx_ShouPiaoKou", 1.0, False, True, 0.8, tk))

    # The car park growing: confetti over the lots (the car park's space).
    cp = Model()
    rng = Rng("Fx_ParkingUp")
    for i in range(24):
        cp.box((1.2, 0.1, 0.8), (rng.uniform(0, 44), rng.uniform(2, 8), rng.uniform(-10, 60)), colours[i % 5])
    add("prefabs/Effect/Fx_ParkingUp", effect("Fx_ParkingUp", 2.0, False, True, 1.5, cp))

    # An animal levelling up: a ring of rising sparks around it.
    au = Model()
    for i in range(8):
        a = 2 * math.pi * i / 8
        au.box((0.3, 0.8, 0.3), (1.6 * math.cos(a), 0.8 + 0.3 * (i % 3), 1.6 * math.sin(a)), "#7bed9f")
    au.cyl((3.6, 0.05, 3.6), (0, 0.05, 0), "#eccc68")
    add("prefabs/Effect/Fx_AnimalUp", effect("Fx_AnimalUp", 1.5, False, True, 1.0, au))

    # Shown over a seated visitor while it takes a photo or waves (looping while shown).
    cam = Model()
    cam.box((1.0, 0.6, 0.4), (0, 0, 0), "#2b2b2b")
    cam.cyl((0.4, 0.3, 0.4), (0, 0, 0.3), "#7f8c8d")
    cam.sph((0.9, 0.9, 0.9), (0.45, 0.55, 0.1), "#fffde1")
    add("prefabs/Effect/Fx_Camera", effect("Fx_Camera", 1.0, True, True, 0.5, cam))
    love = Model()
    for dx in (-0.22, 0.22):
        love.sph((0.55, 0.55, 0.4), (dx, 0.12, 0), "#ff4d6d")
    heart = Model()
    heart.cone((0.95, 0.7, 0.4), (0, 0, 0), "#ff4d6d")
    love.sub("tip", (0, -0.22, 0), (0, 0, 180), heart)
    love.sph((0.3, 0.3, 0.2), (0.7, 0.6, 0), "#ff8fa3")
    add("prefabs/Effect/Fx_Love", effect("Fx_Love", 1.0, True, True, 0.8, love))


def gen_expression():
    # The angry visitor's bubble; the game scales it to 8-10 on every axis.
    m = Model()
    m.sph((0.3, 0.26, 0.1), (0, 0, 0), "#ffffff")
    m.cone((0.1, 0.1, 0.05), (-0.05, -0.16, 0), "#ffffff")
    for a in (45, -45):
        bar = Model()
        bar.box((0.16, 0.04, 0.02), (0, 0, 0), "#e63946")
        m.sub("vein", (0, 0, 0.06), (0, 0, a), bar)
    add("prefabs/Expression/AngerExpression", node("AngerExpression", [], [m.build("model")]))


def gen_seat_widgets():
    # The countdown over a seat or gate, a world-space canvas turned to face up: "Text_UI" (scaled
    # by the game to VisitSeatCDScale) holds the ring and the image "Image_Skill", whose fill the
    # visit or check-in time runs up (the game sets it; it starts empty).
    # It reads as a stopwatch: a dark case with a light dial and the winding crown and its stem on
    # top; the fill sweeps the dial like a hand.
    case = prim("cylinder", (76, 2, 76), (0, 0, 0), "#2d3436")
    dial = prim("cylinder", (64, 2.4, 64), (0, 0, 0), "#f5f6fa")
    ring = node("ring", [case, dial], rot=(90, 0, 0))
    # (The canvas lies turned to the zoo camera, whose screen-up is this frame's -x.)
    crown = node("crown", [prim("box", (8, 8, 2), (-41, 0, 0), "#2d3436"),
                           prim("box", (7, 18, 2), (-47, 0, 0), "#2d3436")])
    fill = {"type": "Image", "imageType": "Filled", "color": "#27ae60", "raycastTarget": False,
            "fillMethod": "Radial360", "fillOrigin": 2, "fillAmount": 0}
    image = node("Image_Skill", [fill], rect=(56, 56))
    text_ui = node("Text_UI", [], [ring, crown, image], scale=(0.04, 0.04, 0.04), rect=(70, 70))
    canvas = {"type": "Canvas", "renderMode": "WorldSpace"}
    add("prefabs/VisitSeatGB", node("VisitSeatGB", [canvas], [text_ui], rot=(90, 0, 0), rect=(3, 3)))

    # The floating income text: the game writes the amount into the world text and plays
    # "UINumber" on the animator (disabled until then): the number rises and fades out, and stays
    # hidden at the end of the clip until the next payment plays it again.
    label = {"type": "TextLabel", "text": "", "color": "#ffd32a", "outline": "#5a3a00", "height": 2.0}
    rise = {"property": "localPosition", "keys": [[0, [0, 0, 0]], [0.3, [0, 2.5, 0]], [1.0, [0, 5.0, 0]]]}
    fade = {"property": "labelAlpha", "keys": [[0, 1], [0.45, 1], [1.0, 0]]}
    number = {"name": "UINumber", "length": 1.0, "loop": False, "curves": [rise, fade]}
    anim = {"type": "Animator", "states": [number], "enabled": False}
    add("prefabs/SceneFlutterText", node("SceneFlutterText", [], [node("SceneFlutterText01", [label, anim])]))


def gen_balloon():
    # The free-item balloon: tapped through the collider on its root; the animator on its first
    # child plays the arrival, hover and departure (arrival and departure lengths as in
    # content/configs/free_item_ad_config.json).
    m = Model()
    m.sph((8.0, 9.0, 8.0), (0, 9.5, 0), "#e74c3c")
    m.cyl((8.2, 1.2, 8.2), (0, 9.5, 0), "#f1c40f")
    m.sph((3.0, 2.0, 3.0), (0, 13.6, 0), "#f1c40f")
    m.cone((4.4, 3.0, 4.4), (0, 5.2, 0), "#e74c3c")
    for dx, dz in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
        m.box((0.08, 3.0, 0.08), (dx * 0.9, 2.9, dz * 0.9), "#6d4c2f")
    m.box((2.2, 1.4, 2.2), (0, 0.7, 0), "#a0703a")
    m.box((2.3, 0.2, 2.3), (0, 1.4, 0), "#6d4c2f")
    states = [
        {"name": "HotAirBalloon_Idle", "length": 3.0, "loop": True},
        {"name": "HotAirBalloon_Come", "length": 1.2, "loop": False},
        {"name": "HotAirBalloon_Leave", "length": 0.6, "loop": False},
    ]
    anim = {"type": "Animator", "states": states, "defaultState": "HotAirBalloon_Idle"}
    root_comps = [box_collider((8.4, 15.0, 8.4), (0, 7.5, 0))]
    add("prefabs/HotAirBalloon", node("HotAirBalloon", root_comps, [m.build("Balloon", comps=[anim])]))


# ---- Animals (resource ids 2201 to 4105) ---------------------------------------------------------------

BLACK = "#141414"
WHITE = "#f4f4f0"


def eyes(m, x, y, z, r=0.08, col=BLACK):
    for s in (-1, 1):
        m.sph((r, r, r), (s * x, y, z), col)


def ring(m, W, H, L, by, z, col, t=0.14, grow=1.04):
    """A band around an ellipsoid body (W, H, L) centred at height by, at length position z."""
    f = math.sqrt(max(0.05, 1 - (2 * z / L) ** 2))
    m.sph((W * f * grow, H * f * grow, t), (0, by, z), col)


def four_legs(m, W, L, H, by, t, col, xs=0.3, zs=0.32, front_raise=0.0, paw=None, shape="box"):
    """Legs from the ground up into an ellipsoid body (W, H, L) centred at height by."""
    for x in (-W * xs, W * xs):
        for z, raise_ in ((L * zs, front_raise), (-L * zs, 0.0)):
            f = math.sqrt(max(0.05, 1 - (2 * z / L) ** 2 - (2 * x / W) ** 2))
            h = by + raise_ - H / 2 * f + 0.2 * H * f
            if shape == "cyl":
                m.cyl((t, h, t), (x, h / 2, z), col)
            else:
                m.box((t, h, t), (x, h / 2, z), col)
            if paw:
                m.box((t * 1.15, t * 0.45, t * 1.3), (x, t * 0.22, z + t * 0.15), paw)


def feline(col, belly, L=2.0, W=0.75, H=0.8, leg=0.6, head=0.55, leg_col=None, paw=None, tail=1.1,
           tail_col=None, tail_tip=None, tail_up=False, ears="round", ear_col=None, mane=None,
           stripes=None, stripe_zone=(-0.9, 0.9), spots=None, saddle=None, teeth=False, muzzle=None,
           slope=0.0, bushy=False, snout=1.0):
    m = Model()
    by = leg + H / 2
    m.sph((W, H, L), (0, by + slope / 2, 0), col)
    m.sph((W * 0.82, H * 0.5, L * 0.78), (0, by - H * 0.2, 0), belly)
    four_legs(m, W, L, H, by, W * 0.26, leg_col or col, front_raise=slope, paw=paw)
    hy, hz = by + H * 0.32 + slope, L / 2 + head * 0.15
    if mane:
        m.sph((head * 1.75, head * 1.7, head * 1.2), (0, hy - head * 0.05, hz - head * 0.35), mane)
    m.sph((head, head * 0.9, head * 1.0), (0, hy, hz), col)
    mz = hz + head * 0.42 * snout
    m.sph((head * 0.55, head * 0.42, head * 0.55 * snout), (0, hy - head * 0.16, mz), muzzle or belly)
    m.box((head * 0.2, head * 0.14, head * 0.12), (0, hy - head * 0.04, mz + head * 0.26 * snout), BLACK)
    eyes(m, head * 0.22, hy + head * 0.14, hz + head * 0.42)
    for s in (-1, 1):
        if ears == "round":
            m.sph((head * 0.3, head * 0.3, head * 0.14), (s * head * 0.3, hy + head * 0.45, hz - head * 0.1),
                  ear_col or col)
        else:
            m.cone((head * 0.3, head * 0.5 if ears == "big" else head * 0.36, head * 0.18),
                   (s * head * 0.26, hy + head * 0.55, hz - head * 0.1), ear_col or col)
    if teeth:
        for s in (-1, 1):
            m.box((0.05, head * 0.5, 0.05), (s * head * 0.12, hy - head * 0.55, mz + head * 0.1), WHITE)
    if stripes:
        n = 9
        for i in range(n):
            z = L * (stripe_zone[0] + (stripe_zone[1] - stripe_zone[0]) * i / (n - 1)) / 2
            ring(m, W, H, L, by, z, stripes, t=0.09)
        ring(m, head, head * 0.9, head, hy, hz - head * 0.2, stripes, t=0.06)
    if spots:
        rng = Rng(col + spots)
        for i in range(14):
            z = rng.uniform(-0.4, 0.4) * L
            x = rng.uniform(-0.35, 0.35) * W
            f = math.sqrt(max(0.05, 1 - (2 * z / L) ** 2 - (2 * x / W) ** 2))
            m.sph((0.16, 0.1, 0.16), (x, by + H / 2 * f, z), spots)
    if saddle:
        m.sph((W * 0.9, H * 0.45, L * 0.62), (0, by + H * 0.3, -L * 0.05), saddle)
    if tail:
        tt = W * (0.35 if bushy else 0.13)
        end = m.seg("tail", (0, by + H * 0.15, -L / 2 + 0.05), tail, tt, -60 if tail_up else -125,
                    tail_col or col, shape="sph" if bushy else "box")
        if tail_tip:
            m.sph((W * 0.22, W * 0.22, W * 0.22), end, tail_tip)
    return m


def bear(col, L=2.0, W=1.05, H=1.1, leg=0.5, head=0.7, muzzle="#c8a882", leg_col=None, ear_col=None,
         band=None, patches=None):
    m = feline(col, col, L=L, W=W, H=H, leg=leg, head=head, leg_col=leg_col, tail=0.25, ears="round",
               ear_col=ear_col, muzzle=muzzle, snout=0.8)
    m.sph((W * 0.8, H * 0.5, L * 0.4), (0, leg + H * 0.85, L * 0.15), leg_col if band else col)
    if band:
        ring(m, W, H, L, leg + H / 2, L * 0.25, band, t=0.5)
    if patches:
        hy, hz = leg + H * 0.82, L / 2 + head * 0.15
        for s in (-1, 1):
            m.sph((head * 0.3, head * 0.25, head * 0.12), (s * head * 0.22, hy + head * 0.12, hz + head * 0.4), patches)
    return m


def croc(col, belly, L=3.8, W=0.85, H=0.42, snout=0.95, snout_w=0.32, bands=None, scute="#3a3a2a"):
    m = Model()
    by = 0.16 + H / 2
    m.sph((W, H, L * 0.5), (0, by, 0), col)
    m.sph((W * 0.85, H * 0.45, L * 0.45), (0, by - H * 0.25, 0), belly)
    m.seg("tail", (0, by, -L * 0.2), L * 0.5, (W * 0.55, H * 0.8), -92, col, shape="cone")
    m.box((W * 0.55, H * 0.7, 0.5), (0, by + 0.02, L * 0.25), col)
    m.box((W * snout_w * 1.6, H * 0.4, L * 0.22 * snout), (0, by - 0.02, L * 0.25 + L * 0.11 * snout + 0.2), col)
    m.box((W * snout_w * 1.5, 0.04, L * 0.2 * snout), (0, by - 0.14, L * 0.25 + L * 0.11 * snout + 0.2), "#f0e6c8")
    for s in (-1, 1):
        m.sph((0.14, 0.12, 0.14), (s * W * 0.18, by + H * 0.42, L * 0.25), "#d9c24a")
        for z in (L * 0.16, -L * 0.14):
            m.box((0.36, 0.2, 0.2), (s * W * 0.55, 0.1, z), col)
            m.box((0.16, 0.3, 0.16), (s * W * 0.42, 0.15, z), col)
    for i in range(7):
        z = -L * 0.18 + L * 0.06 * i
        for s in (-1, 1):
            m.box((0.1, 0.1, 0.18), (s * W * 0.16, by + H * 0.5, z), scute)
    if bands:
        for i in range(4):
            ring(m, W, H, L * 0.5, by, -L * 0.2 + L * 0.1 * i, bands, t=0.12, grow=1.03)
    return m


def theropod(col, belly, stripe):
    m = Model()
    hip, L = 0.95, 2.4
    m.sph((0.6, 0.7, 1.2), (0, hip + 0.2, 0), col)
    m.sph((0.5, 0.4, 1.0), (0, hip + 0.02, 0.05), belly)
    for s in (-1, 1):
        m.box((0.26, 0.7, 0.4), (s * 0.24, hip - 0.15, -0.05), col)
        m.box((0.14, 0.55, 0.14), (s * 0.24, 0.3, -0.1), shade(col, 0.85))
        m.box((0.22, 0.1, 0.45), (s * 0.24, 0.05, 0.05), shade(col, 0.7))
        m.box((0.07, 0.3, 0.07), (s * 0.2, hip + 0.05, 0.55), col)
    neck = m.seg("neck", (0, hip + 0.35, 0.45), 0.55, 0.3, 35, col)
    m.box((0.34, 0.32, 0.62), (0, neck[1], neck[2] + 0.2), col)
    m.box((0.3, 0.1, 0.5), (0, neck[1] - 0.16, neck[2] + 0.24), "#8a2a1a")
    eyes(m, 0.16, neck[1] + 0.08, neck[2] + 0.25, 0.07, "#e8c020")
    m.seg("tail", (0, hip + 0.25, -0.5), 1.3, (0.26, 0.22), -98, col, shape="cone")
    for i in range(5):
        ring(m, 0.6, 0.7, 1.2, hip + 0.2, -0.4 + 0.2 * i, stripe, t=0.07)
    return m


def sauropod(col, belly, L=16.0, neck=8.0, tilt=40, tail=8.0, neck_t=1.3, spots=None):
    m = Model()
    leg, W, H, BL = 2.6, 4.0, 4.4, L * 0.5
    by = leg + H / 2
    m.sph((W, H, BL), (0, by, 0), col)
    m.sph((W * 0.8, H * 0.45, BL * 0.8), (0, by - H * 0.25, 0), belly)
    four_legs(m, W, BL, H, by, 1.7, shade(col, 0.9), shape="cyl", zs=0.3)
    base = (0, by + H * 0.1, BL * 0.38)
    mid = m.seg("neck", base, neck * 0.5, neck_t * 1.5, tilt, col, shape="cyl")
    end = m.seg("neck_top", mid, neck * 0.5, neck_t, tilt + 8, col, shape="cyl")
    m.sph((neck_t * 1.6, neck_t * 1.6, neck_t * 1.6), mid, col)
    m.box((0.9, 0.75, 1.5), (0, end[1], end[2] + 0.4), col)
    eyes(m, 0.4, end[1] + 0.15, end[2] + 0.7, 0.14)
    m.seg("tail", (0, by, -BL * 0.35), tail, (2.0, 1.8), -100, col, shape="cone")
    if spots:
        for i in range(6):
            m.sph((0.8, 0.3, 0.8), ((i % 2 - 0.5) * 1.2, by + H * 0.48, -BL * 0.3 + i * BL * 0.12), spots)
    return m


def ceratops(col, belly, frill_col, horns, frill=2.4, spikes=False):
    m = Model()
    leg, W, H, L = 1.0, 2.4, 2.0, 4.6
    by = leg + H / 2
    m.sph((W, H, L), (0, by, 0), col)
    m.sph((W * 0.8, H * 0.45, L * 0.8), (0, by - H * 0.25, 0), belly)
    four_legs(m, W, L, H, by, 0.55, shade(col, 0.9))
    hz, hy = L / 2 + 0.5, by + 0.1
    m.box((1.1, 1.0, 1.6), (0, hy, hz), col)
    m.cone((0.6, 0.5, 0.6), (0, hy - 0.3, hz + 0.95), shade(col, 0.8))
    fr = Model()
    fr.cyl((frill, 0.15, frill), (0, 0, 0), frill_col)
    if spikes:
        for i in range(6):
            a = math.pi * (0.1 + 0.8 * i / 5)
            # Radial in the frill's plane (its local xz).
            fr.seg("spike", (frill / 2 * math.cos(a), 0, -frill / 2 * math.sin(a)), 0.9, 0.25, 90, "#e8dcc0",
                   yaw=90 + math.degrees(a), shape="cone")
    m.sub("frill", (0, hy + 0.5, hz - 0.6), (75, 0, 0), fr)
    eyes(m, 0.5, hy + 0.2, hz + 0.3, 0.12)
    for name, base, length, tilt, yaw in horns:
        m.seg(name, (base[0], hy + base[1], hz + base[2]), length, 0.22, tilt, "#e8dcc0", yaw=yaw, shape="cone")
    m.seg("tail", (0, by, -L / 2 + 0.2), 2.2, (0.8, 0.7), -100, col, shape="cone")
    return m


def stego(col, belly, plate_col, plates=True, shoulder_spikes=False, rear_spikes=False, plate_h=1.2):
    m = Model()
    W, H, L = 1.9, 2.2, 5.0
    m.sph((W, H, L), (0, 1.3 + H / 2, 0), col)
    m.sph((W * 0.8, H * 0.4, L * 0.8), (0, 1.3 + H * 0.25, 0), belly)
    four_legs(m, W, L, H, 1.3 + H / 2, 0.5, shade(col, 0.9))
    head = m.seg("neck", (0, 2.1, L / 2 - 0.6), 1.2, 0.55, 115, col)
    m.box((0.6, 0.55, 1.0), (0, head[1], head[2] + 0.3), col)
    eyes(m, 0.25, head[1] + 0.15, head[2] + 0.5, 0.09)
    top = 1.3 + H
    for i in range(7):
        z = -L * 0.32 + L * 0.1 * i
        f = math.sqrt(max(0.1, 1 - (2 * z / L) ** 2))
        h = plate_h * (0.6 + 0.5 * math.sin(math.pi * (i + 0.5) / 7))
        for s in (-1, 1):
            x = s * 0.22
            y = 1.3 + H / 2 + H / 2 * f - 0.1
            if plates and not (rear_spikes and i < 3):
                m.box((0.12, h, h * 0.9), (x, y + h / 2, z + s * 0.15), plate_col)
            else:
                m.cone((0.3, h * 0.9, 0.3), (x, y + h * 0.45, z + s * 0.15), plate_col)
    if shoulder_spikes:
        for s in (-1, 1):
            m.seg("shoulder_spike", (s * W * 0.45, 2.1, L * 0.22), 1.6, 0.3, 80, "#e8dcc0", yaw=s * 80, shape="cone")
    end = m.seg("tail", (0, top - 0.9, -L / 2 + 0.3), 2.4, (0.8, 0.7), -105, col, shape="cone")
    for s in (-1, 1):
        for dz in (0.0, 0.4):
            m.seg("tail_spike", (end[0], end[1] + 0.05, end[2] + 0.3 + dz), 0.9, 0.14, 40, "#e8dcc0", yaw=s * 90,
                  shape="cone")
    return m


def ankylo(col, belly, stud, side_spikes=3, forward_spikes=False, club=True):
    m = Model()
    W, H, L = 2.8, 1.4, 4.6
    by = 0.6 + H / 2
    m.sph((W, H, L), (0, by, 0), col)
    m.sph((W * 0.85, H * 0.45, L * 0.85), (0, by - H * 0.25, 0), belly)
    four_legs(m, W, L, H, by, 0.5, shade(col, 0.85), xs=0.25)
    m.box((1.0, 0.7, 0.9), (0, by - 0.05, L / 2 + 0.3), col)
    eyes(m, 0.4, by + 0.1, L / 2 + 0.6, 0.09)
    for i in range(5):
        for j in range(3):
            z = -L * 0.3 + L * 0.15 * i
            x = (j - 1) * W * 0.22
            f = math.sqrt(max(0.1, 1 - (2 * z / L) ** 2 - (2 * x / W) ** 2))
            m.box((0.32, 0.2, 0.32), (x, by + H / 2 * f, z), stud)
    for i in range(side_spikes):
        z = L * 0.3 - L * 0.6 * i / max(1, side_spikes - 1)
        for s in (-1, 1):
            m.seg("side_spike", (s * W * 0.45, by, z), 0.8, 0.28, 90, "#e8dcc0", yaw=s * 90, shape="cone")
    if forward_spikes:
        for s in (-1, 1):
            m.seg("shoulder_spike", (s * W * 0.4, by + 0.2, L * 0.35), 1.2, 0.3, 70, "#e8dcc0", yaw=s * 25, shape="cone")
    end = m.seg("tail", (0, by, -L / 2 + 0.2), 2.2, (0.6, 0.5), -95, col, shape="cone")
    if club:
        m.sph((0.9, 0.5, 0.7), end, stud)
    return m


def kangaroo(col, belly, size=1.0, tail_col=None):
    m = Model()
    s = size
    m.sph((0.6 * s, 1.0 * s, 0.65 * s), (0, 0.95 * s, 0), col)
    m.sph((0.45 * s, 0.7 * s, 0.4 * s), (0, 0.9 * s, 0.15 * s), belly)
    for x in (-0.24 * s, 0.24 * s):
        m.box((0.24 * s, 0.55 * s, 0.7 * s), (x, 0.45 * s, -0.05 * s), col)
        m.box((0.2 * s, 0.12 * s, 0.75 * s), (x, 0.06 * s, 0.2 * s), shade(col, 0.8))
        m.box((0.09 * s, 0.4 * s, 0.09 * s), (x * 0.6, 1.1 * s, 0.32 * s), col)
    hy = 1.6 * s
    m.sph((0.32 * s, 0.3 * s, 0.42 * s), (0, hy, 0.16 * s), col)
    m.box((0.08 * s, 0.06 * s, 0.06 * s), (0, hy - 0.02 * s, 0.38 * s), BLACK)
    eyes(m, 0.09 * s, hy + 0.05 * s, 0.3 * s, 0.05 * s)
    for x in (-0.09 * s, 0.09 * s):
        m.box((0.08 * s, 0.3 * s, 0.05 * s), (x, hy + 0.25 * s, 0.06 * s), col)
    m.seg("tail", (0, 0.6 * s, -0.25 * s), 1.1 * s, (0.22 * s, 0.22 * s), -118, tail_col or col, shape="cone")
    return m


def monkey(col, face, size=1.0, tail=1.0, beard=None, brow=None):
    m = Model()
    s = size
    m.sph((0.48 * s, 0.6 * s, 0.42 * s), (0, 0.45 * s, 0), col)
    for x in (-0.2 * s, 0.2 * s):
        m.box((0.16 * s, 0.16 * s, 0.42 * s), (x, 0.1 * s, 0.1 * s), col)
        m.box((0.1 * s, 0.45 * s, 0.1 * s), (x * 1.35, 0.35 * s, 0.12 * s), col)
    hy = 0.92 * s
    m.sph((0.38 * s, 0.36 * s, 0.36 * s), (0, hy, 0.04 * s), col)
    m.sph((0.26 * s, 0.24 * s, 0.12 * s), (0, hy - 0.02 * s, 0.19 * s), face)
    eyes(m, 0.06 * s, hy + 0.03 * s, 0.25 * s, 0.05 * s)
    for x in (-0.19 * s, 0.19 * s):
        m.sph((0.1 * s, 0.12 * s, 0.05 * s), (x, hy + 0.02 * s, 0.02 * s), face)
    if beard:
        m.sph((0.24 * s, 0.2 * s, 0.16 * s), (0, hy - 0.2 * s, 0.14 * s), beard)
    if brow:
        m.box((0.28 * s, 0.05 * s, 0.05 * s), (0, hy + 0.1 * s, 0.2 * s), brow)
    if tail:
        end = m.seg("tail", (0, 0.2 * s, -0.18 * s), 0.6 * s * tail, 0.07 * s, -100, col)
        m.seg("tail_tip", end, 0.5 * s * tail, 0.06 * s, -25, col)
    return m


def deer(col, belly, L=1.5, leg=0.85, antler="#e8d8b0", tines=2, palmate=False, spots=None, lips=None,
         tail_col=WHITE, neck_col=None, size=1.0):
    m = Model()
    s = size
    W, H = 0.55 * s, 0.6 * s
    L, leg = L * s, leg * s
    by = leg + H / 2
    m.sph((W, H, L), (0, by, 0), col)
    m.sph((W * 0.8, H * 0.5, L * 0.75), (0, by - H * 0.2, 0), belly)
    four_legs(m, W, L, H, by, 0.12 * s, shade(col, 0.9), paw=BLACK)
    end = m.seg("neck", (0, by + H * 0.2, L * 0.36), 0.6 * s, 0.22 * s, 30, neck_col or col)
    hx, hy, hz = 0, end[1] + 0.05 * s, end[2] + 0.1 * s
    m.sph((0.26 * s, 0.26 * s, 0.4 * s), (hx, hy, hz), col)
    m.sph((0.16 * s, 0.14 * s, 0.2 * s), (hx, hy - 0.06 * s, hz + 0.2 * s), lips or shade(col, 0.8))
    eyes(m, 0.11 * s, hy + 0.05 * s, hz + 0.1 * s, 0.05 * s)
    for x in (-1, 1):
        m.cone((0.12 * s, 0.2 * s, 0.06 * s), (x * 0.15 * s, hy + 0.14 * s, hz - 0.1 * s), col)
        if palmate:
            m.seg("antler", (x * 0.1 * s, hy + 0.12 * s, hz - 0.05 * s), 0.3 * s, 0.06 * s, 0, antler, yaw=0,
                  roll=-x * 60)
            m.box((0.9 * s, 0.08 * s, 0.5 * s), (x * 0.55 * s, hy + 0.35 * s, hz - 0.05 * s), antler)
        elif antler:
            m.seg("antler", (x * 0.08 * s, hy + 0.12 * s, hz - 0.05 * s), 0.55 * s, 0.05 * s, -15, antler,
                  roll=-x * 25)
            for t in range(tines):
                base = (x * (0.1 + 0.05 * t) * s, hy + (0.3 + 0.12 * t) * s, hz - 0.1 * s)
                m.seg("tine", base, 0.25 * s, 0.04 * s, 35, antler, roll=-x * 30)
    m.sph((0.12 * s, 0.14 * s, 0.08 * s), (0, by + H * 0.25, -L / 2), tail_col)
    if spots:
        rng = Rng(col + "deer")
        for i in range(12):
            z = rng.uniform(-0.35, 0.35) * L
            x = rng.uniform(-0.3, 0.3) * W
            f = math.sqrt(max(0.05, 1 - (2 * z / L) ** 2 - (2 * x / W) ** 2))
            m.sph((0.08 * s, 0.05 * s, 0.08 * s), (x, by + H / 2 * f, z), spots)
    return m


def rhino(col, horns, L=3.2, W=1.5, H=1.4, leg=0.6, fold=None, hairy=None, wide=1.0):
    m = Model()
    by = leg + H / 2
    m.sph((W, H, L), (0, by, 0), col)
    four_legs(m, W, L, H, by, 0.45, shade(col, 0.9), shape="cyl")
    hy, hz = by - 0.1, L / 2 + 0.35
    m.box((0.75 * wide, 0.75, 1.1), (0, hy, hz), col)
    m.box((0.6 * wide, 0.5, 0.4), (0, hy - 0.15, hz + 0.6), shade(col, 0.9))
    eyes(m, 0.38 * wide, hy + 0.1, hz + 0.1, 0.07)
    for x in (-0.3, 0.3):
        m.cone((0.18, 0.3, 0.12), (x, hy + 0.5, hz - 0.4), col)
    for i, (length, dz) in enumerate(horns):
        m.seg("horn", (0, hy + 0.35, hz + 0.55 - dz), length, 0.3 - 0.08 * i, 15, "#d8cbb0", shape="cone")
    if fold:
        for z in (L * 0.2, -L * 0.18):
            ring(m, W, H, L, by, z, fold, t=0.12, grow=1.05)
    if hairy:
        for i in range(10):
            m.box((0.05, 0.18, 0.05), ((i % 3 - 1) * 0.3, by + H * 0.48, -L * 0.35 + i * L * 0.07), hairy)
    m.seg("tail", (0, by + 0.2, -L / 2), 0.6, 0.08, -160, col)
    return m


def elephant(col, L=3.6, W=2.2, H=2.2, leg=1.2, head=1.4, ears=1.7, tusks=0.8, freckles=None, dome=False):
    m = Model()
    by = leg + H / 2
    m.sph((W, H, L), (0, by, 0), col)
    four_legs(m, W, L, H, by, 0.7, shade(col, 0.95), shape="cyl")
    hy, hz = by + H * 0.25, L / 2 + head * 0.1
    m.sph((head, head * 1.05, head), (0, hy, hz), col)
    if dome:
        for x in (-0.25, 0.25):
            m.sph((head * 0.5, head * 0.4, head * 0.5), (x * head, hy + head * 0.45, hz), col)
    for sx in (-1, 1):
        m.sph((0.16, ears, ears * 0.85), (sx * head * 0.52, hy - 0.05, hz - head * 0.35), shade(col, 0.92))
        if freckles:
            m.sph((0.17, ears * 0.35, ears * 0.3), (sx * head * 0.53, hy + ears * 0.2, hz - head * 0.2), freckles)
    eyes(m, head * 0.32, hy + head * 0.1, hz + head * 0.38, 0.1)
    e1 = m.seg("trunk", (0, hy - head * 0.15, hz + head * 0.4), 0.9, 0.42, 150, col, shape="cyl")
    m.seg("trunk_tip", e1, 0.8, 0.3, 180, col, shape="cyl")
    if tusks:
        for sx in (-1, 1):
            m.seg("tusk", (sx * head * 0.22, hy - head * 0.35, hz + head * 0.35), tusks, 0.14, 125, "#fffaf0",
                  shape="cone")
    m.seg("tail", (0, by + H * 0.2, -L / 2), 1.0, 0.1, -165, col)
    return m


def peacock(body, neck, fan, eye, crest):
    m = Model()
    m.sph((0.42, 0.48, 0.7), (0, 0.6, 0), body)
    for x in (-0.1, 0.1):
        m.box((0.05, 0.45, 0.05), (x, 0.22, 0.02), "#9a8a7a")
    end = m.seg("neck", (0, 0.75, 0.25), 0.45, 0.14, 12, neck)
    m.sph((0.18, 0.18, 0.22), (0, end[1] + 0.05, end[2] + 0.03), neck)
    m.cone((0.05, 0.1, 0.08), (0, end[1] + 0.02, end[2] + 0.16), "#c8b89a")
    for x in (-0.04, 0.0, 0.04):
        m.box((0.02, 0.16, 0.02), (x, end[1] + 0.2, end[2]), crest)
        m.sph((0.05, 0.05, 0.05), (x, end[1] + 0.29, end[2]), crest)
    fm = Model()
    fm.cyl((2.0, 0.05, 2.0), (0, 0, 0), fan)
    for i in range(9):
        a = math.pi * (0.1 + 0.8 * i / 8)
        for r in (0.55, 0.85):
            fm.sph((0.16, 0.08, 0.16), (r * math.cos(a), 0.03, -r * math.sin(a)), eye)
    m.sub("fan", (0, 1.02, -0.45), (80, 0, 0), fm)
    return m


def wader(body, neck, wing, leg, bill, neck_len=0.55, bill_len=0.35, bent=False, face=None):
    m = Model()
    m.sph((0.38, 0.42, 0.75), (0, 1.05, 0), body)
    m.box((0.36, 0.2, 0.45), (0, 1.12, -0.25), wing)
    for x in (-0.09, 0.09):
        m.cyl((0.05, 0.85, 0.05), (x, 0.43, 0), leg)
        m.box((0.08, 0.03, 0.2), (x, 0.02, 0.06), leg)
    if bent:
        e1 = m.seg("neck", (0, 1.15, 0.3), neck_len * 0.6, 0.09, 40, neck)
        end = m.seg("neck_top", e1, neck_len * 0.55, 0.09, -20, neck)
    else:
        end = m.seg("neck", (0, 1.15, 0.3), neck_len, 0.11, 18, neck)
    m.sph((0.15, 0.15, 0.2), (0, end[1] + 0.04, end[2] + 0.02), face or neck)
    m.seg("bill", (0, end[1] + 0.02, end[2] + 0.1), bill_len, 0.05, 125 if bent else 100, bill, shape="cone")
    eyes(m, 0.06, end[1] + 0.07, end[2] + 0.06, 0.035)
    return m


def eagle(body, head, wing, beak, tail, crest=None, shoulder=None):
    m = Model()
    m.sph((0.42, 0.6, 0.5), (0, 0.6, 0), body)
    for x in (-0.1, 0.1):
        m.box((0.07, 0.3, 0.07), (x, 0.15, 0.05), "#e8c020")
        m.box((0.12, 0.04, 0.16), (x, 0.02, 0.1), "#e8c020")
    m.sph((0.3, 0.3, 0.32), (0, 1.0, 0.12), head)
    m.seg("beak", (0, 1.0, 0.26), 0.18, 0.09, 115, beak, shape="cone")
    eyes(m, 0.1, 1.06, 0.24, 0.045, "#f0c020")
    for s in (-1, 1):
        wm = Model()
        wm.box((0.9, 0.07, 0.45), (s * 0.45, 0, 0), wing)
        wm.box((0.35, 0.05, 0.3), (s * 0.95, 0, -0.05), shade(wing, 0.7))
        if shoulder:
            wm.box((0.3, 0.08, 0.3), (s * 0.2, 0.01, 0.05), shoulder)
        m.sub("wing", (s * 0.15, 0.8, -0.05), (0, 0, -s * 25), wm)
    m.box((0.3, 0.06, 0.4), (0, 0.35, -0.35), tail)
    if crest:
        for i in range(4):
            m.seg("crest", (0, 1.1, 0.05 - 0.04 * i), 0.2, 0.04, -40 - 15 * i, crest)
    return m


def ratite(body, neck, leg, head, size=1.0, casque=None, wattle=None, wingtip=None, spots=None):
    m = Model()
    s = size
    m.sph((0.9 * s, 0.8 * s, 1.15 * s), (0, 1.35 * s, 0), body)
    if wingtip:
        for x in (-0.4 * s, 0.4 * s):
            m.sph((0.12 * s, 0.35 * s, 0.5 * s), (x, 1.35 * s, -0.25 * s), wingtip)
    for x in (-0.18 * s, 0.18 * s):
        m.cyl((0.14 * s, 1.0 * s, 0.14 * s), (x, 0.5 * s, 0), leg)
        m.box((0.18 * s, 0.06 * s, 0.3 * s), (x, 0.03 * s, 0.08 * s), leg)
    end = m.seg("neck", (0, 1.55 * s, 0.35 * s), 0.9 * s, 0.14 * s, 10, neck)
    m.sph((0.22 * s, 0.2 * s, 0.28 * s), (0, end[1] + 0.05 * s, end[2] + 0.05 * s), head)
    m.cone((0.1 * s, 0.16 * s, 0.1 * s), (0, end[1] + 0.02 * s, end[2] + 0.24 * s), "#c8b89a")
    eyes(m, 0.08 * s, end[1] + 0.09 * s, end[2] + 0.1 * s, 0.04 * s)
    if casque:
        m.box((0.08 * s, 0.22 * s, 0.2 * s), (0, end[1] + 0.2 * s, end[2] + 0.04 * s), casque)
    if wattle:
        m.sph((0.1 * s, 0.22 * s, 0.08 * s), (0, end[1] - 0.3 * s, end[2] - 0.02 * s), wattle)
    if spots:
        for i in range(8):
            m.sph((0.12 * s, 0.06 * s, 0.12 * s), ((i % 3 - 1) * 0.25 * s, 1.73 * s, -0.4 * s + i * 0.1 * s), spots)
    return m


def swan(body, neck, bill, knob=None, size=1.0):
    m = Model()
    s = size
    m.sph((0.62 * s, 0.46 * s, 1.0 * s), (0, 0.42 * s, 0), body)
    m.cone((0.3 * s, 0.3 * s, 0.2 * s), (0, 0.55 * s, -0.5 * s), body)
    for x in (-0.12 * s, 0.12 * s):
        m.box((0.06 * s, 0.22 * s, 0.06 * s), (x, 0.11 * s, 0.05 * s), BLACK)
        m.box((0.16 * s, 0.03 * s, 0.18 * s), (x, 0.015 * s, 0.1 * s), BLACK)
    e1 = m.seg("neck", (0, 0.55 * s, 0.38 * s), 0.45 * s, 0.13 * s, -8, neck)
    e2 = m.seg("neck_top", e1, 0.3 * s, 0.12 * s, 45, neck)
    m.sph((0.16 * s, 0.15 * s, 0.22 * s), (0, e2[1], e2[2] + 0.04 * s), neck)
    m.seg("bill", (0, e2[1] - 0.02 * s, e2[2] + 0.14 * s), 0.2 * s, 0.07 * s, 105, bill, shape="cone")
    eyes(m, 0.07 * s, e2[1] + 0.03 * s, e2[2] + 0.06 * s, 0.035 * s)
    if knob:
        m.sph((0.07 * s, 0.07 * s, 0.07 * s), (0, e2[1] + 0.06 * s, e2[2] + 0.13 * s), knob)
    return m


# Species 1 to 20, variants 1 to 5 (the order of the animal table's names).
def species_models(ss):
    if ss == 1:  # tigers
        return [
            feline("#e07b24", "#f7e3c6", stripes="#2b1a10", tail=1.0),
            feline("#7b8fa6", "#dfe6ee", stripes="#2a2f3a", tail=1.0),
            feline("#d9a441", "#f3e2b8", spots="#3a2a14", W=0.85, tail=0.8),
            feline("#8a6a4a", "#d8c2a0", stripes="#3a2a1a", stripe_zone=(-0.9, 0.0), teeth=True, L=1.6, H=0.7,
                   leg=0.5, head=0.5, tail=0.6),
            feline("#f2efe8", "#ffffff", stripes="#3a3a3a", L=2.2, H=0.85, tail=1.1),
        ]
    if ss == 2:  # wolves and kin
        w = dict(L=1.4, W=0.55, H=0.6, leg=0.6, head=0.42, ears="pointed", tail=0.8, bushy=True, snout=1.5)
        return [
            feline("#c8a26a", "#e8d3a8", stripes="#5a4630", slope=0.2, **dict(w, tail=0.5)),
            feline("#8d7b68", "#d8cdbd", **w),
            feline("#b5703a", "#e8c8a0", saddle="#2a2624", **w),
            feline("#c0572a", "#e8b48a", leg_col=BLACK, saddle="#2a1a10", **dict(w, leg=0.9, ears="big")),
            feline("#dcdcd6", "#f4f4f0", **dict(w, L=1.6, H=0.68)),
        ]
    if ss == 3:  # big cats of the lion enclosure
        return [
            feline("#c49a6c", "#eadcc6", tail=1.2, L=1.9, H=0.75),
            feline("#d4a24c", "#f0dcb0", mane="#6b3f1f", tail_tip="#4a2a10"),
            feline("#c9a064", "#ecd8b4", mane="#a0703a", tail_tip="#6a4a20", L=1.9),
            feline("#2a2624", "#3a3634", tail=1.2, L=1.9, H=0.75, muzzle="#4a4642"),
            feline("#efe4cc", "#fbf5e8", mane="#e2cfa3", tail_tip="#c8b088"),
        ]
    if ss == 4:  # bears
        return [
            bear("#6b4a2f"),
            bear("#25211f", muzzle="#b8946a"),
            bear("#e8dcc0", muzzle="#f4ecd8"),
            bear("#f4f4ee", L=2.5, H=1.2, head=0.65, muzzle="#f4f4ee"),
            bear("#f4f4f0", muzzle="#f4f4f0", leg_col=BLACK, ear_col=BLACK, band=BLACK, patches=BLACK, L=1.8),
        ]
    if ss == 5:  # crocodiles
        return [
            croc("#6f7a3e", "#d8d0a0"),
            croc("#2f332a", "#8a8a70", L=3.2),
            croc("#3e4a2a", "#c8c098", snout=0.8, snout_w=0.42),
            croc("#7d6f3f", "#e0d4a8", bands="#4a3f22", L=4.2),
            croc("#b8a878", "#efe6c8", snout=1.2, snout_w=0.26),
        ]
    if ss == 6:  # small theropods: one model for the species
        return [theropod("#6b7a3a", "#c8c090", "#3a4420")] * 5
    if ss == 7:  # sauropods
        return [
            sauropod("#8a8f6a", "#c8c8a8", neck=9.5, tilt=35),
            sauropod("#9a8a6a", "#d0c4a8", neck=7.5, tilt=62, tail=9.5),
            sauropod("#7a7f8a", "#b8bcc4", neck=6.5, tilt=42, neck_t=1.7),
            sauropod("#a08060", "#d8c4a8", neck=7.0, tilt=38, spots="#6a4a30"),
            sauropod("#6f7a5a", "#b8c0a0", L=18.0, neck=9.0, tilt=50, tail=10.0),
        ]
    if ss == 8:  # horned dinosaurs
        nose = ("nose_horn", (0, 0.4, 0.7), 1.1, 30, 0)
        brow = [("brow_horn", (x, 0.55, 0.3), 1.2, 55, 0) for x in (-0.35, 0.35)]
        cheek = [("cheek_horn", (x, 0.0, 0.2), 0.6, 90, 90 if x > 0 else -90) for x in (-0.55, 0.55)]
        return [
            ceratops("#8b7a52", "#d0c4a0", "#c0703a", [("nose_horn", (0, 0.4, 0.7), 1.4, 25, 0)], frill=2.0),
            ceratops("#7a5a3a", "#c8b090", "#d8a040", brow + [("nose_horn", (0, 0.4, 0.7), 0.4, 30, 0)], frill=3.2),
            ceratops("#6f7a4a", "#c8c8a0", "#a0602a", brow + [nose], frill=2.4),
            ceratops("#9a6a4a", "#d8c0a8", "#e0b050", brow + [nose] + cheek, frill=2.8),
            ceratops("#7a6a5a", "#c8bca8", "#b05030", [("nose_horn", (0, 0.4, 0.7), 1.3, 25, 0)], frill=2.2,
                     spikes=True),
        ]
    if ss == 9:  # plated dinosaurs
        return [
            stego("#7a8a5a", "#c8d0a8", "#c06030", plate_h=0.8),
            stego("#8a6a4a", "#d0c0a0", "#a04a20", shoulder_spikes=True, plate_h=0.9),
            stego("#a08a5a", "#e0d0a8", "#e8dcc0", rear_spikes=True, plate_h=1.0),
            stego("#6a7a6a", "#b8c4b8", "#c04a3a", plate_h=1.1),
            stego("#6f8a4a", "#c8d4a0", "#c0703a", plate_h=1.5),
        ]
    if ss == 10:  # armoured dinosaurs
        return [
            ankylo("#7a6a4a", "#c8b898", "#5a4a30"),
            ankylo("#8a7a5a", "#d0c4a8", "#6a5a40", forward_spikes=True, club=False),
            ankylo("#5a6a3a", "#b0b890", "#3a4a28", side_spikes=4, club=False),
            ankylo("#6a5a4a", "#b8a898", "#4a3a2a", forward_spikes=True),
            ankylo("#8a5a3a", "#d0b090", "#e8dcc0", side_spikes=6),
        ]
    if ss == 11:  # kangaroos
        return [
            kangaroo("#5a4636", "#8a7060", tail_col=BLACK),
            kangaroo("#b87a4a", "#e8c8a0"),
            kangaroo("#8a7a6a", "#c8bcb0"),
            kangaroo("#5f5a58", "#8a8480", size=0.9),
            kangaroo("#b8553a", "#e8c0a8", size=1.15),
        ]
    if ss == 12:  # monkeys
        return [
            monkey("#a8a49a", BLACK, tail=1.5),
            monkey("#2a2a2a", "#4a4a4a", brow=WHITE, tail=1.3),
            monkey("#9a8670", "#d8604a", tail=0.3),
            monkey("#9a3a20", "#2a1a10", beard="#7a2a10", size=1.1, tail=1.3),
            monkey("#e0a030", "#6a9ad0", tail=1.2),
        ]
    if ss == 13:  # deer
        return [
            deer("#a8663a", "#e8d0b0", spots=WHITE, tines=2),
            deer("#b08050", "#e0c8a0", tines=4),
            deer("#9a7a5a", "#e8dcc8", tines=2),
            deer("#6a5a4a", "#c8bcb0", lips=WHITE, tines=3, size=1.1),
            deer("#3a2a20", "#5a4a3a", palmate=True, size=1.4, tail_col="#3a2a20"),
        ]
    if ss == 14:  # rhinoceroses
        return [
            rhino("#8a8a82", [(0.6, 0.0)], fold="#6a6a62"),
            rhino("#7a5a4a", [(0.4, 0.0), (0.25, 0.35)], L=2.6, W=1.2, H=1.2, hairy="#4a3024"),
            rhino("#5a5852", [(0.6, 0.0), (0.4, 0.4)]),
            rhino("#a8a49a", [(0.8, 0.0), (0.4, 0.45)], L=3.6, W=1.7, H=1.6, wide=1.3),
            rhino("#7a7a70", [(0.3, 0.0)], fold="#5a5a52", L=3.0),
        ]
    if ss == 15:  # elephants
        return [
            elephant("#8a8680"),
            elephant("#6a6660", tusks=0, freckles="#d8a8a0", ears=1.2),
            elephant("#8a8278", L=3.0, W=1.8, H=1.8, leg=1.0, head=1.2, ears=1.6, tusks=0.6),
            elephant("#7a7670", ears=1.1, tusks=0.5, dome=True),
            elephant("#9a948c", L=4.0, W=2.4, H=2.4, leg=1.4, head=1.5, ears=2.1, tusks=1.3),
        ]
    if ss == 16:  # peafowl
        return [
            peacock("#2a3a3a", "#1a4a5a", "#3a4a3a", "#c0a040", "#1a4a5a"),
            peacock("#2a8a4a", "#2a9a5a", "#2a7a3a", "#e0c040", "#2a9a5a"),
            peacock("#2a5ac0", "#2a6ad0", "#3a8a3a", "#e0b030", "#2a6ad0"),
            peacock("#1a2a6a", "#2a4ab0", "#2a6a4a", "#b08030", "#2a4ab0"),
            peacock(WHITE, WHITE, "#ffffff", "#e8e8e0", WHITE),
        ]
    if ss == 17:  # storks
        return [
            wader(WHITE, BLACK, BLACK, "#d8403a", BLACK, neck_len=0.6),
            wader(WHITE, WHITE, BLACK, "#d8403a", BLACK),
            wader(BLACK, BLACK, "#1a1a1a", "#d8403a", "#d8403a"),
            wader("#f4ece8", WHITE, BLACK, "#d8603a", "#e8c040", face="#d84a3a"),
            wader("#f28ca0", "#f28ca0", "#e06080", "#e07890", BLACK, neck_len=0.75, bill_len=0.25, bent=True),
        ]
    if ss == 18:  # eagles and hawks
        return [
            eagle("#6a6a6a", "#5a5a5a", "#5a5a5a", "#3a3a3a", "#6a6a6a"),
            eagle("#3a2a1a", "#c8a060", "#3a2a1a", "#e8c020", "#5a4a3a", shoulder=WHITE),
            eagle("#2a2a2a", "#3a3a3a", "#2a2a2a", "#f0a020", WHITE, shoulder=WHITE),
            eagle("#8a6a40", "#e8dcc8", "#7a5a30", "#3a3a4a", "#8a6a40", crest="#c8a060"),
            eagle("#4a3020", WHITE, "#4a3020", "#f0c020", WHITE),
        ]
    if ss == 19:  # ratites
        return [
            ratite("#1a1a1a", "#e8b8a8", "#e8b8a8", "#e8b8a8", wingtip=WHITE),
            ratite("#101010", "#3a6ad0", "#5a5a4a", "#3a6ad0", casque="#a08050", wattle="#d82a2a", size=0.85),
            ratite("#8a7a6a", "#9a8a7a", "#a0a090", "#9a8a7a", spots=WHITE, size=0.7),
            ratite("#6a5038", "#4a4a5a", "#5a5a4a", "#3a3a4a", size=0.8),
            ratite("#9a9a94", "#8a8a84", "#b0a090", "#8a8a84", size=0.8),
        ]
    if ss == 20:  # swans
        return [
            swan(WHITE, WHITE, BLACK, size=1.2),
            swan("#1a1a1a", "#1a1a1a", "#d82a2a"),
            swan(WHITE, BLACK, "#606060", knob="#d82a2a"),
            swan(WHITE, WHITE, "#e8c020", size=0.9),
            swan(WHITE, WHITE, "#f0c020", size=1.3),
        ]
    raise SystemExit("no species %d" % ss)


# The animal table's species: picture number and the picture letter of each variant; some rows use
# a sibling's model (src/config/resourceConfig.cpp, kSiblingModels).
SPECIES_PICTURES = [
    ("001", "bcdea"), ("008", "ebdca"), ("003", "bdace"), ("004", "abced"), ("012", "abdec"),
    ("016", "aaaaa"), ("015", "beacd"), ("017", "beadc"), ("018", "bcdea"), ("021", "bacde"),
    ("007", "bcade"), ("013", "baced"), ("010", "cebda"), ("006", "acdbe"), ("002", "bdcea"),
    ("011", "ebadc"), ("019", "bcdea"), ("005", "dbcea"), ("014", "aecdb"), ("020", "abdce"),
]  # fmt: skip
SIBLING_MODELS = {2401: "animal_003d", 2402: "animal_003b", 3204: "animal_007e", 3205: "animal_007d",
                  3401: "animal_010d", 3404: "animal_010c"}  # fmt: skip

# Clip lengths by species (walk, idle, pose); the animal's wandering waits a pose clip's length.
def animal_clips(ss):
    big = ss in (7, 8, 9, 10, 14, 15)
    bird = ss in (16, 17, 18, 20)
    walk = 1.6 if big else (0.7 if bird else 1.0)
    pose = 4.0 if big else (2.5 if bird else 3.0)
    return [("walk", walk, "Loop"), ("idle", 2.0, "Loop"), ("pose", pose, "Once")]


ANIMAL_SCALE = 1.5


def gen_animals():
    for ss in range(1, 21):
        picture, letters = SPECIES_PICTURES[ss - 1]
        models = species_models(ss)
        for v in range(1, 6):
            rid = 2100 + 100 * ss + v
            name = SIBLING_MODELS.get(rid, "animal_%s%s" % (picture, letters[v - 1]))
            path = "prefabs/Animal/" + name
            if path in TEMPLATES:
                continue  # the theropods share one model
            comps = [animation(animal_clips(ss), "idle", True)]
            # Drawn larger than life so that each species reads by its shape and colour from the
            # zoo camera's starting zoom, across an enclosure several times its length.
            model = models[v - 1].build("model", scale=(ANIMAL_SCALE,) * 3)
            add(path, node(name, comps, [model]))


# ---- Writing ---------------------------------------------------------------------------------------------------


# ---- The coin fly effect (an interface page's template) -------------------------------------------

# Where the ten coins of the burst land when they spring out, around the middle of the screen.
COIN_BURST = [(0.0, 95.0), (-104.0, 93.7), (-90.4, 29.4), (-121.2, -70.0), (-55.8, -76.9),
              (29.1, -136.9), (55.8, -76.9), (139.2, -14.6), (90.4, 29.4), (56.9, 127.9)]


def gen_coin_burst():
    def ui_rect(pos, size):
        return {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": list(pos),
                "sizeDelta": list(size)}

    def disc(color):
        return {"type": "Image", "color": color, "imageType": "Filled", "fillMethod": "Radial360",
                "fillAmount": 1, "raycastTarget": False}

    coins = [{"name": "Coin_%d" % i, "rect": ui_rect(pos, (60, 60)), "components": [disc("#d9900f")],
              "children": [{"name": "Face", "rect": ui_rect((0, 0), (44, 44)), "components": [disc("#ffd43b")]}]}
             for i, pos in enumerate(COIN_BURST)]
    burst = {"name": "UIHuoBi", "rect": ui_rect((0, 0), (320, 320)),
             "components": [{"type": "Animation", "clips": [{"name": "UIHuoBi", "length": 0.4, "wrap": "Once"}],
                             "clip": "UIHuoBi", "playAutomatically": False}],
             "children": coins}
    add("prefabs/Effect/UIMoneyEffect", {
        "name": "UIMoneyEffect",
        "comment": "The coin burst: the coins of UIHuoBi spring out around the middle of the screen (clip UIHuoBi), "
                   "then fly one by one to the gold counter. Takes no taps.",
        "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "children": [burst]})


def dump(n, indent=0):
    """A node per block, a component per line."""
    pad, inner = " " * indent, " " * (indent + 2)
    lines = []
    for key, value in n.items():
        if key == "components":
            items = [inner + "  " + json.dumps(c, ensure_ascii=False) for c in value]
            lines.append(inner + '"components": [\n' + ",\n".join(items) + "\n" + inner + "]")
        elif key == "children":
            items = [dump(c, indent + 4) for c in value]
            lines.append(inner + '"children": [\n' + ",\n".join(items) + "\n" + inner + "]")
        else:
            lines.append(inner + json.dumps(key) + ": " + json.dumps(value, ensure_ascii=False))
    return pad + "{\n" + ",\n".join(lines) + "\n" + pad + "}"



def generate():
    TEMPLATES.clear()
    gen_cars()
    gen_visitors()
    layout = load_layout()
    gen_enclosures(layout)
    gen_pieces(layout)
    gen_end(layout)
    gen_parking(layout)
    gen_ship()
    gen_showcase_stand()
    gen_effects()
    gen_coin_burst()
    gen_expression()
    gen_seat_widgets()
    gen_balloon()
    gen_animals()
    # The road-crossing game's templates are made by its own generator.
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    sys.dont_write_bytecode = True
    import gen_little_game  # noqa: E402

    for path, tree in gen_little_game.templates().items():
        add(path, tree)
    return TEMPLATES


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(root, "content"), help="content folder to write into")
    args = ap.parse_args()
    templates = generate()
    written = set()
    for path in sorted(templates):
        file = os.path.join(args.out, *path.split("/")) + ".prefab.json"
        os.makedirs(os.path.dirname(file), exist_ok=True)
        text = dump(templates[path]) + "\n"
        with open(file, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        written.add(os.path.normpath(file))
    stale = []
    for dirpath, _, files in os.walk(os.path.join(args.out, "prefabs")):
        for f in files:
            full = os.path.normpath(os.path.join(dirpath, f))
            if f.endswith(".prefab.json") and full not in written:
                stale.append(full)
    for f in sorted(stale):
        print("not written by this generator: " + f, file=sys.stderr)
    print("%d templates written to %s" % (len(written), args.out))


if __name__ == "__main__":
    main()
