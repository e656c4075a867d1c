/*
 * Forwards network A's entry points to the current world's simulation, which keeps the session
 * state, the clock and the listeners. Only the pause option lives here, shared by the whole
 * process.
 */
#include "engine/ads/NetA.h"

#include "engine/ads/AdSimulation.h"

namespace engine::neta {

using ads::AdNetwork;
using ads::AdSimulation;

namespace {
bool pauseOnBackground = false;
}

const char* ToString(AppState state) { return state == AppState::Foreground ? "Foreground" : "Background"; }

void NetA::Initialize(InitCallback onComplete) {
    AdSimulation& sim = AdSimulation::Current();
    sim.session(AdNetwork::A).started = true;
    // The task sits in sim's own list, so the captured reference does not outlast it. The flag is
    // set on the main thread before the callback is posted to the other thread.
    sim.After(sim.Network(AdNetwork::A).initLatency, [&sim, onComplete = std::move(onComplete)] {
        sim.session(AdNetwork::A).initialized = true;
        if (onComplete) sim.PostToCallbackThread([onComplete] { onComplete(InitializationStatus{}); });
    });
}

bool NetA::IsInitialized() { return AdSimulation::Current().initialized(AdNetwork::A); }
void NetA::SetiOSAppPauseOnBackground(bool pause) { pauseOnBackground = pause; }
bool NetA::iOSAppPauseOnBackground() { return pauseOnBackground; }

int AppStateNotifier::Subscribe(std::function<void(AppState)> listener) {
    return AdSimulation::Current().SubscribeAppState(std::move(listener));
}

void AppStateNotifier::Unsubscribe(int subscription) { AdSimulation::Current().UnsubscribeAppState(subscription); }

}  // namespace engine::neta
