// The raycast wheel on a 1500 kg car: resting, holding on a slope, accelerating, braking,
// steering, sliding on low grip, a long straight, the wheel's outputs, and the inputs that
// wake a parked car.

#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/core/Log.h"
#include "engine/physics/detail/StillPath.h"

#include <cmath>
#include <cstring>
#include <limits>

using namespace engine;
using namespace physics_test;

namespace {

/// N·m on each rear wheel: 2200 at the axle, just inside what the tyres transmit.
constexpr float kRearTorque = 1100.0f;

class WheelTest : public PhysicsScene {
protected:
    /// A road of 100 m static boxes along +z (top at y = 0), 20 m wide.
    void Road(float lengthMetres) {
        for (float z = -50.0f; z < lengthMetres + 50.0f; z += 100.0f) StaticBox("Road", {0, -0.5f, z + 50.0f}, {20, 1, 100});
    }
    /// Yaw of the car in degrees, signed (positive: turned right, towards +x).
    static float Yaw(const Car& car) {
        Vector3 f = car.transform().forward();
        return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    }
    /// Full throttle on the rear wheels up to a speed value, then coasting.
    void DriveTo(Car& car, float speedValue, float maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds / kStep) && car.SpeedValue() < speedValue; ++i) {
            car.Drive(kRearTorque);
            Steps(1);
        }
        car.Drive(0.0f);
    }
};

TEST_F(WheelTest, CarRestsOnFlatGroundWithoutCreepOrJitter) {
    Road(100);
    Car car = MakeCar(t.world, {0, 0.3f, 0});
    Seconds(3.0f);
    for (WheelCollider* w : car.wheels) {
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit)) << w->name();
        EXPECT_NEAR(hit.force, 1500.0f * 9.81f / 4.0f, 1500.0f * 9.81f * 0.05f) << "each wheel carries a quarter";
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    }
    Vector3 rest = car.transform().position();
    float maxSpeed = 0.0f;
    for (int i = 0; i < 500; ++i) {
        Steps(1);
        maxSpeed = Mathf::Max(maxSpeed, car.body->velocity().Magnitude());
    }
    EXPECT_LT(Vector3::Distance(car.transform().position(), rest), 1e-3f);
    EXPECT_LT(maxSpeed, 1e-3f);
    EXPECT_GT(car.transform().up().y, 0.9999f);
}

TEST_F(WheelTest, BrakedCarHoldsOnATenPercentSlope) {
    Quaternion slope = Quaternion::Euler(-std::atan(0.1f) * Mathf::Rad2Deg, 0, 0);  // rises towards +z
    StaticBox("Slope", {0, 0, 0}, {20, 1, 200}, slope);
    Vector3 surface = slope * Vector3{0, 0.5f, 0};
    Car car = MakeCar(t.world, surface + Vector3{0, 0.3f, 0}, slope);
    car.Brake(2000.0f);
    Seconds(2.0f);
    Vector3 held = car.transform().position();
    Seconds(10.0f);
    EXPECT_LT(Vector3::Distance(car.transform().position(), held), 5e-3f) << "no creep down the slope";
    // Released, it rolls down (towards -z).
    car.Brake(0.0f);
    Seconds(3.0f);
    EXPECT_LT(car.transform().position().z, held.z - 2.0f);
}

TEST_F(WheelTest, AcceleratesSmoothlyAndRpmMatchesGroundSpeed) {
    Road(3000);
    Car car = MakeCar(t.world, {0, 0.3f, 0});
    Seconds(1.0f);
    float last = 0.0f, worstDrop = 0.0f;
    float t150 = -1.0f;
    for (int i = 0; i < 60 * 50 && car.SpeedValue() < 200.0f; ++i) {
        car.Drive(kRearTorque);
        Steps(1);
        float s = car.SpeedValue();
        worstDrop = Mathf::Max(worstDrop, last - s);
        last = s;
        if (t150 < 0.0f && s >= 150.0f) t150 = static_cast<float>(i) * kStep;
    }
    EXPECT_GE(car.SpeedValue(), 200.0f);
    EXPECT_GT(t150, 5.0f) << "a believable pull, not a jump";
    EXPECT_LT(t150, 30.0f);
    EXPECT_LT(worstDrop, 0.2f) << "no surges or stalls";
    EXPECT_LT(Mathf::Abs(car.transform().position().x), 0.5f) << "straight";
    // Coasting on: every wheel rolls at v / (2 pi r) x 60.
    car.Drive(0.0f);
    Seconds(1.0f);
    float v = car.transform().InverseTransformDirection(car.body->velocity()).z;
    float expected = v / (2.0f * Mathf::PI * 0.35f) * 60.0f;
    for (WheelCollider* w : car.wheels) EXPECT_NEAR(w->rpm(), expected, expected * 0.01f) << w->name();
}

TEST_F(WheelTest, BrakesToAStopInAStraightLine) {
    Road(1000);
    Car car = MakeCar(t.world, {0, 0.3f, 0});
    Seconds(1.0f);
    DriveTo(car, 100.0f, 30.0f);
    float startZ = car.transform().position().z;
    float speed = car.body->velocity().Magnitude();
    car.Brake(2500.0f);
    Seconds(8.0f);
    EXPECT_LT(car.body->velocity().Magnitude(), 0.05f);
    float distance = car.transform().position().z - startZ;
    // Between full grip (v² / 2g) and a locked slide at the asymptote (v² / g).
    EXPECT_GT(distance, speed * speed / (2.0f * 9.81f) * 0.9f);
    EXPECT_LT(distance, speed * speed / 9.81f * 1.1f);
    EXPECT_LT(Mathf::Abs(car.transform().position().x), 0.3f);
    EXPECT_LT(Mathf::Abs(Yaw(car)), 1.0f);
}

TEST_F(WheelTest, SteersRightAndLowSidewaysStiffnessSlides) {
    struct Result {
        float yaw = 0, maxSlip = 0;
    };
    auto corner = [this](float stiffness, float x) {
        Floor({2000, 1, 2000});
        Car car = MakeCar(t.world, {x, 0.3f, 0});
        Seconds(1.0f);
        DriveTo(car, 36.0f, 10.0f);  // 12 m/s
        car.SidewaysStiffness(stiffness);
        Result r;
        for (int i = 0; i < 100; ++i) {  // 2 s with the wheel at 6 degrees
            car.Steer(6.0f);
            car.Drive(300.0f);
            Steps(1);
            for (WheelCollider* w : car.wheels) {
                WheelHit hit;
                if (w->GetGroundHit(hit)) r.maxSlip = Mathf::Max(r.maxSlip, Mathf::Abs(hit.sidewaysSlip));
            }
        }
        r.yaw = Yaw(car);
        return r;
    };
    Result grip = corner(1.0f, 0.0f);
    Result oil = corner(0.25f, 500.0f);
    // Radius about wheelbase / tan(6°) = 27 m: 0.45 rad/s at 12 m/s (0.55 g), about 52° in 2 s.
    EXPECT_GT(grip.yaw, 35.0f);
    EXPECT_LT(grip.yaw, 65.0f);
    EXPECT_LT(grip.maxSlip, 0.12f) << "gripping";
    EXPECT_LT(oil.yaw, grip.yaw * 0.75f) << "slides wide instead of turning";
}

TEST_F(WheelTest, OilSlickKickSpinsALowGripCarIntoASlide) {
    // The car is yanked about its up axis at 20 m/s; gripping tyres stop the rotation, tyres
    // at a quarter of their sideways stiffness let the car slide on sideways.
    auto driftAfterKick = [this](float stiffness, float x) {
        Floor({2000, 1, 2000});
        Car car = MakeCar(t.world, {x, 0.3f, 0});
        Seconds(1.0f);
        DriveTo(car, 60.0f, 10.0f);
        car.SidewaysStiffness(stiffness);
        car.body->SetAngularVelocity({0, 1.2f, 0});
        Seconds(0.6f);
        return Vector3::Angle(car.transform().forward(), car.body->velocity());
    };
    float grip = driftAfterKick(1.0f, 0.0f);
    float oil = driftAfterKick(0.25f, 500.0f);
    // Gripping tyres leave a slip angle of a few degrees (about 8 with exact ground hits).
    EXPECT_LT(grip, 12.0f) << "oil " << oil;
    EXPECT_GT(oil, 20.0f) << "grip " << grip;
    EXPECT_GT(oil, 2.5f * grip);
}

TEST_F(WheelTest, StaysStableOverATenKilometreStraight) {
    Road(10100);
    Car car = MakeCar(t.world, {0, 0.3f, 0});
    car.body->collisionDetectionMode = CollisionDetectionMode::Continuous;
    Seconds(1.0f);
    float minUp = 1.0f, maxX = 0.0f, maxSpeed = 0.0f;
    int steps = 0;
    while (car.transform().position().z < 10000.0f && steps < 20000) {
        car.Drive(car.SpeedValue() < 180.0f ? kRearTorque : 0.0f);
        Steps(1);
        ++steps;
        minUp = Mathf::Min(minUp, car.transform().up().y);
        maxX = Mathf::Max(maxX, Mathf::Abs(car.transform().position().x));
        maxSpeed = Mathf::Max(maxSpeed, car.SpeedValue());
    }
    EXPECT_GE(car.transform().position().z, 10000.0f);
    EXPECT_GT(minUp, 0.99f);
    EXPECT_LT(maxX, 10.0f) << "on the 20 m road without a driver steering";
    EXPECT_LT(maxSpeed, 190.0f);
    for (WheelCollider* w : car.wheels) EXPECT_TRUE(w->isGrounded()) << w->name();
}

TEST_F(WheelTest, FastWheeledCarStopsAtAThinWall) {
    Road(200);
    StaticBox("Wall", {0, 1, 120}, {20, 3, 0.5f});
    Car car = MakeCar(t.world, {0, 0.3f, 0});
    car.body->collisionDetectionMode = CollisionDetectionMode::Continuous;
    Seconds(1.0f);
    car.body->SetVelocity({0, 0, 100.0f});  // speed value 300
    Seconds(2.0f);
    EXPECT_LT(car.transform().position().z + 2.1f, 120.0f) << "the nose stays on this side of the wall";
}

TEST_F(WheelTest, WheelPoseFollowsSuspensionSteerAndSpin) {
    Road(100);
    Car car = MakeCar(t.world, {0, 0.3f, 0});
    Seconds(2.0f);
    WheelCollider& fl = *car.wheels[0];
    Vector3 pos;
    Quaternion rot;
    fl.GetWorldPose(pos, rot);
    EXPECT_NEAR(pos.y, 0.35f, 0.01f) << "the wheel stands on the road";
    fl.SetSteerAngle(20.0f);
    fl.GetWorldPose(pos, rot);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), rot * Vector3::Forward(), Vector3::Up()), 20.0f, 0.5f);
    // Lifted off the ground, the wheel hangs at full travel and reports no hit.
    car.transform().SetPosition({0, 3, 0});
    car.body->useGravity = false;
    car.body->SetVelocity({});
    Steps(1);
    WheelHit hit;
    EXPECT_FALSE(fl.GetGroundHit(hit));
    fl.GetWorldPose(pos, rot);
    EXPECT_NEAR(pos.y, fl.transform().position().y - 0.25f, 1e-3f);
}

TEST_F(WheelTest, AParkedCarSleepsUntilOneOfItsWheelInputsChanges) {
    struct Row {
        const char* what;
        void (*set)(Car&);
        bool wakes;
    } rows[] = {
        {"steer angle changed", [](Car& c) { c.wheels[0]->SetSteerAngle(20.0f); }, true},
        {"brake torque changed", [](Car& c) { c.wheels[3]->SetBrakeTorque(500.0f); }, true},
        {"motor torque set", [](Car& c) { c.wheels[2]->SetMotorTorque(100.0f); }, true},
        {"the same steer angle again", [](Car& c) { c.Steer(0.0f); }, false},
        {"the same brake torque again", [](Car& c) { c.Brake(0.0f); }, false},
        {"no motor torque again", [](Car& c) { c.Drive(0.0f); }, false},
    };
    // One parked car per row, 10 m apart, each its own sleeping island.
    Floor();
    std::vector<Car> cars;
    for (size_t i = 0; i < std::size(rows); ++i)
        cars.push_back(MakeCar(t.world, {10.0f * static_cast<float>(i), 0.3f, 0}, {}, rows[i].what));
    Seconds(4.0f);
    for (size_t i = 0; i < std::size(rows); ++i) {
        ASSERT_TRUE(cars[i].body->IsSleeping()) << rows[i].what;
        rows[i].set(cars[i]);
    }
    Steps(1);
    for (size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(cars[i].body->IsSleeping(), !rows[i].wakes) << rows[i].what;

    // The woken car follows its inputs: steered right and driven, it turns right.
    Car& steered = cars[0];
    steered.Steer(20.0f);
    for (int i = 0; i < 100; ++i) {
        steered.Drive(kRearTorque);
        Steps(1);
    }
    EXPECT_GT(Yaw(steered), 10.0f);
}

}  // namespace

namespace {

// What a NaN tilt setting or a broken controller hands the physics: never reaches Bullet.
TEST_F(WheelTest, NonFiniteInputsCountAsZeroAndTheCarStaysFinite) {
    Road(100);
    Car car = MakeCar(t.world, {0, 0.3f, 0});
    Seconds(1.0f);
    LogCapture log;
    const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 50; ++i) {
        car.Drive(nan);
        car.wheels[0]->SetSteerAngle(inf);
        car.wheels[1]->SetBrakeTorque(-inf);
        car.body->AddForce({nan, 0, 0});
        car.body->AddTorque({0, inf, 0});
        Steps(1);
    }
    EXPECT_EQ(car.wheels[2]->motorTorque(), 0.0f);
    EXPECT_EQ(car.wheels[0]->steerAngle(), 0.0f);
    const Vector3 p = car.transform().position(), v = car.body->velocity();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    EXPECT_LE(log.Count(LogLevel::Warning, "non-finite"), 5);  // one per kind, not per call
}

}  // namespace
// A car locked to the road axis (as traffic is: motion along z only, no rotation) takes the
// solver's path without angular terms; it must move exactly as the full solve moves it.
namespace {

struct LockedCase {
    const char* name;
    float startSpeed;   ///< m/s along z
    float rearTorque;   ///< N·m on each rear wheel
    float brakeTorque;  ///< N·m on each wheel
    float steer;        ///< degrees on the front wheels
    float sideways;     ///< sideways friction stiffness
};

/// Positions, velocities and wheel outputs of a locked car after 150 steps.
std::vector<float> LockedRun(const LockedCase& c, bool stillPath) {
    engine::detail::wheelStillPath = stillPath;
    test::TestWorld t;
    for (float z = -50.0f; z < 600.0f; z += 100.0f) {
        SceneObject* road = t.world.CreateObject("Road");
        road->transform().SetPosition({0, -0.5f, z + 50.0f});
        road->AddComponent<BoxCollider>()->size = {20, 1, 100};
    }
    Car car = MakeCar(t.world, {0, 0.15f, 0});
    car.body->constraints = 118;  // motion along z only
    car.SidewaysStiffness(c.sideways);
    t.Frames(1, kStep);
    car.body->SetVelocity({0, 0, c.startSpeed});
    std::vector<float> out;
    for (int i = 0; i < 150; ++i) {
        car.Drive(i < 100 ? c.rearTorque : 0.0f);
        car.Brake(i >= 60 ? c.brakeTorque : 0.0f);
        car.Steer(c.steer);
        t.Frames(1, kStep);
        const Vector3 p = car.transform().position(), v = car.body->velocity();
        out.insert(out.end(), {p.x, p.y, p.z, v.x, v.y, v.z});
        for (WheelCollider* w : car.wheels) {
            WheelHit hit;
            const bool grounded = w->GetGroundHit(hit);
            out.insert(out.end(), {w->rpm(), grounded ? hit.forwardSlip : -9.0f, grounded ? hit.sidewaysSlip : -9.0f,
                                   grounded ? hit.force : -9.0f});
        }
    }
    engine::detail::wheelStillPath = true;
    return out;
}

}  // namespace

TEST(LockedWheelPath, MovesALockedCarAsTheFullSolveDoes) {
    const LockedCase cases[] = {
        {"accelerates from rest", 0.0f, 1100.0f, 0.0f, 0.0f, 1.0f},
        {"cruises then coasts", 20.0f, 400.0f, 0.0f, 0.0f, 1.0f},
        {"brakes hard to a stop", 25.0f, 0.0f, 6000.0f, 0.0f, 1.0f},
        {"wheelspin on low grip", 0.0f, 4000.0f, 0.0f, 0.0f, 0.3f},
        {"steered front wheels scrub", 15.0f, 600.0f, 1500.0f, 12.0f, 1.0f},
    };
    for (const LockedCase& c : cases) {
        const std::vector<float> reduced = LockedRun(c, true), full = LockedRun(c, false);
        ASSERT_EQ(reduced.size(), full.size()) << c.name;
        EXPECT_EQ(0, std::memcmp(reduced.data(), full.data(), reduced.size() * sizeof(float))) << c.name;
        EXPECT_GT(reduced[reduced.size() - 22 + 2], 0.0f) << c.name << ": the car went along the road";
    }
}
