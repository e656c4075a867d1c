#pragma once
// TrafficCarDriver: what the two traffic car drivers, TrafficCarController and
// TrafficCarController1, have in common — every field and every rule. A traffic car template
// carries one of the two; they differ only in the few points of Variant (start push, night
// brake-light level, hazard-light pattern) and in their constructor defaults.
//
// A traffic car drives straight along its lane with its wheel colliders under the traffic
// pool's road-axis lock (RigidBody constraints 118: it moves along world z only):
//   - physics step: hazard lights (SignalLights), speed = |velocity| × 3 (the game's speed
//     value), an obstacle ray 10 m along its forward axis against `layer`; it brakes when the
//     ray hits, when it is not in control or when speed >= maximumSpeed, and accelerates
//     otherwise; dist = car z − player z; a crashed car more than 20 m ahead of the player
//     (the pool has moved it) is reset upright at defY, in control, brakes released;
//   - RandomizeSpeed every 5 s of game time: maximumSpeed ← random in
//     [defMaximumSpeed − 10, defMaximumSpeed + 10];
//   - trigger contact with another traffic car (layer "TrafficCar"), every step it lasts
//     (from its first):
//     TrafficPooling::RePositionObjects moves this car 50..499 m ahead of itself;
//   - collision with the object tagged "Player": crashed — out of control, the lock comes
//     off (constraints 0), every wheel brakes.
// Brake lights ("Brake Light" children) follow nightMode only, never the brakes. "Signal
// Light" children are the hazard lights after a crash.
//
// Set-up happens once when first enabled (Start, before the first physics step): the pooled
// cars are placed by TrafficPooling::Initializing before that, so defY is the lane height.

#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class RigidBody;
}

class TrafficCarDriver : public engine::Component {
    OVERTAKE_COMPONENT(TrafficCarDriver)
public:
    static constexpr float ObstacleRayLength = 10.0f;   ///< metres along the car's forward axis
    static constexpr float ResetAhead = 20.0f;          ///< metres ahead of the player a crashed car is reset
    static constexpr float SpeedSpread = 10.0f;         ///< re-drawn cap: defMaximumSpeed ± this
    static constexpr float RandomizePeriod = 5.0f;      ///< seconds of game time between re-draws
    static constexpr float HazardIntensity = 3.0f;      ///< level the hazard lights swell towards

    float dist = 0.0f;                  ///< car z − player z, metres, each physics step (run-time state)
    engine::Ref<engine::SceneObject> player;  ///< the object tagged "Player", found when first enabled
    bool canControl = true;             ///< drives itself; false from a crash with the player until the reset
    float engineTorque = 0.15f;         ///< N·m of motor torque on every wheel while accelerating (setting)
    float speed = 0.0f;                 ///< speed value |velocity| × 3 (run-time state)
    float maximumSpeed = 0.0f;          ///< speed-value cap; re-drawn by RandomizeSpeed (setting)
    float defMaximumSpeed = 0.0f;       ///< the cap when first enabled: centre of the re-draw
    float brake = 100.0f;               ///< N·m of brake torque on every wheel while braking or crashed (setting)
    engine::Ref<engine::Transform> CoM;  ///< its local position becomes the body's centre of mass (setting)
    int layer = 0;                      ///< layer mask the obstacle ray sees (setting)
    std::vector<engine::Ref<engine::WheelCollider>> wc;  ///< the car's wheel colliders, found when first enabled
    float defY = 0.0f;                  ///< world y when first enabled; restored on reset
    bool crashed = false;               ///< from a crash with the player until the reset
    bool nightMode = false;             ///< brake lights lit from the start (setting of the template)
    std::vector<engine::Ref<engine::Light>> brakeLights;   ///< children named "Brake Light"
    std::vector<engine::Ref<engine::Light>> signalLights;  ///< children named "Signal Light"

    /// maximumSpeed ← a random float in [defMaximumSpeed − 10, defMaximumSpeed + 10].
    void RandomizeSpeed();
    /// The hazard lights of one physics step (the variant's pattern).
    void SignalLights();

    void Start() override;
    void FixedUpdate() override;
    /// Every physics step of a trigger contact, its first included (the engine reports that one
    /// as an entry).
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    /// The points in which the two drivers differ.
    struct Variant {
        float startPush;            ///< m/s of velocity change along the car's forward axis when first enabled
        float nightBrakeIntensity;  ///< brake-light intensity in night mode
        /// false (variant 1): in control the hazard lights are left alone; crashed they swell
        /// towards 3 at factor Δt in even half-seconds and hold in odd ones.
        /// true (variant 2): in control they are 0; crashed they go towards 3 (even) or 0 (odd)
        /// at factor 10 × Δt, so they blink once per game second.
        bool blinkingHazards;
    };
    virtual const Variant& variant() const = 0;

private:
    void SetWheels(float motor, float brakeTorque);

    // Run-time state.
    engine::Ref<engine::RigidBody> rigid_;
};
