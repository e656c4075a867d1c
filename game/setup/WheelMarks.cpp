#include "game/setup/WheelMarks.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/SkidMarks.h"
#include "engine/scene/World.h"
#include "game/setup/GameEffects.h"

using namespace engine;

namespace {
constexpr float kForwardSlipLimit = 0.5f;
constexpr float kMinBodySpeed = 1.0f;     // m/s
constexpr int kSearchEverySteps = 50;     // a wheel without a builder asks once a second

/// The search for a builder, shared by every wheel of the scene: a scene's components are
/// walked once, not once a second per wheel. It holds while the wheel that searched lives in
/// the same world (a new scene or world searches again), or while the builder it found lives.
struct BuilderSearch {
    Ref<WheelMarks> searcher;
    const World* world = nullptr;
    Ref<SkidMarks> found;
};
BuilderSearch g_lastSearch;
}  // namespace

void WheelMarks::Reflect(TypeBuilder<WheelMarks>& t) { t.Field("oilMarks", &WheelMarks::oilMarks); }

OVERTAKE_REGISTER_COMPONENT(WheelMarks)

void WheelMarks::Awake() { wheel_ = GetComponent<WheelCollider>(); }

SkidMarks* WheelMarks::Builder() {
    if (builder_) return builder_.Get();
    if (searchCooldown_-- > 0) return nullptr;
    searchCooldown_ = kSearchEverySteps;
    World* w = sceneObject().world();
    if (!w) return nullptr;
    const WheelMarks* searcher = g_lastSearch.searcher.Get();
    const bool shared = g_lastSearch.world == w && (g_lastSearch.found || (searcher && searcher->sceneObject().world() == w));
    if (!shared) g_lastSearch = {Ref<WheelMarks>(this), w, Ref<SkidMarks>(w->FindObjectOfType<SkidMarks>())};
    builder_ = g_lastSearch.found;
    return builder_.Get();
}

void WheelMarks::FixedUpdate() {
    WheelCollider* wheel = wheel_.Get();
    WheelHit hit;
    if (!wheel || !wheel->GetGroundHit(hit)) {
        lastMark_ = -1;
        return;
    }
    RigidBody* body = wheel->attachedRigidbody();
    const Vector3 velocity = body ? body->velocity() : Vector3{};

    const float forwardSlip = Mathf::Abs(hit.forwardSlip);
    const float sidewaysSlip = Mathf::Abs(hit.sidewaysSlip);
    const bool slipping = forwardSlip > kForwardSlipLimit || sidewaysSlip > wheel->sidewaysFriction.extremumSlip;
    const bool skidding = slipping && velocity.Magnitude() > kMinBodySpeed;
    const float skid = forwardSlip / 2.5f + sidewaysSlip * 0.5f;
    if (skidding) GameEffects::TyreSmoke(*this, hit.point, skid, velocity);  // smoke with or without a mark builder

    SkidMarks* marks = Builder();
    if (!marks) return;
    float intensity = 0.0f;
    if (slipping) {
        if (skidding) intensity = skid;
    } else if (oilMarks) {
        intensity = 1.0f;
    }
    if (intensity <= 0.0f) {
        lastMark_ = -1;
        return;
    }
    const Vector3 at = hit.point + velocity * (2.0f * Time::deltaTime());
    lastMark_ = marks->AddSkidMark(at, hit.normal, intensity, lastMark_);
}
