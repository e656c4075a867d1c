#pragma once
// NetABannerSlot: what both network A banner wrappers share — the banner view, the loaded
// flag the facade reads, the four operations and the request that replaces the view and
// loads it. Each wrapper says how its view is made (RequestBanner).
//
// A loaded banner is hidden at once ("HandleAdLoaded event received"), so it waits for the
// facade; a failed load ("HandleFailedToReceiveAd event received with message: ...") clears
// the flag and is not retried.

#include "engine/ads/NetABannerView.h"

#include <memory>

class NetABannerSlot {
public:
    std::unique_ptr<engine::neta::BannerView> bannerView;
    bool isBannerLoadedNetA = false;

    void LoadBannerNetA() { RequestBanner(); }
    void ShowBannerNetA();
    /// Only while a banner is loaded.
    void HideBannerNetA();
    void DestroyBannerNetA();
    virtual void RequestBanner() = 0;

protected:
    virtual ~NetABannerSlot() = default;
    /// Destroys the previous view, subscribes the new one's events and loads it with the keyword "game".
    void LoadNew(std::unique_ptr<engine::neta::BannerView> view);
};
