#include "game/setup/AdRequests.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

using namespace engine;

void AdRequests::Request(std::initializer_list<const char*> operations) {
    World* world = World::Current();
    if (!world) return;
    // World::Find sees active objects only: a facade switched off at start-up is "absent".
    SceneObject* facade = world->Find(FacadeObjectName);
    if (!facade) return;
    if (!Platform::IsInternetReachable()) {
        Log::Info(OfflineLogLine);
        return;
    }
    for (const char* operation : operations) SendMessage(*facade, operation, {}, engine::Require::None);
}
