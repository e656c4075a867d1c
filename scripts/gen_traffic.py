#!/usr/bin/env python3
"""Writes the nine highway traffic templates (assets/resources/Traffic/*.json) and their night
dresses (Traffic/Night/*.json: the day car with nightMode, so its brake lights are lit).

The JSON files are the source the game loads and they are committed; this script keeps the
shared parts (bumpers, lamps, colliders, wheels, lights) consistent between the cars. Run it
after changing a car below:  python3 scripts/gen_traffic.py [--out ASSETS_DIR]

Conventions: the root's origin (the pivot) sits PIVOT above the road, the obstacle ray's height,
level with the player cars' bumpers; +z forward; y below is measured from the pivot. The lower
body runs from 0.32 under the pivot up to its beltline. Speeds are speed values; masses kg.
"""

from model_kit import model
from scene_kit import r3, set_layer, write

PIVOT = 0.6
BOTTOM = -0.32        # underside of the body panels
COLLIDER_BOTTOM = -0.57  # the body collider stops 3 cm above the road
GLASS = "#1c2430"
TRIM = "#2a2a2a"
G = 9.81

# variant 1 (TrafficCarController) rolls off forwards; variant 2 (TrafficCarController1) rolls off
# backwards with blinking hazards. belt: top of the lower body; axle: the axles' distance from the
# centre as a fraction of the length; cabin: z of its centre, length, height (it stands on the
# beltline), inset: its width below the body's, screen / rear: heights of the windscreen and rear
# glass as fractions of the cabin's (rear None: no rear glass), side: whether it has side glass.
CARS = [
    dict(name="Sedan", variant=1, mass=1350, torque=300, speed=46, brake=1600, color="#2f5fb3",
         length=4.6, width=1.8, belt=0.35, radius=0.33, cabin=dict(z=-0.2, length=2.4, height=0.5)),
    dict(name="Hatchback", variant=1, mass=1100, torque=260, speed=52, brake=1400, color="#c8322b",
         length=3.9, width=1.75, belt=0.35, radius=0.31, cabin=dict(z=-0.35, length=2.3, height=0.55)),
    dict(name="Taxi", variant=2, mass=1400, torque=300, speed=44, brake=1600, color="#f2c230",
         length=4.7, width=1.8, belt=0.35, radius=0.33, cabin=dict(z=-0.15, length=2.4, height=0.55),
         extras=[("Roof Sign", [0, 1.02, -0.15], [0.6, 0.22, 0.3], "#ffffff", "#fff4a080")]),
    dict(name="Van", variant=2, mass=2100, torque=480, speed=38, brake=2400, color="#e8e8e4",
         length=5.2, width=1.95, belt=0.6, radius=0.35, cabin=dict(z=-0.45, length=4.1, height=0.9)),
    dict(name="Pickup", variant=1, mass=1900, torque=420, speed=42, brake=2200, color="#3f7a3a",
         length=5.3, width=1.9, belt=0.45, radius=0.37,
         cabin=dict(z=0.75, length=2, height=0.75, inset=0.12, screen=0.7, rear=None, side=False),
         extras=[("Bed Floor", [0, 0.47, -1.1], [1.7, 0.04, 2.4], "#2b2b2b", None)]),
    dict(name="SUV", variant=2, mass=1800, torque=400, speed=48, brake=2100, color="#3a3d42",
         length=4.8, width=1.9, belt=0.45, radius=0.37, cabin=dict(z=-0.3, length=3, height=0.7)),
    # The truck has a cab and a cargo box (its model: art/blender/truck.py) instead of a cabin;
    # one collider covers both.
    dict(name="Truck", variant=1, mass=4200, torque=900, speed=34, brake=5000, color="#d9772b",
         length=7.6, width=2.3, belt=0.7, radius=0.45, axle=0.33, cabin=None,
         cabin_collider=([0, 1.6, 0], [2.1, 1.8, 7.4]), tyres=(("Wheel.FR", 0.3), ("Wheel.RR", 0.44))),
    dict(name="Police", variant=2, mass=1500, torque=360, speed=56, brake=1800, color="#f4f4f4",
         length=4.9, width=1.85, belt=0.35, radius=0.34, cabin=dict(z=-0.2, length=2.5, height=0.55),
         extras=[("Door Band", [0, 0.015, -0.1], [1.86, 0.335, 2.2], "#15161a", None),
                 ("Light Bar", [0, 0.96, -0.2], [1.2, 0.12, 0.3], "#222222", None),
                 ("Bar Red", [-0.35, 0.98, -0.2], [0.45, 0.1, 0.26], "#ff2020", "#ff202080"),
                 ("Bar Blue", [0.35, 0.98, -0.2], [0.45, 0.1, 0.26], "#2a48ff", "#2a48ff80")],
         siren=True),
    dict(name="Coupe", variant=1, mass=1250, torque=320, speed=58, brake=1500, color="#7b3fb0",
         length=4.4, width=1.8, belt=0.3, radius=0.32, cabin=dict(z=-0.25, length=2, height=0.4)),
]

VARIANTS = {1: ("TrafficCarController", "rolls off forwards"),
            2: ("TrafficCarController1", "rolls off backwards, blinking hazards")}


def r(v):
    return r3(v, 4)


def boxed(name, pos, scale, color, emission=None):
    comp = {"type": "MeshRenderer", "mesh": "Box", "color": color}
    if emission:
        comp["emission"] = emission
    return {"name": name, "position": r(pos), "scale": r(scale), "components": [comp]}


def point(name, pos, intensity, color, rng, extra=()):
    return {"name": name, "position": r(pos),
            "components": [{"type": "Light", "lightType": "Point", "intensity": intensity, "color": color,
                            "range": rng, "shadows": False}] + list(extra)}


def cabin_parts(c):
    cab, W, belt = c["cabin"], c["width"], c["belt"]
    cw = W - cab.get("inset", 0.16)
    h, z, ln = cab["height"], cab["z"], cab["length"]
    y = belt + h / 2
    parts = [boxed("Cabin", [0, y, z], [cw, h, ln], c["color"]),
             boxed("Windscreen", [0, y, z + ln / 2 + 0.01], [cw - 0.18, h * cab.get("screen", 0.72), 0.04], GLASS)]
    if cab.get("rear", 0.68):
        parts.append(boxed("Rear Glass", [0, y, z - ln / 2 - 0.01], [cw - 0.18, h * cab.get("rear", 0.68), 0.04],
                           GLASS))
    if cab.get("side", True):
        parts.append(boxed("Side Glass", [0, y + h * 0.05, z], [cw + 0.02, h * 0.5, ln - 0.3], GLASS))
    return parts


# The cars drawn by a model (art/blender/cars.py), scaled to their length, the paint tinted in
# their colour, with the table's extras of the given names on top; the rest are boxes.
MODEL_OF = {"Sedan": ("Saloon.glb", ()), "Hatchback": ("Hatch.glb", ()), "Taxi": ("Saloon.glb", ("Roof Sign",)),
            "Van": ("Van.glb", ()), "Pickup": ("Pickup.glb", ()), "SUV": ("SUV.glb", ()),
            "Police": ("Police.glb", ()), "Coupe": ("Coupe.glb", ()), "Truck": ("Truck.glb", ())}
# The model's wheel node and the tyre's width (m) on the front and the rear axle: a car's one
# wheel all round unless its row says otherwise (the truck's twin rear wheels).
TYRES = (("Wheel.FR", 0.22), ("Wheel.FR", 0.22))
MODEL_LAMPS = [("Head Lamp L", "HeadLight.L"), ("Head Lamp R", "HeadLight.R"), ("Tail Lamp L", "TailLight.L"),
               ("Tail Lamp R", "TailLight.R"), ("Bar Red", "Siren.Red"), ("Bar Blue", "Siren.Blue")]


def model_scale(c):
    m = model(MODEL_OF[c["name"]][0])
    lo, hi = m.bounds("Body")
    return m, c["length"] / (hi[2] - lo[2])


def model_body(c):
    m, k = model_scale(c)
    at = lambda p: [p[0] * k, p[1] * k - PIVOT, p[2] * k]
    parts = m.pieces("Body", tint=c["color"], position=at([0, 0, 0]), scale=[k, k, k])
    parts += [{"name": name, "position": r(at(m.position(node))), "scale": r([k, k, k]),
               "components": m.renderers(node, shadows=False)} for name, node in MODEL_LAMPS if node in m.nodes]
    keep = MODEL_OF[c["name"]][1]
    parts += [boxed(name, pos, scale, color or c["color"], emission)
              for name, pos, scale, color, emission in c.get("extras", []) if name in keep]
    return parts


def body(c):
    if c["name"] in MODEL_OF:
        return model_body(c)
    L, W, belt = c["length"], c["width"], c["belt"]
    parts = [boxed("Lower Body", [0, (BOTTOM + belt) / 2, 0], [W, belt - BOTTOM, L], c["color"])]
    if c["cabin"]:
        parts += cabin_parts(c)
    for name, pos, scale, color, emission in c.get("extras", []):
        parts.append(boxed(name, pos, scale, color or c["color"], emission))
    parts += [boxed("Front Bumper", [0, -0.15, L / 2 - 0.05], [W + 0.04, 0.3, 0.14], TRIM),
              boxed("Rear Bumper", [0, -0.15, -(L / 2 - 0.05)], [W + 0.04, 0.3, 0.14], TRIM)]
    for side, x in (("L", -1), ("R", 1)):
        parts += [boxed("Head Lamp " + side, [x * (W / 2 - 0.28), belt - 0.18, L / 2 + 0.01], [0.36, 0.14, 0.04],
                        "#fffbe8", "#fff4d0a0"),
                  boxed("Tail Lamp " + side, [x * (W / 2 - 0.22), belt - 0.2, -(L / 2 + 0.01)], [0.3, 0.14, 0.04],
                        "#c0140a", "#ff201060")]
    return parts


def colliders(c):
    L, W, belt = c["length"], c["width"], c["belt"]
    if c["cabin"]:
        cab = c["cabin"]
        cabin_at, cabin_size = [0, belt + cab["height"] / 2, cab["z"]], [W - 0.2, cab["height"], cab["length"]]
    else:
        cabin_at, cabin_size = c["cabin_collider"]
    return [
        {"name": "Body", "position": r([0, (COLLIDER_BOTTOM + belt) / 2, 0]),
         "components": [{"type": "BoxCollider", "size": r([W, belt - COLLIDER_BOTTOM, L])}]},
        {"name": "Cabin", "position": r(cabin_at), "components": [{"type": "BoxCollider", "size": r(cabin_size)}]},
        # Under the road slab, where the near-miss rays look: a kinematic body of its own.
        {"name": "Sensor Skirt", "position": [0, -0.9, 0],
         "components": [{"type": "RigidBody", "mass": 50, "isKinematic": True, "useGravity": False},
                        {"type": "BoxCollider", "size": r([2.6, 0.3, L - 0.4])}]},
        {"name": "Overlap Trigger", "position": [0, 0, 0],
         "components": [{"type": "BoxCollider", "size": r([W - 0.1, 1, L + 0.3]), "isTrigger": True}]},
    ]


def wheel(c, name, x, z, rear):
    rad = c["radius"]
    spring = c["mass"] * G / 0.3  # a quarter of the weight at 0.075 m of compression
    side = 1 if x > 0 else -1
    cyl = lambda n, pos, scale, color: {"name": n, "position": pos, "rotation": [0, 0, 90], "scale": r(scale),
                                        "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "color": color}]}
    return {
        "name": name, "position": r([x, rad - 0.55, z]),
        "components": [{"type": "WheelCollider", "radius": rad, "suspensionDistance": 0.25, "mass": 25,
                        "suspensionSpring": {"spring": round(spring), "damper": round(0.11 * spring),
                                             "targetPosition": 0.5}}],
        "children": model_wheel(c, side, rear) if c["name"] in MODEL_OF else [
            cyl("Tyre", [0, -0.05, 0], [2 * rad, 0.11, 2 * rad], "#1a1a1a"),
            cyl("Hub", [side * 0.115, -0.05, 0], [1.1 * rad, 0.005, 1.1 * rad], "#9a9ea4")],
    }


def model_wheel(c, side, rear):
    """The model's wheel (unit size) at the tyre's place and size, its rim facing out."""
    m = model(MODEL_OF[c["name"]][0])
    rad = c["radius"]
    node, width = c.get("tyres", TYRES)[1 if rear else 0]
    return [{"name": "Tyre", "position": [0, -0.05, 0], "rotation": [0, 0 if side > 0 else 180, 0],
             "scale": r([width / 0.4, 2 * rad, 2 * rad]), "components": m.renderers(node)}]


def wheels(c):
    x, z = round(c["width"] / 2 - 0.18, 4), round(c["length"] * c.get("axle", 0.31), 3)
    return [wheel(c, "Wheel FL", -x, z, False), wheel(c, "Wheel FR", x, z, False), wheel(c, "Wheel RL", -x, -z, True),
            wheel(c, "Wheel RR", x, -z, True)]


def lights(c):
    L, W, belt = c["length"], c["width"], c["belt"]
    trail = {"type": "TrailRenderer", "time": 0.35, "width": 0.14, "color": [1, 0.08, 0.04, 0.7],
             "minVertexDistance": 0.2}
    out = [point("Brake Light", [x * (W / 2 - 0.22), belt - 0.2, -(L / 2 + 0.06)], 0.3, "#ff1a0a", 4, [trail])
           for x in (-1, 1)]
    out += [point("Signal Light", [x * (W / 2 - 0.06), belt - 0.22, z * (L / 2 + 0.04)], 0, "#ffa018", 3)
            for z in (1, -1) for x in (-1, 1)]
    if c.get("siren"):
        cab = c["cabin"]
        out += [point("Siren Red", [-0.35, 1.15, cab["z"]], 0, "#ff2020", 12),
                point("Siren Blue", [0.35, 1.15, cab["z"]], 0, "#2a48ff", 12)]
        out += [point("Flasher " + s, [x * (W / 2 - 0.28), belt - 0.18, L / 2 + 0.1], 0, "#f0f4ff", 6)
                for s, x in (("L", -1), ("R", 1))]
    return out


def traffic_car(c):
    name = c["name"]
    controller, motion = VARIANTS[c["variant"]]
    comps = [{"type": "RigidBody", "mass": c["mass"], "angularDrag": 0.05, "constraints": 118},
             {"type": controller, "engineTorque": c["torque"], "maximumSpeed": c["speed"], "brake": c["brake"],
              "CoM": name + "/CoM", "layer": 768, "nightMode": False}]
    if c.get("siren"):
        comps.append({"type": "LightsSiren", "sirenOn": True, "lightGroup1": [name + "/Lights/Siren Red"],
                      "lightGroup2": [name + "/Lights/Siren Blue"],
                      "headLights": [name + "/Lights/Flasher L", name + "/Lights/Flasher R"]})
    o = {
        "comment": "Traffic car \"%s\": variant %d (%s), cap %d (speed value), %d kg. The pivot sits %s m above "
                   "the road (the obstacle ray's height, level with the player cars' bumpers); wheels carry it at "
                   "that height under the road-axis lock. Colliders: the body down to 3 cm above the road, a sensor "
                   "skirt under the road slab for the near-miss rays (a kinematic body of its own), the overlap "
                   "trigger." % (name, c["variant"], motion, c["speed"], c["mass"], PIVOT),
        "name": name,
        "position": [0, PIVOT, 0],
        "components": comps,
        "children": [{"name": "CoM", "position": [0, -0.15, 0]},
                     {"name": "Body", "children": body(c)},
                     {"name": "Colliders", "children": colliders(c)},
                     {"name": "Wheels", "children": wheels(c)},
                     {"name": "Lights", "children": lights(c)}],
    }
    set_layer(o, "TrafficCar")
    return o


def night_dress(c):
    name = c["name"]
    return {"comment": "Night dress of Traffic/%s: brake lights lit from the start (nightMode)." % name,
            "name": name, "template": "Traffic/" + name,
            "components": [{"type": VARIANTS[c["variant"]][0], "nightMode": True}]}


def main():
    for c in CARS:
        write("resources/Traffic/%s.json" % c["name"], traffic_car(c))
        write("resources/Traffic/Night/%s.json" % c["name"], night_dress(c))


if __name__ == "__main__":
    main()
