"""Scene-building helpers shared by every scripts/gen_*.py: objects, meshes and boxes, canvases,
rect transforms, texts, images, buttons, the touch controls, and writing a file.

Every generated file goes through write(): one JSON layout for all of them (two-space indent,
small lists and objects kept on one line, object keys in one order, components with "type"
first). Key order does not change what the loader reads; it only keeps diffs readable.

Output folder: the project's assets/ by default; `--out DIR` on a generator's command line (or
OVERTAKE_ASSETS_OUT) writes the same relative paths under DIR instead, which is how the
GeneratedAssetsFresh test compares the committed files with what the scripts write now.
Lengths are metres in the world and reference units (1280 x 720 canvases) in the UI.
"""

import json
import os
import sys

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))

WHITE = "#ffffff"

# ---------------------------------------------------------------------------------------------
# Writing
# ---------------------------------------------------------------------------------------------

# Object keys in the order files show them; other keys follow in the order they were set.
OBJECT_KEYS = ["comment", "name", "template", "tag", "layer", "active", "position", "rotation", "scale",
               "components", "children"]
WIDTH = 110  # a list or object that fits in this many columns stays on one line


def output_root(argv=None):
    """The assets folder to write into: --out DIR, else $OVERTAKE_ASSETS_OUT, else assets/."""
    argv = sys.argv[1:] if argv is None else argv
    if "--out" in argv:
        i = argv.index("--out")
        if i + 1 >= len(argv):
            sys.exit("--out needs a folder")
        return os.path.abspath(argv[i + 1])
    return os.path.abspath(os.environ.get("OVERTAKE_ASSETS_OUT") or ASSETS)


def ordered_object(o):
    """The object with its keys in file order, its components and children ordered the same way."""
    out = {k: o[k] for k in OBJECT_KEYS if k in o}
    out.update((k, v) for k, v in o.items() if k not in out)
    if isinstance(out.get("components"), list):
        out["components"] = [ordered_component(c) for c in out["components"]]
    if isinstance(out.get("children"), list):
        out["children"] = [ordered_object(c) for c in out["children"]]
    return out


def ordered_component(c):
    first = {k: c[k] for k in ("type", "enabled") if k in c}
    first.update((k, v) for k, v in c.items() if k not in first)
    return first


def ordered_document(doc):
    """A scene ({"objects": [...]}, maybe with "base"/"override") or a template (one object)."""
    if "objects" not in doc and "base" not in doc:
        return ordered_object(doc)
    out = {k: doc[k] for k in ("comment", "base", "settings", "override") if k in doc}
    if "objects" in doc:
        out["objects"] = [ordered_object(o) for o in doc["objects"]]
    out.update((k, v) for k, v in doc.items() if k not in out)
    return out


def dumps(v, indent=0, width=WIDTH):
    """JSON with small lists and objects kept on one line (readable diffs, short files)."""
    flat = json.dumps(v)
    if not isinstance(v, (dict, list)) or len(flat) + indent <= width:
        return flat
    pad = " " * (indent + 2)
    if isinstance(v, list):
        return "[\n" + ",\n".join(pad + dumps(x, indent + 2, width) for x in v) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + dumps(x, indent + 2, width) for k, x in v.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def write(relpath, doc, root=None):
    """Writes a scene or template to <assets>/relpath (e.g. "scenes/Arena.json")."""
    path = os.path.join(root or output_root(), relpath)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(dumps(ordered_document(doc)) + "\n")


# ---------------------------------------------------------------------------------------------
# World objects
# ---------------------------------------------------------------------------------------------

def r3(v, digits=4):
    return [round(x, digits) for x in v]


def mesh(mesh_name, color, emission=None, blend=None, shadows=True):
    comp = {"type": "MeshRenderer", "mesh": mesh_name, "color": color}
    if emission:
        comp["emission"] = emission
    if blend:
        comp["blend"] = blend
    if not shadows:
        comp["castShadows"] = False
    return comp


def part(name, mesh_name, pos, scale, color, rot=None, emission=None, blend=None, shadows=True, children=None,
         digits=4):
    """A visible piece without a collider (car bodies, lamps, rotors)."""
    o = {"name": name, "position": r3(pos, digits), "scale": r3(scale, digits),
         "components": [mesh(mesh_name, color, emission, blend, shadows)]}
    if rot:
        o["rotation"] = r3(rot, digits)
    if children:
        o["children"] = children
    return o


def box(name, pos, scale, color, rot=None, emission=None, collider=False, layer=None, shadows=True, digits=4):
    """A scaled box mesh, with a unit BoxCollider (scaled with it) when collider is set."""
    o = part(name, "Box", pos, scale, color, rot, emission, shadows=shadows, digits=digits)
    if collider:
        o["components"].append({"type": "BoxCollider"})
    if layer:
        o["layer"] = layer
    return o


def box_collider(name, center, size, digits=4):
    return {"name": name, "position": r3(center, digits), "components": [{"type": "BoxCollider", "size": r3(size, digits)}]}


def point_light(name, pos, color, intensity, rng, shadows=False):
    return {"name": name, "position": pos,
            "components": [{"type": "Light", "lightType": "Point", "intensity": intensity, "color": color,
                            "range": rng, "shadows": shadows}]}


def set_layer(o, layer):
    """Puts the object and everything under it on the layer."""
    o["layer"] = layer
    for ch in o.get("children", []):
        set_layer(ch, layer)


# ---------------------------------------------------------------------------------------------
# UI: canvases, rect transforms, texts, images, buttons
# ---------------------------------------------------------------------------------------------

def canvas(name, children, sort_order=0, match=None, active=True, components=()):
    """A canvas scaled to a 1280 x 720 reference: by width and height (match, 0 width .. 1 height)
    or, with match None, fitting the whole reference in view (Expand)."""
    scaler = {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720]}
    if match is None:
        scaler["screenMatchMode"] = "Expand"
    else:
        scaler["matchWidthOrHeight"] = match
    canvas_comp = {"type": "Canvas"}
    if sort_order is not None:
        canvas_comp["sortOrder"] = sort_order
    o = {"name": name, "layer": "UI", "components": list(components) + [canvas_comp, scaler]}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def rect(anchor=(0.5, 0.5), size=(100, 100), pos=(0, 0), pivot=(0.5, 0.5), stretch=False):
    """A RectTransform at one anchor point (size in units) or stretched over its parent.
    pivot None leaves the pivot (and a zero position) out, at their defaults."""
    if stretch:
        return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    r = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor)}
    if pivot is not None:
        r["pivot"] = list(pivot)
    r["sizeDelta"] = list(size)
    if pivot is not None or tuple(pos) != (0, 0):
        r["anchoredPosition"] = list(pos)
    return r


def ui(name, components, children=(), active=True):
    """An object of the UI layer."""
    o = {"name": name, "layer": "UI", "components": list(components)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def text(name, value, size=30, anchor=(0.5, 0.5), box=(400, 60), pos=(0, 0), color=WHITE, bold=True,
         align="MiddleCenter", stretch=False, wrap=False, pivot=(0.5, 0.5), extra=(), outline=False):
    """A non-clickable text; wrap None keeps the Text's own overflow (wrapping); outline draws it
    in a dark outline (HUD_OUTLINE)."""
    t = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color}
    if outline:
        t.update(HUD_OUTLINE)
    if wrap is not None:
        t["horizontalOverflow"] = "Wrap" if wrap else "Overflow"
    t["raycastTarget"] = False
    t["fontStyle"] = "Bold" if bold else "Normal"
    return ui(name, [rect(anchor, box, pos, pivot, stretch=stretch), t] + list(extra))


def image(color, sprite="ui/round"):
    i = {"type": "Image", "color": color, "sprite": sprite}
    if sprite.startswith("ui/round"):
        i["imageType"] = "Sliced"
    return i


def bind(method, target, component, argument=None, obj_argument=None):
    """An onClick binding: the method of the component on the target (an object path)."""
    b = {"target": target, "component": component, "method": method}
    if argument is not None:
        b["argument"] = argument
    if obj_argument is not None:
        b["argument"] = {"object": obj_argument}
    return b


def button(name, label, anchor=(0.5, 0.5), size=(300, 80), pos=(0, 0), color="#2b6cd9", clicks=(), extra=(),
           children=(), font=30, active=True, sprite="ui/round"):
    comps = [rect(anchor, size, pos), image(color, sprite), {"type": "Button", "onClick": list(clicks)}]
    comps += list(extra)
    kids = [text("Label", label, font, stretch=True)] if label else []
    return ui(name, comps, kids + list(children), active)


def panel(name, children, active=False, dim=None):
    """A full-canvas group, hidden by default, optionally dimming what is under it."""
    comps = [rect(stretch=True)]
    if dim:
        comps.append(image(dim, "white"))
    return ui(name, comps, children, active)


# ---------------------------------------------------------------------------------------------
# Touch controls (template HUD/TouchControls, written by scripts/gen_hud.py)
# ---------------------------------------------------------------------------------------------

TOUCH_CONTROLS = "HUD/TouchControls"
HUD_LABEL = [1, 1, 1, 0.95]
# A dark outline keeps HUD captions readable over sky, road and buildings alike.
HUD_OUTLINE = {"outlineWidth": 2, "outlineColor": "#000000"}

# Where the ad networks' banners sit on a canvas scaled by height (match 1, 720 units high): a
# network unit is two canvas units on every screen, so these hold at every size. Controls stay
# out of them: the top strip (network A's banner, full width), the bottom centre (network B's
# 320 x 50 banner: 640 units wide, centred) and, on the screens that show it (loading, pause,
# results), the custom 250 x 250 banner at the left (x 0..500, 100..600 units from the top).
BANNER_TOP = 100
BANNER_BOTTOM = 100
BANNER_BOTTOM_HALF_WIDTH = 320
CUSTOM_BANNER_RIGHT = 500
PEDAL_TINT = [0.1, 0.1, 0.12, 0.45]
# The six pedals in the order a MobileButtonPanel names them: name, label, anchor (bottom left or
# bottom right), position from it, size. Steering sits under the left thumb, the rest under the right.
# Everything above the bottom banner's strip where it can reach (x 160..800 on a 4:3 screen).
PEDALS = [
    ("Left", "<", (0, 0), (90, 190), (150, 150)),
    ("Right", ">", (0, 0), (255, 190), (150, 150)),
    ("Brake", "BRAKE", (1, 0), (-285, 180), (150, 140)),
    ("Gas", "GAS", (1, 0), (-110, 210), (150, 200)),
    ("Handbrake", "HAND", (1, 0), (-285, 330), (150, 120)),
    ("Boost", "BOOST", (1, 0), (-110, 380), (150, 120)),
]
PEDAL_FIELDS = {"Gas": "gasButton", "Brake": "brakeButton", "Left": "leftButton", "Right": "rightButton",
                "Handbrake": "handbrakeButton", "Boost": "boostButton"}


def hud_label(value, size=30):
    """A button's caption over its whole rectangle."""
    return text("Label", value, size, color=HUD_LABEL, stretch=True, wrap=None, outline=True)


def pedal(name, label, anchor, pos, size):
    """A held control (TouchPedal): pressed while a finger is on it."""
    return ui(name, [rect(anchor, size, pos, pivot=None), {"type": "Image", "color": PEDAL_TINT},
                     {"type": "TouchPedal", "sensitivity": 3}], [hud_label(label)])


# The buttons beside the pedals, in the same height-scaled units (a row button is 150 x 88, 44 px
# high on a 360 px phone, with labels of 30 = 15 px). The control-mode pair stands in
# one row over the steering pedals, under the HUD's distance row; the camera button sits in the
# top row left of the pause button; the highway's horn takes the handbrake's place, which the
# highway leaves empty (MobileButtonPanel::ShowPedals hides that pedal there).
ROW_BUTTON = (150, 88)
ROW_FONT = 30
MODE_ROW_Y = 275          # bottom of the control-mode row, from the screen's bottom
CAMERA_POS = (-477, -150)  # centre, from the top right: left of the pause button
HORN_POS = (-285, 330)     # centre, from the bottom right: the handbrake's place


def horn_template():
    """The horn button (ButtonSiren), in the handbrake's place above the brake: template
    HUD/HornButton, added by a scene as a child of its touch controls."""
    root = ui("Horn", [rect((1, 0), ROW_BUTTON, HORN_POS), {"type": "Image", "color": PEDAL_TINT},
                       {"type": "Button", "onClick": [bind("Horn", "Horn", "ButtonSiren")]},
                       {"type": "ButtonSiren"}], [hud_label("HORN", ROW_FONT)])
    root["comment"] = "The horn button of the touch controls. Generated by scripts/gen_hud.py."
    return root


def mode_button(canvas_name, name, mode, x, label, extra_clicks=()):
    """A control-mode button (ControllerType: "keypad" pedals or "accelerometer" tilt), in the row
    over the steering pedals (x its left edge)."""
    return ui(name, [rect((0, 0), ROW_BUTTON, (x, MODE_ROW_Y), pivot=(0, 0)),
                     {"type": "Image", "sprite": "ui/round#30343acc", "imageType": "Sliced"},
                     {"type": "ControllerType", "_controllerType": mode, "enabledTexture": "ui/round#2f9e5aee"},
                     {"type": "Button", "onClick": [bind("Check", canvas_name + "/" + name, "ControllerType")] +
                      list(extra_clicks)}],
              [hud_label(label, ROW_FONT)])


def mode_buttons(canvas_name):
    """The pedal / tilt pair over the Left and Right pedals; choosing tilt opens the calibration the
    first time (TiltCalibration)."""
    calibrate = bind("OfferIfNeeded", canvas_name + "/" + TILT_CALIBRATION, "TiltCalibration")
    return [mode_button(canvas_name, "Touch Mode", "keypad", 15, "BUTTONS"),
            mode_button(canvas_name, "Tilt Mode", "accelerometer", 180, "TILT", [calibrate])]


def camera_button(canvas_name):
    """Cycles the four chase-camera presets (CamSettingsMy on the button; its camera is the main
    camera's, the mode kept in "CamMode")."""
    name = "Camera Mode"
    return ui(name, [rect((1, 1), ROW_BUTTON, CAMERA_POS),
                     {"type": "Image", "sprite": "ui/round#30343acc", "imageType": "Sliced"},
                     {"type": "CamSettingsMy"},
                     {"type": "Button", "onClick": [bind("ChangeCamModeNow", canvas_name + "/" + name, "CamSettingsMy")]}],
              [hud_label("CAMERA", ROW_FONT)])


TILT_CALIBRATION = "Tilt Calibration"
CALIBRATION_DIM = "#000000e8"  # hides what is under it: a dialog
CALIBRATION_TEXT = "Hold the phone as you play and tap to set"


def tilt_calibration(canvas_name, size=(640, 220)):
    """The tilt calibration (TiltCalibration): hidden until tilt steering is chosen without a stored
    neutral (or the player asks for it). A dim over the whole screen (a dialog: nothing under it
    is reachable) with the message box in its middle; a tap on the box stores how the device is
    held. canvas_name is a whole-screen parent."""
    path = canvas_name + "/" + TILT_CALIBRATION
    comps = [rect(stretch=True), {"type": "Image", "color": CALIBRATION_DIM}, {"type": "TiltCalibration"}]
    box = ui("Box", [rect(size=size, pivot=None), {"type": "Image", "sprite": "ui/round#101418ee", "imageType": "Sliced"},
                     {"type": "Button", "onClick": [bind("SetNeutral", path, "TiltCalibration")]}],
             [text("Message", CALIBRATION_TEXT, 30, box=(size[0] - 40, 90), pos=(0, 30), wrap=True),
              text("Hint", "TAP TO SET", 30, box=(size[0] - 40, 50), pos=(0, -60), color="#7fe39b")])
    return ui(TILT_CALIBRATION, comps, [box], active=False)


def touch_controls_template():
    """The on-screen pedals on their own canvas (scaled by height, as the HUD: the banners' places
    are fixed in its units), with the control-mode pair, the camera button and the tilt calibration."""
    root = canvas("Canvas", [pedal(*p) for p in PEDALS] + mode_buttons("Canvas") +
                  [camera_button("Canvas"), tilt_calibration("Canvas")], sort_order=0, match=1)
    root["comment"] = ("The touch pedals on their canvas: left, right, brake, gas, handbrake, boost; the "
                       "control-mode buttons, the camera button and the tilt calibration. Scenes instance it "
                       "(\"template\": \"%s\"), name it, set its sort order and add their own buttons as "
                       "children. Generated by scripts/gen_hud.py." % TOUCH_CONTROLS)
    return root
    return root


def touch_controls(name="Canvas", sort_order=None, children=()):
    """An instance of the touch controls named `name`; sort_order replaces the canvas's, children are
    added after the pedals (reference them as name + "/" + child)."""
    o = {"name": name, "template": TOUCH_CONTROLS}
    if sort_order is not None:
        o["components"] = [{"type": "Canvas", "sortOrder": sort_order}]
    if children:
        o["children"] = list(children)
    return o


def mobile_buttons(canvas_name, left_top=None):
    """The MobileButtonPanel naming the pedals of the touch controls instance canvas_name;
    left_top: how high (units from the bottom) the controls may reach on the left, where a scene
    has a list above them (a mirrored layout's pedals are made lower to fit under it)."""
    panel_comp = {"type": "MobileButtonPanel"}
    if left_top is not None:
        panel_comp["leftTop"] = left_top
    for name in ("Gas", "Brake", "Left", "Right", "Handbrake", "Boost"):
        panel_comp[PEDAL_FIELDS[name]] = canvas_name + "/" + name
    return {"name": "Mobile Buttons", "components": [panel_comp]}
