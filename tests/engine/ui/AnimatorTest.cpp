// The animator: clips sampled over time, states played by name, boolean transitions,
// unscaled time, and strict controller data.

#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// A platform whose child rises from y 0 to 1 in 1 s; a bar that slides in while "BarEnabled"
// and out again; a spinner that loops; an intro that hands over to idle when it ends.
const char* kScene = R"({"objects": [
  {"name": "Platform", "children": [{"name": "Top"}], "components": [{"type": "Animator", "controller": {
    "clips": [{"name": "Rise", "curves": [{"path": "Top", "property": "position.y", "keys": [[0, 0], [1, 1]]}]}],
    "states": [{"name": "Idle"}, {"name": "Rise", "clip": "Rise"}],
    "transitions": [{"from": "Idle", "to": "Rise", "bool": "PlatformEngaged"}]}}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "OverSpeed", "components": [
      {"type": "RectTransform", "sizeDelta": [300, 60], "anchoredPosition": [0, -100]},
      {"type": "Image"},
      {"type": "Animator", "controller": {
        "parameters": {"BarEnabled": false},
        "clips": [
          {"name": "In", "curves": [{"property": "anchoredPosition", "keys": [[0, [0, -100]], [0.5, [0, 0]]]},
                                     {"property": "alpha", "keys": [[0, 0], [0.5, 1]]}]},
          {"name": "Out", "curves": [{"property": "anchoredPosition.y", "keys": [[0, 0], [0.5, -100]]}]}],
        "states": [{"name": "Hidden", "clip": "Out"}, {"name": "Shown", "clip": "In"}],
        "defaultState": "Hidden",
        "transitions": [{"from": "Hidden", "to": "Shown", "bool": "BarEnabled", "value": true},
                        {"from": "Shown", "to": "Hidden", "bool": "BarEnabled", "value": false}]}}]}]},
  {"name": "Spinner", "components": [{"type": "Animator", "updateMode": "UnscaledTime", "controller": {
    "clips": [{"name": "Turn", "curves": [{"property": "rotation.y", "keys": [[0, 0], [2, 180]]}]}],
    "states": [{"name": "Turn", "clip": "Turn", "loop": true}]}}]},
  {"name": "Camera", "components": [{"type": "Animator", "controller": {
    "clips": [{"name": "Fly", "curves": [{"property": "position", "keys": [[0, [0, 10, -20]], [0.2, [0, 2, -6]]]}]}],
    "states": [{"name": "Intro", "clip": "Fly"}, {"name": "Idle"}],
    "transitions": [{"from": "Intro", "to": "Idle"}]}}]}]})";

class AnimatorTest : public test::UiTest {
protected:
    // Loads kScene anew for each test, so states and parameters set by one test do not reach the
    // next.
    void SetUp() override {
        UiTest::SetUp();
        LoadOrFail(kScene);
    }
};

TEST_F(AnimatorTest, AClipMovesAChildOverTime) {
    auto* animator = Get<Animator>("Platform");
    Transform& top = Find("Platform/Top")->transform();
    t.Frames(10);
    // Platform names no default state, so it starts in the first one listed. Idle has no clip,
    // which leaves the child's y untouched.
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(top.localPosition().y, 0.0f);
    animator->Play("Rise");
    // 25 frames x 0.02 s is halfway between the keys at 0 s and 1 s. The next 50 bring the clip to
    // 1.5 s, and without "loop" it stays on its last key.
    t.Frames(25);  // 0.5 s
    EXPECT_NEAR(top.localPosition().y, 0.5f, 1e-4f);
    t.Frames(50);  // past the end: holds the last key
    EXPECT_NEAR(top.localPosition().y, 1.0f, 1e-6f);
    EXPECT_EQ(top.localPosition().x, 0.0f);  // one channel animated, the others kept
}

TEST_F(AnimatorTest, BooleanParametersDriveTransitions) {
    auto* platform = Get<Animator>("Platform");
    EXPECT_FALSE(platform->GetBool("PlatformEngaged"));  // named by a transition only: exists, false
    // The transition gives no "value", so it waits for true; one frame is enough to take it.
    platform->SetBool("PlatformEngaged", true);
    EXPECT_TRUE(platform->GetBool("PlatformEngaged"));
    t.Frames(1);
    EXPECT_EQ(platform->currentState(), "Rise");

    auto* bar = Get<Animator>("Canvas/OverSpeed");
    auto* rt = Get<RectTransform>("Canvas/OverSpeed");
    t.Frames(30);
    // 31 frames, 0.62 s, have passed: the 0.5 s "Out" clip of the default state has run to its end
    // at -100.
    EXPECT_EQ(bar->currentState(), "Hidden");
    EXPECT_NEAR(rt->anchoredPosition().y, -100.0f, 1e-3f);
    bar->SetBool("BarEnabled", true);
    t.Frames(10);  // 0.2 s into "In"
    EXPECT_EQ(bar->currentState(), "Shown");
    // 0.2 s of 0.5 s is 0.4 of the way: y = -100 + 0.4 x 100 = -60, and alpha is 0.4. The frame
    // that takes the transition already advances the new clip; otherwise only 0.18 s would have
    // run and y would be -64.
    EXPECT_NEAR(rt->anchoredPosition().y, -60.0f, 1e-2f);
    EXPECT_NEAR(Get<Image>("Canvas/OverSpeed")->color.a, 0.4f, 1e-3f);
    t.Frames(30);
    EXPECT_NEAR(rt->anchoredPosition().y, 0.0f, 1e-3f);
    bar->SetBool("BarEnabled", true);  // again: stays shown, does not restart
    t.Frames(1);
    // A restarted "In" would be at 0.02 s here, with y about -96.
    EXPECT_NEAR(rt->anchoredPosition().y, 0.0f, 1e-3f);
    bar->SetBool("BarEnabled", false);
    // Just the 0.5 s that "Out" lasts; it starts from the 0 where "In" stopped.
    t.Frames(25);
    EXPECT_EQ(bar->currentState(), "Hidden");
    EXPECT_NEAR(rt->anchoredPosition().y, -100.0f, 1e-3f);

    LogCapture log;
    bar->SetBool("Missing", true);
    EXPECT_TRUE(log.Contains("no parameter \"Missing\""));
}

TEST_F(AnimatorTest, EndTransitionsAndLoopsAndUnscaledTime) {
    auto* camera = Get<Animator>("Camera");
    t.Frames(5);  // 0.1 s of the 0.2 s flight
    // Half of the flight: y runs from 10 to 2, so it is at 6.
    EXPECT_NEAR(Find("Camera")->transform().localPosition().y, 6.0f, 1e-3f);
    t.Frames(7);  // the clip ended: on to Idle, the last values stay
    // The transition out of Intro has no "bool", so it fires when the clip ends at 0.2 s; 12
    // frames are 0.24 s. Idle has no clip and so writes nothing over the final position.
    EXPECT_EQ(camera->currentState(), "Idle");
    EXPECT_NEAR(Find("Camera")->transform().localPosition().z, -6.0f, 1e-4f);

    // The spinner loops over 2 s and runs on real time while the game is frozen.
    Time::SetTimeScale(0.0f);
    auto* spinner = Get<Animator>("Spinner");
    // Play starts the clip over, although the spinner has already turned for 12 frames: 1.5 s x 90
    // degrees a second = 135. Carried on from 0.24 s it would show about 157.
    spinner->Play("Turn");
    t.Frames(75);  // 1.5 s
    EXPECT_NEAR(Find("Spinner")->transform().localEulerAngles().y, 135.0f, 0.05f);
    t.Frames(50);  // 2.5 s: round again
    // 2.5 s wraps to 0.5 s in the 2 s loop: 0.5 x 90 = 45 degrees.
    EXPECT_NEAR(Find("Spinner")->transform().localEulerAngles().y, 45.0f, 0.05f);
    Get<Animator>("Platform")->Play("Rise");  // scaled time: does not move while frozen
    t.Frames(10);
    EXPECT_EQ(Find("Platform/Top")->transform().localPosition().y, 0.0f);
    Time::SetTimeScale(1.0f);

    // A disabled animator stands still.
    Get<Animator>("Spinner")->SetEnabled(false);
    // An enabled spinner would turn 36 degrees in the 20 frames below; exact equality shows that
    // nothing is written any more.
    float frozen = Find("Spinner")->transform().localEulerAngles().y;
    t.Frames(20);
    EXPECT_EQ(Find("Spinner")->transform().localEulerAngles().y, frozen);
}

TEST_F(AnimatorTest, BadControllersAreLoadErrors) {
    struct Case {
        const char* controller;
        // Only this part of the message is compared, so the wording around it may change, but what
        // the table quotes, such as a field path or the offending name, must stay.
        const char* fragment;
    } cases[] = {
        {R"({"states": [{"name": "A", "clip": "Nope"}]})", "field Animator.controller.states[0]: state \"A\" names no clip"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}]})", "\"to\" names no state: \"B\""},
        {R"({"states": [{"name": "A"}], "defaultState": "Z"})", "field Animator.controller.defaultState: no state named \"Z\""},
        {R"({"clips": [{"name": "C", "curves": [{"property": "colour", "keys": [[0, 1]]}]}], "states": []})",
         "field Animator.controller.clips[0].curves[0].property: unknown property \"colour\""},
        {R"({"clips": [{"name": "C", "curves": [{"property": "position", "keys": [[0, 1]]}]}], "states": []})",
         "\"position\" takes 3 value(s) per key"},
        {R"({"clips": [{"name": "C", "curves": [{"property": "alpha", "keys": [[1, 1], [0, 0]]}]}], "states": []})",
         "keys must be in time order"},
        {R"({"states": [{"name": "A", "loops": true}]})", "unknown key \"loops\" in a state"},
        {R"({"parameters": {"BarEnabled": 1}, "states": []})", "boolean parameters"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The pieces form a scene with one object whose only component is an Animator; the tail
        // closes component, object and root. A bad controller has to fail the whole load and fill
        // error.
        EXPECT_FALSE(Load(std::string(R"({"objects": [{"name": "A", "components": [{"type": "Animator", "controller": )") +
                              c.controller + "}]}]}",
                          &error))
            << c.controller;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

}  // namespace
