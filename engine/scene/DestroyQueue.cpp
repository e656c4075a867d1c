/*
 * Holds destroy requests until the world collects them. A positive delay parks a request in one
 * list; otherwise it goes straight to an end-of-frame list. ReleaseDue must run before the Take
 * calls for ripe entries to go in the same pass.
 */
#include "engine/scene/DestroyQueue.h"

#include "engine/scene/Component.h"
#include "engine/scene/PointerSet.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void DestroyQueue::Queue(SceneObject* object, double now, float delay) {
    if (!object || !object->IsAlive()) return;
    if (delay > 0.0f) {
        delayed_.push_back({Ref<SceneObject>(object), {}, now + delay});
        return;
    }
    objects_.emplace_back(object);
}

void DestroyQueue::Queue(Component* component, double now, float delay) {
    if (!component || !component->IsAlive()) return;
    if (delay > 0.0f) {
        delayed_.push_back({{}, Ref<Component>(component), now + delay});
        return;
    }
    components_.emplace_back(component);
}

void DestroyQueue::ReleaseDue(double now) {
    if (delayed_.empty()) return;
    for (auto& d : delayed_) {
        if (d.when > now) continue;
        if (d.object) objects_.push_back(d.object);
        if (d.component) components_.push_back(d.component);
        // Marks the entry for the sweep below; one whose target has died is marked too, so it goes
        // without being queued.
        d.when = -1.0;
    }
    std::erase_if(delayed_, [](const Delayed& d) { return d.when < 0.0; });
}

// Dead references are not filtered out here, so an entry may read null.
std::vector<Ref<Component>> DestroyQueue::TakeComponents() {
    auto components = std::move(components_);
    components_.clear();
    return components;
}

std::vector<SceneObject*> DestroyQueue::TakeRoots() {
    auto objects = std::move(objects_);
    objects_.clear();
    std::vector<SceneObject*> roots;
    for (auto& ref : objects)
        if (SceneObject* o = ref.Get()) roots.push_back(o);
    PointerSet<const SceneObject*> queued(roots.begin(), roots.end());
    // With A above B above C, and only A and C queued, the walk from C passes B, finds A and drops
    // C.
    std::erase_if(roots, [&](SceneObject* o) {
        for (Transform* p = o->transform().parent(); p; p = p->parent())
            if (queued.contains(&p->sceneObject())) return true;
        return false;
    });
    return roots;
}

}  // namespace engine
