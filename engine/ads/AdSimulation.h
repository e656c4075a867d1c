#pragma once
// AdSimulation: the in-process stand-in for the two ad networks' servers and SDK runtimes,
// one per world (a WorldSystem). The network classes (NetA*, NetB*) talk to it; tests and
// tools script it.
//
//  - Behaviour: per network and format, from the configuration file (AdConfig) read when the
//    simulation starts: fill or fail with a message, load latency, the view length, how a
//    rewarded view ends, show failures. Tests change it, or script the next load results.
//  - Clock: real (unscaled) seconds, advanced at the start of every frame, so ads load and
//    play while the game is paused (time scale 0).
//  - Delivery: load results and ad events reach the ads on the main thread at the start of a
//    frame. Network A's initialisation and app-state callbacks run on a separate callback
//    thread, alongside the rest of the frame and the start of the next one; the simulation
//    waits for them when its next frame work begins, then runs what they queued on
//    MainThreadQueue — on the main thread, before the frame ticks. (Runs stay deterministic,
//    and anything a callback touched besides the queue is a data race ThreadSanitizer sees.)
//  - Screen: which banners are visible and which full-screen ad is playing; the close control
//    (CloseShowingAd) ends the view: at once for interstitial and app-open ads, after the
//    view's length for rewarded ones. The overlay that draws it lives above this layer.
//  - Like real networks: nothing fills or shows while the device is offline, and each network
//    caps its interstitials (one per interstitialInterval real seconds).

#include "engine/ads/AdConfig.h"
#include "engine/ads/CallbackThread.h"
#include "engine/ads/SimulatedAd.h"
#include "engine/scene/World.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::ads {

class AdSimulation : public WorldSystem {
public:
    explicit AdSimulation(AdConfig config);
    /// Reads DefaultConfigFile(), then $OVERTAKE_ADS_CONFIG over it when set (built-in defaults
    /// below both; a bad or missing file is logged and not used).
    AdSimulation();
    ~AdSimulation() override;

    /// The simulation of the current world; one is added to a world that has none.
    static AdSimulation& Current();
    /// The game's file read by new simulations: the one set here, else the assets'
    /// ads/networks.json. An empty path restores that choice.
    static void SetDefaultConfigFile(const std::string& path);
    static std::string DefaultConfigFile();

    // Behaviour.
    AdConfig& config() { return config_; }
    NetworkBehaviour& Network(AdNetwork n) { return config_.networks[static_cast<int>(n)]; }
    FormatBehaviour& Format(AdNetwork n, AdFormat f) { return Network(n).Format(f); }
    /// Replaces the behaviour with a configuration text (over the built-in defaults).
    bool Configure(const std::string& json, std::string* error = nullptr);
    /// The next load results of this network and format, in order, before the configured fill.
    void ScriptLoads(AdNetwork n, AdFormat f, std::vector<LoadOutcome> outcomes);

    /// Whether the device reaches the internet (asked at each load outcome and show; the app
    /// layer answers from the platform). Offline nothing fills and no full-screen ad shows, so
    /// no view is paid for. Unset: always online.
    void SetReachability(std::function<bool()> reachable) { reachable_ = std::move(reachable); }
    bool online() const { return !reachable_ || reachable_(); }

    // What happened (tests, summaries).
    int LoadRequests(AdNetwork n, AdFormat f) const;
    int Shows(AdNetwork n, AdFormat f) const;

    // Clock and delivery.
    /// Real seconds since the simulation started.
    double now() const { return now_; }
    /// Runs a task on the main thread at the start of the first frame at least `seconds` later.
    void After(double seconds, std::function<void()> task);
    /// Runs a job on network A's callback thread, during this frame.
    void PostToCallbackThread(std::function<void()> job);
    /// Waits until the callback thread has finished every job posted so far (tests that look
    /// at what a callback did between frames).
    void WaitForCallbacks() { callbacks_.WaitIdle(); }

    // App state (network A's notifier). Listeners are called on the callback thread.
    int SubscribeAppState(std::function<void(AppState)> listener);
    void UnsubscribeAppState(int id);
    /// Tells the listeners (also called when the world's focus changes).
    void ChangeAppState(AppState state);

    // Network state.
    struct Session {
        bool started = false;      ///< initialisation was asked for
        bool initialized = false;  ///< and completed
        bool failed = false;       ///< and failed
        std::string gameId;
        bool testMode = false;
        std::vector<std::function<void()>> waitingForInit;  ///< work that needs initialisation first
    };
    Session& session(AdNetwork n) { return sessions_[static_cast<int>(n)]; }
    bool initialized(AdNetwork n) const { return sessions_[static_cast<int>(n)].initialized; }
    /// Ads a network keeps for itself (network B's placements and banner), by key.
    SimulatedAd* Kept(const std::string& key) const;
    SimulatedAd& Keep(const std::string& key, std::unique_ptr<SimulatedAd> ad);
    void Drop(const std::string& key);

    // The screen.
    struct FullScreenView {
        AdNetwork network;
        AdFormat format;
        std::string unitId;
        double elapsed = 0;  ///< seconds on screen
        float length = 0;    ///< seconds the view plays
        bool closable = false;
        bool testAd = false;
    };
    std::optional<FullScreenView> Showing() const;
    /// Loaded and visible banners, oldest first.
    std::vector<const SimulatedAd*> VisibleBanners() const;
    /// The close control of the full-screen ad: false when nothing closable is showing.
    bool CloseShowingAd();

    // WorldSystem.
    void OnAttach(World& world) override { world_ = &world; }
    void UpdateInput() override;
    void OnFocusChanged(bool hasFocus) override;

private:
    friend class SimulatedAd;
    struct Task {
        double at;
        uint64_t order;
        std::function<void()> run;
    };
    void Retire(std::unique_ptr<SimulatedAd> ad);
    void Register(SimulatedAd& ad);
    void Unregister(SimulatedAd& ad);
    SimulatedAd* Find(uint64_t serial) const;
    void StartLoad(SimulatedAd& ad);
    bool Present(SimulatedAd& ad);
    void Withdraw(SimulatedAd& ad);
    LoadOutcome NextLoadOutcome(AdNetwork n, AdFormat f);
    void RunDueTasks();
    void AdvanceView(float dt);
    /// The behaviour as configured (defaults for a format the configuration lacks).
    FormatBehaviour Behaviour(AdNetwork n, AdFormat f) const;
    static int Key(AdNetwork n, AdFormat f) { return static_cast<int>(n) * 4 + static_cast<int>(f); }

    World* world_ = nullptr;
    AdConfig config_;
    std::map<int, std::deque<LoadOutcome>> scripted_;
    std::map<int, int> loadRequests_;
    std::map<int, int> shows_;
    double now_ = 0;
    uint64_t nextOrder_ = 1;
    std::vector<Task> tasks_;
    std::map<uint64_t, SimulatedAd*> ads_;  ///< every live ad by serial
    uint64_t nextSerial_ = 1;
    std::map<std::string, std::unique_ptr<SimulatedAd>> kept_;
    std::vector<std::unique_ptr<SimulatedAd>> retired_;  ///< replaced kept ads, freed next frame
    std::function<bool()> reachable_;
    double lastInterstitial_[2] = {-1e18, -1e18};  ///< when each network last showed an interstitial
    uint64_t showingSerial_ = 0;  ///< the full-screen ad on screen, 0 when none
    double showingElapsed_ = 0;
    Session sessions_[2];
    std::mutex listenersMutex_;
    std::map<int, std::function<void(AppState)>> appStateListeners_;
    int nextListener_ = 1;
    CallbackThread callbacks_;  ///< last member: joined first when the simulation ends
};

}  // namespace engine::ads
