// The helicopter's flight model on the real engine: a 40 kg body with one box collider and a
// ChopperController, over the flat ground of the vehicle suites. Forces of a step are read
// from ChopperController::lastForces (what the engine stage applied), the rest from what the
// body, the rotors, the sounds and the GUI show.

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/detail/GuiPass.h"
#include "game/setup/TouchPedal.h"
#include "game/vehicles/ChopperController.h"
#include "game/vehicles/ChopperSledge.h"
#include "game/vehicles/ExhaustGasses.h"
#include "game/vehicles/VehicleCameraConfig.h"
#include "engine/physics/WheelCollider.h"
#include "tests/game/setup/VehicleTestWorld.h"

#include <cmath>

using namespace engine;

namespace {

class ChopperControllerTest : public vehicletest::VehicleWorld {
protected:
    /// A helicopter at `position`, engine running unless `booting`; desktop axes in control
    /// (no pedal panel in the fixture).
    ChopperController* Build(Vector3 position = {0, 20, 0}, bool booting = false) {
        heli = t->world().CreateObject("Heli");
        heli->transform().SetPosition(position);
        heli->AddComponent<BoxCollider>()->size = {1.5f, 1.2f, 3.2f};
        body = heli->AddComponent<RigidBody>();
        body->mass = 40.0f;
        chopper = heli->AddComponent<ChopperController>();
        chopper->mobileController = false;
        chopper->dashBoard = false;  // the dashboard's own test gives it its textures
        if (!booting) {
            chopper->StopSequence("StartEngine");
            chopper->engineRunning = true;
        }
        return chopper;
    }
    /// Sets the vertical velocity, then runs one physics step.
    void StepAt(float verticalSpeed, Vector3 angularVelocity = {}) {
        body->SetVelocity({0.0f, verticalSpeed, 0.0f});
        body->SetAngularVelocity(angularVelocity);
        Steps(1);
    }
    SceneObject* Child(SceneObject* parent, const std::string& name, bool active = true) {
        SceneObject* o = t->world().CreateObject(name, &parent->transform());
        o->SetActive(active);
        return o;
    }

    SceneObject* heli = nullptr;
    ChopperController* chopper = nullptr;
};

TEST_F(ChopperControllerTest, LiftFollowsTheThrottleAndTheClimbRate) {
    struct Row {
        float throttle, verticalSpeed, lift;
    } rows[] = {
        {0.0f, 0.0f, 125.0f},    // released: idle lift
        {0.0f, -2.0f, 125.0f},   // sinking slower than 2.5: still idle
        {0.0f, -3.0f, 500.0f},   // sinking at 3: full lift catches the fall
        {1.0f, -6.0f, 500.0f},   // full throttle sinking at 6
        {-0.5f, -6.0f, 250.0f},  // brake fully down sinking at 6: clamped to half lift
        {0.3f, -6.0f, 250.0f},   // a little throttle sinking fast: at least half
        {0.3f, -2.0f, 150.0f},   // a little throttle otherwise: proportional
        {1.0f, 19.9f, 500.0f},   // just below the climb limit
        {1.0f, 20.0f, 0.0f},     // climbing at 20: no lift at all
        {1.0f, 25.0f, 0.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("throttle " + std::to_string(r.throttle) + ", vertical speed " + std::to_string(r.verticalSpeed));
        NewWorld();
        Build();
        chopper->inputEnabled = false;  // the throttle keeps the value set here
        chopper->motorInput = r.throttle;
        StepAt(r.verticalSpeed);
        EXPECT_FLOAT_EQ(chopper->lastForces.lift, r.lift);
    }
}

TEST_F(ChopperControllerTest, YawTorqueStopsAtTheRateLimitAndDampsWhenReleased) {
    struct Row {
        float input, rate, torque;
    } rows[] = {
        {1.0f, 0.5f, 1000.0f},    // below the limit: full torque
        {1.0f, 1.0f, 0.0f},       // at 1 rad/s: nothing more
        {-1.0f, 1.0f, -1000.0f},  // turning back against the rate is always allowed
        {-1.0f, -1.0f, 0.0f},
        {0.0f, 0.8f, -400.0f},    // released: damped by 500 × rate
        {0.0f, -0.4f, 200.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("input " + std::to_string(r.input) + ", rate " + std::to_string(r.rate));
        NewWorld();
        Build();
        Axis("Horizontal", r.input);
        Steps(1);  // the axis applies from the next frame
        StepAt(0.0f, {0.0f, r.rate, 0.0f});
        EXPECT_NEAR(chopper->lastForces.yawTorque, r.torque, 1.0f);
    }

    // Held, the real turn stays at the limit (past it by at most the last step's push:
    // 1000 N·m on this small body adds about 0.5 rad/s a step); released, it dies away.
    NewWorld();
    Build();
    body->useGravity = false;
    Axis("Horizontal", 1.0f);
    Run(3.0f);
    EXPECT_GE(body->angularVelocity().y, 1.0f);
    EXPECT_LT(body->angularVelocity().y, 1.5f);
    Axis("Horizontal", 0.0f);
    Run(1.0f);
    EXPECT_LT(std::fabs(body->angularVelocity().y), 0.05f);
}

TEST_F(ChopperControllerTest, RollLevelsBeyondFifteenDegreesOrWithoutInput) {
    struct Row {
        float rollDegrees, input, level, inputTorque;
    } rows[] = {
        {20.0f, 0.5f, -500.0f, 75.0f},  // 20° with input 0.5: levelling and input together
        {10.0f, 0.5f, 0.0f, 75.0f},     // 10° with input: input only
        {10.0f, 0.0f, -250.0f, 0.0f},   // 10° released: levelling only
        {-20.0f, -0.5f, 500.0f, -75.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("roll " + std::to_string(r.rollDegrees) + ", input " + std::to_string(r.input));
        NewWorld();
        Build();
        heli->transform().SetRotation(Quaternion::Euler(0.0f, 0.0f, r.rollDegrees));
        Axis("Mouse X", -r.input);  // roll input is -"Mouse X" on desktops
        Steps(1);
        heli->transform().SetRotation(Quaternion::Euler(0.0f, 0.0f, r.rollDegrees));
        StepAt(0.0f);
        EXPECT_NEAR(chopper->lastForces.rollLevel, r.level, 1.0f);
        EXPECT_NEAR(chopper->lastForces.rollTorque, r.inputTorque, 0.01f);
    }
}

TEST_F(ChopperControllerTest, RotorsSwapToTheBlurredModelsAt800AndBackAfterDisable) {
    Build();
    SceneObject* bladed = Child(heli, "Main Rotor");
    SceneObject* tail = Child(heli, "Tail Rotor");
    SceneObject* blurred = Child(heli, "Main Rotor Blur", false);
    SceneObject* tailBlur = Child(heli, "Tail Rotor Blur", false);
    chopper->MainPropeller = bladed;
    chopper->TailPropeller = tail;
    chopper->MainPropellerSpinning = blurred;
    chopper->TailPropellerSpinning = tailBlur;
    body->useGravity = false;

    int steps = 0;
    while (chopper->PropellerRPM < 800.0f && steps < 500) {
        EXPECT_TRUE(bladed->activeSelf());
        EXPECT_FALSE(blurred->activeSelf());
        Steps(1);
        ++steps;
    }
    ASSERT_GE(chopper->PropellerRPM, 800.0f);
    EXPECT_TRUE(blurred->activeSelf() && tailBlur->activeSelf());
    EXPECT_FALSE(bladed->activeSelf() || tail->activeSelf());
    Run(2.0f);

    engine::SendMessage(*heli, "DisableController");
    EXPECT_FALSE(chopper->canControl);
    while (chopper->PropellerRPM >= 800.0f && steps < 1000) {
        EXPECT_TRUE(blurred->activeSelf());
        Steps(1);
        ++steps;
    }
    ASSERT_LT(chopper->PropellerRPM, 800.0f);
    EXPECT_TRUE(bladed->activeSelf() && tail->activeSelf());
    EXPECT_FALSE(blurred->activeSelf() || tailBlur->activeSelf());
}

TEST_F(ChopperControllerTest, EngineBootsThenControlComesAndGoesByMessage) {
    Build({0, 100, 0}, /*booting=*/true);
    chopper->EngineIdleSound = Assets::Find<AudioClip>("Rotor");
    chopper->inputEnabled = false;
    chopper->motorInput = 1.0f;
    Run(1.5f);
    EXPECT_FALSE(chopper->engineRunning);
    EXPECT_FLOAT_EQ(chopper->lastForces.lift, 0.0f) << "no lift while booting";
    Run(0.6f);
    EXPECT_TRUE(chopper->engineRunning);
    ASSERT_TRUE(chopper->EngineIdle) << "the idle loop exists once the engine runs";
    EXPECT_TRUE(chopper->EngineIdle->isPlaying());
    EXPECT_FLOAT_EQ(chopper->lastForces.lift, 500.0f);

    engine::SendMessage(*heli, "DisableController");
    const float volume = chopper->EngineIdle->volume;
    Run(1.0f);
    EXPECT_FLOAT_EQ(chopper->lastForces.lift, 0.0f);
    EXPECT_LT(chopper->EngineIdle->volume, volume) << "the loop fades";
    EXPECT_LT(body->velocity().y, -5.0f) << "falls under gravity";

    engine::SendMessage(*heli, "EnableController");
    Steps(1);
    EXPECT_FLOAT_EQ(chopper->lastForces.lift, 500.0f) << "control back at once";
}

TEST_F(ChopperControllerTest, CarOnlyMessagesFindNoReceiverAndChangeNothing) {
    Build();
    LogCapture log;
    for (const char* message : {"EnableAccelerometer", "DisableAccelerometer", "EnableLowBattery", "EnableNightMode"})
        engine::SendMessage(*heli, message, {}, Require::None);
    Steps(1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(chopper->canControl);
    EXPECT_FLOAT_EQ(chopper->rollInput, 0.0f);
}

/// Counts the GUI commands recorded so far in each pass (it draws after the helicopter).
class GuiProbe : public Component {
    OVERTAKE_COMPONENT(GuiProbe)
public:
    size_t commands = 0;
    void OnGUI() override { commands = UiSystem::Current()->guiPass()->DrawOrder().size(); }
};
void GuiProbe::Reflect(TypeBuilder<GuiProbe>&) {}
OVERTAKE_REGISTER_COMPONENT(GuiProbe)

TEST_F(ChopperControllerTest, AMissingDashboardTextureIsLoggedOnEveryPassAndNothingIsDrawn) {
    Build();
    chopper->dashBoard = true;
    GuiProbe* probe = t->world().CreateObject("Probe")->AddComponent<GuiProbe>();
    chopper->altitudeIndicator = Assets::Find<Sprite>("white");
    chopper->altitudeScale = Assets::Find<Sprite>("ui/gauge_scale");
    LogCapture log;
    t->Frames(3);
    EXPECT_EQ(log.Count(LogLevel::Error, "One of your Dashboard Texture2D is missing!"), 3);
    EXPECT_EQ(probe->commands, 0u);

    chopper->arrowIndicator = Assets::Find<Sprite>("ui/gauge_arrow");
    log.Clear();
    t->Frames(1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_GE(probe->commands, 7u) << "two read-outs with their frames, the arrow, the bar and the scale";
}

}  // namespace

namespace {

/// The game's helicopter template (PlayerVehicles/Car9, vehicle index 8).
TEST_F(ChopperControllerTest, TheHelicopterTemplateCarriesWhatItFliesWithAndRestsOnItsSkids) {
    ASSERT_NE(Spawn(vehicletest::AssetResourceRoot(), "PlayerVehicles/Car9", {0, 0.05f, 0}), nullptr);
    EXPECT_EQ(car->tag(), "Player");
    EXPECT_EQ(car->layer(), LayerMask::NameToLayer("Vehicle"));
    auto* c = car->GetComponent<ChopperController>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(controller, nullptr) << "no car controller";
    EXPECT_NE(car->GetComponent<VehicleCameraConfig>(), nullptr);
    EXPECT_TRUE(c->COM && c->MainPropeller && c->TailPropeller && c->MainPropellerSpinning && c->TailPropellerSpinning);
    EXPECT_TRUE(c->altitudeIndicator && c->arrowIndicator && c->altitudeScale);
    EXPECT_TRUE(c->EngineStartSound && c->EngineIdleSound && c->EngineHardSound && c->EngineHardGSound &&
                c->EngineCrashSound);
    EXPECT_EQ(car->GetComponentsInChildren<WheelCollider>().size(), 4u);
    auto sledges = car->GetComponents<ChopperSledge>();
    ASSERT_EQ(sledges.size(), 2u);
    for (ChopperSledge* s : sledges) EXPECT_TRUE(s->col && s->sledge);
    EXPECT_NE(car->GetComponent<ExhaustGasses>(), nullptr);
    EXPECT_EQ(body->centerOfMass.y, c->COM->localPosition().y);

    Run(4.0f);  // boots on the ground, throttle released: the idle lift does not lift it
    EXPECT_TRUE(c->engineRunning);
    EXPECT_LT(body->velocity().Magnitude(), 0.05f);
    EXPECT_NEAR(car->transform().position().y, 0.0f, 0.1f);
    EXPECT_GT(car->transform().up().y, 0.999f);
    for (ChopperSledge* s : sledges) EXPECT_NEAR(s->sledge->position().y, 0.1f, 0.02f) << "skids on the ground";
}

}  // namespace

namespace {

TEST_F(ChopperControllerTest, TheDiagnosticPanelShowsTheFlightAndItsButtonTogglesTheControls) {
    Build();
    chopper->demoGUI = true;
    GuiProbe* probe = t->world().CreateObject("Probe")->AddComponent<GuiProbe>();
    t->Frames(1);
    EXPECT_GE(probe->commands, 10u) << "the box, six read-outs, two throttle bars and the button";

    // The button at (25, 25, 200, 50) from the top left; touches count from the bottom left.
    const Vector2 tap{125.0f, static_cast<float>(Screen::height()) - 50.0f};
    auto* input = InputSystem::Current();
    for (bool expected : {true, false}) {
        input->InjectTouch(0, TouchPhase::Began, tap);
        t->Frames(1);
        input->InjectTouch(0, TouchPhase::Ended, tap);
        t->Frames(1);
        EXPECT_EQ(chopper->invertedControls, expected);
    }
}

}  // namespace

namespace {

TEST_F(ChopperControllerTest, TouchPedalsAndTheDesktopAxesAddUpIntoThrottleAndYaw) {
    struct Row {
        bool gas, brake, left, right;  // pedals held down fully
        float vertical, horizontal;    // desktop axes
        float motor, yaw;
    } rows[] = {
        {true, false, false, false, 0.0f, 0.0f, 1.0f, 0.0f},    // gas alone: full throttle
        {false, true, false, false, 0.0f, 0.0f, -0.5f, 0.0f},   // brake alone: down to -0.5 only
        {true, true, false, false, 0.0f, 0.0f, 0.5f, 0.0f},     // both: gas less half
        {false, false, false, false, 0.6f, 0.0f, 0.6f, 0.0f},   // the "Vertical" axis alongside the pedals
        {false, false, false, false, -1.0f, 0.0f, -0.5f, 0.0f}, // the axis down brakes as the pedal does
        {true, false, false, false, 1.0f, 0.0f, 1.0f, 0.0f},    // gas and axis together: still 1
        {false, false, false, true, 0.0f, -1.0f, 0.0f, 0.0f},   // right pedal against the axis: no yaw
        {false, false, true, false, 0.0f, -1.0f, 0.0f, -1.0f},  // left pedal and axis: clamped to -1
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("gas " + std::to_string(r.gas) + " brake " + std::to_string(r.brake) + " left " +
                     std::to_string(r.left) + " right " + std::to_string(r.right) + ", axes " +
                     std::to_string(r.vertical) + " / " + std::to_string(r.horizontal));
        NewWorld();
        Build();
        chopper->mobileController = true;
        auto pedal = [this](const char* name, bool held) {
            auto* p = Child(heli, name)->AddComponent<TouchPedal>();
            p->pressing = held;
            p->input = held ? 1.0f : 0.0f;
            return p;
        };
        chopper->gasPedal = pedal("Gas", r.gas);
        chopper->brakePedal = pedal("Brake", r.brake);
        chopper->leftArrow = pedal("Left", r.left);
        chopper->rightArrow = pedal("Right", r.right);
        Axis("Vertical", r.vertical);
        Axis("Horizontal", r.horizontal);
        Steps(2);  // the axes apply from the next frame
        EXPECT_FLOAT_EQ(chopper->motorInput, r.motor);
        EXPECT_FLOAT_EQ(chopper->yawInput, r.yaw);
    }
}

TEST_F(ChopperControllerTest, WithTouchPedalsDeviceTiltRollsAndPitchesWhenThereIsAnAccelerometer) {
    Build();
    chopper->mobileController = true;
    chopper->gasPedal = Child(heli, "Gas")->AddComponent<TouchPedal>();
    auto* input = InputSystem::Current();
    input->InjectTilt(Vector3{0.25f, 0.1f, -0.96f});
    Steps(2);
    EXPECT_FLOAT_EQ(chopper->rollInput, 0.0f) << "no accelerometer: the key tilt is not used";
    EXPECT_FLOAT_EQ(chopper->pitchInput, 0.0f);

    input->OverrideAccelerometerPresent(true);
    Steps(1);
    EXPECT_FLOAT_EQ(chopper->rollInput, -0.5f) << "-(tilt x × 2)";
    EXPECT_FLOAT_EQ(chopper->pitchInput, 0.2f) << "tilt y × 2";
}

}  // namespace

namespace {

TEST_F(ChopperControllerTest, InTheMainMenuShowroomTheHelicopterIsAModelWithoutEngineOrDashboard) {
    ASSERT_TRUE(t->LoadSceneFile(vehicletest::TestDataRoot() + "/FlatGround.json", "MainMenu"));
    ASSERT_NE(Spawn(vehicletest::AssetResourceRoot(), "PlayerVehicles/Car9", {0, 0.05f, 0}), nullptr);
    engine::SendMessage(*car, "DisableController");  // as the showroom does
    GuiProbe* probe = t->world().CreateObject("Probe")->AddComponent<GuiProbe>();
    Run(3.0f);
    auto* c = car->GetComponent<ChopperController>();
    EXPECT_FALSE(c->engineRunning);
    EXPECT_FALSE(c->EngineStart || c->EngineIdle) << "no engine sound";
    EXPECT_EQ(probe->commands, 0u) << "no dashboard over the menu";
    EXPECT_LT(body->velocity().Magnitude(), 0.05f) << "stands on its skids";
}

}  // namespace
