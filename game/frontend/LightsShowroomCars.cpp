/*
 * Checks the active scene's build index once, in Start, and has no code to switch the object back
 * on.
 */
#include "game/frontend/LightsShowroomCars.h"

#include "engine/data/Reflect.h"
#include "engine/data/SceneManager.h"

void LightsShowroomCars::Start() {
    if (engine::SceneManager::GetActiveScene().buildIndex != 1) sceneObject().SetActive(false);
}

void LightsShowroomCars::Reflect(engine::TypeBuilder<LightsShowroomCars>&) {}

OVERTAKE_REGISTER_COMPONENT(LightsShowroomCars)
