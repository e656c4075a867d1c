#pragma once
// CrashEffects: what a player car's crashes look like — the front wheels breaking off as
// loose bodies (the "Crashed" message, one-way) and which collisions sound a crash clip.

namespace engine {
class Component;
class RigidBody;
class Transform;
struct Collision;
}  // namespace engine

struct CarWheels;

class CrashEffects {
public:
    /// Each front wheel still on: its collider is switched off and its model replaced by a
    /// loose 20 kg copy moving with the car, pushed outward at 100 m/s².
    static void BreakOffFrontWheels(engine::Component& car, const CarWheels& wheels, engine::RigidBody* body);

    /// A crash clip plays for a collision faster than 5 m/s that is not with the car's parent.
    static bool SoundsCrash(const engine::Collision& collision, const engine::Transform& car);

private:
    static void BreakOffWheel(engine::Component& car, engine::Transform* model, float side, engine::RigidBody* body);
};
