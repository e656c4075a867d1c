#!/usr/bin/env python3
"""Writes the front-end scenes: assets/scenes/MainMenu.json (the main menu with its showroom and
privacy panel) and the two placeholder scenes the ad buttons open (AdRewarded.json,
AdNetworks.json). The first scene is written by scripts/gen_startup.py.

The JSON files are the source the game loads and they are committed; this script keeps the many
panels and buttons of the menu consistent (sizes, colours, bindings). Run it after changing the
layout, prices or stage list below:  python3 scripts/gen_frontend.py [--out ASSETS_DIR]

Layout: one canvas 720 units high on every screen (scaled by height), 960 (4:3 tablet) to 1600
(phone) units wide. The ad networks' banners are then always at the same place in canvas units
(scene_kit.BANNER_*): the top strip, the bottom centre and, with the loading panel, the custom
banner on the left; every control stays out of them. Every control is a touch target of at least
88 units (44 px on an 800 x 360 phone) and every text at least 30 units (15 px there).
"""

import model_kit
import scene_kit as kit
from scene_kit import WHITE, box, button, canvas, image, panel, point_light, rect, text, ui, write

SHOWROOM = model_kit.model("Showroom.glb")

MENU = "Main Menu"  # the object carrying MenuHandlerMainMenu
CANVAS = "Menu Canvas"

# Vehicle index -> price in coins. A good highway run banks one to two thousand coins, so the
# first cars come after a run or two and the last after a dozen. Index 8 is the helicopter.
PRICES = [0, 1500, 2500, 3500, 5000, 6000, 7500, 9000, 10000, 12000]
HIGHWAY_FORBIDDEN = [8]
ARENA_FORBIDDEN = [8]
ARENA_UNLOCK_PRICE = 2000

# Stage tiles: (object name, label, place shown under it, scene name).
HIGHWAY_STAGES = [("HighwayDay", "DAY", "TOWN", "Town_Highway"), ("HighwayNight", "NIGHT", "TOWN", "Town_Highway_Night")]
FREE_ROAM_STAGES = [("FreeRoamDay", "DAY", "TOWN", "Town_FreeRoam"),
                    ("FreeRoamNight", "NIGHT", "TOWN", "Town_FreeRoam_Night")]

BLUE = "#2b6cd9"
GREEN = "#2f9e52"
GREY = "#59657a"
RED = "#b8423a"
GOLD = "#f0b429"
PANEL = "#141b26e8"
# The options and graphics screens hide the entrance under them (its title would show through
# beside theirs, the more so with large text).
DIALOG_DIM = "#000000e6"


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
    # Bottom left, above the bottom banner's strip (which starts at x = 160 on a 4:3 screen).
    return button("BackButton", "BACK", anchor=(0, 0), size=(200, 88), pos=(130, 160), color=GREY, clicks=clicks)


def title(value, pos=(40, -150)):
    # Top left under the top banner's strip; the coins and the sound button hold the top right.
    return text("Title", value, 48, anchor=(0, 1), box=(600, 70), pos=pos, pivot=(0, 0.5), align="MiddleLeft")


# ----------------------------------------------------------------------------------------------
# Panels
# ----------------------------------------------------------------------------------------------

def enable(panel_name):
    return bind("EnableMenu", obj_argument=panel_path(panel_name))


def top_bar():
    coins = ui("Coins", [rect((1, 1), (230, 72), (-250, -150)), image("#000000c0")], [
        ui("CoinIcon", [rect((0, 0.5), (46, 46), (38, 0)), image(GOLD, "ui/circle")]),
        text("CoinsLabel", "0", 34, anchor=(0, 0.5), box=(150, 60), pos=(147, 0), color=GOLD, align="MiddleLeft"),
    ])
    sound = button("SoundButton", None, anchor=(1, 1), size=(88, 88), pos=(-70, -150), color=WHITE,
                   sprite="ui/sound_on", clicks=[bind("EnableSound")])
    return [coins, sound]


def entrance():
    x = 250
    return panel("EntranceMenu", [
        text("Title", "OVERTAKE", 64, anchor=(0, 1), box=(520, 80), pos=(x, -150)),
        text("Subtitle", "the endless highway", 30, anchor=(0, 1), box=(520, 40), pos=(x, -210), bold=False,
             color="#c8d2e0"),
        button("PlayButton", "PLAY", anchor=(0, 1), size=(380, 100), pos=(x, -280), color=GREEN, font=42,
               clicks=[enable("GameTypeMenu")]),
        button("CoinsButton", "GET COINS", anchor=(0, 1), size=(380, 88), pos=(x, -382), color=BLUE,
               clicks=[enable("GetCoinsMenu")]),
        button("OptionsButton", "OPTIONS", anchor=(0, 1), size=(185, 88), pos=(x - 97, -478), color=BLUE,
               clicks=[bind("OptionsMenu")]),
        button("RateButton", "RATE US", anchor=(0, 1), size=(185, 88), pos=(x + 97, -478), color=GREY,
               clicks=[bind("RateUs")]),
        button("PrivacyButton", "PRIVACY", anchor=(0, 1), size=(185, 88), pos=(x - 97, -574), color=GREY,
               clicks=[privacy_bind("privacyOpenBtn")]),
        # A browser tab cannot close itself: quitting there would leave a black page.
        button("ExitButton", "EXIT", anchor=(0, 1), size=(185, 88), pos=(x + 97, -574), color=RED,
               clicks=[bind("Exit")], extra=[{"type": "HideWhereQuitIsNotPossible"}]),
        # Our other games, one picture at a time (the ad layer's cross-promotion tile), above the
        # bottom banner's strip.
        {"name": "CrossPromotionTile", "template": "Ads/CrossPromotionTile",
         "components": [{"type": "RectTransform", "anchoredPosition": [-140, 300]}]},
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
                         "them. By playing you agree to this.", 30, box=(760, 250), pos=(0, 15), bold=False,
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
        kids.append(text("Scene", sub, 30, box=(size[0] - 20, 70), pos=(0, -45), bold=False, color="#dde6f2",
                         wrap=True))
    comps = [rect(anchor, size, pos), image(color), {"type": "Button", "onClick": clicks},
             {"type": "SelectScene", "sceneName": scene}] + list(extra)
    return ui(name, comps, kids + list(children))


def stage_list(name, heading, stages):
    path = panel_path(name)
    tiles = []
    for i, (obj_name, label, place, scene) in enumerate(stages):
        x = (i - (len(stages) - 1) / 2) * 400
        color = BLUE if label == "DAY" else "#35306e"
        tiles.append(make_tile(path, stage_tile(obj_name, label, scene, pos=(x, 0), color=color, sub=place)))
    return panel(name, [title(heading)] + tiles + [back_button([enable("GameTypeMenu")])])


def game_type():
    path = panel_path("GameTypeMenu")
    # Three tiles of 290 fit the 960 units of a 4:3 screen.
    highway = button("HighwayMode", None, size=(290, 260), pos=(-310, 0), color=BLUE,
                     clicks=[enable("HighwayStagesMenu")],
                     children=[text("Label", "HIGHWAY", 40, box=(290, 60), pos=(0, 50)),
                               text("Info", "weave through traffic", 30, box=(260, 80), pos=(0, -35), bold=False,
                                    wrap=True)])
    free = button("FreeRoamMode", None, size=(290, 260), pos=(0, 0), color=BLUE,
                  clicks=[enable("FreeRoamStagesMenu")],
                  children=[text("Label", "FREE ROAM", 40, box=(290, 60), pos=(0, 50)),
                            text("Info", "drive or fly anywhere", 30, box=(260, 80), pos=(0, -35), bold=False,
                                 wrap=True)])
    # Covers the tile's lower part while the arena is locked; the tile's name stays readable. The
    # unlock asks first, with the price.
    confirm = path + "/ConfirmUnlock"
    unlock = ui("Price Label", [rect(size=(290, 180), pos=(0, -40)), image("#000000d0")], [
        button("UnlockButton", None, size=(260, 88), pos=(0, 30), color=GOLD, clicks=[show(confirm)],
               children=[text("Label", "UNLOCK %d" % ARENA_UNLOCK_PRICE, 30, stretch=True, color="#1b1200")]),
        text("Notice", "", 30, box=(280, 70), pos=(0, -50), bold=False, color="#ffd0c8", wrap=True),
    ])
    ask = confirm_dialog("ConfirmUnlock", "UNLOCK THE ARENA FOR %d COINS?" % ARENA_UNLOCK_PRICE, confirm, [
        bind("Unlock", target=confirm + "/Panel/YesButton", component="ModeUnlock")],
        yes_extra=[{"type": "ModeUnlock", "modeIndex": 2, "price": ARENA_UNLOCK_PRICE,
                    "notice": path + "/ArenaMode/Price Label/Notice"}])
    arena = make_tile(path, stage_tile("ArenaMode", "ARENA", "Arena", pos=(310, 0), size=(290, 260), color=RED,
                                       sub="last car standing", children=[unlock]))
    arena["children"][0]["components"][0]["anchoredPosition"] = [0, 90]  # the name above the lock
    return panel("GameTypeMenu", [title("GAME MODE"), highway, free, arena] + arena_difficulty(path) +
                 [back_button([enable("EntranceMenu")]), ask])


def confirm_dialog(name, question, path, yes_clicks, yes_extra=()):
    """A question over a dim across its full-canvas parent: YES runs yes_clicks and closes, NO closes."""
    close = show(path, False)
    dialog = ui(name, [rect(stretch=True), image("#000000e8", "white")], [
        ui("Panel", [rect(size=(620, 300), pos=(0, 0)), image(PANEL)], [
            text("Question", question, 34, box=(560, 130), pos=(0, 55), wrap=True),
            button("YesButton", "YES", size=(240, 88), pos=(-135, -80), color=GREEN, clicks=list(yes_clicks) + [close],
                   extra=yes_extra),
            button("NoButton", "NO", size=(240, 88), pos=(135, -80), color=GREY, clicks=[close]),
        ]),
    ], active=False)
    return dialog


def arena_difficulty(path):
    """The arena opponents' level, a row under the tiles clear of BACK on a 4:3 screen: a caption
    and three buttons (88 units tall, so 44 px on an 800 x 360 screen), the saved one lit
    (ArenaDifficultyButton)."""
    row = [text("ArenaLevelCaption", "LEVEL", 30, box=(130, 88), pos=(-150, -190))]
    for level, (name, label) in enumerate((("Easy", "EASY"), ("Normal", "NORMAL"), ("Hard", "HARD"))):
        obj = "ArenaDifficulty" + name
        row.append(button(obj, label, size=(140, 88), pos=(-5 + 150 * level, -190), color=GREY,
                          clicks=[bind("OnClick", target=path + "/" + obj, component="ArenaDifficultyButton")],
                          extra=[{"type": "ArenaDifficultyButton", "level": level}]))
    return row


def select_vehicle():
    return panel("SelectVehicleMenu", [
        title("CHOOSE YOUR CAR"),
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
    ask = confirm_dialog("ConfirmBuy", "BUY THIS CAR?", path + "/ConfirmBuy",
                         [bind("BuyVehicle", target=room, component="ShowroomHandler")])
    # Fills in the car's name and price when BUY opens the question.
    ask["components"].append({"type": "PurchaseQuestion", "question": path + "/ConfirmBuy/Panel/Question"})
    controls = panel("ShowroomControls", [
        button("PreviousCar", None, anchor=(0, 0.5), size=(110, 140), pos=(90, 0), color="#ffffffd0",
               sprite="ui/arrow_left", clicks=[bind("negativeCarIndex", target=room, component="Showroom")]),
        button("NextCar", None, anchor=(1, 0.5), size=(110, 140), pos=(-90, 0), color="#ffffffd0",
               sprite="ui/arrow_right", clicks=[bind("positiveCarIndex", target=room, component="Showroom")]),
        # BUY and DRIVE at the bottom right, above the bottom banner's strip; BUY asks first.
        button("BuyButton", None, anchor=(1, 0), size=(340, 90), pos=(-200, 165), color=GOLD,
               clicks=[bind("Ask", target=path + "/ConfirmBuy", component="PurchaseQuestion")],
               children=[text("Caption", "BUY", 34, anchor=(0, 0.5), box=(120, 60), pos=(80, 0), color="#1b1200"),
                         ui("CoinIcon", [rect((0, 0.5), (36, 36), (165, 0)), image("#1b1200", "ui/circle")]),
                         text("PriceLabel", "0", 34, anchor=(0, 0.5), box=(150, 60), pos=(265, 0), color="#1b1200",
                              align="MiddleLeft")]),
        button("SelectButton", "DRIVE", anchor=(1, 0), size=(340, 90), pos=(-200, 165), color=GREEN, font=38,
               clicks=select_clicks, extra=[{"type": "SelectCar"}]),
        # The car on show: its name and what its settings make of it.
        # Right of the previous-car arrow, under the title.
        ui("CarInfo", [rect((0, 1), (400, 190), (170, -195), pivot=(0, 1)),
                       dict(image("#000000a0"), raycastTarget=False)], [
            text("CarName", "", 40, anchor=(0, 1), box=(370, 56), pos=(15, -8), pivot=(0, 1), align="MiddleLeft"),
            text("Stats", "", 30, anchor=(0, 1), box=(370, 120), pos=(15, -64), pivot=(0, 1), bold=False,
                 align="UpperLeft", wrap=True, color="#dde6f2"),
        ], active=True),
        # One notice above the other: a forbidden car the player cannot afford shows both.
        ui("CantSelectNotice", [rect((0.5, 0), (560, 60), (0, 320)), image("#000000b0")],
            [text("Label", "Not allowed in this game mode", 30, stretch=True, color="#ffd0c8")], active=False),
        ui("NotEnoughCoins", [rect((0.5, 0), (560, 60), (0, 250)), image("#000000b0")],
            [text("Label", "", 30, stretch=True, color="#ffd0c8")], active=False),
        ask,
    ])
    controls["components"].append({"type": "ShowroomCarInfo", "carName": path + "/CarInfo/CarName",
                                   "stats": path + "/CarInfo/Stats"})
    return controls


ROW = 98  # one option row: an 88-unit target and a 10-unit gap (5 px on an 800 x 360 phone)


def switch(name, caption, option, y, x=0, on_word="ON", off_word="OFF", target=None, width=400):
    """An on/off option (OptionSwitch): its caption says the state, its picture lights while on."""
    return button(name, caption + ": " + off_word, anchor=(0.5, 1), size=(width, 88), pos=(x, y), color=WHITE,
                  sprite="ui/round#59657a", clicks=[bind("Check", target=target + "/" + name, component="OptionSwitch")],
                  extra=[{"type": "OptionSwitch", "option": option, "caption": caption, "onWord": on_word,
                          "offWord": off_word, "onSprite": "ui/round#2f9e52"}])


def slider(path, name, label, y, component, x=0):
    """A slider over one numeric option; component is its binding (TiltOption, OptionSlider)."""
    fill = path + "/" + name + "/Fill"
    return ui(name, [rect((0.5, 1), (400, 88), (x, y)), image("#000000cc"),
                      {"type": "Slider", "minValue": component.pop("low"), "maxValue": component.pop("high"),
                       "fillImage": fill}, component], [
        ui("Fill", [rect(stretch=True), {"type": "Image", "color": BLUE, "sprite": "white", "imageType": "Filled",
                                          "fillMethod": "Horizontal", "raycastTarget": False}]),
        text("Label", label, 30, stretch=True),
    ])


def controls(path):
    """The control mode (touch pedals or tilt) and the tilt options, beside the other options."""
    here = path + "/Panel/Controls"

    def mode(name, label, x, kind):
        return button(name, label, anchor=(0.5, 1), size=(190, 88), pos=(x, -130), color=WHITE,
                      sprite="ui/round#59657a",
                      clicks=[bind("Check", target=here + "/" + name, component="ControllerType")],
                      extra=[{"type": "ControllerType", "_controllerType": kind, "enabledTexture": "ui/round#2f9e52"}])

    def tilt(name, label, y, option, low, high):
        return slider(here, name, label, y, {"type": "TiltOption", "option": option, "low": low, "high": high})

    return ui("Controls", [rect((0.5, 0.5), (440, 600), (230, 0))], [
        text("Title", "CONTROLS", 36, anchor=(0.5, 1), box=(420, 60), pos=(0, -50)),
        mode("TouchButton", "BUTTONS", -100, "keypad"),
        mode("TiltButton", "TILT", 100, "accelerometer"),
        tilt("TiltSensitivity", "TILT SENSITIVITY", -130 - ROW, "sensitivity", 0.5, 2.0),
        tilt("TiltDeadZone", "TILT DEAD ZONE", -130 - 2 * ROW, "deadZone", 0.0, 0.3),
        # Opens the tilt calibration (scene_kit's, over the whole options screen).
        button("Calibrate Tilt", "CALIBRATE TILT", anchor=(0.5, 1), size=(400, 88), pos=(0, -130 - 3 * ROW),
               color=BLUE, clicks=[bind("Open", target=path + "/" + kit.TILT_CALIBRATION, component="TiltCalibration")]),
        button("TouchControlsButton", "TOUCH BUTTONS", anchor=(0.5, 1), size=(400, 88), pos=(0, -130 - 4 * ROW),
               color=BLUE, clicks=[show(path + "/TouchControlsPanel")]),
    ])


def option_dialog(path, name, heading, rows):
    """A dialog over the whole options screen (its dim takes every touch) with a column of
    option rows under its heading and BACK at the bottom."""
    here = path + "/" + name
    return ui(name, [rect(stretch=True), image("#000000d0", "white")], [
        ui("Panel", [rect(size=(560, 600), pos=(0, 10)), image(PANEL)], [
            text("Title", heading, 44, anchor=(0.5, 1), box=(520, 60), pos=(0, -45)),
        ] + rows(here + "/Panel") + [
            button("BackButton", "BACK", anchor=(0.5, 1), size=(400, 88), pos=(0, -130 - 4 * ROW), color=GREY,
                   clicks=[show(here, False)]),
        ]),
    ], active=False)


def touch_controls_dialog(path):
    """The touch buttons for either hand and any thumb: size, side, steering gain, automatic gas."""
    def rows(here):
        return [
            slider(here, "ButtonScale", "BUTTON SIZE 100%", -130,
                   {"type": "OptionSlider", "option": "buttonScale", "caption": "BUTTON SIZE", "low": 80, "high": 150}),
            switch("MirroredButton", "MIRRORED", "mirroredControls", -130 - ROW, target=here),
            slider(here, "SteerSensitivity", "STEERING 1.0x", -130 - 2 * ROW,
                   {"type": "OptionSlider", "option": "steerSensitivity", "caption": "STEERING", "low": 0.5,
                    "high": 2.0}),
            switch("AutoGasButton", "AUTO GAS", "autoAccelerate", -130 - 3 * ROW, target=here),
        ]
    return option_dialog(path, "TouchControlsPanel", "TOUCH BUTTONS", rows)


def accessibility_dialog(path):
    def rows(here):
        return [
            switch("TextSizeButton", "TEXT", "largeText", -130, on_word="LARGE", off_word="NORMAL", target=here),
            switch("HapticsButton", "VIBRATION", "haptics", -130 - ROW, target=here),
            switch("ReducedMotionButton", "REDUCED MOTION", "reducedMotion", -130 - 2 * ROW, target=here),
            switch("ColourSafeButton", "COLOUR-SAFE HUD", "colourSafeHud", -130 - 3 * ROW, target=here),
        ]
    return option_dialog(path, "AccessibilityPanel", "ACCESSIBILITY", rows)


def options():
    path = panel_path("OptionsMenu")
    column = -230  # the general options on the left, the controls on the right (940 fit a 4:3 screen)

    def row(i):
        return -130 - i * ROW

    return panel("OptionsMenu", [
        # 600 high and 10 up: five rows clear the bottom banner's strip, the first the top one.
        ui("Panel", [rect(size=(940, 600), pos=(0, 10)), image(PANEL)], [
            text("Title", "OPTIONS", 44, anchor=(0.5, 1), box=(420, 60), pos=(column, -50)),
            button("SoundButton", "SOUND: ON", anchor=(0.5, 1), size=(400, 88), pos=(column, row(0)), color=BLUE,
                   clicks=[bind("EnableSound")], extra=[{"type": "SoundStateLabel"}]),
            button("LensFlaresButton", "LENS FLARES", anchor=(0.5, 1), size=(400, 88), pos=(column, row(1)),
                   color=WHITE, sprite="ui/round#59657a",
                   clicks=[bind("Check", target=path + "/Panel/LensFlaresButton", component="GraphicsLensFlares")],
                   extra=[{"type": "GraphicsLensFlares", "onSprite": "ui/round#2f9e52"}]),
            # Its caption is the level in use ("Graphics: Medium (auto)").
            button("GraphicsButton", "GRAPHICS", anchor=(0.5, 1), size=(400, 88), pos=(column, row(2)), color=BLUE,
                   clicks=[bind("GraphicsMenu")], extra=[{"type": "GraphicsLevelLabel"}]),
            button("AccessibilityButton", "ACCESSIBILITY", anchor=(0.5, 1), size=(400, 88), pos=(column, row(3)),
                   color=BLUE, clicks=[show(path + "/AccessibilityPanel")]),
            button("CloseButton", "CLOSE", anchor=(0.5, 1), size=(400, 88), pos=(column, row(4)), color=GREY,
                   clicks=[bind("OptionsMenu")]),
            controls(path),
            ui("FPS", [rect((0, 0), (240, 40), (140, 30)),
                        {"type": "Text", "text": "", "fontSize": 30, "alignment": "MiddleLeft", "color": "#9fb0c8",
                         "horizontalOverflow": "Overflow", "raycastTarget": False},
                        {"type": "FPSDisplay", "updateInterval": 0.5}]),
            ui("Version", [rect((1, 0), (200, 40), (-120, 30)),
                            {"type": "Text", "text": "", "fontSize": 30, "alignment": "MiddleRight",
                             "color": "#9fb0c8", "horizontalOverflow": "Overflow", "raycastTarget": False},
                            {"type": "VersionShowScript", "version": "0.1.0"}]),
        ]),
        touch_controls_dialog(path),
        accessibility_dialog(path),
        kit.tilt_calibration(path, size=(560, 260)),
    ], dim=DIALOG_DIM)


def graphics():
    def quality(name, label, x, y, method, component):
        return button(name, label, anchor=(0.5, 1), size=(400, 88), pos=(x, y), color=WHITE,
                      sprite="ui/round#59657a", clicks=[bind(method)],
                      extra=[{"type": component, "onSprite": "ui/round#2f9e52"}])
    # The three levels on the left; AUTO (the game measures and picks) and CLOSE on the right.
    return panel("GraphicsMenu", [
        ui("Panel", [rect(size=(940, 540)), image(PANEL)], [
            text("Title", "GRAPHICS", 44, anchor=(0.5, 1), box=(500, 60), pos=(0, -50)),
            text("Level", "Graphics: Medium", 30, anchor=(0.5, 1), box=(860, 44), pos=(0, -105), bold=False,
                 color="#c8d2e0", extra=[{"type": "GraphicsLevelLabel"}]),
            quality("LowButton", "LOW", -230, -190, "LowGraphics", "GraphicsLow"),
            quality("MediumButton", "MEDIUM", -230, -190 - ROW, "MedGraphics", "GraphicsMedium"),
            quality("HighButton", "HIGH", -230, -190 - 2 * ROW, "HighGraphics", "GraphicsHigh"),
            quality("AutoButton", "AUTO", 230, -190, "AutoGraphics", "GraphicsAuto"),
            button("CloseButton", "CLOSE", anchor=(0.5, 1), size=(400, 88), pos=(230, -190 - 2 * ROW), color=GREY,
                   clicks=[bind("GraphicsMenu")]),
        ]),
    ], dim=DIALOG_DIM)


def scene_button(name, label, build_index, pos, size, color):
    """A button that opens a scene of the build list (its own LoadSceneByIndex)."""
    path = panel_path("GetCoinsMenu", "Panel", name)
    return button(name, label, size=size, pos=pos, color=color, font=30,
                  extra=[{"type": "LoadSceneByIndex", "buildIndex": build_index}],
                  clicks=[bind("Load", target=path, component="LoadSceneByIndex")])


def get_coins():
    return panel("GetCoinsMenu", [
        ui("Panel", [rect(size=(760, 500), pos=(0, 20)), image(PANEL)], [
            text("Title", "GET COINS", 44, anchor=(0.5, 1), box=(700, 60), pos=(0, -45)),
            text("Info", "Drive the highway: every close pass by a car pays 100, coins on the road pay 25 to 500, "
                         "and the run's coins are banked when it ends. Or watch an ad for 50.", 30,
                 box=(700, 170), pos=(0, 75), bold=False, wrap=True),
            button("PlayHighway", "PLAY HIGHWAY", size=(330, 88), pos=(-175, -75), color=GREEN,
                   clicks=[enable("HighwayStagesMenu")]),
            scene_button("WatchAdButton", "WATCH AD: +50", 2, pos=(175, -75), size=(330, 88), color=GOLD),
            scene_button("AdNetworksButton", "AD NETWORKS", 3, pos=(0, -180), size=(330, 88), color=GREY),
        ]),
        back_button([enable("EntranceMenu")]),
    ])


def loading():
    path = panel_path("SceneLoaderPanel")
    # The custom banner comes up with this panel over the left of the screen: everything sits in
    # a column on the right (420 units: what a 4:3 screen leaves beside the banner).
    def right(name_, comps, children=(), y=0, size=(420, 60), active=True):
        return ui(name_, [rect((1, 0.5), size, (-240, y))] + comps, children, active)

    return panel("SceneLoaderPanel", [
        text("Title", "LOADING", 52, anchor=(1, 0.5), box=(420, 80), pos=(-240, 130)),
        right("ProgressBar", [image("#ffffff30"),
                              {"type": "Slider", "interactable": False, "fillRect": path + "/ProgressBar/Fill",
                               "fillImage": path + "/ProgressBar/Fill"}],
              [ui("Fill", [rect(stretch=True), image(GOLD)])], y=40, size=(420, 36)),
        text("Percent", "LOADING 0%", 30, anchor=(1, 0.5), box=(420, 50), pos=(-240, -20), bold=False),
        text("Hint", "Tip: a close pass at speed earns 100 coins", 30, anchor=(1, 0.5), box=(420, 90),
             pos=(-240, -130), bold=False, color="#9fb0c8", wrap=True),
        ui("FailedNotice", [rect(stretch=True), image("#000000e0", "white")], [
            text("Label", "", 34, anchor=(1, 0.5), box=(420, 130), pos=(-240, 70), wrap=True),
            # Back to the menu: the custom banner goes with the loading panel.
            button("BackButton", "BACK", anchor=(1, 0.5), size=(300, 88), pos=(-240, -80), color=GREY,
                   clicks=[show(path, False), bind("EnableBackground"), enable("GameTypeMenu"),
                           bind("HideLoaderBanner", target=path, component="AsyncOperationProgressExample")]),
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
    return canvas(CANVAS, panels, sort_order=0, match=1)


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
    floor = box("Floor", [0, -0.1, 2], [22, 0.2, 22], [0.3, 0.31, 0.34], collider=True, layer="Ground")
    floor["components"] = [comp for comp in floor["components"] if comp["type"] != "MeshRenderer"]
    # The room is Showroom.glb (art/blender/showroom.py); the floor keeps its collider.
    room = {"name": "Room", "children": [floor] + [
        SHOWROOM.placed(name, node, position, shadows=shadows)
        for name, node, position, shadows in (("Floor Tiles", "Floor", [0, 0, 0], False),
                                              ("Platform", "Turntable", [0, -0.02, 0], False),
                                              ("Platform Rim", "Turntable.Rim", [0, -0.02, 0], False),
                                              ("Walls", "Walls", [0, 0, 0], False),
                                              ("Ceiling", "Ceiling", [0, 0, 0], False),
                                              ("Ceiling Lights", "Troughs", [0, 0, 0], False))]}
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
