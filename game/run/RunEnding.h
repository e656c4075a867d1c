#pragma once
// RunEnding: the end of a run — the first cause noted, the end sequence (the listeners told,
// the coins banked, the results of a lost run, the game frozen and silenced, the ads asked
// for) and what it banks.

#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Sequence.h"
#include "game/run/RunListener.h"

#include <optional>
#include <vector>

class RunVehicle;

class RunEnding {
public:
    static constexpr float BankDelay = 0.25f;    ///< game seconds from the end to the banking
    static constexpr float ResultsDelay = 3.0f;  ///< game seconds from the banking to the results

    /// The run's state kept on PlayerHandler (reflected there, read by the HUD and tests).
    struct Run {
        bool& gameover;        ///< set when the end sequence starts; never cleared
        int& coins;            ///< the run's coins
        float& overSpeedCoins; ///< the unbanked over-speed bonus
    };

    RunEnding(Run run, const RunVehicle& vehicle, const engine::Ref<engine::SceneObject>& introCam)
        : run_(run), vehicle_(vehicle), introCam_(introCam) {}

    /// Notes why the run ends; the first cause noted before the end is the one told.
    void Note(RunListener::RunEnd end);
    /// The run's coins plus the whole coins of the unbanked over-speed bonus (truncated on its
    /// own), in 64 bits.
    long long CoinsWithBonus() const;
    /// Body of the end sequence; a second start, once the run has ended, does nothing.
    engine::Sequence Play(bool win);

private:
    /// Results of a lost run.
    void ShowResults();
    /// Every source but the music falls silent.
    static void Silence(const std::vector<engine::Ref<engine::AudioSource>>& sources);

    Run run_;
    const RunVehicle& vehicle_;
    const engine::Ref<engine::SceneObject>& introCam_;
    // Run-time state.
    std::optional<RunListener::RunEnd> cause_;  ///< why the end was asked for
};
