#pragma once
// NetAAddBannerCall: network A's standard banner at a screen anchor. Requested when network
// A's initialisation completes (NetAAddInstertialCall) or by LoadBannerNetA; a loaded banner
// is hidden at once and waits for the facade to show it. A failed load clears the flag and
// is not retried.

#include "engine/ads/NetABannerView.h"
#include "engine/scene/Component.h"

#include <memory>

class NetAAddBannerCall : public engine::Component {
    OVERTAKE_COMPONENT(NetAAddBannerCall)
public:
    /// The banner sizes the network offers (the setting BannerAdSize).
    enum class BannerSize { SmartBanner = 0, Banner = 1, LargeBanner = 2, MediumRectangle = 3 };

    engine::neta::AdPosition NetABannerPosition = engine::neta::AdPosition::Top;
    BannerSize BannerAdSize = BannerSize::SmartBanner;
    std::unique_ptr<engine::neta::BannerView> bannerView;
    bool isBannerLoadedNetA = false;

    void LoadBannerNetA() { RequestBanner(); }
    void ShowBannerNetA();
    void HideBannerNetA();
    void DestroyBannerNetA();
    void RequestBanner();

    static engine::neta::AdSize SizeOf(BannerSize size);
};

namespace netabanner {
/// Subscribes the four banner events (with their log lines) and loads with the keyword
/// "game": the request both network A banner wrappers make.
void WireAndLoad(engine::neta::BannerView& view, bool& loadedFlag);
}
