#pragma once
// Material: how a surface looks, shared by name between renderers, so changing a material
// changes every renderer that uses it (the showroom's glowing panel).
//
// Loaded on first use from <resources>/Materials/<name>.json, an object of the fields below
// ({"color": [1, 0, 0], "emission": "#202020", "blend": "Opaque", "texture": "Road/Asphalt"}),
// strictly: unknown fields or bad values fail the load with the file and field named. A model's
// materials are named "Models/Hatch.glb/Paint" (ModelFile.h). Code may also make materials and
// add them with Assets::Add.

#include "engine/core/Color.h"
#include "engine/data/Asset.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace engine {

enum class BlendMode {
    Opaque,       ///< depth-written, drawn first
    Transparent,  ///< alpha-blended by colour alpha, drawn back to front after opaque things
    Additive,     ///< added to what is behind (glows, light shafts)
};

template <typename S>
class StructBuilder;

class Material : public Asset {
public:
    static const char* AssetKind() { return "material"; }
    explicit Material(std::string name) : Asset(std::move(name)) {}

    Color color = Color::White();     ///< albedo (lit by lights and ambient); alpha for Transparent
    Color emission = Color::Black();  ///< light the surface gives off (unlit, added on top)
    BlendMode blend = BlendMode::Opaque;
    Ref<Texture> texture;             ///< multiplies color; none = plain colour
    /// Surface for the specular term of the quality levels that shade beyond Lambert: 1 is
    /// fully matte (no highlight, the look of level 0), lower is glossier (0 = mirror-like).
    float roughness = 1.0f;
    /// 0 dielectric (paint, plastic: a white highlight over the colour), 1 metal (the
    /// highlight takes the colour, the diffuse part goes). In [0, 1].
    float metalness = 0.0f;

    /// Reads <file> as a material; nullptr with *error set when it is missing or bad.
    static std::shared_ptr<Material> LoadFile(const std::string& name, const std::string& file, std::string* error);
};

}  // namespace engine
