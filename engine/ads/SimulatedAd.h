#pragma once
// SimulatedAd: one ad as a simulated network holds it — its unit (ad unit or placement id),
// whether the network has it filled, and, for banners, where it sits and whether it is shown.
// The networks' ad classes derive from it; the AdSimulation of the current world delivers
// load results and presentation events to it on the main thread. An ad that is destroyed
// (or goes out of scope) takes its pending events and its place on screen with it.

#include "engine/ads/AdTypes.h"

#include <cstdint>
#include <string>

namespace engine::ads {

class AdSimulation;

/// Where a banner sits, in the network's screen units (density-independent units: the
/// screen is 360 units high whatever its pixels).
struct BannerFrame {
    enum class Anchor { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight, Center, Custom };
    Anchor anchor = Anchor::TopCenter;
    int x = 0;         ///< Custom: left edge from the screen's left
    int y = 0;         ///< Custom: top edge from the screen's top
    int width = 320;   ///< -1: the whole screen width
    int height = 50;
};

class SimulatedAd {
public:
    SimulatedAd(AdNetwork network, AdFormat format, std::string unitId);
    virtual ~SimulatedAd();
    SimulatedAd(const SimulatedAd&) = delete;
    SimulatedAd& operator=(const SimulatedAd&) = delete;

    AdNetwork network() const { return network_; }
    AdFormat format() const { return format_; }
    const std::string& unitId() const { return unitId_; }
    /// The network has a filled ad ready to show (cleared by a show and by a failed load).
    bool loadedAtNetwork() const { return loaded_; }
    bool loading() const { return loading_; }
    /// A full-screen ad on screen now.
    bool showing() const;

    // Banners.
    BannerFrame frame;
    bool bannerVisible = false;  ///< drawn while also loaded
    /// Test ads are labelled as such on screen.
    bool testAd = false;

protected:
    /// Asks the network to fill this ad; OnLoadResult follows after the configured latency
    /// (a new request replaces one still pending).
    void RequestLoad();
    /// Puts a loaded full-screen ad on screen (one at a time). False when it cannot: the
    /// reason has gone to OnShowFailed then.
    bool Present();
    /// Takes the ad off screen without any event (the ad is destroyed).
    void Withdraw();

    virtual void OnLoadResult(const LoadOutcome& outcome) {}
    virtual void OnPresented() {}
    virtual void OnShowFailed(ShowFailure reason, const std::string& message) {}
    virtual void OnDismissed(ViewOutcome outcome) {}
    /// The simulation is going away (the world ends): drop whatever keeps this ad alive.
    virtual void OnSimulationEnded() {}

    bool loaded_ = false;

private:
    friend class AdSimulation;
    AdNetwork network_;
    AdFormat format_;
    std::string unitId_;
    bool loading_ = false;
    uint64_t loadTicket_ = 0;  ///< the pending load request (older results are dropped)
    uint64_t serial_ = 0;      ///< id in the simulation's registry; 0 when not registered
    AdSimulation* simulation_ = nullptr;
};

}  // namespace engine::ads
