#pragma once
// OpenInternetCanvas: the internet check of the first scene, kept across scene loads together
// with its object's subtree (the no-internet panel lives under it) and the ad facade object.
//
// On creation, and whenever the app gains focus (in any scene):
//   online:  the no-internet panel hides, the ad facade object is switched on and, while the
//            first scene (build index 0) is still the active one, the main menu (build index 1)
//            is loaded 3 seconds (scaled) later (a focus gain while a hand-over is already
//            scheduled adds none);
//   offline: the panel shows and the facade object is switched off, so every ad request finds
//            no facade and does nothing (AdRequests).
// Losing focus does nothing.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class OpenInternetCanvas : public engine::Component {
    OVERTAKE_COMPONENT(OpenInternetCanvas)
public:
    static constexpr float HandOverSeconds = 3.0f;

    engine::Ref<engine::SceneObject> InternetCheckCanvas;  ///< the no-internet panel (setting)
    engine::Ref<engine::SceneObject> AddCallPrefab;        ///< the ad facade object (setting)

    /// While the active scene is build index 0 and no hand-over is scheduled: load build index 1
    /// in 3 seconds. No connection check (a button of the no-internet panel: go on without ads).
    void LoadNextSceneButton();
    /// Loads build index 1.
    void LoadNextScene();
    /// Hides the no-internet panel (its close button: play on offline in the current scene).
    void HideInternetPanel();

    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    /// Panel and facade as the connection says; true when online.
    bool ApplyConnection();
};
