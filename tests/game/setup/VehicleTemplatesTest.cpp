// The player-car templates (assets/resources/PlayerVehicles/Car1 … Car10 but Car9, the
// helicopter, which has its own suite) and the light shaft: what the spawner and the game expect of each, and that each one drives —
// full gas on the desktop axis from rest on flat ground past a speed value of 100, on to its
// top speed, a stop on the brake, an S-bend at 100 and low-speed turns both ways.
//
// The suite prints each car's measured figures (game seconds, speed values):
//   game_tests --gtest_filter='VehicleTemplates*'

#include "engine/data/Resources.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/setup/HighwayRules.h"
#include "game/setup/WheelMarks.h"
#include "game/vehicles/VehicleCameraConfig.h"
#include "tests/game/setup/VehicleTestWorld.h"

#include <cstdio>
#include <set>

using namespace engine;

namespace {

using vehicletest::AssetResourceRoot;

// Loads the shipped vehicle templates, checks how each is put together and then drives it through
// a fixed course. Both loops over the cars run from 1 to 10, skip this number and build a new
// world per car, so a car starts with no leftovers of the one before. In the driving test the
// phases build on each other: each one takes over the speed and heading that the last one left.
// The figures gathered on the way are printed in one table after the last car.
constexpr int kHelicopter = 9;  // Car9 (vehicle index 8) flies; the others are cars

class VehicleTemplatesTest : public vehicletest::VehicleWorld {
protected:
    // Counts lights by the exact name of their object, so a differently spelled name counts as
    // missing.
    int LightsNamed(const std::string& name) {
        int n = 0;
        for (Light* l : car->GetComponentsInChildren<Light>())
            if (l->name() == name) ++n;
        return n;
    }
    // Goes down the whole tree, because each object has a layer of its own and a correct root says
    // nothing about its children. EXPECT lets it carry on and list every wrong object by path.
    void ExpectLayerEverywhere(Transform& t, int layer) {
        EXPECT_EQ(t.sceneObject().layer(), layer) << t.sceneObject().Path();
        for (Transform* c : t.children()) ExpectLayerEverywhere(*c, layer);
    }
    float Yaw() const { return HighwayRules::CenterAngle(car->transform().eulerAngles().y); }
};

TEST_F(VehicleTemplatesTest, EveryCarCarriesWhatTheGameExpects) {
    // Collects the distinct drive types over all cars; duplicates fall away, so a size of 3 at the
    // end means that each type occurs at least once.
    std::set<int> drives;
    for (int i = 1; i <= 10; ++i) {
        if (i == kHelicopter) continue;
        std::string name = "Car" + std::to_string(i);
        SCOPED_TRACE(name);
        NewWorld();
        ASSERT_NE(Spawn(AssetResourceRoot(), "PlayerVehicles/" + name, {0, 0.05f, 0}), nullptr);
        EXPECT_EQ(car->tag(), "Player");
        ExpectLayerEverywhere(car->transform(), LayerMask::NameToLayer("Vehicle"));
        ASSERT_NE(body, nullptr);
        EXPECT_GE(body->mass, 1200.0f);
        EXPECT_LE(body->mass, 1800.0f);
        EXPECT_LT(body->centerOfMass.y, 0.55f) << "centre of mass kept low";
        ASSERT_NE(controller, nullptr);
        EXPECT_NE(car->GetComponent<VehicleCameraConfig>(), nullptr);
        drives.insert(controller->wheelDrive);

        auto wheels = car->GetComponentsInChildren<WheelCollider>();
        ASSERT_EQ(wheels.size(), 4u);
        for (WheelCollider* w : wheels) {
            EXPECT_NE(w->GetComponent<WheelMarks>(), nullptr) << w->sceneObject().Path();
            EXPECT_FLOAT_EQ(w->sidewaysFriction.stiffness, 1.0f);
            // The visible wheel has to hang below its collider, as the search starts there and not
            // at the car.
            auto* model = w->GetComponentInChildren<MeshRenderer>();
            ASSERT_NE(model, nullptr);
            EXPECT_EQ(model->mesh->name(), "Wheel");
        }
        // Loops over the addresses of the references so that nothing is copied; EXPECT_TRUE then
        // asks whether each one is set.
        for (auto* ref : {&controller->FrontLeftWheelCollider, &controller->FrontRightWheelCollider,
                          &controller->RearLeftWheelCollider, &controller->RearRightWheelCollider})
            EXPECT_TRUE(*ref);
        for (auto* ref : {&controller->FrontLeftWheelTransform, &controller->FrontRightWheelTransform,
                          &controller->RearLeftWheelTransform, &controller->RearRightWheelTransform})
            EXPECT_TRUE(*ref);

        EXPECT_EQ(LightsNamed("Head light"), 2);
        EXPECT_EQ(controller->headLights.size(), 2u);
        EXPECT_FALSE(controller->brakeLights.empty());
        EXPECT_FALSE(controller->reverseLights.empty());
        for (auto* list : {&controller->headLights, &controller->brakeLights, &controller->reverseLights})
            for (auto& l : *list) EXPECT_TRUE(l);
        EXPECT_GE(car->GetComponentsInChildren<TrailRenderer>().size(), 2u);
        EXPECT_TRUE(controller->engineClip && controller->skidClip && controller->hornClip && controller->engineStartClip);
        EXPECT_FALSE(controller->crashClips.empty());
        EXPECT_FALSE(controller->gearShiftingClips.empty());
        // The gear table and the separately stored gear count must agree, or one of them would
        // describe gears that the other lacks.
        EXPECT_EQ(static_cast<int>(controller->gears.size()), controller->totalGears);
    }
    EXPECT_EQ(drives.size(), 3u) << "front, rear and all-wheel drive among the cars";
}

TEST_F(VehicleTemplatesTest, ThePoliceCarCarriesSirenLights) {
    ASSERT_NE(Spawn(AssetResourceRoot(), "PlayerVehicles/Car5", {0, 0.05f, 0}), nullptr);
    EXPECT_EQ(LightsNamed("Siren Red"), 1);
    EXPECT_EQ(LightsNamed("Siren Blue"), 1);
}

TEST_F(VehicleTemplatesTest, LightShaftIsAGlowingBeam) {
    // No car is spawned here, so the resource root has to be set by hand before the template is
    // loaded.
    Resources::SetRoot(AssetResourceRoot());
    SceneObject* shaft = Resources::LoadTemplate("LightShaft");
    ASSERT_NE(shaft, nullptr);
    auto renderers = shaft->GetComponentsInChildren<MeshRenderer>(true);
    // Without this the loop below would pass on a template that has no renderers at all.
    ASSERT_FALSE(renderers.empty());
    for (MeshRenderer* r : renderers) {
        EXPECT_EQ(r->EffectiveBlend(), BlendMode::Additive);
        EXPECT_FALSE(r->castShadows);
    }
}

TEST_F(VehicleTemplatesTest, EveryCarDrivesBrakesAndSteers) {
    struct Figures {
        // The -1 marks a time that hasn't been measured, which 0 couldn't do.
        float zeroTo100 = -1, topSpeed = 0, stopFrom = 0, stopSeconds = -1, turnYaw = 0;
    };
    std::vector<Figures> all;
    for (int i = 1; i <= 10; ++i) {
        if (i == kHelicopter) continue;
        std::string name = "Car" + std::to_string(i);
        SCOPED_TRACE(name);
        NewWorld();
        ASSERT_NE(Spawn(AssetResourceRoot(), "PlayerVehicles/" + name, {0, 0.05f, 0}), nullptr);
        Figures f;
        Run(1.0f);
        EXPECT_LT(body->velocity().Magnitude(), 0.05f) << "no creeping at rest";

        // Full gas from rest: past 100, then on for 45 s of game time to its top speed.
        Axis("Vertical", 1.0f);
        f.zeroTo100 = RunUntil([&] { return controller->speed >= 100.0f; }, 30.0f);
        EXPECT_GE(controller->speed, 100.0f);
        // Lowest upward tilt seen by drive(): 1 is upright, 0 lies on its side. It is kept across
        // all calls, so the later check covers the top-speed run as well as the S-bend. Braking
        // doesn't go through drive() and has its own check.
        float minUp = 1.0f;
        // Samples after every step, because a peak speed or a brief tilt between the start and end
        // of a phase would otherwise be missed.
        auto drive = [&](float seconds) {
            for (double until = Time::timeAsDouble() + seconds; Time::timeAsDouble() < until;) {
                Steps(1);
                f.topSpeed = std::max(f.topSpeed, controller->speed);
                minUp = std::min(minUp, car->transform().up().y);
            }
        };
        drive(45.0f);
        EXPECT_LE(f.topSpeed, controller->maxSpeed + 8.0f);
        // Together with the line above this gives a window around the limit: a car with a maxSpeed
        // of 200 must peak between 190 and 208.
        EXPECT_GE(f.topSpeed, controller->maxSpeed - 10.0f) << "reaches its top speed";
        EXPECT_NEAR(car->transform().position().x, 0.0f, 3.0f) << "runs straight";

        // Full brake to a stop.
        f.stopFrom = controller->speed;
        Axis("Vertical", -1.0f);
        f.stopSeconds = RunUntil([&] { return std::abs(ForwardSpeed()) < 0.1f; }, 20.0f);
        EXPECT_LT(f.stopSeconds, 12.0f);
        EXPECT_GT(car->transform().up().y, 0.85f);

        // Back up to 100 and an S-bend there: it turns and stays on its wheels.
        Axis("Vertical", 0.0f);
        Run(0.5f);
        Axis("Vertical", 1.0f);
        RunUntil([&] { return controller->speed >= 100.0f; }, 30.0f);
        Axis("Horizontal", 0.5f);
        // The heading here needn't be 0 after the earlier phases, so the bend is measured as a
        // difference. DeltaAngle takes the short way round, which keeps a step across ±180 from
        // counting as a full turn.
        float startYaw = Yaw();
        drive(2.0f);
        EXPECT_GT(Mathf::DeltaAngle(startYaw, Yaw()), 10.0f) << "turns right at speed";
        // Half steering the other way for the same time, then straight on, so that the change of
        // load from side to side is part of the upright check.
        Axis("Horizontal", -0.5f);
        drive(2.0f);
        Axis("Horizontal", 0.0f);
        drive(1.0f);
        EXPECT_GT(minUp, 0.85f) << "stays upright";
        Axis("Vertical", -1.0f);
        RunUntil([&] { return std::abs(ForwardSpeed()) < 0.1f; }, 20.0f);

        // Release, pull away and turn: the yaw follows the steering, both ways.
        auto turned = [&](float seconds) {
            // Adds up the small turn of each step instead of comparing start and end. A tight turn
            // can pass 180 degrees in 3 s: 200 degrees to the right would read as -160 from a
            // single difference, but the sum stays at 200.
            float sum = 0.0f, last = Yaw();
            for (double until = Time::timeAsDouble() + seconds; Time::timeAsDouble() < until;) {
                Steps(1);
                sum += Mathf::DeltaAngle(last, Yaw());
                last = Yaw();
            }
            return sum;
        };
        // Lets go of the brake held since the last stop before pulling away with part gas.
        Axis("Vertical", 0.0f);
        Run(0.5f);
        Axis("Vertical", 0.6f);
        Axis("Horizontal", 1.0f);
        f.turnYaw = turned(3.0f);
        EXPECT_GT(f.turnYaw, 30.0f) << "steers right";
        Axis("Horizontal", -1.0f);
        // Starts from zero again but with the car still turning right, so the left turn must also
        // outweigh what is left of the right one.
        EXPECT_LT(turned(3.0f), -30.0f) << "steers left";
        // Clears both axes so that no input from this car is still held when the next one is set
        // up.
        Axis("Vertical", std::nullopt);
        Axis("Horizontal", std::nullopt);
        all.push_back(f);
    }
    std::printf("\n  car    0-100 s   top speed   brake from   stop s   low-speed turn (deg in 3 s)\n");
    for (size_t i = 0; i < all.size(); ++i)
        std::printf("  Car%-3zu %7.2f   %9.1f   %10.1f   %6.2f   %6.1f\n", i + 1, all[i].zeroTo100, all[i].topSpeed,
                    all[i].stopFrom, all[i].stopSeconds, all[i].turnYaw);
}

}  // namespace
