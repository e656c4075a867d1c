#pragma once
// ContentVersion: a hash of what decides how a highway run plays — the bytes of the scene
// file (and of the scene it is made from), of every template it names (and those they name,
// found by resolving each text of the files as a resource path), of the car's template, and
// the physics settings the run loaded (fixed step, gravity, the game's time scale and frame
// rate). A stored run whose version differs was driven on other content and would not replay.

#include <cstdint>
#include <string>

struct PhysicsSettings {
    float fixedDeltaTime = 0.02f;  ///< scaled seconds of a physics step
    float gravityY = -9.81f;       ///< m/s²
    float timeScale = 1.2f;        ///< the gameplay time scale
    int frameRate = 50;            ///< game frames a second
    /// What the current world runs with (after its scene's set-up).
    static PhysicsSettings Current();
};

namespace ContentVersion {

/// The version of scene `scene` of the folder `scenesDirectory` driven with car `carIndex`;
/// 0 when the scene file cannot be read.
uint64_t Of(const std::string& scenesDirectory, const std::string& scene, int carIndex, const PhysicsSettings& physics);

}  // namespace ContentVersion
