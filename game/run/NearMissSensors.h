#pragma once
// NearMissSensors: the two side sensors of a highway run and the near misses they score. A car
// that was inside a sensor and has just left it while the speed value is above 50 is a near
// miss: counted (with the combo), 100 coins, a floating "100" and a near-miss sound at a random
// pitch.
//
// Rays start at the vehicle's pivot; directions are in the vehicle's own axes (right, up,
// forward). Per side the angled ray (15° down, 1.5 m) is cast first and the level ray (1 m)
// only when it misses, so at most four short casts a frame.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"

#include <optional>
#include <string>
#include <vector>

class PointsLabels;
class RunVehicle;

class NearMissSensors {
public:
    static constexpr int Coins = 100;          ///< coins of one near miss
    static constexpr float MinSpeed = 50.0f;   ///< a near miss counts above this speed value
    static constexpr float MinPitch = 0.85f;   ///< the sound's pitch is drawn in [MinPitch, 1]

    /// Settings, copied from the scene's HighwayHandler by Setup (kept on PlayerHandler).
    struct Settings {
        int& trafficCarsLayer;  ///< layer mask the rays see
        std::vector<engine::Ref<engine::AudioClip>>& clips;
    };
    /// The near-miss record of the run (kept on PlayerHandler, which reflects it).
    struct Record {
        /// Name of the car last seen by each sensor; empty: it saw nothing at the last check.
        std::optional<std::string>& heldLeft;
        std::optional<std::string>& heldRight;
        int& nearMisses;
        int& combo;
        float& comboTime;
        int& coins;  ///< the run's coins
    };

    NearMissSensors(Settings settings, Record record, const RunVehicle& vehicle, const PointsLabels& labels)
        : settings_(settings), record_(record), vehicle_(vehicle), labels_(labels) {}

    /// Highway set-up, in this order: the "NearMissSound" source under the vehicle, then the
    /// settings copied from the scene's HighwayHandler and the CanvasElements label anchor.
    void Setup();
    /// The sensor check of one frame.
    void Check();

private:
    void CreateSound();
    void Score();
    /// A random clip at a random pitch; no clips is a scene error, and the miss still counts.
    void PlaySound();

    Settings settings_;
    Record record_;
    const RunVehicle& vehicle_;
    const PointsLabels& labels_;
    // Run-time state.
    engine::Ref<engine::AudioSource> sound_;  ///< the "NearMissSound" source
    engine::Ref<engine::SceneObject> anchor_;  ///< where the floating "100" appears
};
