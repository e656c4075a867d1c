#pragma once
// ControllerType: one of the two control-mode buttons (touch pedals or tilt steering). Works
// on its own wherever it is placed — the options of the main menu, the HUD of a run, the
// first-run choice — with a Button whose onClick calls "Check" and an Image on the same
// object.
//
//  - Check(): stores "ControllerType" (0 touch pedals, 1 tilt) and, outside "MainMenu",
//    tells the player's vehicle at once ("DisableAccelerometer" / "EnableAccelerometer",
//    no receiver required: the helicopter has none).
//  - Every frame the button whose mode is the stored one shows `enabledTexture`, the other
//    the picture it had on creation (a missing key counts as 0: touch pedals by default).

#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/setup/SavedKeys.h"

class ControllerType : public engine::Component {
    OVERTAKE_COMPONENT(ControllerType)
public:
    enum controllerType { keypad = 0, accelerometer = 1 };

    static constexpr const char* kKey = SavedKey::ControllerType;

    controllerType _controllerType = keypad;      ///< the mode this button selects (setting)
    engine::Ref<engine::Sprite> enabledTexture;   ///< picture while this mode is the stored one (setting)
    engine::Ref<engine::Sprite> defaultTexture;   ///< the picture the button had on creation (run-time state)
    engine::Ref<engine::Image> sprite;            ///< the button's own image (run-time state)

    void Check();

    void Awake() override;
    void Update() override;
};
