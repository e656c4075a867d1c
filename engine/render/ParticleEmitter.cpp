/*
 * Turns an emitter's settings into moving particles and hands them to the renderer as world-space
 * instances. The steady rate in Simulate and the bursts of Emit and EmitAt all go through Prepare,
 * which seeds the random stream and sizes the pool, before SpawnOne fills a slot. Simulate then
 * ages and moves the whole pool, and AppendInstances works out size and colour from each
 * particle's age. With localSpace the pool holds emitter-space values, so spawning, gravity and
 * drawing each convert.
 */
#include "engine/render/ParticleEmitter.h"

#include "engine/core/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void ParticleEmitter::Reflect(TypeBuilder<ParticleEmitter>& t) {
    t.Field("emitting", &ParticleEmitter::emitting);
    t.Field("rateOverTime", &ParticleEmitter::rateOverTime);
    t.Field("lifetimeMin", &ParticleEmitter::lifetimeMin);
    t.Field("lifetimeMax", &ParticleEmitter::lifetimeMax);
    t.Field("speedMin", &ParticleEmitter::speedMin);
    t.Field("speedMax", &ParticleEmitter::speedMax);
    t.Field("direction", &ParticleEmitter::direction);
    t.Field("spreadAngle", &ParticleEmitter::spreadAngle);
    t.Field("shapeBox", &ParticleEmitter::shapeBox);
    t.Field("sizeStart", &ParticleEmitter::sizeStart);
    t.Field("sizeEnd", &ParticleEmitter::sizeEnd);
    t.Field("sizeVariation", &ParticleEmitter::sizeVariation);
    t.Field("colorStart", &ParticleEmitter::colorStart);
    t.Field("colorEnd", &ParticleEmitter::colorEnd);
    t.Field("gravity", &ParticleEmitter::gravity);
    t.Field("drag", &ParticleEmitter::drag);
    t.Field("stretch", &ParticleEmitter::stretch);
    t.Field("additive", &ParticleEmitter::additive);
    t.Field("localSpace", &ParticleEmitter::localSpace);
    t.Field("maxParticles", &ParticleEmitter::maxParticles);
    t.Field("seed", &ParticleEmitter::seed);
}
OVERTAKE_REGISTER_COMPONENT(ParticleEmitter)

void ParticleEmitter::OnEnable() {
    if (RenderSystem* rs = RenderSystem::Of(*this)) rs->Add(this);
}

void ParticleEmitter::OnDisable() {
    if (RenderSystem* rs = RenderSystem::Of(*this)) rs->Remove(this);
    // The fractions owed and the random stream are kept, so an emitter enabled again starts empty
    // but does not repeat its first particles.
    pool_.Clear();
}

bool ParticleEmitter::Live() const {
    const RenderSystem* rs = RenderSystem::Of(*this);
    return rs && rs->drawing() && QualitySettings::Current().particlesPerEmitter > 0;
}

bool ParticleEmitter::Prepare() {
    if (!Live()) return false;
    // Seeding waits for the first spawn, so a seed set before then counts; a later change to it
    // has no effect.
    if (!seeded_) {
        // Going through uint32_t stops a negative seed from being sign-extended to 64 bits, and
        // the + 1 gives seed 0 a nonzero start.
        random_.Seed(static_cast<uint64_t>(static_cast<uint32_t>(seed)) * 0x9E3779B97F4A7C15ull + 1);
        seeded_ = true;
    }
    const int cap = Mathf::Max(0, Mathf::Min(maxParticles, QualitySettings::Current().particlesPerEmitter));
    // Runs again when the quality level or maxParticles changes; a lower cap drops the particles
    // past it at once.
    if (pool_.capacity() != cap) pool_.Reserve(cap);
    return cap > 0;
}

void ParticleEmitter::SpawnOne(Vector3 origin, Vector3 extraVelocity, bool world) {
    Particle* p = pool_.Spawn();
    if (!p) return;
    RandomStream& r = random_;
    Vector3 offset{shapeBox.x * (r.Value() - 0.5f), shapeBox.y * (r.Value() - 0.5f), shapeBox.z * (r.Value() - 0.5f)};
    // A direction inside the cone around `direction`: uniform over the cap of the sphere.
    Vector3 axis = direction.SqrMagnitude() > 1e-8f ? direction.Normalized() : Vector3::Up();
    // A cross product with a nearly parallel vector is close to zero and has no usable direction,
    // so a steep axis is crossed with Right instead of Up.
    Vector3 side = Mathf::Abs(axis.y) < 0.9f ? Vector3::Cross(axis, Vector3::Up()).Normalized() : Vector3::Cross(axis, Vector3::Right()).Normalized();
    Vector3 other = Vector3::Cross(axis, side);
    const float cosMax = Mathf::Cos(Mathf::Clamp(spreadAngle, 0.0f, 180.0f) * Mathf::Deg2Rad);
    // Equal steps in the cosine cover equal areas of a sphere; drawing the angle itself would
    // crowd the axis. At 180 degrees cosMax is -1 and c runs from 1 to -1, every way; at 0 degrees
    // c stays 1.
    const float c = 1.0f - r.Value() * (1.0f - cosMax);
    // Rounding can take c just past 1, and the Max keeps the root real.
    const float s = Mathf::Sqrt(Mathf::Max(0.0f, 1.0f - c * c));
    const float phi = r.Value() * 2.0f * Mathf::PI;
    Vector3 dir = axis * c + side * (s * Mathf::Cos(phi)) + other * (s * Mathf::Sin(phi));
    const float speed = r.Range(speedMin, speedMax);
    const Transform& t = transform();
    if (localSpace) {
        p->position = (world ? t.InverseTransformPoint(origin) : origin) + offset;
        p->velocity = dir * speed + t.InverseTransformDirection(extraVelocity);
    } else {
        p->position = world ? origin + t.TransformDirection(offset) : t.TransformPoint(origin + offset);
        p->velocity = t.TransformDirection(dir) * speed + extraVelocity;
    }
    p->age = 0.0f;
    // The floor of 0.01 s keeps age / lifetime in AppendInstances from dividing by zero, and a
    // maximum below the minimum counts as the minimum.
    p->lifetime = Mathf::Max(0.01f, r.Range(lifetimeMin, Mathf::Max(lifetimeMin, lifetimeMax)));
    p->seed = r.Value();
}

void ParticleEmitter::Emit(int count) {
    if (count <= 0 || !Prepare()) return;
    for (int i = 0; i < count && !pool_.full(); ++i) SpawnOne({}, {}, false);
}

void ParticleEmitter::EmitAt(float count, Vector3 position, Vector3 velocity) {
    if (count <= 0.0f || !Prepare()) return;
    burstCarry_ += count;
    // Runs on even when the pool is full: refused spawns still pay off the carry, so no backlog
    // bursts out later. With 0.4 per call the carry goes 0.4, 0.8, 1.2, so the third call spawns
    // one and keeps 0.2.
    for (; burstCarry_ >= 1.0f; burstCarry_ -= 1.0f) SpawnOne(position, velocity, true);
}

void ParticleEmitter::Simulate(float dt) {
    if (dt <= 0.0f) return;
    if (emitting && rateOverTime > 0.0f && Prepare()) {
        rateCarry_ += rateOverTime * dt;
        for (; rateCarry_ >= 1.0f; rateCarry_ -= 1.0f) SpawnOne({}, {}, false);
    }
    // Reached with emitting off too, so particles already in the air finish their lives.
    if (pool_.count() == 0) return;
    Vector3 down{0.0f, -9.81f * gravity, 0.0f};
    // Local velocities need the world's down turned into the emitter's axes, afresh each step
    // because the emitter may have rotated.
    if (localSpace) down = transform().InverseTransformDirection(down);
    pool_.Step(dt, down, drag);
}

void ParticleEmitter::AppendInstances(std::vector<ParticleInstance>& out) const {
    const Transform& t = transform();
    for (const Particle& p : pool_.particles()) {
        const float k = Mathf::Clamp01(p.age / p.lifetime);
        // The particle's seed maps 0..1 to -1..1, so a variation of 0.3 gives sizes from 0.7 to
        // 1.3 times the plain one.
        const float size = Mathf::Lerp(sizeStart, sizeEnd, k) * (1.0f + sizeVariation * (2.0f * p.seed - 1.0f));
        Color c = Color::Lerp(colorStart, colorEnd, k);
        // Full alpha is reached at k = 0.05, a twentieth of the life.
        c.a *= Mathf::Min(1.0f, k * 20.0f);  // no pop at birth
        const Vector3 at = localSpace ? t.TransformPoint(p.position) : p.position;
        const Vector3 v = localSpace ? t.TransformDirection(p.velocity) : p.velocity;
        out.push_back({{at.x, at.y, at.z, size}, {c.r, c.g, c.b, c.a}, {v.x, v.y, v.z, stretch}});
    }
}

}  // namespace engine
