/*
 * Plays two ad networks on the game's own clock. Loads become timed tasks that UpdateInput runs
 * once their moment has come, and their results go to the ad's hooks; app state changes go out on
 * a separate callback thread. Tasks and the full-screen slot refer to ads by serial and look them
 * up again with Find, so an ad may disappear while something is pending. One full-screen ad can
 * hold the slot at a time, and a serial of 0 there means it is free.
 */
#include "engine/ads/AdSimulation.h"

#include "engine/ads/MainThreadQueue.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace engine::ads {

namespace {
constexpr const char* OfflineMessage = "No internet connection";

std::string& ExplicitConfigFile() {
    static std::string path;
    return path;
}
}  // namespace

// Read when a simulation is constructed, so it must be set before that; an empty path brings back
// the one in the assets.
void AdSimulation::SetDefaultConfigFile(const std::string& path) { ExplicitConfigFile() = path; }

std::string AdSimulation::DefaultConfigFile() {
    if (!ExplicitConfigFile().empty()) return ExplicitConfigFile();
    return std::string(OVERTAKE_ASSETS_DIR) + "/ads/networks.json";
}

// The main-thread queue is shared by the whole process, so work left in it from before must not
// run in this simulation.
AdSimulation::AdSimulation(AdConfig config) : config_(std::move(config)) { MainThreadQueue::Clear(); }

// Layers the files over the built-in defaults, the environment's file last so that it wins. A
// missing default file is skipped silently, while a missing file from the environment is logged. A
// file that fails to parse leaves the layers before it in place.
AdSimulation::AdSimulation() : AdSimulation(AdConfig::Defaults()) {
    std::vector<std::string> files = {DefaultConfigFile()};
    if (const char* env = std::getenv("OVERTAKE_ADS_CONFIG"); env && *env) files.push_back(env);
    for (const std::string& path : files) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) {
            if (path != files.front()) Log::Error("ads configuration: cannot read ", path);
            continue;
        }
        std::string error;
        if (!AdConfig::LoadFile(path, config_, &error)) Log::Error(error, " (that file is not used)");
    }
}

// The callback thread must be idle first, or it could queue more work after the clear. Ads freed
// here must have left ads_ by the time it is copied, because the rest are called through raw
// pointers.
AdSimulation::~AdSimulation() {
    callbacks_.WaitIdle();
    MainThreadQueue::Clear();
    tasks_.clear();
    kept_.clear();
    retired_.clear();
    // Ads still held by game objects outlive the simulation: cut them loose.
    std::vector<SimulatedAd*> live;
    for (auto& [serial, ad] : ads_) live.push_back(ad);
    ads_.clear();
    // Every ad is detached before any hook runs, so a hook that touches another ad finds no
    // pointer to the dying simulation.
    for (SimulatedAd* ad : live) ad->simulation_ = nullptr;
    for (SimulatedAd* ad : live) ad->OnSimulationEnded();
}

AdSimulation& AdSimulation::Current() {
    World& world = World::Require();
    if (auto* s = world.GetSystem<AdSimulation>()) return *s;
    return world.AddSystem<AdSimulation>();
}

// Replaces the whole configuration, starting from the built-in defaults and not from the files
// loaded earlier. A load already pending keeps the latency it was scheduled with, but its outcome
// follows the new settings.
bool AdSimulation::Configure(const std::string& json, std::string* error) {
    AdConfig c = AdConfig::Defaults();
    if (!AdConfig::Parse(json, c, error)) return false;
    config_ = std::move(c);
    return true;
}

// Appends to what is already scripted; each delivered load result uses up one outcome.
void AdSimulation::ScriptLoads(AdNetwork n, AdFormat f, std::vector<LoadOutcome> outcomes) {
    auto& q = scripted_[Key(n, f)];
    for (auto& o : outcomes) q.push_back(std::move(o));
}

int AdSimulation::LoadRequests(AdNetwork n, AdFormat f) const {
    auto it = loadRequests_.find(Key(n, f));
    return it == loadRequests_.end() ? 0 : it->second;
}

int AdSimulation::Shows(AdNetwork n, AdFormat f) const {
    auto it = shows_.find(Key(n, f));
    return it == shows_.end() ? 0 : it->second;
}

// A delay of zero or less means the next pass of RunDueTasks, not an immediate call. The order
// number settles ties between equal times.
void AdSimulation::After(double seconds, std::function<void()> task) {
    tasks_.push_back({now_ + std::max(0.0, seconds), nextOrder_++, std::move(task)});
}

void AdSimulation::PostToCallbackThread(std::function<void()> job) { callbacks_.Post(std::move(job)); }

int AdSimulation::SubscribeAppState(std::function<void(AppState)> listener) {
    std::lock_guard lock(listenersMutex_);
    appStateListeners_[nextListener_] = std::move(listener);
    return nextListener_++;
}

void AdSimulation::UnsubscribeAppState(int id) {
    // A delivery in flight may still be calling this listener: let it finish first.
    if (!callbacks_.IsCurrent()) callbacks_.WaitIdle();
    // Taken only after the wait: a running listener may itself need this mutex to subscribe, and
    // waiting with it held would deadlock. On the callback thread the wait is skipped, as it would
    // be waiting for itself.
    std::lock_guard lock(listenersMutex_);
    appStateListeners_.erase(id);
}

void AdSimulation::ChangeAppState(AppState state) {
    std::vector<std::function<void(AppState)>> listeners;
    {
        // Listeners are copied under the lock and called without it, so they can subscribe or
        // unsubscribe from inside the call. One added later doesn't hear of this change.
        std::lock_guard lock(listenersMutex_);
        for (auto& [id, l] : appStateListeners_) listeners.push_back(l);
    }
    if (listeners.empty()) return;
    PostToCallbackThread([listeners = std::move(listeners), state] {
        for (auto& l : listeners) l(state);
    });
}

void AdSimulation::OnFocusChanged(bool hasFocus) {
    ChangeAppState(hasFocus ? AppState::Foreground : AppState::Background);
}

SimulatedAd* AdSimulation::Kept(const std::string& key) const {
    auto it = kept_.find(key);
    return it == kept_.end() ? nullptr : it->second.get();
}

// `ad` must not be null. The returned reference lasts until the key is replaced or dropped and the
// next frame frees the ad.
SimulatedAd& AdSimulation::Keep(const std::string& key, std::unique_ptr<SimulatedAd> ad) {
    auto& slot = kept_[key];
    Retire(std::move(slot));
    slot = std::move(ad);
    return *slot;
}

void AdSimulation::Drop(const std::string& key) {
    auto it = kept_.find(key);
    if (it == kept_.end()) return;
    Retire(std::move(it->second));
    kept_.erase(it);
}

void AdSimulation::Retire(std::unique_ptr<SimulatedAd> ad) {
    // The ad may be the one whose callback is running: it goes off screen now and is freed
    // at the start of the next frame.
    if (!ad) return;
    Withdraw(*ad);
    retired_.push_back(std::move(ad));
}

void AdSimulation::Register(SimulatedAd& ad) {
    ad.serial_ = nextSerial_++;
    ad.simulation_ = this;
    ads_[ad.serial_] = &ad;
}

// Frees the full-screen slot too; otherwise Present would refuse every later ad because of one
// that is gone.
void AdSimulation::Unregister(SimulatedAd& ad) {
    if (showingSerial_ == ad.serial_) showingSerial_ = 0;
    ads_.erase(ad.serial_);
    ad.simulation_ = nullptr;
}

SimulatedAd* AdSimulation::Find(uint64_t serial) const {
    auto it = ads_.find(serial);
    return it == ads_.end() ? nullptr : it->second;
}

// Scripted outcomes come before the connection check, so a scripted fill succeeds even offline,
// though Present would still refuse to show it.
LoadOutcome AdSimulation::NextLoadOutcome(AdNetwork n, AdFormat f) {
    auto& q = scripted_[Key(n, f)];
    if (!q.empty()) {
        LoadOutcome o = std::move(q.front());
        q.pop_front();
        return o;
    }
    if (!online()) return LoadOutcome::Fail(OfflineMessage);
    const FormatBehaviour& b = Format(n, f);
    return b.fill ? LoadOutcome::Fill() : LoadOutcome::Fail(b.failMessage);
}

void AdSimulation::StartLoad(SimulatedAd& ad) {
    loadRequests_[Key(ad.network(), ad.format())] += 1;
    ad.loading_ = true;
    // The ticket makes the latest request win. With a latency of 1.5 s and requests at 0 s and 1
    // s, the task due at 1.5 s sees a newer ticket and does nothing, and the one at 2.5 s
    // delivers. Both count as requests.
    const uint64_t ticket = ++ad.loadTicket_;
    const uint64_t serial = ad.serial_;
    After(Format(ad.network(), ad.format()).latency, [this, serial, ticket] {
        SimulatedAd* target = Find(serial);
        if (!target || target->loadTicket_ != ticket) return;  // destroyed or asked again since
        target->loading_ = false;
        const LoadOutcome outcome = NextLoadOutcome(target->network(), target->format());
        // Set before the hook runs, so the hook can present the ad at once.
        target->loaded_ = outcome.fill;
        target->OnLoadResult(outcome);
    });
}

// Each refusal reaches OnShowFailed before false is returned. The ad stays loaded and can be tried
// again, except after a configured showError, which uses it up.
bool AdSimulation::Present(SimulatedAd& ad) {
    const FormatBehaviour& b = Format(ad.network(), ad.format());
    if (showingSerial_ != 0) {
        ad.OnShowFailed(ShowFailure::AlreadyShowing, "Another ad is already showing");
        return false;
    }
    if (!ad.loaded_) {
        ad.OnShowFailed(ShowFailure::NotReady, "The ad is not ready");
        return false;
    }
    if (!online()) {
        ad.OnShowFailed(ShowFailure::NetworkError, OfflineMessage);
        return false;
    }
    double& last = lastInterstitial_[static_cast<int>(ad.network())];
    if (ad.format() == AdFormat::Interstitial) {
        // The cap is counted per network from its last interstitial shown. With an interval of 90
        // s, a last view at 100 and now at 130.5, the wait is 59.5 s and the message rounds it up
        // to 60.
        const double wait = last + Network(ad.network()).interstitialInterval - now_;
        if (wait > 0) {
            ad.OnShowFailed(ShowFailure::NotReady,
                            "Frequency cap: the next interstitial in " + std::to_string(static_cast<int>(std::ceil(wait))) + " s");
            return false;
        }
    }
    // Comes before the view is recorded, so a failed show neither starts the frequency cap nor
    // counts in Shows.
    if (!b.showError.empty()) {
        ad.loaded_ = false;
        ad.OnShowFailed(ShowFailure::NetworkError, b.showError);
        return false;
    }
    if (ad.format() == AdFormat::Interstitial) last = now_;
    shows_[Key(ad.network(), ad.format())] += 1;
    ad.loaded_ = false;  // a full-screen ad is used up by its view
    showingSerial_ = ad.serial_;
    showingElapsed_ = 0;
    ad.OnPresented();
    return true;
}

// Takes the ad off screen without calling OnDismissed, so no view outcome is reported.
void AdSimulation::Withdraw(SimulatedAd& ad) {
    if (showingSerial_ == ad.serial_) showingSerial_ = 0;
    ad.bannerVisible = false;
    ad.loaded_ = false;
    ++ad.loadTicket_;  // a pending load result is dropped
    ad.loading_ = false;
}

FormatBehaviour AdSimulation::Behaviour(AdNetwork n, AdFormat f) const {
    const auto& formats = config_.networks[static_cast<int>(n)].formats;
    auto it = formats.find(f);
    return it == formats.end() ? FormatBehaviour{} : it->second;
}

// A rewarded ad can be closed only once its length has passed: with a length of 3, not at 2.9 s
// but at 3.0 s. Other formats can be closed at once.
std::optional<AdSimulation::FullScreenView> AdSimulation::Showing() const {
    SimulatedAd* ad = Find(showingSerial_);
    if (!ad) return std::nullopt;
    FullScreenView v{ad->network(), ad->format(), ad->unitId()};
    v.elapsed = showingElapsed_;
    v.length = Behaviour(ad->network(), ad->format()).length;
    v.closable = ad->format() != AdFormat::Rewarded || showingElapsed_ >= v.length;
    v.testAd = ad->testAd;
    return v;
}

std::vector<const SimulatedAd*> AdSimulation::VisibleBanners() const {
    std::vector<const SimulatedAd*> out;
    for (auto& [serial, ad] : ads_)
        if (ad->format() == AdFormat::Banner && ad->bannerVisible && ad->loaded_) out.push_back(ad);
    return out;
}

bool AdSimulation::CloseShowingAd() {
    auto view = Showing();
    if (!view || !view->closable) return false;
    SimulatedAd* ad = Find(showingSerial_);
    // Freed before OnDismissed, so that hook can present the next ad straight away.
    showingSerial_ = 0;
    const ViewOutcome outcome =
        ad->format() == AdFormat::Rewarded ? Format(ad->network(), AdFormat::Rewarded).reward : ViewOutcome::Completed;
    ad->OnDismissed(outcome);
    return true;
}

void AdSimulation::RunDueTasks() {
    // In time, then request order. Tasks scheduled by these wait for the next frame, so a
    // callback that retries at once costs one request per frame, never a loop.
    const uint64_t passEnd = nextOrder_;
    // The list is searched afresh each round because a task may add to it, which can invalidate
    // iterators. Due tasks (time 2.0, order 7), (2.0, 5) and (1.5, 9) run as 9, 5, 7.
    for (;;) {
        auto due = tasks_.end();
        for (auto it = tasks_.begin(); it != tasks_.end(); ++it)
            if (it->order < passEnd && it->at <= now_ &&
                (due == tasks_.end() || it->at < due->at || (it->at == due->at && it->order < due->order)))
                due = it;
        if (due == tasks_.end()) return;
        // Moved out and erased first, so the task being run no longer lives in the list it may
        // change.
        std::function<void()> run = std::move(due->run);
        tasks_.erase(due);
        run();
    }
}

// Runs after the due tasks, so an ad presented by one of them is already credited with this
// frame's dt.
void AdSimulation::AdvanceView(float dt) {
    if (!Find(showingSerial_)) return;
    showingElapsed_ += dt;
    auto view = Showing();
    const float autoClose = Format(view->network, view->format).autoClose;
    // autoClose cannot cut a rewarded ad short: with a length of 5 and autoClose of 2 it closes at
    // 5 s.
    if (autoClose >= 0 && view->closable && showingElapsed_ >= autoClose) CloseShowingAd();
}

void AdSimulation::UpdateInput() {
    // The callbacks handed over last frame have run alongside the rest of that frame and the
    // start of this one; from here on their queued work runs, in order, on the main thread.
    callbacks_.WaitIdle();
    // Safe to free only now that no callback is running. Ads retired by the work below stay alive
    // until the next frame.
    retired_.clear();
    MainThreadQueue::Drain();
    // Unscaled time keeps loads and views advancing while the game is frozen at time scale 0.
    // Without a world the clock stands still, but tasks already due still run.
    const float dt = world_ ? world_->time().unscaledDeltaTime : 0.0f;
    now_ += dt;
    RunDueTasks();
    AdvanceView(dt);
}

}  // namespace engine::ads
