/*
 * Shows a rewarded view of network B, turns its outcome into a status text and a credit, and
 * requests further ads. Start copies the placement id before the first load, because the inherited
 * load and the later id comparisons use that copy. The loaded flag lives in the
 * NetBRewardedPlacement base and is written by its load callbacks, while the show callbacks come
 * back here. The one-click flag is shared type-wide by RewardedAddsSettings and read anew on each
 * use.
 */
#include "game/ads/NetBRewardedAdScript.h"

#include "engine/data/Reflect.h"
#include "game/ads/AdLookup.h"
#include "game/ads/AddsIdsAll.h"
#include "game/ads/NetARewardedAdScriptLegacy.h"
#include "game/ads/RewardedAddsSettings.h"
#include "game/ads/RewardedAdEvents.h"

using namespace engine;

const char* NetBRewardedAdScript::StatusObject() const {
    return rewarded::StatusObject(RewardedAddsSettings::isRewardedAdsOneButtonClickStatic, rewarded::StatusNetB);
}

void NetBRewardedAdScript::Start() {
    // Without a facade record the id from the scene data stays in force.
    if (const AddsIdsAll* ids = adlookup::FacadeIds()) NetBRewardedPlacementID = ids->NetBRewardedPlacementID;
    LoadRewardedAdNetB();
}

void NetBRewardedAdScript::ShowRewardedAdNetB() {
    if (isAddLoaded) {
        netb::NetB::Show(NetBRewardedPlacementID, this);
        LoadRewardedAdNetB();
        return;
    }
    if (!RewardedAddsSettings::isRewardedAdsOneButtonClickStatic) return;
    if (auto* legacy = GetComponent<NetARewardedAdScriptLegacy>()) legacy->ShowRewardedAdNetA();
}

void NetBRewardedAdScript::OnShowFailure(const std::string& placementId, netb::ShowError error, const std::string& message) {
    rewarded::LogNetBShowFailed(placementId, error, message);
    adlookup::SetText(StatusObject(), rewarded::UserFailed);
}

void NetBRewardedAdScript::OnShowComplete(const std::string& placementId, netb::ShowCompletionState state) {
    if (placementId != NetBRewardedPlacementID) return;
    if (state == netb::ShowCompletionState::Completed) {
        rewarded::LogNetBCompleted(placementId);
        adlookup::SetText(StatusObject(), rewarded::UserRewarded);
        // The status text is written in either case; only the credit depends on a
        // RewardedAddsSettings being on this object.
        if (auto* settings = GetComponent<RewardedAddsSettings>()) settings->Credit();
        LoadRewardedAdNetB();
    } else if (state == netb::ShowCompletionState::Skipped) {
        adlookup::SetText(StatusObject(), rewarded::UserSkip);
    }
}

void NetBRewardedAdScript::Reflect(TypeBuilder<NetBRewardedAdScript>& t) {
    t.Field("NetBRewardedPlacementID", &NetBRewardedAdScript::NetBRewardedPlacementID);
    t.Message("ShowRewardedAdNetB", &NetBRewardedAdScript::ShowRewardedAdNetB);
    t.Message("LoadRewardedAdNetB", &NetBRewardedAdScript::LoadRewardedAdNetB);
}

OVERTAKE_REGISTER_COMPONENT(NetBRewardedAdScript)
