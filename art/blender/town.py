"""The town: buildings, trees, street lights, guard rails and signs, all cut from one texture
atlas (TownAtlas, painted at 512 x 256 and shipped at 256 x 128, one material "Town") so that a street costs one texture and one
shader. Run in Blender (see art/build.sh):

    blender -b --factory-startup -noaudio -P art/blender/town.py -- assets/resources/Models/Town.glb

Nodes (game axes, metres, each on the ground at its origin; buildings face +z with their
front, 3.2 m storeys and bays of about 3 m):
  Tower           office tower, 12 x 12, 10 storeys, glass curtain wall, shops at the foot
  Block           flats, 16 x 10, 6 storeys, plaster with balconies, shops at the foot
  Brick           brick flats, 10 x 12, 4 storeys
  Shop            a two-storey row of shops, 12 x 8
  Office          low office, 18 x 12, 3 storeys, ribbon glass
  House           a suburban house, 9 x 7, two storeys under a gable roof
  Bungalow        a one-storey house, 10 x 8, under a gable roof
  Tree            a broadleaf tree (about 7 m), Pine a conifer (about 9 m)
  StreetLight     pole and arm reaching +x (head at x 1.7, y 6.85) and the lamp (material Lamp)
  GuardRail       a 60.35 m steel W-beam along z at x = 0 with its posts 0.08 m towards -x
  Gantry          an overhead sign gantry 14.4 m across x, signs facing -z (to the driver)
  Billboard       a board on two legs facing -z
  Planter         a low concrete planter box
Walls are light in the atlas: a renderer's tint gives each building its colour. The second
primitive of Tower, Block and Brick (material WindowLit) is the lit panes of about two in
five of their windows.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402

W, H, CELL = 512, 256, 64
STOREY, BAY = 3.2, 3.0


# ---------------------------------------------------------------------------------------------
# The atlas: 8 x 4 cells of 64 px. Row 0 upper-storey walls, row 1 ground floors, row 2
# materials, row 3 signs.
# ---------------------------------------------------------------------------------------------
CELLS = {
    "window": (0, 0), "window2": (1, 0), "brick": (2, 0), "curtain": (3, 0), "plaster": (4, 0),
    "brickwall": (5, 0), "shutters": (6, 0), "balcony": (7, 0),
    "shop.red": (0, 1), "shop.green": (1, 1), "shop.blue": (2, 1), "shop.yellow": (3, 1), "door": (4, 1),
    "garage": (5, 1), "housedoor": (6, 1), "ribbon": (7, 1),
    "gravel": (0, 2), "tiles": (1, 2), "concrete": (2, 2), "metal": (3, 2), "bark": (4, 2), "leaves": (5, 2),
    "needles": (6, 2), "dark": (7, 2),
    "sign.a": (0, 3), "sign.b": (1, 3), "sign.c": (2, 3), "board.a": (4, 3), "board.b": (5, 3),
    "board.c": (6, 3), "board.d": (7, 3),
}


def uv(name, span=1):
    """The atlas rectangle (u0, v0, u1, v1) of a cell (span cells wide), half a shipped pixel
    inside (the atlas ships at half the size it is painted at)."""
    col, row = CELLS[name]
    e = 1.0
    x0, x1 = col * CELL + e, (col + span) * CELL - e
    y0, y1 = row * CELL + e, (row + 1) * CELL - e
    return (x0 / W, 1 - y1 / H, x1 / W, 1 - y0 / H)


def window(cv, x0, y0, wall, glass, frame, sill=True, wx=(14, 50), wy=(10, 48), seed=0):
    cv.rect(x0, y0, x0 + CELL, y0 + CELL, wall, noise=6, seed=seed)
    cv.rect(x0 + wx[0] - 2, y0 + wy[0] - 2, x0 + wx[1] + 2, y0 + wy[1] + 2, frame)
    for y in range(wy[0], wy[1]):
        t = (y - wy[0]) / float(wy[1] - wy[0])
        shade = int(28 * (1 - t))
        cv.rect(x0 + wx[0], y0 + y, x0 + wx[1], y0 + y + 1, tuple(g + shade for g in glass))
    for k in range(6):  # a reflection streak across the pane
        cv.shade(x0 + wx[0] + 6 + k * 2, y0 + wy[0] + 4 + k * 3, x0 + wx[0] + 14 + k * 2, y0 + wy[0] + 6 + k * 3, 30)
    mid = (wx[0] + wx[1]) // 2
    cv.rect(x0 + mid - 1, y0 + wy[0], x0 + mid + 1, y0 + wy[1], frame)
    if sill:
        cv.rect(x0 + wx[0] - 4, y0 + wy[1] + 2, x0 + wx[1] + 4, y0 + wy[1] + 5, (196, 192, 184))


def bricks(cv, x0, y0, base, seed):
    for row in range(16):
        off = 4 if row % 2 else 0
        for b in range(-1, 8):
            bx = x0 + off + b * 8
            tone = int((c.hash01(b + 20, row, seed) - 0.5) * 24)
            cv.rect(max(x0, bx), y0 + row * 4, min(x0 + CELL, bx + 7), y0 + row * 4 + 3,
                    tuple(v + tone for v in base), noise=5, seed=seed)
    # Mortar lines stay the grey the cell was filled with.


def shop(cv, x0, y0, awning, seed):
    cv.rect(x0, y0, x0 + CELL, y0 + CELL, (214, 208, 198), noise=5, seed=seed)
    cv.rect(x0, y0 + 4, x0 + CELL, y0 + 16, awning)                      # awning
    for k in range(0, CELL, 8):
        cv.shade(x0 + k, y0 + 4, x0 + k + 4, y0 + 16, 40)                  # its stripes
    cv.rect(x0 + 2, y0 + 18, x0 + 62, y0 + 58, (40, 44, 48))               # frame
    for y in range(20, 56):
        cv.rect(x0 + 4, y0 + y, x0 + 60, y0 + y + 1, (70 + (56 - y), 96 + (56 - y), 110 + (56 - y)))
    for k in range(4):                                                     # goods on shelves
        cv.rect(x0 + 8 + k * 13, y0 + 40, x0 + 16 + k * 13, y0 + 54, tuple((v + 60 * k) % 200 + 40 for v in awning))
    cv.rect(x0, y0 + 58, x0 + CELL, y0 + CELL, (120, 118, 114))            # plinth


def paint_atlas():
    cv = c.Canvas(W, H, (150, 150, 150, 255))
    px = lambda name: (CELLS[name][0] * CELL, CELLS[name][1] * CELL)  # noqa: E731
    glass, frame = (48, 64, 82), (236, 236, 232)
    window(cv, *px("window"), (236, 232, 224), glass, frame, seed=1)
    window(cv, *px("window2"), (232, 230, 226), glass, (80, 84, 90), wx=(8, 56), wy=(12, 44), seed=2)
    x, y = px("brick")
    cv.rect(x, y, x + CELL, y + CELL, (170, 160, 150))
    bricks(cv, x, y, (178, 92, 70), 3)
    cv.rect(x + 16, y + 10, x + 48, y + 50, (240, 240, 236))
    cv.rect(x + 18, y + 12, x + 46, y + 48, glass)
    cv.rect(x + 31, y + 12, x + 33, y + 48, (240, 240, 236))
    cv.rect(x + 14, y + 50, x + 50, y + 54, (200, 196, 188))
    x, y = px("curtain")  # glass wall: blue panes between mullions, a dark spandrel band
    for yy in range(CELL):
        cv.rect(x, y + yy, x + CELL, y + yy + 1, (70 + yy // 3, 98 + yy // 3, 124 + yy // 4))
    cv.rect(x, y + 52, x + CELL, y + CELL, (58, 62, 70))
    for k in (0, 31, 62):
        cv.rect(x + k, y, x + k + 2, y + CELL, (190, 196, 204))
    cv.shade(x + 6, y + 6, x + 26, y + 30, 22)
    x, y = px("plaster")
    cv.rect(x, y, x + CELL, y + CELL, (232, 228, 220), noise=7, seed=5)
    cv.rect(x, y + 60, x + CELL, y + CELL, (200, 196, 188))
    x, y = px("brickwall")
    cv.rect(x, y, x + CELL, y + CELL, (170, 160, 150))
    bricks(cv, x, y, (178, 92, 70), 6)
    window(cv, *px("shutters"), (240, 236, 226), glass, frame, wx=(20, 44), wy=(12, 46), seed=7)
    x, y = px("shutters")
    for s in (10, 46):
        cv.rect(x + s, y + 10, x + s + 8, y + 48, (70, 110, 90))
        for k in range(12, 48, 4):
            cv.shade(x + s, y + k, x + s + 8, y + k + 1, -30)
    window(cv, *px("balcony"), (234, 230, 222), glass, frame, sill=False, wx=(12, 52), wy=(6, 52), seed=8)
    x, y = px("balcony")
    cv.rect(x + 4, y + 36, x + 60, y + 38, (90, 94, 100))       # the balcony rail
    for k in range(6, 60, 5):
        cv.rect(x + k, y + 38, x + k + 1, y + 56, (90, 94, 100))
    cv.rect(x + 2, y + 56, x + 62, y + 60, (180, 176, 170))     # its slab
    for name, awning in (("shop.red", (190, 46, 40)), ("shop.green", (40, 130, 70)), ("shop.blue", (40, 80, 160)),
                         ("shop.yellow", (220, 170, 40))):
        shop(cv, *px(name), awning, seed=len(name))
    x, y = px("door")
    cv.rect(x, y, x + CELL, y + CELL, (214, 208, 198), noise=5, seed=9)
    cv.rect(x + 14, y + 10, x + 50, y + 62, (50, 54, 58))
    cv.rect(x + 17, y + 13, x + 31, y + 62, (80, 104, 120))
    cv.rect(x + 33, y + 13, x + 47, y + 62, (80, 104, 120))
    x, y = px("garage")
    cv.rect(x, y, x + CELL, y + CELL, (228, 224, 216), noise=5, seed=10)
    cv.rect(x + 6, y + 14, x + 58, y + CELL, (176, 178, 180))
    for k in range(16, CELL, 6):
        cv.shade(x + 6, y + k, x + 58, y + k + 1, -40)
    window(cv, *px("housedoor"), (236, 232, 224), glass, frame, wx=(38, 56), wy=(14, 40), seed=11)
    x, y = px("housedoor")
    cv.rect(x + 8, y + 16, x + 28, y + CELL, (120, 60, 44))
    cv.rect(x + 24, y + 40, x + 26, y + 42, (220, 200, 120))
    x, y = px("ribbon")
    cv.rect(x, y, x + CELL, y + CELL, (200, 200, 196), noise=4, seed=12)
    cv.rect(x, y + 16, x + CELL, y + 44, (60, 82, 104))
    for k in range(0, CELL, 16):
        cv.rect(x + k, y + 16, x + k + 2, y + 44, (170, 174, 178))
    x, y = px("gravel")
    cv.rect(x, y, x + CELL, y + CELL, (128, 126, 122), noise=22, seed=13)
    x, y = px("tiles")
    cv.rect(x, y, x + CELL, y + CELL, (150, 70, 52), noise=8, seed=14)
    for k in range(0, CELL, 8):
        cv.shade(x, y + k, x + CELL, y + k + 2, -36)
    x, y = px("concrete")
    cv.rect(x, y, x + CELL, y + CELL, (168, 166, 160), noise=10, seed=15)
    x, y = px("metal")
    for yy in range(CELL):
        cv.rect(x, y + yy, x + CELL, y + yy + 1, (196 - yy // 2, 200 - yy // 2, 206 - yy // 2))
    x, y = px("bark")
    cv.rect(x, y, x + CELL, y + CELL, (98, 70, 48), noise=10, seed=16)
    for k in range(0, CELL, 7):
        cv.shade(x + k, y, x + k + 2, y + CELL, -22)
    x, y = px("leaves")
    cv.rect(x, y, x + CELL, y + CELL, (58, 112, 50), noise=26, seed=17)
    for k in range(40):
        lx, ly = int(c.hash01(k, 1, 18) * 60), int(c.hash01(k, 2, 18) * 60)
        cv.shade(x + lx, y + ly, x + lx + 4, y + ly + 3, 28 if k % 2 else -28)
    x, y = px("needles")
    cv.rect(x, y, x + CELL, y + CELL, (36, 84, 52), noise=20, seed=19)
    x, y = px("dark")
    cv.rect(x, y, x + CELL, y + CELL, (52, 54, 58), noise=6, seed=20)
    # Signs: a green direction sign (two cells: arrows and name bars), a blue one.
    x, y = px("sign.a")
    cv.rect(x, y, x + 2 * CELL, y + CELL, (236, 240, 236))
    cv.rect(x + 3, y + 3, x + 2 * CELL - 3, y + CELL - 3, (20, 110, 64))
    for row, (lx, lw) in enumerate(((40, 70), (40, 52), (40, 62))):
        cv.rect(x + lx, y + 12 + row * 16, x + lx + lw, y + 20 + row * 16, (240, 244, 240))
    cv.rect(x + 14, y + 22, x + 20, y + 50, (240, 244, 240))      # an arrow up
    for k in range(8):
        cv.rect(x + 17 - k, y + 14 + k, x + 17 + k, y + 15 + k, (240, 244, 240))
    x, y = px("sign.c")
    cv.rect(x, y, x + 2 * CELL, y + CELL, (236, 240, 236))
    cv.rect(x + 3, y + 3, x + 2 * CELL - 3, y + CELL - 3, (30, 70, 150))
    for row in range(3):
        cv.rect(x + 14, y + 12 + row * 16, x + 100 - row * 14, y + 20 + row * 16, (240, 244, 240))
    # Billboards: four cells of bold shapes.
    x, y = px("board.a")
    cv.rect(x, y, x + 4 * CELL, y + CELL, (250, 246, 236))
    cv.rect(x, y, x + 90, y + CELL, (230, 70, 43))
    for k in range(5):
        cv.rect(x + 100 + k * 28, y + 18, x + 120 + k * 28, y + 46, ((k * 53) % 200 + 30, 60 + k * 30, 180 - k * 25))
    cv.rect(x + 20, y + 16, x + 70, y + 48, (250, 220, 60))
    cv.rect(x + 100, y + 52, x + 240, y + 58, (40, 40, 44))
    return cv.half().image("TownAtlas")


# ---------------------------------------------------------------------------------------------
# Buildings
# ---------------------------------------------------------------------------------------------
# The glass of each window cell (fractions of the cell: left, right, top, bottom): some panes
# get a lit copy in front (material WindowLit), warm by night and faint by day.
GLASS = {"window": (0.22, 0.78, 0.16, 0.75), "window2": (0.125, 0.875, 0.19, 0.69), "brick": (0.28, 0.72, 0.19, 0.75),
         "curtain": (0.03, 0.97, 0.02, 0.8), "shutters": (0.31, 0.69, 0.19, 0.72), "balcony": (0.19, 0.81, 0.1, 0.55),
         "ribbon": (0.0, 1.0, 0.25, 0.69)}
LIT_SHARE = 0.4
# Only buildings of this many storeys or more have lit panes (each renderer of them costs
# software GL memory; the low ones are mostly hidden behind the street's trees at night).
LIT_FLOORS = 4
LIT = 1  # material slot of the lit panes


def wall_grid(part, corner, along, outward, length, floors, cell_at, base=0.0, seed=0, lit=True):
    """One wall as a grid of bays x storeys, each quad showing the cell cell_at(bay, floor);
    with `lit`, about LIT_SHARE of the windows above the ground floor get a lit pane (a fixed
    hash)."""
    bays = max(1, int(round(length / BAY)))
    bw = length / bays
    right = c.cross(outward, (0, 1, 0))
    for f in range(floors):
        for b in range(bays):
            mid = [corner[k] + along[k] * (b + 0.5) * bw for k in range(3)]
            centre = (mid[0], base + (f + 0.5) * STOREY, mid[2])
            cell = cell_at(b, f, bays)
            c.picture(part, centre, outward, bw / 2, STOREY / 2, uv(cell))
            if lit and f > 0 and cell in GLASS and c.hash01(b, f, seed) < LIT_SHARE:
                x0, x1, y0, y1 = GLASS[cell]
                du, dv = ((x0 + x1) / 2 - 0.5) * bw, (0.5 - (y0 + y1) / 2) * STOREY
                pane = tuple(centre[k] + right[k] * du + outward[k] * 0.02 for k in range(3))
                pane = (pane[0], pane[1] + dv, pane[2])
                c.picture(part, pane, outward, (x1 - x0) * bw / 2, (y1 - y0) * STOREY / 2, (0, 0, 1, 1), slot=LIT)


def walls(part, w, d, floors, cell_at, base=0.0):
    """The four walls of a w (x) by d (z) box, front towards +z."""
    hx, hz = w / 2, d / 2
    sides = [((-hx, 0, hz), (1, 0, 0), (0, 0, 1), w, "front"), ((hx, 0, -hz), (-1, 0, 0), (0, 0, -1), w, "back"),
             ((hx, 0, hz), (0, 0, -1), (1, 0, 0), d, "side"), ((-hx, 0, -hz), (0, 0, 1), (-1, 0, 0), d, "side")]
    for i, (corner, along, outward, length, kind) in enumerate(sides):
        wall_grid(part, corner, along, outward, length, floors, lambda b, f, n, k=kind: cell_at(b, f, n, k), base,
                  seed=int(w * 7 + d * 13 + floors * 31) + i, lit=floors >= LIT_FLOORS)


def flat_roof(part, w, d, top, parapet=0.5):
    c.picture(part, (0, top, 0), (0, 1, 0), w / 2, d / 2, uv("gravel"), up=(0, 0, 1))
    t = 0.3
    for center, size in (((0, top + parapet / 2, d / 2 - t / 2), (w, parapet, t)),
                         ((0, top + parapet / 2, -d / 2 + t / 2), (w, parapet, t)),
                         ((w / 2 - t / 2, top + parapet / 2, 0), (t, parapet, d - 2 * t)),
                         ((-w / 2 + t / 2, top + parapet / 2, 0), (t, parapet, d - 2 * t))):
        c.textured_box(part, center, size, uv("concrete"), bottom=False)


def gable_roof(part, w, d, eaves, rise, overhang=0.4):
    """A pitched roof, ridge along x, tiles on both slopes and plaster gables."""
    hx, hz = w / 2 + overhang, d / 2 + overhang
    for s in (1, -1):
        a, b = (-hx, eaves, s * hz), (hx, eaves, s * hz)
        top_a, top_b = (-hx, eaves + rise, 0), (hx, eaves + rise, 0)
        corners = [a, b, top_b, top_a] if s > 0 else [b, a, top_a, top_b]
        out = (0, hz, s * rise)
        order = c.facing(corners, out)
        uvs = [(u, v) for u, v in ((0, 0), (1, 0), (1, 1), (0, 1))]
        r = uv("tiles")
        uvs = [(r[0] + (r[2] - r[0]) * u, r[1] + (r[3] - r[1]) * v) for u, v in uvs]
        if order != corners:
            uvs.reverse()
        part.add(order, [[0, 1, 2, 3]], fixed=True, uvs=[uvs])
    r = uv("plaster")
    for s in (1, -1):
        tri = [(s * w / 2, eaves, d / 2), (s * w / 2, eaves, -d / 2), (s * w / 2, eaves + rise * (d / 2) / hz, 0)]
        order = c.facing(tri, (s, 0, 0))
        uvs = [(r[0], r[1]), (r[2], r[1]), ((r[0] + r[2]) / 2, r[3])]
        if order != tri:
            uvs.reverse()
        part.add(order, [[0, 1, 2]], fixed=True, uvs=[uvs])


def tower(mats):
    part = c.Part()

    def cell(b, f, n, kind):
        if f == 0:
            return "door" if kind == "front" and b == n // 2 else ("shop.blue", "shop.yellow")[b % 2]
        return "curtain"
    walls(part, 12, 12, 10, cell)
    flat_roof(part, 12, 12, 10 * STOREY)
    c.textured_box(part, (1.5, 10 * STOREY + 1.6, -1.5), (4, 3.2, 4), uv("concrete"), top_uv=uv("gravel"), bottom=False)
    c.make_object("Tower", part, mats, closed=True)


def block(mats):
    part = c.Part()

    def cell(b, f, n, kind):
        if f == 0:
            shops = ("shop.red", "shop.green", "shop.yellow", "shop.blue")
            return "door" if kind == "front" and b == 2 else shops[b % 4] if kind != "back" else "plaster"
        return "balcony" if kind == "front" and (b + f) % 2 == 0 else "window"
    walls(part, 16, 10, 6, cell)
    flat_roof(part, 16, 10, 6 * STOREY)
    c.make_object("Block", part, mats, closed=True)


def brick(mats):
    part = c.Part()

    def cell(b, f, n, kind):
        if f == 0 and kind == "front" and b == n // 2:
            return "door"
        return "brick" if (b + f) % 3 else "brickwall" if kind == "side" else "brick"
    walls(part, 10, 12, 4, cell)
    flat_roof(part, 10, 12, 4 * STOREY, parapet=0.8)
    c.make_object("Brick", part, mats, closed=True)


def shop_row(mats):
    part = c.Part()

    def cell(b, f, n, kind):
        if f == 0:
            return ("shop.green", "shop.red", "shop.yellow", "shop.blue")[b % 4] if kind == "front" else "plaster"
        return "window2"
    walls(part, 12, 8, 2, cell)
    flat_roof(part, 12, 8, 2 * STOREY, parapet=1.0)
    c.make_object("Shop", part, mats, closed=True)


def office(mats):
    part = c.Part()

    def cell(b, f, n, kind):
        if f == 0 and kind == "front" and b == n // 2:
            return "door"
        return "ribbon"
    walls(part, 18, 12, 3, cell)
    flat_roof(part, 18, 12, 3 * STOREY)
    c.make_object("Office", part, mats, closed=True)


def house(mats, name, w, d, floors, door_bay):
    part = c.Part()

    def cell(b, f, n, kind):
        if f == 0 and kind == "front":
            return "housedoor" if b == door_bay else "garage" if b == n - 1 and floors == 1 else "shutters"
        return "shutters" if (b + f) % 2 == 0 else "window"
    walls(part, w, d, floors, cell)
    gable_roof(part, w, d, floors * STOREY, 2.6)
    c.textured_box(part, (w / 2 - 1.5, floors * STOREY + 2.2, -1.0), (0.7, 1.6, 0.7), uv("brickwall"), bottom=False)
    c.make_object(name, part, mats, closed=True)


# ---------------------------------------------------------------------------------------------
# Trees and street furniture
# ---------------------------------------------------------------------------------------------
def lumpy(radius, rings, segments, seed, squash=1.0):
    """A rough ball of leaves: a lathed sphere whose points move by a fixed hash."""
    profile = []
    for i in range(rings + 1):
        t = math.pi * i / rings
        profile.append((-math.cos(t) * radius * squash, math.sin(t) * radius))
    part = c.lathe(profile, segments, axis="y")
    part.verts = [(x * (0.85 + 0.3 * c.hash01(i, 1, seed)), y * (0.9 + 0.2 * c.hash01(i, 2, seed)),
                   z * (0.85 + 0.3 * c.hash01(i, 3, seed))) for i, (x, y, z) in enumerate(part.verts)]
    return part


def moved(part, dx, dy, dz):
    part.verts = [(x + dx, y + dy, z + dz) for x, y, z in part.verts]
    return part


def tree(mat):
    part = c.map_cells(c.lathe([(0, 0.24), (2.6, 0.17), (3.4, 0.1)], 7, axis="y"), uv("bark"))
    for k, (dx, dy, dz, r) in enumerate(((0, 4.6, 0, 2.2), (0.9, 5.6, 0.5, 1.6), (-0.8, 5.3, -0.6, 1.5))):
        first = len(part.faces)
        part.extend(moved(lumpy(r, 5, 8, 30 + k), dx, dy, dz))
        c.map_cells(part, uv("leaves"), first)
    c.make_object("Tree", part, [mat], closed=True, smooth_angle=80)


def pine(mat):
    part = c.map_cells(c.lathe([(0, 0.2), (2.0, 0.15)], 6, axis="y"), uv("bark"))
    for k, (y0, h, r) in enumerate(((1.6, 3.4, 2.1), (3.4, 3.0, 1.6), (5.2, 3.6, 1.1))):
        first = len(part.faces)
        part.extend(c.lathe([(y0, 0.0), (y0, r), (y0 + h, 0.0)], 9, axis="y"))
        c.map_cells(part, uv("needles"), first)
    c.make_object("Pine", part, [mat], closed=True, smooth_angle=60)


def street_light(mat, lamp_mat):
    part = c.map_cells(c.lathe([(0, 0.14), (0.5, 0.12), (7.0, 0.07)], 8, axis="y"), uv("metal"))
    first = len(part.faces)
    c.textured_box(part, (0.9, 6.95, 0), (1.8, 0.1, 0.12), uv("metal"))
    c.textured_box(part, (1.7, 6.9, 0), (0.7, 0.12, 0.34), uv("dark"))
    c.map_cells(part, uv("metal"), first)
    c.make_object("StreetLight", part, [mat], closed=True)
    lens = c.Part()
    c.textured_box(lens, (1.7, 6.82, 0), (0.6, 0.05, 0.26), uv("metal"))
    c.make_object("StreetLight.Lamp", lens, [lamp_mat], closed=True)


def guard_rail(mat):
    # The W-beam's cross-section (x, y), facing +x (the road), 0.31 m tall about y 0.55.
    profile = [(0.0, 0.4), (0.05, 0.45), (0.0, 0.52), (0.05, 0.58), (0.0, 0.65), (0.05, 0.71), (-0.02, 0.71),
               (-0.02, 0.4)]
    half = 60.35 / 2
    n = len(profile)
    pts = [(x, y, z) for z in (-half, half) for x, y in profile]
    faces = [[i, (i + 1) % n, n + (i + 1) % n, n + i] for i in range(n)]
    part = c.Part().add(pts, faces)
    c.map_cells(part, uv("metal"))
    for k in range(8):
        z = -26.403 + k * 7.543
        c.textured_box(part, (-0.08, 0.3, z), (0.1, 0.6, 0.1), uv("metal"), bottom=False)
    c.make_object("GuardRail", part, [mat], closed=True, smooth_angle=20)


def gantry(mat):
    part = c.Part()
    for x in (-7.2, 7.2):
        c.textured_box(part, (x, 3.6, 0), (0.35, 7.2, 0.35), uv("metal"), bottom=False)
    c.textured_box(part, (0, 6.9, 0.1), (14.8, 0.5, 0.4), uv("metal"))
    for x, cell in ((-2.6, "sign.a"), (2.6, "sign.c")):
        c.textured_box(part, (x, 6.3, -0.15), (4.6, 2.3, 0.12), uv("metal"))
        c.picture(part, (x, 6.3, -0.22), (0, 0, -1), 2.3, 1.15, uv(cell, 2))
    c.make_object("Gantry", part, [mat], closed=True)


def billboard(mat):
    part = c.Part()
    for x in (-1.6, 1.6):
        c.textured_box(part, (x, 2.5, 0), (0.25, 5.0, 0.25), uv("metal"), bottom=False)
    c.textured_box(part, (0, 5.8, 0.1), (6.6, 2.6, 0.2), uv("dark"))
    c.picture(part, (0, 5.8, -0.01), (0, 0, -1), 3.2, 1.2, uv("board.a", 4))
    c.make_object("Billboard", part, [mat], closed=True)


def planter(mat):
    part = c.Part()
    c.textured_box(part, (0, 0.3, 0), (1.6, 0.6, 1.6), uv("concrete"), top_uv=uv("bark"), bottom=False)
    c.make_object("Planter", part, [mat], closed=True)


def build():
    c.empty_scene()
    mat = c.material("Town", "#ffffff", roughness=0.8, image=paint_atlas())
    lamp = c.material("Lamp", "#fff1c8", emission="#ffe2a0", roughness=0.3)
    lit = c.material("WindowLit", "#3a4048", emission="#f2cf86", roughness=0.2)
    walls_and_panes = [mat, lit]
    tower(walls_and_panes)
    block(walls_and_panes)
    brick(walls_and_panes)
    shop_row(walls_and_panes)
    office(walls_and_panes)
    house(walls_and_panes, "House", 9, 7, 2, 1)
    house(walls_and_panes, "Bungalow", 10, 8, 1, 1)
    tree(mat)
    pine(mat)
    street_light(mat, lamp)
    guard_rail(mat)
    gantry(mat)
    billboard(mat)
    planter(mat)


if __name__ == "__main__":
    out = c.output_path()
    build()
    c.export(out)
