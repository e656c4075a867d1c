// The player's options, each stored, read back by a new launch (the store reopened) and seen in
// a scene loaded after it: the touch layout, the steering gain and automatic gas, large text,
// reduced motion, the colour-safe HUD marks and the automatic graphics level.

#include "engine/app/QualityGovernor.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/ReducedMotion.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextScale.h"
#include "game/run/HudStateMarks.h"
#include "game/run/PlayerHandler.h"
#include "game/setup/SavedKeys.h"
#include "game/setup/TouchPedal.h"
#include "game/setup/VehicleController.h"
#include "game/vehicles/VehicleCamera.h"
#include "tests/game/frontend/FrontEndFixture.h"

using namespace engine;

namespace {

class PlayerOptionsTest : public frontendtest::FrontEndTest {
protected:
    /// As the next launch finds the store: closed, opened again (its open checks run).
    void Relaunch() {
        store().Close();
        ASSERT_TRUE(store().Open(game->dataDir()));
    }
    RectTransform* Rect(const std::string& path) {
        SceneObject* o = At(path);
        return o ? o->GetComponent<RectTransform>() : nullptr;
    }
    VehicleController* Car() {
        SceneObject* player = world().FindWithTag("Player");
        return player ? player->GetComponent<VehicleController>() : nullptr;
    }
};

TEST_F(PlayerOptionsTest, TheTouchLayoutIsScaledAndMirroredOnTheScenesInstance) {
    store().SetInt(SavedKey::TouchButtonScale, 150);
    store().SetInt(SavedKey::MirroredControls, 1);
    Relaunch();
    LoadScene("Town_Highway");
    Frames(2);
    RectTransform* gas = Rect("Canvas/Gas");
    RectTransform* left = Rect("Canvas/Left");
    RectTransform* touchMode = Rect("Canvas/Touch Mode");
    ASSERT_TRUE(gas && left && touchMode);
    EXPECT_EQ(gas->anchorMin.x, 0.0f) << "the gas under the left thumb";
    EXPECT_EQ(left->anchorMin.x, 1.0f) << "the steering under the right";
    EXPECT_EQ(touchMode->anchorMin.x, 1.0f) << "the mode pair over the steering";
    RectTransform* right = Rect("Canvas/Right");
    RectTransform* brake = Rect("Canvas/Brake");
    ASSERT_TRUE(right && brake);
    EXPECT_LT(left->screenRect().x, right->screenRect().x) << "\"<\" stays left of \">\"";
    EXPECT_LT(brake->screenRect().x, gas->screenRect().x) << "the brake stays left of the gas";
    EXPECT_GT(gas->sizeDelta.x, 200.0f) << "wider at 150 % (the template's is 150)";
    EXPECT_EQ(gas->sizeDelta.y, 200.0f) << "as high as the template's";
    // The template itself is untouched: a new instance starts from it.
    TemplateRef controls = Resources::Load("HUD/TouchControls");
    ASSERT_TRUE(controls);
    EXPECT_EQ(controls->transform().Find("Gas")->sceneObject().GetComponent<RectTransform>()->anchorMin.x, 1.0f);
}

TEST_F(PlayerOptionsTest, SteeringGainAndAutomaticGasReachTheCar) {
    struct Case {
        const char* name;
        float gain;
        bool autoGas;
        float steer, motor;  // with the right pedal held, the gas untouched
    } cases[] = {
        {"defaults", 1.0f, false, 1.0f, 0.0f},
        {"gentle steering", 0.5f, false, 0.5f, 0.0f},
        {"automatic gas", 1.0f, true, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewWorld();
        store().SetFloat(SavedKey::SteerSensitivity, c.gain);
        store().SetInt(SavedKey::AutoAccelerate, c.autoGas ? 1 : 0);
        Relaunch();
        LoadScene("Town_FreeRoam");
        Frames(2);
        SceneObject* right = At("Canvas/Right");
        ASSERT_NE(right, nullptr);
        right->GetComponent<TouchPedal>()->OnPointerDown({});
        Seconds(0.5f);  // the pedal reaches 1 after 1/3 s
        ASSERT_NE(Car(), nullptr);
        EXPECT_NEAR(Car()->driverInput.steer, c.steer, 1e-4f);
        EXPECT_NEAR(Car()->driverInput.motor, c.motor, 1e-4f);
    }
}

TEST_F(PlayerOptionsTest, LargeTextGrowsTheLabelsThatHaveRoom) {
    store().SetInt(SavedKey::TextSize, 1);
    Relaunch();
    LoadScene("MainMenu");
    Frames(2);
    EXPECT_FLOAT_EQ(TextScale::Get(), 1.25f);
    SceneObject* play = At("Menu Canvas/EntranceMenu/PlayButton/Label");
    ASSERT_NE(play, nullptr);
    const Text* label = play->GetComponent<Text>();
    EXPECT_FLOAT_EQ(label->DrawnFontSize(), 1.25f * static_cast<float>(label->fontSize)) << "\"PLAY\" has room";
    // Back to normal from the options: every text at its own size again.
    Tap("Menu Canvas/EntranceMenu/OptionsButton");
    Seconds(0.3f);
    Tap("Menu Canvas/OptionsMenu/Panel/AccessibilityButton");
    Tap("Menu Canvas/OptionsMenu/AccessibilityPanel/Panel/TextSizeButton");
    Frames(1);
    EXPECT_EQ(TextAt("Menu Canvas/OptionsMenu/AccessibilityPanel/Panel/TextSizeButton"), "TEXT: NORMAL");
    EXPECT_EQ(store().GetInt(SavedKey::TextSize), 0);
    EXPECT_FLOAT_EQ(label->DrawnFontSize(), static_cast<float>(label->fontSize));
}

TEST_F(PlayerOptionsTest, ReducedMotionStopsTheLeanAndNarrowsTheWidening) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced" : "full");
        NewWorld();
        store().SetInt(SavedKey::ReducedMotion, reduced ? 1 : 0);
        Relaunch();
        EXPECT_EQ(ReducedMotion::On(), reduced);
        LoadScene("Town_FreeRoam");
        Frames(2);
        SceneObject* player = world().FindWithTag("Player");
        VehicleCamera* chase = world().FindWithTag("MainCamera")->GetComponent<VehicleCamera>();
        ASSERT_TRUE(player && chase);
        // Fast and sliding sideways: the widest view and a full lean, unless reduced.
        RigidBody* body = player->GetComponent<RigidBody>();
        for (int i = 0; i < 60; ++i) {
            body->SetVelocity(player->transform().TransformDirection({6.0f, 0.0f, 50.0f}));
            Frames(1);
        }
        EXPECT_NEAR(chase->ViewCamera()->fieldOfView, reduced ? 58.0f : 70.0f, 0.5f);
        const float roll = chase->transform().eulerAngles().z;
        const float signedRoll = roll > 180.0f ? roll - 360.0f : roll;
        if (reduced) EXPECT_NEAR(signedRoll, 0.0f, 0.01f);
        else EXPECT_GT(std::fabs(signedRoll), 5.0f);
    }
}

TEST_F(PlayerOptionsTest, TheColourSafeHudSaysLowEnergyAndOverSpeedInWords) {
    store().SetInt(SavedKey::ColourSafeHud, 1);
    Relaunch();
    LoadScene("Town_Highway");
    Frames(2);
    PlayerHandler* run = world().FindWithTag("Player")->GetComponent<PlayerHandler>();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(TextAt("GameplayHUD/GameplayCanvas/EnergyBar/Label"), "ENERGY");
    run->totalEnergy = 5.0f;
    Seconds(1.0f);  // the bar shows the energy a few times a second
    EXPECT_EQ(TextAt("GameplayHUD/GameplayCanvas/EnergyBar/Label"), HudStateMarks::LowEnergyCaption);
    run->totalEnergy = 100.0f;
    RigidBody* body = world().FindWithTag("Player")->GetComponent<RigidBody>();
    for (int i = 0; i < 50; ++i) {
        body->SetVelocity({0.0f, 0.0f, 25.0f});  // speed value 75
        Frames(1);
    }
    EXPECT_EQ(TextAt("GameplayHUD/GameplayCanvas/SpeedObj/Caption"), HudStateMarks::OverSpeedCaption);
    EXPECT_EQ(TextAt("GameplayHUD/GameplayCanvas/EnergyBar/Label"), "ENERGY");
}

TEST_F(PlayerOptionsTest, WithoutTheOptionTheHudKeepsItsCaptions) {
    LoadScene("Town_Highway");
    Frames(2);
    world().FindWithTag("Player")->GetComponent<PlayerHandler>()->totalEnergy = 5.0f;
    Seconds(1.0f);
    EXPECT_EQ(world().Find("GameplayHUD")->GetComponent<HudStateMarks>(), nullptr);
    EXPECT_EQ(TextAt("GameplayHUD/GameplayCanvas/EnergyBar/Label"), "ENERGY");
}

// The automatic level as the windowed loop drives it: a first launch measures in the menu and
// keeps Medium; the next launch keeps it without measuring; a level chosen by hand ends it.
TEST_F(PlayerOptionsTest, TheAutomaticLevelIsMeasuredOnceKeptAndEndedByAManualChoice) {
    QualityGovernor& governor = QualityGovernor::Main();
    LoadScene("MainMenu");
    Frames(2);
    ASSERT_EQ(governor.mode(), QualityGovernor::Mode::probing);
    Tap("Menu Canvas/EntranceMenu/OptionsButton");
    Frames(1);
    EXPECT_EQ(TextAt("Menu Canvas/OptionsMenu/Panel/GraphicsButton"), "Graphics: measuring (auto)");
    // The showroom at High costs 15 ms of a 20 ms frame: it holds the menu but leaves too
    // little for the highway, which costs more; Medium's 10 ms leaves enough.
    for (int i = 0; i < 500 && governor.mode() == QualityGovernor::Mode::probing; ++i)
        governor.FeedApplication(QualitySettings::GetQualityLevel() == 5 ? 0.015 : 0.010, 0.02, 0.02);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
    Frames(1);
    EXPECT_EQ(TextAt("Menu Canvas/OptionsMenu/Panel/GraphicsButton"), "Graphics: Medium (auto)");
    EXPECT_EQ(store().GetInt(SavedKey::GraphicsQuality, -1), 3);

    Relaunch();
    LoadScene("MainMenu");
    Frames(2);
    EXPECT_EQ(governor.mode(), QualityGovernor::Mode::watching) << "settled: no second measurement";
    Tap("Menu Canvas/EntranceMenu/OptionsButton");
    Seconds(0.3f);
    Tap("Menu Canvas/OptionsMenu/Panel/GraphicsButton");
    Tap("Menu Canvas/GraphicsMenu/Panel/HighButton");
    Frames(1);
    EXPECT_EQ(governor.mode(), QualityGovernor::Mode::off);
    EXPECT_EQ(TextAt("Menu Canvas/GraphicsMenu/Panel/Level"), "Graphics: High");

    Relaunch();
    LoadScene("MainMenu");
    Frames(2);
    EXPECT_EQ(governor.mode(), QualityGovernor::Mode::off);
    EXPECT_EQ(store().GetInt(SavedKey::GraphicsAuto, -1), 0);
    EXPECT_EQ(store().GetInt(SavedKey::GraphicsQuality, -1), 5);
    governor.Stop();
}

}  // namespace
