#pragma once
// UiEvent: what a button click (or another UI event) calls — bindings from scene data plus
// listeners added by code.
//
// A binding names an object of the same scene file, a component type on it, and a named
// message (or sequence) registered by that type, with an optional argument:
//   "onClick": [ { "target": "Canvas/Menu", "component": "MenuHandlerGameplay", "method": "OptionsMenu" },
//                { "target": "Canvas/Menu", "component": "MenuHandlerGameplay", "method": "EnableMenu",
//                  "argument": { "object": "Canvas/OptionsPanel" } } ]
// The argument is true/false, a number (whole numbers as int), a string, {"object": path}
// (a scene object of the file) or null (no object). The pseudo component "SceneObject"
// offers "SetActive" (bool) on the target itself. Loading checks the type, the method and
// whether it takes an argument, and that the target has such a component; a mismatch is a
// load error naming the field. The call goes to the first component of that type on the
// target at the time of the event.

#include "engine/scene/Ref.h"
#include "engine/scene/Value.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

struct UiBinding {
    Ref<SceneObject> target;
    std::string component;  ///< component type name, or "SceneObject"
    std::string method;     ///< registered message or sequence of that type
    bool hasArgument = false;
    Value argument;                  ///< literal argument
    bool objectArgument = false;     ///< the argument is objectValue
    Ref<SceneObject> objectValue;

    /// Calls the method now; a vanished target or component is logged and skipped.
    void Invoke() const;
};

class UiEvent {
public:
    std::vector<UiBinding> bindings;  ///< from scene data (setting)

    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    /// Calls the bindings in order, then the listeners.
    void Invoke() const;

private:
    std::vector<std::function<void()>> listeners_;  ///< run-time state (not copied by cloning)
};

}  // namespace engine
