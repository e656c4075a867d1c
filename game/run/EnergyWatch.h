#pragma once
// EnergyWatch: the run's energy rules — the drain of each frame, the low-battery watch, the
// energy bar and the silencing of a warning that a refill ends. Energy is 0 (empty) .. 100
// (full); a refill may leave it above 100 until the next drain clamps it.

#include "engine/scene/Sequence.h"

#include <functional>
#include <memory>

namespace engine {
class RigidBody;
}
class MenuHandlerGameplay;
class RunVehicle;

class EnergyWatch {
public:
    // Settings.
    static constexpr float FullEnergy = 100.0f;
    static constexpr float LowBatteryEnergy = 7.0f;    ///< at or below: slow drain; below: warning
    static constexpr float SlowDrainSeconds = 2.5f;    ///< slow drain: 1 energy per 2.5 s (0.4 / s)
    static constexpr float SpeedDrainDivisor = 12.0f;  ///< fast drain: |velocity| / 12 per second
    static constexpr float BatteryEnergy = 35.0f;      ///< energy of one battery pickup
    static constexpr float RewardedEnergy = 100.0f;    ///< energy of a watched rewarded ad

    /// energy: the run's energy (PlayerHandler::totalEnergy).
    explicit EnergyWatch(float& energy) : energy_(energy) {}

    /// One frame's drain over dt seconds of game time, by the body's speed (none without a
    /// body) or slowly once low; true when the energy is empty.
    bool Drain(float dt, const engine::RigidBody* body);
    void Refill(float amount) { energy_ += amount; }
    /// Body of the battery watch: checks every frame, and calls onLow once the energy is below
    /// LowBatteryEnergy, then ends.
    engine::Sequence WatchForLow(std::function<void()> onLow);
    /// Battery watches running now (the run keeps at most one).
    int watches() const { return *watches_; }
    /// The HUD's energy bar, 0..1.
    void ShowBar(MenuHandlerGameplay* hud) const;
    /// A low-battery sound object that still exists means the warning is still sounding: it is
    /// removed and the vehicle's engine sound started again.
    static void SilenceWarning(const RunVehicle& vehicle);

private:
    float& energy_;
    /// Shared with each watch's frame: a stopped watch's frame is freed after the scheduler's
    /// next pass, which may come after the run (and this) is gone.
    std::shared_ptr<int> watches_ = std::make_shared<int>(0);
};
