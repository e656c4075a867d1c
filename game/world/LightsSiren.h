#pragma once
// LightsSiren: the siren lights of a vehicle that carries them, animated every frame tick from
// the game clock alone (t = scaled game time since start), so every siren of a scene flashes in
// step. "Up" eases a light's intensity towards 3 with factor 50 × Δt, "down" towards 0 with
// factor 10 × Δt (factors clamped to 0..1): lights come on fast and fade five times slower.
//
//   sirenOn:       A = ⌊t⌋ even, B = ⌊20 t⌋ mod 3 = 0.
//                  A and B: group 1 up, group 2 unchanged; otherwise group 1 down and group 2
//                  up if B, down if not. Head lights up while ⌊10 t⌋ mod 40 = 0 (the first
//                  tenth of every fourth second), down otherwise.
//   flashLightsOn: ⌊20 t⌋ even: group 1 up only when ⌊20 t⌋ mod 20 = 0 (else unchanged);
//                  ⌊20 t⌋ odd: group 1 down. Runs after the siren pattern when both are on.
// Clearing a flag leaves the lights at their last intensity.

#include "engine/render/Light.h"
#include "engine/scene/Component.h"

#include <vector>

class LightsSiren : public engine::Component {
    OVERTAKE_COMPONENT(LightsSiren)
public:
    static constexpr float Peak = 3.0f;       ///< intensity "up" eases towards
    static constexpr float UpRate = 50.0f;    ///< lerp factor per second of frame time
    static constexpr float DownRate = 10.0f;

    bool sirenOn = false;        ///< run the siren pattern (setting)
    bool flashLightsOn = false;  ///< run the flash pattern on group 1 (setting)
    std::vector<engine::Ref<engine::Light>> lightGroup1;  ///< (setting)
    std::vector<engine::Ref<engine::Light>> lightGroup2;  ///< (setting)
    std::vector<engine::Ref<engine::Light>> headLights;   ///< (setting)

    /// One tick of the patterns at game time t (seconds) with a frame of dt seconds.
    void Animate(double t, float dt);

    void Update() override;
};
