#pragma once
// GameEffects: the particles that show what happens to the cars: tyre smoke (dust in the
// arena) where a wheel slips, sparks and debris on a crash, a sparkle on a pickup, exhaust,
// dust hanging in the arena air and speed streaks around the chase camera at high speed.
//
// The event emitters are shared, one each on a scene object "Game Effects" made on the first
// event, and only where the scene is drawn at a level with particles: headless (and at level
// 0) every call returns at once and nothing is made, so effects never reach the game's state,
// its random stream or its dumps. The calls only read what they are given.

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class World;
}  // namespace engine

class GameEffects : public engine::Component {
    OVERTAKE_COMPONENT(GameEffects)
public:
    /// A slipping wheel: intensity as its tyre mark's (0..~2), at its ground contact; the
    /// body's velocity (m/s) carries the smoke a little. Dust instead of smoke in the arena.
    static void TyreSmoke(const engine::Component& wheel, engine::Vector3 at, float intensity, engine::Vector3 velocity);
    /// A hit: sparks from the contact along its normal, more for a harder hit (impact speed,
    /// m/s); debris as well when `wrecked` (the car crashed out).
    static void Crash(const engine::Component& car, engine::Vector3 at, engine::Vector3 normal, float impactSpeed, bool wrecked);
    /// A collected pickup, at its place.
    static void Pickup(engine::World* world, engine::Vector3 at);
    /// The boost's flame at the car's rear (metres, world), trailing the car's velocity.
    static void Boost(const engine::Component& car, engine::Vector3 at, engine::Vector3 velocity);
    /// Exhaust at a pipe: throttle 0..1 sets how much; dt the frame's seconds.
    static void Exhaust(const engine::Component& from, engine::Vector3 at, engine::Vector3 velocity, float throttle, float dt);
    /// Dust motes drifting over the arena floor: a box of the given size (metres) at centre.
    static void ArenaDust(const engine::Component& from, engine::Vector3 centre, engine::Vector3 size);
    /// Streaks rushing past the camera: speed share 0..1 of the camera's full widening; none
    /// below 0.5 or when the player turned the speed effect off (SavedKey::SpeedEffect).
    static void SpeedStreaks(engine::Camera& camera, float speedShare);

    /// True where effects are made (a drawing render system at a level with particles).
    static bool Shown(const engine::World* world);

    void OnDestroy() override;

private:
    static GameEffects* For(engine::World* world);
    static engine::ParticleEmitter* MakeEmitter(engine::SceneObject& parent, const char* name);

    // Run-time state: the shared emitters on the children of this object.
    engine::Ref<engine::ParticleEmitter> smoke_, wheelDust_, airDust_, sparks_, debris_, sparkle_, exhaust_, flame_;
    engine::Ref<engine::ParticleEmitter> streaks_;  ///< on the chase camera's object
    bool arena_ = false;  ///< wheels raise dust, not smoke
};
