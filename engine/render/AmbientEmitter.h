#pragma once
// AmbientEmitter: makes its object's glowing surface light the whole scene. While enabled
// and active it adds the emission colour of the MeshRenderer on its object (its material's
// emission when it has one) x `intensity` to the scene's ambient light, every frame, so
// driving the material's emission (the showroom panel) tints everything around it.

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class AmbientEmitter : public Component {
    OVERTAKE_COMPONENT(AmbientEmitter)
public:
    float intensity = 0.5f;  ///< share of the emission added to the ambient light

    void OnEnable() override;
    void OnDisable() override;

    /// What this emitter adds to the ambient light now (black without a mesh renderer).
    Color Contribution() const;
};

}  // namespace engine
