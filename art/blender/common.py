"""Shared pieces of the model scripts run in Blender 3.4 (art/build.sh): an empty scene,
materials, bevelled profiles, lathed solids, a deterministic PNG writer and the .glb export.

Geometry is given in the game's axes (x right, y up, z forward, metres; the model's front
faces +z) and turned into Blender's (z up, front towards -y) on the way in, so that the glTF
exporter's +Y-up conversion lands the model with its front along glTF +z. The engine's loader
mirrors glTF's x back (glTF is right-handed, the game left-handed).

Everything written is a function of the numbers in the scripts: no random state, no clock,
no file names of the machine; the exporter's generator string is replaced by a fixed one.
"""

import json
import math
import os
import struct
import sys
import tempfile
import zlib

import bmesh
import bpy

GENERATOR = "Overtake art/blender"


# ---------------------------------------------------------------------------------------------
# Scene and command line
# ---------------------------------------------------------------------------------------------
def output_path():
    """The .glb path after `--` on Blender's command line."""
    args = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    if len(args) != 1:
        sys.exit("usage: blender -b --factory-startup -noaudio -P SCRIPT.py -- OUT.glb")
    return os.path.abspath(args[0])


def empty_scene():
    bpy.ops.wm.read_factory_settings(use_empty=True)


def to_blender(p):
    """Game axes (x right, y up, z forward) to Blender's (z up, front towards -y)."""
    x, y, z = p
    return (-x, -z, y)


# ---------------------------------------------------------------------------------------------
# Colours, textures, materials
# ---------------------------------------------------------------------------------------------
def linear(hex_color):
    """An sRGB "#rrggbb" colour as the linear RGB that glTF factors hold."""
    h = hex_color.lstrip("#")
    out = []
    for i in range(0, 6, 2):
        c = int(h[i:i + 2], 16) / 255.0
        out.append(c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4)
    return out


_texture_dir = tempfile.mkdtemp(prefix="overtake-art-")


def png_bytes(width, height, pixel):
    """A PNG of width x height RGBA pixels, pixel(x, y) -> (r, g, b, a) 0..255, rows top first.
    The same pixels always give the same bytes (fixed filter and compression level)."""
    rows = b"".join(b"\x00" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


class Canvas:
    """RGBA pixels painted by rectangles (rows top first), for texture atlases."""

    def __init__(self, width, height, color=(0, 0, 0, 255)):
        self.width, self.height = width, height
        self.px = bytearray(bytes(color) * (width * height))

    def rect(self, x0, y0, x1, y1, color, noise=0, seed=0):
        """Fills [x0, x1) x [y0, y1) with the colour, each channel moved by up to +-noise by a
        hash of the pixel (the same pixels every run)."""
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                d = int((hash01(x, y, seed) * 2 - 1) * noise) if noise else 0
                i = (y * self.width + x) * 4
                self.px[i:i + 4] = bytes((clamp8(color[0] + d), clamp8(color[1] + d), clamp8(color[2] + d),
                                          color[3] if len(color) > 3 else 255))

    def get(self, x, y):
        i = (y * self.width + x) * 4
        return tuple(self.px[i:i + 4])

    def shade(self, x0, y0, x1, y1, amount):
        """Adds amount (may be negative) to the colour of the pixels in the rectangle."""
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                i = (y * self.width + x) * 4
                for k in range(3):
                    self.px[i + k] = clamp8(self.px[i + k] + amount)

    def half(self):
        """The canvas at half the size each way, each pixel the mean of four: atlases are painted
        at twice the resolution they ship at (memory on the phone and in software GL)."""
        out = Canvas(self.width // 2, self.height // 2)
        for y in range(out.height):
            for x in range(out.width):
                quad = [self.get(2 * x + dx, 2 * y + dy) for dx in (0, 1) for dy in (0, 1)]
                i = (y * out.width + x) * 4
                out.px[i:i + 4] = bytes((sum(p[k] for p in quad) + 2) // 4 for k in range(4))
        return out

    def image(self, name):
        return texture(name, self.width, self.height, lambda x, y: self.get(x, y))


def hash01(x, y, seed=0):
    """A fixed pseudo-random value in [0, 1) of integer coordinates (no random state)."""
    h = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFFFF) / float(0x1000000)


def clamp8(v):
    return 0 if v < 0 else 255 if v > 255 else int(v)


def rgb(hex_color):
    h = hex_color.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in range(0, 6, 2))


def texture(name, width, height, pixel):
    """A Blender image read from a PNG we write (the exporter copies the file's bytes)."""
    path = os.path.join(_texture_dir, name + ".png")
    with open(path, "wb") as f:
        f.write(png_bytes(width, height, pixel))
    image = bpy.data.images.load(path)
    image.name = name
    return image


def material(name, color, emission=None, metallic=0.0, roughness=0.55, alpha=None, image=None):
    """A Principled material: base colour (sRGB hex), optional emission, alpha (blended) and
    a texture multiplying the base colour."""
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    bsdf = m.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = linear(color) + [1.0]
    bsdf.inputs["Metallic"].default_value = metallic
    bsdf.inputs["Roughness"].default_value = roughness
    if emission:
        bsdf.inputs["Emission"].default_value = linear(emission) + [1.0]
        bsdf.inputs["Emission Strength"].default_value = 1.0
    if image is not None:
        node = m.node_tree.nodes.new("ShaderNodeTexImage")
        node.image = image
        m.node_tree.links.new(node.outputs["Color"], bsdf.inputs["Base Color"])
        if alpha is not None:
            m.node_tree.links.new(node.outputs["Alpha"], bsdf.inputs["Alpha"])
    if alpha is not None:
        if image is None:
            bsdf.inputs["Alpha"].default_value = alpha
        m.blend_method = "BLEND"
    return m


# ---------------------------------------------------------------------------------------------
# Meshes
# ---------------------------------------------------------------------------------------------
class Part:
    """Faces gathered in game axes, each with a material slot, made into one Blender object."""

    def __init__(self):
        self.verts, self.faces, self.slots, self.fixed, self.uvs = [], [], [], [], []

    def add(self, points, faces, slot=0, fixed=False, uvs=None):
        """fixed: the faces are wound as they should face (open pieces: panes, surrounds);
        the others belong to closed solids whose normals make_object points outwards.
        uvs: per face, one (u, v) per corner (v up), for faces cut from a texture atlas."""
        base = len(self.verts)
        self.verts += [tuple(p) for p in points]
        self.faces += [[base + i for i in f] for f in faces]
        self.slots += [slot] * len(faces)
        self.fixed += [fixed] * len(faces)
        self.uvs += list(uvs) if uvs is not None else [None] * len(faces)
        return self

    def extend(self, other, slot=None):
        base = len(self.verts)
        self.verts += other.verts
        self.faces += [[base + i for i in f] for f in other.faces]
        self.slots += [slot if slot is not None else s for s in other.slots]
        self.fixed += other.fixed
        self.uvs += other.uvs
        return self


def make_object(name, part, materials, position=(0, 0, 0), smooth_angle=35.0, bevel=None, closed=True,
                parent=None, uv=None):
    """One object from a part. closed: the faces enclose a solid, so their normals are made to
    point out; otherwise each face keeps its winding (counter-clockwise seen from outside, in
    game axes). bevel: (width m, segments) rounds edges sharper than 30 degrees.
    uv(x, y, z) -> (u, v): texture coordinates from the object's own game-axes positions (v up);
    none = the mesh has no texture coordinates."""
    mesh = bpy.data.meshes.new(name)
    # The game-to-Blender map mirrors, so each face's order is reversed to keep it facing out.
    mesh.from_pydata([to_blender(p) for p in part.verts], [], [list(reversed(f)) for f in part.faces])
    for poly, slot in zip(mesh.polygons, part.slots):
        poly.material_index = slot
    for m in materials:
        mesh.materials.append(m)
    bm = bmesh.new()
    bm.from_mesh(mesh)
    bm.faces.ensure_lookup_table()
    if any(f is not None for f in part.uvs):
        # Corner texture coordinates, set before doubles merge (loops keep them); the faces
        # went in reversed, so their corners' coordinates are too.
        layer = bm.loops.layers.uv.new("UV")
        for face, corners in zip(bm.faces, part.uvs):
            for loop, corner in zip(face.loops, reversed(corners or [(0.0, 0.0)] * len(face.loops))):
                loop[layer].uv = corner
    solid = [bm.faces[i] for i, fixed in enumerate(part.fixed) if not fixed]
    bmesh.ops.remove_doubles(bm, verts=bm.verts, dist=1e-5)
    if closed:
        bmesh.ops.recalc_face_normals(bm, faces=[f for f in solid if f.is_valid])
    bm.to_mesh(mesh)
    bm.free()
    if uv is not None:
        layer = mesh.uv_layers.new(name="UV")
        for loop in mesh.loops:
            bx, by, bz = mesh.vertices[loop.vertex_index].co
            layer.data[loop.index].uv = uv(-bx, bz, -by)
    for poly in mesh.polygons:
        poly.use_smooth = True
    mesh.use_auto_smooth = True
    mesh.auto_smooth_angle = math.radians(smooth_angle)
    obj = bpy.data.objects.new(name, mesh)
    bpy.context.scene.collection.objects.link(obj)
    obj.location = to_blender(position)
    if parent is not None:
        obj.parent = parent
    if bevel:
        mod = obj.modifiers.new("Bevel", "BEVEL")
        mod.width, mod.segments = bevel
        mod.limit_method = "ANGLE"
        mod.angle_limit = math.radians(30)
        mod.harden_normals = False
    return obj


def empty(name, position, parent=None):
    """A marker node (a lamp's or a hub's place) with no mesh."""
    obj = bpy.data.objects.new(name, None)
    bpy.context.scene.collection.objects.link(obj)
    obj.location = to_blender(position)
    if parent is not None:
        obj.parent = parent
    return obj


def instance(name, source, position, scale=(1, 1, 1), yaw=0.0):
    """Another node drawing the same mesh (stored once in the file, so the source has no
    modifiers); scale in game axes, yaw in degrees about the vertical."""
    obj = bpy.data.objects.new(name, source.data)
    bpy.context.scene.collection.objects.link(obj)
    obj.location = to_blender(position)
    sx, sy, sz = scale
    obj.scale = (sx, sz, sy)
    obj.rotation_euler = (0.0, 0.0, math.radians(yaw))
    return obj


def prism(profile, x_half, taper=None):
    """A side profile [(z, y), ...] (a simple polygon) extruded across x from -x_half to
    +x_half. taper(z, y) -> factor on x for each profile point (plan-view rounding, tumblehome)."""
    n = len(profile)
    pts = []
    for side in (-1, 1):
        for z, y in profile:
            f = taper(z, y) if taper else 1.0
            pts.append((side * x_half * f, y, z))
    faces = [list(range(n)), list(range(2 * n - 1, n - 1, -1))]
    for i in range(n):
        j = (i + 1) % n
        faces.append([i, j, n + j, n + i])
    return Part().add(pts, faces)


def box(center, size):
    cx, cy, cz = center
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    pts = [(cx + sx * hx, cy + sy * hy, cz + sz * hz) for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]
    faces = [[0, 1, 3, 2], [4, 6, 7, 5], [0, 4, 5, 1], [2, 3, 7, 6], [0, 2, 6, 4], [1, 5, 7, 3]]
    return Part().add(pts, faces)


def lathe(profile, segments, axis="x", close_ends=True, center=(0, 0, 0)):
    """A solid of revolution: profile [(a, r), ...] along the axis (a: position on it, r: radius),
    turned in `segments` steps. Ends with r > 0 are closed by a flat cap (a point at r = 0 closes
    itself)."""
    cx, cy, cz = center
    pts, faces = [], []
    for a, r in profile:
        for s in range(segments):
            t = 2 * math.pi * s / segments
            u, v = r * math.cos(t), r * math.sin(t)
            if axis == "x":
                pts.append((cx + a, cy + u, cz + v))
            elif axis == "y":
                pts.append((cx + u, cy + a, cz + v))
            else:
                pts.append((cx + u, cy + v, cz + a))
    for i in range(len(profile) - 1):
        for s in range(segments):
            t = (s + 1) % segments
            faces.append([i * segments + s, i * segments + t, (i + 1) * segments + t, (i + 1) * segments + s])
    if close_ends:
        last = (len(profile) - 1) * segments
        if profile[0][1] > 0:
            faces.append(list(range(segments)))
        if profile[-1][1] > 0:
            faces.append(list(range(last + segments - 1, last - 1, -1)))
    return Part().add(pts, faces)


def quad(corners):
    """One flat face with its corners in order, counter-clockwise seen from the front."""
    return Part().add(corners, [[0, 1, 2, 3]], fixed=True)


def facing(corners, outward):
    """The corners in the order that makes the face look along `outward` (game axes: the
    cross product of the first two edges points out of the front)."""
    a, b, d = corners[0], corners[1], corners[-1]
    e1 = [b[k] - a[k] for k in range(3)]
    e2 = [d[k] - a[k] for k in range(3)]
    n = [e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]]
    return list(corners) if sum(n[k] * outward[k] for k in range(3)) >= 0 else list(reversed(corners))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def picture(part, center, outward, half_w, half_h, uv, up=(0, 1, 0), slot=0):
    """A quad showing the atlas rectangle uv = (u0, v0, u1, v1) upright and unmirrored to a
    viewer on the outward side: half_w along the viewer's right, half_h along `up`."""
    right = cross(outward, up)
    corners = [tuple(center[k] + sx * half_w * right[k] + sy * half_h * up[k] for k in range(3))
               for sx, sy in ((-1, -1), (1, -1), (1, 1), (-1, 1))]
    uvs = [(uv[0], uv[1]), (uv[2], uv[1]), (uv[2], uv[3]), (uv[0], uv[3])]
    order = facing(corners, outward)
    if order != corners:
        uvs.reverse()
    part.add(order, [[0, 1, 2, 3]], slot, fixed=True, uvs=[uvs])
    return part


def textured_box(part, center, size, uv, top_uv=None, bottom=True, slot=0):
    """A box whose sides each show the atlas rectangle uv (top_uv on the top, if given)."""
    cx, cy, cz = center
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    for n, half_w in (((1, 0, 0), hz), ((-1, 0, 0), hz), ((0, 0, 1), hx), ((0, 0, -1), hx)):
        picture(part, (cx + n[0] * hx, cy, cz + n[2] * hz), n, half_w, hy, uv, slot=slot)
    picture(part, (cx, cy + hy, cz), (0, 1, 0), hx, hz, top_uv or uv, up=(0, 0, 1), slot=slot)
    if bottom:
        picture(part, (cx, cy - hy, cz), (0, -1, 0), hx, hz, top_uv or uv, up=(0, 0, 1), slot=slot)
    return part


def map_cells(part, uv, first=0):
    """Gives every face from index `first` on the atlas rectangle's corners in order (lathed
    trunks and crowns: each facet shows the whole cell)."""
    corners = [(uv[0], uv[1]), (uv[2], uv[1]), (uv[2], uv[3]), (uv[0], uv[3])]
    for i in range(first, len(part.faces)):
        n = len(part.faces[i])
        part.uvs[i] = corners[:n] if n <= 4 else [corners[k % 4] for k in range(n)]
    return part


def inset_quad(corners, margin_u, margin_v, push):
    """The quad shrunk by fractions of its sides and moved `push` metres out along its normal
    (a pane of glass or a trim surround on a face of the body)."""
    a, b, c, d = [list(p) for p in corners]

    def lerp(p, q, t):
        return [p[k] + (q[k] - p[k]) * t for k in range(3)]

    def at(u, v):
        return lerp(lerp(a, b, u), lerp(d, c, u), v)

    pts = [at(margin_u, margin_v), at(1 - margin_u, margin_v), at(1 - margin_u, 1 - margin_v), at(margin_u, 1 - margin_v)]
    e1 = [b[k] - a[k] for k in range(3)]
    e2 = [d[k] - a[k] for k in range(3)]
    n = [e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]]
    ln = math.sqrt(sum(x * x for x in n)) or 1.0
    n = [x / ln * push for x in n]
    return quad([[p[k] + n[k] for k in range(3)] for p in pts])


# ---------------------------------------------------------------------------------------------
# Export
# ---------------------------------------------------------------------------------------------
def export(path):
    """Writes the scene as glTF 2.0 binary: modifiers applied, named nodes, no cameras, lights,
    animations or extras; then pins the asset header so the bytes depend on the scene only."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    bpy.ops.export_scene.gltf(
        filepath=path, export_format="GLB", export_apply=True, export_yup=True, export_texcoords=True,
        export_normals=True, export_tangents=False, export_materials="EXPORT", export_colors=False, export_original_specular=False, export_draco_mesh_compression_enable=False,
        export_cameras=False, export_lights=False, export_extras=False, export_animations=False,
        export_skins=False, export_morph=False, export_image_format="AUTO", export_copyright="",
        use_selection=False, check_existing=False)
    with open(path, "rb") as f:
        data = f.read()
    magic, version, _ = struct.unpack_from("<III", data, 0)
    json_len, json_kind = struct.unpack_from("<II", data, 12)
    doc = json.loads(data[20:20 + json_len])
    rest = data[20 + json_len:]
    doc["asset"] = {"generator": GENERATOR, "version": "2.0"}
    text = json.dumps(doc, separators=(",", ":"), sort_keys=False).encode()
    text += b" " * ((4 - len(text) % 4) % 4)
    body = struct.pack("<II", len(text), json_kind) + text + rest
    with open(path, "wb") as f:
        f.write(struct.pack("<III", magic, version, 12 + len(body)) + body)
