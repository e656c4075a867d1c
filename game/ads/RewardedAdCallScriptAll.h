#pragma once
// RewardedAdCallScriptAll: the one-button entry of the settings-key set-up. It shows through
// the NetBRewardedAdScript on its object when there is one (network A is then reached only
// in one-click mode), else through the NetARewardedAdScriptLegacy, else it logs that no ad
// call is set up.

#include "engine/scene/Component.h"

#include <string>

class RewardedAdCallScriptAll : public engine::Component {
    OVERTAKE_COMPONENT(RewardedAdCallScriptAll)
public:
    // Notes for the scene editor; not read.
    std::string CallingCodeOnOneButton;
    std::string ReadThis =
        "You can Also call Rewarded Add on button Click.Just Call ShowAllRewardedAdsRespectively(); on you button click ";
    std::string CallingCodeSperately;

    void ShowAllRewardedAdsRespectively();
    void NetBRewardedAddShow();
    void NetDRewardedAddShow() {}
    void NetERewardedAddShow() {}
};
