#pragma once
// Component: a behaviour attached to a scene object.
//
// Lifecycle, in the order the engine calls it (engine/scene/World.h runs the loop):
//   Awake        once, at creation: inside AddComponent, Instantiate or a scene load (for a
//                scene load or an instantiated hierarchy, after every object of it exists and
//                its fields are set, in execution order). Deferred until the object first
//                becomes active in the hierarchy.
//   OnEnable     each time the component becomes enabled and its object active (right after
//                Awake the first time).
//   Start        once, before the component's first frame tick (or first physics step).
//   FixedUpdate  every physics step (0 or more per frame, before the Bullet step).
//   OnTrigger*/OnCollisionEnter   after each physics step, from contacts gathered in it.
//   Update       every frame.                 (then timed sequences and delayed calls resume)
//   LateUpdate   every frame after all Updates.
//   OnGUI        every immediate-mode GUI pass.  (then end-of-frame sequences resume)
//   OnDisable    when disabled, deactivated or before destruction.
//   OnDestroy    once, when the component or its object is destroyed.
// Destruction is deferred to the end of the frame; scene loads happen after that.
// Iteration over components survives components being added or destroyed by a callback:
// components added during a phase are first called in the next frame.
// Deactivating an object stops its sequences and delayed calls (disabling a component does not).

#include "engine/scene/ComponentType.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <string>
#include <vector>

namespace engine {

class Collider;
struct Collision;
class World;

enum class Require { Receiver, None };

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    virtual const ComponentType& Type() const = 0;
    static void Reflect(TypeBuilder<Component>&) {}

    SceneObject& sceneObject() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    const std::string& name() const { return owner_->name(); }
    const std::string& tag() const { return owner_->tag(); }
    bool CompareTag(const std::string& t) const { return owner_->CompareTag(t); }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    /// Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

    template <typename T> T* GetComponent() const { return owner_->GetComponent<T>(); }
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        return owner_->GetComponentInChildren<T>(includeInactive);
    }
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return owner_->GetComponentsInChildren<T>(includeInactive);
    }
    template <typename T> T* GetComponentInParent() const { return owner_->GetComponentInParent<T>(); }

    // Timed sequences (see Sequence.h).
    /// Starts a sequence under a name (runs it to its first wait now).
    void StartSequence(const std::string& name, Sequence sequence);
    /// Starts the sequence registered under this name; false (and an error) when there is none.
    bool StartSequence(const std::string& name, const Value& argument = {});
    void StopSequence(const std::string& name);
    void StopAllSequences();
    bool IsSequenceRunning(const std::string& name) const;

    // Delayed and repeated calls of registered no-argument messages, in scaled seconds.
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float period);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking(const std::string& method) const;

    /// Sends a named message to every component of this component's object.
    void SendMessage(const std::string& message, const Value& argument = {}, Require require = Require::Receiver) const;

    // Callbacks. Override what the component needs.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnApplicationFocus(bool hasFocus) {}
    virtual void OnLowMemory() {}

private:
    friend class SceneObject;
    friend class World;
    friend class Cloner;
    friend class SceneBuilder;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    // Run-time state of the lifecycle, owned by the world.
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  ///< OnEnable ran and OnDisable has not
    bool destroyed_ = false;
    bool registered_ = false;
};

/// Sends a named message to every component of an object. With Require::Receiver, a message
/// that no component handles is logged as an error; with Require::None it is ignored. A
/// message whose name is a registered sequence of a component starts that sequence.
void SendMessage(SceneObject& target, const std::string& message, const Value& argument = {},
                 Require require = Require::Receiver);

}  // namespace engine
