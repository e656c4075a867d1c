#pragma once
// LightsShowroom: the showroom's glowing ceiling panel and the coloured lights under it drift
// slowly from one random colour to the next.
//
//  - First enabled: the lights are every Light on lightsMain and below it; ChangeColors runs
//    after 3 s and then every 3 s, drawing a new target colour (each channel random in 0..1).
//    Until then the target is black.
//  - Every frame the material's colour moves frame time / 3 of the way to the target (alpha 1)
//    and is also its emission, so the panel glows in it and (through the AmbientEmitter on the
//    panel) tints the room; every light takes that colour eased once more the same way.

#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <vector>

class LightsShowroom : public engine::Component {
    OVERTAKE_COMPONENT(LightsShowroom)
public:
    engine::Ref<engine::Material> illuminMaterial;       ///< the panel's glowing material (setting)
    engine::Ref<engine::SceneObject> lightsMain;         ///< the panel, with the lights below it (setting)
    std::vector<engine::Ref<engine::Light>> parentLights;  ///< taken when first enabled
    float red = 0.0f, green = 0.0f, blue = 0.0f;         ///< target colour

    /// One frame's easing of `from` toward `to`: a lerp by frameTime / 3 per channel, alpha 1.
    static engine::Color Ease(engine::Color from, engine::Color to, float frameTime);

    void ChangeColors();

    void Start() override;
    void Update() override;
};
