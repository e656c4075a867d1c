#pragma once
// NetBRewardedPlacement: what both network B rewarded components share — the placement id,
// the loaded flag and the load listener: "Ad Loaded: <id>" sets the flag only for this
// placement; a failed load (any id) is logged and clears it, without a retry.

#include "engine/ads/NetB.h"

#include <string>

class NetBRewardedPlacement : public engine::netb::LoadListener {
public:
    std::string NetBRewardedPlacementID;
    bool isAddLoaded = false;

    void LoadRewardedAdNetB() { engine::netb::NetB::Load(NetBRewardedPlacementID, this); }

    void OnAdLoaded(const std::string& placementId) override;
    void OnAdFailedToLoad(const std::string& placementId, engine::netb::LoadError error, const std::string& message) override;
};
