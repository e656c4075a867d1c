#pragma once
// MeshRenderer: draws a mesh at its object's placement. Disabling the component (or
// deactivating its object) hides it.
//
// Looks come from `material` when one is set (shared with every renderer using it), otherwise
// from the renderer's own color / emission / blend fields.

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
    float roughness = 1.0f;           ///< specular surface when no material (see Material)
    float metalness = 0.0f;           ///< specular surface when no material (see Material)
    /// Paint: multiplies the base colour (material or own), so one model serves several
    /// colours. White leaves it as it is.
    Color tint = Color::White();
    bool castShadows = true;
    bool receiveShadows = true;

    void OnEnable() override;
    void OnDisable() override;

    Color EffectiveColor() const { return material ? material->color : color; }
    Color EffectiveEmission() const { return material ? material->emission : emission; }
    BlendMode EffectiveBlend() const { return material ? material->blend : blend; }
    float EffectiveRoughness() const { return material ? material->roughness : roughness; }
    float EffectiveMetalness() const { return material ? material->metalness : metalness; }
    /// The colour drawn: the base colour times the tint.
    Color PaintedColor() const { return EffectiveColor() * tint; }
    Texture* EffectiveTexture() const { return material ? material->texture.Get() : nullptr; }

    /// The object's world placement as a matrix: position, rotation and scale as Transform
    /// defines them (so drawn vertices agree with Transform::TransformPoint).
    Matrix4x4 localToWorldMatrix() const;
    /// World-space bounding sphere of the mesh at the object's current placement (enclosing the
    /// mesh's bounds however the matrix stretches them); false when there is no mesh.
    bool WorldBoundingSphere(Vector3& center, float& radius) const;
};

}  // namespace engine
