/*
 * Builds network A's standard banner from the position and size settings and hands it to the
 * shared slot, which replaces the old view and loads the new one. The unit id is looked up at each
 * request, so changed settings or ids take effect with the next request, not on a banner already
 * made.
 */
#include "game/ads/NetAAddBannerCall.h"

#include "engine/data/Reflect.h"
#include "game/ads/AdLookup.h"
#include "game/ads/AddsIdsAll.h"
#include "game/ads/TestModesAllNetworks.h"

using namespace engine;

// Each number has to equal the enum's own value, or a setting would select a different anchor; the
// same goes for the sizes below, where largeBanner is 2 as in BannerSize.
OVERTAKE_ENUM_NAMES(engine::neta::AdPosition, {{"top", 0}, {"bottom", 1}, {"topLeft", 2}, {"topRight", 3},
                                               {"bottomLeft", 4}, {"bottomRight", 5}, {"center", 6}})
OVERTAKE_ENUM_NAMES(NetAAddBannerCall::BannerSize, {{"smartBanner", 0}, {"banner", 1}, {"largeBanner", 2}, {"mediumRectangle", 3}})

neta::AdSize NetAAddBannerCall::SizeOf(BannerSize size) {
    // SmartBanner has no case of its own: it and any unlisted value take the default.
    switch (size) {
        case BannerSize::Banner: return {320, 50};
        case BannerSize::LargeBanner: return {320, 100};
        case BannerSize::MediumRectangle: return {300, 250};
        default: return neta::AdSize::SmartBanner();
    }
}

void NetAAddBannerCall::RequestBanner() {
    const AddsIdsAll* ids = adlookup::IdsAbove(*this);
    // Without an id record above this object, IdFor receives an empty string as the regular id.
    const std::string id = TestModesAllNetworks::IdFor(adlookup::TestModesAbove(*this), TestModesAllNetworks::BannerTestId,
                                                       ids ? ids->NetABannerID : std::string());
    LoadNew(std::make_unique<neta::BannerView>(id, SizeOf(BannerAdSize), NetABannerPosition));
}

void NetAAddBannerCall::Reflect(TypeBuilder<NetAAddBannerCall>& t) {
    t.Field("NetABannerPosition", &NetAAddBannerCall::NetABannerPosition);
    t.Field("BannerAdSize", &NetAAddBannerCall::BannerAdSize);
    t.Message("LoadBannerNetA", &NetAAddBannerCall::LoadBannerNetA);
    t.Message("ShowBannerNetA", &NetAAddBannerCall::ShowBannerNetA);
    t.Message("HideBannerNetA", &NetAAddBannerCall::HideBannerNetA);
    t.Message("DestroyBannerNetA", &NetAAddBannerCall::DestroyBannerNetA);
}

OVERTAKE_REGISTER_COMPONENT(NetAAddBannerCall)
