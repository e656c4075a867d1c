/*
 * Drives one traffic car through wheel torques and handles its lights, crashes and recovery. Start
 * gathers the wheels, body and lights that the later steps work on. From then on canControl ties
 * the parts together: a collision with the player clears it, which makes FixedUpdate brake and
 * SignalLights show the hazards, until dist puts the car far enough ahead to be reset.
 * RandomizeSpeed shifts the speed cap between steps, and trigger contacts hand the car to
 * TrafficPooling.
 */
#include "game/world/TrafficCarDriver.h"

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "game/setup/GameRules.h"
#include "game/setup/MessageNames.h"
#include "game/setup/Tags.h"
#include "game/world/TrafficPooling.h"

#include <cmath>

using namespace engine;

namespace {

constexpr const char* kBrakeLight = "Brake Light";    // exact, case-sensitive
constexpr const char* kSignalLight = "Signal Light";

/// 0 in the first half of every game second, 1 in the second half.
int HalfSecondParity(double gameTime) { return static_cast<int>(std::floor(2.0 * gameTime)) % 2; }

}  // namespace

// [SECTION] set-up

void TrafficCarDriver::Start() {
    World& world = *sceneObject().world();
    player = world.FindWithTag(Tag::Player);
    wc.clear();
    for (WheelCollider* wheel : GetComponentsInChildren<WheelCollider>()) wc.emplace_back(wheel);

    defY = transform().position().y;
    // Kept apart from maximumSpeed so that repeated draws spread around a fixed centre and do not
    // drift: a cap of 50 gives 40 to 60 every time.
    defMaximumSpeed = maximumSpeed;

    rigid_ = GetComponent<RigidBody>();
    if (RigidBody* body = rigid_.Get()) {
        if (CoM) body->centerOfMass = CoM->localPosition();
        // VelocityChange ignores mass, so startPush is a plain speed in m/s for light and heavy
        // cars alike.
        body->AddRelativeForce(Vector3::Forward() * variant().startPush, ForceMode::VelocityChange);
    }

    // The first draw comes one full period after the start; until then the car drives with the cap
    // it was given.
    InvokeRepeating(MessageName::RandomizeSpeed, RandomizePeriod, RandomizePeriod);

    // Brake lights first, then (a second pass) the hazard lights, each in child order.
    brakeLights.clear();
    signalLights.clear();
    const std::vector<Light*> lights = GetComponentsInChildren<Light>();
    for (Light* light : lights)
        if (light->name() == kBrakeLight) brakeLights.emplace_back(light);
    for (Light* light : lights)
        if (light->name() == kSignalLight) signalLights.emplace_back(light);

    for (const Ref<Light>& light : brakeLights) {
        TrailRenderer* trail = light->GetComponent<TrailRenderer>();
        if (nightMode) {
            light->SetEnabled(true);
            light->intensity = variant().nightBrakeIntensity;
            if (trail) trail->SetEnabled(true);
        } else if (trail) {
            trail->SetEnabled(false);  // the light itself stays as the template has it
        }
    }
}

// [SECTION] physics step

void TrafficCarDriver::FixedUpdate() {
    // Runs before the reset further down, so a car that recovers in this step has its blinking
    // hazards set to 0 only in the next one.
    SignalLights();

    RigidBody* body = rigid_.Get();
    speed = body ? GameRules::SpeedValue(body->velocity()) : 0.0f;

    const Transform& t = transform();
    const bool obstacle =
        Physics::Raycast(t.position(), t.forward(), ObstacleRayLength, layer, QueryTriggerInteraction::Ignore);
    // The cap is compared in speed-value units, three times m/s: a cap of 50 is reached at about
    // 16.7 m/s.
    if (!obstacle && canControl && speed < maximumSpeed)
        SetWheels(engineTorque, 0.0f);
    else
        SetWheels(0.0f, brake);

    // Without a player dist keeps its last value.
    if (player) dist = t.position().z - player->transform().position().z;

    // The pool has moved a crashed car back ahead of the player: drive again.
    if (dist > ResetAhead && !canControl) {
        const Vector3 p = t.position();
        transform().SetRotation(Quaternion::Identity());
        // Only rotation and height are restored; x and z stay where the car was found.
        transform().SetPosition({p.x, defY, p.z});
        crashed = false;
        canControl = true;
        // SetWheels has already braked the wheels in this step, as canControl was still false
        // then. Motor torque can return from the next step.
        for (const Ref<WheelCollider>& wheel : wc)
            if (wheel) wheel->SetBrakeTorque(0.0f);
    }
}

void TrafficCarDriver::SetWheels(float motor, float brakeTorque) {
    for (const Ref<WheelCollider>& wheel : wc) {
        if (!wheel) continue;
        wheel->SetMotorTorque(motor);
        wheel->SetBrakeTorque(brakeTorque);
    }
}

void TrafficCarDriver::SignalLights() {
    // At 7.3 s the doubled time floors to 14, which is even; at 7.6 s it floors to 15, which is
    // odd.
    const bool even = HalfSecondParity(Time::time()) == 0;
    const float dt = Time::deltaTime();
    const Variant& v = variant();
    for (const Ref<Light>& light : signalLights) {
        if (!light) continue;
        if (!v.blinkingHazards) {
            // With a step of 0.02 s the level goes from 0 to 0.06, then to about 0.119, closing 2%
            // of the remaining gap each time.
            if (!canControl && even) light->intensity = Mathf::Lerp(light->intensity, HazardIntensity, dt);
        } else if (canControl) {
            light->intensity = 0.0f;
        } else {
            // With a step of 0.02 s the factor is 0.2, so the level climbs from 0 to 0.6, then
            // 1.08, and falls by a fifth per step in the odd half.
            light->intensity = Mathf::Lerp(light->intensity, even ? HazardIntensity : 0.0f, 10.0f * dt);
        }
    }
}

void TrafficCarDriver::RandomizeSpeed() {
    maximumSpeed = Random::Range(defMaximumSpeed - SpeedSpread, defMaximumSpeed + SpeedSpread);
}

// [SECTION] contacts

void TrafficCarDriver::OnTriggerEnter(Collider& other) { OnTriggerStay(other); }

void TrafficCarDriver::OnTriggerStay(Collider& other) {
    // Passes this car's own object, so the car that gets the event is the one that jumps, not the
    // one it touched.
    if (other.sceneObject().layer() == LayerMask::NameToLayer(LayerName::TrafficCar)) TrafficPooling::RePositionObjects(sceneObject());
}

void TrafficCarDriver::OnCollisionEnter(const Collision& collision) {
    if (!collision.sceneObject || !collision.sceneObject->CompareTag(Tag::Player)) return;
    // This flag keeps FixedUpdate braking in later steps; the loop below applies the brakes at
    // once.
    canControl = false;
    if (RigidBody* body = rigid_.Get()) body->constraints = ConstraintsNone;  // the road-axis lock comes off
    crashed = true;
    for (const Ref<WheelCollider>& wheel : wc)
        if (wheel) wheel->SetBrakeTorque(brake);
}

void TrafficCarDriver::Reflect(TypeBuilder<TrafficCarDriver>& t) {
    t.Field("dist", &TrafficCarDriver::dist);
    t.Field("canControl", &TrafficCarDriver::canControl);
    t.Field("engineTorque", &TrafficCarDriver::engineTorque);
    t.Field("speed", &TrafficCarDriver::speed);
    t.Field("maximumSpeed", &TrafficCarDriver::maximumSpeed);
    t.Field("defMaximumSpeed", &TrafficCarDriver::defMaximumSpeed);
    t.Field("brake", &TrafficCarDriver::brake);
    t.Field("CoM", &TrafficCarDriver::CoM);
    t.Field("layer", &TrafficCarDriver::layer);
    t.Field("defY", &TrafficCarDriver::defY);
    t.Field("crashed", &TrafficCarDriver::crashed);
    t.Field("nightMode", &TrafficCarDriver::nightMode);
    // Registered as a message because Start schedules it by name.
    t.Message("RandomizeSpeed", &TrafficCarDriver::RandomizeSpeed);
}

OVERTAKE_REGISTER_COMPONENT(TrafficCarDriver)
