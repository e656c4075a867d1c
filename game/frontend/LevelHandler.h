#pragma once
// LevelHandler: the game-mode buttons of the main menu and their unlock state.
//
//  - Creation: modes 0 and 1 are open from the first start ("OwnedModeIndex0", "...1").
//  - First enabled, and after each Purchase: Check() — a mode button takes touches only while
//    its mode is owned ("OwnedModeIndex" + index present) and shows its child "Price Label"
//    only while it is not. A mode button takes touches through its Button (made interactable
//    or not) and, when it has one, its BoxCollider (enabled or not).
//  - Purchase(index) owns the mode and restarts its button (off and on again). It checks
//    nothing: what the player must do first is up to the button that calls it.

#include "engine/scene/Component.h"

#include <string>
#include <vector>

class LevelHandler : public engine::Component {
    OVERTAKE_COMPONENT(LevelHandler)
public:
    std::vector<engine::Ref<engine::SceneObject>> modes;   ///< one button per mode index (setting)
    std::vector<engine::Ref<engine::SceneObject>> levels;  ///< kept for the scene data; not read

    static std::string OwnedKey(int index);

    void Check();
    void Purchase(int index);

    void Awake() override;
    void Start() override { Check(); }
};
