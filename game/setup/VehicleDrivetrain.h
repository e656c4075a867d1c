#pragma once
// VehicleDrivetrain: which wheels a car's engine drives and the motor torque each of them
// gets (N·m) in one physics step. Shared by the player cars and the arena's AI cars; the
// engine (VehicleEngine), the gearbox (VehicleTransmission) and the torque split
// (VehicleDifferential) feed it.

#include "game/setup/CarWheels.h"

struct DrivenAxles {
    bool front = false;
    bool rear = true;

    /// 0 FWD, 1 RWD, 2 AWD (the order of both car components' WheelDrive).
    static DrivenAxles Of(int wheelDrive) { return {wheelDrive == 0 || wheelDrive == 2, wheelDrive == 1 || wheelDrive == 2}; }
};

class VehicleDrivetrain {
public:
    /// Front left, front right, rear left, rear right, then the extra rear wheels (always
    /// driven, share 1): a driven wheel gets torqueAt(its side's share), the others 0.
    template <typename TorqueAt>
    static void Drive(const CarWheels& w, DrivenAxles axles, float leftShare, float rightShare, TorqueAt torqueAt) {
        auto drive = [&](const engine::Ref<engine::WheelCollider>& wheel, bool driven, float share) {
            if (engine::WheelCollider* c = wheel.Get()) c->SetMotorTorque(driven ? torqueAt(share) : 0.0f);
        };
        drive(w.FrontLeftWheelCollider, axles.front, leftShare);
        drive(w.FrontRightWheelCollider, axles.front, rightShare);
        drive(w.RearLeftWheelCollider, axles.rear, leftShare);
        drive(w.RearRightWheelCollider, axles.rear, rightShare);
        for (auto& wheel : w.ExtraRearWheelsCollider) drive(wheel, true, 1.0f);
    }
};
