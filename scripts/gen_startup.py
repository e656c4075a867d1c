#!/usr/bin/env python3
"""Writes the first scene, assets/scenes/Startup.json (build index 0): the splash artwork, the
internet check with its no-internet panel, the ad facade object, the promotion block and the
low-storage watcher with its dialog.

The JSON file is the source the game loads and it is committed; run this script after changing
the layout below:  python3 scripts/gen_startup.py [--out ASSETS_DIR]

Layout: the splash is scaled to fit 1280 x 720 units inside any landscape screen (Expand); the
dialogs are 720 units high on every screen (scaled by height, as the menu), so they keep out of
the banners' places (scene_kit.BANNER_*) at every size. The promotion block is drawn by the
immediate-mode GUI over the top-left part of the screen (about 53 % x 29 %), so the artwork keeps
its title and road below and to the right; it gives way while a dialog is up.
"""

from gen_frontend import BLUE, GREEN, GREY, PANEL, RED, bind
from scene_kit import WHITE, button, canvas, image, panel, rect, text, ui, write

FACADE = "AdCallScriptPrefab"  # the ad facade object, found by this name
INTERNET = "InternetCheck"     # OpenInternetCanvas and its no-internet panel, kept across scenes
STORAGE = "LowStorage"         # CheckMemoryDevice and its dialog, kept across scenes
NIGHT = "#0b0f16"
OPAQUE_PANEL = "#141b26"
ASPHALT = "#2a2f38"


def block(name, color, anchor, size, pos, sprite="white", pivot=(0.5, 0.5)):
    return ui(name, [rect(anchor, size, pos, pivot), image(color, sprite)])


def car(name, body, pos, cabin="#c9e3ff"):
    """A car seen from behind: body, cabin glass, two tail lights, two tyres (units of the canvas)."""
    x, y = pos
    at = (0.5, 0)
    return [
        block(name + "TyreL", "#111111", at, (34, 40), (x - 58, y - 8), "ui/round"),
        block(name + "TyreR", "#111111", at, (34, 40), (x + 58, y - 8), "ui/round"),
        block(name + "Body", body, at, (170, 70), (x, y + 20), "ui/round"),
        block(name + "Cabin", cabin, at, (110, 44), (x, y + 70), "ui/round"),
        block(name + "TailL", "#ff3b30", at, (30, 14), (x - 58, y + 28), "ui/round"),
        block(name + "TailR", "#ff3b30", at, (30, 14), (x + 58, y + 28), "ui/round"),
    ]


def splash_art():
    """A night highway running into the distance with the player's car overtaking."""
    road = [
        block("Sky", "#121a2b", (0.5, 0.5), (0, 0), (0, 0)),
        block("Horizon", "#1d2a45", (0.5, 0), (4000, 260), (0, 300)),
        block("Road", ASPHALT, (0.5, 0), (4000, 300), (0, 150)),
        block("EdgeL", "#d8dde6", (0.5, 0), (4000, 6), (0, 297)),
        block("EdgeR", "#d8dde6", (0.5, 0), (4000, 6), (0, 3)),
    ]
    road[0]["components"][0] = rect(stretch=True)
    dashes = [block("Dash%d" % i, "#f0f0f0", (0.5, 0), (90, 8), (-560 + i * 160, 150)) for i in range(-3, 11)]
    cars = car("Traffic", "#59657a", (-260, 175)) + car("Player", "#e8553c", (250, 40))
    title = [
        text("Title", "OVERTAKE", 96, anchor=(1, 0.5), box=(700, 120), pos=(-390, 60)),
        text("Subtitle", "the endless highway", 30, anchor=(1, 0.5), box=(700, 50), pos=(-390, -5), bold=False,
             color="#c8d2e0"),
        text("Loading", "loading...", 30, anchor=(1, 0.5), box=(700, 40), pos=(-390, -55), bold=False,
             color="#9fb0c8"),
    ]
    return canvas("SplashCanvas", road + dashes + cars + title, sort_order=0, match=None)


def internet_check():
    path = INTERNET + "/NoInternetPanel"
    hand_over = [bind("LoadNextSceneButton", target=INTERNET, component="OpenInternetCanvas"),
                 bind("HideInternetPanel", target=INTERNET, component="OpenInternetCanvas")]
    no_internet = panel("NoInternetPanel", [
        # Opaque, over a dark dim: the splash's title must not show through.
        ui("Panel", [rect(size=(760, 420)), image(OPAQUE_PANEL)], [
            text("Title", "NO INTERNET", 48, anchor=(0.5, 1), box=(700, 70), pos=(0, -55)),
            text("TextInternetDetail", "Connect to the internet and come back to the game.", 30, box=(680, 110),
                 pos=(0, 20), bold=False, wrap=True, color="#c8d2e0"),
            button("PlayOfflineButton", "PLAY OFFLINE", size=(380, 90), pos=(0, -130), color=BLUE,
                   clicks=hand_over),
        ]),
    ], active=False, dim="#000000f0")
    return canvas(INTERNET, [no_internet], sort_order=50, match=1,
                  components=[{"type": "OpenInternetCanvas", "InternetCheckCanvas": path, "AddCallPrefab": FACADE}])


def low_storage():
    def action(name, label, method, color, pos):
        return button(name, label, size=(200, 88), pos=pos, color=color, font=30,
                      clicks=[bind(method, target=STORAGE, component="CheckMemoryDevice")])

    dialog = panel("LowMemoryDialogue", [
        # It can come up over any scene, the custom banner's too: a column on the right, between
        # the top banner's strip and the bottom one's.
        ui("Panel", [rect((1, 0.5), (440, 500), (-240, 0)), image(OPAQUE_PANEL)], [
            text("Title", "STORAGE ALMOST FULL", 40, anchor=(0.5, 1), box=(400, 100), pos=(0, -60), wrap=True),
            text("Info", "Your device is running out of space. Free some up so the game can keep saving your "
                         "coins and cars.", 30, box=(400, 160), pos=(0, 45), bold=False, wrap=True,
                 color="#c8d2e0"),
            action("OpenSettingsButton", "SETTINGS", "OpenStorageSettings", GREEN, (-105, -110)),
            action("CancelButton", "NOT NOW", "CancelDialogue", BLUE, (105, -110)),
            action("NeverAskButton", "DON'T ASK", "NeverAskAgain", GREY, (-105, -210)),
            action("QuitButton", "QUIT", "QuiteApplicationNow", RED, (105, -210)),
        ]),
    ], active=False, dim="#000000e8")
    return canvas(STORAGE, [dialog], sort_order=60, match=1,
                  components=[{"type": "CheckMemoryDevice", "LowMemoryDialogue": STORAGE + "/LowMemoryDialogue"},
                              {"type": "StorageSettingsAction"}])


def promotion():
    def tile(color):
        return {"normal": {"background": "ui/round#" + color}, "active": {"background": "ui/round#" + color + "b0"}}

    return {"name": "AdsControl", "components": [{
        "type": "AdsControl",
        "BGtexture": "white#1b2536e0",
        "p1": tile("2b6cd9"),
        "p2": tile("2f9e52"),
        "heading": "MORE GAMES",
        "headingStyle": {"normal": {"textColor": WHITE}, "fontSize": 64, "bold": True, "alignment": "MiddleCenter",
                         "wordWrap": True},
        "promotionName1": "NIGHT DRIFT",
        "promotionName2": "CITY PARKING",
        "nameStyle": {"normal": {"textColor": WHITE}, "fontSize": 66, "bold": True, "alignment": "MiddleCenter",
                      "wordWrap": True},
        "promotionLink1": "https://overtake.example/games/night-drift",
        "promotionLink2": "https://overtake.example/games/city-parking",
        "dialogs": [INTERNET + "/NoInternetPanel", STORAGE + "/LowMemoryDialogue"],
    }]}


def facade():
    # The ad facade with every network wrapper; after the internet check, which switches it off
    # before its wrappers start when the device is offline.
    return {"name": FACADE, "template": "AdCallScriptPrefab"}


def startup():
    return {
        "comment": "Startup (build index 0): the splash, the internet check (online: the main menu 3 s later; "
                   "offline: the no-internet panel), the ad facade object, the promotion block and the low-storage "
                   "watcher. Written by scripts/gen_startup.py.",
        "settings": {"render": {"skyColor": [0.04, 0.05, 0.07]}},
        "objects": [
            {"name": "Camera", "tag": "MainCamera",
             "components": [{"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": [0.04, 0.05, 0.07]},
                            {"type": "AudioListener"}]},
            {"name": "Splash", "components": [{"type": "SplashScreenScene"}]},
            splash_art(),
            internet_check(),
            facade(),
            promotion(),
            low_storage(),
        ],
    }


def main():
    write("scenes/Startup.json", startup())


if __name__ == "__main__":
    main()
