#!/usr/bin/env python3
"""Writes the game's scenes: the zoo scene "dwy_9", the first scene "Start" and the return scene "Loading".

    python3 tools/gen_zoo_scene.py [--out DIR]

DIR defaults to the repository root; the scenes go to DIR/content/scenes/<name>.scene.json.

The zoo scene is built from the layout (content/layout/zoo_layout.json: node positions, camera,
buildings, fences, walkways, ground-parking rows) and from the built-in paths of
tools/gen_zoo_layout.py (the roads and footpaths follow the routes that cars and visitors take).
It holds only what is there before the game loads anything: the base group's ground east of
x = 26.5, the gates, the garage and car park, the mount points the game fills (enclosures under
"LittleZoo", the car-park lot under "ParckingSencePos"), the camera rig and its area markers.
Extension pieces, the exit area and enclosures are templates loaded at run time.

A scene is a name, a comment and a list of root nodes; the small scenes are made by the functions
in SCENES, so a new start-up object is one more root in its scene's list.
The output is deterministic; tests/game/ZooScene*Test.cpp checks that the committed files are
exactly what this script writes and that the zoo scene holds every node the game looks up.
"""

import argparse
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # run from tests: leave no cache in the source tree
import gen_zoo_layout  # noqa: E402  (the built-in paths and seats, for the roads and the planting)

# ---- Colours -----------------------------------------------------------------------------------------
GRASS = "#7fa650"  # the ground: the main camera's background (see the note on the ground below)
PAVING = "#d9cbb0"  # walkways, as the extension pieces pave theirs
ASPHALT = "#4a4a4f"  # car roads, as the car-park lots
WATER = "#3f8fc4"
SAND = "#e3d39b"
HEDGE = "#3d6e2a"
ZEBRA = "#f4f4f4"
TRUNK = "#6d4c2f"
LEAF = "#4c8c2c"
SIGN_BOARD = "#263238"
DIGIT = "#ffd54f"

WALK_WIDTH = 6.0  # promenades (the extension pieces use the same)
PATH_WIDTH = 4.0  # footpaths outside the promenades
ROAD_WIDTH = 6.0  # every car model is under 4.5 wide
LANE_WIDTH = 5.0  # the ground-parking lanes, as the lots draw them
ZOO_SCENE = "dwy_9"  # globalConfig.ZooSceneName
BASE_EAST_OF = 26.5  # the base scene holds x >= this; the extension pieces the rest
ZOO_Z = (-90.0, 100.0)  # the zoo's extent across its length, as the pieces
HEDGE_Z = (ZOO_Z[0] + 2.0, ZOO_Z[1] - 2.0)  # the pieces' edge hedges

# ---- The ground --------------------------------------------------------------------------------------
# The renderer paints triangles back to front by their centre's depth along the camera's view, so a
# large flat surface at y = 0 can be painted over things standing on it. The grass therefore is the
# camera's background colour, and every flat surface (water, roads, paving, markings) is moved back
# along the main camera's line of sight: it looks exactly where it lies on the ground plane but is
# painted before anything standing there. Each layer gets its own distance, so markings paint over
# paving, paving over roads, roads over water; tiles stay short along x so that holds tile by tile.
LAYER_BACK = {"Water": 8.0, "Roads": 6.0, "Paving": 4.0, "Markings": 2.0}  # height below the ground
TILE_MAX_X = 6.0  # longest extent of one flat tile along x (the direction depth changes along)


def q(v):
    r = round(float(v), 3)
    return 0 if r == 0 else (int(r) if r == int(r) else r)


def vec(v):
    return [q(c) for c in v]


# ---- Nodes and components ---------------------------------------------------------------------------


def node(name, comps=(), children=(), pos=None, rot=None, scale=None, active=True, tag=None, layer=None,
         comment=None):
    n = {"name": name}
    if comment:
        n["comment"] = comment
    if not active:
        n["active"] = False
    if tag:
        n["tag"] = tag
    if layer:
        n["layer"] = layer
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


def prim(shape, size, center, color):
    d = {"type": "MeshPrimitive", "shape": shape}
    if any(abs(c) > 1e-9 for c in center):
        d["center"] = vec(center)
    d["size"] = vec(size)
    d["color"] = color
    return d


def box(size, center, color):
    return prim("box", size, center, color)


def cyl(size, center, color):
    return prim("cylinder", size, center, color)


def cone(size, center, color):
    return prim("cone", size, center, color)


def sph(size, center, color):
    return prim("sphere", size, center, color)


def quad(size_x, size_z, center, color):
    return prim("quad", (size_x, 0, size_z), center, color)


def collider(size, center):
    return {"type": "BoxCollider", "center": vec(center), "size": vec(size)}


def camera(orthographic, size_or_fov, near, far, depth, background):
    c = {"type": "Camera", "orthographic": orthographic}
    if orthographic:
        c["orthographicSize"] = q(size_or_fov)
    else:
        c["fieldOfView"] = q(size_or_fov)
    c.update({"nearClipPlane": q(near), "farClipPlane": q(far), "depth": q(depth), "clearFlags": "SolidColor",
              "backgroundColor": background})
    return c


def local(world, parent):
    return [world[i] - parent[i] for i in range(3)]


# ---- Camera geometry ----------------------------------------------------------------------------------


def view_forward(rotation):
    """The camera's forward (0, 0, 1) turned by Euler angles (x, y, z) in degrees, applied z, x, y."""
    ax, ay = math.radians(rotation[0]), math.radians(rotation[1])
    v = (0.0, -math.sin(ax), math.cos(ax))
    return (v[0] * math.cos(ay) + v[2] * math.sin(ay), v[1], -v[0] * math.sin(ay) + v[2] * math.cos(ay))


def layer_offset(forward, below):
    """The shift along the line of sight that takes a ground point `below` units under the ground."""
    t = below / -forward[1]
    return (forward[0] * t, forward[1] * t, forward[2] * t)


# ---- Flat tiles ---------------------------------------------------------------------------------------


def strip_tiles(a, b, width, color, extend=True, extend_end=None):
    """Tiles covering the band of `width` from a to b (x, z), as rotated child nodes of the layer.
    `extend` runs the band on beyond a (and `extend_end` beyond b, the same by default): True by
    half its width so that it meets what it ends on, a number by that length."""
    dx, dz = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dz)
    if length < 1e-6:
        return []
    ux, uz = dx / length, dz / length

    def run_on(e):
        return width / 2.0 if e is True else (0.0 if e is False else float(e))

    ext = run_on(extend)
    ext_end = ext if extend_end is None else run_on(extend_end)
    start, total = -ext, length + ext + ext_end
    # The x extent of one tile: its length along x plus its width across.
    per_unit = abs(ux)
    across = abs(uz) * width
    pieces = 1
    if per_unit > 1e-9:
        pieces = max(1, math.ceil(total * per_unit / max(TILE_MAX_X - across, 1.0)))
    step = total / pieces
    yaw = math.degrees(math.atan2(ux, uz))
    comps = [quad(width, step, (0, 0, start + step * (k + 0.5)), color) for k in range(pieces)]
    return [node("tile", comps, pos=(a[0], 0, a[1]), rot=(0, yaw, 0))]


def polyline_tiles(points, width, color):
    """A band along a polyline whose legs meet in mitred corners: at a bend of up to a right angle
    each leg runs on just far enough for the outer edges to meet, so the bend has neither notches
    nor corners sticking out; sharper bends fall back to running on by half the width."""
    pts = [p for i, p in enumerate(points) if i == 0 or math.dist(p, points[i - 1]) > 1e-6]

    def miter(i):
        (ax, az), (bx, bz), (cx, cz) = pts[i - 1], pts[i], pts[i + 1]
        d1 = math.atan2(bx - ax, bz - az)
        d2 = math.atan2(cx - bx, cz - bz)
        turn = abs(math.atan2(math.sin(d2 - d1), math.cos(d2 - d1)))
        return width / 2.0 * math.tan(turn / 2.0) if turn <= math.pi / 2 + 1e-9 else True

    out = []
    last = len(pts) - 2
    for i in range(len(pts) - 1):
        start = True if i == 0 else miter(i)
        end = True if i == last else miter(i + 1)
        out += strip_tiles(pts[i], pts[i + 1], width, color, extend=start, extend_end=end)
    return out


def rect_tiles(x0, z0, x1, z1, color):
    """An axis-aligned area, cut into columns at most TILE_MAX_X wide."""
    cols = max(1, math.ceil((x1 - x0) / TILE_MAX_X))
    w = (x1 - x0) / cols
    comps = [quad(w, z1 - z0, (x0 + w * (k + 0.5), 0, (z0 + z1) / 2.0), color) for k in range(cols)]
    return [node("area", comps)]


def clip_x(points, x_min):
    """The part of an axis-aligned walkway east of x_min (None when nothing is left)."""
    (ax, az), (bx, bz) = points
    if max(ax, bx) <= x_min:
        return None
    return [(max(ax, x_min), az), (max(bx, x_min), bz)]


# ---- Geometry helpers for clearances ------------------------------------------------------------------


def seg_dist(p, a, b):
    dx, dz = b[0] - a[0], b[1] - a[1]
    l2 = dx * dx + dz * dz
    t = 0.0 if l2 == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dz) / l2))
    return math.hypot(p[0] - (a[0] + t * dx), p[1] - (a[1] + t * dz))


def poly_dist(p, pts):
    return min(seg_dist(p, pts[i], pts[i + 1]) for i in range(len(pts) - 1))


class Clearance:
    """Where decoration may stand: away from every lane, path, building and seat."""

    def __init__(self):
        self.lines = []  # (points, half width)
        self.rects = []  # (x0, z0, x1, z1)
        self.points = []  # (p, radius)

    def line(self, pts, half):
        self.lines.append((pts, half))

    def rect(self, x0, z0, x1, z1):
        self.rects.append((min(x0, x1), min(z0, z1), max(x0, x1), max(z0, z1)))

    def point(self, p, r):
        self.points.append((p, r))

    def free(self, p, r):
        for pts, half in self.lines:
            if poly_dist(p, pts) < half + r:
                return False
        for x0, z0, x1, z1 in self.rects:
            if x0 - r < p[0] < x1 + r and z0 - r < p[1] < z1 + r:
                return False
        return all(math.dist(p, c) >= cr + r for c, cr in self.points)


class Rng:
    """A small linear congruential generator, the same on every machine."""

    def __init__(self, seed):
        self.s = seed

    def uniform(self, a, b):
        self.s = (self.s * 1103515245 + 12345) % 2147483648
        return a + (b - a) * self.s / 2147483648.0


# ---- Scenery models -----------------------------------------------------------------------------------


def tree(x, z, s, kind="round", leaf=LEAF):
    if kind == "pine":
        comps = [cyl((0.45 * s, 1.4 * s, 0.45 * s), (0, 0.7 * s, 0), TRUNK),
                 cone((3.0 * s, 3.2 * s, 3.0 * s), (0, 3.0 * s, 0), "#2f5e2e"),
                 cone((2.2 * s, 2.6 * s, 2.2 * s), (0, 4.7 * s, 0), "#3a6e38")]
    else:
        # One sphere for the crown: spheres are the costliest shape to draw.
        comps = [cyl((0.5 * s, 2.2 * s, 0.5 * s), (0, 1.1 * s, 0), TRUNK),
                 sph((3.0 * s, 2.8 * s, 3.0 * s), (0, 3.4 * s, 0), leaf)]
    return node("tree", comps, pos=(x, 0, z))


def lamp(x, z):
    comps = [cyl((0.16, 3.2, 0.16), (0, 1.6, 0), "#3d3d3d"), sph((0.55, 0.55, 0.55), (0, 3.4, 0), "#fff3b0")]
    return node("lamp", comps, pos=(x, 0, z))


def bench(x, z, yaw=0.0):
    comps = [box((2.0, 0.12, 0.6), (0, 0.5, 0), "#8b5a2b"), box((0.12, 0.5, 0.5), (-0.85, 0.25, 0), "#4a4a4a"),
             box((0.12, 0.5, 0.5), (0.85, 0.25, 0), "#4a4a4a")]
    return node("bench", comps, pos=(x, 0, z), rot=(0, yaw, 0))


def flower_bed(x, z, w, d, colors):
    comps = [box((w, 0.35, d), (0, 0.175, 0), "#8d6e4a")]
    n = max(1, int(w // 1.2))
    for i in range(n):
        cx = -w / 2 + (i + 0.5) * w / n
        comps.append(sph((0.9, 0.6, 0.9), (cx, 0.55, 0), colors[i % len(colors)]))
    return node("flowers", comps, pos=(x, 0, z))


def hedge(x0, z0, x1, z1, height=1.2, color=HEDGE):
    """A hedge along one axis, in pieces no longer than TILE_MAX_X along x."""
    out = []
    if abs(x1 - x0) > abs(z1 - z0):
        lo, hi = min(x0, x1), max(x0, x1)
        n = max(1, math.ceil((hi - lo) / TILE_MAX_X))
        w = (hi - lo) / n
        comps = [box((w, height, 1.6), (lo + w * (k + 0.5), height / 2, z0), color) for k in range(n)]
    else:
        lo, hi = min(z0, z1), max(z0, z1)
        comps = [box((1.6, height, hi - lo), (x0, height / 2, (lo + hi) / 2), color)]
    out.append(node("hedge", comps))
    return out


# ---- Signs: seven-segment digits on boards that face the camera -------------------------------------

# The letter P for the car park's board: (size, centre) of its strokes, 2 units tall.
P_LETTER = [((0.5, 2.0, 0.08), (-0.45, 0, 0)), ((1.2, 0.45, 0.08), (0.0, 0.78, 0)),
            ((1.2, 0.45, 0.08), (0.0, 0.0, 0)), ((0.45, 1.2, 0.08), (0.45, 0.39, 0))]

SEGMENTS = {  # a top, b upper right, c lower right, d bottom, e lower left, f upper left, g middle
    0: "abcdef", 1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc", 5: "afgcd", 6: "afgedc", 7: "abc", 8: "abcdefg",
    9: "abcdfg",
}


def digit_prims(d, w, h, color=DIGIT):
    t = w * 0.22
    hw, hh = w / 2.0, h / 2.0
    bars = {
        "a": ((w, t, 0.12), (0, hh - t / 2, 0)), "d": ((w, t, 0.12), (0, -hh + t / 2, 0)),
        "g": ((w, t, 0.12), (0, 0, 0)),
        "b": ((t, hh, 0.12), (hw - t / 2, hh / 2, 0)), "c": ((t, hh, 0.12), (hw - t / 2, -hh / 2, 0)),
        "e": ((t, hh, 0.12), (-hw + t / 2, -hh / 2, 0)), "f": ((t, hh, 0.12), (-hw + t / 2, hh / 2, 0)),
    }
    return [box(bars[s][0], bars[s][1], color) for s in SEGMENTS[d]]


def digit_wheel(name, pos, count, shown, w, h, rot, lift=0.0):
    """A sign digit: `count` children named 0, 1, ..., child k shows the digit k; only `shown` is active."""
    kids = [node(str(k), digit_prims(k, w, h), active=(k == shown), pos=(0, lift, 0)) for k in range(count)]
    return node(name, [], kids, pos=pos, rot=rot)


# ---- The zoo scene ------------------------------------------------------------------------------------


class ZooScene:
    def __init__(self, layout):
        self.layout = layout
        self.nodes = {k: tuple(v) for k, v in layout["nodes"].items()}
        cam = layout["camera"]
        self.cam_rot = tuple(cam["rotationEuler"])
        self.forward = view_forward(self.cam_rot)
        gl = gen_zoo_layout.Layout()
        self.paths = gen_zoo_layout.all_paths(gl)
        self.seats = {e: gen_zoo_layout.seats(gl, e) for e in gen_zoo_layout.ENCLOSURES}
        self.waits = {e: gen_zoo_layout.wait_spots(gl, e) for e in gen_zoo_layout.ENCLOSURES}
        self.clear = Clearance()
        self.gate_z = sorted(lane["head"][2] for lane in layout["gateLanes"])

    def n(self, path):
        return self.nodes[path]

    # -- ground --------------------------------------------------------------------------------------
    def road_lines(self):
        p = self.paths
        roads = [(p["path_touristcar_into"], ROAD_WIDTH), (p["path_touristcar_out"], ROAD_WIDTH),
                 (p["path_touristcar_intoup1"], ROAD_WIDTH), (p["path_touristcar_outline"], ROAD_WIDTH)]
        for name in ("path_touristcar_intoupline", "path_touristcar_outupline"):
            pts = p[name]
            x = pts[0][0]
            zs = [z for _, z in pts]
            lo = min(zs)
            hi = max(zs)
            if name == "path_touristcar_intoupline":  # from the end of the road in to the last row
                lo = min(lo, p["path_touristcar_intoup1"][-1][1])
            else:  # from the first row out to the road away
                hi = max(hi, p["path_touristcar_outline"][0][1])
            roads.append(([(x, lo), (x, hi)], LANE_WIDTH))
        return roads

    def footpath_lines(self):
        p = self.paths
        walks = ["path_touristwalk_into0", "path_touristwalk_out", "path_touristwalk_ground",
                 "path_shiptouristwalk_into", "path_advertlevisitorleave", "path_1000_1001", "path_1000_1003",
                 "path_1000_1002"]
        lines = [(p[w], PATH_WIDTH) for w in walks]
        obs = p["path_tourist_intoupline"]
        zs = [z for _, z in obs]
        # The walk from the exit ends beside the ground parking; visitors go on along its rows.
        walk_end = p["path_touristwalk_ground"][-1]
        corner = (obs[0][0], walk_end[1])
        lines.append(([walk_end, corner, (obs[0][0], max(zs))], 2.5))
        # From where arriving visitors look for a free gate to the end of each queue.
        for start in (p["path_touristwalk_into0"][-1], p["path_shiptouristwalk_into"][-1]):
            for lane in self.layout["gateLanes"]:
                lines.append(([start, (lane["end"][0], lane["end"][2])], 2.5))
        return lines

    def ground(self):
        lay = self.layout
        layers = {k: [] for k in LAYER_BACK}
        # Promenades of the base group (the pieces draw theirs west of x = 26.5).
        for pts in lay["walkways"]:
            c = clip_x(pts, BASE_EAST_OF)
            if c:
                layers["Paving"] += strip_tiles(c[0], c[1], WALK_WIDTH, PAVING, extend=False)
                self.clear.line(c, WALK_WIDTH / 2 + 0.5)
        # The entry square and the gates' forecourt.
        gates = lay["buildings"]["gates"]
        z0, z1 = gates["min"][1] - 2.0, gates["max"][1] + 2.0
        wall_x = self.n("damen/damen_02")[0]
        queue_end = max(lane["end"][0] for lane in lay["gateLanes"])
        self.square = (wall_x - 22.0, z0, wall_x, z1)  # inside the gates, around the zoo entry
        self.forecourt = (wall_x, z0, queue_end + 2.0, z1)  # the queues
        for r in (self.square, self.forecourt):
            layers["Paving"] += rect_tiles(*r, PAVING)
            self.clear.rect(*r)
        # Where visitors wait for enclosure 1001, east of its fence.
        w = self.waits[1001][:5]
        xs, zs = [p[0] for p in w], [p[1] for p in w]
        layers["Paving"] += rect_tiles(min(xs) - 2.0, min(zs) - 3.0, max(xs) + 2.0, max(zs) + 3.0, PAVING)
        self.clear.rect(min(xs) - 2.0, min(zs) - 3.0, max(xs) + 2.0, max(zs) + 3.0)
        for pts, width in self.footpath_lines():
            layers["Paving"] += polyline_tiles(pts, width, PAVING)
            self.clear.line(pts, width / 2 + 0.8)
        for pts, width in self.road_lines():
            layers["Roads"] += polyline_tiles(pts, width, ASPHALT)
            self.clear.line(pts, width / 2 + 1.0)
        layers["Markings"] += self.zebras()
        # The sea beyond the dock, a bay whose beach runs along the zoo's north side and turns away
        # before the zoo's front wall (the beach is drawn with the water).
        dock = lay["markers"]["Dock"]
        shore_z, west = dock[2] - 8.0, self.n("damen/damen_02")[0] - 20.0
        layers["Water"] += rect_tiles(west + 4.0, shore_z, 340.0, shore_z + 40.0, WATER)
        layers["Water"] += rect_tiles(west, shore_z - 4.0, 340.0, shore_z, SAND)
        layers["Water"] += rect_tiles(west, shore_z, west + 4.0, shore_z + 40.0, SAND)
        self.clear.rect(west - 1.0, shore_z - 5.0, 340.0, shore_z + 40.0)
        kids = []
        for name, below in LAYER_BACK.items():
            if layers[name]:
                kids.append(node(name, [], layers[name], pos=layer_offset(self.forward, below)))
        return node("Ground", [], kids, comment="Flat ground drawn behind what stands on it; the grass is the "
                    "camera background. Tiles are authored on the ground plane inside layers moved back "
                    "along the main camera's line of sight.")

    def zebras(self):
        """Crossings where footpaths cross the road into the garage."""
        road = self.paths["path_touristcar_into"]
        leg = (road[3], road[4])  # the long leg along z beside the gates
        out = []
        for pts, width in self.footpath_lines():
            for i in range(len(pts) - 1):
                hit = cross_point(pts[i], pts[i + 1], leg[0], leg[1])
                if hit:
                    comps = [quad(0.7, width, (-ROAD_WIDTH / 2 + 0.6 + 1.2 * k, 0, 0), ZEBRA)
                             for k in range(int(ROAD_WIDTH / 1.2))]
                    out.append(node("crossing", comps, pos=(hit[0], 0, hit[1])))
        return out

    # -- the zoo's front wall and edges ---------------------------------------------------------------
    def edges(self):
        kids = []
        wall_x = self.n("damen/damen_02")[0]
        gates = self.layout["buildings"]["gates"]
        tower_lo, tower_hi = gates["min"][1] - 1.5, gates["max"][1] + 1.5
        gaps = []
        for name in ("path_touristwalk_out", "path_touristwalk_ground", "path_advertlevisitorleave"):
            z = crossing_z(self.paths[name], wall_x)
            if z is not None:
                gaps.append((z - 4.0, z + 4.0))
        gaps.sort()
        # Merge overlapping gaps.
        merged = []
        for g in gaps:
            if merged and g[0] <= merged[-1][1]:
                merged[-1] = (merged[-1][0], max(merged[-1][1], g[1]))
            else:
                merged.append(g)
        spans = [(HEDGE_Z[0], tower_lo), (tower_hi, HEDGE_Z[1])]
        for gap in merged:
            nxt = []
            for a, b in spans:
                if gap[1] <= a or gap[0] >= b:
                    nxt.append((a, b))
                else:
                    if gap[0] > a:
                        nxt.append((a, gap[0]))
                    if gap[1] < b:
                        nxt.append((gap[1], b))
            spans = nxt
        for a, b in spans:
            if b - a > 0.5:
                kids += hedge(wall_x, a, wall_x, b, height=1.6)
        for gap in merged:  # an arch over each way out
            zc = (gap[0] + gap[1]) / 2
            comps = [box((1.2, 4.5, 1.2), (0, 2.25, gap[0] - zc + 0.6), "#c0392b"),
                     box((1.2, 4.5, 1.2), (0, 2.25, gap[1] - zc - 0.6), "#c0392b"),
                     box((1.4, 0.9, gap[1] - gap[0]), (0, 4.7, 0), "#c0392b"),
                     box((0.2, 0.5, gap[1] - gap[0] - 2.0), (0.75, 4.7, 0), "#f9e79f")]
            kids.append(node("exit_arch", comps, pos=(wall_x, 0, zc)))
            self.clear.rect(wall_x - 3, gap[0] - 2, wall_x + 3, gap[1] + 2)
        for z in HEDGE_Z:  # the pieces' edge hedges continue to the front wall
            kids += hedge(BASE_EAST_OF, z, wall_x, z)
        self.clear.line([(wall_x, HEDGE_Z[0]), (wall_x, HEDGE_Z[1])], 2.0)
        for z in HEDGE_Z:
            self.clear.line([(BASE_EAST_OF, z), (wall_x, z)], 2.0)
        return node("ZooEdge", [], kids)

    # -- gates -------------------------------------------------------------------------------------------
    def gate_barrier(self, path, opened):
        """One gate's marker: the closed barrier and the toll booth, one of them shown."""
        pos = self.n(path)
        parent = self.n("damen/damen_02")
        closed = node("jinzhitongxing", [
            box((0.25, 0.25, 3.6), (0, 1.0, 0), "#e53935"),
            box((0.27, 0.27, 0.6), (0, 1.0, -0.9), "#fafafa"),
            box((0.27, 0.27, 0.6), (0, 1.0, 0.9), "#fafafa"),
            box((0.4, 1.2, 0.4), (0, 0.6, -1.95), "#616161"),
            box((0.4, 1.2, 0.4), (0, 0.6, 1.95), "#616161"),
        ], [  # a no-entry disc facing the camera
            node("no_entry", [cyl((1.3, 0.12, 1.3), (0, 0, 0), "#e53935"),
                              box((0.8, 0.16, 0.25), (0, 0, 0), "#fafafa")],
                 pos=(0.0, 2.3, 0), rot=(self.cam_rot[0] - 90.0, self.cam_rot[1], 0))], active=not opened)
        sign_rot = self.cam_rot
        booth = node("damen_shoufei", [
            box((2.2, 2.4, 1.3), (0, 1.2, 2.0), "#eceff1"),
            box((2.24, 0.6, 1.34), (0, 1.7, 2.0), "#37474f"),
            box((2.6, 0.3, 1.8), (0, 2.55, 2.0), "#1e88e5"),
            box((0.22, 3.0, 0.22), (0.0, 1.5, -1.7), "#ffca28"),
        ], [
            node("sign", [box((1.5, 2.2, 0.1), (0, 0, 0.12), SIGN_BOARD)], pos=(0, 3.9, 2.0), rot=sign_rot),
            digit_wheel("gewei", (0, 3.9, 2.0), 9, 8, 0.9, 1.5, sign_rot),
        ], active=opened)
        return node(path.split("/")[-1], [], [closed, booth], pos=local(pos, parent))

    def damen(self):
        root = self.n("damen")
        gates_pos = self.n("damen/damen_02")
        lay = self.layout
        g = lay["buildings"]["gates"]
        lo, hi = g["min"][1] - 1.5, g["max"][1] + 1.5
        zc = gates_pos[2]
        model = [
            # Towers at both ends, a beam with the zoo's name between them.
            box((3.0, 9.0, 3.0), (0, 4.5, lo - zc), "#8d6e63"), box((3.0, 9.0, 3.0), (0, 4.5, hi - zc), "#8d6e63"),
            cone((4.0, 2.5, 4.0), (0, 10.25, lo - zc), "#c0392b"),
            cone((4.0, 2.5, 4.0), (0, 10.25, hi - zc), "#c0392b"),
            box((1.2, 1.4, hi - lo), (0, 8.2, 0), "#6d4c41"),
        ]
        # Rails between the lanes, from the barrier line to the end of the queues.
        end_x = max(lane["end"][0] for lane in lay["gateLanes"])
        x0, x1 = g["min"][0], end_x - 4.0
        edges = [z - 2.0 for z in self.gate_z] + [self.gate_z[-1] + 2.0]
        n = max(1, math.ceil((x1 - x0) / TILE_MAX_X))
        w = (x1 - x0) / n
        for z in edges:
            for k in range(n):
                model.append(box((w, 0.9, 0.18), (x0 + w * (k + 0.5) - gates_pos[0], 0.45, z - zc), "#90a4ae"))
        name_board = node("name", [box((2.0, 1.6, 0.15), (0, 0, 0.2), "#2e7d32")] +
                          [box((0.5, 0.9, 0.12), (-0.9 + 0.9 * k, 0, 0), "#fffde7") for k in range(3)],
                          pos=(0, 9.8, 0), rot=self.cam_rot)
        barriers = []
        for k in range(1, len(self.gate_z) + 1):
            barriers.append(self.gate_barrier("damen/damen_02/%d" % k, opened=(k == 1)))
        eff = node("effect_node", pos=local(self.n("damen/damen_02/effect_node"), gates_pos))
        size = (g["max"][0] - g["min"][0], 7.0, hi - lo + 3.0)
        center = ((g["max"][0] + g["min"][0]) / 2 - gates_pos[0], 3.5, 0)
        damen_02 = node("damen_02", [collider(size, center)],
                        [node("model", model, [name_board])] + barriers + [eff],
                        pos=local(gates_pos, root))
        self.clear.rect(g["min"][0] - 2, lo - 3, end_x, hi + 3)
        return node("damen", [], [damen_02, self.parking_01()], pos=root)

    def parking_01(self):
        root = self.n("damen")
        pos = self.n("damen/parking_01")
        gar = self.layout["buildings"]["garage"]
        sx, sz = gar["max"][0] - gar["min"][0], gar["max"][1] - gar["min"][1]
        cx, cz = (gar["max"][0] + gar["min"][0]) / 2 - pos[0], (gar["max"][1] + gar["min"][1]) / 2 - pos[2]
        height = 3.4
        door_x = self.layout["markers"]["GarageDoor"][0] - pos[0]
        model = [
            box((sx, height, sz), (cx, height / 2, cz), "#cfc8b8"),
            box((sx + 0.1, 0.5, sz + 0.1), (cx, 1.6, cz), "#8d8577"),
            box((sx + 0.1, 0.5, sz + 0.1), (cx, 3.1, cz), "#8d8577"),
            box((sx + 0.6, 0.35, sz + 0.6), (cx, height + 0.17, cz), "#78909c"),
            box((0.3, 3.0, 6.0), (door_x - 0.1, 1.5, cz), "#37474f"),
            # Roof vents.
            box((1.6, 0.6, 1.2), (cx + 4.0, height + 0.6, cz - 4.5), "#90a4ae"),
            box((1.6, 0.6, 1.2), (cx + 4.0, height + 0.6, cz + 4.5), "#90a4ae"),
        ]
        shi = self.n("damen/parking_01/shiwei")
        ge = self.n("damen/parking_01/gewei")
        mid = ((shi[0] + ge[0]) / 2, (shi[1] + ge[1]) / 2, (shi[2] + ge[2]) / 2)
        # The sign stands on the roof above the door. Its board faces the camera squarely, so what is
        # drawn on it never sinks into it; the digits stand on the roof's far edge and are drawn a
        # little higher to clear it.
        lift = 1.0
        board = node("sign", [box((10.4, 3.2, 0.12), (-1.8, lift, 0.15), SIGN_BOARD),
                              box((2.6, 2.6, 0.1), (-5.2, lift, 0.06), "#1e66c8")] +
                     [box(size, (-5.2 + c[0], lift + c[1], 0), "#fafafa") for size, c in P_LETTER],
                     pos=local(mid, pos), rot=self.cam_rot)
        post_h = mid[1] - height
        posts = [box((0.3, post_h, 0.3), (mid[0] - pos[0] + 0.4, height + post_h / 2, mid[2] - pos[2] + d), "#455a64")
                 for d in (-6.0, 2.6)]
        kids = [
            node("model", model + posts, [board]),
            digit_wheel("shiwei", local(shi, pos), 10, 0, 1.6, 2.4, self.cam_rot, lift=lift),
            digit_wheel("gewei", local(ge, pos), 10, 0, 1.6, 2.4, self.cam_rot, lift=lift),
            node("effect_node", pos=local(self.n("damen/parking_01/effect_node"), pos)),
        ]
        self.clear.rect(gar["min"][0] - 3, gar["min"][1] - 3, gar["max"][0] + 3, gar["max"][1] + 3)
        return node("parking_01", [collider((sx, 7.0, sz), (cx, 3.5, cz))], kids, pos=local(pos, root))

    def test_damen(self):
        root = self.n("TestDaMen")
        kids = [node(str(k), pos=local(self.n("TestDaMen/%d" % k), root)) for k in range(1, len(self.gate_z) + 1)]
        return node("TestDaMen", [], kids, pos=root, comment="Queue heads of the eight gates.")

    def jianzhu(self):
        """The car park's toll booth and sign by the road out of the garage (named by constants)."""
        road = self.paths["path_touristcar_out"]
        bx, bz = place_near(self.clear, (road[1][0] + ROAD_WIDTH / 2 + 2.5, road[1][1] - 12.0), 2.0)
        booth = node("shoufei_01", [box((2.4, 2.6, 2.0), (0, 1.3, 0), "#eceff1"),
                                    box((2.9, 0.3, 2.5), (0, 2.75, 0), "#1e88e5")],
                     [node("effect_node", pos=(0, 4.0, 0))], pos=(bx, 0, bz))
        into = self.paths["path_touristcar_into"]
        sx, sz = place_near(self.clear, (into[-2][0] - ROAD_WIDTH, into[-2][1] + 6.0), 1.0)
        sign = node("tingchepai_01", [cyl((0.25, 4.0, 0.25), (0, 2.0, 0), "#455a64")], [
            node("board", [box((2.6, 2.6, 0.12), (0, 0, 0.1), "#1e66c8")] +
                 [box(size, c, "#fafafa") for size, c in P_LETTER], pos=(0, 5.0, 0), rot=self.cam_rot),
            node("shiwei", pos=(0, 5.0, -0.6)), node("gewei", pos=(0, 5.0, 0.6))], pos=(sx, 0, sz))
        self.clear.point((bx, bz), 3.0)
        self.clear.point((sx, sz), 2.0)
        return node("jianzhu", [], [booth, sign])

    # -- mounts, camera ----------------------------------------------------------------------------------
    def little_zoo(self):
        return node("LittleZoo", pos=self.n("LittleZoo"),
                    comment="Enclosures are placed under it at their anchors (local placement).")

    def parking_mount(self):
        return node("ParckingSencePos", pos=self.n("ParckingSencePos"),
                    comment="The car-park lot of the current space level is placed under it.")

    def mount_points(self):
        base = "SceneUIMountPoint/MountPointGameObject"
        kids = [node(leaf, pos=local(self.n(base + "/" + leaf), self.n(base)))
                for leaf in ("LittleZooMountPoint", "TicketMountPoint")]
        mid = node("MountPointGameObject", [], kids, pos=local(self.n(base), self.n("SceneUIMountPoint")))
        return node("SceneUIMountPoint", [], [mid], pos=self.n("SceneUIMountPoint"))

    def camera_range(self):
        root = self.n("camer_range")
        kids = [node(p, pos=local(self.n("camer_range/" + p), root))
                for p in ("cross_point", "try_point", "moveto_point")]
        for rng in ("editor_pos_range", "game_pos_range"):
            base = self.n("camer_range/" + rng)
            corners = [node(c, pos=local(self.n("camer_range/%s/%s" % (rng, c)), base))
                       for c in ("leftdown", "leftup", "rightup", "rightdown")]
            kids.append(node(rng, [], corners, pos=local(base, root)))
        return node("camer_range", [], kids, pos=root)

    def camera_rig(self):
        cam = self.layout["camera"]
        size = cam["maxOrthographicSize"]
        # The whole view, tall things included, lies within this distance of the camera along its axis.
        reach = 500.0
        main = node("main_camera", [camera(True, size, -reach, reach, 0, GRASS)], tag="MainCamera")
        # The showcase's orbit camera starts 50 along x and 35 up from the new enclosure and circles it.
        orbit = node("RotationCamera", [camera(False, 40.0, 0.3, 600.0, 1, GRASS),
                                        {"type": "RotationCamera", "skewingVector": [50.0, 35.0, 0.0],
                                         "RotationSpeed": 30.0}], active=False)
        # The new-animal show camera looks at a model far above the zoo, out of the main camera's reach,
        # and draws it into the texture the new-animal page's raw image shows.
        show_cam = camera(False, 30.0, 0.3, 60.0, 2, "#1b2a3a")
        show_cam["targetTexture"] = {"width": 360, "height": 360}
        show = node("AnimalShowCamera", [show_cam, {"type": "ShowAnimelCamera"}],
                    [node("Plane", pos=(0, -1.0, 6.0))], pos=(0, 0, -2.0 * reach), active=False)
        # The rig's camera component: a drag keeps the ground under the pointer (tilt and zoom included)
        # and glides a little after the finger lifts; the area's corners are laid out for the whole zoo.
        zoo_camera = {"type": "ZooCamera", "dragType": "NormalPlus", "dragFollowsPointer": True,
                      "dragSmoothDurationMS": 200, "crossSensitivity": 5.0, "pinchSensitivity": 0.6,
                      "minOrthographicSize": 10.0, "maxOrthographicSize": q(size),
                      "editorInitPos": vec(cam["editorInitPos"])}
        for corner in ("editorCamLeftDownPos", "editorCamLeftUpPos", "editorCamRightUpPos", "editorCamRightDownPos"):
            zoo_camera[corner] = vec(cam[corner])
        # The gestures: drags and pinches (or the wheel) go to the camera, taps to the drag recogniser,
        # which hands those away from the interface to the building tap router.
        gestures = [{"type": "TapRecognizer", "moveTolerance": 10.0},
                    {"type": "DragRecognizer", "moveTolerance": 10.0},
                    {"type": "PinchRecognizer", "minDistance": 5.0, "wheelPixels": 120.0}]
        return node("Camera", [zoo_camera, {"type": "TraceCamera"}] + gestures, [main, orbit, show],
                    pos=self.n("Camera"), rot=self.cam_rot,
                    comment="The zoo camera rig: the rig moves and zooms, main_camera draws the zoo; the "
                    "showcase cameras are switched on by their pages.")

    # -- decoration ---------------------------------------------------------------------------------------
    def scenery(self):
        kids = []
        c = self.clear
        for e in (1001, 1002, 1003):
            f = self.layout["enclosures"][str(e)]
            c.rect(f["fenceMin"][0] - 1.5, f["fenceMin"][1] - 1.5, f["fenceMax"][0] + 1.5, f["fenceMax"][1] + 1.5)
            for s in self.seats[e]:
                c.point(s, 1.5)
            for s in self.waits[e]:
                c.point(s, 2.0)
        for row in self.layout["groundParking"]["rows"]:
            xs = [p[0] for p in row["bays"]] + [row["inLine"][0], row["outLine"][0]]
            zs = [p[1] for p in row["bays"]] + [row["inLine"][1]]
            c.rect(min(xs) - 5, min(zs) - 5, max(xs) + 5, max(zs) + 5)
        dock = self.layout["markers"]["Dock"]
        # The pier the advert ship lands at.
        pier_len = 14.0
        kids.append(node("pier", [box((4.0, 0.5, pier_len), (0, 0.25, 0), "#a1887f")] +
                         [cyl((0.5, 1.6, 0.5), (sx * 1.7, 0.8, -pier_len / 2 + 1.5 + 3.5 * k), "#6d4c41")
                          for sx in (-1, 1) for k in range(4)],
                         pos=(dock[0], 0, dock[2] - pier_len / 2 - 3.0)))
        # A pond with a fountain on the lawn inside the gates, where there is most room.
        wall_x = self.n("damen/damen_02")[0]
        spot, room = roomiest(c, (80.0, 12.0, wall_x - 8.0, HEDGE_Z[1] - 6.0), 1.0)
        r = min(room - 2.0, 9.0)
        if r > 3.0:
            comps = [cyl((2 * r + 1.6, 0.3, 2 * r + 1.6), (0, 0.15, 0), "#b0a58f"),
                     cyl((2 * r, 0.32, 2 * r), (0, 0.18, 0), WATER), cyl((1.6, 1.2, 1.6), (0, 0.6, 0), "#cfd8dc"),
                     sph((1.0, 1.4, 1.0), (0, 1.7, 0), "#bbdefb")]
            kids.append(node("pond", comps, pos=(spot[0], 0, spot[1])))
            for side in (-1, 1):
                seat = (spot[0], spot[1] + side * (r + 2.6))
                kids.append(bench(*seat))
                c.point(seat, 1.5)
            c.point(spot, r + 1.5)
        # Flower beds on the entry square, clear of the visitors' lines.
        beds = []
        for (x, z) in [(104.0, 6.0), (116.0, 8.0), (104.0, -21.0), (130.0, -21.0), (130.0, 9.0)]:
            if c.free((x, z), 2.0):
                beds.append(flower_bed(x, z, 5.0, 1.6, ["#e91e63", "#ffeb3b", "#ab47bc"]))
                c.point((x, z), 3.0)
        kids += beds
        # Lamps by the promenades of the base group, clear of the seats.
        for pts in self.layout["walkways"]:
            cl = clip_x(pts, BASE_EAST_OF)
            if not cl:
                continue
            (ax, az), (bx, bz) = cl
            steps = int(math.hypot(bx - ax, bz - az) // 13)
            for k in range(steps + 1):
                t = k / steps if steps else 0.0
                x, z = ax + (bx - ax) * t, az + (bz - az) * t
                off = WALK_WIDTH / 2 + 0.6
                for side in (-1, 1):
                    p = (x + (side * off if ax == bx else 0), z + (side * off if az == bz else 0))
                    if self.free_of_seats(p, 2.0) and not self.in_fence(p, 1.0):
                        kids.append(lamp(*p))
        # Trees in groves wherever there is room, and along the road into the garage.
        rng = Rng(20240611)
        trees = []
        road = self.paths["path_touristcar_into"]
        for i in range(len(road) - 1):
            (ax, az), (bx, bz) = road[i], road[i + 1]
            length = math.hypot(bx - ax, bz - az)
            nx, nz = (bz - az) / length, -(bx - ax) / length
            k = 6.0
            while k < length - 6.0:
                for side in (-1, 1):
                    p = (ax + (bx - ax) * k / length + side * nx * 6.5, az + (bz - az) * k / length + side * nz * 6.5)
                    if c.free(p, 1.6):
                        trees.append(tree(p[0], p[1], 0.8))
                        c.point(p, 1.0)
                k += 12.0
        step = 6.5
        x = BASE_EAST_OF + 3.0
        while x < 335.0:
            z = -118.0
            while z < 104.0:
                p = (x + rng.uniform(-2.5, 2.5), z + rng.uniform(-2.5, 2.5))
                s = rng.uniform(0.8, 1.25)
                kind = "pine" if rng.uniform(0, 1) < 0.45 else "round"
                if grove(p) and c.free(p, 2.0 * s):
                    trees.append(tree(p[0], p[1], s, kind))
                    c.point(p, 1.0)
                z += step
            x += step
        kids += trees
        return node("Scenery", [], kids)

    def in_fence(self, p, r):
        for e in (1001, 1002, 1003):
            f = self.layout["enclosures"][str(e)]
            (x0, z0), (x1, z1) = f["fenceMin"], f["fenceMax"]
            if x0 - r < p[0] < x1 + r and z0 - r < p[1] < z1 + r:
                return True
        return False

    def free_of_seats(self, p, r):
        for e in (1001, 1002, 1003):
            for s in self.seats[e] + self.waits[e]:
                if math.dist(p, s) < r:
                    return False
        return True

    def services(self):
        # The named timers the main page's coin fly effect starts live with the zoo scene.
        return node("TimerMgr", [{"type": "TimerMgr"}])

    def tap_router(self):
        # Taps on the buildings open their pages while the zoo scene lives.
        return node("UIInteractive", [{"type": "UIInteractive"}])

    def roots(self):
        # Order matters only for the ground layers' clearances used by the planting.
        ground = self.ground()
        damen = self.damen()
        edges = self.edges()
        jianzhu = self.jianzhu()
        scenery = self.scenery()
        return [
            self.camera_rig(),
            self.services(),
            self.tap_router(),
            self.little_zoo(),
            self.parking_mount(),
            damen,
            self.test_damen(),
            jianzhu,
            self.mount_points(),
            self.camera_range(),
            ground,
            edges,
            scenery,
        ]


def place_near(clear, p, r):
    """The free spot for radius r nearest to p, looked for on rings one unit apart."""
    for ring in range(0, 30):
        steps = max(1, 8 * ring)
        for k in range(steps):
            a = 2 * math.pi * k / steps
            q2 = (p[0] + ring * math.cos(a), p[1] + ring * math.sin(a))
            if clear.free(q2, r):
                return (round(q2[0], 2), round(q2[1], 2))
    raise SystemExit("no room near %s" % (p,))


def roomiest(clear, area, step):
    """The grid point of `area` (x0, z0, x1, z1) farthest from everything, and how far that is."""
    best, best_r = None, -1.0
    x = area[0]
    while x <= area[2]:
        z = area[1]
        while z <= area[3]:
            lo, hi = 0.0, 20.0
            if clear.free((x, z), lo):
                while hi - lo > 0.25:
                    mid = (lo + hi) / 2
                    lo, hi = (mid, hi) if clear.free((x, z), mid) else (lo, mid)
                if lo > best_r:
                    best, best_r = (x, z), lo
            z += step
        x += step
    return best, best_r


def grove(p):
    """Whether a point lies in one of the groves: a smooth, fixed pattern of patches."""
    x, z = p
    v = math.sin(x / 19.0) + math.sin(z / 14.0 + x / 37.0) + 0.8 * math.sin((x - z) / 23.0)
    return v > 0.6


def cross_point(a, b, c, d):
    """Where segments ab and cd cross, or None."""
    r = (b[0] - a[0], b[1] - a[1])
    s = (d[0] - c[0], d[1] - c[1])
    den = r[0] * s[1] - r[1] * s[0]
    if abs(den) < 1e-9:
        return None
    t = ((c[0] - a[0]) * s[1] - (c[1] - a[1]) * s[0]) / den
    u = ((c[0] - a[0]) * r[1] - (c[1] - a[1]) * r[0]) / den
    if 0 <= t <= 1 and 0 <= u <= 1:
        return (a[0] + t * r[0], a[1] + t * r[1])
    return None


def crossing_z(points, x):
    for i in range(len(points) - 1):
        (ax, az), (bx, bz) = points[i], points[i + 1]
        if (ax - x) * (bx - x) < 0:
            return az + (bz - az) * (x - ax) / (bx - ax)
    return None


# ---- The small scenes ------------------------------------------------------------------------------------


def plain_camera(background):
    return node("Camera", [camera(True, 5.0, 0.3, 1000.0, 0, background)], tag="MainCamera")


def start_objects():
    """The entry component first, so it wakes before the game manager reads the saved record."""
    return node("LoadingMgr", [
        {"type": "LoadingMgr", "isUsedData": True, "isShowException": False, "isExceptionQuit": False,
         "debugCamera": False, "runTimeLoaderType": 1, "ExtendLoadGroupNum": 1},
        {"type": "SceneMgr"},
        {"type": "AnalyticsInitHelper"},
        {"type": "AdsManager"},
        {"type": "UIX2ButtonManager"},
        {"type": "GameSoundManager"},
        {"type": "GameManager"},
    ])


def start_scene():
    return {
        "name": "Start",
        "comment": "The first scene: the start-up objects (the entry component and the game manager, both "
                   "persistent) and a camera that clears the screen behind the loading page.",
        "roots": [start_objects(), plain_camera("#1b2a3a")],
    }


def loading_scene():
    return {
        "name": "Loading",
        "comment": "Loaded when the mini-game returns to the zoo; the persistent start-up objects are still "
                   "running, so it holds none of them: ZooReturn drops the previous zoo's run-time state and "
                   "shows the loading page, which builds the zoo from the saved game; a camera clears the screen.",
        "roots": [node("ZooReturn", [{"type": "ZooReturn"}]), plain_camera("#1b2a3a")],
    }


def zoo_scene(layout):
    return {
        "name": ZOO_SCENE,
        "comment": "Generated by tools/gen_zoo_scene.py from content/layout/zoo_layout.json; do not edit.",
        "roots": ZooScene(layout).roots(),
    }


SCENES = [start_scene, loading_scene]


# ---- Output ---------------------------------------------------------------------------------------------


def json_text(value, indent=0):
    """JSON with every component and every short list on one line."""
    pad = "  " * indent
    if isinstance(value, dict):
        if value.get("type") or not value:
            return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))
        items = ['%s  "%s": %s' % (pad, k, json_text(v, indent + 1)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if all(not isinstance(v, (dict, list)) for v in value):
            return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))
        items = [pad + "  " + json_text(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(value, ensure_ascii=False)


def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(json_text(doc) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=ROOT, help="directory to write into (default: the repository)")
    args = parser.parse_args()
    with open(os.path.join(ROOT, "content/layout/zoo_layout.json"), encoding="utf-8") as f:
        layout = json.load(f)
    scenes = [zoo_scene(layout)] + [make() for make in SCENES]
    for doc in scenes:
        write(os.path.join(args.out, "content/scenes/%s.scene.json" % doc["name"]), doc)


if __name__ == "__main__":
    main()
