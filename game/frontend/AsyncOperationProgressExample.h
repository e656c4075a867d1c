#pragma once
// AsyncOperationProgressExample: the scene loader of the main menu, on the loading panel
// "SceneLoaderPanel". It loads the chosen scene in the background and switches to it no
// earlier than 4.13 s (scaled) after the panel was first enabled, so the loading screen is
// always seen for that long however fast the load is.
//
//  - First enabled: PlayNow is scheduled 4.13 s later (it sets isPlayClick). Hidden before
//    then and shown again, the panel starts its 4.13 s over.
//  - LoadButton(name) starts the sequence LoadScene(name): one frame later the background load
//    starts with activation held back ("Pro :" and the progress go to the log); every frame
//    after, activation is allowed once the load holds at 0.9 and isPlayClick is set.
//  - The bar shows the smaller of the load's progress and the share of the minimum time.
//  - A scene the build does not have fails clearly: the error is logged and the failure
//    notice (with its way back) is shown with the scene's name; the menu stays usable.

#include "engine/data/SceneManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/Sequence.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

class AsyncOperationProgressExample : public engine::Component {
    OVERTAKE_COMPONENT(AsyncOperationProgressExample)
public:
    /// Seconds of scaled time the loading panel is shown at least.
    static constexpr float MinimumDisplayTime = 4.13f;

    bool isPlayClick = false;  ///< the minimum display time has passed (run-time state)
    std::string SceneName;     ///< kept for the scene data; not read

    // Settings (scene data), all optional.
    engine::Ref<engine::Slider> progressBar;     ///< 0..1
    engine::Ref<engine::Text> progressLabel;     ///< "LOADING 42%"
    engine::Ref<engine::SceneObject> failedNotice;  ///< shown when the scene cannot be loaded
    engine::Ref<engine::Text> failedLabel;       ///< the failure's text

    void LoadButton(const std::string& sceneName);
    void PlayNow() { isPlayClick = true; }
    /// Leaving the panel (the failure notice's way back): the custom banner that came up with
    /// the loading panel goes too, so it does not stay over the menu.
    void HideLoaderBanner();

    /// The running background load (null before LoadButton).
    const std::shared_ptr<engine::AsyncOperation>& operation() const { return operation_; }

    void OnEnable() override;
    void Update() override;

private:
    engine::Sequence LoadScene(std::string sceneName);
    void ShowFailure(const std::string& sceneName);

    // Run-time state.
    std::shared_ptr<engine::AsyncOperation> operation_;
    float shownSeconds_ = 0.0f;  ///< scaled time since first enabled
};
