/*
 * Loads one scene by build index, either when the Load message arrives or after a delay that Start
 * schedules through the same message.
 */
#include "game/frontend/LoadSceneByIndex.h"

#include "engine/data/Reflect.h"
#include "engine/data/SceneManager.h"
#include "game/setup/MessageNames.h"

void LoadSceneByIndex::Start() {
    // A delay of 0 still schedules a load; only a negative one leaves it to an outside call.
    if (delay >= 0.0f) Invoke(MessageName::Load, delay);
}

void LoadSceneByIndex::Load() { engine::SceneManager::LoadScene(buildIndex); }

void LoadSceneByIndex::Reflect(engine::TypeBuilder<LoadSceneByIndex>& t) {
    t.Field("buildIndex", &LoadSceneByIndex::buildIndex);
    t.Field("delay", &LoadSceneByIndex::delay);
    t.Message("Load", &LoadSceneByIndex::Load);
}

OVERTAKE_REGISTER_COMPONENT(LoadSceneByIndex)
