/*
 * Forwards the reachability question to the platform layer through a static method, so callers
 * need no component instance.
 */
#include "game/ads/CheckInternetConnectionScript.h"

#include "engine/platform/Platform.h"
#include "engine/data/Reflect.h"

using namespace engine;

bool CheckInternetConnectionScript::isInternetConnected() { return Platform::IsInternetReachable(); }

void CheckInternetConnectionScript::Reflect(TypeBuilder<CheckInternetConnectionScript>&) {}

OVERTAKE_REGISTER_COMPONENT(CheckInternetConnectionScript)
