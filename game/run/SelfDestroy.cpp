/*
 * Destroys the whole scene object, not just this component, after a one-second wait; Start
 * launches the sequence by the name Reflect registers.
 */
#include "game/run/SelfDestroy.h"

#include "engine/data/Reflect.h"
#include "engine/scene/World.h"
#include "game/setup/MessageNames.h"

using namespace engine;

void SelfDestroy::Start() { StartSequence(MessageName::DestroyAfterDelay); }

Sequence SelfDestroy::DestroyAfterDelay() {
    co_await WaitForSeconds(1.0f);
    sceneObject().world()->Destroy(&sceneObject());
}

void SelfDestroy::Reflect(TypeBuilder<SelfDestroy>& t) { t.Sequence("DestroyAfterDelay", &SelfDestroy::DestroyAfterDelay); }

OVERTAKE_REGISTER_COMPONENT(SelfDestroy)
