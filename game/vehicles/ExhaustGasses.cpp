/*
 * Turns the helicopter's throttle into the look of its exhaust. Start finds the controller and
 * records the plume's placed scale; Update then copies the throttle and derives plume length,
 * emission and smoke from one value clamped to 0..1. Without a controller Update does nothing, and
 * without a plume it still refreshes motorInput.
 */
#include "game/vehicles/ExhaustGasses.h"

#include "game/setup/GameEffects.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/render/MeshRenderer.h"
#include "game/setup/GameEffects.h"
#include "game/vehicles/ChopperController.h"

using namespace engine;

void ExhaustGasses::Reflect(TypeBuilder<ExhaustGasses>& t) {
    t.Field("plume", &ExhaustGasses::plume)
        .Field("idleLength", &ExhaustGasses::idleLength)
        .Field("fullLength", &ExhaustGasses::fullLength)
        .Field("idleGlow", &ExhaustGasses::idleGlow)
        .Field("fullGlow", &ExhaustGasses::fullGlow);
}

OVERTAKE_REGISTER_COMPONENT(ExhaustGasses)

void ExhaustGasses::Start() {
    chopperScript = GetComponent<ChopperController>();
    if (plume) plumeScale_ = plume->localScale();
}

void ExhaustGasses::Update() {
    if (!chopperScript) return;
    motorInput = chopperScript->motorInput;
    Transform* p = plume.Get();
    if (!p) return;
    const float throttle = Mathf::Clamp01(motorInput);
    const float length = Mathf::Lerp(idleLength, fullLength, throttle);
    // Scaling from the stored scale, not the current one, keeps the length from compounding each
    // frame. With the default lengths, throttle 0.5 gives 0.3 + 0.5 × 1.3 = 0.95.
    p->SetLocalScale({plumeScale_.x, plumeScale_.y, plumeScale_.z * length});
    if (auto* renderer = p->sceneObject().GetComponent<MeshRenderer>())
        renderer->emission = Color::Lerp(idleGlow, fullGlow, throttle);
    // Smoke from the plume's end, blown along it (the plume stretches along its z).
    const Vector3 along = p->forward();
    GameEffects::Exhaust(*this, p->position() + along * (0.5f * p->lossyScale().z), along * (1.0f + 3.0f * throttle), throttle,
                         Time::deltaTime());
}
