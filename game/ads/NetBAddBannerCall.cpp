/*
 * Loads, shows and hides network B's banner through the network's static banner interface, so no
 * view object is held here. The placement id is looked up at each load and show, and the load
 * callbacks keep the loaded flag.
 */
#include "game/ads/NetBAddBannerCall.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "game/ads/AdLookup.h"
#include "game/ads/AddsIdsAll.h"

using namespace engine;

// The numbers must equal the enum's values, or a setting would pick another corner.
OVERTAKE_ENUM_NAMES(engine::netb::BannerPosition, {{"topLeft", 0}, {"topCenter", 1}, {"topRight", 2}, {"bottomLeft", 3},
                                                   {"bottomCenter", 4}, {"bottomRight", 5}, {"center", 6}})

std::string NetBAddBannerCall::PlacementId() const {
    const AddsIdsAll* ids = adlookup::IdsAbove(*this);
    return ids ? ids->NetBBannerPlacementID : std::string();
}

void NetBAddBannerCall::LoadNetBBanner() {
    // Set before the load, so the banner is requested with its position already known.
    netb::Banner::SetPosition(NetBBannerPosition);
    // The network may answer after this component is gone; both callbacks test the reference
    // before touching the flag.
    Ref<NetBAddBannerCall> self(this);
    netb::Banner::Load(PlacementId(), {[self] {
                                           if (!self) return;
                                           Log::Info("Banner loaded");
                                           self->isBannerLoadedNetB = true;
                                       },
                                       [self](const std::string& message) {
                                           if (!self) return;
                                           Log::Info("Banner Error: ", message);
                                           self->isBannerLoadedNetB = false;
                                           // A failed load starts over through the whole method,
                                           // so a changed position or placement id is picked up by
                                           // the retry.
                                           self->LoadNetBBanner();
                                       }});
}

// The three show callbacks are deliberately empty functions: no state here depends on them.
void NetBAddBannerCall::ShowNetBBanner() { netb::Banner::Show(PlacementId(), {[] {}, [] {}, [] {}}); }

void NetBAddBannerCall::HideNetBBanner() { netb::Banner::Hide(false); }

void NetBAddBannerCall::Reflect(TypeBuilder<NetBAddBannerCall>& t) {
    t.Field("NetBBannerPosition", &NetBAddBannerCall::NetBBannerPosition);
    t.Message("LoadNetBBanner", &NetBAddBannerCall::LoadNetBBanner);
    t.Message("ShowNetBBanner", &NetBAddBannerCall::ShowNetBBanner);
    t.Message("HideNetBBanner", &NetBAddBannerCall::HideNetBBanner);
}

OVERTAKE_REGISTER_COMPONENT(NetBAddBannerCall)
