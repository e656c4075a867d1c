/*
 * Ties an ad to the current simulation for its lifetime and forwards its requests there. Without a
 * simulation, loads and withdrawals do nothing, while Present reports a failure.
 */
#include "engine/ads/SimulatedAd.h"

#include "engine/ads/AdSimulation.h"

namespace engine::ads {

SimulatedAd::SimulatedAd(AdNetwork network, AdFormat format, std::string unitId)
    : network_(network), format_(format), unitId_(std::move(unitId)) {
    AdSimulation::Current().Register(*this);
}

SimulatedAd::~SimulatedAd() {
    if (simulation_) simulation_->Unregister(*this);
}

// Serial 0 means not registered, so it must not count as a match.
bool SimulatedAd::showing() const { return simulation_ && simulation_->showingSerial_ == serial_ && serial_ != 0; }

void SimulatedAd::RequestLoad() {
    if (simulation_) simulation_->StartLoad(*this);
}

bool SimulatedAd::Present() {
    if (!simulation_) {
        OnShowFailed(ShowFailure::NetworkError, "The ad network is not running");
        return false;
    }
    return simulation_->Present(*this);
}

void SimulatedAd::Withdraw() {
    if (simulation_) simulation_->Withdraw(*this);
}

}  // namespace engine::ads
