/*
 * Loads a scene in the background while the loading panel shows progress, and holds the switch
 * until both the load and the minimum display time are done. OnEnable schedules PlayNow, which
 * sets isPlayClick; LoadButton starts the LoadScene sequence, which polls that flag each frame.
 * Update only draws the bar and label from the shared operation_ and shownSeconds_.
 */
#include "game/frontend/AsyncOperationProgressExample.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "game/setup/AdRequests.h"
#include "game/setup/MessageNames.h"

#include <algorithm>
#include <cmath>

using namespace engine;

void AsyncOperationProgressExample::OnEnable() {
    // Hiding the panel cancels the scheduled call, so a panel shown again before its time was
    // up starts its minimum display time over (else the next load would never switch).
    if (isPlayClick || IsInvoking(MessageName::PlayNow)) return;
    // Restarted together with the scheduled call, so the bar's time share and PlayNow run over the
    // same 4.13 s.
    shownSeconds_ = 0.0f;
    Invoke(MessageName::PlayNow, MinimumDisplayTime);
}

void AsyncOperationProgressExample::Update() {
    shownSeconds_ += Time::deltaTime();
    if (operation_ && !operation_->succeeded()) return;  // the failure notice tells the rest
    float load = operation_ ? std::min(operation_->progress() / 0.9f, 1.0f) : 0.0f;
    // The slower of the two decides. A progress of 0.45 gives a load share of 0.5, but 1.2 s after
    // the panel came up the time share is about 0.29, so the label reads 29%.
    float shown = std::min(load, std::min(shownSeconds_ / MinimumDisplayTime, 1.0f));
    if (progressBar) progressBar->SetValue(shown);
    if (progressLabel) {
        std::string text = "LOADING " + std::to_string(static_cast<int>(std::floor(shown * 100.0f))) + "%";
        if (progressLabel->text != text) progressLabel->SetText(text);
    }
}

void AsyncOperationProgressExample::LoadButton(const std::string& sceneName) {
    // A second press while a load runs would queue a second scene change.
    if (IsSequenceRunning(MessageName::LoadScene)) return;
    // A failed load has ended its sequence, so a new press gets this far and clears the old
    // notice.
    if (failedNotice) failedNotice->SetActive(false);
    StartSequence(MessageName::LoadScene, Value(sceneName));
}

Sequence AsyncOperationProgressExample::LoadScene(std::string sceneName) {
    co_await NextFrame();
    operation_ = SceneManager::LoadSceneAsync(sceneName);
    // Held back before the first poll; otherwise a fast load could switch scenes before the
    // minimum time is up.
    operation_->allowSceneActivation = false;
    Log::Info("Pro :", operation_->progress());
    while (!operation_->isDone()) {
        // While activation is held the load waits at 0.9, so the loop keeps turning until PlayNow
        // has run.
        if (operation_->progress() >= 0.9f && isPlayClick) operation_->allowSceneActivation = true;
        co_await NextFrame();
    }
    // Judged only once the operation is done, since a failure ends the loop just as a success
    // does.
    if (!operation_->succeeded()) ShowFailure(sceneName);
}

void AsyncOperationProgressExample::ShowFailure(const std::string& sceneName) {
    Log::Error("Scene loader: \"", sceneName, "\" could not be loaded (not in this build, or a bad scene file)");
    if (failedLabel) failedLabel->SetText("\"" + sceneName + "\" is not available yet");
    if (failedNotice) failedNotice->SetActive(true);
}

void AsyncOperationProgressExample::HideLoaderBanner() { AdRequests::Request({MessageName::HideCustomBannerNetA}); }

void AsyncOperationProgressExample::Reflect(TypeBuilder<AsyncOperationProgressExample>& t) {
    t.Field("isPlayClick", &AsyncOperationProgressExample::isPlayClick);
    t.Field("SceneName", &AsyncOperationProgressExample::SceneName);
    t.Field("progressBar", &AsyncOperationProgressExample::progressBar);
    t.Field("progressLabel", &AsyncOperationProgressExample::progressLabel);
    t.Field("failedNotice", &AsyncOperationProgressExample::failedNotice);
    t.Field("failedLabel", &AsyncOperationProgressExample::failedLabel);
    t.Message("LoadButton", &AsyncOperationProgressExample::LoadButton);
    t.Message("PlayNow", &AsyncOperationProgressExample::PlayNow);
    t.Message("HideLoaderBanner", &AsyncOperationProgressExample::HideLoaderBanner);
    // LoadButton starts the sequence by this name and passes the scene name as its argument.
    t.Sequence("LoadScene", &AsyncOperationProgressExample::LoadScene);
}

OVERTAKE_REGISTER_COMPONENT(AsyncOperationProgressExample)
