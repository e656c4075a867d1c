/*
 * Owns the scene's objects and drives them frame by frame. New objects enter through Adopt, which
 * registers their components and wakes them; Step then merges those components into ordered lists,
 * calls Start on them and runs fixed steps, updates, sequences, delayed calls, rendering and GUI
 * in a set order. Callbacks can queue destruction during the frame, and ProcessDestroys carries it
 * out at the end. The frame lists hold plain pointers to components, so a component must be
 * unregistered and the lists compacted before its memory is freed. One world at a time is current,
 * and the free functions at the end act on it.
 */
#include "engine/scene/World.h"

#include "engine/core/Log.h"
#include "engine/data/Cloner.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
World* g_current = nullptr;
}

namespace detail {
// A single clock shared by all worlds, which is why a world copies its own time into it before
// running sequences.
SequenceClock& CurrentSequenceClock() {
    static SequenceClock clock;
    return clock;
}
}  // namespace detail

// [SECTION] construction, current world

World::World() {
    // Only the first world takes over by itself; a later one becomes current through MakeCurrent
    // or its first Step.
    if (!g_current) MakeCurrent();
}

World::~World() {
    // Tear down every object with its callbacks, then the systems.
    sequences_.Clear();
    // Runs while the systems still exist, so OnDisable and OnDestroy handlers can still reach
    // them. The sequences are gone by then, so no coroutine frame outlives the component it works
    // on.
    DestroyNow(RootObjects());
    objects_.clear();
    systems_.clear();
    // Another world may be current by now; its binding must stay.
    if (g_current == this) {
        g_current = nullptr;
        Time::Bind(nullptr);
    }
}

World* World::Current() { return g_current; }

World& World::Require() {
    if (!g_current) {
        Log::Error("No running world: create an engine::World before using scene functions");
        // Built on the first call that gets here. Its constructor finds no current world and makes
        // itself current, so later calls return it from the last line without another error.
        static World fallback;
        return fallback;
    }
    return *g_current;
}

void World::MakeCurrent() {
    g_current = this;
    Time::Bind(&time_);
}

void World::SetClock(const Clock& c) {
    // Restores the fixed-step remainder along with the times, so the next physics step falls due
    // at the same point as it would have from the saved clock.
    time_.time = c.time;
    time_.unscaledTime = c.unscaledTime;
    time_.fixedTime = c.fixedTime;
    time_.frameCount = c.frameCount;
    accumulator_ = c.accumulator;
    SyncSequenceClock();
}

void World::SyncSequenceClock() {
    auto& c = detail::CurrentSequenceClock();
    c.scaledTime = time_.time;
    c.realTime = time_.unscaledTime;
    c.frame = time_.frameCount;
    c.physicsSteps = physicsSteps_;
}

// [SECTION] the loop

float World::FixedFrameTime() const {
    // A target rate of zero or less means no target, and 60 frames per second is assumed.
    return time_.targetFrameRate > 0 ? 1.0f / static_cast<float>(time_.targetFrameRate) : 1.0f / 60.0f;
}

void World::Run(float seconds) {
    double elapsed = 0.0;
    // The tolerance absorbs rounding. At 50 frames per second, Run(0.1f) sums five steps to
    // 0.0999999978, just below 0.1f; without the tolerance a sixth frame would run.
    while (elapsed + 1e-6 < seconds) {
        float dt = FixedFrameTime();
        Step(dt);
        elapsed += dt;
    }
}

void World::Step(float unscaledDeltaTime) {
    if (g_current != this) MakeCurrent();
    // Applies to one frame only, the first after a pause, whose measured time would span the whole
    // pause.
    if (capNextFrame_) {
        unscaledDeltaTime = std::min(unscaledDeltaTime, FixedFrameTime());
        capNextFrame_ = false;
    }
    unscaledDeltaTime = std::max(0.0f, unscaledDeltaTime);
    time_.frameCount += 1;
    time_.unscaledDeltaTime = unscaledDeltaTime;
    // Only the scaled time is capped. With timeScale 1 and a maximum of 0.1, a frame of 1 s moves
    // unscaledTime by 1 s but time by 0.1 s, which also bounds the fixed steps run to catch up.
    time_.deltaTime = std::min(unscaledDeltaTime * time_.timeScale, time_.maximumDeltaTime);
    time_.unscaledTime += unscaledDeltaTime;
    time_.time += time_.deltaTime;
    SyncSequenceClock();

    // Merging comes first because StartPending scans only the merged list.
    MergeAddedComponents();
    StartPending();
    RunFixedSteps();

    for (auto& s : systems_) s->UpdateInput();

    // Repeated for components added by fixed steps or input, so that they get Start and their
    // first Update in this same frame.
    MergeAddedComponents();
    StartPending();
    ForEachActive(PhaseList(kUpdatePhase), [](Component& c) { c.Update(); });

    // Copied again because callbacks have run since the last copy and the clock is shared between
    // worlds.
    SyncSequenceClock();
    ResumeSequences(WaitKind::ScaledSeconds);
    invokes_.Fire(time_.time);

    ForEachActive(PhaseList(kLateUpdatePhase), [](Component& c) { c.LateUpdate(); });
    for (auto& s : systems_) s->LateUpdate();

    for (auto& s : systems_) s->Render();
    for (auto& s : systems_) s->BeginGUI();
    ForEachActive(PhaseList(kOnGUIPhase), [](Component& c) { c.OnGUI(); });
    for (auto& s : systems_) s->EndGUI();
    ResumeSequences(WaitKind::EndOfFrame);

    // Kept for after the last callbacks and sequences of the frame, so that objects queued for
    // destruction stay valid until then.
    ProcessDestroys();
    CompactComponents();
    for (auto& s : systems_) s->EndFrame();
}

void World::RunFixedSteps() {
    // Whatever is left over carries into the next frame: with a step of 0.02, an accumulator of
    // 0.05 gives two steps and keeps 0.01.
    accumulator_ += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    // Fixed steps are simulated from fixedTime; the small epsilon keeps 0.02 + 0.02 == 0.04.
    while (time_.timeScale > 0.0f && accumulator_ + 1e-7 >= step) {
        accumulator_ -= step;
        time_.fixedTime += step;
        time_.inFixedStep = true;
        MergeAddedComponents();
        StartPending();
        ForEachActive(PhaseList(kFixedUpdatePhase), [](Component& c) { c.FixedUpdate(); });
        for (auto& s : systems_) s->FixedStep(static_cast<float>(step));
        // Counted and copied to the clock before the resume, since a sequence waiting for a
        // physics step continues only when the count exceeds the one it stored.
        physicsSteps_ += 1;
        time_.inFixedStep = false;
        SyncSequenceClock();
        ResumeSequences(WaitKind::NextPhysicsStep);
    }
    // The tolerance in the loop can take a step slightly early and leave a tiny negative rest.
    if (accumulator_ < 0.0) accumulator_ = 0.0;
}

// Keeps the time spent paused out of the simulation: after 30 s away, a first Step(30) is cut to
// one frame time, 1/60 s by default, and no old fixed-step remainder is played.
void World::ResumeAfterPause() {
    capNextFrame_ = true;
    accumulator_ = 0.0;
    for (auto& s : systems_) s->OnResume();
}

void World::NotifyFocus(bool hasFocus) {
    // Comes before the notifications, so handlers already see the world resumed.
    if (hasFocus) ResumeAfterPause();
    for (auto& s : systems_) s->OnFocusChanged(hasFocus);
    ForEachActive(liveComponents_, [hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void World::NotifyLowMemory() {
    ForEachActive(liveComponents_, [](Component& c) { c.OnLowMemory(); });
}

template <typename F>
void World::ForEachActive(const std::vector<Component*>& list, F&& f) {
    // Index loop over the length at the start: callbacks may add (joined later) or destroy
    // (flagged, removed at the end of the frame) components.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // A component enabled during this pass but not yet started is skipped; it joins after the
        // next StartPending, so Start precedes its first callback here.
        if (c->destroyed_ || !c->enableCalled_ || !c->started_) continue;
        f(*c);
    }
}

void World::StartPending() {
    // Scanned only after a component was added or enabled; one enabled by a Start during
    // the scan is picked up by this scan or, if already passed, by the next.
    if (!startsPending_) return;
    // Cleared before the scan, so that a component enabled by a Start can raise it again for the
    // next scan.
    startsPending_ = false;
    const size_t n = liveComponents_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = liveComponents_[i];
        if (c->started_ || c->destroyed_ || !c->enableCalled_) continue;
        // Set before the call, so Start cannot run twice even if it leads back into this scan.
        c->started_ = true;
        c->Start();
    }
}

// [SECTION] components

void World::RegisterComponent(Component& c) {
    if (c.registered_) return;
    c.registered_ = true;
    // Parked here instead of joining liveComponents_ directly, since a callback may add components
    // while that list is being walked.
    addedComponents_.push_back(&c);
    TouchType(c.Type());
}

void World::TouchType(const ComponentType& type) {
    // Takes a fresh number for the type and then for its bases, because a component of a derived
    // type also counts as one of each base.
    typeVersions_[&type] = lastTypeVersion_.fetch_add(1, std::memory_order_relaxed) + 1;
    for (const ComponentType* base : type.bases) TouchType(*base);
}

namespace {

/// After the last component of the same or a lower execution order: execution order, then
/// creation.
void InsertInOrder(std::vector<Component*>& list, Component* c) {
    // The upper bound puts equals behind those already present: inserting order 0 into -10, 0, 0,
    // 5 places it before the 5.
    auto pos = std::upper_bound(list.begin(), list.end(), c->Type().executionOrder,
                                [](int o, const Component* x) { return o < x->Type().executionOrder; });
    list.insert(pos, c);
}

}  // namespace

void World::MergeAddedComponents() {
    if (addedComponents_.empty()) return;
    for (Component* c : addedComponents_) {
        InsertInOrder(liveComponents_, c);
        // One type's components keep their order (one execution order per type); those of a
        // derived type may pass their base's.
        if (!c->Type().bases.empty()) TouchType(c->Type());
        // The same rule in each phase's list keeps each in liveComponents_' order.
        const unsigned phases = c->Type().phases;
        // A type whose phases are binary 101 enters lists 0 and 2, so the per-phase loops never
        // visit components without that callback.
        for (size_t p = 0; p < phaseComponents_.size(); ++p)
            if (phases & (1u << p)) InsertInOrder(phaseComponents_[p], c);  // bit p: PhaseList's index
    }
    addedComponents_.clear();
    startsPending_ = true;
}

void World::CompactComponents() {
    if (!componentsDirty_) return;
    componentsDirty_ = false;
    // Reads the component itself, so this must run while the unregistered components are still in
    // memory.
    auto gone = [](const Component* c) { return !c->registered_; };
    std::erase_if(liveComponents_, gone);
    for (std::vector<Component*>& list : phaseComponents_) std::erase_if(list, gone);
    std::erase_if(addedComponents_, gone);
}

void World::EnableComponent(Component& c) {
    // enableCalled_ pairs the callbacks: OnEnable runs once until a matching OnDisable. It is set
    // before the callback, so enabling again from inside OnEnable does nothing.
    if (c.enableCalled_ || c.destroyed_) return;
    c.enableCalled_ = true;
    if (!c.started_) startsPending_ = true;
    c.OnEnable();
}

void World::DisableComponent(Component& c) {
    if (!c.enableCalled_) return;
    // started_ is left alone, so a component enabled again gets OnEnable but no second Start.
    c.enableCalled_ = false;
    c.OnDisable();
}

void World::AwakeAndEnable(std::vector<Component*>& components) {
    // A stable sort keeps the given order among equals: A with order 0, B with -5 and C with 0
    // wake as B, A, C.
    std::stable_sort(components.begin(), components.end(), [](const Component* a, const Component* b) {
        return a->Type().executionOrder < b->Type().executionOrder;
    });
    for (Component* c : components) {
        // Tested right before each Awake, not while collecting, because an earlier component's
        // Awake may have deactivated the object or woken this one.
        if (c->destroyed_ || c->awoken_ || !c->owner_->activeInHierarchy()) continue;
        c->awoken_ = true;
        c->Awake();
        // Awake may have disabled the component, destroyed it or deactivated its object, so all
        // three are checked again. OnEnable follows directly, before the next component's Awake.
        if (c->enabled_ && !c->destroyed_ && c->owner_->activeInHierarchy()) EnableComponent(*c);
    }
}

void World::OnActivated(SceneObject& object) {
    // Components that never woke are gathered first, so their Awake calls run in execution order
    // after the loop; those already awake only need enabling.
    std::vector<Component*> list;
    for (auto& c : object.components_) {
        if (c->destroyed_) continue;
        if (!c->awoken_)
            list.push_back(c.get());
        else if (c->enabled_)
            EnableComponent(*c);
    }
    AwakeAndEnable(list);
}

void World::OnDeactivated(SceneObject& object) {
    // Comes before OnDisable, so the handlers find the sequences already stopped.
    StopObjectActivity(object);
    for (auto& c : object.components_) DisableComponent(*c);
}

void World::StopObjectActivity(SceneObject& object) {
    for (auto& c : object.components_) {
        StopSequences(*c, nullptr);
        CancelInvokes(*c, nullptr);
    }
}

bool World::Visible(const Component& c, bool includeInactive) {
    if (c.destroyed_) return false;
    return includeInactive || c.owner_->activeInHierarchy();
}

// [SECTION] objects

SceneObject* World::CreateObject(const std::string& name, Transform* parent) {
    ObjectSet set;
    set.objects.push_back(std::make_unique<SceneObject>(name));
    // Stays valid after the set is moved, since only the owning pointer moves, not the object.
    SceneObject* o = set.objects.back().get();
    set.roots.push_back(o);
    Adopt(std::move(set));
    // With false the default local values are kept, so the object starts at the parent's origin
    // instead of the world's.
    if (parent) o->transform().SetParent(parent, false);
    return o;
}

// Takes ownership of the objects and returns the roots. Registration, active flags and the
// transfer into objects_ are all finished before the first Awake, so a handler can already find
// every object of the set.
std::vector<SceneObject*> World::Adopt(ObjectSet&& set) {
    std::vector<Component*> toWake;
    for (auto& o : set.objects) {
        o->world_ = this;
        for (auto& c : o->components_) RegisterComponent(*c);
    }
    for (SceneObject* r : set.roots) {
        // Roots may have been attached under a live parent already; compute the active flags.
        const Transform* p = r->transform().parent();
        r->activeInHierarchy_ = r->activeSelf_ && (!p || p->sceneObject().activeInHierarchy());
    }
    for (auto& o : set.objects) {
        const Transform* p = o->transform().parent();
        // Reads the flag this loop has just computed for the parent, so parents must come before
        // their children in set.objects. Roots are skipped, having been handled above.
        if (p && std::find(set.roots.begin(), set.roots.end(), o.get()) == set.roots.end())
            o->activeInHierarchy_ = o->activeSelf_ && p->sceneObject().activeInHierarchy_;
        if (o->activeInHierarchy_)
            for (auto& c : o->components_) toWake.push_back(c.get());
    }
    for (auto& o : set.objects) objects_.push_back(std::move(o));
    AwakeAndEnable(toWake);
    return set.roots;
}

SceneObject* World::Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    ObjectSet set = Cloner::Clone(original);
    if (set.roots.empty()) return nullptr;
    SceneObject* root = set.roots.front();
    // Set before Adopt, which derives the active flags from it and so decides whether the copy
    // wakes.
    root->activeSelf_ = original.activeSelf();
    if (parent) {
        root->transform().SetParent(parent, false);
        // The given position and rotation are world values, so they are converted into the
        // parent's space; without a parent, local and world are the same. Placing before Adopt
        // lets Awake see the final placement.
        root->transform().SetPosition(position);
        root->transform().SetRotation(rotation);
    } else {
        root->transform().SetLocalPosition(position);
        root->transform().SetLocalRotation(rotation);
    }
    Adopt(std::move(set));
    return root;
}

SceneObject* World::Instantiate(const SceneObject& original, Transform* parent) {
    ObjectSet set = Cloner::Clone(original);
    if (set.roots.empty()) return nullptr;
    SceneObject* root = set.roots.front();
    // Keeps the copy's local placement and applies it relative to the new parent.
    if (parent) root->transform().SetParent(parent, false);
    Adopt(std::move(set));
    return root;
}

// Uses scaled time, the same that ProcessDestroys releases by, so a delay stretches in slow motion
// and stands still at timeScale 0.
void World::Destroy(SceneObject* object, float delay) { destroys_.Queue(object, time_.time, delay); }

void World::Destroy(Component* component, float delay) { destroys_.Queue(component, time_.time, delay); }

// Bypasses the queue: the callbacks run and the object is freed before this returns, so pointers
// to it are invalid afterwards.
void World::DestroyImmediate(SceneObject* object) {
    if (object && object->IsAlive()) DestroyNow(object);
    CompactComponents();
}

void World::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    // Only roots survive as a whole; a child is detached first.
    if (object->transform().parent()) object->transform().SetParent(nullptr, true);
    // An explicit stack marks the whole subtree. UnloadSceneObjects tests only the flag of roots,
    // so whatever hangs under a persistent root stays with it.
    std::vector<SceneObject*> stack{object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->persistent_ = true;
        for (Transform* c : o->transform().children()) stack.push_back(&c->sceneObject());
    }
}

void World::UnloadSceneObjects() {
    // Told first, while the objects still exist.
    for (auto& s : systems_) s->OnSceneUnloading();
    std::vector<SceneObject*> roots;
    for (SceneObject* r : RootObjects())
        if (!r->persistent_) roots.push_back(r);
    DestroyNow(roots);
    destroys_.ClearDelayed();
    CompactComponents();
}

void World::ProcessDestroys() {
    destroys_.ReleaseDue(time_.time);
    // Destroying may queue further destruction (OnDestroy handlers); loop until quiet.
    while (destroys_.HasPending()) {
        DestroyComponents(destroys_.TakeComponents());
        DestroyNow(destroys_.TakeRoots());
    }
}

void World::DestroyComponents(const std::vector<Ref<Component>>& components) {
    // Freed after one compaction of the frame lists, which still point at them.
    std::vector<std::unique_ptr<Component>> freed;
    for (auto& ref : components) {
        Component* c = ref.Get();
        // The component may have gone since it was queued, for instance along with its object.
        if (!c) continue;
        SceneObject* owner = c->owner_;
        StopSequences(*c, nullptr);
        CancelInvokes(*c, nullptr);
        DisableComponent(*c);
        // A component that never woke gets no OnDestroy either.
        if (c->awoken_) c->OnDestroy();
        c->destroyed_ = true;
        c->registered_ = false;
        componentsDirty_ = true;
        // Drawn from the same counter as the type versions, so a removal can be ordered against
        // additions.
        removalVersion_ = lastTypeVersion_.fetch_add(1, std::memory_order_relaxed) + 1;
        auto& list = owner->components_;
        auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
        if (it != list.end()) {
            // Ownership moves out of the object but the memory stays, because the frame lists
            // still point at it and the compaction below reads its flags.
            freed.push_back(std::move(*it));
            list.erase(it);
        }
    }
    CompactComponents();
    freed.clear();
}

void World::DestroyNow(SceneObject* object) { DestroyNow(std::vector<SceneObject*>{object}); }

void World::DestroyNow(const std::vector<SceneObject*>& roots) {
    // Collect every subtree, children after parents. One pass each over the sequences,
    // delayed calls, components and objects keeps tearing down n objects linear in n.
    std::vector<SceneObject*> doomed;
    for (SceneObject* root : roots) {
        if (!root || !root->IsAlive()) continue;
        size_t first = doomed.size();
        doomed.push_back(root);
        // The list doubles as the work queue: a root A with children B and C, and D under B, gives
        // A, B, C, D.
        for (size_t i = first; i < doomed.size(); ++i)
            for (Transform* c : doomed[i]->transform().children()) doomed.push_back(&c->sceneObject());
    }
    if (doomed.empty()) return;
    PointerSet<const void*> owners;
    for (SceneObject* o : doomed)
        for (auto& c : o->components_) owners.insert(c.get());
    sequences_.StopOwnedBy(owners);
    invokes_.CancelOwnedBy(owners);
    // A separate pass, so every doomed component is disabled before the first OnDestroy runs. The
    // hierarchy is still linked at that point, so handlers can walk it.
    for (SceneObject* o : doomed)
        for (auto& c : o->components_) DisableComponent(*c);
    for (SceneObject* o : doomed) {
        for (auto& c : o->components_) {
            if (c->awoken_ && !c->destroyed_) c->OnDestroy();
            c->destroyed_ = true;
            c->registered_ = false;
            c->MarkDead();
        }
        o->Kill();
    }
    // Without this flag CompactComponents would return at once and leave pointers to components
    // that are freed below.
    componentsDirty_ = true;
    removalVersion_ = lastTypeVersion_.fetch_add(1, std::memory_order_relaxed) + 1;
    CompactComponents();
    // Unlink the doomed objects from the living tree (one sweep per surviving parent) and from
    // each other, so freeing them in any order touches no freed transform.
    // Sets of a few pointers (a frame's usual destruction) allocate nothing; big ones hash.
    PointerSet<const SceneObject*> gone(doomed.begin(), doomed.end());
    PointerSet<SceneObject*> survivingParents;
    for (SceneObject* o : doomed)
        if (Transform* p = o->transform().parent(); p && !gone.contains(&p->sceneObject()))
            survivingParents.insert(&p->sceneObject());
    survivingParents.ForEach([&](SceneObject* p) { p->DropChildren(gone); });
    for (SceneObject* o : doomed) o->UnlinkForTeardown();
    // Frees the objects and their components, so it must come last.
    std::erase_if(objects_, [&](const std::unique_ptr<SceneObject>& p) { return gone.contains(p.get()); });
}

// Returns a copy, so callers can destroy objects while walking the result.
std::vector<SceneObject*> World::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (auto& o : objects_)
        if (!o->transform().parent() && o->IsAlive()) roots.push_back(o.get());
    return roots;
}

// A plain name matches an active object at any depth. A path must begin at a root: "Car/Wheels/FL"
// looks for roots named "Car" and passes "Wheels/FL" to Transform::Find. Every root of that name
// is tried until one leads to an active object.
SceneObject* World::Find(const std::string& nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    if (slash == std::string::npos) {
        for (auto& o : objects_)
            if (o->activeInHierarchy() && o->IsAlive() && o->name() == nameOrPath) return o.get();
        return nullptr;
    }
    std::string rootName = nameOrPath.substr(0, slash);
    for (auto& o : objects_) {
        if (o->transform().parent() || o->name() != rootName || !o->IsAlive()) continue;
        Transform* t = o->transform().Find(nameOrPath.substr(slash + 1));
        if (t && t->sceneObject().activeInHierarchy()) return &t->sceneObject();
    }
    return nullptr;
}

SceneObject* World::FindWithTag(const std::string& tag) const {
    for (auto& o : objects_)
        if (o->activeInHierarchy() && o->IsAlive() && o->tag() == tag) return o.get();
    return nullptr;
}

std::vector<SceneObject*> World::FindAllWithTag(const std::string& tag) const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (o->activeInHierarchy() && o->IsAlive() && o->tag() == tag) out.push_back(o.get());
    return out;
}

// [SECTION] timed sequences and delayed calls

void World::StartSequence(Component& owner, const std::string& name, Sequence sequence) {
    if (!sequence.Valid()) return;
    // The sequence runs to its first wait inside Start, and its deadline is set from this clock;
    // an old time would end the wait early.
    SyncSequenceClock();
    sequences_.Start(owner, name, std::move(sequence));
}

void World::ResumeSequences(WaitKind phase) { sequences_.Resume(phase, time_, physicsSteps_); }

void World::StopSequences(const Component& owner, const std::string* name) { sequences_.Stop(owner, name); }

bool World::IsSequenceRunning(const Component& owner, const std::string& name) const {
    return sequences_.IsRunning(owner, name);
}

void World::AddInvoke(Component& owner, const std::string& method, float delay, float period) {
    // Timed from time_.time, the clock Step passes when firing, so delays follow timeScale.
    invokes_.Add(owner, method, time_.time, delay, period);
}

void World::CancelInvokes(const Component& owner, const std::string* method) { invokes_.Cancel(owner, method); }

bool World::IsInvoking(const Component& owner, const std::string& method) const { return invokes_.IsInvoking(owner, method); }

// [SECTION] shorthands

SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    // Like the shorthands below, works without a world too: Require then logs an error and
    // supplies its fallback.
    return World::Require().Instantiate(original, position, rotation, parent);
}
SceneObject* Instantiate(const SceneObject& original, Transform* parent) {
    return World::Require().Instantiate(original, parent);
}
void Destroy(SceneObject* object, float delay) { World::Require().Destroy(object, delay); }
void Destroy(Component* component, float delay) { World::Require().Destroy(component, delay); }
void DontDestroyOnLoad(SceneObject* object) { World::Require().DontDestroyOnLoad(object); }
SceneObject* Find(const std::string& nameOrPath) { return World::Require().Find(nameOrPath); }
SceneObject* FindWithTag(const std::string& tag) { return World::Require().FindWithTag(tag); }

}  // namespace engine
