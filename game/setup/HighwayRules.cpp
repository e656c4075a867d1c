#include "game/setup/HighwayRules.h"

#include "engine/core/Mathf.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {
constexpr float kHighwayEdgePush = 10.0f;    // m/s² along the car's right while steering off an edge
constexpr float kHighwayOuterBound = 10.0f;  // metres of world x beyond which the right edge is left alone
}  // namespace

float HighwayRules::CenterAngle(float yaw) {
    if (yaw > 0.0f && yaw < 180.0f) return yaw;
    if (yaw >= 180.0f) return yaw - 360.0f;
    return 0.0f;
}

float HighwayRules::Steer(Transform& t, RigidBody* body, float input, float steerAngle, float dt,
                          float& centerAngle) const {
    centerAngle = CenterAngle(t.eulerAngles().y);
    // The clamp comes before the subtraction: a turned car may steer past steerAngle to
    // come back to the road direction (world +z).
    float steer = Mathf::Clamp(steerAngle * input, -steerAngle, steerAngle) - centerAngle;

    const Vector3 p = t.position();
    const float ease = Mathf::Clamp(2.0f * dt, 0.0f, 1.0f);
    const float center = centerAngle;
    auto holdAtEdge = [&](float edgeInput, float edgeX) {
        steer = Mathf::Clamp(steerAngle * edgeInput - center, -steerAngle, steerAngle);
        t.SetPosition(Vector3::Lerp(p, Vector3{edgeX, p.y, p.z}, ease));
        if (body) body->AddRelativeForce(Vector3::Right() * (kHighwayEdgePush * edgeInput), ForceMode::Acceleration);
    };
    const float sideLimit = settings_.sideLimit;
    if (p.x > sideLimit && p.x < kHighwayOuterBound)
        holdAtEdge(Mathf::Clamp(input, -1.0f, 0.0f), sideLimit);  // right input ignored
    if (p.x < -sideLimit && p.x < 0.0f) holdAtEdge(Mathf::Clamp(input, 0.0f, 1.0f), -sideLimit);
    return steer;
}
