/*
 * Shows driving events as particles, using one effects object per world that is built on first
 * use. The entry points fetch it through For and do nothing when it returns null. Bursts are sent
 * with EmitAt to emitters that stay off between calls, while the arena dust and the speed streaks
 * emit continuously at a set rate. File-level pointers cache the current object, and OnDestroy
 * clears them.
 */
#include "game/setup/GameEffects.h"

#include "engine/core/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/app/SettingsStore.h"
#include "engine/platform/ReducedMotion.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/setup/SavedKeys.h"

using namespace engine;

namespace {
// These two change together: the object is reused only when the world matches as well.
GameEffects* g_effects = nullptr;  // the current world's, while it lives
const World* g_effectsWorld = nullptr;

/// Looks of one kind of particle; the rest of the emitter keeps its defaults.
struct Look {
    // The tables below fill these fields by position, so a change of order here must be made in
    // each row too.
    float lifeMin, lifeMax, speedMin, speedMax, spread;
    float sizeStart, sizeEnd;
    Color start, end;
    float gravity, drag, stretch;
    bool additive;
    int maxParticles;
};

void Apply(ParticleEmitter& e, const Look& l) {
    // Emitters start switched off, since most are fed by EmitAt; ArenaDust and SpeedStreaks switch
    // theirs on after this call.
    e.emitting = false;
    e.lifetimeMin = l.lifeMin, e.lifetimeMax = l.lifeMax;
    e.speedMin = l.speedMin, e.speedMax = l.speedMax, e.spreadAngle = l.spread;
    e.sizeStart = l.sizeStart, e.sizeEnd = l.sizeEnd;
    e.colorStart = l.start, e.colorEnd = l.end;
    e.gravity = l.gravity, e.drag = l.drag, e.stretch = l.stretch;
    e.additive = l.additive, e.maxParticles = l.maxParticles;
}

//                      life        speed       spread  size         start colour                    end colour                     grav   drag  stretch add    max
const Look kSmoke   = {1.2f, 2.0f, 0.3f, 1.0f, 60.0f, 0.5f, 2.6f, {0.86f, 0.86f, 0.88f, 0.42f}, {0.92f, 0.92f, 0.94f, 0.0f}, -0.04f, 1.5f, 0.0f, false, 256};
const Look kWheelDust = {1.0f, 1.8f, 0.4f, 1.2f, 70.0f, 0.5f, 2.2f, {0.64f, 0.56f, 0.44f, 0.45f}, {0.7f, 0.63f, 0.52f, 0.0f}, 0.02f, 1.5f, 0.0f, false, 256};
const Look kSparks  = {0.25f, 0.6f, 4.0f, 11.0f, 75.0f, 0.09f, 0.04f, {1.0f, 0.85f, 0.4f, 1.0f}, {1.0f, 0.35f, 0.05f, 0.0f}, 1.0f, 0.6f, 0.035f, true, 160};
const Look kDebris  = {0.8f, 1.5f, 3.0f, 7.0f, 70.0f, 0.16f, 0.12f, {0.16f, 0.16f, 0.17f, 1.0f}, {0.12f, 0.12f, 0.12f, 0.0f}, 1.2f, 0.3f, 0.0f, false, 64};
const Look kSparkle = {0.4f, 0.8f, 1.5f, 3.5f, 180.0f, 0.28f, 0.05f, {1.0f, 0.92f, 0.45f, 1.0f}, {1.0f, 0.7f, 0.2f, 0.0f}, -0.1f, 2.0f, 0.02f, true, 96};
const Look kExhaust = {0.5f, 0.9f, 0.5f, 1.2f, 20.0f, 0.2f, 0.9f, {0.5f, 0.5f, 0.55f, 0.35f}, {0.62f, 0.62f, 0.64f, 0.0f}, -0.05f, 1.0f, 0.0f, false, 96};
const Look kFlame   = {0.12f, 0.22f, 2.0f, 4.0f, 12.0f, 0.34f, 0.08f, {0.55f, 0.75f, 1.0f, 0.9f}, {1.0f, 0.45f, 0.1f, 0.0f}, 0.0f, 0.0f, 0.02f, true, 96};
const Look kAirDust = {4.0f, 7.0f, 0.05f, 0.3f, 180.0f, 0.08f, 0.12f, {0.95f, 0.9f, 0.75f, 0.35f}, {0.95f, 0.9f, 0.75f, 0.0f}, 0.0f, 0.0f, 0.0f, false, 160};
const Look kStreaks = {0.35f, 0.5f, 55.0f, 75.0f, 0.0f, 0.045f, 0.045f, {1.0f, 1.0f, 1.0f, 0.3f}, {1.0f, 1.0f, 1.0f, 0.0f}, 0.0f, 0.0f, 0.07f, true, 96};

constexpr float kStreaksFrom = 0.5f;   // share of the camera's full widening where streaks start
constexpr float kStreaksRate = 140.0f;  // streaks a second at the full widening
}  // namespace

void GameEffects::Reflect(TypeBuilder<GameEffects>&) {}
OVERTAKE_REGISTER_COMPONENT(GameEffects)

bool GameEffects::Shown(const World* world) {
    // A null world counts as not shown, so For can pass its argument on unchecked.
    const RenderSystem* rs = world ? world->GetSystem<RenderSystem>() : nullptr;
    return rs && rs->drawing() && QualitySettings::Current().particlesPerEmitter > 0;
}

ParticleEmitter* GameEffects::MakeEmitter(SceneObject& parent, const char* name) {
    SceneObject* child = parent.world()->CreateObject(name, &parent.transform());
    return child->AddComponent<ParticleEmitter>();
}

// Finds or builds the world's effects. The Shown test comes before the cache, so turning particles
// off in the quality settings also silences effects that already exist.
GameEffects* GameEffects::For(World* world) {
    if (!Shown(world)) return nullptr;
    if (g_effects && g_effectsWorld == world) return g_effects;
    SceneObject* root = world->CreateObject("Game Effects");
    GameEffects* fx = root->AddComponent<GameEffects>();
    // The seven emitters get seeds 1 to 7 in the order they are made; the two built later use 11
    // and 12, so no two share a seed.
    int seed = 1;
    auto make = [&](Ref<ParticleEmitter>& slot, const char* name, const Look& look) {
        ParticleEmitter* e = MakeEmitter(*root, name);
        Apply(*e, look);
        e->seed = seed++;
        slot = e;
    };
    make(fx->smoke_, "Tyre Smoke", kSmoke);
    make(fx->wheelDust_, "Wheel Dust", kWheelDust);
    make(fx->sparks_, "Crash Sparks", kSparks);
    make(fx->debris_, "Crash Debris", kDebris);
    make(fx->sparkle_, "Pickup Sparkle", kSparkle);
    make(fx->exhaust_, "Exhaust", kExhaust);
    make(fx->flame_, "Boost Flame", kFlame);
    g_effects = fx;
    g_effectsWorld = world;
    return fx;
}

void GameEffects::OnDestroy() {
    // The comparison matters when a newer world's effects are already cached: destroying the older
    // object must not clear them.
    if (g_effects == this) g_effects = nullptr, g_effectsWorld = nullptr;
}

void GameEffects::TyreSmoke(const Component& wheel, Vector3 at, float intensity, Vector3 velocity) {
    GameEffects* fx = For(wheel.sceneObject().world());
    if (!fx) return;
    // ArenaDust sets arena_, so from then on skidding wheels raise dust instead of smoke.
    ParticleEmitter* e = fx->arena_ ? fx->wheelDust_.Get() : fx->smoke_.Get();
    // Per physics step (50 a second): 20 puffs a second at a light skid (0.1), 75 at most.
    if (e) e->EmitAt(Mathf::Min(intensity * 4.0f, 1.5f), at + Vector3{0.0f, 0.15f, 0.0f}, velocity * 0.3f);
}

void GameEffects::Crash(const Component& car, Vector3 at, Vector3 normal, float impactSpeed, bool wrecked) {
    GameEffects* fx = For(car.sceneObject().world());
    if (!fx) return;
    // The push along the normal grows with impact speed and stops at 6, reached at 24 m/s.
    const Vector3 push = normal * Mathf::Min(impactSpeed * 0.25f, 6.0f);
    // The spark count is 12 up to 4 m/s, 30 at 10 m/s and 90 from 30 m/s on.
    if (ParticleEmitter* sparks = fx->sparks_.Get()) sparks->EmitAt(Mathf::Clamp(impactSpeed * 3.0f, 12.0f, 90.0f), at, push);
    if (wrecked)
        if (ParticleEmitter* debris = fx->debris_.Get()) debris->EmitAt(40.0f, at + Vector3{0.0f, 0.3f, 0.0f}, push);
}

void GameEffects::Pickup(World* world, Vector3 at) {
    if (GameEffects* fx = For(world))
        if (ParticleEmitter* e = fx->sparkle_.Get()) e->EmitAt(36.0f, at);
}

void GameEffects::Boost(const Component& car, Vector3 at, Vector3 velocity) {
    // The count is fixed per call, so the flame's density follows how often the caller calls.
    if (GameEffects* fx = For(car.sceneObject().world()))
        if (ParticleEmitter* e = fx->flame_.Get()) e->EmitAt(2.0f, at, velocity);
}

void GameEffects::Exhaust(const Component& from, Vector3 at, Vector3 velocity, float throttle, float dt) {
    // The rate runs from 8 a second with no throttle to 48 at full. Multiplying by dt gives
    // fractional counts: half throttle at dt 0.02 asks for 0.56 of a particle.
    if (GameEffects* fx = For(from.sceneObject().world()))
        if (ParticleEmitter* e = fx->exhaust_.Get()) e->EmitAt((8.0f + 40.0f * Mathf::Clamp01(throttle)) * dt, at, velocity);
}

void GameEffects::ArenaDust(const Component& from, Vector3 centre, Vector3 size) {
    GameEffects* fx = For(from.sceneObject().world());
    // airDust_ marks the work as done, so repeated calls add no second dust cloud and keep the
    // first size and place.
    if (!fx || fx->airDust_) return;
    fx->arena_ = true;
    ParticleEmitter* e = MakeEmitter(fx->sceneObject(), "Arena Dust");
    Apply(*e, kAirDust);
    e->seed = 11;
    e->emitting = true;
    e->rateOverTime = 28.0f;
    // Particles are born throughout this box, centred on the position set below, rather than at a
    // single point.
    e->shapeBox = size;
    e->transform().SetPosition(centre);
    fx->airDust_ = e;
}

void GameEffects::SpeedStreaks(Camera& camera, float speedShare) {
    GameEffects* fx = For(camera.sceneObject().world());
    if (!fx) return;
    ParticleEmitter* e = fx->streaks_.Get();
    // The emitter must be a child of the camera passed in; when it is missing or belongs to
    // another camera, a new one is built on this camera.
    if (!e || &e->transform() != camera.transform().Find("Speed Streaks")) {
        e = MakeEmitter(camera.sceneObject(), "Speed Streaks");
        Apply(*e, kStreaks);
        e->seed = 12;
        // Local space ties the streaks to the camera, so they turn and move with the view.
        e->localSpace = true;
        e->direction = {0.0f, 0.0f, -1.0f};
        e->shapeBox = {16.0f, 9.0f, 4.0f};
        // Streaks start about 26 units out along the camera's z axis and fly back toward it. At 55
        // to 75 units a second for 0.35 to 0.5 seconds they cover about 19 to 37 units.
        e->transform().SetLocalPosition({0.0f, 0.0f, 26.0f});
        fx->streaks_ = e;
    }
    // The player may turn the streaks off themselves, or with every motion effect (reduced motion).
    const bool on = SettingsStore::Main().GetInt(SavedKey::SpeedEffect, 1) != 0 && !ReducedMotion::On();
    // Rescales the upper half of the range to 0..1: a share of 0.75 gives k 0.5 and 70 streaks a
    // second, while 0.5 or less gives 0 and switches the emitter off.
    const float k = Mathf::Clamp01((speedShare - kStreaksFrom) / (1.0f - kStreaksFrom));
    e->emitting = on && k > 0.0f;
    e->rateOverTime = kStreaksRate * k;
}
