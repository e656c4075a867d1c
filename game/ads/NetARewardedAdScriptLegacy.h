#pragma once
// NetARewardedAdScriptLegacy: network A's rewarded ad of the settings-key set-up. Its unit
// is the test id in test mode, else the facade record's NetARewardedAdID; a new ad is asked
// for on start and after every closed view. An earned reward credits the key through the
// RewardedAddsSettings on the same object.

#include "engine/ads/NetARewardedAd.h"
#include "engine/scene/Component.h"

#include <memory>

class NetARewardedAdScriptLegacy : public engine::Component {
    OVERTAKE_COMPONENT(NetARewardedAdScriptLegacy)
public:
    std::unique_ptr<engine::neta::RewardedAd> rewardedAd;

    void ShowRewardedAdNetA();
    void LoadRewardedAddNetA();

    void Start() override { LoadRewardedAddNetA(); }

private:
    const char* StatusObject() const;
};
