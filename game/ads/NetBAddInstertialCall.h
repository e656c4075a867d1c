#pragma once
// NetBAddInstertialCall: starts network B (game id and test flag from the facade's records)
// and handles its interstitial placement.
//
//  - Initialisation complete: the interstitial and the banner (NetBAddBannerCall on the same
//    object) are loaded. A failed initialisation is logged and not retried.
//  - The loaded flag is set by any loaded callback and cleared only by a failed load, which
//    loads again at once; a show is followed at once by a new load and leaves the flag set.

#include "engine/ads/NetB.h"
#include "engine/scene/Component.h"

class NetBAddInstertialCall : public engine::Component,
                              public engine::netb::InitializationListener,
                              public engine::netb::LoadListener,
                              public engine::netb::ShowListener {
    OVERTAKE_COMPONENT(NetBAddInstertialCall)
public:
    bool isNetBAddloaded = false;

    void LoadNetBInstersialAd();
    void ShowInstersialNetBAd();

    void Start() override;

    void OnInitializationComplete() override;
    void OnInitializationFailed(engine::netb::InitializationError error, const std::string& message) override;
    void OnAdLoaded(const std::string& placementId) override;
    void OnAdFailedToLoad(const std::string& placementId, engine::netb::LoadError error, const std::string& message) override;
    void OnShowFailure(const std::string& placementId, engine::netb::ShowError error, const std::string& message) override;
    void OnShowStart(const std::string&) override {}
    void OnShowClick(const std::string&) override {}
    void OnShowComplete(const std::string&, engine::netb::ShowCompletionState) override {}

private:
    std::string PlacementId() const;
};
