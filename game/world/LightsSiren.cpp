/*
 * Drives light intensities from patterns cut out of the game clock. Update passes in the clock and
 * Animate picks the pattern step, so no phase is stored between frames; only the intensities carry
 * over.
 */
#include "game/world/LightsSiren.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"

#include <cmath>

using namespace engine;

namespace {

// Each call covers a fraction of the remaining gap: at a 0.02 s frame the down factor is 0.2,
// taking 3 to 2.4 and then 1.92.
void Ease(const std::vector<Ref<Light>>& lights, float target, float factor) {
    for (const Ref<Light>& light : lights)
        if (light) light->intensity = Mathf::Lerp(light->intensity, target, factor);
}

long long Slots(double t, double perSecond) { return static_cast<long long>(std::floor(t * perSecond)); }

}  // namespace

void LightsSiren::Update() { Animate(Time::timeAsDouble(), Time::deltaTime()); }

void LightsSiren::Animate(double t, float dt) {
    const float up = UpRate * dt;
    const float down = DownRate * dt;
    const long long twentieths = Slots(t, 20.0);

    if (sirenOn) {
        const bool evenSecond = Slots(t, 1.0) % 2 == 0;
        const bool strobe = twentieths % 3 == 0;
        // At t = 2.12 the second is 2 and the twentieth is 42, both tests hold, and group 1
        // brightens.
        if (evenSecond && strobe) {
            Ease(lightGroup1, Peak, up);
        } else {
            Ease(lightGroup1, 0.0f, down);
            if (strobe) Ease(lightGroup2, Peak, up);
            else Ease(lightGroup2, 0.0f, down);
        }
        if (Slots(t, 10.0) % 40 == 0) Ease(headLights, Peak, up);
        else Ease(headLights, 0.0f, down);
    }

    if (flashLightsOn) {
        if (twentieths % 2 == 0) {
            if (twentieths % 20 == 0) Ease(lightGroup1, Peak, up);
        } else {
            Ease(lightGroup1, 0.0f, down);
        }
    }
}

void LightsSiren::Reflect(TypeBuilder<LightsSiren>& t) {
    t.Field("sirenOn", &LightsSiren::sirenOn);
    t.Field("flashLightsOn", &LightsSiren::flashLightsOn);
    t.Field("lightGroup1", &LightsSiren::lightGroup1);
    t.Field("lightGroup2", &LightsSiren::lightGroup2);
    t.Field("headLights", &LightsSiren::headLights);
}

OVERTAKE_REGISTER_COMPONENT(LightsSiren)
