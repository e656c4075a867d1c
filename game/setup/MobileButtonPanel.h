#pragma once
// MobileButtonPanel: names the on-screen pedal buttons of a driving scene, in this order:
// gas, brake, left, right, handbrake, boost. Gas, brake, left and right carry a TouchPedal;
// the others may be absent. Player cars and the helicopter take their pedals from here.

#include "engine/scene/Component.h"
#include "engine/scene/World.h"

class TouchPedal;

class MobileButtonPanel : public engine::Component {
    OVERTAKE_COMPONENT(MobileButtonPanel)
public:
    engine::Ref<engine::SceneObject> gasButton;        ///< (setting)
    engine::Ref<engine::SceneObject> brakeButton;      ///< (setting)
    engine::Ref<engine::SceneObject> leftButton;       ///< (setting)
    engine::Ref<engine::SceneObject> rightButton;      ///< (setting)
    engine::Ref<engine::SceneObject> handbrakeButton;  ///< (setting)
    engine::Ref<engine::SceneObject> boostButton;      ///< (setting, may be empty)

    static inline engine::Ref<MobileButtonPanel> _Instance;
    static MobileButtonPanel* Instance() { return engine::SceneInstance(_Instance); }

    /// The touch pedal on a button object (nullptr for a missing button or one without a pedal).
    static TouchPedal* PedalOf(const engine::Ref<engine::SceneObject>& button);
};
