/*
 * Keeps one rewarded ad per network ready and turns a finished view into an energy refill. Show
 * requests enter through ShowRewardedAdNetB, which falls through to network A when its own
 * placement has not loaded. Network A reports back through the lambdas given at request time,
 * network B through the ShowListener overrides, and both paths meet in GrantEnergy and TellNoAd.
 */
#include "game/ads/MyCustomRewardedAdd.h"

#include "engine/data/Reflect.h"
#include "game/ads/AdLookup.h"
#include "game/ads/NoAdNotice.h"
#include "game/ads/RewardedAddsSettings.h"
#include "game/ads/RewardedAdEvents.h"
#include "game/run/LowEneryRewardedAddHandler.h"
#include "game/run/PlayerHandler.h"

using namespace engine;

void MyCustomRewardedAdd::Start() {
    LoadRewardedAddNetA();
    LoadRewardedAdNetB();
}

void MyCustomRewardedAdd::LoadRewardedAddNetA() {
    // This method is also the last callback handed to the request below, so the old ad may still
    // be running its own event. Freeing is put off to the next frame, and the member is free for
    // the new ad at once.
    adlookup::ReleaseLater(std::move(rewardedAd));
    rewardedAd = rewarded::RequestNetA(rewarded::NetAUnitId(NetARewardedAddID),
                                       {[this] {
                                            adlookup::SetText(rewarded::StatusNetA, rewarded::UserRewarded);
                                            GrantEnergy();
                                        },
                                        [this] {
                                            adlookup::SetText(rewarded::StatusNetA, rewarded::UserFailed);
                                            TellNoAd();
                                        },
                                        [this] { LoadRewardedAddNetA(); }});
}

void MyCustomRewardedAdd::ShowRewardedAdNetB() {
    if (isAddLoaded) {
        // Passing this as the listener brings the result back to OnShowFailure or OnShowComplete.
        // The next load is requested straight away, without waiting for that result.
        netb::NetB::Show(NetBRewardedPlacementID, this);
        LoadRewardedAdNetB();
        return;
    }
    ShowRewardedAdNetA();
}

void MyCustomRewardedAdd::ShowRewardedAdNetA() {
    // There is no return after the notice: ShowNetA is still called and receives null when no ad
    // is held, so it has to accept that.
    if (!rewardedAd || !rewardedAd->IsLoaded()) TellNoAd();
    rewarded::ShowNetA(rewardedAd.get());
}

void MyCustomRewardedAdd::TellNoAd() {
    if (panelRewarded && panelRewarded->rewardedObj) NoAdNotice::ShowBelow(*panelRewarded->rewardedObj);
}

void MyCustomRewardedAdd::GrantEnergy() {
    // A run that has ended stays ended: the reward refills nothing then. The time scale is
    // left alone: the ad's pause gives the game back the scale it had (1.2 in a run).
    PlayerHandler* run = panelRewarded ? panelRewarded->playerHandler.Get() : nullptr;
    // With no panel or no player run assigned, the reward is dropped silently, although the
    // callers still write the rewarded status.
    if (run && !run->gameover) run->IncreaseEnergyOnRewardedAdd();
}

void MyCustomRewardedAdd::OnShowFailure(const std::string& placementId, netb::ShowError error, const std::string& message) {
    rewarded::LogNetBShowFailed(placementId, error, message);
    adlookup::SetText(rewarded::StatusObject(RewardedAddsSettings::isRewardedAdsOneButtonClickStatic, rewarded::StatusNetB),
                      rewarded::UserFailed);
    TellNoAd();
}

void MyCustomRewardedAdd::OnShowComplete(const std::string& placementId, netb::ShowCompletionState state) {
    // Results for other placements are ignored, so a view of another ad cannot refill energy here.
    if (placementId != NetBRewardedPlacementID) return;
    if (state == netb::ShowCompletionState::Completed) {
        rewarded::LogNetBCompleted(placementId);
        GrantEnergy();
        adlookup::SetText(rewarded::StatusNetB, rewarded::UserRewarded);
        // A completed view asks for another load on top of the one made at show time; a skipped
        // view relies on that earlier one and grants nothing.
        LoadRewardedAdNetB();
    } else if (state == netb::ShowCompletionState::Skipped) {
        adlookup::SetText(rewarded::StatusNetB, rewarded::UserSkip);
    }
}

void MyCustomRewardedAdd::Reflect(TypeBuilder<MyCustomRewardedAdd>& t) {
    t.Field("panelRewarded", &MyCustomRewardedAdd::panelRewarded);
    t.Field("NetARewardedAddID", &MyCustomRewardedAdd::NetARewardedAddID);
    t.Field("NetBRewardedPlacementID", &MyCustomRewardedAdd::NetBRewardedPlacementID);
    t.Message("ShowRewardedAdNetB", &MyCustomRewardedAdd::ShowRewardedAdNetB);
    t.Message("ShowRewardedAdNetA", &MyCustomRewardedAdd::ShowRewardedAdNetA);
    t.Message("LoadRewardedAddNetA", &MyCustomRewardedAdd::LoadRewardedAddNetA);
    t.Message("LoadRewardedAdNetB", &MyCustomRewardedAdd::LoadRewardedAdNetB);
}

OVERTAKE_REGISTER_COMPONENT(MyCustomRewardedAdd)
