#pragma once
// NetBRewardedAdScript: network B's rewarded placement of the settings-key set-up (the
// placement id comes from the facade record at start). A completed view of this placement
// credits the key through the RewardedAddsSettings on the same object; views of other
// placements are ignored. Not loaded, a show goes to network A only in one-click mode and
// only through a NetARewardedAdScriptLegacy on the same object.

#include "game/ads/NetBRewardedPlacement.h"
#include "engine/scene/Component.h"


class NetBRewardedAdScript : public engine::Component, public NetBRewardedPlacement, public engine::netb::ShowListener {
    OVERTAKE_COMPONENT(NetBRewardedAdScript)
public:

    void ShowRewardedAdNetB();

    void Start() override;

    void OnShowFailure(const std::string& placementId, engine::netb::ShowError error, const std::string& message) override;
    void OnShowStart(const std::string&) override {}
    void OnShowClick(const std::string&) override {}
    void OnShowComplete(const std::string& placementId, engine::netb::ShowCompletionState state) override;

private:
    const char* StatusObject() const;
};
