/*
 * Keeps the loaded flag in step with network B's load callbacks, logging each answer before the
 * flag is touched, so answers for other placements show up too.
 */
#include "game/ads/NetBRewardedPlacement.h"

#include "game/ads/RewardedAdEvents.h"

void NetBRewardedPlacement::OnAdLoaded(const std::string& placementId) {
    rewarded::LogNetBLoaded(placementId);
    if (placementId == NetBRewardedPlacementID) isAddLoaded = true;
}

void NetBRewardedPlacement::OnAdFailedToLoad(const std::string& placementId, engine::netb::LoadError error,
                                             const std::string& message) {
    rewarded::LogNetBLoadFailed(placementId, error, message);
    isAddLoaded = false;
}
