/*
 * Loads materials by name for Assets. Names that ModelFile recognises are loaded from the model,
 * and the rest map to JSON files in the Materials folder under the resource root. LoadFile parses
 * into a plain struct and checks it before creating the Material, so a failed load returns null
 * and no half-filled asset. Failures are described through the optional error string, which the
 * registered loader logs.
 */
#include "engine/render/Material.h"
#include "engine/core/FileReader.h"

#include "engine/core/Log.h"
#include "engine/data/LoadContext.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"
#include "engine/render/ModelFile.h"
#include "engine/render/detail/RenderEnumNames.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace engine {

namespace {
/// The file form of a material (the asset itself is not copyable).
struct MaterialFile {
    Color color = Color::White();
    Color emission = Color::Black();
    BlendMode blend = BlendMode::Opaque;
    Ref<Texture> texture;
    float roughness = 1.0f;
    float metalness = 0.0f;
    static void Reflect(StructBuilder<MaterialFile>& s) {
        s.Field("color", &MaterialFile::color);
        s.Field("emission", &MaterialFile::emission);
        s.Field("blend", &MaterialFile::blend);
        s.Field("texture", &MaterialFile::texture);
        s.Field("roughness", &MaterialFile::roughness);
        s.Field("metalness", &MaterialFile::metalness);
    }
};

// The lambda runs during static initialisation for its side effect, registering the loader; the
// bool only gives it something to initialise.
[[maybe_unused]] const bool g_materialLoader = [] {
    Assets::SetLoader<Material>([](const std::string& name) -> std::shared_ptr<Asset> {
        if (ModelFile::Names(name)) return ModelFile::Load<Material>(name);
        // The name becomes part of a path, so an empty name, a leading slash or ".." anywhere is
        // refused, even in "a..b". A name such as "cars/red" reaches Materials/cars/red.json.
        if (name.empty() || name.find("..") != std::string::npos || name[0] == '/') return nullptr;
        std::string file = Resources::Root() + "/Materials/" + name + ".json";
        if (!std::ifstream(file)) return nullptr;  // unknown: the scene load names the field
        std::string error;
        auto material = Material::LoadFile(name, file, &error);
        if (!material) Log::Error("Material \"", name, "\": ", error);
        return material;
    });
    return true;
}();
}  // namespace

std::shared_ptr<Material> Material::LoadFile(const std::string& name, const std::string& file, std::string* error) {
    std::string text, readError;
    if (!FileReader::ReadJson(file, text, readError)) {
        if (error) *error = "cannot read " + readError;
        return nullptr;
    }
    MaterialFile data;
    try {
        Json j = Json::parse(text);
        LoadContext ctx(file);
        ReadField(j, data, ctx);
    } catch (const Json::exception& e) {
        // JSON exceptions do not know the file, so its path is put in front; a LoadError's text is
        // passed on unchanged.
        if (error) *error = file + ": not valid JSON: " + e.what();
        return nullptr;
    } catch (const LoadError& e) {
        if (error) *error = e.what();
        return nullptr;
    }
    // The negated range test also rejects NaN, which fails every comparison. Both ends are
    // allowed, and roughness is reported first if both values are bad.
    for (auto [field, value] : {std::pair{"roughness", data.roughness}, std::pair{"metalness", data.metalness}})
        if (!(value >= 0.0f && value <= 1.0f)) {
            if (error) *error = file + ": " + field + ": must be in [0, 1]";
            return nullptr;
        }
    // Fields are copied one by one, so a new material field has to be added to MaterialFile, its
    // Reflect and this list.
    auto material = std::make_shared<Material>(name);
    material->color = data.color;
    material->emission = data.emission;
    material->blend = data.blend;
    material->texture = data.texture;
    material->roughness = data.roughness;
    material->metalness = data.metalness;
    return material;
}

}  // namespace engine
