#pragma once
// What the rewarded components share: network A's rewarded request with its event log lines,
// network B's rewarded log lines, the status texts and where they go.

#include "engine/ads/NetARewardedAd.h"
#include "engine/ads/NetBListeners.h"

#include <functional>
#include <memory>
#include <string>

namespace rewarded {

constexpr const char* StatusNetA = "StatusNetA";
constexpr const char* StatusNetB = "StatusNetB";
constexpr const char* StatusRewardOneClick = "StatusRewardOneClick";
constexpr const char* UserRewarded = "User Rewarded";
constexpr const char* UserSkip = "User Skip";
constexpr const char* UserFailed = "User Failed";

/// The status object: "StatusRewardOneClick" in one-click mode when the rule applies, else `usual`.
const char* StatusObject(bool oneClickApplies, const char* usual);

/// Network A's rewarded unit id: the test id in test mode (also when the ad facade object is
/// missing: no real unit is asked for without the switch), else `configured`.
std::string NetAUnitId(const std::string& configured);

struct NetAHandlers {
    std::function<void()> earned;        ///< after the reward log line
    std::function<void()> failedToShow;  ///< after the failure log line
    std::function<void()> closed;        ///< after the closed log line
};
/// A new network A rewarded ad for the unit, its events subscribed in order (loaded, opening,
/// failed to show, earned, closed) and loaded with a plain request.
std::unique_ptr<engine::neta::RewardedAd> RequestNetA(const std::string& unitId, NetAHandlers handlers);
/// Shows a loaded ad; otherwise logs "Rewarded ad is not ready yet".
void ShowNetA(engine::neta::RewardedAd* ad);

void LogNetBLoaded(const std::string& placementId);
void LogNetBLoadFailed(const std::string& placementId, engine::netb::LoadError error, const std::string& message);
void LogNetBShowFailed(const std::string& placementId, engine::netb::ShowError error, const std::string& message);
void LogNetBCompleted(const std::string& placementId);

}  // namespace rewarded
