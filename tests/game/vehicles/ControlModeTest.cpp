// The control-mode buttons, the first-run choice and the tilt options on the real engine:
// buttons pressed by a finger on their screen rectangles, the stored "ControllerType", and
// what the player's vehicle makes of it.

#include "engine/app/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/setup/VehicleController.h"
#include "game/vehicles/ChopperController.h"
#include "game/vehicles/ControlModePrompt.h"
#include "game/vehicles/ControllerType.h"
#include "game/setup/TiltInput.h"
#include "tests/game/vehicles/GameSceneTest.h"

#include <cmath>


using namespace engine;

/// Records the tilt messages its object receives.
class MessageProbe : public Component {
    OVERTAKE_COMPONENT(MessageProbe)
public:
    // The counts start at zero with each scene load, because the probe belongs to the scene's
    // player object and is created anew with it.
    int enable = 0, disable = 0;
    void EnableAccelerometer() { ++enable; }
    void DisableAccelerometer() { ++disable; }
};
// Messages are matched by name, so the strings here must be spelled exactly as the sender spells
// them. A mismatch would leave both counts at zero, and the main-menu check for zero would still
// pass.
void MessageProbe::Reflect(TypeBuilder<MessageProbe>& t) {
    t.Message("EnableAccelerometer", &MessageProbe::EnableAccelerometer)
        .Message("DisableAccelerometer", &MessageProbe::DisableAccelerometer);
}
// The tests never add the probe themselves: they find it on the player that the fixture scene
// brings, so the scene loader has to know the type.
OVERTAKE_REGISTER_COMPONENT(MessageProbe)

namespace {

// Settings written through SettingsStore::Main() outlast a scene load within a test. Several tests
// rely on this: they store a choice in one scene and check its effect in the next.
class ControlModeTest : public gamescene::GameSceneTest {
protected:
    /// A scene of the build list (accelerometer as given), two frames in.
    void LoadGameScene(const std::string& name, bool accelerometer = false) {
        ASSERT_TRUE(Play(name, accelerometer));
        game->Frames(2);
    }
    /// The buttons' fixture scene under a name ("MainMenu" or another).
    void LoadMenuFixture(const std::string& sceneName) {
        // The layout file and the scene name are separate arguments, so the same buttons can run
        // as the main menu or as a driving scene. The name alone makes the difference in whether
        // the vehicle is told.
        ASSERT_TRUE(game->LoadSceneFile(std::string(OVERTAKE_TEST_DATA_DIR) + "/vehicles/ControlModeMenu.json", sceneName));
        game->Frames(2);
    }
    /// A finger taps the centre of a UI object.
    void Tap(const std::string& path) {
        // Find skips inactive objects, so a button in a closed panel ends here as a null result.
        // Open its panel before tapping.
        SceneObject* o = world().Find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path;
        Rect r = o->GetComponent<RectTransform>()->screenRect();
        Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
        // Press and release carry the same finger id and lie frames apart, so the UI sees two
        // separate events. The frames after the release let the click take effect before the
        // caller checks anything.
        InputSystem::Current()->InjectTouch(5, TouchPhase::Began, centre);
        game->Frames(2);
        InputSystem::Current()->InjectTouch(5, TouchPhase::Ended, centre);
        game->Frames(2);
    }
    bool ShowsEnabled(const std::string& path) {
        auto* button = world().Find(path)->GetComponent<ControllerType>();
        // Compares which sprite is shown, not the stored mode, so it tests what the player sees.
        // The path must name an active object with a ControllerType.
        return button->sprite->sprite.Get() == button->enabledTexture.Get();
    }
    /// The first-run panel is open (found through the canvas: Find skips inactive objects).
    bool PromptShown() {
        SceneObject* canvas = world().Find("Canvas");
        Transform* prompt = canvas ? canvas->transform().Find("Control Prompt") : nullptr;
        // A missing panel is recorded as a failure here. Otherwise the false returned below would
        // pass for a panel that is merely closed.
        EXPECT_NE(prompt, nullptr);
        return prompt && prompt->sceneObject().activeSelf();
    }
    // The fallback -1 keeps "nothing stored" apart from the real modes, 0 for touch and 1 for
    // tilt.
    int StoredMode() { return SettingsStore::Main().GetInt(ControllerType::kKey, -1); }
    /// A player who set the tilt neutral before (held level): choosing tilt asks nothing.
    void CalibratedLevel() {
        // Having a stored neutral is what keeps the calibration panel closed when tilt is chosen.
        // Zero on both axes also leaves the injected tilt unshifted, so the expected steering can
        // be worked out from the raw reading.
        SettingsStore::Main().SetFloat("TiltNeutralX", 0.0f);
        SettingsStore::Main().SetFloat("TiltNeutralY", 0.0f);
    }
};

TEST_F(ControlModeTest, InTheMainMenuTheButtonsStoreTheModeAndTellNoVehicle) {
    LoadMenuFixture("MainMenu");
    EXPECT_TRUE(ShowsEnabled("Canvas/Touch")) << "first start: touch buttons are the default";
    EXPECT_FALSE(ShowsEnabled("Canvas/Tilt"));

    Tap("Canvas/Tilt");
    EXPECT_EQ(StoredMode(), 1);
    auto* probe = world().FindWithTag("Player")->GetComponent<MessageProbe>();
    EXPECT_EQ(probe->enable + probe->disable, 0) << "nothing is sent from the main menu";
    EXPECT_TRUE(ShowsEnabled("Canvas/Tilt"));
    EXPECT_FALSE(ShowsEnabled("Canvas/Touch"));

    // Outside the main menu the same buttons tell the player's vehicle.
    LoadMenuFixture("Town_FreeRoam");
    // The load replaced the scene's objects, so the probe has to be fetched again; the earlier
    // pointer belongs to the previous scene.
    probe = world().FindWithTag("Player")->GetComponent<MessageProbe>();
    Tap("Canvas/Touch");
    EXPECT_EQ(StoredMode(), 0);
    EXPECT_EQ(probe->disable, 1);
    Tap("Canvas/Tilt");
    EXPECT_EQ(probe->enable, 1);
}

TEST_F(ControlModeTest, TheMainMenuOptionsCarryTheControlModeAndTheTiltOptions) {
    LoadGameScene("MainMenu");
    // The control buttons sit inside the options menu and cannot be tapped until it is open.
    Tap("Menu Canvas/EntranceMenu/OptionsButton");
    const std::string controls = "Menu Canvas/OptionsMenu/Panel/Controls/";
    EXPECT_TRUE(ShowsEnabled(controls + "TouchButton"));
    Tap(controls + "TiltButton");
    EXPECT_EQ(StoredMode(), 1);
    EXPECT_TRUE(ShowsEnabled(controls + "TiltButton"));
    EXPECT_FALSE(ShowsEnabled(controls + "TouchButton"));
    auto* sensitivity = world().Find(controls + "TiltSensitivity")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(sensitivity->value(), TiltInput::kDefaultSensitivity);
}

TEST_F(ControlModeTest, InARunTheTiltButtonSteersTheCarByTiltAtOnce) {
    CalibratedLevel();
    LoadGameScene("Town_FreeRoam");
    auto* car = world().FindWithTag("Player")->GetComponent<VehicleController>();
    ASSERT_NE(car, nullptr);
    EXPECT_FALSE(car->tiltSteering);
    // The tilt is set before the button is pressed, so the frames run inside Tap are enough to
    // show the steering. No further wait is needed, which is the "at once" of this test.
    InputSystem::Current()->InjectTilt(Vector3{0.25f, 0.0f, -0.97f});

    Tap("Canvas/Tilt Mode");
    EXPECT_EQ(StoredMode(), 1);
    EXPECT_TRUE(car->tiltSteering);
    EXPECT_FLOAT_EQ(car->driverInput.steer, 0.5f) << "tilt x × the tilt multiplier 2";
    EXPECT_TRUE(ShowsEnabled("Canvas/Tilt Mode"));

    Tap("Canvas/Touch Mode");
    EXPECT_EQ(StoredMode(), 0);
    EXPECT_FALSE(car->tiltSteering);
    // The device is still tilted by 0.25 here. The zero therefore comes from the mode change, not
    // from a level reading.
    EXPECT_FLOAT_EQ(car->driverInput.steer, 0.0f);
}

TEST_F(ControlModeTest, TheHelicopterIgnoresTheTiltButtons) {
    // Index 8 selects the helicopter. It is stored before the load because the scene picks the
    // player's vehicle from it.
    SettingsStore::Main().SetInt("CarIndex", 8);
    CalibratedLevel();
    LoadGameScene("Town_FreeRoam");
    SceneObject* player = world().FindWithTag("Player");
    ASSERT_NE(player->GetComponent<ChopperController>(), nullptr);
    // Capturing starts after the load, so the error count covers the two taps and not the scene's
    // start.
    LogCapture log;
    Tap("Canvas/Tilt Mode");
    Tap("Canvas/Touch Mode");
    EXPECT_EQ(StoredMode(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ControlModeTest, TheFirstRunWithAnAccelerometerOffersTheChoiceOnce) {
    LoadGameScene("Town_FreeRoam", /*accelerometer=*/false);
    EXPECT_FALSE(PromptShown()) << "no accelerometer: never asked";
    // The load without an accelerometer must leave the offer unmarked. If it were marked here, the
    // next load would not show the panel.
    EXPECT_FALSE(SettingsStore::Main().HasKey(ControlModePrompt::kOfferedKey));

    LoadGameScene("Town_FreeRoam", /*accelerometer=*/true);
    ASSERT_TRUE(PromptShown());
    Tap("Canvas/Control Prompt/Tilt");
    EXPECT_EQ(StoredMode(), 1);
    EXPECT_TRUE(world().FindWithTag("Player")->GetComponent<VehicleController>()->tiltSteering);
    EXPECT_FALSE(PromptShown());

    // A different scene is loaded with the same store, which shows that the offer is remembered
    // for the game and not per scene.
    LoadGameScene("Town_FreeRoam_Night", /*accelerometer=*/true);
    EXPECT_FALSE(PromptShown()) << "asked once only";
    EXPECT_TRUE(world().FindWithTag("Player")->GetComponent<VehicleController>()->tiltSteering)
        << "the choice holds in the next run";
}

TEST_F(ControlModeTest, TiltOptionsShapeTheReadingAndTheirDefaultsChangeNothing) {
    struct Row {
        float sensitivity, deadZone, tilt, shaped;
    } rows[] = {
        {1.0f, 0.0f, 0.3f, 0.3f},    // defaults: unchanged
        {1.0f, 0.0f, -0.7f, -0.7f},
        {2.0f, 0.0f, 0.3f, 0.6f},    // twice as sensitive
        {1.0f, 0.1f, 0.05f, 0.0f},   // inside the dead zone
        {1.0f, 0.1f, -0.1f, 0.0f},   // on its edge
        {1.0f, 0.1f, 0.55f, 0.5f},   // measured from the edge, stretched: (0.55 - 0.1) / 0.9
        {1.0f, 0.1f, 1.0f, 1.0f},    // full tilt still reads full
        {0.5f, 0.2f, -0.6f, -0.25f}, // both
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("tilt " + std::to_string(r.tilt));
        // The dead zone is taken off the size of the tilt, the rest is stretched back to full
        // range and multiplied by the sensitivity, and the sign is kept. For the last row: (0.6 -
        // 0.2) / 0.8 = 0.5, times 0.5 gives 0.25, so -0.25.
        EXPECT_NEAR(TiltInput::Shape(r.tilt, {r.sensitivity, r.deadZone}), r.shaped, 1e-5f);
    }

    // The option sliders show the defaults, and store what the player sets.
    LoadMenuFixture("MainMenu");
    auto* sensitivity = world().Find("Canvas/Sensitivity")->GetComponent<Slider>();
    auto* deadZone = world().Find("Canvas/Dead Zone")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(sensitivity->value(), 1.0f);
    EXPECT_FLOAT_EQ(deadZone->value(), 0.0f);
    // This has to be checked before the sliders are moved below, since moving them creates the
    // key.
    EXPECT_FALSE(SettingsStore::Main().HasKey(TiltInput::kSensitivityKey)) << "showing stores nothing";
    sensitivity->SetValue(1.5f);
    deadZone->SetValue(0.1f);
    game->Frames(1);
    EXPECT_FLOAT_EQ(SettingsStore::Main().GetFloat(TiltInput::kSensitivityKey), 1.5f);
    EXPECT_FLOAT_EQ(SettingsStore::Main().GetFloat(TiltInput::kDeadZoneKey), 0.1f);

    // Stored options reach the car's tilt steering at its start.
    SettingsStore::Main().SetInt(ControllerType::kKey, 1);
    // The sensitivity 1.5 and dead zone 0.1 set on the sliders are still in the store, so this
    // load picks them up together with the tilt mode.
    LoadGameScene("Town_FreeRoam");
    auto* car = world().FindWithTag("Player")->GetComponent<VehicleController>();
    InputSystem::Current()->InjectTilt(Vector3{0.55f, 0.0f, -0.8f});
    game->Frames(2);
    // A tilt of 0.55 is 0.5 after the dead zone, then × 1.5 sensitivity × 2 tilt multiplier = 1.5.
    // The steer value is not limited to 1 at this point.
    EXPECT_NEAR(car->driverInput.steer, 0.5f * 1.5f * 2.0f, 1e-4f);
}

TEST_F(ControlModeTest, TiltSteersAroundTheNeutralSetByTheCalibration) {
    LoadGameScene("Town_Highway", true);
    auto* car = world().FindWithTag("Player")->GetComponent<VehicleController>();
    Transform& canvas = world().Find("Canvas")->transform();
    // Looked up through the canvas transform because the panel starts inactive. The pointer stays
    // valid for the whole test, as no other scene is loaded.
    SceneObject* calibration = &canvas.Find("Tilt Calibration")->sceneObject();
    // The player holds the phone tipped 0.3 g to the side while playing.
    InputSystem::Current()->InjectTilt(Vector3{0.3f, -0.6f, -0.74f});
    Tap("Canvas/Touch Mode");
    EXPECT_FALSE(calibration->activeSelf()) << "the pedals need no calibration";

    Tap("Canvas/Tilt Mode");
    ASSERT_TRUE(calibration->activeSelf()) << "the first choice of tilt asks for the neutral";
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the road waits while the player sets it";
    // No neutral is stored yet, so the full 0.3 counts as steering. Steering input is still
    // updated while the time scale is zero.
    EXPECT_NEAR(car->driverInput.steer, 0.3f * 2.0f, 1e-4f) << "before: held at an angle, it steers";
    Tap("Canvas/Tilt Calibration");
    EXPECT_FALSE(calibration->activeSelf());
    // Closing the panel brings back a running scale of 1.2, not 1.
    EXPECT_EQ(Time::timeScale(), 1.2f);
    EXPECT_FLOAT_EQ(game->store().GetFloat("TiltNeutralX"), 0.3f);
    EXPECT_FLOAT_EQ(game->store().GetFloat("TiltNeutralY"), -0.6f);
    game->Frames(2);
    EXPECT_NEAR(car->driverInput.steer, 0.0f, 1e-4f) << "held as calibrated: straight";

    // The dead zone and the sensitivity apply around the neutral.
    game->store().SetFloat("TiltDeadZone", 0.1f);
    game->store().SetFloat("TiltSensitivity", 2.0f);
    // The car takes its tilt options at its start, so values written straight to the store need
    // this message to reach a car that is already driving.
    SendMessage(car->sceneObject(), "ReloadTiltOptions", {}, Require::Receiver);
    InputSystem::Current()->InjectTilt(Vector3{0.35f, -0.6f, -0.74f});
    game->Frames(2);
    EXPECT_NEAR(car->driverInput.steer, 0.0f, 1e-4f) << "0.05 g off the neutral: inside the dead zone";
    InputSystem::Current()->InjectTilt(Vector3{0.75f, -0.6f, -0.74f});
    game->Frames(2);
    // 0.75 less the neutral 0.3 is 0.45. Past the dead zone that is 0.35 / 0.9, about 0.389, then
    // × 2 sensitivity × 2 multiplier gives about 1.556.
    EXPECT_NEAR(car->driverInput.steer, (0.45f - 0.1f) / 0.9f * 2.0f * 2.0f, 1e-4f);

    // Chosen again, tilt does not ask twice; a stored neutral out of range is dropped at open.
    Tap("Canvas/Touch Mode");
    Tap("Canvas/Tilt Mode");
    EXPECT_FALSE(calibration->activeSelf());
    struct Row {
        float stored;
        bool kept;
    } rows[] = {{0.3f, true}, {-1.0f, true}, {1.5f, false}, {std::nanf(""), false}};
    // Both ends of the rule are covered: -1 lies on the edge and is kept, 1.5 lies beyond it and
    // is dropped. NaN is neither below nor above any bound, so it needs its own row.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stored);
        game->store().SetFloat("TiltNeutralX", r.stored);
        // The range check happens on opening, so the store is closed and opened again to make it
        // read the value back.
        SettingsStore::Main().Close();
        ASSERT_TRUE(SettingsStore::Main().Open(game->dataDir()));
        EXPECT_EQ(game->store().HasKey("TiltNeutralX"), r.kept);
    }
}

TEST_F(ControlModeTest, TheMainMenuCalibratesTiltFromItsControlsColumn) {
    LoadGameScene("MainMenu", true);
    // Set before the frame below, so that this reading is the current one when the panel's button
    // stores it.
    InputSystem::Current()->InjectTilt(Vector3{-0.2f, -0.5f, -0.84f});
    Transform& menu = world().Find("Menu Canvas")->transform();
    menu.Find("OptionsMenu")->sceneObject().SetActive(true);  // the player opens the options
    game->Frames(1);
    Transform& column = *menu.Find("OptionsMenu/Panel/Controls");
    SceneObject* button = &column.Find("Calibrate Tilt")->sceneObject();
    // Clicks the button component directly instead of tapping its rectangle, so the panel's state
    // can be checked without running a frame.
    button->GetComponent<Button>()->Click();
    SceneObject* panel = &menu.Find("OptionsMenu/Tilt Calibration")->sceneObject();  // over the whole screen
    EXPECT_TRUE(panel->activeSelf());
    // The button that confirms is on the panel's "Box" child. One click both stores the neutral
    // and closes the panel.
    panel->transform().Find("Box")->sceneObject().GetComponent<Button>()->Click();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(game->store().GetFloat("TiltNeutralX"), -0.2f);
    EXPECT_FLOAT_EQ(game->store().GetFloat("TiltNeutralY"), -0.5f);
}

}  // namespace
