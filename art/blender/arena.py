"""The arena's setting: the barrier's profile, a grandstand module with its crowd, and the
floodlight tower. One texture atlas (ArenaAtlas, 256 x 128, material "Arena"); the floodlights'
lenses glow (material "Floodlight"). Run in Blender (see art/build.sh):

    blender -b --factory-startup -noaudio -P art/blender/arena.py -- assets/resources/Models/Arena.glb

Nodes (game axes, metres):
  Barrier      a concrete barrier of unit size (x -0.5 .. 0.5 across, y 0 .. 1 up, z -0.5 .. 0.5
               along), sloped faces, a red and white band on top: a renderer under a barrier's
               unit collider box fills it, however long the barrier is
  Barrier.X    the same running along x
  Stand        a grandstand module 10 m wide (x -5 .. 5), its front row at z 0 facing -z:
               base, four stepped rows of seats and crowd, back wall, roof on a post
  LightTower   a mast from y -4 to 22 with the lamp head at y 22.5 facing +z
  LightTower.Lamps   the lamp head's lenses (material Floodlight)
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402

W, H, CELL = 256, 128, 64
CELLS = {"concrete": (0, 0), "stripe": (1, 0), "crowd": (2, 0), "seats": (3, 0), "steel": (0, 1), "dark": (1, 1),
         "roof": (2, 1), "panel": (3, 1)}


def uv(name, span=1):
    col, row = CELLS[name]
    x0, x1 = col * CELL + 0.5, (col + span) * CELL - 0.5
    y0, y1 = row * CELL + 0.5, (row + 1) * CELL - 0.5
    return (x0 / W, 1 - y1 / H, x1 / W, 1 - y0 / H)


def paint_atlas():
    cv = c.Canvas(W, H, (128, 128, 128, 255))
    px = lambda n: (CELLS[n][0] * CELL, CELLS[n][1] * CELL)  # noqa: E731
    x, y = px("concrete")
    cv.rect(x, y, x + CELL, y + CELL, (186, 181, 170), noise=10, seed=1)
    cv.shade(x, y + 56, x + CELL, y + CELL, -30)
    x, y = px("stripe")
    for k in range(8):
        cv.rect(x + k * 8, y, x + k * 8 + 8, y + CELL, (196, 40, 30) if k % 2 == 0 else (240, 240, 236), noise=4, seed=2)
    x, y = px("crowd")  # rows of heads and shirts in many colours
    cv.rect(x, y, x + CELL, y + CELL, (60, 64, 72))
    shirts = [(210, 60, 60), (240, 192, 48), (60, 120, 210), (232, 232, 232), (60, 180, 100), (200, 110, 40)]
    for r in range(4):
        for k in range(8):
            sx, sy = x + k * 8 + (r % 2) * 4, y + r * 16
            shirt = shirts[int(c.hash01(k, r, 3) * len(shirts))]
            cv.rect(sx + 1, sy + 8, sx + 7, sy + 16, shirt, noise=8, seed=4)
            skin = (224, 186, 150) if c.hash01(k, r, 5) > 0.4 else (140, 96, 70)
            cv.rect(sx + 2, sy + 3, sx + 6, sy + 8, skin)
    x, y = px("seats")
    cv.rect(x, y, x + CELL, y + CELL, (70, 74, 82))
    for k in range(8):
        cv.rect(x + k * 8 + 1, y + 20, x + k * 8 + 7, y + 44, (40, 90, 170), noise=6, seed=6)
    x, y = px("steel")
    for yy in range(CELL):
        cv.rect(x, y + yy, x + CELL, y + yy + 1, (120 - yy // 3, 126 - yy // 3, 136 - yy // 3))
    x, y = px("dark")
    cv.rect(x, y, x + CELL, y + CELL, (40, 44, 52), noise=5, seed=7)
    x, y = px("roof")
    cv.rect(x, y, x + CELL, y + CELL, (226, 226, 232), noise=4, seed=8)
    for k in range(0, CELL, 8):
        cv.shade(x + k, y, x + k + 2, y + CELL, -26)
    x, y = px("panel")
    cv.rect(x, y, x + CELL, y + CELL, (58, 62, 72), noise=4, seed=9)
    cv.rect(x + 4, y + 20, x + 60, y + 44, (230, 70, 43))
    cv.rect(x + 10, y + 28, x + 54, y + 36, (250, 240, 220))
    return cv.image("ArenaAtlas")


def barrier(mat, name, swap):
    """The unit barrier running along z, or (swap) along x: the renderer's scale is taken in
    the model's own axes, so a barrier along x is its own mesh rather than a turned one."""
    def p(x, y, z):
        return (z, y, x) if swap else (x, y, z)
    # Cross-section (across, up) of the unit barrier: a wide foot, sloped faces, a flat top;
    # it runs counter-clockwise, so its outside is to the right of each edge.
    profile = [(-0.5, 0.0), (0.5, 0.0), (0.5, 0.12), (0.32, 0.35), (0.26, 0.88), (-0.26, 0.88), (-0.32, 0.35),
               (-0.5, 0.12)]
    part = c.Part()
    r = uv("concrete")
    n = len(profile)
    for i in range(n):
        (x0, y0), (x1, y1) = profile[i], profile[(i + 1) % n]
        if y0 == 0.0 and y1 == 0.0:
            continue  # the underside is never seen
        corners = [p(x0, y0, -0.5), p(x1, y1, -0.5), p(x1, y1, 0.5), p(x0, y0, 0.5)]
        uvs = [(r[0], r[1]), (r[2], r[1]), (r[2], r[3]), (r[0], r[3])]
        order = c.facing(corners, p(y1 - y0, -(x1 - x0), 0))
        if order != corners:
            uvs.reverse()
        part.add(order, [[0, 1, 2, 3]], fixed=True, uvs=[uvs])
    c.textured_box(part, (0, 0.94, 0), p(0.54, 0.12, 1.0), uv("stripe"), bottom=False)  # the band on top
    for end in (-0.5, 0.5):
        pts = [p(x, y, end) for x, y in profile]
        face_uv = [(r[0] + (r[2] - r[0]) * (x + 0.5), r[1] + (r[3] - r[1]) * y) for x, y in profile]
        order = c.facing(pts, p(0, 0, end))
        if order != pts:
            face_uv.reverse()
        part.add(order, [list(range(len(order)))], fixed=True, uvs=[face_uv])
    c.make_object(name, part, [mat], closed=False)


def stand(mat):
    part = c.Part()
    width = 10.0
    c.textured_box(part, (0, -3.0, 3.3), (width, 7.0, 9.0), uv("dark"), top_uv=uv("dark"), bottom=False)
    c.picture(part, (0, -1.0, -1.21), (0, 0, -1), width / 2, 1.0, uv("panel"))  # a board on the front
    for r in range(4):
        z, y = r * 2.2, 1.0 + r * 1.4
        c.textured_box(part, (0, y, z), (width, 0.5, 2.0), uv("seats"), top_uv=uv("seats"), bottom=False)
        c.picture(part, (0, y + 0.6, z - 0.2), (0, 0, -1), width / 2, 0.35, uv("crowd"))   # the crowd on the row
        c.textured_box(part, (0, y - 0.95, z + 0.5), (width, 1.4, 1.0), uv("dark"), bottom=False)  # the step
    c.textured_box(part, (0, 5.0, 8.2), (width, 9.0, 0.3), uv("dark"), bottom=False)     # back wall
    c.textured_box(part, (0, 9.5, 4.0), (width, 0.4, 8.5), uv("roof"))                   # roof
    c.textured_box(part, (0, 4.5, 8.0), (0.4, 10, 0.4), uv("steel"), bottom=False)       # a post
    c.make_object("Stand", part, [mat], closed=True)


def light_tower(mat, lamp):
    mast = c.map_cells(c.lathe([(-4.0, 0.45), (10.0, 0.35), (22.0, 0.25)], 8, axis="y"), uv("steel"))
    c.textured_box(mast, (0, 22.5, 0.6), (4.5, 2.2, 0.6), uv("dark"))
    c.textured_box(mast, (0, 21.0, 0.3), (3.0, 0.15, 0.8), uv("steel"))
    c.make_object("LightTower", mast, [mat], closed=True)
    lenses = c.Part()
    for i in range(3):
        for j in range(2):
            lenses.extend(c.box((-1.4 + i * 1.4, 22.0 + j * 0.9, 0.95), (1.2, 0.75, 0.1)))
    c.make_object("LightTower.Lamps", lenses, [lamp], closed=True)


def build():
    c.empty_scene()
    mat = c.material("Arena", "#ffffff", roughness=0.7, image=paint_atlas())
    lamp = c.material("Floodlight", "#fff6d8", emission="#fff0c0", roughness=0.2)
    barrier(mat, "Barrier", False)
    barrier(mat, "Barrier.X", True)
    stand(mat)
    light_tower(mat, lamp)


if __name__ == "__main__":
    out = c.output_path()
    build()
    c.export(out)
