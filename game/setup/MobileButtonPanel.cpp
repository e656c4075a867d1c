/*
 * Exposes the six button references as settings and finds the pedal on a given button, looked up
 * anew on each call.
 */
#include "game/setup/MobileButtonPanel.h"

#include "engine/data/Reflect.h"
#include "game/setup/TouchPedal.h"

using namespace engine;

void MobileButtonPanel::Reflect(TypeBuilder<MobileButtonPanel>& t) {
    t.Field("gasButton", &MobileButtonPanel::gasButton)
        .Field("brakeButton", &MobileButtonPanel::brakeButton)
        .Field("leftButton", &MobileButtonPanel::leftButton)
        .Field("rightButton", &MobileButtonPanel::rightButton)
        .Field("handbrakeButton", &MobileButtonPanel::handbrakeButton)
        .Field("boostButton", &MobileButtonPanel::boostButton);
}

OVERTAKE_REGISTER_COMPONENT(MobileButtonPanel)

TouchPedal* MobileButtonPanel::PedalOf(const Ref<SceneObject>& button) {
    // A button reference may be empty, so it is tested before use; callers have to check the
    // result for null too.
    SceneObject* o = button.Get();
    return o ? o->GetComponent<TouchPedal>() : nullptr;
}
