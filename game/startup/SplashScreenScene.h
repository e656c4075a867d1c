#pragma once
// SplashScreenScene: the splash of the first scene. Online, it hands over to the main menu
// (build index 1) 3 seconds (scaled) before its first frame; offline it does nothing and the
// splash stays under the no-internet panel (OpenInternetCanvas).

#include "engine/scene/Component.h"

class SplashScreenScene : public engine::Component {
    OVERTAKE_COMPONENT(SplashScreenScene)
public:
    static constexpr float HandOverSeconds = 3.0f;

    /// Loads build index 1.
    void LoadNextScene();
    void Start() override;
};
