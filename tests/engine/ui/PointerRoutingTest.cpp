// Pointer routing to retained controls: held pedals, several fingers, sliding off, click
// bindings, what blocks a press, and touches from the input layer.

#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/engine/ui/UiTestComponents.h"

using namespace engine;
using test::UiTestPedal;
using test::UiTestProbe;

namespace {

// A 1280 x 720 canvas at scale 1: the gas pedal covers (1060..1260, 20..220), the brake
// (20..220, 20..220), the pause button (590..690, 620..700) with a text child, a panel.
const char* kHud = R"({"objects": [
  {"name": "Logic", "components": [{"type": "UiTestProbe"}]},
  {"name": "Panel", "active": true},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Gas", "components": [
      {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [200, 200], "anchoredPosition": [-20, 20]},
      {"type": "Image", "sprite": "ui/pedal_gas"},
      {"type": "UiTestPedal"}]},
    {"name": "Brake", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [200, 200], "anchoredPosition": [20, 20]},
      {"type": "Image", "sprite": "ui/pedal_brake"},
      {"type": "UiTestPedal"}]},
    {"name": "Pause", "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "sizeDelta": [100, 80], "anchoredPosition": [0, -20]},
      {"type": "Image", "sprite": "ui/round", "imageType": "Sliced"},
      {"type": "Button", "onClick": [
        {"target": "Logic", "component": "UiTestProbe", "method": "Count"},
        {"target": "Logic", "component": "UiTestProbe", "method": "Add", "argument": 5},
        {"target": "Logic", "component": "UiTestProbe", "method": "Say", "argument": "paused"},
        {"target": "Logic", "component": "UiTestProbe", "method": "Show", "argument": {"object": "Panel"}},
        {"target": "Panel", "component": "SceneObject", "method": "SetActive", "argument": false}]}],
     "children": [
      {"name": "Label", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Text", "text": "II", "alignment": "MiddleCenter"}]}]}]}]})";

// Presses, moves and releases numbered pointers over a small HUD and checks which control hears
// about it. Most tests call the UI system directly and see the result at once, without running a
// frame. The touch test instead goes through the input system and needs frames to deliver its
// events. The pedals and the probe count what reaches them, so a test can tell a release from a
// click and a drag from a new press.
class PointerRoutingTest : public test::UiTest {
protected:
    // The base fixture is set up before the scene is loaded into it. With readInput off, the
    // pointers come from the tests' own calls, and running frames does not bring in input-layer
    // touches.
    void SetUp() override {
        UiTest::SetUp();
        LoadOrFail(kHud);
        ui().readInput = false;
    }
    UiTestPedal& gas() { return *Get<UiTestPedal>("Canvas/Gas"); }
    UiTestPedal& brake() { return *Get<UiTestPedal>("Canvas/Brake"); }
    // Looked up on each call instead of cached, so a test that loads another scene gets that
    // scene's probe. The result is dereferenced unchecked: the scene must contain the object and
    // component.
    UiTestProbe& probe() { return *Get<UiTestProbe>("Logic"); }
    // Screen pixels with the origin at the bottom left. The first three are the centres of their
    // controls, for example (1060 + 1260) / 2 = 1160 for the gas pedal; kEmpty is the screen
    // centre, where this HUD has no control.
    static constexpr Vector2 kGas{1160, 120}, kBrake{120, 120}, kPause{640, 660}, kEmpty{640, 360};
};

TEST_F(PointerRoutingTest, AHeldPedalGetsDownThenUp) {
    ui().PointerDown(0, kGas);
    EXPECT_TRUE(gas().held);
    // The system remembers which object a pointer pressed; that record, not the pointer's current
    // place, decides who gets the release.
    EXPECT_EQ(ui().PressTarget(0), Find("Canvas/Gas"));
    t.Frames(5);
    EXPECT_TRUE(gas().held);  // held across frames until the finger lifts
    ui().PointerUp(0, kGas);
    EXPECT_FALSE(gas().held);
    EXPECT_EQ(gas().downs, 1);
    EXPECT_EQ(gas().ups, 1);
    // Pressed and released over the same control, so the release also counts as a click.
    EXPECT_EQ(gas().clicks, 1);
    EXPECT_EQ(brake().downs, 0);
}

TEST_F(PointerRoutingTest, TwoFingersHoldTwoPedalsAtOnce) {
    ui().PointerDown(0, kGas);
    ui().PointerDown(1, kBrake);
    EXPECT_TRUE(gas().held);
    EXPECT_TRUE(brake().held);
    EXPECT_EQ(ui().pointerCount(), 2);
    // Released in a different order from the presses, so a system that tracked only the latest
    // finger would let go of the wrong pedal.
    ui().PointerUp(1, kBrake);
    EXPECT_FALSE(brake().held);
    EXPECT_TRUE(gas().held);  // the other finger still holds its pedal
    ui().PointerUp(0, kGas);
    EXPECT_FALSE(gas().held);
    EXPECT_EQ(gas().ups, 1);
    EXPECT_EQ(brake().ups, 1);
}

TEST_F(PointerRoutingTest, AFingerSlidingOffStillReleasesItsControl) {
    ui().PointerDown(0, kGas);
    ui().PointerMove(0, {900, 120});
    ui().PointerMove(0, kBrake);  // over the other pedal now
    // Both moves go to the pedal that was pressed, including the one that ends over the brake.
    EXPECT_EQ(gas().drags, 2);
    EXPECT_FALSE(brake().held);   // a moving finger presses nothing new
    ui().PointerUp(0, kBrake);
    EXPECT_FALSE(gas().held);
    EXPECT_EQ(gas().ups, 1);
    EXPECT_EQ(gas().clicks, 0);   // released elsewhere: no click
    EXPECT_EQ(brake().ups, 0);
    // The release event still carries the place where the press began, although the finger has
    // moved and lifted at kBrake.
    EXPECT_EQ(gas().lastUp.pressPosition, kGas);

    // A button pressed and released off it does not click.
    ui().PointerDown(2, kPause);
    EXPECT_TRUE(Get<Button>("Canvas/Pause")->isPressed());
    ui().PointerUp(2, kEmpty);
    EXPECT_FALSE(Get<Button>("Canvas/Pause")->isPressed());
    EXPECT_EQ(probe().count, 0);
}

// A cancel gives the control its pointer-up, so a pedal cannot stay stuck down, but no click even
// though the pointer never left it. The id 4 shows that ids need not start at 0.
TEST_F(PointerRoutingTest, ACancelledPointerReleasesWithoutAClick) {
    ui().PointerDown(4, kGas);
    ui().PointerCancel(4);
    EXPECT_FALSE(gas().held);
    EXPECT_EQ(gas().ups, 1);
    EXPECT_EQ(gas().clicks, 0);
    EXPECT_FALSE(ui().IsPointerDown(4));
}

TEST_F(PointerRoutingTest, AClickRunsTheBindingsWithTheirArguments) {
    // Fetched before the tap, because the last binding deactivates the panel and the checks below
    // still compare against it.
    SceneObject* panel = Find("Panel");
    Tap(kPause);  // on the button's text: the press goes up to the button
    EXPECT_EQ(probe().count, 1);
    EXPECT_EQ(probe().total, 5);
    EXPECT_EQ(probe().said, "paused");
    EXPECT_TRUE(probe().shownCalled);
    EXPECT_EQ(probe().shown, panel);
    // This binding names SceneObject as its component, so the call goes to the object itself and
    // not to a component on it.
    EXPECT_FALSE(panel->activeSelf());  // SetActive(false) on the panel itself

    int listened = 0;
    // A listener added from code runs beside the bindings from the scene. It captures a local by
    // reference, so the button must not be clicked after this test's body ends.
    Get<Button>("Canvas/Pause")->onClick.AddListener([&] { ++listened; });
    Get<Button>("Canvas/Pause")->SetInteractable(false);
    Tap(kPause);
    EXPECT_EQ(probe().count, 1);  // not interactable: no click
    EXPECT_EQ(listened, 0);
    Get<Button>("Canvas/Pause")->SetInteractable(true);
    Tap(kPause);
    // One more than before: the tap made while the button was disabled is dropped, not saved up
    // for later.
    EXPECT_EQ(probe().count, 2);
    EXPECT_EQ(listened, 1);
}

TEST_F(PointerRoutingTest, TheTopmostElementTakesThePress) {
    // An overlay canvas above the HUD with a full-screen image blocks every control...
    SceneObject* overlay = t.world.CreateObject("Overlay");
    // Canvases are compared by sortOrder, and a higher one is in front. The HUD sets none; the
    // checks with 5 and later -1 put the overlay on either side of it.
    overlay->AddComponent<Canvas>()->sortOrder = 5;
    SceneObject* shade = t.world.CreateObject("Shade", &overlay->transform());
    auto* rt = shade->AddComponent<RectTransform>();
    // Anchors at opposite corners with a zero sizeDelta make the shade exactly as large as its
    // canvas, so it covers kGas.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    auto* image = shade->AddComponent<Image>();
    ui().PointerDown(0, kGas);
    EXPECT_FALSE(gas().held);
    EXPECT_EQ(ui().ElementAt(kGas), shade);
    // ElementAt names the topmost element at the point, while Raycast finds nothing because the
    // shade has no control to take the press. The pedal underneath is not tried instead.
    EXPECT_EQ(ui().Raycast(kGas), nullptr);
    // Ends the press even though no control took it, so pointer 0 starts fresh below.
    ui().PointerUp(0, kGas);

    // ...unless it lets pointers through, or its canvas sorts below.
    image->raycastTarget = false;
    ui().PointerDown(0, kGas);
    EXPECT_TRUE(gas().held);
    ui().PointerUp(0, kGas);
    image->raycastTarget = true;
    // Takes effect on the very next press; no frame is run in between.
    overlay->GetComponent<Canvas>()->sortOrder = -1;
    ui().PointerDown(0, kGas);
    EXPECT_TRUE(gas().held);
    ui().PointerUp(0, kGas);

    // An inactive control takes nothing: the press falls through to the shade below.
    Find("Canvas/Gas")->SetActive(false);
    EXPECT_EQ(ui().ElementAt(kGas), shade);
    EXPECT_EQ(ui().Raycast(kGas), nullptr);
}

TEST_F(PointerRoutingTest, TouchesFromTheInputLayerDriveTheControls) {
    ui().readInput = true;
    auto* input = t.world.GetSystem<InputSystem>();
    ASSERT_NE(input, nullptr);
    // Injected touches wait for a frame, so the pedals are checked only after one has run. The ids
    // 7 and 8 keep the two fingers apart all the way to the controls.
    input->InjectTouch(7, TouchPhase::Began, kGas);
    input->InjectTouch(8, TouchPhase::Began, kBrake);
    t.Frames(1);
    EXPECT_TRUE(gas().held);
    EXPECT_TRUE(brake().held);
    // One finger slides off while the other lifts in the same frame. The gas pedal stays held and
    // gets one drag; the brake is released in place and gets its click.
    input->InjectTouch(7, TouchPhase::Moved, kEmpty);
    input->InjectTouch(8, TouchPhase::Ended, kBrake);
    t.Frames(1);
    EXPECT_TRUE(gas().held);
    EXPECT_FALSE(brake().held);
    EXPECT_EQ(gas().drags, 1);
    input->InjectTouch(7, TouchPhase::Ended, kEmpty);
    t.Frames(2);
    EXPECT_FALSE(gas().held);
    EXPECT_EQ(gas().clicks, 0);
    EXPECT_EQ(brake().clicks, 1);
    // Ended touches must also be forgotten, or old fingers would pile up as pointers.
    EXPECT_EQ(ui().pointerCount(), 0);
}

// Loads its own scene. The horn gives no anchors and sits centred by default, covering (590..690,
// 310..410), so kEmpty hits it here. It has no Image: the trigger alone is enough to take the
// press. The total goes to 10 on the press and 10 - 3 = 7 on the release.
TEST_F(PointerRoutingTest, EventTriggerBindingsRunOnDownAndUp) {
    LoadOrFail(R"({"objects": [
      {"name": "Logic", "components": [{"type": "UiTestProbe"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Horn", "components": [
          {"type": "RectTransform", "sizeDelta": [100, 100]},
          {"type": "EventTrigger",
           "onPointerDown": [{"target": "Logic", "component": "UiTestProbe", "method": "Add", "argument": 10}],
           "onPointerUp": [{"target": "Logic", "component": "UiTestProbe", "method": "Add", "argument": -3}]}]}]}]})");
    ui().PointerDown(0, kEmpty);
    EXPECT_EQ(probe().total, 10);
    ui().PointerUp(0, {0, 0});  // released off the control: still its pointer-up
    EXPECT_EQ(probe().total, 7);
}

}  // namespace
