#pragma once
// NetACustomeBannerCall: network A's custom-size banner, placed at x/y with its own width and
// height (network screen units, from the top-left), made into BannerAdSize at each request.
// Events and flag as the standard banner (NetABannerSlot).

#include "engine/scene/Component.h"
#include "game/ads/NetABannerSlot.h"

class NetACustomeBannerCall : public engine::Component, public NetABannerSlot {
    OVERTAKE_COMPONENT(NetACustomeBannerCall)
public:
    int NetABannerPositionX = 0;
    int NetABannerPositionY = 50;
    int NetABannerWidth = 250;
    int NetABannerHight = 250;
    engine::neta::AdSize BannerAdSize;

    void RequestBanner() override;
};
