#pragma once
// ButtonSiren: the horn button of the gameplay HUD. Horn() (bound to the button's click) sends
// the named message "Horn" to the player's vehicle, whose controller starts its horn sound, or
// stops it when it is sounding. The vehicle is looked up by the tag "Player" on first use (and
// again once it is gone); a vehicle without a horn ignores the message.

#include "engine/scene/Component.h"

class ButtonSiren : public engine::Component {
    OVERTAKE_COMPONENT(ButtonSiren)
public:
    engine::Ref<engine::SceneObject> playerCar;  ///< the player's vehicle, found on first use

    void Horn();
};
