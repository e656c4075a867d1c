"""The traffic truck: a cab with a bevelled side profile (a raked windscreen, a wheel arch over
the front axle, a little tumblehome), glass in trim surrounds, a grille and bumper, a ribbed
cargo box on a ladder frame with a fuel tank and mudflaps, emissive head and tail lamps, single
front wheels and twin rear wheels. Run in Blender (see art/build.sh):

    blender -b --factory-startup -noaudio -P art/blender/truck.py -- assets/resources/Models/Truck.glb

Nodes (game axes, metres, origin on the ground between the axles, front towards +z), named as
the cars' (art/blender/cars.py):
  Body                     paint (the cab: tinted with the truck's colour), cargo box, trim,
                           glass, grille, chrome, roof (one primitive per material)
  HeadLight.L/R, TailLight.L/R   the lamp lenses (emissive), at the lamp's place
  Wheel.FL/FR              one front wheel mesh (diameter 1, width 0.4, axle along x, rim
                           facing +x) at each front hub, scaled to the tyre size
  Wheel.RL/RR              the twin rear wheel (diameter 1, both tyres within a width of 0.4)
                           at each rear hub; the left ones turned half round
No textures: the truck costs the atlas nothing.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402

# Dimensions (metres): the traffic template's truck (scripts/gen_traffic.py): 7.6 long, 2.3
# wide, tyres of radius 0.45 on axles 2.508 ahead of and behind the centre, hubs 0.97 out.
L, W = 7.6, 2.3
AXLE, TRACK_HALF, R = 2.508, 0.97, 0.45
FRONT, REAR = L / 2, -L / 2
# The cab's nose and the cargo box's back stand in from the ends by what is mounted on them
# (grille bars, door handles), so that the body's bounds are the template's length exactly.
NOSE = FRONT - 0.06
BOX_BACK = REAR + 0.052
CAB_BACK = 1.72          # z of the cab's back wall
CAB_FLOOR = 0.62         # the cab's sills
CAB_ROOF = 2.72
BELT = 1.62              # the cab's beltline: the glass starts here
SCREEN_FOOT, SCREEN_TOP = (NOSE - 0.04, BELT), (NOSE - 0.24, 2.55)   # (z, y) of the windscreen's foot and top
BOX_FRONT, BOX_BOTTOM, BOX_TOP = 1.62, 1.02, 3.1   # the cargo box (to the rear end)
FRAME_TOP = 0.98
TUMBLE = 0.06            # how much the cab narrows from the beltline to the roof (fraction)
WHEEL_SEGMENTS = 16

PAINT, CARGO, TRIM, GLASS, GRILLE, CHROME, ROOF = range(7)


def materials():
    return [
        c.material("Paint", "#ffffff", roughness=0.35),
        c.material("Cargo", "#cfcfcf", roughness=0.6),
        c.material("Trim", "#1b1c1f", roughness=0.7),
        c.material("Glass", "#1a2430", roughness=0.1, metallic=0.2),
        c.material("Grille", "#2a2b2e", roughness=0.6),
        c.material("Chrome", "#c4c8cf", metallic=0.9, roughness=0.25),
        c.material("Roof", "#8e9298", roughness=0.7),
    ]


def narrow(y):
    return 1.0 - TUMBLE * max(0.0, y - BELT) / (CAB_ROOF - BELT)


def half_at(y):
    return W / 2 * narrow(y)


# ---------------------------------------------------------------------------------------------
# Cab
# ---------------------------------------------------------------------------------------------
def cab_profile():
    """The cab's side outline (z, y): the top from the nose over the roof to the back wall, then
    the sill back to the nose with the front wheel's arch cut into it."""
    top = [(NOSE, 0.68), (NOSE, 1.42), (SCREEN_FOOT[0] + 0.03, BELT - 0.05), SCREEN_FOOT, SCREEN_TOP,
           (SCREEN_TOP[0] - 0.14, CAB_ROOF), (CAB_BACK + 0.06, CAB_ROOF), (CAB_BACK, CAB_ROOF - 0.08)]
    ra, steps = R + 0.08, 9
    bottom = [(CAB_BACK, CAB_FLOOR)]
    for i in range(steps + 1):
        t = math.pi * (1 - i / steps)
        bottom.append((AXLE + ra * math.cos(t), max(CAB_FLOOR, R + ra * math.sin(t))))
    bottom.append((NOSE - 0.06, CAB_FLOOR))
    return top + bottom


def cab_glass():
    """The windscreen and the door windows, each pane in a trim surround."""
    surround, panes = c.Part(), c.Part()
    (z0, y0), (z1, y1) = SCREEN_FOOT, SCREEN_TOP
    corners = c.facing([(-half_at(y0), y0, z0), (half_at(y0), y0, z0), (half_at(y1), y1, z1), (-half_at(y1), y1, z1)],
                       (0, z0 - z1, y1 - y0))
    surround.extend(c.inset_quad(corners, 0.03, 0.05, 0.004))
    panes.extend(c.inset_quad(corners, 0.06, 0.1, 0.008))
    yb, yt = BELT + 0.08, CAB_ROOF - 0.14
    front_at = lambda y: z0 + (z1 - z0) * (y - y0) / (y1 - y0) - 0.12
    for side in (-1, 1):
        def face(zb0, zt0, zt1, zb1, push, margin):
            pts = [(side * (half_at(yb - margin) + push), yb - margin, zb0), (side * (half_at(yt + margin) + push), yt + margin, zt0),
                   (side * (half_at(yt + margin) + push), yt + margin, zt1), (side * (half_at(yb - margin) + push), yb - margin, zb1)]
            return c.quad(c.facing(pts, (side, 0, 0)))
        surround.extend(face(front_at(yb) + 0.04, front_at(yt) + 0.04, CAB_BACK + 0.14, CAB_BACK + 0.14, 0.004, 0.03))
        # The door window and the small one behind it, split by a pillar.
        split = CAB_BACK + 0.55
        panes.extend(face(front_at(yb), front_at(yt), split + 0.05, split + 0.05, 0.008, 0))
        panes.extend(face(split - 0.05, split - 0.05, CAB_BACK + 0.2, CAB_BACK + 0.2, 0.008, 0))
    return surround, panes


def cab(body):
    body.extend(c.prism(cab_profile(), W / 2, lambda z, y: narrow(y)), PAINT)
    surround, panes = cab_glass()
    body.extend(surround, TRIM)
    body.extend(panes, GLASS)
    # Grille between the lamps, a bumper under it, a sun visor over the windscreen.
    body.extend(c.box((0, 1.08, NOSE + 0.02), (1.3, 0.5, 0.04)), GRILLE)
    for y in (0.92, 1.08, 1.24):
        body.extend(c.box((0, y, NOSE + 0.045), (1.26, 0.04, 0.03)), CHROME)
    body.extend(c.box((0, 0.5, FRONT - 0.08), (W * 0.98, 0.3, 0.16)), TRIM)
    body.extend(c.box((0, CAB_ROOF - 0.05, SCREEN_TOP[0] - 0.02), (W * 0.86, 0.05, 0.22)), TRIM)
    # Mirrors on arms at the windscreen's foot, a step under each door, a door handle.
    for x in (-1, 1):
        body.extend(c.box((x * (W / 2 + 0.12), BELT + 0.38, SCREEN_FOOT[0] - 0.15), (0.05, 0.4, 0.12)), TRIM)
        body.extend(c.box((x * (W / 2 + 0.05), BELT + 0.1, SCREEN_FOOT[0] - 0.15), (0.16, 0.04, 0.04)), TRIM)
        body.extend(c.box((x * (W / 2 - 0.1), 0.5, CAB_BACK + 0.45), (0.22, 0.05, 0.5)), TRIM)
        body.extend(c.box((x * (W / 2 - 0.005), BELT - 0.3, CAB_BACK + 0.9), (0.03, 0.03, 0.16)), CHROME)


# ---------------------------------------------------------------------------------------------
# Cargo box, frame, tank
# ---------------------------------------------------------------------------------------------
def cargo(body):
    length = BOX_FRONT - BOX_BACK
    mid = (BOX_FRONT + BOX_BACK) / 2
    height = BOX_TOP - BOX_BOTTOM
    body.extend(c.box((0, (BOX_TOP + BOX_BOTTOM) / 2, mid), (W, height, length)), CARGO)
    # Ribs down the sides, a rub rail along the foot, a top rail, the rear doors' frame.
    ribs = 6
    for k in range(ribs):
        z = BOX_BACK + 0.35 + (length - 0.7) * k / (ribs - 1)
        for x in (-1, 1):
            body.extend(c.box((x * (W / 2 + 0.012), (BOX_TOP + BOX_BOTTOM) / 2, z), (0.03, height - 0.2, 0.07)), CARGO)
    for x in (-1, 1):
        body.extend(c.box((x * (W / 2 + 0.02), BOX_BOTTOM + 0.06, mid), (0.04, 0.12, length)), TRIM)
        body.extend(c.box((x * (W / 2 + 0.015), BOX_TOP - 0.05, mid), (0.03, 0.1, length)), CARGO)
    # The roof, the most of the truck that the chase camera sees: a darker panel inside the top
    # rails, crossed by the hoops that hold it.
    body.extend(c.box((0, BOX_TOP + 0.01, mid), (W - 0.12, 0.03, length - 0.12)), ROOF)
    for k in range(ribs - 1):
        z = BOX_BACK + 0.3 + (length - 0.6) * k / (ribs - 2)
        body.extend(c.box((0, BOX_TOP + 0.03, z), (W - 0.14, 0.03, 0.08)), CARGO)
    back = BOX_BACK - 0.012
    body.extend(c.box((0, (BOX_TOP + BOX_BOTTOM) / 2, back), (0.04, height - 0.1, 0.03)), TRIM)
    for y in (BOX_BOTTOM + 0.05, BOX_TOP - 0.05):
        body.extend(c.box((0, y, back), (W - 0.04, 0.06, 0.03)), TRIM)
    for x in (-0.35, 0.35):
        body.extend(c.box((x, (BOX_TOP + BOX_BOTTOM) / 2, back - 0.02), (0.04, height - 0.4, 0.04)), CHROME)


def frame(body):
    # Two rails from the bumper to the tail, cross members, the rear underrun bar.
    for x in (-0.45, 0.45):
        body.extend(c.box((x, FRAME_TOP - 0.14, -0.1), (0.14, 0.28, L - 0.5)), TRIM)
    body.extend(c.box((0, 0.52, REAR + 0.12), (W * 0.92, 0.14, 0.1)), TRIM)
    for x in (-0.9, 0.9):
        body.extend(c.box((x, 0.78, REAR + 0.14), (0.08, 0.36, 0.08)), TRIM)
    # Mudguards over the twin wheels and mudflaps behind them.
    for x in (-1, 1):
        body.extend(c.box((x * TRACK_HALF, BOX_BOTTOM - 0.04, -AXLE), (0.62, 0.06, 1.15)), TRIM)
        body.extend(c.box((x * TRACK_HALF, 0.58, -AXLE - 0.62), (0.56, 0.72, 0.03)), TRIM)
    # The fuel tank on the right, the battery box on the left, between the axles.
    tank = c.lathe([(-0.55, 0.0), (-0.55, 0.24), (0.55, 0.24), (0.55, 0.0)], 12, axis="z", center=(0.82, 0.72, 0.2))
    body.extend(tank, CHROME)
    body.extend(c.box((-0.82, 0.74, 0.1), (0.4, 0.4, 0.7)), TRIM)


def body(mats):
    part = c.Part()
    cab(part)
    cargo(part)
    frame(part)
    return c.make_object("Body", part, mats, bevel=(0.04, 1))


def lamps():
    head_mat = c.material("HeadLight", "#fffbe8", emission="#9a9680", roughness=0.1)
    tail_mat = c.material("TailLight", "#d01010", emission="#500000", roughness=0.2)
    for side, x in (("L", -1), ("R", 1)):
        c.make_object("HeadLight." + side, c.box((0, 0, 0), (0.34, 0.2, 0.08)), [head_mat],
                      position=(x * (W / 2 - 0.26), 1.08, NOSE + 0.03), bevel=(0.02, 1))
        c.make_object("TailLight." + side, c.box((0, 0, 0), (0.3, 0.16, 0.06)), [tail_mat],
                      position=(x * (W / 2 - 0.25), 0.72, REAR + 0.06), bevel=(0.015, 1))


# ---------------------------------------------------------------------------------------------
# Wheels: unit wheels (diameter 1, width 0.4) like the engine's "Wheel" primitive
# ---------------------------------------------------------------------------------------------
def tyre(x0, x1, rim=True):
    """A tyre between x0 and x1, with a steel disc rim and hub showing on the +x side."""
    w = x1 - x0
    e = w * 0.12
    part = c.lathe([(x0, 0.3), (x0, 0.43), (x0 + e, 0.49), (x0 + 2 * e, 0.5), (x1 - 2 * e, 0.5), (x1 - e, 0.49),
                    (x1, 0.43), (x1, 0.3), (x0, 0.3)], WHEEL_SEGMENTS, close_ends=False)
    part.slots = [0] * len(part.slots)
    if not rim:
        return part
    rim = c.lathe([(x1 - 0.02, 0.3), (x1 - 0.005, 0.3), (x1 - 0.03, 0.2), (x1 - 0.04, 0.12), (x1 - 0.01, 0.1),
                   (x1 - 0.01, 0.0)], WHEEL_SEGMENTS, close_ends=False)
    return part.extend(rim, 1)


def wheel_object(name, part, mats, hub, yaw=0):
    obj = c.make_object(name, part, mats, closed=False, smooth_angle=50)
    obj.location = c.to_blender(hub)
    obj.scale = (2 * R, 2 * R, 2 * R)  # (x, z, y) in Blender's order: the tyre is round
    obj.rotation_euler = (0.0, 0.0, math.radians(yaw))
    return obj


def wheels():
    rubber = c.material("Tyre", "#1c1c1c", roughness=0.9)
    steel = c.material("Rim", "#b8bcc4", metallic=0.8, roughness=0.3)
    front = wheel_object("Wheel.FR", tyre(-0.2, 0.2), [rubber, steel], (TRACK_HALF, R, AXLE))
    c.instance("Wheel.FL", front, (-TRACK_HALF, R, AXLE), (2 * R, 2 * R, 2 * R), yaw=180)
    twin = tyre(-0.2, -0.01, rim=False)  # the inner tyre's rim is hidden by the outer
    twin.extend(tyre(0.01, 0.2))
    rear = wheel_object("Wheel.RR", twin, [rubber, steel], (TRACK_HALF, R, -AXLE))
    c.instance("Wheel.RL", rear, (-TRACK_HALF, R, -AXLE), (2 * R, 2 * R, 2 * R), yaw=180)


def build():
    c.empty_scene()
    mats = materials()
    body(mats)
    lamps()
    wheels()


if __name__ == "__main__":
    out = c.output_path()
    build()
    c.export(out)
