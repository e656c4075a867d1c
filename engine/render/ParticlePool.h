#pragma once
// ParticlePool: the live particles of one emitter in a fixed block. Reserve sizes it once;
// after that spawning and ageing never allocate: a spawn past the capacity is refused and a
// particle whose life is over gives its slot to the last one (order is not kept).

#include "engine/core/Vector.h"

#include <vector>

namespace engine {

struct Particle {
    Vector3 position;      ///< metres (world, or the emitter's local space)
    Vector3 velocity;      ///< m/s, same space
    float age = 0.0f;      ///< seconds since it was spawned
    float lifetime = 1.0f; ///< seconds it lives (> 0)
    float seed = 0.0f;     ///< 0..1, drawn at spawn: varies size and colour between particles
};

class ParticlePool {
public:
    /// Makes room for `capacity` particles (allocates only when it grows); a smaller capacity
    /// drops the particles past it.
    void Reserve(int capacity);
    int capacity() const { return capacity_; }
    int count() const { return static_cast<int>(live_.size()); }
    bool full() const { return count() >= capacity_; }

    /// Adds a particle; nullptr (nothing added) when the pool is full.
    Particle* Spawn();
    /// Ages every particle by dt seconds, removes those past their life, then moves the rest:
    /// velocity += acceleration dt, velocity *= 1 / (1 + drag dt), position += velocity dt.
    void Step(float dt, Vector3 acceleration, float drag);
    void Clear() { live_.clear(); }

    const std::vector<Particle>& particles() const { return live_; }

private:
    std::vector<Particle> live_;
    int capacity_ = 0;
};

}  // namespace engine
