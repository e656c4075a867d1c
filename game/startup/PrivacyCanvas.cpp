/*
 * Switches the main menu between its privacy panel and its menu panels, which ShowPanel keeps in
 * opposite states, and asks AdRequests for the banner state that goes with each. Awake sets the
 * first state; the two button messages change it later.
 */
#include "game/startup/PrivacyCanvas.h"

#include "engine/app/SettingsStore.h"
#include "engine/data/Reflect.h"
#include "engine/data/SceneManager.h"
#include "game/setup/AdRequests.h"
#include "game/setup/MessageNames.h"

using namespace engine;

void PrivacyCanvas::Awake() {
    SettingsStore& store = SettingsStore::Main();
    store.SetString(ConsentKey, ConsentValue);
    const bool consented = store.GetString(ConsentKey) == ConsentValue;
    ShowPanel(!consented);
    AdRequests::Request({MessageName::ShowAllBannerAds});
}

void PrivacyCanvas::privacyDoneBtn() {
    SettingsStore::Main().SetString(ConsentKey, ConsentValue);
    ShowPanel(false);
    AdRequests::Request({MessageName::ShowAllBannerAds});
}

// Leaves the stored consent as it is; only the view and the banners change until the done button
// is pressed.
void PrivacyCanvas::privacyOpenBtn() {
    ShowPanel(true);
    AdRequests::Request({MessageName::HideAllBannerAds});
}

void PrivacyCanvas::OpenRewardedScene() { SceneManager::LoadScene(2); }

// An unset panel or an empty slot in the list is skipped, and the others still switch.
void PrivacyCanvas::ShowPanel(bool panel) {
    if (privacyCanvas) privacyCanvas->SetActive(panel);
    for (auto& menu : menuCanvases)
        if (menu) menu->SetActive(!panel);
}

void PrivacyCanvas::Reflect(TypeBuilder<PrivacyCanvas>& t) {
    t.Field("privacyCanvas", &PrivacyCanvas::privacyCanvas);
    t.Field("menuCanvases", &PrivacyCanvas::menuCanvases);
    t.Message("privacyDoneBtn", &PrivacyCanvas::privacyDoneBtn);
    t.Message("privacyOpenBtn", &PrivacyCanvas::privacyOpenBtn);
    t.Message("OpenRewardedScene", &PrivacyCanvas::OpenRewardedScene);
}

OVERTAKE_REGISTER_COMPONENT(PrivacyCanvas)
