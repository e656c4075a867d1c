#include "game/setup/MobileButtonPanel.h"

#include "engine/data/Reflect.h"
#include "game/setup/Tags.h"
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
    SceneObject* o = button.Get();
    return o ? o->GetComponent<TouchPedal>() : nullptr;
}

void MobileButtonPanel::ShowPedals(const ActingPedals& acting) {
    auto show = [](const Ref<SceneObject>& button, bool on) {
        if (SceneObject* o = button.Get(); o && o->activeSelf() != on) o->SetActive(on);
    };
    show(leftButton, acting.steering);
    show(rightButton, acting.steering);
    show(handbrakeButton, acting.handbrake);
    show(boostButton, acting.boost);
}

void MobileButtonPanel::ShowPedalsFor(const SceneObject& vehicle, const ActingPedals& acting) {
    if (!vehicle.CompareTag(Tag::Player)) return;
    if (MobileButtonPanel* panel = Instance()) panel->ShowPedals(acting);
}
