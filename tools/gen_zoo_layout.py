#!/usr/bin/env python3
"""Writes the zoo's layout: the 251 built-in paths, the built-in enclosure positions and the zoo scene's
node positions.

The layout is authored in final world coordinates on the ground plane (x, z); the zoo grows along -x
(SceneForward). The fixed points of the game's data (the given rows, the anchors, the garage door, the
dock, the zoo entry) are taken as they are and the rest is built around them, so that the movement
rules hold by construction; tests/game/ZooLayout*Test.cpp checks every rule on the output.

Outputs, relative to --out (default: the repository root):
  src/game/entities/BuiltinPathData.h    the data API (plain arrays, no logic)
  src/game/entities/BuiltinPathData.cpp  the paths, seats, wait spots, animal spots and anchors
  content/layout/zoo_layout.json         scene node positions, camera area and the geometry behind them

Usage: gen_zoo_layout.py [--out DIR]
"""
import argparse
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# =====================================================================================================
# Fixed by the game's data: the tables, the constants and the rows given in full.
# =====================================================================================================
P0 = (126.24, -6.48)  # where visitors enter the zoo after a gate (first point of path_1000_1001)
GARAGE_DOOR = (193.88, -53.5)  # end of the arrival road
DOCK = (195.4, 112.0)  # end of the ship's lane
EDITOR_INIT_POS = (-4.63, -8.44)  # the camera component's own start position

# Where the zoo scene's camera starts (set on its component): a new game opens on the first
# enclosure, its animal and its seats, well below the top bar and the animal below the main page's
# side button, with the walk from the gates; the gates, the road and the car park are a drag away
# (at this zoom the enclosure is too wide to share the screen with the gates).
START_VIEW = (58.0, -22.7)

GIVEN_PATHS = {
    "path_1000_1001": [(126.24, -6.48), (115.16, -11.06), (99.97, -9.45), (85.0, -4.37), (72.0, -14.0)],
    "path_touristcar_into": [(304.5, 68.5), (236.4, 68.5), (236.8, 54.3), (179.1, 53.7), (179.52, -53.5),
                             (193.88, -53.5)],
    "path_ship_into": [(305.2, 113.6), (195.4, 112.0)],
    "path_animal_11004": [(-362.06, 63.74), (-367.61, 64.79), (-372.22, 72.6), (-379.26, 66.75),
                          (-375.66, 60.99), (-371.24, 51.1)],
    "path_positive_1": [(-248.4, 87.3), (-250.8, -43.9)],
}
GIVEN_SEATS = {1001: {0: (65.6, -18.8), 1: (59.5, -17.2), 2: (62.6, -17.7)}, 1005: {20: (4.8, 74.2)}}
GIVEN_WAIT_SPOTS = {1001: [(78.13, -36.8), (78.05, -43.5), (77.85, -49.97), (77.82, -56.36), (77.67, -61.91)]}
GIVEN_ANIMAL_SPOT_1001 = (59.6, -43.75)

ANCHOR_Y = 0.1
ANCHORS = {
    1001: (56.4, -40.8), 1002: (51.39, 14.85), 1003: (50.99, 63.7), 1004: (0.2, -33.4), 1005: (1.0, 58.2),
    1007: (-289.7, -36.0), 1008: (-290.1, 43.6), 1009: (-395.8, -36.6), 1010: (-395.6, 43.6),
    1011: (-52.6, -50.2), 1012: (-52.8, 3.4), 1013: (-53.2, 57.0), 1014: (-105.3, -35.6), 1015: (-105.3, 44.4),
    1016: (-158.6, -49.6), 1017: (-158.5, 4.1), 1018: (-158.7, 56.8), 1019: (-211.6, -35.5),
    1020: (-211.7, 44.7),
}
ENCLOSURES = [1001, 1002, 1003, 1004, 1005] + list(range(1007, 1021))

# Group table: (group id, enclosures, ground size of its scene piece; None for the base scene's group).
GROUPS = [(1, [1001, 1002, 1003], None), (2, [1004, 1005], 53.0), (3, [1011, 1012, 1013], 53.0),
          (4, [1014, 1015], 53.0), (5, [1016, 1017, 1018], 53.0), (6, [1019, 1020], 53.0),
          (7, [1007, 1008], 106.0), (8, [1009, 1010], 106.0)]
PIECE_EAST_X = 26.5  # local east edge of every extension piece
BASE_GROUP_SIZE = 53.0  # group 1's slot in the base scene

# Enclosure table `animalid`: an animal's spot index is its position in this list.
ANIMAL_ORDER = {1003: [10302, 10301, 10303, 10304, 10305], 1007: [10705, 10702, 10703, 10704, 10701]}

SEAT_COUNT = {1001: 20, 1002: 20, 1003: 20, 1004: 20, 1005: 21}  # the others 15
WAIT_COUNT = {1001: 20, 1002: 20, 1003: 20, 1004: 20, 1005: 20}  # the others 15
DISTINCT_WAIT_SPOTS = 5
ANIMALS_PER_ENCLOSURE = 5

OPEN_SEAT_DIR = [-1, 1, 1, -1, 1, -1, 1, -1]  # car park table openseatdir, by ground group
FIRST_SPACE_OFFSET = 8.0  # GroundParkingFristSpaceOffset
SPACE_PITCH = 5.0  # GroundParkingSpace
BAY_OFFSET = 7.0  # GroundParkingSpacePosOffset
SPACES_PER_GROUP = 6
CORNER_RADIUS = 3.0  # CarRightAnglesRadius
QUEUE_HEAD_OFFSET = 14.0  # EntryQueueFirstPosOffset 6 + maxnumofperqueue 8
ZOO_FIRST_POS_OFFSET = 11.0
GATE_COUNT = 8
INIT_MAX_GROUP_NUM = 8
GROUPS_AT_START = 2  # DefaultOpenGroup + ExtendLoadGroup
# The starting zoom (fully zoomed out): close enough that visitors read as people and cars as cars.
MAX_ORTHOGRAPHIC_SIZE = 55.0

# The walks of the path store (from -> to); 1000 is the entry square.
WALK_PAIRS = {
    1000: [1001, 1002, 1003], 1001: [1000, 1002, 1003, 1004, 1005], 1002: [1000, 1001, 1003, 1004, 1005],
    1003: [1000, 1001, 1002, 1004, 1005], 1004: [1000, 1005, 1011, 1012, 1013],
    1005: [1000, 1004, 1011, 1012, 1013], 1007: [1000, 1008, 1009, 1010], 1008: [1000, 1007, 1009, 1010],
    1009: [1000, 1010], 1010: [1000, 1009], 1011: [1000, 1012, 1013, 1014, 1015],
    1012: [1000, 1011, 1013, 1014, 1015], 1013: [1000, 1011, 1012, 1014, 1015],
    1014: [1000, 1015, 1016, 1017, 1018], 1015: [1000, 1014, 1016, 1017, 1018],
    1016: [1000, 1017, 1018, 1019, 1020], 1017: [1000, 1016, 1018, 1019, 1020],
    1018: [1000, 1016, 1017, 1019, 1020], 1019: [1000, 1007, 1008, 1020], 1020: [1000, 1007, 1008, 1019],
}
# Points per walk (88 walks between places and 20 walks out), as the store's length counts require.
WALK_POINT_COUNTS = {2: 52, 3: 18, 4: 17, 5: 12, 6: 2, 7: 2, 8: 1, 9: 4}
PATH_LENGTH_COUNTS = {2: 79, 3: 22, 4: 26, 5: 14, 6: 100, 7: 2, 8: 4, 9: 4}
TOTAL_POINTS = 1080

# =====================================================================================================
# Our layout parameters.
# =====================================================================================================
# Promenades: every south and middle enclosure opens onto the south one, every north enclosure onto the
# north one; a connector joins them at the east side of each group. The given door of 1001 fixes the
# south promenade and group 1's connector.
DOOR_1001 = GIVEN_PATHS["path_1000_1001"][-1]
SOUTH_WALK_Z = DOOR_1001[1]
NORTH_WALK_Z = 79.0
CONNECTOR_X = {1: DOOR_1001[0], 7: -254.5}  # others: slot east - 3; group 7 leaves its east corridor to the exit lanes
SLOT_MARGIN = 6.0  # fences keep this far from the slot borders
FENCE_Z = {"S": (-80.0, -20.5), "M": (-7.5, 30.0), "N3": (38.0, 72.5), "N2": (17.0, 72.5)}
FENCE_EAST_OVERRIDE = {1001: 73.5}  # 1001 reaches out to its given wait spots' side
FENCE_NORTH_OVERRIDE = {1010: 74.0}  # room for the given pacing line of 11004 (up to z 72.6)
ZOO_EXIT = (100.0, -14.0)  # E: on the south promenade, east of every door
ENTRY_JUNCTION = (92.0, -14.0)  # where the walk from the square joins the south promenade

SEAT_ROW_GAP = 1.6  # between seat rows (and from a fence or a promenade)
SEAT_FIRST_ROW = 1.7  # first row's distance from the fence
SEAT_PITCH = 4.2  # along a row; rows are staggered by half of it: nearest neighbours 2.64 apart
SEAT_END_INSET = 1.5  # seats stay this far inside the fence's ends
SEAT_CLEARANCE = 2.6  # generated seats keep this far from the given ones
WAIT_SPOT_STEP = 6.3
WAIT_SPOT_FIRST = 16.3  # first wait spot's distance from the walkway-side fence edge (as 1001's)
LINE_MARGIN = 1.5  # pacing lines keep this far inside their fence
LINE_RADIUS_BASE, LINE_RADIUS_STEP = 3.5, 1.3

GATE_X = 160.0  # Q_n.x: the end of every gate path
GATE_Z_CENTRE = P0[1]
GATE_SPACING = 4.0
GATE_APPROACH = (172.0, -6.48)  # O: end of the garage visitors' walk, start of every gate path
BARRIER_OFFSET = 19.5  # barrier between the queue head (14) and the turn towards P0 (25)

GARAGE_SIZE = 16.0  # the garage box east of its door
SHIP_WALK_END = (170.0, 18.0)  # ship visitors look for a gate from here: east of every gate, north of them

# Ground parking, east of the garage: rows along +x stacked in z, in back-to-back pairs (a row facing -z
# below one facing +z), 6 apart; facing bays of neighbouring pairs meet 1 apart.
PARK_IN_X = 242.0  # every A_g: the in-line
PARK_OUT_X = PARK_IN_X + 40.0  # every L_out[g]
PARK_OBSERVE_X = PARK_IN_X - 4.0  # visitors' line, beside the in lane
PARK_LOWEST_ROW_Z = -42.0
PARK_PAIR_GAP = 6.0
PARK_PAIR_PITCH = 29.0
PARK_IN_BASE = [(320.0, -80.0), (292.0, -80.0), (292.0, -62.0), (PARK_IN_X, -62.0)]
PARK_OUT_BASE = [(PARK_OUT_X, 60.0), (292.0, 60.0), (292.0, 52.0), (330.0, 52.0)]
GROUND_WALK_END = (230.0, -34.0)  # end of the common walk from the exit towards the ground parking
CAR_SIZE = (4.5, 8.0)  # upper bounds of a car model's width and length

# Camera: area corners (x, z); "upper" is the -x end. The upper edge is authored for all groups loaded: at
# load the camera moves it in by the ground of each group not loaded yet, so with the two groups of a new
# game it sits at group 2's west end.
# Far enough down that the last ground-parking rows come clear of the bottom buttons; cars still
# start out of sight.
AREA_LOWER_X = 232.0
AREA_UPPER_X_AT_START = -26.5
AREA_LEFT_Z, AREA_RIGHT_Z = -60.0, 80.0
CAMERA_PITCH = 60.0  # degrees below the horizon; yaw -90 puts screen-up on -x and screen-right on +z
VIEW_WINDOW = (540, 960)  # the default portrait window, width x height


# =====================================================================================================
# Layout.
# =====================================================================================================
def q(v):
    """Rounds a coordinate for output; every consumer sees the same rounded value."""
    r = round(v, 2)
    return 0.0 if r == 0 else r


def qp(p):
    return (q(p[0]), q(p[1]))


def group_of(enclosure):
    for gid, ids, _ in GROUPS:
        if enclosure in ids:
            return gid
    raise KeyError(enclosure)


def group_slots():
    """x range of every group: the base scene's group, then each piece after the earlier ones."""
    slots = {1: (PIECE_EAST_X, PIECE_EAST_X + BASE_GROUP_SIZE)}
    offset = 0.0
    for gid, _, size in GROUPS[1:]:
        slots[gid] = (PIECE_EAST_X - size + offset, PIECE_EAST_X + offset)
        offset -= size
    return slots


def piece_offsets():
    offsets, offset = {}, 0.0
    for gid, _, size in GROUPS[1:]:
        offsets[gid] = offset
        offset -= size
    return offsets


def rows_of_groups():
    """S, M, N by anchor z: two-enclosure groups have S and N."""
    rows = {}
    for _, ids, _ in GROUPS:
        ordered = sorted(ids, key=lambda e: ANCHORS[e][1])
        names = ["S", "M", "N"] if len(ids) == 3 else ["S", "N"]
        for e, r in zip(ordered, names):
            rows[e] = r
    return rows


class Layout:
    def __init__(self):
        self.slots = group_slots()
        self.rows = rows_of_groups()
        self.connector = {}
        for gid, _, _ in GROUPS:
            self.connector[gid] = CONNECTOR_X.get(gid, self.slots[gid][1] - 3.0)
        self.fence = {e: self.make_fence(e) for e in ENCLOSURES}
        self.door = {e: self.make_door(e) for e in ENCLOSURES}

    def make_fence(self, e):
        gid, row = group_of(e), self.rows[e]
        west, east = self.slots[gid]
        x0 = west + SLOT_MARGIN
        x1 = FENCE_EAST_OVERRIDE.get(e, self.connector[gid] - 3.0)
        if row == "N":
            z0, z1 = FENCE_Z["N3" if len(GROUPS[gid - 1][1]) == 3 else "N2"]
        else:
            z0, z1 = FENCE_Z[row]
        z1 = FENCE_NORTH_OVERRIDE.get(e, z1)
        return (x0, z0, x1, z1)

    def make_door(self, e):
        gid, row = group_of(e), self.rows[e]
        if row == "S":
            return (self.connector[gid], SOUTH_WALK_Z)
        if row == "N":
            return (self.connector[gid], NORTH_WALK_Z)
        x0, _, x1, _ = self.fence[e]
        return ((x0 + x1) / 2.0, SOUTH_WALK_Z)

    def walk_z(self, e):
        return NORTH_WALK_Z if self.rows[e] == "N" else SOUTH_WALK_Z


# --- seats, wait spots, animal spots and pacing lines --------------------------------------------------
def seat_rows(layout, e):
    """z of the seat rows between the fence's walkway-side edge and the promenade."""
    x0, z0, x1, z1 = layout.fence[e]
    rows = []
    if layout.rows[e] == "M":  # below the fence, towards the south promenade
        z = z0 - SEAT_FIRST_ROW
        while z >= SOUTH_WALK_Z + SEAT_ROW_GAP - 1e-9:
            rows.append(z)
            z -= SEAT_ROW_GAP
    else:  # above the fence
        limit = NORTH_WALK_Z if layout.rows[e] == "N" else SOUTH_WALK_Z
        z = z1 + SEAT_FIRST_ROW
        while z <= limit - SEAT_ROW_GAP + 1e-9:
            rows.append(z)
            z += SEAT_ROW_GAP
    return rows


def seats(layout, e):
    """Seats nearest the door on a staggered lattice; the given seats keep their indices."""
    count = SEAT_COUNT.get(e, 15)
    given = GIVEN_SEATS.get(e, {})
    door = layout.door[e]
    x0, _, x1, _ = layout.fence[e]
    # Index 0 must stay the nearest: generated seats keep further from the door than a given seat 0.
    min_door_dist = math.dist(door, given[0]) + 0.5 if 0 in given else 0.0
    candidates = []
    for r, z in enumerate(seat_rows(layout, e)):
        x = x0 + SEAT_END_INSET + (SEAT_PITCH / 2.0 if r % 2 else 0.0)
        while x <= x1 - SEAT_END_INSET + 1e-9:
            p = (q(x), q(z))
            if all(math.dist(p, g) >= SEAT_CLEARANCE for g in given.values()) and \
                    math.dist(p, door) > min_door_dist:
                candidates.append(p)
            x += SEAT_PITCH
    candidates.sort(key=lambda p: (math.dist(p, door), p[0], p[1]))
    need = count - len(given)
    if len(candidates) < need:
        raise SystemExit(f"enclosure {e}: room for {len(candidates)} seats, {need} needed")
    generated = iter(candidates[:need])
    return [given[i] if i in given else next(generated) for i in range(count)]


def wait_spots(layout, e):
    """Five spots beside the fence's east side, cycled to the list's length."""
    x0, z0, x1, z1 = layout.fence[e]
    if e in GIVEN_WAIT_SPOTS:
        distinct = GIVEN_WAIT_SPOTS[e]
    elif layout.rows[e] == "S":
        distinct = [(x1 + 4.5, z1 - WAIT_SPOT_FIRST - WAIT_SPOT_STEP * k) for k in range(DISTINCT_WAIT_SPOTS)]
    elif layout.rows[e] == "M":
        distinct = [(x1 + 5.0, z0 + 6.0 + WAIT_SPOT_STEP * k) for k in range(DISTINCT_WAIT_SPOTS)]
    else:
        distinct = [(x1 + 5.0, z1 - WAIT_SPOT_FIRST - WAIT_SPOT_STEP * k) for k in range(DISTINCT_WAIT_SPOTS)]
    distinct = [qp(p) for p in distinct]
    count = WAIT_COUNT.get(e, 15)
    return [distinct[i % DISTINCT_WAIT_SPOTS] for i in range(count)]


def animal_ids(e):
    species = e - 1000 + 100
    return ANIMAL_ORDER.get(e, [species * 100 + v for v in range(1, ANIMALS_PER_ENCLOSURE + 1)])


def animal_start(e):
    """Where an enclosure's animals start pacing; 1001's given spot sets the offset from the anchor."""
    if e == 1010:
        return GIVEN_PATHS["path_animal_11004"][0]
    dx = GIVEN_ANIMAL_SPOT_1001[0] - ANCHORS[1001][0]
    dz = GIVEN_ANIMAL_SPOT_1001[1] - ANCHORS[1001][1]
    return qp((ANCHORS[e][0] + dx, ANCHORS[e][1] + dz))


def animal_line(layout, e, variant):
    """Six points on a hexagon through the start, turned per variant; small enough to stay inside."""
    start = animal_start(e)
    x0, z0, x1, z1 = layout.fence[e]
    room = min(start[0] - x0, x1 - start[0], start[1] - z0, z1 - start[1]) - LINE_MARGIN
    # Every vertex lies within 2R of the start.
    radius = min(LINE_RADIUS_BASE + LINE_RADIUS_STEP * variant, room / 2.0)
    phi = math.radians(72.0 * (variant - 1) + 18.0)
    cx, cz = start[0] + radius * math.cos(phi), start[1] + radius * math.sin(phi)
    points = [start]
    for k in range(1, 6):
        a = phi + math.pi + math.radians(60.0 * k)
        r = radius * (1.0 - 0.18 * ((k * (variant + 2)) % 3))
        points.append(qp((cx + r * math.cos(a), cz + r * math.sin(a))))
    return points


def animal_lines(layout):
    lines = {}
    for e in ENCLOSURES:
        species = e - 1000 + 100
        for v in range(1, ANIMALS_PER_ENCLOSURE + 1):
            name = "path_animal_%d%02d" % (species, v)
            lines[name] = GIVEN_PATHS.get(name) or animal_line(layout, e, v)
    return lines


# --- walks -----------------------------------------------------------------------------------------------
def walk_route(layout, a, b):
    """The natural polyline from place a to place b along the promenades and connectors."""
    if a == 1000 and b == 1001:
        return GIVEN_PATHS["path_1000_1001"]
    if a == 1000:
        if layout.rows[b] == "N":  # straight across the open square to the north promenade
            return [P0, layout.door[b]]
        return [P0, ENTRY_JUNCTION, layout.door[b]]
    start = layout.door[a]
    if b == 1000:
        if layout.rows[a] == "N":
            return [start, (start[0], SOUTH_WALK_Z), ZOO_EXIT]
        return [start, ZOO_EXIT]
    end = layout.door[b]
    if layout.walk_z(a) == layout.walk_z(b) or start[0] == end[0]:
        return [start, end]
    # One promenade to the other through the connector of whichever end is a north enclosure.
    x = start[0] if layout.rows[a] == "N" else end[0]
    return [start, (x, SOUTH_WALK_Z), end]


def pad(points, count):
    """Adds points on the longest legs until the walk has `count` points; the route stays the same."""
    points = list(points)
    if len(points) > count:
        raise SystemExit(f"route of {len(points)} points cannot have {count}")
    while len(points) < count:
        i = max(range(len(points) - 1), key=lambda k: (math.dist(points[k], points[k + 1]), -k))
        a, b = points[i], points[i + 1]
        points.insert(i + 1, qp(((a[0] + b[0]) / 2.0, (a[1] + b[1]) / 2.0)))
    return points


def length(points):
    return sum(math.dist(points[k], points[k + 1]) for k in range(len(points) - 1))


def walks(layout):
    """All walks with the point counts of WALK_POINT_COUNTS: the shortest get the fewest points."""
    routes = {}
    for a, targets in WALK_PAIRS.items():
        for b in targets:
            routes["path_%d_%d" % (a, b)] = walk_route(layout, a, b)
    for a in [1000] + ENCLOSURES:
        routes["path_%d_out" % a] = [P0, ZOO_EXIT] if a == 1000 else walk_route(layout, a, 1000)
    fixed = "path_1000_1001"
    targets = []
    for n, c in sorted(WALK_POINT_COUNTS.items()):
        targets += [n] * c
    targets.remove(len(GIVEN_PATHS[fixed]))
    order = sorted((name for name in routes if name != fixed),
                   key=lambda name: (len(routes[name]), length(routes[name]), name))
    counts = dict(zip(order, targets))
    return {name: (route if name == fixed else pad(route, counts[name])) for name, route in routes.items()}


# --- gates, garage and ship ------------------------------------------------------------------------------
def gate_z(n):
    """Gates open from the middle outwards: 1 and 2 either side of P0's z, then 3, 4, ..."""
    k = (n - 1) // 2
    side = -1.0 if n % 2 else 1.0
    return GATE_Z_CENTRE + side * (GATE_SPACING / 2.0 + GATE_SPACING * k)


def gate_end(n):
    return (GATE_X, gate_z(n))


def visitor_paths():
    g, o, e, k, t = GARAGE_DOOR, GATE_APPROACH, ZOO_EXIT, DOCK, GROUND_WALK_END
    paths = {
        "path_touristwalk_out": [e, (118.0, -32.0), (160.0, -32.0), (174.0, -40.0), (186.0, -49.0), g],
        "path_touristwalk_into0": [g, (188.0, -46.0), (178.0, -26.0), o],
        "path_touristwalk_ground": [e, (120.0, -34.0), t],
        "path_tourist_intoupline": [(PARK_OBSERVE_X, park_row_z(gid)) for gid in range(len(OPEN_SEAT_DIR))],
        "path_touristwalk_into": [g, (190.0, -42.0), (176.0, -20.0), o],
    }
    for n in range(1, GATE_COUNT + 1):
        paths["path_touristwalk_into%d" % n] = [o, gate_end(n)]
    paths["path_ship_into"] = GIVEN_PATHS["path_ship_into"]
    paths["path_shiptouristwalk_into"] = [k, (195.4, 98.0), (172.0, 74.0), SHIP_WALK_END]
    paths["path_shiptouristwalk_out"] = [SHIP_WALK_END, (170.0, 46.0), (172.0, 74.0), (195.4, 98.0), k]
    paths["path_advertlevisitorleave"] = [e, (96.0, 4.0), (110.0, 30.0), (150.0, 60.0), (185.0, 96.0), k]
    paths["path_ship_out"] = [k, (230.0, 120.0), (270.0, 122.0), (320.0, 118.0)]
    return paths


def shuttle_paths():
    """The shuttle is never spawned; its lines run along the zoo's south service road."""
    depot, far = 170.0, -440.0
    return {
        "path_shuttlegoto1": [(depot, -88.0), (120.0, -88.0), (60.0, -88.0), (PIECE_EAST_X, -88.0)],
        "path_shuttlegoto2": [(PIECE_EAST_X, -88.0), (-200.0, -88.0), (far, -88.0)],
        "path_shuttlepath1": [(depot, -88.0), (100.0, -88.0), (PIECE_EAST_X, -88.0)],
        "path_shuttlepath2": [(far, -92.0), (-200.0, -92.0), (PIECE_EAST_X, -92.0)],
        "path_shuttlepath3": [(PIECE_EAST_X, -92.0), (100.0, -92.0), (160.0, -92.0), (depot, -84.0),
                              (176.0, -76.0)],
        "path_shuttlegoback1": [(far, -92.0), (PIECE_EAST_X, -92.0)],
        "path_shuttlegoback2": [(PIECE_EAST_X, -92.0), (depot, -92.0)],
        "path_shuttlevisitorleave": [(176.0, -76.0), (178.0, -66.0), (184.0, -58.0), GARAGE_DOOR],
    }


def exit_lanes():
    """The exit-gate module is never created; its lanes sit side by side, 0.5 apart, by the given one."""
    (nx, nz), (sx, sz) = GIVEN_PATHS["path_positive_1"]
    lanes = {}
    for n in range(1, GATE_COUNT + 1):
        d = float(n - 1)
        lanes["path_positive_%d" % n] = [(q(nx + d), nz), (q(sx + d), sz)]
    for n in range(1, GATE_COUNT + 1):
        d = float(n - 1) + 0.5
        lanes["path_negative_%d" % n] = [(q(sx + d), sz), (q(nx + d), nz)]
    lanes["path_positive_1"] = GIVEN_PATHS["path_positive_1"]
    return lanes


# --- car roads -------------------------------------------------------------------------------------------
def park_row_z(gid):
    minus = [g for g, s in enumerate(OPEN_SEAT_DIR) if s < 0]
    plus = [g for g, s in enumerate(OPEN_SEAT_DIR) if s > 0]
    assert len(minus) == len(plus), "rows pair up one facing -z with one facing +z"
    for k, (lo, hi) in enumerate(zip(minus, plus)):
        z = PARK_LOWEST_ROW_Z + PARK_PAIR_PITCH * k
        if gid == lo:
            return z
        if gid == hi:
            return z + PARK_PAIR_GAP
    raise KeyError(gid)


def car_paths():
    g = GARAGE_DOOR
    groups = range(len(OPEN_SEAT_DIR))
    return {
        "path_touristcar_into": GIVEN_PATHS["path_touristcar_into"],
        "path_touristcar_out": [g, (186.0, g[1]), (186.0, -95.0), (300.0, -95.0)],
        "path_touristcar_intoup1": PARK_IN_BASE,
        "path_touristcar_intoupline": [(PARK_IN_X, park_row_z(gid)) for gid in groups],
        "path_touristcar_outupline": [(PARK_OUT_X, park_row_z(gid)) for gid in groups],
        "path_touristcar_outline": PARK_OUT_BASE,
    }


def bays():
    """Road point s and bay c of every space, as the ground-parking generator computes them."""
    result = []
    for gid, side in enumerate(OPEN_SEAT_DIR):
        z = park_row_z(gid)
        row = []
        for i in range(SPACES_PER_GROUP):
            s = (PARK_IN_X + FIRST_SPACE_OFFSET + SPACE_PITCH * i, z)
            row.append({"road": s, "bay": (s[0], z + BAY_OFFSET * side)})
        result.append(row)
    return result


# --- all paths, in registration order --------------------------------------------------------------------
def all_paths(layout):
    paths = {}
    paths.update(walks(layout))
    paths.update(animal_lines(layout))
    paths.update(exit_lanes())
    paths.update(car_paths())
    paths.update(visitor_paths())
    paths.update(shuttle_paths())
    for name, given in GIVEN_PATHS.items():
        assert paths[name] == given, name
    histogram = {}
    for pts in paths.values():
        histogram[len(pts)] = histogram.get(len(pts), 0) + 1
    total = sum(len(p) for p in paths.values())
    if len(paths) != 251 or total != TOTAL_POINTS or histogram != PATH_LENGTH_COUNTS:
        raise SystemExit(f"{len(paths)} paths, {total} points, lengths {sorted(histogram.items())}")
    return {name: [qp(p) for p in pts] for name, pts in paths.items()}


# --- camera ------------------------------------------------------------------------------------------------
def unloaded_ground(loaded):
    """The ground along x of the groups after the first `loaded` ones, up to INIT_MAX_GROUP_NUM."""
    return sum(size for gid, _, size in GROUPS if loaded < gid <= INIT_MAX_GROUP_NUM and size)


def camera():
    upper_x = AREA_UPPER_X_AT_START - unloaded_ground(GROUPS_AT_START)
    half_x = MAX_ORTHOGRAPHIC_SIZE / math.sin(math.radians(CAMERA_PITCH))
    half_z = MAX_ORTHOGRAPHIC_SIZE * VIEW_WINDOW[0] / VIEW_WINDOW[1]
    return {
        "leftDown": (AREA_LOWER_X, AREA_LEFT_Z), "leftUp": (upper_x, AREA_LEFT_Z),
        "rightUp": (upper_x, AREA_RIGHT_Z), "rightDown": (AREA_LOWER_X, AREA_RIGHT_Z),
        "halfExtent": (half_x, half_z),
    }


# =====================================================================================================
# Output.
# =====================================================================================================
def v3(p, y=0.0):
    return [q(p[0]), q(y), q(p[1])]


def scene(layout):
    cam = camera()
    corners = [cam["leftDown"], cam["leftUp"], cam["rightUp"], cam["rightDown"]]
    shift = unloaded_ground(GROUPS_AT_START)
    start_corners = [corners[0], (corners[1][0] + shift, corners[1][1]), (corners[2][0] + shift, corners[2][1]),
                     corners[3]]
    gz = [gate_z(n) for n in range(1, GATE_COUNT + 1)]
    gates_centre = (GATE_X - BARRIER_OFFSET, P0[1])
    garage_centre = (GARAGE_DOOR[0] + GARAGE_SIZE / 2.0, GARAGE_DOOR[1])
    nodes = {
        "Camera": v3(START_VIEW),
        "LittleZoo": v3((0.0, 0.0)),
        "ParckingSencePos": v3(garage_centre),
        "damen": v3(gates_centre),
        "damen/damen_02": v3(gates_centre),
        "damen/damen_02/effect_node": v3(gates_centre, 6.0),
    }
    for n in range(1, GATE_COUNT + 1):
        nodes["damen/damen_02/%d" % n] = v3((GATE_X - BARRIER_OFFSET, gate_z(n)))
    nodes["damen/parking_01"] = v3(garage_centre)
    nodes["damen/parking_01/shiwei"] = v3((GARAGE_DOOR[0], GARAGE_DOOR[1] - 1.5), 6.0)
    nodes["damen/parking_01/gewei"] = v3((GARAGE_DOOR[0], GARAGE_DOOR[1] + 1.5), 6.0)
    nodes["damen/parking_01/effect_node"] = v3(garage_centre, 10.0)
    nodes["TestDaMen"] = v3((GATE_X - QUEUE_HEAD_OFFSET, P0[1]))
    for n in range(1, GATE_COUNT + 1):
        nodes["TestDaMen/%d" % n] = v3((GATE_X - QUEUE_HEAD_OFFSET, gate_z(n)))
    for name in ["SceneUIMountPoint", "SceneUIMountPoint/MountPointGameObject",
                 "SceneUIMountPoint/MountPointGameObject/LittleZooMountPoint",
                 "SceneUIMountPoint/MountPointGameObject/TicketMountPoint", "camer_range"]:
        nodes[name] = v3((0.0, 0.0))
    for name in ["cross_point", "try_point", "moveto_point"]:
        nodes["camer_range/" + name] = v3(EDITOR_INIT_POS)
    for rng, cs in [("editor_pos_range", corners), ("game_pos_range", start_corners)]:
        nodes["camer_range/" + rng] = v3((0.0, 0.0))
        for child, c in zip(["leftdown", "leftup", "rightup", "rightdown"], cs):
            nodes["camer_range/%s/%s" % (rng, child)] = v3(c)

    slots, offsets = group_slots(), piece_offsets()
    groups = []
    for gid, ids, size in GROUPS:
        entry = {"group": gid, "slotX": [q(v) for v in slots[gid]], "enclosures": ids}
        if size is not None:
            entry["pieceOffsetX"] = q(offsets[gid])
            entry["pieceLocalX"] = [q(PIECE_EAST_X - size), q(PIECE_EAST_X)]
        groups.append(entry)

    enclosures = {}
    for e in ENCLOSURES:
        x0, z0, x1, z1 = layout.fence[e]
        enclosures[str(e)] = {"group": group_of(e), "row": layout.rows[e], "anchor": v3(ANCHORS[e], ANCHOR_Y),
                              "fenceMin": [q(x0), q(z0)], "fenceMax": [q(x1), q(z1)], "door": v3(layout.door[e])}

    west_s = min(layout.door[e][0] for e in ENCLOSURES if layout.rows[e] != "N")
    west_n = min(layout.door[e][0] for e in ENCLOSURES if layout.rows[e] == "N")
    walkways = [[[q(west_s), SOUTH_WALK_Z], list(qp(ZOO_EXIT))],
                [[q(west_n), NORTH_WALK_Z], [q(layout.connector[1]), NORTH_WALK_Z]]]
    for gid, _, _ in GROUPS:
        c = q(layout.connector[gid])
        walkways.append([[c, SOUTH_WALK_Z], [c, NORTH_WALK_Z]])

    rows = []
    for gid, row in enumerate(bays()):
        rows.append({"group": gid, "side": OPEN_SEAT_DIR[gid], "inLine": list(qp((PARK_IN_X, park_row_z(gid)))),
                     "outLine": list(qp((PARK_OUT_X, park_row_z(gid)))),
                     "roadPoints": [list(qp(b["road"])) for b in row], "bays": [list(qp(b["bay"])) for b in row]})

    return {
        "generator": "tools/gen_zoo_layout.py",
        "note": "World positions: triples are (x, y, z), pairs (x, z); node names are full scene paths.",
        "nodes": nodes,
        "markers": {
            "ZooEntry": v3(P0), "ZooExit": v3(ZOO_EXIT), "GateApproach": v3(GATE_APPROACH),
            "GarageDoor": v3(GARAGE_DOOR), "Dock": v3(DOCK), "ShipWalkEnd": v3(SHIP_WALK_END),
            "GroundWalkEnd": v3(GROUND_WALK_END),
        },
        "camera": {
            "editorInitPos": v3(START_VIEW),
            "editorCamLeftDownPos": v3(corners[0]), "editorCamLeftUpPos": v3(corners[1]),
            "editorCamRightUpPos": v3(corners[2]), "editorCamRightDownPos": v3(corners[3]),
            "rotationEuler": [CAMERA_PITCH, -90.0, 0.0],
            "maxOrthographicSize": MAX_ORTHOGRAPHIC_SIZE,
            "viewWindow": list(VIEW_WINDOW),
            "visibleHalfExtentXZ": [q(v) for v in cam["halfExtent"]],
        },
        "buildings": {
            "garage": {"min": [q(GARAGE_DOOR[0]), q(GARAGE_DOOR[1] - GARAGE_SIZE / 2.0)],
                       "max": [q(GARAGE_DOOR[0] + GARAGE_SIZE), q(GARAGE_DOOR[1] + GARAGE_SIZE / 2.0)]},
            "gates": {"min": [q(GATE_X - 23.0), q(min(gz) - 2.0)], "max": [q(GATE_X - 12.0), q(max(gz) + 2.0)]},
        },
        "gateLanes": [{"gate": n, "end": v3(gate_end(n)), "head": v3((GATE_X - QUEUE_HEAD_OFFSET, gate_z(n))),
                       "turn": v3((GATE_X - QUEUE_HEAD_OFFSET - ZOO_FIRST_POS_OFFSET, gate_z(n)))}
                      for n in range(1, GATE_COUNT + 1)],
        "groups": groups,
        "enclosures": enclosures,
        "walkways": walkways,
        "groundParking": {"mount": "ParckingSencePos", "mountPos": nodes["ParckingSencePos"], "carMaxSize": list(CAR_SIZE), "rows": rows},
    }


def json_text(value, indent=0):
    """JSON with short numeric lists kept on one line."""
    pad_ = "  " * indent
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = ['%s  "%s": %s' % (pad_, k, json_text(v, indent + 1)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad_ + "}"
    if isinstance(value, (list, tuple)):
        if all(isinstance(v, (int, float)) for v in value):
            return "[" + ", ".join(json_text(v) for v in value) + "]"
        if all(isinstance(v, (list, tuple)) and all(isinstance(w, (int, float)) for w in v) for v in value):
            return "[" + ", ".join(json_text(v) for v in value) + "]"
        items = [pad_ + "  " + json_text(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad_ + "]"
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, float):
        return repr(q(value))
    if isinstance(value, int):
        return str(value)
    return '"%s"' % value


def cpp_float(v):
    s = repr(q(v))
    if "e" in s or "E" in s:
        s = "%.6f" % v
    return s + "f"


def cpp_points(points, y=0.0):
    return ", ".join(cpp_point(p, y) for p in points)


def cpp_point(p, y=0.0):
    return "{%s, %s, %s}" % (cpp_float(p[0]), cpp_float(y), cpp_float(p[1]))


def cpp_array(name, points):
    """One line when it fits, else four points a line."""
    line = "constexpr engine::Vector3 %s[] = {%s};" % (name, cpp_points(points))
    if len(line) <= 110:
        return [line]
    out = ["constexpr engine::Vector3 %s[] = {" % name]
    for k in range(0, len(points), 4):
        out.append("    " + ", ".join(cpp_point(p) for p in points[k:k + 4]) + ",")
    out.append("};")
    return out


HEADER = """\
#pragma once
// Generated by tools/gen_zoo_layout.py; do not edit: change the generator and run it.
// The zoo's built-in layout as plain data, in world coordinates on the ground plane: the named paths
// (in registration order), each enclosure's visit seats, wait spots and animal spots, and each
// enclosure's anchor. The path store and the built-in position stores fill themselves from it.
#include <array>
#include <span>
#include <string_view>

#include "engine/core/Vector3.h"

namespace BuiltinPathData {

struct NamedPath {
    std::string_view name;
    std::span<const engine::Vector3> points;
};

// One enclosure's built-in positions, by index: seats, wait spots (five spots cycled) and animal
// spots (index = the animal's position in the enclosure row's animalid list).
struct LittleZooPositions {
    int littleZooID;
    std::span<const engine::Vector3> visitPos;
    std::span<const engine::Vector3> waitPos;
    std::span<const engine::Vector3> animalPos;
};

struct LittleZooAnchor {
    int littleZooID;
    engine::Vector3 pos;
};

inline constexpr int kPathCount = %(paths)d;
inline constexpr int kPointCount = %(points)d;
inline constexpr int kLittleZooCount = %(zoos)d;

extern const std::array<NamedPath, kPathCount> kPaths;
// In enclosure order %(order)s.
extern const std::array<LittleZooPositions, kLittleZooCount> kLittleZooPositions;
extern const std::array<LittleZooAnchor, kLittleZooCount> kLittleZooAnchors;

}  // namespace BuiltinPathData
"""


def cpp_source(layout, paths):
    lines = [
        "// Generated by tools/gen_zoo_layout.py; do not edit: change the generator and run it.",
        '#include "game/entities/BuiltinPathData.h"',
        "",
        "namespace BuiltinPathData {",
        "",
        "// clang-format off",
        "namespace {",
        "",
    ]
    for name, pts in paths.items():
        lines += cpp_array(name, pts)
    lines.append("")
    for e in ENCLOSURES:
        lines += cpp_array("visit_%d" % e, seats(layout, e))
        lines += cpp_array("wait_%d" % e, wait_spots(layout, e))
        lines += cpp_array("animal_%d" % e, [paths["path_animal_%d" % a][0] for a in animal_ids(e)])
    lines += ["", "}  // namespace", "", "constinit const std::array<NamedPath, kPathCount> kPaths = {{"]
    for name in paths:
        lines.append('    {"%s", %s},' % (name, name))
    lines += ["}};", "", "constinit const std::array<LittleZooPositions, kLittleZooCount> kLittleZooPositions = {{"]
    for e in ENCLOSURES:
        lines.append("    {%d, visit_%d, wait_%d, animal_%d}," % (e, e, e, e))
    lines += ["}};", "", "constinit const std::array<LittleZooAnchor, kLittleZooCount> kLittleZooAnchors = {{"]
    for e in ENCLOSURES:
        lines.append("    {%d, {%s}}," % (e, cpp_points([ANCHORS[e]], ANCHOR_Y)[1:-1]))
    lines += ["}};", "// clang-format on", "", "}  // namespace BuiltinPathData", ""]
    return "\n".join(lines)


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=ROOT, help="directory to write into (default: the repository)")
    args = parser.parse_args()
    layout = Layout()
    paths = all_paths(layout)
    order = "1001 to 1005, 1007 to 1020"
    header = HEADER % {"paths": len(paths), "points": sum(len(p) for p in paths.values()),
                       "zoos": len(ENCLOSURES), "order": order}
    write(os.path.join(args.out, "src/game/entities/BuiltinPathData.h"), header)
    write(os.path.join(args.out, "src/game/entities/BuiltinPathData.cpp"), cpp_source(layout, paths))
    write(os.path.join(args.out, "content/layout/zoo_layout.json"), json_text(scene(layout)) + "\n")


if __name__ == "__main__":
    main()
