/*
 * Builds network A's banner with a free size and position and passes it to the shared slot for
 * loading. Position and size are read at each request, so a change to them needs another
 * RequestBanner to show.
 */
#include "game/ads/NetACustomeBannerCall.h"

#include "engine/data/Reflect.h"
#include "game/ads/AdLookup.h"
#include "game/ads/AddsIdsAll.h"
#include "game/ads/TestModesAllNetworks.h"

using namespace engine;

void NetACustomeBannerCall::RequestBanner() {
    const AddsIdsAll* ids = adlookup::IdsAbove(*this);
    // Uses the same test id as the standard banner; the regular id is empty when no record is
    // found.
    const std::string id = TestModesAllNetworks::IdFor(adlookup::TestModesAbove(*this), TestModesAllNetworks::BannerTestId,
                                                       ids ? ids->NetABannerCustomID : std::string());
    // Rebuilt from the two fields each time, overwriting any value set directly. The defaults give
    // 250 by 250 at x 0, y 50.
    BannerAdSize = neta::AdSize{NetABannerWidth, NetABannerHight};
    LoadNew(std::make_unique<neta::BannerView>(id, BannerAdSize, NetABannerPositionX, NetABannerPositionY));
}

void NetACustomeBannerCall::Reflect(TypeBuilder<NetACustomeBannerCall>& t) {
    t.Field("NetABannerPositionX", &NetACustomeBannerCall::NetABannerPositionX);
    t.Field("NetABannerPositionY", &NetACustomeBannerCall::NetABannerPositionY);
    t.Field("NetABannerWidth", &NetACustomeBannerCall::NetABannerWidth);
    t.Field("NetABannerHight", &NetACustomeBannerCall::NetABannerHight);
    t.Message("LoadBannerNetA", &NetACustomeBannerCall::LoadBannerNetA);
    t.Message("ShowBannerNetA", &NetACustomeBannerCall::ShowBannerNetA);
    t.Message("HideBannerNetA", &NetACustomeBannerCall::HideBannerNetA);
    t.Message("DestroyBannerNetA", &NetACustomeBannerCall::DestroyBannerNetA);
}

OVERTAKE_REGISTER_COMPONENT(NetACustomeBannerCall)
