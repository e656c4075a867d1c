#!/usr/bin/env python3
"""Writes the free-roam town scenes (assets/scenes/Town_FreeRoam.json by day and
Town_FreeRoam_Night.json by night) from primitives and the town and road models (Town.glb, Road.glb).

The scene files are what the game loads and they are committed; this script keeps the two
times of day identical in layout. Run it after changing the town:
    python3 scripts/gen_freeroam.py [--out ASSETS_DIR]

The town (metres, +z north, y up): a ring road of radius RING around the centre, two avenues
crossing it, blocks of buildings inside and outside the ring, ramps on the avenues, an open
park in the north-east, and the "Platforms" (stepped jumps beside the start) that the spawner
hides when the helicopter flies. The player starts on the ring's south side heading east.
The chase camera keeps each vehicle's own distance and height (the spawner sets them from
its VehicleCameraConfig), so the scenes carry no camera presets: the car presets would put
the camera inside the helicopter's tail.
"""

import math

import model_kit
import scene_kit as kit
from scene_kit import hud_label, rect, ui, write

TOWN = model_kit.model("Town.glb")
ROAD = model_kit.model("Road.glb")
STREET_LEN = 12.07   # the Street piece's length (Road.glb)
# Buildings of Town.glb by height (m, to the roof), their footprint (x, z): a block's collider
# box is drawn by the one closest in height, stretched to the box.
BUILDING_MODELS = [("Shop", 6.4, 12, 8), ("Office", 9.6, 18, 12), ("Brick", 12.8, 10, 12), ("Block", 19.2, 16, 10),
                   ("Tower", 32.0, 12, 12)]

RING = 70.0         # ring road radius (centre line)
ROAD_W = 14.0       # road width
AVENUE_LEN = 400.0
START = [0.0, 0.3, -RING]


def r3(v):
    return kit.r3(v, 3)


def box(name, pos, scale, color, rot=None, collider=True, layer="Ground", emission=None):
    """A town box: on the Ground layer and solid unless told otherwise (millimetre precision)."""
    return kit.box(name, pos, scale, color, rot, emission, collider, layer, digits=3)


def prompt():
    """The first-run choice between touch pedals and tilt (shown only with an accelerometer)."""
    path = "Canvas/Control Prompt"
    choose = kit.bind("Choose", path, "ControlModePrompt")

    # Choosing tilt opens the tilt calibration (it stays shut for the pedals).
    calibrate = kit.bind("OfferIfNeeded", "Canvas/" + kit.TILT_CALIBRATION, "TiltCalibration")

    def choice(name, mode, x, label):
        return ui(name, [rect((0.5, 0), (200, 80), (x, 60), pivot=None),
                         {"type": "Image", "sprite": "ui/round#30343aff", "imageType": "Sliced"},
                         {"type": "ControllerType", "_controllerType": mode, "enabledTexture": "ui/round#2f9e5aff"},
                         {"type": "Button", "onClick": [kit.bind("Check", path + "/" + name, "ControllerType"),
                                                        choose, calibrate]}],
                  [hud_label(label, 26)])

    question = ui("Question", [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
         "anchoredPosition": [0, -24], "sizeDelta": [-40, 70]},
        {"type": "Text", "text": "How do you want to steer?", "fontSize": 30, "fontStyle": "Bold",
         "alignment": "MiddleCenter", "color": [1, 1, 1, 1], "raycastTarget": False}])
    return ui("Control Prompt", [rect(size=(560, 240), pivot=None),
                                 {"type": "Image", "sprite": "ui/round#101418e6", "imageType": "Sliced"},
                                 {"type": "ControlModePrompt"}],
              [question, choice("Touch", "keypad", -120, "BUTTONS"), choice("Tilt", "accelerometer", 120, "TILT")])


def controls():
    """The touch controls over the HUD (sort order 1; the template brings the control-mode and
    camera buttons) with the helicopter's position marker and the first-run prompt."""
    marker = ui("Player Marker", [rect(size=(36, 36), pivot=None),
                                  {"type": "Image", "sprite": "ui/ring", "color": [1, 0.85, 0.2, 0.55],
                                   "raycastTarget": False},
                                  {"type": "Viewport"}])
    return kit.touch_controls("Canvas", sort_order=1, children=[marker, prompt()])


def ring_road(night):
    n = 32
    seg = 2 * math.pi * RING / n + 0.6
    parts = []
    for i in range(n):
        a = 2 * math.pi * (i + 0.5) / n
        x, z = RING * math.sin(a), -RING * math.cos(a)
        yaw = -math.degrees(a)  # the box runs along the circle
        # Street pieces run along z: turned a quarter more than the box did, stretched to the
        # piece's length; neighbours overlap, so every other one lies 2 mm higher.
        piece = ROAD.placed("Ring %d" % i, "Street", [x, 0.02 + 0.002 * (i % 2), z], yaw + 90, shadows=False)
        piece["scale"] = r3([ROAD_W / 14.0, 1, seg / STREET_LEN])
        parts.append(piece)
    return {"name": "Ring Road", "children": parts}


def avenues():
    """The avenues (Road.glb's 400 m Avenue) and the paved plaza where they cross, with trees
    in planters at its corners, clear of the roads."""
    out = [ROAD.placed("North South", "Avenue", [0, 0.026, 0], shadows=False),
           ROAD.placed("East West", "Avenue", [0, 0.028, 0], 90, shadows=False),
           ROAD.placed("Plaza", "Plaza", [0, 0.03, 0], shadows=False)]
    for i, (x, z) in enumerate([(-12, -12), (12, -12), (-12, 12), (12, 12)]):
        out.append(TOWN.placed("Plaza Planter %d" % (i + 1), "Planter", [x, 0.03, z], shadows=False))
        out.append(TOWN.placed("Plaza Tree %d" % (i + 1), "Tree", [x, 0.63, z]))
    return {"name": "Avenues", "children": out}


def building(name, pos, scale, color, rot=None):
    """A block: its collider box (unchanged, on the Ground layer) drawn by a Town.glb building
    stretched to fill it (the model's origin is on the ground, the box's at its middle)."""
    node, height, w, d = min(BUILDING_MODELS, key=lambda m: abs(m[1] - scale[1]))
    o = box(name, pos, scale, color, rot)
    o["components"] = [comp for comp in o["components"] if comp["type"] != "MeshRenderer"]
    look = TOWN.placed("Model", node, [0, -0.5, 0], tint=color, tinted=("Town",))
    look["scale"] = kit.r3([1.0 / w, 1.0 / height, 1.0 / d], 5)
    o["children"] = [look]
    return o


BUILDING_COLORS = [[0.78, 0.72, 0.62], [0.62, 0.66, 0.72], [0.7, 0.5, 0.42], [0.85, 0.82, 0.76],
                   [0.5, 0.56, 0.6], [0.74, 0.62, 0.5]]


def buildings(night):
    """Blocks in the four quadrants inside the ring and rows outside it, kept clear of the
    ring road, the avenues and the park."""
    out, k = [], 0
    for qx in (-1, 1):
        for qz in (-1, 1):
            spots = [(22, 22, 14, 12), (40, 20, 10, 18), (22, 42, 12, 24), (38, 40, 12, 9)]
            if qx > 0 and qz > 0:
                spots = [(24, 24, 12, 6)]  # the park side stays open
            for (x, z, w, h) in spots:
                c = BUILDING_COLORS[k % len(BUILDING_COLORS)]
                out.append(building("Building %d" % k, [qx * x, h / 2, qz * z], [w, h, w * 0.9], c))
                k += 1
    for i in range(12):
        a = 2 * math.pi * (i + 0.5) / 12
        if 0.3 < a < 1.3:
            continue  # park
        if abs(math.sin(a)) < 0.2 or abs(math.cos(a)) < 0.2:
            continue  # avenues
        d = RING + 32 + (i % 3) * 6
        w, h = 16 + (i % 2) * 6, 10 + (i * 7) % 22
        c = BUILDING_COLORS[k % len(BUILDING_COLORS)]
        out.append(building("Building %d" % k, [d * math.sin(a), h / 2, -d * math.cos(a)], [w, h, w],
                            c, [0, -math.degrees(a), 0]))
        k += 1
    return {"name": "Buildings", "children": out}


def ramps():
    wood = [0.75, 0.55, 0.2]
    return {"name": "Ramps", "children": [
        box("Ramp North", [0, 0.86, 130], [8, 0.5, 14], wood, [-9, 0, 0]),
        box("Ramp West", [-130, 0.86, 0], [8, 0.5, 14], wood, [-9, -90, 0]),
        box("Kicker", [140, 0.6, -3], [10, 0.4, 8], wood, [0, 90, -10]),
    ]}


def platforms():
    blue = [0.3, 0.45, 0.7]
    return {"name": "Platforms", "children": [
        box("Platform %d" % (i + 1), [30, 0.4 * (i + 1), -RING - 20 - 8 * i], [6, 0.8 * (i + 1), 6], blue)
        for i in range(3)
    ]}


def park(night):
    trees = []
    for i, (x, z) in enumerate([(100, 95), (115, 120), (135, 90), (90, 140), (150, 130), (125, 150)]):
        trees.append({"name": "Tree %d" % (i + 1), "position": [x, 0, z], "children": [
            {"name": "Trunk", "layer": "Ground", "position": [0, 1.5, 0], "scale": [0.6, 1.5, 0.6],
             "components": [{"type": "CapsuleCollider"}]},
            TOWN.placed("Crown", "Pine" if i % 3 == 1 else "Tree", [0, 0, 0]),
        ]})
    return {"name": "Park", "children": [
        box("Lawn", [120, 0.01, 120], [90, 0.02, 90], [0.3, 0.5, 0.26], collider=False),
        box("Helipad", [100, 0.03, 100], [14, 0.04, 14], [0.35, 0.35, 0.38], collider=False),
        box("Helipad Mark", [100, 0.05, 100], [8, 0.02, 1.2], [0.95, 0.95, 0.95], collider=False),
    ] + trees}


def street_lamps(night):
    lamps = []
    for i in range(8):
        a = 2 * math.pi * i / 8 + 0.2
        d = RING + ROAD_W / 2 + 1.5
        x, z = d * math.sin(a), -d * math.cos(a)
        post = box("Post", [0, 2.5, 0], [0.2, 5, 0.2], [0.25, 0.25, 0.28], layer="Default")
        post["components"] = [comp for comp in post["components"] if comp["type"] != "MeshRenderer"]
        # The street light's arm reaches over the ring road, towards the centre.
        head = [TOWN.placed("Lamp", "StreetLight.Lamp", [0, 0, 0], shadows=False)]
        if night:
            head.append({"name": "Glow", "position": [1.7, 6.6, 0], "components": [
                {"type": "Light", "lightType": "Point", "intensity": 1.4, "color": [1, 0.85, 0.6], "range": 22,
                 "shadows": False}]})
        pole = TOWN.placed("Head", "StreetLight", [0, 0, 0], round(270 - math.degrees(a), 3), shadows=False,
                           children=head)
        lamp = {"name": "Lamp %d" % i, "position": r3([x, 0, z]), "children": [post, pole]}
        lamps.append(lamp)
    return {"name": "Street Lamps", "children": lamps}


def pickups():
    kinds = ["TwentyFiveCoins", "FiftyCoins", "HundredCoins", "FiveHundredCoins"]
    out = []
    for i in range(12):
        a = 2 * math.pi * (i + 0.75) / 12
        kind = kinds[i % 4]
        out.append({"name": "%s %d" % (kind, i + 1), "template": "Pickups/" + kind,
                    "position": r3([RING * math.sin(a), 1, -RING * math.cos(a)])})
    for i, (x, z) in enumerate([(0, 120), (-120, 0), (100, 100)]):
        out.append({"name": "Battery %d" % (i + 1), "template": "Pickups/Battery", "position": [x, 1, z]})
    return {"name": "Pickups", "children": out}


def scene(night):
    if night:
        render = {"skyColor": [0.02, 0.03, 0.07], "ambientColor": [0.14, 0.16, 0.26], "ambientIntensity": 0.6,
                  "fog": True, "fogColor": [0.03, 0.04, 0.08], "fogMode": "Linear", "fogStartDistance": 40,
                  "fogEndDistance": 260, "skyZenithColor": [0.004, 0.008, 0.025],
                  "ambientGroundColor": [0.06, 0.06, 0.08], "exposure": 1.2}
        sky_light = {"name": "Moon", "rotation": [35, 40, 0], "components": [
            {"type": "Light", "lightType": "Directional", "intensity": 0.2, "color": [0.55, 0.62, 0.9],
             "shadows": False}]}
    else:
        render = {"skyColor": [0.52, 0.7, 0.92], "ambientColor": [0.45, 0.48, 0.55], "ambientIntensity": 0.9,
                  "fog": True, "fogColor": [0.68, 0.76, 0.86], "fogMode": "Linear", "fogStartDistance": 150,
                  "fogEndDistance": 700, "skyZenithColor": [0.2, 0.42, 0.8],
                  "ambientGroundColor": [0.3, 0.32, 0.26]}
        sky_light = {"name": "Sun", "rotation": [50, -35, 0], "components": [
            {"type": "Light", "lightType": "Directional", "intensity": 1.0, "color": [1, 0.96, 0.88],
             "shadows": True, "flare": "Sun"}]}
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 5, -RING - 10], "rotation": [15, 90, 0],
         "components": [{"type": "Camera", "fieldOfView": 55, "nearClipPlane": 0.3, "farClipPlane": 800},
                        {"type": "FlareLayer"}, {"type": "AudioListener"},
                        {"type": "VehicleCamera", "distance": 10, "height": 5}]},
        sky_light,
        {"name": "Vehicle List", "components": [{"type": "VehicleList"}]},
        {"name": "Spawner", "position": START, "rotation": [0, 90, 0],
         "components": [{"type": "SceneVehicleSpawner", "_gameType": "freeRoamMode",
                         "_dayType": "night" if night else "day"}]},
        {"name": "Run Reporter", "components": [{"type": "DriveReporter"}, {"type": "RunReporter"},
                                                {"type": "FlightReporter"}]},
        {"name": "Lap Centre", "components": [{"type": "FreeRoamReporter"}]},
        {"name": "Ground", "layer": "Ground", "position": [0, -0.5, 0],
         "components": [{"type": "BoxCollider", "size": [500, 1, 500]}],
         "children": [dict(ROAD.placed("Grass", "Lawn", [0, 0.5, 0], shadows=False), layer="Ground")]},
        ring_road(night), avenues(), buildings(night), ramps(), platforms(), park(night), street_lamps(night),
        {"name": "Fence", "children": [
            box("North", [0, 2, 245], [500, 4, 1], [0.5, 0.5, 0.5]),
            box("South", [0, 2, -245], [500, 4, 1], [0.5, 0.5, 0.5]),
            box("East", [245, 2, 0], [1, 4, 500], [0.5, 0.5, 0.5]),
            box("West", [-245, 2, 0], [1, 4, 500], [0.5, 0.5, 0.5]),
        ]},
        controls(),
        kit.mobile_buttons("Canvas"),
        {"name": "GameplayHUD", "template": "HUD/GameplayHUD"},
        pickups(),
    ]
    return {"comment": "Free roam in town (%s). Generated by scripts/gen_freeroam.py." % ("night" if night else "day"),
            "settings": {"render": render}, "objects": objects}


def main():
    for name, night in (("Town_FreeRoam", False), ("Town_FreeRoam_Night", True)):
        write("scenes/%s.json" % name, scene(night))


if __name__ == "__main__":
    main()
