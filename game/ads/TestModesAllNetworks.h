#pragma once
// TestModesAllNetworks: the test switch of the ad facade object. In test mode (the default)
// every network A request uses the network's public test ad unit of its format instead of
// the ids of AddsIdsAll, and network B is initialised with its test flag set.

#include "engine/scene/Component.h"

#include <string>

class TestModesAllNetworks : public engine::Component {
    OVERTAKE_COMPONENT(TestModesAllNetworks)
public:
    // Network A's public test ad units.
    static constexpr const char* BannerTestId = "test-a/banner";
    static constexpr const char* InterstitialTestId = "test-a/interstitial";
    static constexpr const char* RewardedTestId = "test-a/rewarded";
    static constexpr const char* AppOpenTestId = "test-a/app-open";

    bool isTestAdds = true;
    bool NetCMediationTest = false;  ///< kept for the scene data; not read

    /// Button hook: loads the scene at build index 2.
    void OpenRewardedScene();

    /// The id a network A request uses: the test id in test mode (or without a switch at
    /// all, the safe choice), otherwise the configured one.
    static std::string IdFor(const TestModesAllNetworks* modes, const char* testId, const std::string& configured);
};
