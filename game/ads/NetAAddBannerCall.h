#pragma once
// NetAAddBannerCall: network A's standard banner at a screen anchor, in the size setting
// BannerAdSize. Requested when network A's initialisation completes (NetAAddInstertialCall)
// or by LoadBannerNetA; see NetABannerSlot for its events and flag.

#include "engine/scene/Component.h"
#include "game/ads/NetABannerSlot.h"

class NetAAddBannerCall : public engine::Component, public NetABannerSlot {
    OVERTAKE_COMPONENT(NetAAddBannerCall)
public:
    /// The banner sizes the network offers (the setting BannerAdSize).
    enum class BannerSize { SmartBanner = 0, Banner = 1, LargeBanner = 2, MediumRectangle = 3 };

    engine::neta::AdPosition NetABannerPosition = engine::neta::AdPosition::Top;
    BannerSize BannerAdSize = BannerSize::SmartBanner;

    void RequestBanner() override;
    static engine::neta::AdSize SizeOf(BannerSize size);
};
