#pragma once
// ExhaustGasses: mirrors the helicopter's throttle for its exhaust effect. Every frame
// `motorInput` copies the ChopperController's throttle; when a `plume` is set, the plume
// object's scale and its renderer's glow follow it (a short dim puff at idle, a long bright
// one at full throttle), so the effect shows what the engine does; smoke puffs from the plume's
// end follow the throttle too (GameEffects::Exhaust, where the scene is drawn).

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

class ChopperController;

class ExhaustGasses : public engine::Component {
    OVERTAKE_COMPONENT(ExhaustGasses)
public:
    engine::Ref<ChopperController> chopperScript;  ///< of the same object, taken when first enabled (run-time state)
    float motorInput = 0.0f;                       ///< copy of the helicopter's throttle (run-time state)
    engine::Ref<engine::Transform> plume;          ///< the exhaust model that follows the throttle (setting, optional)
    float idleLength = 0.3f;   ///< plume length scale at throttle 0 (setting)
    float fullLength = 1.6f;   ///< plume length scale at throttle 1 (setting)
    engine::Color idleGlow{0.05f, 0.05f, 0.06f, 1.0f};  ///< plume emission at throttle 0 (setting)
    engine::Color fullGlow{0.9f, 0.45f, 0.15f, 1.0f};   ///< plume emission at throttle 1 (setting)

    void Start() override;
    void Update() override;

private:
    engine::Vector3 plumeScale_;  ///< the plume's scale as placed (run-time state)
};
