#!/usr/bin/env python3
"""Writes the arena scene (assets/scenes/Arena.json).

A raised square floor with two jump ramps and four concrete blocks, its edges walled in part
by low barriers with three gaps a side to fall through (the south middle gap is the garage's
mouth), all baked into the navigation mesh; under it a dead-zone volume that every car
falling off the edge enters; brake zones round the centre; eight spawn points on a ring
facing the centre; the magic box on its platform, sunk under the centre until the win; the
setting round the floor (stands on three sides, four light towers, a far skyline and the pit
floor far below; seen only, no colliders); the intro camera with its animation states; the
chase camera with the gameplay camera below it; the controls, the skip button, the
scoreboard, the win panel and the gameplay HUD.

The JSON file is the source the game loads and it is committed; run this after a change:
    python3 scripts/gen_arena_scene.py [--out ASSETS_DIR]
Lengths are metres; y is up; the floor's top is y = 0.
"""

import math

import model_kit
import scene_kit as kit
from scene_kit import r3, write

# The setting is drawn by Arena.glb (art/blender/arena.py) and Town.glb (the skyline); the
# colliders stay the boxes below.
ARENA = model_kit.model("Arena.glb")
TOWN = model_kit.model("Town.glb")

HALF = 40.0                     # the floor is 80 x 80 m
GARAGE = 10.0                   # depth of the garage bay south of the floor
GARAGE_MOUTH = 7.0              # its width inside the walls
OPPONENTS = ["ArenaCars/Bruiser", "ArenaCars/Viper", "ArenaCars/Hornet", "ArenaCars/Phantom"]
SPAWN_RING = 24.0
BOARD_TOP = 298                 # the scoreboard: a strip below the HUD's distance row (reference pixels)
BOARD_X = 20
BOARD_W = 730
BOARD_H = 52
SPAWN_COUNT = 8
SPAWN_Y = 0.65                  # the AI cars' pivot sits 0.6 above the ground
# Barrier segments along each edge, from one corner (-HALF) to the other (+HALF): three gaps of
# 10 m a side (at the corners' thirds and in the middle).
BARRIERS = [(-HALF, -27.0), (-17.0, -5.0), (5.0, 17.0), (27.0, HALF)]
BARRIER_HEIGHT = 1.1
BARRIER_THICK = 0.8
STAND_GAP = 14.0                # metres from the floor's edge to the first row of a stand


def box(name, pos, size, color, layer=None, rot=None, collider=True, trigger=False, tag=None, extra=None):
    comps = []
    if color:
        comps.append({"type": "MeshRenderer", "mesh": "Box", "color": color})
    if collider:
        c = {"type": "BoxCollider", "size": [1, 1, 1] if color else r3(size)}
        if trigger:
            c["isTrigger"] = True
        comps.append(c)
    comps += extra or []
    o = {"name": name, "position": r3(pos), "components": comps}
    if color:
        o["scale"] = r3(size)
    if rot:
        o["rotation"] = r3(rot)
    if layer:
        o["layer"] = layer
    if tag:
        o["tag"] = tag
    return o


def floor():
    kids = [box("Floor", [0, -0.5, 0], [2 * HALF, 1, 2 * HALF], "#6b6f76", layer="Ground")]
    kids += barriers()
    # Jump ramps pointing east and west, their lip 1.6 m up.
    for x, yaw, n in ((14, 90, "Ramp East"), (-14, -90, "Ramp West")):
        length, angle = 9.0, 10.0
        rise = length * math.sin(math.radians(angle))
        kids.append(box(n, [x, rise / 2 - 0.2, 0], [6, 0.5, length], "#c8a040", rot=[-angle, yaw, 0]))  # seen by the AI rays
    # Concrete blocks in a square round the centre.
    for x, z in ((16, 16), (-16, 16), (16, -16), (-16, -16)):
        kids.append(box("Block", [x, 1, z], [4, 2, 4], "#9a9a96"))
    return {"name": "Arena Floor",
            "components": [{"type": "NavMeshSurface", "agentRadius": 1.0, "agentHeight": 1.5, "maxSlope": 30,
                            "stepHeight": 0.4, "cellSize": 0.5, "layerMask": 1 | (1 << 10)}],
            "children": kids}


def barriers():
    """Low concrete walls on the floor's rim, striped red and white on top; static colliders on
    the Default layer, so the navigation mesh keeps clear of them and the AI rays see them."""
    walls = []
    inset = HALF - BARRIER_THICK / 2
    for side, (nx, nz) in (("North", (0, 1)), ("South", (0, -1)), ("East", (1, 0)), ("West", (-1, 0))):
        for i, (a, b) in enumerate(BARRIERS):
            mid, length = (a + b) / 2, b - a
            along_x = nz != 0
            pos = [mid if along_x else nx * inset, BARRIER_HEIGHT / 2, nz * inset if along_x else mid]
            size = [length, BARRIER_HEIGHT, BARRIER_THICK] if along_x else [BARRIER_THICK, BARRIER_HEIGHT, length]
            wall = box("Barrier %s %d" % (side, i + 1), pos, size, "#b9b4aa")
            # The unit barrier model fills the unit collider box (the one made along x for those walls).
            wall["components"] = [comp for comp in wall["components"] if comp["type"] != "MeshRenderer"]
            wall["children"] = [ARENA.placed("Model", "Barrier.X" if along_x else "Barrier", [0, -0.5, 0])]
            walls.append(wall)
    return walls


def stand(name, centre, yaw, width):
    """A grandstand facing the floor: modules of Arena.glb's Stand (10 m wide, four rows of
    seats and crowd on a dark base under a roof) side by side."""
    count = int(round(width / 10.0))
    modules = [ARENA.placed("Module %d" % (k + 1), "Stand", [-width / 2 + 5.0 + 10.0 * k, 0, 0]) for k in range(count)]
    return {"name": name, "position": r3(centre), "rotation": [0, yaw, 0], "children": modules}


def light_tower(name, x, z):
    """A floodlight mast at a corner with its lamp head aimed at the floor and a point light."""
    yaw = (math.degrees(math.atan2(-x, -z)) + 360) % 360
    lamps = ARENA.placed("Lamps", "LightTower.Lamps", [0, 0, 0], shadows=False)
    return {"name": name, "position": [x, 0, z], "rotation": [0, round(yaw, 2), 0], "children": [
        ARENA.placed("Mast", "LightTower", [0, 0, 0], children=[lamps]),
        kit.point_light("Flood", [0, 20, 6], [1, 0.95, 0.85], 1.4, 70)]}


def skyline_tower(name, pos, size, colour, yaw):
    """A far building: Town.glb's tower stretched to the size, its base at pos."""
    o = TOWN.placed(name, "Tower", pos, yaw, tint=colour, shadows=False, tinted=("Town",))
    o["scale"] = r3([size[0] / 12.0, size[1] / 32.0, size[2] / 12.0])
    return o


def surroundings():
    """What is seen round the floor: stands north, east and west, light towers at the corners,
    a skyline far off and the pit floor far below the dead zone. Seen only: no colliders."""
    out = STAND_GAP + HALF
    parts = [stand("Stand North", [0, 0, out], 0, 60), stand("Stand East", [out, 0, 0], 90, 50),
             stand("Stand West", [-out, 0, 0], -90, 50)]
    c = HALF + 8
    parts += [light_tower("Light Tower %d" % (i + 1), x, z) for i, (x, z) in enumerate(((c, c), (-c, c), (c, -c), (-c, -c)))]
    skyline = []
    colours = ["#5c6a80", "#6c7890", "#4e5a70", "#7a8498"]
    for i in range(28):
        a = 2 * math.pi * i / 28
        rad = 190 + 25 * ((i * 7) % 3)
        h = 30 + (i * 37) % 55
        w = 18 + (i * 11) % 16
        skyline.append(skyline_tower("Tower %d" % (i + 1), [rad * math.sin(a), -30, rad * math.cos(a)], [w, h, w],
                                     colours[i % len(colours)], round(math.degrees(a), 2)))
    parts.append({"name": "Skyline", "children": skyline})
    parts.append(kit.part("Pit Floor", "Box", [0, -40, 0], [700, 1, 700], "#2c3a2c", shadows=False))
    return {"name": "Surroundings", "children": parts}


def garage():
    """The walled bay south of the floor where the player's car starts. It is not part of the
    navigation mesh: an AI car whose target is a car parked inside finds no way there and
    drives on by its obstacle rays alone."""
    kids = [box("Garage Floor", [0, -0.5, -HALF - GARAGE / 2], [GARAGE, 1, GARAGE], "#585c62", layer="Ground")]
    for sign, n in ((-1, "Garage Wall West"), (1, "Garage Wall East")):
        kids.append(box(n, [sign * (GARAGE_MOUTH / 2 + 0.5), 0.45, -HALF - GARAGE / 2], [1, 0.9, GARAGE], "#a33a2a"))
    kids.append(box("Garage Back", [0, 0.45, -HALF - GARAGE - 0.5], [GARAGE_MOUTH + 2, 0.9, 1], "#a33a2a"))
    # Switched on by the arena once the player's car is out on the floor (not baked: it is off).
    gate = box("Garage Gate", [0, 0.55, -HALF - 0.6], [GARAGE_MOUTH, 1.1, 0.6], "#f0b429")
    gate["active"] = False
    kids.append(gate)
    return {"name": "Garage", "children": kids}


def drop_points():
    """The middle of every gap in the barriers but the garage's mouth: where the AI cars push."""
    pts = []
    for side, (nx, nz) in (("North", (0, 1)), ("South", (0, -1)), ("East", (1, 0)), ("West", (-1, 0))):
        for i, (a, b) in enumerate(zip([e for _, e in BARRIERS[:-1]], [s for s, _ in BARRIERS[1:]])):
            mid = (a + b) / 2
            if side == "South" and mid == 0:
                continue  # the garage
            pos = [mid, 0, nz * HALF] if nz else [nx * HALF, 0, mid]
            pts.append({"name": "Drop %s %d" % (side, i + 1), "position": r3(pos)})
    return {"name": "Drop Points", "children": pts}


def zones():
    dead = box("Dead Zone", [0, -14, 0], [400, 20, 400], None, trigger=True, tag="DeadZone")
    reset = box("Scene Reset", [0, -80, 0], [1000, 10, 1000], None, trigger=True, extra=[{"type": "SceneReset"}])
    brakes = []
    for x, z in ((0, 9), (0, -9), (9, 0), (-9, 0)):
        brakes.append(box("Brake Zone", [x, 1, z], [6, 2, 6], None, trigger=True, tag="BrakeZone",
                          extra=[{"type": "BrakeZone", "targetSpeed": 50}]))
    return [dead, reset, {"name": "Brake Zones", "children": brakes}]


def spawns():
    pts = []
    for i in range(SPAWN_COUNT):
        a = 2 * math.pi * i / SPAWN_COUNT + math.pi / SPAWN_COUNT
        x, z = SPAWN_RING * math.sin(a), SPAWN_RING * math.cos(a)
        yaw = (math.degrees(math.atan2(-x, -z)) + 360) % 360  # facing the centre
        pts.append({"name": "Spawn %d" % (i + 1), "position": r3([x, SPAWN_Y, z]), "rotation": [0, round(yaw, 2), 0]})
    return {"name": "AI Spawns", "children": pts}


def magic_box():
    anim = {"type": "Animator", "controller": {
        "parameters": {"PlatformEngaged": False},
        "clips": [{"name": "Rise", "length": 3, "curves": [
                      {"path": "", "property": "position.y", "keys": [[0, -3], [3, 0]], "smooth": True},
                      {"path": "Magic Box", "property": "rotation.y", "keys": [[0, 0], [3, 360]]}]}],
        "states": [{"name": "Idle"}, {"name": "Engaged", "clip": "Rise"}],  # idle: left where the scene put it
        "defaultState": "Idle",
        "transitions": [{"from": "Idle", "to": "Engaged", "bool": "PlatformEngaged", "value": True}]}}
    return {"name": "Magic Box Platform", "position": [0, -3, 0], "components": [anim], "children": [
        {"name": "Platform Top", "position": [0, 0.05, 0], "scale": [5, 0.1, 5],
         "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "color": "#303848"}]},
        {"name": "Magic Box", "tag": "MagicBox", "position": [0, 1.1, 0],
         "components": [
             {"type": "BoxCollider", "isTrigger": True, "size": [2.2, 2.2, 2.2]},
             {"type": "MagicBox", "platform": "Magic Box Platform", "winLabel": "Arena Canvas/Prize",
              "looseLabel": "Magic Box Platform/Magic Box/Lid"}],
         "children": [
             {"name": "Crate", "scale": [1.8, 1.8, 1.8],
              "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#e0a800", "emission": "#4a3000"}]},
             {"name": "Lid", "position": [0, 0.95, 0], "scale": [1.9, 0.15, 1.9],
              "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#8a2be2", "emission": "#300050"}]},
             {"name": "Ribbon", "scale": [0.3, 1.85, 1.85],
              "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#c01818"}]}]}]}


def cameras():
    intro_anim = {"type": "Animator", "controller": {
        "clips": [
            {"name": "Orbit", "length": 6, "curves": [
                {"path": "", "property": "position", "keys": [[0, [-46, 22, -46]], [6, [46, 22, -46]]], "smooth": True},
                {"path": "", "property": "rotation", "keys": [[0, [24, 45, 0]], [6, [24, -45, 0]]], "smooth": True}]},
            {"name": "Win", "length": 2.5, "curves": [
                {"path": "", "property": "position", "keys": [[0, [0, 16, -30]], [2.5, [0, 7, -14]]], "smooth": True},
                {"path": "", "property": "rotation", "keys": [[0, [28, 0, 0]], [2.5, [22, 0, 0]]]}]},
            {"name": "Coins", "length": 3, "curves": [
                {"path": "", "property": "position", "keys": [[0, [0, 7, -14]], [3, [0, 20, -26]]], "smooth": True},
                {"path": "", "property": "rotation", "keys": [[0, [22, 0, 0]], [3, [36, 0, 0]]]}]}],
        "states": [{"name": "Intro", "clip": "Orbit"}, {"name": "Anim_Camera_Arena_Win", "clip": "Win"},
                   {"name": "Anim_Camera_Arena_Coins", "clip": "Coins"}],
        "defaultState": "Intro"}}
    return [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 5, -35],
         "components": [{"type": "AudioListener"},
                        {"type": "VehicleCamera", "distance": 9, "height": 3.5, "minimumFOV": 55, "maximumFOV": 70}],
         "children": [{"name": "Gameplay Camera",
                       "components": [{"type": "Camera", "fieldOfView": 55, "nearClipPlane": 0.3, "farClipPlane": 400},
                                      {"type": "FlareLayer"}]}]},
        {"name": "Intro Camera", "position": [-46, 22, -46], "rotation": [24, 45, 0],
         "components": [{"type": "Camera", "fieldOfView": 55, "nearClipPlane": 0.3, "farClipPlane": 400, "depth": 1},
                        intro_anim]},
    ]


def text(name, value, size, anchor, pos, dims, color=(1, 1, 1, 0.95), extra=()):
    # Outlined: the arena's texts sit over the moving world.
    return kit.text(name, value, size, anchor, dims, pos, list(color), pivot=None, wrap=None, extra=extra, outline=True)


def canvas(name, order, children):
    # Scaled by the screen's height like the gameplay HUD; the pedals use 0.5.
    return kit.canvas(name, children, sort_order=order, match=1.0)


def win_button(name, label, x, method):
    return {"name": name, "layer": "UI", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [x, 65],
         "sizeDelta": [250, 90]},
        {"type": "Image", "color": [0.17, 0.42, 0.85, 1] if method == "MainMenu" else [0.18, 0.62, 0.32, 1]},
        {"type": "Button", "onClick": [{"target": "Arena Canvas/Prize", "component": "ArenaWinPanel", "method": method}]}],
        "children": [text("Label", label, 32, [0.5, 0.5], [0, 0], [250, 90])]}


def win_panel():
    """The prize display (shown by the magic box) with the ways out of a won match: the back
    key and its two buttons (ArenaWinPanel)."""
    return {"name": "Prize", "layer": "UI", "active": False, "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [0, 60],
         "sizeDelta": [580, 300]},
        {"type": "Image", "color": [0.08, 0.05, 0.16, 0.85]},
        {"type": "ArenaWinPanel"}],
        "children": [text("Caption", "MAGIC BOX! TOTAL COINS", 30, [0.5, 1], [0, -36], [560, 44]),
                     text("Total", "0", 56, [0.5, 1], [0, -100], [560, 70], color=(1, 0.85, 0.2, 1),
                          extra=[{"type": "DisplayTotal"}]),
                     win_button("MainMenuButton", "MAIN MENU", -140, "MainMenu"),
                     win_button("PlayAgainButton", "PLAY AGAIN", 140, "PlayAgain")]}


def huds():
    controls = kit.touch_controls("Controls")  # ArenaHandler hides it during the intro
    # One row, the title then the names, between the HUD's distance row (down to 295) and the
    # control-mode buttons over the steering (from 357), clear of the boost pedal on a 4:3 screen
    # (x < 775).
    board_rows = [text("Title", "OPPONENTS", 30, [0, 1], [BOARD_X + 95, -BOARD_TOP - BOARD_H / 2], [180, 34])]
    for i in range(len(OPPONENTS)):  # a name of 7 letters is 130 units wide
        board_rows.append(text("AI %d" % (i + 1), "AI", 30, [0, 1],
                               [BOARD_X + 256 + 133 * i, -BOARD_TOP - BOARD_H / 2], [133, 34]))
    board = [{"name": "Board Panel", "layer": "UI", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
         "anchoredPosition": [BOARD_X + BOARD_W / 2, -BOARD_TOP - BOARD_H / 2], "sizeDelta": [BOARD_W, BOARD_H]},
        {"type": "Image", "color": [0.05, 0.05, 0.08, 0.55], "raycastTarget": False}]}] + board_rows
    skip = {"name": "Skip", "layer": "UI", "components": [
        # Above the bottom banner's strip, between the steering and the brake.
        {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [0, 170], "sizeDelta": [220, 90]},
        {"type": "Image", "color": [0.1, 0.1, 0.12, 0.6]},
        {"type": "Button", "onClick": [{"target": "Arena Canvas/Skip", "component": "ButtonSkip", "method": "OnClick"},
                                       {"target": "Arena", "component": "ArenaHandler", "method": "SkipIntro"}]},
        {"type": "ButtonSkip"}],
        "children": [text("Label", "SKIP", 34, [0.5, 0.5], [0, 0], [220, 90])]}
    prize = win_panel()
    # The match's own overlay in one canvas: the scoreboard, the skip button, the prize display.
    overlay = canvas("Arena Canvas", 1, board + [skip, prize])
    return [controls, overlay, kit.mobile_buttons("Controls", left_top=720 - BOARD_TOP - BOARD_H - 8), {"name": "GameplayHUD", "template": "HUD/GameplayHUD"}]


def scene():
    arena = {"name": "Arena", "components": [{
        "type": "ArenaHandler",
        "aiCar": OPPONENTS,
        "aiSpawn": ["AI Spawns/Spawn %d" % (i + 1) for i in range(SPAWN_COUNT)],
        "AIBoardLabels": ["Arena Canvas/AI %d" % (i + 1) for i in range(len(OPPONENTS))],
        "introCamera": "Intro Camera",
        "controllerHUD": "Controls",
        "countDownTimer": 5,
        "dropPoints": ["Drop Points/" + p["name"] for p in drop_points()["children"]],
        "garageGate": "Garage/Garage Gate"}]}
    return {
        "comment": "Arena: the player's car against four AI cars on a raised floor (80 x 80 m, its edges walled "
                   "in part, with gaps) with jump ramps and blocks, among stands and light towers; a car that falls "
                   "off enters the dead zone under the floor and is out. "
                   "Generated by scripts/gen_arena_scene.py. Headless runs report the match (ArenaRunReporter), the run "
                   "(RunReporter) and the player's car (DriveReporter).",
        "settings": {"render": {"skyColor": [0.5, 0.62, 0.8], "ambientColor": [0.45, 0.48, 0.56], "ambientIntensity": 0.95,
                                "fog": True, "fogColor": [0.6, 0.68, 0.8], "fogMode": "Linear",
                                "fogStartDistance": 90, "fogEndDistance": 260,
                                "skyZenithColor": [0.22, 0.4, 0.74], "ambientGroundColor": [0.36, 0.33, 0.3]}},
        "objects": cameras() + [
            {"name": "Sun", "rotation": [50, -30, 0], "components": [
                {"type": "Light", "lightType": "Directional", "intensity": 1, "color": [1, 0.96, 0.88], "shadows": True,
                 "flare": "Sun"}]},
            {"name": "Vehicle List", "components": [{"type": "VehicleList"}]},
            arena,
            {"name": "Spawner", "position": [0, 0.3, -HALF - GARAGE + 3.5], "components": [
                {"type": "SceneVehicleSpawner", "_gameType": "arenaMode", "_dayType": "day"}]},
            {"name": "Run Reporter", "components": [{"type": "RunReporter"}, {"type": "ArenaRunReporter"},
                                                    {"type": "DriveReporter"}]},
            floor(), garage(), spawns(), magic_box(), surroundings(), drop_points()] + zones() + huds(),
    }


def main():
    write("scenes/Arena.json", scene())


if __name__ == "__main__":
    main()
