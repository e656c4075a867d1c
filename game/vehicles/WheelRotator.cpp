/*
 * Turns its object each frame by rate times frame time: 360 degrees per second over a 0.02 s frame
 * gives 7.2 degrees.
 */
#include "game/vehicles/WheelRotator.h"

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"

using namespace engine;

OVERTAKE_ENUM_NAMES(engine::Space, {{"Self", 0}, {"World", 1}})

void WheelRotator::Reflect(TypeBuilder<WheelRotator>& t) {
    t.Field("angularVelocity", &WheelRotator::angularVelocity).Field("space", &WheelRotator::space);
}

OVERTAKE_REGISTER_COMPONENT(WheelRotator)

void WheelRotator::Update() { transform().Rotate(angularVelocity * Time::deltaTime(), space); }
