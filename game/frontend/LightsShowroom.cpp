/*
 * Lets a material and a group of lights drift toward a shared target colour. Start gathers the
 * lights and schedules ChangeColors, which only replaces the target; Update does the moving, so a
 * new target bends the drift without a jump.
 */
#include "game/frontend/LightsShowroom.h"

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "game/setup/MessageNames.h"

using namespace engine;

Color LightsShowroom::Ease(Color from, Color to, float frameTime) {
    // At 0.02 s a frame f is about 0.0067, so a channel at 0 with target 0.9 moves to 0.006. The
    // step is a share of the remaining distance, so the drift slows as it gets closer.
    float f = frameTime / 3.0f;
    return {Mathf::Lerp(from.r, to.r, f), Mathf::Lerp(from.g, to.g, f), Mathf::Lerp(from.b, to.b, f), 1.0f};
}

void LightsShowroom::Start() {
    parentLights.clear();
    if (lightsMain)
        for (Light* light : lightsMain->GetComponentsInChildren<Light>(true)) parentLights.emplace_back(light);
    InvokeRepeating(MessageName::ChangeColors, 3.0f, 3.0f);
}

void LightsShowroom::ChangeColors() {
    red = Random::Range(0.0f, 1.0f);
    green = Random::Range(0.0f, 1.0f);
    blue = Random::Range(0.0f, 1.0f);
}

void LightsShowroom::Update() {
    // The lights take their colour from the material's, so without a material they stay unchanged
    // too.
    if (!illuminMaterial) return;
    float dt = Time::deltaTime();
    Color target{red, green, blue, 1.0f};
    Color eased = Ease(illuminMaterial->color, target, dt);
    // The material itself carries the current colour over to the next frame.
    illuminMaterial->color = eased;
    illuminMaterial->emission = eased;
    Color lightColor = Ease(eased, target, dt);
    for (auto& light : parentLights)
        if (light) light->color = lightColor;
}

void LightsShowroom::Reflect(TypeBuilder<LightsShowroom>& t) {
    t.Field("illuminMaterial", &LightsShowroom::illuminMaterial);
    t.Field("lightsMain", &LightsShowroom::lightsMain);
    t.Field("red", &LightsShowroom::red);
    t.Field("green", &LightsShowroom::green);
    t.Field("blue", &LightsShowroom::blue);
    t.Message("ChangeColors", &LightsShowroom::ChangeColors);
}

OVERTAKE_REGISTER_COMPONENT(LightsShowroom)
