// The frame loop: callback order, timed sequences, delayed calls, messages, destruction.

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

// Drives a small world frame by frame and checks what its components were called for, and in which
// order. Recorder components append "object:event" strings to one static list, and the tests
// compare that list, or the part of it Only() picks by suffix, with the expected text. The list
// outlives each world and test, so the fixture empties it before a test body runs, and tests empty
// it again to drop setup noise before the frame they measure. Later tests add small component
// types of their own for activation, scene singletons, phase membership and per-type version
// numbers.
std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

/// Records its callbacks into Trace() with its object's name.
class Recorder : public Component {
    OVERTAKE_COMPONENT(Recorder)
public:
    int hits = 0;
    float lastArg = 0.0f;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    // Counts calls that arrive by name, through SendMessage, Invoke or InvokeRepeating; it leaves
    // no entry in the trace.
    void Hit() { ++hits; }
    void HitWith(float v) { lastArg = v; ++hits; }
    // Leaves one trace entry on each side of the wait, so a test can tell a sequence that was
    // stopped midway (begin without end) from one that finished.
    Sequence Wait(float seconds) {
        Note("wait-begin");
        co_await WaitForSeconds(seconds);
        Note("wait-end");
    }
    // Runs until something stops it. The await comes before the note, so starting it adds nothing
    // to the trace and each "frame" entry stands for one resume.
    Sequence Frames() {
        for (;;) {
            co_await NextFrame();
            Note("frame");
        }
    }
    // Awaits another sequence of the same component, so "outer-end" can be noted only once the
    // inner wait has ended.
    Sequence Outer() {
        Note("outer-begin");
        co_await Wait(0.1f);
        Note("outer-end");
    }

private:
    void Note(const char* what) { Trace().push_back(name() + ":" + what); }
};

// These strings are the names that SendMessage, Invoke and StartSequence are given in the tests.
// Outer is not registered, which is why its test passes the sequence object itself instead of
// relying on the name.
void Recorder::Reflect(TypeBuilder<Recorder>& t) {
    t.Message("Hit", &Recorder::Hit);
    t.Message("HitWith", &Recorder::HitWith);
    t.Sequence("Wait", &Recorder::Wait);
    t.Sequence("Frames", &Recorder::Frames);
}
OVERTAKE_REGISTER_COMPONENT(Recorder)

std::vector<std::string> Only(const std::string& suffix) {
    // Keeps trace order. The size check comes first because the subtraction is unsigned and would
    // wrap for an entry shorter than the suffix. Callers include the colon to match a whole event:
    // ":Update" takes "A:Update" but not "A:FixedUpdate", which also ends in "Update".
    std::vector<std::string> out;
    for (auto& s : Trace())
        if (s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(s);
    return out;
}

class Loop : public ::testing::Test {
protected:
    void SetUp() override { Trace().clear(); }
    test::TestWorld t;
};

}  // namespace

TEST_F(Loop, CallbacksRunInTheDocumentedOrder) {
    SceneObject* a = t.world.CreateObject("A");
    a->AddComponent<Recorder>();
    EXPECT_EQ(Trace(), (std::vector<std::string>{"A:Awake", "A:OnEnable"}));  // at once, inside AddComponent
    Trace().clear();
    // One frame of 0.02 s is worth exactly one physics step at time scale 1, so FixedUpdate
    // appears once, ahead of Update.
    t.world.Step(0.02f);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"A:Start", "A:FixedUpdate", "A:Update", "A:LateUpdate"}));
}

TEST_F(Loop, FrameTicksRunBeforeSequencesResumeInTheSameFrame) {
    auto* r = t.world.CreateObject("A")->AddComponent<Recorder>();
    // This first frame uses up Start, so the trace of the second holds nothing but the per-frame
    // callbacks and the sequence's resume.
    t.world.Step(0.02f);
    r->StartSequence("Frames");
    Trace().clear();
    t.world.Step(0.02f);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"A:FixedUpdate", "A:Update", "A:frame", "A:LateUpdate"}));
}

TEST_F(Loop, ScaledWaitsFollowTheTimeScale) {
    // Each count is the first frame at which scaled time reaches 0.25 s. At scale 1, 12 frames
    // give 0.24 and fall short; at 1.2, 10 frames also give 0.24, so the 11th ends the wait.
    struct Case {
        float timeScale;
        int framesToFinish;  // frames of 0.02 s real time until a 0.25 s wait ends; -1: never
    } cases[] = {
        {1.0f, 13},   // 13 x 0.02 = 0.26 >= 0.25
        {1.2f, 11},   // 11 x 0.024 = 0.264
        {0.0f, -1},   // stands still
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        // The trace is shared by the cases: a "wait-end" left from the previous one would end the
        // loop below before its first frame.
        Trace().clear();
        test::TestWorld local;
        auto* r = local.world.CreateObject("A")->AddComponent<Recorder>();
        Time::SetTimeScale(c.timeScale);
        r->StartSequence("Wait", Value(0.25f));
        int frames = 0;
        // The limit of 100 frames is what ends the loop at time scale 0; the trace then still has
        // no "wait-end" and the result is reported as -1.
        while (Only(":wait-end").empty() && frames < 100) {
            local.world.Step(0.02f);
            ++frames;
        }
        EXPECT_EQ(Only(":wait-end").empty() ? -1 : frames, c.framesToFinish);
    }
}

TEST_F(Loop, StoppingByNameEndsEveryInstanceOfThatNameOnly) {
    auto* r = t.world.CreateObject("A")->AddComponent<Recorder>();
    r->StartSequence("Wait", Value(0.1f));
    r->StartSequence("Wait", Value(0.2f));
    r->StartSequence("Frames");
    r->StopSequence("Wait");
    EXPECT_FALSE(r->IsSequenceRunning("Wait"));
    EXPECT_TRUE(r->IsSequenceRunning("Frames"));
    // Half a second outlasts both waits (0.1 and 0.2 s), so either one left running would have
    // noted its end by now.
    t.Step(0.5f);
    EXPECT_TRUE(Only(":wait-end").empty());
    EXPECT_FALSE(Only(":frame").empty());
}

TEST_F(Loop, AwaitedSubSequenceResumesItsParent) {
    auto* r = t.world.CreateObject("A")->AddComponent<Recorder>();
    r->StartSequence("Outer", r->Outer());
    t.Step(0.2f);
    // The suffix has no colon so that it matches both "wait-end" and "outer-end"; their order
    // shows the child finishing before its parent goes on.
    EXPECT_EQ(Only("-end"), (std::vector<std::string>{"A:wait-end", "A:outer-end"}));
}

TEST_F(Loop, DeactivatingAnObjectStopsItsSequencesAndDelayedCalls) {
    SceneObject* o = t.world.CreateObject("A");
    auto* r = o->AddComponent<Recorder>();
    r->StartSequence("Wait", Value(0.1f));
    r->InvokeRepeating("Hit", 0.05f, 0.05f);
    o->SetActive(false);
    EXPECT_FALSE(r->IsInvoking("Hit"));
    // Switching the object back on must not revive what was stopped. The following 0.5 s would be
    // enough for the wait (0.1 s) and for several hits (from 0.05 s on).
    o->SetActive(true);
    t.Step(0.5f);
    EXPECT_TRUE(Only(":wait-end").empty());
    EXPECT_EQ(r->hits, 0);
    EXPECT_EQ(Only(":OnDisable").size(), 1u);
}

TEST_F(Loop, InvokeAndInvokeRepeatingFireOnScaledTime) {
    auto* r = t.world.CreateObject("A")->AddComponent<Recorder>();
    r->InvokeRepeating("Hit", 0.1f, 0.1f);  // at 0.1, 0.2, ... 1.0
    // The call due at exactly 1.0 s has to be included: 0.1, 0.2 and so on up to 1.0 makes 10
    // hits.
    t.Step(1.0f);
    EXPECT_EQ(r->hits, 10);
    r->CancelInvoke("Hit");
    t.Step(0.5f);
    EXPECT_EQ(r->hits, 10);
    r->Invoke("Hit", 0.3f);
    EXPECT_TRUE(r->IsInvoking("Hit"));
    // The single call is due after 0.3 s, inside this 0.4 s, which takes hits from 10 to 11 and
    // leaves nothing pending.
    t.Step(0.4f);
    EXPECT_EQ(r->hits, 11);
    EXPECT_FALSE(r->IsInvoking("Hit"));
}

TEST_F(Loop, MessagesWithAndWithoutRequiredReceivers) {
    SceneObject* o = t.world.CreateObject("Car");
    auto* r = o->AddComponent<Recorder>();
    // Has to exist before the messages are sent, since the error counts below are read from it.
    LogCapture log;
    SendMessage(*o, "Hit");
    SendMessage(*o, "HitWith", Value(3));  // int converts to the float parameter
    EXPECT_EQ(r->hits, 2);
    EXPECT_FLOAT_EQ(r->lastArg, 3.0f);
    SendMessage(*o, "Nobody", {}, Require::None);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    SendMessage(*o, "Nobody", {}, Require::Receiver);
    EXPECT_EQ(log.Count(LogLevel::Error, "Nobody has no receiver"), 1);
    SendMessage(*o, "HitWith", Value("text"));  // does not fit: an error, no call
    // Still 2, from Hit and HitWith(3): HitWith raises the counter as well, so a call made despite
    // the unsuitable argument would show here.
    EXPECT_EQ(r->hits, 2);
    // A message naming a sequence starts it.
    SendMessage(*o, "Frames");
    EXPECT_TRUE(r->IsSequenceRunning("Frames"));
}

TEST_F(Loop, DestructionIsDeferredToTheEndOfTheFrameAndRefsTurnNull) {
    SceneObject* parent = t.world.CreateObject("P");
    SceneObject* child = t.world.CreateObject("C", &parent->transform());
    child->AddComponent<Recorder>();
    Ref<SceneObject> ref(child);
    // Only the parent is destroyed explicitly; the child must go with it. The parent carries no
    // Recorder, so the single OnDestroy entry expected below is the child's.
    Destroy(parent);
    EXPECT_TRUE(ref);  // still there until the frame ends
    t.world.Step(0.02f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Only(":OnDestroy"), (std::vector<std::string>{"C:OnDestroy"}));
    EXPECT_EQ(t.world.Find("C"), nullptr);

    SceneObject* later = t.world.CreateObject("L");
    Ref<SceneObject> laterRef(later);
    Destroy(later, 0.5f);
    // 0.4 s is short of the 0.5 s delay, and the further 0.2 s brings the total to 0.6 s, past it.
    t.Step(0.4f);
    EXPECT_TRUE(laterRef);
    t.Step(0.2f);
    EXPECT_FALSE(laterRef);
}

TEST_F(Loop, FindSkipsInactiveObjects) {
    SceneObject* a = t.world.CreateObject("Platforms");
    a->SetTag("Player");
    EXPECT_EQ(t.world.Find("Platforms"), a);
    EXPECT_EQ(t.world.FindWithTag("Player"), a);
    a->SetActive(false);
    EXPECT_EQ(t.world.Find("Platforms"), nullptr);
    EXPECT_EQ(t.world.FindWithTag("Player"), nullptr);
    // Created under a switched-off parent, the child counts as inactive although nobody switched
    // it off itself; activating the parent is enough for the path lookup to find it.
    SceneObject* child = t.world.CreateObject("Wheel", &a->transform());
    EXPECT_FALSE(child->activeInHierarchy());
    a->SetActive(true);
    EXPECT_EQ(t.world.Find("Platforms/Wheel"), child);
}

TEST_F(Loop, AwakeWaitsForTheObjectToBecomeActive) {
    SceneObject* o = t.world.CreateObject("A");
    o->SetActive(false);
    o->AddComponent<Recorder>();
    EXPECT_TRUE(Trace().empty());
    o->SetActive(true);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"A:Awake", "A:OnEnable"}));
}

TEST_F(Loop, TimeScaleZeroStopsPhysicsStepsButNotFrames) {
    auto* r = t.world.CreateObject("A")->AddComponent<Recorder>();
    (void)r;
    Time::SetTimeScale(0.0f);
    Trace().clear();
    // At time scale 0 each of the 5 frames still gets its Update, while no scaled time builds up
    // for a physics step.
    t.Frames(5);
    EXPECT_EQ(Only(":FixedUpdate").size(), 0u);
    EXPECT_EQ(Only(":Update").size(), 5u);
    Time::SetTimeScale(1.2f);
    Trace().clear();
    t.Frames(50);  // 50 frames x 0.024 s scaled = 1.2 s = 60 steps of 0.02 s
    EXPECT_EQ(Only(":FixedUpdate").size(), 60u);
}

TEST_F(Loop, ResumingAfterAPauseNeverOverStepsPhysics) {
    t.world.CreateObject("A")->AddComponent<Recorder>();
    t.world.Step(0.02f);
    t.world.NotifyFocus(false);
    t.world.NotifyFocus(true);
    Trace().clear();
    // At 0.02 s a step, 30 s would otherwise be worth 1500 physics steps. After the focus loss and
    // return, at most one may run.
    t.world.Step(30.0f);  // a long pause comes back as one huge frame
    EXPECT_LE(Only(":FixedUpdate").size(), 1u);
}

TEST_F(Loop, ComponentsAreFoundInTheFrameTheyAreAdded) {
    // A scene waking up (or a spawner's Awake) must find the components created with it.
    SceneObject* o = t.world.CreateObject("Camera");
    auto* r = o->AddComponent<Recorder>();
    // No frame has been stepped yet, so the lookup has to see components that joined since the
    // last one.
    EXPECT_EQ(t.world.FindObjectOfType<Recorder>(), r);
    EXPECT_EQ(t.world.FindObjectsOfType<Recorder>().size(), 1u);
}

namespace {
/// Looks for its sibling when enabled.
class SiblingFinder : public Component {
    OVERTAKE_COMPONENT(SiblingFinder)
public:
    bool sawSibling = false;
    // Assigns rather than accumulates, so the value tells what the latest enabling saw. It is
    // already true after AddComponent, and the reactivation in the test overwrites it.
    void OnEnable() override { sawSibling = World::Require().Find("Panel/Later") != nullptr; }
};
void SiblingFinder::Reflect(TypeBuilder<SiblingFinder>&) {}
OVERTAKE_REGISTER_COMPONENT(SiblingFinder)
}  // namespace

TEST_F(Loop, ActivatingASubtreeSetsEveryFlagBeforeCallbacksRun) {
    SceneObject* panel = t.world.CreateObject("Panel");
    SceneObject* first = t.world.CreateObject("First", &panel->transform());
    t.world.CreateObject("Later", &panel->transform());
    auto* finder = first->AddComponent<SiblingFinder>();
    panel->SetActive(false);
    // First's OnEnable runs during this call and looks up its sibling Later. Find skips inactive
    // objects, so it succeeds only if Later's active state was set before the callbacks began.
    panel->SetActive(true);
    EXPECT_TRUE(finder->sawSibling);
}

namespace {
class Registry : public Component {
    OVERTAKE_COMPONENT(Registry)
public:
    // Shared by all worlds in the process and not set by Registry itself; the test resets it and
    // lets SceneInstance do the lookup.
    static inline Ref<Registry> _Instance;
};
void Registry::Reflect(TypeBuilder<Registry>&) {}
OVERTAKE_REGISTER_COMPONENT(Registry)

/// Asks for the scene's Registry in its Awake.
class AsksRegistry : public Component {
    OVERTAKE_COMPONENT(AsksRegistry)
public:
    Registry* seen = nullptr;
    void Awake() override { seen = SceneInstance(Registry::_Instance); }
};
void AsksRegistry::Reflect(TypeBuilder<AsksRegistry>&) {}
OVERTAKE_REGISTER_COMPONENT(AsksRegistry)
}  // namespace

TEST_F(Loop, SceneSingletonIsFoundBeforeItsAwakeAndAgainAfterItIsGone) {
    // A copy switched on wakes its root first: the root's Awake already finds the child's
    // Registry, which has not woken yet.
    SceneObject* original = t.world.CreateObject("Original");
    original->SetActive(false);
    original->AddComponent<AsksRegistry>();
    t.world.CreateObject("Child", &original->transform())->AddComponent<Registry>();
    // Starts with an empty cache, so the first Awake has to search the scene instead of reading a
    // leftover reference.
    Registry::_Instance = nullptr;

    // The original stays in the world switched off, with a Registry of its own; the copy's Awake
    // must get the copy's Registry, not that one.
    SceneObject* first = t.world.Instantiate(*original);
    first->SetActive(true);
    Registry* firstRegistry = first->GetComponentInChildren<Registry>();
    EXPECT_EQ(first->GetComponent<AsksRegistry>()->seen, firstRegistry);

    // The cached one gone (a scene change), the next question finds the new one.
    t.world.Destroy(first);
    t.Frames(1);
    SceneObject* second = t.world.Instantiate(*original);
    second->SetActive(true);
    EXPECT_EQ(second->GetComponent<AsksRegistry>()->seen, second->GetComponentInChildren<Registry>());
    EXPECT_NE(Registry::_Instance.Get(), nullptr);
}

TEST_F(Loop, DestroyingManyChildrenAndTheirParentsInOneFrameLeavesTheRestWhole) {
    // One frame destroys half of a wide family (children and a grandchild queued with their
    // ancestors), a sequence-running child, and a whole second tree.
    SceneObject* keep = t.world.CreateObject("Keep");
    std::vector<SceneObject*> kids;
    for (int i = 0; i < 200; ++i) kids.push_back(t.world.CreateObject("K" + std::to_string(i), &keep->transform()));
    SceneObject* grandchild = t.world.CreateObject("G", &kids[0]->transform());
    grandchild->AddComponent<Recorder>();
    auto* runner = kids[2]->AddComponent<Recorder>();
    runner->StartSequence("Frames");
    SceneObject* other = t.world.CreateObject("Other");
    t.world.CreateObject("OtherChild", &other->transform())->AddComponent<Recorder>();
    t.world.Step(0.02f);

    for (int i = 0; i < 200; i += 2) Destroy(kids[static_cast<size_t>(i)]);
    // Already doomed through its parent K0, and now queued a second time; its OnDestroy must still
    // run once.
    Destroy(grandchild);
    Destroy(other);
    Trace().clear();
    t.world.Step(0.02f);

    EXPECT_EQ(keep->transform().childCount(), 100);
    // The names end in their index's last digit, and digit characters have the same parity as
    // their values ('0' is 48), so an odd last character means an odd, surviving child.
    for (Transform* c : keep->transform().children()) EXPECT_EQ(c->sceneObject().name().back() % 2, 1) << c->sceneObject().name();
    EXPECT_EQ(t.world.Find("Other"), nullptr);
    EXPECT_EQ(Only(":OnDestroy").size(), 3u);  // G, K2 and OtherChild, each once
    Trace().clear();
    t.world.Step(0.02f);
    EXPECT_TRUE(Only(":frame").empty());  // the destroyed child's sequence never resumes
    Destroy(keep);
    t.world.Step(0.02f);
    EXPECT_EQ(t.world.Find("Keep"), nullptr);
}

namespace {
/// Overrides only Update; a subclass of it overrides nothing itself.
class UpdatesOnly : public Component {
    OVERTAKE_COMPONENT(UpdatesOnly)
public:
    void Start() override { Trace().push_back(name() + ":Start"); }
    void Update() override { Trace().push_back(name() + ":Update"); }
};
void UpdatesOnly::Reflect(TypeBuilder<UpdatesOnly>&) {}
OVERTAKE_REGISTER_COMPONENT(UpdatesOnly)

class InheritsUpdate : public UpdatesOnly {
    OVERTAKE_COMPONENT(InheritsUpdate)
};
void InheritsUpdate::Reflect(TypeBuilder<InheritsUpdate>&) {}
OVERTAKE_REGISTER_COMPONENT(InheritsUpdate)

class Idle : public Component {
    OVERTAKE_COMPONENT(Idle)
};
void Idle::Reflect(TypeBuilder<Idle>&) {}
OVERTAKE_REGISTER_COMPONENT(Idle)
}  // namespace

TEST_F(Loop, EachPhaseCallsTheComponentsThatOverrideItInCreationOrder) {
    EXPECT_EQ(Idle::StaticType().phases, 0u);
    // UpdatesOnly also overrides Start, yet the mask holds just the update bit: Start is not among
    // the phases counted here.
    EXPECT_EQ(InheritsUpdate::StaticType().phases, static_cast<unsigned>(kUpdatePhase));  // overridden by its base
    // Mixed types, some with nothing to do each frame, keep their creation order in a phase.
    t.world.CreateObject("A")->AddComponent<Recorder>();
    t.world.CreateObject("B")->AddComponent<Idle>();
    t.world.CreateObject("C")->AddComponent<InheritsUpdate>();
    t.world.CreateObject("D")->AddComponent<UpdatesOnly>();
    SceneObject* late = t.world.CreateObject("E");
    late->SetActive(false);
    late->AddComponent<Recorder>();
    t.world.Step(0.02f);
    EXPECT_EQ(Only(":Update"), (std::vector<std::string>{"A:Update", "C:Update", "D:Update"}));

    // Enabled frames later, it still gets its Start before its first tick.
    Trace().clear();
    late->SetActive(true);
    t.world.Step(0.02f);
    // E's Start comes before even A's FixedUpdate, so waiting Starts are run ahead of the frame's
    // first phase. In each phase E follows the others because it was created last.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"E:Awake", "E:OnEnable", "E:Start", "A:FixedUpdate", "E:FixedUpdate", "A:Update",
                                                 "C:Update", "D:Update", "E:Update", "A:LateUpdate", "E:LateUpdate"}));
}

TEST_F(Loop, ATypesVersionMovesWhenItsComponentsJoinOrAnyComponentLeaves) {
    World& w = t.world;
    auto recorders = [&] {
        std::vector<std::string> out;
        // The argument true takes in inactive objects too, which is why A stays in the list after
        // it is put to sleep.
        for (Recorder* r : w.FindObjectsOfType<Recorder>(true)) out.push_back(r->name());
        return out;
    };
    SceneObject* a = w.CreateObject("A");
    a->AddComponent<Recorder>();
    uint64_t seen = w.TypeVersion(Recorder::StaticType());
    // Each step: what it does, whether the recorders' version must move, the recorders then.
    struct Case {
        const char* what;
        std::function<void()> act;
        bool moves;
        std::vector<std::string> list;
    };
    SceneObject* b = nullptr;
    // The cases build on each other and must run in this order. When the idle one leaves, the
    // version moves although the recorders' list stays the same, because a departure of any type
    // counts; an arrival counts just for its own type.
    const std::vector<Case> cases = {
        {"a frame", [&] { w.Step(0.02f); }, false, {"A"}},
        {"another type joins", [&] { w.CreateObject("I")->AddComponent<Idle>(); }, false, {"A"}},
        {"one joins", [&] { b = w.CreateObject("B"); b->AddComponent<Recorder>(); }, true, {"A", "B"}},
        {"joined lists merged", [&] { w.Step(0.02f); }, false, {"A", "B"}},
        {"an object sleeps", [&] { a->SetActive(false); }, false, {"A", "B"}},
        {"an idle one leaves", [&] { w.Destroy(w.Find("I")); w.Step(0.02f); }, true, {"A", "B"}},
        {"one leaves", [&] { w.Destroy(a); w.Step(0.02f); }, true, {"B"}},
        {"one joins again", [&] { w.CreateObject("A")->AddComponent<Recorder>(); w.Step(0.02f); }, true, {"B", "A"}},
    };
    for (const Case& c : cases) {
        c.act();
        const uint64_t now = w.TypeVersion(Recorder::StaticType());
        EXPECT_EQ(now != seen, c.moves) << c.what;
        EXPECT_EQ(recorders(), c.list) << c.what;
        // Each case is compared with the version after the previous one, so a move is charged to
        // the step that caused it.
        seen = now;
    }
    test::TestWorld other;
    other.world.CreateObject("X")->AddComponent<Recorder>();
    // Greater, not merely different: a version remembered from one world cannot match that of a
    // world filled later, so a list cached under it is not mistaken for current.
    EXPECT_GT(other.world.TypeVersion(Recorder::StaticType()), seen) << "no two worlds share a version";
}
