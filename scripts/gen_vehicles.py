#!/usr/bin/env python3
"""Writes the ten player-vehicle templates (assets/resources/PlayerVehicles/Car1..Car10.json)
and the light-shaft template (assets/resources/LightShaft.json). Nine are cars; Car9
(vehicle index 8) is the helicopter.

The JSON files are the source the game loads and they are committed; this script only keeps
the shared parts (wheels, suspension, lights, colliders, gearbox) consistent between cars.
Run it after changing a car's tuning below:  python3 scripts/gen_vehicles.py [--out ASSETS_DIR]

Conventions of every car: the root's origin is on the ground between the axles, +z forward;
at rest each suspension sits at half travel with the tyres touching y = 0. Speeds are speed
values (|velocity| x 3, shown as Km/h); torques N*m per driven wheel; lengths metres.
"""

import math

from model_kit import model
from scene_kit import box_collider, r3, set_layer, write

G = 9.81

# ---------------------------------------------------------------------------------------------
# Per-car tuning. traction: drive force from rest as a fraction of what the driven tyres can
# take (more spins them up); knee: speed value where the engine turns from full force to
# constant power (force ~ 1/speed); grip: forward friction stiffness of the tyres.
# gearSpeeds: speed value at which each gear takes over (gear 0 from 0).
# ---------------------------------------------------------------------------------------------
CARS = [
    dict(index=1, style="hatchback", drive="FWD", mass=1200, maxSpeed=160, traction=0.85, knee=90,
         gearSpeeds=[0, 40, 76, 112, 140], steer=40, highSteer=11, grip=1.2,
         length=3.9, width=1.72, wheelbase=2.45, track=1.5, radius=0.31, comY=0.42, engine="EngineLoop",
         colors=dict(body="#f2c230", trim="#222428", glass="#1c2630")),
    dict(index=2, style="sedan", drive="FWD", mass=1400, maxSpeed=175, traction=0.9, knee=100,
         gearSpeeds=[0, 42, 80, 115, 145, 165], steer=38, highSteer=10, grip=1.3,
         length=4.6, width=1.8, wheelbase=2.75, track=1.56, radius=0.33, comY=0.42, engine="EngineLoop2",
         colors=dict(body="#2f5fb3", trim="#1a1c20", glass="#18222c")),
    dict(index=3, style="coupe", drive="RWD", mass=1350, maxSpeed=200, traction=1.0, knee=100,
         gearSpeeds=[0, 48, 90, 128, 160, 185], steer=38, highSteer=9, grip=1.5,
         length=4.4, width=1.82, wheelbase=2.62, track=1.56, radius=0.33, comY=0.38, engine="EngineLoop3",
         colors=dict(body="#c3202a", trim="#151515", glass="#141a22")),
    dict(index=4, style="suv", drive="AWD", mass=1800, maxSpeed=170, traction=0.6, knee=70,
         gearSpeeds=[0, 38, 72, 106, 134, 155], steer=36, highSteer=9, grip=1.05,
         length=4.7, width=1.92, wheelbase=2.85, track=1.64, radius=0.38, comY=0.52, engine="EngineLoop5",
         colors=dict(body="#2e5a3a", trim="#2a2a2a", glass="#1a2228")),
    dict(index=5, style="police", drive="RWD", mass=1650, maxSpeed=215, traction=1.0, knee=110,
         gearSpeeds=[0, 50, 94, 134, 170, 195], steer=38, highSteer=10, grip=1.5,
         length=4.9, width=1.86, wheelbase=2.9, track=1.6, radius=0.34, comY=0.40, engine="EngineLoop4",
         colors=dict(body="#f4f4f4", trim="#101214", glass="#141c24")),
    dict(index=6, style="pickup", drive="RWD", mass=1750, maxSpeed=165, traction=0.85, knee=85,
         gearSpeeds=[0, 38, 72, 104, 132, 150], steer=36, highSteer=9, grip=1.25,
         length=5.2, width=1.9, wheelbase=3.1, track=1.64, radius=0.38, comY=0.50, engine="EngineLoop6",
         colors=dict(body="#e07020", trim="#2b2b2b", glass="#1a2229")),
    dict(index=7, style="muscle", drive="RWD", mass=1650, maxSpeed=220, traction=1.0, knee=115,
         gearSpeeds=[0, 52, 98, 140, 175, 200], steer=37, highSteer=9, grip=1.6,
         length=4.8, width=1.9, wheelbase=2.8, track=1.6, radius=0.35, comY=0.40, engine="EngineLoop7",
         colors=dict(body="#1b1b1f", trim="#e8e8e8", glass="#10161c")),
    dict(index=8, style="rally", drive="AWD", mass=1300, maxSpeed=205, traction=0.85, knee=95,
         gearSpeeds=[0, 46, 86, 122, 155, 182], steer=40, highSteer=11, grip=1.3,
         length=4.2, width=1.8, wheelbase=2.55, track=1.56, radius=0.33, comY=0.40, engine="EngineLoop3",
         colors=dict(body="#f0f0f0", trim="#1f5fd0", glass="#141c24")),
    dict(index=10, style="supercar", drive="AWD", mass=1450, maxSpeed=250, traction=0.85, knee=125,
         gearSpeeds=[0, 60, 110, 150, 190, 225], steer=36, highSteer=8, grip=1.6,
         length=4.5, width=1.98, wheelbase=2.7, track=1.68, radius=0.35, comY=0.34, engine="EngineLoop4",
         colors=dict(body="#9be22a", trim="#101010", glass="#0e1418")),
]

TRAVEL = 0.25          # suspension travel
TARGET = 0.1           # spring rest point (fraction of travel): the spring pushes from there
REST = 0.5             # fraction of travel used at rest
LIGHT_Y = 0.68         # height of the lamps


# ---------------------------------------------------------------------------------------------
# Bodies: each style its own model (art/blender/cars.py), the paint tinted in the car's colour.
# The models' wheels stand where the wheel colliders are (checked in wheel_places).
# ---------------------------------------------------------------------------------------------
MODEL_OF = {"hatchback": "Hatch.glb", "sedan": "Saloon.glb", "coupe": "Coupe.glb", "suv": "SUV.glb",
            "police": "Police.glb", "pickup": "Pickup.glb", "muscle": "Muscle.glb", "rally": "Rally.glb",
            "supercar": "Supercar.glb"}
LAMPS = [("Head Lamp L", "HeadLight.L"), ("Head Lamp R", "HeadLight.R"), ("Tail Lamp L", "TailLight.L"),
         ("Tail Lamp R", "TailLight.R"), ("Bar Red", "Siren.Red"), ("Bar Blue", "Siren.Blue"),
         ("Spot Lamp L", "SpotLamp.L"), ("Spot Lamp R", "SpotLamp.R")]


def car_model(c):
    return model(MODEL_OF[c["style"]])


def body_parts(c):
    m = car_model(c)
    parts = m.pieces("Body", tint=c["colors"]["body"])
    for name, node in LAMPS:
        if node in m.nodes:
            parts.append({"name": name, "position": r3(m.position(node)), "components": m.renderers(node, shadows=False)})
    if "Wheel.Spare" in m.nodes:
        parts.append({"name": "Spare Wheel", "position": r3(m.position("Wheel.Spare")), "rotation": [0, 90, 0],
                      "scale": r3(m.scale("Wheel.Spare")), "components": m.renderers("Wheel.Spare")})
    return parts


def wheel_places(c):
    """{key: (x, z)} of the hubs, from the model; they must be where the car's table puts its
    wheel colliders (track, wheelbase, radius), or the physics would move with the art."""
    m, out = car_model(c), {}
    for key in ("FL", "FR", "RL", "RR"):
        x, y, z = m.position("Wheel." + key)
        want = (c["track"] / 2 * (-1 if key[1] == "L" else 1), c["radius"], c["wheelbase"] / 2 * (1 if key[0] == "F" else -1))
        if max(abs(x - want[0]), abs(y - want[1]), abs(z - want[2])) > 1e-4:
            raise SystemExit("%s: Wheel.%s is at %s, the car's wheel collider at %s" % (m.file, key, r3([x, y, z]), r3(want)))
        out[key] = (round(x, 4), round(z, 4))
    return out


def colliders(c):
    """Boxes that keep clear of the wheels: chassis between the axles, bumpers outside them and
    an upper body above the tyres (broken-off wheels and the ground never start inside them)."""
    L, W, wb, r = c["length"], c["width"], c["wheelbase"], c["radius"]
    top_of_tyre = 2 * r + TRAVEL * REST + 0.02
    roof = {"suv": 1.75, "pickup": 1.75, "roadster": 1.0, "supercar": 1.12, "muscle": 1.3, "coupe": 1.28}.get(c["style"], 1.42)
    chassis_len = wb - 2 * r - 0.1
    nose = L / 2 - (wb / 2 + r + 0.05)
    out = [
        box_collider("Chassis", [0, (0.28 + top_of_tyre) / 2, 0], [W * 0.96, top_of_tyre - 0.28, chassis_len]),
        box_collider("Front Bumper", [0, (0.3 + top_of_tyre) / 2, L / 2 - nose / 2], [W * 0.96, top_of_tyre - 0.3, nose]),
        box_collider("Rear Bumper", [0, (0.3 + top_of_tyre) / 2, -L / 2 + nose / 2], [W * 0.96, top_of_tyre - 0.3, nose]),
        box_collider("Upper Body", [0, (top_of_tyre + roof) / 2, 0], [W * 0.9, roof - top_of_tyre, L * 0.98]),
    ]
    return out


# ---------------------------------------------------------------------------------------------
# Wheels
# ---------------------------------------------------------------------------------------------
def wheel(c, name, x, z, rear):
    r = c["radius"]
    load = c["mass"] * G / 4
    spring = load / ((REST - TARGET) * TRAVEL)
    damper = 0.45 * 2 * math.sqrt(spring * c["mass"] / 4)
    mount_y = TRAVEL * (1 - REST) + r
    tyre_w = 0.24 if c["mass"] < 1500 else 0.28
    if c["style"] == "supercar":
        tyre_w = 0.3
    # The primitive wheel stays on the model switched off: a wheel that breaks off in a crash
    # takes its collider shape from it. The model's wheel (the same unit size) is drawn.
    turned = [0, 180, 0] if x < 0 else None
    model_wheel = car_model(c).pieces("Wheel.FR", position=[0, 0, 0], rotation=turned)
    wheel_model = {
        "name": "Wheel Model",
        "position": [0, -TRAVEL * (1 - REST), 0],
        "scale": r3([tyre_w / 0.4, 2 * r, 2 * r]),
        "components": [{"type": "MeshRenderer", "enabled": False, "mesh": "Wheel", "color": "#1c1c1c"}],
        "children": model_wheel,
    }
    return {
        "name": name,
        "position": r3([x, mount_y, z]),
        "components": [
            {"type": "WheelCollider", "radius": r, "suspensionDistance": TRAVEL,
             "suspensionSpring": {"spring": round(spring), "damper": round(damper), "targetPosition": TARGET},
             "mass": 20, "wheelDampingRate": 0.25, "forceAppPointDistance": 0.12,
             "forwardFriction": {"extremumSlip": 0.4, "extremumValue": 1.0, "asymptoteSlip": 0.8,
                                 "asymptoteValue": 0.85, "stiffness": c["grip"]},
             # Rear tyres hold a little more sideways than the front ones: the car runs wide
             # at the limit instead of spinning. Stiffness stays 1 (the oil slick lowers it).
             "sidewaysFriction": {"extremumSlip": 0.2, "extremumValue": 1.1 if rear else 1.0,
                                  "asymptoteSlip": 0.5, "asymptoteValue": 0.8 if rear else 0.75, "stiffness": 1.0}},
            {"type": "WheelMarks"},
        ],
        "children": [wheel_model],
    }


# ---------------------------------------------------------------------------------------------
# Gearbox: every gear follows the same drive-force envelope inside its band (full force up to
# the knee, constant power after it), weaker below its band (the engine lugs) and fading past
# it, so the car pulls smoothly through the gears.
# ---------------------------------------------------------------------------------------------
def envelope(c, s):
    return min(1.0, c["knee"] / max(s, 1e-3))


def gears(c):
    gs = c["gearSpeeds"]
    out = []
    for i, lo in enumerate(gs):
        hi = gs[i + 1] if i + 1 < len(gs) else c["maxSpeed"] * 1.15
        keys = []
        if i == 0:
            speeds = [0, hi * 0.25, hi * 0.5, hi * 0.75, hi, hi * 1.25]
        else:
            speeds = [0, lo * 0.6, lo, lo + (hi - lo) / 3, lo + 2 * (hi - lo) / 3, hi, hi * 1.25]
        for s in speeds:
            if s > hi:
                shape = 0.25
            elif i > 0 and s < lo:
                shape = 0.55 + 0.45 * s / lo
            else:
                shape = 1.0
            keys.append({"speed": round(s, 2), "torque": round(envelope(c, s) * shape, 4)})
        out.append({"gearSpeed": lo, "torqueCurve": keys})
    return out


def brake_torque(c):
    """Full brake per wheel: about 0.65 of what a rear tyre can hold at rest, so a rear wheel
    does not lock even when the weight moves forward under braking (the highway rule brakes
    the rear wheels harder than the front ones)."""
    return int(round(0.65 * c["grip"] * c["mass"] * G / 4 * c["radius"], -1))


def launch_force(c):
    """Drive force (N, all driven wheels) from rest: the traction fraction of what the driven
    axle holds. A tyre pushed past its grip spins up (it slides with the asymptote value), so
    the force stays below what the asymptote holds as well."""
    mu, L, h = c["grip"], c["wheelbase"], c["comY"]
    front = 0.5 + 0.05 / L  # share of the weight on the front axle at rest (centre of mass 5 cm ahead)
    if c["drive"] == "FWD":
        a = mu * G * front / (1 + mu * h / L)
    elif c["drive"] == "RWD":
        a = mu * G * (1 - front)  # the weight moving back is the margin that keeps both tyres gripping
    else:
        a = mu * G
    return c["traction"] * c["mass"] * a


def engine_torque(c):
    driven = 4 if c["drive"] == "AWD" else 2
    return round(launch_force(c) / driven * c["radius"])


# ---------------------------------------------------------------------------------------------
# Lights
# ---------------------------------------------------------------------------------------------
def lights(c):
    L, W = c["length"], c["width"]
    front, rear = L / 2 + 0.05, -L / 2 - 0.05
    head = lambda: {"name": "Head light", "rotation": [4, 0, 0],
                    "components": [{"type": "Light", "lightType": "Spot", "intensity": 1, "color": "#fff4dc",
                                    "range": 40, "spotAngle": 55, "shadows": False}]}
    brake = lambda side, x: {
        "name": "Brake light " + side, "position": r3([x * (W / 2 - 0.22), LIGHT_Y, rear]),
        "components": [
            {"type": "Light", "lightType": "Point", "intensity": 0, "color": "#ff1a0a", "range": 5, "shadows": False},
            {"type": "TrailRenderer", "time": 0.45, "width": 0.16, "color": [1.0, 0.08, 0.04, 0.75],
             "minVertexDistance": 0.15}]}
    reverse = lambda side, x: {
        "name": "Reverse light " + side, "position": r3([x * (W / 2 - 0.45), LIGHT_Y - 0.1, rear]),
        "components": [{"type": "Light", "lightType": "Point", "intensity": 0, "color": "#f0f4ff", "range": 6,
                        "shadows": False}]}
    children = [
        {"name": "Front Left", "position": r3([-(W / 2 - 0.3), LIGHT_Y, front]), "children": [head()]},
        {"name": "Front Right", "position": r3([W / 2 - 0.3, LIGHT_Y, front]), "children": [head()]},
        brake("L", -1), brake("R", 1), reverse("L", -1), reverse("R", 1),
    ]
    if c["style"] == "police":
        children.append({"name": "Sirens", "position": [0, 1.62, -0.1], "children": [
            {"name": "Siren Red", "position": [-0.35, 0, 0],
             "components": [{"type": "Light", "lightType": "Point", "intensity": 0, "color": "#ff2020", "range": 12,
                             "shadows": False}]},
            {"name": "Siren Blue", "position": [0.35, 0, 0],
             "components": [{"type": "Light", "lightType": "Point", "intensity": 0, "color": "#2a48ff", "range": 12,
                             "shadows": False}]},
        ]})
    return {"name": "Lights", "children": children}


# ---------------------------------------------------------------------------------------------
def car(c):
    name = "Car%d" % c["index"]
    wheels = {key: wheel(c, key, x, z, key[0] == "R") for key, (x, z) in wheel_places(c).items()}
    w = lambda k: "%s/Wheels/%s" % (name, k)
    lp = lambda p: "%s/Lights/%s" % (name, p)
    controller = {
        "type": "VehicleController",
        "wheelDrive": c["drive"],
        "engineTorque": engine_torque(c),
        "brakeTorque": brake_torque(c),
        "maxSpeed": c["maxSpeed"],
        "steerAngle": c["steer"],
        "highSpeedSteerAngle": c["highSteer"],
        "highSpeedSteerSpeed": 100,
        "totalGears": len(c["gearSpeeds"]),
        "gears": gears(c),
        "automaticGear": True,
        "automaticReverse": False,
        "useDifferential": True,
        "minEngineRPM": 1000,
        "maxEngineRPM": 6500 if c["maxSpeed"] >= 200 else 6000,
        # Engine rpm per summed front-wheel rpm: sets where the gearbox shifts down (engine
        # below minimum rpm + 1000) at 0.8 of the second gear's speed, and lower gears below
        # their own bands: rate = 3000 rpm x radius / (6.366 x 0.8 x gear speed of gear 1).
        "gearShiftingRate": round(589.0 * c["radius"] / c["gearSpeeds"][1], 2),
        "antiRollStiffness": round(10000 * c["mass"] / 1400),
        "FrontLeftWheelCollider": w("FL"), "FrontRightWheelCollider": w("FR"),
        "RearLeftWheelCollider": w("RL"), "RearRightWheelCollider": w("RR"),
        "FrontLeftWheelTransform": w("FL/Wheel Model"), "FrontRightWheelTransform": w("FR/Wheel Model"),
        "RearLeftWheelTransform": w("RL/Wheel Model"), "RearRightWheelTransform": w("RR/Wheel Model"),
        "engineClip": c["engine"], "skidClip": "Skid", "hornClip": "Horn", "engineStartClip": "EngineStart",
        "crashClips": ["Crash", "Crash2", "Crash3"], "gearShiftingClips": ["GearShift", "GearShift2"],
        "headLights": [lp("Front Left/Head light"), lp("Front Right/Head light")],
        "brakeLights": [lp("Brake light L"), lp("Brake light R")],
        "reverseLights": [lp("Reverse light L"), lp("Reverse light R")],
        "useTouchInput": True,
        "autoFindButtons": True,
    }
    cam = {"type": "VehicleCameraConfig", "distance": round(7.5 + c["length"] * 0.6, 1),
           "height": round(2.2 + c["length"] * 0.15, 1), "reverseCam": True}
    obj = {
        "comment": "Player vehicle %d (%s, %s). Generated by scripts/gen_vehicles.py." % (c["index"], c["style"], c["drive"]),
        "name": name,
        "tag": "Player",
        "layer": "Vehicle",
        "components": [
            {"type": "RigidBody", "mass": c["mass"], "centerOfMass": r3([0, c["comY"], 0.05]), "angularDrag": 0.1,
             "collisionDetectionMode": "Continuous"},
            controller,
            cam,
            {"type": "DistanceTravel"},  # the HUD's speed, distance and best-distance texts
        ] + siren(c, name),
        "children": [
            {"name": "Body", "children": body_parts(c)},
            {"name": "Colliders", "children": colliders(c)},
            {"name": "Wheels", "children": [wheels["FL"], wheels["FR"], wheels["RL"], wheels["RR"]]},
            lights(c),
        ],
    }
    set_layer(obj, "Vehicle")
    return obj


# ---------------------------------------------------------------------------------------------
# The helicopter (vehicle index 8, Car9): flown by ChopperController on four skid wheels.
# Light on purpose: the flight model's forces are fixed (full lift 500 N), so 40 kg hovers at
# about 0.78 throttle, climbs at 2.7 m/s^2 under full throttle and sinks slowly when released.
# Travel force per degree of pitch or roll (LinearTorque) is tuned down for that mass.
# ---------------------------------------------------------------------------------------------
HELI = dict(mass=40.0, skidRadius=0.1, skidTravel=0.2, skidX=0.9, skidZ=1.0, rotorY=2.45, tailZ=-5.0,
            colors=dict(body="#d33a2c", trim="#2a2d33", glass="#1b2a38", rotor="#1c1c1e"))


def heli_skid_wheel(name, x, z):
    h = HELI
    load = h["mass"] * G / 4
    spring = load / ((REST - TARGET) * h["skidTravel"])
    damper = 0.6 * 2 * math.sqrt(spring * h["mass"] / 4)
    return {
        "name": name,
        "position": r3([x, h["skidTravel"] * (1 - REST) + h["skidRadius"], z]),
        "components": [
            {"type": "WheelCollider", "radius": h["skidRadius"], "suspensionDistance": h["skidTravel"],
             "suspensionSpring": {"spring": round(spring), "damper": round(damper), "targetPosition": TARGET},
             "mass": 2, "wheelDampingRate": 1.0,
             "forwardFriction": {"extremumSlip": 0.4, "extremumValue": 1.0, "asymptoteSlip": 0.8,
                                 "asymptoteValue": 0.8, "stiffness": 1.5},
             "sidewaysFriction": {"extremumSlip": 0.2, "extremumValue": 1.0, "asymptoteSlip": 0.5,
                                  "asymptoteValue": 0.8, "stiffness": 1.5}},
        ],
    }


HELI_MODEL = "Heli.glb"


def heli_body():
    m = model(HELI_MODEL)
    return m.pieces("Body", tint=HELI["colors"]["body"]) + [
        {"name": "Beacon Lamp", "position": r3(m.position("Beacon")), "components": m.renderers("Beacon", shadows=False)}]


def heli_rotors():
    """The rotors at the model's hubs: bladed, and blurred (shown while they spin fast)."""
    m = model(HELI_MODEL)
    blur = lambda name, node: {"name": name, "position": r3(m.position(node)), "active": False,
                               "components": m.renderers(node, shadows=False)}
    return [{"name": "Main Rotor", "position": r3(m.position("MainRotor")), "components": m.renderers("MainRotor")},
            blur("Main Rotor Blur", "MainRotorBlur"),
            {"name": "Tail Rotor", "position": r3(m.position("TailRotor")), "components": m.renderers("TailRotor")},
            blur("Tail Rotor Blur", "TailRotorBlur")]


def helicopter():
    name, h = "Car9", HELI
    x, z = h["skidX"], h["skidZ"]
    skid_wheels = [heli_skid_wheel("FL", -x, z), heli_skid_wheel("FR", x, z),
                   heli_skid_wheel("RL", -x, -z), heli_skid_wheel("RR", x, -z)]
    skids = model(HELI_MODEL)
    skid_model = lambda side, sx: {"name": "Skid " + side, "position": r3(skids.position("Skid." + side)),
                                   "components": skids.renderers("Skid." + side)}
    p = lambda path: "%s/%s" % (name, path)
    chopper = {
        "type": "ChopperController",
        "mobileController": True,
        "demoGUI": False,
        "dashBoard": True,
        "gyroTiltMultiplier": 2,
        "LinearTorque": 12,
        "COM": p("COM"),
        "MainPropeller": p("Rotors/Main Rotor"), "MainPropellerSpinning": p("Rotors/Main Rotor Blur"),
        "TailPropeller": p("Rotors/Tail Rotor"), "TailPropellerSpinning": p("Rotors/Tail Rotor Blur"),
        "engineBootTime": 2,
        "EngineStartSound": "EngineStart", "EngineIdleSound": "Rotor", "EngineHardSound": "EngineLoop",
        "EngineHardGSound": "Rotor", "EngineCrashSound": "Crash",
        "altitudeIndicator": "white#58c8ff", "arrowIndicator": "ui/gauge_arrow", "altitudeScale": "ui/gauge_scale",
    }
    obj = {
        "comment": "Player vehicle 9: the helicopter (vehicle index 8). Generated by scripts/gen_vehicles.py.",
        "name": name,
        "tag": "Player",
        "components": [
            {"type": "RigidBody", "mass": h["mass"], "drag": 0.35, "angularDrag": 2.5,
             "collisionDetectionMode": "Continuous"},
            chopper,
            {"type": "VehicleCameraConfig", "distance": 20, "height": 7, "reverseCam": False},
            {"type": "ExhaustGasses", "plume": p("Exhaust")},
            {"type": "ChopperSledge", "col": p("Skids/FL"), "sledge": p("Skid Models/Skid L")},
            {"type": "ChopperSledge", "col": p("Skids/FR"), "sledge": p("Skid Models/Skid R")},
            {"type": "DistanceTravel"},
        ],
        "children": [
            {"name": "COM", "position": [0, 0.9, 0.1]},
            {"name": "Body", "children": heli_body()},
            {"name": "Rotors", "children": heli_rotors()},
            {"name": "Skid Models", "children": [skid_model("L", -x), skid_model("R", x)]},
            {"name": "Exhaust", "position": [0, 1.95, -1.3], "scale": [0.25, 0.25, 0.6],
             "components": [{"type": "MeshRenderer", "mesh": "Cone", "color": [0.45, 0.45, 0.5, 0.3],
                             "emission": [0.05, 0.05, 0.06, 1], "blend": "Transparent", "castShadows": False}],
             "rotation": [180, 0, 0]},
            {"name": "Colliders", "children": [
                box_collider("Cabin", [0, 1.3, 0.1], [1.5, 1.2, 3.2]),
                box_collider("Tail", [0, 1.6, -3.1], [0.35, 0.5, 3.8]),
            ]},
            {"name": "Skids", "children": skid_wheels},
            {"name": "Lights", "children": [
                {"name": "Head light", "position": [0, 0.9, 1.7], "rotation": [20, 0, 0],
                 "components": [{"type": "Light", "lightType": "Spot", "intensity": 1, "color": "#fff4dc",
                                 "range": 45, "spotAngle": 50, "shadows": False}]},
                {"name": "Beacon", "position": [0, 2.75, -0.4],
                 "components": [{"type": "Light", "lightType": "Point", "intensity": 0.6, "color": "#ff3020",
                                 "range": 6, "shadows": False},
                                {"type": "TrailRenderer", "time": 0.3, "width": 0.1, "color": [1.0, 0.2, 0.1, 0.6],
                                 "minVertexDistance": 0.2}]},
            ]},
        ],
    }
    set_layer(obj, "Vehicle")
    return obj


def siren(c, name):
    # The police car's roof lights flash in the siren pattern all the time.
    if c["style"] != "police":
        return []
    return [{"type": "LightsSiren", "sirenOn": True,
             "lightGroup1": ["%s/Lights/Sirens/Siren Red" % name],
             "lightGroup2": ["%s/Lights/Sirens/Siren Blue" % name]}]


def light_shaft():
    # A soft additive cone along the headlight's +z: apex at the lamp, 7 m long, 3 m across.
    return {
        "comment": "Night headlight beam put under every \"Head light\" by the spawner. Generated by scripts/gen_vehicles.py.",
        "name": "LightShaft",
        "components": [],
        "children": [
            {"name": "Beam", "scale": [3.0, 1.6, 7.0],
             "components": [{"type": "MeshRenderer", "mesh": "Cone", "color": [1.0, 0.95, 0.8, 0.18],
                             "emission": [0.22, 0.2, 0.16, 1.0], "blend": "Additive", "castShadows": False,
                             "receiveShadows": False}]},
            {"name": "Core", "scale": [1.2, 0.7, 4.0],
             "components": [{"type": "MeshRenderer", "mesh": "Cone", "color": [1.0, 0.97, 0.85, 0.25],
                             "emission": [0.3, 0.28, 0.22, 1.0], "blend": "Additive", "castShadows": False,
                             "receiveShadows": False}]},
        ],
    }


# Surfaces for the full-shading quality levels: glossy paint and glass, metal rims. A colour
# not listed keeps the matte default (roughness 1), which is how level 0 draws everything.
def surfaces(colors):
    table = {colors["body"]: (0.3, 0.0), colors["glass"]: (0.08, 0.0), "#b8bcc4": (0.4, 0.5), "#8a8e96": (0.5, 0.5)}

    def walk(o):
        for comp in o.get("components", []):
            if comp.get("type") == "MeshRenderer" and isinstance(comp.get("color"), str) and comp["color"] in table:
                comp["roughness"], comp["metalness"] = table[comp["color"]]
        for child in o.get("children", []):
            walk(child)
    return walk


def main():
    for c in CARS:
        template = car(c)
        surfaces(c["colors"])(template)
        write("resources/PlayerVehicles/Car%d.json" % c["index"], template)
    write("resources/PlayerVehicles/Car9.json", helicopter())
    write("resources/LightShaft.json", light_shaft())


if __name__ == "__main__":
    main()
