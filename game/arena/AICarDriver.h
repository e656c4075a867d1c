#pragma once
// AICarDriver: an arena opponent, a four-wheeled rigid-body car that drives itself.
//
// Every 6 s (first at once) it picks a target among the other cars of the arena that it can
// reach (`allCars`, the active root bodies of the scene but itself, standing on the
// navigation mesh): the player's car with the chance `aggression`, else another car; a target
// that can no longer be reached (eliminated, in the garage, falling) is replaced after
// `reactionTime`, and with none to reach the car waits at the arena's centre. The
// "Navigator" child's navigation agent plans the way and yields a desired velocity, along
// which the car steers (lagging by reactionTime / 4) with 85 % to 100 % of `throttle`. Four
// short rays and the car radar correct the steering away from obstacles and from cars other
// than the target; an edge probe brakes the car where the floor ends ahead, unless it is
// pushing a car, and a car being pushed brakes there for no longer than `edgeHold` before
// it gives way; a car that crawls (speed value ≤ 5) for about a second backs off for 1.6 s
// with the wheels at full lock; a car on its side at low speed is set back on its wheels;
// brake zones brake it down to their target speed; a dead zone eliminates it (scoreboard
// line red, "LevelProgress" to the arena controller, the car's object deactivated).
//
// Physics step: while canControl — speed, targets, rays, radar, edge probe, stuck and upright
// check, drive; always — anti-roll bars and, with both rear wheels grounded, a yaw torque of
// steerInput × 5000 (it turns the car more sharply than the front wheels alone; backing up,
// the other way, as the wheels then turn the nose).
// Frame tick: gears (a shift takes 0.5 s of game time), wheel models.
//
// The rules live in parts: AITargeting, AIObstacleRays, AICarRadar, AIEdgeProbe,
// AIStuckRules, and the drivetrain the player cars share (VehicleEngine, VehicleTransmission,
// VehicleDrivetrain, AntiRollBar, CarWheels, whose wheel fields the component inherits). The
// arena sets aggression, throttle, reactionTime, steerGain and edgeHold from the chosen
// difficulty (AIDifficulty).
//
// A car counts as pushed by another while that one is against it and driving into it (the
// radar) or has just hit it harder (collision begin); PushedBy names it for PushMemory s.
//
// A car comes round its target to push it over the open edge nearest to it (the arena's
// dropPoints) and charges once the target lies between it and that edge.
//
// Speeds are speed values (|velocity| × 3); angles degrees; torques N·m per wheel.

#include "engine/audio/AudioClip.h"
#include "engine/audio/EngineSoundGenerator.h"
#include "engine/scene/Component.h"
#include "game/arena/AICarRadar.h"
#include "game/arena/AIObstacleRays.h"
#include "game/arena/AIStuckRules.h"
#include "game/setup/CarWheels.h"
#include "game/setup/VehicleGear.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class NavMeshAgent;
class RigidBody;
}  // namespace engine

/// One gear's engine torque curve: the fraction of engineTorque by speed value.
struct AITorqueCurve {
    std::vector<TorqueCurveKey> keys;

    float Evaluate(float speedValue) const { return EvaluateTorqueCurve(keys, speedValue); }
    static void Reflect(engine::StructBuilder<AITorqueCurve>& s);
};

class AICarDriver : public engine::Component, public CarWheels {
    OVERTAKE_COMPONENT(AICarDriver)
public:
    enum class WheelDrive { FWD = 0, RWD = 1, AWD = 2 };

    static constexpr float TargetPeriod = 6.0f;      ///< seconds between RandomizeTarget calls
    static constexpr float StuckResetPeriod = 3.0f;  ///< seconds between ResetTime calls
    static constexpr float StuckSpeed = AIStuckRules::StuckSpeed;
    static constexpr float ReverseAfter = AIStuckRules::ReverseAfter;
    static constexpr float MinThrottle = 0.85f;      ///< fraction of `throttle` the car never drives below
    static constexpr float WaitThrottle = 0.5f;      ///< fraction of `throttle` on the way to the waiting point
    static constexpr float WaitRadius = 8.0f;        ///< metres from the waiting point where the car stops
    static constexpr float EdgeBrake = 1.5f;         ///< brakeTorque factor of every wheel at an edge
    static constexpr float ChargeAlignment = 0.75f;  ///< cosine: the target lies this close to the line car → edge
    static constexpr float StagingDistance = 7.0f;   ///< metres beyond the target (from its nearest open edge) to come round to
    static constexpr float PushMemory = 4.0f;        ///< game seconds a hit by another car counts as its push
    static constexpr float PushBreak = 0.3f;         ///< game seconds without a push that end one
    static constexpr float SteerTorque = 5000.0f;    ///< N·m of yaw torque at full steer input
    static constexpr float WideRayTurn = AIObstacleRays::WideRayTurn;
    static constexpr float TightRayTurn = AIObstacleRays::TightRayTurn;
    static constexpr float GearShiftDelay = 0.5f;    ///< seconds of game time a shift takes

    // Settings (template data; the four wheels and their models are CarWheels').
    float antiRoll = 10000.0f;       ///< N per unit of travel difference across an axle
    engine::Ref<engine::Transform> waypoint;  ///< the target; the car navigates only while one is set
    int raycastLayers = 0;           ///< layer mask of the obstacle rays
    int wideRayDistance = 20;        ///< metres
    int tightRayDistance = 20;       ///< metres
    engine::Ref<engine::Transform> COM;  ///< centre-of-mass marker (local position × local scale)
    WheelDrive wheelDrive = WheelDrive::RWD;
    std::vector<AITorqueCurve> engineTorqueCurve;  ///< one per gear
    float engineTorque = 750.0f;
    float brakeTorque = 1000.0f;     ///< front wheels at full brake
    float minEngineRPM = 1000.0f;
    float maxEngineRPM = 6000.0f;
    float maxSpeed = 180.0f;         ///< kept for the template data; the drive does not use it
    float steerAngle = 20.0f;        ///< degrees: the front-wheel limit now (recomputed each step)
    float highSpeedSteerAngle = 10.0f;
    float highSpeedSteerAngleAtSpeed = 80.0f;
    int totalGears = 6;
    float gearShiftRate = 10.0f;     ///< engine rpm per summed rear-wheel rpm
    std::vector<float> gearSpeed;    ///< lowest speed value of each gear
    std::string AIName = "AI Name";  ///< the scoreboard's text for this car
    int AIIndex = 0;                 ///< opponent index (set by the arena)
    bool canControl = true;          ///< drives only while set (the arena clears it for the intro)
    float aggression = 0.45f;        ///< 0..1: chance that a new target is the player (AIDifficulty)
    float throttle = 1.0f;           ///< 0..1: the largest motor input (AIDifficulty)
    float reactionTime = 0.2f;       ///< seconds (AIDifficulty; see the header)
    float steerGain = 1.0f;          ///< factor of the navigation's sideways wish (AIDifficulty)
    float edgeHold = 0.4f;           ///< seconds of braking at an edge while pushed (AIDifficulty)
    engine::Ref<engine::AudioClip> engineClip;
    std::vector<engine::Ref<engine::AudioClip>> crashClips;

    // Run-time state.
    float newInputSteer = 0.0f;   ///< steering correction of the obstacle rays, this step
    bool raycasting = false;      ///< an obstacle ray hit in this step
    float resetTime = 0.0f;       ///< stuck timer
    bool reversing = false;
    float steerInput = 0.0f, motorInput = 0.0f, brakeInput = 0.0f;
    float speed = 0.0f;
    float engineRPM = 0.0f;
    float defsteerAngle = 20.0f;  ///< steerAngle when first enabled
    int currentGear = 0;
    float acceleration = 0.0f;    ///< m/s² along the car's forward axis
    float lastVelocity = 0.0f;    ///< m/s along the car's forward axis at the last step
    std::vector<engine::Ref<engine::RigidBody>> allCars;  ///< candidate targets
    int carContacts = 0;          ///< collisions begun with another car (a body in allCars), for reports
    bool floorAhead = true;       ///< the edge probe found floor ahead in this step
    bool pushing = false;         ///< a car is against the nose in this step
    bool edgeBraking = false;     ///< braking for the edge in this step
    std::string lastHitBy;        ///< name of the last car that hit or pushed this one
    double lastHitAt = -1e9;      ///< game seconds of that hit, or the last step of that push
    float pushedFor = 0.0f;       ///< game seconds this car has been pushed without a break

    /// The car that pushed this one, when one hit it within PushMemory seconds; else empty.
    std::string PushedBy() const;

    /// waypoint ← a random active body of allCars (kept as it is when none is active).
    void RandomizeTarget();
    /// Zeroes the stuck timer.
    void ResetTime();

    /// The steering term of one obstacle ray that hit at h metres: lerp(edge, 0, h / length).
    static float RayTerm(float edge, float h, float length) { return AIObstacleRays::RayTerm(edge, h, length); }

    /// The navigation agent of the "Navigator" child.
    engine::NavMeshAgent* navigator() const { return navigator_.Get(); }

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void Measure();
    void Think(float dt);
    /// The target if it can be reached now; a lost one is replaced after reactionTime.
    engine::Transform* UsableTarget(float dt);
    /// Where to drive for a push of the target over its nearest open edge (ArenaHandler's
    /// dropPoints): the target itself once the car is behind it, else a point beyond it.
    engine::Vector3 PushPoint(const engine::Transform& target) const;
    /// Keeps the push's attribution and length; `pusher` is the radar's, null when none.
    void NotePush(const engine::RigidBody* pusher, float dt);
    void Drive();
    void RearSteerTorque();
    void ShiftGears();
    void Eliminate();
    engine::Sequence ChangeGear(int gear);

    engine::Ref<engine::RigidBody> rigid_;
    engine::Ref<engine::NavMeshAgent> navigator_;
    engine::Ref<engine::AudioSource> engineSound_;
    std::shared_ptr<engine::EngineSoundGenerator> engineVoice_;  ///< makes the engine sound from the revs
    int pendingGear_ = -1;  ///< gear a running shift will set, -1 when none
    float lostFor_ = 0.0f;  ///< game seconds the target has been out of reach
    float backOffLeft_ = 0.0f, backOffSteer_ = 1.0f;  ///< AIStuckRules' back-off
    AICarRadar::Sight radarSight_;  ///< the radar's share of the cars' picture
};
