#pragma once
// FindInScene<T>: the first T on an active object of the current world, found by walking
// the scene's objects. Unlike World::FindObjectOfType it also sees components of a scene
// that is still being built (their Awake is running), which is when the player run and the
// HUD singletons are first asked for.

#include "engine/scene/World.h"

#include <string>
#include <vector>

template <typename T>
T* FindInScene() {
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    for (const auto& o : world->objects())
        if (o->IsAlive() && o->activeInHierarchy())
            if (T* c = o->template GetComponent<T>()) return c;
    return nullptr;
}

/// Every T on an active object of the current world (enabled or not), in object order.
template <typename T>
std::vector<T*> FindAllInScene() {
    std::vector<T*> out;
    engine::World* world = engine::World::Current();
    if (!world) return out;
    for (const auto& o : world->objects())
        if (o->IsAlive() && o->activeInHierarchy())
            for (T* c : o->template GetComponents<T>()) out.push_back(c);
    return out;
}

/// The object of that name whose own active flag and its parents' are all set. Unlike
/// World::Find this also sees objects of a subtree that is being switched on right now (a
/// component's OnEnable runs before its later siblings are marked active).
inline engine::SceneObject* FindActiveNamed(const std::string& name) {
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    for (const auto& o : world->objects()) {
        if (!o->IsAlive() || o->name() != name) continue;
        bool active = true;
        for (const engine::Transform* t = &o->transform(); t && active; t = t->parent()) active = t->sceneObject().activeSelf();
        if (active) return o.get();
    }
    return nullptr;
}

/// The scene-wide singleton accessor of the run's controllers: the cached instance, or the
/// one T of the scene (then cached) when none is cached or the cached one is gone.
template <typename T>
T* SceneSingleton(engine::Ref<T>& cache) {
    if (!cache) cache = FindInScene<T>();
    return cache.Get();
}
