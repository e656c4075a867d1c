"""Reading the committed models (assets/resources/Models/*.glb, made by art/build.sh) for the
generators: where a model's nodes are, in the game's axes, and the renderers that draw them.

A .glb's JSON chunk names its nodes (translation, rotation, scale) and the materials of each
mesh's primitives; the engine loads the meshes as "Models/<file>/<node>/<primitive>" and the
materials as "Models/<file>/<material>". glTF's x is mirrored into the game's (x right).
The paint material is white; a renderer's tint gives it the car's colour.
"""

import json
import os
import struct

from scene_kit import ASSETS, r3

MODELS = os.path.join(ASSETS, "resources", "Models")
PAINT = "Paint"
# Materials of small or see-through parts: they cast no shadow (the paint's covers them).
NO_SHADOW = {"Glass", "Chrome", "Grille", "Rim", "Trim", "WindowLit"}
_cache = {}


class Model:
    """One model file: node places and primitive materials."""

    def __init__(self, file):
        self.file = file
        with open(os.path.join(MODELS, file), "rb") as f:
            data = f.read()
        magic, _, _ = struct.unpack_from("<III", data, 0)
        length, kind = struct.unpack_from("<II", data, 12)
        if magic != 0x46546C67 or kind != 0x4E4F534A:
            raise SystemExit("%s is not a glTF binary" % file)
        doc = json.loads(data[20:20 + length])
        self.materials = [m["name"] for m in doc.get("materials", [])]
        self.nodes = {n["name"]: n for n in doc["nodes"]}
        self.meshes = doc["meshes"]
        self.accessors = doc["accessors"]

    def position(self, node):
        """The node's place (metres, game axes)."""
        x, y, z = self.nodes[node].get("translation", [0, 0, 0])
        return [-x, y, z]

    def bounds(self, node):
        """(lowest, highest) corner of the node's mesh in its own space (game axes)."""
        mesh = self.meshes[self.nodes[node]["mesh"]]
        lo, hi = [1e9] * 3, [-1e9] * 3
        for p in mesh["primitives"]:
            a = self.accessors[p["attributes"]["POSITION"]]
            for k, (mn, mx) in enumerate(zip(a["min"], a["max"])):
                if k == 0:
                    mn, mx = -mx, -mn
                lo[k], hi[k] = min(lo[k], mn), max(hi[k], mx)
        return lo, hi

    def scale(self, node):
        return self.nodes[node].get("scale", [1, 1, 1])

    def primitives(self, node):
        """[(asset name of the mesh, material name)] of the node's primitives."""
        mesh = self.meshes[self.nodes[node]["mesh"]]
        return [("Models/%s/%s/%d" % (self.file, node, k), self.materials[p["material"]])
                for k, p in enumerate(mesh["primitives"])]

    def renderers(self, node, tint=None, shadows=True, tinted=(PAINT,)):
        """MeshRenderer components drawing the node, one per primitive; the materials named in
        `tinted` (the paint) tinted."""
        out = []
        for mesh, material in self.primitives(node):
            comp = {"type": "MeshRenderer", "mesh": mesh, "material": "Models/%s/%s" % (self.file, material)}
            if tint and material in tinted:
                comp["tint"] = tint
            if not shadows or material in NO_SHADOW:
                comp["castShadows"] = False
            out.append(comp)
        return out

    def pieces(self, node, tint=None, shadows=True, position=None, scale=None, rotation=None):
        """The node as objects, one per primitive named after its material, at the node's
        place (or the one given)."""
        objs = []
        for comp in self.renderers(node, tint, shadows):
            o = {"name": comp["material"].rsplit("/", 1)[1],
                 "position": r3(self.position(node) if position is None else position), "components": [comp]}
            if scale is not None:
                o["scale"] = r3(scale)
            if rotation is not None:
                o["rotation"] = rotation
            objs.append(o)
        return objs


    def placed(self, name, node, position, yaw=None, tint=None, shadows=True, tinted=(PAINT,), children=()):
        """One object drawing the node at a place (yaw in degrees about y): its first primitive
        on the object, the others on children named after their materials."""
        comps = self.renderers(node, tint, shadows, tinted)
        o = {"name": name, "position": r3(position), "components": comps[:1]}
        if yaw:
            o["rotation"] = [0, yaw, 0]
        kids = [{"name": comp["material"].rsplit("/", 1)[1], "components": [comp]} for comp in comps[1:]]
        kids += list(children)
        if kids:
            o["children"] = kids
        return o


def model(file):
    if file not in _cache:
        _cache[file] = Model(file)
    return _cache[file]
