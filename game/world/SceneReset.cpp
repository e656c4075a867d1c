/*
 * Loads scene 0 when a collider whose object carries the AI tag enters the trigger; other tags do
 * nothing.
 */
#include "game/world/SceneReset.h"

#include "engine/data/Reflect.h"
#include "engine/data/SceneManager.h"
#include "engine/physics/Collider.h"
#include "game/setup/Tags.h"

using namespace engine;

void SceneReset::OnTriggerEnter(Collider& other) {
    if (other.sceneObject().CompareTag(Tag::AI)) SceneManager::LoadScene(0);
}

void SceneReset::Reflect(TypeBuilder<SceneReset>&) {}

OVERTAKE_REGISTER_COMPONENT(SceneReset)
