#include "game/setup/WheelMarks.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/SkidMarks.h"
#include "engine/scene/World.h"
#include "game/setup/GameEffects.h"

#include <cstdint>

using namespace engine;

namespace {
constexpr float kForwardSlipLimit = 0.5f;
constexpr float kMinBodySpeed = 1.0f;     // m/s
constexpr int kSearchEverySteps = 50;     // a wheel without a builder asks once a second

/// The last search for a builder, shared by every wheel: it holds while no skid-mark builder
/// joined its world and no component left it (World::TypeVersion), so a scene's components are
/// walked once for all its wheels and a builder added later is found at the next ask.
struct BuilderSearch {
    const World* world = nullptr;
    uint64_t version = 0;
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
    const uint64_t version = w->TypeVersion(SkidMarks::StaticType());
    if (g_lastSearch.world != w || g_lastSearch.version != version)
        g_lastSearch = {w, version, Ref<SkidMarks>(w->FindObjectOfType<SkidMarks>())};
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
