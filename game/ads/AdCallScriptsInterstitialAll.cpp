/*
 * Chooses one interstitial per request and offers two routes to another scene. The choice tries
 * network B before network A, the reverse of the banner order in AdCallScriptBannerAll. Scene
 * changes go either through a message to the loading panel or straight to SceneManager.
 */
#include "game/ads/AdCallScriptsInterstitialAll.h"

#include "engine/data/Reflect.h"
#include "engine/data/SceneManager.h"
#include "game/ads/NetAAddInstertialCall.h"
#include "game/ads/NetBAddInstertialCall.h"
#include "game/setup/MessageNames.h"

using namespace engine;

void AdCallScriptsInterstitialAll::ShowAllInterstitialAds() {
    NetBAddInstertialCall* b = GetComponentInChildren<NetBAddInstertialCall>(true);
    if (b && b->isNetBAddloaded) {
        b->ShowInstersialNetBAd();
        // Once network B's flag is set the call ends here, so network A is not tried even if
        // network B puts nothing on screen.
        return;
    }
    NetAAddInstertialCall* a = GetComponentInChildren<NetAAddInstertialCall>(true);
    if (a && a->isNetAAddloaded) a->ShowInstersialNetA();
}

void AdCallScriptsInterstitialAll::OpenNextSceneAsync(const std::string& LevelName) {
    // Without a panel the request is dropped: the scene does not change, and there is no fallback
    // to openNextSceneNormal.
    if (!loadingBarPanel) return;
    loadingBarPanel->SetActive(true);
    engine::SendMessage(*loadingBarPanel, MessageName::LoadButton, Value(LevelName), Require::Receiver);
}

void AdCallScriptsInterstitialAll::openNextSceneNormal(const std::string& levelname) { SceneManager::LoadScene(levelname); }

void AdCallScriptsInterstitialAll::Reflect(TypeBuilder<AdCallScriptsInterstitialAll>& t) {
    t.Field("loadingBarPanel", &AdCallScriptsInterstitialAll::loadingBarPanel);
    t.Field("CallingCode", &AdCallScriptsInterstitialAll::CallingCode);
    t.Field("YourNotes", &AdCallScriptsInterstitialAll::YourNotes);
    t.Message("ShowAllInterstitialAds", &AdCallScriptsInterstitialAll::ShowAllInterstitialAds);
    t.Message("OpenNextSceneAsync", &AdCallScriptsInterstitialAll::OpenNextSceneAsync);
    t.Message("openNextSceneNormal", &AdCallScriptsInterstitialAll::openNextSceneNormal);
}

OVERTAKE_REGISTER_COMPONENT(AdCallScriptsInterstitialAll)
