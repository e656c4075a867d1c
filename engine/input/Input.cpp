/*
 * Answers static input queries from the current world's input system, looked up afresh on each
 * call, or from a shared idle state when there is none. Mouse buttons are translated to key codes
 * and named buttons to a pair of keys, so both end in the same key tests. An unknown axis or
 * button name is logged and reads as idle, so the caller keeps running.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"

#include <set>

namespace engine {

namespace {

void UnknownName(const char* what, const std::string& name, const std::string& known) {
    // Lasts for the whole run, across worlds. The kind is part of the entry, so an axis and a
    // button with the same unknown name are each reported once.
    static std::set<std::string> reported;
    if (reported.insert(std::string(what) + "|" + name).second)
        Log::Error("Input ", what, " \"", name, "\" is not set up (known: ", known, ")");
}

template <typename F>
bool Button(const std::string& button, F&& test) {
    auto keys = Input::State().axes().ButtonKeys(button);
    if (!keys) {
        UnknownName("button", button, InputAxes::ButtonNames());
        return false;
    }
    // Each key is tested on its own, so GetButtonDown("Fire1") is true when either key goes down,
    // even if the other is already held. The None check keeps a button without a second key from
    // testing one.
    return test((*keys)[0]) || ((*keys)[1] != KeyCode::None && test((*keys)[1]));
}

}  // namespace

const InputState& Input::State() {
    if (World* w = World::Current())
        if (auto* input = w->GetSystem<InputSystem>()) return input->state();
    // Static, because the function returns a reference that must outlive the call.
    static const InputState idle;
    return idle;
}

int Input::touchCount() { return static_cast<int>(State().touches().size()); }

Touch Input::GetTouch(int index) {
    const auto& t = State().touches();
    // The size is cast to int so that a negative index is compared as signed.
    if (index < 0 || index >= static_cast<int>(t.size())) {
        Log::Error("Input::GetTouch(", index, "): there are ", t.size(), " touches");
        return Touch{};
    }
    return t[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return State().touches(); }

Vector2 Input::mousePosition() { return State().mousePosition(); }
bool Input::GetMouseButton(int button) { return State().GetKey(MouseButtonKey(button)); }
bool Input::GetMouseButtonDown(int button) { return State().GetKeyDown(MouseButtonKey(button)); }
bool Input::GetMouseButtonUp(int button) { return State().GetKeyUp(MouseButtonKey(button)); }

Vector3 Input::acceleration() { return State().acceleration(); }

bool Input::hasAccelerometer() {
    InputSystem* system = InputSystem::Current();
    return system && system->hasAccelerometer();
}

float Input::GetAxis(const std::string& axis) {
    // Tests whether the axis exists, not its value, so a reading of 0 is not mistaken for an
    // unknown name.
    if (auto v = State().axes().Value(axis)) return *v;
    UnknownName("axis", axis, InputAxes::AxisNames());
    return 0.0f;
}

float Input::GetAxisRaw(const std::string& axis) {
    if (auto v = State().axes().Raw(axis)) return *v;
    UnknownName("axis", axis, InputAxes::AxisNames());
    return 0.0f;
}

bool Input::GetButton(const std::string& b) {
    return Button(b, [](KeyCode k) { return State().GetKey(k); });
}
bool Input::GetButtonDown(const std::string& b) {
    return Button(b, [](KeyCode k) { return State().GetKeyDown(k); });
}
bool Input::GetButtonUp(const std::string& b) {
    return Button(b, [](KeyCode k) { return State().GetKeyUp(k); });
}

bool Input::GetKey(KeyCode key) { return State().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return State().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return State().GetKeyUp(key); }
bool Input::anyKey() { return State().anyKey(); }
bool Input::anyKeyDown() { return State().anyKeyDown(); }

}  // namespace engine
