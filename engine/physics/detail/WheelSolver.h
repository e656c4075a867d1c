#pragma once
// WheelSolver: the raycast suspension and tyre model of WheelCollider (private to
// engine/physics). Runs for each body with wheels before Bullet's step:
//   1. the body's velocity is predicted with this step's forces and gravity;
//   2. each wheel casts its ray; the spring-damper force carries the body;
//   3. motor torque spins the wheel; brake and tyre friction are solved together as
//      velocity constraints (a few Gauss-Seidel passes over the wheels), each bounded by its
//      budget: brake torque × dt, and grip × load × dt on a friction ellipse;
//   4. the summed impulses go to Bullet as a force and torque for the step.
// Solving friction at the velocity level with the step's gravity included holds a braked
// car still on a slope (no creep) and keeps rolling wheels at rpm = v / (2πr) × 60.

namespace engine {
class WheelCollider;
}

namespace engine::detail {

class PhysicsWorld;
struct BodyRecord;

class WheelSolver {
public:
    void Solve(PhysicsWorld& world, BodyRecord& body, float dt);

private:
    static void Airborne(WheelCollider& w, float dt);
};

}  // namespace engine::detail
