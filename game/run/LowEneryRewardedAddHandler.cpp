/*
 * Switches the offer panel on or off each frame from the energy of the PlayerHandler that Start
 * finds on the tagged player object; energy of exactly 6 keeps it hidden.
 */
#include "game/run/LowEneryRewardedAddHandler.h"

#include "engine/data/Reflect.h"
#include "engine/scene/World.h"
#include "game/run/PlayerHandler.h"
#include "game/setup/Tags.h"

using namespace engine;

void LowEneryRewardedAddHandler::Start() {
    if (SceneObject* player = sceneObject().world()->FindWithTag(Tag::Player))
        playerHandler = player->GetComponent<PlayerHandler>();
}

void LowEneryRewardedAddHandler::Update() {
    if (!playerHandler || !rewardedObj) return;
    const bool show = playerHandler->totalEnergy < OfferEnergy;
    // Acts only when the state differs, so the panel is not set again every frame.
    if (rewardedObj->activeSelf() != show) rewardedObj->SetActive(show);
}

void LowEneryRewardedAddHandler::Reflect(TypeBuilder<LowEneryRewardedAddHandler>& t) {
    t.Field("playerHandler", &LowEneryRewardedAddHandler::playerHandler);
    t.Field("rewardedObj", &LowEneryRewardedAddHandler::rewardedObj);
}

OVERTAKE_REGISTER_COMPONENT(LowEneryRewardedAddHandler)
