#pragma once
// FPSDisplay: a frame-rate meter for the options panel. Every updateInterval real seconds it
// writes the frames per second of that interval to the text on its own object, as "47.62 FPS".
// The figure comes from the application's frame statistics (engine FrameStats::Main, the same
// ones `--stats` prints): frames shown over the real seconds they took, whatever the time scale.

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
    // Run-time state: the frame statistics' running counts where the interval began.
    long long startFrames_ = -1;
    double startSeconds_ = 0.0;
};
