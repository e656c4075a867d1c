/*
 * Reduces game time to whole seconds each frame and plays an assigned source while its period
 * divides that second; second 0 matches both periods.
 */
#include "game/frontend/SFXAmbient.h"

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"

#include <cmath>

using namespace engine;

void SFXAmbient::Update() {
    long long second = static_cast<long long>(std::floor(Time::timeAsDouble()));
    if (second % 100 == 0 && wolf) wolf->Play();
    if (second % 140 == 0 && owl) owl->Play();
}

void SFXAmbient::Reflect(TypeBuilder<SFXAmbient>& t) {
    t.Field("wolf", &SFXAmbient::wolf);
    t.Field("owl", &SFXAmbient::owl);
}

OVERTAKE_REGISTER_COMPONENT(SFXAmbient)
