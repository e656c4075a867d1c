#pragma once
// NetA: network A's SDK entry points — initialisation, the pause-on-background option and
// the app-state notifier. Initialisation completes after the configured latency and its
// callback, like the app-state callbacks, runs on the network's callback thread: it must
// only log and hand its work to ads::MainThreadQueue.

#include "engine/ads/NetATypes.h"

#include <functional>

namespace engine::neta {

class NetA {
public:
    using InitCallback = std::function<void(const InitializationStatus&)>;
    /// Starts the SDK; onComplete runs on the callback thread once it is ready.
    static void Initialize(InitCallback onComplete);
    static bool IsInitialized();
    /// iOS only: pause the app's audio and timers while an ad is on screen. Recorded.
    static void SetiOSAppPauseOnBackground(bool pause);
    static bool iOSAppPauseOnBackground();
};

/// Tells listeners when the app goes to the foreground or the background (on the callback thread).
class AppStateNotifier {
public:
    /// Returns the subscription, for Unsubscribe.
    static int Subscribe(std::function<void(AppState)> listener);
    /// Waits for a delivery in flight, so the listener is never called after this returns.
    static void Unsubscribe(int subscription);
};

}  // namespace engine::neta
