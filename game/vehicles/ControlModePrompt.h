#pragma once
// ControlModePrompt: the first run on a device with an accelerometer offers the choice of
// touch pedals or tilt steering once. The component sits on a small panel whose two buttons
// carry ControllerType (and call "Check" and then "Choose" of this component).
//
//  - When first enabled: the panel stays open only when the device has an accelerometer and
//    "ControlModeOffered" is not yet stored; otherwise it closes at once.
//  - Choose(): stores "ControlModeOffered" = 1 and closes the panel; it is never offered again.
//    A device without an accelerometer keeps the touch pedals and is never asked.

#include "engine/scene/Component.h"
#include "game/setup/SavedKeys.h"

class ControlModePrompt : public engine::Component {
    OVERTAKE_COMPONENT(ControlModePrompt)
public:
    static constexpr const char* kOfferedKey = SavedKey::ControlModeOffered;

    void Choose();
    void Start() override;
};
