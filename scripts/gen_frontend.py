#!/usr/bin/env python3
"""Writes the front-end scenes: assets/scenes/MainMenu.json (the main menu with its showroom and
privacy panel) and the two placeholder scenes the ad buttons open (AdRewarded.json,
AdNetworks.json). The first scene is written by scripts/gen_startup.py.

The JSON files are the source the game loads and they are committed; this script keeps the many
panels and buttons of the menu consistent (sizes, colours, bindings). Run it after changing the
layout, prices or stage list below:  python3 scripts/gen_frontend.py [--out ASSETS_DIR]

Layout: one canvas scaled to fit 1280 x 720 units inside any landscape screen (Expand), so a
phone at 800 x 360 shows the same layout at half size with wider margins. Every control is a
touch target of at least 70 units (35 px on the smallest phone screens we aim at).
"""

import scene_kit as kit
from scene_kit import WHITE, box, button, canvas, image, panel, point_light, rect, text, ui, write

MENU = "Main Menu"  # the object carrying MenuHandlerMainMenu
CANVAS = "Menu Canvas"

# Vehicle index -> price in coins. A good highway run banks one to two thousand coins, so the
# first cars come after a run or two and the last after a dozen. Index 8 is the helicopter.
PRICES = [0, 1500, 2500, 3500, 5000, 6000, 7500, 9000, 10000, 12000]
HIGHWAY_FORBIDDEN = [8]
ARENA_FORBIDDEN = [8]
ARENA_UNLOCK_PRICE = 2000

# Stage tiles: (object name, label, scene name).
HIGHWAY_STAGES = [("HighwayDay", "DAY", "Town_Highway"), ("HighwayNight", "NIGHT", "Town_Highway_Night")]
FREE_ROAM_STAGES = [("FreeRoamDay", "DAY", "Town_FreeRoam"), ("FreeRoamNight", "NIGHT", "Town_FreeRoam_Night")]

BLUE = "#2b6cd9"
GREEN = "#2f9e52"
GREY = "#59657a"
RED = "#b8423a"
GOLD = "#f0b429"
PANEL = "#141b26e8"


# ----------------------------------------------------------------------------------------------
# Widgets
# ----------------------------------------------------------------------------------------------

def bind(method, target=MENU, component="MenuHandlerMainMenu", argument=None, obj_argument=None):
    """A binding to the menu handler unless another target is named."""
    return kit.bind(method, target, component, argument, obj_argument)


def show(path, on=True):
    return bind("SetActive", target=path, component="SceneObject", argument=on)


def panel_path(*names):
    return "/".join((CANVAS,) + names)


def back_button(clicks):
    return button("BackButton", "BACK", anchor=(0, 0), size=(200, 80), pos=(130, 70), color=GREY, clicks=clicks)


def title(value, pos=(0, -70)):
    return text("Title", value, 52, anchor=(0.5, 1), box=(900, 80), pos=pos)


# ----------------------------------------------------------------------------------------------
# Panels
# ----------------------------------------------------------------------------------------------

def enable(panel_name):
    return bind("EnableMenu", obj_argument=panel_path(panel_name))


def top_bar():
    coins = ui("Coins", [rect((1, 1), (230, 72), (-240, -50)), image("#000000a0")], [
        ui("CoinIcon", [rect((0, 0.5), (46, 46), (38, 0)), image(GOLD, "ui/circle")]),
        text("CoinsLabel", "0", 34, anchor=(0, 0.5), box=(150, 60), pos=(147, 0), color=GOLD, align="MiddleLeft"),
    ])
    sound = button("SoundButton", None, anchor=(1, 1), size=(80, 80), pos=(-70, -50), color=WHITE,
                   sprite="ui/sound_on", clicks=[bind("EnableSound")])
    return [coins, sound]


def entrance():
    x = 250
    return panel("EntranceMenu", [
        text("Title", "OVERTAKE", 76, anchor=(0, 1), box=(520, 100), pos=(x, -90)),
        text("Subtitle", "the endless highway", 26, anchor=(0, 1), box=(520, 40), pos=(x, -150), bold=False,
             color="#c8d2e0"),
        button("PlayButton", "PLAY", anchor=(0, 1), size=(380, 100), pos=(x, -255), color=GREEN, font=42,
               clicks=[enable("GameTypeMenu")]),
        button("CoinsButton", "GET COINS", anchor=(0, 1), size=(380, 80), pos=(x, -365), color=BLUE,
               clicks=[enable("GetCoinsMenu")]),
        button("OptionsButton", "OPTIONS", anchor=(0, 1), size=(380, 80), pos=(x, -455), color=BLUE,
               clicks=[bind("OptionsMenu")]),
        button("RateButton", "RATE US", anchor=(0, 1), size=(185, 80), pos=(x - 97, -545), color=GREY,
               clicks=[bind("RateUs")]),
        button("ExitButton", "EXIT", anchor=(0, 1), size=(185, 80), pos=(x + 97, -545), color=RED,
               clicks=[bind("Exit")]),
        button("PrivacyButton", "PRIVACY", anchor=(0, 1), size=(380, 70), pos=(x, -630), color=GREY, font=26,
               clicks=[privacy_bind("privacyOpenBtn")]),
        # Our other games, one picture at a time (the ad layer's cross-promotion tile).
        {"name": "CrossPromotionTile", "template": "Ads/CrossPromotionTile"},
    ], active=True)


PRIVACY = "Privacy"  # the object carrying PrivacyCanvas


def privacy_bind(method):
    return bind(method, target=PRIVACY, component="PrivacyCanvas")


def privacy_panel():
    return panel("PrivacyPanel", [
        ui("Panel", [rect(size=(820, 500)), image(PANEL)], [
            text("Title", "PRIVACY", 44, anchor=(0.5, 1), box=(760, 60), pos=(0, -50)),
            text("Info", "Overtake keeps your coins, cars and options on this device only. While you are online, "
                         "the game shows ads, and the ad networks may use your device's advertising id to choose "
                         "them. By playing you agree to this.", 26, box=(720, 230), pos=(0, 20), bold=False,
                 wrap=True),
            button("AgreeButton", "I AGREE", size=(360, 90), pos=(0, -170), color=GREEN,
                   clicks=[privacy_bind("privacyDoneBtn")]),
        ]),
    ], dim="#000000c0")


def privacy():
    """Consent is stored when the menu opens; the panel shows the text again on request."""
    return {"name": PRIVACY, "components": [{
        "type": "PrivacyCanvas",
        "privacyCanvas": panel_path("PrivacyPanel"),
        "menuCanvases": [panel_path("EntranceMenu"), panel_path("Coins"), panel_path("SoundButton")],
    }]}


def stage_clicks(scene):
    return [
        bind("OnClick", target=None, component="SelectScene"),  # target filled in by the caller
        bind("DisableBackground"),
        bind("EnableMenu", obj_argument=panel_path("SelectVehicleMenu")),
        bind("ShowroomMenu"),
    ]


def stage_tile(name, label, scene, anchor=(0.5, 0.5), pos=(0, 0), size=(340, 220), color=BLUE, sub=None,
               extra=(), children=()):
    clicks = stage_clicks(scene)
    return name, label, scene, anchor, pos, size, color, sub, clicks, extra, children


def make_tile(parent_path, tile):
    name, label, scene, anchor, pos, size, color, sub, clicks, extra, children = tile
    path = parent_path + "/" + name
    clicks[0]["target"] = path
    # The list goes at once, so a second tap cannot toggle the showroom shut again.
    clicks.insert(1, show(parent_path, False))
    kids = [text("Label", label, 40, box=(size[0], 60), pos=(0, 20))]
    if sub:
        kids.append(text("Scene", sub, 22, box=(size[0], 40), pos=(0, -40), bold=False, color="#dde6f2"))
    comps = [rect(anchor, size, pos), image(color), {"type": "Button", "onClick": clicks},
             {"type": "SelectScene", "sceneName": scene}] + list(extra)
    return ui(name, comps, kids + list(children))


def stage_list(name, heading, stages):
    path = panel_path(name)
    tiles = []
    for i, (obj_name, label, scene) in enumerate(stages):
        x = (i - (len(stages) - 1) / 2) * 400
        color = BLUE if label == "DAY" else "#35306e"
        tiles.append(make_tile(path, stage_tile(obj_name, label, scene, pos=(x, 0), color=color, sub=scene)))
    return panel(name, [title(heading)] + tiles + [back_button([enable("GameTypeMenu")])])


def game_type():
    path = panel_path("GameTypeMenu")
    highway = button("HighwayMode", None, size=(340, 240), pos=(-400, 0), color=BLUE,
                     clicks=[enable("HighwayStagesMenu")],
                     children=[text("Label", "HIGHWAY", 40, box=(340, 60), pos=(0, 30)),
                               text("Info", "weave through traffic", 22, box=(330, 40), pos=(0, -30), bold=False)])
    free = button("FreeRoamMode", None, size=(340, 240), pos=(0, 0), color=BLUE,
                  clicks=[enable("FreeRoamStagesMenu")],
                  children=[text("Label", "FREE ROAM", 40, box=(340, 60), pos=(0, 30)),
                            text("Info", "drive or fly anywhere", 22, box=(330, 40), pos=(0, -30), bold=False)])
    # Covers the tile's lower half while the arena is locked; the tile's name stays readable.
    unlock = ui("Price Label", [rect(size=(340, 150), pos=(0, -45)), image("#000000d0")], [
        button("UnlockButton", None, size=(280, 76), pos=(0, 20), color=GOLD,
               clicks=[bind("Unlock", target=path + "/ArenaMode/Price Label/UnlockButton", component="ModeUnlock")],
               extra=[{"type": "ModeUnlock", "modeIndex": 2, "price": ARENA_UNLOCK_PRICE,
                       "notice": path + "/ArenaMode/Price Label/Notice"}],
               children=[text("Label", "UNLOCK  %d" % ARENA_UNLOCK_PRICE, 28, stretch=True, color="#1b1200")]),
        text("Notice", "", 20, box=(330, 40), pos=(0, -43), bold=False, color="#ffd0c8"),
    ])
    arena = make_tile(path, stage_tile("ArenaMode", "ARENA", "Arena", pos=(400, 0), size=(340, 240), color=RED,
                                       sub="last car standing", children=[unlock]))
    arena["children"][0]["components"][0]["anchoredPosition"] = [0, 70]  # the name above the lock
    return panel("GameTypeMenu", [title("GAME MODE"), highway, free, arena,
                                  back_button([enable("EntranceMenu")])])


def select_vehicle():
    return panel("SelectVehicleMenu", [
        title("CHOOSE YOUR CAR", pos=(0, -60)),
        back_button([show(panel_path("SelectVehicleMenu"), False), bind("ShowroomMenu"), bind("EnableBackground"),
                     enable("GameTypeMenu")]),
    ])


def showroom_controls():
    room = "Showroom"
    path = panel_path("ShowroomControls")
    loading = panel_path("SceneLoaderPanel")
    select_clicks = [
        bind("SelectedCar", target=path + "/SelectButton", component="SelectCar"),
        bind("ShowroomMenu"),
        show(panel_path("SelectVehicleMenu"), False),
        show(loading, True),
        bind("StartScene"),
    ]
    return panel("ShowroomControls", [
        button("PreviousCar", None, anchor=(0, 0.5), size=(110, 140), pos=(90, 0), color="#ffffffd0",
               sprite="ui/arrow_left", clicks=[bind("negativeCarIndex", target=room, component="Showroom")]),
        button("NextCar", None, anchor=(1, 0.5), size=(110, 140), pos=(-90, 0), color="#ffffffd0",
               sprite="ui/arrow_right", clicks=[bind("positiveCarIndex", target=room, component="Showroom")]),
        button("BuyButton", None, anchor=(0.5, 0), size=(340, 90), pos=(0, 75), color=GOLD,
               clicks=[bind("BuyVehicle", target=room, component="ShowroomHandler")],
               children=[text("Caption", "BUY", 34, anchor=(0, 0.5), box=(120, 60), pos=(80, 0), color="#1b1200"),
                         ui("CoinIcon", [rect((0, 0.5), (36, 36), (165, 0)), image("#1b1200", "ui/circle")]),
                         text("PriceLabel", "0", 34, anchor=(0, 0.5), box=(150, 60), pos=(265, 0), color="#1b1200",
                              align="MiddleLeft")]),
        button("SelectButton", "DRIVE", anchor=(0.5, 0), size=(340, 90), pos=(0, 75), color=GREEN, font=38,
               clicks=select_clicks, extra=[{"type": "SelectCar"}]),
        ui("CantSelectNotice", [rect((0.5, 0), (560, 60), (0, 170)), image("#000000b0")],
            [text("Label", "Not allowed in this game mode", 26, stretch=True, color="#ffd0c8")], active=False),
        ui("NotEnoughCoins", [rect((0.5, 0), (560, 60), (0, 170)), image("#000000b0")],
            [text("Label", "", 26, stretch=True, color="#ffd0c8")], active=False),
    ])


def controls(path):
    """The control mode (touch pedals or tilt) and the tilt options, beside the other options."""
    def mode(name, label, x, kind):
        return button(name, label, anchor=(0.5, 1), size=(190, 80), pos=(x, -140), color=WHITE,
                      sprite="ui/round#59657a",
                      clicks=[bind("Check", target=path + "/Panel/Controls/" + name, component="ControllerType")],
                      extra=[{"type": "ControllerType", "_controllerType": kind, "enabledTexture": "ui/round#2f9e52"}])

    def slider(name, label, y, option, low, high):
        fill = path + "/Panel/Controls/" + name + "/Fill"
        return ui(name, [rect((0.5, 1), (400, 44), (0, y)), image("#00000099"),
                          {"type": "Slider", "minValue": low, "maxValue": high, "fillImage": fill},
                          {"type": "TiltOption", "option": option}], [
            ui("Fill", [rect(stretch=True), {"type": "Image", "color": BLUE, "sprite": "white", "imageType": "Filled",
                                              "fillMethod": "Horizontal", "raycastTarget": False}]),
            text("Label", label, 22, stretch=True),
        ])

    return ui("Controls", [rect((0.5, 0.5), (460, 560), (250, 0))], [
        text("Title", "CONTROLS", 36, anchor=(0.5, 1), box=(440, 60), pos=(0, -50)),
        mode("TouchButton", "BUTTONS", -105, "keypad"),
        mode("TiltButton", "TILT", 105, "accelerometer"),
        slider("TiltSensitivity", "TILT SENSITIVITY", -250, "sensitivity", 0.5, 2.0),
        slider("TiltDeadZone", "TILT DEAD ZONE", -330, "deadZone", 0.0, 0.3),
        # Tilt calibration: the panel (scene_kit's, hidden) over the column, opened by the button.
        button("Calibrate Tilt", "CALIBRATE TILT", anchor=(0.5, 1), size=(400, 80), pos=(0, -430), color=BLUE, font=30,
               clicks=[bind("Open", target=path + "/Panel/Controls/" + kit.TILT_CALIBRATION, component="TiltCalibration")]),
        kit.tilt_calibration(path + "/Panel/Controls", size=(440, 300)),
    ])


def options():
    path = panel_path("OptionsMenu")
    column = -250  # the general options on the left, the controls on the right
    return panel("OptionsMenu", [
        ui("Panel", [rect(size=(1020, 560)), image(PANEL)], [
            text("Title", "OPTIONS", 44, anchor=(0.5, 1), box=(500, 60), pos=(column, -50)),
            button("SoundButton", "SOUND ON / OFF", anchor=(0.5, 1), size=(400, 80), pos=(column, -140), color=BLUE,
                   clicks=[bind("EnableSound")]),
            button("LensFlaresButton", "LENS FLARES", anchor=(0.5, 1), size=(400, 80), pos=(column, -230), color=WHITE,
                   sprite="ui/round#59657a",
                   clicks=[bind("Check", target=path + "/Panel/LensFlaresButton", component="GraphicsLensFlares")],
                   extra=[{"type": "GraphicsLensFlares", "onSprite": "ui/round#2f9e52"}]),
            button("GraphicsButton", "GRAPHICS", anchor=(0.5, 1), size=(400, 80), pos=(column, -320), color=BLUE,
                   clicks=[bind("GraphicsMenu")]),
            button("CloseButton", "CLOSE", anchor=(0.5, 1), size=(400, 80), pos=(column, -410), color=GREY,
                   clicks=[bind("OptionsMenu")]),
            controls(path),
            ui("FPS", [rect((0, 0), (240, 40), (140, 30)),
                        {"type": "Text", "text": "", "fontSize": 22, "alignment": "MiddleLeft", "color": "#9fb0c8",
                         "horizontalOverflow": "Overflow", "raycastTarget": False},
                        {"type": "FPSDisplay", "updateInterval": 0.5}]),
            ui("Version", [rect((1, 0), (200, 40), (-120, 30)),
                            {"type": "Text", "text": "", "fontSize": 22, "alignment": "MiddleRight",
                             "color": "#9fb0c8", "horizontalOverflow": "Overflow", "raycastTarget": False},
                            {"type": "VersionShowScript", "version": "0.1.0"}]),
        ]),
    ], dim="#00000080")


def graphics():
    def quality(name, label, y, method, component):
        return button(name, label, anchor=(0.5, 1), size=(400, 80), pos=(0, y), color=WHITE,
                      sprite="ui/round#59657a", clicks=[bind(method)],
                      extra=[{"type": component, "onSprite": "ui/round#2f9e52"}])
    return panel("GraphicsMenu", [
        ui("Panel", [rect(size=(560, 520)), image(PANEL)], [
            text("Title", "GRAPHICS", 44, anchor=(0.5, 1), box=(500, 60), pos=(0, -50)),
            quality("LowButton", "LOW", -140, "LowGraphics", "GraphicsLow"),
            quality("MediumButton", "MEDIUM", -230, "MedGraphics", "GraphicsMedium"),
            quality("HighButton", "HIGH", -320, "HighGraphics", "GraphicsHigh"),
            button("CloseButton", "CLOSE", anchor=(0.5, 1), size=(400, 80), pos=(0, -430), color=GREY,
                   clicks=[bind("GraphicsMenu")]),
        ]),
    ], dim="#00000080")


def scene_button(name, label, build_index, pos, size, color):
    """A button that opens a scene of the build list (its own LoadSceneByIndex)."""
    path = panel_path("GetCoinsMenu", "Panel", name)
    return button(name, label, size=size, pos=pos, color=color, font=26,
                  extra=[{"type": "LoadSceneByIndex", "buildIndex": build_index}],
                  clicks=[bind("Load", target=path, component="LoadSceneByIndex")])


def get_coins():
    return panel("GetCoinsMenu", [
        ui("Panel", [rect(size=(760, 460)), image(PANEL)], [
            text("Title", "GET COINS", 44, anchor=(0.5, 1), box=(700, 60), pos=(0, -50)),
            text("Info", "Drive the highway: every close pass by a car pays 100, coins on the road pay 25 to 500, "
                         "and the run's coins are banked when it ends. Or watch an ad for 50.", 26,
                 box=(660, 160), pos=(0, 60), bold=False, wrap=True),
            button("PlayHighway", "PLAY HIGHWAY", size=(320, 80), pos=(-170, -80), color=GREEN,
                   clicks=[enable("HighwayStagesMenu")]),
            scene_button("WatchAdButton", "WATCH AD: +50", 2, pos=(170, -80), size=(320, 80), color=GOLD),
            scene_button("AdNetworksButton", "AD NETWORKS", 3, pos=(0, -175), size=(320, 64), color=GREY),
        ]),
        back_button([enable("EntranceMenu")]),
    ])


def loading():
    path = panel_path("SceneLoaderPanel")
    return panel("SceneLoaderPanel", [
        text("Title", "LOADING", 52, box=(800, 80), pos=(0, 90)),
        ui("ProgressBar", [rect(size=(700, 36), pos=(0, 0)), image("#ffffff30"),
                            {"type": "Slider", "interactable": False, "fillRect": path + "/ProgressBar/Fill",
                             "fillImage": path + "/ProgressBar/Fill"}],
            [ui("Fill", [rect(stretch=True), image(GOLD)])]),
        text("Percent", "LOADING 0%", 28, box=(700, 50), pos=(0, -60), bold=False),
        text("Hint", "Tip: a close pass at speed earns 100 coins", 24, box=(900, 40), pos=(0, -200), bold=False,
             color="#9fb0c8"),
        ui("FailedNotice", [rect(stretch=True), image("#000000e0", "white")], [
            text("Label", "", 34, box=(1000, 60), pos=(0, 60)),
            button("BackButton", "BACK", size=(300, 80), pos=(0, -60), color=GREY,
                   clicks=[show(path, False), bind("EnableBackground"), enable("GameTypeMenu")]),
        ], active=False),
    ], dim="#0b0f16")


def loader_component():
    path = panel_path("SceneLoaderPanel")
    return {"type": "AsyncOperationProgressExample", "progressBar": path + "/ProgressBar",
            "progressLabel": path + "/Percent", "failedNotice": path + "/FailedNotice",
            "failedLabel": path + "/FailedNotice/Label"}


def menu_canvas():
    panels = [
        panel("Background", [], active=True, dim="#0b0f1650"),
        entrance(), game_type(),
        stage_list("HighwayStagesMenu", "HIGHWAY", HIGHWAY_STAGES),
        stage_list("FreeRoamStagesMenu", "FREE ROAM", FREE_ROAM_STAGES),
        select_vehicle(), showroom_controls(), get_coins(),
    ] + top_bar() + [options(), graphics(), privacy_panel(), loading()]
    loader = panels[-1]
    loader["components"].append(loader_component())
    return canvas(CANVAS, panels, sort_order=0)


def menu_handler():
    p = panel_path
    return {"name": MENU, "components": [{
        "type": "MenuHandlerMainMenu",
        "coinsLabel": p("Coins", "CoinsLabel"),
        "backgroundMenu": p("Background"),
        "entranceMenu": p("EntranceMenu"),
        "optionsMenu": p("OptionsMenu"),
        "graphicsMenu": p("GraphicsMenu"),
        "gameTypeMenu": p("GameTypeMenu"),
        "selectVehicleMenu": p("SelectVehicleMenu"),
        "showroom": p("ShowroomControls"),
        "freeRideStagesMenu": p("FreeRoamStagesMenu"),
        "parkingStagesMenu": p("HighwayStagesMenu"),
        "getCoinsMenu": p("GetCoinsMenu"),
        "loadingMenu": p("SceneLoaderPanel"),
        "soundSprite": p("SoundButton"),
        "soundsONSprite": "ui/sound_on",
        "soundsOFFSprite": "ui/sound_off",
        "musicSource": "Music",
        "rateURL": "https://overtake.example/store",
    }, {
        "type": "LevelHandler",
        "modes": [p("GameTypeMenu", "HighwayMode"), p("GameTypeMenu", "FreeRoamMode"), p("GameTypeMenu", "ArenaMode")],
    }]}


# ----------------------------------------------------------------------------------------------
# The showroom: a closed display room, the car on its spot, the camera and the coloured lights
# under a glowing ceiling panel.
# ----------------------------------------------------------------------------------------------

def showroom_objects():
    spot = [0, 0.02, 0]
    room = {"name": "Room", "children": [
        box("Floor", [0, -0.1, 2], [22, 0.2, 22], [0.3, 0.31, 0.34], collider=True, layer="Ground"),
        box("Platform", [0, 0.005, 0], [6.4, 0.02, 6.4], [0.32, 0.33, 0.36]),
        box("Back Wall", [0, 3, 9], [22, 6, 0.3], [0.42, 0.44, 0.5], shadows=False),
        box("Left Wall", [-9, 3, 2], [0.3, 6, 22], [0.36, 0.38, 0.44], shadows=False),
        box("Right Wall", [9, 3, 2], [0.3, 6, 22], [0.36, 0.38, 0.44], shadows=False),
        box("Ceiling", [0, 6, 2], [22, 0.2, 22], [0.1, 0.1, 0.12], shadows=False),
    ]}
    # Glowing strips along the walls: showroom-only decoration.
    strips = {"name": "Wall Strips", "components": [{"type": "LightsShowroomCars"}], "children": [
        box("Strip Back", [0, 0.6, 8.8], [18, 0.08, 0.05], [0.1, 0.1, 0.1], emission=[0.2, 0.75, 1.0]),
        box("Strip Left", [-8.8, 0.6, 2], [0.05, 0.08, 18], [0.1, 0.1, 0.1], emission=[1.0, 0.3, 0.6]),
        box("Strip Right", [8.8, 0.6, 2], [0.05, 0.08, 18], [0.1, 0.1, 0.1], emission=[1.0, 0.3, 0.6]),
        point_light("Back Glow", [0, 1.2, 8], [0.2, 0.75, 1.0], 1.2, 7),
    ]}
    panel_lights = {"name": "Lights Main", "position": [0, 3.9, 0.5], "children": [
        {"name": "Panel", "scale": [6, 0.12, 4],
         "components": [{"type": "MeshRenderer", "mesh": "Box", "material": "ShowroomPanel", "castShadows": False},
                        {"type": "AmbientEmitter", "intensity": 0.35}]},
        point_light("Light Front Left", [-2.6, -0.6, -1.8], [1, 1, 1], 3.2, 9),
        point_light("Light Front Right", [2.6, -0.6, -1.8], [1, 1, 1], 3.2, 9),
        point_light("Light Back Left", [-2.6, -0.6, 1.8], [1, 1, 1], 3.2, 9),
        point_light("Light Back Right", [2.6, -0.6, 1.8], [1, 1, 1], 3.2, 9),
    ]}
    lights = {"name": "Showroom Lights",
              "components": [{"type": "LightsShowroom", "illuminMaterial": "ShowroomPanel",
                              "lightsMain": "Lights Main"}]}
    key = {"name": "Key Light", "rotation": [55, -35, 0],
           "components": [{"type": "Light", "lightType": "Directional", "intensity": 0.8, "color": [1, 0.97, 0.92],
                           "shadows": True}]}
    spots = [
        {"name": "Spot Left", "position": [-4, 3.5, -4], "rotation": [35, 45, 0],
         "components": [{"type": "Light", "lightType": "Spot", "intensity": 1.5, "color": [1, 0.95, 0.85],
                         "range": 14, "spotAngle": 50, "shadows": False}]},
        {"name": "Spot Right", "position": [4, 3.5, -4], "rotation": [35, -45, 0],
         "components": [{"type": "Light", "lightType": "Spot", "intensity": 1.5, "color": [0.85, 0.92, 1],
                         "range": 14, "spotAngle": 50, "shadows": False}]},
    ]
    camera = {"name": "Showroom Camera", "tag": "MainCamera", "position": [0, 2.2, -8.6], "rotation": [6, 0, 0],
              "components": [{"type": "Camera", "fieldOfView": 44, "nearClipPlane": 0.3, "farClipPlane": 60},
                             {"type": "FlareLayer"}, {"type": "AudioListener"}]}
    car = {"name": "Car1", "template": "PlayerVehicles/Car1", "position": spot, "rotation": [0, 140, 0],
           "components": [{"type": "VehicleController", "enabled": False}]}
    showroom = {"name": "Showroom", "components": [
        {"type": "Showroom", "spawnTransform": "Car Spot"},
        {"type": "ShowroomHandler",
         "arenaForbiddenCarIDs": ARENA_FORBIDDEN,
         "highwayForbiddenCarIDs": HIGHWAY_FORBIDDEN,
         "selectButton": panel_path("ShowroomControls", "SelectButton"),
         "cantSelectThisVehicle": panel_path("ShowroomControls", "CantSelectNotice"),
         "buyThisVehicle": panel_path("ShowroomControls", "BuyButton"),
         "notEnoughCoins": panel_path("ShowroomControls", "NotEnoughCoins"),
         "priceLabel": panel_path("ShowroomControls", "BuyButton", "PriceLabel"),
         "vehiclePrices": PRICES,
         "showroomCamera": "Showroom Camera",
         "buyClip": "Coin",
         "buyFailClip": "LowBattery"},
        {"type": "AudioSource", "spatialBlend": 0},
    ]}
    return [camera, key, room, strips, panel_lights, lights] + spots + [
        {"name": "Car Spot", "position": spot, "rotation": [0, 140, 0]},
        car,
        {"name": "Vehicle List", "components": [{"type": "VehicleList"}]},
        showroom,
    ]


def main_menu():
    return {
        "comment": "MainMenu (build index 1): the front end over a lit showroom. Written by scripts/gen_frontend.py.",
        "settings": {"render": {"skyColor": [0.05, 0.06, 0.08], "ambientColor": [0.42, 0.44, 0.5],
                                "ambientIntensity": 0.7, "fog": False}},
        "objects": showroom_objects() + [
            menu_handler(),
            privacy(),
            {"name": "Music", "components": [{"type": "AudioSource", "clip": "Music", "loop": True, "playOnAwake": True,
                                              "volume": 0.35, "spatialBlend": 0}]},
            {"name": "Front End Reporter", "components": [{"type": "FrontEndReporter"}]},
            menu_canvas(),
        ],
    }


# ----------------------------------------------------------------------------------------------
# Small scenes
# ----------------------------------------------------------------------------------------------

def small_scene(comment, objects, canvas_children):
    """A scene on a dark backdrop: a camera, the given objects and one canvas over them."""
    return {
        "comment": comment,
        "settings": {"render": {"skyColor": [0.04, 0.05, 0.07]}},
        "objects": [
            {"name": "Camera", "tag": "MainCamera",
             "components": [{"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": [0.04, 0.05, 0.07]},
                            {"type": "AudioListener"}]},
        ] + objects + [
            canvas("Canvas", [panel("Backdrop", [], active=True, dim="#0b0f16")] + canvas_children, sort_order=None),
        ],
    }


def plain_scene(comment, heading, sub, scene_components, back=True):
    canvas_children = [
        text("Title", heading, 76, box=(1000, 100), pos=(0, 60)),
        text("Subtitle", sub, 28, box=(1000, 50), pos=(0, -20), bold=False, color="#9fb0c8"),
    ]
    if back:
        canvas_children.append(button("MainMenuButton", "MAIN MENU", size=(340, 90), pos=(0, -140), color=BLUE,
                                      clicks=[bind("Load", target="Scene", component="LoadSceneByIndex")]))
    return small_scene(comment, [{"name": "Scene", "components": scene_components}], canvas_children)


def reward_scene(comment, heading, one_click):
    """A settings-key reward scene: the ad layer's reward screen (its own canvas) crediting the coins."""
    screen = {"name": "RewardedCoins", "template": "Ads/RewardedCoins",
              "components": [{"type": "RewardedAddsSettings", "DB_Key": "PlayerCoins",
                              "isRewardedAdsOneButtonClick": one_click}]}
    return small_scene(comment, [screen],
                       [text("Title", heading, 56, anchor=(0.5, 1), box=(1000, 80), pos=(0, -60), color=GOLD)])


def main():
    write("scenes/MainMenu.json", main_menu())
    write("scenes/AdRewarded.json", reward_scene("AdRewarded (build index 2): watch a rewarded ad for 50 coins, one button (network B, "
                                     "else network A). Written by scripts/gen_frontend.py.", "FREE COINS", one_click=True))
    write("scenes/AdNetworks.json", reward_scene("AdNetworks (build index 3): the rewarded ads of each network on their own buttons, "
                                     "with each outcome. Written by scripts/gen_frontend.py.", "AD NETWORKS",
                                     one_click=False))


if __name__ == "__main__":
    main()
