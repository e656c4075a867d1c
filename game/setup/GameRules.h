#pragma once
// GameRules: the rules every part of the game shares, named once.

#include "engine/core/Time.h"
#include "engine/core/Vector.h"

namespace GameRules {

/// Play runs 20 % faster than real time: the spawner sets this scale, the pause menu returns
/// to it.
inline constexpr float GameplayTimeScale = 1.2f;

/// The speed value the HUD shows as "Km/h" and the speed rules compare against: metres per
/// second × 3.
inline constexpr float SpeedValuePerMetrePerSecond = 3.0f;
inline float SpeedValue(float metresPerSecond) { return metresPerSecond * SpeedValuePerMetrePerSecond; }
inline float SpeedValue(const engine::Vector3& velocity) { return SpeedValue(velocity.Magnitude()); }

/// The wait in scaled game time that lasts `realSeconds` of real time at the current time
/// scale (as 1 while the game is frozen). Sound plays in real time, so an object holding a
/// one-shot clip is removed after WaitForRealSeconds(clip length), not after the length itself.
inline float WaitForRealSeconds(float realSeconds) {
    const float scale = engine::Time::timeScale();
    return realSeconds * (scale > 0.0f ? scale : 1.0f);
}

}  // namespace GameRules
