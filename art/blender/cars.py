"""The car models: one bevelled body built from side profiles (a lower body with wheel arches,
a greenhouse with tumblehome), glass panes in trim surrounds, bumpers, a grille, emissive head
and tail lamps and four lathed wheels with rims. Run in Blender (see art/build.sh):

    blender -b --factory-startup -noaudio -P art/blender/cars.py -- assets/resources/Models/Hatch.glb

The file name picks the model from MODELS. Nodes (game axes, metres, origin on the ground
between the axles, front towards +z):
  Body                     paint, trim, glass, grille, chrome (one primitive per material)
  HeadLight.L/R, TailLight.L/R   the lamp lenses (emissive), at the lamp's place
  Wheel.FL/FR/RL/RR        one wheel mesh (diameter 1, width 0.4, axle along x, rim facing +x)
                           placed at each hub, scaled to the car's tyre size, the left ones
                           turned half round
  Siren.Red/Blue           (police) the light bar's lenses
The paint is white: each renderer tints it with the car's colour.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402

# Dimensions (metres): L length, W width, wb wheelbase, tr track, r tyre radius, tw tyre width,
# belt beltline, H roof, nose / deck heights of the hood's front and the boot's back,
# A / B / Cz / D: z of the windscreen's foot, the roof's front, the roof's back and the rear
# glass's foot; tumble: how much the greenhouse narrows towards the roof (fraction);
# pillars: side windows per side; extras: the style's add-ons.
BASE = dict(tw=0.24, tumble=0.16, pillars=2, rim="spokes", extras=())
MODELS = {
    "Hatch": dict(L=3.9, W=1.72, wb=2.45, tr=1.5, r=0.31, belt=0.88, H=1.45, nose=0.72, deck=0.9,
                  A=0.95, B=0.15, Cz=-1.3, D=-1.78),
    "Saloon": dict(L=4.6, W=1.8, wb=2.75, tr=1.56, r=0.33, belt=0.86, H=1.42, nose=0.7, deck=0.88,
                   A=1.15, B=0.4, Cz=-0.85, D=-1.45),
    "Coupe": dict(L=4.4, W=1.82, wb=2.62, tr=1.56, r=0.33, belt=0.8, H=1.28, nose=0.62, deck=0.84,
                  A=0.75, B=-0.2, Cz=-0.9, D=-1.65, pillars=1, tumble=0.22, rim="star"),
    "SUV": dict(L=4.7, W=1.92, wb=2.85, tr=1.64, r=0.38, tw=0.28, belt=1.08, H=1.78, nose=0.95, deck=1.08,
                A=1.3, B=0.7, Cz=-1.75, D=-2.1, tumble=0.1, extras=("rails", "spare")),
    "Police": dict(L=4.9, W=1.86, wb=2.9, tr=1.6, r=0.34, tw=0.28, belt=0.88, H=1.45, nose=0.72, deck=0.9,
                   A=1.2, B=0.45, Cz=-0.9, D=-1.5, extras=("lightbar", "pushbar")),
    "Pickup": dict(L=5.2, W=1.9, wb=3.1, tr=1.64, r=0.38, tw=0.28, belt=1.05, H=1.78, nose=1.0, deck=1.05,
                   A=1.55, B=1.05, Cz=-0.05, D=-0.2, tumble=0.1, extras=("bed",)),
    "Muscle": dict(L=4.8, W=1.9, wb=2.8, tr=1.6, r=0.35, tw=0.28, belt=0.84, H=1.3, nose=0.74, deck=0.88,
                   A=0.75, B=0.0, Cz=-0.95, D=-1.55, pillars=1, tumble=0.2, rim="star",
                   extras=("scoop", "ducktail")),
    "Rally": dict(L=4.2, W=1.8, wb=2.55, tr=1.56, r=0.33, belt=0.9, H=1.44, nose=0.74, deck=0.92,
                  A=1.0, B=0.25, Cz=-1.3, D=-1.85, rim="dish", extras=("wing", "roofscoop", "spots")),
    "Supercar": dict(L=4.5, W=1.98, wb=2.7, tr=1.68, r=0.35, tw=0.3, belt=0.72, H=1.14, nose=0.5, deck=0.82,
                     A=0.85, B=0.1, Cz=-0.6, D=-1.7, pillars=1, tumble=0.26, rim="star",
                     extras=("wing", "intakes")),
    "Van": dict(L=5.2, W=1.95, wb=3.2, tr=1.7, r=0.35, tw=0.28, belt=1.15, H=2.1, nose=1.0, deck=1.15,
                A=1.95, B=1.45, Cz=-2.5, D=-2.55, tumble=0.06, rim="dish"),
}

PAINT, TRIM, GLASS, GRILLE, CHROME = range(5)
WHEEL_SEGMENTS = 16  # steps round a wheel: on a phone a wheel is rarely more than 100 pixels across


def materials():
    # No textures on the cars: a textured lit variant costs a software rasterizer some 14 MB.
    return [
        c.material("Paint", "#ffffff", roughness=0.35),
        c.material("Trim", "#1b1c1f", roughness=0.7),
        c.material("Glass", "#1a2430", roughness=0.1, metallic=0.2),
        c.material("Grille", "#2a2b2e", roughness=0.6),
        c.material("Chrome", "#c4c8cf", metallic=0.9, roughness=0.25),
    ]


# ---------------------------------------------------------------------------------------------
# Body
# ---------------------------------------------------------------------------------------------
def arch(zc, r, ra, steps=9):
    """The arch over a wheel at z zc (hub height r), from its rear side over to its front."""
    out = []
    for i in range(steps + 1):
        t = math.pi * (1 - i / steps)
        out.append((zc + ra * math.cos(t), max(0.3, r + ra * math.sin(t))))
    return out


def lower_profile(m):
    L, belt = m["L"], m["belt"]
    front, rear = L / 2, -L / 2
    ra = m["r"] + 0.06
    top = [(front - 0.1, 0.28), (front, 0.4), (front - 0.04, m["nose"] - 0.06), (front - 0.14, m["nose"]),
           (m["A"] + 0.05, belt)]
    if "bed" in m["extras"]:
        floor = belt - 0.38
        top += [(m["D"] - 0.05, belt), (m["D"] - 0.1, floor), (rear + 0.1, floor), (rear + 0.06, belt)]
    else:
        top += [(m["D"] - 0.05, belt), (rear + 0.22, m["deck"]), (rear + 0.02, m["deck"] - 0.08)]
    top += [(rear, 0.4), (rear + 0.1, 0.28)]
    # From the nose back the outline only runs rearwards (a short boot would fold it otherwise).
    for i in range(4, len(top) - 2):
        top[i] = (min(top[i][0], top[i - 1][0] - 0.01), top[i][1])
    # The arches stay under the outline's top (a low nose or a pickup's bed would cut them).
    line = sorted(top[1:-1])

    def top_y(z):
        for (z0, y0), (z1, y1) in zip(line, line[1:]):
            if z0 <= z <= z1:
                return y0 + (y1 - y0) * (z - z0) / max(z1 - z0, 1e-6)
        return line[0][1] if z < line[0][0] else line[-1][1]
    bottom = [(z, min(y, top_y(z) - 0.08)) for z, y in arch(-m["wb"] / 2, m["r"], ra) + arch(m["wb"] / 2, m["r"], ra)]
    return top + bottom


def greenhouse(m):
    belt, H, W = m["belt"], m["H"], m["W"]
    base = belt - 0.03
    profile = [(m["A"], base), (m["B"], H), (m["Cz"], H), (m["D"], base)]
    half = W / 2 * 0.93

    def narrow(y):
        return 1.0 - m["tumble"] * max(0.0, (y - belt)) / (H - belt)
    return c.prism(profile, half, lambda z, y: narrow(y)), half, narrow


def side_windows(m, half, narrow):
    """Trim surrounds and panes on both sides of the greenhouse."""
    belt, H = m["belt"], m["H"]
    yb, yt = belt + 0.07, H - 0.08
    za = lambda y: m["A"] + (m["B"] - m["A"]) * (y - belt) / (H - belt)
    zc = lambda y: m["D"] + (m["Cz"] - m["D"]) * (y - belt) / (H - belt)
    x = lambda y, side, push: side * (half * narrow(y) + push)
    surround, panes = c.Part(), c.Part()
    for side in (-1, 1):
        out = (side, 0, 0)

        def face(z0b, z0t, z1t, z1b, push, margin):
            pts = [(x(yb - margin, side, push), yb - margin, z0b), (x(yt + margin, side, push), yt + margin, z0t),
                   (x(yt + margin, side, push), yt + margin, z1t), (x(yb - margin, side, push), yb - margin, z1b)]
            return c.quad(c.facing(pts, out))
        surround.extend(face(za(yb) - 0.05, za(yt) - 0.05, zc(yt) + 0.05, zc(yb) + 0.05, 0.004, 0.03))
        if m["pillars"] == 2:
            zp = (m["B"] + m["Cz"]) / 2 + 0.1
            panes.extend(face(za(yb) - 0.09, za(yt) - 0.09, zp + 0.05, zp + 0.05, 0.008, 0))
            panes.extend(face(zp - 0.05, zp - 0.05, zc(yt) + 0.09, zc(yb) + 0.09, 0.008, 0))
        else:
            panes.extend(face(za(yb) - 0.09, za(yt) - 0.09, zc(yt) + 0.09, zc(yb) + 0.09, 0.008, 0))
    return surround, panes


def screens(m, half, narrow):
    """The windscreen and the rear glass, each in a trim surround."""
    belt, H = m["belt"], m["H"]
    surround, panes = c.Part(), c.Part()
    for z0, z1, out in ((m["A"], m["B"], (0, m["A"] - m["B"], H - belt)), (m["D"], m["Cz"], (0, m["Cz"] - m["D"], -(H - belt)))):
        corners = [(-half, belt, z0), (half, belt, z0), (half * narrow(H), H, z1), (-half * narrow(H), H, z1)]
        corners = c.facing(corners, out)
        surround.extend(c.inset_quad(corners, 0.04, 0.06, 0.004))
        panes.extend(c.inset_quad(corners, 0.07, 0.12, 0.008))
    return surround, panes


def style_extras(m, body):
    L, W, H, belt = m["L"], m["W"], m["H"], m["belt"]
    ex = m["extras"]
    if "rails" in ex:
        for x in (-1, 1):
            body.extend(c.box((x * W * 0.36, H + 0.05, (m["B"] + m["Cz"]) / 2), (0.05, 0.06, (m["B"] - m["Cz"]) * 0.9)), TRIM)
    if "lightbar" in ex:
        body.extend(c.box((0, H + 0.04, (m["B"] + m["Cz"]) / 2), (W * 0.62, 0.08, 0.3)), TRIM)
    if "pushbar" in ex:
        body.extend(c.box((0, 0.55, L / 2 + 0.08), (W * 0.5, 0.42, 0.06)), TRIM)
    if "bed" in ex:
        floor = belt - 0.38
        length = m["D"] - 0.1 - (-L / 2 + 0.1)
        body.extend(c.box((0, floor + 0.01, (m["D"] - 0.1 - L / 2 + 0.1) / 2), (W * 0.86, 0.02, length)), TRIM)
    if "scoop" in ex:
        body.extend(c.box((0, m["nose"] + 0.12, (m["A"] + L / 2) / 2 + 0.1), (0.62, 0.1, 0.8)), TRIM)
    if "ducktail" in ex:
        body.extend(c.box((0, m["deck"] + 0.04, -L / 2 + 0.18), (W * 0.86, 0.06, 0.26)), PAINT)
    if "wing" in ex:
        z = -L / 2 + 0.3
        body.extend(c.box((0, m["deck"] + 0.3, z), (W * 0.94, 0.04, 0.34)), TRIM)
        for x in (-0.55, 0.55):
            body.extend(c.box((x, m["deck"] + 0.15, z), (0.05, 0.3, 0.14)), TRIM)
    if "roofscoop" in ex:
        body.extend(c.box((0, H + 0.05, m["B"] - 0.3), (0.42, 0.1, 0.45)), TRIM)
    if "intakes" in ex:
        for x in (-1, 1):
            body.extend(c.box((x * (W / 2 - 0.02), 0.52, -0.75), (0.06, 0.22, 0.8)), TRIM)


def body(m, mats):
    L, W = m["L"], m["W"]
    # Straight sides keep each side of the prism flat, so its concave outline triangulates
    # cleanly; the bevel rounds the corners.
    part = c.prism(lower_profile(m), W / 2)
    shell, half, narrow = greenhouse(m)
    part.extend(shell, PAINT)
    for surround, panes in (side_windows(m, half, narrow), screens(m, half, narrow)):
        part.extend(surround, TRIM)
        part.extend(panes, GLASS)
    nose = m["nose"]
    part.extend(c.box((0, (0.44 + nose - 0.1) / 2, L / 2 - 0.04), (W * 0.42, nose - 0.1 - 0.44, 0.08)), GRILLE)
    for z in (L / 2 - 0.06, -L / 2 + 0.06):
        part.extend(c.box((0, 0.36, z), (W * 0.97, 0.17, 0.2)), TRIM)
    for x in (-1, 1):
        part.extend(c.box((x * (half + 0.07), m["belt"] + 0.1, m["A"] - 0.12), (0.16, 0.1, 0.08)), PAINT)
        part.extend(c.box((x * (W / 2 - 0.01), m["belt"] - 0.2, 0.35), (0.03, 0.025, 0.14)), CHROME)
    style_extras(m, part)
    return c.make_object("Body", part, mats, bevel=(0.045, 1))


def lamps(m):
    L, W = m["L"], m["W"]
    head_mat = c.material("HeadLight", "#fffbe8", emission="#9a9680", roughness=0.1)
    tail_mat = c.material("TailLight", "#d01010", emission="#500000", roughness=0.2)
    y = m["nose"] - 0.13
    for side, x in (("L", -1), ("R", 1)):
        at = (x * (W / 2 - 0.3), y, L / 2 - 0.05)
        c.make_object("HeadLight." + side, c.box((0, 0, 0), (0.36, 0.12, 0.1)), [head_mat], position=at, bevel=(0.02, 1))
        at = (x * (W / 2 - 0.24), m["deck"] - 0.2, -L / 2 + 0.03)
        c.make_object("TailLight." + side, c.box((0, 0, 0), (0.34, 0.13, 0.08)), [tail_mat], position=at, bevel=(0.015, 1))
    if "lightbar" in m["extras"]:
        z = (m["B"] + m["Cz"]) / 2
        for name, x, color, glow in (("Red", -0.3, "#ff2020", "#c00000"), ("Blue", 0.3, "#2040ff", "#0010c0")):
            mat = c.material("Siren" + name, color, emission=glow, roughness=0.2)
            c.make_object("Siren." + name, c.box((0, 0, 0), (0.5, 0.1, 0.26)), [mat], position=(x, m["H"] + 0.1, z),
                          bevel=(0.02, 1))
    if "spots" in m["extras"]:
        mat = c.material("SpotLamp", "#ffffe0", emission="#606050", roughness=0.1)
        for side, x in (("L", -0.32), ("R", 0.32)):
            lamp = c.lathe([(0, 0.0), (0, 0.1), (0.06, 0.1), (0.06, 0.0)], 12, axis="z")
            c.make_object("SpotLamp." + side, lamp, [mat], position=(x, 0.58, m["L"] / 2 + 0.06))


# ---------------------------------------------------------------------------------------------
# Wheels: a unit wheel (diameter 1, width 0.4) like the engine's "Wheel" primitive
# ---------------------------------------------------------------------------------------------
def rim_part(style):
    rim = c.lathe([(-0.1, 0.33), (0.16, 0.33), (0.19, 0.335), (0.19, 0.315), (0.13, 0.29), (0.13, 0.1),
                   (0.165, 0.085), (0.17, 0.0)], WHEEL_SEGMENTS, close_ends=False)
    spokes = {"spokes": 6, "star": 5, "dish": 8}[style]
    for k in range(spokes):
        t = 2 * math.pi * k / spokes
        w = 0.05 if style != "dish" else 0.03
        # A spoke: a thin box from the hub to the lip, turned about the axle.
        pts, faces = [], [[0, 1, 3, 2], [4, 6, 7, 5], [0, 4, 5, 1], [2, 3, 7, 6], [0, 2, 6, 4], [1, 5, 7, 3]]
        for sx in (0.12, 0.165):
            for sr in (0.08, 0.3):
                for sw in (-w, w):
                    u, v = sr, sw
                    pts.append((sx, u * math.cos(t) - v * math.sin(t), u * math.sin(t) + v * math.cos(t)))
        spoke = c.Part().add(pts, faces)
        rim.extend(spoke)
    return rim


def wheel(m, mats):
    rubber = c.material("Tyre", "#1c1c1c", roughness=0.9)
    rim_mat = c.material("Rim", "#b8bcc4", metallic=0.8, roughness=0.3)
    tyre = [(-0.2, 0.33), (-0.2, 0.43), (-0.17, 0.485), (-0.1, 0.5), (0.1, 0.5), (0.17, 0.485), (0.2, 0.43),
            (0.2, 0.33), (-0.2, 0.33)]
    part = c.lathe(tyre, WHEEL_SEGMENTS, close_ends=False)
    part.slots = [0] * len(part.slots)
    rim = rim_part(m["rim"])
    part.extend(rim, 1)
    # The tyre is a closed ring and the rim faces out by construction: no normal recalculation.
    return c.make_object("Wheel.FR", part, [rubber, rim_mat], closed=False, smooth_angle=50)


def wheels(m, mats):
    source = wheel(m, mats)
    size = (m["tw"] / 0.4, 2 * m["r"], 2 * m["r"])
    hubs = {"FL": (-m["tr"] / 2, m["r"], m["wb"] / 2), "FR": (m["tr"] / 2, m["r"], m["wb"] / 2),
            "RL": (-m["tr"] / 2, m["r"], -m["wb"] / 2), "RR": (m["tr"] / 2, m["r"], -m["wb"] / 2)}
    source.location = c.to_blender(hubs["FR"])
    source.scale = (size[0], size[2], size[1])
    for key in ("FL", "RL", "RR"):
        # Left wheels are the same wheel turned round, so their rims face out too.
        c.instance("Wheel." + key, source, hubs[key], size, yaw=180 if key[1] == "L" else 0)
    if "spare" in m["extras"]:
        c.instance("Wheel.Spare", source, (0, 1.0, -m["L"] / 2 - 0.12), (size[0], size[1] * 0.95, size[2] * 0.95),
                   yaw=90)


def build(name):
    m = dict(BASE)
    m.update(MODELS[name])
    c.empty_scene()
    mats = materials()
    body(m, mats)
    lamps(m)
    wheels(m, mats)


if __name__ == "__main__":
    out = c.output_path()
    build(os.path.splitext(os.path.basename(out))[0])
    c.export(out)
