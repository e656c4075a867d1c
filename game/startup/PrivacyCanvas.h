#pragma once
// PrivacyCanvas: the privacy panel of the main menu. Opening the menu counts as consent:
// on creation "Privacy" = "true" is stored, so the panel stays hidden and the menu panels show
// (a fresh install goes straight to the menu). The panel can be opened again from the menu to
// read it; closing it with the done button stores consent again.
//
// Banners follow the panel through AdRequests: shown while the menu is up, hidden while the
// panel is open (nothing without the facade object; a log line when offline).

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/setup/SavedKeys.h"

#include <vector>

class PrivacyCanvas : public engine::Component {
    OVERTAKE_COMPONENT(PrivacyCanvas)
public:
    static constexpr const char* ConsentKey = SavedKey::Privacy;
    static constexpr const char* ConsentValue = "true";

    engine::Ref<engine::SceneObject> privacyCanvas;               ///< the privacy panel (setting)
    std::vector<engine::Ref<engine::SceneObject>> menuCanvases;  ///< hidden while it shows (setting)

    /// Consent given: store it, close the panel, show the menu and the banners.
    void privacyDoneBtn();
    /// Open the panel, hide the menu and the banners.
    void privacyOpenBtn();
    /// Loads build index 2.
    void OpenRewardedScene();

    void Awake() override;

private:
    void ShowPanel(bool panel);
};
