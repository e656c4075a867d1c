#pragma once
// AIStuckRules: an arena AI car that will not move — the stuck timer that grows while it
// crawls, the back-off it then makes (a fixed time in reverse with the wheels at full lock,
// so that a car square-on at a wall comes away turned rather than shuttling into it again,
// cut short when there is no floor behind), and the car on its side at low speed set back on
// its wheels.

namespace engine {
class Transform;
}

class AIStuckRules {
public:
    static constexpr float StuckSpeed = 5.0f;      ///< speed value at or below which the car counts as stuck
    static constexpr float ReverseAfter = 3.0f;    ///< stuck timer (grows 3 per second) that starts a back-off
    static constexpr float BackOffSeconds = 1.6f;  ///< game seconds a back-off lasts

    /// The rules' state, kept on the driver.
    struct State {
        float& resetTime;     ///< stuck timer
        bool& reversing;      ///< backing off
        float& backOffLeft;   ///< game seconds of the back-off still to go
        float& backOffSteer;  ///< the back-off's steer input, -1 or +1
    };

    /// One physics step. `steer` is the steering the car wants now (its side picks the lock:
    /// reversing with the wheels to the left swings the nose right; straight ahead takes the
    /// other lock than the last back-off). `floorBehind`: the edge probe's answer behind the car.
    static void Step(engine::Transform& car, float speed, float dt, float steer, bool floorBehind, State s);
};
