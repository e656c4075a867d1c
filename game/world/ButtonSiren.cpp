/*
 * Passes a button press to the player's vehicle as a named message, so no vehicle type is needed
 * here; while no player is found, a press does nothing.
 */
#include "game/world/ButtonSiren.h"

#include "engine/data/Reflect.h"
#include "engine/scene/World.h"
#include "game/setup/MessageNames.h"
#include "game/setup/Tags.h"

using namespace engine;

void ButtonSiren::Horn() {
    if (!playerCar) playerCar = sceneObject().world()->FindWithTag(Tag::Player);
    if (playerCar) engine::SendMessage(*playerCar, MessageName::Horn, {}, Require::None);
}

void ButtonSiren::Reflect(TypeBuilder<ButtonSiren>& t) {
    t.Field("playerCar", &ButtonSiren::playerCar);
    t.Message("Horn", &ButtonSiren::Horn);
}

OVERTAKE_REGISTER_COMPONENT(ButtonSiren)
