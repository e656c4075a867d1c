#pragma once
// AntiRollBar: the anti-roll bars of a car's axles, shared by the player cars and the
// arena's AI cars. Each wheel's travel t = (−(ground contact height in the wheel's own
// frame) − radius) / suspension distance when grounded (0 fully compressed .. 1 fully
// extended), else 1; force = (t left − t right) × stiffness; a grounded left wheel gets
// −force along its own up axis at its position, a grounded right wheel +force. Missing or
// inactive wheels: nothing.

namespace engine {
class RigidBody;
class WheelCollider;
}  // namespace engine

struct CarWheels;

class AntiRollBar {
public:
    /// One axle; stiffness in N per unit of travel difference.
    static void Apply(engine::RigidBody& body, engine::WheelCollider* left, engine::WheelCollider* right, float stiffness);
    /// The front axle, then the rear one.
    static void ApplyBoth(engine::RigidBody& body, const CarWheels& wheels, float stiffness);
};
