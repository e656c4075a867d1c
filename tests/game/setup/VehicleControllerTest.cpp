// The vehicle controller on the real engine: the test car of tests/data/vehicles (rear-wheel
// drive, 1400 kg, engine torque 1500, brake torque 800) on flat ground, driven through the
// desktop axes the way a keyboard or a headless input script drives it.

#include "engine/audio/EngineSoundGenerator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/render/SkidMarks.h"
#include "game/setup/MobileButtonPanel.h"
#include "game/setup/TouchPedal.h"
#include "game/setup/HighwayRules.h"
#include "game/setup/VehicleDifferential.h"
#include "game/setup/WheelMarks.h"
#include "tests/game/setup/VehicleTestWorld.h"

using namespace engine;

namespace {

using vehicletest::TestDataRoot;

// Puts a car into a fresh physics world, feeds it axis values, tilt, pedal presses or named
// messages, steps the world and compares controller, wheel, light and sound state with expected
// figures. Input takes two stages: a frame tick turns it into driverInput, and a physics step
// turns driverInput into steering, motor and brake torque. Tests therefore set an input first,
// then step at least once, then look. Table-driven tests that need a car build a new world per
// row, so one row's speed or pose can't reach the next. The first two tests need no world and
// check plain functions.
class VehicleControllerTest : public vehicletest::VehicleWorld {
protected:
    /// The test car at rest on the ground, settled for half a second.
    void SpawnTestCar(Vector3 position = {0, 0.05f, 0}, Vector3 euler = {}, bool highway = false) {
        // A failed ASSERT returns from this helper only, not from the test that called it, so the
        // calling test goes on after it.
        ASSERT_NE(Spawn(TestDataRoot(), "TestCar", position, euler), nullptr);
        // Set after the car exists but before the caller's next step, so the steps of the test
        // itself run under the chosen rules.
        controller->highwayMode = highway;
        if (highway) controller->highSpeedSteerAngle = 15.0f;
    }
    // The name must belong to an object on the car that has a WheelCollider: the result of Find is
    // dereferenced without a check.
    WheelCollider& Wheel(const char* name) { return *car->transform().Find(name)->sceneObject().GetComponent<WheelCollider>(); }
    Vector3 Position() const { return car->transform().position(); }
    // The signed form lets tests compare with 0: a car turned one degree left has a raw yaw of 359
    // but reads -1 here.
    float Yaw() const { return HighwayRules::CenterAngle(car->transform().eulerAngles().y); }
    /// Broken-off wheels: root copies of the wheel models with a body of their own.
    std::vector<RigidBody*> LooseWheels() const {
        // The name alone isn't enough, as wheel models still on the car share it; having no parent
        // and owning a RigidBody tells the broken-off copies apart. The result follows the order
        // of the world's object list, so callers can't tell left from right by index.
        std::vector<RigidBody*> out;
        for (auto& o : t->world().objects())
            if (o->name() == "Wheel Model" && !o->transform().parent())
                if (auto* rb = o->GetComponent<RigidBody>()) out.push_back(rb);
        return out;
    }
};

// [SECTION] pure drivetrain arithmetic

TEST(VehicleDrivetrainTest, CenterAngleIsTheYawAsASignedAngle) {
    // The rows pin down a range closed at -180 and open at 180: 179 stays as it is, while 180
    // already becomes 180 - 360 = -180.
    struct Row { float yaw, centre; } rows[] = {
        {0, 0},        // straight along +z
        {350, -10},    // turned left
        {180, -180},   // 180 counts as the upper half
        {179, 179},
        {10, 10},
    };
    for (const Row& r : rows) EXPECT_FLOAT_EQ(HighwayRules::CenterAngle(r.yaw), r.centre) << "yaw " << r.yaw;
}

TEST(VehicleDrivetrainTest, DifferentialSharesTorqueByWheelSpeed) {
    // The faster wheel keeps the full ratio and the slower one gets less: 355 / 400 = 0.8875 in
    // the first row. Swapping the speeds must swap the ratios. The standing axle has a speed sum
    // of 0, which must give 1 and not the result of a division by zero.
    struct Row { float right, left, rightRatio, leftRatio; } rows[] = {
        {300, 100, 1.0f, 0.8875f},  // difference 200 clamped to 50: (400 + 5 - 50) / 400
        {100, 300, 0.8875f, 1.0f},
        {-300, 100, 1.0f, 0.8875f}, // absolute rpm
        {100, 100, 1.0f, 1.0f},     // (0 + 200 + 5) / 200 clamps to 1
        {0, 0, 1.0f, 1.0f},         // a standing axle
    };
    for (const Row& r : rows) {
        // Ratios returns its results through these two. Starting from 0 makes an output left
        // unwritten fail, since every expected ratio is at least 0.8875.
        float right = 0, left = 0;
        VehicleDifferential::Ratios(r.right, r.left, right, left);
        EXPECT_NEAR(right, r.rightRatio, 1e-5f) << r.right << "/" << r.left;
        EXPECT_NEAR(left, r.leftRatio, 1e-5f) << r.right << "/" << r.left;
    }
}

// [SECTION] highway rules

TEST_F(VehicleControllerTest, HighwayCarDrivesItselfToTheMinimumSpeedAndCannotBrakeBelowIt) {
    struct Row { const char* what; float vertical; } rows[] = {
        {"no pedal", 0.0f},
        {"the brake held all along", -1.0f},  // no effect at or below 20
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        NewWorld();
        SpawnTestCar({0, 0.05f, 0}, {}, true);
        Axis("Vertical", r.vertical);
        Steps(1);  // the first frame tick reads it
        float peak = 0.0f;
        for (int i = 0; i < 400; ++i) {
            // Taken before the step because the step updates the speed. Compared with the value
            // after it, a car that braked from just above the minimum to just below it would look
            // as if it had braked illegally.
            const float before = controller->speed;  // what this step's braking sees
            Steps(1);
            // Applies to the brake row alone, and just to the steps that began at or below the
            // minimum; above it the brakes may act. ASSERT ends the test at the first bad step
            // instead of reporting up to 400 of them.
            if (r.vertical < 0.0f && before <= controller->minHighwaySpeed) {
                ASSERT_EQ(Wheel("FL").brakeTorque(), 0.0f) << "step " << i;
                ASSERT_EQ(Wheel("RL").brakeTorque(), 0.0f) << "step " << i;
            }
            peak = std::max(peak, controller->speed);
        }
        // The peak proves the car got to 20 by itself with no gas given and bounds the overshoot,
        // while the last check shows that it stays there and doesn't merely pass through.
        EXPECT_GE(peak, 20.0f);
        EXPECT_LT(peak, 26.0f);
        EXPECT_NEAR(controller->speed, 20.0f, 3.0f);  // held at the minimum
    }
}

TEST_F(VehicleControllerTest, HighwayBrakesActAboveTheMinimumSpeedFrontAtOneOverTwoPointFive) {
    SpawnTestCar({0, 0.05f, 0}, {}, true);
    Axis("Vertical", 1.0f);
    RunUntil([&] { return controller->speed > 60.0f; }, 20.0f);
    ASSERT_GT(controller->speed, 60.0f);
    Axis("Vertical", -1.0f);
    // The exact torques below hold for a full brake input only, so wait until driverInput has
    // arrived at -1; the extra step then carries it to the wheels.
    RunUntil([&] { return controller->driverInput.motor <= -1.0f; }, 2.0f);
    Steps(1);
    EXPECT_FLOAT_EQ(Wheel("RL").brakeTorque(), 800.0f);
    // The rear wheels get the whole 800, the front ones 800 / 2.5 = 320.
    EXPECT_FLOAT_EQ(Wheel("FL").brakeTorque(), 800.0f / 2.5f);
    float slowest = RunUntil([&] { return controller->speed < 25.0f; }, 10.0f);
    EXPECT_LT(slowest, 10.0f) << "the brakes slow the car down to the minimum speed";
    // The brake is still held during these three seconds. Without the cut-off at the minimum speed
    // the car would fall from about 25 to a standstill.
    Run(3.0f);
    EXPECT_GT(controller->speed, 15.0f) << "and no further";
}

TEST_F(VehicleControllerTest, HighwaySteeringBringsATurnedCarBackToTheRoadDirection) {
    // Starts 10 degrees off the road direction. The Horizontal axis is left alone, so the turn
    // back has to come from the highway rules.
    SpawnTestCar({0, 0.05f, 0}, {0, 10, 0}, true);
    Axis("Vertical", 1.0f);
    Run(6.0f);
    EXPECT_NEAR(Yaw(), 0.0f, 1.5f);
    EXPECT_GT(controller->speed, 30.0f);
    // Yaw near 0 alone would also fit a car that still slides sideways, so the x position is
    // compared across two more seconds of driving.
    float x = Position().x;
    Run(2.0f);
    EXPECT_NEAR(Position().x, x, 0.5f) << "runs straight along +z";
}

TEST_F(VehicleControllerTest, HighwaySideLimits) {
    struct Row {
        float x, steer;
        const char* what;
        float wheelAngle;  // expected front-wheel angle with the car straight (centre angle 0)
        int drift;         // sign of the x change in one step: -1 eased left, +1 eased right, 0 untouched
    } rows[] = {
        {3.9f, 1.0f, "right input at the right edge is ignored", 0.0f, -1},
        {3.9f, -1.0f, "left input at the right edge steers left", -1.0f, -1},
        {12.0f, 1.0f, "beyond x = 10 nothing is corrected", 1.0f, 0},
        {-12.0f, 0.0f, "the left edge has no outer bound", 0.0f, 1},
        {-3.9f, 1.0f, "right input at the left edge steers right", 1.0f, 1},
    };
    // The wheel angle and the easing are separate effects: at the right edge a right input leaves
    // the wheels straight while the car is still moved left, and at x = 12 the wheels obey but the
    // car isn't moved.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        NewWorld();
        SpawnTestCar({r.x, 0.0f, 0}, {}, true);
        Steps(10);  // settle; the edge easing already runs
        Axis("Horizontal", r.steer);
        Run(0.02f);  // the frame tick reads the axis
        float x0 = Position().x;
        Steps(1);
        // wheelAngle is a fraction of the current limit, so -1 means full left lock. The half
        // degree of slack allows for a limit that isn't quite the one the step used.
        EXPECT_NEAR(Wheel("FL").steerAngle(), r.wheelAngle * controller->steerAngle, 0.5f);
        // Multiplying by drift makes a move in the right direction positive on both sides: -0.003
        // m times -1 passes, +0.003 m times -1 fails. At x = 12 easing would give 0.04 × 8.2 =
        // 0.328 m, far beyond the 0.02 m allowed. Near the edge the gap is small and shrinks
        // during the settling steps, hence a limit of just 1 mm.
        float dx = Position().x - x0;
        if (r.drift == 0)
            EXPECT_NEAR(dx, 0.0f, 0.02f);  // an eased car would move 0.04 × 8.2 m
        else
            EXPECT_GT(dx * r.drift, 1e-3f) << "dx " << dx;
    }
}

TEST_F(VehicleControllerTest, TheFrameTickFillsTheDriverInputAndOnlyThePhysicsStepSteersTheWheels) {
    SpawnTestCar();
    Run(0.5f);
    Axis("Horizontal", 1.0f);
    // The count proves that the short frame below really ran no physics. Otherwise a steer angle
    // of 0 would say nothing about which stage moves the wheels, so the comparison is an ASSERT.
    const long long steps = t->world().physicsStepCount();
    t->world().Step(0.005f);  // a frame without a physics step
    ASSERT_EQ(t->world().physicsStepCount(), steps);
    EXPECT_FLOAT_EQ(controller->driverInput.steer, 1.0f) << "the frame tick read the axis";
    EXPECT_EQ(Wheel("FL").steerAngle(), 0.0f) << "and left the wheels alone";
    const float limit = controller->steerAngle;  // the step steers with the limit the input was read against
    Steps(1);
    EXPECT_FLOAT_EQ(Wheel("FL").steerAngle(), limit) << "the physics step steers";
    EXPECT_FLOAT_EQ(Wheel("FR").steerAngle(), limit);
}

// [SECTION] upright reset

TEST_F(VehicleControllerTest, HighwayCarAcrossTheRoadIsPutBackAtOnce) {
    SpawnTestCar({0, 0.05f, 0}, {0, 90, 0}, true);
    // Height before the reset. The car is put back on its heading and also lifted, by more than
    // 2.5 m, within this very short run; the overturned car below has to wait.
    float y = Position().y;
    Run(0.02f);
    EXPECT_NEAR(Yaw(), 0.0f, 0.01f);
    EXPECT_GT(Position().y, y + 2.5f);
}

TEST_F(VehicleControllerTest, OverturnedCarIsResetAfterThreeSecondsBelowSpeedFive) {
    SpawnTestCar({0, 1.0f, 0}, {0, 0, 90});  // on its side
    // The two runs straddle the three-second wait: 2.7 s ends before it, 2.7 + 0.6 = 3.3 s lies
    // beyond it. The height is read between them so that the lift is measured from the lying car.
    Run(2.7f);
    EXPECT_LT(car->transform().up().y, 0.5f) << "still lying on its side";
    float y = Position().y;
    Run(0.6f);
    EXPECT_GT(car->transform().up().y, 0.99f) << "set upright";
    EXPECT_GT(Position().y, y + 2.0f) << "and lifted";
}

// [SECTION] low battery, disabled car

TEST_F(VehicleControllerTest, LowBatteryDrivesOnTorqueFiftyUntilTheNextStepAfterDisable) {
    SpawnTestCar({0, 0.05f, 0}, {}, true);
    Steps(5);
    // The message alone isn't enough to check for: engineTorque is compared after a further step,
    // both here and after switching low battery off again.
    SendMessage(*car, "EnableLowBattery", {}, Require::None);
    Steps(1);
    EXPECT_FLOAT_EQ(controller->engineTorque, 50.0f);
    // No gas is given. In highway mode a car below the minimum speed drives itself, so the rear
    // wheel must have some torque, but no more than the reduced engine gives.
    EXPECT_LE(Wheel("RL").motorTorque(), 50.0f);
    EXPECT_GT(Wheel("RL").motorTorque(), 0.0f) << "still driving itself below the minimum speed";
    SendMessage(*car, "DisableLowBattery", {}, Require::None);
    Steps(1);
    EXPECT_FLOAT_EQ(controller->engineTorque, 1500.0f);
    EXPECT_GT(Wheel("RL").motorTorque(), 50.0f);
}

TEST_F(VehicleControllerTest, DisabledCarBrakesWithATwelfthAndKeepsItsSpeedValue) {
    SpawnTestCar();
    Axis("Vertical", 1.0f);
    RunUntil([&] { return controller->speed > 40.0f; }, 10.0f);
    auto* engineSound = car->transform().Find("Engine Sound AudioSource")->sceneObject().GetComponent<AudioSource>();
    float volume = engineSound->volume;
    SendMessage(*car, "DisableController");
    // Read after the message, as this is the value that has to stay fixed. It no longer tells how
    // fast the car is, so the slowing is measured on the body instead.
    float frozen = controller->speed;
    Run(2.0f);
    for (const char* w : {"FL", "FR", "RL", "RR"}) {
        EXPECT_FLOAT_EQ(Wheel(w).brakeTorque(), 800.0f / 12.0f) << w;
        EXPECT_EQ(Wheel(w).motorTorque(), 0.0f) << w;
    }
    EXPECT_EQ(controller->speed, frozen);
    // A speed value is about three times the speed in m/s, hence the factor. With 40 frozen, the
    // body must be below (40 - 1) / 3 = 13 m/s.
    EXPECT_LT(body->velocity().Magnitude() * 3.0f, frozen - 1.0f) << "the car itself slows down";
    EXPECT_LT(engineSound->volume, volume);
    SendMessage(*car, "EnableController");
    // One step with control restored is enough to refresh the speed value, which then differs from
    // the frozen one because the car has slowed meanwhile.
    Steps(1);
    EXPECT_NE(controller->speed, frozen);
}

TEST_F(VehicleControllerTest, TheEngineIsHeardFromItsRevsAndWindsDownWhenTheCarIsDisabled) {
    SpawnTestCar();
    Steps(1);  // the car makes its sources when it starts
    auto* engineSound = car->transform().Find("Engine Sound AudioSource")->sceneObject().GetComponent<AudioSource>();
    // The source keeps ownership of its generator; this is a plain view of it. The cast gives null
    // for any other kind of generator, which the ASSERT below catches.
    auto* voice = dynamic_cast<EngineSoundGenerator*>(engineSound->generator.get());
    ASSERT_NE(voice, nullptr) << "the engine sound is made from the revs";
    ASSERT_TRUE(engineSound->isPlaying());
    Axis("Vertical", 1.0f);
    RunUntil([&] { return controller->engineRPM > 3000.0f; }, 10.0f);
    // Gives the voice one more step to take over the revs just reached before the two figures are
    // compared.
    Steps(1);
    EXPECT_NEAR(voice->rpm(), controller->engineRPM, 1.0f) << "headless, the voice settles on the revs it is given";
    const float revs = voice->rpm();
    SendMessage(*car, "DisableController");
    Run(2.0f);
    // With 3000 revs at the moment of disabling, this asks for less than 900 two seconds later.
    EXPECT_LT(voice->rpm(), 0.3f * revs) << "a disabled car's engine runs down";
}

// [SECTION] gearbox, reverse

TEST_F(VehicleControllerTest, GearChangeLastsZeroPointThreeFiveSecondsWithTheGasCountingZero) {
    SpawnTestCar();
    Axis("Vertical", 1.0f);
    RunUntil([&] { return controller->changingGear; }, 10.0f);
    ASSERT_TRUE(controller->changingGear);
    int from = controller->currentGear;
    double start = Time::timeAsDouble();
    // The limit of two seconds keeps a flag that never clears from hanging the suite; the duration
    // check after the loop then fails instead.
    while (controller->changingGear && Time::timeAsDouble() - start < 2.0) {
        Steps(1);
        ASSERT_EQ(controller->driverInput.motor, 0.0f);
        ASSERT_EQ(Wheel("RL").motorTorque(), 0.0f);
    }
    // Time moves on in whole steps, so the measured length can be off by a fraction of a step:
    // 0.329 to 0.371 s is accepted.
    EXPECT_NEAR(Time::timeAsDouble() - start, 0.35, 0.021);
    EXPECT_EQ(controller->currentGear, from + 1) << "one gear at a time";
    Run(0.04f);
    EXPECT_GT(controller->driverInput.motor, 0.9f) << "the gas is back";
}

TEST_F(VehicleControllerTest, WithoutAutomaticReverseTheBrakeStopsTheCarAndAFreshPressReverses) {
    SpawnTestCar();
    ASSERT_FALSE(controller->automaticReverse);
    Axis("Vertical", 1.0f);
    RunUntil([&] { return controller->speed > 30.0f; }, 10.0f);
    Axis("Vertical", -1.0f);
    float stop = RunUntil([&] { return std::abs(ForwardSpeed()) < 0.05f; }, 10.0f);
    EXPECT_LT(stop, 5.0f);
    Run(2.0f);
    // The slack of 0.2 allows a little rocking back after the stop without taking it for reverse
    // driving.
    EXPECT_GT(ForwardSpeed(), -0.2f) << "holding the brake does not reverse";
    EXPECT_FALSE(controller->reversing);
    // Letting go of the axis is what makes the next press a fresh one. Without this release the
    // brake would count as still held and the car would stay put, as just checked.
    Axis("Vertical", 0.0f);
    Run(0.5f);
    Axis("Vertical", -1.0f);
    Run(2.0f);
    EXPECT_TRUE(controller->reversing);
    EXPECT_LT(ForwardSpeed(), -1.0f) << "a fresh press drives backwards";
}

TEST_F(VehicleControllerTest, AtRestWithoutInputTheCarStaysPut) {
    SpawnTestCar();
    // A second for the suspension to come to rest, so that settling isn't counted as creeping.
    Run(1.0f);
    Vector3 p = Position();
    Run(3.0f);
    EXPECT_LT(Vector3::Distance(Position(), p), 0.02f);
    // 800 / 25 = 32, applied with no pedal pressed.
    EXPECT_FLOAT_EQ(Wheel("RL").brakeTorque(), 800.0f / 25.0f) << "rolling drag on the rear wheels";
}

// [SECTION] lights, messages, sounds, crash

TEST_F(VehicleControllerTest, BrakeAndHeadLightLevels) {
    struct Row {
        bool night;
        float vertical;
        float brakeLight, headLight;
    } rows[] = {
        {false, 0.0f, 0.0f, 1.0f},   // day, rolling: off; headlights untouched
        {false, -1.0f, 3.0f, 1.0f},  // day, full brake (moving forward): 3 × b
        {true, -1.0f, 1.0f, 3.0f},   // night, full brake: b; headlights 3
        {true, 0.0f, 0.0f, 3.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.night ? "night" : "day") + " vertical " + std::to_string(r.vertical));
        NewWorld();
        SpawnTestCar();
        if (r.night) SendMessage(*car, "EnableNightMode", {}, Require::None);
        // Done in each row, after the spawn, so that full reverse on the axis meets a car moving
        // forward at 10 m/s. From rest the same input could select reverse and light other lamps;
        // the check on reversing below guards this.
        body->SetVelocity({0, 0, 10});  // rolling forward: the brake brakes, it does not reverse
        Axis("Vertical", r.vertical);
        Run(0.4f);
        EXPECT_FALSE(controller->reversing);
        auto light = [&](const char* path) { return car->transform().Find(path)->sceneObject().GetComponent<Light>()->intensity; };
        EXPECT_NEAR(light("Lights/Brake light"), r.brakeLight, 1e-4f);
        EXPECT_NEAR(light("Lights/Left/Head light"), r.headLight, 1e-4f);
    }
}

TEST_F(VehicleControllerTest, NamedMessagesSetTheirFlags) {
    SpawnTestCar();
    Run(0.04f);
    // The rows run in order on one car, so each switch-off follows its switch-on and really has
    // something to change. Pointers to members let one loop check different flags.
    struct Row { const char* message; bool VehicleController::*flag; bool value; } rows[] = {
        {"DisableController", &VehicleController::canControl, false},
        {"EnableController", &VehicleController::canControl, true},
        {"EnableLowBattery", &VehicleController::lowBattery, true},
        {"DisableLowBattery", &VehicleController::lowBattery, false},
        {"EnableNightMode", &VehicleController::nightMode, true},
        {"EnableAccelerometer", &VehicleController::tiltSteering, true},
        {"DisableAccelerometer", &VehicleController::tiltSteering, false},
    };
    for (const Row& r : rows) {
        SendMessage(*car, r.message);
        EXPECT_EQ(controller->*r.flag, r.value) << r.message;
    }
    auto* horn = car->transform().Find("hornSound")->sceneObject().GetComponent<AudioSource>();
    // The same message toggles the horn: the first starts it, the second stops it.
    SendMessage(*car, "Horn");
    EXPECT_TRUE(horn->isPlaying());
    SendMessage(*car, "Horn");
    EXPECT_FALSE(horn->isPlaying());

    // The helicopter has no vehicle controller: the control-mode buttons' message is ignored.
    SceneObject* helicopter = t->world().CreateObject("Helicopter");
    // Capturing starts after the object is made, so that a line logged here can only come from the
    // message.
    LogCapture log;
    SendMessage(*helicopter, "EnableAccelerometer", {}, Require::None);
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(VehicleControllerTest, TiltSteersWhenTiltSteeringIsOn) {
    // Has to come before the spawn, because the controller reads the setting once when it starts.
    SettingsStore::Main().SetInt("ControllerType", 1);
    SpawnTestCar();
    Run(0.04f);
    EXPECT_TRUE(controller->tiltSteering) << "read from \"ControllerType\" at start";
    // Only x matters for the steering: 0.25 × 2 = 0.5, which stays inside the range and so shows
    // the multiplier unclipped.
    InputSystem::Current()->InjectTilt(Vector3{0.25f, 0.0f, -0.97f});
    Run(0.04f);
    EXPECT_FLOAT_EQ(controller->driverInput.steer, 0.5f);  // tilt x × multiplier 2
}

TEST_F(VehicleControllerTest, StartEngineSoundPlaysOnceAndGoes) {
    SpawnTestCar();
    Run(0.04f);
    controller->StartEngineSound();
    Transform* sound = car->transform().Find("Engine Start AudioSource");
    ASSERT_NE(sound, nullptr);
    auto* source = sound->sceneObject().GetComponent<AudioSource>();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(source->loop);
    EXPECT_FLOAT_EQ(source->minDistance, 5.0f);
    EXPECT_EQ(source->clip.Get(), controller->engineStartClip.Get());
    // The object is gone once the clip has ended, which leaves sound and source dangling. From
    // here on it must be looked up by name again.
    Run(source->clip->length() + 0.1f);
    EXPECT_EQ(car->transform().Find("Engine Start AudioSource"), nullptr);
}

TEST_F(VehicleControllerTest, CrashBreaksOffTheFrontWheelsOnce) {
    SpawnTestCar();
    Axis("Vertical", 1.0f);
    RunUntil([&] { return controller->speed > 20.0f; }, 10.0f);
    SendMessage(*car, "Crashed");
    EXPECT_FALSE(Wheel("FL").sceneObject().activeSelf());
    EXPECT_FALSE(Wheel("FR").sceneObject().activeSelf());
    EXPECT_TRUE(Wheel("RL").sceneObject().activeSelf());
    EXPECT_FALSE(controller->FrontLeftWheelTransform->sceneObject().activeSelf());
    // Each front wheel is now present twice: its hidden original on the car and a free copy at the
    // root, which is what gets counted.
    std::vector<RigidBody*> loose = LooseWheels();
    ASSERT_EQ(loose.size(), 2u);
    for (RigidBody* wheel : loose) {
        EXPECT_TRUE(wheel->GetComponent<MeshCollider>()->convex);
        EXPECT_FALSE(wheel->GetComponent<MeshCollider>()->points->empty());
    }
    // The push shows up in the velocities only after the physics has stepped.
    Steps(2);
    // Pushed apart along the car's own right axis: left copy to the left, right copy to the right.
    Vector3 right = car->transform().right();
    // Subtracting the car's velocity removes the drive forward, and the dot product keeps the
    // signed sideways part. Since the list order doesn't say which copy is left, the larger value
    // must exceed 1 and the smaller be below -1.
    float a = Vector3::Dot(loose[0]->velocity() - body->velocity(), right);
    float b = Vector3::Dot(loose[1]->velocity() - body->velocity(), right);
    EXPECT_GT(std::max(a, b), 1.0f);
    EXPECT_LT(std::min(a, b), -1.0f);
    SendMessage(*car, "Crashed");
    EXPECT_EQ(LooseWheels().size(), 2u) << "a second crash breaks nothing more";
}

TEST_F(VehicleControllerTest, WheelsLayMarksWhenTheySlipAndOnOil) {
    auto* marks = t->world().CreateObject("Skidmarks")->AddComponent<SkidMarks>();
    SpawnTestCar();
    Run(1.0f);
    EXPECT_EQ(marks->markCount(), 0) << "a standing car lays nothing";

    std::vector<WheelMarks*> wheels = car->GetComponentsInChildren<WheelMarks>();
    ASSERT_EQ(wheels.size(), 4u);
    for (WheelMarks* w : wheels) w->oilMarks = true;
    // Two steps and still just four marks: a wheel that hasn't moved doesn't lay a second one on
    // the same spot.
    Steps(2);
    EXPECT_EQ(marks->markCount(), 4) << "oil: one full-intensity mark under each wheel, even standing";
    // Walks every slot of the buffer, as unused ones give null and are skipped.
    for (int i = 0; i < marks->capacity(); ++i)
        if (const SkidMarks::Mark* m = marks->GetMark(i)) EXPECT_FLOAT_EQ(m->intensity, 1.0f);
    for (WheelMarks* w : wheels) w->oilMarks = false;
    Steps(2);
    EXPECT_EQ(marks->markCount(), 4);

    // Full gas spins the rear wheels (1500 N·m each is more than their grip): rubber.
    Axis("Vertical", 1.0f);
    Run(1.0f);
    EXPECT_GT(marks->markCount(), 20);
    EXPECT_GE(Wheel("RL").GetComponent<WheelMarks>()->lastMark(), 0);
    // This wheel did lay an oil mark earlier, so -1 also shows that the link to the last mark is
    // dropped when a wheel stops laying.
    EXPECT_EQ(Wheel("FL").GetComponent<WheelMarks>()->lastMark(), -1) << "the rolling front wheels lay nothing";
}

// The wheels share one search of the scene for a builder: a builder added to a running scene is
// found within a second of steps, not only at the next scene load.
TEST_F(VehicleControllerTest, WheelsFindABuilderAddedToARunningScene) {
    SpawnTestCar();
    std::vector<WheelMarks*> wheels = car->GetComponentsInChildren<WheelMarks>();
    ASSERT_EQ(wheels.size(), 4u);
    for (WheelMarks* w : wheels) w->oilMarks = true;
    // The wheels want to lay marks during this second but have no builder, so their search has
    // already failed before one appears.
    Run(1.0f);
    auto* marks = t->world().CreateObject("Skidmarks")->AddComponent<SkidMarks>();
    // Slightly longer than the one second allowed between searches, so a new search must fall into
    // it wherever the last one was.
    Run(1.1f);
    EXPECT_GE(marks->markCount(), 4) << "each wheel on oil marks through the builder that joined";
}

// [SECTION] touch input

TEST_F(VehicleControllerTest, TouchPedalRampsToFullInAThirdOfASecond) {
    SceneObject* gas = t->world().CreateObject("Gas");
    auto* pedal = gas->AddComponent<TouchPedal>();
    pedal->OnPointerDown(PointerEvent{});
    // The input climbs by 3 per second, so a sixth of a second gives 0.5. The small extras here
    // and below make up for time advancing in whole steps.
    Run(1.0f / 6.0f + 0.001f);
    EXPECT_NEAR(pedal->input, 0.5f, 0.03f);
    Run(1.0f / 6.0f + 0.02f);
    EXPECT_FLOAT_EQ(pedal->input, 1.0f);
    pedal->OnPointerUp(PointerEvent{});
    // Releasing clears the flag at once, while the input itself takes another third of a second to
    // run down to 0.
    EXPECT_FALSE(pedal->pressing);
    Run(1.0f / 3.0f + 0.02f);
    EXPECT_FLOAT_EQ(pedal->input, 0.0f);
}

TEST_F(VehicleControllerTest, PedalsOfTheMobileButtonPanelDriveTheCar) {
    World& w = t->world();
    SceneObject* panelObject = w.CreateObject("Buttons");
    // Kept inactive while it is put together, so that the panel doesn't come alive before its four
    // button references are filled.
    panelObject->SetActive(false);
    auto* panel = panelObject->AddComponent<MobileButtonPanel>();
    std::vector<TouchPedal*> pedals;
    // The list order fixes the indices used below: 0 gas, 1 brake, 2 left, 3 right.
    for (auto* button : {&panel->gasButton, &panel->brakeButton, &panel->leftButton, &panel->rightButton}) {
        SceneObject* o = w.CreateObject("Pedal", &panelObject->transform());
        pedals.push_back(o->AddComponent<TouchPedal>());
        *button = o;
    }
    // Activated before the car is spawned, because the controller picks up its pedals from the
    // panel when it starts.
    panelObject->SetActive(true);
    SpawnTestCar();
    Run(0.04f);
    ASSERT_EQ(controller->gasPedal.Get(), pedals[0]);
    pedals[0]->OnPointerDown(PointerEvent{});
    pedals[3]->OnPointerDown(PointerEvent{});
    // Longer than the third of a second a pedal needs, so both inputs have reached exactly 1.
    Run(0.5f);
    EXPECT_FLOAT_EQ(controller->driverInput.motor, 1.0f);
    EXPECT_FLOAT_EQ(controller->driverInput.steer, 1.0f);
    EXPECT_GT(Wheel("FL").steerAngle(), 10.0f);
    Run(1.0f);
    EXPECT_GT(controller->speed, 5.0f);
}

}  // namespace
