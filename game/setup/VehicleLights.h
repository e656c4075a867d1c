#pragma once
// VehicleLights: a player car's head, brake and reverse lights, set each frame tick from the
// driver's input, reversing and night mode.

#include "engine/render/Light.h"

#include <vector>

struct VehicleLightSettings {
    std::vector<engine::Ref<engine::Light>> headLights;
    std::vector<engine::Ref<engine::Light>> brakeLights;
    std::vector<engine::Ref<engine::Light>> reverseLights;
};

class VehicleLights {
public:
    explicit VehicleLights(const VehicleLightSettings& settings) : settings_(settings) {}

    /// Brake level b = clamp(−2 × motor, 0, 1): brake lights 3b (b at night; 0, or 0.25 at
    /// night, while reversing); headlights 3 at night; reverse lights b while reversing, else
    /// easing to 0 at 5 × dt.
    void Apply(float motor, bool reversing, bool nightMode, float dt) const;

private:
    const VehicleLightSettings& settings_;
};
