#pragma once
// DestroyQueue: a world's deferred destruction (Destroy at the end of the frame, or after a
// delay of scaled seconds).

#include "engine/scene/Ref.h"

#include <vector>

namespace engine {

class Component;
class SceneObject;

/// Owns what waits to be destroyed, as weak references: something destroyed meanwhile is
/// skipped. The world takes the due entries at the end of the frame and tears them down.
class DestroyQueue {
public:
    /// Queues a live object for the end of the frame, or `delay` scaled seconds after `now`.
    void Queue(SceneObject* object, double now, float delay);
    void Queue(Component* component, double now, float delay);
    /// Moves the delayed entries due by `now` (scaled seconds) to the end-of-frame queue.
    void ReleaseDue(double now);
    /// Whether anything waits for the end of the frame (destroying may queue more).
    bool HasPending() const { return !components_.empty() || !objects_.empty(); }
    /// The components queued for the end of the frame; that queue is empty after.
    std::vector<Ref<Component>> TakeComponents();
    /// The live objects queued for the end of the frame, less those queued together with an
    /// ancestor (they go with it); that queue is empty after.
    std::vector<SceneObject*> TakeRoots();
    /// Forgets the delayed entries (a scene unload destroys their objects anyway).
    void ClearDelayed() { delayed_.clear(); }

private:
    struct Delayed {
        Ref<SceneObject> object;
        Ref<Component> component;
        double when = 0.0;
    };

    std::vector<Delayed> delayed_;
    std::vector<Ref<SceneObject>> objects_;
    std::vector<Ref<Component>> components_;
};

}  // namespace engine
