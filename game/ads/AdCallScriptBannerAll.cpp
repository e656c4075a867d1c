/*
 * Picks which network's banner to show or hide by asking the wrappers under this object whether
 * theirs has loaded. Start schedules the first show by message name, and Reflect registers the
 * operations under the names callers send. A missing wrapper or an unloaded banner makes that step
 * do nothing.
 */
#include "game/ads/AdCallScriptBannerAll.h"

#include "engine/data/Reflect.h"
#include "engine/data/SceneManager.h"
#include "game/ads/NetAAddBannerCall.h"
#include "game/ads/NetACustomeBannerCall.h"
#include "game/ads/NetBAddBannerCall.h"
#include "game/setup/MessageNames.h"

using namespace engine;

void AdCallScriptBannerAll::Start() { Invoke(MessageName::ShowAllBannerAds, FirstShowDelay); }

void AdCallScriptBannerAll::ShowAllBannerAds() {
    NetAAddBannerCall* a = GetComponentInChildren<NetAAddBannerCall>(true);
    // Network A wins when both are loaded, and the return keeps network B's banner from being
    // shown by the same call. With neither loaded, nothing is shown and no retry is scheduled
    // here.
    if (a && a->isBannerLoadedNetA) {
        a->ShowBannerNetA();
        return;
    }
    NetBAddBannerCall* b = GetComponentInChildren<NetBAddBannerCall>(true);
    if (b && b->isBannerLoadedNetB) b->ShowNetBBanner();
}

void AdCallScriptBannerAll::ShowCustomBannerNetA() {
    NetACustomeBannerCall* custom = GetComponentInChildren<NetACustomeBannerCall>(true);
    if (custom && custom->isBannerLoadedNetA) custom->ShowBannerNetA();
}

void AdCallScriptBannerAll::HideCustomBannerNetA() {
    NetACustomeBannerCall* custom = GetComponentInChildren<NetACustomeBannerCall>(true);
    if (custom && custom->isBannerLoadedNetA) custom->HideBannerNetA();
}

void AdCallScriptBannerAll::HideAllBannerAds() {
    NetAAddBannerCall* a = GetComponentInChildren<NetAAddBannerCall>(true);
    // No early return here, unlike the show: network B's banner may be up from a call made before
    // network A's had loaded, so both are checked.
    if (a && a->isBannerLoadedNetA) a->HideBannerNetA();
    NetBAddBannerCall* b = GetComponentInChildren<NetBAddBannerCall>(true);
    if (b && b->isBannerLoadedNetB) b->HideNetBBanner();
}

void AdCallScriptBannerAll::OpenrewardedScene() { SceneManager::LoadScene(3); }

void AdCallScriptBannerAll::Reflect(TypeBuilder<AdCallScriptBannerAll>& t) {
    t.Message("ShowAllBannerAds", &AdCallScriptBannerAll::ShowAllBannerAds);
    t.Message("ShowCustomBannerNetA", &AdCallScriptBannerAll::ShowCustomBannerNetA);
    t.Message("HideCustomBannerNetA", &AdCallScriptBannerAll::HideCustomBannerNetA);
    t.Message("HideAllBannerAds", &AdCallScriptBannerAll::HideAllBannerAds);
    t.Message("OpenrewardedScene", &AdCallScriptBannerAll::OpenrewardedScene);
}

OVERTAKE_REGISTER_COMPONENT(AdCallScriptBannerAll)
