/*
 * Keeps live particles packed at the front of one vector, so stepping them is a single pass.
 */
#include "engine/render/ParticlePool.h"

namespace engine {

void ParticlePool::Reserve(int capacity) {
    capacity_ = capacity < 0 ? 0 : capacity;
    if (static_cast<int>(live_.size()) > capacity_) live_.resize(static_cast<size_t>(capacity_));
    live_.reserve(static_cast<size_t>(capacity_));
}

Particle* ParticlePool::Spawn() {
    if (full()) return nullptr;
    return &live_.emplace_back();
}

void ParticlePool::Step(float dt, Vector3 acceleration, float drag) {
    // Stays positive however long the step: drag 10 over 0.2 s gives 1/3, where 1 - drag * dt
    // would reverse the motion.
    const float damping = 1.0f / (1.0f + drag * dt);
    for (size_t i = 0; i < live_.size();) {
        Particle& p = live_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The index stays put, since the particle moved here has not been stepped yet.
            p = live_.back();
            live_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + acceleration * dt) * damping;
        p.position = p.position + p.velocity * dt;
        ++i;
    }
}

}  // namespace engine
