#pragma once
// AddsIdsAll: every ad network id the wrappers use (scene settings on the ad facade object).
// The wrappers find it on their own object or an ancestor; the rewarded components on the
// object named "AdCallScriptPrefab". The third network's ids and isAltStore are kept for the
// scene data; nothing reads them.

#include "engine/scene/Component.h"

#include <string>

class AddsIdsAll : public engine::Component {
    OVERTAKE_COMPONENT(AddsIdsAll)
public:
    bool isAltStore = false;
    std::string NetAInterstitialID;
    std::string NetABannerID;
    std::string NetABannerCustomID;
    std::string NetARewardedAdID;
    std::string NetAAdOpen;
    std::string NetBGameID;
    std::string NetBInstertialPlacementID;
    std::string NetBBannerPlacementID;
    std::string NetBRewardedPlacementID;
    std::string NetCSDKKey;
    std::string NetCInstertialID = "YOUR_AD_UNIT_ID";
    std::string NetCBannerID = "YOUR_BANNER_AD_UNIT_ID";
    std::string NetCRewardedID = "YOUR_AD_UNIT_ID";
};
