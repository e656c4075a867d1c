#pragma once
// HighwayRules: what a player car on the highway does differently — it drives itself up to
// minHighwaySpeed and cannot brake below it, it steers back toward the road direction (world
// +z) and it is held inside a band of world x.

namespace engine {
class RigidBody;
class Transform;
}  // namespace engine

struct HighwaySettings {
    bool highwayMode = false;      ///< highway rules: self-acceleration, no brake below minHighwaySpeed, lane keeping (setting)
    float minHighwaySpeed = 20.0f; ///< speed value below which a highway car drives itself and cannot brake (setting)
    float sideLimit = 3.8f;        ///< metres: half-width of the band of world x a highway car is held in (setting)
};

class HighwayRules {
public:
    explicit HighwayRules(const HighwaySettings& settings) : settings_(settings) {}

    /// Below minHighwaySpeed a highway car gets its gear's full torque with no gas.
    bool DrivesItself(float speed) const { return settings_.highwayMode && speed < settings_.minHighwaySpeed; }

    /// One physics step of lane keeping: the front-wheel angle (degrees) for steer input
    /// `input` under the limit `steerAngle`, less the centre angle; at a side limit the car
    /// eases back to it, pushed by 10 m/s² along its right, and steering outward is ignored.
    /// `centerAngle` receives the yaw as a signed angle.
    float Steer(engine::Transform& car, engine::RigidBody* body, float input, float steerAngle, float dt,
                float& centerAngle) const;

    /// The car's yaw (degrees, 0..360) as a signed angle: (0, 180) unchanged, [180, 360)
    /// minus 360, 0 gives 0.
    static float CenterAngle(float yaw);

private:
    const HighwaySettings& settings_;
};
