#pragma once
// AdCallScriptBannerAll: the banner operations of the ad facade — the only ones game code
// calls (by named message through AdRequests). It looks the wrappers up on the facade object
// and its descendants at every call and keeps no state.
//
//  - ShowAllBannerAds: network A's standard banner when loaded, else network B's when loaded.
//  - HideAllBannerAds: hides each of the two that is loaded.
//  - The custom-size banner is shown and hidden only by its own two operations.
//  - 4 s (game time) after it first becomes active it shows the banners once.

#include "engine/scene/Component.h"

class AdCallScriptBannerAll : public engine::Component {
    OVERTAKE_COMPONENT(AdCallScriptBannerAll)
public:
    static constexpr float FirstShowDelay = 4.0f;

    void ShowAllBannerAds();
    void ShowCustomBannerNetA();
    void HideCustomBannerNetA();
    void HideAllBannerAds();
    /// Button hook: loads the scene at build index 3.
    void OpenrewardedScene();

    void Start() override;
};
