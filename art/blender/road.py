"""The road and what is built around it: the highway's carriageway, pavements, verges, a
bridge and an underpass, and the free-roam town's streets, all from one texture atlas
(RoadAtlas, painted at 512 x 256 and shipped at 256 x 128, material "Road"; water is "Water"). Run in Blender (see art/build.sh):

    blender -b --factory-startup -noaudio -P art/blender/road.py -- assets/resources/Models/Road.glb

The atlas is a set of strips that repeat along v (down the road): the carriageway's cross
section (12.4 m: shoulders, edge lines at +-4.55, lane dashes at +-1.5, 3 m of every 6.035 m),
paving slabs, kerb stones, concrete and grass. Nodes (game axes, metres; highway pieces are
one segment long, 60.35 m along z, centred on the origin, road surface at y = 0):
  Carriageway       the highway's surface, x -6.2 .. 6.2 (just above the collider's top)
  Pavements         kerbs and pavements both sides, x 6.2 .. 10.2, 0.15 high
  Verge.Town        grass from the pavements out to x +-90
  Verge.Open        grass from the road's edge out to x +-90
  Bridge            deck edges, parapets, piers, soffit and the banks of the river at both ends
  River             the water 10 m below (material Water)
  Underpass         retaining walls 6 m high, the ground above them, the cross street's deck
                    over the middle of the segment on its piers
  Street            a free-roam street piece, 14 m wide, 12.07 m long (two dash periods)
  Avenue            a free-roam avenue, 14 m wide, 400 m long
  Plaza             a 30 m square of paving slabs
  Lawn              a 500 m square of grass in 25 m tiles, 2 cm under y = 0
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402

W, H = 512, 256
PERIOD = 6.035          # metres of road per texture height (one dash and one gap)
HALF = 60.35 / 2        # half a segment
ROAD = 6.2              # half the carriageway's width
# Strips: (first pixel column, last + 1).
STRIPS = {"road": (0, 256), "paving": (256, 352), "kerb": (352, 384), "concrete": (384, 448), "grass": (448, 512)}


def strip(name, v0=0.0, v1=1.0):
    """(u0, v0, u1, v1) of a strip, half a shipped pixel inside (the atlas ships at half the size
    it is painted at), v as given (may exceed 1: repeats)."""
    a, b = STRIPS[name]
    return ((a + 1.0) / W, v0, (b - 1.0) / W, v1)


def paint_atlas():
    cv = c.Canvas(W, H, (60, 60, 62, 255))
    a, b = STRIPS["road"]
    cv.rect(a, 0, b, H, (62, 63, 67), noise=9, seed=1)
    mpx = (b - a) / (2 * ROAD)   # pixels per metre across

    def col(x):
        return a + int(round((x + ROAD) * mpx))
    for s in (-1, 1):
        x0, x1 = sorted((s * 4.8, s * ROAD))
        cv.rect(col(x0), 0, col(x1), H, (92, 92, 90), noise=8, seed=2)       # shoulders
        x0, x1 = sorted((s * 4.475, s * 4.625))
        cv.rect(col(x0), 0, col(x1), H, (236, 236, 230), noise=6, seed=3)    # edge lines
        x0, x1 = sorted((s * 1.43, s * 1.57))
        half_dash = int(round(1.5 / PERIOD * H))
        cv.rect(col(x0), H // 2 - half_dash, col(x1), H // 2 + half_dash, (236, 236, 230), noise=6, seed=4)
    for lane in (-3, 0, 3):  # wheel tracks, a little darker
        for t in (-0.8, 0.8):
            cv.shade(col(lane + t - 0.3), 0, col(lane + t + 0.3), H, -7)
    for k in range(14):  # patches and cracks
        px, py = a + int(c.hash01(k, 1, 5) * 240), int(c.hash01(k, 2, 5) * 240)
        cv.shade(px, py, px + 4 + k % 9, py + 2 + k % 5, -10)
    a, b = STRIPS["paving"]
    cv.rect(a, 0, b, H, (112, 108, 102))
    for i in range(6):
        for j in range(10):
            tone = int((c.hash01(i, j, 6) - 0.5) * 18)
            cv.rect(a + i * 16 + 1, j * 25 + 1, a + i * 16 + 16, j * 25 + 25, (168 + tone, 164 + tone, 156 + tone),
                    noise=5, seed=7)
    a, b = STRIPS["kerb"]
    cv.rect(a, 0, b, H, (100, 100, 100))
    for j in range(5):
        cv.rect(a, j * 51 + 1, b, j * 51 + 51, (150, 150, 148), noise=8, seed=8)
    cv.shade(a, 0, a + 12, H, -26)   # the kerb's face (the strip's first third)
    a, b = STRIPS["concrete"]
    cv.rect(a, 0, b, H, (160, 158, 152), noise=9, seed=9)
    cv.shade(a, 0, a + 8, H, -30)    # grime at the foot
    for j in (0, 128):
        cv.rect(a, j, b, j + 2, (112, 110, 106))
    for i in (21, 42):
        cv.shade(a + i, 0, a + i + 1, H, -14)
    a, b = STRIPS["grass"]
    cv.rect(a, 0, b, H, (80, 122, 58), noise=16, seed=10)
    for k in range(60):
        px, py = a + int(c.hash01(k, 1, 11) * 60), int(c.hash01(k, 2, 11) * 250)
        cv.shade(px, py, px + 3, py + 5, 18 if k % 3 else -22)
    return cv.half().image("RoadAtlas")


def along(part, x0, x1, y, z0, z1, name, outward=(0, 1, 0)):
    """A level strip between x0 and x1 (z0 .. z1) showing the strip's texture, repeating down z."""
    c.picture(part, ((x0 + x1) / 2, y, (z0 + z1) / 2), outward, abs(x1 - x0) / 2, abs(z1 - z0) / 2,
              strip(name, z0 / PERIOD, z1 / PERIOD), up=(0, 0, 1))


def wall(part, x, y0, y1, z0, z1, outward_x, name="concrete"):
    """A vertical wall along z at x, facing outward_x (+1 or -1), its strip's u up the wall."""
    a, b = STRIPS[name]
    u0, u1 = (a + 1.0) / W, (b - 1.0) / W
    corners = [(x, y0, z0), (x, y0, z1), (x, y1, z1), (x, y1, z0)]
    uvs = [(u0, z0 / PERIOD), (u0, z1 / PERIOD), (u1, z1 / PERIOD), (u1, z0 / PERIOD)]
    order = c.facing(corners, (outward_x, 0, 0))
    if order != corners:
        uvs.reverse()
    part.add(order, [[0, 1, 2, 3]], fixed=True, uvs=[uvs])


def end_wall(part, x0, x1, y0, y1, z, outward_z):
    c.picture(part, ((x0 + x1) / 2, (y0 + y1) / 2, z), (0, 0, outward_z), abs(x1 - x0) / 2, (y1 - y0) / 2,
              strip("concrete", 0, abs(x1 - x0) / PERIOD))


def grass(part, x0, x1, y, z0=-HALF, z1=HALF, width=6.0):
    """Grass from x0 to x1 in strips `width` wide (the strip repeats only down z)."""
    n = max(1, int(round(abs(x1 - x0) / width)))
    for i in range(n):
        along(part, x0 + (x1 - x0) * i / n, x0 + (x1 - x0) * (i + 1) / n, y, z0, z1, "grass")


def carriageway(mat):
    part = c.Part()
    along(part, -ROAD, ROAD, 0.004, -HALF, HALF, "road")
    c.make_object("Carriageway", part, [mat], closed=False)


def pavements(mat):
    part = c.Part()
    for s in (-1, 1):
        x_kerb, x_out = s * ROAD, s * 10.2
        wall(part, x_kerb, 0.0, 0.15, -HALF, HALF, -s, "kerb")
        along(part, x_kerb, s * (ROAD + 0.3), 0.15, -HALF, HALF, "kerb")
        along(part, s * (ROAD + 0.3), x_out, 0.15, -HALF, HALF, "paving")
    c.make_object("Pavements", part, [mat], closed=False)


def verges(mat):
    for name, inner, y in (("Verge.Town", 10.2, 0.12), ("Verge.Open", ROAD, -0.02)):
        part = c.Part()
        for s in (-1, 1):
            grass(part, s * inner, s * 90.0, y)
        c.make_object(name, part, [mat], closed=False)


DROP = 10.0   # metres from the road down to the river


def bridge(mat, water):
    part = c.Part()
    bank = HALF - 8.0   # the banks slope from the segment's ends down to the water
    for s in (-1, 1):
        # The deck's edge beams and the parapets beyond the guard rails.
        wall(part, s * 6.8, -1.6, 1.0, -HALF, HALF, s)
        along(part, s * ROAD, s * 6.8, 1.0, -HALF, HALF, "concrete")
        wall(part, s * ROAD, 0.0, 1.0, -HALF, HALF, -s)
        along(part, s * ROAD, s * 6.8, -1.6, -HALF, HALF, "concrete", outward=(0, -1, 0))
        for z in (-12.0, 12.0):  # piers
            c.textured_box(part, (s * 4.0, -DROP / 2 - 0.8, z), (2.0, DROP - 1.6, 2.4), strip("concrete", 0, 0.4),
                           bottom=False)
        for end in (-1, 1):
            # A bank: grass sloping from the road's level at the segment's end down to the water.
            z_top, z_low = end * HALF, end * bank
            for i in range(15):
                x0, x1 = s * (ROAD + 6.0 * i), s * (ROAD + 6.0 * (i + 1))
                quad = [(x0, 0.0, z_top), (x1, 0.0, z_top), (x1, -DROP, z_low), (x0, -DROP, z_low)]
                r = strip("grass", 0, 1.6)
                uvs = [(r[0], r[1]), (r[2], r[1]), (r[2], r[3]), (r[0], r[3])]
                order = c.facing(quad, (0, 1, -end))
                if order != quad:
                    uvs.reverse()
                part.add(order, [[0, 1, 2, 3]], fixed=True, uvs=[uvs])
            c.textured_box(part, (s * 3.4, -DROP / 2, end * (bank + 3.0)), (6.8, DROP, 6.0),
                           strip("concrete", 0, 1.0), bottom=False)  # abutment
    along(part, -ROAD, ROAD, -1.6, -HALF, HALF, "concrete", outward=(0, -1, 0))  # soffit
    c.make_object("Bridge", part, [mat], closed=True)
    river = c.Part()
    c.picture(river, (0, -DROP + 0.4, 0), (0, 1, 0), 90.0, HALF, (0, 0, 1, 1), up=(0, 0, 1))
    c.make_object("River", river, [water], closed=False)


RISE = 6.0    # the ground beside the underpass


def underpass(mat):
    part = c.Part()
    for s in (-1, 1):
        x = s * 7.2
        wall(part, x, 0.0, RISE, -HALF, HALF, -s)                     # the retaining wall
        along(part, s * ROAD, x, 0.0, -HALF, HALF, "kerb")            # a walkway at its foot
        along(part, x, s * 7.8, RISE + 0.8, -HALF, HALF, "concrete")  # the wall's coping
        wall(part, s * 7.8, RISE, RISE + 0.8, -HALF, HALF, s)
        wall(part, x, RISE, RISE + 0.8, -HALF, HALF, -s)
        grass(part, s * 7.8, s * 90.0, RISE)
        for end in (-1, 1):
            end_wall(part, x, s * 90.0, 0.0, RISE, end * HALF, end)   # the cutting's faces at the ends
        c.textured_box(part, (s * 6.6, RISE / 2 - 0.3, 0), (1.0, RISE - 0.6, 1.4), strip("concrete", 0, 0.3),
                       bottom=False)  # piers of the cross street
    # The cross street: a deck 12 m wide over the middle of the segment, a road on top.
    c.textured_box(part, (0, RISE - 0.5, 0), (15.6, 1.0, 12.0), strip("concrete", 0, 2.0), bottom=True)
    c.picture(part, (0, RISE + 0.005, 0), (0, 1, 0), 6.0, 7.8, strip("road", 0, 15.6 / PERIOD), up=(-1, 0, 0))
    for z in (-5.8, 5.8):
        c.textured_box(part, (0, RISE + 0.5, z), (15.6, 1.0, 0.4), strip("concrete", 0, 2.5), bottom=False)
    c.make_object("Underpass", part, [mat], closed=True)


def town_pieces(mat):
    part = c.Part()
    length = 2 * PERIOD
    c.picture(part, (0, 0, 0), (0, 1, 0), 7.0, length / 2, strip("road", 0, 2.0), up=(0, 0, 1))
    c.make_object("Street", part, [mat], closed=False)
    part = c.Part()
    c.picture(part, (0, 0, 0), (0, 1, 0), 7.0, 200.0, strip("road", 0, 400.0 / PERIOD), up=(0, 0, 1))
    c.make_object("Avenue", part, [mat], closed=False)
    part = c.Part()
    for i in range(6):
        along(part, -15 + 5 * i, -10 + 5 * i, 0, -15, 15, "paving")
    c.make_object("Plaza", part, [mat], closed=False)
    part = c.Part()
    for i in range(20):
        for j in range(20):
            x, z = -250 + 25 * i, -250 + 25 * j
            c.picture(part, (x + 12.5, -0.02, z + 12.5), (0, 1, 0), 12.5, 12.5, strip("grass", 0, 4.0), up=(0, 0, 1))
    c.make_object("Lawn", part, [mat], closed=False)


def build():
    c.empty_scene()
    mat = c.material("Road", "#ffffff", roughness=0.9, image=paint_atlas())
    water = c.material("Water", "#2f6480", roughness=0.15, metallic=0.1)
    carriageway(mat)
    pavements(mat)
    verges(mat)
    bridge(mat, water)
    underpass(mat)
    town_pieces(mat)


if __name__ == "__main__":
    out = c.output_path()
    build()
    c.export(out)
