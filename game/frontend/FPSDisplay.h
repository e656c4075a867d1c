#pragma once
// FPSDisplay: a frame-rate meter for the options panel. Over each interval of updateInterval
// real seconds it averages time scale / frame time (the frames per second the player sees,
// whatever the time scale) and writes it to the text on its own object as "47.62 FPS".

#include "engine/scene/Component.h"

#include <string>

class FPSDisplay : public engine::Component {
    OVERTAKE_COMPONENT(FPSDisplay)
public:
    float updateInterval = 0.5f;  ///< seconds (setting)

    /// "{0:F2} FPS": two decimals.
    static std::string Format(float fps);

    void Update() override;

private:
    // Run-time state.
    float accumulated_ = 0.0f;
    int frames_ = 0;
    float timeLeft_ = 0.0f;
};
