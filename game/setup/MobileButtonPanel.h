#pragma once
// MobileButtonPanel: names the on-screen pedal buttons of a driving scene, in this order:
// gas, brake, left, right, handbrake, boost. Gas, brake, left and right carry a TouchPedal;
// the others may be absent. Player cars and the helicopter take their pedals from here.
//
// Only the pedals that act are shown: the player's vehicle says which (ShowPedals) when it
// starts and whenever that changes — the highway car has no handbrake, tilt steering needs no
// left and right, the helicopter has neither handbrake nor boost. Gas and brake always act.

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

    /// What the player's vehicle reads besides gas and brake.
    struct ActingPedals {
        bool steering = true;   ///< left and right
        bool handbrake = true;
        bool boost = true;
        bool operator==(const ActingPedals&) const = default;
    };
    /// Shows the pedals that act and hides the others (their objects' active flags; a
    /// hidden pedal lets go of its press).
    void ShowPedals(const ActingPedals& acting);
    /// Tells the scene's panel, when the scene has one and `vehicle` is the player's.
    static void ShowPedalsFor(const engine::SceneObject& vehicle, const ActingPedals& acting);

    /// The touch pedal on a button object (nullptr for a missing button or one without a pedal).
    static TouchPedal* PedalOf(const engine::Ref<engine::SceneObject>& button);
};
