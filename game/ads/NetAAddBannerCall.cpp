#include "game/ads/NetAAddBannerCall.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "game/ads/AdLookup.h"
#include "game/ads/AddsIdsAll.h"
#include "game/ads/TestModesAllNetworks.h"

using namespace engine;

OVERTAKE_ENUM_NAMES(engine::neta::AdPosition, {{"top", 0}, {"bottom", 1}, {"topLeft", 2}, {"topRight", 3},
                                               {"bottomLeft", 4}, {"bottomRight", 5}, {"center", 6}})
OVERTAKE_ENUM_NAMES(NetAAddBannerCall::BannerSize, {{"smartBanner", 0}, {"banner", 1}, {"largeBanner", 2}, {"mediumRectangle", 3}})

namespace netabanner {
void WireAndLoad(neta::BannerView& view, bool& loadedFlag) {
    // The view belongs to the wrapper, so its events never outlive the flag.
    view.OnAdLoaded = [&view, &loadedFlag] {
        Log::Info("HandleAdLoaded event received");
        loadedFlag = true;
        view.Hide();  // every banner waits hidden until the facade shows it
    };
    view.OnAdFailedToLoad = [&loadedFlag](const neta::AdError& e) {
        Log::Info("HandleFailedToReceiveAd event received with message: ", e.GetMessage());
        loadedFlag = false;
    };
    view.OnAdOpening = [] { Log::Info("HandleAdOpened event received"); };
    view.OnAdClosed = [] { Log::Info("HandleAdClosed event received"); };
    view.LoadAd(neta::AdRequest{}.AddKeyword("game"));
}
}  // namespace netabanner

neta::AdSize NetAAddBannerCall::SizeOf(BannerSize size) {
    switch (size) {
        case BannerSize::Banner: return {320, 50};
        case BannerSize::LargeBanner: return {320, 100};
        case BannerSize::MediumRectangle: return {300, 250};
        default: return neta::AdSize::SmartBanner();
    }
}

void NetAAddBannerCall::RequestBanner() {
    const AddsIdsAll* ids = adlookup::IdsAbove(*this);
    const std::string id = TestModesAllNetworks::IdFor(adlookup::TestModesAbove(*this), TestModesAllNetworks::BannerTestId,
                                                       ids ? ids->NetABannerID : std::string());
    if (bannerView) bannerView->Destroy();
    bannerView = std::make_unique<neta::BannerView>(id, SizeOf(BannerAdSize), NetABannerPosition);
    netabanner::WireAndLoad(*bannerView, isBannerLoadedNetA);
}

void NetAAddBannerCall::ShowBannerNetA() {
    if (bannerView) bannerView->Show();
}

void NetAAddBannerCall::HideBannerNetA() {
    if (isBannerLoadedNetA && bannerView) bannerView->Hide();
}

void NetAAddBannerCall::DestroyBannerNetA() {
    if (bannerView) bannerView->Destroy();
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
