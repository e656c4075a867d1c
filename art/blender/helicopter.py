"""The helicopter (player vehicle index 8): a lathed fuselage with a glass canopy, a tapering
tail boom with fin and stabiliser, skids on struts, and two rotors, each bladed and blurred.
Run in Blender (see art/build.sh):

    blender -b --factory-startup -noaudio -P art/blender/helicopter.py -- assets/resources/Models/Heli.glb

Nodes (game axes, metres, origin on the ground under the cabin, front towards +z):
  Body                      fuselage, canopy, boom, fin, stabiliser, struts (paint, trim, glass)
  Skid.L / Skid.R           the skid tubes, at their centre
  MainRotor, MainRotorBlur  at the main hub; blades along x and z, blur a disc in the xz plane
  TailRotor, TailRotorBlur  at the tail hub; blades and disc in the yz plane
  Beacon                    the red lamp on the cowl (emissive)
The paint is white: the renderer tints it.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402

ROTOR_Y, TAIL_Z, TAIL_X, TAIL_Y = 2.45, -5.0, 0.28, 1.9
SKID_X, SKID_Y, SKID_LEN = 0.9, 0.1, 2.9
MAIN_SPAN, TAIL_SPAN = 8.4, 1.5
PAINT, TRIM, GLASS = range(3)


def moved(part, fn):
    part.verts = [fn(*v) for v in part.verts]
    return part


def fuselage():
    # Radius along the body (z), then squeezed to an egg: narrower than tall.
    profile = [(1.75, 0.0), (1.7, 0.3), (1.5, 0.55), (1.1, 0.72), (0.4, 0.78), (-0.4, 0.76), (-1.0, 0.62),
               (-1.45, 0.38), (-1.6, 0.0)]
    shell = c.lathe(profile, 20, axis="z", close_ends=False)
    return moved(shell, lambda x, y, z: (x * 1.08, 1.25 + y * 0.95, z + 0.1))


def canopy():
    profile = [(1.82, 0.0), (1.76, 0.28), (1.55, 0.5), (1.2, 0.62), (0.8, 0.64), (0.45, 0.55), (0.35, 0.0)]
    glass = c.lathe(profile, 20, axis="z", close_ends=False)
    return moved(glass, lambda x, y, z: (x * 1.1, 1.38 + max(y, -0.3) * 0.9, z))


def boom():
    profile = [(-1.2, 0.0), (-1.2, 0.28), (-3.0, 0.18), (-4.9, 0.12), (-5.15, 0.0)]
    return moved(c.lathe(profile, 12, axis="z"), lambda x, y, z: (x, 1.55 + y * 1.1, z))


def fin():
    profile = [(-4.35, 1.6), (-4.95, 2.55), (-5.25, 2.55), (-5.15, 1.5)]
    return c.prism(profile, 0.045)


def body(mats):
    part = fuselage()
    part.extend(canopy(), GLASS)
    part.extend(boom(), PAINT)
    part.extend(fin(), PAINT)
    part.extend(c.box((0, 1.55, -4.25), (1.4, 0.06, 0.4)), TRIM)
    part.extend(c.box((0, 0.72, -0.1), (1.0, 0.18, 2.0)), TRIM)
    cowl = c.lathe([(0.5, 0.0), (0.45, 0.3), (-0.5, 0.34), (-1.2, 0.22), (-1.35, 0.0)], 14, axis="z")
    part.extend(moved(cowl, lambda x, y, z: (x * 1.1, 2.0 + y, z - 0.2)), PAINT)
    part.extend(c.lathe([(2.0, 0.09), (ROTOR_Y, 0.07)], 10, axis="y"), TRIM)
    exhaust = c.lathe([(-1.0, 0.13), (-1.4, 0.11)], 10, axis="z")
    part.extend(moved(exhaust, lambda x, y, z: (x, y + 1.95, z)), TRIM)
    for x in (-1, 1):
        for z in (-0.7, 0.8):
            strut = c.box((0, 0, 0), (0.06, 0.75, 0.06))
            tilt = math.radians(15) * x
            part.extend(moved(strut, lambda a, b, d, t=tilt, z=z, x=x: (
                x * 0.75 + a * math.cos(t) - b * math.sin(t), 0.47 + a * math.sin(t) + b * math.cos(t), z + d)), TRIM)
    return c.make_object("Body", part, mats, bevel=(0.02, 1), smooth_angle=50)


def skids(mats):
    for side, x in (("L", -SKID_X), ("R", SKID_X)):
        tube = [(-SKID_LEN / 2, 0.0), (-SKID_LEN / 2, 0.045), (SKID_LEN / 2 - 0.3, 0.045), (SKID_LEN / 2, 0.04),
                (SKID_LEN / 2 + 0.02, 0.0)]
        part = c.lathe(tube, 10, axis="z", close_ends=False)
        # The front of the tube curls up.
        part = moved(part, lambda a, b, z: (a, b + max(0.0, z - (SKID_LEN / 2 - 0.35)) ** 2 * 1.6, z))
        c.make_object("Skid." + side, part, [mats[TRIM]], position=(x, SKID_Y, 0))


def blade(length, chord, thick, axis):
    """One blade from the hub out along axis (x or z), tapering to its tip."""
    pts, faces = [], [[0, 1, 3, 2], [4, 6, 7, 5], [0, 4, 5, 1], [2, 3, 7, 6], [0, 2, 6, 4], [1, 5, 7, 3]]
    for s in (0.12, length):
        w = chord if s < length else chord * 0.7
        for dy in (-thick / 2, thick / 2):
            for dw in (-w / 2, w / 2):
                pts.append((s, dy, dw) if axis == "x" else (dw, dy, s))
    # The corners come in the box template's order up to a swap of axes, which keeps its faces.
    return c.Part().add(pts, faces)


def rotors(mats):
    rotor_mat = c.material("Rotor", "#1c1c1e", roughness=0.5)
    blur_tex = c.texture("RotorBlur", 64, 64, blur_pixel)
    blur_mat = c.material("RotorBlur", "#ffffff", alpha=1.0, image=blur_tex, roughness=0.9)
    main = c.lathe([(-0.12, 0.0), (-0.12, 0.2), (0.12, 0.2), (0.12, 0.0)], 12, axis="y")
    for sign in (-1, 1):
        for axis in ("x", "z"):
            b = blade(MAIN_SPAN / 2, 0.28, 0.04, axis)
            main.extend(moved(b, lambda x, y, z, s=sign: (x * s, y, z * s)))
    c.make_object("MainRotor", main, [rotor_mat], position=(0, ROTOR_Y, 0))
    c.make_object("MainRotorBlur", disc(MAIN_SPAN / 2, "y"), [blur_mat], position=(0, ROTOR_Y, 0), closed=False,
                  uv=disc_uv(MAIN_SPAN / 2, "y"))
    tail = c.lathe([(-0.06, 0.0), (-0.06, 0.08), (0.06, 0.08), (0.06, 0.0)], 10, axis="x")
    for sign in (-1, 1):
        b = moved(blade(TAIL_SPAN / 2, 0.14, 0.03, "z"), lambda x, y, z, s=sign: (y, x, z * s))
        tail.extend(b)
        b = moved(blade(TAIL_SPAN / 2, 0.14, 0.03, "z"), lambda x, y, z, s=sign: (y, z * s, x))
        tail.extend(b)
    c.make_object("TailRotor", tail, [rotor_mat], position=(TAIL_X, TAIL_Y, TAIL_Z))
    c.make_object("TailRotorBlur", disc(TAIL_SPAN / 2, "x"), [blur_mat], position=(TAIL_X, TAIL_Y, TAIL_Z), closed=False,
                  uv=disc_uv(TAIL_SPAN / 2, "x"))


def disc_uv(radius, axis):
    """The blur texture's square over the disc."""
    if axis == "y":
        return lambda x, y, z: (0.5 + x / (2 * radius), 0.5 + z / (2 * radius))
    return lambda x, y, z: (0.5 + z / (2 * radius), 0.5 + y / (2 * radius))


def disc(radius, axis, segments=32):
    """A flat two-sided disc facing along the axis (both faces, so it shows from above and
    below); uv maps the texture's square onto it."""
    part = c.Part()
    for side in (1, -1):
        pts = [(0.0, 0.0)] + [(radius * math.cos(2 * math.pi * s / segments), radius * math.sin(2 * math.pi * s / segments))
                              for s in range(segments)]
        if axis == "y":
            p3 = [(u, 0.002 * side, v) for u, v in pts]
            out = (0, side, 0)
        else:
            p3 = [(0.002 * side, u, v) for u, v in pts]
            out = (side, 0, 0)
        for s in range(segments):
            tri = [p3[0], p3[1 + s], p3[1 + (s + 1) % segments]]
            part.add(c.facing(tri, out), [[0, 1, 2]], fixed=True)
    return part


def blur_pixel(x, y):
    """The spinning blades: dark rings, more opaque towards the tips, clear at the hub."""
    u, v = (x + 0.5) / 32.0 - 1.0, (y + 0.5) / 32.0 - 1.0
    r = math.sqrt(u * u + v * v)
    if r > 1.0:
        return (20, 20, 22, 0)
    ring = 0.75 + 0.25 * math.cos(r * 40.0)
    alpha = int(max(0.0, min(0.85, (r - 0.05) * 1.1 * ring)) * 255)
    return (20, 20, 22, alpha)


def lamps():
    beacon = c.material("Beacon", "#ff3020", emission="#c01808", roughness=0.2)
    c.make_object("Beacon", c.lathe([(0, 0.0), (0, 0.07), (0.1, 0.05), (0.13, 0.0)], 10, axis="y"), [beacon],
                  position=(0, 2.65, -0.4))


def build():
    c.empty_scene()
    mats = [c.material("Paint", "#ffffff", roughness=0.35), c.material("Trim", "#2a2d33", roughness=0.6),
            c.material("Glass", "#1b2a38", roughness=0.1, metallic=0.2)]
    body(mats)
    skids(mats)
    rotors(mats)
    lamps()


if __name__ == "__main__":
    out = c.output_path()
    build()
    c.export(out)
