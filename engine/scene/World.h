#pragma once
// World: the running scene — its objects, the frame loop, time, timed sequences
// (SequenceScheduler), delayed calls (InvokeScheduler), deferred destruction (DestroyQueue)
// and the engine systems (physics, rendering, audio, ...).
//
// One frame (Step), in this order:
//   1. time advances (scaled by timeScale); components not yet started get Start
//   2. physics steps, 0 or more (fixed step of scaled time): FixedUpdate of every active
//      component, then each system's FixedStep (Bullet step, contacts delivered), then
//      sequences waiting for the physics step resume
//   3. systems' UpdateInput
//   4. Start for components that have not started, then Update of every active component
//   5. timed sequences resume (scaled and real seconds, one frame, predicates); delayed and
//      repeated calls fire
//   6. LateUpdate, then systems' LateUpdate (cameras follow, audio mixes)
//   7. systems' Render; GUI pass (systems' BeginGUI, OnGUI of components, EndGUI); sequences
//      waiting for the end of the frame resume
//   8. deferred destruction (Destroy, Destroy after a delay)
//   9. systems' EndFrame (a pending scene load happens here)
// Frame ticks run before timed sequences resume in the same frame; game code relies on it.
// A time scale of 0 stops physics steps and scaled waits; frames, Update and GUI go on.

#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/DestroyQueue.h"
#include "engine/scene/InvokeScheduler.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SequenceScheduler.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class World;

/// An engine service driven by the loop (physics, rendering, input, audio, UI, scenes).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void OnAttach(World& world) {}
    virtual void FixedStep(float dt) {}
    virtual void UpdateInput() {}
    virtual void LateUpdate() {}
    virtual void Render() {}
    virtual void BeginGUI() {}
    virtual void EndGUI() {}
    virtual void EndFrame() {}
    /// Before the objects of the current scene are destroyed by a scene load.
    virtual void OnSceneUnloading() {}
    /// After a new scene's objects exist and have run Awake/OnEnable.
    virtual void OnSceneLoaded() {}
    /// The app came back to the foreground after a pause.
    virtual void OnResume() {}
    /// The app gained (foreground) or lost (background) the focus; after OnResume when gained.
    virtual void OnFocusChanged(bool hasFocus) {}
};

/// Detached objects: a template or a scene being built. Parents come before children.
struct ObjectSet {
    std::vector<std::unique_ptr<SceneObject>> objects;
    std::vector<SceneObject*> roots;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world that static accessors (Time, Find, Instantiate...) act on.
    static World* Current();
    static World& Require();
    void MakeCurrent();

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    long long physicsStepCount() const { return physicsSteps_; }

    /// Where the clock stands between frames: what a second world copies to start a replayed
    /// run at the same times (scaled waits and physics steps then fall on the same frames).
    struct Clock {
        double time = 0.0, unscaledTime = 0.0, fixedTime = 0.0, accumulator = 0.0;
        long long frameCount = 0;
    };
    Clock clock() const { return {time_.time, time_.unscaledTime, time_.fixedTime, accumulator_, time_.frameCount}; }
    void SetClock(const Clock& c);

    // Systems.
    template <typename T, typename... Args> T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        systemsByType_[std::type_index(typeid(T))] = system.get();
        systems_.push_back(std::move(system));
        ref.OnAttach(*this);
        return ref;
    }
    template <typename T> T* GetSystem() const {
        auto it = systemsByType_.find(std::type_index(typeid(T)));
        return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
    }

    const std::vector<std::unique_ptr<WorldSystem>>& systems() const { return systems_; }

    // The loop.
    /// Runs one frame of unscaledDeltaTime real seconds.
    void Step(float unscaledDeltaTime);
    /// Runs frames of fixed length (1 / target frame rate, or 1/60) covering these real seconds.
    void Run(float seconds);
    /// Frame length of the fixed clock: 1 / target frame rate (1/60 when none is set).
    float FixedFrameTime() const;
    /// After the app returns to the foreground: the next frame is capped and the physics
    /// accumulator cleared, so a long pause never over-steps the simulation.
    void ResumeAfterPause();
    void NotifyFocus(bool hasFocus);
    void NotifyLowMemory();

    // Objects.
    SceneObject* CreateObject(const std::string& name, Transform* parent = nullptr);
    /// Moves detached objects into the world and runs Awake/OnEnable in execution order.
    std::vector<SceneObject*> Adopt(ObjectSet&& set);
    /// Clones an object (live or template) with its subtree; references inside the clone are
    /// remapped to the clone. The clone is placed in world space (or under parent).
    SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                             Transform* parent = nullptr);
    SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
    /// Destroys at the end of the frame (or after delay seconds of scaled time).
    void Destroy(SceneObject* object, float delay = 0.0f);
    void Destroy(Component* component, float delay = 0.0f);
    /// Destroys now, with OnDisable/OnDestroy. Not for use inside a callback of the object.
    void DestroyImmediate(SceneObject* object);
    void DontDestroyOnLoad(SceneObject* object);
    /// Destroys every object not kept across scene loads (a scene change).
    void UnloadSceneObjects();

    /// Active object by name, or by path from a root ("Canvas/Panel"); nullptr when none.
    SceneObject* Find(const std::string& nameOrPath) const;
    SceneObject* FindWithTag(const std::string& tag) const;
    std::vector<SceneObject*> FindAllWithTag(const std::string& tag) const;
    /// Finds components in the world, including those added this frame (a scene that is
    /// still waking up finds its own components).
    template <typename T> T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto* list : {&liveComponents_, &addedComponents_})
            for (Component* c : *list)
                if (auto* t = dynamic_cast<T*>(c); t && Visible(*c, includeInactive)) return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto* list : {&liveComponents_, &addedComponents_})
            for (Component* c : *list)
                if (auto* t = dynamic_cast<T*>(c); t && Visible(*c, includeInactive)) out.push_back(t);
        return out;
    }
    /// Changes whenever a component of this type (or of a type that inherits it) joins the
    /// world or may change places in the world's order, and whenever any component leaves it:
    /// FindObjectsOfType<T>(true) at an unchanged version lists the same components in the
    /// same order (their objects' activity and places may differ). No two worlds share a
    /// version, so (world, version) names one list even after a world is freed.
    uint64_t TypeVersion(const ComponentType& type) const {
        auto it = typeVersions_.find(&type);
        return std::max(it == typeVersions_.end() ? 0 : it->second, removalVersion_);
    }
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    std::vector<SceneObject*> RootObjects() const;
    size_t ComponentCount() const { return liveComponents_.size(); }

    // Used by Component and SceneObject.
    void RegisterComponent(Component& c);
    void StartSequence(Component& owner, const std::string& name, Sequence sequence);
    void StopSequences(const Component& owner, const std::string* name);
    bool IsSequenceRunning(const Component& owner, const std::string& name) const;
    void AddInvoke(Component& owner, const std::string& method, float delay, float period);
    void CancelInvokes(const Component& owner, const std::string* method);
    bool IsInvoking(const Component& owner, const std::string& method) const;
    void OnActivated(SceneObject& object);
    void OnDeactivated(SceneObject& object);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    /// Stops sequences and delayed calls of every component of one object.
    void StopObjectActivity(SceneObject& object);

private:
    static bool Visible(const Component& c, bool includeInactive);
    void RunFixedSteps();
    void StartPending();
    /// Calls f on every started, enabled component of `list` (all components, or one phase's).
    template <typename F> void ForEachActive(const std::vector<Component*>& list, F&& f);
    const std::vector<Component*>& PhaseList(ComponentPhase phase) const {
        return phaseComponents_[static_cast<size_t>(std::countr_zero(static_cast<unsigned>(phase)))];
    }
    void ResumeSequences(WaitKind phase);
    void ProcessDestroys();
    /// Disables, OnDestroys and frees queued components (their objects stay).
    void DestroyComponents(const std::vector<Ref<Component>>& components);
    void DestroyNow(SceneObject* object);
    void DestroyNow(const std::vector<SceneObject*>& roots);
    void MergeAddedComponents();
    void CompactComponents();
    /// A component of `type` joined or may have moved: TypeVersion of it and its bases changes.
    void TouchType(const ComponentType& type);
    void AwakeAndEnable(std::vector<Component*>& components);
    void SyncSequenceClock();

    TimeState time_;
    double accumulator_ = 0.0;
    long long physicsSteps_ = 0;
    bool capNextFrame_ = false;

    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::unordered_map<std::type_index, WorldSystem*> systemsByType_;

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> liveComponents_;  ///< sorted by execution order, then creation
    std::vector<Component*> addedComponents_;  ///< joined to liveComponents_ between phases
    /// Per frame-loop phase (FixedUpdate, Update, LateUpdate, OnGUI): the live components whose
    /// type overrides that callback, in the order of liveComponents_.
    std::array<std::vector<Component*>, 4> phaseComponents_;
    bool componentsDirty_ = false;
    std::unordered_map<const ComponentType*, uint64_t> typeVersions_;
    uint64_t removalVersion_ = 0;  ///< taken by the last destruction of components
    /// Every TouchType and destruction of any world takes the next.
    static inline std::atomic<uint64_t> lastTypeVersion_ = 0;
    /// A component may be waiting for its Start: one was added or enabled since the last scan.
    bool startsPending_ = false;

    SequenceScheduler sequences_;
    InvokeScheduler invokes_;
    DestroyQueue destroys_;
};

// Shorthands acting on the current world.
SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
void Destroy(SceneObject* object, float delay = 0.0f);
void Destroy(Component* component, float delay = 0.0f);
void DontDestroyOnLoad(SceneObject* object);
SceneObject* Find(const std::string& nameOrPath);
SceneObject* FindWithTag(const std::string& tag);
template <typename T> T* FindObjectOfType(bool includeInactive = false) {
    return World::Require().FindObjectOfType<T>(includeInactive);
}
template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Require().FindObjectsOfType<T>(includeInactive);
}

/// The scene-wide singleton pattern: returns the cached instance, or — when none is cached
/// or it no longer exists after a scene change — finds the one T of the scene and caches it.
/// It also finds a T of a scene still being loaded (components are known to the world before
/// their Awake runs), so a singleton can be asked for from another component's Awake.
/// A cached instance of another world (a second world runs beside the game's) is not this one's.
template <typename T> T* SceneInstance(Ref<T>& cache) {
    if (!cache || cache->sceneObject().world() != World::Current()) cache = FindObjectOfType<T>();
    return cache.Get();
}

}  // namespace engine
