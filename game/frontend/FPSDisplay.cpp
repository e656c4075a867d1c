#include "game/frontend/FPSDisplay.h"

#include "engine/core/Time.h"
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
    // Real frame time: time scale / scaled frame time, which also holds while the game is frozen.
    float frameTime = Time::unscaledDeltaTime();
    if (frameTime <= 0.0f) return;
    accumulated_ += 1.0f / frameTime;
    frames_ += 1;
    timeLeft_ -= frameTime;
    if (timeLeft_ > 0.0f) return;
    if (Text* text = GetComponent<Text>()) text->SetText(Format(accumulated_ / static_cast<float>(frames_)));
    timeLeft_ = updateInterval;
    accumulated_ = 0.0f;
    frames_ = 0;
}

void FPSDisplay::Reflect(TypeBuilder<FPSDisplay>& t) { t.Field("updateInterval", &FPSDisplay::updateInterval); }

OVERTAKE_REGISTER_COMPONENT(FPSDisplay)
