/*
 * Switches its own object off on creation when the platform reports that the application cannot
 * quit, and otherwise leaves it alone.
 */
#include "game/frontend/HideWhereQuitIsNotPossible.h"

#include "engine/data/Reflect.h"
#include "engine/platform/Platform.h"

void HideWhereQuitIsNotPossible::Awake() {
    if (!engine::Platform::CanQuit()) sceneObject().SetActive(false);
}

void HideWhereQuitIsNotPossible::Reflect(engine::TypeBuilder<HideWhereQuitIsNotPossible>&) {}

OVERTAKE_REGISTER_COMPONENT(HideWhereQuitIsNotPossible)
