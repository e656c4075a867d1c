#pragma once
// MyCustomRewardedAdd: the energy refill of a gameplay scene, behind the low-energy panel's
// button. Network B is preferred, network A is the fallback; each has its own id here.
//
//  - Starts by requesting a network A ad and loading the network B placement.
//  - ShowRewardedAdNetB: network B when its placement has loaded (the next load is asked for
//    at once), else network A when its ad is loaded, else "Rewarded ad is not ready yet"
//    in the log and, on screen below the offer, "No ad right now..." (NoAdNotice; also when
//    a show fails).
//  - A completed view (network A's earned reward or network B's completed state for this
//    placement) refills the energy of panelRewarded's player run, unless that run has ended,
//    and writes "User Rewarded" (the ad's pause restores the run's own time scale); skipped views and failures write "User Skip" / "User Failed"
//    (see the status rules in RewardedAdEvents.h). A reward is granted once per view.

#include "engine/ads/NetARewardedAd.h"
#include "game/ads/NetBRewardedPlacement.h"
#include "engine/scene/Component.h"

#include <memory>

class LowEneryRewardedAddHandler;

class MyCustomRewardedAdd : public engine::Component, public NetBRewardedPlacement, public engine::netb::ShowListener {
    OVERTAKE_COMPONENT(MyCustomRewardedAdd)
public:
    engine::Ref<LowEneryRewardedAddHandler> panelRewarded;
    std::unique_ptr<engine::neta::RewardedAd> rewardedAd;
    std::string NetARewardedAddID;

    void ShowRewardedAdNetB();
    void ShowRewardedAdNetA();
    void LoadRewardedAddNetA();

    void Start() override;

    void OnShowFailure(const std::string& placementId, engine::netb::ShowError error, const std::string& message) override;
    void OnShowStart(const std::string&) override {}
    void OnShowClick(const std::string&) override {}
    void OnShowComplete(const std::string& placementId, engine::netb::ShowCompletionState state) override;

private:
    void GrantEnergy();
    void TellNoAd();
};
