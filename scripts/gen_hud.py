#!/usr/bin/env python3
"""Writes the touch-control templates every driving scene instances: assets/resources/HUD/
TouchControls.json (the six pedals on their canvas, the control-mode buttons, the camera button and
the tilt calibration) and HUD/HornButton.json (the highway's horn). The layout itself lives in
scene_kit.py.

The JSON files are the source the game loads and they are committed; run this after changing
the pedals:  python3 scripts/gen_hud.py [--out ASSETS_DIR]
"""

from scene_kit import TOUCH_CONTROLS, horn_template, touch_controls_template, write


def main():
    write("resources/%s.json" % TOUCH_CONTROLS, touch_controls_template())
    write("resources/HUD/HornButton.json", horn_template())


if __name__ == "__main__":
    main()
