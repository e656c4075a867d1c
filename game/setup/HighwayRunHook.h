#pragma once
// HighwayRunHook: what the spawner tells about a highway run it has just wired (the car
// spawned, its run added), for a folder above it that follows the run (game/ghost records it
// and races its ghost). One handler, set from a static initialiser; none: nothing is told.

#include "engine/scene/SceneObject.h"

#include <optional>

struct HighwayRunHook {
    using Handler = void (*)(engine::SceneObject& car, int carIndex);
    static inline Handler handler = nullptr;
    /// A car the next spawn takes instead of "CarIndex" (a pasted run code's), used once.
    static inline std::optional<int> nextCarIndex;
};
