/*
 * Builds network A's rewarded ad with its log lines and optional callbacks, and holds the log
 * wording for network B, so that components using it report alike. For network A the steps are to
 * resolve the id with NetAUnitId, pass it to RequestNetA, keep the returned ad and hand it to
 * ShowNetA later. The returned pointer is the owner of the ad.
 */
#include "game/ads/RewardedAdEvents.h"

#include "engine/core/Log.h"
#include "game/ads/AdLookup.h"
#include "game/ads/TestModesAllNetworks.h"

using namespace engine;

namespace rewarded {

const char* StatusObject(bool oneClickApplies, const char* usual) { return oneClickApplies ? StatusRewardOneClick : usual; }

std::string NetAUnitId(const std::string& configured) {
    return TestModesAllNetworks::IdFor(adlookup::FacadeTestModes(), TestModesAllNetworks::RewardedTestId, configured);
}

std::unique_ptr<neta::RewardedAd> RequestNetA(const std::string& unitId, NetAHandlers h) {
    auto ad = std::make_unique<neta::RewardedAd>(unitId);
    ad->OnAdLoaded = [] { Log::Info("HandleRewardedAdLoaded event received"); };
    ad->OnAdOpening = [] { Log::Info("HandleRewardedAdOpening event received"); };
    // The lambda holds its own copy of the handler, so it does not refer to h after this function
    // returns. An empty handler is tested for because calling an empty std::function throws.
    ad->OnAdFailedToShow = [failed = h.failedToShow](const neta::AdError& e) {
        Log::Info("HandleRewardedAdFailedToShow event received with message: ", e.GetMessage());
        if (failed) failed();
    };
    // The network's own amount and type are only logged: what is granted is the game's setting.
    ad->OnUserEarnedReward = [earned = h.earned](const neta::Reward& r) {
        Log::Info("HandleRewardedAdRewarded event received for ", r.amount, " ", r.type);
        if (earned) earned();
    };
    ad->OnAdClosed = [closed = h.closed] {
        Log::Info("HandleRewardedAdClosed event received");
        if (closed) closed();
    };
    // Loading comes last, so that an answer finds its handlers already in place.
    ad->LoadAd(neta::AdRequest{});
    return ad;
}

void ShowNetA(neta::RewardedAd* ad) {
    // A null ad takes the same path as one still loading: only the log line.
    if (ad && ad->IsLoaded()) ad->Show();
    else Log::Info("Rewarded ad is not ready yet");
}

void LogNetBLoaded(const std::string& placementId) { Log::Info("Ad Loaded: ", placementId); }

void LogNetBLoadFailed(const std::string& placementId, netb::LoadError error, const std::string& message) {
    Log::Info("Error loading Ad Unit ", placementId, ": ", netb::ToString(error), " - ", message);
}

void LogNetBShowFailed(const std::string& placementId, netb::ShowError error, const std::string& message) {
    Log::Info("Error showing Ad Unit ", placementId, ": ", netb::ToString(error), " - ", message);
}

void LogNetBCompleted(const std::string& placementId) { Log::Info("Rewarded view of ", placementId, " completed"); }

}  // namespace rewarded
