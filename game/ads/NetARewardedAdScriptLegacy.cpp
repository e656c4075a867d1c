/*
 * Keeps a rewarded ad of network A requested and pays out through the settings component beside
 * it. The callbacks given to RequestNetA write the status text, credit the reward and start the
 * next request, so the load method feeds itself.
 */
#include "game/ads/NetARewardedAdScriptLegacy.h"

#include "engine/data/Reflect.h"
#include "game/ads/AdLookup.h"
#include "game/ads/AddsIdsAll.h"
#include "game/ads/RewardedAddsSettings.h"
#include "game/ads/RewardedAdEvents.h"

using namespace engine;

// Evaluated when a callback fires, not when the ad is requested, so it follows the current
// one-button setting.
const char* NetARewardedAdScriptLegacy::StatusObject() const {
    return rewarded::StatusObject(RewardedAddsSettings::isRewardedAdsOneButtonClickStatic, rewarded::StatusNetA);
}

void NetARewardedAdScriptLegacy::LoadRewardedAddNetA() {
    const AddsIdsAll* ids = adlookup::FacadeIds();
    // May run from the old ad's own callback, hence the deferred release.
    adlookup::ReleaseLater(std::move(rewardedAd));
    rewardedAd = rewarded::RequestNetA(rewarded::NetAUnitId(ids ? ids->NetARewardedAdID : std::string()),
                                       {[this] {
                                            adlookup::SetText(StatusObject(), rewarded::UserRewarded);
                                            // Without a RewardedAddsSettings on this object the
                                            // text still reports a reward, but nothing is
                                            // credited.
                                            if (auto* settings = GetComponent<RewardedAddsSettings>()) settings->Credit();
                                        },
                                        [this] { adlookup::SetText(StatusObject(), rewarded::UserFailed); },
                                        [this] { LoadRewardedAddNetA(); }});
}

void NetARewardedAdScriptLegacy::ShowRewardedAdNetA() { rewarded::ShowNetA(rewardedAd.get()); }

void NetARewardedAdScriptLegacy::Reflect(TypeBuilder<NetARewardedAdScriptLegacy>& t) {
    t.Message("ShowRewardedAdNetA", &NetARewardedAdScriptLegacy::ShowRewardedAdNetA);
    t.Message("LoadRewardedAddNetA", &NetARewardedAdScriptLegacy::LoadRewardedAddNetA);
}

OVERTAKE_REGISTER_COMPONENT(NetARewardedAdScriptLegacy)
