#pragma once
// NetACustomeBannerCall: network A's custom-size banner, placed at x/y with its own width and
// height (network screen units, from the top-left). Requests, events and flag as the
// standard banner (NetAAddBannerCall): hidden once loaded until the facade shows it.

#include "engine/ads/NetABannerView.h"
#include "engine/scene/Component.h"

#include <memory>

class NetACustomeBannerCall : public engine::Component {
    OVERTAKE_COMPONENT(NetACustomeBannerCall)
public:
    int NetABannerPositionX = 0;
    int NetABannerPositionY = 50;
    int NetABannerWidth = 250;
    int NetABannerHight = 250;
    engine::neta::AdSize BannerAdSize;  ///< made from width and height at each request
    std::unique_ptr<engine::neta::BannerView> bannerView;
    bool isBannerLoadedNetA = false;

    void LoadBannerNetA() { RequestBanner(); }
    void ShowBannerNetA();
    void HideBannerNetA();
    void DestroyBannerNetA();
    void RequestBanner();
};
