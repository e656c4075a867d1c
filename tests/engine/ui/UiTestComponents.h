#pragma once
// Components the UI suites drive: a pedal held by a pointer and a probe for click bindings.

#include "engine/ui/PointerHandler.h"

#include <string>

namespace test {

/// An on-screen pedal: held between its pointer's down and up.
class UiTestPedal : public engine::PointerHandler {
    OVERTAKE_COMPONENT(UiTestPedal)
public:
    bool held = false;
    int downs = 0, ups = 0, clicks = 0, drags = 0;
    engine::PointerEvent lastUp;
    void OnPointerDown(const engine::PointerEvent&) override {
        held = true;
        ++downs;
    }
    void OnPointerUp(const engine::PointerEvent& e) override {
        held = false;
        ++ups;
        lastUp = e;
    }
    void OnPointerClick(const engine::PointerEvent&) override { ++clicks; }
    void OnPointerDrag(const engine::PointerEvent&) override { ++drags; }
    void OnDisable() override { held = false; }
};

/// What buttons call: messages with no argument, an int, a string and a scene object.
class UiTestProbe : public engine::Component {
    OVERTAKE_COMPONENT(UiTestProbe)
public:
    int count = 0, total = 0;
    std::string said;
    engine::SceneObject* shown = nullptr;
    bool shownCalled = false;
    void Count() { ++count; }
    void Add(int n) { total += n; }
    void Say(std::string s) { said = s; }
    void Show(engine::SceneObject* o) {
        shown = o;
        shownCalled = true;
    }
};

}  // namespace test
