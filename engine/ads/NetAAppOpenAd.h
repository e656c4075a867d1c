#pragma once
// NetA AppOpenAd: a full-screen network A ad meant for the return to the app. Load hands the
// ad (or an error) to its callback on the main thread after the configured latency; the
// game keeps the ad and shows it later. Presentation events run on the main thread.

#include "engine/ads/NetATypes.h"
#include "engine/ads/SimulatedAd.h"

#include <functional>
#include <memory>

namespace engine::neta {

class AppOpenAd : public ads::SimulatedAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, const AdError* error)>;
    /// Requests an app-open ad; exactly one of ad and error is set in the callback.
    static void Load(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                     LoadCallback callback);

    std::function<void()> OnAdDidDismissFullScreenContent;
    std::function<void(const AdError&)> OnAdDidFailToPresentFullScreenContent;
    std::function<void()> OnAdDidPresentFullScreenContent;
    std::function<void()> OnAdDidRecordImpression;
    std::function<void(const AdValue&)> OnAdPaid;

    void Show();
    void Destroy();
    ScreenOrientation orientation() const { return orientation_; }

    explicit AppOpenAd(std::string adUnitId, ScreenOrientation orientation);

protected:
    void OnLoadResult(const ads::LoadOutcome& outcome) override;
    void OnPresented() override;
    void OnShowFailed(ads::ShowFailure reason, const std::string& message) override;
    void OnDismissed(ads::ViewOutcome outcome) override;
    void OnSimulationEnded() override { self_.reset(); }

private:
    ScreenOrientation orientation_;
    LoadCallback loadCallback_;
    std::shared_ptr<AppOpenAd> self_;  ///< keeps the ad alive while it loads
    bool destroyed_ = false;
};

}  // namespace engine::neta
