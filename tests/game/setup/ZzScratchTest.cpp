/*
 * Prints, for each car and three rising speed targets, the largest slip angle and yaw rate seen
 * under full gas while the steering goes right, left and back to centre, with no limits set on the
 * figures.
 */
#include "engine/physics/WheelCollider.h"
#include "game/setup/VehicleDrivetrain.h"
#include "tests/game/setup/VehicleTestWorld.h"
#include <cstdio>
#include <cstdlib>
using namespace engine;
namespace {
class Scratch : public vehicletest::VehicleWorld {};
TEST_F(Scratch, Probe) {
    for (int c = 1; c <= 10; ++c) {
        NewWorld();
        ASSERT_NE(Spawn(vehicletest::AssetResourceRoot(), "PlayerVehicles/Car" + std::to_string(c), {0, 0.05f, 0}), nullptr);
        Run(1.0f);
        Axis("Vertical", 1.0f);
        for (float target : {60.0f, 100.0f, 140.0f}) {
            RunUntil([&] { return controller->speed >= target; }, 30.0f);
            float maxSlip = 0, maxRate = 0;
            for (float steer : {1.0f, -1.0f, 0.0f}) {
                Axis("Horizontal", steer);
                // 75 steps of 0.02 s hold each steering value for 1.5 s.
                for (int i = 0; i < 75; ++i) {
                    Steps(1);
                    Vector3 local = car->transform().InverseTransformDirection(body->velocity());
                    // Angle between travel and the car's long axis, in degrees through 57.3: 1 m/s
                    // sideways at 10 forward gives about 5.7.
                    float slip = std::abs(std::atan2(local.x, std::abs(local.z))) * 57.3f;
                    maxSlip = std::max(maxSlip, slip);
                    maxRate = std::max(maxRate, std::abs(body->angularVelocity().y));
                }
            }
            std::printf("Car%d at %.0f: max slip angle %.1f deg, max yaw rate %.2f, up %.2f, speed now %.1f\n", c, target, maxSlip, maxRate, car->transform().up().y, controller->speed);
            Axis("Horizontal", 0.0f);
        }
    }
}
}
