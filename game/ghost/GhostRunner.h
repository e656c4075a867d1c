#pragma once
// GhostRunner: drives a recorded run again in a second headless world (engine/app/
// SecondWorld) and keeps the run's car pose and distance after every frame — the ghost's
// track. The second world gets a snapshot of the player's settings with the run's own car and
// driving settings, the run's screen size, its clock and seed; its input is the record's log
// through the scripted backend. Nothing of it reaches the player's world, save, sound, ads,
// log or random stream.

#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "game/ghost/GhostRecord.h"

#include <functional>
#include <string>
#include <vector>

class GhostRunner {
public:
    struct Pose {
        engine::Vector3 position;
        engine::Quaternion rotation;
    };
    struct Track {
        std::vector<Pose> poses;      ///< the car after each recorded frame
        std::vector<float> distance;  ///< metres driven after each recorded frame
        float finalDistance = 0.0f;   ///< after the last frame
        double seconds = 0.0;         ///< wall-clock seconds the re-simulation took
    };

    /// True while a re-simulation runs (its world's game code is not the player's).
    static bool Resimulating();

    /// For benchmarks that drive on changed rules (energy held, traffic passed through): called
    /// in the second world once its scene has loaded (frame -1) and before each frame (0, 1,
    /// ...). Empty: none. The recorded run must have had the same changes to replay.
    static void SetFrameHookForTools(std::function<void(engine::World&, long long frame)> hook);

    /// Re-simulates `record` (which must carry its log) with the scenes of `scenesDirectory`;
    /// false with `error` when its scene does not load or no car is driven in it.
    static bool Run(const GhostRecord& record, const std::string& scenesDirectory, Track& out, std::string& error);
};
