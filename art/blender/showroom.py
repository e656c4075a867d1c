"""The showroom of the main menu: a tiled floor with a turntable, panelled walls with timber
slats behind the car, a coffered ceiling with light troughs. One texture atlas
(ShowroomAtlas, 256 x 256, material "Room"); the troughs glow (material "Glow"). Run in
Blender (see art/build.sh):

    blender -b --factory-startup -noaudio -P art/blender/showroom.py -- assets/resources/Models/Showroom.glb

Nodes (game axes, metres; the room is 18 m wide (x -9 .. 9), 22 long (z -9 .. 13), 6 high,
the car stands at the origin, the camera looks along +z):
  Floor       the floor's top at y = 0 (its tiles: 1.1 m)
  Turntable   a disc 3.2 m in radius, 0.04 high, with a bright rim
  Walls       back wall (z 8.85) with slats, side walls (x +-8.85) with panels, skirting
  Ceiling     at y = 5.9, coffers of 2.2 m
  Troughs     the lit strips in the ceiling (material Glow)
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402

S = 256
# Cells of 128 px: floor tile, wall panel, timber slats, ceiling coffer.
CELLS = {"tile": (0, 0), "panel": (1, 0), "slats": (0, 1), "coffer": (1, 1)}


def uv(name):
    col, row = CELLS[name]
    x0, x1 = col * 128 + 0.5, (col + 1) * 128 - 0.5
    y0, y1 = row * 128 + 0.5, (row + 1) * 128 - 0.5
    return (x0 / S, 1 - y1 / S, x1 / S, 1 - y0 / S)


def paint_atlas():
    cv = c.Canvas(S, S, (120, 120, 120, 255))
    # Floor tile: polished dark stone with a lighter vein and thin joints.
    cv.rect(0, 0, 128, 128, (74, 76, 82), noise=6, seed=1)
    for k in range(40):
        x = 10 + k * 2
        cv.shade(x, 20 + int(30 * math.sin(k * 0.3)), x + 3, 22 + int(30 * math.sin(k * 0.3)), 18)
    cv.shade(0, 0, 128, 2, -30)
    cv.shade(0, 0, 2, 128, -30)
    # Wall panel: pale grey with a recessed border.
    cv.rect(128, 0, 256, 128, (176, 180, 188), noise=4, seed=2)
    cv.shade(128, 0, 256, 4, -40)
    cv.shade(128, 124, 256, 128, 24)
    cv.shade(128, 0, 132, 128, -40)
    cv.shade(252, 0, 256, 128, 24)
    # Timber slats on a dark ground.
    cv.rect(0, 128, 128, 256, (34, 30, 28))
    for k in range(8):
        tone = int((c.hash01(k, 0, 3) - 0.5) * 30)
        cv.rect(k * 16 + 2, 128, k * 16 + 13, 256, (150 + tone, 104 + tone, 66 + tone), noise=8, seed=4 + k)
    # Ceiling coffer: a dark recess inside a lighter frame.
    cv.rect(128, 128, 256, 256, (200, 202, 206), noise=3, seed=9)
    cv.rect(140, 140, 244, 244, (60, 62, 68), noise=3, seed=10)
    return cv.image("ShowroomAtlas")


def floor(mat):
    part = c.Part()
    n, size = 20, 1.1
    for i in range(-8, 8):
        for j in range(-8, 12):
            c.picture(part, ((i + 0.5) * size, 0.0, (j + 0.5) * size), (0, 1, 0), size / 2, size / 2, uv("tile"),
                      up=(0, 0, 1))
    c.make_object("Floor", part, [mat], closed=False)


def turntable(mat, rim):
    disc = c.lathe([(0.0, 0.0), (0.0, 3.05), (0.04, 3.05), (0.04, 0.0)], 40, axis="y")
    c.map_cells(disc, uv("tile"))
    c.make_object("Turntable", disc, [mat], closed=True, smooth_angle=20)
    ring = c.lathe([(0.0, 3.05), (0.0, 3.2), (0.05, 3.2), (0.05, 3.05)], 40, axis="y", close_ends=False)
    c.make_object("Turntable.Rim", ring, [rim], closed=False, smooth_angle=20)


def walls(mat):
    part = c.Part()
    h, panel = 6.0, 2.0
    # Back wall: slats behind the car, panels either side.
    for i in range(-4, 5):
        x = i * 2.0
        cell = "slats" if abs(i) <= 2 else "panel"
        for j in range(3):
            c.picture(part, (x, (j + 0.5) * panel, 8.85), (0, 0, -1), 1.0, panel / 2, uv(cell))
    for s in (-1, 1):
        for k in range(11):
            z = -9.0 + (k + 0.5) * 2.0
            for j in range(3):
                c.picture(part, (s * 8.85, (j + 0.5) * panel, z), (-s, 0, 0), 1.0, panel / 2, uv("panel"))
        c.textured_box(part, (s * 8.8, 0.08, 2.0), (0.1, 0.16, 22.0), uv("slats"), bottom=False)  # skirting
    c.textured_box(part, (0, 0.08, 8.8), (17.6, 0.16, 0.1), uv("slats"), bottom=False)
    c.make_object("Walls", part, [mat], closed=False)


def ceiling(mat, glow):
    part = c.Part()
    for i in range(-4, 4):
        for j in range(-4, 6):
            c.picture(part, ((i + 0.5) * 2.2, 5.9, (j + 0.5) * 2.2), (0, -1, 0), 1.1, 1.1, uv("coffer"), up=(0, 0, 1))
    c.make_object("Ceiling", part, [mat], closed=False)
    troughs = c.Part()
    for x in (-5.5, 5.5):
        troughs.extend(c.box((x, 5.85, 2.0), (0.3, 0.06, 18.0)))
    troughs.extend(c.box((0, 5.85, 8.0), (10.0, 0.06, 0.3)))
    c.make_object("Troughs", troughs, [glow], closed=True)


def build():
    c.empty_scene()
    mat = c.material("Room", "#ffffff", roughness=0.4, image=paint_atlas())
    glow = c.material("Glow", "#f4f8ff", emission="#dfe8ff", roughness=0.5)
    rim = c.material("Rim", "#d8dde6", emission="#3a4a66", metallic=0.8, roughness=0.25)
    floor(mat)
    turntable(mat, rim)
    walls(mat)
    ceiling(mat, glow)


if __name__ == "__main__":
    out = c.output_path()
    build()
    c.export(out)
