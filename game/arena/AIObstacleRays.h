#pragma once
// AIObstacleRays: the four short rays in front of an arena AI car (wide and tight, either
// side of forward) and the steering correction away from what they hit.

namespace engine {
class Transform;
}

class AIObstacleRays {
public:
    static constexpr float WideRayTurn = 25.0f;  ///< degrees either side of forward
    static constexpr float TightRayTurn = 7.0f;

    struct Result {
        float steer = 0.0f;  ///< sum of the hit rays' terms (0 with no hit)
        bool hit = false;
    };

    /// One query of the four rays from the car's position against `layers` (lengths in metres).
    static Result Cast(const engine::Transform& car, int layers, float wideLength, float tightLength);

    /// The steering term of one ray that hit at h metres: lerp(edge, 0, h / length).
    static float RayTerm(float edge, float h, float length);
};
