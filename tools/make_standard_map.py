#!/usr/bin/env python3
"""Composes the built-in standard map "Zyr's Echo Cluster" and writes its table.

The map is drawn from a hand-laid density field (loose clusters, curved filaments,
a few voids, value noise on top) sampled with a fixed seed, so the same run always
gives the same 500 planets. Fixed rows (the eleven homeworlds), the two Extra groups,
the four edge planets and the one close pair are placed first; the rest fill the field.

    python3 tools/make_standard_map.py [--out common/StandardMapTable.inc] [--png map.png]

Standard library only. The script checks every property the program relies on before
it writes anything and exits with status 1 if one fails.
"""

import argparse
import math
import os
import struct
import sys
import zlib

SEED = 0x5A595253  # fixed: the committed table is what this seed gives

PLANETS = 500
X_MIN, X_MAX = 1003, 2996
Y_MIN, Y_MAX = 1002, 2999

HOMEWORLDS = [  # planets 1 to 11, races 1 to 11
    (1337, 2352), (2117, 1269), (1847, 1882), (2842, 1642), (1580, 2627), (1277, 2832),
    (1025, 1744), (2071, 2515), (2282, 1558), (2376, 2859), (1969, 2840),
]

# The two Extra groups: planet numbers, the value, and the point they gather around.
EXTRA_GROUPS = [
    ([3, 20, 21, 51, 120, 182, 217, 348, 371, 383], 1, (1800, 1900)),
    ([101, 105, 134, 207, 231, 298, 340, 442, 462, 477], 4, (2200, 1950)),
]
GROUP_RADIUS = 70        # every member lies within this of its group's point
GROUP_SPACING = 20       # members keep this far from each other
GROUP_CLEARANCE = 110    # other planets keep this far from a group's point

FIELD_SPACING = 19       # planets of the field keep this far from each other
HOMEWORLD_CLEARANCE = 55  # and this far from a homeworld: room to grow
HOMEWORLD_MIN_GAP = 32    # Extra-group members next to homeworld 3 keep this far
# A fair start: every homeworld has between LEAST and MOST planets within REACH.
HOMEWORLD_REACH = 220
HOMEWORLD_LEAST = 10
HOMEWORLD_MOST = 14

# Density field. Coordinates in map units, y grows upwards.
# Clusters: (x, y, sigma, weight).
CLUSTERS = [
    (1230, 2060, 150, 1.00),   # the western knot between homeworlds 7 and 1
    (1700, 2430, 120, 0.85),   # between homeworlds 1 and 5
    (2500, 2250, 190, 1.05),   # the broad eastern cloud
    (2660, 1230, 150, 1.00),   # south-eastern knot
    (1450, 1290, 170, 0.90),   # south-western cloud
    (2010, 2700, 110, 0.60),   # between homeworlds 8 and 11
    (2790, 2700, 130, 0.95),   # north-eastern knot
    (1150, 2640, 110, 0.70),   # north-west, below homeworld 6
    (2170, 1430, 110, 0.55),   # between homeworlds 2 and 9
    (1880, 1100, 90, 0.60),    # a small southern knot
    (2880, 1960, 90, 0.65),    # on the eastern rim
    (2010, 1640, 120, 0.55),   # south of the centre
    (1600, 2950, 80, 0.55),    # on the northern rim
]
# Filaments: quadratic curves (p0, control, p1, width, weight).
FILAMENTS = [
    ((1450, 1290), (1560, 1700), (1790, 1880), 55, 0.75),   # south-west up to Extra 1
    ((2220, 1960), (2380, 2060), (2500, 2250), 45, 0.70),   # Extra 4 into the eastern cloud
    ((2500, 2250), (2750, 2400), (2790, 2700), 60, 0.55),
    ((1230, 2060), (1350, 2450), (1700, 2430), 50, 0.60),   # western knot to homeworld 5
    ((2660, 1230), (2980, 1550), (2880, 1960), 55, 0.60),   # round the south-east rim
    ((1700, 2430), (1900, 2560), (2010, 2700), 45, 0.45),
    ((1050, 1500), (1150, 1800), (1230, 2060), 50, 0.45),   # along the western rim
    ((1880, 1100), (2300, 1150), (2660, 1230), 55, 0.50),   # the southern arc
    ((2010, 2700), (2250, 2950), (2790, 2700), 60, 0.40),   # northern arc
    ((1800, 1900), (2000, 2010), (2200, 1950), 40, 0.40),   # the bridge of the two echoes
]
# Voids: (x, y, sigma, depth); density is multiplied by 1 - depth * gauss.
VOIDS = [
    (2050, 2250, 100, 0.90),
    (1520, 1700, 110, 0.85),
    (2560, 1720, 120, 0.90),
    (1250, 1080, 90, 0.80),
    (2940, 2980, 90, 0.85),
]
BACKGROUND = 0.11


class Rng:
    """splitmix64: small, fully specified, the same on every Python."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFFFFFFFFFF

    def next64(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & 0xFFFFFFFFFFFFFFFF
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & 0xFFFFFFFFFFFFFFFF
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & 0xFFFFFFFFFFFFFFFF
        return z ^ (z >> 31)

    def uniform(self):
        return (self.next64() >> 11) / float(1 << 53)

    def below(self, n):
        return self.next64() % n

    def between(self, lo, hi):
        return lo + self.below(hi - lo + 1)


def gauss2(dx, dy, sigma):
    return math.exp(-(dx * dx + dy * dy) / (2.0 * sigma * sigma))


def curve_distance(p, p0, c, p1):
    best = 1e18
    steps = 40
    for i in range(steps + 1):
        t = i / steps
        u = 1.0 - t
        qx = u * u * p0[0] + 2 * u * t * c[0] + t * t * p1[0]
        qy = u * u * p0[1] + 2 * u * t * c[1] + t * t * p1[1]
        best = min(best, (p[0] - qx) ** 2 + (p[1] - qy) ** 2)
    return math.sqrt(best)


class Field:
    def __init__(self, rng):
        # Low-frequency value noise: a few plane waves with seeded directions and phases.
        self.waves = []
        for _ in range(6):
            angle = rng.uniform() * 2 * math.pi
            length = 350 + rng.uniform() * 500
            phase = rng.uniform() * 2 * math.pi
            self.waves.append((math.cos(angle) * 2 * math.pi / length,
                               math.sin(angle) * 2 * math.pi / length, phase))

    def density(self, x, y):
        d = BACKGROUND
        for cx, cy, s, w in CLUSTERS:
            d += w * gauss2(x - cx, y - cy, s)
        for p0, c, p1, width, w in FILAMENTS:
            r = curve_distance((x, y), p0, c, p1)
            d += w * math.exp(-r * r / (2.0 * width * width))
        for vx, vy, s, depth in VOIDS:
            d *= 1.0 - depth * gauss2(x - vx, y - vy, s)
        noise = sum(math.sin(kx * x + ky * y + ph) for kx, ky, ph in self.waves) / len(self.waves)
        return max(0.0, d * (1.0 + 0.6 * noise))


class Space:
    """The placed planets with a coarse grid for the distance checks."""

    CELL = 64

    def __init__(self):
        self.points = []
        self.grid = {}

    def add(self, p):
        self.points.append(p)
        self.grid.setdefault((p[0] // self.CELL, p[1] // self.CELL), []).append(p)

    def nearest(self, p, reach):
        """Distance to the nearest placed planet, or `reach` if none is closer."""
        best = reach
        cx, cy = p[0] // self.CELL, p[1] // self.CELL
        span = reach // self.CELL + 1
        for gx in range(cx - span, cx + span + 1):
            for gy in range(cy - span, cy + span + 1):
                for q in self.grid.get((gx, gy), ()):
                    best = min(best, math.hypot(p[0] - q[0], p[1] - q[1]))
        return best


def fits_field(space, p):
    if space.nearest(p, FIELD_SPACING) < FIELD_SPACING:
        return False
    if any(math.hypot(p[0] - h[0], p[1] - h[1]) < HOMEWORLD_CLEARANCE for h in HOMEWORLDS):
        return False
    return all(math.hypot(p[0] - c[0], p[1] - c[1]) >= GROUP_CLEARANCE
               for _, _, c in EXTRA_GROUPS)


def place_group(rng, space, centre, count):
    """Members fall off from the group's point outwards, so the group has a core;
    the better of two candidates each time keeps it from forming a thin line."""
    members = []
    while len(members) < count:
        best, best_gap = None, float(GROUP_SPACING)
        for _ in range(2):
            angle = rng.uniform() * 2 * math.pi
            r = GROUP_RADIUS * rng.uniform()
            p = (round(centre[0] + r * math.cos(angle)), round(centre[1] + r * math.sin(angle)))
            if any(math.hypot(p[0] - h[0], p[1] - h[1]) < HOMEWORLD_MIN_GAP for h in HOMEWORLDS):
                continue
            gap = space.nearest(p, 2 * GROUP_RADIUS)
            if gap >= best_gap:
                best, best_gap = p, gap
        if best is not None:
            space.add(best)
            members.append(best)
    return members


def planets_near(space, h, reach):
    return sum(1 for q in space.points
               if q != h and math.hypot(q[0] - h[0], q[1] - h[1]) <= reach)


def crowds_homeworld(space, p):
    """Would `p` give a homeworld more neighbours than its fair share?"""
    return any(math.hypot(p[0] - h[0], p[1] - h[1]) <= HOMEWORLD_REACH
               and planets_near(space, h, HOMEWORLD_REACH) >= HOMEWORLD_MOST
               for h in HOMEWORLDS)


def place_neighbours(rng, field, peak, space, h):
    """Bring a homeworld up to its fair share of planets within reach, still drawn
    from the field (with a floor, so an empty region gets a few as well)."""
    placed = []
    while planets_near(space, h, HOMEWORLD_REACH) < HOMEWORLD_LEAST:
        angle = rng.uniform() * 2 * math.pi
        r = HOMEWORLD_CLEARANCE + (HOMEWORLD_REACH - HOMEWORLD_CLEARANCE) * math.sqrt(rng.uniform())
        p = (round(h[0] + r * math.cos(angle)), round(h[1] + r * math.sin(angle)))
        if not (X_MIN < p[0] < X_MAX and Y_MIN < p[1] < Y_MAX):
            continue
        if rng.uniform() * peak >= max(field.density(*p), 0.25 * peak):
            continue
        if fits_field(space, p):
            space.add(p)
            placed.append(p)
    return placed


def sample_field(rng, field, peak, inside=None):
    """One point of the field by rejection; `inside` narrows the box."""
    x0, x1, y0, y1 = inside or (X_MIN + 1, X_MAX - 1, Y_MIN + 1, Y_MAX - 1)
    while True:
        p = (rng.between(x0, x1), rng.between(y0, y1))
        if rng.uniform() * peak < field.density(*p):
            return p


def compose(seed):
    rng = Rng(seed)
    field = Field(rng)
    peak = max(field.density(x, y) for x in range(X_MIN, X_MAX + 1, 20)
               for y in range(Y_MIN, Y_MAX + 1, 20)) * 1.05

    space = Space()
    for h in HOMEWORLDS:
        space.add(h)

    groups = []
    for ids, _, centre in EXTRA_GROUPS:
        fixed = [i for i in ids if i <= len(HOMEWORLDS)]
        groups.append(place_group(rng, space, centre, len(ids) - len(fixed)))

    # One planet on each bound, drawn from the field along that edge.
    edges = [(X_MIN, X_MIN, Y_MIN + 1, Y_MAX - 1), (X_MAX, X_MAX, Y_MIN + 1, Y_MAX - 1),
             (X_MIN + 1, X_MAX - 1, Y_MIN, Y_MIN), (X_MIN + 1, X_MAX - 1, Y_MAX, Y_MAX)]
    field_points = []
    for box in edges:
        while True:
            p = sample_field(rng, field, peak, box)
            if fits_field(space, p):
                break
        space.add(p)
        field_points.append(p)

    for h in HOMEWORLDS:
        field_points += place_neighbours(rng, field, peak, space, h)

    # The close pair: a twin 2 units away on both axes, alone in its neighbourhood.
    while True:
        p = sample_field(rng, field, peak)
        twin = (p[0] + 2, p[1] + 2)
        if twin[0] < X_MAX and twin[1] < Y_MAX and fits_field(space, p) and fits_field(space, twin):
            break
    space.add(p)
    space.add(twin)
    field_points += [p, twin]

    fixed_count = len(HOMEWORLDS) + sum(len(g) for g in groups)
    while fixed_count + len(field_points) < PLANETS:
        p = sample_field(rng, field, peak)
        if fits_field(space, p) and not crowds_homeworld(space, p):
            space.add(p)
            field_points.append(p)

    # Numbering: homeworlds first, group members on their given numbers, the field
    # shuffled over the rest so neighbours do not have neighbouring numbers.
    table = [None] * (PLANETS + 1)
    for i, h in enumerate(HOMEWORLDS, start=1):
        table[i] = (h[0], h[1], 0)
    for (ids, extra, _), members in zip(EXTRA_GROUPS, groups):
        free = iter(members)
        for i in ids:
            if table[i] is None:
                x, y = next(free)
                table[i] = (x, y, extra)
            else:
                table[i] = (table[i][0], table[i][1], extra)
    for k in range(len(field_points) - 1, 0, -1):
        j = rng.below(k + 1)
        field_points[k], field_points[j] = field_points[j], field_points[k]
    free = iter(field_points)
    for i in range(1, PLANETS + 1):
        if table[i] is None:
            x, y = next(free)
            table[i] = (x, y, 0)
    return table


def check(table):
    """Every property the program and its users rely on; returns a list of failures."""
    rows = table[1:]
    faults = []
    if len(rows) != PLANETS or any(r is None for r in rows):
        return ["table is not complete"]
    for i, h in enumerate(HOMEWORLDS, start=1):
        if table[i][:2] != h:
            faults.append(f"homeworld {i} is at {table[i][:2]}")
    xs = [r[0] for r in rows]
    ys = [r[1] for r in rows]
    if (min(xs), max(xs), min(ys), max(ys)) != (X_MIN, X_MAX, Y_MIN, Y_MAX):
        faults.append(f"bounds {(min(xs), max(xs), min(ys), max(ys))}")
    if len(set((r[0], r[1]) for r in rows)) != PLANETS:
        faults.append("two planets share a position")
    if any(r[0] == 0 and r[1] == 0 for r in rows):
        faults.append("a planet at (0, 0)")
    closest = min((rows[a][0] - rows[b][0]) ** 2 + (rows[a][1] - rows[b][1]) ** 2
                  for a in range(PLANETS) for b in range(a + 1, PLANETS))
    if closest != 8:
        faults.append(f"smallest squared distance {closest}, not 8")
    wanted = {}
    for ids, extra, centre in EXTRA_GROUPS:
        for i in ids:
            wanted[i] = extra
            if math.hypot(table[i][0] - centre[0], table[i][1] - centre[1]) > GROUP_RADIUS + 1:
                faults.append(f"planet {i} is far from {centre}")
    for i in range(1, PLANETS + 1):
        if table[i][2] != wanted.get(i, 0):
            faults.append(f"planet {i} has Extra {table[i][2]}")
    return faults


def report(table):
    """Neighbours of each homeworld, to judge the fairness of the start positions."""
    rows = table[1:]
    for i, h in enumerate(HOMEWORLDS, start=1):
        dists = sorted(math.hypot(r[0] - h[0], r[1] - h[1]) for r in rows if r[:2] != h)
        counts = [sum(1 for d in dists if d <= reach) for reach in (100, 200, 300)]
        print(f"homeworld {i:2}: nearest {dists[0]:5.1f}, within 100/200/300: {counts}",
              file=sys.stderr)


def write_table(path, table, seed):
    with open(path, "w", encoding="ascii", newline="\n") as out:
        out.write("// Generated by tools/make_standard_map.py with seed "
                  f"0x{seed:08X}; do not edit by hand.\n")
        out.write("// Planets 1 to 500 of \"Zyr's Echo Cluster\": {X, Y, Extra}.\n")
        for i in range(1, PLANETS + 1):
            x, y, extra = table[i]
            out.write(f"{{{x}, {y}, {extra}}},  // {i}\n")


def write_png(path, table, size=800):
    """A picture of the map (y up) for judging it by eye; not part of the build."""
    pixels = bytearray(size * size * 3)
    scale = (size - 1) / 2000.0

    def dot(x, y, colour, radius):
        px = round((x - 1000) * scale)
        py = size - 1 - round((y - 1000) * scale)
        for dy in range(-radius, radius + 1):
            for dx in range(-radius, radius + 1):
                if dx * dx + dy * dy <= radius * radius + radius:
                    qx, qy = px + dx, py + dy
                    if 0 <= qx < size and 0 <= qy < size:
                        pixels[(qy * size + qx) * 3:(qy * size + qx) * 3 + 3] = bytes(colour)

    for i in range(1, PLANETS + 1):
        x, y, extra = table[i]
        colour = {0: (200, 200, 200), 1: (80, 200, 255), 4: (255, 120, 220)}[extra]
        dot(x, y, colour, 2)
    for i in range(1, len(HOMEWORLDS) + 1):
        dot(table[i][0], table[i][1], (255, 230, 40), 4)
    raw = b"".join(b"\0" + bytes(pixels[r * size * 3:(r + 1) * size * 3]) for r in range(size))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    default_out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common",
                               "StandardMapTable.inc")
    parser.add_argument("--out", default=os.path.normpath(default_out))
    parser.add_argument("--png", help="also draw the map into this PNG file")
    args = parser.parse_args()

    table = compose(SEED)
    faults = check(table)
    if faults:
        print("\n".join(faults), file=sys.stderr)
        return 1
    report(table)
    write_table(args.out, table, SEED)
    if args.png:
        write_png(args.png, table)
    return 0


if __name__ == "__main__":
    sys.exit(main())
