/*
 * Runs network B's initialisation, loads and shows on top of AdSimulation and turns the outcomes
 * into listener calls. The simulation's session for network B holds the initialisation state that
 * the calls share. A load passes through AfterInitialization, which runs, refuses or queues it,
 * and then reaches a Placement that the simulation keeps under its id. A show does not wait:
 * before initialisation has completed it is refused at once.
 */
#include "engine/ads/NetB.h"

#include "engine/ads/AdSimulation.h"

namespace engine::netb {

using ads::AdFormat;
using ads::AdNetwork;
using ads::AdSimulation;

const char* ToString(InitializationError e) {
    switch (e) {
        case InitializationError::InternalError: return "INTERNAL_ERROR";
        case InitializationError::InvalidArgument: return "INVALID_ARGUMENT";
        case InitializationError::AdBlockerDetected: return "AD_BLOCKER_DETECTED";
        default: return "UNKNOWN";
    }
}

const char* ToString(LoadError e) {
    switch (e) {
        case LoadError::InitializeFailed: return "INITIALIZE_FAILED";
        case LoadError::InternalError: return "INTERNAL_ERROR";
        case LoadError::InvalidArgument: return "INVALID_ARGUMENT";
        case LoadError::NoFill: return "NO_FILL";
        case LoadError::Timeout: return "TIMEOUT";
        default: return "UNKNOWN";
    }
}

const char* ToString(ShowError e) {
    switch (e) {
        case ShowError::NotInitialized: return "NOT_INITIALIZED";
        case ShowError::NotReady: return "NOT_READY";
        case ShowError::VideoPlayerError: return "VIDEO_PLAYER_ERROR";
        case ShowError::InvalidArgument: return "INVALID_ARGUMENT";
        case ShowError::NoConnection: return "NO_CONNECTION";
        case ShowError::AlreadyShowing: return "ALREADY_SHOWING";
        // The fallback here is INTERNAL_ERROR, as ShowError has no Unknown value; the other three
        // fall back to UNKNOWN.
        default: return "INTERNAL_ERROR";
    }
}

const char* ToString(ShowCompletionState s) {
    switch (s) {
        case ShowCompletionState::Skipped: return "SKIPPED";
        case ShowCompletionState::Completed: return "COMPLETED";
        default: return "UNKNOWN";
    }
}

namespace {

/// A full-screen placement as network B keeps it: its load and show listeners of the moment.
class Placement : public ads::SimulatedAd {
public:
    Placement(const std::string& id, AdFormat format) : SimulatedAd(AdNetwork::B, format, id) {
        // Placements are made only past the initialisation check, so the session already holds the
        // flag given to Initialize.
        testAd = AdSimulation::Current().session(AdNetwork::B).testMode;
    }
    void StartLoad(LoadListener* listener) {
        loadListener_ = listener;
        // A null listener leaves an empty weak pointer, which counts as expired. A second load
        // replaces both fields, so its listener is the one that gets the result.
        loadLife_ = listener ? listener->loadListenerLife.Watch() : std::weak_ptr<int>();
        RequestLoad();
    }
    void StartShow(ShowListener* listener) {
        // Stored before Present, which can report a failure before it returns; that report must go
        // to this listener and not to the one of an earlier show.
        showListener_ = listener;
        showLife_ = listener ? listener->showListenerLife.Watch() : std::weak_ptr<int>();
        Present();
    }

protected:
    void OnLoadResult(const ads::LoadOutcome& outcome) override {
        if (!loadListener_ || loadLife_.expired()) return;
        // Each failed load is reported as NoFill; the detail is in the message.
        if (outcome.fill) loadListener_->OnAdLoaded(unitId());
        else loadListener_->OnAdFailedToLoad(unitId(), LoadError::NoFill, outcome.message);
    }
    void OnPresented() override {
        if (Alive()) showListener_->OnShowStart(unitId());
    }
    void OnShowFailed(ads::ShowFailure reason, const std::string& message) override {
        if (!Alive()) return;
        // Reasons other than these two, such as NetworkError, become VideoPlayerError.
        const ShowError e = reason == ads::ShowFailure::NotReady         ? ShowError::NotReady
                            : reason == ads::ShowFailure::AlreadyShowing ? ShowError::AlreadyShowing
                                                                         : ShowError::VideoPlayerError;
        showListener_->OnShowFailure(unitId(), e, message);
    }
    void OnDismissed(ads::ViewOutcome outcome) override {
        if (!Alive()) return;
        const ShowCompletionState state = outcome == ads::ViewOutcome::Completed ? ShowCompletionState::Completed
                                          : outcome == ads::ViewOutcome::Skipped ? ShowCompletionState::Skipped
                                                                                 : ShowCompletionState::Unknown;
        showListener_->OnShowComplete(unitId(), state);
    }

private:
    // Asked before each show callback, since the listener may be destroyed between the start of a
    // show and its end.
    bool Alive() const { return showListener_ && !showLife_.expired(); }
    LoadListener* loadListener_ = nullptr;
    std::weak_ptr<int> loadLife_;
    ShowListener* showListener_ = nullptr;
    std::weak_ptr<int> showLife_;
};

// The id "video" gives "B:video"; lookup, creation and IsReady must build the key the same way to
// find the same ad.
std::string PlacementKey(const std::string& id) { return "B:" + id; }

/// The placement of that id, made on first use with the format the configuration gives it;
/// nullptr for a placement the configuration does not know (or a banner placement).
Placement* PlacementFor(AdSimulation& sim, const std::string& id) {
    // The cast gives null both when nothing is kept under the key and when the ad there is not a
    // Placement.
    if (auto* p = dynamic_cast<Placement*>(sim.Kept(PlacementKey(id)))) return p;
    const auto& known = sim.Network(AdNetwork::B).placements;
    auto it = known.find(id);
    if (it == known.end() || it->second == AdFormat::Banner) return nullptr;
    // The simulation takes ownership, so callers only borrow the pointer and must not delete it.
    return static_cast<Placement*>(&sim.Keep(PlacementKey(id), std::make_unique<Placement>(id, it->second)));
}

/// Runs work once initialisation has completed; with initialisation failed or never
/// started, runs `refused` instead.
void AfterInitialization(AdSimulation& sim, std::function<void()> work, std::function<void()> refused) {
    AdSimulation::Session& s = sim.session(AdNetwork::B);
    // Completed runs now, never started or failed refuses now, and the state between them queues
    // the work.
    if (s.initialized) work();
    else if (!s.started || s.failed) refused();
    else s.waitingForInit.push_back([&sim, work = std::move(work), refused = std::move(refused)] {
        // The state is asked again when the queue runs, because the initialisation it waited for
        // may have failed.
        if (sim.initialized(AdNetwork::B)) work();
        else refused();
    });
}

}  // namespace

void NetB::Initialize(const std::string& gameId, bool testMode, InitializationListener* listener) {
    AdSimulation& sim = AdSimulation::Current();
    AdSimulation::Session& s = sim.session(AdNetwork::B);
    // A call during or after a good initialisation returns without telling its listener; after a
    // failed one it goes on and tries again.
    if (s.started && !s.failed) return;  // one initialisation per run
    // Clears the failed flag of an earlier try. If it stayed set, loads asked for during the new
    // try would be refused instead of queued.
    s = AdSimulation::Session{};
    s.started = true;
    s.gameId = gameId;
    s.testMode = testMode;
    std::weak_ptr<int> life = listener ? listener->initializationListenerLife.Watch() : std::weak_ptr<int>();
    sim.After(sim.Network(AdNetwork::B).initLatency, [&sim, listener, life] {
        AdSimulation::Session& session = sim.session(AdNetwork::B);
        // The configured error is read when the latency has passed, so a change made in the
        // meantime counts.
        const std::string error = sim.Network(AdNetwork::B).initError;
        const bool invalidGame = session.gameId.empty();
        // Both flags are settled before any callback, so a listener that calls IsInitialized or
        // Load sees the final state. An empty game id fails even with no configured error, and
        // takes precedence over one in the report.
        session.initialized = error.empty() && !invalidGame;
        session.failed = !session.initialized;
        // Taken out of the session first, because a listener that calls Initialize again after a
        // failure resets the session and would wipe the queue.
        auto waiting = std::move(session.waitingForInit);
        session.waitingForInit.clear();
        if (listener && !life.expired()) {
            if (session.initialized) listener->OnInitializationComplete();
            else if (invalidGame) listener->OnInitializationFailed(InitializationError::InvalidArgument, "Game id is empty");
            else listener->OnInitializationFailed(InitializationError::InternalError, error);
        }
        // Waiting loads follow the listener's own callback, in the order they were asked for.
        for (auto& w : waiting) w();
    });
}

bool NetB::IsInitialized() { return AdSimulation::Current().initialized(AdNetwork::B); }
bool NetB::testMode() { return AdSimulation::Current().session(AdNetwork::B).testMode; }
const std::string& NetB::gameId() { return AdSimulation::Current().session(AdNetwork::B).gameId; }

void NetB::Load(const std::string& placementId, LoadListener* listener) {
    AdSimulation& sim = AdSimulation::Current();
    std::weak_ptr<int> life = listener ? listener->loadListenerLife.Watch() : std::weak_ptr<int>();
    // Failures are reported at the next frame, so a listener that retries at once never recurses.
    auto fail = [&sim, listener, life, placementId](LoadError e, const std::string& message) {
        sim.After(0, [listener, life, placementId, e, message] {
            if (listener && !life.expired()) listener->OnAdFailedToLoad(placementId, e, message);
        });
    };
    // The placement is looked up only inside the work, so an unknown id gives InvalidArgument once
    // initialised but InitializeFailed when initialisation failed or never started.
    AfterInitialization(
        sim,
        [&sim, placementId, listener, fail] {
            Placement* p = PlacementFor(sim, placementId);
            if (!p) fail(LoadError::InvalidArgument, "Placement " + placementId + " was not found");
            else p->StartLoad(listener);
        },
        [fail] { fail(LoadError::InitializeFailed, "The network is not initialized"); });
}

void NetB::Show(const std::string& placementId, ShowListener* listener) {
    AdSimulation& sim = AdSimulation::Current();
    if (!sim.initialized(AdNetwork::B)) {
        // Reported within the call, unlike the failures of Load, which wait for the next frame.
        if (listener) listener->OnShowFailure(placementId, ShowError::NotInitialized, "The network is not initialized");
        return;
    }
    // A known id that was never loaded still gets a Placement here, so the refusal comes from
    // Present and reaches the listener as NOT_READY.
    Placement* p = PlacementFor(sim, placementId);
    if (!p) {
        if (listener) listener->OnShowFailure(placementId, ShowError::InvalidArgument, "Placement " + placementId + " was not found");
        return;
    }
    p->StartShow(listener);
}

bool NetB::IsReady(const std::string& placementId) {
    // Uses Kept and not PlacementFor, so asking about a placement never creates one.
    auto* p = AdSimulation::Current().Kept(PlacementKey(placementId));
    return p && p->loadedAtNetwork();
}

}  // namespace engine::netb
