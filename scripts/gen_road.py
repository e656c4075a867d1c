#!/usr/bin/env python3
"""Writes the highway's road segment (assets/resources/Road/Segment.json) from the town and
road models (art/blender/town.py, road.py):

    python3 scripts/gen_road.py [--out ASSETS_DIR]

A segment is 60.35 m long along z, centred on its pivot, road surface at y = 0; four end to end
make the 241.4 m chain that RoadPooling leap-frogs. Lanes at x = -3, 0, 3. What the cars touch
is the same in every segment: the slab (12.4 x 0.1 on the Ground layer) and the guard rails'
colliders at x = +-5.9. Around them the segment carries four looks, children named after
them, of which RoadPooling shows one by the segment's place along the road:
  City       pavements, rows of shops, flats and towers, planters, a sign gantry over the road
  Suburb     grass verges, houses set back among trees, a billboard
  Bridge     the road on a deck over a river, parapets, piers and banks
  Underpass  the road in a cutting under a cross street, with shops on the ground above
Street lights (with their lamps' lights, lit at night) stand in every look at the same places.
"""

import model_kit
from scene_kit import r3, write

LENGTH = 60.35
TOWN = model_kit.model("Town.glb")
ROAD = model_kit.model("Road.glb")
DESIGNS = ("City", "Suburb", "Bridge", "Underpass")
# Wall tints (the atlas's walls are light): warm plasters, greys and a pale blue.
TINTS = ["#f2e6d2", "#d9dde2", "#e8cbb5", "#f5f1e8", "#c9d3dc", "#ecd9bd", "#dfe6d8", "#e3d0c8"]


def town(name, node, pos, yaw=None, tint=None, shadows=True, children=()):
    return TOWN.placed(name, node, pos, yaw, tint, shadows, tinted=("Town",), children=children)


def road(name, node, pos=(0, 0, 0), shadows=False):
    return ROAD.placed(name, node, pos, shadows=shadows)


def fixed_parts():
    """The slab and guard colliders the cars touch, the carriageway, rails and street lights."""
    out = [{"name": "Slab", "layer": "Ground", "position": [0, -0.05, 0],
            "components": [{"type": "BoxCollider", "size": [12.4, 0.1, LENGTH]}]},
           road("Carriageway", "Carriageway")]
    for side, x in (("L", -5.9), ("R", 5.9)):
        out.append({"name": "Guard Rail " + side, "position": [x, 0.55, 0], "scale": [0.12, 0.35, LENGTH],
                    "components": [{"type": "BoxCollider"}]})
        out.append(town("Guard Rail Model " + side, "GuardRail", (x, 0, 0), 180 if x > 0 else None, shadows=False))
    for x in (-6.6, 6.6):
        for z in (-15.088, 15.088):
            arm = 1.7 if x < 0 else -1.7
            glow = {"name": "Lamp Light", "position": r3([arm, 6.6, 0]),
                    "components": [{"type": "Light", "lightType": "Point", "intensity": 1.3, "color": "#ffd9a0",
                                    "range": 16, "shadows": False}]}
            lamp = TOWN.placed("Lamp Head", "StreetLight.Lamp", (0, 0, 0), shadows=False)
            out.append({"name": "Street Lamp", "position": r3([x, 0, z]), "children": [
                dict(town("Pole", "StreetLight", (0, 0, 0), 180 if x > 0 else None, shadows=False),
                     children=[lamp]), glow]})
    return out


def building(node, x, z, k, y=0.0):
    """A building with its front to the road: yaw 90 on the left (x < 0), -90 on the right.
    Buildings cast no shadow: their storeys of quads in the shadow pass cost software GL a
    fifth of the frame; trees, the gantry, the bridge and the cross street still do."""
    return town("Building", node, (x, y, z), 90 if x < 0 else -90, TINTS[k % len(TINTS)], shadows=False)


def city():
    # (node, depth across the road, z); the front row stands 11 m out, a taller row behind.
    rows = {-1: [("Block", 10, -20.0), ("Shop", 8, -4.5), ("Tower", 12, 9.5), ("Brick", 12, 23.5)],
            1: [("Brick", 12, -23.0), ("Office", 12, -7.0), ("Shop", 8, 8.5), ("Block", 10, 21.5)]}
    back = {-1: [("Tower", -16.0), ("Tower", 16.0)], 1: [("Tower", -10.0), ("Block", 18.0)]}
    out, k = [road("Pavements", "Pavements"), road("Verge", "Verge.Town")], 0
    for s in (-1, 1):
        for node, depth, z in rows[s]:
            out.append(building(node, s * (11.0 + depth / 2), z, k))
            k += 3
        for node, z in back[s]:
            out.append(building(node, s * 40.0, z, k))
            k += 5
        for z in (-12.0, 1.5, 16.0):
            out.append(town("Planter", "Planter", (s * 9.0, 0.15, z), shadows=False))
            out.append(town("Tree", "Tree", (s * 9.0, 0.75, z)))
    out.append(town("Gantry", "Gantry", (0, 0, 27.0)))
    return {"name": "City", "children": out}


def suburb():
    houses = {-1: [("House", 18.0, -19.0), ("Bungalow", 19.0, 2.0), ("House", 18.0, 21.0)],
              1: [("Bungalow", 19.0, -16.0), ("House", 18.0, 6.0), ("House", 18.0, 24.0)]}
    trees = {-1: [(-9.5, -26.0), (-11.0, -9.0), (-10.0, 11.0), (-26.0, -6.0), (-28.0, 12.0), (-40.0, -18.0)],
             1: [(10.0, -27.0), (11.5, -5.0), (9.5, 14.0), (27.0, -27.0), (30.0, 16.0), (42.0, 2.0)]}
    out, k = [road("Verge", "Verge.Open")], 1
    for s in (-1, 1):
        for node, x, z in houses[s]:
            out.append(building(node, s * x, z, k))
            k += 3
        for i, (x, z) in enumerate(trees[s]):
            out.append(town("Tree", "Pine" if (i + (s > 0)) % 3 == 0 else "Tree", (x, 0, z)))
    out.append(town("Billboard", "Billboard", (-9.5, 0, 26.0)))
    return {"name": "Suburb", "children": out}


def bridge():
    return {"name": "Bridge", "children": [road("Bridge", "Bridge", shadows=True), road("River", "River")]}


def underpass():
    out = [road("Underpass", "Underpass", shadows=True)]
    k = 2
    for s in (-1, 1):
        for node, depth, z in (("Shop", 8, -20.0), ("Brick", 12, 20.0)):
            out.append(building(node, s * (12.0 + depth / 2), z, k, y=6.0))
            k += 3
        out.append(town("Tree", "Tree", (s * 10.0, 6.0, -6.0)))
        out.append(town("Tree", "Tree", (s * 10.0, 6.0, 9.0)))
    return {"name": "Underpass", "children": out}


def segment():
    return {"comment": "Highway road segment, generated by scripts/gen_road.py: 60.35 m long along z, centred on its "
                       "pivot, road surface at y = 0. Four segments end to end make the 241.4 m chain that RoadPooling "
                       "leap-frogs. Lanes at x = -3, 0, 3; guard rails at +-5.9. The looks City, Suburb, Bridge and "
                       "Underpass are children; RoadPooling shows one.",
            "name": "Segment",
            "children": fixed_parts() + [look(city(), True), look(suburb()), look(bridge()), look(underpass())]}


def look(o, shown=False):
    """A look starts hidden but for the first; RoadPooling shows each segment's own at its start."""
    if not shown:
        o["active"] = False
    return o


def main():
    write("resources/Road/Segment.json", segment())


if __name__ == "__main__":
    main()
