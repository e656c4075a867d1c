#pragma once
// PlayerHandler: one run on the player's vehicle — energy, the run's coins, the over-speed
// bonus, the low-battery warning, the HUD refresh, near misses, pickups, crashes and the end of
// the run. The scene vehicle spawner adds it to the spawned vehicle in every game type; it
// lives as long as the vehicle.
//
// The component holds the run's reflected state and its named messages and sequences, and
// hands each concern to its part: RunVehicle (which vehicle), EnergyWatch, OverSpeedBonus,
// NearMissSensors, PickupCollector, ArenaWin, RunEnding, OneShotSounds and PointsLabels.
//
// Units: energy 0 (empty) .. 100 (full). speed = the speed value of the rigid body's velocity
// (GameRules::SpeedValue, shown as Km/h). Every wait is in scaled game time (at the time
// scale 1.2 a 3 s wait lasts 2.5 real seconds, and nothing waits out while it is 0).
//
// What happens is told to the scene's RunListeners (RunListener.h): pickups collected, the end
// of the run (how, and which traffic car was hit) and the results screen.
//
// Timed sequences (started and stopped by name): "CheckBattery" (battery watch),
// "DelayedDisplay" (display tick every 0.14 s), "GameOver" (end sequence, bool win),
// "GameWin" (the arena's win, started by the named message of the same name).

#include "engine/audio/AudioClip.h"
#include "engine/data/Asset.h"
#include "engine/scene/Component.h"
#include "game/run/ArenaWin.h"
#include "game/run/EnergyWatch.h"
#include "game/run/NearMissSensors.h"
#include "game/run/OneShotSounds.h"
#include "game/run/OverSpeedBonus.h"
#include "game/run/PickupCollector.h"
#include "game/run/PointsLabels.h"
#include "game/run/RunEnding.h"
#include "game/run/RunListener.h"
#include "game/run/RunVehicle.h"
#include "game/setup/Pickups.h"

#include <optional>
#include <string>
#include <vector>

class PlayerHandler : public engine::Component {
    OVERTAKE_COMPONENT(PlayerHandler)
public:
    /// Pickup kinds; the value names are the pickup tags (game/setup/Pickups.h).
    using collectableAttributes = PickupKind;

    PlayerHandler() = default;
    /// Not copyable: its parts hold references into its own fields (a clone is a new
    /// component with the reflected fields copied).
    PlayerHandler(const PlayerHandler&) = delete;
    PlayerHandler& operator=(const PlayerHandler&) = delete;

    static constexpr float LowBatteryEnergy = EnergyWatch::LowBatteryEnergy;  ///< below: the warning
    static constexpr float DisplayInterval = 0.14f;  ///< seconds between display ticks

    // Run state (public: read by the HUD's offer panel, the arena and tests).
    int totalCoins = 0;          ///< coins of this run, unbanked over-speed coins not included
    float totalEnergy = 100.0f;  ///< 0..100 (a refill may leave it above 100 until the next frame tick)
    float overSpeedCoins = 0.0f; ///< bonus since the speed last rose above 50
    bool gameover = false;       ///< set when the end sequence starts; never cleared
    engine::TemplateRef takenPointsLabel;  ///< "Taken Points", loaded on creation

    // Near-miss state (highway mode; set up on creation; see NearMissSensors).
    int trafficCarsLayer = 0;  ///< layer mask of the side sensors, copied from HighwayHandler
    /// Name of the car last seen by each sensor; empty optional: it saw nothing at the last check.
    std::optional<std::string> currentTrafficCarNameLeft;
    std::optional<std::string> currentTrafficCarNameRight;
    int nearMisses = 0;
    int combo = 0;
    float comboTime = 0.0f;
    std::vector<engine::Ref<engine::AudioClip>> nearMissClips;  ///< copied from HighwayHandler

    /// What the end of the run banks: the run's coins plus the whole coins of the over-speed
    /// bonus not yet banked (truncated on its own), in 64 bits.
    long long RunCoinsWithBonus() const { return ending_.CoinsWithBonus(); }
    /// The run's energy rules (read by tests: how many battery watches run).
    const EnergyWatch& energyWatch() const { return energy_; }

    /// Reward of a watched rewarded ad: +100 energy (clamped at the next frame tick), the
    /// battery sound, the low-battery state cleared and the battery watch restarted.
    void IncreaseEnergyOnRewardedAdd();

    /// Magic-box bonus coins by luckyNumber (0..99), see ArenaWin.
    static int MagicBoxBonus(int luckyNumber) { return ArenaWin::MagicBoxBonus(luckyNumber); }

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    /// The HUD's coin figure (written only when it changes).
    void ShowCoins();
    /// The common end of a refill (battery, rewarded ad): battery sound, the low-battery sound
    /// stopped with the engine started again, "DisableLowBattery", the battery watch restarted.
    void FinishRefill();
    /// The battery watch's warning: "EnableLowBattery", its sound, and every watch of this
    /// component ended, so the warning is given once per drop.
    void WarnLowBattery();
    /// Starts the end sequence (a lost run) for this cause; the first cause of a run is the one told.
    void EndRun(RunListener::RunEnd end);
    /// The "MagicBox" trigger: draw, bonus, prize display, a won end.
    void CollectMagicBox(engine::SceneObject& box);

    engine::Sequence CheckBattery();
    engine::Sequence DelayedDisplay();
    engine::Sequence GameOver(bool win);
    engine::Sequence GameWin();

    engine::Ref<engine::SceneObject> introCam;  ///< active "Intro Camera", when there is one
    RunVehicle vehicle_;
    OneShotSounds sounds_{vehicle_};
    PointsLabels labels_{takenPointsLabel, vehicle_};
    EnergyWatch energy_{totalEnergy};
    OverSpeedBonus overSpeed_{overSpeedCoins, totalCoins};
    NearMissSensors nearMiss_{{trafficCarsLayer, nearMissClips},
                              {currentTrafficCarNameLeft, currentTrafficCarNameRight, nearMisses, combo, comboTime, totalCoins},
                              vehicle_,
                              labels_};
    PickupCollector pickups_{totalCoins, sounds_, labels_};
    ArenaWin arena_{vehicle_, introCam};
    RunEnding ending_{{gameover, totalCoins, overSpeedCoins}, vehicle_, introCam};
};
