#pragma once
// ModelFile: reads a glTF 2.0 binary model (.glb, from art/build.sh) into the engine's meshes,
// materials and textures, named after the file and the model's own names:
//   "Models/Hatch.glb/Body/0"     primitive 0 of the mesh on node "Body"
//   "Models/Hatch.glb/Paint"      material "Paint"
//   "Models/Heli.glb/RotorBlur"   image "RotorBlur" (a texture)
// The mesh, material and texture asset loaders hand such names here; the first one read
// registers everything in the file, so a model is read once.
//
// glTF is right-handed with x to the model's left; the game is left-handed with x right
// (y up and z forward in both): x is mirrored and every triangle's winding reversed, so faces
// stay counter-clockwise seen from outside. A mesh keeps its node's own space (the node's
// placement is the template's business). Colour and emission factors are linear in glTF and
// become the display values the game's colours are; texture v runs the other way. Roughness
// and metalness are read as they are (a factor the file leaves out: roughness 1, metalness 0).

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class ModelFile {
public:
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<std::shared_ptr<Texture>> textures;

    /// Reads the model at `path`, naming its assets "<name>/..."; false with *error set (naming
    /// the file and what is wrong: missing, truncated, not glTF, unsupported primitive).
    static bool Read(const std::string& name, const std::string& path, ModelFile& out, std::string* error);
    /// Whether an asset name points into a model ("<file>.glb/...").
    static bool Names(const std::string& assetName);
    /// Reads the model that `assetName` points into from the resource folder, adds its assets
    /// that are not loaded yet (a loaded one stays, so renderers keep theirs) and returns the
    /// one of type T asked for; nullptr (the error logged) when it cannot.
    template <typename T> static std::shared_ptr<Asset> Load(const std::string& assetName) {
        ModelFile model;
        if (!ReadFor(assetName, model)) return nullptr;
        std::shared_ptr<Asset> wanted;
        model.AddNew(model.textures, assetName, wanted, std::is_same_v<T, Texture>);
        model.AddNew(model.materials, assetName, wanted, std::is_same_v<T, Material>);
        model.AddNew(model.meshes, assetName, wanted, std::is_same_v<T, Mesh>);
        if (!wanted) Log::Error("Model asset \"", assetName, "\": the model has no ", T::AssetKind(), " of that name");
        return wanted;
    }

private:
    static bool ReadFor(const std::string& assetName, ModelFile& out);
    template <typename A> static void AddNew(std::vector<std::shared_ptr<A>>& list, const std::string& assetName,
                                             std::shared_ptr<Asset>& wanted, bool wantedKind) {
        for (auto& asset : list) {
            if (wantedKind && asset->name() == assetName) wanted = asset;
            else if (!Assets::Cached<A>(asset->name())) Assets::Add(asset);
        }
    }
};

}  // namespace engine
