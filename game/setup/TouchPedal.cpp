#include "game/setup/TouchPedal.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"

using namespace engine;

void TouchPedal::Reflect(TypeBuilder<TouchPedal>& t) {
    t.Inherit<PointerHandler>().Field("sensitivity", &TouchPedal::sensitivity);
}

OVERTAKE_REGISTER_COMPONENT(TouchPedal)

void TouchPedal::OnPointerDown(const PointerEvent&) {
    ++presses_;
    pressing = true;
}

void TouchPedal::OnPointerUp(const PointerEvent&) {
    presses_ = Mathf::Max(0, presses_ - 1);
    pressing = presses_ > 0;  // a second finger on the same pedal keeps it down
}

void TouchPedal::Update() {
    const float step = sensitivity * Time::deltaTime();
    input = Mathf::Clamp(pressing ? input + step : input - step, 0.0f, 1.0f);
}

void TouchPedal::OnDisable() {
    // A hidden pedal gets no pointer up: let go of it.
    presses_ = 0;
    pressing = false;
    input = 0.0f;
}
