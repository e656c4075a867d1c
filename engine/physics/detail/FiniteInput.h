#pragma once
// FiniteInput: what game code hands the physics (torques, angles, forces, velocities) is
// checked here on its way in. One NaN or infinity would spread through Bullet to every body it
// touches (positions, speeds, the whole island) and never leave: a non-finite input becomes 0,
// and the first one of each kind is logged.

#include "engine/core/Log.h"
#include "engine/core/Vector.h"

#include <cmath>
#include <set>
#include <string>

namespace engine::physics_input {

inline void WarnOnce(const char* what) {
    static std::set<std::string> warned;
    if (warned.insert(what).second)
        Log::Warning("Physics: a non-finite ", what, " was set; it counts as 0 (later ones are not logged)");
}

inline float Finite(float value, const char* what) {
    if (std::isfinite(value)) return value;
    WarnOnce(what);
    return 0.0f;
}

inline Vector3 Finite(Vector3 value, const char* what) {
    if (std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z)) return value;
    WarnOnce(what);
    return Vector3(0.0f, 0.0f, 0.0f);
}

}  // namespace engine::physics_input
