/*
 * Forwards each static call to the PhysicsWorld of the current world. The world is looked up
 * afresh on every call, so no pointer goes stale when worlds change. With no world or no physics
 * system, queries report no hit, getters give a fallback and setters have no effect.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

namespace {
detail::PhysicsWorld* Current() {
    PhysicsSystem* s = PhysicsSystem::Of(World::Current());
    return s ? &s->impl() : nullptr;
}
}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    auto* w = Current();
    return w && w->Raycast(origin, direction, maxDistance, layerMask, q, nullptr);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    auto* w = Current();
    // Without physics this stops before the cast and hit keeps what the caller had in it, so read
    // it only after a true result.
    return w && w->Raycast(origin, direction, maxDistance, layerMask, q, &hit);
}

void Physics::RaycastFan(Vector3 origin, std::span<FanRay> rays, int layerMask, QueryTriggerInteraction q) {
    if (auto* w = Current()) {
        w->RaycastFan(origin, rays, layerMask, q);
        return;
    }
    // Rays may be reused between calls, so an old answer must be cleared here; result keeps its
    // old content.
    for (FanRay& r : rays) r.hit = false;
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction q) {
    auto* w = Current();
    return w ? w->RaycastAll(origin, direction, maxDistance, layerMask, q) : std::vector<RaycastHit>{};
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (auto* w = Current()) w->IgnoreLayerCollision(a, b, ignore);
    else Log::Error("Physics::IgnoreLayerCollision: no running world with physics");
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    auto* w = Current();
    // The range test runs before LayersCollide, so a layer outside 0 to 31 never reaches it and
    // reads as not ignored.
    return w && a >= 0 && a < 32 && b >= 0 && b < 32 && !w->LayersCollide(a, b);
}

Vector3 Physics::gravity() {
    auto* w = Current();
    return w ? w->gravity() : Vector3{0.0f, -9.81f, 0.0f};
}

void Physics::SetGravity(Vector3 g) {
    // Without a world the value is dropped, not kept for a later one.
    if (auto* w = Current()) w->SetGravity(g);
}

bool Physics::queriesHitTriggers() {
    auto* w = Current();
    return w && w->queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (auto* w = Current()) w->queriesHitTriggers = hit;
}

void Physics::SyncTransforms() {
    if (auto* w = Current()) w->Sync();
}

}  // namespace engine
