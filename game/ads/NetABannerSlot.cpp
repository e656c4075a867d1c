/*
 * Owns one banner view and swaps it for a new one on request. LoadNew wires the events before
 * loading; they maintain the loaded flag, and the show, hide and destroy calls act on whichever
 * view is current.
 */
#include "game/ads/NetABannerSlot.h"

#include "engine/core/Log.h"
#include "game/ads/AdLookup.h"

using namespace engine;

void NetABannerSlot::ShowBannerNetA() {
    if (bannerView) bannerView->Show();
}

void NetABannerSlot::HideBannerNetA() {
    // Show needs only a view, while hiding also needs the loaded flag.
    if (isBannerLoadedNetA && bannerView) bannerView->Hide();
}

void NetABannerSlot::DestroyBannerNetA() {
    if (bannerView) bannerView->Destroy();
}

void NetABannerSlot::LoadNew(std::unique_ptr<neta::BannerView> view) {
    if (bannerView) bannerView->Destroy();
    // The old view is destroyed first, then its object is released later, before the slot takes
    // the new one.
    adlookup::ReleaseLater(std::move(bannerView));
    bannerView = std::move(view);
    // The view belongs to this slot, so its events never outlive the flag.
    neta::BannerView& v = *bannerView;
    v.OnAdLoaded = [this, &v] {
        Log::Info("HandleAdLoaded event received");
        isBannerLoadedNetA = true;
        v.Hide();  // every banner waits hidden until the facade shows it
    };
    v.OnAdFailedToLoad = [this](const neta::AdError& e) {
        Log::Info("HandleFailedToReceiveAd event received with message: ", e.GetMessage());
        isBannerLoadedNetA = false;
    };
    v.OnAdOpening = [] { Log::Info("HandleAdOpened event received"); };
    v.OnAdClosed = [] { Log::Info("HandleAdClosed event received"); };
    v.LoadAd(neta::AdRequest{}.AddKeyword("game"));
}
