#pragma once
// Light: lights the scene from its object. A directional light shines along the object's +z
// everywhere; a point light shines from the object's position out to `range`; a spot light
// does too, inside a cone of `spotAngle` around the object's +z.
//
// The renderer uses every enabled directional light (the first one with `shadows` casts the
// scene's shadow when the quality level has shadows) and the point and spot lights nearest to
// the camera, up to the quality level's light count. A light with a `flare` shows a glow
// sprite to cameras with an enabled FlareLayer; set `flare` to null to remove it.

#include "engine/core/Color.h"
#include "engine/render/Flare.h"
#include "engine/scene/Component.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
    OVERTAKE_COMPONENT(Light)
public:
    /// Directional, Point or Spot ("lightType" in scene files: "type" names the component).
    LightType lightType = LightType::Point;
    float intensity = 1.0f;      ///< brightness multiplier (0 = off; above 1 brighter)
    Color color = Color::White();
    float range = 10.0f;         ///< metres (point and spot); light fades to 0 there
    float spotAngle = 30.0f;     ///< full cone angle, degrees (spot)
    bool shadows = true;         ///< a directional light may cast the scene's shadow
    Ref<Flare> flare;            ///< glow sprite, or none

    void OnEnable() override;
    void OnDisable() override;

    /// Direction the light travels (the object's +z); for directional and spot lights.
    Vector3 direction() const { return transform().forward(); }
    /// Light reaching a point with a surface facing `normal`, before the surface's colour
    /// (the same falloff the shader uses; used by tests and by CPU-side lighting).
    Color Illuminate(Vector3 point, Vector3 normal) const;
};

}  // namespace engine
