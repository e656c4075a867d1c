#pragma once
// CarWheels: a four-wheeled car's wheel colliders and wheel models (plus any extra rear
// wheels), and the writes that go to several of them at once: front steer, brakes, the
// wheel models' poses. Shared by the player cars and the arena's AI cars, whose components
// inherit it so that the scenes keep naming the fields on the component.

#include "engine/physics/WheelCollider.h"
#include "engine/scene/Transform.h"

#include <vector>

struct CarWheels {
    engine::Ref<engine::WheelCollider> FrontLeftWheelCollider;
    engine::Ref<engine::WheelCollider> FrontRightWheelCollider;
    engine::Ref<engine::WheelCollider> RearLeftWheelCollider;
    engine::Ref<engine::WheelCollider> RearRightWheelCollider;
    std::vector<engine::Ref<engine::WheelCollider>> ExtraRearWheelsCollider;  ///< driven and braked like the rear wheels
    engine::Ref<engine::Transform> FrontLeftWheelTransform;  ///< wheel models
    engine::Ref<engine::Transform> FrontRightWheelTransform;
    engine::Ref<engine::Transform> RearLeftWheelTransform;
    engine::Ref<engine::Transform> RearRightWheelTransform;
    std::vector<engine::Ref<engine::Transform>> ExtraRearWheelsTransform;

    /// rpm of a wheel, 0 when it is missing.
    static float Rpm(const engine::Ref<engine::WheelCollider>& wheel) { return wheel ? wheel->rpm() : 0.0f; }

    /// Degrees on both front wheels.
    void SetFrontSteer(float angle) const;
    /// N·m on the front wheels and on the rear (and extra rear) wheels.
    void SetBrakes(float front, float rear) const;
    /// The wheels there are: front left, front right, rear left, rear right, then the extras.
    std::vector<engine::WheelCollider*> All() const;
    /// Each model takes the world pose of its active collider.
    void AlignModels() const;
};
