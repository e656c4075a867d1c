/*
 * Averages the frame rate over an interval by subtracting the frame and second counts saved at its
 * start from the current ones, then starts the next interval at the current counts.
 */
#include "game/frontend/FPSDisplay.h"

#include "engine/app/FrameStats.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Text.h"

#include <cstdio>

using namespace engine;

std::string FPSDisplay::Format(float fps) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f FPS", static_cast<double>(fps));
    return buffer;
}

void FPSDisplay::Update() {
    // The first call only marks the starting point. Later, 25 frames over 0.525 s give 25 / 0.525,
    // shown as "47.62 FPS".
    const FrameStats& stats = FrameStats::Main();
    // A new application session starts the counts again: so does the interval.
    if (startFrames_ < 0 || stats.totalFrames() < startFrames_) {
        startFrames_ = stats.totalFrames();
        startSeconds_ = stats.totalSeconds();
        return;
    }
    const double seconds = stats.totalSeconds() - startSeconds_;
    // The second test keeps the division below from a zero divisor when updateInterval is 0 or
    // negative.
    if (seconds < static_cast<double>(updateInterval) || seconds <= 0.0) return;
    const double fps = static_cast<double>(stats.totalFrames() - startFrames_) / seconds;
    if (Text* text = GetComponent<Text>()) text->SetText(Format(static_cast<float>(fps)));
    startFrames_ = stats.totalFrames();
    startSeconds_ = stats.totalSeconds();
}

void FPSDisplay::Reflect(TypeBuilder<FPSDisplay>& t) { t.Field("updateInterval", &FPSDisplay::updateInterval); }

OVERTAKE_REGISTER_COMPONENT(FPSDisplay)
