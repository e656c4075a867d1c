#pragma once
// AIStuckRules: an arena AI car that will not move — the stuck timer that grows while it
// crawls and sends it backing up, and the car on its side at low speed set back on its wheels.

namespace engine {
class Transform;
}

class AIStuckRules {
public:
    static constexpr float StuckSpeed = 5.0f;    ///< speed value at or below which the car counts as stuck
    static constexpr float ReverseAfter = 3.0f;  ///< stuck timer (grows 3 per second) that starts backing up

    /// One physics step: the timer grows by 3 × dt while stuck; reversing from ReverseAfter on;
    /// a roll past 60° while stuck is zeroed (pitch and yaw kept).
    static void Step(engine::Transform& car, float speed, float dt, float& resetTime, bool& reversing);
};
