#pragma once
// UprightReset: puts an overturned player car back on its wheels — after 3 s overturned
// (rolled or pitched past 60°) below speed value 5, lifted 3 m; a highway car turned across
// the road at once. Owns the overturned timer (run-time state).

namespace engine {
class Transform;
}

class UprightReset {
public:
    /// One frame tick of a car that is not kinematic and slower than speed value 5 (others:
    /// nothing). Rolled and pitched past 60° each add dt to the timer, which is not cleared
    /// when the car comes upright by itself.
    void Update(engine::Transform& car, float speed, bool kinematic, bool highwayMode, float dt);

private:
    float timer_ = 0.0f;  ///< seconds spent overturned
};
