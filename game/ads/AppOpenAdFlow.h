#pragma once
// AppOpenAdFlow: the app-open ad steps shared by NetAAddInstertialCall and AppOpenAddScript:
// the load callback, availability (4 hours from loading, nothing already showing), the show
// with its five presentation events, and what a return to the foreground does. The wall
// clock is WallClock, so tests can move it.
//
// isShowingAppOpenAd is cleared whichever way the ad leaves the screen: dismissed, failed to
// present, replaced by a newer ad, or gone without an event (seen at the next return).

#include "engine/ads/NetAAppOpenAd.h"
#include "engine/scene/Component.h"
#include "game/ads/WallClock.h"

#include <chrono>
#include <memory>
#include <string>

class AppOpenAdFlow {
public:
    static constexpr std::chrono::hours APPOPEN_TIMEOUT{4};

    std::shared_ptr<engine::neta::AppOpenAd> appOpenAd;
    bool isShowingAppOpenAd = false;
    WallClock::time_point appOpenExpireTime{};

    bool IsAppOpenAdAvailable() const;
    static void PrintStatus(const std::string& message);

protected:
    /// Asks the network for an app-open ad for `owner` (which must stay alive to receive it).
    void LoadAppOpenAd(engine::Component& owner, const std::string& id, engine::neta::ScreenOrientation orientation);
    /// Shows an available ad; otherwise makes a new request through RequestAppOpen.
    void ShowAppOpenAd(engine::Component& owner);
    /// Logs the state and queues the foreground check to the main thread (any thread).
    void QueueAppStateChange(engine::neta::AppState state, engine::Ref<engine::Component> owner);
    /// The owner's own request (with or without its log line and id rules).
    virtual void RequestAppOpen() = 0;
    virtual ~AppOpenAdFlow() = default;

private:
    void ForgetAd();
};
