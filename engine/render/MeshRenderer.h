#pragma once
// MeshRenderer: draws a mesh at its object's placement. Disabling the component (or
// deactivating its object) hides it.
//
// Looks come from `material` when one is set (shared with every renderer using it), otherwise
// from the renderer's own color / emission / blend fields; `tint` multiplies the colour of either.

#include "engine/core/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer : public Component {
    OVERTAKE_COMPONENT(MeshRenderer)
public:
    Ref<Mesh> mesh;                   ///< a primitive name ("Box", ...) or a mesh asset
    Ref<Material> material;           ///< shared look; none = the fields below
    Color color = Color::White();     ///< albedo when no material
    Color emission = Color::Black();  ///< unlit glow when no material
    BlendMode blend = BlendMode::Opaque;
    /// Multiplies the colour, the material's or its own (white = none): one model's white paint
    /// shows in each car's colour while the material stays shared.
    Color tint = Color::White();
    bool castShadows = true;
    bool receiveShadows = true;
    float roughness = 1.0f;           ///< specular surface when no material (see Material)
    float metalness = 0.0f;           ///< specular surface when no material (see Material)

    void OnEnable() override;
    void OnDisable() override;

    Color EffectiveColor() const { return (material ? material->color : color) * tint; }
    Color EffectiveEmission() const { return material ? material->emission : emission; }
    BlendMode EffectiveBlend() const { return material ? material->blend : blend; }
    float EffectiveRoughness() const { return material ? material->roughness : roughness; }
    float EffectiveMetalness() const { return material ? material->metalness : metalness; }
    Texture* EffectiveTexture() const { return material ? material->texture.Get() : nullptr; }

    /// The object's world placement as a matrix: position, rotation and scale as Transform
    /// defines them (so drawn vertices agree with Transform::TransformPoint).
    Matrix4x4 localToWorldMatrix() const;
    /// World-space bounding sphere of the mesh at the object's current placement (enclosing the
    /// mesh's bounds however the matrix stretches them); false when there is no mesh.
    bool WorldBoundingSphere(Vector3& center, float& radius) const;
};

}  // namespace engine
