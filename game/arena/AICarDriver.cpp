// AICarDriver (see the header for the rules and their order).
// Index: [SECTION] set-up and targets, [SECTION] physics step, [SECTION] frame tick,
// [SECTION] contacts, [SECTION] reflection.

#include "game/arena/AICarDriver.h"
#include "game/arena/AICarRadar.h"
#include "game/arena/AIEdgeProbe.h"
#include "game/arena/AITargeting.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Light.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/arena/ArenaHandler.h"
#include "game/arena/ArenaListener.h"
#include "game/arena/BrakeZone.h"
#include "game/setup/AntiRollBar.h"
#include "game/setup/GameRules.h"
#include "game/setup/MessageNames.h"
#include "game/setup/Tags.h"
#include "game/setup/VehicleDrivetrain.h"
#include "game/setup/VehicleEngine.h"
#include "game/setup/VehicleSounds.h"
#include "game/setup/VehicleTransmission.h"

using namespace engine;

OVERTAKE_ENUM_NAMES(AICarDriver::WheelDrive, {{"FWD", 0}, {"RWD", 1}, {"AWD", 2}})

void AITorqueCurve::Reflect(StructBuilder<AITorqueCurve>& s) { s.Field("keys", &AITorqueCurve::keys); }

namespace {
constexpr float kCrashSpeed = 5.0f;      // m/s of relative speed that plays a crash sound
constexpr float kCrashVolume = 0.35f;
constexpr float kSoundMinDistance = 5.0f; // metres: the car's sounds are full within it
constexpr float kSoundEase = 5.0f;       // engine pitch and volume follow at 5 × step time

/// The AI cars' gearbox: any gear by gear speed while the engine turns below min + 500.
constexpr VehicleTransmissionSettings kTransmission{AICarDriver::GearShiftDelay, 500.0f,
                                                   VehicleTransmissionSettings::Downshift::AnyGear};
}  // namespace

// [SECTION] set-up and targets

void AICarDriver::Start() {
    // 1. Body and engine sound.
    rigid_ = GetComponent<RigidBody>();
    World& world = *sceneObject().world();
    if (engineClip) {
        engineSound_ = VehicleSounds::Create(*this, "Engine Sound", engineClip.Get(), kSoundMinDistance, 0.0f, true);
        engineVoice_ = VehicleSounds::AttachEngine(engineSound_.Get(), maxEngineRPM);
        if (engineSound_) engineSound_->Play();
    }

    // 2. The navigator rides with the car; it only steers (the car moves it).
    SceneObject* child = world.CreateObject("Navigator", &transform());
    child->transform().SetLocalPosition(Vector3::Zero());
    NavMeshAgent* agent = child->AddComponent<NavMeshAgent>();
    agent->radius = 1.0f;
    agent->speed = 1.0f;
    agent->height = 1.0f;
    agent->avoidancePriority = 99;
    agent->updatePosition = false;
    navigator_ = agent;

    // 3. Centre of mass, spin cap, low-speed steer limit.
    if (rigid_) {
        if (COM) rigid_->centerOfMass = Vector3::Scale(COM->localPosition(), transform().localScale());
        rigid_->maxAngularVelocity = 3.0f;
    }
    defsteerAngle = steerAngle;

    // 4. The candidate targets: free root bodies of the scene other than this car.
    allCars = AITargeting::Candidates(world, name());

    // 5. The car's lights show no flare.
    for (Light* light : sceneObject().GetComponentsInChildren<Light>()) light->flare = nullptr;

    // 6.
    InvokeRepeating(MessageName::RandomizeTarget, 0.0f, TargetPeriod);
    InvokeRepeating(MessageName::ResetTime, StuckResetPeriod, StuckResetPeriod);
}

void AICarDriver::RandomizeTarget() {
    // With no candidate in reach the old target stays (the car waits meanwhile).
    if (Transform* target = AITargeting::Pick(allCars, aggression)) waypoint = target;
}

std::string AICarDriver::PushedBy() const {
    return Time::timeAsDouble() - lastHitAt <= PushMemory ? lastHitBy : std::string();
}

void AICarDriver::ResetTime() { resetTime = 0.0f; }

// [SECTION] physics step

void AICarDriver::FixedUpdate() {
    if (!rigid_) return;
    const float dt = Time::deltaTime();
    if (canControl) {
        Measure();
        Think(dt);
        Drive();
    }
    AntiRollBar::ApplyBoth(*rigid_, *this, antiRoll);
    RearSteerTorque();
}

void AICarDriver::Measure() {
    const float dt = Time::deltaTime();
    // Speed, forward acceleration and the drag that grows with it.
    speed = GameRules::SpeedValue(rigid_->velocity());
    const float forward = transform().InverseTransformDirection(rigid_->velocity()).z;
    acceleration = dt > 0.0f ? (forward - lastVelocity) / dt : 0.0f;
    lastVelocity = forward;
    rigid_->drag = Mathf::Clamp(acceleration / 50.0f, 0.0f, 1.0f);
}

Transform* AICarDriver::UsableTarget(float dt) {
    auto usable = [this](Transform* t) { return t && t != &transform() && AITargeting::Reachable(*t); };
    if (usable(waypoint.Get())) {
        lostFor_ = 0.0f;
        return waypoint.Get();
    }
    lostFor_ += dt;
    if (lostFor_ < reactionTime) return nullptr;
    lostFor_ = 0.0f;
    RandomizeTarget();
    return usable(waypoint.Get()) ? waypoint.Get() : nullptr;
}

Vector3 AICarDriver::PushPoint(const Transform& target) const {
    ArenaHandler* arena = ArenaHandler::Instance();
    const Vector3 at = target.position();
    if (!arena) return at;
    // The open edge nearest the target: the car comes round to the far side of the target
    // from it, then charges, so that the push goes over that edge.
    const Transform* drop = nullptr;
    float best = Mathf::Infinity;
    for (const Ref<Transform>& point : arena->dropPoints)
        if (point) {
            const float d = Vector3::Distance(point->position(), at);
            if (d < best) best = d, drop = point.Get();
        }
    if (!drop) return at;
    Vector3 away = at - drop->position(), toTarget = at - transform().position();
    away.y = toTarget.y = 0.0f;
    if (away.SqrMagnitude() < 1e-4f || toTarget.SqrMagnitude() < 1e-4f) return at;
    away = away.Normalized();
    if (Vector3::Dot(toTarget.Normalized(), -away) >= ChargeAlignment) return at;
    // The point beyond may lie off the floor (past a wall or the edge): its nearest point of the mesh.
    Vector3 staging;
    return NavMesh::SamplePosition(at + away * StagingDistance, StagingDistance, staging) ? staging : at;
}

void AICarDriver::Think(float dt) {
    Transform* target = UsableTarget(dt);

    // What is in the way: static obstacles (rays) and cars other than the target (radar).
    const AIObstacleRays::Result rays = AIObstacleRays::Cast(transform(), raycastLayers, static_cast<float>(wideRayDistance),
                                                             static_cast<float>(tightRayDistance));
    const AICarRadar::Result radar =
        AICarRadar::Scan(transform(), rigid_->velocity(), allCars, target, static_cast<float>(tightRayDistance), radarSight_);
    raycasting = rays.hit;
    newInputSteer = rays.steer + radar.steer;
    pushing = radar.pushing;
    NotePush(radar.pushedBy, dt);

    // Toward the target, or to the waiting point at half throttle, stopping near it.
    bool holding = false;
    if (NavMeshAgent* agent = navigator_.Get()) {
        const Vector3 destination = target ? PushPoint(*target) : AITargeting::WaitingPoint(transform());
        const AITargeting::Follow how{newInputSteer, MinThrottle, target ? throttle : throttle * WaitThrottle,
                                      reactionTime * 0.25f, steerGain};
        AITargeting::Toward(*agent, transform(), destination, how, dt, steerInput, motorInput);
        holding = !target && Vector3::Distance(destination, transform().position()) <= WaitRadius;
        if (holding) motorInput = 0.0f;
    }

    // The edge, the stuck rule and its back-off.
    const float forwardMs = lastVelocity;
    floorAhead = AIEdgeProbe::FloorAt(transform(), Mathf::Max(forwardMs, 0.0f), false);
    const bool floorBehind = !reversing || AIEdgeProbe::FloorAt(transform(), Mathf::Max(-forwardMs, 0.0f), true);
    AIStuckRules::Step(transform(), speed, dt, steerInput, floorBehind, {resetTime, reversing, backOffLeft_, backOffSteer_});
    if (holding && !reversing) resetTime = 0.0f;  // standing still on purpose is not being stuck
    edgeBraking = false;
    if (!floorAhead && pushedFor > edgeHold) {
        // Pushed toward the edge for longer than this car can hold: it gives way, neither
        // braking nor backing into the pusher.
        reversing = false;
        motorInput = 0.0f;
    } else if (reversing) {
        steerInput = backOffSteer_;
        motorInput = throttle * MinThrottle;
    } else if (!floorAhead && pushing &&
               AIEdgeProbe::FloorAt(transform(), Mathf::Max(forwardMs, 0.0f), false, AIEdgeProbe::PushLookAhead)) {
        // Pushing a car over: on, until the edge is close enough for this car's own stop.
    } else if (!floorAhead) {
        motorInput = 0.0f;
        edgeBraking = true;
        // Stopped short of the edge: back off at once rather than wait to count as stuck.
        if (speed <= AIStuckRules::StuckSpeed) resetTime = Mathf::Max(resetTime, AIStuckRules::ReverseAfter);
    }
}

void AICarDriver::NotePush(const RigidBody* pusher, float dt) {
    const double now = Time::timeAsDouble();
    if (pusher) {
        if (now - lastHitAt > PushBreak) pushedFor = 0.0f;
        pushedFor += dt;
        lastHitBy = pusher->sceneObject().name();
        lastHitAt = now;
    } else if (now - lastHitAt > PushBreak) {
        pushedFor = 0.0f;
    }
}

void AICarDriver::Drive() {
    const float dt = Time::deltaTime();
    // 1. Steer limit falls with speed.
    steerAngle = Mathf::Lerp(defsteerAngle, highSpeedSteerAngle,
                             highSpeedSteerAngleAtSpeed > 0.0f ? speed / highSpeedSteerAngleAtSpeed : 1.0f);
    SetFrontSteer(Mathf::Clamp(steerAngle * steerInput, -steerAngle, steerAngle));

    // 2. Engine speed from the rear wheels, and its sound.
    const VehicleEngineSettings engine{minEngineRPM, maxEngineRPM, gearShiftRate, 1.5f};
    engineRPM = VehicleEngine::Rpm(engine, Rpm(RearLeftWheelCollider), Rpm(RearRightWheelCollider), currentGear);
    if (AudioSource* sound = engineSound_.Get()) {
        const float ease = kSoundEase * dt;
        sound->pitch = Mathf::LerpUnclamped(sound->pitch, VehicleEngine::Pitch(engine, engineRPM), Mathf::Clamp01(ease));
        sound->volume = Mathf::LerpUnclamped(sound->volume, Mathf::Clamp(motorInput - brakeInput, 0.35f, 0.85f),
                                             Mathf::Clamp01(ease));
    }
    if (engineVoice_) {
        engineVoice_->SetRpm(engineRPM);
        engineVoice_->SetThrottle(Mathf::Abs(motorInput));
    }

    // 3. Motor torque of the driven wheels (backwards while reversing).
    const size_t gear = static_cast<size_t>(currentGear);
    const float curve = gear < engineTorqueCurve.size() ? engineTorqueCurve[gear].Evaluate(speed) : 0.0f;
    float torque = engineTorque * Mathf::Clamp01(motorInput) * curve;
    if (reversing) torque = -torque;
    VehicleDrivetrain::Drive(*this, DrivenAxles::Of(static_cast<int>(wheelDrive)), 1.0f, 1.0f,
                             [torque](float) { return torque; });

    // 4. The brake zones brake the front wheels; at an edge every wheel brakes hard (an
    //    emergency stop: from 17 m/s, about 20 m).
    const float front = edgeBraking ? brakeTorque * EdgeBrake : brakeTorque * brakeInput;
    const float rear = edgeBraking ? brakeTorque * EdgeBrake : 0.0f;
    if (FrontLeftWheelCollider) FrontLeftWheelCollider->SetBrakeTorque(front);
    if (FrontRightWheelCollider) FrontRightWheelCollider->SetBrakeTorque(front);
    if (RearLeftWheelCollider) RearLeftWheelCollider->SetBrakeTorque(rear);
    if (RearRightWheelCollider) RearRightWheelCollider->SetBrakeTorque(rear);
}

void AICarDriver::RearSteerTorque() {
    WheelCollider* rl = RearLeftWheelCollider.Get();
    WheelCollider* rr = RearRightWheelCollider.Get();
    // Backing up, the front wheels swing the nose the other way: the torque follows them.
    const float turn = reversing ? -steerInput : steerInput;
    if (rl && rr && rl->isGrounded() && rr->isGrounded()) rigid_->AddTorque(transform().up() * (turn * SteerTorque));
}

// [SECTION] frame tick

void AICarDriver::Update() {
    ShiftGears();
    AlignModels();
}

void AICarDriver::ShiftGears() {
    const GearboxReading reading{currentGear, Mathf::Min(totalGears, static_cast<int>(gearSpeed.size())), speed, engineRPM,
                                 minEngineRPM, Rpm(RearLeftWheelCollider)};
    const int target = VehicleTransmission::ChooseGear(kTransmission, reading,
                                                       [this](int i) { return gearSpeed[static_cast<size_t>(i)]; });
    if (target < 0 || target == currentGear || target == pendingGear_) return;
    StopSequence(MessageName::ChangeGear);
    StartSequence(MessageName::ChangeGear, Value(target));
}

Sequence AICarDriver::ChangeGear(int gear) {
    pendingGear_ = gear;
    co_await WaitForSeconds(kTransmission.changeSeconds);
    currentGear = gear;
    pendingGear_ = -1;
}

// [SECTION] contacts

void AICarDriver::OnCollisionEnter(const Collision& collision) {
    for (const Ref<RigidBody>& body : allCars)
        if (body && body.Get() == collision.rigidbody) {
            ++carContacts;
            // The faster of the two did the pushing.
            if (rigid_ && body->velocity().SqrMagnitude() > rigid_->velocity().SqrMagnitude()) {
                lastHitBy = body->sceneObject().name();
                lastHitAt = Time::timeAsDouble();
            }
        }
    if (collision.contactCount() == 0 || collision.relativeVelocity.Magnitude() <= kCrashSpeed || crashClips.empty()) return;
    const Collider* first = collision.GetContact(0).thisCollider;
    const int wheelLayer = LayerMask::NameToLayer(LayerName::Wheel);
    if (first && wheelLayer >= 0 && first->sceneObject().layer() == wheelLayer) return;
    // The draw stays (the game's random stream does not depend on sound); the impact picks the
    // clip by its weight and sets the loudness.
    (void)Random::Range(0, static_cast<int>(crashClips.size()));
    const float impact = collision.relativeVelocity.Magnitude();
    AudioClip* clip = crashClips[static_cast<size_t>(VehicleSounds::CrashClipIndex(static_cast<int>(crashClips.size()), impact))].Get();
    if (!clip) return;
    // Sound plays in real time: its object goes when the clip has played in real time.
    VehicleSounds::PlayOnce(*this, "crashSound", clip, kSoundMinDistance, kCrashVolume * VehicleSounds::CrashVolume(impact));
}

void AICarDriver::OnTriggerStay(Collider& other) {
    // The brake is all or nothing: with a target of 20, a speed of 20 brakes fully and 19.9
    // releases.
    if (BrakeZone* zone = other.GetComponent<BrakeZone>()) brakeInput = speed >= zone->targetSpeed ? 1.0f : 0.0f;
}

void AICarDriver::OnTriggerExit(Collider& other) {
    if (other.sceneObject().CompareTag(Tag::BrakeZone)) brakeInput = 0.0f;
}

void AICarDriver::OnTriggerEnter(Collider& other) {
    if (other.sceneObject().CompareTag(Tag::DeadZone)) Eliminate();
}

void AICarDriver::Eliminate() {
    ArenaHandler* arena = ArenaHandler::Instance();
    if (!arena) return;
    if (AIIndex >= 0 && AIIndex < static_cast<int>(arena->AIBoardLabels.size()))
        if (Text* label = arena->AIBoardLabels[static_cast<size_t>(AIIndex)].Get()) label->color = Color(1.0f, 0.0f, 0.0f, 1.0f);
    engine::SendMessage(arena->sceneObject(), MessageName::LevelProgress, {}, Require::Receiver);
    sceneObject().SetActive(false);
    ArenaListener::TellAll(*sceneObject().world(), [&](ArenaListener& l) { l.OnOpponentEliminated(AIName, AIIndex); });
}

// [SECTION] reflection

void AICarDriver::Reflect(TypeBuilder<AICarDriver>& t) {
    t.Field("FrontLeftWheelCollider", &AICarDriver::FrontLeftWheelCollider)
        .Field("FrontRightWheelCollider", &AICarDriver::FrontRightWheelCollider)
        .Field("RearLeftWheelCollider", &AICarDriver::RearLeftWheelCollider)
        .Field("RearRightWheelCollider", &AICarDriver::RearRightWheelCollider)
        .Field("FrontLeftWheelTransform", &AICarDriver::FrontLeftWheelTransform)
        .Field("FrontRightWheelTransform", &AICarDriver::FrontRightWheelTransform)
        .Field("RearLeftWheelTransform", &AICarDriver::RearLeftWheelTransform)
        .Field("RearRightWheelTransform", &AICarDriver::RearRightWheelTransform)
        .Field("antiRoll", &AICarDriver::antiRoll)
        .Field("waypoint", &AICarDriver::waypoint)
        .Field("raycastLayers", &AICarDriver::raycastLayers)
        .Field("wideRayDistance", &AICarDriver::wideRayDistance)
        .Field("tightRayDistance", &AICarDriver::tightRayDistance)
        .Field("COM", &AICarDriver::COM)
        .Field("wheelDrive", &AICarDriver::wheelDrive)
        .Field("engineTorqueCurve", &AICarDriver::engineTorqueCurve)
        .Field("engineTorque", &AICarDriver::engineTorque)
        .Field("brakeTorque", &AICarDriver::brakeTorque)
        .Field("minEngineRPM", &AICarDriver::minEngineRPM)
        .Field("maxEngineRPM", &AICarDriver::maxEngineRPM)
        .Field("maxSpeed", &AICarDriver::maxSpeed)
        .Field("steerAngle", &AICarDriver::steerAngle)
        .Field("highSpeedSteerAngle", &AICarDriver::highSpeedSteerAngle)
        .Field("highSpeedSteerAngleAtSpeed", &AICarDriver::highSpeedSteerAngleAtSpeed)
        .Field("totalGears", &AICarDriver::totalGears)
        .Field("gearShiftRate", &AICarDriver::gearShiftRate)
        .Field("gearSpeed", &AICarDriver::gearSpeed)
        .Field("AIName", &AICarDriver::AIName)
        .Field("AIIndex", &AICarDriver::AIIndex)
        .Field("canControl", &AICarDriver::canControl)
        .Field("aggression", &AICarDriver::aggression)
        .Field("throttle", &AICarDriver::throttle)
        .Field("reactionTime", &AICarDriver::reactionTime)
        .Field("steerGain", &AICarDriver::steerGain)
        .Field("edgeHold", &AICarDriver::edgeHold)
        .Field("engineClip", &AICarDriver::engineClip)
        .Field("crashClips", &AICarDriver::crashClips);
    t.Message("RandomizeTarget", &AICarDriver::RandomizeTarget);
    t.Message("ResetTime", &AICarDriver::ResetTime);
    t.Sequence("ChangeGear", &AICarDriver::ChangeGear);
}

OVERTAKE_REGISTER_COMPONENT(AICarDriver)
