/*
 * Fans one steer angle, brake torque or pose update out to the wheels a car has. Missing
 * references are skipped one by one, so a car with some wheels unset still works.
 */
#include "game/setup/CarWheels.h"

using namespace engine;

void CarWheels::SetFrontSteer(float angle) const {
    if (WheelCollider* w = FrontLeftWheelCollider.Get()) w->SetSteerAngle(angle);
    if (WheelCollider* w = FrontRightWheelCollider.Get()) w->SetSteerAngle(angle);
}

void CarWheels::SetBrakes(float front, float rear) const {
    if (WheelCollider* w = FrontLeftWheelCollider.Get()) w->SetBrakeTorque(front);
    if (WheelCollider* w = FrontRightWheelCollider.Get()) w->SetBrakeTorque(front);
    if (WheelCollider* w = RearLeftWheelCollider.Get()) w->SetBrakeTorque(rear);
    if (WheelCollider* w = RearRightWheelCollider.Get()) w->SetBrakeTorque(rear);
    // The extra wheels share the rear torque, so they also receive the handbrake and the rolling
    // drag.
    for (auto& r : ExtraRearWheelsCollider)
        if (WheelCollider* w = r.Get()) w->SetBrakeTorque(rear);
}

// Missing wheels leave no gap in the list, so an index does not identify a wheel: without a front
// left one, entry 0 is the front right.
std::vector<WheelCollider*> CarWheels::All() const {
    std::vector<WheelCollider*> out;
    for (const Ref<WheelCollider>* w : {&FrontLeftWheelCollider, &FrontRightWheelCollider, &RearLeftWheelCollider,
                                        &RearRightWheelCollider})
        if (WheelCollider* wheel = w->Get()) out.push_back(wheel);
    for (const auto& w : ExtraRearWheelsCollider)
        if (WheelCollider* wheel = w.Get()) out.push_back(wheel);
    return out;
}

void CarWheels::AlignModels() const {
    auto align = [](const Ref<WheelCollider>& collider, const Ref<Transform>& model) {
        WheelCollider* w = collider.Get();
        Transform* m = model.Get();
        // The model of a switched-off collider keeps its last pose.
        if (!w || !m || !w->isActiveAndEnabled()) return;
        Vector3 position;
        Quaternion rotation;
        w->GetWorldPose(position, rotation);
        m->SetPositionAndRotation(position, rotation);
    };
    align(FrontLeftWheelCollider, FrontLeftWheelTransform);
    align(FrontRightWheelCollider, FrontRightWheelTransform);
    align(RearLeftWheelCollider, RearLeftWheelTransform);
    align(RearRightWheelCollider, RearRightWheelTransform);
    // Colliders and models pair up by index and the shorter list sets the end: four colliders with
    // two models align two.
    for (size_t i = 0; i < ExtraRearWheelsCollider.size() && i < ExtraRearWheelsTransform.size(); ++i)
        align(ExtraRearWheelsCollider[i], ExtraRearWheelsTransform[i]);
}
