/*
 * Drives network B from one component: Start asks for initialisation with this object as listener,
 * and the completion callback requests the interstitial and then the banner. The load callbacks
 * keep the loaded flag, and the remaining ones only log. Ids and the test switch are looked up
 * from this component at the time of each call, so nothing is cached between a load and a show.
 */
#include "game/ads/NetBAddInstertialCall.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "game/ads/AdLookup.h"
#include "game/ads/AddsIdsAll.h"
#include "game/ads/NetBAddBannerCall.h"
#include "game/ads/TestModesAllNetworks.h"

using namespace engine;

// Without an ids record the result is an empty id, which is still handed to Load and Show.
std::string NetBAddInstertialCall::PlacementId() const {
    const AddsIdsAll* ids = adlookup::IdsAbove(*this);
    return ids ? ids->NetBInstertialPlacementID : std::string();
}

void NetBAddInstertialCall::Start() {
    // When this returns false, Initialize is not called, so no completion callback follows and
    // neither placement is loaded from here.
    if (!adlookup::OnlineOrTell()) return;
    const AddsIdsAll* ids = adlookup::IdsAbove(*this);
    const TestModesAllNetworks* modes = adlookup::TestModesAbove(*this);
    // A missing switch counts as test mode: !modes is tested first, so isTestAdds is not read
    // through a null pointer.
    netb::NetB::Initialize(ids ? ids->NetBGameID : std::string(), !modes || modes->isTestAdds, this);
}

void NetBAddInstertialCall::OnInitializationComplete() {
    Log::Info("NetB Ads initialization complete.");
    LoadNetBInstersialAd();
    if (auto* banner = GetComponent<NetBAddBannerCall>()) banner->LoadNetBBanner();
}

void NetBAddInstertialCall::OnInitializationFailed(netb::InitializationError error, const std::string& message) {
    Log::Info("NetB Ads Initialization Failed: ", netb::ToString(error), " - ", message);
}

void NetBAddInstertialCall::LoadNetBInstersialAd() { netb::NetB::Load(PlacementId(), this); }

void NetBAddInstertialCall::ShowInstersialNetBAd() {
    netb::NetB::Show(PlacementId(), this);
    LoadNetBInstersialAd();
}

void NetBAddInstertialCall::OnAdLoaded(const std::string&) {
    Log::Info("NetBAddLoadedTrue");
    isNetBAddloaded = true;
}

void NetBAddInstertialCall::OnAdFailedToLoad(const std::string& placementId, netb::LoadError error, const std::string& message) {
    Log::Info("Error loading Ad Unit: ", placementId, " - ", netb::ToString(error), " - ", message);
    isNetBAddloaded = false;
    LoadNetBInstersialAd();
}

void NetBAddInstertialCall::OnShowFailure(const std::string& placementId, netb::ShowError error, const std::string& message) {
    Log::Info("Error showing Ad Unit ", placementId, ": ", netb::ToString(error), " - ", message);
}

void NetBAddInstertialCall::Reflect(TypeBuilder<NetBAddInstertialCall>& t) {
    t.Message("LoadNetBInstersialAd", &NetBAddInstertialCall::LoadNetBInstersialAd);
    t.Message("ShowInstersialNetBAd", &NetBAddInstertialCall::ShowInstersialNetBAd);
}

OVERTAKE_REGISTER_COMPONENT(NetBAddInstertialCall)
