/*
 * Turns a binary glTF file into engine textures, materials and meshes, named under the model's own
 * name. ReadFor cuts the file part out of an asset name and calls Read, which parses the bytes and
 * then converts images, materials and meshes. Images come before materials because materials point
 * at the finished textures. Geometry is mirrored in x and colours are converted to display values
 * on the way, so the results follow the engine's conventions rather than glTF's.
 */
#include "engine/render/ModelFile.h"

#include "engine/core/Log.h"
#include "engine/core/MathLib.h"
#include "engine/data/Resources.h"
#include "engine/render/detail/ImageFiles.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

// The model reader is header-only: its implementation is compiled here, without file access
// (the file is read above it) and without stb of its own: images decode through the engine's
// (detail/ImageFiles), so no second copy of stb is linked.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include <tiny_gltf.h>

namespace engine {

namespace {
// The closing slash is part of the match: "Models/Hatch.glb" alone does not name an asset inside a
// model, "Models/Hatch.glb/Paint" does.
constexpr const char* kSuffix = ".glb/";

// Encodes a linear glTF colour channel with the sRGB curve: 0.5 becomes about 0.735. Values above
// 1 are not clamped.
float Display(double linear) {
    double c = linear <= 0.0031308 ? linear * 12.92 : 1.055 * om_pow(linear, 1.0 / 2.4) - 0.055;
    return static_cast<float>(c);
}

/// The elements of an accessor as floats (width per element), or empty when it is not a
/// float accessor of that width.
std::vector<float> Floats(const tinygltf::Model& m, int index, int width) {
    std::vector<float> out;
    // An absent attribute arrives as index -1 and leaves here as an empty list.
    if (index < 0 || index >= static_cast<int>(m.accessors.size())) return out;
    const tinygltf::Accessor& a = m.accessors[index];
    if (a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || tinygltf::GetNumComponentsInType(a.type) != width) return out;
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(m.bufferViews.size())) return out;
    const tinygltf::BufferView& v = m.bufferViews[a.bufferView];
    const std::vector<unsigned char>& data = m.buffers[v.buffer].data;
    // A stride of 0 means tightly packed; otherwise it steps over the other attributes interleaved
    // with this one.
    size_t stride = v.byteStride ? v.byteStride : sizeof(float) * width;
    size_t start = v.byteOffset + a.byteOffset;
    // Only the last element's own bytes must fit, not a whole stride: 10 elements of 3 floats at
    // stride 32 need 288 + 12 = 300 bytes from start. The count test comes first because count - 1
    // would wrap at zero.
    if (a.count && start + stride * (a.count - 1) + sizeof(float) * width > data.size()) return out;
    out.resize(a.count * width);
    for (size_t i = 0; i < a.count; ++i) std::memcpy(&out[i * width], &data[start + stride * i], sizeof(float) * width);
    return out;
}

// Widens 1, 2 or 4 byte indices to 32 bits. Any other component type gets size 0 and fails, as
// does a primitive without indices (index -1).
bool Indices(const tinygltf::Model& m, int index, std::vector<uint32_t>& out) {
    if (index < 0 || index >= static_cast<int>(m.accessors.size())) return false;
    const tinygltf::Accessor& a = m.accessors[index];
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(m.bufferViews.size())) return false;
    const tinygltf::BufferView& v = m.bufferViews[a.bufferView];
    const std::vector<unsigned char>& data = m.buffers[v.buffer].data;
    size_t size = a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT ? 4 : a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ? 2
                  : a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ? 1 : 0;
    size_t start = v.byteOffset + a.byteOffset;
    if (!size || start + size * a.count > data.size()) return false;
    out.resize(a.count);
    for (size_t i = 0; i < a.count; ++i) {
        // Must be cleared for each index, since the copy fills only the low bytes: the bytes 34 12
        // give 0x1234.
        uint32_t x = 0;
        std::memcpy(&x, &data[start + size * i], size);  // little-endian, as glTF stores it
        out[i] = x;
    }
    return true;
}

// Builds one mesh from a triangle list, or returns nullptr with the reason in why. Positions,
// normals and indices are required. Texture coordinates are optional, and ones not stored as float
// pairs read as empty and are left out like absent ones.
std::shared_ptr<Mesh> ReadPrimitive(const tinygltf::Model& m, const tinygltf::Primitive& p, const std::string& name, std::string& why) {
    if (p.mode != TINYGLTF_MODE_TRIANGLES) return why = "primitive is not a triangle list", nullptr;
    auto attribute = [&](const char* key) { auto it = p.attributes.find(key); return it == p.attributes.end() ? -1 : it->second; };
    std::vector<float> pos = Floats(m, attribute("POSITION"), 3), nrm = Floats(m, attribute("NORMAL"), 3);
    std::vector<float> uv = Floats(m, attribute("TEXCOORD_0"), 2);
    size_t count = pos.size() / 3;
    if (!count || nrm.size() != pos.size()) return why = "primitive lacks float positions and normals of one count", nullptr;
    if (!uv.empty() && uv.size() / 2 != count) return why = "primitive's texture coordinates do not match its positions", nullptr;
    auto mesh = std::make_shared<Mesh>(name);
    mesh->vertices.resize(count);
    for (size_t i = 0; i < count; ++i) {
        MeshVertex& v = mesh->vertices[i];
        // Negating x takes glTF's right-handed axes to left-handed ones; the normals must be
        // mirrored the same way or lighting would come from the wrong side.
        v.position = {-pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2]};
        v.normal = {-nrm[i * 3], nrm[i * 3 + 1], nrm[i * 3 + 2]};
        // glTF counts v down from the image's top, so it is turned over: 0.25 becomes 0.75.
        if (!uv.empty()) v.uv = {uv[i * 2], 1.0f - uv[i * 2 + 1]};
    }
    // The whole-triangle test also keeps the corner swap below, which touches t + 2, inside the
    // list.
    if (!Indices(m, p.indices, mesh->indices) || mesh->indices.size() % 3) return why = "primitive's indices are missing or not whole triangles", nullptr;
    for (uint32_t i : mesh->indices)
        if (i >= count) return why = "primitive's indices point past its vertices", nullptr;
    // Mirroring x turns counter-clockwise into clockwise: swap two corners of every triangle.
    for (size_t t = 0; t < mesh->indices.size(); t += 3) std::swap(mesh->indices[t + 1], mesh->indices[t + 2]);
    mesh->RecalculateBounds();
    return mesh;
}

/// tinygltf's image callback: every image as 8-bit RGBA.
bool DecodeImage(tinygltf::Image* image, const int, std::string* err, std::string*, int, int, const unsigned char* bytes, int size, void*) {
    std::string why;
    if (!DecodeImageRgba(bytes, static_cast<size_t>(size), image->width, image->height, image->image, &why)) {
        if (err) *err += why;
        return false;
    }
    // ReadImage relies on these values: it refuses anything but 8 bits and uses the component
    // count as its pixel step.
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    return true;
}

std::shared_ptr<Texture> ReadImage(const tinygltf::Image& image, const std::string& name) {
    if (image.width <= 0 || image.height <= 0 || image.bits != 8 || image.component < 3) return nullptr;
    // Filled with 255 so that a three-channel image ends up opaque. The width is widened before
    // multiplying, so the size is not computed in int.
    std::vector<uint8_t> rgba(static_cast<size_t>(image.width) * image.height * 4, 255);
    for (size_t i = 0; i < rgba.size() / 4; ++i)
        for (int k = 0; k < image.component && k < 4; ++k) rgba[i * 4 + k] = image.image[i * image.component + k];
    return std::make_shared<Texture>(name, image.width, image.height, std::move(rgba));
}

/// Which surface factors each material of the file writes itself (in the materials' order):
/// the reader fills glTF's own defaults where they are left out, metalness 1 among them.
struct WrittenFactors {
    bool roughness = false, metalness = false;
};
std::vector<WrittenFactors> FactorsWritten(const std::vector<unsigned char>& glb) {
    std::vector<WrittenFactors> out;
    uint32_t length = 0;
    // A binary glTF starts with a 12 byte header, then the first chunk's 4 byte length and 4 byte
    // type, so the JSON text begins at byte 20. This test also keeps the subtraction below from
    // wrapping.
    if (glb.size() < 20) return out;
    std::memcpy(&length, &glb[12], 4);  // the JSON chunk's length; the reader checked the header
    if (length > glb.size() - 20) return out;
    // With exceptions turned off, bad JSON yields a discarded value, which fails the is_object
    // test and gives an empty list.
    nlohmann::json json = nlohmann::json::parse(glb.begin() + 20, glb.begin() + 20 + length, nullptr, false);
    if (!json.is_object() || !json.contains("materials") || !json["materials"].is_array()) return out;
    for (const nlohmann::json& m : json["materials"]) {
        // Added before the checks, so a material without the surface block still takes its place
        // and later entries keep their index.
        WrittenFactors& f = out.emplace_back();
        if (!m.is_object() || !m.contains("pbrMetallicRoughness") || !m["pbrMetallicRoughness"].is_object()) continue;
        const nlohmann::json& pbr = m["pbrMetallicRoughness"];
        f.roughness = pbr.contains("roughnessFactor"), f.metalness = pbr.contains("metallicFactor");
    }
    return out;
}

float Unit(double v) { return static_cast<float>(std::clamp(v, 0.0, 1.0)); }

std::shared_ptr<Material> ReadMaterial(const tinygltf::Material& src, const std::string& name, const std::vector<Texture*>& byTexture,
                                       WrittenFactors written) {
    auto material = std::make_shared<Material>(name);
    // Roughness and metalness are linear factors in [0, 1] in glTF as in the engine; one the
    // file leaves out keeps the engine's matte dielectric (roughness 1, metalness 0).
    if (written.roughness) material->roughness = Unit(src.pbrMetallicRoughness.roughnessFactor);
    if (written.metalness) material->metalness = Unit(src.pbrMetallicRoughness.metallicFactor);
    const std::vector<double>& base = src.pbrMetallicRoughness.baseColorFactor;
    // Alpha is coverage, not a colour, so it is passed on without the sRGB curve.
    if (base.size() == 4) material->color = {Display(base[0]), Display(base[1]), Display(base[2]), static_cast<float>(base[3])};
    if (src.emissiveFactor.size() == 3)
        material->emission = {Display(src.emissiveFactor[0]), Display(src.emissiveFactor[1]), Display(src.emissiveFactor[2]), 1.0f};
    // Only "BLEND" becomes transparent; glTF's "MASK" mode is drawn as opaque.
    material->blend = src.alphaMode == "BLEND" ? BlendMode::Transparent : BlendMode::Opaque;
    int texture = src.pbrMetallicRoughness.baseColorTexture.index;
    // An index of -1 or a texture without a usable image leaves the material in plain colour.
    if (texture >= 0 && texture < static_cast<int>(byTexture.size()) && byTexture[texture]) material->texture = byTexture[texture];
    return material;
}
}  // namespace

bool ModelFile::Names(const std::string& assetName) { return assetName.find(kSuffix) != std::string::npos; }

// Reads and converts a whole model, stopping at the first problem. A file that cannot be parsed
// leaves out untouched, but a later failure leaves it partly filled, so use it only when this
// returns true.
bool ModelFile::Read(const std::string& name, const std::string& path, ModelFile& out, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = path + ": " + why;
        return false;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot read the file");
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    tinygltf::Model model;
    tinygltf::TinyGLTF reader;
    // Has to be set before loading, because the reader is built without an image decoder of its
    // own.
    reader.SetImageLoader(&DecodeImage, nullptr);
    std::string err, warn;
    if (!reader.LoadBinaryFromMemory(&model, &err, &warn, bytes.data(), static_cast<unsigned>(bytes.size()), ""))
        return fail("not a readable glTF binary (" + (err.empty() ? std::string("no detail") : err) + ")");
    out = ModelFile();
    std::vector<Texture*> byTexture(model.textures.size(), nullptr);
    std::vector<std::shared_ptr<Texture>> byImage(model.images.size());
    for (size_t i = 0; i < model.images.size(); ++i) {
        // An unnamed image is named by its position, such as "Models/Hatch.glb/image0".
        const std::string imageName = name + "/" + (model.images[i].name.empty() ? "image" + std::to_string(i) : model.images[i].name);
        if (!(byImage[i] = ReadImage(model.images[i], imageName))) return fail("image " + imageName + " could not be decoded");
        out.textures.push_back(byImage[i]);
    }
    // A glTF texture refers to an image by index, so several textures may share one. The raw
    // pointers stay valid while out.textures holds the images.
    for (size_t t = 0; t < model.textures.size(); ++t)
        if (int s = model.textures[t].source; s >= 0 && s < static_cast<int>(byImage.size())) byTexture[t] = byImage[s].get();
    std::vector<Material*> byMaterial;
    std::vector<WrittenFactors> written = FactorsWritten(bytes);
    // The list may be empty when the JSON could not be examined; the added entries are false, so
    // those materials keep the engine's roughness and metalness.
    written.resize(model.materials.size());
    for (size_t i = 0; i < model.materials.size(); ++i) {
        const tinygltf::Material& m = model.materials[i];
        out.materials.push_back(ReadMaterial(m, name + "/" + m.name, byTexture, written[i]));
        byMaterial.push_back(out.materials.back().get());
    }
    // Meshes are named after the nodes that show them; nodes sharing a mesh share its assets.
    std::map<std::pair<int, size_t>, std::shared_ptr<Mesh>> made;
    for (const tinygltf::Node& node : model.nodes) {
        // Nodes that only group or place others have no mesh. Node transforms are not applied to
        // the vertices.
        if (node.mesh < 0) continue;
        if (node.mesh >= static_cast<int>(model.meshes.size())) return fail("node " + node.name + " names a missing mesh");
        const tinygltf::Mesh& mesh = model.meshes[node.mesh];
        for (size_t k = 0; k < mesh.primitives.size(); ++k) {
            const std::string meshName = name + "/" + node.name + "/" + std::to_string(k);
            // Keyed by mesh and primitive; the first lookup creates an empty slot, which the
            // reference then fills. If nodes A and B both show mesh 2, A converts the data as
            // "A/0" and B takes the copy below as "B/0".
            std::shared_ptr<Mesh>& shared = made[{node.mesh, k}];
            if (!shared) {
                std::string why;
                if (!(shared = ReadPrimitive(model, mesh.primitives[k], meshName, why))) return fail(meshName + ": " + why);
                out.meshes.push_back(shared);
                continue;
            }
            // Same data under this node's name: a copy that shares the vertices' values.
            auto alias = std::make_shared<Mesh>(meshName);
            // The values are already mirrored and rewound, so they are copied as they are. The
            // alias has its own id and name.
            alias->vertices = shared->vertices;
            alias->indices = shared->indices;
            alias->RecalculateBounds();
            out.meshes.push_back(alias);
        }
    }
    return true;
}

bool ModelFile::ReadFor(const std::string& assetName, ModelFile& out) {
    size_t end = assetName.find(kSuffix);
    if (end == std::string::npos) return false;
    // Keeps ".glb" but drops the slash: in "Models/Hatch.glb/Body/0" the match is at 12, and 12 +
    // 5 - 1 = 16 characters give "Models/Hatch.glb".
    std::string file = assetName.substr(0, end + std::strlen(kSuffix) - 1);
    // Refuses absolute paths and any name containing two dots in a row, even inside a file name,
    // since the path is appended to the resource root below.
    if (file.empty() || file[0] == '/' || file.find("..") != std::string::npos) {
        Log::Error("Model \"", file, "\": not a path inside the resource folder");
        return false;
    }
    std::string error;
    if (!Read(file, Resources::Root() + "/" + file, out, &error)) {
        Log::Error("Model \"", file, "\": ", error);
        return false;
    }
    return true;
}

}  // namespace engine
