#pragma once
// LowEneryRewardedAddHandler: shows the offer of a rewarded ad for energy while the player's
// energy is below 6 (after the low-battery warning below 7). The rewarded-ad component reaches
// the run through playerHandler and calls IncreaseEnergyOnRewardedAdd on it.

#include "engine/scene/Component.h"

class PlayerHandler;

class LowEneryRewardedAddHandler : public engine::Component {
    OVERTAKE_COMPONENT(LowEneryRewardedAddHandler)
public:
    static constexpr float OfferEnergy = 6.0f;  ///< the offer shows below this energy

    engine::Ref<PlayerHandler> playerHandler;     ///< the vehicle's run, found when first enabled
    engine::Ref<engine::SceneObject> rewardedObj; ///< the offer panel (setting)

    void Start() override;
    void Update() override;
};
