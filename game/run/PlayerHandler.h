#pragma once
// PlayerHandler: the state of one run on the player's vehicle — energy, the run's coins, the
// over-speed bonus, the low-battery warning, the HUD refresh, near misses, pickups, crashes
// and the end of the run. The scene vehicle spawner adds it to the spawned vehicle in every
// game type; it lives as long as the vehicle.
//
// Files of this class:
//   PlayerHandler.cpp          creation, frame tick, energy, battery watch, display tick,
//                              rewarded refill, one-shot sounds, the end sequence
//   PlayerHandlerNearMiss.cpp  side sensors and near-miss scoring (highway mode)
//   PlayerHandlerPickups.cpp   trigger pickups and traffic crashes
//   PlayerHandlerArena.cpp     the arena's win sequence and magic-box pickup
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
#include "engine/audio/AudioSource.h"
#include "engine/data/Asset.h"
#include "engine/scene/Component.h"
#include "game/run/RunListener.h"
#include "game/setup/Pickups.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class RigidBody;
}
class VehicleController;

class PlayerHandler : public engine::Component {
    OVERTAKE_COMPONENT(PlayerHandler)
public:
    /// Pickup kinds; the value names are the pickup tags (game/setup/Pickups.h).
    using collectableAttributes = PickupKind;

    // Energy and coin rules.
    static constexpr float LowBatteryEnergy = 7.0f;     ///< at or below: slow drain; below: warning
    static constexpr float SlowDrainSeconds = 2.5f;     ///< slow drain: 1 energy per 2.5 s (0.4 / s)
    static constexpr float SpeedDrainDivisor = 12.0f;   ///< fast drain: |velocity| / 12 per second
    static constexpr float OverSpeedThreshold = 50.0f;  ///< speed value above which the bonus grows
    static constexpr float OverSpeedRate = 10.0f;       ///< bonus coins per second of game time
    static constexpr float DisplayInterval = 0.14f;     ///< seconds between display ticks
    static constexpr float BatteryEnergy = 35.0f;       ///< energy of one battery pickup
    static constexpr int NearMissCoins = 100;           ///< coins of one near miss
    static constexpr float NearMissSpeed = 50.0f;       ///< a near miss counts above this speed value
    static constexpr float CrashSqrSpeed = 25.0f;       ///< |relative velocity|² ending a run (5 m/s)

    // Run state (public: read by the HUD's offer panel, the arena and tests).
    int totalCoins = 0;          ///< coins of this run, unbanked over-speed coins not included
    float totalEnergy = 100.0f;  ///< 0..100 (a refill may leave it above 100 until the next frame tick)
    float overSpeedCoins = 0.0f; ///< bonus since the speed last rose above 50
    bool gameover = false;       ///< set when the end sequence starts; never cleared
    engine::TemplateRef takenPointsLabel;  ///< "Taken Points", loaded on creation

    // Near-miss state (highway mode; set up on creation).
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
    long long RunCoinsWithBonus() const;

    /// Reward of a watched rewarded ad: +100 energy (clamped at the next frame tick), the
    /// battery sound, the low-battery state cleared and the battery watch restarted.
    void IncreaseEnergyOnRewardedAdd();

    /// The side-sensor check of one frame (highway mode, while the controller can control).
    void CheckNearMiss();
    /// Creates the near-miss sound source "NearMissSound" under the vehicle.
    void CreateNearMissSoundEffect();
    /// The sound of one near miss: a random clip at a random pitch in [0.85, 1].
    void NearMissSoundEffect();
    /// The points of one near miss: a floating "100" at the label anchor and +100 coins.
    void NearMissPoints();
    /// A floating label with the decimal text of points over the HUD; adds no coins.
    void TakenPointsLabel(int points);

    // [SECTION] arena (PlayerHandlerArena.cpp)
    /// Magic-box bonus coins by luckyNumber (0..99): 1000 up to 39, 2500 up to 69, 5000 up
    /// to 84, 7500 up to 91, 10000 up to 96, 20000 above.
    static int MagicBoxBonus(int luckyNumber);

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void UpdateEnergy();
    /// The common end of a refill (battery, rewarded ad): battery sound, the low-battery sound
    /// stopped with the engine started again, "DisableLowBattery", the battery watch restarted.
    void FinishRefill();
    void ScoreNearMiss();
    /// A one-shot sound under the vehicle, removed once the clip has played (in real time).
    void SoundEffects(engine::AudioClip* sfxClip);
    /// The vehicle: `player`, or this component's own object once that is gone.
    engine::SceneObject& Vehicle() const;
    /// Starts the end sequence (a lost run) for this cause; the first cause of a run is the one told.
    void EndRun(RunListener::RunEnd end);

    engine::Sequence CheckBattery();
    engine::Sequence DelayedDisplay();
    engine::Sequence GameOver(bool win);
    engine::Sequence GameWin();
    /// The "MagicBox" branch of the trigger entry: draw, bonus, prize display, a won end.
    void CollectMagicBox(engine::SceneObject& box);

    // Run-time state.
    engine::Ref<engine::SceneObject> player;               ///< the object tagged "Player"
    engine::Ref<engine::RigidBody> playerRigid;            ///< its rigid body
    engine::Ref<VehicleController> playerCarController;    ///< its controller (highway mode only)
    float speed = 0.0f;                                    ///< speed value at the last display tick
    engine::Ref<engine::SceneObject> introCam;             ///< active "Intro Camera", when there is one
    int luckyNumber = 0;                                   ///< last magic-box draw (arena)
    engine::Ref<engine::AudioSource> nearMissAudio;        ///< the "NearMissSound" source
    engine::Ref<engine::SceneObject> canvas;               ///< the CanvasElements anchor
    std::optional<RunListener::RunEnd> endOfRun_;          ///< why the end sequence was started
};
