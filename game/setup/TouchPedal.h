#pragma once
// TouchPedal: one on-screen pedal (gas, brake, left, right, handbrake, boost). The UI layer
// calls pointer down / up while a finger or the mouse holds the pedal's button; every frame
// the pedal value ramps toward 1 while pressed and back toward 0 when released, at
// `sensitivity` per second of game time (a press reaches full value after 1/3 s by default).

#include "engine/ui/PointerHandler.h"

class TouchPedal : public engine::PointerHandler {
    OVERTAKE_COMPONENT(TouchPedal)
public:
    float input = 0.0f;        ///< current pedal value, 0..1 (run-time state)
    float sensitivity = 3.0f;  ///< ramp rate per second (setting)
    bool pressing = false;     ///< held between pointer down and pointer up (run-time state)

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void Update() override;
    void OnDisable() override;

private:
    int presses_ = 0;  ///< pointers holding the pedal (run-time state)
};
