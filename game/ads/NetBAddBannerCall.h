#pragma once
// NetBAddBannerCall: network B's banner placement. Loaded when network B's initialisation
// completes (NetBAddInstertialCall); a load error clears the flag and loads again at once
// (the network answers at the next frame at the earliest). A loaded banner stays hidden
// until the facade shows it; hiding keeps it for the next show.

#include "engine/ads/NetBBanner.h"
#include "engine/scene/Component.h"

class NetBAddBannerCall : public engine::Component {
    OVERTAKE_COMPONENT(NetBAddBannerCall)
public:
    bool isBannerLoadedNetB = false;
    engine::netb::BannerPosition NetBBannerPosition = engine::netb::BannerPosition::TopCenter;

    void LoadNetBBanner();
    void ShowNetBBanner();
    void HideNetBBanner();

private:
    std::string PlacementId() const;
};
