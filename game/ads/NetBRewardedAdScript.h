#pragma once
// NetBRewardedAdScript: network B's rewarded placement of the settings-key set-up (the
// placement id comes from the facade record at start). A completed view of this placement
// credits the key through the RewardedAddsSettings on the same object; views of other
// placements are ignored. Not loaded, a show goes to network A only in one-click mode and
// only through a NetARewardedAdScriptLegacy on the same object.

#include "engine/ads/NetB.h"
#include "engine/scene/Component.h"

#include <string>

class NetBRewardedAdScript : public engine::Component, public engine::netb::LoadListener, public engine::netb::ShowListener {
    OVERTAKE_COMPONENT(NetBRewardedAdScript)
public:
    std::string NetBRewardedPlacementID;
    bool isAddLoaded = false;

    void ShowRewardedAdNetB();
    void LoadRewardedAdNetB();

    void Start() override;

    void OnAdLoaded(const std::string& placementId) override;
    void OnAdFailedToLoad(const std::string& placementId, engine::netb::LoadError error, const std::string& message) override;
    void OnShowFailure(const std::string& placementId, engine::netb::ShowError error, const std::string& message) override;
    void OnShowStart(const std::string&) override {}
    void OnShowClick(const std::string&) override {}
    void OnShowComplete(const std::string& placementId, engine::netb::ShowCompletionState state) override;

private:
    const char* StatusObject() const;
};
