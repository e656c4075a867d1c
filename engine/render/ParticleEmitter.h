#pragma once
// ParticleEmitter: a source of small camera-facing quads (smoke, sparks, dust, streaks) that
// live a while, move under gravity and drag, and change size and colour over their life.
//
// Particles are looks only: they never touch the game (no physics, no game random stream:
// each emitter draws from its own stream seeded by `seed`). They exist only where they are
// seen: headless, or at a quality level without particles (QualitySettings), an emitter
// spawns nothing, allocates nothing and the render system never steps it. Elsewhere the
// render system steps every enabled emitter once a frame (LateUpdate, scaled time: a paused
// game stands still) and draws its particles in one instanced call after the blended meshes.
//
// Emission: `rateOverTime` particles a second at the emitter while `emitting`, spread inside
// `shapeBox` (local metres, centred) and sent along local `direction` within `spreadAngle`;
// Emit/EmitAt add bursts from code (a crash, a pickup, a skidding wheel). The pool holds at
// most min(maxParticles, the level's particlesPerEmitter) and is sized once, on the first
// spawn; a spawn that finds it full is dropped.

#include "engine/core/Color.h"
#include "engine/core/Random.h"
#include "engine/core/Vector.h"
#include "engine/render/ParticlePool.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

/// One particle as the renderer draws it (world space).
struct ParticleInstance {
    float positionSize[4];  ///< world position (metres), size across (metres)
    float color[4];         ///< sRGB, alpha
    float stretch[4];       ///< velocity (m/s), stretch (seconds of motion the quad spans)
};

class ParticleEmitter : public Component {
    OVERTAKE_COMPONENT(ParticleEmitter)
public:
    // Settings.
    bool emitting = true;         ///< emit rateOverTime (bursts from code come regardless)
    float rateOverTime = 10.0f;   ///< particles per second
    float lifetimeMin = 1.0f, lifetimeMax = 1.5f;  ///< seconds
    float speedMin = 1.0f, speedMax = 2.0f;        ///< m/s at spawn
    Vector3 direction{0.0f, 1.0f, 0.0f};           ///< local direction of the spawn velocity
    float spreadAngle = 25.0f;    ///< degrees off `direction`, at most (180 = every way)
    Vector3 shapeBox;             ///< local size of the box particles start in (0 = a point)
    float sizeStart = 0.3f, sizeEnd = 1.0f;        ///< metres across, over the life
    float sizeVariation = 0.3f;   ///< each particle's size x (1 +- this)
    Color colorStart{1.0f, 1.0f, 1.0f, 0.6f};      ///< sRGB and alpha at birth
    Color colorEnd{1.0f, 1.0f, 1.0f, 0.0f};        ///< sRGB and alpha at death
    float gravity = 0.0f;         ///< x 9.81 m/s² downwards (negative rises)
    float drag = 0.0f;            ///< per second: the velocity loses drag x dt of itself
    float stretch = 0.0f;         ///< seconds: > 0 draws a streak along the motion
    bool additive = false;        ///< added to what is behind (sparks) instead of blended
    bool localSpace = false;      ///< particles move with the emitter (streaks around a camera)
    int maxParticles = 128;       ///< pool size, at most (the quality level may allow fewer)
    int seed = 1;                 ///< of the emitter's own random stream

    void OnEnable() override;
    void OnDisable() override;

    /// True where particles are made: a drawing render system and a level that has them.
    bool Live() const;
    /// Spawns count particles at the emitter (settings as for rateOverTime).
    void Emit(int count);
    /// Spawns count particles at a world position, each with extra world velocity (m/s); a
    /// fractional count carries over to the next call (steady rates from per-step callers).
    void EmitAt(float count, Vector3 position, Vector3 velocity = {});

    /// Emits for dt seconds and moves the particles (the render system calls it).
    void Simulate(float dt);
    /// Appends the particles as the renderer draws them.
    void AppendInstances(std::vector<ParticleInstance>& out) const;

    int particleCount() const { return pool_.count(); }
    int capacity() const { return pool_.capacity(); }
    const ParticlePool& pool() const { return pool_; }

private:
    /// Sizes the pool for the current level; false when no particle may live.
    bool Prepare();
    void SpawnOne(Vector3 localOrigin, Vector3 extraVelocity, bool world);

    // Run-time state.
    ParticlePool pool_;
    RandomStream random_;
    bool seeded_ = false;
    float rateCarry_ = 0.0f;   ///< fraction of a particle owed by rateOverTime
    float burstCarry_ = 0.0f;  ///< fraction owed by EmitAt
};

}  // namespace engine
