#!/usr/bin/env python3
"""Writes the road-crossing game's scenes "Load" and "LittleScene", and makes the templates its levels
are built from (the herd animal, the cage, the destination, the ornaments, the roads of one to six
lanes with their car start points and colliders, the level terrain, the scene road).

    python3 tools/gen_little_game.py [--out DIR]

DIR defaults to the repository root; the scenes go to DIR/content/scenes. The templates are
written with every other template by tools/gen_templates.py, which takes them from templates().

The play camera looks along +z, tilted down by CAMERA_TILT degrees. Flat surfaces (the track, the
asphalt, the markings) are moved back along its line of sight: they look exactly where they lie on
the ground but are painted before anything standing there, each layer at its own distance.
Road templates have their origin on the centre of their first lane; lanes follow every 1.5 along
+z. Their box collider covers the lanes and a verge of VERGE on each side: the level layout spaces
the roads by that depth so that a waiting column never stands on a lane.
The output is deterministic; tests/minigame/LittleGameContentTest.cpp checks that the committed
scenes are exactly what this script writes.
"""

import argparse
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

CAMERA_TILT = 50.0
VIEW = (0.0, -math.sin(math.radians(CAMERA_TILT)), math.cos(math.radians(CAMERA_TILT)))
BACK = {"grass": 7.5, "track": 6.0, "verge": 4.5, "asphalt": 3.0, "marking": 1.5}
LANE = 1.5  # LittleGameDefine.RoadWidth
VERGE = 3.0
ROAD_LENGTH = 22.0  # along x; the view is about 11 wide
CAR_START_X = 8.0  # beyond the view's edge
TRACK_WIDTH = 3.0  # the herd's track; ornaments stand beside it
TERRAIN_LENGTH = 420.0  # longer than the longest level
TERRAIN_DEPTH = 9.0  # the terrain is placed at y = -4.5: its top is the ground

ASPHALT = "#4a4a4f"
VERGE_COLOUR = "#cfc6b4"
KERB = "#e8e4da"
MARK = "#f4f4f4"
YELLOW = "#ffd54f"
TRACK = "#c9a66b"
GRASS = "#7fb24f"  # the play camera's background
TUFT = "#5f9a3a"
FLOWER = ["#f4d35e", "#ee6c4d", "#f7f7f7", "#c77dff"]


def q(v):
    r = round(float(v), 3)
    return 0 if r == 0 else (int(r) if r == int(r) else r)


def vec(v):
    return [q(c) for c in v]


def back(pos, layer):
    d = BACK[layer]
    return (pos[0] + VIEW[0] * d, pos[1] + VIEW[1] * d, pos[2] + VIEW[2] * d)


def prim(shape, size, center, color):
    d = {"type": "MeshPrimitive", "shape": shape}
    if any(abs(c) > 1e-9 for c in center):
        d["center"] = vec(center)
    d["size"] = vec(size)
    d["color"] = color
    return d


def box_collider(size, center=(0, 0, 0), trigger=False):
    d = {"type": "BoxCollider"}
    if any(abs(c) > 1e-9 for c in center):
        d["center"] = vec(center)
    d["size"] = vec(size)
    if trigger:
        d["isTrigger"] = True
    return d


def node(name, comps=(), children=(), pos=None, rot=None, active=True, tag=None, comment=None):
    n = {"name": name}
    if comment:
        n["comment"] = comment
    if not active:
        n["active"] = False
    if tag:
        n["tag"] = tag
    t = {}
    if pos is not None and any(abs(c) > 1e-9 for c in pos):
        t["position"] = vec(pos)
    if rot is not None and any(abs(c) > 1e-9 for c in rot):
        t["rotation"] = vec(rot)
    if t:
        n["transform"] = t
    if comps:
        n["components"] = list(comps)
    if children:
        n["children"] = list(children)
    return n


class Rand:
    """A small linear congruential generator: the same output on every machine."""

    def __init__(self, seed):
        self.s = seed

    def next(self):
        self.s = (self.s * 1103515245 + 12345) % (1 << 31)
        return self.s / float(1 << 31)

    def uniform(self, a, b):
        return a + (b - a) * self.next()


# ---- Templates ---------------------------------------------------------------------------------------


def cattle():
    white, black, pink, horn = "#f5f3ee", "#2b2b2b", "#e8a0a0", "#e6dcc3"
    parts = [
        prim("box", (0.8, 0.6, 1.3), (0, 0.75, 0), white),
        prim("box", (0.82, 0.3, 0.4), (0, 0.85, 0.2), black),
        prim("box", (0.82, 0.25, 0.3), (0, 0.7, -0.35), black),
        prim("box", (0.5, 0.5, 0.5), (0, 1.05, 0.8), white),
        prim("box", (0.4, 0.22, 0.2), (0, 0.9, 1.08), pink),
        prim("box", (0.08, 0.08, 0.04), (-0.12, 1.15, 1.06), black),
        prim("box", (0.08, 0.08, 0.04), (0.12, 1.15, 1.06), black),
        prim("cone", (0.1, 0.25, 0.1), (-0.2, 1.38, 0.8), horn),
        prim("cone", (0.1, 0.25, 0.1), (0.2, 1.38, 0.8), horn),
        prim("box", (0.2, 0.12, 0.06), (-0.33, 1.15, 0.72), white),
        prim("box", (0.2, 0.12, 0.06), (0.33, 1.15, 0.72), white),
        prim("box", (0.06, 0.45, 0.06), (0, 0.8, -0.68), black),
    ]
    for x in (-0.25, 0.25):
        for z in (-0.45, 0.45):
            parts.append(prim("box", (0.16, 0.5, 0.16), (x, 0.25, z), white))
            parts.append(prim("box", (0.17, 0.08, 0.17), (x, 0.04, z), black))
    comps = [box_collider((0.9, 1.2, 1.4), (0, 0.6, 0.1), trigger=True)]
    return node("cattle", comps, [node("model", parts)],
                comment="The herd animal, facing +z; the level gives it its mover and tag.")


def cage():
    wood, bar = "#8d6e63", "#b0bec5"
    parts = [prim("box", (1.6, 0.15, 1.6), (0, 0.075, 0), wood), prim("box", (1.6, 0.15, 1.6), (0, 1.6, 0), wood)]
    for i in range(5):
        o = -0.7 + i * 0.35
        parts.append(prim("cylinder", (0.07, 1.45, 0.07), (o, 0.85, -0.75), bar))
        parts.append(prim("cylinder", (0.07, 1.45, 0.07), (o, 0.85, 0.75), bar))
        parts.append(prim("cylinder", (0.07, 1.45, 0.07), (-0.75, 0.85, o), bar))
        parts.append(prim("cylinder", (0.07, 1.45, 0.07), (0.75, 0.85, o), bar))
    return node("longzi_01", [box_collider((1.6, 1.7, 1.6), (0, 0.85, 0))], [node("model", parts)])


def destination():
    pole, banner, text = "#6d4c41", "#e53935", "#ffffff"
    parts = [
        prim("cylinder", (0.25, 3.2, 0.25), (-2.2, 1.6, 0), pole),
        prim("cylinder", (0.25, 3.2, 0.25), (2.2, 1.6, 0), pole),
        prim("box", (4.6, 0.7, 0.15), (0, 2.9, 0), banner),
        prim("box", (4.0, 0.12, 0.16), (0, 2.9, 0), text),
    ]
    # A chequered finish line on the ground, then a pen of straw where the herd gathers.
    for i in range(8):
        for j in range(2):
            colour = "#fafafa" if (i + j) % 2 == 0 else "#212121"
            parts.append(prim("quad", (0.5, 1, 0.5), back((-1.75 + i * 0.5, 0, -0.25 + j * 0.5), "marking"), colour))
    straw = node("pen", [prim("quad", (5.0, 1, 12.0), back((0, 0, -6.5), "verge"), "#e9d48a")])
    fence = []
    for side in (-2.6, 2.6):
        fence.append(prim("box", (0.12, 0.8, 12.0), (side, 0.4, -6.5), "#a1887f"))
    return node("zhongdian01", [], [node("model", parts + fence), straw],
                comment="The destination: a finish banner over a chequered line, the pen behind it.")


def road(lanes):
    depth = LANE * lanes + 2 * VERGE
    centre_z = (lanes - 1) * LANE / 2.0
    asphalt = []
    # Tiles short along z keep the painter's order right tile by tile.
    for i in range(lanes):
        asphalt.append(prim("quad", (ROAD_LENGTH, 1, LANE), back((0, 0, i * LANE), "asphalt"), ASPHALT))
    verge = []
    for z in (-LANE / 2 - VERGE / 2, (lanes - 0.5) * LANE + VERGE / 2):
        verge.append(prim("quad", (ROAD_LENGTH, 1, VERGE - 0.3), back((0, 0, z), "verge"), VERGE_COLOUR))
    marks = []
    for z in (-LANE / 2 - 0.12, (lanes - 0.5) * LANE + 0.12):
        marks.append(prim("quad", (ROAD_LENGTH, 1, 0.24), back((0, 0, z), "marking"), KERB))
    for i in range(1, lanes):
        z = (i - 0.5) * LANE
        x = -ROAD_LENGTH / 2 + 0.6
        while x < ROAD_LENGTH / 2:
            marks.append(prim("quad", (1.0, 1, 0.12), back((x + 0.5, 0, z), "marking"), MARK))
            x += 2.0
    # Zebra stripes where the herd crosses.
    for i in range(lanes):
        for k in range(-2, 3):
            marks.append(prim("quad", (0.35, 1, LANE * 0.7), back((k * 0.6, 0, i * LANE), "marking"), MARK))
    posts = [prim("cylinder", (0.12, 1.1, 0.12), (x, 0.55, z), YELLOW)
             for x in (-2.2, 2.2) for z in (-LANE / 2 - VERGE + 0.4, (lanes - 0.5) * LANE + VERGE - 0.4)]
    start = node("CarStartPos", [], [node("LeftPos", pos=(-CAR_START_X, 0, 0)), node("RightPos", pos=(CAR_START_X, 0, 0))])
    model = node("model", asphalt + verge + marks + posts)
    name = "chedao_0%d" % lanes
    return node(name, [box_collider((ROAD_LENGTH, 0.2, depth), (0, 0, centre_z))], [start, model],
                comment="A road of %d lane(s): lane i runs at z = 1.5 i; cars enter at CarStartPos." % lanes)


def terrain():
    top = TERRAIN_DEPTH / 2.0
    half = TERRAIN_LENGTH / 2.0
    tiles = []
    z = -half
    while z < half:
        tiles.append(prim("quad", (TRACK_WIDTH, 1, 10.0), back((0, top, z + 5.0), "track"), TRACK))
        z += 10.0
    strip = node("Little_scene01_a", [box_collider((TRACK_WIDTH, TERRAIN_DEPTH, TERRAIN_LENGTH))] + tiles,
                 comment="The herd's track; its collider's width places the ornaments beside it.")
    r = Rand(7)
    # Flat patches, painted with the ground before the roads: a road laid over them covers them.
    tufts = []
    z = -half
    while z < half:
        for side in (-1, 1):
            x = side * r.uniform(2.2, 5.5)
            if r.next() < 0.35:
                tufts.append(prim("quad", (0.25, 1, 0.25), back((x, top, z), "grass"), FLOWER[int(r.next() * 4) % 4]))
            else:
                tufts.append(prim("quad", (0.4, 1, 0.3), back((x, top, z), "grass"), TUFT))
        z += r.uniform(1.2, 2.6)
    grass = node("grass", tufts)
    return node("Little_scene01", [], [strip, grass],
                comment="The level terrain, placed at y = -4.5 so that its top is the ground.")


def tree(m_name, trunk_h, crown, colour):
    parts = [prim("cylinder", (0.35, trunk_h, 0.35), (0, trunk_h / 2, 0), "#6d4c2f"),
             prim("sphere", (crown, crown, crown), (0, trunk_h + crown * 0.35, 0), colour)]
    return node(m_name, [box_collider((crown, trunk_h + crown, crown), (0, (trunk_h + crown) / 2, 0))], [node("model", parts)])


def ornaments():
    out = {}
    out[1] = tree("Little_scene01_001", 1.2, 1.8, "#3f8a2e")
    out[2] = node("Little_scene01_002", [box_collider((1.4, 1.0, 1.4), (0, 0.5, 0))], [node("model", [
        prim("sphere", (1.4, 0.9, 1.2), (0, 0.45, 0), "#4c9a35"),
        prim("sphere", (0.9, 0.7, 0.9), (0.35, 0.6, 0.2), "#5fb043"),
        prim("sphere", (0.2, 0.2, 0.2), (-0.3, 0.85, 0.3), "#e63946"),
        prim("sphere", (0.2, 0.2, 0.2), (0.2, 0.95, -0.2), "#e63946")])])
    out[3] = node("Little_scene01_003", [box_collider((1.6, 1.0, 1.3), (0, 0.5, 0))], [node("model", [
        prim("sphere", (1.6, 0.9, 1.3), (0, 0.4, 0), "#9e9e9e"),
        prim("sphere", (0.8, 0.6, 0.7), (0.6, 0.3, 0.3), "#b0b0b0")])])
    out[4] = node("Little_scene01_004", [box_collider((2.0, 1.0, 0.3), (0, 0.5, 0))], [node("model", [
        prim("box", (0.15, 0.9, 0.15), (-0.9, 0.45, 0), "#a1887f"),
        prim("box", (0.15, 0.9, 0.15), (0, 0.45, 0), "#a1887f"),
        prim("box", (0.15, 0.9, 0.15), (0.9, 0.45, 0), "#a1887f"),
        prim("box", (2.0, 0.12, 0.08), (0, 0.7, 0), "#bcaaa4"),
        prim("box", (2.0, 0.12, 0.08), (0, 0.35, 0), "#bcaaa4")])])
    out[5] = tree("Little_scene01_005", 1.8, 1.4, "#2e7d32")
    return out


def scene_road():
    return node("lu_01", [], [node("model", [prim("quad", (TRACK_WIDTH, 1, 10.0), back((0, 0, 0), "track"), TRACK)])])


TEMPLATES = {}


def add(path, tree_):
    TEMPLATES[path] = tree_


def templates():
    TEMPLATES.clear()
    add("prefabs/Animal/cattle", cattle())
    add("prefabs/Probe/longzi_01", cage())
    add("prefabs/Probe/zhongdian01", destination())
    add("prefabs/Probe/lu_01", scene_road())
    for n in range(1, 7):
        add("prefabs/Little_scene_prefabs/chedao_0%d" % n, road(n))
    add("prefabs/Little_scene_prefabs/Little_scene01", terrain())
    for k, t in ornaments().items():
        add("prefabs/Little_scene_prefabs/Little_scene01_00%d" % k, t)
    return dict(TEMPLATES)


# ---- Scenes ------------------------------------------------------------------------------------------

START_Z = 0.0
LOOK_AHEAD = 6.0  # the start marker sits in the lower part of the view
CAMERA_DISTANCE = 30.0


def camera_node(extra=()):
    look = (0.0, 0.0, START_Z + LOOK_AHEAD)
    pos = (look[0] - VIEW[0] * CAMERA_DISTANCE, look[1] - VIEW[1] * CAMERA_DISTANCE, look[2] - VIEW[2] * CAMERA_DISTANCE)
    cam = {"type": "Camera", "orthographic": True, "orthographicSize": 10, "nearClipPlane": -100, "farClipPlane": 300,
           "depth": 0, "clearFlags": "SolidColor", "backgroundColor": GRASS}
    return node("Camera", [cam] + list(extra), pos=pos, rot=(CAMERA_TILT, 0, 0), tag="MainCamera")


def scenes():
    load = {"name": "Load",
            "comment": "Preloads the road-crossing game's templates (on the first entry of a run) and opens LittleScene.",
            "roots": [node("ResourceData", [{"type": "ResourceData"}]),
                      node("Camera", [{"type": "Camera", "orthographic": True, "orthographicSize": 5, "nearClipPlane": 0.3,
                                       "farClipPlane": 1000, "depth": 0, "clearFlags": "SolidColor",
                                       "backgroundColor": "#1b2a3a"}], tag="MainCamera")]}
    little = {"name": "LittleScene",
              "comment": "The road-crossing game: the start marker, the play camera and the controller that lays out each level.",
              "roots": [node("StartPos", pos=(0, 0, START_Z)),
                        camera_node([{"type": "CameraController"}]),
                        node("LittleController", [{"type": "LittleController"}])]}
    return {"Load": load, "LittleScene": little}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(data, indent=2, ensure_ascii=False) + "\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=ROOT)
    args = ap.parse_args()
    for name, s in scenes().items():
        write(os.path.join(args.out, "content", "scenes", name + ".scene.json"), s)


if __name__ == "__main__":
    main()
